/*
 * Computes point coordinates for a network in two ways: a fresh placement around an ellipse with
 * labels turned outward, and one in-place spring step driven by the adjacency lists. Both address
 * g.points from index 1 to count() and store rounded integers. The spring step takes its divisors
 * from one helper and passes each new coordinate through another that holds it in the box.
 */
#include "procedures/wizard_layouts.h"

#include "model/number_text.h"

#include <cmath>
#include <numbers>

namespace zelt {

namespace {

constexpr int kLabelSouth = 4;
constexpr int kLabelEast = 6;
constexpr int kLabelWest = 2;

int roundedDistance(const tPointRecAttr &a, const tPointRecAttr &b)
{
    const double dx = double(a.x) - double(b.x);
    const double dy = double(a.y) - double(b.y);
    const int d = RoundHalfEven(std::sqrt(dx * dx + dy * dy));
    // The result is used as a divisor, so 0 must not come back; coincident points still exert no
    // force, as their coordinate differences are 0.
    return d == 0 ? 5 : d;
}

int keptInside(double value, int size)
{
    // With size 400, 392 becomes 395 while 390 stays.
    if (value > size - 10)
        return size - 5;
    if (value < 0)
        return 5;
    return int(value);
}

} // namespace

void PlaceCircular(GrafWithPtr &g, int rx, int ry)
{
    const int n = g.count();
    if (n == 0)
        return;
    // Point k sits at angle 2 pi (k - 1) / n: for n = 6 point 4 is the bottom, for n = 5 points 3
    // and 4 straddle it.
    const int h = n / 2 + 1;
    for (int i = 0; i < n; ++i) {
        tPointRecAttr &p = g.points[size_t(i + 1)];
        const double t = 2.0 * std::numbers::pi * i / n;
        p.x = RoundHalfEven(std::sin(t) * rx) + rx + 35;
        p.y = ry + 20 - RoundHalfEven(std::cos(t) * ry);
        p.z = 0;
    }
    for (int k = 2; k <= n; ++k) {
        const bool south = k == h || (n % 2 == 1 && k == h + 1);
        if (south)
            g.points[size_t(k)].labelPosition = kLabelSouth;
        else
            g.points[size_t(k)].labelPosition = k < h ? kLabelEast : kLabelWest;
    }
}

void RelaxPointsOnce(GrafWithPtr &g, int width, int height)
{
    const int n = g.count();
    for (int a = 1; a <= n; ++a) {
        tPointRecAttr &pa = g.points[size_t(a)];
        double fx = 0, fy = 0, rx = 0, ry = 0;
        for (const sp &node : g.lists[size_t(a)]) {
            const int t = node.target;
            if (t == a || !g.isPoint(t))
                continue;
            const tPointRecAttr &pt = g.points[size_t(t)];
            const int d = roundedDistance(pa, pt);
            fx += RoundHalfEven(30.0 * (d - 30) * (double(pa.x) - pt.x) / d);
            fy += RoundHalfEven(30.0 * (d - 30) * (double(pa.y) - pt.y) / d);
        }
        for (int j = 1; j <= n; ++j) {
            if (j == a)
                continue;
            const tPointRecAttr &pj = g.points[size_t(j)];
            const int d = roundedDistance(pa, pj);
            // The rounded factor is 0 beyond distance 100, so distant points do not repel.
            const int q = RoundHalfEven(50.0 / d);
            rx += q * (double(pa.x) - pj.x) / d;
            ry += q * (double(pa.y) - pj.y) / d;
        }
        pa.x = keptInside(double(pa.x) + RoundHalfEven(-5.0 * (fx - rx)), width);
        pa.y = keptInside(double(pa.y) + RoundHalfEven(-5.0 * (fy - ry)), height);
    }
}

} // namespace zelt
