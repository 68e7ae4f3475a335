/*
 * Exercises networks nested inside edges: creating one, moving between levels, and refusing edits
 * that are not allowed there. Root builds the parent, CreateDecomposition hangs a level on one of
 * its edges, and the tests then run commands on the level or on the parent. The edge holds the
 * level, so raw pointers and references to it are good only while the root and that edge live.
 * Points 1 and 2 of a level stand for the ends of the edge and are protected. Moving to another
 * level drops the undo snapshot of the one left.
 */
#include "edit_test_support.h"
#include "model/clipboard_ops.h"
#include "model/decomposition_ops.h"
#include "model/edit_primitives.h"
#include "model/network_undo.h"
#include "model/procedure_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace zelt::test {
namespace {

using DecompositionOps = ModelTest;

// Only edges 1-3 and 3-4 exist, so 1-2 can stand for a missing edge. The radius and the name flag
// are set so that a level can be seen to take them over, and modified is cleared last so that
// later checks see only changes made by the test.
std::unique_ptr<GrafWithPtr> Root(bool directed = false)
{
    auto g = MakeRow(directed, 4);
    AddEdges(*g, {{1, 3}, {3, 4}});
    g->header.name = QStringLiteral("net");
    g->points[1].name = QStringLiteral("A");
    g->points[3].name = QStringLiteral("C");
    g->visual.radius = 14;
    g->showFlags[kShowPointName] = 1;
    g->header.modified = 0;
    return g;
}

TEST_F(DecompositionOps, CreateGivesTwoEndPointsAndTheArrowName)
{
    auto root = Root();
    // A snapshot must exist first, or the HasUndo check further down would pass without proving
    // that creating a level drops it.
    SavePositionsForUndo(*root);
    const LevelChange change = CreateDecomposition(*root, 1, 3);
    ASSERT_EQ(change.outcome, EditOutcome::Done);
    GrafWithPtr &level = *change.level;
    // The level's name joins the parent's name and the edge's ends. Its points 1 and 2 copy points
    // 1 and 3 of the parent.
    EXPECT_EQ(level.header.name, QStringLiteral("net->Ребро(1,3)"));
    EXPECT_EQ(level.count(), 2);
    EXPECT_EQ(level.points[1].name, QStringLiteral("A"));
    EXPECT_EQ(level.points[2].name, QStringLiteral("C"));
    EXPECT_EQ(level.points[2].x, root->points[3].x);
    EXPECT_EQ(level.header.kindName, kUndirectedKindName);
    EXPECT_EQ(level.parent, root.get());
    EXPECT_EQ(level.visual.radius, 14);
    EXPECT_EQ(level.showFlags[kShowPointName], 1);
    EXPECT_FALSE(level.undoSnapshot);
    // Both nodes of the undirected edge carry it; the level left lost its snapshot.
    EXPECT_EQ(GetEdgeSubGraph(1, 3, *root).get(), &level);
    EXPECT_EQ(FindEdgeNode(*root, 3, 1)->attr.subGraph.get(), &level);
    EXPECT_FALSE(HasUndo(*root));
    EXPECT_EQ(root->header.modified, 1);
    // A second create on the same edge, or on a missing edge, does nothing.
    EXPECT_EQ(CreateDecomposition(*root, 3, 1).outcome, EditOutcome::Unchanged);
    EXPECT_EQ(CreateDecomposition(*root, 1, 2).outcome, EditOutcome::Unchanged);
}

TEST_F(DecompositionOps, EnterAndLeaveLinkTheLevels)
{
    auto root = Root(true);
    GrafWithPtr *level = CreateDecomposition(*root, 3, 4).level;
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(AddPointCommand(*level, 50, 50, TestOptions()), EditOutcome::Done);
    level->visual.radius = 6;
    EXPECT_TRUE(HasUndo(*level));
    const LevelChange up = LeaveDecomposition(*level);
    ASSERT_EQ(up.outcome, EditOutcome::Done);
    EXPECT_EQ(up.level, root.get());
    EXPECT_FALSE(HasUndo(*level)); // leaving frees the level's snapshot
    // Display settings travel up on leaving: the radius 6 set in the level replaces the root's 14.
    EXPECT_EQ(root->visual.radius, 6);
    EXPECT_EQ(root->header.modified, 1);
    // The root has no level above it, so leaving it changes nothing.
    EXPECT_EQ(LeaveDecomposition(*root).outcome, EditOutcome::Unchanged);

    root->header.name = QStringLiteral("renamed");
    SaveGraphForUndo(*root);
    const LevelChange down = EnterDecomposition(*root, 3, 4);
    ASSERT_EQ(down.outcome, EditOutcome::Done);
    EXPECT_EQ(down.level, level);
    EXPECT_EQ(level->count(), 3);
    // The name is rebuilt from the parent's present name on entry, so renaming the root shows in
    // the level, while the level keeps its three points.
    EXPECT_EQ(level->header.name, QStringLiteral("renamed->Ребро(3,4)"));
    EXPECT_FALSE(HasUndo(*root));
    EXPECT_EQ(EnterDecomposition(*root, 1, 3).outcome, EditOutcome::Unchanged); // no sub-network
}

TEST_F(DecompositionOps, EdgeEndsAreProtectedAtALevel)
{
    auto root = Root();
    GrafWithPtr &level = *CreateDecomposition(*root, 1, 3).level;
    AddPoint(level, 300, 300, TestOptions()); // 3
    AddPoint(level, 400, 300, TestOptions()); // 4
    AddEdges(level, {{2, 3}});
    const QString before = DumpNetwork(level);
    EXPECT_EQ(DeletePointCommand(level, 1), EditOutcome::Protected);
    EXPECT_EQ(DeletePointCommand(level, 2), EditOutcome::Protected);
    EXPECT_EQ(DeleteComponentCommand(level, 3), EditOutcome::Protected); // 3 hangs on end 2
    // A merge removes its first point and keeps the second: 1 into 4 would lose an end, while 4
    // into 1 further down is allowed and leaves three of the four points.
    EXPECT_EQ(MergePointsCommand(level, 1, 4, TestOptions()), EditOutcome::Protected);
    // A swap would put an end under number 4, and the ends must stay at 1 and 2.
    EXPECT_EQ(SwapPointsCommand(level, 4, 2), EditOutcome::Protected);
    EXPECT_EQ(DumpNetwork(level), before);
    // Other points are edited as usual; an end may stay as the point kept by a merge.
    EXPECT_EQ(MergePointsCommand(level, 4, 1, TestOptions()), EditOutcome::Done);
    EXPECT_EQ(level.count(), 3);
    // The top level has no such ends.
    EXPECT_EQ(DeletePointCommand(*root, 1), EditOutcome::Done);
}

TEST_F(DecompositionOps, DeleteAllKeepsTheTwoEndsAtALevel)
{
    auto root = Root();
    GrafWithPtr &level = *CreateDecomposition(*root, 1, 3).level;
    AddPoint(level, 300, 300, TestOptions());
    AddEdges(level, {{1, 2}, {2, 3}});
    ASSERT_EQ(DeleteAllCommand(level), EditOutcome::Done);
    EXPECT_EQ(level.count(), 2);
    EXPECT_EQ(CountEdges(level), 0);
    EXPECT_EQ(RetypeCommand(level, TestOptions()), EditOutcome::Unchanged); // no retype below the top
    // The root is cleared last, since edge 1-3, which holds the level, goes with it.
    ASSERT_EQ(DeleteAllCommand(*root), EditOutcome::Done);
    EXPECT_EQ(root->count(), 0);
}

// While a procedure runs (the program-wide flag, or the busy flag of this network or a level above
// it) every edit leaves the network as it was and warns once.
TEST_F(DecompositionOps, BusyGuardRefusesEveryEdit)
{
    using Edit = std::function<bool(GrafWithPtr &root, GrafWithPtr &level)>;
    const auto refused = [](EditOutcome outcome) { return outcome == EditOutcome::Busy; };
    // An entry returns true only when the edit answered Busy. The arguments suit the setup in the
    // loop, so that another refusal does not stand in for the guard: 3 and 4 are not protected
    // ends, 1-3 is not yet an edge, and 3-4 carries a sub-network to enter.
    const std::vector<std::pair<const char *, Edit>> edits = {
        {"add point", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(AddPointCommand(l, 500, 500, TestOptions())); }},
        {"add edge", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(AddEdgeCommand(l, 1, 3, TestOptions())); }},
        {"delete point", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(DeletePointCommand(l, 3)); }},
        {"delete edge", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(DeleteEdgeCommand(l, 1, 2)); }},
        {"delete component", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(DeleteComponentCommand(l, 4)); }},
        {"merge", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(MergePointsCommand(l, 4, 3, TestOptions())); }},
        {"delete all", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(DeleteAllCommand(l)); }},
        {"complement", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(ComplementCommand(l, TestOptions())); }},
        {"delete selection", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(DeleteSelectionCommand(l)); }},
        {"move component", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(MoveComponentCommand(l, 3, 9, 9)); }},
        {"fit", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(FitToWindowCommand(l, 300, 200, TestOptions().moveStep)); }},
        {"clear custom", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(ClearCustomOptionsCommand(l)); }},
        {"resize", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(ResizeCommand(l, kShrinkXY, TestOptions().moveStep)); }},
        {"move network", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(MoveNetworkCommand(l, kMoveUp, false, TestOptions().moveStep)); }},
        {"row move", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(SwapPointsCommand(l, 3, 4)); }},
        {"undo", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(UndoCommand(l)); }},
        {"cut", [&](GrafWithPtr &, GrafWithPtr &l) { return refused(CutToClipboard(l, TestSettings().clipboardGraph)); }},
        {"paste", [&](GrafWithPtr &, GrafWithPtr &l) {
             return PasteFromClipboard(l, TestSettings().clipboardGraph, 5, 5) == PasteOutcome::Busy;
         }},
        {"enter", [&](GrafWithPtr &, GrafWithPtr &l) { return EnterDecomposition(l, 3, 4).outcome == EditOutcome::Busy; }},
        {"create", [&](GrafWithPtr &, GrafWithPtr &l) { return CreateDecomposition(l, 1, 2).outcome == EditOutcome::Busy; }},
        {"up one level", [&](GrafWithPtr &, GrafWithPtr &l) { return LeaveDecomposition(l).outcome == EditOutcome::Busy; }},
        {"retype", [&](GrafWithPtr &r, GrafWithPtr &) { return refused(RetypeCommand(r, TestOptions())); }},
    };
    // A busy root blocks its level too, but a busy level does not make the root busy. The 22 edits
    // under three sources, less the skipped retype, make 65 runs.
    enum class Source { RootBusyFlag, LevelBusyFlag, ProcedureRunning };
    for (const Source source : {Source::RootBusyFlag, Source::LevelBusyFlag, Source::ProcedureRunning}) {
        for (const auto &[name, edit] : edits) {
            if (source == Source::LevelBusyFlag && QString::fromLatin1(name) == QLatin1String("retype"))
                continue; // retype works on the top level, which is not busy here
            SCOPED_TRACE(::testing::Message() << name << " source " << int(source));
            auto root = Root();
            GrafWithPtr &level = *CreateDecomposition(*root, 1, 3).level;
            AddPoint(level, 300, 300, TestOptions());
            AddPoint(level, 400, 300, TestOptions());
            AddEdges(level, {{1, 2}, {3, 4}});
            ASSERT_EQ(CreateDecomposition(level, 3, 4).outcome, EditOutcome::Done);
            SelectPoints(level, {3, 4});
            // This must follow the creation above, because creating a level drops the snapshot of
            // the network it starts from, and the undo entry needs one it could otherwise restore.
            SaveGraphForUndo(level);
            CopyToClipboard(*MakeRow(false, 2), TestSettings().clipboardGraph);
            const QString rootBefore = DumpNetwork(*root);
            const QString levelBefore = DumpNetwork(level);
            // The optional lives inside the loop body, so the run ends with the pass; a flag left
            // set would make CreateDecomposition in the next setup answer Busy.
            std::optional<ProcedureRun> run;
            if (source == Source::ProcedureRunning) {
                run.emplace();
                ASSERT_TRUE(run->ok());
            }
            // The flags are set only after the setup, whose own commands would otherwise be
            // refused.
            root->busy = source == Source::RootBusyFlag ? 1 : 0;
            level.busy = source == Source::LevelBusyFlag ? 1 : 0;
            EXPECT_TRUE(edit(*root, level));
            // Both networks are compared, since an edit made in a level could also reach its
            // parent.
            EXPECT_EQ(DumpNetwork(*root), rootBefore);
            EXPECT_EQ(DumpNetwork(level), levelBefore);
        }
    }
}

} // namespace
} // namespace zelt::test
