/*
 * Checks FindHamilton, the search for Hamiltonian cycles and paths, together with two of its
 * parts, BipartiteImbalance and GreedyHamiltonWalk. Graphs that cannot have the wanted walk must
 * be refused with a given code and left unchanged, with nothing sent to the host. For accepted
 * graphs, walkOf turns the pairs in resultList1 into a vertex sequence that the tests examine. A
 * run stopped through the host's poll limit must keep the earlier result. The greedy walk is
 * compared with a slow version written out in its test, which needs both to draw the same random
 * numbers.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "graph/algorithms/hamilton.h"
#include "graph_fixtures.h"

using namespace kest;
using namespace kest::testing;

namespace {

// The walk of a result as vertex sequence (a cycle without its closing repetition).
std::vector<int> walkOf(const GraphModel &g)
{
    // Taking the first vertex of each pair gives n vertices for a cycle of n pairs. A path of n -
    // 1 pairs lacks its end, which is added from the last pair. The result list must be set and,
    // for a path, not empty.
    std::vector<int> walk;
    for (const TEdgePair &p : *g.resultList1)
        walk.push_back(p.a);
    if (g.resultKind == ResultHamiltonianPath)
        walk.push_back(g.resultList1->back().b);
    return walk;
}

}  // namespace

TEST(HamiltonTest, RefusalsComeInTheirOrder)
{
    struct Case {
        const char *name;
        GraphModel graph;
        int kind;
        int code;
    };
    // The classes are {0, 1} and {2, 3, 4}. A cycle alternates between classes and needs them
    // equal, so this graph has none, though a path may still exist.
    const Edges k23{{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}};
    const Edges star{{0, 1}, {0, 2}, {0, 3}};
    // 0 joined to 1, 2, 3, each of which has degree 2 through 4 (not bipartite: 4-5-6 triangle).
    const Edges threeTwos{{0, 1}, {0, 2}, {0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 5}, {5, 6}, {4, 6}};
    std::vector<Case> cases;
    cases.push_back({"one vertex", MakeGraph(1, {}), HamiltonCycle, FailureNoData});
    cases.push_back({"disconnected", MakeGraph(4, {{0, 1}, {2, 3}}), HamiltonPath, CodeDisconnected});
    // Vertex 0 has no arc in, but the expected code is the one for disconnected: the highest slot,
    // 2, reaches nothing along arcs.
    cases.push_back({"source", MakeDigraph(3, {{0, 1}, {1, 2}, {0, 2}}), HamiltonCycle, CodeDisconnected});
    // Here slot 2 reaches both others, so the missing arc into it is what gets reported. Vertex 1
    // has no arc out, which also fixes that a source is named before a sink.
    cases.push_back({"source at the top", MakeDigraph(3, {{2, 0}, {0, 1}, {2, 1}}), HamiltonCycle,
                     CodeSourceFound});
    // Slot 3 reaches every vertex and each vertex has an arc in, leaving vertex 1 without an arc
    // out as the one obstacle.
    cases.push_back({"sink", MakeDigraph(4, {{3, 0}, {0, 2}, {2, 3}, {0, 1}}), HamiltonCycle, CodeSinkFound});
    cases.push_back({"K(2,3) cycle", MakeGraph(5, k23), HamiltonCycle, CodeNoCycle});
    cases.push_back({"star cycle", MakeGraph(4, star), HamiltonCycle, CodeNoCycle});
    // The classes have sizes 1 and 3. A path alternates too and can bear a difference of 1 at
    // most, so a difference of 2 rules it out.
    cases.push_back({"star path", MakeGraph(4, star), HamiltonPath, CodeNoPath});
    // A cycle must use both edges of a vertex of degree 2. Vertices 1, 2 and 3 would each force
    // their edge to 0, giving 0 three cycle edges instead of two.
    cases.push_back({"three degree-2 neighbours", MakeGraph(7, threeTwos), HamiltonCycle, CodeNoCycle});
    cases.push_back({"directed path cycle", MakeDigraph(3, {{0, 1}, {1, 2}}), HamiltonCycle, CodeDisconnected});
    for (Case &c : cases) {
        ScriptedRunHost host;
        const GraphModel before = c.graph;
        EXPECT_EQ(FindHamilton(c.graph, host, c.kind).code, c.code) << c.name;
        EXPECT_EQ(c.graph.edges, before.edges) << c.name;
        EXPECT_TRUE(host.log.empty()) << c.name;
    }
}

TEST(HamiltonTest, DirectedPathIsFoundWhereTheHighestSlotReachesNothing)
{
    SeedRandom(3);
    // The same arcs are refused above when a cycle is asked for. For a path, a last vertex that
    // reaches nothing is no obstacle.
    GraphModel g = MakeDigraph(3, {{0, 1}, {1, 2}});
    ScriptedRunHost host;
    const AlgorithmOutcome out = FindHamilton(g, host, HamiltonPath);
    ASSERT_EQ(out.code, 0);
    EXPECT_EQ(walkOf(g), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(g.resultText, QStringLiteral("Гамильтонов путь"));
    EXPECT_EQ(g.resultKind, ResultHamiltonianPath);
    // Each vertex is followed by a space, the last one too, so the blank before the line break
    // belongs to the expected text.
    EXPECT_EQ(out.textWindow, QStringLiteral("Гамильтонов путь\r\n0 1 2 \r\n"));
}

TEST(HamiltonTest, PathInKTwoThreeStartsInTheLargerClass)
{
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        GraphModel g = MakeGraph(5, {{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}});
        ScriptedRunHost host;
        ASSERT_EQ(FindHamilton(g, host, HamiltonPath).code, 0);
        const std::vector<int> walk = walkOf(g);
        ASSERT_EQ(walk.size(), 5u);
        // Five vertices in alternating classes go 3-2-3-2-3, so both ends must lie in {2, 3, 4}.
        EXPECT_GE(walk.front(), 2);
        EXPECT_GE(walk.back(), 2);
    }
}

TEST(HamiltonTest, CycleTextListsTheStartAgain)
{
    SeedRandom(1);
    GraphModel g = MakeGraph(4, CycleEdges(4));
    ScriptedRunHost host(&g);
    const AlgorithmOutcome out = FindHamilton(g, host, HamiltonCycle);
    ASSERT_EQ(out.code, 0);
    const std::vector<int> walk = walkOf(g);
    QString line;
    for (int v : walk)
        line += QString::number(v) + QLatin1Char(' ');
    // walkOf leaves out the closing vertex but the text shows it, so the start is added once more
    // by hand.
    line += QString::number(walk.front()) + QLatin1Char(' ');
    EXPECT_EQ(out.textWindow, QStringLiteral("Гамильтонов цикл\r\n") + line + QStringLiteral("\r\n"));
    EXPECT_EQ(g.resultList1->size(), 4u);
    EXPECT_EQ(g.resultKind, ResultHamiltonianCycle);
    // The running prompt, then the caption back.
    EXPECT_EQ(host.log.front(), QStringLiteral("prompt 1 0 0"));
    EXPECT_EQ(host.log.back(), QStringLiteral("restore"));
    // The square has one cycle, so a walk from 0 can only go round it one way or the other.
    if (walk[0] == 0) {
        EXPECT_TRUE(line == QStringLiteral("0 1 2 3 0 ") || line == QStringLiteral("0 3 2 1 0 "));
    }
}

TEST(HamiltonTest, PlantedCyclesAreFoundAsHamiltonianWalks)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        const int n = 6 + static_cast<int>(seed % 10);
        std::vector<int32_t> perm(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            perm[i] = i;
        // The planted cycle follows a shuffled order, so a search that merely tries slots in
        // rising order gains nothing from it.
        ShuffleValues(perm);
        Edges edges;
        for (int i = 0; i < n; ++i)
            edges.push_back({perm[i], perm[(i + 1) % n]});
        std::set<std::pair<int, int>> taken;
        for (auto [a, b] : edges)
            taken.insert({std::min(a, b), std::max(a, b)});
        for (int k = 0; k < n / 2; ++k) {   // chords on new pairs only, so no arc of the cycle turns
            const int a = RandomMod(n);
            const int b = RandomMod(n);
            if (a != b && taken.insert({std::min(a, b), std::max(a, b)}).second)
                edges.push_back({a, b});
        }
        const bool digraph = seed % 2 == 0;
        GraphModel g = digraph ? MakeDigraph(n, edges) : MakeGraph(n, edges);
        // Both kinds run on the same model, the second replacing the result of the first. Dropping
        // one edge of the planted cycle leaves a path, so both must succeed.
        for (int kind : {HamiltonCycle, HamiltonPath}) {
            ScriptedRunHost host;
            host.stopAtPoll = 100000;   // a safety net; a planted cycle is found long before
            const AlgorithmOutcome out = FindHamilton(g, host, kind);
            ASSERT_EQ(out.code, 0) << seed;
            ASSERT_FALSE(out.stopped) << seed;
            const std::vector<int> walk = walkOf(g);
            // n different vertices in a walk of length n means each vertex is visited exactly
            // once.
            EXPECT_EQ(std::set<int>(walk.begin(), walk.end()).size(), static_cast<size_t>(n)) << seed;
            ASSERT_EQ(walk.size(), static_cast<size_t>(n));
            for (const TEdgePair &p : *g.resultList1) {
                EXPECT_TRUE(g.IsAdjacent(p.a, p.b)) << seed;
                if (digraph) {
                    EXPECT_GT(g.GetDirection(p.a, p.b), 0) << seed;
                }
            }
            // The check of single pairs does not show that the walk closes; the last pair has to
            // lead back to the first vertex.
            if (kind == HamiltonCycle) {
                EXPECT_EQ(g.resultList1->back().b, g.resultList1->front().a) << seed;
            }
        }
    }
}

TEST(HamiltonTest, QKeepsThePreviousResult)
{
    GraphModel g = MakeGraph(10, PetersenEdges());
    // A made-up earlier result, with a kind this search does not produce, shows whether the
    // stopped run touched any of it.
    g.resultList1 = std::vector<TEdgePair>{{0, 1}};
    g.resultText = QStringLiteral("before");
    g.resultKind = ResultKruskalTree;
    ScriptedRunHost host;
    host.stopAtPoll = 50;
    const AlgorithmOutcome out = FindHamilton(g, host, HamiltonCycle);   // Petersen has no Hamiltonian cycle
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(g.resultText, QStringLiteral("before"));
    EXPECT_EQ(g.resultKind, ResultKruskalTree);
    EXPECT_EQ(g.resultList1->size(), 1u);
    EXPECT_EQ(host.log.back(), QStringLiteral("restore"));

    host.stopAtPoll = 100000;
    // The host is used again, so its poll count goes back to zero and the new limit applies to
    // this run alone.
    host.polls = 0;
    ASSERT_EQ(FindHamilton(g, host, HamiltonPath).code, 0);   // Petersen has Hamiltonian paths
    EXPECT_EQ(g.resultList1->size(), 9u);
}

TEST(HamiltonTest, BipartiteImbalanceAndTwoColouring)
{
    // The difference of class sizes is 3 - 2 = 1 here and 2 - 2 = 0 for the square. An odd cycle
    // cannot be two-coloured, which gives -1.
    EXPECT_EQ(BipartiteImbalance(MakeGraph(5, {{0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}})), 1);
    EXPECT_EQ(BipartiteImbalance(MakeGraph(4, CycleEdges(4))), 0);
    EXPECT_EQ(BipartiteImbalance(MakeGraph(5, CycleEdges(5))), -1);
    // Several components add up; an isolated vertex is a class of its own.
    EXPECT_EQ(BipartiteImbalance(MakeGraph(5, {{0, 1}, {2, 3}})), 1);
    // Vertices 0 and 3 stand against vertex 1, a difference of 1. Counting the deleted slot 2 as
    // an isolated vertex would add one more.
    GraphModel gap = MakeGraph(4, {{0, 1}, {1, 3}});
    gap.DeleteVertex(2);
    EXPECT_EQ(BipartiteImbalance(gap), 1);
}

TEST(HamiltonTest, WalkCountsKeptUpToDateEqualCountingAfresh)
{
    // The walk keeps each slot's number of unvisited successors as it goes; counting them afresh at
    // every step, with the same draws, must give the same walk.
    const auto literalWalk = [](const GraphModel &g, int start) {
        const auto leads = [&g](int a, int b) {
            return g.IsAdjacent(a, b) && (!g.options.digraph || g.GetDirection(a, b) > 0);
        };
        const int n = g.highestIndex + 1;
        std::vector<uint8_t> visited(static_cast<size_t>(n));
        // Absent slots start as visited, so they are never candidates and are never counted as
        // successors.
        for (int s = 0; s < n; ++s)
            visited[s] = g.IsPresent(s) ? 0 : 1;
        visited[start] = 1;
        std::vector<int> path{start};
        while (static_cast<int>(path.size()) < g.vertexCount) {
            std::vector<int> candidates;
            std::vector<int> onward;
            for (int k = 0; k < n; ++k) {
                if (visited[k] || !leads(path.back(), k))
                    continue;
                int count = 0;
                for (int j = 0; j < n; ++j)
                    count += !visited[j] && leads(k, j) ? 1 : 0;
                candidates.push_back(k);
                onward.push_back(count);
            }
            if (candidates.empty())
                break;
            size_t pick = 0;
            // A single candidate is taken without a draw. Drawing here would shift the random
            // sequence, and later choices would no longer match the walk under test.
            if (candidates.size() > 1) {
                // Draws repeat until they hit a candidate with the fewest onward moves. With
                // counts {2, 1, 1} index 0 is rejected and costs a draw, so the number of draws
                // has to match as well as the choice.
                const int fewest = *std::min_element(onward.begin(), onward.end());
                do
                    pick = static_cast<size_t>(RandomMod(static_cast<int32_t>(candidates.size())));
                while (onward[pick] != fewest);
            }
            path.push_back(candidates[pick]);
            visited[candidates[pick]] = 1;
        }
        return path;
    };
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        const int n = 6 + static_cast<int>(seed % 20);
        // Edge chances of 15, 25, 35 and 45 percent include sparse graphs, where walks can get
        // stuck early. The unfinished path must then be equal too.
        const Edges edges = RandomEdges(n, 15 + static_cast<int>(seed % 4) * 10);
        GraphModel g = seed % 3 == 0 ? MakeDigraph(n, edges) : MakeGraph(n, edges);
        // Every fifth seed leaves a gap in the slots, so the highest index and the vertex count no
        // longer agree.
        if (seed % 5 == 0)
            g.DeleteVertex(n / 2);
        for (int start : g.ListPresentVertices()) {
            // The same seed is set before each of the two walks, so both begin at the same point
            // of the random sequence.
            SeedRandom(seed * 100 + static_cast<uint32_t>(start));
            const std::vector<int> expected = literalWalk(g, start);
            SeedRandom(seed * 100 + static_cast<uint32_t>(start));
            EXPECT_EQ(GreedyHamiltonWalk(g, start).path, expected) << seed << " from " << start;
        }
    }
}
