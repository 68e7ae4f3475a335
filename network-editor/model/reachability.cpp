/*
 * Answers distance and connectivity questions by breadth-first search with a point queue.
 * Reachability and eccentricity follow the edge lists in their direction, and radius and diameter
 * come from running the eccentricity search once per point. Components are found separately, by
 * testing point pairs for an edge either way.
 */
#include "model/reachability.h"

#include "model/network_ops.h"
#include "model/point_sets.h"

#include <algorithm>

namespace zelt {

namespace {

// Breadth-first search from start over flags already holding the points not to enter.
void searchFrom(const GrafWithPtr &g, TPointFlags &flags, int start)
{
    // A point is marked when it is queued, not when it is taken out, so it enters the queue at
    // most once and cycles or loops cannot keep the search running.
    TPointQueue queue;
    queue.Enqueue(start);
    flags[start] = 1;
    while (!queue.IsEmpty()) {
        const int u = queue.Front();
        queue.Dequeue();
        for (const sp &node : g.lists[u]) {
            if (!flags[node.target]) {
                flags[node.target] = 1;
                queue.Enqueue(node.target);
            }
        }
    }
}

} // namespace

TPointFlags MarkReachable(const GrafWithPtr &g, int start)
{
    TPointFlags flags{};
    if (g.isPoint(start))
        searchFrom(g, flags, start);
    return flags;
}

TPointFlags MarkReachableWithin(const GrafWithPtr &g, const TPointFlags &allowed, int start)
{
    TPointFlags flags{};
    if (!g.isPoint(start))
        return flags;
    for (int v = 1; v <= kMaxPoints; ++v)
        flags[v] = allowed[v] ? 0 : 1;
    searchFrom(g, flags, start);
    return flags;
}

int PointEccentricity(const GrafWithPtr &g, int p)
{
    if (!g.isPoint(p))
        return 0;
    // Depth -1 means not reached yet. The first visit gives the shortest distance: with edges
    // 1->2, 2->3 and 1->3, point 3 gets depth 1 from point 1, so the eccentricity of 1 is 1, not
    // 2.
    std::array<int, kPointSlots> depth;
    depth.fill(-1);
    depth[p] = 0;
    int eccentricity = 0;
    TPointQueue queue;
    queue.Enqueue(p);
    while (!queue.IsEmpty()) {
        const int u = queue.Front();
        queue.Dequeue();
        for (const sp &node : g.lists[u]) {
            if (depth[node.target] < 0) {
                depth[node.target] = depth[u] + 1;
                eccentricity = std::max(eccentricity, depth[node.target]);
                queue.Enqueue(node.target);
            }
        }
    }
    return eccentricity;
}

TEccentricities CalcEccentricities(const GrafWithPtr &g)
{
    TEccentricities e{};
    for (int v = 1; v <= g.count(); ++v)
        e[v] = static_cast<quint16>(PointEccentricity(g, v));
    return e;
}

// Strict comparisons keep the lowest-numbered point on a tie. For the chain 1->2->3 the
// eccentricities are 2, 1 and 0, giving diameter 2 at point 1 and radius 0 at point 3. An empty
// network keeps the start values -1 and 100.
RadiusDiameter CalcRadiusDiameter(const GrafWithPtr &g)
{
    RadiusDiameter r;
    for (int p = 1; p <= g.count(); ++p) {
        const int e = PointEccentricity(g, p);
        r.eccentricities[p] = static_cast<quint16>(e);
        if (e > r.diameter) {
            r.diameter = e;
            r.diameterPoint = p;
        }
        if (e < r.radius) {
            r.radius = e;
            r.radiusPoint = p;
        }
    }
    return r;
}

Components CountComponents(const GrafWithPtr &g)
{
    Components c;
    const int n = g.count();
    // Both sets need the same capacity, since Equals compares it as well as the members. With no
    // points they are equal at once and the count stays 0.
    TMySet visited(n);
    TMySet all(n);
    for (int v = 1; v <= n; ++v)
        all.Include(v);
    TPointQueue queue;
    while (!visited.Equals(all)) {
        ++c.count;
        // The loop condition guarantees an unvisited point in 1..n, so this scan ends; starting at
        // 1 numbers the components by their lowest points.
        int s = 1;
        while (visited.Contains(s))
            ++s;
        queue.Clear();
        queue.Enqueue(s);
        visited.Include(s);
        c.componentOfPoint[s] = static_cast<quint16>(c.count);
        while (!queue.IsEmpty()) {
            const int u = queue.Front();
            queue.Dequeue();
            for (int a = 1; a <= n; ++a) {
                if (!visited.Contains(a) && (EdgeExists(g, u, a) || EdgeExists(g, a, u))) {
                    queue.Enqueue(a);
                    visited.Include(a);
                    c.componentOfPoint[a] = static_cast<quint16>(c.count);
                }
            }
        }
    }
    return c;
}

} // namespace zelt
