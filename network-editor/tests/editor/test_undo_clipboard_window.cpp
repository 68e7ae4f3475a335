// Undo, the internal clipboard and the busy guard of the network window.

#include "network_window_fixture.h"

#include "editor/dialog_runner.h"
#include "editing/editing_machine.h"
#include "editor/point_attributes_dialog.h"
#include "model/clipboard_ops.h"
#include "model/edit_test_support.h"
#include "model/procedure_guard.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <functional>
#include <optional>

namespace zelt::test {
namespace {

// Drives a real network window with simulated clicks, drags and menu actions, and compares the
// dumped network text from before and after. Undo is a single step: an edit takes one snapshot,
// undo uses it up, and other edits must drop it so that an older state cannot come back. The
// clipboard graph is shared between windows, so the fixture empties it around each test. The last
// test runs a table of editing entries, each prepared first and tried once the network is busy.
class UndoClipboardTest : public EditingWindowTest {
public:
    ScriptedMessages &scripted() { return messages; }

protected:
    void SetUp() override
    {
        EditingWindowTest::SetUp();
        namePoints = true;
        InitGraph(ClipboardGraph());
    }
    void TearDown() override
    {
        InitGraph(ClipboardGraph());
        EditingWindowTest::TearDown();
    }

    static void clickPoint(TMDIChild *w, int p) { ClickAt(w->paintBox(), at(w, p)); }
    // The network as text, without the modified mark.
    static QString model(TMDIChild *w)
    {
        GrafWithPtr &g = w->rootNetwork();
        const quint8 modified = g.header.modified;
        // Undo leaves the window modified, so the mark is zeroed for the dump and put back
        // afterwards. Texts from before and after an edit can then be compared, and isModified()
        // still answers correctly.
        g.header.modified = 0;
        const QString text = DumpNetwork(g);
        g.header.modified = modified;
        return text;
    }
    // Drags point p by (dx, dy) with the Move Point command.
    static void dragPoint(TMDIChild *w, int p, QPoint by)
    {
        w->ExecuteCommand(6);
        DragFromTo(w->paintBox(), at(w, p), at(w, p) + by);
        w->ResetCommand();
    }
};

TEST_F(UndoClipboardTest, UndoOfDeletePointRestoresEverything)
{
    // Point 2 carries two edges, one with weight 3.5, so undo has to bring back the point, its
    // number, both edges and the weight for the texts to match.
    TMDIChild *w = window(5, {{1, 2, 3.5}, {2, 5}, {3, 4}});
    const QString before = model(w);
    w->ExecuteCommand(2);
    clickPoint(w, 2);
    ASSERT_EQ(w->currentNetwork().count(), 4);
    w->action(MenuItem::Undo)->trigger();
    EXPECT_EQ(model(w), before);
    EXPECT_TRUE(w->isModified());
    w->Undo1Click(); // a second Undo does nothing
    EXPECT_EQ(model(w), before);
}

TEST_F(UndoClipboardTest, EdgeAfterDragIsUndoneAndTheDragKept)
{
    TMDIChild *w = window(3);
    dragPoint(w, 1, QPoint(0, 150));
    ASSERT_EQ(at(w, 1), QPoint(100, 250));
    w->ExecuteCommand(1);
    clickPoint(w, 1);
    clickPoint(w, 3);
    ASSERT_TRUE(EdgeExists(w->currentNetwork(), 1, 3));
    w->ResetCommand();
    w->Undo1Click();
    EXPECT_FALSE(EdgeExists(w->currentNetwork(), 1, 3));
    // The edge's snapshot was taken after the drag, so restoring it keeps y at 100 + 150 = 250.
    EXPECT_EQ(at(w, 1), QPoint(100, 250));
    const QString after = model(w);
    w->Undo1Click();
    EXPECT_EQ(model(w), after);
}

TEST_F(UndoClipboardTest, RowMoveOrDialogEditAfterADragIsNotUndoneByIt)
{
    TMDIChild *w = window(5, {{1, 2}, {2, 3}});
    dragPoint(w, 2, QPoint(0, 200));
    w->selectTab(NetTab::Table);
    w->table()->verticalHeader()->moveSection(1, 4); // points 2 and 5 exchange numbers
    w->selectTab(NetTab::Network);
    ASSERT_EQ(w->currentNetwork().points[5].name, QStringLiteral("P2"));
    const QString swapped = model(w);
    // The drag's snapshot has the old numbering. Restoring it here would take back the exchange
    // along with the drag, so the row move must have dropped it.
    w->Undo1Click();
    EXPECT_EQ(model(w), swapped);

    dragPoint(w, 1, QPoint(0, 200));
    ScopedDialogRunner runner([](QDialog &d) {
        static_cast<TPointFormDlg &>(d).nameEdit()->setText(QStringLiteral("edited"));
        static_cast<TPointFormDlg &>(d).okButton()->click();
        return d.result();
    });
    DoubleClickAt(w->paintBox(), at(w, 3));
    ASSERT_EQ(w->currentNetwork().points[3].name, QStringLiteral("edited"));
    // The dialog edit has dropped the snapshot of the drag before it, so undo changes neither: the
    // name stays, and point 1 stays at y 100 + 200 = 300.
    w->Undo1Click();
    EXPECT_EQ(w->currentNetwork().points[3].name, QStringLiteral("edited"));
    EXPECT_EQ(at(w, 1), QPoint(100, 300));
}

TEST_F(UndoClipboardTest, CopyOfASelectionAndOfEverything)
{
    TMDIChild *w = window(6, {{2, 5}, {1, 2}, {5, 6}});
    GrafWithPtr &g = w->currentNetwork();
    // Marking points by hand needs selectionActive as well, and then DefEnableItem() to refresh
    // the menu, because trigger() on a disabled QAction does nothing.
    g.points[2].selected = g.points[5].selected = 1;
    g.selectionActive = 1;
    w->DefEnableItem();
    w->action(MenuItem::ClipCopy)->trigger();
    const GrafWithPtr &clip = ClipboardGraph();
    ASSERT_EQ(clip.count(), 2);
    // The clip numbers its points afresh, and here the higher original number comes first: P5
    // becomes 1 and P2 becomes 2.
    EXPECT_EQ(clip.points[1].name, QStringLiteral("P5"));
    EXPECT_EQ(clip.points[2].name, QStringLiteral("P2"));
    // Edge 2-5 has both ends in the selection and is copied; 1-2 and 5-6 each have an end outside
    // and are left out.
    EXPECT_EQ(CountEdges(clip), 1);
    EXPECT_TRUE(EdgeExists(clip, 1, 2));

    w->ClearSelection();
    w->Copy1Click();
    EXPECT_EQ(ClipboardGraph().count(), 6);
    EXPECT_EQ(CountEdges(ClipboardGraph()), 3);
}

TEST_F(UndoClipboardTest, PasteChecksRoomAndPlacesTheClipAtTheClick)
{
    TMDIChild *source = window(60);
    source->Copy1Click();
    TMDIChild *w = window(40);
    w->DefEnableItem();
    ASSERT_TRUE(w->action(MenuItem::ClipPaste)->isEnabled());
    w->action(MenuItem::ClipPaste)->trigger();
    // Paste waits for its click under a flag of its own and not as a numbered command, so
    // IsCommandActive() stays false while the prompt is shown.
    EXPECT_EQ(w->statusLabel()->text(), kPastePrompt);
    EXPECT_TRUE(w->commandFlag(kPickPaste));
    EXPECT_FALSE(w->IsCommandActive());
    // 40 points plus 60 from the clip make 100, one more than fits. The click is refused as a
    // whole and also ends the waiting paste.
    ClickAt(w->paintBox(), QPoint(300, 500));
    EXPECT_EQ(messages.texts(), QStringList{kTooManyPointsText});
    EXPECT_EQ(w->currentNetwork().count(), 40);
    EXPECT_FALSE(w->commandFlag(kPickPaste));

    // Deleting one source point gives a clip of 59, and 40 + 59 = 99 is just accepted. Paste has
    // to be chosen again, since the refused click disarmed it.
    source->ExecuteCommand(2);
    ClickAt(source->paintBox(), at(source, 1));
    source->Copy1Click();
    ASSERT_EQ(ClipboardGraph().count(), 59);
    w->Paste1Click();
    ClickAt(w->paintBox(), QPoint(300, 500));
    ASSERT_EQ(w->currentNetwork().count(), 99);
    int minX = 1 << 30, minY = 1 << 30;
    // Pasted points are appended after the existing 40, so they hold numbers 41 to 99. Their
    // smallest x and y form the corner that must land on the click.
    for (int i = 41; i <= 99; ++i) {
        minX = std::min(minX, w->currentNetwork().points[i].x);
        minY = std::min(minY, w->currentNetwork().points[i].y);
    }
    EXPECT_EQ(QPoint(minX, minY), QPoint(300, 500));
    w->Undo1Click();
    EXPECT_EQ(w->currentNetwork().count(), 40);
}

TEST_F(UndoClipboardTest, AnUndirectedClipIsNotOfferedToADirectedWindow)
{
    TMDIChild *source = window(2, {{1, 2}});
    source->Copy1Click();
    TMDIChild *directed = window(2, {}, true);
    directed->DefEnableItem();
    EXPECT_FALSE(directed->action(MenuItem::ClipPaste)->isEnabled());
    directed->Paste1Click(); // armed anyway (e.g. by its shortcut): the click does nothing
    ClickAt(directed->paintBox(), QPoint(400, 400));
    EXPECT_EQ(directed->currentNetwork().count(), 2);
}

TEST_F(UndoClipboardTest, CutIsCopyAndDeleteAndSelectAllCountsEveryPoint)
{
    TMDIChild *w = window(4, {{1, 2}, {3, 4}});
    w->action(MenuItem::SelectAll)->trigger();
    EXPECT_EQ(SelectedCount(w->currentNetwork()), 4);
    w->ClearSelection();
    GrafWithPtr &g = w->currentNetwork();
    g.points[3].selected = g.points[4].selected = 1;
    g.selectionActive = 1;
    w->DefEnableItem();
    w->action(MenuItem::ClipCut)->trigger();
    EXPECT_EQ(ClipboardGraph().count(), 2);
    EXPECT_EQ(CountEdges(ClipboardGraph()), 1);
    EXPECT_EQ(g.count(), 2);
    EXPECT_EQ(SelectedCount(g), 0);
    EXPECT_TRUE(w->isModified());
    w->Undo1Click();
    EXPECT_EQ(g.count(), 4);
}

TEST_F(UndoClipboardTest, TableAndDescriptionEditsFreeTheSnapshot)
{
    TMDIChild *w = window(3, {{1, 2}});
    dragPoint(w, 3, QPoint(0, 100));
    w->selectTab(NetTab::Table);
    w->table()->item(0, 1)->setText(QStringLiteral("7"));
    w->selectTab(NetTab::Network);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, w->currentNetwork()), 7.0);
    // A snapshot left over from the drag would have the old weight, and an undo would bring it
    // back.
    EXPECT_FALSE(w->currentNetwork().undoSnapshot);

