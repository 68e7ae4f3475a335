// The Property menu's procedure commands on real network windows: refusals, arming the picks, the
// pick clicks with their edge cases, the answers drawn, the enabling of unwired items, and the main
// road of Shortest Path from the menu through two clicks to the result window and the red path.

#include "dialog_test_support.h"
#include "network_window_fixture.h"

#include "editing/editing_machine.h"
#include "editor/analysis_dialogs.h"
#include "editor/path_options_dialogs.h"
#include "editor/procedure_commands.h"
#include "editor/program_settings.h"
#include "editor/result_window.h"
#include "editor/salesmen_wizard.h"
#include "model/procedure_guard.h"
#include "procedures/critical_path.h"
#include "procedures/hamilton_search.h"
#include "procedures/result_output.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace zelt::test {
namespace {

// Drives the procedure commands the way a user does and checks what they leave behind: message
// texts and kinds, the status prompt, armed pick flags, stored colours and result windows. A
// typical case opens a network with window(), triggers a menu path on the frame, clicks points if
// the command needs picks, then reads the network and the newest result window. Commands act on
// the active window, and a result window takes the focus, so a second command on the same network
// needs activate() first. The command table, the result clock and the global options are shared
// state; the fixture itself puts back the first two.
constexpr Colour kRed = AnswerColour::Red;
constexpr Colour kGreen = AnswerColour::Green;
constexpr Colour kBlue = AnswerColour::Blue;
constexpr Colour kSilver = AnswerColour::Silver;

const QString kShortestPathItem = QStringLiteral("Property > NetWork > Shortest Path");
const QString kAllPathsItem = QStringLiteral("Property > NetWork > All Shortest Path");
const QString kMaxFlowItem = QStringLiteral("Property > NetWork > Maximal Flow");
const QString kTreeItem = QStringLiteral("Property > NetWork > Min. Spanning Tree");
const QString kKPathsItem = QStringLiteral("Property > NetWork > k Shortest Paths");
const QString kMaxCapacityItem = QStringLiteral("Property > NetWork > Max Capacity Path");
const QString kCriticalPathItem = QStringLiteral("Property > NetWork > Critical Path");
const QString kSalesmanItem = QStringLiteral("Property > NetWork > Salesman Problem");
const QString kHamiltonCycleItem = QStringLiteral("Property > Graph > Hamiltonian Cycle");

// Adds two guards to the base fixture: a copy of the command table, so that a case may register
// its own row, and a frozen result clock, so that dated header and footer lines can be compared as
// whole strings.
class ProcedureCommandsTest : public EditingWindowTest {
protected:
    void SetUp() override
    {
        EditingWindowTest::SetUp();
        // A full copy of the table, not a reference, because AddProcedureCommand changes the
        // shared table in place.
        savedCommands = ProcedureCommands();
        // SetResultClock hands back the clock it replaces, and that one is kept for TearDown. With
        // the time fixed, ResultNow() called in an expectation gives the same stamp as the one
        // printed during the run.
        previousClock = SetResultClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 5, 3)); });
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp, before the base fixture takes its own state down.
        SetResultClock(previousClock);
        ProcedureCommands() = savedCommands;
        EditingWindowTest::TearDown();
    }
    bool trigger(const QString &item) { return TriggerMenuAction(&frame, item); }
    static void clickPoint(TMDIChild *w, int p) { ClickAt(w->paintBox(), at(w, p)); }
    // Reads the colour stored in the network, not the one on the screen. In a directed network the
    // order of from and to matters; in an undirected one the cases ask for an edge from either
    // end.
    static Colour edgeColour(TMDIChild *w, int from, int to)
    {
        return Colour(GetEdgeIntAttr(kEdgeColour, from, to, w->currentNetwork()));
    }
    static Colour pointColour(TMDIChild *w, int p) { return w->currentNetwork().points[p].colour; }
    int resultWindows() const
    {
        // The child windows of the frame include the network windows as well, so the cast sorts
        // out the result windows.
        int count = 0;
        for (QWidget *child : frame.childWindows())
            count += dynamic_cast<TResultForm *>(child) ? 1 : 0;
        return count;
    }
    // Looks only at the last entry of childWindows(). It gives null when there is no child, and
    // also when the last one is a network window, even if older results are still open. Call it
    // before opening another network.
    TResultForm *lastResult() const
    {
        const QList<QWidget *> children = frame.childWindows();
        return children.isEmpty() ? nullptr : dynamic_cast<TResultForm *>(children.last());
    }
    // Activates the network window again (a result window took the focus).
    void activate(TMDIChild *w)
    {
        // The network window is the content of an MDI subwindow, and the MDI area activates
        // subwindows, hence the step up to the parent.
        frame.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    }

    std::vector<ProcedureCommand> savedCommands;
    ResultClock previousClock;
};

