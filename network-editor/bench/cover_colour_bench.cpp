// The exponential searches of density, cover and colouring, of the clique lists and of several
// salesmen, on seeded random and regular networks, with no window and no pump. Density, undensity
// and the colouring are also timed beside a reference in the same iterations: the Boost Graph
// Library's Bron-Kerbosch clique number of the working graph, and a DSATUR branch and bound for the
// least number of colours.

#include "bench_networks.h"
#include "side_by_side.h"
#include "model/network_ops.h"
#include "procedures/density_coloring.h"
#include "procedures/density_lists.h"
#include "procedures/search/exact_optimum.h"
#include "procedures/multi_salesmen.h"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/bron_kerbosch_all_cliques.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

namespace zelt {
namespace {

std::unique_ptr<GrafWithPtr> points(int n)
{
    auto g = std::make_unique<GrafWithPtr>();
    InitGraph(*g);
    for (int i = 0; i < n; ++i)
        AddPoint(*g, 40 * i, 40 * (i % 5), bench::kNewElements);
    return g;
}

// Each pair joined with probability p, from a fixed seed.
std::unique_ptr<GrafWithPtr> randomNetwork(int n, double p, unsigned seed) { return bench::RandomPairs(n, p, seed); }

std::unique_ptr<GrafWithPtr> disjointTriangles(int count)
{
    auto g = points(3 * count);
    for (int t = 0; t < count; ++t) {
        AddEdge(*g, 3 * t + 1, 3 * t + 2, bench::kNewElements);
        AddEdge(*g, 3 * t + 2, 3 * t + 3, bench::kNewElements);
        AddEdge(*g, 3 * t + 3, 3 * t + 1, bench::kNewElements);
    }
    return g;
}

void runDensity(benchmark::State &state, const GrafWithPtr &g, DensityMode mode)
{
    int value = 0;
    for (auto _ : state) {
        const DensityAnswer answer = ComputeDensityCoverColoring(g, mode, SearchControl{});
        value = answer.value;
        benchmark::DoNotOptimize(answer);
    }
    state.counters["value"] = value;
}

void BM_DensityRandom60Half(benchmark::State &state) { runDensity(state, *randomNetwork(60, 0.5, 60), DensityMode::Density); }
void BM_ColouringRandomHalf(benchmark::State &state)
{
    const int n = int(state.range(0));
    runDensity(state, *randomNetwork(n, 0.5, unsigned(n)), DensityMode::Coloring);
}
void BM_UndensityTenTriangles(benchmark::State &state) { runDensity(state, *disjointTriangles(10), DensityMode::Undensity); }

void BM_DensityListsRandom40(benchmark::State &state)
{
    const auto g = randomNetwork(40, 0.5, 40);
    size_t listed = 0;
    for (auto _ : state) {
        const DensityListAnswer answer = ComputeDensityLists(*g, DensityMode::Density, ListSortKey::BySize, SearchControl{});
        listed = answer.candidates.size();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["sets"] = double(listed);
}

void BM_ThreeSalesmenComplete9(benchmark::State &state)
{
    auto g = points(9);
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> weight(1, 20);
    for (int i = 1; i <= 9; ++i)
        for (int j = i + 1; j <= 9; ++j) {
            AddEdge(*g, i, j, bench::kNewElements);
            SetEdgeValue(kEdgeWeight, i, j, weight(rng), *g);
        }
    double total = 0.0;
    for (auto _ : state) {
        const MultiSalesmenResult r = CalcMultiSalesmen(*g, SalesmenSearchOptions{{1, 4, 7}, true}, SearchControl{});
        total = r.total;
        benchmark::DoNotOptimize(r);
    }
    state.counters["total"] = total;
}

// The working graph of density (the network) or undensity (its complement) for Boost.
using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
BoostGraph boostWorkingGraph(const GrafWithPtr &g, bool complement)
{
    const int n = g.count();
    BoostGraph b{size_t(n)};
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (EdgeExists(g, i, j) != complement)
                boost::add_edge(size_t(i - 1), size_t(j - 1), b);
    return b;
}

// Density (0) or undensity (1) of a random network of `points` points, each pair joined with
// probability 1/2, beside Boost's clique number of the same working graph.
void BM_DensityVsBoostCliqueNumber(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool complement = state.range(1) == 1;
    const auto g = randomNetwork(n, 0.5, unsigned(n));
    const BoostGraph b = boostWorkingGraph(*g, complement);
    int ours = 0;
    int reference = 0;
    bench::SideBySide(
        state,
        [&] {
            ours = ComputeDensityCoverColoring(*g, complement ? DensityMode::Undensity : DensityMode::Density, SearchControl{}).value;
        },
        [&] { reference = int(boost::bron_kerbosch_clique_number(b)); });
    if (ours != reference)
        state.SkipWithError("the sizes differ");
    state.counters["value"] = ours;
    // The bitset branch and bound the search runs first, alone, for scale.
    AdjacencySets adj{};
    for (int v = 1; v <= n; ++v)
        for (int w = 1; w <= n; ++w)
            if (v != w && EdgeExists(*g, v, w) != complement)
                adj[size_t(v)].set(size_t(w));
    TPointSet all;
    InvertSetMembers(all, n);
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(CliqueNumber(adj, all, {}));
    state.counters["branch_and_bound_us"] =
        1e6 * std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The point colouring beside a DSATUR branch and bound for the least number of colours of the whole
// network (a clique bound first, a colouring of every point with its own colour as the start).
void runColouringVsDsatur(benchmark::State &state, const GrafWithPtr &g)
{
    AdjacencySets adj{};
    for (int v = 1; v <= g.count(); ++v)
        for (int w = 1; w <= g.count(); ++w)
            if (v != w && (EdgeExists(g, v, w) || EdgeExists(g, w, v)))
                adj[size_t(v)].set(size_t(w));
    TPointSet all;
    InvertSetMembers(all, g.count());
    int ours = 0;
    int reference = 0;
    bench::SideBySide(
        state, [&] { ours = ComputeDensityCoverColoring(g, DensityMode::Coloring, SearchControl{}).value; },
        [&] {
            const int clique = CliqueNumber(adj, all, {}).value_or(0);
            reference = ChromaticNumber(adj, all, clique, g.count(), {}).value_or(0);
        });
    if (ours != reference)
        state.SkipWithError("the numbers of colours differ");
    state.counters["value"] = ours;
}

// Random networks of `points` points, each pair joined with probability 1/2, from seed `seed`.
void BM_ColouringVsDsatur(benchmark::State &state)
{
    const int n = int(state.range(0));
    runColouringVsDsatur(state, *randomNetwork(n, 0.5, unsigned(100 * n + state.range(1))));
}

// The dodecahedron: 20 points of degree 3, no triangle, three colours.
void BM_ColouringDodecahedronVsDsatur(benchmark::State &state)
{
    auto g = points(20);
    // An outer five-cycle 1..5, a ten-cycle 6..15 joined to it, an inner five-cycle 16..20.
    for (int i = 0; i < 5; ++i) {
        AddEdge(*g, 1 + i, 1 + (i + 1) % 5, bench::kNewElements);
        AddEdge(*g, 1 + i, 6 + 2 * i, bench::kNewElements);
        AddEdge(*g, 16 + i, 16 + (i + 2) % 5, bench::kNewElements);
        AddEdge(*g, 16 + i, 7 + 2 * i, bench::kNewElements);
    }
    for (int i = 0; i < 10; ++i)
        AddEdge(*g, 6 + i, 6 + (i + 1) % 10, bench::kNewElements);
    runColouringVsDsatur(state, *g);
}

void BM_DensityListsRandomHalf(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto g = randomNetwork(n, 0.5, unsigned(n));
    size_t listed = 0;
    for (auto _ : state) {
        const DensityListAnswer answer =
            ComputeDensityLists(*g, state.range(1) == 1 ? DensityMode::Undensity : DensityMode::Density,
                                ListSortKey::BySize, SearchControl{});
        listed = answer.candidates.size();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["sets"] = double(listed);
}

BENCHMARK(BM_DensityVsBoostCliqueNumber)->ArgsProduct({{25, 50, 99}, {0, 1}})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouringVsDsatur)
    ->ArgsProduct({{14, 16, 18, 20, 22, 25}, {1, 2, 3}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouringDodecahedronVsDsatur)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensityListsRandomHalf)->ArgsProduct({{40, 50, 60, 70, 80, 99}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensityRandom60Half)->Unit(benchmark::kMillisecond);
// The colour search tries every uncoloured point at every depth, so a network whose chromatic number
// exceeds its clique number costs about n! steps to prove: 14 points take seconds, 16 minutes.
BENCHMARK(BM_ColouringRandomHalf)->Arg(10)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndensityTenTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensityListsRandom40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeSalesmenComplete9)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelt
