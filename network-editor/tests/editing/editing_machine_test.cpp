// The editing machine without a window: pick commands and their clicks, the rubber band, drags and
// the procedure pick flows, with a small driver standing in for the window.

#include "editing/editing_machine.h"

#include "model/edit_commands.h"
#include "model/network_ops.h"
#include "model/decomposition_ops.h"
#include "model/drawing_geometry.h"
#include "model/network_undo.h"
#include "model/procedure_guard.h"
#include "tests/model/edit_test_support.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace zelt::test {
namespace {

using K = EditingStep::Kind;

// Differs from the red, green and blue of the pick flows and from the initial 0, so a point
// repainted in the current colour can be told from one left alone.
constexpr Colour kCurrent = 0x123456;

// Plays the window: keeps the status line and the messages, answers questions from a queue (then
// Yes) and item checks from `enabled`, and notes the procedures run.
class Driver {
public:
    // Points 1..n at (40 + 60 i, 80 or 100), then the edges with their weights.
    Driver(int n, const std::vector<std::tuple<int, int, double>> &edges = {}, bool directed = false)
    {
        InitGraph(g);
        if (directed) {
            g.header.kindName = kDirectedKindName;
            g.header.kindCode = kDirectedKindCode;
        }
        // Odd points lie at y 100 and even ones at y 80: 1 (100,100), 2 (160,80), 3 (220,100), 4
        // (280,80), 5 (340,100). The bands, clicks and expected positions in the tests are built
        // on these numbers, so a change here breaks them.
        for (int i = 1; i <= n; ++i)
            AddPoint(g, 40 + 60 * i, 80 + 20 * (i % 2), TestOptions());
        for (const auto &[from, to, weight] : edges) {
            AddEdge(g, from, to, TestOptions());
            SetEdgeValue(kEdgeWeight, from, to, weight, g);
        }
        // The machine works on this driver's own g, so tests can set up state directly in d.g and
        // read the results of an edit there.
        machine.setNetwork(&g);
        options.currentColour = kCurrent;
        options.selectConfirmation = 0; // on where a test explains the picks
        machine.setOptions(options);
    }

    // Plays an answer step by step, then goes on with whatever Resume returned, until an answer
    // comes back empty. `next` holds a single continuation, so this relies on an answer having at
    // most one question or item check; a second one would overwrite the first result.
    void take(EditingAnswer answer)
    {
        while (!answer.empty()) {
            EditingAnswer next;
            for (const EditingStep &step : answer) {
                log.push_back(step.kind);
                switch (step.kind) {
                case K::Status: status = step.text; break;
                case K::CommandEnded:
                    status.clear();
                    // Ending a command releases the button only when the step asks for it; with
                    // reset false the button keeps its state.
                    resetButton = resetButton && !step.reset;
                    break;
                case K::ResetButton: resetButton = true; break;
                case K::Beep: ++beeps; break;
                case K::Message: messages << step.text; break;
                case K::Modified: modified = true; break;
                case K::RunProcedure: runs.push_back(step.a); break;
                case K::Ask: {
                    questions << step.text;
                    bool yes = true;
                    if (!answers.empty()) {
                        yes = answers.front();
                        answers.pop_front();
                    }
                    next = machine.Resume(yes);
                    break;
                }
                // The flag in step.a is looked up at this moment, so a test's `enabled` function
                // can depend on what the edit has just done to the network.
                case K::CheckEnabled: next = machine.Resume(enabled(step.a)); break;
                // Kinds without a case, such as Update, Coordinates and the dialogs, leave their
                // trace in the log only, where count() and the order checks find them.
                default: break;
                }
            }
            answer = std::move(next);
        }
    }

    QPoint at(int p) const { return {g.points[p].x, g.points[p].y}; }
    void click(QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The press is played to its end, including any question it raises, before the release is
        // sent.
        take(machine.MouseDown(Qt::LeftButton, modifiers, pos.x(), pos.y()));
        take(machine.MouseUp(Qt::LeftButton, modifiers, pos.x(), pos.y(), true));
    }
    void clickPoint(int p) { click(at(p)); }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        take(machine.MouseDown(Qt::LeftButton, modifiers, from.x(), from.y()));
        // A single move straight to the end point is enough for a drag; the release then repeats
        // that position.
        take(machine.MouseMove(Qt::LeftButton, to.x(), to.y()));
        take(machine.MouseUp(Qt::LeftButton, modifiers, to.x(), to.y(), true));
    }
    void confirmEdits()
    {
        // From here on edits raise an Ask step, which take() answers from `answers`. Changing
        // `options` alone is not enough: it has to be handed to the machine again.
        options.editConfirmation = true;
        machine.setOptions(options);
    }
    int activeFlags() const
    {
        // Gives 0 when no command is armed and 1 when exactly one is, so the tests also notice a
        // flag left behind by a previous command.
        int count = 0;
        for (int flag = 0; flag < kPickCommandCount; ++flag)
            count += machine.commandFlag(flag) ? 1 : 0;
        return count;
    }
    QString names() const
    {
        QStringList list;
        for (int i = 1; i <= g.count(); ++i)
            list << g.points[i].name;
        return list.join(QLatin1Char(','));
    }
    void nameAll()
    {
        // Names travel with their points while numbers are reassigned, so after a deletion or
        // merge names() shows which point ended up under which number.
        for (int i = 1; i <= g.count(); ++i)
            g.points[i].name = QStringLiteral("P%1").arg(i);
    }
    int count(K kind) const { return int(std::count(log.begin(), log.end(), kind)); }

    // Declared before the machine that points to it, so it is destroyed after the machine.
    GrafWithPtr g;
    EditingMachine machine;
    OptionType options;
    std::function<bool(int flag)> enabled = [](int) { return true; };
    std::deque<bool> answers;
    QString status;
    bool resetButton = false;
    bool modified = false;
    int beeps = 0;
    QStringList messages;
    QStringList questions;
    std::vector<int> runs;
    // Kinds in the order played, collected over every take() since construction or the last
    // clear(). Tests that compare positions clear it first, so that earlier clicks do not supply
    // the match.
    std::vector<K> log;
};

// The beginning of the status line after the source pick; the machine appends the point number and
// the request for the sink, giving "Источник = 1. Отметьте сток." for point 1.
const QString kShortestSourcePrompt = QStringLiteral("Кратчайший путь: Источник = ");

// Follows one complete two-pick flow: arming sets the prompt and the button, the first click fixes
// the source and paints what it reaches, and the second fixes the sink, ends the command and runs
// the procedure.
TEST(EditingMachine, ShortestPathTakesTheSourceThenTheSinkAndRunsOnce)
{
    // 1-2-4 and 1-3-4; every point reaches every other.
    Driver d(4, {{1, 2, 1.0}, {2, 4, 1.0}, {1, 3, 5.0}, {3, 4, 5.0}});
    // With this option on, the source pick also sends an explaining message, which is checked
    // after the first click.
    d.options.selectConfirmation = true;
    d.machine.setOptions(d.options);
    d.take(d.machine.ArmProcedurePick(kPickShortestPath, QStringLiteral("Кратчайший путь: Отметьте вершину-источник "),
                                      PickFlow::SourceAndSink, kShortestSourcePrompt));
    EXPECT_EQ(d.status, QStringLiteral("Кратчайший путь: Отметьте вершину-источник "));
    EXPECT_TRUE(d.resetButton);
    EXPECT_EQ(d.activeFlags(), 1);

    d.clickPoint(1);
    EXPECT_EQ(d.status, QStringLiteral("Кратчайший путь: Источник = 1. Отметьте сток."));
    EXPECT_EQ(d.messages, QStringList{PickSinkConfirmationText(1)});
    EXPECT_EQ(d.g.source, 1);
    EXPECT_EQ(d.machine.firstPick(), 1);
    EXPECT_EQ(d.g.points[1].colour, AnswerColour::Red);
    // Points reachable from the source turn green as a hint for the sink pick; here that is every
    // point but the source itself.
    for (int v : {2, 3, 4})
        EXPECT_EQ(d.g.points[v].colour, AnswerColour::Green) << v;
    EXPECT_TRUE(d.runs.empty());

    d.clickPoint(4);
    EXPECT_EQ(d.runs, std::vector<int>{kPickShortestPath});
    EXPECT_EQ(d.g.sink, 4);
    EXPECT_EQ(d.g.source, 1);
    // The network is repainted in the current colour, then source red and sink blue.
    EXPECT_EQ(d.g.points[1].colour, AnswerColour::Red);
    EXPECT_EQ(d.g.points[4].colour, AnswerColour::Blue);
    EXPECT_EQ(d.g.points[2].colour, kCurrent);
    EXPECT_EQ(Colour(GetEdgeIntAttr(kEdgeColour, 1, 3, d.g)), kCurrent);
    EXPECT_EQ(d.activeFlags(), 0);
    EXPECT_FALSE(d.resetButton);
    // The command ends just before the procedure runs.
    const auto run = std::find(d.log.begin(), d.log.end(), K::RunProcedure);
    // Must stop the test here, because the next line dereferences the element before `run`. That
    // element exists, as arming and the first click have already been logged.
    ASSERT_NE(run, d.log.end());
    EXPECT_EQ(*(run - 1), K::CommandEnded);
}

// Runs one driver through a series of bad picks. The beep counter is never reset, so the expected
// 1, 2 and 3 add up over the steps, while messages are cleared between them.
TEST(EditingMachine, ShortestPathPickEdgeCases)
{
    // Directed: 1 -> 2 and 3 -> 1; nothing leaves 2, and 3 cannot be reached from 1.
    Driver d(3, {{1, 2, 1.0}, {3, 1, 1.0}}, true);
    const auto arm = [&] {
        d.take(d.machine.ArmProcedurePick(kPickShortestPath, QStringLiteral("prompt"), PickFlow::SourceAndSink,
                                          kShortestSourcePrompt));
    };

    // A source with no outgoing path: the warning naming it, and the command ends.
    arm();
    d.clickPoint(2);
    EXPECT_EQ(d.messages, QStringList{QStringLiteral("Вы отметили источник - 2.\r\nНет путей в другие вершины.")});
    EXPECT_EQ(d.activeFlags(), 0);

    // A click beside every point beeps and changes nothing.
    d.messages.clear();
    // The warning about the source without paths has ended the command, so it has to be armed anew
    // before the next clicks mean anything.
    arm();
    d.click({700, 700});
    EXPECT_EQ(d.beeps, 1);
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_EQ(d.machine.firstPick(), 0);

    // The source again as the sink: the warning, then a beep; still armed.
    d.clickPoint(1);
    EXPECT_TRUE(d.messages.isEmpty()); // "Select Confirmation" is off
    // Leaves only the steps of the next click in the log. If neither kind were found, both
    // searches would return end() and the strict comparison below would fail, so the order check
    // also proves presence.
    d.log.clear();
    d.clickPoint(1);
    EXPECT_EQ(d.messages, QStringList{QStringLiteral("Отметьте другую вершину  для 1")});
    EXPECT_EQ(d.beeps, 2);
    EXPECT_LT(std::find(d.log.begin(), d.log.end(), K::Message), std::find(d.log.begin(), d.log.end(), K::Beep));
    EXPECT_TRUE(d.machine.commandFlag(kPickShortestPath));

    // An unreachable sink: a beep, then the warning; still armed, another sink can be picked.
    d.messages.clear();
    d.log.clear();
    d.clickPoint(3);
    EXPECT_EQ(d.messages,
              QStringList{QStringLiteral("Не существует путей из 1 в вершину  3.\r\nОтметьте другую вершину ")});
    EXPECT_EQ(d.beeps, 3);
    EXPECT_LT(std::find(d.log.begin(), d.log.end(), K::Beep), std::find(d.log.begin(), d.log.end(), K::Message));
    EXPECT_TRUE(d.machine.commandFlag(kPickShortestPath));
    EXPECT_TRUE(d.runs.empty());

    // The source picked before the failed attempts is still in force, so this one click completes
    // the flow with 1 -> 2.
    d.clickPoint(2);
    EXPECT_EQ(d.runs, std::vector<int>{kPickShortestPath});
    EXPECT_EQ(d.g.sink, 2);
    EXPECT_EQ(d.activeFlags(), 0);
}

TEST(EditingMachine, MaximalFlowTakesSourceAndSink)
{
    // Point 3 can be reached from 1 by way of 2 or 4, while point 5 has no edges and serves as the
    // unreachable sink.
    Driver d(5, {{1, 2, 10.0}, {2, 3, 5.0}, {1, 4, 3.0}, {4, 3, 1.0}});
    d.take(d.machine.ArmProcedurePick(kPickMaximalFlow, QStringLiteral("Максимальный поток: Отметьте вершину-источник "),
                                      PickFlow::SourceAndSink, QStringLiteral("Максимальный поток: Источник = ")));
    d.clickPoint(1);
    EXPECT_EQ(d.status, QStringLiteral("Максимальный поток: Источник = 1. Отметьте сток."));
    EXPECT_EQ(d.g.source, 1);
    EXPECT_EQ(d.g.points[5].colour, 0u); // not reached: not green
    EXPECT_EQ(d.g.points[3].colour, AnswerColour::Green);
    EXPECT_TRUE(d.runs.empty());
    d.clickPoint(5); // not reachable: still armed
    EXPECT_TRUE(d.runs.empty());
    EXPECT_TRUE(d.machine.commandFlag(kPickMaximalFlow));
    d.clickPoint(3);
    EXPECT_EQ(d.runs, std::vector<int>{kPickMaximalFlow});
    EXPECT_EQ(d.g.source, 1);
    EXPECT_EQ(d.g.sink, 3);
    EXPECT_EQ(d.g.points[3].colour, AnswerColour::Blue);
}

// The two-pick flows of k shortest paths and the maximum-capacity path: each runs its own flag once the
// sink (reachable from the source) is picked; source and sink are written without "modified".
TEST(EditingMachine, KShortestAndMaxCapacityPathsTakeSourceAndSink)
{
    // Each flag gets a fresh driver, so the runs, flags and colours of one cannot satisfy the
    // checks of the other. Both pass the same source prompt, and the status line is expected to
    // show that text whichever flag is armed.
    for (const int flag : {kPickKShortestPaths, kPickMaxCapacityPath}) {
        Driver d(4, {{1, 2, 1.0}, {2, 3, 1.0}}, true);
        d.take(d.machine.ArmProcedurePick(flag, QStringLiteral("prompt"), PickFlow::SourceAndSink,
                                          QStringLiteral("k кратчайших путей: Источник = ")));
        EXPECT_TRUE(d.machine.commandFlag(flag)) << flag;
        d.clickPoint(1);
        EXPECT_EQ(d.status, QStringLiteral("k кратчайших путей: Источник = 1. Отметьте сток.")) << flag;
        d.clickPoint(4); // not reachable: still armed
        EXPECT_TRUE(d.runs.empty()) << flag;
        EXPECT_TRUE(d.machine.commandFlag(flag)) << flag;
        d.clickPoint(3);
        EXPECT_EQ(d.runs, std::vector<int>{flag});
        EXPECT_EQ(d.g.source, 1);
        EXPECT_EQ(d.g.sink, 3);
        EXPECT_FALSE(d.modified) << flag;
        EXPECT_EQ(d.activeFlags(), 0);
    }
    // The single-pick searches run on their start point.
    for (const int flag : {kPickHamiltonianCycle, kPickHamiltonianPath}) {
        // These flows ask for no sink: the first click stores the source and runs the procedure at
        // once.
        Driver d(3, {{1, 2, 1.0}, {2, 3, 1.0}});
        d.take(d.machine.ArmProcedurePick(flag, QStringLiteral("prompt"), PickFlow::SinglePick));
        d.clickPoint(2);
        EXPECT_EQ(d.runs, std::vector<int>{flag});
        EXPECT_EQ(d.g.source, 2);
        EXPECT_FALSE(d.modified) << flag;
    }
}

