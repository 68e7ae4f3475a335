// Power-index counts: exact Banzhaf by both counting paths, exact Shapley-Shubik, sampling throughput.

#include <benchmark/benchmark.h>

#include "framework/text_helpers.h"
#include "topics/power_indices.h"

#include <vector>

namespace {

std::vector<int64_t> Weights(int n, int maxWeight)
{
    kest::SeedRandom(1);
    std::vector<int64_t> w(static_cast<std::size_t>(n));
    for (auto &x : w)
        x = 1 + kest::RandomMod(maxWeight);
    return w;
}

int64_t Majority(const std::vector<int64_t> &w)
{
    int64_t t = 0;
    for (int64_t x : w)
        t += x;
    return t / 2 + 1;
}

void ExactBanzhaf(benchmark::State &state, kest::BanzhafMethod method)
{
    const auto w = Weights(int(state.range(0)), 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(kest::BanzhafSwings(w, Majority(w), {}, method, {}));
}

void ExactShapley(benchmark::State &state)
{
    const auto w = Weights(int(state.range(0)), 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(kest::ShapleyPivots(w, Majority(w)));
}

void SampleBanzhaf(benchmark::State &state)
{
    const auto w = Weights(51, 55);
    constexpr int Draws = 100000;
    for (auto _ : state) {
        int calls = 0;
        kest::PowerRunControl control;
        control.stopRequested = [&calls] { return ++calls > Draws; };
        benchmark::DoNotOptimize(kest::SampleBanzhaf(w, Majority(w), {}, control));
    }
    state.SetItemsProcessed(state.iterations() * Draws);
}

}  // namespace

BENCHMARK_CAPTURE(ExactBanzhaf, Enumeration, kest::BanzhafMethod::Enumeration)
    ->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ExactBanzhaf, GeneratingFunction, kest::BanzhafMethod::GeneratingFunction)
    ->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(ExactShapley)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(SampleBanzhaf)->Unit(benchmark::kMillisecond);
