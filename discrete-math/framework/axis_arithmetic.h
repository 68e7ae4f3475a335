#pragma once
// The arithmetic behind axes, grids and marks, kept apart from the drawing so the plot window only
// draws: axis number texts (decimal, with a suffix character, or as fractions of pi), line and pen
// widths, arrow heads, direction angles and the layout of the polar grid.

#include <cstdint>

#include <QString>

#include "framework/geometry.h"
#include "framework/shared_helpers.h"

namespace kest {

struct TGridSettings;

// Largest denominator of the pi fractions on the axes.
inline constexpr int32_t PiMaxDenominator = 100;

// A character code of the drawing (pi, suffix, minus) as the Windows-1251 character it stands for;
// a font slot that shows Symbol maps it further (112 "p" shows pi there). Only the low byte counts.
QChar CharFromCode(int code);

// Smallest-denominator approximation of r >= 0 by p/q with q <= denominator (the limit on entry): the
// first q whose q*r lies within 0.005 of an integer p, else the q with the smallest error; p/q reduced.
// Values too large for a fraction (1e15 and more) give q = 1 and p saturated at 9e18.
void ApproximateFraction(long double r, int64_t &numerator, int32_t &denominator);

// v as a multiple of pi: "" / "-" / p, then "\pi" (TeX) or the pi character, then "/q" when q > 1
// (pi/2 -> "p/2" with code 112, 0 -> "0p").
QString FormatPiMultiple(long double v, int32_t maxDenominator, int piChar, bool tex);

// Text of one axis number: digits mod 10 decimals (FormatFixed, width decimals + 2), the rounded
// integer for 0 decimals; pi fractions instead when piNumbers; suffixChar appended when digits >= 10.
QString FormatAxisNumber(long double v, int digits, bool piNumbers, int piChar, int suffixChar, bool tex);
// The same with the settings of axis 0 (x) or 1 (y).
QString FormatAxisNumber(const TGridSettings &grid, int axis, long double v, bool tex);

// Device width of the topics' lines: RoundToInt((horzRes (2 t + 1) - 1023) / 2048), at least 1, times
// outputScale (pass 1 outside scaled output).
int32_t LineWidthFor(int32_t horzRes, int32_t thickness, int32_t outputScale);
// Pen width: width, plus extraPrintWidth while printing, times outputScale (1 outside scaled output).
int32_t EffectivePenWidth(int32_t width, int32_t extraPrintWidth, bool printing, int32_t outputScale);

// Arrow head for a tip with direction d and length L, as offsets from the tip: base = -k d and the
// barbs base +- w (-d.y, d.x) with k = L / D and w = L (arrowLength / 2) / (aspect D), where D is the
// length of (d.x, d.y / aspect) (of d itself when aspect is within 1e-13 of 1). False for a direction
// shorter than 1e-13 or an aspect of 0 (no head then).
bool ArrowHeadPoints(TRealPoint d, long double length, long double aspect, long double arrowLength,
                     TRealPoint &base, TRealPoint &barb1, TRealPoint &barb2);

// Angle of (dx, dy) in (-pi, pi]; +pi/2 for |dx| < 1e-16 and dy >= 0, else -pi/2 there.
long double DirectionAngle(long double dx, long double dy);

// The polar grid of a world window about the origin: the directions the window covers, the distances
// of its points from the origin, which circles (radius i * step) and which rays (angle k * sector) to
// draw. Indices are 64-bit; a window far from the origin gives empty ranges (first > last).
struct TPolarGridPlan {
    bool originInside = false;
    bool fullTurn = false;          // the whole turn is covered: full circles instead of arcs
    long double angleFrom = 0;      // covered directions, counter-clockwise from angleFrom to angleTo
    long double angleTo = 0;
    long double rmin = 0;           // distances of the window's points from the origin
    long double rmax = 0;
    int64_t firstCircle = 1;        // circles i * step for i in [firstCircle, lastCircle] with rmin < r < rmax
    int64_t lastCircle = 0;
    long double sector = 0;         // 2 pi / sectors
    int64_t firstRay = 1;           // rays at k * sector for k in [firstRay, lastRay]
    int64_t lastRay = 0;
};
// axesKind 0, 2 or 4 adds the ray along the positive x axis (k = 0) when the first ray would be 1.
// A window left of the origin that crosses the negative x axis covers angles around pi (from below pi
// to beyond it), not the complement. A step or sector count that is not positive gives no circles or rays.
TPolarGridPlan PlanPolarGrid(const TRealBox &window, long double step, int32_t sectors, int32_t axesKind);

}  // namespace kest
