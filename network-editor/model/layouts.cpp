/*
 * Computes point positions for drawing a network. The circular placement is a layout of its own
 * and also the start of the force-directed one, which takes its length scale from the average
 * edge, iterates on floating-point copies and writes the records once at the end. The single
 * relaxation pass is independent of both: it moves the records in place with its own forces and
 * keeps them inside a given area.
 */
#include "model/layouts.h"

#include "model/network_ops.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelt {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Coordinates written back stay well inside what the drawing and the files handle.
constexpr double kCoordinateLimit = 30000.0;

int clampedCoordinate(double v) { return RoundHalfEven(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)); }

// Label position codes (index into LabelPositionNames).
constexpr qint32 kLabelWest = 2;
constexpr qint32 kLabelSouth = 4;
constexpr qint32 kLabelEast = 6;

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

} // namespace

void PlaceCircular(GrafWithPtr &g, int rx, int ry)
{
    const int n = g.count();
    for (int i = 0; i < n; ++i) {
        const double t = 2.0 * kPi * i / n;
        tPointRecAttr &p = g.points[size_t(i + 1)];
        // Point 1 is at the top and the others follow clockwise. With rx = ry = 100 and n = 4,
        // point 1 is at (135, 20) and point 2 at (235, 120), so the ellipse keeps 35 free on the
        // left and 20 above.
        p.x = RoundHalfEven(std::sin(t) * rx) + rx + 35;
        p.y = ry + 20 - RoundHalfEven(std::cos(t) * ry);
        p.z = 0;
    }
    // h is the point opposite point 1. For n = 5 it is 3: points 3 and 4 share the bottom and get
    // south labels, 2 gets east and 5 west. Point 1 keeps the label position it had.
    const int h = n / 2 + 1;
    for (int k = 2; k <= n; ++k) {
        qint32 &label = g.points[size_t(k)].labelPosition;
        if (k == h || (n % 2 == 1 && k == h + 1))
            label = kLabelSouth;
        else
            label = k < h ? kLabelEast : kLabelWest;
    }
}

double AverageEdgeLength(const GrafWithPtr &g)
{
    const int edges = CountEdges(g);
    if (edges == 0)
        return 0.0;
    double sum = 0.0;
    for (int p = 1; p <= g.count(); ++p)
        for (const sp &node : g.lists[size_t(p)]) {
            const int q = node.target;
            // An undirected edge stands in both end points' lists, so it is measured only from its
            // lower end.
            if (g.isUndirected() && q < p)
                continue;
            const double dx = double(g.points[size_t(q)].x) - g.points[size_t(p)].x;
            const double dy = double(g.points[size_t(q)].y) - g.points[size_t(p)].y;
            sum += std::sqrt(dx * dx + dy * dy);
        }
    return sum / edges;
}

