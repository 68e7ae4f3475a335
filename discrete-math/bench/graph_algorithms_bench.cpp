// Graph algorithms of the graph window: the exact colouring search, the length-rank graph with the
// trees that follow a dragged vertex, 2-opt on a Euclidean tour, and one greedy Hamiltonian walk on
// the largest graph (the search polls the stop key once per walk).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "framework/geometry.h"
#include "framework/text_helpers.h"
#include "graph/algorithms/colouring.h"
#include "graph/algorithms/hamilton.h"
#include "graph/algorithms/salesman.h"
#include "graph/algorithms/spanning_trees.h"
#include "graph/graph_run_host.h"

namespace {

// A host that never steps and is never stopped.
class QuietHost : public kest::GraphRunHost {
public:
    void ShowDottedPicture() override {}
    void DrawStepEdge(int, int) override {}
    void DrawStepWeight(int, int) override {}
    void DrawStepVertex(int, int) override {}
    kest::StepKey WaitStep() override { return kest::StepKey::Quit; }
    bool PollStop() override { return false; }
    void ShowPrompt(int, int, int) override {}
    void RestoreCaption() override {}
};

kest::GraphModel randomPoints(int n, uint32_t seed)
{
    kest::SeedRandom(seed);
    kest::GraphModel g;
    for (int i = 0; i < n; ++i)
        g.AddVertex(i, {kest::RandomBetween(-1, 1), kest::RandomBetween(-1, 1)});
    return g;
}

// Exact colouring of a seeded G(45, 1/2).
void ExactColouring(benchmark::State &state)
{
    kest::SeedRandom(45);
    kest::GraphModel g;
    for (int i = 0; i < 45; ++i)
        g.AddVertex(i, {0, 0});
    for (int i = 0; i < 45; ++i)
        for (int j = 0; j < i; ++j)
            if (kest::RandomMod(2) == 0)
                g.SetEdge(i, j, 0);
    QuietHost host;
    for (auto _ : state) {
        const kest::AlgorithmOutcome out = kest::ColourCommand(g, host, false);
        benchmark::DoNotOptimize(out.code);
    }
    state.counters["colours"] = g.resultText.section(QLatin1Char(' '), -1).toInt();
}
BENCHMARK(ExactColouring)->Unit(benchmark::kMillisecond);

// What a vertex drop does with a Euclidean tree shown: the length-rank graph of 256 points, then
// Kruskal's and Prim's trees over its 32640 edges.
void DistanceGraphTrees(benchmark::State &state)
{
    kest::GraphModel g = randomPoints(256, 256);
    QuietHost host;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kest::BuildDistanceGraph(g));
        g.distanceGraphBuilt = true;
        kest::KruskalTree(g, host, 3);
        kest::PrimTree(g, host, 3);
        benchmark::DoNotOptimize(g.resultList1->size());
    }
}
BENCHMARK(DistanceGraphTrees)->Unit(benchmark::kMillisecond);

// 2-opt from a random tour through 286 Euclidean points.
void TwoOptEuclidean(benchmark::State &state)
{
    kest::GraphModel g = randomPoints(286, 286);
    for (int i = 0; i < 286; ++i)
        for (int j = 0; j < i; ++j)
            g.SetEdge(i, j, static_cast<int16_t>(std::lround(10000 * kest::PointDistance(g.coordinates[i], g.coordinates[j]))));
    std::vector<int32_t> start(287);
    for (int i = 0; i < 286; ++i)
        start[i] = i;
    kest::ShuffleValues(std::span<int32_t>(start).first(286));
    start[286] = start[0];
    for (auto _ : state) {
        std::copy(start.begin(), start.end(), g.bestTour.begin());
        g.bestTourWeight = kest::TourWeight(g, start, 286);
        kest::ImproveTourTwoOpt(g);
        benchmark::DoNotOptimize(g.bestTourWeight);
    }
    state.counters["from"] = kest::TourWeight(g, start, 286);
    state.counters["to"] = g.bestTourWeight;
}
BENCHMARK(TwoOptEuclidean)->Unit(benchmark::kMillisecond);

void HamiltonWalk286(benchmark::State &state)
{
    kest::GraphModel g = randomPoints(286, 7);
    for (int i = 0; i < 286; ++i)
        for (int j = 0; j < i; ++j)
            if (kest::RandomMod(100) < 3)
                g.SetEdge(i, j, 0);
    int start = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kest::GreedyHamiltonWalk(g, start).path.size());
        start = (start + 1) % 286;
    }
}
BENCHMARK(HamiltonWalk286)->Unit(benchmark::kMillisecond);

}  // namespace
