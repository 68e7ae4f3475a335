// The searches against their former routines, kept word for word in former_*.h: on seeded graphs
// of every kind they give the same answers, and runs stopped at a pump stop alike.
#include "algorithm_test_support.h"
#include "analysis_oracles.h"
#include "former_cliques.h"
#include "former_hamilton.h"
#include "former_max_flow.h"

#include "algorithms/cliques.h"
#include "algorithms/euler_hamilton.h"
#include "algorithms/max_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

class SearchesAsBefore : public ::testing::Test {
protected:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    std::mt19937 rng_{20261219};
};

// A flow network: with `oneEnd`, vertex 1 has no arcs in and n none out, so it has one source and
// one sink at most; otherwise as FillRandom makes it (several sources and sinks, or none).
std::unique_ptr<PathFixture> FlowGraph(std::mt19937 &rng, int n, int percent, bool dag, bool oneEnd, int maxWeight)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto g = std::make_unique<PathFixture>(true, true, n);
    if (!oneEnd) {
        FillRandom(*g, rng, percent, dag);
        return g;
    }
    for (int i = 1; i < n; ++i)
        for (int j = 2; j <= n; ++j)
            if (i != j && (!dag || i < j) && pick(0, 99) < percent)
                g->doc->AddArc(i, j, false, pick(1, maxWeight));
    return g;
}

void ExpectSameFlow(const MaxFlow &now, const MaxFlow &before)
{
    EXPECT_EQ(now.failure, before.failure);
    EXPECT_EQ(now.stopped, before.stopped);
    EXPECT_EQ(now.value, before.value);
    ASSERT_EQ(now.arcs.size(), before.arcs.size());
    for (size_t k = 0; k < now.arcs.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(now.arcs[k].tail, before.arcs[k].tail);
        EXPECT_EQ(now.arcs[k].head, before.arcs[k].head);
        EXPECT_EQ(now.arcs[k].caption, before.arcs[k].caption);
        EXPECT_EQ(now.arcs[k].active, before.arcs[k].active);
    }
}

// Both flows of one network, single and several sources, each stopped at pump `stopAt` (0: never):
// the same flows, captions and pumps. Counts the flows found and the runs stopped.
void ExpectSameFlows(const ListedArcs &arcs, int stopAt, int &flows, int &stops)
{
    for (bool several : {false, true}) {
        RecordingHost nowHost, beforeHost;
        nowHost.stopAtPump = beforeHost.stopAtPump = stopAt;
        const MaxFlow now = FindMaxFlow(arcs, several, nowHost);
        const MaxFlow before = former::FindMaxFlow(arcs, several, beforeHost);
        ExpectSameFlow(now, before);
        EXPECT_EQ(nowHost.pumps, beforeHost.pumps);
        flows += now.failure == MaxFlow::Failure::None && !now.stopped && now.value > 0;
        stops += now.stopped;
    }
}

} // namespace

TEST_F(SearchesAsBefore, MaxFlowGivesTheSameFlowsCaptionsAndStops)
{
    int flows = 0, stops = 0;
    for (int round = 0; round < 400; ++round) {
        const bool dag = round % 3 == 0;
        const bool oneEnd = round % 4 != 3;
        // Small capacities make equal residual sums, and so the walk back's choice, common.
        const int maxWeight = round % 2 == 0 ? 3 : 100;
        const auto g = FlowGraph(rng_, Pick(2, round < 350 ? 16 : 60), Pick(10, 70), dag, oneEnd, maxWeight);
        SCOPED_TRACE(Describe(*g->doc));
        // Every fifth network is stopped at one of its first pumps (once per augmentation).
        ExpectSameFlows(ListedArcs(*g->doc), round % 5 == 0 ? Pick(1, 4) : 0, flows, stops);
    }
    // Both kinds of run are common enough to mean something.
    EXPECT_GT(flows, 300);
    EXPECT_GT(stops, 40);
}

