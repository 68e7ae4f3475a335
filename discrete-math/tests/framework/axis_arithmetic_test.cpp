/*
 * Checks the arithmetic behind axis labels, line widths, arrow heads and polar grids against fixed
 * expected values. The functions under test take plain numbers or settings and give back text,
 * widths, points or index ranges, so no window or painter is involved. Several tests walk a table
 * of cases row by row; label text is compared exactly, while points, angles and radii are cast to
 * double and compared within a small tolerance. The tests share no changing state, so their order
 * does not matter.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "framework/axis_arithmetic.h"
#include "framework/view_mapping.h"

using namespace kest;

namespace {

constexpr long double Pi = GeoPi;
const QString PiText = QStringLiteral("p");   // code 112 as the Symbol slot receives it

// The @ keeps the tables readable: "-3@/4" becomes "-3p/4".
QString Pis(const char *pattern)
{
    return QString::fromUtf8(pattern).replace(QLatin1Char('@'), PiText);
}

}  // namespace

TEST(AxisArithmetic, CharacterCodesAreWindows1251)
{
    EXPECT_EQ(CharFromCode(112), QChar(u'p'));
    EXPECT_EQ(CharFromCode(176), QChar(u'\u00B0'));
    // Codes 150 and 0xC0 tell Windows-1251 from Latin-1, where they would give a control character
    // and U+00C0.
    EXPECT_EQ(CharFromCode(150), QChar(u'\u2013'));
    EXPECT_EQ(CharFromCode(0xC0), QChar(u'\u0410'));
    EXPECT_EQ(CharFromCode(65 + 256), QChar(u'A'));   // only the low byte counts
}

TEST(AxisArithmetic, DecimalAndSuffixedNumbers)
{
    struct Case {
        long double v;
        int digits;
        const char *expected;
    };
    // A digits value of 10 or more asks for the suffix sign, and what is left gives the decimals:
    // 12 is a suffix after two decimals, 10 a suffix after none. The exact halves 2.5 and -2.5
    // give 2 and -2, while -2.51 goes on to -3.
    const Case cases[] = {
        {1, 1, "1.0"},      {2, 12, "2.00\u00B0"}, {2.5L, 0, "2"},      {-2.5L, 0, "-2"},
        {-2.51L, 0, "-3"},  {-0.5L, 2, "-0.50"},   {0.25L, 10, "0\u00B0"}, {1234.5L, 3, "1234.500"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatAxisNumber(c.v, c.digits, false, 112, 176, false), QString::fromUtf8(c.expected))
            << static_cast<double>(c.v) << " digits " << c.digits;
    // The suffix is itself a character code; 37 is the percent sign.
    EXPECT_EQ(FormatAxisNumber(5, 11, false, 112, 37, false), QStringLiteral("5.0%"));
}

TEST(AxisArithmetic, PiFractions)
{
    struct Case {
        long double v;
        const char *expected;
    };
    // The value is divided by pi and turned into p/q, and a 1 in either place is not written.
    // 0.3333 * 3 = 0.9999 is near enough to 1 to give a third. (sqrt(2) - 1) * 70 = 28.99495
    // misses 29 by just over 0.005, but no other q up to 100 comes closer. For 0.0069 the closest
    // is q = 1, which leaves p = 0.
    const Case cases[] = {
        {Pi / 2, "@/2"},        {-3 * Pi / 4, "-3@/4"},  {Pi / 3, "@/3"},   {0, "0@"},
        {0.3333L * Pi, "@/3"},  {Pi, "@"},               {-Pi, "-@"},       {2 * Pi, "2@"},
        {-Pi / 6, "-@/6"},      {(std::sqrt(2.0L) - 1) * Pi, "29@/70"},   // no q <= 100 within 0.005
        {0.0069L * Pi, "0@"},   {7 * Pi / 100, "7@/100"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatPiMultiple(c.v, PiMaxDenominator, 112, false), Pis(c.expected)) << c.expected;
    EXPECT_EQ(FormatPiMultiple(-3 * Pi / 4, PiMaxDenominator, 112, true), QStringLiteral("-3\\pi/4"));
    // In pi mode the decimals in 12 have no effect, but the suffix it asks for is still added.
    EXPECT_EQ(FormatAxisNumber(Pi / 2, 12, true, 112, 176, false), QString::fromUtf8("p/2\u00B0"));
    EXPECT_EQ(FormatAxisNumber(Pi / 2, 1, true, 112, 176, true), QStringLiteral("\\pi/2"));
}

TEST(AxisArithmetic, ApproximateFractionLimits)
{
    int64_t p = 0;
    // q goes in as the largest denominator allowed and comes out as the one found, so it has to be
    // set again before each call.
    int32_t q = 100;
    // Closeness is judged on x * q: 0.123456 * 8 = 0.987648 is 0.012 away from 1 and is passed
    // over, while 0.123456 * 81 = 9.999936 is accepted.
    ApproximateFraction(0.123456L, p, q);   // first q within 0.005 is 81
    EXPECT_EQ(p, 10);
    EXPECT_EQ(q, 81);
    q = 100;
    ApproximateFraction(0.5L, p, q);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(q, 2);
    q = 4;   // a smaller limit; none within 0.005, 1/4 is closest
    ApproximateFraction(0.26L, p, q);
    EXPECT_EQ(q, 4);
    EXPECT_EQ(p, 1);
    q = 100;
    ApproximateFraction(1e30L, p, q);   // no fraction: saturated, no overflow
    EXPECT_EQ(q, 1);
    // 9e18 lies just below the int64_t maximum of about 9.22e18.
    EXPECT_EQ(p, static_cast<int64_t>(9e18L));
    q = 100;
    ApproximateFraction(12345.5L, p, q);
    EXPECT_EQ(p, 24691);
    EXPECT_EQ(q, 2);
}

TEST(AxisArithmetic, NumbersFromTheGridSettings)
{
    TGridSettings g;
    // Digits and the pi flag are kept per axis. Axis 0 gets two decimals and a suffix, axis 1 pi
    // fractions without one; the suffix and pi characters come from the defaults of TGridSettings.
    g.numberDigits = {12, 0};
    g.piNumbers = {false, true};
    EXPECT_EQ(FormatAxisNumber(g, 0, 2, false), QString::fromUtf8("2.00\u00B0"));
    EXPECT_EQ(FormatAxisNumber(g, 1, Pi / 2, false), QStringLiteral("p/2"));
    EXPECT_EQ(FormatAxisNumber(g, 1, Pi / 2, true), QStringLiteral("\\pi/2"));
}

TEST(AxisArithmetic, LineAndPenWidths)
{
    struct Case {
        int32_t horzRes, thickness, scale, expected;
    };
    // The width grows with resolution and thickness but stays at 1 or more, even for thickness 0.
    // A plain ratio to 1024 would give 5 * 4 = 20 in the last row, so the 22 pins a different
    // reference.
    const Case cases[] = {
        {1024, 2, 1, 2}, {1920, 2, 1, 4}, {200, 2, 1, 1}, {1024, 2, 3, 6}, {1280, 0, 1, 1}, {4096, 5, 1, 22},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LineWidthFor(c.horzRes, c.thickness, c.scale), c.expected) << c.horzRes << " " << c.thickness;
    EXPECT_EQ(EffectivePenWidth(2, 1, false, 1), 2);
    EXPECT_EQ(EffectivePenWidth(2, 1, true, 1), 3);
    // The second width is added before scaling: (2 + 1) * 4 = 12.
    EXPECT_EQ(EffectivePenWidth(2, 1, true, 4), 12);
}

TEST(AxisArithmetic, ArrowHeads)
{
    struct Case {
        TRealPoint d;
        long double length, aspect;
        bool ok;
        TRealPoint base, barb1, barb2;
    };
    // The tip is the origin and the base lies the given length behind it. The barbs stand 0.9 * 10
    // / 2 = 4.5 to either side, barb1 on the left of the direction. Aspect 2 stretches the y part
    // from -10 to -20. A direction of almost no length or an aspect of 0 gives no head.
    const Case cases[] = {
        {{1, 0}, 10, 1, true, {-10, 0}, {-10, 4.5L}, {-10, -4.5L}},
        {{2, 0}, 10, 1, true, {-10, 0}, {-10, 4.5L}, {-10, -4.5L}},   // the length of d does not matter
        {{0, 1}, 10, 2, true, {0, -20}, {-4.5L, -20}, {4.5L, -20}},   // y measured in x units
        {{0, 0}, 10, 1, false, {}, {}, {}},
        {{1e-14L, 0}, 10, 1, false, {}, {}, {}},
        {{1, 0}, 10, 0, false, {}, {}, {}},
    };
    for (const Case &c : cases) {
        TRealPoint base;
        TRealPoint b1;
        TRealPoint b2;
        ASSERT_EQ(ArrowHeadPoints(c.d, c.length, c.aspect, 0.9L, base, b1, b2), c.ok);
        if (!c.ok)
            continue;
        for (auto [got, want] : {std::pair{base, c.base}, std::pair{b1, c.barb1}, std::pair{b2, c.barb2}}) {
            EXPECT_NEAR(static_cast<double>(got.x), static_cast<double>(want.x), 1e-15);
            EXPECT_NEAR(static_cast<double>(got.y), static_cast<double>(want.y), 1e-15);
        }
    }
}

TEST(AxisArithmetic, DirectionAngles)
{
    struct Case {
        long double dx, dy, expected;
    };
    // The arguments are dx, dy, the reverse of atan2. A zero vector counts as pointing up, and
    // (-1, 0) gives +pi rather than -pi.
    const Case cases[] = {
        {0, 0, Pi / 2}, {0, -1, -Pi / 2}, {-1, 0, Pi}, {-1, -1, -3 * Pi / 4}, {1, 1, Pi / 4}, {1e-17L, -2, -Pi / 2},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(static_cast<double>(DirectionAngle(c.dx, c.dy)), static_cast<double>(c.expected), 1e-15);
}

TEST(AxisArithmetic, PolarGridWithTheOriginInside)
{
    // The rectangle is xmin, xmax, ymin, ymax; then come the circle step, the rays per turn and
    // the axis kind. The farthest corner is at hypot(5, 3.75) = 6.25, and circle 7 is the first
    // one beyond it.
    const TPolarGridPlan plan = PlanPolarGrid({-5, 5, -3.75L, 3.75L}, 1, 12, 3);
    EXPECT_TRUE(plan.originInside);
    EXPECT_TRUE(plan.fullTurn);
    EXPECT_EQ(plan.rmin, 0);
    EXPECT_NEAR(static_cast<double>(plan.rmax), 6.25, 1e-15);
    EXPECT_EQ(plan.firstCircle, 1);
    EXPECT_EQ(plan.lastCircle, 7);
    EXPECT_EQ(plan.firstRay, 1);
    // Ray 12 at 360 degrees falls on ray 0, so either end is accepted.
    EXPECT_GE(plan.lastRay, 11);
    EXPECT_LE(plan.lastRay, 12);
    // With the x axis not marked (polar axes) the ray along positive x is drawn too.
    for (int kind : {0, 2, 4})
        EXPECT_EQ(PlanPolarGrid({-5, 5, -3.75L, 3.75L}, 1, 12, kind).firstRay, 0) << kind;
    EXPECT_EQ(PlanPolarGrid({-5, 5, -3.75L, 3.75L}, 1, 12, 1).firstRay, 1);
}

TEST(AxisArithmetic, PolarGridArcsOverTheCoveredAngles)
{
    const TPolarGridPlan plan = PlanPolarGrid({1, 3, 1, 3}, 1, 12, 3);
    EXPECT_FALSE(plan.originInside);
    EXPECT_FALSE(plan.fullTurn);
    // The corners (3, 1) and (1, 3) bound the view, at about 18.4 and 71.6 degrees.
    EXPECT_NEAR(static_cast<double>(plan.angleFrom), std::atan(1.0 / 3), 1e-15);
    EXPECT_NEAR(static_cast<double>(plan.angleTo), std::atan(3.0), 1e-15);
    EXPECT_NEAR(static_cast<double>(plan.rmin), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(static_cast<double>(plan.rmax), std::sqrt(18.0), 1e-15);
    EXPECT_EQ(plan.firstCircle, 2);
    EXPECT_EQ(plan.lastCircle, 5);
    EXPECT_EQ(plan.firstRay, 1);   // 30 and 60 degrees
    EXPECT_EQ(plan.lastRay, 2);

    // Left of the origin across the negative x axis: the directions around pi, and the ray along it.
    const TPolarGridPlan left = PlanPolarGrid({-4, -2, -1, 1}, 1, 12, 3);
    // The corners (-2, 1) and (-2, -1) lie at about 153.4 and 206.6 degrees. angleTo runs past pi
    // instead of wrapping to a negative angle, which keeps the range ascending and its span at
    // 53.1 degrees, with ray 6 at 180 inside.
    EXPECT_LT(left.angleFrom, Pi);
    EXPECT_GT(left.angleTo, Pi);
    EXPECT_LT(left.angleTo - left.angleFrom, Pi / 2);
    EXPECT_EQ(left.firstRay, 6);
    EXPECT_EQ(left.lastRay, 6);
    // The nearest point is (-2, 0) on the edge, closer than either corner.
    EXPECT_NEAR(static_cast<double>(left.rmin), 2, 1e-15);

    // Below the origin across the negative y axis nothing wraps.
    const TPolarGridPlan below = PlanPolarGrid({-1, 1, -4, -2}, 1, 4, 3);
    // The corners (-1, -2) and (1, -2) lie at about -116.6 and -63.4 degrees.
    EXPECT_NEAR(static_cast<double>(below.angleFrom), static_cast<double>(-Pi + std::atan(2.0L)), 1e-15);
    EXPECT_NEAR(static_cast<double>(below.angleTo), -std::atan(2.0), 1e-15);
    EXPECT_EQ(below.firstRay, -1);   // the ray at -90 degrees
    EXPECT_EQ(below.lastRay, -1);
}

TEST(AxisArithmetic, PolarGridDegenerateInput)
{
    const TPolarGridPlan noStep = PlanPolarGrid({1, 3, 1, 3}, 0, 0, 3);
    // An empty range is expressed as first > last, so a loop from first to last runs zero times.
    EXPECT_GT(noStep.firstCircle, noStep.lastCircle);
    EXPECT_GT(noStep.firstRay, noStep.lastRay);
    // Circle numbers here would be near 1e12 / 1e-9 = 1e21, more than 64 bits can hold, and the
    // plan has no circles.
    const TPolarGridPlan tooFine = PlanPolarGrid({1e12L, 1e12L + 10, 0, 10}, 1e-9L, 12, 3);
    EXPECT_GT(tooFine.firstCircle, tooFine.lastCircle);
}
