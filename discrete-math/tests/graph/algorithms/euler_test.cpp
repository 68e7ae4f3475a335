/*
 * Runs EulerTrail on small graphs and checks the model it leaves behind. Before a run the graph is
 * copied, because the run replaces edge weights with trail numbers; expectTrail then compares the
 * result with that copy. Loops over seeds vary the random choices, so the expectations hold for
 * several starts rather than one lucky draw. The step-by-step tests read the log of
 * ScriptedRunHost instead, where pen and edge lines show how the trail was pieced together from
 * sub-walks. The last test rebuilds the trail with WalkEulerSubTrail and demands the same
 * sequence.
 */
#include <algorithm>
#include <list>
#include <numeric>
#include <set>

#include <gtest/gtest.h>

#include "graph/algorithms/euler.h"
#include "graph/algorithms/orientation.h"
#include "graph_fixtures.h"

using namespace kest;
using namespace kest::testing;

namespace {

constexpr int FirstPen = 9;

AlgorithmOutcome euler(GraphModel &g)
{
    // The host has no scripted keys and its log is lost on return, so this helper suits tests that
    // look at the model alone.
    ScriptedRunHost host;
    return EulerTrail(g, host, FirstPen);
}

// The trail is one walk over every edge once, numbered 1..m in its order.
void expectTrail(const GraphModel &g, const GraphModel &before)
{
    // The graph must have at least one edge, since front() and back() below read the trail without
    // a check for empty. A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(g.resultList2);
    const std::vector<TEdgePair> &trail = *g.resultList2;
    ASSERT_EQ(static_cast<int>(trail.size()), before.CountEdges());
    std::set<std::pair<int, int>> used;
    for (size_t j = 0; j < trail.size(); ++j) {
        const auto [a, b] = trail[j];
        EXPECT_TRUE(before.IsAdjacent(a, b));
        // Exactly 1 is wanted, an arc from a to b: -1 would mean walking it backwards.
        if (before.options.digraph) {
            EXPECT_EQ(before.GetDirection(a, b), 1);
        }
        // Pairs are stored smaller vertex first, so 2-1 after 1-2 counts as a repeat. No repeats,
        // together with a length equal to the edge count, means that no edge is missed.
        EXPECT_TRUE(used.insert({std::min(a, b), std::max(a, b)}).second);
        EXPECT_EQ(g.GetEdge(a, b), static_cast<int>(j + 1));
        if (j + 1 < trail.size()) {
            EXPECT_EQ(b, trail[j + 1].a);
        }
        EXPECT_EQ(g.GetDirection(a, b), before.GetDirection(a, b));
    }
    EXPECT_EQ(g.trailFirst, trail.front().a);
    EXPECT_EQ(g.trailLast, trail.back().b);
    EXPECT_TRUE(g.options.showEdgeWeights);
    EXPECT_TRUE(g.weightsShownByResult);
}

}  // namespace

TEST(EulerTest, SquareIsACycleNumberedInTrailOrderNotStartingAtSlotZero)
{
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        GraphModel g = MakeGraph(4, CycleEdges(4));
        const GraphModel before = g;
        ASSERT_EQ(euler(g).code, 0);
        expectTrail(g, before);
        // With four vertices of equal degree the start is free, yet slot 0 must not be chosen
        // under these ten seeds.
        EXPECT_NE(g.trailFirst, 0);
        EXPECT_EQ(g.trailFirst, g.trailLast);
        EXPECT_EQ(g.resultKind, ResultEulerCycle);
        EXPECT_EQ(g.resultText, QStringLiteral("Эйлеров цикл"));
        // The run switched the weights on itself, so clearing its result has to switch them off
        // again.
        g.ClearResults(false);
        EXPECT_FALSE(g.options.showEdgeWeights);
    }
}