namespace {

enum class FlowKind { Grid, CompleteAcyclic, CompleteWithCycles, EqualCapacities };

// One source 1 and one sink n around a body of other vertices: a grid of rows x columns with arcs
// both ways between neighbours (the source feeding the first column, the last column the sink), every
// ordered pair forwards (acyclic) or both ways, or random arcs both ways all of one capacity.
std::unique_ptr<PathFixture> ShapedFlowGraph(std::mt19937 &rng, FlowKind kind, int n, int maxWeight)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int equal = pick(1, maxWeight);
    auto capacity = [&] { return kind == FlowKind::EqualCapacities ? equal : pick(1, maxWeight); };
    auto g = std::make_unique<PathFixture>(true, true, n);
    auto arc = [&](int a, int b) { g->doc->AddArc(a, b, false, capacity()); };
    const int body = n - 2; // vertices 2..n-1
    switch (kind) {
    case FlowKind::Grid: {
        const int columns = pick(1, std::max(1, body / 2));
        auto at = [&](int k) { return 2 + k; };
        for (int k = 0; k < body; ++k) {
            if (k % columns == 0)
                arc(1, at(k));
            if (k % columns == columns - 1 || k == body - 1)
                arc(at(k), n);
            if (k % columns != columns - 1 && k + 1 < body) {
                arc(at(k), at(k + 1));
                arc(at(k + 1), at(k));
            }
            if (k + columns < body) {
                arc(at(k), at(k + columns));
                arc(at(k + columns), at(k));
            }
        }
        break;
    }
    case FlowKind::CompleteAcyclic:
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j <= n; ++j)
                arc(i, j);
        break;
    case FlowKind::CompleteWithCycles:
    case FlowKind::EqualCapacities:
        for (int i = 1; i < n; ++i)
            for (int j = 2; j <= n; ++j)
                if (i != j && (kind == FlowKind::CompleteWithCycles || pick(0, 99) < 40))
                    arc(i, j);
        break;
    }
    return g;
}

} // namespace

// Networks whose least residual sums tie often (grids, one capacity everywhere) or whose every vertex
// is settled in every augmentation (complete ones), small and wide capacities.
TEST_F(SearchesAsBefore, MaxFlowOnGridsCompleteNetworksAndEqualCapacities)
{
    int flows = 0, stops = 0;
    for (int round = 0; round < 240; ++round) {
        const auto kind = FlowKind(round % 4);
        const int maxWeight = std::array{2, 100, 50000}[size_t(round / 4 % 3)];
        const auto g = ShapedFlowGraph(rng_, kind, Pick(3, round < 200 ? 24 : 48), maxWeight);
        SCOPED_TRACE(Describe(*g->doc));
        ExpectSameFlows(ListedArcs(*g->doc), round % 7 == 0 ? Pick(1, 40) : 0, flows, stops);
    }
    EXPECT_GT(flows, 400);
    EXPECT_GT(stops, 20);
}

// At the vertex limit (257 with the super source and sink): small capacities keep the former routine
// quick; every kind of network, run whole and stopped.
TEST_F(SearchesAsBefore, MaxFlowAtTheVertexLimit)
{
    int flows = 0, stops = 0;
    for (int round = 0; round < 8; ++round) {
        const auto g = ShapedFlowGraph(rng_, FlowKind(round % 4), 255, 2);
        SCOPED_TRACE(Describe(*g->doc));
        ExpectSameFlows(ListedArcs(*g->doc), round >= 4 ? Pick(1, 40) : 0, flows, stops);
    }
    EXPECT_GE(flows, 8);
    EXPECT_GT(stops, 4);
}

namespace {

// A graph for the Hamilton search, its arcs added in a shuffled order so that the lists vary:
// kind 0 random, 1 two random blocks sharing a cut vertex, 2 random with isolated vertices added,
// 3 oriented random, 4 a cycle through every vertex with random chords.
std::unique_ptr<PathFixture> HamiltonGraph(std::mt19937 &rng, int kind, int n, int percent)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const bool oriented = kind == 3;
    auto g = std::make_unique<PathFixture>(oriented, false, n);
    std::vector<std::pair<int, int>> arcs;
    const int isolated = kind == 2 ? pick(1, 2) : 0;
    const int cut = pick(1, n);
    for (int i = 1; i <= n - isolated; ++i)
        for (int j = 1; j <= n - isolated; ++j) {
            if (i == j || (!oriented && i > j))
                continue;
            // Blocks: vertices below the cut vertex and above it are never joined.
            if (kind == 1 && ((i < cut && j > cut) || (j < cut && i > cut)))
                continue;
            const bool ring = kind == 4 && (j == i + 1 || (i == 1 && j == n));
            if (ring || pick(0, 99) < percent)
                arcs.push_back({i, j});
        }
    std::shuffle(arcs.begin(), arcs.end(), rng);
    for (auto [i, j] : arcs)
        g->doc->AddArc(i, j, false, 1);
    return g;
}

} // namespace

