/*
 * Runs the editing operations on small networks built in memory and compares the outcome with
 * hand-worked numbers. A test builds its network with MakeRow or MakeNet, applies one operation,
 * then reads the arcs back as a set through EdgeSet or the x coordinates through Xs. Points are
 * numbered from 1, and an undirected edge is stored as two list nodes, so it shows up as two
 * ordered pairs. The fixture resets the program settings around each test, which lets a test
 * change TestOptions() without affecting the next one.
 */
#include "model/edit_primitives.h"
#include "model/reachability.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zelt::test {
namespace {

using EditPrimitives = ModelTest;

// Turning the arcs into a set drops the list order, so a test does not depend on where an
// operation inserts its nodes. Repeated arcs collapse too; a test that cares about those has to
// count arcs or list targets instead.
std::set<std::pair<int, int>> EdgeSet(const GrafWithPtr &g)
{
    const auto arcs = AllArcs(g);
    return {arcs.begin(), arcs.end()};
}

// Element k belongs to point k + 1, because the vector counts from 0 and the points from 1.
std::vector<int> Xs(const GrafWithPtr &g)
{
    std::vector<int> xs;
    for (int i = 1; i <= g.count(); ++i)
        xs.push_back(g.points[i].x);
    return xs;
}

// Numbers stay gapless because the last point takes over the freed number. A caller that remembers
// point numbers across a deletion must therefore allow for the former last point having changed
// its own.
TEST_F(EditPrimitives, DeletingAPointMovesTheLastPointIntoItsNumber)
{
    auto g = MakeRow(false, 5);
    AddEdges(*g, {{1, 5}, {5, 4}, {2, 3}});
    g->points[5].name = QStringLiteral("five");
    DeletePoint(2, *g);
    EXPECT_EQ(g->count(), 4);
    EXPECT_EQ(g->points[2].name, QStringLiteral("five"));
    // Point 5 of the row stood at 100 + 4 * 100 = 500 and brings its coordinates along.
    EXPECT_EQ(g->points[2].x, 500);
    // Edge 1-5 turns into 1-2 and 5-4 into 2-4, while 2-3 disappears with the deleted point.
    EXPECT_EQ(EdgeSet(*g), (std::set<std::pair<int, int>>{{1, 2}, {2, 1}, {2, 4}, {4, 2}}));
    EXPECT_EQ(g->points[5].name, QStringLiteral("five")); // the old slot keeps its content
    // Unlike the point record, the list of the vacated slot must be emptied, or a point added
    // there later would inherit old edges.
    EXPECT_TRUE(g->lists[5].empty());

    DeletePoint(4, *g); // the last point: nothing renumbered
    EXPECT_EQ(g->count(), 3);
    EXPECT_EQ(EdgeSet(*g), (std::set<std::pair<int, int>>{{1, 2}, {2, 1}}));
    // With three points left, 7 lies above the count and 0 below the first number; both calls must
    // leave the network alone.
    DeletePoint(7, *g);
    DeletePoint(0, *g);
    EXPECT_EQ(g->count(), 3);
}

TEST_F(EditPrimitives, DeleteEdge)
{
    auto g = MakeRow(false, 3);
    AddEdges(*g, {{1, 2}, {2, 3}});
    // Adding edges marks the network as modified, so the flag is cleared to show what DeleteEdge
    // itself does to it.
    g->header.modified = 0;
    // There is no edge 1-3, and a deletion that finds nothing must not mark the network as
    // modified.
    DeleteEdge(*g, 1, 3);
    EXPECT_EQ(g->header.modified, 0);
    // The edge was added as 1-2 and is deleted as 2-1: in an undirected network either order
    // removes both nodes.
    DeleteEdge(*g, 2, 1);
    EXPECT_EQ(g->header.modified, 1);
    EXPECT_EQ(EdgeSet(*g), (std::set<std::pair<int, int>>{{2, 3}, {3, 2}}));

    auto d = MakeRow(true, 2);
    AddEdges(*d, {{1, 2}, {2, 1}});
    // In a directed network 2->1 is an arc of its own, so the opposite arc 1->2 has to survive.
    DeleteEdge(*d, 2, 1);
    EXPECT_EQ(EdgeSet(*d), (std::set<std::pair<int, int>>{{1, 2}}));
}

TEST_F(EditPrimitives, ComponentsAreDeletedAndMovedWhole)
{
    auto g = MakeRow(false, 5);
    AddEdges(*g, {{2, 5}, {3, 4}});
    g->points[3].name = QStringLiteral("three");
    g->points[4].name = QStringLiteral("four");
    MoveComponent(*g, 5, 1000, 50); // point 5 (x 500) lands on (1000, 50); point 2 follows
    EXPECT_EQ(g->points[5].x, 1000);
    EXPECT_EQ(g->points[5].y, 50);
    // The whole component shifts by the offset of the point named in the call: 1000 - 500 = 500 in
    // x and 50 - 100 = -50 in y, which takes point 2 from (200, 100) to (700, 50).
    EXPECT_EQ(g->points[2].x, 700);
    EXPECT_EQ(g->points[2].y, 50);
    EXPECT_EQ(g->points[1].x, 100);

    // Points 2 and 5 go, and points 1, 3 and 4 remain with the edge between "three" and "four".
    DeleteComponent(*g, 5);
    EXPECT_EQ(g->count(), 3);
    EXPECT_EQ(g->header.modified, 1);
    // The survivors may have been renumbered on the way, so they are looked for by name and not by
    // number.
    std::vector<QString> names;
    for (int i = 1; i <= g->count(); ++i)
        names.push_back(g->points[i].name);
    EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("three")), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), QStringLiteral("four")), 1);
    EXPECT_EQ(CountEdges(*g), 1);
}

