/*
 * Checks the plane and space geometry routines against worked answers, from distances and angles
 * up to tetrahedron faces. Each test builds its own values, so the tests share no state beyond two
 * constants and two comparison helpers and can run in any order. Results that must be exact go
 * through EXPECT_EQ, while rounded ones are cast from long double to double and compared within a
 * tolerance. Many routines report a degenerate input by returning false, and the tests then often
 * also pin what happens to the output argument. A last test cross-checks the rotation routines on
 * random input.
 */
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "framework/geometry.h"
#include "framework/text_helpers.h"

using namespace kest;

namespace {

constexpr long double Pi = GeoPi;
// Very tight once values are cast to double: near 1 it allows about four steps of the type, but
// from 8 upwards neighbouring doubles are about 1.8e-15 apart, so both sides must round to the
// same double.
constexpr long double Near = 1e-15L;

// EXPECT_NEAR works in double, hence the casts. A long double error smaller than double precision
// is not seen here and needs EXPECT_EQ on the original values.
void ExpectNear(const TRealPoint &p, long double x, long double y, long double tol = Near)
{
    EXPECT_NEAR(static_cast<double>(p.x), static_cast<double>(x), static_cast<double>(tol));
    EXPECT_NEAR(static_cast<double>(p.y), static_cast<double>(y), static_cast<double>(tol));
}

void ExpectNear3(const TRealPoint3 &p, long double x, long double y, long double z, long double tol = Near)
{
    EXPECT_NEAR(static_cast<double>(p.x), static_cast<double>(x), static_cast<double>(tol));
    EXPECT_NEAR(static_cast<double>(p.y), static_cast<double>(y), static_cast<double>(tol));
    EXPECT_NEAR(static_cast<double>(p.z), static_cast<double>(z), static_cast<double>(tol));
}

}  // namespace

TEST(Geometry, PiConstantsAreTheDoubleValues)
{
    EXPECT_EQ(GeoPi, static_cast<long double>(3.141592653589793));
    // Holds where long double is wider than double: the constant is the double nearest to pi,
    // widened, and not pi to long double precision. Replacing it by a more precise literal would
    // break the exact comparisons.
    EXPECT_NE(GeoPi, 3.14159265358979323846264338327950288L);
    EXPECT_EQ(GeoHalfPi, static_cast<long double>(1.5707963267948966));
}

TEST(Geometry, RecordsStartAtZeroAndPenPacksIndexAndWidth)
{
    EXPECT_EQ(TRealPoint{}, (TRealPoint{0, 0}));
    EXPECT_EQ(TRealPoint3{}, (TRealPoint3{0, 0, 0}));
    EXPECT_EQ(TShortPoint{}, (TShortPoint{0, 0}));
    TPenSpec pen;
    // Comparing addresses shows that the function returns a reference to the very record it
    // filled.
    EXPECT_EQ(&InitPenSpec(pen, 3, 2, 1), &pen);
    EXPECT_EQ(pen, (TPenSpec{3, 2, 1}));
    // The first field goes into the low 16 bits and the second into the high 16 bits, so 3 and 2
    // give 0x00020003. The third field is not packed.
    EXPECT_EQ(PackedColourWidth(pen), 0x00020003u);
    // A negative first field must be cut to 16 bits before it is combined. Sign extension of -1
    // would otherwise overwrite the 1 in the high half.
    EXPECT_EQ(PackedColourWidth(TPenSpec{-1, 1, 0}), 0x0001FFFFu);
    TRgbPenSpec rgb;
    InitRgbPenSpec(rgb, 0x00FF0000u, 4, 2);
    EXPECT_EQ(rgb, (TRgbPenSpec{0x00FF0000u, 4, 2}));
}

TEST(Geometry, DistancesUseTheZeroFloor)
{
    struct Case {
        TRealPoint p, q;
        long double expected;
    };
    const Case cases[] = {
        {{0, 0}, {1e-16L, 0}, 0},            // squared 1e-32 < 1e-31
        {{0, 0}, {1e-15L, 0}, 1e-15L},
        {{1, 1}, {4, 5}, 5},
        {{-2, 3}, {-2, 3}, 0},
    };
    // The tolerance is absolute and chosen for the 1e-15 case, where doubles are about 2e-31
    // apart. For the distance 5 it amounts to equality.
    for (const Case &c : cases)
        EXPECT_NEAR(static_cast<double>(PointDistance(c.p, c.q)), static_cast<double>(c.expected), 1e-30);
    EXPECT_EQ(ManhattanDistance({1, 1}, {-2, 5}), 7);
    EXPECT_EQ(ManhattanDistance3D({1, 1, 1}, {-2, 5, 0}), 8);
    // No root is taken: 1 + 4 + 9 = 14.
    EXPECT_EQ(SquaredDistance3D({1, 2, 3}, {2, 4, 6}), 14);
}

