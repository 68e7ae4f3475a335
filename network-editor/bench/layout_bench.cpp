// The force-directed layout on the largest network, a tenth of all pairs joined: such networks do
// not settle and run to the iteration cap.

#include "model/layouts.h"
#include "model/network_ops.h"

#include <benchmark/benchmark.h>

#include <random>

namespace zelt {
namespace {

void BM_ForceDirectedLayoutToTheCap(benchmark::State &state)
{
    GrafWithPtr g;
    InitGraph(g);
    const OptionType options;
    for (int i = 0; i < kMaxPoints; ++i)
        AddPoint(g, 40 * (i % 10), 40 * (i / 10), options);
    std::mt19937 rng(7);
    std::bernoulli_distribution joined(0.1);
    for (int i = 1; i <= kMaxPoints; ++i)
        for (int j = i + 1; j <= kMaxPoints; ++j)
            if (joined(rng))
                AddEdge(g, i, j, options);
    int iterations = 0;
    for (auto _ : state) {
        const ForceLayoutResult result = ForceDirectedLayout(g, [] { return false; });
        iterations = result.iterations;
        benchmark::DoNotOptimize(g.points[1].x);
    }
    state.counters["iterations"] = iterations;
}
BENCHMARK(BM_ForceDirectedLayoutToTheCap)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace zelt