TEST(EulerTest, PathsStartWhereTheirRulesSay)
{
    struct Case {
        const char *name;
        GraphModel graph;
        int start;
        int kind;
    };
    std::vector<Case> cases;
    // Vertices 0 and 2 both have odd degree, and the higher slot is the expected start. In the two
    // directed paths the start is the vertex with one more arc out than in, whether that is slot 2
    // or slot 0.
    cases.push_back({"A-B-C", MakeGraph(3, {{0, 1}, {1, 2}}), 2, ResultEulerPath});
    cases.push_back({"C->B->A", MakeDigraph(3, {{2, 1}, {1, 0}}), 2, ResultEulerPath});
    cases.push_back({"A->B->C", MakeDigraph(3, {{0, 1}, {1, 2}}), 0, ResultEulerPath});
    // A start of -1 skips the start check, because a cycle may begin at different vertices.
    cases.push_back({"A->B->C->A", MakeDigraph(3, {{0, 1}, {1, 2}, {2, 0}}), -1, ResultEulerCycle});
    for (Case &c : cases) {
        const GraphModel before = c.graph;
        ASSERT_EQ(euler(c.graph).code, 0) << c.name;
        expectTrail(c.graph, before);
        if (c.start >= 0) {
            EXPECT_EQ(c.graph.trailFirst, c.start) << c.name;
        }
        EXPECT_EQ(c.graph.resultKind, c.kind) << c.name;
    }
    EXPECT_EQ(cases[0].graph.resultText, QStringLiteral("Эйлеров путь"));
    // The walk 2, 1, 0 takes edge 1-2 first and 0-1 second, so their weights become 1 and 2.
    EXPECT_EQ(Pairs(*cases[0].graph.resultList2), (std::vector<std::pair<int, int>>{{2, 1}, {1, 0}}));
    EXPECT_EQ(cases[0].graph.GetEdge(1, 2), 1);
    EXPECT_EQ(cases[0].graph.GetEdge(0, 1), 2);
}

TEST(EulerTest, RefusalsChangeNothing)
{
    struct Case {
        const char *name;
        GraphModel graph;
        int code;
    };
    std::vector<Case> cases;
    // The star has degrees 3, 1, 1, 1: four odd vertices, where a trail allows two at most.
    cases.push_back({"star", MakeGraph(4, {{0, 1}, {0, 2}, {0, 3}}), CodeIncompatibleDegrees});
    // This graph has four odd vertices as well, so the expected code also fixes that connectivity
    // is reported ahead of degrees.
    cases.push_back({"two edges", MakeGraph(4, {{0, 1}, {2, 3}}), CodeDisconnected});
    GraphModel mixed = MakeDigraph(3, {{0, 1}, {1, 2}});
    // Direction 2 makes the pair two-way, which is refused although the other two pairs are plain
    // arcs.
    mixed.SetEdge(2, 0, 1);
    mixed.SetDirection(2, 0, 2);
    cases.push_back({"A->B, B->C, C<->A", mixed, FailureIncompatible});
    GraphModel plain = MakeDigraph(3, {{0, 1}, {1, 2}});
    plain.SetEdge(2, 0, 1);   // no direction
    cases.push_back({"a pair without direction", plain, FailureIncompatible});
    // Out minus in is +1 for vertices 0 and 2 and -2 for vertex 1, so no directed trail can use
    // both arcs.
    cases.push_back({"two arcs into one vertex", MakeDigraph(3, {{0, 1}, {2, 1}}), CodeIncompatibleDegrees});
    cases.push_back({"one vertex", MakeGraph(1, {}), FailureNoData});
    // Every degree is 256, which is even, so parity cannot be the reason for refusing. The graph
    // has 257 * 256 / 2 = 32896 edges, more than the 32767 that an int16_t weight could number.
    GraphModel k257 = MakeGraph(257, CompleteEdges(257));
    cases.push_back({"K257", k257, FailureOutOfRange});
    for (Case &c : cases) {
        const GraphModel before = c.graph;
        ScriptedRunHost host;
        EXPECT_EQ(EulerTrail(c.graph, host, FirstPen).code, c.code) << c.name;
        EXPECT_TRUE(c.graph.edges == before.edges) << c.name;
        EXPECT_EQ(c.graph.options, before.options) << c.name;
        EXPECT_FALSE(c.graph.resultList2) << c.name;
        // An empty log means the refusal came before any prompt or drawing.
        EXPECT_TRUE(host.log.empty()) << c.name;
    }
}

