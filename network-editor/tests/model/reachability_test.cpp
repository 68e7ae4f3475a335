/*
 * Checks graph searches on small networks against answers worked out by hand and against an
 * independent count. Networks are built with the fixture's helpers and passed to the marking,
 * eccentricity and component functions, whose results are tables indexed by point number from 1.
 * The hand-made cases fix direction, masks, ties and the empty network. The random rounds compare
 * the component count with a union-find reference, then hold component numbers against arcs and
 * reachability, so the searches check each other.
 */
#include "model/reachability.h"
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace zelt::test {
namespace {

using Reachability = ModelTest;

// Gives the set flags as an ascending list of point numbers. It scans each slot after 0, not just
// the network's own points, so a stray flag past the last point shows up too.
std::vector<int> Marked(const TPointFlags &flags)
{
    std::vector<int> points;
    for (int v = 1; v < kPointSlots; ++v)
        if (flags[v])
            points.push_back(v);
    return points;
}

TEST_F(Reachability, MarkReachableFollowsDirections)
{
    auto g = MakeRow(true, 4);
    AddEdges(*g, {{1, 2}, {2, 3}, {4, 1}});
    EXPECT_EQ(Marked(MarkReachable(*g, 1)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Marked(MarkReachable(*g, 3)), (std::vector<int>{3}));
    EXPECT_EQ(Marked(MarkReachable(*g, 4)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(Marked(MarkReachable(*g, 0)).empty());
    EXPECT_TRUE(Marked(MarkReachable(*g, 5)).empty());
}

TEST_F(Reachability, AMaskedStartIsMarkedButMasksAreNeverPassed)
{
    auto g = MakeRow(false, 4);
    AddEdges(*g, {{1, 2}, {2, 3}, {3, 4}, {1, 4}});
    TPointFlags allowed{};
    allowed[2] = 1; // 1 (the start), 3 and 4 are not allowed
    // The start's own mask is ignored: with only point 2 allowed, the search still leaves point 1
    // and marks 2.
    const TPointFlags flags = MarkReachableWithin(*g, allowed, 1);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 1);
    // Masked points start as "reached", so they count as marked but are never searched from.
    EXPECT_EQ(flags[3], 1);
    EXPECT_EQ(flags[50], 1);

    allowed.fill(1);
    allowed[3] = 0;
    auto chain = MakeRow(true, 4);
    AddEdges(*chain, {{1, 2}, {2, 3}, {3, 4}});
    const TPointFlags blocked = MarkReachableWithin(*chain, allowed, 1);
    EXPECT_EQ(blocked[2], 1);
    EXPECT_EQ(blocked[4], 0); // only through the masked point 3
}

TEST_F(Reachability, EccentricityRadiusAndDiameter)
{
    struct Case {
        const char *name;
        bool directed;
        int points;
        std::vector<std::pair<int, int>> edges;
        std::vector<int> eccentricities;
        int diameter, diameterPoint, radius, radiusPoint;
    };
    // Where points tie in these cases, the lowest number is kept for diameter and radius alike.
    // Eccentricity counts only points that can be reached: in 1->2->3 point 3 reaches nothing,
    // gets 0 and so becomes the radius point.
    const Case cases[] = {
        {"path 1-2-3", false, 3, {{1, 2}, {2, 3}}, {2, 1, 2}, 2, 1, 1, 2},
        {"chain 1->2->3", true, 3, {{1, 2}, {2, 3}}, {2, 1, 0}, 2, 1, 0, 3},
        {"4-cycle keeps point 1 on ties", false, 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {2, 2, 2, 2}, 2, 1, 2, 1},
        {"isolated point gives radius 0", false, 3, {{1, 2}}, {1, 1, 0}, 1, 1, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeRow(c.directed, c.points);
        for (const auto &[f, t] : c.edges)
            AddEdge(*g, f, t, TestOptions());
        const RadiusDiameter r = CalcRadiusDiameter(*g);
        const TEccentricities e = CalcEccentricities(*g);
        for (int v = 1; v <= c.points; ++v) {
            EXPECT_EQ(PointEccentricity(*g, v), c.eccentricities[v - 1]) << "point " << v;
            EXPECT_EQ(e[v], c.eccentricities[v - 1]);
            EXPECT_EQ(r.eccentricities[v], c.eccentricities[v - 1]);
        }
        EXPECT_EQ(r.diameter, c.diameter);
        EXPECT_EQ(r.diameterPoint, c.diameterPoint);
        EXPECT_EQ(r.radius, c.radius);
        EXPECT_EQ(r.radiusPoint, c.radiusPoint);
    }
    auto empty = MakeNet(false, {});
    // With no points nothing replaces the starting values -1 and 100, so a caller must not take
    // them for distances.
    const RadiusDiameter none = CalcRadiusDiameter(*empty);
    EXPECT_EQ(none.diameter, -1);
    EXPECT_EQ(none.radius, 100);
    EXPECT_EQ(none.diameterPoint, 0);
    EXPECT_EQ(PointEccentricity(*empty, 1), 0);
}

TEST_F(Reachability, Components)
{
    struct Case {
        const char *name;
        bool directed;
        int points;
        std::vector<std::pair<int, int>> edges;
        int count;
        std::vector<int> components;
    };
    // Direction is ignored: 1->2 and 3->2 join all three points although 1 cannot reach 3. Numbers
    // follow each component's lowest point, so with edges 2-5 and 3-4 points 2 and 5 get 2, points
    // 3 and 4 get 3.
    const Case cases[] = {
        {"empty", false, 0, {}, 0, {}},
        {"isolated", false, 4, {}, 4, {1, 2, 3, 4}},
        {"1->2, 3->2", true, 3, {{1, 2}, {3, 2}}, 1, {1, 1, 1}},
        {"2-5 and 3-4", false, 5, {{2, 5}, {3, 4}}, 3, {1, 2, 3, 3, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeRow(c.directed, c.points);
        for (const auto &[f, t] : c.edges)
            AddEdge(*g, f, t, TestOptions());
        const Components result = CountComponents(*g);
        EXPECT_EQ(result.count, c.count);
        for (int v = 1; v <= c.points; ++v)
            EXPECT_EQ(result.componentOfPoint[v], c.components[v - 1]) << "point " << v;
        EXPECT_EQ(result.componentOfPoint[c.points + 1], 0);
    }
}

// Union-find reference for the component count on random small networks.
int ReferenceComponentCount(const GrafWithPtr &g)
{
    std::array<int, kPointSlots> root{};
    for (int v = 1; v <= g.count(); ++v)
        root[v] = v;
    // Follows links up to the root. It ends because a link is only ever set from one root to
    // another, so no cycle can form.
    const auto find = [&](int v) {
        while (root[v] != v)
            v = root[v];
        return v;
    };
    int count = g.count();
    // Takes one off the count for each arc that joins two trees. Arcs 1-2, 2-3 and 1-3 on three
    // points give 2, 1 and then no change, as 1 and 3 already share a root.
    for (const auto &[a, b] : AllArcs(g)) {
        const int ra = find(a), rb = find(b);
        if (ra != rb) {
            root[ra] = rb;
            --count;
        }
    }
    return count;
}

TEST_F(Reachability, ComponentCountMatchesAReferenceOnRandomNetworks)
{
    // The fixed seed gives a build the same networks on each run, so a reported round can be
    // repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        const bool directed = round % 2 == 1;
        const int n = 1 + static_cast<int>(random() % 12);
        auto g = MakeRow(directed, n);
        const int edges = static_cast<int>(random() % (n + 2));
        for (int e = 0; e < edges; ++e)
            AddEdge(*g, 1 + static_cast<int>(random() % n), 1 + static_cast<int>(random() % n), TestOptions());
        const Components c = CountComponents(*g);
        ASSERT_EQ(c.count, ReferenceComponentCount(*g)) << "round " << round;
        // Points joined by an arc share a component.
        for (const auto &[a, b] : AllArcs(*g)) {
            ASSERT_EQ(c.componentOfPoint[a], c.componentOfPoint[b]);
        }
        // Reachable points from p lie in p's component.
        for (int p = 1; p <= n; ++p) {
            const TPointFlags reached = MarkReachable(*g, p);
            for (int v = 1; v <= n; ++v) {
                // The converse is not checked, since in a directed network a point may share the
                // component without being reachable.
                if (reached[v]) {
                    ASSERT_EQ(c.componentOfPoint[v], c.componentOfPoint[p]);
                }
            }
        }
    }
}

} // namespace
} // namespace zelt::test