// Whether a pixel of exactly `colour` lies within `radius` pixels of `centre`.
bool HasPixelNear(const QImage &image, QPoint centre, QRgb colour, int radius = 3)
{
    // Searches a square of side 2 * radius + 1, so 7 by 7 pixels by default, which absorbs
    // rounding of the line's position. Pixels outside the image are skipped, so a centre far
    // outside gives false for every colour. The mask drops the alpha byte from both sides of the
    // comparison.
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

TEST_F(ProcedureCommandsTest, MainRoadShortestPathFromTheMenuThroughTwoClicksToTheRedPath)
{
    // 1-2-4 is the one shortest path (length 2); 1-3-4 is longer.
    TMDIChild *w = window(4, {{1, 2, 1.0}, {2, 4, 1.0}, {1, 3, 5.0}, {3, 4, 5.0}});
    ASSERT_TRUE(trigger(kShortestPathItem));
    EXPECT_EQ(w->statusLabel()->text(), QStringLiteral("Кратчайший путь: Отметьте вершину-источник "));
    EXPECT_TRUE(w->commandFlag(kPickShortestPath));
    EXPECT_TRUE(w->resetButton()->isEnabled());
    // One message appears because select confirmation is on here; with the option off, arming
    // shows the prompt alone.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Information);
    EXPECT_EQ(messages.texts().last(),
              QStringLiteral("Отметьте две вершины (Источник и Сток).\r\nБудет найден кратчайший путь\r\nиз источника в сток"));

    clickPoint(w, 1);
    // The first pick only marks: the source turns red, the other points green, and the source is
    // stored in the network. No result window may exist until the sink is known.
    EXPECT_EQ(pointColour(w, 1), kRed);
    for (int v : {2, 3, 4})
        EXPECT_EQ(pointColour(w, v), kGreen) << v;
    EXPECT_EQ(w->statusLabel()->text(), QStringLiteral("Кратчайший путь: Источник = 1. Отметьте сток."));
    EXPECT_EQ(messages.texts().last(),
              QStringLiteral("Вы отметили источник - 1.\r\nТеперь отметьте вторую вершину (сток)."));
    EXPECT_EQ(w->currentNetwork().source, 1);
    EXPECT_EQ(resultWindows(), 0);

    // The second click runs the whole procedure before it returns, so the result can be read on
    // the next line without pumping events.
    clickPoint(w, 4);
    TResultForm *result = lastResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(frame.mdiArea()->subWindowList().size(), 2);
    const QStringList lines = result->lines();
    // Guards the slices below: a leading line, the title and nine header lines take indexes 0 to
    // 10, and the footer takes four more, which makes 15 lines at least. A shorter list would let
    // header and footer overlap.
    ASSERT_GT(lines.size(), 14);
    EXPECT_EQ(lines[1], QStringLiteral("    Кратчайший путь"));
    EXPECT_EQ(lines.mid(2, 9), NetHeaderLines(w->currentNetwork(), QStringLiteral("NoName"), ResultNow()));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Источник = 1    Сток = 4")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Кратчайший путь из Источника (1) в Сток (4) имеет длину 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("     (  1,  2)  (  2,  4) ")));
    EXPECT_EQ(lines.mid(lines.size() - 4), FooterLines(ResultNow()));

    // The path is stored red; the other edges keep the current colour the repaint gave them.
    EXPECT_EQ(edgeColour(w, 1, 2), kRed);
    EXPECT_EQ(edgeColour(w, 2, 4), kRed);
    // An edge off the path must hold the current colour, not just any colour other than red, which
    // shows that the repaint reached it.
    EXPECT_EQ(edgeColour(w, 1, 3), GlobalOptions().currentColour);
    EXPECT_EQ(edgeColour(w, 3, 4), GlobalOptions().currentColour);
    EXPECT_EQ(pointColour(w, 4), kBlue);
    EXPECT_EQ(pointColour(w, 1), kRed);
    EXPECT_EQ(pointColour(w, 3), GlobalOptions().currentColour);
    EXPECT_EQ(w->currentNetwork().sink, 4);
    // The run disarms itself: no pick flag is left, and the reset button goes grey with it.
    EXPECT_EQ(activeFlags(w), 0);
    EXPECT_FALSE(w->resetButton()->isEnabled());

    // And red on the screen: the middle of 1-2 shows red, the middle of 1-3 does not.
    const QImage drawing = w->paintBox()->grab(QRect(0, 0, 400, 200)).toImage();
    const GrafWithPtr &g = w->currentNetwork();
    const auto middle = [&g](int a, int b) {
        return QPoint((g.points[a].x + g.points[b].x) / 2, (g.points[a].y + g.points[b].y) / 2);
    };
    EXPECT_TRUE(HasPixelNear(drawing, middle(1, 2), qRgb(255, 0, 0)));
    EXPECT_TRUE(HasPixelNear(drawing, middle(2, 4), qRgb(255, 0, 0)));
    EXPECT_FALSE(HasPixelNear(drawing, middle(1, 3), qRgb(255, 0, 0)));
    // Backs up the check before it: finding no red would also hold if the spot were empty or
    // outside the capture. Black at the same place proves that the edge 1-3 is drawn there.
    EXPECT_TRUE(HasPixelNear(drawing, middle(1, 3), qRgb(0, 0, 0)));
}

TEST_F(ProcedureCommandsTest, OnAOnePointNetworkEveryCommandRefusesWithItsTextAndKind)
{
    // One refusal: the menu path, the kind of message and its exact text. The kind is listed
    // separately because Maximal Flow answers with an information box where the other three warn,
    // even though its text equals that of All Shortest Path.
    struct Row {
        QString item;
        MessageKind kind;
        QString text;
    };
    const Row rows[] = {
        {kTreeItem, MessageKind::Warning, QStringLiteral("Не существует минмального дерева! Тривиальная сеть.")},
        {kShortestPathItem, MessageKind::Warning, QStringLiteral("Не существует кратчайшего пути! Тривиальная сеть.")},
        {kAllPathsItem, MessageKind::Warning, QStringLiteral("Тривиальная сеть.")},
        {kMaxFlowItem, MessageKind::Information, QStringLiteral("Тривиальная сеть.")},
    };
    TMDIChild *w = window(1);
    for (const Row &row : rows) {
        // Cleared for each row, so the count of one below belongs to this command alone.
        messages.clear();
        ASSERT_TRUE(trigger(row.item)) << row.item.toStdString();
        ASSERT_EQ(messages.messages().size(), 1u) << row.item.toStdString();
        EXPECT_EQ(messages.messages()[0].kind, row.kind) << row.item.toStdString();
        EXPECT_EQ(messages.messages()[0].text, row.text) << row.item.toStdString();
        // A refusal comes before arming: no pick flag is set and the status line stays empty, so a
        // later click on the point cannot start anything.
        EXPECT_EQ(activeFlags(w), 0);
        EXPECT_TRUE(w->statusLabel()->text().isEmpty());
    }
    EXPECT_EQ(resultWindows(), 0);

    // The tree also refuses a network of two components.
    window(4, {{1, 2}, {3, 4}});
    messages.clear();
    ASSERT_TRUE(trigger(kTreeItem));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Сеть не является связной.\r\n    Процедура прервана! ")});
    EXPECT_EQ(resultWindows(), 0);
}

TEST_F(ProcedureCommandsTest, ABusyNetworkRefusesEveryCommand)
{
    TMDIChild *w = window(4, {{1, 2}, {2, 3}, {3, 4}});
    // Two causes of the same refusal, tried one at a time. In the first pass the network is marked
    // busy and no run exists; in the second the network is free and only the run object stands in
    // the way.
    for (const bool byFlag : {true, false}) {
        // The network's own busy flag, then a stoppable procedure running elsewhere.
        std::optional<ProcedureRun> elsewhere;
        if (byFlag)
            w->currentNetwork().busy = 1;
        else
            elsewhere.emplace();
        // Check Coloring is not in this list because it answers on a busy network too, which has
        // its own case further down. Freeman and Critical Path are disabled on an undirected
        // network such as this one.
        for (const QString &item :
             {kTreeItem, kShortestPathItem, kAllPathsItem, kMaxFlowItem, kKPathsItem, kMaxCapacityItem, kSalesmanItem,
              kHamiltonCycleItem, QStringLiteral("Property > Graph > Quick Metrics"),
              QStringLiteral("Property > Graph > Sort Automorphism"), QStringLiteral("Property > Get Info"),
              QStringLiteral("Property > Graph > Density"), QStringLiteral("Property > Graph > Point Coloring (Min)"),
              QStringLiteral("Property > SNA Procedures > Small - World Properties"),
              QStringLiteral("Property > NetWork > Multi Salesmen Problem")}) {
            messages.clear();
            ASSERT_TRUE(trigger(item)) << item.toStdString();
            EXPECT_EQ(messages.texts(), QStringList{kProcedureBusyText}) << item.toStdString();
            EXPECT_EQ(messages.messages()[0].kind, MessageKind::Warning);
            // The pick commands in the list must not arm either; the refusal comes at the menu,
            // not at the first click.
            EXPECT_EQ(activeFlags(w), 0);
        }
        // Nothing else lowers a flag set by hand. If it stayed up, the second pass would be
        // refused because of it and would prove nothing about the run object.
        w->currentNetwork().busy = 0;
    }
    EXPECT_EQ(resultWindows(), 0);
}

TEST_F(ProcedureCommandsTest, ArmingShowsThePromptAndTheInformationOnlyWithSelectConfirmation)
{
    // One pick command: the menu path, the flag it arms, the status prompt, and the message that
    // is shown only with select confirmation.
    struct Row {
        QString item;
        int flag;
        QString prompt;
        QString information;
    };
    const Row rows[] = {
        {kShortestPathItem, kPickShortestPath, QStringLiteral("Кратчайший путь: Отметьте вершину-источник "),
         QStringLiteral("Отметьте две вершины (Источник и Сток).\r\nБудет найден кратчайший путь\r\nиз источника в сток")},
        {kAllPathsItem, kPickAllShortestPaths,
         QStringLiteral("Все кратчайшие пути из источника: Отметьте вершину-источник "),
         QStringLiteral("Отметьте вершину-источник ")},
        {kMaxFlowItem, kPickMaximalFlow, QStringLiteral("Максимальный поток: Отметьте вершину-источник "),
         QStringLiteral("Отметьте две вершины, чтобы найти\r\nмакимальный поток из Источника в Сток")},
    };
    TMDIChild *w = window(3, {{1, 2}, {2, 3}});
    // The prompt and the flag must be the same in both passes; the option decides only about the
    // message box.
    for (const bool confirm : {true, false}) {
        GlobalOptions().selectConfirmation = confirm ? 1 : 0;
        for (const Row &row : rows) {
            messages.clear();
            ASSERT_TRUE(trigger(row.item));
            EXPECT_EQ(w->statusLabel()->text(), row.prompt);
            EXPECT_TRUE(w->commandFlag(row.flag));
            // The rows run without a reset in between, so each command is armed while the previous
            // one still waits for its source. A count of one shows that arming drops the older
            // flag.
            EXPECT_EQ(activeFlags(w), 1);
            // Zero stands for no point picked yet; points are numbered from 1.
            EXPECT_EQ(w->firstPick(), 0);
            EXPECT_EQ(messages.texts(), confirm ? QStringList{row.information} : QStringList{});
        }
    }
    // Esc-like reset ends the armed command.
    w->ResetCommand();
    EXPECT_EQ(activeFlags(w), 0);
}

TEST_F(ProcedureCommandsTest, AllShortestPathsRunOnTheSourceClickAndDrawTheTreeRed)
{
    GlobalOptions().selectConfirmation = 0;
    // Point 3 is reached over 2 at cost 2, not directly at cost 5, and point 4 follows at cost 3.
    // The tree is therefore 1-2, 2-3, 3-4, and the edge 1-3 stays out.
    TMDIChild *w = window(4, {{1, 2, 1.0}, {2, 3, 1.0}, {1, 3, 5.0}, {3, 4, 1.0}});
    ASSERT_TRUE(trigger(kAllPathsItem));
    // This command needs no sink, so a single click both picks the source and runs the procedure.
    clickPoint(w, 1);

    TResultForm *result = lastResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->lines().value(1), QStringLiteral("    Все кратчайшие пути из источника"));
    EXPECT_EQ(w->currentNetwork().source, 1);
    EXPECT_EQ(pointColour(w, 1), kRed);
    EXPECT_EQ(edgeColour(w, 1, 2), kRed);
    EXPECT_EQ(edgeColour(w, 2, 3), kRed);
    EXPECT_EQ(edgeColour(w, 3, 4), kRed);
    EXPECT_EQ(edgeColour(w, 1, 3), GlobalOptions().currentColour);
    EXPECT_EQ(activeFlags(w), 0);

    // A lone point as source: the warning, the command ends, no window.
    TMDIChild *lone = window(3, {{1, 2}});
    ASSERT_TRUE(trigger(kAllPathsItem));
    messages.clear();
    clickPoint(lone, 3);
    // Select confirmation is still off here, and the warning shows all the same: the option
    // silences the pick hints, not the refusals.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Вы отметили источник - 3.\r\nНет путей в другие вершины.")});
    EXPECT_EQ(activeFlags(lone), 0);
    // Still the one window from the first network; the lone source opened none.
    EXPECT_EQ(resultWindows(), 1);
}

