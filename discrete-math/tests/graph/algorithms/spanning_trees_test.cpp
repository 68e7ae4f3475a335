/*
 * Checks the Kruskal and Prim trees, the distance graph and the Dijkstra tree against slow but
 * simple references: trying every edge subset, inserting into a sorted list, and Bellman-Ford. A
 * tree command leaves its edges in resultList1 and its total in resultText; on a graph without
 * edges it first builds a distance graph, whose edge values are ranks of length and not lengths.
 * The Dijkstra runs also leave the distance of each vertex in order. Seeds are fixed before random
 * graphs and tie-breaking, and the scripted host supplies key presses and logs the drawing.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "framework/geometry.h"
#include "graph/algorithms/spanning_trees.h"
#include "graph_fixtures.h"

using namespace kest;
using namespace kest::testing;

namespace {

// Follows parents up to the vertex that is its own parent, which represents the whole group. Paths
// are not shortened, which is fine for the handful of vertices used here.
int findRoot(std::vector<int> &parent, int v)
{
    while (parent[v] != v)
        v = parent[v];
    return v;
}

// The lightest (or heaviest) spanning tree by trying every subset of n - 1 edges.
template <typename Weight>
double bruteForceTree(int n, const std::vector<std::pair<int, int>> &edges, Weight weight, bool maximum)
{
    const int m = static_cast<int>(edges.size());
    // This starting value comes back unchanged when no subset forms a spanning tree, so callers
    // pass connected graphs.
    double best = maximum ? -1e300 : 1e300;
    // Bit k of the mask stands for edge k. The work doubles with each edge and the mask has 32
    // bits, so the edge list must stay short.
    for (uint32_t mask = 0; mask < (1u << m); ++mask) {
        if (std::popcount(mask) != n - 1)
            continue;
        std::vector<int> parent(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            parent[i] = i;
        double total = 0;
        bool tree = true;
        // Stops at the first edge whose ends are already in one group, as that closes a cycle. Any
        // n - 1 edges without a cycle on n vertices form a spanning tree, so no separate test for
        // connectedness is needed.
        for (int k = 0; k < m && tree; ++k) {
            if (!(mask & (1u << k)))
                continue;
            const int a = findRoot(parent, edges[k].first);
            const int b = findRoot(parent, edges[k].second);
            tree = a != b;
            // Joins the two groups. When a equals b this changes nothing, and the loop ends
            // through the tree flag.
            parent[a] = b;
            total += weight(edges[k].first, edges[k].second);
        }
        if (tree)
            best = maximum ? std::max(best, total) : std::min(best, total);
    }
    return best;
}

// Places n vertices at random points in steps of 0.01 and adds no edges, which is what makes the
// tree command build a distance graph.
GraphModel scatter(int n)
{
    GraphModel g;
    for (int i = 0; i < n; ++i)
        g.AddVertex(i, {static_cast<long double>(RandomMod(1000)) / 100, static_cast<long double>(RandomMod(1000)) / 100});
    return g;
}

// Adds up the distances between the points, because in a distance graph GetEdge would return a
// rank. listWeight is the counterpart for graphs with weights of their own.
double listLength(const GraphModel &g)
{
    double total = 0;
    for (const TEdgePair &p : *g.resultList1)
        total += static_cast<double>(PointDistance(g.coordinates[p.a], g.coordinates[p.b]));
    return total;
}

int listWeight(const GraphModel &g)
{
    int total = 0;
    for (const TEdgePair &p : *g.resultList1)
        total += g.GetEdge(p.a, p.b);
    return total;
}

}  // namespace

TEST(SpanningTreeTest, EdgelessPointsGiveTheEuclideanTree)
{
    for (bool prim : {false, true}) {
        SeedRandom(prim ? 11 : 12);
        GraphModel g = scatter(5);
        ScriptedRunHost host;
        ASSERT_EQ(SpanningTreeCommand(g, host, prim, 3).code, 0);
        EXPECT_TRUE(g.distanceGraphBuilt);
        EXPECT_TRUE(g.options.showEdgeWeights);
        EXPECT_TRUE(g.options.solutionOnly);
        EXPECT_EQ(g.lastTreeWasPrim, prim);
        // Five points give 5 * 4 / 2 = 10 pairs, and a tree over them has 4 edges.
        EXPECT_EQ(g.CountEdges(), 10);
        ASSERT_EQ(g.resultList1->size(), 4u);
        const double best = bruteForceTree(5, CompleteEdges(5), [&g](int a, int b) {
            return static_cast<double>(PointDistance(g.coordinates[a], g.coordinates[b]));
        }, false);
        // The same lengths may be added in a different order, so the totals are compared with a
        // small tolerance.
        EXPECT_NEAR(listLength(g), best, 1e-9);
        const QString total = FormatFixed(static_cast<long double>(listLength(g)), 5, 3);
        EXPECT_EQ(g.resultText, (prim ? QStringLiteral("остов Прима") : QStringLiteral("остов Краскала")) +
                                    QStringLiteral("; общий вес = ") + total);
        EXPECT_EQ(g.resultKind, prim ? ResultPrimTree : ResultKruskalTree);
        // Clearing the result also takes away the edges that were built for it, and the graph is
        // edgeless again.
        g.ClearResults(false);
        EXPECT_EQ(g.CountEdges(), 0);
        EXPECT_FALSE(g.distanceGraphBuilt);
    }
}

TEST(SpanningTreeTest, MinimumAndMaximumTreesMatchBruteForce)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SeedRandom(seed);
        const int n = 5 + static_cast<int>(seed % 3);
        Edges edges = CycleEdges(n);   // connected
        // Adds random edges that are not already on the cycle. The search compares ordered pairs,
        // so the closing edge between n - 1 and 0 needs its own test for when it is written the
        // other way round.
        for (auto e : RandomEdges(n, 40))
            if (std::find(edges.begin(), edges.end(), e) == edges.end() && e.second != (e.first + 1) % n &&
                !(e.first == 0 && e.second == n - 1))
                edges.push_back(e);
        // Seven vertices have 21 pairs, so this is a real limit: it keeps the reference at 2^20
        // subsets or fewer.
        ASSERT_LE(edges.size(), 20u);
        GraphModel g = MakeGraph(n, edges);
        // Weight 0 can occur too, and such an edge still has to count as an edge.
        for (auto [a, b] : edges)
            g.SetEdge(a, b, static_cast<int16_t>(RandomMod(6)));   // ties on purpose
        const auto weight = [&g](int a, int b) { return double{static_cast<double>(g.GetEdge(a, b))}; };
        for (bool maximum : {false, true}) {
            g.options.minimumTree = !maximum;
            const double best = bruteForceTree(n, edges, weight, maximum);
            for (bool prim : {false, true}) {
                ScriptedRunHost host;
                ASSERT_EQ(SpanningTreeCommand(g, host, prim, 3).code, 0);
                EXPECT_FALSE(g.distanceGraphBuilt);
                ASSERT_EQ(g.resultList1->size(), static_cast<size_t>(n - 1)) << seed;
                // Ties allow several best trees, so the totals are compared and not the edges.
                EXPECT_EQ(listWeight(g), static_cast<int>(best)) << seed << (prim ? " prim" : " kruskal");
                EXPECT_TRUE(g.resultText.endsWith(QStringLiteral("общий вес = ") + QString::number(listWeight(g))));
            }
        }
    }
}

TEST(SpanningTreeTest, EqualWeightsAreTakenInEitherOrder)
{
    // In a triangle of equal weights any two edges make a lightest tree. Collecting the lists over
    // twenty seeds shows that ties are broken at random and not by a fixed order.
    std::set<std::vector<std::pair<int, int>>> seen;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        GraphModel g = MakeGraph(3, CompleteEdges(3), 4);
        ScriptedRunHost host;
        ASSERT_EQ(SpanningTreeCommand(g, host, false, 3).code, 0);
        seen.insert(Pairs(*g.resultList1));
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST(SpanningTreeTest, PrimSpansTheComponentOfTheLightestEdgesHigherEnd)
{
    // Component {0, 1, 2} holds the lightest edge 1-2; {3, 4, 5} is heavier.
    GraphModel g = MakeGraph(6, {{0, 1}, {1, 2}, {3, 4}, {4, 5}});
    g.SetEdge(0, 1, 5);
    g.SetEdge(1, 2, 1);
    g.SetEdge(3, 4, 2);
    g.SetEdge(4, 5, 3);
    ScriptedRunHost host;
    // The tree starts at vertex 2, the higher end of edge 1-2, and takes 1 and then 0. It accepts
    // weight 5 although 3-4 and 4-5 are lighter, as those cannot be reached from there.
    ASSERT_EQ(SpanningTreeCommand(g, host, true, 3).code, 0);
    EXPECT_EQ(Pairs(*g.resultList1), (std::vector<std::pair<int, int>>{{2, 1}, {1, 0}}));   // sorted-list order
    ASSERT_EQ(SpanningTreeCommand(g, host, false, 3).code, 0);
    // Six vertices in two components need 6 - 2 = 4 edges.
    EXPECT_EQ(g.resultList1->size(), 4u);   // Kruskal: a spanning forest
}

TEST(SpanningTreeTest, StepModeDrawsEachEdgeAndQRunsOn)
{
    GraphModel g = MakeGraph(4, CycleEdges(4));
    g.options.stepByStep = true;
    ScriptedRunHost host(&g);
    // The third key is Quit, yet the tree is still finished with its three edges. Quitting ends
    // the stepping, not the algorithm, and leaves stepByStep switched off.
    host.keys = {StepKey::Next, StepKey::Next, StepKey::Quit};
    ASSERT_EQ(SpanningTreeCommand(g, host, false, 3).code, 0);
    EXPECT_EQ(g.resultList1->size(), 3u);
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), QStringLiteral("wait")), 3);
    EXPECT_EQ(host.log.front(), QStringLiteral("dotted 1"));
    EXPECT_EQ(host.log.back(), QStringLiteral("restore"));
    EXPECT_FALSE(g.options.stepByStep);
}

TEST(DistanceGraphTest, RanksPresentSlotsOnlyAndRefusesLargeGraphs)
{
    GraphModel g;
    // Slot 1 is absent; 0-2 and 2-3 have equal lengths, 2-3 is listed later and ranks first.
    g.AddVertex(0, {0, 0});
    g.AddVertex(2, {1, 0});
    g.AddVertex(3, {2, 0});
    g.AddVertex(1, {0.5L, 0});
    g.DeleteVertex(1);
    // The pairs have lengths 1 for 0-2, 2 for 0-3 and 1 for 2-3. Of the two equal ones the later
    // pair 2-3 gets rank 1, then 0-2 gets 2 and 0-3 gets 3.
    ASSERT_TRUE(BuildDistanceGraph(g));
    EXPECT_EQ(g.GetEdge(3, 2), 1);
    EXPECT_EQ(g.GetEdge(2, 0), 2);
    EXPECT_EQ(g.GetEdge(3, 0), 3);
    for (int s : {0, 2, 3})
        EXPECT_FALSE(g.IsAdjacent(1, s));

    GraphModel big;
    big.AddVertex(0, {0, 0});
    // The graph has two vertices only, so it is the slot number that is too high: 256 is refused
    // and 255 still accepted. A refusal must leave the edge of weight 7 as it was.
    big.AddVertex(256, {1, 1});
    big.SetEdge(0, 256, 7);
    EXPECT_FALSE(BuildDistanceGraph(big));
    EXPECT_EQ(big.GetEdge(0, 256), 7);
    big.DeleteVertex(256);
    big.AddVertex(255, {1, 1});
    EXPECT_TRUE(BuildDistanceGraph(big));
    EXPECT_EQ(big.GetEdge(0, 255), 1);
}

TEST(DistanceGraphTest, RanksEqualTheListInsertion)
{
    // The ranks as inserting each pair before the equal lengths already listed gives them.
    SeedRandom(5);
    GraphModel g;
    // Forty points on a 6 by 6 grid must share some positions, so the list is full of equal
    // lengths and even has zero ones.
    for (int i = 0; i < 40; ++i)
        g.AddVertex(i, {static_cast<long double>(RandomMod(6)), static_cast<long double>(RandomMod(6))});
    g.DeleteVertex(7);
    ASSERT_TRUE(BuildDistanceGraph(g));
    std::vector<std::pair<long double, std::pair<int, int>>> list;
    for (int i = 0; i <= g.highestIndex; ++i)
        for (int j = i + 1; j <= g.highestIndex; ++j) {
            if (!g.IsPresent(i) || !g.IsPresent(j))
                continue;
            const long double d = PointDistance(g.coordinates[i], g.coordinates[j]);
            auto at = list.begin();
            // The strict comparison stops in front of equal lengths, so the newest pair goes
            // before them. Its final position plus 1 is the rank.
            while (at != list.end() && at->first < d)
                ++at;
            list.insert(at, {d, {i, j}});
        }
    for (size_t k = 0; k < list.size(); ++k)
        EXPECT_EQ(g.GetEdge(list[k].second.first, list[k].second.second), static_cast<int>(k + 1));
}

TEST(DijkstraTest, DirectionsAndUnreachedVertices)
{
    // Each pair in the returned list names the reached vertex first and its predecessor second.
    const auto run = [](GraphModel &g, int root) {
        ScriptedRunHost host;
        DijkstraTree(g, host, root);
        return Pairs(*g.resultList1);
    };
    // Every arc points at the root 0.
    GraphModel towards = MakeDigraph(3, {{1, 0}, {2, 0}, {2, 1}});
    EXPECT_TRUE(run(towards, 0).empty());
    // An unreached vertex keeps the largest int32_t value as its distance.
    EXPECT_EQ(towards.order[1], std::numeric_limits<int32_t>::max());
    // A pair without a direction is walked both ways in digraph mode.
    GraphModel mixed = MakeDigraph(3, {{0, 1}});
    mixed.SetEdge(1, 2, 1);
    // From 2 the walk gets to 1 over the undirected edge but not on to 0, because the arc 0-1
    // points the other way. From 0 both other vertices are reached.
    EXPECT_EQ(run(mixed, 2), (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(run(mixed, 0), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
    // Disconnected: only the reached tree.
    GraphModel split = MakeGraph(4, {{0, 1}, {2, 3}});
    EXPECT_EQ(run(split, 3), (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(split.resultText, QStringLiteral("корень Дейкстра D; общий вес = 1"));
    EXPECT_EQ(split.resultKind, ResultDijkstraTree);
}

TEST(DijkstraTest, DistancesEqualAReferenceAndTheTreeUsesThem)
{
    for (uint32_t seed = 1; seed <= 15; ++seed) {
        SeedRandom(seed);
        const int n = 8 + static_cast<int>(seed % 5);
        GraphModel g = MakeGraph(n, RandomEdges(n, 35));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < i; ++j)
                if (g.IsAdjacent(i, j))
                    g.SetEdge(i, j, static_cast<int16_t>(RandomMod(20)));
        const int root = RandomMod(n);
        // Bellman-Ford as the reference.
        const int64_t inf = std::numeric_limits<int64_t>::max() / 4;
        std::vector<int64_t> ref(static_cast<size_t>(n), inf);
        ref[root] = 0;
        // A shortest path has at most n - 1 edges when no weight is negative, so n rounds over all
        // ordered pairs are enough.
        for (int round = 0; round < n; ++round)
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b)
                    if (g.IsAdjacent(a, b) && ref[a] < inf)
                        ref[b] = std::min(ref[b], ref[a] + g.GetEdge(a, b));
        ScriptedRunHost host;
        DijkstraTree(g, host, root);
        int reached = 0;
        for (int v = 0; v < n; ++v) {
            if (ref[v] < inf) {
                ++reached;
                EXPECT_EQ(g.order[v], ref[v]) << seed;
            } else {
                EXPECT_EQ(g.order[v], std::numeric_limits<int32_t>::max()) << seed;
            }
        }
        // Every reached vertex except the root brings one edge.
        ASSERT_EQ(static_cast<int>(g.resultList1->size()), reached - 1) << seed;
        // The distance of the far end must be exactly that of its predecessor plus the edge, which
        // holds whichever of several shortest paths was chosen.
        for (const TEdgePair &p : *g.resultList1)
            EXPECT_EQ(g.order[p.a], g.order[p.b] + g.GetEdge(p.a, p.b)) << seed;
    }
}

TEST(DijkstraTest, CommandAsksForTheRootAndStepsWithDistances)
{
    GraphModel g = MakeGraph(3, {{0, 1}, {1, 2}});
    g.options.stepByStep = true;
    ScriptedRunHost host;
    // Three waits need three keys: one after the root is marked and one after each of the two
    // edges.
    host.keys = {StepKey::Next, StepKey::Next, StepKey::Next};
    ASSERT_EQ(DijkstraCommand(g, host, [](const TextQuestion &) { return std::optional<QString>(QStringLiteral("c")); })
                  .code,
              0);
    EXPECT_EQ(Pairs(*g.resultList1), (std::vector<std::pair<int, int>>{{1, 2}, {0, 1}}));
    const std::vector<QString> expected{
        QStringLiteral("dotted"),   QStringLiteral("vertex 2 -10"), QStringLiteral("prompt 10 0 0"),
        QStringLiteral("wait"),     QStringLiteral("edge 1 2"),     QStringLiteral("weight 1 2"),
        QStringLiteral("vertex 1 4"), QStringLiteral("vertex 2 4"), QStringLiteral("wait"),
        QStringLiteral("edge 0 1"), QStringLiteral("weight 0 1"),   QStringLiteral("vertex 0 4"),
        QStringLiteral("vertex 1 4"), QStringLiteral("wait"),       QStringLiteral("restore")};
    EXPECT_EQ(host.log, expected);
    EXPECT_EQ(DijkstraCommand(g, host, [](const TextQuestion &) { return std::optional<QString>(QStringLiteral("?")); })
                  .code,
              FailureNotUnderstood);
}
