// k shortest paths on a random digraph of 99 points (each arc present with probability 0.3, weights
// 1..20 from a fixed seed): K = 99 lengths with a pass limit of 100, and the maximum-capacity path.

#include "bench_networks.h"
#include "procedures/k_paths.h"

#include <benchmark/benchmark.h>

#include <random>

namespace zelt {
namespace {

std::unique_ptr<GrafWithPtr> randomDigraph99()
{
    constexpr int n = 99;
    auto g = bench::MakeNetwork(true, n);
    std::mt19937 rng(99);
    std::bernoulli_distribution arc(0.3);
    std::uniform_int_distribution<int> weight(1, 20);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != j && arc(rng))
                bench::AddWeighted(*g, i, j, weight(rng));
    g->source = 1;
    g->sink = n;
    return g;
}

void BM_KShortestPathsDigraph99(benchmark::State &state)
{
    const auto g = randomDigraph99();
    KPathsResult r;
    double passes = 0;
    for (auto _ : state) {
        r = CalcKShortestPaths(*g, KPathsOptions{.k = 99, .passLimit = 100, .pathNumber = 1});
        passes += r.passes;
        benchmark::DoNotOptimize(r);
    }
    state.counters["passes"] = r.passes;
    // Seconds per pass.
    state.counters["pass_time"] = benchmark::Counter(passes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["lengths"] = static_cast<double>(r.lengths.size());
    state.counters["limit"] = r.limitExceeded ? 1 : 0;
}

void BM_MaxCapacityDigraph99(benchmark::State &state)
{
    const auto g = randomDigraph99();
    for (auto _ : state)
        benchmark::DoNotOptimize(CalcMaxCapacityPath(*g));
}

BENCHMARK(BM_KShortestPathsDigraph99)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaxCapacityDigraph99)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelt
