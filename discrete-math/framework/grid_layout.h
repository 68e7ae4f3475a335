#pragma once
// What the background and foreground passes of a plot window draw, as world geometry computed from
// its ViewMapping: rectangular grid lines with their quadrant rules, grid nodes, the axes with arrow
// heads and tick marks, the positions of the axis numbers, the origin label and the axis names.
// The window (or an export writer) only turns these into pixels or text. Run PrepareGrid first:
// everything here walks the tick indices of grid.tickRange.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "framework/axis_arithmetic.h"
#include "framework/view_mapping.h"

namespace kest {

// Axis 0 is x, axis 1 is y.
enum class PlotAxis { X = 0, Y = 1 };

// Grids with more lines or nodes than this are skipped (only a tick range from a failed step
// adjustment gets there).
inline constexpr int64_t MaxGridItems = 100000;

struct TGridLine {
    TRealPoint from;
    TRealPoint to;
    bool minor = false;   // an unlabelled tick's line (drawn with the minor pen, except when printing)
};
// The rectangular grid (gridFlags 16): horizontal lines first (indices first y..0 in quadrants III/IV,
// then 0..last y in II/I), then the vertical ones; a line whose quadrant on one side is off starts or
// ends at the other axis. Only lines above / right of the window's minimum are listed.
std::vector<TGridLine> PlanGridLines(const ViewMapping &m);

// Grid nodes (dotsOn): every tick crossing inside the window, and the crosses' half sizes in pixels.
struct TGridDots {
    std::vector<TRealPoint> nodes;
    int32_t halfWidth = 0;    // trunc(|dotSize / 2 * ux| * sx)
    int32_t halfHeight = 0;
};
TGridDots PlanGridDots(const ViewMapping &m);

struct TAxisPlan {
    bool drawn = false;       // axesOn, the axis line inside the window and axesKind showing it
    TRealPoint from;          // the axis line
    TRealPoint to;
    bool arrow = false;       // arrowsOn: a head at the positive end
    std::array<TRealPoint, 3> head{};   // tip, barb, barb (world); the tip one pixel inside the end
    std::vector<long double> ticks;     // positions along the axis (marksOn)
    int32_t tickHalfPixels = 0;         // l: a screen tick runs from a - l - 1 to a + l across the axis
};
TAxisPlan PlanAxis(const ViewMapping &m, PlotAxis axis);

struct TAxisNumber {
    long double value = 0;
    TRealPoint at;            // where the text is laid out (NumberPlacement's alignments)
};
// The numbers of one axis (numberFlags bit 1 / 2): every labelFrequency-th tick of a shown axis (or
// along the window's edge with bit 4), without the origin while the other axis is shown with marks.
std::vector<TAxisNumber> PlanAxisNumbers(const ViewMapping &m, PlotAxis axis);
// Alignments of an axis's numbers: x numbers hang 4 pixels below the axis (vAlign -1) or stand 4 pixels
// above the window's bottom edge (vAlign 1), centred; y numbers end 4 pixels left of the axis
// (hAlign -1) or start 4 pixels right of the left edge (hAlign 1), centred vertically. The 4 pixels
// are already in TAxisNumber::at.
struct TNumberPlacement {
    int hAlign = 0;
    int vAlign = 0;
    const char *texPlacement = "";   // PiCTeX placement
};
TNumberPlacement NumberPlacement(const ViewMapping &m, PlotAxis axis);

// A text at a world point with its alignments (see ViewMapping::LayoutTextAt).
struct TTextPlan {
    QString text;
    TRealPoint at;
    int hAlign = 0;
    int vAlign = 0;
    const char *texPlacement = "";
};
// "O" left of and below the origin when intervalMark is set and the numbers are not on the frame.
std::optional<TTextPlan> PlanOriginLabel(const ViewMapping &m);
// The axis name (axisLabels[0] / [1]) when labelsOn and axesOn, beside the positive end of its axis.
std::optional<TTextPlan> PlanAxisName(const ViewMapping &m, PlotAxis axis);

// Whether the background pass draws anything: axes, grid nodes or any grid flag.
bool BackgroundPassNeeded(const ViewMapping &m);

// The polar grid (gridFlags 32) of PlanPolarGrid in device terms: each circle with its radius, its box
// (right and bottom one pixel beyond the rounded device positions) and whether it is a full ellipse or
// an arc over the covered angles; each ray from the origin, clipped to the window shrunk by one pixel.
struct TPolarCircle {
    long double radius = 0;
    TPixelRect box;
    bool full = false;
};
struct TPolarRay {
    TRealPoint from;
    TRealPoint to;
};
struct TPolarGrid {
    TPolarGridPlan plan;
    std::vector<TPolarCircle> circles;
    std::vector<TPolarRay> rays;
};
TPolarGrid PlanPolarGridFor(const ViewMapping &m);

// The window frame: the world window widened by one pixel (times the output scale) on each side.
TRealBox PlanWindowFrame(const ViewMapping &m);

// Pen widths of the background pass: the axis pen, the main grid pen and the minor grid pen (main - 1,
// but 1 for a main width of 1, never below 0); print widths while printing, times the output scale.
struct TGridPenWidths {
    int32_t axis = 1;
    int32_t main = 1;
    int32_t minor = 1;
};
TGridPenWidths GridPenWidths(const ViewMapping &m);

// A device segment from (x0, y0) to (x1, y1); the end pixel is not drawn (as a line-to).
struct TPixelSegment {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    bool operator==(const TPixelSegment &) const = default;
};
// A point symbol in device pixels. Boxes have exclusive right and bottom edges (a square of half-size r
// covers x - r .. x + r); the body is filled with the brush and outlined with the pen, the outline box
// is drawn without fill, the strokes with the pen.
struct TSymbolShape {
    enum class Body { None, Rectangle, Ellipse, Polygon };
    Body body = Body::None;
    TPixelRect box;                                   // Rectangle and Ellipse
    std::vector<std::array<int32_t, 2>> polygon;      // Polygon corners
    std::optional<TPixelRect> outline;                // square outline (kinds 6, 7, 10)
    std::vector<TPixelSegment> strokes;
};
// Kinds 0 square, 1 circle, 2-5 triangles up, down, right, left, 6 plus in a square, 7 square outline,
// 8 diagonals, 9 plus, 10 square with diagonals, 11 stem up with two strokes, 12 the same downwards;
// other kinds give an empty shape. printScale (1 on the screen) scales r, rounded.
TSymbolShape PointSymbolShape(int kind, int32_t x, int32_t y, int32_t r, long double printScale);

}  // namespace kest
