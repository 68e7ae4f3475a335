/*
 * Checks the planning half of the grid drawing: functions that take a ViewMapping and return
 * lines, ticks, numbers, symbols and circles as plain data, without painting. Most tests take a
 * prepared mapping, change flags in its grid record and compare the returned plan with counts and
 * coordinates worked out for the standard view. World coordinates are compared within rounding
 * error, pixel positions exactly. The tick ranges are computed by PrepareGrid, so a test that
 * moves the window and then needs ticks has to call it again.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "framework/grid_layout.h"
#include "standard_mapping.h"

using namespace kest;

namespace {

// 401 x 301 client, view (0, 0) +- 5 wide, ticks prepared: x indices -5..5, y -3..3.
ViewMapping Prepared(uint16_t gridFlags)
{
    // The view covers x from -5 to 5 and y from -3.75 to 3.75, and a pixel is 0.025 wide. The
    // expected values in the tests below rest on these numbers.
    ViewMapping m = Standard();
    m.grid.gridFlags = gridFlags;
    m.PrepareGrid();
    return m;
}

// Exact comparison is enough because both ends of a horizontal line carry the same y value.
bool Horizontal(const TGridLine &l) { return l.from.y == l.to.y; }

}  // namespace

TEST(GridLayout, FullGridLines)
{
    // 31 is the rectangular grid flag 16 together with the four quadrant bits 1, 2, 4 and 8.
    const ViewMapping m = Prepared(31);
    // The order is x minimum, y maximum, x maximum, y minimum.
    ASSERT_EQ(m.grid.tickRange, (std::array<int32_t, 4>{-5, 3, 5, -3}));
    const std::vector<TGridLine> lines = PlanGridLines(m);
    const auto horizontal = std::count_if(lines.begin(), lines.end(), Horizontal);
    EXPECT_EQ(horizontal, 8);                       // -3..0 and 0..3: the axis line twice
    // The vertical lines are -4..0 and 0..5, that is 5 + 6, with the y axis counted twice as well.
    EXPECT_EQ(lines.size() - horizontal, 11u);      // x = -5 is not right of the window's minimum
    for (const TGridLine &l : lines) {
        EXPECT_FALSE(l.minor);
        if (Horizontal(l)) {
            // Lines stop 0.01 short of the window edge at -5.
            EXPECT_NEAR(static_cast<double>(l.from.x), -4.99, 1e-15);
            EXPECT_NEAR(static_cast<double>(l.to.x), 4.99, 1e-15);
        }
    }
    EXPECT_TRUE(PlanGridLines(Prepared(15)).empty());   // no rectangular grid flag
}

TEST(GridLayout, QuadrantTable)
{
    struct Case {
        uint16_t quadrants;
        int xSign;   // +1: every line at x >= 0, -1: at x <= 0, 0: both sides
        int ySign;
    };
    // Bits 1, 2, 4 and 8 stand for the quadrants counted counter-clockwise from the upper right.
    // Two neighbouring quadrants together cover a half plane, so one of the signs becomes free.
    const Case cases[] = {
        {1, 1, 1}, {2, -1, 1}, {4, -1, -1}, {8, 1, -1}, {1 | 2, 0, 1}, {4 | 8, 0, -1}, {1 | 8, 1, 0}, {2 | 4, -1, 0},
    };
    for (const Case &c : cases) {
        const std::vector<TGridLine> lines = PlanGridLines(Prepared(static_cast<uint16_t>(16 | c.quadrants)));
        EXPECT_FALSE(lines.empty());
        bool negativeX = false;
        bool positiveX = false;
        for (const TGridLine &l : lines) {
            for (const TRealPoint &p : {l.from, l.to}) {
                if (c.xSign != 0) {
                    // The product folds both directions into one check: the coordinate must be
                    // zero or have the expected sign.
                    EXPECT_GE(c.xSign * p.x, 0) << "quadrants " << c.quadrants;
                }
                if (c.ySign != 0) {
                    EXPECT_GE(c.ySign * p.y, 0) << "quadrants " << c.quadrants;
                }
                negativeX |= p.x < 0;
                positiveX |= p.x > 0;
            }
        }
        if (c.xSign == 0) {
            // Without this check a plan that dropped one of the two quadrants would still pass,
            // since the sign checks are skipped for a free direction.
            EXPECT_TRUE(negativeX && positiveX) << "quadrants " << c.quadrants;
        }
    }
}

TEST(GridLayout, QuadrantOneStartsEverythingAtTheOrigin)
{
    // 17 is the rectangular grid flag plus the first quadrant.
    ViewMapping m = Prepared(17);
    // Axes must be on, or PlanAxis returns an undrawn plan and PlanAxisNumbers an empty list,
    // which would make the number loop below pass without checking a value.
    m.grid.axesOn = true;
    m.grid.numberFlags = 3;
    for (const TGridLine &l : PlanGridLines(m)) {
        // A horizontal line has to begin at x = 0 and a vertical one at y = 0.
        EXPECT_EQ(Horizontal(l) ? l.from.x : l.from.y, 0);
        EXPECT_GE(l.from.x, 0);
        EXPECT_GE(l.from.y, 0);
    }
    for (PlotAxis axis : {PlotAxis::X, PlotAxis::Y}) {
        const TAxisPlan plan = PlanAxis(m, axis);
        ASSERT_TRUE(plan.drawn);
        EXPECT_EQ(plan.from, (TRealPoint{0, 0}));
        for (long double t : plan.ticks)
            EXPECT_GT(t, 0);
        for (const TAxisNumber &n : PlanAxisNumbers(m, axis))
            EXPECT_GT(n.value, 0);
    }
}

TEST(GridLayout, MinorLinesFollowTheLabelFrequency)
{
    ViewMapping m = Prepared(16 | 15);
    // Every second x line is labelled and every y line, so minor lines can occur among the
    // vertical ones alone.
    m.grid.labelFrequency = {2, 1};
    int minor = 0;
    for (const TGridLine &l : PlanGridLines(m)) {
        if (Horizontal(l)) {
            EXPECT_FALSE(l.minor);
        } else {
            // The remainder of a negative odd number is -1 in C++, so the test is for non-zero and
            // not for 1.
            EXPECT_EQ(l.minor, std::lround(static_cast<double>(l.from.x)) % 2 != 0);
            minor += l.minor;
        }
    }
    EXPECT_EQ(minor, 5);   // -3, -1, 1, 3, 5
    // On paper the same lines are planned without the minor style.
    m.printing = true;
    for (const TGridLine &l : PlanGridLines(m))
        EXPECT_FALSE(l.minor);
}

TEST(GridLayout, AxesTicksAndArrows)
{
    ViewMapping m = Prepared(15);
    EXPECT_FALSE(PlanAxis(m, PlotAxis::X).drawn);   // axes off
    m.grid.axesOn = true;
    m.grid.arrowsOn = true;
    TAxisPlan x = PlanAxis(m, PlotAxis::X);
    ASSERT_TRUE(x.drawn);
    EXPECT_NEAR(static_cast<double>(x.from.x), -4.99, 1e-15);
    EXPECT_NEAR(static_cast<double>(x.to.x), 4.99, 1e-15);
    EXPECT_EQ(x.ticks.size(), 10u);   // -5..5 without the origin
    EXPECT_EQ(std::count(x.ticks.begin(), x.ticks.end(), 0.0L), 0);
    EXPECT_EQ(x.tickHalfPixels, 5);
    ASSERT_TRUE(x.arrow);
    // The tip sits one pixel, 0.025, before the end of the axis at 4.99.
    EXPECT_NEAR(static_cast<double>(x.head[0].x), 4.99 - 0.025, 1e-15);
    // The base lies 0.175, or 7 pixels, behind the tip and spreads 0.45 * 0.175 = 0.07875 to each
    // side.
    EXPECT_NEAR(static_cast<double>(x.head[1].x - x.head[0].x), -0.175, 1e-15);   // minor mark length
    EXPECT_NEAR(static_cast<double>(x.head[1].y), 0.45 * 0.175, 1e-15);
    EXPECT_NEAR(static_cast<double>(x.head[2].y), -0.45 * 0.175, 1e-15);

    struct Kind {
        uint16_t axesKind;
        bool xDrawn, yDrawn;
        size_t xTicks;
    };
    // The origin loses its tick when both axes are drawn, since they cross there: 10 ticks instead
    // of 11 for x from -5 to 5. An axis that is not drawn has no ticks.
    const Kind kinds[] = {
        {1, true, false, 11},   // the origin keeps its mark on the lone x axis
        {2, false, true, 0},
        {3, true, true, 10},
        {4, true, true, 5},     // polar: the x axis from the origin, ticks from 1
        {0, false, false, 0},
    };
    for (const Kind &k : kinds) {
        m.grid.axesKind = k.axesKind;
        x = PlanAxis(m, PlotAxis::X);
        EXPECT_EQ(x.drawn, k.xDrawn) << k.axesKind;
        EXPECT_EQ(PlanAxis(m, PlotAxis::Y).drawn, k.yDrawn) << k.axesKind;
        EXPECT_EQ(x.ticks.size(), k.xTicks) << k.axesKind;
    }
    // The loop ended with kind 0, so the polar kind has to be set again. Its x axis starts at the
    // origin, while the y axis still extends below it.
    m.grid.axesKind = 4;
    EXPECT_EQ(PlanAxis(m, PlotAxis::X).from.x, 0);
    EXPECT_LT(PlanAxis(m, PlotAxis::Y).from.y, 0);

    // An axis outside the window is not drawn.
    m.grid.axesKind = 3;
    ASSERT_TRUE(m.SetViewCentre({0, 10}, 5));
    // The window now covers y from 6.25 to 13.75, and the tick ranges must be recomputed for it.
    // The line y = 0 is outside, x = 0 still inside.
    m.PrepareGrid();
    EXPECT_FALSE(PlanAxis(m, PlotAxis::X).drawn);
    EXPECT_TRUE(PlanAxis(m, PlotAxis::Y).drawn);
}

TEST(GridLayout, AxisNumbers)
{
    ViewMapping m = Prepared(15);
    m.grid.numberFlags = 3;
    EXPECT_TRUE(PlanAxisNumbers(m, PlotAxis::X).empty());   // the axis is not shown
    m.grid.axesOn = true;
    std::vector<TAxisNumber> xs = PlanAxisNumbers(m, PlotAxis::X);
    EXPECT_EQ(xs.size(), 10u);   // the origin carries no number while the y axis is marked
    // Numbers stand below the tick marks, with a gap of four pixels.
    const long double below = -m.grid.markExtent.y - 4 * m.worldPerPixel.y;
    for (const TAxisNumber &n : xs) {
        EXPECT_EQ(n.at.x, n.value);
        EXPECT_EQ(n.at.y, below);
    }
    m.grid.marksOn = false;
    // With the marks off the origin gets its number back, so there are 11.
    EXPECT_EQ(PlanAxisNumbers(m, PlotAxis::X).size(), 11u);
    // Numbers appear at multiples of the frequency, counted from the origin and not from the
    // window edge.
    m.grid.labelFrequency = {2, 3};
    xs = PlanAxisNumbers(m, PlotAxis::X);
    EXPECT_EQ(xs.size(), 5u);   // -4, -2, 0, 2, 4
    const std::vector<TAxisNumber> ys = PlanAxisNumbers(m, PlotAxis::Y);
    EXPECT_EQ(ys.size(), 3u);   // -3, 0, 3
    EXPECT_EQ(ys.front().at.x, -m.grid.markExtent.x - 4 * m.worldPerPixel.x);

    // On the frame: along the bottom and left edges, even without axes.
    m.grid.axesOn = false;
    // Bits 1 and 2 select the x and y numbers, and bit 4 moves them to the frame, which does not
    // need the axes.
    m.grid.numberFlags = 3 | 4;
    xs = PlanAxisNumbers(m, PlotAxis::X);
    ASSERT_FALSE(xs.empty());
    EXPECT_EQ(xs.front().at.y, m.worldWindow.c + 4 * m.worldPerPixel.y);
    // 1 puts the text above or to the right of its anchor, and -1 below or to the left. On the
    // frame the numbers must face inwards, at the axes they face away from the first quadrant.
    EXPECT_EQ(NumberPlacement(m, PlotAxis::X).vAlign, 1);
    EXPECT_EQ(NumberPlacement(m, PlotAxis::Y).hAlign, 1);
    m.grid.numberFlags = 3;
    EXPECT_EQ(NumberPlacement(m, PlotAxis::X).vAlign, -1);
    EXPECT_EQ(NumberPlacement(m, PlotAxis::Y).hAlign, -1);
    m.grid.numberFlags = 2;
    EXPECT_TRUE(PlanAxisNumbers(m, PlotAxis::X).empty());
}

TEST(GridLayout, GridDots)
{
    ViewMapping m = Prepared(15);
    EXPECT_TRUE(PlanGridDots(m).nodes.empty());
    m.grid.dotsOn = true;
    const TGridDots dots = PlanGridDots(m);
    // One dot per pair of tick indices: x from -5 to 5, y from -3 to 3. The column x = -5 is
    // included here although no grid line is planned for it.
    EXPECT_EQ(dots.nodes.size(), 11u * 7u);
    EXPECT_EQ(dots.halfWidth, 2);
    EXPECT_EQ(dots.halfHeight, 2);
}

TEST(GridLayout, OriginLabelAndAxisNames)
{
    ViewMapping m = Prepared(15);
    EXPECT_FALSE(PlanOriginLabel(m));
    m.grid.intervalMark = true;
    const std::optional<TTextPlan> o = PlanOriginLabel(m);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->text, QStringLiteral("O"));
    EXPECT_EQ(o->at, (TRealPoint{-m.grid.markExtent.x, -m.grid.markExtent.y}));
    EXPECT_EQ(o->hAlign, -1);
    EXPECT_EQ(o->vAlign, -1);
    // Numbers on the frame suppress the label at the origin.
    m.grid.numberFlags = 4;
    EXPECT_FALSE(PlanOriginLabel(m));

    m.grid.numberFlags = 0;
    EXPECT_FALSE(PlanAxisName(m, PlotAxis::X));   // names off
    m.grid.labelsOn = true;
    m.grid.axesOn = true;
    std::optional<TTextPlan> x = PlanAxisName(m, PlotAxis::X);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->text, QStringLiteral("x"));
    EXPECT_EQ(x->vAlign, -1);   // below the axis while x numbers are off
    EXPECT_LT(x->at.y, 0);
    // The name is anchored four pixels inside the right edge, at 4.9.
    EXPECT_NEAR(static_cast<double>(x->at.x), 5 - 4 * 0.025, 1e-15);
    m.grid.numberFlags = 3;
    x = PlanAxisName(m, PlotAxis::X);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->vAlign, 1);    // above it when the numbers are below
    EXPECT_GT(x->at.y, 0);
    const std::optional<TTextPlan> y = PlanAxisName(m, PlotAxis::Y);
    ASSERT_TRUE(y);
    EXPECT_EQ(y->text, QStringLiteral("y"));
    EXPECT_EQ(y->hAlign, 1);
    EXPECT_NEAR(static_cast<double>(y->at.y), static_cast<double>(m.worldWindow.d - 2 * m.worldPerPixel.y), 1e-15);

    // A window entirely right of the origin: the y name right of the axis is not drawn.
    ASSERT_TRUE(m.SetViewCentre({10, 0}, 5));
    EXPECT_FALSE(PlanAxisName(m, PlotAxis::Y));
}

TEST(GridLayout, FrameAndPenWidths)
{
    ViewMapping m = Prepared(15);
    TRealBox frame = PlanWindowFrame(m);
    // The frame lies one pixel outside the window, so that it does not cover the drawing area.
    EXPECT_NEAR(static_cast<double>(frame.a), -5.025, 1e-15);
    EXPECT_NEAR(static_cast<double>(frame.b), 5.025, 1e-15);
    EXPECT_NEAR(static_cast<double>(frame.d - m.worldWindow.d), static_cast<double>(m.worldPerPixel.y), 1e-15);
    m.scaledOutput = true;
    m.outputScale = 3;
    frame = PlanWindowFrame(m);
    // The margin grows with the output scale: 3 * 0.025 = 0.075.
    EXPECT_NEAR(static_cast<double>(frame.a), -5.075, 1e-15);

    struct Case {
        bool printing;
        int32_t scale;
        int16_t gridScreen, gridPrint;
        TGridPenWidths expected;
    };
    // The expected widths are axis, main and minor. The main width is the screen or print setting
    // times the scale, and the minor pen is one thinner where the main width exceeds 1: 1 * 3
    // gives 3 and 2. The axis keeps at least width 1 even when the grid width is 0.
    const Case cases[] = {
        {false, 1, 1, 2, {1, 1, 1}},   // a main width of 1 keeps the minor pen at 1
        {true, 1, 1, 2, {2, 2, 1}},
        {false, 3, 1, 2, {3, 3, 2}},
        {false, 1, 0, 2, {1, 0, 0}},   // width 0 from command 150: never a negative pen
    };
    for (const Case &c : cases) {
        ViewMapping p = Prepared(15);
        p.printing = c.printing;
        p.scaledOutput = c.scale != 1;
        p.outputScale = c.scale;
        p.style.gridWidthScreen = c.gridScreen;
        p.style.gridWidthPrint = c.gridPrint;
        const TGridPenWidths w = GridPenWidths(p);
        EXPECT_EQ(w.axis, c.expected.axis);
        EXPECT_EQ(w.main, c.expected.main);
        EXPECT_EQ(w.minor, c.expected.minor);
    }
}

TEST(GridLayout, PointSymbols)
{
    using Body = TSymbolShape::Body;
    // Right and bottom are exclusive: 10 + 2 + 1 = 13.
    const TPixelRect square{8, 18, 13, 23};   // half-size 2 about (10, 20): pixels 8..12, 18..22
    TSymbolShape s = PointSymbolShape(0, 10, 20, 2, 1);
    EXPECT_EQ(s.body, Body::Rectangle);
    EXPECT_EQ(s.box, square);
    s = PointSymbolShape(1, 10, 20, 2, 1);
    EXPECT_EQ(s.body, Body::Ellipse);
    EXPECT_EQ(s.box, square);
    s = PointSymbolShape(2, 10, 20, 2, 1);
    EXPECT_EQ(s.body, Body::Polygon);
    // Pixel rows count downwards, so 18 lies above the centre row 20.
    EXPECT_EQ(s.polygon.front(), (std::array<int32_t, 2>{10, 18}));   // pointing up
    s = PointSymbolShape(5, 10, 20, 2, 1);
    EXPECT_EQ(s.polygon.front(), (std::array<int32_t, 2>{8, 20}));    // pointing left
    s = PointSymbolShape(6, 10, 20, 2, 1);
    EXPECT_EQ(s.outline, square);
    // These strokes run to 23, the exclusive edge of the box. The cross without an outline, kind 9
    // below, ends at 22 instead.
    EXPECT_EQ(s.strokes, (std::vector<TPixelSegment>{{10, 18, 10, 23}, {8, 20, 13, 20}}));
    s = PointSymbolShape(9, 10, 20, 2, 1);
    EXPECT_FALSE(s.outline);
    EXPECT_EQ(s.strokes, (std::vector<TPixelSegment>{{10, 18, 10, 22}, {8, 20, 12, 20}}));
    s = PointSymbolShape(10, 10, 20, 2, 1);
    EXPECT_TRUE(s.outline);
    EXPECT_EQ(s.strokes.size(), 2u);
    s = PointSymbolShape(11, 10, 20, 2, 1);
    // The stroke is three times the half-size long, 6 pixels, and goes up. Kind 12 is its mirror
    // image downwards.
    EXPECT_EQ(s.strokes.front(), (TPixelSegment{10, 20, 10, 14}));
    s = PointSymbolShape(12, 10, 20, 2, 1);
    EXPECT_EQ(s.strokes.front(), (TPixelSegment{10, 20, 10, 26}));
    // The kinds run from 0 to 12. A number on either side yields an empty shape instead of a
    // failure.
    for (int kind : {-1, 13}) {
        s = PointSymbolShape(kind, 10, 20, 2, 1);
        EXPECT_EQ(s.body, Body::None);
        EXPECT_TRUE(s.strokes.empty());
        EXPECT_FALSE(s.outline);
    }
    s = PointSymbolShape(0, 10, 20, 2, 2.6L);   // printing: r = RoundToInt(5.2) = 5
    EXPECT_EQ(s.box, (TPixelRect{5, 15, 16, 26}));
    s = PointSymbolShape(11, 0, 0, 2, 1e30L);   // no overflow, whatever the scale
    // The sign is what matters: a wrapped integer could turn the upward stroke into a downward
    // one.
    EXPECT_LT(s.strokes.front().y1, 0);
}

TEST(GridLayout, PolarGridCirclesAndRays)
{
    ViewMapping m = Prepared(15);
    EXPECT_TRUE(PlanPolarGridFor(m).circles.empty());   // no polar flag
    // Axes and dots are off here, so the non-zero grid flags alone ask for the pass.
    EXPECT_TRUE(BackgroundPassNeeded(m));
    m.grid.gridFlags = 32;
    TPolarGrid polar = PlanPolarGridFor(m);
    // The corner (5, 3.75) is 6.25 away from the origin, so the circle of radius 6 still shows in
    // the corners.
    ASSERT_EQ(polar.circles.size(), 6u);   // radii 1..6 inside rmax 6.25
    for (const TPolarCircle &c : polar.circles)
        EXPECT_TRUE(c.full);
    // Radius 1 is 40 pixels at 0.025 per pixel. Around the centre pixel (200, 150) that gives
    // 160..240 and 110..190, with right and bottom exclusive.
    EXPECT_EQ(polar.circles[0].box, (TPixelRect{160, 110, 241, 191}));
    EXPECT_EQ(polar.rays.size(), static_cast<size_t>(polar.plan.lastRay - polar.plan.firstRay + 1));
    for (const TPolarRay &r : polar.rays) {
        EXPECT_EQ(r.from, (TRealPoint{0, 0}));
        EXPECT_TRUE(m.IsInView(r.to));
    }

    // The origin outside: arcs over the covered angles, rays only where they cross the window.
    ASSERT_TRUE(m.SetViewCentre({6, 6}, 2));
    polar = PlanPolarGridFor(m);
    ASSERT_FALSE(polar.circles.empty());
    for (const TPolarCircle &c : polar.circles) {
        EXPECT_FALSE(c.full);
        // The nearest corner, (4, 4.5), is about 6.02 from the origin and the farthest, (8, 7.5),
        // about 10.97. Circles at or beyond these limits would not cross the window.
        EXPECT_GT(c.radius, polar.plan.rmin);
        EXPECT_LT(c.radius, polar.plan.rmax);
    }
    // Seen from the origin, the window spans about 29.4 to 61.9 degrees.
    ASSERT_EQ(polar.rays.size(), 2u);   // window x 4..8, y 4.5..7.5: the rays at 30 and 60 degrees
    for (const TPolarRay &r : polar.rays) {
        EXPECT_TRUE(m.IsInView(r.from));
        EXPECT_TRUE(m.IsInView(r.to));
    }
    EXPECT_NEAR(static_cast<double>(polar.rays[0].to.y / polar.rays[0].to.x), std::tan(static_cast<double>(GeoPi) / 6), 1e-12);

    // Far from the origin: device positions saturate without overflow.
    ASSERT_TRUE(m.SetViewCentre({1e12L, 0}, 5));
    polar = PlanPolarGridFor(m);
    EXPECT_FALSE(polar.circles.empty());

    m.grid.gridFlags = 0;
    m.grid.axesOn = false;
    m.grid.dotsOn = false;
    EXPECT_FALSE(BackgroundPassNeeded(m));
}

TEST(GridLayout, PrintWidth)
{
    const ViewMapping m = Prepared(15);
    // A width that is set is returned unchanged. Zero means that none is set, and the width then
    // comes from the second argument, 5 for 0.5.
    EXPECT_EQ(m.PrintWidth(3, 0.5L), 3);
    EXPECT_EQ(m.PrintWidth(0, 0.5L), 5);
}
