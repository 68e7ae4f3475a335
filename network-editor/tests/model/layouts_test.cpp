// The automatic layouts: the ellipse with its label positions, the force-directed run with its ends,
// and one relaxation pass.

#include "model/layouts.h"

#include "model_test_support.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Element k holds point k + 1, as (x, y).
std::vector<std::pair<int, int>> positions(const GrafWithPtr &g)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i <= g.count(); ++i)
        out.emplace_back(g.points[size_t(i)].x, g.points[size_t(i)].y);
    return out;
}

// With radii 250 and 150 the centre is (285, 170). Four points stand 90 degrees apart, starting at
// the top (285, 170 - 150 = 20) and going on to the right at 285 + 250 = 535, because y grows
// downwards.
TEST(PlaceCircular, PointsGoClockwiseFromTheTopAndLabelsFaceOutwards)
{
    auto four = MakeRow(false, 4);
    // A preset value shows that the layout leaves the label of point 1 alone.
    four->points[1].labelPosition = 7;
    PlaceCircular(*four, 250, 150);
    EXPECT_EQ(positions(*four), (std::vector<std::pair<int, int>>{{285, 20}, {535, 170}, {285, 320}, {35, 170}}));
    EXPECT_EQ(four->points[1].labelPosition, 7); // point 1 keeps its own
    EXPECT_EQ(LabelPositionNames[size_t(four->points[2].labelPosition)], QStringLiteral("East"));
    EXPECT_EQ(LabelPositionNames[size_t(four->points[3].labelPosition)], QStringLiteral("South"));
    EXPECT_EQ(LabelPositionNames[size_t(four->points[4].labelPosition)], QStringLiteral("West"));

    // Five points are 72 degrees apart, so points 2 to 5 stand at 72, 144, 216 and 288 degrees
    // from the top. Each label takes the nearest side: 144 and 216 are both 36 degrees from the
    // bottom, hence South twice.
    auto five = MakeRow(false, 5);
    PlaceCircular(*five, 250, 150);
    const QStringList labels{LabelPositionNames[size_t(five->points[2].labelPosition)],
                             LabelPositionNames[size_t(five->points[3].labelPosition)],
                             LabelPositionNames[size_t(five->points[4].labelPosition)],
                             LabelPositionNames[size_t(five->points[5].labelPosition)]};
    EXPECT_EQ(labels, (QStringList{"East", "South", "South", "West"}));

    auto one = MakeRow(false, 1);
    PlaceCircular(*one, 250, 150);
    EXPECT_EQ(positions(*one), (std::vector<std::pair<int, int>>{{285, 20}}));
}

TEST(AverageEdgeLength, CountsAnUndirectedEdgeOnceAndIsZeroWithoutEdges)
{
    auto g = MakeNet(false, {{0, 0}, {30, 40}, {30, 0}});
    EXPECT_EQ(AverageEdgeLength(*g), 0.0);
    AddEdges(*g, {{1, 2}, {1, 3}});
    // Offsets of 30 and 40 give a length of 50, and the edge to point 3 is 30 long, so the mean is
    // 40.
    EXPECT_DOUBLE_EQ(AverageEdgeLength(*g), (50.0 + 30.0) / 2);
}

TEST(ForceDirectedLayout, WithoutEdgesNothingMoves)
{
    auto g = MakeNet(false, {{10, 20}, {300, 40}, {50, 60}});
    const auto before = positions(*g);
    // The run ends before the points are put on the starting circle, which is why the positions
    // stay as they were. A null pump is accepted.
    EXPECT_EQ(ForceDirectedLayout(*g, nullptr).end, ForceLayoutEnd::NoEdges);
    EXPECT_EQ(positions(*g), before);
}

TEST(ForceDirectedLayout, StarAndPathSettleBeforeTheCapAndACompleteGraphEndsThere)
{
    int pumps = 0;
    // The pump is called during the run, and its return value decides: false lets the layout go
    // on, true stops it.
    const auto pump = [&pumps] {
        ++pumps;
        return false;
    };
    auto star = MakeRow(false, 6);
    AddEdges(*star, {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
    const ForceLayoutResult starRun = ForceDirectedLayout(*star, pump);
    EXPECT_EQ(starRun.end, ForceLayoutEnd::Converged);
    EXPECT_LT(starRun.iterations, kForceLayoutIterationCap);
    EXPECT_GT(pumps, 2);

    auto path = MakeRow(true, 5);
    AddEdges(*path, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    EXPECT_EQ(ForceDirectedLayout(*path, pump).end, ForceLayoutEnd::Converged);

    // All 45 edges pull at once here, and the run does not settle; the cap is what ends it.
    auto k10 = MakeRow(false, 10);
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            AddEdge(*k10, i, j, TestOptions());
    const ForceLayoutResult capped = ForceDirectedLayout(*k10, nullptr);
    EXPECT_EQ(capped.end, ForceLayoutEnd::Capped);
    EXPECT_EQ(capped.iterations, kForceLayoutIterationCap);
}

TEST(ForceDirectedLayout, AStopThroughThePumpWritesBackThePositionsReached)
{
    auto g = MakeRow(false, 4);
    AddEdges(*g, {{1, 2}, {2, 3}, {3, 4}});
    int pumps = 0;
    const ForceLayoutResult run = ForceDirectedLayout(*g, [&pumps] { return ++pumps == 3; });
    EXPECT_EQ(run.end, ForceLayoutEnd::Stopped);
    // The third call of the pump comes at iteration 32, so this number depends on how often the
    // layout calls it.
    EXPECT_EQ(run.iterations, 32);
    // Moved off the starting circle, and no longer a row.
    auto circle = MakeRow(false, 4);
    PlaceCircular(*circle, kLayoutRadiusX, kLayoutRadiusY);
    EXPECT_NE(positions(*g), positions(*circle));
}

TEST(RelaxPointsOnce, RepulsionMovesEachPointInTurnAndTheBoxClamps)
{
    auto g = MakeNet(false, {{100, 100}, {110, 100}});
    RelaxPointsOnce(*g, 400, 400);
    // Points move one after another, not all from the old positions. Point 1 is pushed 25 to the
    // left, to 75; point 2 then sees a gap of 35 instead of 10 and moves only 5. Computing both
    // moves first would push them equally far.
    EXPECT_EQ(positions(*g), (std::vector<std::pair<int, int>>{{75, 100}, {115, 100}}));

    auto edge = MakeNet(false, {{20, 100}, {390, 100}});
    AddEdges(*edge, {{1, 2}});
    RelaxPointsOnce(*edge, 400, 400);
    EXPECT_EQ(edge->points[1].x, 395); // pulled far past the right edge: W - 5
    // Five pixels is also the lower limit, so the box runs from 5 to W - 5.
    auto left = MakeNet(false, {{3, 100}, {8, 100}});
    RelaxPointsOnce(*left, 400, 400);
    EXPECT_EQ(left->points[1].x, 5); // pushed below 0

    auto same = MakeNet(false, {{200, 200}, {200, 200}});
    AddEdges(*same, {{1, 2}});
    RelaxPointsOnce(*same, 400, 400); // distance 0 counts as 5: no division by zero
    EXPECT_EQ(same->points[1].y, 200);
}

} // namespace
} // namespace zelt::test