TEST(EulerTest, TwoTrianglesSharingAVertexTakeTwoSubWalksInTwoPens)
{
    // Guards against a test that passes without ever meeting the two-walk case: at least one of
    // the 20 seeds must produce it.
    bool sawTwo = false;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        GraphModel g = MakeGraph(5, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 2}});
        const GraphModel before = g;
        g.options.stepByStep = true;
        ScriptedRunHost host;
        host.keys.assign(10, StepKey::Next);
        ASSERT_EQ(EulerTrail(g, host, FirstPen).code, 0);
        expectTrail(g, before);
        // A pen line opens a new counter and an edge line adds to the latest one, so the first pen
        // line has to come before the first edge line.
        std::vector<int> edgesPerPen;
        for (const QString &line : host.log) {
            if (line.startsWith(QStringLiteral("pen ")))
                edgesPerPen.push_back(0);
            else if (line.startsWith(QStringLiteral("edge ")))
                ++edgesPerPen.back();
        }
        // Each pen draws one sub-walk; the pen after the last one draws nothing.
        ASSERT_GE(edgesPerPen.size(), 2u);
        EXPECT_EQ(edgesPerPen.back(), 0);
        edgesPerPen.pop_back();
        EXPECT_EQ(std::accumulate(edgesPerPen.begin(), edgesPerPen.end(), 0), 6);
        // A walk from 0 that returns from 2 straight to 0 is stuck after three edges, and a second
        // walk from 2 takes the other triangle. If it turns into that triangle first, or starts at
        // 2, one walk takes all six edges.
        if (edgesPerPen == std::vector<int>{3, 3}) {
            sawTwo = true;
            EXPECT_TRUE(std::find(host.log.begin(), host.log.end(), QStringLiteral("pen 10")) != host.log.end());
        } else {
            EXPECT_EQ(edgesPerPen, std::vector<int>{6});
        }
        EXPECT_EQ(host.log[3], QStringLiteral("pen 9"));
        EXPECT_EQ(host.log.back(), QStringLiteral("restore"));
    }
    EXPECT_TRUE(sawTwo);
}

TEST(EulerTest, PenColoursWrapAfterTheLast)
{
    GraphModel g = MakeGraph(5, {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 2}});
    g.options.stepByStep = true;
    SeedRandom(1);
    ScriptedRunHost host;
    host.keys.assign(10, StepKey::Next);
    ASSERT_EQ(EulerTrail(g, host, 24).code, 0);
    EXPECT_EQ(host.log[3], QStringLiteral("pen 24"));
    // Two sub-walks give three pen lines because a pen is also set after the last walk. The pens
    // are then 24, 3, 4, while a single walk stops at 24, 3.
    const bool twoWalks = std::count_if(host.log.begin(), host.log.end(), [](const QString &l) {
                              return l.startsWith(QStringLiteral("pen "));
                          }) == 3;
    EXPECT_EQ(std::find(host.log.begin(), host.log.end(), QStringLiteral("pen 3")) != host.log.end(), true);
    // Either outcome of the draw passes, but pen 4 must appear exactly when there were two walks.
    EXPECT_EQ(std::find(host.log.begin(), host.log.end(), QStringLiteral("pen 4")) != host.log.end(), twoWalks);
}