TEST_F(EditPrimitives, DirectedToUndirectedAddsOnlyMissingReverseArcs)
{
    auto both = MakeRow(true, 2);
    AddEdges(*both, {{1, 2}, {2, 1}});
    ToggleGraphKind(*both, TestOptions());
    EXPECT_EQ(both->header.kindName, QStringLiteral("undirNet"));
    EXPECT_EQ(both->header.kindCode, 2);
    // The two opposite arcs become the two nodes of one undirected edge; adding reverse arcs
    // blindly would give four.
    EXPECT_EQ(AllArcs(*both).size(), 2u);

    auto one = MakeRow(true, 2);
    AddEdge(*one, 1, 2, TestOptions());
    SetEdgeValue(kEdgeWeight, 1, 2, 5.0, *one);
    // The name setting changes only after the arc exists, so the name on the reverse node tells
    // whether it came from the current settings or from the arc.
    TestOptions().newEdgeName = QStringLiteral("new");
    ToggleGraphKind(*one, TestOptions());
    ASSERT_TRUE(EdgeExists(*one, 2, 1));
    // The node is read directly because the getters of an undirected network read the node at the
    // lower end, here 1->2, whichever way they are asked.
    EXPECT_EQ(FindEdgeNode(*one, 2, 1)->attr.name, QStringLiteral("new"));
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 2, 1, *one), 5.0);
    EXPECT_EQ(CountEdges(*one), 1);
}

// Here the missing node is 1->2, the one the getters read afterwards. It has to take over name,
// weight and sub-network from 2->1, or the edge would seem to lose them when its kind changes.
TEST_F(EditPrimitives, ARetypedArcFromTheHigherEndKeepsItsAttributesAndSubNetwork)
{
    auto g = MakeRow(true, 2);
    AddEdge(*g, 2, 1, TestOptions());
    auto sub = std::make_shared<GrafWithPtr>();
    AddPoint(*sub, 0, 0, TestOptions());
    SetEdgeSubGraph(2, 1, sub, *g);
    SetEdgeName(2, 1, QStringLiteral("arc"), *g);
    SetEdgeValue(kEdgeWeight, 2, 1, 7.0, *g);
    ToggleGraphKind(*g, TestOptions());
    EXPECT_EQ(GetEdgeName(1, 2, *g), QStringLiteral("arc"));
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 2, 1, *g), 7.0);
    EXPECT_EQ(GetEdgeSubGraph(1, 2, *g), sub);
    // Both nodes must point to the same sub-network object, not to equal copies.
    EXPECT_EQ(FindEdgeNode(*g, 1, 2)->attr.subGraph, FindEdgeNode(*g, 2, 1)->attr.subGraph);
    EXPECT_EQ(ListTargets(*g, 1), (std::vector<int>{2}));
}