TEST_F(ProcedureCommandsTest, MinSpanningTreeRunsAtOnceAndDrawsTheTreeRed)
{
    // The tree takes the two edges of weight 1, and 1-3 with weight 5 would close a cycle.
    TMDIChild *w = window(3, {{1, 2, 1.0}, {2, 3, 1.0}, {1, 3, 5.0}});
    // An earlier answer's colour is repainted away.
    w->DrawEdge(1, 3, kBlue);
    ASSERT_TRUE(trigger(kTreeItem));

    TResultForm *result = lastResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->lines().value(1), QStringLiteral("    Минимальное стягивающее дерево"));
    EXPECT_EQ(edgeColour(w, 1, 2), kRed);
    EXPECT_EQ(edgeColour(w, 2, 3), kRed);
    // Blue before the run and the current colour after it: the command repaints the whole drawing
    // before it marks its answer.
    EXPECT_EQ(edgeColour(w, 1, 3), GlobalOptions().currentColour);
    EXPECT_EQ(activeFlags(w), 0);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ProcedureCommandsTest, TheTreeEdgeListShowsWholeInTheResultWindow)
{
    // The frame gets a real size and is shown, because the width of the memo's viewport, on which
    // the scroll bar range depends, comes from the layout of visible windows.
    frame.resize(1024, 768);
    frame.show();
    std::vector<EdgeSpec> chain;
    // Twelve points in a chain give eleven tree edges, enough to fill a line of the edge list to
    // its full width.
    for (int i = 1; i < 12; ++i)
        chain.push_back({i, i + 1});
    window(12, chain);
    ASSERT_TRUE(trigger(kTreeItem));
    TResultForm *result = lastResult();
    ASSERT_NE(result, nullptr);
    // Lets the pending layout and resize events run; the scroll bar range read below would
    // otherwise come from an unfinished layout.
    PumpEvents();
    const QStringList lines = result->lines();
    const auto widest = std::max_element(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return a.size() < b.size();
    });
    // A precondition of the case: without a line of the greatest width the scroll bar check would
    // pass for any window size. The next check makes sure that this line is the edge list and not
    // a heading.
    ASSERT_EQ(widest->size(), kWidestResultLine);
    EXPECT_TRUE(widest->startsWith(QStringLiteral("      (  1,  2)")));
    const QPlainTextEdit *memo = result->memo();
    // A maximum of 0 means there is nothing to scroll sideways, so the widest line fits into the
    // viewport.
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0) << "the viewport is " << memo->viewport()->width()
                                                         << " pixels wide, the window " << result->width();
}

TEST_F(ProcedureCommandsTest, MaximalFlowColoursEachEdgeByItsLoad)
{
    GlobalOptions().selectConfirmation = 0;
    // From 1 to 3: 1-2-3 carries 5 (2-3 full, 1-2 half), 1-4-3 carries 1 (4-3 full, 1-4 a third);
    // 2-4 carries nothing and 1-5 has no capacity.
    TMDIChild *w = window(5, {{1, 2, 10.0}, {2, 3, 5.0}, {1, 4, 3.0}, {4, 3, 1.0}, {2, 4, 7.0}, {1, 5, 0.0}});
    // Gives the edge without capacity a colour of its own, so that the check at the end can tell a
    // repainted edge from an untouched one.
    w->DrawEdge(1, 5, kGreen);
    ASSERT_TRUE(trigger(kMaxFlowItem));
    clickPoint(w, 1);
    EXPECT_EQ(w->statusLabel()->text(), QStringLiteral("Максимальный поток: Источник = 1. Отметьте сток."));
    clickPoint(w, 3);

    ASSERT_NE(lastResult(), nullptr);
    EXPECT_EQ(lastResult()->lines().value(1), QStringLiteral("    Максимальный поток"));
    EXPECT_EQ(pointColour(w, 1), kRed);
    EXPECT_EQ(pointColour(w, 3), kBlue);
    // Loads behind the colours: 2-3 carries 5 of 5 and 4-3 carries 1 of 1, so red; 1-2 carries 5
    // of 10, blue; 1-4 carries 1 of 3, green; 2-4 carries 0 of 7, silver.
    EXPECT_EQ(edgeColour(w, 2, 3), kRed);
    EXPECT_EQ(edgeColour(w, 4, 3), kRed);
    EXPECT_EQ(edgeColour(w, 1, 2), kBlue);
    EXPECT_EQ(edgeColour(w, 1, 4), kGreen);
    EXPECT_EQ(edgeColour(w, 2, 4), kSilver);
    EXPECT_EQ(edgeColour(w, 1, 5), GlobalOptions().currentColour); // repainted, then left alone
}