ForceLayoutResult ForceDirectedLayout(GrafWithPtr &g, const std::function<bool()> &pumpAndCheckStop,
                                      int iterationCap)
{
    ForceLayoutResult result;
    // Without edges the function returns before the circle is placed, so the points stay where
    // they are.
    if (CountEdges(g) == 0)
        return result;
    PlaceCircular(g, kLayoutRadiusX, kLayoutRadiusY);
    const int n = g.count();
    std::vector<Vec> pos(size_t(n) + 1), disp(size_t(n) + 1), previous;
    for (int p = 1; p <= n; ++p)
        pos[size_t(p)] = {double(g.points[size_t(p)].x), double(g.points[size_t(p)].y)};
    // The edges once each (an undirected edge from its lower end).
    std::vector<std::pair<int, int>> edges;
    for (int p = 1; p <= n; ++p)
        for (const sp &node : g.lists[size_t(p)])
            if (!(g.isUndirected() && node.target < p))
                edges.emplace_back(p, node.target);
    // About 0.0074 of the average edge: for e = 200 the layout has settled once no point moved
    // more than about 1.5 in 16 steps.
    const double threshold = std::exp(-4.9);
    // The records keep the starting circle until the end, so the scale is the same at every check.
    const double e = AverageEdgeLength(g);
    const double s = e / 4.0;
    result.end = ForceLayoutEnd::Converged;
    // Edges of length 0 only (loops): no scale to move by.
    const bool movable = e > 0.0;
    for (int i = 0; movable; ++i) {
        // Settling, the cap and the stop callback are looked at every 16 steps only, so a cap of
        // 100 takes effect at 112. Settling is first tested at step 48, and before the cap, so a
        // layout that settles just then counts as Converged.
        if (i % 16 == 0) {
            if (i > 32) {
                double moved = 0.0;
                for (int p = 1; p <= n; ++p)
                    moved = std::max(moved, std::hypot(pos[size_t(p)].x - previous[size_t(p)].x,
                                                       pos[size_t(p)].y - previous[size_t(p)].y));
                if (moved / e < threshold)
                    break;
            }
            if (i >= iterationCap) {
                result.end = ForceLayoutEnd::Capped;
                break;
            }
            // Saved after the settling test, so the next test compares positions 16 steps apart.
            previous = pos;
            if (pumpAndCheckStop && pumpAndCheckStop()) {
                result.end = ForceLayoutEnd::Stopped;
                break;
            }
        }
        std::fill(disp.begin(), disp.end(), Vec{});
        for (int p = 1; p <= n; ++p)
            for (int q = p + 1; q <= n; ++q) {
                const double dx = pos[size_t(p)].x - pos[size_t(q)].x;
                const double dy = pos[size_t(p)].y - pos[size_t(q)].y;
                const double r2 = dx * dx + dy * dy;
                // Points that practically coincide are skipped, as the division below would blow
                // up.
                if (r2 <= 1e-8)
                    continue;
                // Times the offset this gives a push of 10000 / r², while an edge pulls with 0.01
                // r. Both are 1 at r = 100, where two points joined by one edge balance.
                const double f = 10000.0 / (r2 * std::sqrt(r2));
                disp[size_t(p)].x += f * dx;
                disp[size_t(p)].y += f * dy;
                disp[size_t(q)].x -= f * dx;
                disp[size_t(q)].y -= f * dy;
            }
        for (const auto &[p, q] : edges) {
            const double gx = 0.01 * (pos[size_t(p)].x - pos[size_t(q)].x);
            const double gy = 0.01 * (pos[size_t(p)].y - pos[size_t(q)].y);
            disp[size_t(p)].x -= gx;
            disp[size_t(p)].y -= gy;
            disp[size_t(q)].x += gx;
            disp[size_t(q)].y += gy;
        }
        double m2 = 0.0;
        for (int p = 1; p <= n; ++p)
            m2 = std::max(m2, disp[size_t(p)].x * disp[size_t(p)].x + disp[size_t(p)].y * disp[size_t(p)].y);
        double k = 1.0;
        if (m2 >= 1e-16) {
            const double m = std::sqrt(m2);
            // Scales all moves together so that the longest becomes s * (m / s)^0.25, which damps
            // large forces and lifts small ones. With s = 50 and m = 800 the longest move is 100
            // and k is 0.125.
            k = s * std::pow(m / s, 0.25) / m;
        }
        for (int p = 1; p <= n; ++p) {
            pos[size_t(p)].x += k * disp[size_t(p)].x;
            pos[size_t(p)].y += k * disp[size_t(p)].y;
        }
        result.iterations = i + 1;
    }
    // Also reached after a stop or at the cap, so the positions found so far are kept.
    for (int p = 1; p <= n; ++p) {
        g.points[size_t(p)].x = clampedCoordinate(pos[size_t(p)].x);
        g.points[size_t(p)].y = clampedCoordinate(pos[size_t(p)].y);
    }
    return result;
}

// Points move one after another, so a later point already reacts to the new places of earlier
// ones.
void RelaxPointsOnce(GrafWithPtr &g, int width, int height)
{
    const auto distance = [&g](int a, int b) {
        const double dx = double(g.points[size_t(a)].x) - g.points[size_t(b)].x;
        const double dy = double(g.points[size_t(a)].y) - g.points[size_t(b)].y;
        const int d = RoundHalfEven(std::sqrt(dx * dx + dy * dy));
        // Coinciding points count as 5 apart, which keeps the divisions by d valid.
        return d == 0 ? 5 : d;
    };
    const auto keepInside = [](double v, int size) {
        // For size 500, 493 becomes 495 and -3 becomes 5; values from 0 to 490 only lose their
        // fraction.
        if (v > size - 10)
            return size - 5;
        if (v < 0)
            return 5;
        return int(v);
    };
    for (int a = 1; a <= g.count(); ++a) {
        const tPointRecAttr &pa = g.points[size_t(a)];
        double fx = 0.0, fy = 0.0, rx = 0.0, ry = 0.0;
        for (const sp &node : g.lists[size_t(a)]) {
            const int t = node.target;
            if (t == a)
                continue;
            const int d = distance(a, t);
            // An edge acts as a spring of rest length 30: a longer one pulls a towards t, a
            // shorter one pushes it away.
            fx += RoundHalfEven(30.0 * (d - 30) * (double(pa.x) - g.points[size_t(t)].x) / d);
            fy += RoundHalfEven(30.0 * (d - 30) * (double(pa.y) - g.points[size_t(t)].y) / d);
        }
        for (int j = 1; j <= g.count(); ++j) {
            if (j == a)
                continue;
            const int d = distance(a, j);
            // The rounding ends the repulsion at a distance: beyond 100 the factor is 0.
            const int f = RoundHalfEven(50.0 / d);
            rx += double(f) * (double(pa.x) - g.points[size_t(j)].x) / d;
            ry += double(f) * (double(pa.y) - g.points[size_t(j)].y) / d;
        }
        // Both new coordinates are worked out before either is stored, because pa refers to the
        // record being changed.
        const double x = double(pa.x) + RoundHalfEven(-5.0 * (fx - rx));
        const double y = double(pa.y) + RoundHalfEven(-5.0 * (fy - ry));
        g.points[size_t(a)].x = keepInside(x, width);
        g.points[size_t(a)].y = keepInside(y, height);
    }
}

} // namespace zelt
