// The exponential searches of density, cover and colouring, of the clique lists and of several
// salesmen, on seeded random and regular networks, with no window and no pump.

#include "bench_networks.h"
#include "model/network_ops.h"
#include "procedures/density_coloring.h"
#include "procedures/density_lists.h"
#include "procedures/multi_salesmen.h"

#include <benchmark/benchmark.h>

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
std::unique_ptr<GrafWithPtr> randomNetwork(int n, double p, unsigned seed)
{
    auto g = points(n);
    std::mt19937 rng(seed);
    std::bernoulli_distribution edge(p);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (edge(rng))
                AddEdge(*g, i, j, bench::kNewElements);
    return g;
}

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

BENCHMARK(BM_DensityRandom60Half)->Unit(benchmark::kMillisecond);
// The colour search tries every uncoloured point at every depth, so a network whose chromatic number
// exceeds its clique number costs about n! steps to prove: 14 points take seconds, 16 minutes.
BENCHMARK(BM_ColouringRandomHalf)->Arg(10)->Arg(12)->Arg(14)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndensityTenTriangles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensityListsRandom40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreeSalesmenComplete9)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelt
