/*
 * Exercises copy, paste, cut and delete of a selection, and checks that points, edges and undo
 * stay in step. The clipboard tests build a small network, fill a separate clip network from it
 * and then look at both, since a copy must leave the source alone and a cut must not. Point names
 * serve as identities, because numbers change when points are removed. A refused paste is checked
 * against a text dump taken before the call.
 */
#include "edit_test_support.h"
#include "model/clipboard_ops.h"
#include "model/decomposition_ops.h"
#include "model/network_undo.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

using ClipboardOps = ModelTest;

// Edges 2-5, 1-2, 5-6 and 3-4 are chosen so that points 2 and 5 share an edge and each has another
// one leading out of that pair. The names P1 to P6 tell which point ended up at a number after
// renumbering.
std::unique_ptr<GrafWithPtr> SixPoints()
{
    auto g = MakeRow(false, 6);
    AddEdges(*g, {{2, 5}, {1, 2}, {5, 6}, {3, 4}});
    for (int i = 1; i <= 6; ++i)
        g->points[i].name = QStringLiteral("P%1").arg(i);
    g->header.name = QStringLiteral("six");
    return g;
}

TEST_F(ClipboardOps, CopyOfASelectionKeepsThosePointsRenumberedWithTheirEdges)
{
    auto g = SixPoints();
    SelectPoints(*g, {2, 5});
    GrafWithPtr clip;
    CopyToClipboard(*g, clip);
    ASSERT_EQ(clip.count(), 2);
    // The order is not that of the old numbers. It matches what remains when the unselected points
    // are deleted and the last point fills each gap.
    EXPECT_EQ(clip.points[1].name, QStringLiteral("P5"));
    EXPECT_EQ(clip.points[2].name, QStringLiteral("P2"));
    EXPECT_TRUE(EdgeExists(clip, 1, 2));
    EXPECT_TRUE(EdgeExists(clip, 2, 1));
    // Both directions exist, yet an undirected edge counts once; 1-2 and 5-6 are dropped because
    // one end stayed outside the selection.
    EXPECT_EQ(CountEdges(clip), 1);
    EXPECT_EQ(SelectedCount(clip), 0);
    EXPECT_EQ(clip.selectionActive, 0);
    EXPECT_EQ(clip.points[1].selected, 0);
    EXPECT_EQ(clip.parent, nullptr);
    EXPECT_EQ(clip.header.kindName, kUndirectedKindName);
    // The window's network is untouched.
    EXPECT_EQ(g->count(), 6);
    EXPECT_EQ(SelectedCount(*g), 2);
}

TEST_F(ClipboardOps, CopyWithoutSelectionCopiesEverythingAndReplacesTheOldClip)
{
    auto g = SixPoints();
    auto sub = MakeRow(false, 2);
    SetEdgeSubGraph(5, 6, std::shared_ptr<GrafWithPtr>(std::move(sub)), *g);
    GrafWithPtr clip;
    SaveGraphForUndo(clip); // whatever the clip held goes
    CopyToClipboard(*g, clip);
    EXPECT_EQ(clip.count(), 6);
    EXPECT_EQ(CountEdges(clip), 4);
    EXPECT_FALSE(clip.undoSnapshot);
    const SubGraphRef copied = GetEdgeSubGraph(5, 6, clip);
    ASSERT_TRUE(copied);
    EXPECT_NE(copied.get(), GetEdgeSubGraph(5, 6, *g).get()); // a deep copy
    // The two directions of an undirected edge share one sub-network, and the copy must keep that
    // sharing within the clip.
    EXPECT_EQ(copied.get(), GetEdgeSubGraph(6, 5, clip).get());
}

TEST_F(ClipboardOps, PasteChecksKindAndRoom)
{
    struct Case {
        int existing;
        int clipped;
        bool directedClip;
        PasteOutcome expected;
    };
    // The limit is 99 points in total: 40 + 60 = 100 is refused, 40 + 59 = 99 passes. The last
    // case has room for its points, so only the kind can refuse it.
    const Case cases[] = {
        {40, 60, false, PasteOutcome::TooMany},
        {40, 59, false, PasteOutcome::Done},
        {0, 99, false, PasteOutcome::Done},
        {3, 2, true, PasteOutcome::WrongKind},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.existing << "+" << c.clipped);
        auto g = MakeRow(false, c.existing);
        auto source = MakeNet(c.directedClip, {});
        // The points fill rows of ten from (500, 700), so a paste at (30, 40) has to shift the
        // whole clip by -470 and -660.
        for (int i = 0; i < c.clipped; ++i)
            AddPoint(*source, 500 + 10 * (i % 10), 700 + 10 * (i / 10), TestOptions());
        AddEdges(*source, {{1, 2}});
        GrafWithPtr clip;
        CopyToClipboard(*source, clip);
        g->header.modified = 0;
        const QString before = DumpNetwork(*g);
        EXPECT_EQ(PasteFromClipboard(*g, clip, 30, 40), c.expected);
        if (c.expected != PasteOutcome::Done) {
            EXPECT_EQ(DumpNetwork(*g), before);
            continue;
        }
        EXPECT_EQ(g->count(), c.existing + c.clipped);
        EXPECT_TRUE(EdgeExists(*g, c.existing + 1, c.existing + 2));
        PointExtents box;
        for (int i = c.existing + 1; i <= g->count(); ++i) {
            box.minX = std::min(box.minX, g->points[i].x);
            box.minY = std::min(box.minY, g->points[i].y);
        }
        EXPECT_EQ(box.minX, 30);
        EXPECT_EQ(box.minY, 40);
        EXPECT_EQ(g->header.modified, 1);
        ASSERT_EQ(UndoCommand(*g), EditOutcome::Done); // paste takes a whole snapshot
        EXPECT_EQ(g->count(), c.existing);
    }
}

TEST_F(ClipboardOps, AnUndirectedClipIsNotOfferedToADirectedNetwork)
{
    auto source = MakeRow(false, 2);
    GrafWithPtr clip;
    CopyToClipboard(*source, clip);
    auto directed = MakeRow(true, 2);
    EXPECT_FALSE(ClipboardFits(clip, *directed));
    EXPECT_TRUE(ClipboardFits(clip, *MakeRow(false, 1)));
    GrafWithPtr empty;
    EXPECT_FALSE(ClipboardFits(empty, *MakeRow(false, 1)));
}

TEST_F(ClipboardOps, CutIsCopyThenDeleteOfTheSelection)
{
    auto g = SixPoints();
    SelectPoints(*g, {2, 5});
    GrafWithPtr clip;
    ASSERT_EQ(CutToClipboard(*g, clip), EditOutcome::Done);
    EXPECT_EQ(clip.count(), 2);
    ASSERT_EQ(g->count(), 4);
    QStringList names;
    for (int i = 1; i <= 4; ++i)
        names << g->points[i].name;
    // Point 6 takes the freed number 2, so the numbers run from 1 to 4 without gaps.
    EXPECT_EQ(names, (QStringList{QStringLiteral("P1"), QStringLiteral("P6"), QStringLiteral("P3"),
                                  QStringLiteral("P4")}));
    EXPECT_EQ(CountEdges(*g), 1); // 3-4 only
    EXPECT_EQ(SelectedCount(*g), 0);
    EXPECT_EQ(UndoCommand(*g), EditOutcome::Done);
    EXPECT_EQ(g->count(), 6);
}

TEST_F(ClipboardOps, DeletingASelectionAtALevelSkipsTheEdgeEnds)
{
    auto root = MakeRow(false, 2);
    AddEdges(*root, {{1, 2}});
    GrafWithPtr *level = CreateDecomposition(*root, 1, 2).level;
    ASSERT_NE(level, nullptr);
    AddPoint(*level, 400, 400, TestOptions());
    AddPoint(*level, 500, 400, TestOptions());
    level->points[4].name = QStringLiteral("four");
    SelectPoints(*level, {1, 2, 3});
    // Ends 1 and 2 are selected but skipped; only 3 goes, and the last point moves from 4 to 3.
    // With nothing but the ends selected, the second call reports Unchanged.
    ASSERT_EQ(DeleteSelectionCommand(*level), EditOutcome::Done);
    EXPECT_EQ(level->count(), 3);
    EXPECT_EQ(level->points[3].name, QStringLiteral("four"));
    SelectPoints(*level, {1, 2});
    EXPECT_EQ(DeleteSelectionCommand(*level), EditOutcome::Unchanged);
    EXPECT_EQ(level->count(), 3);
}

TEST_F(ClipboardOps, SelectAllCountsEveryPoint)
{
    auto g = SixPoints();
    SelectAllPoints(*g);
    EXPECT_EQ(SelectedCount(*g), 6);
    EXPECT_EQ(g->selectionActive, 1);
}

} // namespace
} // namespace zelt::test