TEST_F(ProcedureCommandsTest, FlowColoursFollowTheLoadAndZeroCapacityKeepsTheColour)
{
    // One arc: its capacity, the flow put on it and the colour it must end with.
    struct Row {
        double weight;
        double flow;
        Colour expected;
    };
    // A full arc is red, exactly half is already blue, 4 of 10 is green and no flow is silver. The
    // last two rows keep the marker colour: capacity 0 gives no load to measure, and a flow of 12
    // over a capacity of 10 lies outside the scale.
    const Row rows[] = {
        {10.0, 10.0, kRed}, {10.0, 5.0, kBlue},  {10.0, 4.0, kGreen}, {10.0, 0.0, kSilver},
        {0.0, 0.0, 0x123456},  {10.0, 12.0, 0x123456},
    };
    // A star: point 1 is the tail of every arc, and row k belongs to the arc from 1 to k + 2. Six
    // rows need seven points, with heads 2 to 7.
    const int n = int(std::size(rows)) + 1;
    std::vector<EdgeSpec> edges;
    for (int k = 0; k < n - 1; ++k)
        edges.push_back({1, k + 2, rows[k].weight});
    TMDIChild *w = window(n, edges, true);
    for (int k = 0; k < n - 1; ++k) {
        SetEdgeValue(kEdgeFlow, 1, k + 2, rows[k].flow, w->currentNetwork());
        // The marker 0x123456 is none of the load colours, so an arc that still has it afterwards
        // was left alone by the drawing.
        w->DrawEdge(1, k + 2, 0x123456);
    }
    // Called directly, without the repaint that the menu command does first. That is why the
    // skipped arcs keep the marker here, while the zero edge in the menu case ends in the current
    // colour.
    w->DrawFlowColours();
    for (int k = 0; k < n - 1; ++k)
        EXPECT_EQ(edgeColour(w, 1, k + 2), rows[k].expected) << "w " << rows[k].weight << " f " << rows[k].flow;
}

TEST_F(ProcedureCommandsTest, DrawingHelpersStopAtTheEndOfTheListAndColourPoints)
{
    TMDIChild *w = window(4, {{1, 2}, {2, 3}, {3, 4}});
    TResultMarks marks;
    // The lists in the marks start at index 1, and a source of 0 ends them.
    marks.edgeSources[1] = 1;
    marks.edgeTargets[1] = 2;
    marks.edgeSources[2] = 2;
    marks.edgeTargets[2] = 3;
    marks.edgeSources[3] = 3;
    marks.edgeTargets[3] = 4;
    // Three entries are filled and the limit is 2, so the third edge must stay as it was.
    w->DrawEdgeList(marks, 2, kRed); // after N entries
    EXPECT_EQ(edgeColour(w, 1, 2), kRed);
    EXPECT_EQ(edgeColour(w, 2, 3), kRed);
    EXPECT_NE(edgeColour(w, 3, 4), kRed);
    marks.edgeSources[2] = 0; // at the first source 0
    // Now the limit of 4 is beyond the list and the zero in entry 2 ends it. Entry 3 is still
    // filled but is never reached, and 2-3 keeps the red of the first call.
    w->DrawEdgeList(marks, 4, kBlue);
    EXPECT_EQ(edgeColour(w, 1, 2), kBlue);
    EXPECT_EQ(edgeColour(w, 2, 3), kRed);
    EXPECT_NE(edgeColour(w, 3, 4), kBlue);

    marks.pointColours[2] = qint32(kGreen);
    w->DrawPoint(3, kBlue);
    // With false, a point whose mark is 0 keeps its colour, so 3 stays blue. With true, the 0 is
    // taken as a colour and the same point turns black.
    w->DrawPointColours(marks, false);
    EXPECT_EQ(pointColour(w, 2), kGreen);
    EXPECT_EQ(pointColour(w, 3), kBlue);
    w->DrawPointColours(marks, true);
    EXPECT_EQ(pointColour(w, 3), Colour(0));
}

TEST_F(ProcedureCommandsTest, ASinglePickCommandRunsOnItsStartPointThroughAStubRow)
{
    int calls = 0;
    int startPoint = 0;
    // The row takes the place of the real Salesman command for this case. Its lambda refers to
    // local variables of the test body, so the row must not outlive the case; TearDown restores
    // the table.
    AddProcedureCommand({MenuItem::Salesman, PickFlow::SinglePick, kPickSalesman, nullptr,
                         QStringLiteral("Задача коммивояжера: Отметьте вершину-источник "),
                         QStringLiteral("Отметьте вершину-источник "), QString(),
                         [&](ProcedureCall &c) {
                             ++calls;
                             // The picked point is already stored as the source when the run
                             // function is called.
                             startPoint = c.g.source;
                             // Two edges, 2-3 and 3-1. Entry 3 keeps its source of 0, which ends
                             // the list for the drawing.
                             c.marks.edgeSources[1] = 2;
                             c.marks.edgeTargets[1] = 3;
                             c.marks.edgeSources[2] = 3;
                             c.marks.edgeTargets[2] = 1;
                         },
                         AnswerDrawing::EdgeListRedSourceRed, true, nullptr, true});
    TMDIChild *w = window(3, {{1, 2}, {2, 3}, {1, 3}});
    // A leftover colour on a point outside the pick; it must be gone after the run.
    w->DrawPoint(1, kBlue);
    ASSERT_TRUE(trigger(QStringLiteral("Property > NetWork > Salesman Problem")));
    EXPECT_EQ(w->statusLabel()->text(), QStringLiteral("Задача коммивояжера: Отметьте вершину-источник "));
    EXPECT_TRUE(w->commandFlag(kPickSalesman));
    clickPoint(w, 2);

    // Exactly one call: neither arming nor the repaint runs the function, only the click does.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(startPoint, 2);
    EXPECT_EQ(pointColour(w, 2), kRed);
    EXPECT_EQ(pointColour(w, 1), GlobalOptions().currentColour); // repainted first
    EXPECT_EQ(edgeColour(w, 2, 3), kRed);
    EXPECT_EQ(edgeColour(w, 1, 3), kRed);
    // The one edge the stub did not mark, so the drawing follows the marks and not the network.
    EXPECT_EQ(edgeColour(w, 1, 2), GlobalOptions().currentColour);
    EXPECT_EQ(activeFlags(w), 0);
}