// Contrasts the two one-click flows. PickFlow::Source refuses a point that reaches nothing and
// ends the command, whereas PickFlow::SinglePick accepts the same isolated point 3.
TEST(EditingMachine, OnePickFlowsRunOnTheirPoint)
{
    Driver d(3, {{1, 2, 1.0}});
    d.take(d.machine.ArmProcedurePick(kPickAllShortestPaths, QStringLiteral("prompt"), PickFlow::Source));
    d.clickPoint(3); // reaches nothing
    EXPECT_EQ(d.messages, QStringList{NoPathsFromSourceText(3)});
    EXPECT_TRUE(d.runs.empty());
    EXPECT_EQ(d.activeFlags(), 0);
    d.take(d.machine.ArmProcedurePick(kPickAllShortestPaths, QStringLiteral("prompt"), PickFlow::Source));
    d.clickPoint(2);
    EXPECT_EQ(d.runs, std::vector<int>{kPickAllShortestPaths});
    EXPECT_EQ(d.g.source, 2);

    d.take(d.machine.ArmProcedurePick(kPickSalesman, QStringLiteral("prompt"), PickFlow::SinglePick));
    d.clickPoint(3);
    // The list keeps the earlier run, so this also shows that the refused pick of point 3 added
    // none.
    EXPECT_EQ(d.runs, (std::vector<int>{kPickAllShortestPaths, kPickSalesman}));
    EXPECT_EQ(d.g.source, 3);
    EXPECT_EQ(d.g.points[3].colour, AnswerColour::Red);
    EXPECT_EQ(d.g.points[1].colour, kCurrent);

    // Only procedure flags arm this way.
    d.take(d.machine.ArmProcedurePick(kPickAddPoint, QStringLiteral("not a procedure pick")));
    EXPECT_EQ(d.activeFlags(), 0);
}

// Checks how a band and a Shift click change the selection. A plain band replaces it and a Shift
// band adds to it, while a Shift click on a selected point takes that point out.
TEST(EditingMachine, RubberBandSelection)
{
    Driver d(5);
    // The drag starts on empty ground, which makes it a band; point 3 at x 220 lies outside.
    d.drag({90, 70}, {170, 110}); // points 1 and 2
    EXPECT_EQ(SelectedCount(d.g), 2);
    EXPECT_TRUE(d.g.selectionActive);
    EXPECT_FALSE(d.machine.bandShown()); // taken away on release
    EXPECT_TRUE(d.status.isEmpty());
    // Point 2 is already selected and lies in this band too. The total of 3 shows that a Shift
    // band adds points and does not toggle them; toggling would leave 1 and 3.
    d.drag({150, 70}, {245, 120}, Qt::ShiftModifier); // 2 and 3
    EXPECT_EQ(SelectedCount(d.g), 3);
    EXPECT_TRUE(d.g.points[3].selected);
    d.click({600, 600}); // a band of zero size
    EXPECT_EQ(SelectedCount(d.g), 0);
    EXPECT_FALSE(d.g.selectionActive);

    d.drag({90, 90}, {110, 110});
    ASSERT_EQ(SelectedCount(d.g), 1);
    // Removing the last selected point must also clear selectionActive, otherwise the network
    // would claim a selection that has no points.
    d.click(d.at(1), Qt::ShiftModifier);
    EXPECT_EQ(SelectedCount(d.g), 0);
    EXPECT_FALSE(d.g.selectionActive);
    EXPECT_FALSE(d.g.points[1].selected);
}

TEST(EditingMachine, BandMovesShowThePromptAndTheCoordinates)
{
    Driver d(2);
    d.take(d.machine.MouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10));
    // The answer is kept as well as played, because the driver does not store the text of a
    // Coordinates step.
    const EditingAnswer moved = d.machine.MouseMove(Qt::LeftButton, 35, 120);
    d.take(moved);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.front().kind, K::Coordinates);
    // Each number is padded to four characters, hence two spaces before 35 and one before 120.
    EXPECT_EQ(moved.front().text, QStringLiteral("(  35, 120)"));
    EXPECT_EQ(d.status, kBandPrompt);
    EXPECT_TRUE(d.machine.bandShown());
    EXPECT_EQ(d.machine.bandRect(), QRect(QPoint(10, 10), QPoint(35, 120)));
    EXPECT_EQ(d.count(K::Update), 1);
    d.take(d.machine.MouseMove(Qt::LeftButton, 5, 20)); // back over the start: the corners are ordered
    // The press was at (10,10) and the pointer is now at (5,20), so x runs from 5 to 10 and y from
    // 10 to 20 although the drag went leftward.
    EXPECT_EQ(d.machine.bandRect(), QRect(QPoint(5, 10), QPoint(10, 20)));
    d.take(d.machine.MouseUp(Qt::LeftButton, Qt::NoModifier, 5, 20, true));
    EXPECT_FALSE(d.machine.bandShown());
    EXPECT_EQ(d.status, QString());
}

// The press lands on a selected point, so the drag moves the selection instead of opening a band.
// The offset (30,200) takes point 1 from (100,100) to (130,300) and point 2 from (160,80) to
// (190,280); the unselected point 3 stays.
TEST(EditingMachine, GroupDragMovesTheSelectionByOneOffset)
{
    Driver d(4, {{1, 2, 1.0}});
    d.drag({90, 70}, {170, 110});
    ASSERT_EQ(SelectedCount(d.g), 2);
    // Both positions are computed and passed by value before the drag starts, so the target does
    // not shift along with point 1.
    d.drag(d.at(1), d.at(1) + QPoint(30, 200));
    EXPECT_EQ(d.at(1), QPoint(130, 300));
    EXPECT_EQ(d.at(2), QPoint(190, 280));
    EXPECT_EQ(d.at(3), QPoint(220, 100));
    EXPECT_TRUE(d.modified);
    EXPECT_TRUE(HasUndo(d.g));
}