TEST(EulerTest, RandomEulerianGraphsGiveCompleteTrails)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        const int n = 6 + static_cast<int>(seed % 9);
        Edges edges = CycleEdges(n);
        std::set<std::pair<int, int>> taken;
        for (auto [a, b] : edges)
            taken.insert({std::min(a, b), std::max(a, b)});
        for (int k = 0; k < n; ++k) {   // edge-disjoint triangles keep every degree even
            int t[3] = {RandomMod(n), RandomMod(n), RandomMod(n)};
            if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2])
                continue;
            bool fresh = true;
            // The index (e + 1) % 3 closes the triangle: sides t0-t1, t1-t2, t2-t0. All three are
            // tested before any is added, since a triangle added in part would leave odd degrees.
            for (int e = 0; e < 3; ++e)
                fresh = fresh && !taken.count({std::min(t[e], t[(e + 1) % 3]), std::max(t[e], t[(e + 1) % 3])});
            if (!fresh)
                continue;
            for (int e = 0; e < 3; ++e) {
                taken.insert({std::min(t[e], t[(e + 1) % 3]), std::max(t[e], t[(e + 1) % 3])});
                edges.push_back({t[e], t[(e + 1) % 3]});
            }
        }
        const bool path = seed % 2 == 0;
        // The first edge of CycleEdges is 0-1. Of the two odd vertices the higher, 1, is the start
        // expected below.
        if (path)
            edges.erase(edges.begin());   // 0 and 1 become odd
        // Paths are left out, so directed runs happen for seeds 3, 9 and 15. There the cycle and
        // each triangle are directed round trips, which keeps arcs in and out equal at every
        // vertex.
        const bool digraph = seed % 3 == 0 && !path;
        GraphModel g = digraph ? MakeDigraph(n, edges) : MakeGraph(n, edges);
        const GraphModel before = g;
        const AlgorithmOutcome out = euler(g);
        if (digraph && out.code != 0) {   // triangles oriented either way may unbalance nothing; cycles stay balanced
            ADD_FAILURE() << seed << " code " << out.code;
            continue;
        }
        ASSERT_EQ(out.code, 0) << seed;
        expectTrail(g, before);
        EXPECT_EQ(g.resultKind, path ? ResultEulerPath : ResultEulerCycle) << seed;
        if (path) {
            EXPECT_EQ(g.trailFirst, 1) << seed;
        }
        g.ClearResults(false);
        EXPECT_FALSE(g.options.showEdgeWeights);
    }
}

TEST(EulerTest, JoiningEqualsRestartingFromTheHeadEachTime)
{
    // The joining goes on from the node that just walked; restarting from the trail's head after every
    // sub-walk, as the method is usually written, must give the same trail.
    for (uint32_t seed = 1; seed <= 15; ++seed) {
        SeedRandom(seed);
        const int n = 8 + static_cast<int>(seed % 6);
        Edges edges = CycleEdges(n);
        for (int k = 0; k < n; ++k) {
            const int a = RandomMod(n);
            const int b = RandomMod(n);
            const int c = RandomMod(n);
            if (a == b || b == c || a == c)
                continue;
            // The graph is rebuilt from the edges so far, so a triangle sharing a side with an
            // earlier one is skipped and degrees stay even.
            GraphModel probe = MakeGraph(n, edges);
            if (probe.IsAdjacent(a, b) || probe.IsAdjacent(b, c) || probe.IsAdjacent(a, c))
                continue;
            edges.insert(edges.end(), {{a, b}, {b, c}, {c, a}});
        }
        GraphModel g = MakeGraph(n, edges);
        GraphModel reference = g;
        ASSERT_EQ(euler(g).code, 0);

        // The start is taken from the result. The generator is not reseeded, so equality needs
        // sub-walks that choose the same edges for the same graph and start.
        std::list<int> trail{g.trailFirst};
        for (bool appended = true; appended;) {
            appended = false;
            for (auto node = trail.begin(); node != trail.end(); ++node) {
                std::vector<int> walked;
                if (WalkEulerSubTrail(reference, *node, walked, nullptr) > 0) {
                    // The walked list leaves out its own start, so it fits right behind the node.
                    // With 0 1 2 0 and a walk 3 4 2 from node 2, the trail becomes 0 1 2 3 4 2 0.
                    trail.insert(std::next(node), walked.begin(), walked.end());
                    appended = true;
                    break;
                }
            }
        }
        std::vector<std::pair<int, int>> expected;
        for (auto a = trail.begin(), b = std::next(a); b != trail.end(); ++a, ++b)
            expected.push_back({*a, *b});
        EXPECT_EQ(Pairs(*g.resultList2), expected) << seed;
    }
}