TEST_F(ProcedureCommandsTest, ItemsWithoutACommandStayDisabled)
{
    TMDIChild *w = window(3, {{1, 2}, {2, 3}});
    for (const MenuItem item :
         {MenuItem::MinSpanningTree, MenuItem::ShortestPath, MenuItem::AllShortestPaths, MenuItem::MaximalFlow,
          MenuItem::ShowReport, MenuItem::Circular, MenuItem::ForceDirected, MenuItem::AlignPalette,
          MenuItem::Salesman, MenuItem::KShortestPaths, MenuItem::MaxCapacityPath, MenuItem::QuickMetrics,
          MenuItem::CutPoints, MenuItem::Bridges, MenuItem::GetInfo, MenuItem::SortAutomorphism,
          MenuItem::UnsortAutomorphism, MenuItem::EulerianPath, MenuItem::EulerianCycle,
          MenuItem::HamiltonianPath, MenuItem::HamiltonianCycle, MenuItem::Density, MenuItem::Undensity,
          MenuItem::PointCover, MenuItem::PointColoring, MenuItem::QuickColor1, MenuItem::QuickColor2,
          MenuItem::CheckColoring, MenuItem::SmallWorld, MenuItem::MultiSalesmen})
        EXPECT_TRUE(w->action(item)->isEnabled()) << Index(item);
    // Both are disabled because this network is undirected; on the directed network below the same
    // two items are enabled.
    for (const MenuItem item : {MenuItem::CriticalPath, MenuItem::Freeman})
        EXPECT_FALSE(w->action(item)->isEnabled()) << Index(item);

    // The directed counterpart. Arcs turn Critical Path and Freeman on, and turn off the spanning
    // tree and several graph procedures, among them cut points, bridges, density and colouring.
    TMDIChild *directed = window(3, {{1, 2}, {2, 3}}, true);
    for (const MenuItem item : {MenuItem::ManualSimulation, MenuItem::AutoSimulation})
        EXPECT_TRUE(directed->action(item)->isEnabled()) << Index(item);
    EXPECT_FALSE(directed->action(MenuItem::MinSpanningTree)->isEnabled());
    EXPECT_TRUE(directed->action(MenuItem::MaximalFlow)->isEnabled());
    EXPECT_TRUE(directed->action(MenuItem::CriticalPath)->isEnabled());
    for (const MenuItem item : {MenuItem::CutPoints, MenuItem::Bridges, MenuItem::Density, MenuItem::PointColoring,
                                MenuItem::QuickColor1, MenuItem::SmallWorld})
        EXPECT_FALSE(directed->action(item)->isEnabled()) << Index(item);
    for (const MenuItem item : {MenuItem::Freeman, MenuItem::CheckColoring, MenuItem::MultiSalesmen})
        EXPECT_TRUE(directed->action(item)->isEnabled()) << Index(item);
    EXPECT_EQ(directed->action(MenuItem::Freeman)->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(w->action(MenuItem::SmallWorld)->shortcut(), QKeySequence(Qt::Key_F5));
}

TEST_F(ProcedureCommandsTest, KShortestPathsAsksOnArmingAndDrawsTheChosenWalkAfterTheSink)
{
    // Undirected 1-2 (0), 2-3 (1): the second length's walk is 1, 2, 3, 2, 3.
    TMDIChild *w = window(3, {{1, 2, 0.0}, {2, 3, 1.0}});
    GlobalOptions().selectConfirmation = 1;
    DialogScript script([](QDialog &dialog) { dynamic_cast<TGetKForm &>(dialog).CancelBtn->click(); });
    ASSERT_TRUE(trigger(kKPathsItem));
    // The dialog comes when the command is armed, before any pick. Cancelling it leaves no flag
    // and shows no hint.
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(activeFlags(w), 0); // Cancel arms nothing
    EXPECT_TRUE(messages.messages().empty());

    // Replaces the answer to the dialog but not the counter, so script.runs goes on from 1.
    script.setWork([](QDialog &dialog) {
        auto &f = dynamic_cast<TGetKForm &>(dialog);
        f.SEGetKShort->setValue(2);
        // click() toggles the box and emits clicked(), which setChecked() does not, so the dialog
        // reacts as it would to a user. The test before it is needed because a click on a checked
        // box would clear it.
        if (!f.CBShowPath->isChecked())
            f.CBShowPath->click();
        f.SEShowPathN->setValue(2);
        f.OKBtn->click();
    });
    ASSERT_TRUE(trigger(kKPathsItem));
    EXPECT_EQ(w->statusLabel()->text(), QStringLiteral("k кратчайших путей: Отметьте вершину-источник "));
    EXPECT_TRUE(w->commandFlag(kPickKShortestPaths));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Отметьте две вершины, чтобы определить k кратчайших путей\r\nиз источника в сток.")});
    GlobalOptions().selectConfirmation = 0;
    clickPoint(w, 1);
    EXPECT_EQ(w->statusLabel()->text(), QStringLiteral("k кратчайших путей: Источник = 1. Отметьте сток."));
    clickPoint(w, 3);
    EXPECT_EQ(script.runs, 2); // the options were kept from arming to the sink
    ASSERT_EQ(resultWindows(), 1);
    EXPECT_TRUE(lastResult()->lines().contains(QStringLiteral("    K = 2")));
    EXPECT_EQ(edgeColour(w, 1, 2), kRed);
    EXPECT_EQ(edgeColour(w, 2, 3), kRed);
    EXPECT_EQ(w->currentNetwork().source, 1);
    EXPECT_EQ(w->currentNetwork().sink, 3);
    // The source, the sink and the colours have changed, yet the network does not count as
    // modified; an answer alone asks for no saving.
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(activeFlags(w), 0);
}

TEST_F(ProcedureCommandsTest, MaxCapacityPathPicksItsEndsAndDrawsThePath)
{
    window(1);
    ASSERT_TRUE(trigger(kMaxCapacityItem));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Нет пути")});
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Warning);

    // The narrowest arc decides: the road over 2 passes min(5, 3) = 3 and the road over 3 passes
    // min(4, 4) = 4. The second wins although 1-2 is the widest single arc.
    TMDIChild *w = window(4, {{1, 2, 5.0}, {2, 4, 3.0}, {1, 3, 4.0}, {3, 4, 4.0}}, true);
    GlobalOptions().selectConfirmation = 0;
    messages.clear();
    ASSERT_TRUE(trigger(kMaxCapacityItem));
    // This prompt has a space before the colon and the next one has none. Both are compared
    // exactly, so tidying up one of the texts breaks the case.
    EXPECT_EQ(w->statusLabel()->text(),
              QStringLiteral("Путь максимальной пропускной способности : Отметьте вершину-источник "));
    clickPoint(w, 1);
    EXPECT_EQ(w->statusLabel()->text(),
              QStringLiteral("Путь максимальной пропускной способности: Источник = 1. Отметьте сток."));
    clickPoint(w, 4);
    ASSERT_EQ(resultWindows(), 1);
    EXPECT_TRUE(lastResult()->lines().contains(QStringLiteral("      1,   3,   4.")));
    EXPECT_EQ(edgeColour(w, 1, 3), kRed);
    EXPECT_EQ(edgeColour(w, 3, 4), kRed);
    EXPECT_EQ(edgeColour(w, 1, 2), GlobalOptions().currentColour);
    EXPECT_EQ(pointColour(w, 4), kBlue);
    EXPECT_FALSE(w->isModified());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ProcedureCommandsTest, CriticalPathRunsAtOnceAndACancelledDialogAddsNoRed)
{
    // Points 1 and 2 both have no incoming arc, so the source is not unique and the command
    // refuses before any dialog.
    window(3, {{1, 3, 1.0}, {2, 3, 1.0}}, true);
    ASSERT_TRUE(trigger(kCriticalPathItem));
    EXPECT_EQ(messages.texts(), QStringList{kNoUniqueSourceSinkText});
    EXPECT_EQ(resultWindows(), 0);

    // The longest road is 1-2-4 with 3 + 4 = 7, against 2 + 1 = 3 over point 3.
    TMDIChild *w = window(4, {{1, 2, 3.0}, {1, 3, 2.0}, {2, 4, 4.0}, {3, 4, 1.0}}, true);
    w->DrawEdge(1, 3, kBlue); // an earlier answer
    DialogScript script([](QDialog &dialog) { dynamic_cast<TfmCrPathOptions &>(dialog).CancelBtn->click(); });
    messages.clear();
    ASSERT_TRUE(trigger(kCriticalPathItem));
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(resultWindows(), 0);
    // The repaint comes only after the dialog is accepted; done earlier, a cancel would wipe the
    // previous answer without giving a new one.
    EXPECT_EQ(edgeColour(w, 1, 3), kBlue); // no repaint and no red
    for (const auto &[from, to] : EdgeList{{1, 2}, {2, 4}, {3, 4}})
        EXPECT_NE(edgeColour(w, from, to), kRed);

    script.setWork([](QDialog &dialog) {
        auto &f = dynamic_cast<TfmCrPathOptions &>(dialog);
        f.ChBoxShowGanttChart->setChecked(false);
        f.OKBtn->click();
    });
    // No click is needed: the ends follow from the arcs, and the procedure runs as soon as the
    // dialog closes.
    ASSERT_TRUE(trigger(kCriticalPathItem));
    ASSERT_EQ(resultWindows(), 1);
    EXPECT_EQ(edgeColour(w, 1, 2), kRed);
    EXPECT_EQ(edgeColour(w, 2, 4), kRed);
    EXPECT_EQ(edgeColour(w, 1, 3), GlobalOptions().currentColour); // repainted before the run
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ProcedureCommandsTest, SalesmanRefusesANetworkNotStronglyConnectedAndDrawsTheTourFromThePick)
{
    // The arcs lead from 1 to 3 with no way back, so no closed tour exists and the command refuses
    // at the menu, without arming.
    TMDIChild *chain = window(3, {{1, 2}, {2, 3}}, true);
    ASSERT_TRUE(trigger(kSalesmanItem));
    EXPECT_EQ(messages.texts(), QStringList{kNoHamiltonCycleText});
    EXPECT_EQ(activeFlags(chain), 0);
    EXPECT_EQ(resultWindows(), 0);

    // The arc 3 to 1 closes the ring, and 1, 2, 3, 1 is the only tour from point 1.
    TMDIChild *w = window(3, {{1, 2}, {2, 3}, {3, 1}}, true);
    GlobalOptions().selectConfirmation = 0;
    messages.clear();
    ASSERT_TRUE(trigger(kSalesmanItem));
    EXPECT_EQ(w->statusLabel()->text(), QStringLiteral("Задача коммивояжера: Отметьте вершину-источник "));
    clickPoint(w, 1);
    ASSERT_EQ(resultWindows(), 1);
    EXPECT_TRUE(lastResult()->lines().contains(QStringLiteral("      1, 2, 3, 1.")));
    for (const auto &[from, to] : EdgeList{{1, 2}, {2, 3}, {3, 1}})
        EXPECT_EQ(edgeColour(w, from, to), kRed) << from << "->" << to;
    EXPECT_EQ(pointColour(w, 1), kRed);
    EXPECT_EQ(w->currentNetwork().busy, 0);
    EXPECT_TRUE(messages.messages().empty());
}