TEST(EditingMachine, LabelDragSnapsToTheNearestAnchor)
{
    Driver d(2);
    // Fixes the text size at 6 per character and 10 high, so "Label" measures 30 x 10 and the
    // expected frames do not depend on installed fonts.
    d.machine.setTextSizer([](const QString &text) { return QSize(6 * int(text.size()), 10); });
    d.g.showFlags[kShowPointName] = 1;
    d.g.points[1].name = QStringLiteral("Label");
    d.g.points[1].labelPosition = 6; // east: from x 116, y 95
    // The label covers x from 116 for a width of 30, so 130 hits it and 150 misses.
    EXPECT_EQ(d.machine.FindPointLabelAt(130, 100), 1);
    EXPECT_EQ(d.machine.FindPointLabelAt(150, 100), 0);
    d.take(d.machine.MouseDown(Qt::LeftButton, Qt::NoModifier, 130, 100));
    // While dragged the label is left out and its frame shown in its place.
    EXPECT_EQ(d.machine.labelDragPoint(), 1);
    EXPECT_EQ(d.machine.labelFrame(), QRect(116, 95, 30, 10));
    d.take(d.machine.MouseMove(Qt::LeftButton, 60, 100)); // west of point 1
    // The frame jumps to the anchor nearest the pointer and does not follow it freely. On the west
    // side it ends 16 short of the point, as it began 16 past it in the east: 100 - 16 - 30 = 54.
    EXPECT_EQ(d.machine.labelFrame(), QRect(54, 95, 30, 10));
    d.take(d.machine.MouseUp(Qt::LeftButton, Qt::NoModifier, 60, 100, true));
    EXPECT_EQ(d.machine.labelDragPoint(), 0);
    EXPECT_TRUE(d.machine.labelFrame().isNull());
    EXPECT_EQ(d.g.points[1].labelPosition, 2);
    EXPECT_TRUE(d.modified);
    // Moving a label counts as a modification but takes no undo snapshot, unlike the group drag of
    // points.
    EXPECT_FALSE(HasUndo(d.g));
    EXPECT_EQ(d.g.points[1].x, 100); // the point stays
}

// Pins the mapping from a pointer position to one of eight label codes, which run from 0 at north
// counterclockwise to 7 at north-east, including the ties.
TEST(EditingMachine, NearestLabelPositionTable)
{
    struct Case {
        int x;
        int y;
        int code;
    };
    // Anchors around (100,100) at radius 10: N (100,90), NW (93,93), W (90,100), SW (93,107), S (100,110),
    // SE (107,107), E (110,100), NE (107,93).
    const Case cases[] = {
        {100, 80, 0}, {85, 85, 1}, {70, 100, 2}, {80, 120, 3}, {100, 130, 4},
        {120, 120, 5}, {140, 100, 6}, {120, 80, 7},
        {100, 100, 1}, // the rounded diagonal anchors lie nearer than the axis ones
        {100, 91, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindNearestLabelPosition(100, 100, 10, c.x, c.y), c.code) << c.x << "," << c.y;
    // With radius 0 all anchors coincide: the tie keeps the lowest code.
    EXPECT_EQ(FindNearestLabelPosition(100, 100, 0, 130, 130), 0);
}

// Covers the second picks that must not lose the first one: the same point again, a point already
// joined and a click on nothing all leave 3 as the first pick.
TEST(EditingMachine, AddEdgeAsksForAnotherPointAndEndsWithTheLastEdge)
{
    Driver d(3, {{1, 3, 1.0}});
    // Stands for the window's rule that the command is available while an edge can still be added:
    // three points allow 3 * 2 / 2 = 3 undirected edges. The count is read at each check, so the
    // third edge ends the command.
    d.enabled = [&](int flag) { return flag == kPickAddEdge && CountEdges(d.g) < 3; };
    d.take(d.machine.StartPickCommand(kPickAddEdge));
    d.clickPoint(3);
    EXPECT_EQ(d.status, QStringLiteral("Добавление ребра: Была отмечена вершина 3. Отметьте вторую вершину."));
    const QString again = QStringLiteral("Добавление ребра: Отметьте другую вершину для вершины 3.");
    d.clickPoint(3);
    EXPECT_EQ(d.status, again);
    EXPECT_EQ(d.machine.firstPick(), 3);
    d.clickPoint(1); // already joined
    EXPECT_EQ(d.status, again);
    EXPECT_EQ(d.machine.firstPick(), 3);
    d.click({600, 600}); // no point: beep, nothing else
    EXPECT_EQ(d.beeps, 1);
    EXPECT_EQ(d.machine.firstPick(), 3);
    // This makes the second edge of three, so the item check still says yes and the command goes
    // back to its first prompt.
    d.clickPoint(2);
    EXPECT_TRUE(EdgeExists(d.g, 3, 2));
    EXPECT_EQ(d.status, kAddEdgeFirstPrompt);
    EXPECT_TRUE(d.machine.commandFlag(kPickAddEdge));
    d.clickPoint(1);
    d.clickPoint(2); // the last possible undirected edge
    EXPECT_EQ(CountEdges(d.g), 3);
    EXPECT_FALSE(d.machine.commandFlag(kPickAddEdge));
    EXPECT_FALSE(d.resetButton);
}

// Shows the renumbering after a deletion, then that answering No leaves the network as it was.
TEST(EditingMachine, DeletePointRenumbersAndConfirmationNoKeepsEverything)
{
    Driver d(5, {{2, 3, 1.0}, {4, 5, 1.0}});
    d.nameAll();
    d.take(d.machine.StartPickCommand(kPickDeletePoint));
    d.clickPoint(2);
    // The last point fills the gap: P5 becomes number 2, and its edge 4-5 is now found as 4-2.
    // Code that holds point numbers across a deletion must allow for this.
    EXPECT_EQ(d.names(), QStringLiteral("P1,P5,P3,P4"));
    EXPECT_TRUE(EdgeExists(d.g, 4, 2));
    EXPECT_TRUE(d.machine.commandFlag(kPickDeletePoint));

    d.confirmEdits();
    // The whole network is compared as text, so a change in any dumped attribute would show, not
    // just a missing point.
    const QString before = DumpNetwork(d.g);
    d.answers.push_back(false);
    d.clickPoint(3);
    EXPECT_EQ(d.questions, QStringList{QStringLiteral("Хотите удалить вершину 3?")});
    EXPECT_EQ(DumpNetwork(d.g), before);
    EXPECT_EQ(d.machine.firstPick(), 0);
}

// Drives the machine by hand from the release on, because take() would answer the question at once
// and hide the state in between.
TEST(EditingMachine, AReleaseWhoseClickAsksEndsAfterTheAnswer)
{
    Driver d(2);
    d.confirmEdits();
    d.take(d.machine.StartPickCommand(kPickAddPoint));
    const EditingAnswer released = d.machine.MouseDown(Qt::LeftButton, Qt::NoModifier, 500, 500);
    d.take(released);
    // The answer stops at the question, and the point is not added until Resume. The remaining
    // steps of the release are held back and follow the edit.
    const EditingAnswer asked = d.machine.MouseUp(Qt::LeftButton, Qt::NoModifier, 500, 500, true);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().kind, K::Ask);
    EXPECT_EQ(asked.back().text, QStringLiteral("Хотите добавить вершину?"));
    EXPECT_EQ(d.g.count(), 2);
    const EditingAnswer rest = d.machine.Resume(true);
    EXPECT_EQ(d.g.count(), 3);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back().kind, K::EnableItems); // the release's own end comes after the edit
    // The continuation is used up by the first Resume; a second call must not add another point.
    EXPECT_TRUE(d.machine.Resume(true).empty()); // nothing waits any more
}

