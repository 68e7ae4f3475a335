// Aligning, spacing and placing selected points on an ellipse.

#include "model/alignment.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Builds small networks with known coordinates, selects their points and checks where alignment,
// spacing and ellipse placement put them. Points are numbered from 1. The tests also look at the
// selection afterwards, because points that were placed lose their mark, and at refused calls.
void selectAll(GrafWithPtr &g)
{
    for (int i = 1; i <= g.count(); ++i)
        g.points[size_t(i)].selected = 1;
}

TEST(Alignment, AlignLeftTakesTheSmallestXAndDeselects)
{
    auto g = MakeNet(false, {{100, 10}, {150, 50}, {120, 90}});
    selectAll(*g);
    // Aligning left gives the points one common x, so they must be far enough apart in y: here 10,
    // 50 and 90.
    ASSERT_TRUE(CanAlignPoints(*g, AlignAxis::Y));
    AlignPoints(*g, AlignEdge::Left);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(g->points[size_t(i)].x, 100);
        EXPECT_EQ(g->points[size_t(i)].selected, 0);
    }
    auto b = MakeNet(false, {{10, 100}, {50, 150}});
    selectAll(*b);
    AlignPoints(*b, AlignEdge::Bottom);
    EXPECT_EQ(b->points[1].y, 150);
    EXPECT_EQ(b->points[2].y, 150);
}

TEST(Alignment, PointsCloserThanTheGapCannotBeAligned)
{
    // The points are 5 apart in y but 50 apart in x, so a common x would make them overlap while a
    // common y would not.
    auto g = MakeNet(false, {{100, 10}, {150, 15}});
    selectAll(*g);
    EXPECT_FALSE(CanAlignPoints(*g, AlignAxis::Y));
    EXPECT_TRUE(CanAlignPoints(*g, AlignAxis::X));
}

TEST(Alignment, SpacingMovesOnlyTheInnerPoints)
{
    auto g = MakeNet(false, {{0, 10}, {10, 20}, {100, 30}});
    g->visual.radius = 10;
    selectAll(*g);
    ASSERT_TRUE(SpacePoints(*g, AlignAxis::X));
    // The outer points stay at 0 and 100 and the inner one goes halfway, to 50. It alone loses its
    // selection.
    EXPECT_EQ(g->points[2].x, 50);
    EXPECT_EQ(g->points[2].y, 20);
    EXPECT_EQ((std::vector<int>{g->points[1].selected, g->points[2].selected, g->points[3].selected}),
              (std::vector<int>{1, 0, 1}));

    // Two points have no inner point to move, so spacing is refused.
    auto two = MakeNet(false, {{0, 0}, {100, 0}});
    selectAll(*two);
    EXPECT_FALSE(SpacePoints(*two, AlignAxis::X));
    auto tight = MakeNet(false, {{0, 0}, {10, 0}, {50, 0}}); // 3 x 20 reaches the span of 50
    selectAll(*tight);
    EXPECT_FALSE(SpacePoints(*tight, AlignAxis::X));
    EXPECT_EQ(tight->points[2].x, 10);
}

TEST(Alignment, EllipseTargetsTakeTheNearestRemainingPoint)
{
    // Point 4 is nearest to the first target (200, 50), point 1 to (100, 100), point 3 to (0, 50).
    auto g = MakeNet(false, {{90, 90}, {110, 10}, {10, 40}, {190, 60}, {500, 500}});
    selectAll(*g);
    g->points[5].selected = 0;
    // A QRect built from two corners includes both, so right() is 200 and bottom() is 100, and the
    // targets lie on these values around the centre (100, 50).
    ASSERT_TRUE(PlacePointsOnEllipse(*g, QRect(QPoint(0, 0), QPoint(200, 100))));
    const auto at = [&](int p) { return std::pair(g->points[size_t(p)].x, g->points[size_t(p)].y); };
    EXPECT_EQ(at(4), std::pair(200, 50));
    EXPECT_EQ(at(1), std::pair(100, 100));
    EXPECT_EQ(at(3), std::pair(0, 50));
    // Point 2 gets the one target left over after the other three have been assigned.
    EXPECT_EQ(at(2), std::pair(100, 0));
    EXPECT_EQ(at(5), std::pair(500, 500));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(g->points[size_t(i)].selected, 0);

    auto small = MakeNet(false, {{0, 0}, {10, 0}, {20, 0}});
    selectAll(*small);
    EXPECT_FALSE(PlacePointsOnEllipse(*small, QRect(QPoint(0, 0), QPoint(15, 100))));
    EXPECT_FALSE(PlacePointsOnEllipse(*small, QRect()));
}

} // namespace
} // namespace zelt::test