TEST(Geometry, VectorLengths)
{
    TRealPoint zero{0, 0};
    // A zero vector has no direction to stretch, so the call returns false and leaves it as it
    // was.
    EXPECT_FALSE(SetVectorLength(zero, 10));
    EXPECT_EQ(zero, (TRealPoint{0, 0}));
    TRealPoint tiny{1e-17L, 0};
    // A length of 1e-17 already counts as zero. The exact comparison that follows shows that the
    // vector was not scaled before the refusal.
    EXPECT_FALSE(NormaliseVector(tiny));
    EXPECT_EQ(tiny.x, 1e-17L);
    TRealPoint v{3, 4};
    // The length is 5, so both components are multiplied by 10 / 5 = 2.
    ASSERT_TRUE(SetVectorLength(v, 10));
    ExpectNear(v, 6, 8);
    TRealPoint3 z3{};
    EXPECT_FALSE(SetVectorLength3(z3, 2));
    TRealPoint3 v3{2, 3, 6};
    // The length is sqrt(4 + 9 + 36) = 7, so the factor is 2.
    ASSERT_TRUE(SetVectorLength3(v3, 14));
    ExpectNear3(v3, 4, 6, 12);
}

TEST(Geometry, SignedAngleCases)
{
    struct Case {
        TRealPoint a, b, c;
        long double expected;
    };
    // The angle is measured at b, from the ray towards a to the ray towards c, counter-clockwise
    // positive. In the case with b = (1, 0) the rays are (1, 0) and (-1, 1), which makes 135
    // degrees.
    const Case cases[] = {
        {{1, 0}, {0, 0}, {0, 1}, Pi / 2},
        {{0, 1}, {0, 0}, {1, 0}, -Pi / 2},
        {{1, 0}, {0, 0}, {-1, 0}, Pi},        // positive, no sign applied
        {{-1, 0}, {0, 0}, {1, 0}, Pi},
        {{0, 0}, {0, 0}, {1, 0}, 0},          // coincident pair
        {{1, 0}, {0, 0}, {0, 0}, 0},
        {{1, 0}, {0, 0}, {5, 0}, 0},
        {{2, 0}, {1, 0}, {0, 1}, 3 * Pi / 4},  // angle at B = (1, 0)
        {{1, 0}, {0, 0}, {-1, 1}, 3 * Pi / 4},
        {{1, 0}, {0, 0}, {-1, -1}, -3 * Pi / 4},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(static_cast<double>(SignedAngle(c.a, c.b, c.c)), static_cast<double>(c.expected), 1e-15)
            << static_cast<double>(c.c.x) << "," << static_cast<double>(c.c.y);
    // Opposite rays must give the constant itself and not merely a value close to it.
    EXPECT_EQ(SignedAngle({1, 0}, {0, 0}, {-1, 0}), GeoPi);
}

TEST(Geometry, PolarConversions)
{
    // Starts from a value that is neither the right answer nor zero, so that the refused call is
    // seen to overwrite it.
    TRealPoint out{7, 7};
    EXPECT_FALSE(PolarToPoint(2, 6e18L, out));
    EXPECT_EQ(out, (TRealPoint{0, 0}));
    out = {7, 7};
    // NaN fails every ordered comparison, so a range check written as "angle > bound" would let it
    // through. It has to be refused like an angle that is too large.
    EXPECT_FALSE(PolarToPoint(2, std::nanl(""), out));
    EXPECT_EQ(out, (TRealPoint{0, 0}));
    ASSERT_TRUE(PolarToPoint(2, GeoHalfPi, out));
    // The x value is not exactly 0. GeoHalfPi misses pi / 2 by about 6e-17, which leaves roughly
    // 1.2e-16 after scaling by 2, well within the tolerance.
    ExpectNear(out, 0, 2);
    ASSERT_TRUE(PolarToPoint(1, 5e18L, out));   // the bound itself is allowed

    // On entry x holds the radius and y the angle; on success the same record holds the Cartesian
    // point.
    TRealPoint p{2, Pi};
    ASSERT_TRUE(PolarToPointInPlace(p));
    ExpectNear(p, -2, 0);
    p = {2, 6e18L};
    EXPECT_FALSE(PolarToPointInPlace(p));
    EXPECT_EQ(p, (TRealPoint{0, 0}));
    p = {2, 6e18L};
    // Unlike PolarToPointInPlace, which zeroes the point on failure, this variant keeps the radius
    // and angle it was given.
    EXPECT_FALSE(PolarToPointChecked(p));
    EXPECT_EQ(p, (TRealPoint{2, 6e18L}));
    p = {3, 0};
    ASSERT_TRUE(PolarToPointChecked(p));
    ExpectNear(p, 3, 0);
}

TEST(Geometry, RotationsAndMidpoints)
{
    TRealPoint v{1, 0};
    RotateVector(v, GeoHalfPi);
    ExpectNear(v, 0, 1);
    TRealPoint p{2, 1};
    RotatePointAbout({1, 1}, 0, 1, p);   // quarter turn about (1, 1)
    ExpectNear(p, 1, 2);
    TRealPoint m;
    EXPECT_EQ(&MidPoint(m, {0, 0}, {2, -4}), &m);
    EXPECT_EQ(m, (TRealPoint{1, -2}));
    TRealPoint3 m3;
    MidPoint3D(m3, {0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(m3, (TRealPoint3{1, 2, 3}));
    // 1 * 3 + 2 * 4 = 11. The cross product below is positive because the turn from x to y is
    // counter-clockwise.
    EXPECT_EQ(DotProduct2D({1, 2}, {3, 4}), 11);
    EXPECT_EQ(CrossProduct2D({1, 0}, {0, 1}), 1);
}

TEST(Geometry, BoundingBoxesAreStrict)
{
    TRealPoint min{0, 0};
    TRealPoint max{2, 2};
    // The result says whether the box grew. A point on the edge does not count as growth.
    EXPECT_FALSE(ExtendBoundingBox(min, {0, 1}, max));   // equal to the minimum
    EXPECT_FALSE(ExtendBoundingBox(min, {2, 2}, max));
    EXPECT_TRUE(ExtendBoundingBox(min, {-1, 1}, max));
    EXPECT_EQ(min, (TRealPoint{-1, 0}));
    EXPECT_TRUE(ExtendBoundingBox(min, {1, 3}, max));
    EXPECT_EQ(max, (TRealPoint{2, 3}));

    // The fields run x minimum, x maximum, y minimum, y maximum. The edges belong to the box and
    // there is no tolerance, so -1e-18 is already outside.
    const TRealBox box{0, 2, -1, 1};
    for (const TRealPoint p : {TRealPoint{0, -1}, TRealPoint{2, 1}, TRealPoint{1, 0}, TRealPoint{0, 1}})
        EXPECT_TRUE(PointInBox(p, box));
    for (const TRealPoint p : {TRealPoint{-1e-18L, 0}, TRealPoint{2, 1.0000001L}})
        EXPECT_FALSE(PointInBox(p, box));
    EXPECT_TRUE(PointInRanges({0, 1}, 0, 2, -1, 1));
    EXPECT_FALSE(PointInRanges({3, 1}, 0, 2, -1, 1));

    TRealPoint3 lo{0, 0, 0};
    TRealPoint3 hi{1, 1, 1};
    EXPECT_FALSE(ExtendBoundingBox3D(lo, {1, 0, 0.5L}, hi));
    // One point can move both corners: x = 2 raises the maximum while y = -1 lowers the minimum.
    EXPECT_TRUE(ExtendBoundingBox3D(lo, {2, -1, 0.5L}, hi));
    EXPECT_EQ(lo, (TRealPoint3{0, -1, 0}));
    EXPECT_EQ(hi, (TRealPoint3{2, 1, 1}));
    EXPECT_TRUE(ExtendMin3D(lo, {0, 0, -3}));
    EXPECT_FALSE(ExtendMax3D(hi, {0, 0, -3}));
}

TEST(Geometry, PlaneNormalCases)
{
    TRealPoint3 out;
    // Three points on the z axis: no plane, (1, 0, 0).
    EXPECT_FALSE(PlaneNormal({0, 0, 1}, {0, 0, 2}, {0, 0, 5}, out, true));
    // The result is filled in even when the function returns false, so a caller that ignores the
    // return value still gets a usable direction.
    EXPECT_EQ(out, (TRealPoint3{1, 0, 0}));
    // Collinear along x: a unit vector perpendicular to the line in the x-y plane.
    EXPECT_FALSE(PlaneNormal({1, 0, 0}, {3, 0, 0}, {7, 0, 0}, out, false));
    ExpectNear3(out, 0, -1, 0);
    // The x-y plane: (C - B) x (A - B), raw or unit.
    EXPECT_TRUE(PlaneNormal({2, 0, 0}, {0, 0, 0}, {0, 3, 0}, out, false));
    // (0, 3, 0) x (2, 0, 0) = (0, 0, -6). The order of the points decides the sign.
    EXPECT_EQ(out, (TRealPoint3{0, 0, -6}));
    EXPECT_TRUE(PlaneNormal({2, 0, 0}, {0, 0, 0}, {0, 3, 0}, out, true));
    ExpectNear3(out, 0, 0, -1);
}

TEST(Geometry, ThreeDimensionalProducts)
{
    TRealPoint3 c;
    EXPECT_EQ(CrossProduct3D(c, {1, 0, 0}, {0, 1, 0}), (TRealPoint3{0, 0, 1}));
    EXPECT_EQ(DotProduct3D({1, 2, 3}, {4, 5, 6}), 32);
    EXPECT_EQ(Determinant3({1, 0, 0}, {0, 2, 0}, {0, 0, 3}), 6);
    TRealPoint3 v{2, -4, 8};
    // Divides by the component of smallest magnitude, here 2.
    EXPECT_TRUE(NormaliseByMinComponent(v));
    EXPECT_EQ(v, (TRealPoint3{1, -2, 4}));
    TRealPoint3 w{0, -0.5L, 3};
    // The zero is skipped as a divisor, so -0.5 is used and its sign carries over: 3 / -0.5 = -6.
    // The first component may become -0, which still compares equal to 0.
    EXPECT_TRUE(NormaliseByMinComponent(w));
    EXPECT_EQ(w, (TRealPoint3{0, 1, -6}));
    TRealPoint3 zero{0, 1e-17L, 0};
    // 1e-17 counts as zero here too, which leaves no divisor.
    EXPECT_FALSE(NormaliseByMinComponent(zero));
    EXPECT_EQ(zero, (TRealPoint3{0, 1e-17L, 0}));
}

TEST(Geometry, PolygonCentroidLeavesItsInputAlone)
{
    const std::vector<TRealPoint> square{{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    const std::vector<TRealPoint> copy = square;
    TRealPoint c;
    PolygonCentroid(c, square);
    ExpectNear(c, 2, 2);
    EXPECT_EQ(square, copy);

    // An L shape: three unit squares.
    const std::vector<TRealPoint> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    PolygonCentroid(c, ell);
    // The squares have centres (0.5, 0.5), (1.5, 0.5) and (0.5, 1.5), whose mean is 2.5 / 3 in
    // each coordinate. The mean of the six corners would be 1 and therefore wrong.
    ExpectNear(c, 5.0L / 6, 5.0L / 6);
    // Collinear points: no area, the first point.
    PolygonCentroid(c, std::vector<TRealPoint>{{4, 4}, {5, 5}, {6, 6}});
    EXPECT_EQ(c, (TRealPoint{4, 4}));
    PolygonCentroid(c, std::vector<TRealPoint>{});
    EXPECT_EQ(c, (TRealPoint{0, 0}));
}

// The routines nothing in the framework calls: one table of known answers.
TEST(Geometry, FurtherRoutinesTable)
{
    InitMathConstants();
    EXPECT_EQ(ClassifyMagnitude({0, 0}), 1);
    EXPECT_EQ(ClassifyMagnitude({1e-17L, 0}), 2);
    EXPECT_EQ(ClassifyMagnitude({1, -1}), 3);
    EXPECT_EQ(ClassifyMagnitude({1e20L, 0}), 4);
    // About 1e2172, far beyond the range of double, so this case needs an extended long double.
    EXPECT_EQ(ClassifyMagnitude({std::exp(5001.0L), 0}), 5);

    int32_t n = 0;
    // The point is read as a complex number: the real part must be close to an integer and the
    // imaginary part close to 0. An imaginary part of 1e-8 is already too much, and 3e9 does not
    // fit into int32_t.
    EXPECT_TRUE(IsNearInteger({3.0000000001L, 1e-10L}, n));
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(IsNearInteger({3.1L, 0}, n));
    EXPECT_FALSE(IsNearInteger({3, 1e-8L}, n));
    EXPECT_FALSE(IsNearInteger({3e9L, 0}, n));

    // The arguments are x, then y, the reverse of atan2.
    EXPECT_NEAR(static_cast<double>(VectorAngle(0, -2)), -static_cast<double>(Pi / 2), 1e-18);
    EXPECT_NEAR(static_cast<double>(VectorAngle(-1, 0)), static_cast<double>(Pi), 1e-18);
    EXPECT_NEAR(static_cast<double>(VectorAngle(-1, -1)), -static_cast<double>(3 * Pi / 4), 1e-15);

    EXPECT_EQ(FormatComplex(1.5L, -2, 40, 0, 2), QStringLiteral("1.50 - 2.00i"));
    // The third argument limits the length: six characters of "1.50 + 2.00i" remain.
    EXPECT_EQ(FormatComplex(1.5L, 2, 6, 0, 2), QStringLiteral("1.50 +"));

    TRealPoint foot;
    long double t = 0;
    long double fa = 0;
    long double fb = 0;
    // The foot (1, 0) lies a quarter of the way along the segment, at distance 1 from its start
    // and 3 from its end.
    ASSERT_TRUE(FootDistances({0, 0}, {4, 0}, {1, 5}, foot, t, fa, fb));
    EXPECT_EQ(foot, (TRealPoint{1, 0}));
    EXPECT_EQ(t, 0.25L);
    EXPECT_EQ(fa, 1);
    EXPECT_EQ(fb, 3);
    EXPECT_FALSE(PerpendicularFoot({1, 1}, {1, 1}, {0, 0}, foot));

    long double t1 = 0;
    long double t2 = 0;
    struct LineCircle {
        TRealPoint a, b, centre;
        long double r;
        int code;
    };
    // Codes depend on where the crossings fall along a to b. In the second row they are at x = -1
    // and x = 1, so t is -0.25 and 0.25: one before the start, one on the segment.
    const LineCircle lc[] = {
        {{-2, 0}, {2, 0}, {0, 0}, 1, 2},   // both crossings on the segment
        {{0, 0}, {4, 0}, {0, 0}, 1, 3},    // one before, one on
        {{-4, 0}, {4, 0}, {0, 5}, 1, 30},  // misses
        {{2, 0}, {4, 0}, {0, 0}, 1, 1},    // both before
        {{-4, 0}, {-2, 0}, {0, 0}, 1, 4},  // both after
        {{-1, -1}, {1, -1}, {0, 0}, 1, 34},  // touching on the segment
    };
    for (const LineCircle &c : lc)
        EXPECT_EQ(ClassifyLineCircle(c.a, c.b, c.centre, c.r, t1, t2), c.code);
    // Called again because the loop left the parameters of its last row in t1 and t2.
    ClassifyLineCircle({-2, 0}, {2, 0}, {0, 0}, 1, t1, t2);
    EXPECT_EQ(t1, 0.25L);
    EXPECT_EQ(t2, 0.75L);

    TRealPoint q1;
    TRealPoint q2;
    // The centres are 8 apart, so the chord is at x = 4 and reaches sqrt(25 - 16) = 3 to each
    // side. The first point is the one to the left when looking from the first centre to the
    // second.
    EXPECT_EQ(CircleCircleIntersection({0, 0}, 5, {8, 0}, 5, q1, q2), 0);
    ExpectNear(q1, 4, 3);
    ExpectNear(q2, 4, -3);
    EXPECT_EQ(CircleCircleIntersection({0, 0}, 1, {2, 0}, 1, q1, q2), 1);
    ExpectNear(q1, 1, 0);
    EXPECT_EQ(CircleCircleIntersection({0, 0}, 1, {5, 0}, 1, q1, q2), 2);
    EXPECT_EQ(CircleCircleIntersection({0, 0}, 1, {0, 0}, 2, q1, q2), 3);

    TRealPoint x;
    // The second and fourth arguments are directions, not second points. Read as points, the lines
    // would meet at (2/3, 2/3).
    ASSERT_TRUE(LineLineIntersection({0, 0}, {1, 1}, {2, 0}, {0, 1}, x));
    EXPECT_EQ(x, (TRealPoint{2, 2}));
    EXPECT_FALSE(LineLineIntersection({0, 0}, {1, 1}, {2, 0}, {2, 2}, x));

    const std::vector<TRealPoint> tri{{0, 0}, {4, 0}, {0, 4}};
    MeanPoint(x, tri);
    ExpectNear(x, 4.0L / 3, 4.0L / 3);
    MeanPoint(x, std::vector<TRealPoint>{});
    EXPECT_EQ(x, (TRealPoint{0, 0}));
    EXPECT_EQ(PolylineMeasure(tri, true), 16);   // twice the area, counter-clockwise
    // With the flag off the same function returns the length of the closed outline.
    EXPECT_NEAR(static_cast<double>(PolylineMeasure(tri, false)), 8 + 4 * std::sqrt(2.0), 1e-15);

    EXPECT_TRUE(IsPointInTriangle({0, 0}, {4, 0}, {0, 4}, {1, 1}));
    EXPECT_FALSE(IsPointInTriangle({0, 0}, {4, 0}, {0, 4}, {3, 3}));
    EXPECT_FALSE(IsPointInTriangle({0, 0}, {4, 0}, {0, 4}, {-1, 1}));

    EXPECT_EQ(VectorAngleBetween({1, 0}, {0, 0}), 0);
    EXPECT_EQ(VectorAngleBetween({1, 0}, {0, 3}), GeoHalfPi);
    EXPECT_EQ(VectorAngleBetween({1, 0}, {-2, 0}), GeoPi);
    // This angle carries no sign: SignedAngle gives -3 pi / 4 for the same directions.
    EXPECT_NEAR(static_cast<double>(VectorAngleBetween({1, 0}, {-1, -1})), static_cast<double>(3 * Pi / 4), 1e-15);
    // The z values differ on purpose. They must not influence the angle, which is taken in the x-y
    // plane.
    EXPECT_NEAR(static_cast<double>(ProjectedAngle3D({1, 0, 5}, {0, 0, 9}, {0, 1, -3})), static_cast<double>(Pi / 2),
                1e-15);

    TRealPoint3 sol;
    // The first three arguments are the columns of the matrix: 2 * (1, 0, 0) + 1 * (1, 1, 0) + 2 *
    // (0, 0, 2) = (3, 1, 4). Read as rows, the system would give y = -2.
    ASSERT_TRUE(SolveLinear3({1, 0, 0}, {1, 1, 0}, {0, 0, 2}, {3, 1, 4}, sol));
    ExpectNear3(sol, 2, 1, 2);
    EXPECT_FALSE(SolveLinear3({1, 0, 0}, {2, 0, 0}, {0, 0, 1}, {1, 1, 1}, sol));

    TRealPoint3 par;
    TRealPoint3 perp;
    // The parallel part is (8 / 4) * (0, 2, 0), and the perpendicular part is what remains.
    ASSERT_TRUE(DecomposeVector3D({3, 4, 5}, {0, 2, 0}, par, perp));
    EXPECT_EQ(par, (TRealPoint3{0, 4, 0}));
    EXPECT_EQ(perp, (TRealPoint3{3, 0, 5}));
    EXPECT_FALSE(DecomposeVector3D({3, 4, 5}, {0, 0, 0}, par, perp));
    EXPECT_EQ(par, (TRealPoint3{}));

    TRealPoint3 sp{9, 9, 9};
    // The first angle turns within the x-y plane and the second lifts out of it.
    ASSERT_TRUE(SphericalToPoint3(2, GeoHalfPi, 0, sp));
    ExpectNear3(sp, 0, 2, 0);
    EXPECT_FALSE(SphericalToPoint3(2, 6e18L, 0, sp));

    const std::vector<TRealPoint3> square3{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    TRealPoint3 normal;
    EXPECT_EQ(PolygonNormal3D(square3, normal), 2);
    // The normal is as long as twice the area, here 2 for the unit square.
    EXPECT_EQ(normal, (TRealPoint3{0, 0, 2}));

    TRealPoint3 u;
    TRealPoint3 w;
    // Without scaling, u has length 1 and w, the product of the axis and u, has the axis length 2.
    // With the flag set both have length 2.
    PerpendicularBasis({0, 0, 2}, u, w, false);
    EXPECT_EQ(u, (TRealPoint3{1, 0, 0}));
    EXPECT_EQ(w, (TRealPoint3{0, 2, 0}));
    PerpendicularBasis({0, 0, 2}, u, w, true);
    ExpectNear3(w, 0, 2, 0);
    ExpectNear3(u, 2, 0, 0);

    TRealPoint3 onCircle;
    // The point stays at distance 5 from the origin: radius 3 around the axis leaves a height of
    // sqrt(25 - 9) = 4.
    ASSERT_TRUE(CircleAroundAxis({0, 0, 5}, 3, 0, onCircle));
    ExpectNear3(onCircle, 3, 0, 4);
    EXPECT_FALSE(CircleAroundAxis({0, 0, 0}, 3, 0, onCircle));

    const TRealPoint3 rotated = RotateVectorAboutAxis3D({1, 0, 7}, {0, 0, 1}, 0, 1);
    ExpectNear3(rotated, 0, 1, 7);

    TRealPoint3 hit;
    // The plane is z = 3, given by the one vector (0, 0, 3). The direction has unit length, so t
    // is the distance.
    ASSERT_TRUE(LinePlaneIntersection({0, 0, 0}, {0, 0, 1}, {0, 0, 3}, hit, t));
    EXPECT_EQ(t, 3);
    EXPECT_EQ(hit, (TRealPoint3{0, 0, 3}));
    EXPECT_FALSE(LinePlaneIntersection({0, 0, 0}, {0, 0, -1}, {0, 0, 3}, hit, t));   // away from the plane
    EXPECT_FALSE(LinePlaneIntersection({0, 0, 0}, {1, 0, 0}, {0, 0, 3}, hit, t));    // parallel

    TRealPoint3 cc;
    Circumcentre3D({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, cc);
    // In a right triangle the circumcentre is the midpoint of the hypotenuse.
    ExpectNear3(cc, 1, 1, 0);
    Circumcentre3D({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, cc);   // collinear: finite, not a trap
    EXPECT_TRUE(std::isfinite(cc.x));

    const std::array<TRealPoint3, 4> tet{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    std::array<TRealPoint3, 4> faces{};
    ASSERT_TRUE(TetrahedronFaces(tet, 2, faces));
    // Entry i belongs to the face opposite vertex i, points outwards and has the requested length
    // 2.
    ExpectNear3(faces[3], 0, 0, -2);   // the face opposite (0, 0, 1) is the x-y plane, pointing down
    ExpectNear3(faces[1], -2, 0, 0);
    const long double s = 2 / std::sqrt(3.0L);
    ExpectNear3(faces[0], s, s, s);
    const std::array<TRealPoint3, 4> flat{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}};
    EXPECT_FALSE(TetrahedronFaces(flat, 2, faces));
}

// Oracle: the rotation routines agree with each other and keep lengths on random input.
TEST(Geometry, RotationsAgreeOnRandomInput)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(-10, 10);
    for (int i = 0; i < 200; ++i) {
        const TRealPoint v{u(gen), u(gen)};
        const long double angle = u(gen);
        TRealPoint a = v;
        RotateVector(a, angle);
        TRealPoint b = v;
        RotatePointAbout({0, 0}, std::cos(angle), std::sin(angle), b);
        // Coordinates reach 10 and more, where doubles are about 1.8e-15 apart, so this asks for
        // practically identical results from the two routines.
        ExpectNear(a, b.x, b.y, 1e-16L);
        EXPECT_NEAR(static_cast<double>(PointDistance({0, 0}, a)), static_cast<double>(PointDistance({0, 0}, v)),
                    1e-14);
        const TRealPoint3 r3 = RotateVectorAboutAxis3D({v.x, v.y, 3}, {0, 0, 1}, std::cos(angle), std::sin(angle));
        ExpectNear3(r3, a.x, a.y, 3, 1e-14L);
        // The signed angle from v to its rotation is the rotation angle brought into (-pi, pi].
        long double expected = std::remainder(angle, 2 * Pi);
        // Close to half a turn, rounding can flip the sign and move the result by 2 pi, so such
        // angles are left out, as are those close to zero.
        const bool nearLimit = std::fabs(std::fabs(expected) - Pi) < 1e-5L || std::fabs(expected) < 1e-5L;
        if (PointDistance({0, 0}, v) > 1e-3L && !nearLimit) {
            EXPECT_NEAR(static_cast<double>(SignedAngle(v, {0, 0}, a)), static_cast<double>(expected), 1e-9);
        }
    }
}