// Every step of `walk` is a listed arc and it visits every vertex once (a cycle returns to its start).
bool IsHamiltonWalk(const ListedArcs &arcs, const std::vector<int> &walk, bool cycle)
{
    const int n = arcs.vertexCount();
    std::vector<int> seen(size_t(n) + 1, 0);
    for (size_t i = 0; i < walk.size(); ++i) {
        if (i > 0 && std::ranges::find(arcs.heads(walk[i - 1]), walk[i]) == arcs.heads(walk[i - 1]).end())
            return false;
        if (!(cycle && i + 1 == walk.size() && walk[i] == walk.front()) && seen[size_t(walk[i])]++)
            return false;
    }
    return walk.size() == size_t(n) + (cycle ? 1 : 0);
}

TEST_F(SearchesAsBefore, HamiltonWalksAreTheSameAndStopsComeNoLater)
{
    int found = 0, notFound = 0, stoppedBefore = 0, finishedSooner = 0;
    for (int round = 0; round < 600; ++round) {
        // The last rounds are larger and denser: long searches, which the pumps stop; they are
        // only run stopped, the former search being too long to finish there.
        const bool large = round >= 450;
        const int kind = round % 5;
        const auto g = HamiltonGraph(rng_, kind, large ? Pick(10, 12) : Pick(1, 9), large ? Pick(40, 90) : Pick(10, 70));
        SCOPED_TRACE(Describe(*g->doc));
        const ListedArcs arcs(*g->doc);
        for (bool cycle : {true, false}) {
            SCOPED_TRACE(cycle ? "cycle" : "chain");
            Walk before;
            if (!large) {
                NullAlgorithmHost never;
                const Walk now = FindHamiltonWalk(arcs, cycle, never);
                before = former::FindHamiltonWalk(arcs, cycle, never);
                EXPECT_EQ(now.outcome, before.outcome);
                EXPECT_EQ(now.vertices, before.vertices);
                found += before.outcome == Walk::Outcome::Found;
                notFound += before.outcome == Walk::Outcome::NotFound;
            }
            // Stopped at a pump: the search pumps no later than before, since it only leaves out
            // branches; what it answers without being stopped is the answer.
            RecordingHost nowHost, beforeHost;
            nowHost.stopAtPump = beforeHost.stopAtPump = Pick(1, 3);
            const Walk nowStopped = FindHamiltonWalk(arcs, cycle, nowHost);
            const Walk beforeStopped = former::FindHamiltonWalk(arcs, cycle, beforeHost);
            stoppedBefore += beforeStopped.outcome == Walk::Outcome::Stopped;
            EXPECT_LE(nowHost.pumps, beforeHost.pumps);
            if (nowStopped.outcome == Walk::Outcome::Stopped) {
                EXPECT_EQ(beforeStopped.outcome, Walk::Outcome::Stopped);
                EXPECT_TRUE(nowStopped.vertices.empty());
            } else if (beforeStopped.outcome != Walk::Outcome::Stopped) {
                EXPECT_EQ(nowStopped.outcome, beforeStopped.outcome);
                EXPECT_EQ(nowStopped.vertices, beforeStopped.vertices);
            } else {
                ++finishedSooner;
                if (!large) {
                    EXPECT_EQ(nowStopped.outcome, before.outcome);
                    EXPECT_EQ(nowStopped.vertices, before.vertices);
                }
                if (nowStopped.outcome == Walk::Outcome::Found) {
                    EXPECT_TRUE(IsHamiltonWalk(arcs, nowStopped.vertices, cycle));
                }
            }
        }
    }
    EXPECT_GT(found, 200);
    EXPECT_GT(notFound, 200);
    EXPECT_GT(stoppedBefore, 50);
    EXPECT_GT(finishedSooner, 20);
}

