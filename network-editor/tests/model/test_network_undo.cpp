/*
 * Tests the one-level undo of a network. A command or a drag stores a snapshot in undoSnapshot,
 * UndoCommand lays it back over the same network object and uses it up, and a change that cannot
 * be undone drops it. A whole snapshot brings back points, numbering, edges and their
 * sub-networks, while a positions snapshot restores point records and leaves edges and selection
 * alone. Each test starts from FivePoints with the modified mark at 0, and several compare
 * DumpNetwork text to show that nothing else moved.
 */
#include "edit_test_support.h"
#include "model/decomposition_ops.h"
#include "model/edit_commands.h"
#include "model/edit_primitives.h"
#include "model/network_undo.h"

#include <gtest/gtest.h>

#include <functional>

namespace zelt::test {
namespace {

using NetworkUndo = ModelTest;

// Five points in a row with four undirected edges. Three of the edges meet at point 2, so deleting
// or swapping that point disturbs several lists at once.
std::unique_ptr<GrafWithPtr> FivePoints()
{
    auto g = MakeRow(false, 5);
    AddEdges(*g, {{1, 2}, {2, 3}, {2, 5}, {4, 5}});
    // Each name records the point's first number, so a test can tell which point sits at an index
    // after renumbering.
    for (int i = 1; i <= 5; ++i)
        g->points[i].name = QStringLiteral("P%1").arg(i);
    SetEdgeValue(kEdgeWeight, 2, 5, 7.5, *g);
    // Clears any mark left by the building steps, so a later 1 comes from the change under test.
    g->header.modified = 0;
    return g;
}

TEST_F(NetworkUndo, UndoAfterDeletePointRestoresPointsEdgesAndNumbering)
{
    auto g = FivePoints();
    const QString before = DumpNetwork(*g);
    ASSERT_EQ(DeletePointCommand(*g, 2), EditOutcome::Done);
    EXPECT_EQ(g->count(), 4);
    // The last point takes the freed number. Had the later points moved down by one, P3 would be
    // here. Undo must therefore reverse a renumbering as well as bring a point back.
    EXPECT_EQ(g->points[2].name, QStringLiteral("P5"));
    ASSERT_EQ(UndoCommand(*g), EditOutcome::Done);
    g->header.modified = 0; // Undo marks the network modified; the rest must be as before
    EXPECT_EQ(DumpNetwork(*g), before);
    // The weight was set as 2 to 5 and is read as 5 to 2, so both ends of the undirected edge must
    // be back.
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 5, 2, *g), 7.5);
    EXPECT_FALSE(HasUndo(*g));
}

TEST_F(NetworkUndo, OneLevelOnlyAndTheLastSnapshotWins)
{
    auto g = FivePoints();
    // A drag takes a positions snapshot; the edge added after it replaces it.
    SavePositionsForUndo(*g);
    g->points[1].x = 777;
    ASSERT_EQ(AddEdgeCommand(*g, 1, 4, TestOptions()), EditOutcome::Done);
    ASSERT_EQ(UndoCommand(*g), EditOutcome::Done);
    EXPECT_FALSE(EdgeExists(*g, 1, 4));
    // The value 777 was written before AddEdgeCommand took its snapshot, so it belongs to the
    // state that comes back. The old x was in the positions snapshot, which is gone.
    EXPECT_EQ(g->points[1].x, 777);
    const QString after = DumpNetwork(*g);
    // The first undo used the snapshot up; a second one must report Unchanged and alter nothing.
    EXPECT_EQ(UndoCommand(*g), EditOutcome::Unchanged);
    EXPECT_EQ(DumpNetwork(*g), after);
}

TEST_F(NetworkUndo, PositionsSnapshotPutsBackPointRecordsButKeepsTheSelection)
{
    auto g = FivePoints();
    SelectPoints(*g, {1, 3});
    SavePositionsForUndo(*g);
    EXPECT_EQ(g->undoSnapshot->snapshotKind, quint8(UndoKind::Positions));
    EXPECT_TRUE(g->undoSnapshot->lists[2].empty()); // a positions snapshot owns no lists
    g->points[1].x += 50;
    g->points[3].y += 50;
    // The snapshot was taken while point 3 was selected, so copying its record back whole would
    // select the point again.
    g->points[3].selected = 0; // deselected after the drag
    ASSERT_TRUE(RestoreUndo(*g));
    // The drag made this 150; the row had placed the point at 100.
    EXPECT_EQ(g->points[1].x, 100);
    EXPECT_EQ(g->points[3].y, 100);
    EXPECT_EQ(g->points[1].selected, 1);
    EXPECT_EQ(g->points[3].selected, 0);
    EXPECT_EQ(CountEdges(*g), 4);
    // Restoring counts as a change too: the mark was 0 before it.
    EXPECT_EQ(g->header.modified, 1);
}

// Changes that take no snapshot free the old one, so Undo cannot lay stale records over them.
TEST_F(NetworkUndo, ChangesWithoutSnapshotDiscardIt)
{
    struct Case {
        const char *name;
        std::function<EditOutcome(GrafWithPtr &)> change;
    };
    const std::vector<Case> cases = {
        {"row move", [](GrafWithPtr &g) { return SwapPointsCommand(g, 1, 4); }},
        {"resize", [](GrafWithPtr &g) { return ResizeCommand(g, kStretchXY, TestOptions().moveStep); }},
        {"move network", [](GrafWithPtr &g) { return MoveNetworkCommand(g, kMoveRight, true, TestOptions().moveStep); }},
        {"retype", [](GrafWithPtr &g) {
             // The edges go first, so RetypeCommand runs on a network that has none.
             DeleteAllEdges(g);
             return RetypeCommand(g, TestOptions());
         }},
        {"dialog or table", [](GrafWithPtr &g) {
             g.points[1].name = QStringLiteral("edited");
             // The name was written straight into the record, without a command, so this call is
             // what must drop the snapshot and set the mark.
             NoteChangeWithoutUndo(g);
             return EditOutcome::Done;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto g = FivePoints();
        SavePositionsForUndo(*g); // a drag
        // Differs from the x in the snapshot, so an undo that wrongly used it would show in the
        // dump.
        g->points[1].x = 555;
        g->header.modified = 0;
        ASSERT_EQ(c.change(*g), EditOutcome::Done);
        EXPECT_FALSE(HasUndo(*g));
        EXPECT_EQ(g->header.modified, 1);
        const QString after = DumpNetwork(*g);
        EXPECT_EQ(UndoCommand(*g), EditOutcome::Unchanged);
        EXPECT_EQ(DumpNetwork(*g), after);
    }
}

TEST_F(NetworkUndo, RowMoveAfterDragThenUndoLeavesTheModelIntact)
{
    auto g = FivePoints();
    SavePositionsForUndo(*g);
    g->points[2].x = 333;
    ASSERT_EQ(SwapPointsCommand(*g, 2, 5), EditOutcome::Done);
    const QString swapped = DumpNetwork(*g);
    EXPECT_EQ(g->points[5].name, QStringLiteral("P2"));
    // The dragged position moved with P2 to index 5. The snapshot still had P2 at index 2, and
    // laying it back by index would overwrite the swapped records.
    EXPECT_EQ(g->points[5].x, 333);
    EXPECT_EQ(UndoCommand(*g), EditOutcome::Unchanged);
    EXPECT_EQ(DumpNetwork(*g), swapped);
}

TEST_F(NetworkUndo, WholeSnapshotIsRestoredInPlaceAtADecompositionLevel)
{
    auto root = FivePoints();
    root->header.name = QStringLiteral("net");
    const LevelChange created = CreateDecomposition(*root, 2, 5);
    ASSERT_EQ(created.outcome, EditOutcome::Done);
    // A plain pointer, valid while the root's edge 2-5 owns the level. Undo must refill this same
    // object; putting a new one in its place would leave the pointer dangling.
    GrafWithPtr *level = created.level;
    ASSERT_EQ(AddPointCommand(*level, 300, 300, TestOptions()), EditOutcome::Done);
    ASSERT_EQ(AddEdgeCommand(*level, 1, 3, TestOptions()), EditOutcome::Done);
    // A nested decomposition inside the level survives the round trip and points up to it.
    ASSERT_EQ(CreateDecomposition(*level, 1, 3).outcome, EditOutcome::Done);
    // Takes edge 1-3 away together with its nested sub-network, which undo then has to bring back.
    ASSERT_EQ(DeletePointCommand(*level, 3), EditOutcome::Done);
    EXPECT_EQ(level->count(), 2);
    ASSERT_EQ(UndoCommand(*level), EditOutcome::Done);
    EXPECT_EQ(level->count(), 3);
    EXPECT_EQ(GetEdgeSubGraph(2, 5, *root).get(), level); // the parent's edge still holds it
    EXPECT_EQ(level->parent, root.get());
    const SubGraphRef nested = GetEdgeSubGraph(1, 3, *level);
    ASSERT_TRUE(nested);
    // While stored, the nested network belonged to the snapshot; after the undo its parent must be
    // the live level.
    EXPECT_EQ(nested->parent, level);
    EXPECT_EQ(nested.get(), GetEdgeSubGraph(3, 1, *level).get()); // still one sub-network per edge
    EXPECT_FALSE(level->undoSnapshot);
}

TEST_F(NetworkUndo, SnapshotHasNoSnapshotOfItsOwn)
{
    auto g = FivePoints();
    SaveGraphForUndo(*g);
    // The second save copies a network that already has a snapshot. Copying that as well would
    // make a chain that grows with each edit.
    SaveGraphForUndo(*g);
    ASSERT_TRUE(g->undoSnapshot);
    EXPECT_FALSE(g->undoSnapshot->undoSnapshot);
    EXPECT_EQ(g->undoSnapshot->snapshotKind, quint8(UndoKind::Whole));
    SavePositionsForUndo(*g); // a whole snapshot turned into a positions one lets its lists go
    EXPECT_TRUE(g->undoSnapshot->lists[1].empty());
}

} // namespace
} // namespace zelt::test