    // A second drag creates a fresh snapshot; without it the description check would pass on the
    // one already freed by the table edit.
    dragPoint(w, 3, QPoint(0, 100));
    w->selectTab(NetTab::Description);
    w->descriptionMemo()->setPlainText(QStringLiteral("new text"));
    EXPECT_FALSE(w->currentNetwork().undoSnapshot);
}

TEST_F(UndoClipboardTest, TableEditsAndRowMovesAreRefusedWhileBusyAndForEdgeEnds)
{
    TMDIChild *w = window(3, {{1, 2, 2.0}});
    w->selectTab(NetTab::Table);
    w->currentNetwork().busy = 1;
    w->table()->item(0, 1)->setText(QStringLiteral("9"));
    EXPECT_EQ(messages.texts(), QStringList{kProcedureBusyText});
    PumpEvents();
    EXPECT_EQ(w->table()->item(0, 1)->text(), QStringLiteral("2"));
    w->currentNetwork().busy = 0;
    w->selectTab(NetTab::Network);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, w->currentNetwork()), 2.0);

    // At a decomposition level the two ends keep their numbers.
    const GrafWithPtr &root = w->rootNetwork();
    const QPoint handle(GetEdgeIntAttr(kEdgeHandleX, 1, 2, root), GetEdgeIntAttr(kEdgeHandleY, 1, 2, root));
    messages.answerNext(kAnswerYes);
    DoubleClickAt(w->paintBox(), handle, Qt::LeftButton, Qt::AltModifier);
    GrafWithPtr &level = w->currentNetwork();
    ASSERT_NE(&level, &root);
    // The level starts with the two edge ends as points 1 and 2. The added point becomes 3 and
    // gives the row move something to exchange with.
    AddPoint(level, 400, 400, GlobalOptions());
    AddEdge(level, 1, 3, GlobalOptions());
    w->selectTab(NetTab::Table);
    const QString before = DumpNetwork(level);
    const int beeps = messages.beeps();
    w->table()->verticalHeader()->moveSection(0, 2);
    EXPECT_EQ(messages.beeps(), beeps + 1);
    EXPECT_EQ(DumpNetwork(level), before);
}