TEST_F(EditPrimitives, UndirectedToDirectedGivesEachArcItsOwnSubNetwork)
{
    auto g = MakeRow(false, 2);
    AddEdge(*g, 1, 2, TestOptions());
    // A weak pointer watches the sub-network without keeping it alive, and the block below ends
    // the local ownership, so afterwards only the edge holds it.
    std::weak_ptr<GrafWithPtr> watch;
    {
        auto sub = std::make_shared<GrafWithPtr>();
        AddPoint(*sub, 0, 0, TestOptions());
        sub->parent = g.get();
        watch = sub;
        SetEdgeSubGraph(1, 2, sub, *g);
    }
    ToggleGraphKind(*g, TestOptions());
    EXPECT_EQ(g->header.kindName, QStringLiteral("dirNet"));
    EXPECT_EQ(g->header.kindCode, 3);
    const SubGraphRef forward = GetEdgeSubGraph(1, 2, *g);
    const SubGraphRef backward = GetEdgeSubGraph(2, 1, *g);
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(backward, nullptr);
    // Two directed arcs are edited independently, so one of them needs a deep copy; a shared
    // object would carry each change over to the other arc.
    EXPECT_NE(forward, backward);
    // The copy must name the enclosing network as its parent, just as the original does.
    EXPECT_EQ(backward->parent, g.get());
    AddPoint(*forward, 5, 5, TestOptions()); // an edit on one arc's sub-network
    EXPECT_EQ(forward->count(), 2);
    EXPECT_EQ(backward->count(), 1);
    DeleteEdge(*g, 1, 2);
    EXPECT_FALSE(watch.expired()); // still held by `forward`
    EXPECT_EQ(GetEdgeSubGraph(2, 1, *g), backward);
}

TEST_F(EditPrimitives, ComplementTwiceRestoresTheEdgeSet)
{
    for (const bool directed : {false, true}) {
        SCOPED_TRACE(directed ? "directed" : "undirected");
        auto g = MakeRow(directed, 4);
        AddEdges(*g, {{1, 2}, {3, 1}, {2, 4}});
        const auto original = EdgeSet(*g);
        ComplementGraph(*g, TestOptions());
        const auto complement = EdgeSet(*g);
        for (const auto &arc : original)
            EXPECT_EQ(complement.count(arc), 0u);
        // Four points have 4 * 3 = 12 ordered pairs. Directed, that is 3 + 9; undirected, 6 + 6,
        // as each edge counts twice. Together with the check above that no arc is in both sets,
        // the sum shows that no pair is missing and no loop was added.
        EXPECT_EQ(complement.size() + original.size(), 12u);
        ComplementGraph(*g, TestOptions());
        EXPECT_EQ(EdgeSet(*g), original);
    }
}

TEST_F(EditPrimitives, ComplementWorksOnTheSelection)
{
    auto g = MakeRow(false, 3);
    g->points[1].selected = 1;
    g->header.modified = 0;
    ComplementGraph(*g, TestOptions());
    EXPECT_EQ(CountEdges(*g), 0); // one selected point: nothing changes
    // The flag is set even though no edge changed.
    EXPECT_EQ(g->header.modified, 1);

    g->points[3].selected = 1;
    ComplementGraph(*g, TestOptions());
    // Only the pair of selected points is complemented. Point 2 is not selected and gets no edges,
    // although it had none to either neighbour.
    EXPECT_EQ(EdgeSet(*g), (std::set<std::pair<int, int>>{{1, 3}, {3, 1}}));
}

TEST_F(EditPrimitives, MergeGivesTheKeptPointTheMissingArcs)
{
    auto g = MakeRow(true, 5);
    AddEdges(*g, {{3, 4}, {5, 3}, {1, 2}});
    g->points[5].name = QStringLiteral("five");
    // Point 3 is merged into point 1: 3->4 becomes 1->4 and 5->3 becomes 5->1. Deleting point 3
    // then gives its number to point 5, so the last arc ends up as 3->1.
    MergePoints(*g, 1, 3, TestOptions());
    EXPECT_EQ(g->count(), 4);
    ASSERT_EQ(g->points[3].name, QStringLiteral("five")); // the former point 5 now carries number 3
    EXPECT_EQ(EdgeSet(*g), (std::set<std::pair<int, int>>{{1, 2}, {1, 4}, {3, 1}}));

    auto u = MakeRow(false, 4);
    AddEdges(*u, {{2, 3}, {2, 4}, {1, 4}});
    // Point 1 takes over 2-3, while 2-4 adds nothing because 1-4 exists already. After point 2 is
    // gone, the former point 4 carries number 2, which leaves 1-2 and 1-3.
    MergePoints(*u, 1, 2, TestOptions());
    EXPECT_EQ(EdgeSet(*u), (std::set<std::pair<int, int>>{{1, 2}, {2, 1}, {1, 3}, {3, 1}}));
    // Merging a point with itself must not delete it, so the count stays at three.
    MergePoints(*u, 1, 1, TestOptions());
    EXPECT_EQ(u->count(), 3);
}

