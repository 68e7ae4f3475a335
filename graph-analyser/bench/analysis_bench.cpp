// The exponential and pseudo-polynomial analysis searches on the graphs that make them work hardest,
// and the linear cycle search on a deep acyclic graph. The host never stops them; it counts pumps.
#include "algorithms/algorithm_host.h"
#include "algorithms/cliques.h"
#include "algorithms/euler_hamilton.h"
#include "algorithms/listed_arcs.h"
#include "algorithms/long_paths.h"
#include "algorithms/max_flow.h"
#include "model/graph_document.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using namespace tavmap;

class CountingHost : public NullAlgorithmHost {
public:
    bool PumpAndCheckStop() override
    {
        ++pumps;
        return false;
    }
    long long pumps = 0;
};

std::unique_ptr<TAllGraf> Graph(bool oriented, bool weighted, int n)
{
    auto doc = std::make_unique<TAllGraf>();
    doc->NewGraph(oriented, weighted);
    for (int v = 1; v <= n; ++v)
        doc->AddVertex(20 * v, 20, QString(), v, kDefaultVertexRadius);
    return doc;
}

void Report(benchmark::State &state, const CountingHost &host)
{
    state.counters["pumps_per_run"] = double(host.pumps) / double(state.iterations());
}

// K(m, m + 1) has no Hamilton cycle: the sizes of its two sides answer at once.
void BM_HamiltonCycleCompleteBipartite(benchmark::State &state)
{
    const int m = int(state.range(0));
    auto doc = Graph(false, false, 2 * m + 1);
    for (int a = 1; a <= m; ++a)
        for (int b = m + 1; b <= 2 * m + 1; ++b)
            doc->AddArc(a, b, false, 1);
    const ListedArcs arcs(*doc);
    CountingHost host;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindHamiltonWalk(arcs, true, host).outcome);
    Report(state, host);
}
BENCHMARK(BM_HamiltonCycleCompleteBipartite)->DenseRange(3, 5, 1)->Unit(benchmark::kMillisecond);

void BM_LongestPathCompleteGraph(benchmark::State &state)
{
    const int n = int(state.range(0));
    auto doc = Graph(false, true, n);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            doc->AddArc(i, j, false, 1 + (i * 7 + j * 3) % 20);
    const ListedArcs arcs(*doc);
    CountingHost host;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindLongestPath(arcs, 1, n, host).weight);
    Report(state, host);
}
BENCHMARK(BM_LongestPathCompleteGraph)->DenseRange(6, 9, 1)->Unit(benchmark::kMillisecond);

// K(3, ..., 3) with k parts has 3^k maximal cliques.
void BM_CliqueListingCompleteMultipartite(benchmark::State &state)
{
    const int parts = int(state.range(0));
    const int n = 3 * parts;
    auto doc = Graph(false, false, n);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if ((i - 1) / 3 != (j - 1) / 3)
                doc->AddArc(i, j, false, 1);
    const ListedArcs arcs(*doc);
    CountingHost host;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCliques(arcs, host).all.size());
    Report(state, host);
}
BENCHMARK(BM_CliqueListingCompleteMultipartite)->DenseRange(4, 8, 2)->Unit(benchmark::kMillisecond);

// A stacked triangulation of 32 vertices (each new vertex inside a face, joined to its corners):
// planar, so the passes run and contract until the working graph is small.
void BM_PlanarityTriangulation32(benchmark::State &state)
{
    auto doc = Graph(false, false, 32);
    std::vector<std::array<int, 3>> faces{{1, 2, 3}, {1, 2, 3}};
    doc->AddArc(1, 2, false, 1);
    doc->AddArc(2, 3, false, 1);
    doc->AddArc(1, 3, false, 1);
    for (int v = 4; v <= 32; ++v) {
        // The face is split in three: it becomes one of them.
        std::array<int, 3> &f = faces[size_t(v * 5) % faces.size()];
        const std::array<int, 3> corners = f;
        for (int corner : corners)
            doc->AddArc(corner, v, false, 1);
        f = {corners[0], corners[1], v};
        faces.push_back({corners[1], corners[2], v});
        faces.push_back({corners[0], corners[2], v});
    }
    const ListedArcs arcs(*doc);
    CountingHost host;
    for (auto _ : state)
        benchmark::DoNotOptimize(TestPlanarity(arcs, host).verdict);
    Report(state, host);
}
BENCHMARK(BM_PlanarityTriangulation32)->Unit(benchmark::kMillisecond);

// A source, `layers` layers of `width` vertices joined layer to layer, a sink.
void BM_MaxFlowLayered(benchmark::State &state)
{
    const int layers = int(state.range(0)), width = 8;
    const int n = layers * width + 2;
    auto doc = Graph(true, true, n);
    auto vertex = [&](int layer, int k) { return 2 + layer * width + k; };
    for (int k = 0; k < width; ++k) {
        doc->AddArc(1, vertex(0, k), false, 50000);
        doc->AddArc(vertex(layers - 1, k), n, false, 50000);
    }
    for (int l = 0; l + 1 < layers; ++l)
        for (int a = 0; a < width; ++a)
            for (int b = 0; b < width; ++b)
                doc->AddArc(vertex(l, a), vertex(l + 1, b), false, 1 + (a * 13 + b * 7 + l) % 97);
    const ListedArcs arcs(*doc);
    CountingHost host;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindMaxFlow(arcs, false, host).value);
    Report(state, host);
}
BENCHMARK(BM_MaxFlowLayered)->RangeMultiplier(2)->Range(2, 16)->Unit(benchmark::kMillisecond);

// Both directions between every pair: every arc is walked, checking before each one.
void BM_OrientedEulerCompleteGraph(benchmark::State &state)
{
    const int n = int(state.range(0));
    auto doc = Graph(true, false, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != j)
                doc->AddArc(i, j, false, 1);
    const ListedArcs arcs(*doc);
    CountingHost host;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindEulerWalkOriented(arcs, true, host).vertices.size());
    Report(state, host);
}
BENCHMARK(BM_OrientedEulerCompleteGraph)->RangeMultiplier(2)->Range(16, 128)->Unit(benchmark::kMillisecond);

// 60 layers of 4 vertices, each joined to the whole next layer: exponentially many paths, no cycle.
void BM_FindCycleLayeredDag(benchmark::State &state)
{
    const int layers = 60, width = 4;
    auto doc = Graph(true, false, layers * width);
    for (int l = 0; l + 1 < layers; ++l)
        for (int a = 1; a <= width; ++a)
            for (int b = 1; b <= width; ++b)
                doc->AddArc(l * width + a, (l + 1) * width + b, false, 1);
    const ListedArcs arcs(*doc);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCycle(arcs, true).size());
}
BENCHMARK(BM_FindCycleLayeredDag)->Unit(benchmark::kMicrosecond);

} // namespace