TEST(EditingMachine, MergeKeepsTheSecondPoint)
{
    // Point 3 has one outgoing and one incoming edge, so the merge has to carry over both
    // directions.
    Driver d(5, {{3, 4, 1.0}, {5, 3, 1.0}}, true);
    d.nameAll();
    d.take(d.machine.StartPickCommand(kPickMerge));
    d.clickPoint(3);
    EXPECT_EQ(d.status, QStringLiteral("Объединение двух вершин: Была отмечена вершина  3. Отметьте вторую вершину."));
    d.clickPoint(1);
    // The first pick disappears and its edges pass to the second: 3 -> 4 becomes 1 -> 4 and 5 -> 3
    // becomes 5 -> 1. Then P5, the last point, moves into the free number 3, so its edge reads 3
    // -> 1.
    EXPECT_EQ(d.names(), QStringLiteral("P1,P2,P5,P4"));
    EXPECT_TRUE(EdgeExists(d.g, 1, 4));
    EXPECT_TRUE(EdgeExists(d.g, 3, 1)); // the former point 5
    EXPECT_EQ(CountEdges(d.g), 2);
    EXPECT_EQ(d.status, kMergeFirstPrompt);
}

// Runs several commands in a row on one network, each building on the last: removing edge 1-2
// leaves the components {1}, {2,3} and {4,5} that the later steps pick from.
TEST(EditingMachine, DeleteEdgeAndTheComponentCommands)
{
    Driver d(5, {{1, 2, 1.0}, {2, 3, 1.0}, {4, 5, 1.0}});
    d.nameAll();
    d.take(d.machine.StartPickCommand(kPickDeleteEdge));
    d.clickPoint(1);
    // A pair without an edge keeps the first pick, so the next click on 2 completes the deletion
    // of 1-2.
    d.clickPoint(3); // no such edge
    EXPECT_EQ(d.status, QStringLiteral("Удаление ребра: Отметьте вторую вершину для вершины 1."));
    d.clickPoint(2);
    EXPECT_FALSE(EdgeExists(d.g, 1, 2));
    EXPECT_EQ(d.status, kDeleteEdgeFirstPrompt);

    d.take(d.machine.StartPickCommand(kPickSelectComponent));
    d.clickPoint(2);
    EXPECT_EQ(SelectedCount(d.g), 2);
    EXPECT_TRUE(d.g.points[3].selected);
    EXPECT_FALSE(d.machine.IsCommandActive()); // select component ends

    d.take(d.machine.StartPickCommand(kPickMoveComponent));
    d.clickPoint(4);
    // Point 5 was 60 to the right of point 4 and 20 below it, which gives (460,320) after the
    // move.
    d.click({400, 300}); // anywhere: point 4 lands there, 5 keeps its offset
    EXPECT_EQ(d.at(4), QPoint(400, 300));
    EXPECT_EQ(d.at(5), QPoint(460, 320));
    EXPECT_EQ(d.status, kMoveComponentPrompt);

    // Started while Move component is still waiting for its next pick; the new command takes its
    // place, so the click on 5 deletes points 4 and 5.
    d.take(d.machine.StartPickCommand(kPickDeleteComponent));
    d.clickPoint(5);
    EXPECT_EQ(d.names(), QStringLiteral("P1,P2,P3"));
}

// A network of a single point is refused when the command starts, before any click, so no flag is
// left set.
TEST(EditingMachine, TrivialNetworkRefusesSelectComponent)
{
    Driver d(1);
    d.take(d.machine.StartPickCommand(kPickSelectComponent));
    EXPECT_EQ(d.messages, QStringList{kTrivialNetworkText});
    EXPECT_EQ(d.activeFlags(), 0);
}

