/*
 * Works out the geometry of a plot's background from a const ViewMapping and returns it by value,
 * so the functions share no state. The planners for lines, dots, axes, numbers and names first
 * test their switches in the grid settings and return an empty result when their part is off.
 * Rectangular positions are tick index times step plus origin, and PlanAxis and PlanAxisNumbers
 * take their index ranges from the same helpers, which keeps numbers beside their marks.
 * PointSymbolShape stands apart: it works in device pixels and needs no mapping.
 */
#include "framework/grid_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/axis_arithmetic.h"
#include "framework/text_helpers.h"

namespace kest {

namespace {

// Index times step plus origin can miss zero by rounding, as 3 * 0.1 - 0.3 may, so a tick this
// close to zero counts as the origin. The distance is absolute, in world units, and does not grow
// with the step.
constexpr long double OriginTolerance = 1e-13L;
constexpr long double EdgeInset = 0.002L;        // grid lines and axes stop this fraction of a half size short
constexpr int32_t LabelGap = 4;                  // pixels between a number or name and its axis
constexpr int32_t MaxSymbolHalfSize = 100000;

bool QuadrantOnly(const TGridSettings &g) { return g.gridFlags % 32 == 17; }

// The factor counts only for scaled output and is raised to at least 1, so a 0 cannot shrink pen
// widths or pixel offsets to nothing.
int32_t OutputScale(const ViewMapping &m) { return m.scaledOutput ? std::max(1, m.outputScale) : 1; }

// Whether the axis is drawn: axes on, its line inside the window and the kind showing it.
bool AxisShown(const ViewMapping &m, PlotAxis axis)
{
    const TGridSettings &g = m.grid;
    if (!g.axesOn)
        return false;
    // Only the success of the checked conversion matters; the pixel is dropped. The x axis is the
    // line y = 0, so it is world y 0 that must map into the window, and the reverse for the y
    // axis.
    int32_t pixel = 0;
    if (axis == PlotAxis::X)
        return m.WorldYToPixelChecked(0, pixel) && (g.axesKind == 1 || g.axesKind == 3 || g.axesKind == 4);
    return m.WorldXToPixelChecked(0, pixel) && (g.axesKind == 2 || g.axesKind == 3 || g.axesKind == 4);
}

// First tick index of an axis's marks and numbers: quadrant I alone starts at 0, the polar x axis at 1.
int64_t FirstIndex(const ViewMapping &m, PlotAxis axis)
{
    const TGridSettings &g = m.grid;
    int64_t first = g.tickRange[axis == PlotAxis::X ? FirstX : FirstY];
    if (first < 0 && QuadrantOnly(g))
        first = 0;
    if (first < 0 && axis == PlotAxis::X && g.axesKind == 4)
        first = 1;
    return first;
}

int64_t LastIndex(const ViewMapping &m, PlotAxis axis)
{
    return m.grid.tickRange[axis == PlotAxis::X ? LastX : LastY];
}

// The difference is one less than the number of ticks, so 100001 ticks still pass. A reversed
// range gives a negative difference and passes too; the tick loops of PlanAxis and PlanAxisNumbers
// then make no rounds.
bool TooMany(int64_t first, int64_t last) { return last - first > MaxGridItems; }

// One pixel beyond a rounded device position, which may already sit at the saturated end.
int32_t PixelBeyond(int32_t v) { return v < INT32_MAX ? v + 1 : v; }

}  // namespace

std::vector<TGridLine> PlanGridLines(const ViewMapping &m)
{
    std::vector<TGridLine> lines;
    const TGridSettings &g = m.grid;
    if ((g.gridFlags & 16) == 0)
        return lines;
    const bool q1 = g.gridFlags & 1, q2 = g.gridFlags & 2, q3 = g.gridFlags & 4, q4 = g.gridFlags & 8;
    const TRealBox &w = m.worldWindow;
    const int64_t firstX = g.tickRange[FirstX], lastX = g.tickRange[LastX];
    const int64_t firstY = g.tickRange[FirstY], lastY = g.tickRange[LastY];
    if (TooMany(firstX, lastX) || TooMany(firstY, lastY))
        return lines;
    // With a frequency of 5, ticks -5, 0 and 5 are main lines and the rest minor. Negative indices
    // work because only a remainder of zero is tested, whatever its sign. Frequencies below 2 make
    // no line minor, and the test on f also keeps a 0 out of the modulo.
    const auto minor = [&](int64_t i, int axis) {
        const int16_t f = g.labelFrequency[axis];
        return !m.printing && f >= 2 && i % f != 0;
    };

    // With a window from -10 to 10 and a half size of 10, the lines run from -9.98 to 9.98.
    const long double left = w.a + EdgeInset * m.halfSize.x;
    const long double right = w.b - EdgeInset * m.halfSize.x;
    const long double bottom = w.c + EdgeInset * m.halfSize.y;
    const long double top = w.d - EdgeInset * m.halfSize.y;
    // The lines at ticks from..to of one axis (x ticks give vertical lines), each over the low and/or
    // high half of the other axis (else to its origin).
    const auto atTicks = [&](PlotAxis axis, int64_t from, int64_t to, bool lowOn, bool highOn) {
        const bool x = axis == PlotAxis::X;
        const long double step = x ? g.tickStep.x : g.tickStep.y;
        const long double origin = x ? g.tickOrigin.x : g.tickOrigin.y;
        // A half that is switched off ends the line at world 0, the other axis, and not at
        // tickOrigin, which only shifts the tick positions.
        const long double start = lowOn ? (x ? bottom : left) : 0;
        const long double end = highOn ? (x ? top : right) : 0;
        for (int64_t i = from; i <= to; ++i) {
            const long double v = i * step + origin;
            // The comparison is strict, so a line lying exactly on the window's left or bottom
            // edge is left out. There is no matching test at the upper end, where the index range
            // sets the limit.
            if (x && v > w.a)
                lines.push_back({{v, start}, {v, end}, minor(i, 0)});
            else if (!x && v > w.c)
                lines.push_back({{start, v}, {end, v}, minor(i, 1)});
        }
    };
    if ((q3 || q4) && firstY < 0)
        atTicks(PlotAxis::Y, firstY, 0, q3, q4);
    if ((q2 || q1) && lastY >= 1)
        atTicks(PlotAxis::Y, 0, lastY, q2, q1);
    if ((q3 || q2) && firstX < 0)
        atTicks(PlotAxis::X, firstX, 0, q3, q2);
    if ((q4 || q1) && lastX >= 1)
        atTicks(PlotAxis::X, 0, lastX, q4, q1);
    return lines;
}

TGridDots PlanGridDots(const ViewMapping &m)
{
    TGridDots dots;
    const TGridSettings &g = m.grid;
    if (!g.dotsOn)
        return dots;
    const TRealPoint u = m.worldPerPixel;
    const TRealPoint s = m.pixelsPerUnit;
    // A dotSize of 5 with 0.01 world units per pixel and 100 pixels per unit gives 2.5, cut to 2.
    // The sizes are set before the range check, so they are filled in even when no nodes are
    // returned.
    dots.halfWidth = static_cast<int32_t>(std::trunc(std::fabs(g.dotSize * 0.5L * u.x) * s.x));
    dots.halfHeight = static_cast<int32_t>(std::trunc(std::fabs(g.dotSize * 0.5L * u.y) * s.y));
    const int64_t firstX = g.tickRange[FirstX], lastX = g.tickRange[LastX];
    const int64_t firstY = g.tickRange[FirstY], lastY = g.tickRange[LastY];
    // Reversed ranges must be caught before the product, since two negative counts would multiply
    // to a positive one. The limit applies to the crossings, so 400 by 250 ticks still pass and
    // 401 by 250 do not.
    if (lastX < firstX || lastY < firstY || (lastX - firstX + 1) * (lastY - firstY + 1) > MaxGridItems)
        return dots;
    const TRealBox &w = m.worldWindow;
    for (int64_t j = firstY; j <= lastY; ++j) {
        const long double y = j * g.tickStep.y + g.tickOrigin.y;
        // Rows on the top or bottom edge are dropped, whereas the column test below keeps nodes on
        // the left and right edges.
        if (!(w.c < y && y < w.d))
            continue;
        for (int64_t i = firstX; i <= lastX; ++i) {
            const long double x = i * g.tickStep.x + g.tickOrigin.x;
            if (w.a <= x && x <= w.b)
                dots.nodes.push_back({x, y});
        }
    }
    return dots;
}

TAxisPlan PlanAxis(const ViewMapping &m, PlotAxis axis)
{
    TAxisPlan plan;
    if (!AxisShown(m, axis))
        return plan;
    plan.drawn = true;
    const TGridSettings &g = m.grid;
    const TRealBox &w = m.worldWindow;
    const bool isX = axis == PlotAxis::X;
    const long double low = isX ? w.a + EdgeInset * m.halfSize.x : w.c + EdgeInset * m.halfSize.y;
    const long double high = isX ? w.b - EdgeInset * m.halfSize.x : w.d - EdgeInset * m.halfSize.y;
    const bool fromOrigin = QuadrantOnly(g) || (isX && g.axesKind == 4);
    // The line is cut back to the origin only if the window reaches below it; a window from 2 to 8
    // keeps its own inset low end.
    const long double start = fromOrigin && low < 0 ? 0 : low;
    plan.from = isX ? TRealPoint{start, 0} : TRealPoint{0, start};
    plan.to = isX ? TRealPoint{high, 0} : TRealPoint{0, high};

    if (g.arrowsOn) {
        // One output pixel in world units, taken along the axis, so the tip stays just inside the
        // end of the line.
        const long double inset = (isX ? m.worldPerPixel.x : m.worldPerPixel.y) * OutputScale(m);
        const TRealPoint tip = isX ? TRealPoint{high - inset, 0} : TRealPoint{0, high - inset};
        const long double L = g.minorMarkLength;
        const TRealPoint direction = isX ? TRealPoint{L, 0} : TRealPoint{0, L};
        TRealPoint base, barb1, barb2;
        // The barbs come back as offsets and are added to the tip. If no head can be computed the
        // arrow flag stays false, but the axis line planned above remains.
        if (ArrowHeadPoints(direction, L, m.aspect, m.style.arrowLength, base, barb1, barb2)) {
            plan.arrow = true;
            plan.head = {tip, TRealPoint{tip.x + barb1.x, tip.y + barb1.y}, TRealPoint{tip.x + barb2.x, tip.y + barb2.y}};
        }
    }

    if (g.marksOn) {
        // Marks stand across their axis, so the x axis takes the y extent and the y scale: 0.125
        // units at 50 pixels per unit gives 6.25, cut to 6.
        plan.tickHalfPixels = static_cast<int32_t>(
            isX ? std::trunc(std::fabs(g.markExtent.y) * m.pixelsPerUnit.y)
                : std::trunc(std::fabs(g.markExtent.x) * m.pixelsPerUnit.x));
        const int64_t first = FirstIndex(m, axis);
        const int64_t last = LastIndex(m, axis);
        const long double step = isX ? g.tickStep.x : g.tickStep.y;
        const long double origin = isX ? g.tickOrigin.x : g.tickOrigin.y;
        // Kinds 1 and 2 show a single axis, which then keeps its mark at zero. When both axes are
        // shown the crossing axis already marks that place.
        const bool keepZero = g.axesKind == (isX ? 1 : 2);
        // An oversized range costs only the marks; the axis line and its arrow are still returned.
        if (!TooMany(first, last)) {
            for (int64_t i = first; i <= last; ++i) {
                const long double v = i * step + origin;
                if (std::fabs(v) <= OriginTolerance && !keepZero)
                    continue;
                plan.ticks.push_back(v);
            }
        }
    }
    return plan;
}

std::vector<TAxisNumber> PlanAxisNumbers(const ViewMapping &m, PlotAxis axis)
{
    std::vector<TAxisNumber> numbers;
    const TGridSettings &g = m.grid;
    const bool isX = axis == PlotAxis::X;
    if ((g.numberFlags & (isX ? 1 : 2)) == 0)
        return numbers;
    const bool onFrame = (g.numberFlags & 4) != 0;
    // Numbers on the frame do not need the axis, so they appear even when it is hidden or outside
    // the window.
    if (!AxisShown(m, axis) && !onFrame)
        return numbers;
    const PlotAxis other = isX ? PlotAxis::Y : PlotAxis::X;
    const bool skipOrigin = AxisShown(m, other) && g.marksOn;
    const int64_t first = FirstIndex(m, axis);
    const int64_t last = LastIndex(m, axis);
    if (TooMany(first, last))
        return numbers;
    // The floor of 1 keeps the modulo below from dividing by zero and makes an unset frequency
    // number every tick.
    const int16_t frequency = std::max<int16_t>(1, g.labelFrequency[isX ? 0 : 1]);
    const long double step = isX ? g.tickStep.x : g.tickStep.y;
    const long double origin = isX ? g.tickOrigin.x : g.tickOrigin.y;
    const long double gapX = LabelGap * m.worldPerPixel.x;
    const long double gapY = LabelGap * m.worldPerPixel.y;
    for (int64_t i = first; i <= last; ++i) {
        // Counting starts from tick 0 and not from the first visible tick, so with a frequency of
        // 5 and a start at -7 the numbers fall on -5, 0 and 5, the same ticks PlanGridLines treats
        // as main lines.
        if (i % frequency != 0)
            continue;
        const long double v = i * step + origin;
        if (std::fabs(v) <= OriginTolerance && skipOrigin)
            continue;
        // On the axis the text point lies beyond the tick marks plus the gap, on the negative
        // side; on the frame it lies one gap inside the window's low edge.
        TRealPoint at;
        if (isX)
            at = onFrame ? TRealPoint{v, m.worldWindow.c + gapY} : TRealPoint{v, -g.markExtent.y - gapY};
        else
            at = onFrame ? TRealPoint{m.worldWindow.a + gapX, v} : TRealPoint{-g.markExtent.x - gapX, v};
        numbers.push_back({v, at});
    }
    return numbers;
}

// Must choose by the same flag bit as PlanAxisNumbers: the gap there and the alignment here point
// the same way, and a mismatch would let the text grow back across the axis or the edge.
TNumberPlacement NumberPlacement(const ViewMapping &m, PlotAxis axis)
{
    const bool onFrame = (m.grid.numberFlags & 4) != 0;
    if (axis == PlotAxis::X)
        return onFrame ? TNumberPlacement{0, 1, "[b]"} : TNumberPlacement{0, -1, "[t]"};
    return onFrame ? TNumberPlacement{1, 0, "[l]"} : TNumberPlacement{-1, 0, "[r]"};
}

// The offset is the mark extent alone, without the label gap. Neither axesOn nor the window is
// consulted, so a label can be planned for an origin that is out of view.
std::optional<TTextPlan> PlanOriginLabel(const ViewMapping &m)
{
    const TGridSettings &g = m.grid;
    if (!g.intervalMark || (g.numberFlags & 4) != 0)
        return std::nullopt;
    return TTextPlan{QStringLiteral("O"), {-g.markExtent.x, -g.markExtent.y}, -1, -1, "[rt]"};
}

std::optional<TTextPlan> PlanAxisName(const ViewMapping &m, PlotAxis axis)
{
    const TGridSettings &g = m.grid;
    if (!g.labelsOn || !g.axesOn)
        return std::nullopt;
    const TRealBox &w = m.worldWindow;
    const TRealPoint u = m.worldPerPixel;
    const bool onFrame = (g.numberFlags & 4) != 0;
    if (axis == PlotAxis::X) {
        const long double x = w.b - LabelGap * u.x;
        // The name goes below the axis unless the numbers are there; numbers on the frame leave
        // that side free. With numbers along the axis it moves above.
        if ((g.numberFlags & 1) == 0 || onFrame) {
            // Drops the name when the whole window lies below the x axis, with Epsilon allowing
            // for an edge that should be exactly 0.
            if (!(w.d >= -Epsilon))
                return std::nullopt;
            return TTextPlan{g.axisLabels[0], {x, -g.markExtent.y - LabelGap * u.y}, -1, -1, "[t]"};
        }
        if (!(w.c <= Epsilon))
            return std::nullopt;
        return TTextPlan{g.axisLabels[0], {x, g.markExtent.y + LabelGap * u.y}, -1, 1, "[b]"};
    }
    const long double y = w.d - 2 * u.y;
    // The same choice turned sideways: left of the axis by default, right of it when the y numbers
    // occupy the left.
    if ((g.numberFlags & 2) == 0 || onFrame) {
        if (!(w.b >= -Epsilon))
            return std::nullopt;
        return TTextPlan{g.axisLabels[1], {-g.markExtent.x - LabelGap * u.x, y}, -1, -1, "[rt]"};
    }
    if (!(w.a <= -Epsilon))
        return std::nullopt;
    return TTextPlan{g.axisLabels[1], {g.markExtent.x + LabelGap * u.x, y}, 1, -1, "[lt]"};
}

// A cheap test that can say yes when nothing results: gridFlags of 1 names a quadrant without bit
// 16, so PlanGridLines still returns no lines.
bool BackgroundPassNeeded(const ViewMapping &m)
{
    return m.grid.axesOn || m.grid.dotsOn || m.grid.gridFlags != 0;
}

TPolarGrid PlanPolarGridFor(const ViewMapping &m)
{
    TPolarGrid polar;
    const TGridSettings &g = m.grid;
    if ((g.gridFlags & 32) == 0)
        return polar;
    polar.plan = PlanPolarGrid(m.worldWindow, g.tickStep.x, g.polarSectors, g.axesKind);
    const TPolarGridPlan &p = polar.plan;
    // Circles at exactly rmin or rmax are left out. The x step alone spaces the radii, and
    // tickOrigin plays no part because the circles are centred on world 0.
    for (int64_t i = p.firstCircle; i <= p.lastCircle; ++i) {
        const long double r = i * g.tickStep.x;
        if (!(p.rmin < r && r < p.rmax))
            continue;
        // Device y grows downwards, so world y = r gives the top of the box and -r the bottom.
        const TPixelRect box{RoundToInt(m.WorldXToDevice(-r)), RoundToInt(m.WorldYToDevice(r)),
                             PixelBeyond(RoundToInt(m.WorldXToDevice(r))), PixelBeyond(RoundToInt(m.WorldYToDevice(-r)))};
        polar.circles.push_back({r, box, p.fullTurn});
    }
    const TRealPoint u = m.worldPerPixel;
    const TRealBox &w = m.worldWindow;
    for (int64_t k = p.firstRay; k <= p.lastRay; ++k) {
        TRealPoint from{0, 0};
        TRealPoint to{p.rmax * std::cos(k * p.sector), p.rmax * std::sin(k * p.sector)};
        // Clipping changes both end points in place, so a stored ray starts at the window's edge
        // when the origin lies outside. Rays that miss the shrunken window are dropped.
        if (ViewMapping::ClipSegmentToBox(w.a + u.x, w.b - u.x, w.c + u.y, w.d - u.y, from, to, false))
            polar.rays.push_back({from, to});
    }
    return polar;
}

// With 0.01 units per pixel and a scale of 3, a window from -5 to 5 gets a frame from -5.03 to
// 5.03.
TRealBox PlanWindowFrame(const ViewMapping &m)
{
    const int32_t scale = OutputScale(m);
    const long double ux = m.worldPerPixel.x * scale;
    const long double uy = m.worldPerPixel.y * scale;
    const TRealBox &w = m.worldWindow;
    return {w.a - ux, w.b + ux, w.c - uy, w.d + uy};
}

TGridPenWidths GridPenWidths(const ViewMapping &m)
{
    const int32_t scale = OutputScale(m);
    const TPlotStyle &s = m.style;
    TGridPenWidths w;
    w.axis = (m.printing ? s.axisWidthPrint : s.axisWidthScreen) * scale;
    w.main = (m.printing ? s.gridWidthPrint : s.gridWidthScreen) * scale;
    // Taken from the scaled width: a style width of 1 at scale 3 gives main 3 and minor 2. A main
    // width of 0 would give -1 and is raised to 0.
    w.minor = std::max(0, w.main == 1 ? 1 : w.main - 1);
    return w;
}

TSymbolShape PointSymbolShape(int kind, int32_t x, int32_t y, int32_t r, long double printScale)
{
    // Scaling comes before the clamp, so the limit holds for the final size; r = 3 at 2.4 gives 7.
    if (printScale != 1)
        r = RoundToInt(r * printScale);
    // Keeps x + 3r and friends inside 32 bits whatever the scale.
    r = std::clamp(r, -MaxSymbolHalfSize, MaxSymbolHalfSize);
    TSymbolShape shape;
    // The added 1 makes up for the exclusive edges: x = 10 and r = 3 give 7 to 14, which covers
    // the seven pixels 7 to 13.
    const TPixelRect square{x - r, y - r, x + r + 1, y + r + 1};
    const auto diagonals = [&] {
        shape.strokes.push_back({x - r, y - r, x + r + 1, y + r + 1});
        // This stroke runs leftwards, so its undrawn end lies one pixel further left: from (13, 7)
        // to (6, 14) the last pixel drawn is (7, 13).
        shape.strokes.push_back({x + r, y - r, x - r - 1, y + r + 1});
    };
    switch (kind) {
    case 0:
        shape.body = TSymbolShape::Body::Rectangle;
        shape.box = square;
        break;
    case 1:
        shape.body = TSymbolShape::Body::Ellipse;
        shape.box = square;
        break;
    case 2:
        shape.body = TSymbolShape::Body::Polygon;
        // Corners are plain points without the extra pixel of the boxes. The apex at y - r is on
        // top because y grows downwards.
        shape.polygon = {{x, y - r}, {x + r, y + r}, {x - r, y + r}};
        break;
    case 3:
        shape.body = TSymbolShape::Body::Polygon;
        shape.polygon = {{x, y + r}, {x - r, y - r}, {x + r, y - r}};
        break;
    case 4:
        shape.body = TSymbolShape::Body::Polygon;
        shape.polygon = {{x + r, y}, {x - r, y - r}, {x - r, y + r}};
        break;
    case 5:
        shape.body = TSymbolShape::Body::Polygon;
        shape.polygon = {{x - r, y}, {x + r, y - r}, {x + r, y + r}};
        break;
    case 6:
        shape.outline = square;
        shape.strokes = {{x, y - r, x, y + r + 1}, {x - r, y, x + r + 1, y}};
        break;
    case 7:
        shape.outline = square;
        break;
    case 8:
        diagonals();
        break;
    case 9:
        // These strokes stop at x + r and y + r, whose pixels are not drawn, so with r = 3 the
        // plus covers x - 3 to x + 2; the one in kind 6 reaches a pixel further.
        shape.strokes = {{x, y - r, x, y + r}, {x - r, y, x + r, y}};
        break;
    case 10:
        shape.outline = square;
        diagonals();
        break;
    case 11:
        // All three strokes start at the point itself, so the symbol rises from it and is not
        // centred on it; r = 4 puts the stem's end 12 pixels above.
        shape.strokes = {{x, y, x, y - 3 * r}, {x, y, x - r, y - r}, {x, y, x + r, y - r}};
        break;
    case 12:
        shape.strokes = {{x, y, x, y + 3 * r}, {x, y, x - r, y + r}, {x, y, x + r, y + r}};
        break;
    default:
        break;
    }
    return shape;
}

}  // namespace kest