TEST_F(EditPrimitives, MovePointsBySelectionAndStep)
{
    auto g = MakeRow(false, 2);
    TestOptions().moveStep = 7;
    MovePoints(*g, kMoveRight, false, TestOptions().moveStep);
    EXPECT_EQ(Xs(*g), (std::vector<int>{107, 207}));
    g->selectionActive = 1;
    g->points[2].selected = 1;
    // With the selection in force only point 2 moves, and by a single pixel although the step is
    // 7. Up means a smaller y.
    MovePoints(*g, kMoveUp, true, TestOptions().moveStep);
    EXPECT_EQ(g->points[1].y, 100);
    EXPECT_EQ(g->points[2].y, 99);
    // A direction code that is not known moves nothing.
    MovePoints(*g, 9, false, TestOptions().moveStep);
    EXPECT_EQ(Xs(*g), (std::vector<int>{107, 207}));
}

struct ResizeCase {
    const char *name;
    int code;
    int step;
    std::vector<int> xs;
    std::vector<int> expected;
};

TEST_F(EditPrimitives, ResizeRoundsHalvesToEvenAndNeverTurnsAnAxisOver)
{
    // Offsets from the middle of the range are scaled and then rounded. In the first case the
    // range 10 shrinks by 5, a factor of 0.5 around 5: the offsets -5, -1 and 5 become -2.5, -0.5
    // and 2.5, round to -2, 0 and 2, and give 3, 5 and 7. A step that would use up the whole
    // range, or a range below 4, leaves the points where they are.
    const ResizeCase cases[] = {
        {"shrink x by 5", kShrinkX, 5, {0, 4, 10}, {3, 5, 7}},
        {"step larger than the range", kShrinkX, 10, {0, 8}, {0, 8}},
        {"step equal to the range", kShrinkXY, 8, {0, 8}, {0, 8}},
        {"range below 4", kShrinkXY, 1, {0, 3}, {0, 3}},
        {"stretch x", kStretchX, 10, {0, 10}, {-5, 15}},
        {"vertical code leaves x", kStretchY, 10, {0, 10}, {0, 10}},
    };
    for (const ResizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeNet(false, {});
        for (int x : c.xs)
            AddPoint(*g, x, 0, TestOptions());
        TestOptions().moveStep = static_cast<quint16>(c.step);
        g->header.modified = 0;
        ResizeGraph(*g, c.code, TestOptions().moveStep);
        EXPECT_EQ(Xs(*g), c.expected);
        // The flag is set in each case, also where no coordinate changes.
        EXPECT_EQ(g->header.modified, 1);
    }
}

TEST_F(EditPrimitives, ResizeHonoursASelectionOfSeveralPoints)
{
    auto g = MakeNet(false, {{0, 0}, {10, 0}, {100, 0}});
    g->selectionActive = 1;
    g->points[1].selected = 1;
    g->points[2].selected = 1;
    TestOptions().moveStep = 10;
    ResizeGraph(*g, kStretchX, TestOptions().moveStep);
    // Only the extent of the two selected points counts: 0 to 10 grows by 10 around 5, to -5 and
    // 15. The third point is outside the selection and keeps its 100.
    EXPECT_EQ(Xs(*g), (std::vector<int>{-5, 15, 100}));
    auto empty = MakeNet(false, {});
    ResizeGraph(*empty, kShrinkXY, TestOptions().moveStep);
    EXPECT_EQ(empty->count(), 0);
}

TEST_F(EditPrimitives, FitBringsTheDrawingInsideTheMargins)
{
    auto g = MakeNet(false, {{0, 0}, {1000, 500}, {300, 200}});
    // The height comes before the width in this call, and likewise in GraphNeedsFit; swapping them
    // still compiles.
    FitGraphToWindow(*g, 300, 400, TestOptions().moveStep);
    EXPECT_EQ(g->windowWidth, 400);
    EXPECT_EQ(g->windowHeight, 300);
    // Each axis ends within one step of filling the window inside the 40-pixel margins.
    const int step = TestOptions().moveStep;
    const PointExtents e = CalcBoundingBox(*g);
    EXPECT_GE(e.minX, kFitMargin - step);
    EXPECT_LE(e.maxX, 400 - kFitMargin + step);
    EXPECT_GE(e.minY, kFitMargin - step);
    EXPECT_LE(e.maxY, 300 - kFitMargin + step);
    // The target width is 400 - 2 * 40 = 320 and the target height 300 - 2 * 40 = 220. Scaling
    // works in whole steps, hence the tolerance of one step.
    EXPECT_NEAR(e.maxX - e.minX, 400 - 2 * kFitMargin, step);
    EXPECT_NEAR(e.maxY - e.minY, 300 - 2 * kFitMargin, step);
    // The inner point keeps its place between the two others.
    EXPECT_GT(g->points[3].x, e.minX);
    EXPECT_LT(g->points[3].x, e.maxX);
}