namespace {

// Graphs on which the Hamilton search's cuts inside the search have work to do: two-colourable
// ones (random with sides of any sizes, grids), rings with a few chords (many vertices left with
// two arcs), and rings whose chords all meet in a few hubs (cut vertices appear in what is left).
std::unique_ptr<PathFixture> SparseHamiltonGraph(std::mt19937 &rng, int kind, int n)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto g = std::make_unique<PathFixture>(false, false, n);
    std::vector<std::pair<int, int>> arcs;
    auto join = [&](int a, int b) {
        const std::pair<int, int> ends{std::min(a, b), std::max(a, b)};
        if (a != b && std::ranges::find(arcs, ends) == arcs.end())
            arcs.push_back(ends);
    };
    switch (kind) {
    case 0: { // two-colourable: vertices 1..m on one side
        const int m = pick(1, n - 1);
        const int percent = pick(30, 80);
        for (int i = 1; i <= m; ++i)
            for (int j = m + 1; j <= n; ++j)
                if (pick(0, 99) < percent)
                    join(i, j);
        break;
    }
    case 1: { // a grid of rows of `columns`
        const int columns = pick(2, 4);
        for (int v = 1; v <= n; ++v) {
            if (v % columns != 0 && v < n)
                join(v, v + 1);
            if (v + columns <= n)
                join(v, v + columns);
        }
        break;
    }
    case 2: // a ring with one to three chords
        for (int v = 1; v <= n; ++v)
            join(v, v % n + 1);
        for (int c = pick(1, 3); c > 0; --c)
            join(pick(1, n), pick(1, n));
        break;
    default: { // a ring with chords to two hubs
        for (int v = 1; v <= n; ++v)
            join(v, v % n + 1);
        const int h1 = pick(1, n), h2 = pick(1, n);
        for (int c = pick(2, 5); c > 0; --c)
            join(c % 2 ? h1 : h2, pick(1, n));
        break;
    }
    }
    std::shuffle(arcs.begin(), arcs.end(), rng);
    for (auto [i, j] : arcs)
        g->doc->AddArc(i, j, false, 1);
    return g;
}

} // namespace

TEST_F(SearchesAsBefore, HamiltonWalksOnTwoColourableSparseAndGridGraphs)
{
    int found = 0, notFound = 0, stopped = 0;
    for (int round = 0; round < 480; ++round) {
        const bool large = round >= 400;
        const auto g = SparseHamiltonGraph(rng_, round % 4, large ? Pick(14, 24) : Pick(3, 11));
        SCOPED_TRACE(Describe(*g->doc));
        const ListedArcs arcs(*g->doc);
        for (bool cycle : {true, false}) {
            SCOPED_TRACE(cycle ? "cycle" : "chain");
            RecordingHost nowHost, beforeHost;
            if (large)
                nowHost.stopAtPump = beforeHost.stopAtPump = Pick(1, 3);
            const Walk now = FindHamiltonWalk(arcs, cycle, nowHost);
            const Walk before = former::FindHamiltonWalk(arcs, cycle, beforeHost);
            EXPECT_LE(nowHost.pumps, beforeHost.pumps);
            if (before.outcome != Walk::Outcome::Stopped) {
                EXPECT_EQ(now.outcome, before.outcome);
                EXPECT_EQ(now.vertices, before.vertices);
            } else if (now.outcome == Walk::Outcome::Found) {
                EXPECT_TRUE(IsHamiltonWalk(arcs, now.vertices, cycle));
            }
            found += before.outcome == Walk::Outcome::Found;
            notFound += before.outcome == Walk::Outcome::NotFound;
            stopped += before.outcome == Walk::Outcome::Stopped;
        }
    }
    EXPECT_GT(found, 150);
    EXPECT_GT(notFound, 150);
    EXPECT_GT(stopped, 20);
}

TEST_F(SearchesAsBefore, CliqueListsAreTheSameInTheSameOrderAndStopAlike)
{
    int cliques = 0, stops = 0;
    for (int round = 0; round < 360; ++round) {
        // Oriented graphs too: a pair is joined by an arc either way. The last rounds go past 64
        // vertices, so the sets take more than one word.
        const int n = round < 300 ? Pick(1, 14) : Pick(65, 90);
        const int percent = round < 300 ? Pick(5, 90) : Pick(15, 30);
        const bool oriented = round % 3 == 0;
        PathFixture g(oriented, round % 2 == 0, n);
        FillRandom(g, rng_, percent);
        SCOPED_TRACE(Describe(*g.doc));
        const ListedArcs arcs(*g.doc);
        RecordingHost nowHost, beforeHost;
        // Every other run is stopped at one of its first pumps.
        if (round % 2 == 0)
            nowHost.stopAtPump = beforeHost.stopAtPump = Pick(1, 3);
        const Cliques now = FindCliques(arcs, nowHost);
        const Cliques before = former::FindCliques(arcs, beforeHost);
        EXPECT_EQ(now.all, before.all);
        EXPECT_EQ(now.best, before.best);
        EXPECT_EQ(now.stopped, before.stopped);
        EXPECT_EQ(nowHost.pumps, beforeHost.pumps);
        cliques += int(now.all.size());
        stops += now.stopped;
    }
    EXPECT_GT(cliques, 10000);
    EXPECT_GT(stops, 8);
}