TEST(EditingMachine, DoubleClicksAskForTheDialogsAndDecompose)
{
    Driver d(3, {{1, 2, 1.0}});
    // The handle coordinates are edge attributes that have to be computed before they can be read
    // for the click position.
    UpdateEdgeHandles(d.g);
    const QPoint handle(GetEdgeIntAttr(kEdgeHandleX, 1, 2, d.g), GetEdgeIntAttr(kEdgeHandleY, 1, 2, d.g));
    // Plays a double click with the press and release both before and after it, so the test also
    // shows that the surrounding clicks do no harm. The answer of DoubleClick itself is both
    // played and returned, since the driver ignores dialog steps.
    const auto doubleClick = [&](QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        d.take(d.machine.MouseDown(Qt::LeftButton, modifiers, pos.x(), pos.y()));
        d.take(d.machine.MouseUp(Qt::LeftButton, modifiers, pos.x(), pos.y(), true));
        const EditingAnswer answer = d.machine.DoubleClick();
        d.take(answer);
        d.take(d.machine.MouseDown(Qt::LeftButton, modifiers, pos.x(), pos.y()));
        d.take(d.machine.MouseUp(Qt::LeftButton, modifiers, pos.x(), pos.y(), true));
        return answer;
    };

    const EditingAnswer onPoint = doubleClick(d.at(2));
    ASSERT_FALSE(onPoint.empty());
    EXPECT_EQ(onPoint.back().kind, K::PointDialog);
    EXPECT_EQ(onPoint.back().a, 2);
    // Works on a copy, as a dialog would; the network changes when ApplyPointDialog is called with
    // it.
    tPointRecAttr edited = d.g.points[2];
    edited.name = QStringLiteral("Москва");
    d.take(d.machine.ApplyPointDialog(2, edited));
    EXPECT_EQ(d.g.points[2].name, QStringLiteral("Москва"));
    EXPECT_TRUE(d.machine.ApplyPointDialog(7, edited).empty()); // the point is gone: nothing

    // An edge handle opens the edge dialog only while labels or anchors are shown.
    for (const EditingStep &step : doubleClick(handle))
        EXPECT_NE(step.kind, K::EdgeDialog);
    d.g.showFlags[kShowEdgeMarks] = 1;
    const EditingAnswer onHandle = doubleClick(handle);
    ASSERT_FALSE(onHandle.empty());
    EXPECT_EQ(onHandle.back().kind, K::EdgeDialog);
    EXPECT_EQ(std::pair(onHandle.back().a, onHandle.back().b), std::pair(1, 2));
    TEdgeRecAttr attributes = GetEdgeAttr(1, 2, d.g);
    attributes.name = QStringLiteral("road");
    // The point dialog has already modified the network, so the flag is cleared to let the check
    // below speak for the edge dialog alone.
    d.modified = false;
    d.take(d.machine.ApplyEdgeDialog(1, 2, attributes, nullptr));
    // Read with the ends swapped: in an undirected network the name must be found from either
    // side.
    EXPECT_EQ(GetEdgeName(2, 1, d.g), QStringLiteral("road"));
    EXPECT_TRUE(d.modified);

    // With Alt the edge is decomposed after the question, and the window is asked to show the level.
    d.answers.push_back(false);
    doubleClick(handle, Qt::AltModifier);
    EXPECT_EQ(d.questions, QStringList{kDecompositionQuestion});
    EXPECT_FALSE(GetEdgeSubGraph(1, 2, d.g));
    // Returns the level of the first ShowLevel step, or null. The cast gives both return
    // statements the same type, which the deduced return type of a lambda requires.
    const auto levelShown = [&](const EditingAnswer &answer) {
        for (const EditingStep &step : answer)
            if (step.kind == K::ShowLevel)
                return step.level;
        return static_cast<GrafWithPtr *>(nullptr);
    };
    // Played by hand this time, because ShowLevel arrives in the answer of Resume, and take()
    // inside doubleClick would use that answer up.
    d.take(d.machine.MouseDown(Qt::LeftButton, Qt::AltModifier, handle.x(), handle.y()));
    d.take(d.machine.MouseUp(Qt::LeftButton, Qt::AltModifier, handle.x(), handle.y(), true));
    const EditingAnswer asked = d.machine.DoubleClick();
    ASSERT_EQ(asked.back().kind, K::Ask);
    GrafWithPtr *level = levelShown(d.machine.Resume(true));
    ASSERT_NE(level, nullptr);
    // The level shown must be the very object stored in the edge; a copy would let edits in the
    // window miss the network.
    EXPECT_EQ(level, GetEdgeSubGraph(1, 2, d.g).get());
    EXPECT_EQ(level->count(), 2);
}

