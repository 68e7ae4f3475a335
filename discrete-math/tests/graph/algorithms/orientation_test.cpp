/*
 * Tests OrientGraph, which turns each edge into one arc so that the whole graph becomes strongly
 * connected, and the sub-walk step used for Euler trails. Results are judged by two helpers, one
 * for single arcs and one for reachability. Graphs with a bridge have no such orientation, so that
 * case is ended through the host's poll limit and must leave the model as it was.
 */
#include <gtest/gtest.h>

#include "graph/algorithms/orientation.h"
#include "graph_fixtures.h"

using namespace kest;
using namespace kest::testing;

namespace {

// Every vertex reaches every other along arcs.
bool stronglyConnected(GraphModel g)
{
    // The graph is taken by value, so switching on digraph mode does not reach the caller. A
    // negative BfsDepth is read as some vertex not being reached from v.
    g.options.digraph = true;
    for (int v = 0; v <= g.highestIndex; ++v)
        if (g.IsPresent(v) && g.BfsDepth(v) < 0)
            return false;
    return true;
}

bool everyEdgeOneArc(const GraphModel &g)
{
    // Each pair is looked at once, with i below j. Direction 0 (none) and 2 (both ways) fail.
    for (int i = 0; i <= g.highestIndex; ++i)
        for (int j = i + 1; j <= g.highestIndex; ++j)
            if (g.IsAdjacent(i, j) && g.GetDirection(i, j) != 1 && g.GetDirection(i, j) != -1)
                return false;
    return true;
}

}  // namespace

TEST(OrientationTest, TrianglesBecomeDirectedCycles)
{
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        SeedRandom(seed);
        GraphModel triangle = MakeGraph(3, CycleEdges(3));
        triangle.SetDirection(0, 1, 2);   // an old direction is dropped first
        ScriptedRunHost host;
        ASSERT_EQ(OrientGraph(triangle, host).code, 0);
        EXPECT_TRUE(triangle.options.digraph);
        EXPECT_TRUE(everyEdgeOneArc(triangle));
        EXPECT_TRUE(stronglyConnected(triangle));
        EXPECT_EQ(triangle.resultText, QStringLiteral("ориентация"));

        GraphModel bowTie = MakeGraph(5, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 2}});
        ASSERT_EQ(OrientGraph(bowTie, host).code, 0);
        EXPECT_TRUE(everyEdgeOneArc(bowTie));
        EXPECT_TRUE(stronglyConnected(bowTie));
        for (int v = 0; v < 5; ++v) {
            // The degree table is refreshed before it is read. Vertex 2 lies on both triangles and
            // must have two arcs in and two out.
            bowTie.UpdateDegrees();
            EXPECT_EQ(bowTie.degrees[v].first, bowTie.degrees[v].second) << v;   // two directed triangles
        }
    }
}

TEST(OrientationTest, TwoEdgeConnectedGraphsEndStronglyConnected)
{
    for (uint32_t seed = 1; seed <= 15; ++seed) {
        SeedRandom(seed);
        const int n = 5 + static_cast<int>(seed % 8);
        Edges edges = CycleEdges(n);   // a Hamiltonian cycle plus chords has no bridge
        // RandomEdges may repeat a cycle edge, as i, i + 1 or as 0, n - 1. Those are dropped, or
        // the edge count compared below would be too high.
        for (auto e : RandomEdges(n, 30))
            if (e.second != e.first + 1 && !(e.first == 0 && e.second == n - 1))
                edges.push_back(e);
        GraphModel g = MakeGraph(n, edges);
        ScriptedRunHost host;
        ASSERT_EQ(OrientGraph(g, host).code, 0) << seed;
        EXPECT_TRUE(everyEdgeOneArc(g)) << seed;
        EXPECT_TRUE(stronglyConnected(g)) << seed;
        EXPECT_EQ(g.CountEdges(), static_cast<int>(edges.size()));
    }
}

TEST(OrientationTest, BridgesRunUntilQThenTheDirectionsComeBack)
{
    // Both edges are bridges, so no orientation can succeed and the run lasts until the 25th poll.
    // Directions -1 and 2 are set beforehand to show that they come back exactly.
    GraphModel g = MakeGraph(3, {{0, 1}, {1, 2}});
    g.SetDirection(0, 1, -1);
    g.SetDirection(1, 2, 2);
    const GraphModel before = g;
    ScriptedRunHost host;
    host.stopAtPoll = 25;
    const AlgorithmOutcome out = OrientGraph(g, host);
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(g, before);
    EXPECT_EQ(host.log, (std::vector<QString>{QStringLiteral("prompt 1 0 0"), QStringLiteral("restore")}));
}

TEST(OrientationTest, RefusesDisconnectedAndEmptyGraphs)
{
    GraphModel split = MakeGraph(4, {{0, 1}, {2, 3}});
    ScriptedRunHost host;
    EXPECT_EQ(OrientGraph(split, host).code, CodeDisconnected);
    // Connected when directions are ignored, though the highest slot reaches nothing along arcs.
    GraphModel arcs = MakeDigraph(3, {{0, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(CheckOrientation(arcs), 0);
    GraphModel none;
    EXPECT_EQ(OrientGraph(none, host).code, FailureNoData);
}

TEST(EulerSubTrailTest, WalksAndRemovesUntilStuck)
{
    GraphModel g = MakeGraph(4, {{0, 1}, {1, 2}, {2, 0}});
    std::vector<int> walked;
    // Vertex 3 has no edges, so the walk takes none and the list stays empty.
    EXPECT_EQ(WalkEulerSubTrail(g, 3, walked, nullptr), 0);
    EXPECT_TRUE(walked.empty());
    g.SetDirection(1, 2, 1);
    EXPECT_EQ(WalkEulerSubTrail(g, 0, walked, nullptr), 3);
    // The start 0 is not listed, only the vertices entered after it; the final 0 is the return.
    EXPECT_EQ(walked, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(g.CountEdges(), 0);
    EXPECT_EQ(g.GetDirection(1, 2), 1);   // the direction entry stays
}
