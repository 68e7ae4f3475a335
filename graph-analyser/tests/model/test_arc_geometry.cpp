/*
 * Checks the curve of an arc, its limits at the picture edge and its arrowheads against values
 * worked out by hand. Each arc is built by one helper from two centres and a label point, and the
 * curve is a parabola through these three points, taken in a frame laid along the chord. The tests
 * go from pixel rounding and interpolation up to whole polylines and then to the corners of the
 * two kinds of arrow. Pixel results are whole numbers, so checks of distance and angle carry
 * tolerances, while points that come out exactly are compared as they are.
 */
#include "model/arc_geometry.h"

#include "geometry_test_support.h"

#include <QPoint>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace tavmap;

namespace {

// The head is at (x2, y2); endRadius is the radius of the circle there, which the arrow tip has to
// touch.
TDuga arc(int x1, int y1, int x2, int y2, int labelX, int labelY, int endRadius = 10)
{
    TDuga a;
    a.PenWidth = 2;
    a.SetArc(x1, y1, x2, y2, labelX, labelY, endRadius, 1, 2, 0);
    return a;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Distance of p from the line through a and b.
double offLine(QPoint p, QPoint a, QPoint b)
{
    // The cross product divided by the chord length is the perpendicular distance, so a and b must
    // differ. The cast to double comes before the multiplication, which keeps large coordinates
    // from overflowing int.
    const double cross = double(b.x() - a.x()) * (p.y() - a.y()) - double(b.y() - a.y()) * (p.x() - a.x());
    return std::abs(cross) / distance(a, b);
}

TEST(ArcGeometry, RoundingTakesHalvesToEven)
{
    EXPECT_EQ(RoundPixel(2.5), 2);
    EXPECT_EQ(RoundPixel(3.5), 4);
    EXPECT_EQ(RoundPixel(-2.5), -2);
    EXPECT_EQ(RoundPixel(2.51), 3);
    // A value beyond the int range saturates, since a plain cast of it would be undefined.
    EXPECT_EQ(RoundPixel(1e300), std::numeric_limits<int>::max());
}

TEST(ArcGeometry, LagrangeGoesThroughItsNodesAndSkipsRepeatedX)
{
    // These nodes give y = x (10 - x) / 5, so x = 2 yields 2 * 8 / 5 = 3.2.
    const CurveNodes parabola{CurveNode{0, 0}, CurveNode{10, 0}, CurveNode{5, 5}};
    EXPECT_DOUBLE_EQ(LagrangeInterpolate(parabola, 0), 0);
    EXPECT_DOUBLE_EQ(LagrangeInterpolate(parabola, 5), 5);
    EXPECT_DOUBLE_EQ(LagrangeInterpolate(parabola, 10), 0);
    EXPECT_DOUBLE_EQ(LagrangeInterpolate(parabola, 2), 3.2);
    // A node on an earlier node's x gives way: the curve still passes through the others.
    const CurveNodes repeated{CurveNode{0, 1}, CurveNode{10, 1}, CurveNode{0, 3}};
    // The third node repeats x = 0 and would cause a division by zero. Without it the line y = 1
    // through the first two nodes remains.
    EXPECT_DOUBLE_EQ(LagrangeInterpolate(repeated, 0), 1);
    EXPECT_DOUBLE_EQ(LagrangeInterpolate(repeated, 5), 1);
    const CurveNodes allAlike{CurveNode{4, 2}, CurveNode{4, 2}, CurveNode{4, 2}};
    EXPECT_DOUBLE_EQ(LagrangeInterpolate(allAlike, 4), 2);
}

// With the label halfway, the three nodes lie on one line and the parabola loses its bend.
// Rounding moves a point by at most half a pixel on each axis, about 0.71 in all, which is why
// 0.75 is enough.
TEST(ArcGeometry, LabelAtTheMidpointGivesTheStraightSegment)
{
    for (const TDuga &a : {arc(100, 100, 300, 200, 200, 150), arc(300, 200, 100, 100, 200, 150),
                           arc(50, 400, 250, 40, 150, 220)}) {
        const QPoint from(a.X1, a.Y1), to(a.X2, a.Y2);
        const std::vector<QPoint> line = ArcCurve(a).Polyline(800, 600);
        ASSERT_GE(line.size(), 100u);
        // The polyline runs from left to right whichever end the arc starts from, so the second
        // arc, drawn from right to left, has its points in reverse.
        const QPoint left = a.X1 < a.X2 ? from : to;
        const QPoint right = a.X1 < a.X2 ? to : from;
        EXPECT_EQ(line.front(), left);
        EXPECT_EQ(line.back(), right);
        for (QPoint p : line)
            EXPECT_LE(offLine(p, from, to), 0.75) << p.x() << "," << p.y();
    }
}

TEST(ArcGeometry, LabelAboveTheMiddleBendsAHorizontalArcThroughIt)
{
    // Here t = (x - 200) / 100. At x = 150, t is -0.5 and y = 200 - 100 * 0.75 = 125.
    const TDuga a = arc(100, 200, 300, 200, 200, 100);
    EXPECT_EQ(a.CurvePoint(false, 200, 0), QPoint(200, 100));
    EXPECT_EQ(a.CurvePoint(false, 150, 0), QPoint(150, 125)) << "parabola y = 200 - 100 (1 - t^2)";
    const std::vector<QPoint> line = ArcCurve(a).Polyline(800, 600);
    EXPECT_EQ(line.front(), QPoint(100, 200));
    EXPECT_EQ(line.back(), QPoint(300, 200));
    EXPECT_NE(std::find(line.begin(), line.end(), QPoint(200, 100)), line.end());
}

TEST(ArcGeometry, CurveEndsAtTheCentresWhereverTheLabelIs)
{
    struct Case {
        const char *what;
        TDuga a;
    };
    const Case cases[] = {
        {"label far right of the chord", arc(100, 200, 300, 200, 600, 50)},
        {"label far left, slanted chord", arc(300, 260, 100, 140, -200, 400)},
        {"label on the left centre", arc(100, 100, 300, 200, 100, 100)},
        {"label on the right centre", arc(100, 100, 300, 200, 300, 200)},
        {"label straight above the left end", arc(100, 200, 300, 200, 100, 120)},
        {"label straight below the right end", arc(100, 200, 300, 200, 300, 260)},
    };
    for (const Case &c : cases) {
        const ArcCurve curve(c.a);
        const std::vector<QPoint> line = curve.Polyline(2000, 2000);
        const QPoint left = c.a.X1 <= c.a.X2 ? QPoint(c.a.X1, c.a.Y1) : QPoint(c.a.X2, c.a.Y2);
        const QPoint right = c.a.X1 <= c.a.X2 ? QPoint(c.a.X2, c.a.Y2) : QPoint(c.a.X1, c.a.Y1);
        // Whole chord-frame steps end within a pixel of the far centre.
        EXPECT_EQ(line.front(), left) << c.what;
        EXPECT_LE(distance(line.back(), right), 1.5) << c.what;
    }
    // Both centres of this arc have y = 200, so a single point at another height proves the bend.
    const std::vector<QPoint> bent = ArcCurve(cases[0].a).Polyline(2000, 2000);
    EXPECT_TRUE(std::any_of(bent.begin(), bent.end(), [](QPoint p) { return p.y() != 200; }))
        << "a label outside the chord still bends the curve";
}

TEST(ArcGeometry, LabelSquareAboveAnEndLeavesTheChordStraight)
{
    // The label's chord-frame x equals the left end's up to rounding: the label gives way.
    const TDuga a = arc(100, 100, 300, 200, 75, 150);
    // From the left end the label is at (-25, 50) and the chord runs along (200, 100); their
    // product is -5000 + 5000 = 0. Dividing by a difference that is zero but for rounding would
    // throw the curve far off the chord.
    const QPoint from(100, 100), to(300, 200);
    for (QPoint p : ArcCurve(a).Polyline(800, 600))
        EXPECT_LE(offLine(p, from, to), 1.0) << p.x() << "," << p.y();
}

TEST(ArcGeometry, PolylineIsLimitedToThePicture)
{
    // The label puts the top of the curve at y = -300, well above the picture.
    const TDuga a = arc(100, 200, 300, 200, 200, -300);
    for (QPoint p : ArcCurve(a).Polyline(800, 600)) {
        EXPECT_GE(p.y(), 0);
        EXPECT_LE(p.y(), 600);
    }
    EXPECT_LT(a.CurvePoint(false, 200, 0).y(), 0) << "CurvePoint itself is not limited";
}

// The arrowhead: tip on the head's circle, two sides of 10 at +-15 degrees around the direction to
// the head centre.
void expectArrow(const std::array<QPoint, 3> &corners, QPoint head, int side, const char *what)
{
    const QPoint tip = corners[0];
    const double g = std::atan2(double(head.y() - tip.y()), double(head.x() - tip.x()));
    for (int k : {1, 2}) {
        EXPECT_NEAR(distance(tip, corners[k]), side, 1.0) << what;
        const double back = std::atan2(double(tip.y() - corners[k].y()), double(tip.x() - corners[k].x()));
        // The remainder brings the difference into -180 to 180 degrees, so directions on both
        // sides of the wrap at 180 still compare correctly.
        double turn = std::remainder(back - g, 2 * std::numbers::pi) * 180 / std::numbers::pi;
        EXPECT_NEAR(std::abs(turn), 15.0, 5.0) << what;
    }
    // The checks above ignore the sign of the turn, so two corners on the same spot would pass
    // them.
    EXPECT_NE(corners[1], corners[2]) << what;
}

TEST(ArcGeometry, ArrowHeadTipSitsOnTheHeadCircle)
{
    struct Case {
        const char *what;
        TDuga a;
        QPoint tip;
    };
    // The tip is the head centre moved back by the radius of 10. For the slanted arc the direction
    // is (200, 150) / 250 = (0.8, 0.6), giving (300 - 8, 250 - 6) = (292, 244).
    const Case cases[] = {
        {"head right", arc(100, 100, 200, 100, 150, 100), QPoint(190, 100)},
        {"head right, slanted", arc(100, 100, 300, 250, 200, 175), QPoint(292, 244)},
        {"head left, slanted", arc(300, 250, 100, 100, 200, 175), QPoint(108, 106)},
        {"vertical, head below", arc(100, 100, 100, 300, 100, 200), QPoint(100, 290)},
        {"vertical, head above", arc(100, 300, 100, 100, 100, 200), QPoint(100, 110)},
    };
    for (const Case &c : cases) {
        const auto corners = ArrowHeadCorners(c.a);
        EXPECT_EQ(corners[0], c.tip) << c.what;
        EXPECT_NEAR(distance(corners[0], QPoint(c.a.X2, c.a.Y2)), c.a.EndRadius, 1.0) << c.what;
        expectArrow(corners, QPoint(c.a.X2, c.a.Y2), kArrowHeadSide, c.what);
    }
    const auto right = ArrowHeadCorners(cases[0].a);
    // A side of 10 at 15 degrees goes 9.66 back and 2.59 aside, so the tip (190, 100) gives
    // (180.34, 97.41), rounded to (180, 97). Corner 1 is on the left of the arrow's direction and
    // corner 2 on the right, also for the downward arrow below.
    EXPECT_EQ(right[1], QPoint(180, 97));
    EXPECT_EQ(right[2], QPoint(180, 103));
    const auto down = ArrowHeadCorners(cases[3].a);
    EXPECT_EQ(down[1], QPoint(103, 280));
    EXPECT_EQ(down[2], QPoint(97, 280));
}

TEST(ArcGeometry, PathArrowPointsFromTheLabelTowardsTheHead)
{
    const auto corners = PathArrowCorners(arc(100, 100, 200, 100, 150, 100));
    EXPECT_EQ(corners[0], QPoint(150, 100));
    EXPECT_EQ(corners[1], QPoint(136, 96));
    EXPECT_EQ(corners[2], QPoint(136, 104));
    // At its top this curve runs level, but the arrow has to aim straight at the head centre, 45
    // degrees downwards.
    const TDuga bent = arc(100, 200, 300, 200, 200, 100);
    expectArrow(PathArrowCorners(bent), QPoint(300, 200), kPathArrowSide, "bent arc");
}

} // namespace
