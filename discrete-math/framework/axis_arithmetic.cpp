/*
 * Turns plot values into label text, line widths, arrow offsets and polar-grid index ranges. The
 * label functions form a chain: the overload taking grid settings picks one axis and calls the
 * general one, which formats a decimal or goes through the pi formatter to the fraction search.
 * The polar planner takes its corner angles from the direction helper. No state is kept between
 * calls.
 */
#include "framework/axis_arithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "framework/document_codec.h"
#include "framework/text_helpers.h"
#include "framework/view_mapping.h"

namespace kest {

namespace {

// A polar grid with more circles or rays than this is not drawn (the step is far too fine for it).
constexpr int64_t MaxPolarItems = 10000;
// Applies to q * r, not to r itself, so the error allowed in p/q shrinks as q grows.
constexpr long double FractionTolerance = 0.5L / 100;
constexpr long double MaxFractionValue = 1e15L;

}  // namespace

QChar CharFromCode(int code)
{
    const QString text = DecodeCp1251(QByteArray(1, static_cast<char>(static_cast<uint8_t>(code & 0xFF))));
    return text.isEmpty() ? QChar(u'?') : text.at(0);
}

void ApproximateFraction(long double r, int64_t &numerator, int32_t &denominator)
{
    // The negated comparison also sends NaN here, which becomes 0/1. Infinity is cut to a value
    // that fits int64_t.
    if (!(r < MaxFractionValue)) {
        numerator = std::isnan(r) ? 0 : static_cast<int64_t>(std::min(r, 9e18L));
        denominator = 1;
        return;
    }
    const int32_t limit = std::max(1, denominator);
    int32_t bestQ = 1;
    // Starts above the largest possible distance to an integer, 0.5, so q = 1 sets it whenever it
    // is not accepted at once.
    long double bestError = 2;
    // For r = 0.333 the errors are 0.333 at q = 1, 0.334 at q = 2 and 0.001 at q = 3, so the
    // search stops there with 1/3.
    for (int32_t q = 1; q <= limit; ++q) {
        const long double scaled = q * r;
        const long double error = std::fabs(scaled - std::nearbyint(scaled));
        if (error < FractionTolerance) {
            bestQ = q;
            break;
        }
        if (error < bestError) {
            bestError = error;
            bestQ = q;
        }
    }
    int64_t p = static_cast<int64_t>(std::nearbyint(bestQ * r));
    int64_t q = bestQ;
    const int64_t g = std::gcd(p, q);
    if (g > 1) {
        p /= g;
        q /= g;
    }
    numerator = p;
    denominator = static_cast<int32_t>(q);
}

QString FormatPiMultiple(long double v, int32_t maxDenominator, int piChar, bool tex)
{
    int64_t p = 0;
    int32_t q = maxDenominator;
    // q carries the limit in and the denominator out. The search works on the magnitude, so the
    // sign goes back onto p afterwards: -pi/2 gives p = -1 and q = 2.
    ApproximateFraction(std::fabs(v / GeoPi), p, q);
    if (v < 0)
        p = -p;
    QString text;
    if (p == -1)
        text = QStringLiteral("-");
    else if (p != 1)
        text = QString::number(p);
    if (tex)
        text += QStringLiteral("\\pi");
    else
        text += CharFromCode(piChar);
    if (q > 1)
        text += QLatin1Char('/') + QString::number(q);
    return text;
}

QString FormatAxisNumber(long double v, int digits, bool piNumbers, int piChar, int suffixChar, bool tex)
{
    QString text;
    if (piNumbers) {
        text = FormatPiMultiple(v, PiMaxDenominator, piChar, tex);
    } else {
        // With digits = 12, d is 2, the field width is 4 and the suffix is appended below.
        const int d = digits % 10;
        text = d > 0 ? FormatFixed(v, d + 2, d) : QString::number(RoundToInt(v));
    }
    if (digits >= 10)
        text += CharFromCode(suffixChar);
    return text;
}

QString FormatAxisNumber(const TGridSettings &grid, int axis, long double v, bool tex)
{
    // An axis value other than 0 selects the y settings.
    const int i = axis == 0 ? 0 : 1;
    return FormatAxisNumber(v, grid.numberDigits[i], grid.piNumbers[i], grid.piChar, grid.suffixChar, tex);
}

int32_t LineWidthFor(int32_t horzRes, int32_t thickness, int32_t outputScale)
{
    // At horzRes 1024, thickness 1 gives 2049 / 2048, so 1, and thickness 2 gives 4097 / 2048, so
    // 2. Thickness 0 rounds to 0 and is lifted to 1.
    const long double w = (static_cast<long double>(horzRes) * (2.0L * thickness + 1) - 1023) / 2048;
    return std::max(1, RoundToInt(w)) * std::max(1, outputScale);
}

int32_t EffectivePenWidth(int32_t width, int32_t extraPrintWidth, bool printing, int32_t outputScale)
{
    return (width + (printing ? extraPrintWidth : 0)) * std::max(1, outputScale);
}

bool ArrowHeadPoints(TRealPoint d, long double length, long double aspect, long double arrowLength,
                     TRealPoint &base, TRealPoint &barb1, TRealPoint &barb2)
{
    if (aspect == 0 || !std::isfinite(aspect))
        return false;
    const long double my = std::fabs(aspect - 1) <= 1e-13L ? d.y : d.y / aspect;
    const long double s = d.x * d.x + my * my;
    // A tiny squared length counts as zero, and the negated test below also rejects NaN. The
    // divisions by D are then not reached and the three output points stay as they were.
    const long double D = s < GeoZeroSquare ? 0 : std::sqrt(s);
    if (!(D >= 1e-13L))
        return false;
    // For d = (3, 4), length 10, aspect 1 and arrowLength 1: D = 5, k = 2, w = 1, so base is (-6,
    // -8) and the barbs are (-10, -5) and (-2, -11).
    const long double k = length / D;
    const long double w = length * (arrowLength * 0.5L) / (aspect * D);
    base = {-k * d.x, -k * d.y};
    barb1 = {base.x + w * -d.y, base.y + w * d.x};
    barb2 = {base.x - w * -d.y, base.y - w * d.x};
    return true;
}

long double DirectionAngle(long double dx, long double dy)
{
    // Near-vertical directions are settled first, because the quotient below would divide by
    // almost zero.
    if (std::fabs(dx) < GeoZero)
        return dy >= 0 ? GeoHalfPi : -GeoHalfPi;
    // atan covers only the right half-plane, so a negative dx needs half a turn more: (-1, 1)
    // gives -pi/4, then 3 pi/4.
    long double a = std::atan(dy / dx);
    if (dx < 0)
        a += dy >= 0 ? GeoPi : -GeoPi;
    return a;
}

TPolarGridPlan PlanPolarGrid(const TRealBox &window, long double step, int32_t sectors, int32_t axesKind)
{
    TPolarGridPlan plan;
    const long double xmin = window.a, xmax = window.b, ymin = window.c, ymax = window.d;
    plan.originInside = PointInBox({0, 0}, window);
    const std::array<TRealPoint, 4> corners{{{xmin, ymin}, {xmax, ymin}, {xmax, ymax}, {xmin, ymax}}};
    if (plan.originInside) {
        plan.angleFrom = 0;
        plan.angleTo = 2 * GeoPi;
        plan.rmin = 0;
    } else {
        // Left of the origin across the negative x axis the corner angles jump from pi to -pi; lifting
        // the negative ones by 2 pi keeps the covered directions one interval around pi.
        const bool acrossNegativeX = xmax < 0 && ymin < 0 && ymax >= 0;
        // These limits lie outside the range of the corner angles, so the first corner replaces
        // both.
        plan.angleFrom = 4 * GeoPi;
        plan.angleTo = -4 * GeoPi;
        for (const TRealPoint &c : corners) {
            long double a = DirectionAngle(c.x, c.y);
            if (acrossNegativeX && a < 0)
                a += 2 * GeoPi;
            plan.angleFrom = std::min(plan.angleFrom, a);
            plan.angleTo = std::max(plan.angleTo, a);
        }
        // dx and dy are the gaps between the origin and the box along each axis, 0 where the box
        // spans it. A box with x from 3 to 6 and y from 4 to 8 gives rmin = 5.
        const long double dx = xmin > 0 ? xmin : (xmax < 0 ? -xmax : 0);
        const long double dy = ymin > 0 ? ymin : (ymax < 0 ? -ymax : 0);
        plan.rmin = std::sqrt(dx * dx + dy * dy);
    }
    plan.fullTurn = std::fabs(plan.angleTo - plan.angleFrom - 2 * GeoPi) <= GeoZero;
    for (const TRealPoint &c : corners)
        plan.rmax = std::max(plan.rmax, std::sqrt(c.x * c.x + c.y * c.y));

    // The limits are tested before the casts, since converting a non-finite or too large value to
    // int64_t is undefined. A rejected range becomes the empty 1 to 0.
    const auto range = [](long double from, long double to, int64_t &first, int64_t &last) {
        if (!std::isfinite(from) || !std::isfinite(to) || to - from > MaxPolarItems ||
            std::fabs(from) > 9e18L || std::fabs(to) > 9e18L) {
            first = 1;
            last = 0;
            return;
        }
        first = static_cast<int64_t>(from);
        last = static_cast<int64_t>(to);
    };
    if (step > 0) {
        // With rmin 5, rmax 10 and step 2 this gives circles 3 to 6. Circle 6 has radius 12, so
        // whoever draws them must still compare each radius with rmax.
        range(std::floor(plan.rmin / step) + 1, std::floor(plan.rmax / step) + 1, plan.firstCircle,
              plan.lastCircle);
    }
    if (sectors > 0) {
        plan.sector = 2 * GeoPi / sectors;
        const long double to = plan.fullTurn ? 2 * GeoPi : plan.angleTo;
        range(std::floor(plan.angleFrom / plan.sector) + 1, std::floor(to / plan.sector), plan.firstRay,
              plan.lastRay);
        if (plan.firstRay == 1 && plan.lastRay >= 0 && (axesKind == 0 || axesKind == 2 || axesKind == 4))
            plan.firstRay = 0;
    }
    return plan;
}

}  // namespace kest
