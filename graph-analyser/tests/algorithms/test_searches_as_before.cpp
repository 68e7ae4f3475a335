// The searches against their former routines, kept word for word in former_*.h: on seeded graphs
// of every kind they give the same answers, and runs stopped at a pump stop alike.
#include "algorithm_test_support.h"
#include "analysis_oracles.h"
#include "former_max_flow.h"

#include "algorithms/max_flow.h"

#include <gtest/gtest.h>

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
        const ListedArcs arcs(*g->doc);
        for (bool several : {false, true}) {
            RecordingHost nowHost, beforeHost;
            // Every fifth run is stopped at one of its first pumps (once per augmentation).
            if (round % 5 == 0)
                nowHost.stopAtPump = beforeHost.stopAtPump = Pick(1, 4);
            const MaxFlow now = FindMaxFlow(arcs, several, nowHost);
            const MaxFlow before = former::FindMaxFlow(arcs, several, beforeHost);
            ExpectSameFlow(now, before);
            EXPECT_EQ(nowHost.pumps, beforeHost.pumps);
            flows += now.failure == MaxFlow::Failure::None && !now.stopped && now.value > 0;
            stops += now.stopped;
        }
    }
    // Both kinds of run are common enough to mean something.
    EXPECT_GT(flows, 300);
    EXPECT_GT(stops, 40);
}