TEST_F(EditPrimitives, FitLeavesAWellPlacedDrawingAlone)
{
    // The corners lie exactly on the margins, 40 and 400 - 40 = 360 across, 40 and 300 - 40 = 260
    // down, so the limits themselves count as fitting.
    auto g = MakeNet(false, {{40, 40}, {360, 260}});
    EXPECT_FALSE(GraphNeedsFit(*g, 300, 400));
    FitGraphToWindow(*g, 300, 400, TestOptions().moveStep);
    EXPECT_EQ(Xs(*g), (std::vector<int>{40, 360}));

    auto empty = MakeNet(false, {});
    EXPECT_FALSE(GraphNeedsFit(*empty, 300, 400));
}

TEST_F(EditPrimitives, PointLabelsAreKeptInTheView)
{
    // Labels of eight pixels a letter, ten high; every point named with ten letters.
    const TextSizer sizer = [](const QString &text) { return QSize(8 * int(text.size()), 10); };
    const QSize view(600, 400);
    const QRect inside(kLabelMargin, kLabelMargin, view.width() - 2 * kLabelMargin, view.height() - 2 * kLabelMargin);
    enum class Outcome { Unchanged, Moved, Shrunk, AtLeftMargin };
    struct Case {
        const char *name;
        // The array behind an initializer_list member lives as long as the Case only when it is
        // braced directly in the initializer, as in the table below. Filling this member from a
        // temporary list later would leave it dangling.
        std::initializer_list<Coord> points;
        QSize view;
        bool shrink;
        Outcome outcome;
    };
    const Case cases[] = {
        {"inside already", {{200, 100}, {300, 200}}, view, true, Outcome::Unchanged},
        {"beyond the left and top edges", {{20, 20}, {200, 100}}, view, false, Outcome::Moved},
        {"beyond the right and bottom edges", {{500, 300}, {580, 390}}, view, false, Outcome::Moved},
        {"wider than the view", {{0, 100}, {1000, 100}, {500, 300}}, view, true, Outcome::Shrunk},
        {"wider than the view, not to be shrunk", {{0, 100}, {1000, 100}}, view, false, Outcome::AtLeftMargin},
        {"labels wider than the view", {{100, 100}, {300, 100}}, QSize(60, 400), true, Outcome::AtLeftMargin},
        {"no points", {}, view, true, Outcome::Unchanged},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeNet(false, c.points);
        g->showFlags[kShowPointName] = 1;
        for (int i = 1; i <= g->count(); ++i)
            g->points[i].name = QStringLiteral("ABCDEFGHIJ");
        const std::vector<int> before = Xs(*g);
        KeepPointLabelsInView(*g, sizer, c.view, c.shrink, TestOptions().moveStep);
        const std::vector<int> after = Xs(*g);
        const QRect drawn = PointsDrawnExtent(*g, sizer);
        switch (c.outcome) {
        case Outcome::Unchanged:
            EXPECT_EQ(after, before);
            break;
        case Outcome::Moved:
            EXPECT_TRUE(inside.contains(drawn));
            EXPECT_NE(after, before);
            // Equal distances to the first point before and after prove a pure shift without
            // scaling.
            for (size_t k = 1; k < after.size(); ++k)
                EXPECT_EQ(after[k] - after[0], before[k] - before[0]) << "the drawing only moves";
            break;
        case Outcome::Shrunk:
            EXPECT_TRUE(inside.contains(drawn));
            EXPECT_LT(after.back() - after.front(), before.back() - before.front());
            break;
        case Outcome::AtLeftMargin:
            // The drawing cannot fit, either because shrinking is not allowed or because one label
            // of 80 pixels is already wider than the view of 60. The left edge then gets priority
            // and the right side may run over.
            EXPECT_EQ(drawn.left(), kLabelMargin);
            break;
        }
    }
}

TEST_F(EditPrimitives, FitEndsWithATwoPointSelection)
{
    // The third point lies far outside the window, but the active selection covers only the two
    // points near the origin. The fit has to end although it cannot bring the whole drawing inside
    // by working on that pair.
    auto g = MakeNet(false, {{0, 0}, {5, 5}, {900, 900}});
    g->selectionActive = 1;
    g->points[1].selected = 1;
    g->points[2].selected = 1;
    FitGraphToWindow(*g, 300, 400, TestOptions().moveStep); // runs its rounds and returns
    EXPECT_EQ(g->count(), 3);
    EXPECT_EQ(g->points[2].x - g->points[1].x, 5);
}

} // namespace
} // namespace zelt::test