// K8's Hamiltonian cycles from point 1: an event queued before the pick reaches the run through its
// pumps, finds the other commands refused, and presses Stop once a find shows in the result window.
TEST_F(ProcedureCommandsTest, AHamiltonianListingIsStoppedFromItsPumpAndRefusesOtherRunsMeanwhile)
{
    // In the complete graph on 8 points the other seven can follow point 1 in 7! = 5040 orders, so
    // the listing is long enough to be interrupted.
    std::vector<EdgeSpec> k8;
    for (int i = 1; i <= 8; ++i)
        for (int j = i + 1; j <= 8; ++j)
            k8.push_back({i, j});
    // Opened first, so that w is the active window when the menu item is triggered.
    TMDIChild *other = window(3, {{1, 2}, {2, 3}, {3, 1}});
    TMDIChild *w = window(8, k8);
    GlobalOptions().selectConfirmation = 0;
    ASSERT_TRUE(trigger(kHamiltonCycleItem));
    EXPECT_TRUE(w->commandFlag(kPickHamiltonianCycle));

    QStringList refusals;
    bool refusalsChecked = false;
    int polls = 0;
    QStringList shownAtStop;
    // A std::function and not a plain auto lambda, because the body has to name itself to queue
    // the next poll. It refers to the locals above by reference, so it may run only while this
    // test body is active.
    std::function<void()> poll = [&] {
        ++polls;
        // Done in the first poll only. That poll was queued before the click, so it is delivered
        // by the event pump inside the run, when a procedure is certainly under way.
        if (!refusalsChecked) {
            refusalsChecked = true;
            messages.clear();
            w->ProcedureMenuItem(MenuItem::QuickMetrics);
            // Called on the window itself, since the menu would go to the active window. This
            // network is idle, so its refusal comes from the run in the other window.
            other->ProcedureMenuItem(MenuItem::Salesman);
            refusals = messages.texts();
            EXPECT_EQ(activeFlags(other), 0);
        }
        TResultForm *result = lastResult();
        const QStringList shown = result ? result->lines() : QStringList();
        // A listed cycle begins with the start point 1 after six spaces; headings and other lines
        // do not match.
        const bool found = std::any_of(shown.begin(), shown.end(), [](const QString &line) {
            return line.startsWith(QStringLiteral("      1, "));
        });
        if (found) {
            shownAtStop = shown;
            result->stopButton()->click();
        } else if (polls < 100000) {
            QMetaObject::invokeMethod(qApp, poll, Qt::QueuedConnection);
        }
    };
    // Must come before the click: the click returns only when the run is over, and a poll queued
    // after it would find nothing to stop.
    QMetaObject::invokeMethod(qApp, poll, Qt::QueuedConnection);
    clickPoint(w, 1);

    EXPECT_EQ(refusals, QStringList({kProcedureBusyText, kProcedureBusyText}));
    ASSERT_FALSE(shownAtStop.isEmpty()); // the lines reached the window while the run went on
    TResultForm *result = lastResult();
    ASSERT_NE(result, nullptr);
    const QStringList lines = result->lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("    Процедура прервана! Гамильтонов цикл найден.")));
    EXPECT_EQ(w->currentNetwork().busy, 0);
    EXPECT_FALSE(ProcedureRunning());
    // The last find is red: its block is the last one listed.
    QString last;
    // Keeps the last match. The run may list further finds between the poll and the stop, so the
    // lines are read anew here and not taken from shownAtStop.
    for (const QString &line : lines)
        if (line.startsWith(QStringLiteral("      1, ")))
            last = line;
    ASSERT_FALSE(last.isEmpty());
    // Turns a line such as "1, 2, 3, 4, 5, 6, 7, 8, 1." into points: chopped(1) removes the full
    // stop and the split gives nine numbers, the eight points and the return to the first.
    QStringList points = last.trimmed().chopped(1).split(QStringLiteral(", "));
    ASSERT_EQ(points.size(), 9);
    for (int k = 1; k < points.size(); ++k)
        EXPECT_EQ(edgeColour(w, points[k - 1].toInt(), points[k].toInt()), kRed) << last.toStdString();
    EXPECT_EQ(pointColour(w, 1), kRed);
    // The network is free again.
    messages.clear();
    activate(w);
    // Quick Metrics was refused during the run; going through without a message now shows that the
    // stop released both the network and the running mark.
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Quick Metrics")));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ProcedureCommandsTest, SortThenUnsortAutomorphismListTheSameGroupInTwoOrders)
{
    // A triangle, in which every one of the 3! = 6 permutations of the points is an automorphism.
    TMDIChild *w = window(3, {{1, 2}, {2, 3}, {3, 1}});
    const auto listed = [this] {
        QStringList mappings;
        for (const QString &line : lastResult()->lines())
            if (line.contains(QLatin1Char('(')) && line.trimmed().front().isDigit())
                mappings << line.trimmed();
        return mappings;
    };
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Sort Automorphism")));
    // The two commands share one setting: Sort switches it on and Unsort switches it off, and the
    // value stays after the run.
    EXPECT_TRUE(Settings().sortAutomorphisms);
    const QStringList sorted = listed();
    activate(w);
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Unsort Automorphism")));
    EXPECT_FALSE(Settings().sortAutomorphisms);
    const QStringList unsorted = listed();
    EXPECT_EQ(resultWindows(), 2);
    ASSERT_EQ(sorted.size(), 5);
    EXPECT_NE(sorted, unsorted);
    // Cuts off everything before the first bracket, as the number there is only the place in the
    // list, and then sorts. What is left compares the two groups regardless of order.
    const auto mappingsOf = [](QStringList lines) {
        for (QString &line : lines)
            line = line.mid(line.indexOf(QLatin1Char('(')));
        lines.sort();
        return lines;
    };
    EXPECT_EQ(mappingsOf(sorted), mappingsOf(unsorted));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ProcedureCommandsTest, RunAtOnceGraphCommandsRefuseAndColourTheirAnswers)
{
    window(1);
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Cut Points")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Тривиальная сеть.")});
    EXPECT_EQ(resultWindows(), 0);

    // Path 1-2-3: the cut point 2 red, both edges bridges.
    TMDIChild *w = window(3, {{1, 2}, {2, 3}});
    messages.clear();
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Cut Points")));
    EXPECT_EQ(pointColour(w, 2), kRed);
    EXPECT_EQ(pointColour(w, 1), GlobalOptions().currentColour);
    activate(w);
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Bridges")));
    EXPECT_EQ(edgeColour(w, 1, 2), kRed);
    EXPECT_EQ(edgeColour(w, 2, 3), kRed);
    EXPECT_EQ(pointColour(w, 2), GlobalOptions().currentColour); // repainted first
    activate(w);
    ASSERT_TRUE(trigger(QStringLiteral("Property > Get Info")));
    // One window each from Cut Points, Bridges and Get Info; the refusal that follows must leave
    // the count at 3.
    EXPECT_EQ(resultWindows(), 3);
    EXPECT_TRUE(messages.messages().empty());

    // No Eulerian cycle on the path: the refusal, its odd points red, no window.
    activate(w);
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Eulerian Cycle")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Эйлеров Цикл не существует.\r\nПроцедура прервана! ")});
    // Points 1 and 3 have one edge each, an odd number, which rules out the cycle. They are
    // coloured although the command refuses and opens no window.
    EXPECT_EQ(pointColour(w, 1), kRed);
    EXPECT_EQ(pointColour(w, 3), kRed);
    EXPECT_EQ(resultWindows(), 3);

    // C5: radius equals diameter, every point lime.
    TMDIChild *c5 = window(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}});
    messages.clear();
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Quick Metrics")));
    for (int v = 1; v <= 5; ++v)
        EXPECT_EQ(pointColour(c5, v), Colour(0x00FF00)) << v;
    EXPECT_TRUE(messages.messages().empty());
}