// While a procedure runs the machine edits nothing and answers the busy warning for the window to
// show: at once for a refused start, and after the question when the run began while it was open.
TEST(EditingMachine, BusyRefusalsComeBackAsWarnings)
{
    Driver d(3, {{1, 2, 1.0}});
    const QString before = DumpNetwork(d.g);
    // Marks this network as busy directly; the second half of the test goes through the shared
    // ProcedureGuard instead.
    d.g.busy = 1;
    for (const int flag : {kPickAddPoint, kPickDeletePoint, kPickMerge}) {
        d.messages.clear();
        d.take(d.machine.StartPickCommand(flag));
        EXPECT_EQ(d.messages, QStringList{kProcedureBusyText}) << flag;
        EXPECT_FALSE(d.machine.commandFlag(flag)) << flag;
    }
    d.messages.clear();
    d.take(d.machine.ApplyPointDialog(1, d.g.points[1]));
    EXPECT_EQ(d.messages, QStringList{kProcedureBusyText});
    d.g.busy = 0;

    d.confirmEdits();
    d.take(d.machine.StartPickCommand(kPickDeletePoint));
    d.messages.clear();
    d.take(d.machine.MouseDown(Qt::LeftButton, Qt::NoModifier, d.at(3).x(), d.at(3).y()));
    // The question is left unanswered here so that a procedure can begin before Resume. Permission
    // granted at the click is not enough: the machine has to check again when the answer arrives.
    const EditingAnswer asked = d.machine.MouseUp(Qt::LeftButton, Qt::NoModifier, d.at(3).x(), d.at(3).y(), true);
    ASSERT_EQ(asked.back().kind, K::Ask);
    ASSERT_TRUE(ProcedureGuard::instance().begin()); // a procedure starts while the question is open
    d.take(d.machine.Resume(true));
    // The guard is a single shared instance, so it has to be released before the test ends or
    // later tests would be refused too. No ASSERT stands between begin and end, since its early
    // return would skip this.
    ProcedureGuard::instance().end();
    EXPECT_EQ(d.messages, QStringList{kProcedureBusyText});
    EXPECT_EQ(DumpNetwork(d.g), before);
}

// Paste places the clipboard network the window hands in; without one the click does nothing.
TEST(EditingMachine, PastePlacesTheHandedClipboard)
{
    Driver d(2);
    d.take(d.machine.ArmPaste());
    EXPECT_EQ(d.status, kPastePrompt);
    d.click({500, 500});
    EXPECT_EQ(d.g.count(), 2);

    // A second driver serves merely to build the clipboard network. It is passed by address, so it
    // has to exist for as long as the paste needs it.
    Driver clip(2, {{1, 2, 1.0}});
    d.machine.setClipboard(&clip.g);
    d.take(d.machine.ArmPaste());
    d.click({500, 500});
    EXPECT_EQ(d.g.count(), 4);
    // Pasted points are appended after the existing two, so the clipboard's edge 1-2 turns up as
    // 3-4.
    EXPECT_TRUE(EdgeExists(d.g, 3, 4));
    EXPECT_FALSE(d.machine.commandFlag(kPickPaste));
}

TEST(EditingMachine, AlignmentTakesOneSnapshotAndForgetsTheSelection)
{
    Driver d(4);
    // A rubber band over points 1..3 (at x 100, 160, 220; y 100, 80, 100) is the frame of the ellipse.
    d.drag({60, 40}, {260, 140});
    ASSERT_EQ(SelectedCount(d.g), 3);
    d.take(d.machine.Align(28));
    EXPECT_TRUE(d.modified);
    EXPECT_EQ(SelectedCount(d.g), 0);
    EXPECT_TRUE(HasUndo(d.g));
    // The last target is the frame's top centre.
    bool topCentre = false;
    // Looks for any of the three points at that position, so the test does not depend on which
    // point receives which target.
    for (int i = 1; i <= 3; ++i)
        topCentre = topCentre || (d.g.points[i].x == 160 && d.g.points[i].y == 40);
    EXPECT_TRUE(topCentre);

    // Spacing points with no room beeps; the selection goes all the same.
    Driver tight(3);
    for (int i = 1; i <= 3; ++i) {
        // Puts the points at x 110, 120 and 130 and selects them by hand, without a band. Both the
        // flags on the points and selectionActive have to be set for this.
        tight.g.points[i].x = 100 + 10 * i;
        tight.g.points[i].selected = 1;
    }
    tight.g.selectionActive = 1;
    tight.take(tight.machine.Align(25));
    EXPECT_EQ(tight.beeps, 1);
    EXPECT_FALSE(tight.modified);
    EXPECT_EQ(SelectedCount(tight.g), 0);
    EXPECT_EQ(tight.g.points[2].x, 120);
}

TEST(EditingMachine, ManualSimulationFiresOnClickAndEndsWithTheCommand)
{
    // Place 1 (2 tokens) -> transition 2 -> place 3.
    Driver d(3, {{1, 2, 1.0}, {2, 3, 1.0}}, true);
    // The shape is what makes point 2 a transition; the other two keep their initial shape and act
    // as places.
    d.g.points[2].shape = kShapeTransV;
    d.g.points[1].tokens = 2;
    d.g.points[3].tokens = 0;
    d.take(d.machine.StartManualSimulation());
    ASSERT_TRUE(d.machine.manualSimulation());
    EXPECT_TRUE(d.resetButton);
    // One tick puts the blink into its hidden phase. Ending the command has to undo this, or the
    // transition could stay invisible.
    d.take(d.machine.BlinkTick());
    EXPECT_TRUE(d.machine.blinkHidden());
    // Firing takes one token from place 1 and adds one to place 3: 2 and 0 become 1 and 1. One
    // token is left at the input, so transition 2 is still listed as enabled below.
    d.clickPoint(2);
    EXPECT_EQ(d.g.points[1].tokens, 1);
    EXPECT_EQ(d.g.points[3].tokens, 1);
    EXPECT_TRUE(d.modified);
    d.clickPoint(1); // a place does nothing
    EXPECT_EQ(d.g.points[1].tokens, 1);
    EXPECT_EQ(d.machine.enabledTransitions(), (std::vector<int>{2}));
    d.take(d.machine.EndCommand(true));
    EXPECT_FALSE(d.machine.manualSimulation());
    EXPECT_FALSE(d.machine.blinkHidden());
    EXPECT_TRUE(d.machine.enabledTransitions().empty());
}

} // namespace
} // namespace zelt::test