// While a procedure runs, nothing that edits the network gets through, and the user is told once.
TEST_F(UndoClipboardTest, BusyGuardRefusesEveryEditingEntry)
{
    using Step = std::function<void(TMDIChild *, UndoClipboardTest &)>;
    // One way of reaching an edit. The prepare step runs while edits are allowed and sets up what
    // the act needs, so that a refusal comes from the guard and not from an empty selection or a
    // missing snapshot.
    struct Entry {
        const char *name;
        Step prepare; // before the network is busy
        Step act;
    };
    const Step none = [](TMDIChild *, UndoClipboardTest &) {};
    const auto code = [](int c) { return Step([c](TMDIChild *w, UndoClipboardTest &) { w->ExecuteCommand(c); }); };
    const Step selectAll = [](TMDIChild *w, UndoClipboardTest &) { w->SelectAll1Click(); };
    // Reads the handle of edge 1-2 when a step runs, from the window of that round. Steps capture
    // this lambda by reference, which works because the entries do not outlive it.
    const auto handle = [](TMDIChild *w) {
        const GrafWithPtr &g = w->currentNetwork();
        return QPoint(GetEdgeIntAttr(kEdgeHandleX, 1, 2, g), GetEdgeIntAttr(kEdgeHandleY, 1, 2, g));
    };
    std::vector<Entry> entries;
    for (const int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15})
        entries.push_back({"code", none, code(c)});
    entries.push_back({"colour selection", selectAll, code(29)});
    // A point is added first so that undo has a snapshot to restore; otherwise an unchanged
    // network would prove nothing.
    entries.push_back({"undo",
                       [](TMDIChild *w, UndoClipboardTest &) {
                           w->ExecuteCommand(0);
                           ClickAt(w->paintBox(), QPoint(500, 500));
                           w->ResetCommand();
                       },
                       [](TMDIChild *w, UndoClipboardTest &) { w->Undo1Click(); }});
    entries.push_back({"cut", selectAll, [](TMDIChild *w, UndoClipboardTest &) { w->Cut1Click(); }});
    entries.push_back({"delete", selectAll, [](TMDIChild *w, UndoClipboardTest &) { w->Delete1Click(); }});
    entries.push_back({"paste command", [](TMDIChild *w, UndoClipboardTest &) { w->Copy1Click(); },
                       [](TMDIChild *w, UndoClipboardTest &) { w->Paste1Click(); }});
    // Paste is armed before the network becomes busy, so the click itself has to be refused and
    // not the choice of the command.
    entries.push_back({"paste click",
                       [](TMDIChild *w, UndoClipboardTest &) {
                           w->Copy1Click();
                           w->Paste1Click();
                       },
                       [](TMDIChild *w, UndoClipboardTest &) { ClickAt(w->paintBox(), QPoint(600, 600)); }});
    entries.push_back({"add point click", code(0),
                       [](TMDIChild *w, UndoClipboardTest &) { ClickAt(w->paintBox(), QPoint(600, 600)); }});
    entries.push_back({"complement", none, [](TMDIChild *w, UndoClipboardTest &) { w->ComplementClick(); }});
    entries.push_back({"move network", none, [](TMDIChild *w, UndoClipboardTest &) {
                           w->action(MenuItem::MoveRight)->trigger();
                       }});
    entries.push_back({"clear custom options", none, [](TMDIChild *w, UndoClipboardTest &) {
                           w->action(MenuItem::ClearCustomOptions)->trigger();
                       }});
    entries.push_back({"point double click", none, [](TMDIChild *w, UndoClipboardTest &) {
                           DoubleClickAt(w->paintBox(), at(w, 1));
                       }});
    entries.push_back({"edge double click", [](TMDIChild *w, UndoClipboardTest &) {
                           w->currentNetwork().showFlags[kShowEdgeMarks] = 1;
                       },
                       [&](TMDIChild *w, UndoClipboardTest &) { DoubleClickAt(w->paintBox(), handle(w)); }});
    entries.push_back({"decomposition", none, [&](TMDIChild *w, UndoClipboardTest &) {
                           DoubleClickAt(w->paintBox(), handle(w), Qt::LeftButton, Qt::AltModifier);
                       }});
    // Enters the level first, so the act starts below the root. Busy is then set on the level, and
    // a changed network pointer would show that the window went up.
    entries.push_back({"up one level",
                       [&](TMDIChild *w, UndoClipboardTest &t) {
                           t.scripted().answerNext(kAnswerYes);
                           DoubleClickAt(w->paintBox(), handle(w), Qt::LeftButton, Qt::AltModifier);
                       },
                       [](TMDIChild *w, UndoClipboardTest &) { w->SBtnUpLevelClick(); }});
    entries.push_back({"group drag", selectAll, [](TMDIChild *w, UndoClipboardTest &) {
                           DragFromTo(w->paintBox(), at(w, 1), at(w, 1) + QPoint(40, 200));
                       }});
    entries.push_back({"point drag", code(6), [](TMDIChild *w, UndoClipboardTest &) {
                           DragFromTo(w->paintBox(), at(w, 1), at(w, 1) + QPoint(40, 200));
                       }});
    entries.push_back({"row move", [](TMDIChild *w, UndoClipboardTest &) { w->selectTab(NetTab::Table); },
                       [](TMDIChild *w, UndoClipboardTest &) { w->table()->verticalHeader()->moveSection(2, 3); }});

    // Two separate reasons to refuse: the flag on the shown network, and a running procedure,
    // which is not tied to a network.
    enum class Source { BusyFlag, ProcedureRunning };
    for (const Source source : {Source::BusyFlag, Source::ProcedureRunning}) {
        for (const Entry &entry : entries) {
            SCOPED_TRACE(testing::Message() << entry.name << (source == Source::BusyFlag ? " busy" : " running"));
            TMDIChild *w = window(4, {{1, 2}, {3, 4}});
            int dialogs = 0;
            // Counts dialogs and rejects them at once, so an entry that opens one fails the count
            // instead of waiting for input.
            ScopedDialogRunner runner([&](QDialog &) {
                ++dialogs;
                return int(QDialog::Rejected);
            });
            entry.prepare(w, *this);
            // Taken after the prepare step, which may have switched to another network or shown a
            // question; the messages are cleared for the same reason.
            GrafWithPtr *shown = &w->currentNetwork();
            const QString before = model(w);
            messages.clear();
            std::optional<ProcedureRun> run;
            if (source == Source::ProcedureRunning)
                run.emplace();
            else
                w->currentNetwork().busy = 1;
            entry.act(w, *this);
            EXPECT_EQ(model(w), before);
            EXPECT_EQ(&w->currentNetwork(), shown);
            EXPECT_EQ(dialogs, 0);
            // Exactly one warning is expected, so nested checks must not repeat it, and a silent
            // refusal fails as well.
            EXPECT_EQ(messages.texts(), QStringList{kProcedureBusyText});
            w->currentNetwork().busy = 0;
        }
    }
}

} // namespace
} // namespace zelt::test