const QString kDensityItem = QStringLiteral("Property > Graph > Density");

TEST_F(ProcedureCommandsTest, DensityDrawsTheCliqueAndTheEdgesBetweenItsPointsRed)
{
    // The triangle 1-2-3 with the pendant point 4 at 3.
    TMDIChild *w = window(4, {{1, 2}, {2, 3}, {1, 3}, {3, 4}});
    w->DrawPoint(4, kBlue);
    ASSERT_TRUE(trigger(kDensityItem));
    TResultForm *result = lastResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->lines().contains(QStringLiteral("    Плотность = 3")));
    EXPECT_TRUE(messages.messages().empty());
    // The largest clique is the triangle, which also gives the density of 3 in the text.
    for (int v : {1, 2, 3})
        EXPECT_EQ(pointColour(w, v), kRed) << v;
    EXPECT_EQ(pointColour(w, 4), GlobalOptions().currentColour); // repainted first
    for (const auto &[from, to] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{1, 3}})
        EXPECT_EQ(edgeColour(w, from, to), kRed) << from << "-" << to;
    // Only one end of 3-4 lies in the clique. An edge is marked when both of its ends do.
    EXPECT_EQ(edgeColour(w, 3, 4), GlobalOptions().currentColour);
    EXPECT_FALSE(ProcedureRunning());
    EXPECT_EQ(w->currentNetwork().busy, 0);

    // Point Cover marks the cover's points and no edge.
    activate(w);
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Point Cover")));
    // Counted and not named: point 3 together with either 1 or 2 covers all four edges, so two
    // covers of two points exist and both are right.
    int marked = 0;
    for (int v = 1; v <= 4; ++v)
        marked += pointColour(w, v) == kRed ? 1 : 0;
    EXPECT_EQ(marked, 2);
    EXPECT_EQ(edgeColour(w, 1, 2), GlobalOptions().currentColour);
}

TEST_F(ProcedureCommandsTest, ShiftDensityListsOnceAndTheNextDensityRunsThePlainSearch)
{
    TMDIChild *w = window(4, {{1, 2}, {2, 3}, {1, 3}, {3, 4}});
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    // Sent straight to the window, which notes the key as held. sendEvent does not take ownership,
    // so the same event object on the stack can be sent again below.
    QApplication::sendEvent(w, &shift);
    ASSERT_TRUE(w->shiftHeld());
    DialogScript script([](QDialog &dialog) {
        auto &options = dynamic_cast<TfmDensOrCoverOptions &>(dialog);
        options.EditOrdNum->setValue(3);
        options.accept();
    });
    const QString listHeading = QStringLiteral("    Дополнительная информация: список клик.");
    ASSERT_TRUE(trigger(kDensityItem));
    EXPECT_EQ(script.runs, 1);
    // The flag is spent by the run that used it, although no key release was sent. If it stayed,
    // the next Density would ask for the list again.
    EXPECT_FALSE(w->shiftHeld());
    ASSERT_NE(lastResult(), nullptr);
    EXPECT_TRUE(lastResult()->lines().contains(listHeading));
    EXPECT_EQ(pointColour(w, 1), kRed);

    activate(w);
    ASSERT_TRUE(trigger(kDensityItem));
    // The count has not moved: the second run opened no dialog and did the plain search.
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(resultWindows(), 2);
    EXPECT_FALSE(lastResult()->lines().contains(listHeading));
    EXPECT_TRUE(lastResult()->lines().contains(QStringLiteral("    Плотность = 3")));

    // A cancelled list dialog runs nothing and still clears the flag.
    activate(w);
    QApplication::sendEvent(w, &shift);
    script.setWork([](QDialog &dialog) { dialog.reject(); });
    ASSERT_TRUE(trigger(kDensityItem));
    EXPECT_EQ(script.runs, 2);
    EXPECT_EQ(resultWindows(), 2);
    EXPECT_FALSE(w->shiftHeld());
}

TEST_F(ProcedureCommandsTest, FreemanAndSmallWorldAskThenColourEveryPoint)
{
    const QString freeman = QStringLiteral("Property > SNA Procedures > Freeman (BBS)");
    const QString smallWorld = QStringLiteral("Property > SNA Procedures > Small - World Properties");
    DialogScript script([](QDialog &dialog) { dialog.accept(); });
    // Without an edge both refuse before their dialogs.
    window(3, {}, true);
    ASSERT_TRUE(trigger(freeman));
    EXPECT_EQ(messages.texts(), QStringList{kTrivialNetworkText});
    window(3);
    messages.clear();
    ASSERT_TRUE(trigger(smallWorld));
    EXPECT_EQ(messages.texts(), QStringList{kTrivialNetworkText});
    // Two components: the small-world refusal of its own.
    window(4, {{1, 2}, {3, 4}});
    messages.clear();
    ASSERT_TRUE(trigger(smallWorld));
    ASSERT_EQ(messages.texts().size(), 1);
    // Holds for all three refusals above: none of them got as far as its dialog.
    EXPECT_EQ(script.runs, 0);
    EXPECT_EQ(resultWindows(), 0);

    // The arc 1->2: 1 ranks top (lime), 2 bottom (red); the values become the weights.
    TMDIChild *arc = window(2, {{1, 2}}, true);
    messages.clear();
    ASSERT_TRUE(trigger(freeman));
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(resultWindows(), 1);
    EXPECT_EQ(pointColour(arc, 1), Colour(0x00FF00));
    EXPECT_EQ(pointColour(arc, 2), kRed);
    EXPECT_GT(arc->currentNetwork().points[1].weight, 0.0);
    // Unlike the path commands, this one writes its values into the weights of the points, so the
    // network counts as changed and needs saving.
    EXPECT_TRUE(arc->currentNetwork().header.modified);

    // Path 1-2-3 by mean distance: the middle point central (lime), the ends peripheral (red).
    TMDIChild *path = window(3, {{1, 2}, {2, 3}});
    ASSERT_TRUE(trigger(smallWorld));
    EXPECT_EQ(script.runs, 2);
    EXPECT_EQ(resultWindows(), 2);
    EXPECT_EQ(pointColour(path, 2), Colour(0x00FF00));
    EXPECT_EQ(pointColour(path, 1), kRed);
    EXPECT_EQ(pointColour(path, 3), kRed);

    // Cancel leaves the drawing and the weights as they were.
    activate(path);
    // A marker colour: a repaint would replace it by the current colour and a new answer by lime,
    // so blue afterwards proves that nothing was drawn.
    path->DrawPoint(2, kBlue);
    script.setWork([](QDialog &dialog) { dialog.reject(); });
    ASSERT_TRUE(trigger(smallWorld));
    EXPECT_EQ(resultWindows(), 2);
    EXPECT_EQ(pointColour(path, 2), kBlue);
}

TEST_F(ProcedureCommandsTest, MultiSalesmenIsRefusedOnOnePointBeforeItsWizard)
{
    DialogScript script([](QDialog &dialog) { dialog.reject(); });
    TMDIChild *w = window(1);
    // Enabled by hand and called on the window, so that the refusal tested is the command's own
    // and not a greyed menu item.
    w->action(MenuItem::MultiSalesmen)->setEnabled(true);
    ASSERT_TRUE(w->ProcedureMenuItem(MenuItem::MultiSalesmen));
    EXPECT_EQ(messages.texts(), QStringList{kTrivialNetworkText});
    EXPECT_EQ(script.runs, 0);

    // Cancelling the wizard runs nothing and keeps the drawing.
    TMDIChild *pair = window(4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
    pair->DrawPoint(1, kBlue);
    messages.clear();
    ASSERT_TRUE(trigger(QStringLiteral("Property > NetWork > Multi Salesmen Problem")));
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(resultWindows(), 0);
    EXPECT_EQ(pointColour(pair, 1), kBlue);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ProcedureCommandsTest, MultiSalesmenDrawsEachSalesmansCycleAfterTheWizard)
{
    // Two triangles joined by the edge 3-4; the salesmen start at 1 and at 4.
    TMDIChild *w = window(6, {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}, {3, 4}});
    w->DrawEdge(3, 4, kBlue);
    DialogScript script([](QDialog &dialog) {
        auto &wizard = dynamic_cast<TfmSalesmenMultiVizard &>(dialog);
        wizard.BtnNextClick();
        // The box is searched by the point number stored with the entry, not by its position in
        // the list, so the order of the entries does not matter.
        wizard.ComboBox[0]->setCurrentIndex(wizard.ComboBox[0]->findData(1));
        wizard.ComboBox[1]->setCurrentIndex(wizard.ComboBox[1]->findData(4));
        wizard.BtnOK->click();
    });
    ASSERT_TRUE(trigger(QStringLiteral("Property > NetWork > Multi Salesmen Problem")));
    EXPECT_EQ(script.runs, 1);
    EXPECT_EQ(resultWindows(), 1);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(pointColour(w, 1), kRed);
    EXPECT_EQ(pointColour(w, 4), kRed);
    // Here the points without a mark turn black instead of keeping the current colour, unlike
    // after most single-answer commands above.
    for (int v : {2, 3, 5, 6})
        EXPECT_EQ(pointColour(w, v), Colour(0)) << v; // unmarked points black
    for (const auto &[from, to] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 1}, std::pair{4, 5}, std::pair{5, 6},
                                   std::pair{6, 4}})
        EXPECT_EQ(edgeColour(w, from, to), kRed) << from << "-" << to;
    EXPECT_EQ(edgeColour(w, 3, 4), GlobalOptions().currentColour); // repainted
    EXPECT_FALSE(ProcedureRunning());
}

TEST_F(ProcedureCommandsTest, CheckColoringOnlyReadsAndRunsOnABusyNetwork)
{
    TMDIChild *w = window(3, {{1, 2}, {2, 3}});
    // Red, blue, red along the path 1-2-3: neighbours differ and two colours are used, the number
    // the message reports.
    w->DrawPoint(1, kRed);
    w->DrawPoint(2, kBlue);
    w->DrawPoint(3, kRed);
    // Cleared after the colouring by hand, so that a set flag at the end could come only from the
    // command.
    w->currentNetwork().header.modified = 0;
    // The command changes nothing in the network, so it may answer even while the network is
    // marked busy.
    w->currentNetwork().busy = 1;
    messages.clear();
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Check Coloring")));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Information);
    EXPECT_EQ(messages.texts()[0],
              QStringLiteral("Вершинная раскраска является правильной.\r\nЧисло цветов в раскраске = 2"));
    EXPECT_EQ(pointColour(w, 2), kBlue);
    EXPECT_FALSE(w->currentNetwork().header.modified);
    EXPECT_EQ(resultWindows(), 0);

    // The colourings themselves keep the busy refusal.
    messages.clear();
    ASSERT_TRUE(trigger(QStringLiteral("Property > Graph > Quick Color 1")));
    EXPECT_EQ(messages.texts(), QStringList{kProcedureBusyText});
    // Set by hand in this case, so it has to be lowered by hand before the window is taken down.
    w->currentNetwork().busy = 0;
}

} // namespace
} // namespace zelt::test
