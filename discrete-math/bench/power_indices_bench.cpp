// Power-index counts: exact Banzhaf by both counting paths, exact Shapley-Shubik, sampling throughput.
// The enumeration is also timed beside the binary-counter walk it replaced, in the same iterations.

#include <benchmark/benchmark.h>

#include "framework/text_helpers.h"
#include "tests/topics/former_power_indices.h"
#include "topics/power_indices.h"

#include <chrono>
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

// Weights far too large for the counting method. Times ours and the former walk one after the other in
// every iteration: the iteration time is ours (manual time), the counters hold both means and
// ours / walk.
void EnumerationBesideTheWalk(benchmark::State &state)
{
    const auto w = Weights(int(state.range(0)), 2000000000);
    const int64_t quota = Majority(w);
    using Clock = std::chrono::steady_clock;
    double oursTotal = 0;
    double walkTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const kest::PowerCounts ours = kest::BanzhafSwings(w, quota, {}, kest::BanzhafMethod::Enumeration, {});
        const auto t1 = Clock::now();
        const kest::PowerCounts walk = kest::test::former::EnumerateSwings(w, quota, {}, {});
        const auto t2 = Clock::now();
        if (ours.counts != walk.counts)
            state.SkipWithError("the counts differ");
        const double a = std::chrono::duration<double>(t1 - t0).count();
        oursTotal += a;
        walkTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    const double runs = double(state.iterations());
    state.counters["ours_ms"] = 1e3 * oursTotal / runs;
    state.counters["walk_ms"] = 1e3 * walkTotal / runs;
    state.counters["ratio"] = walkTotal > 0 ? oursTotal / walkTotal : 0;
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
BENCHMARK(EnumerationBesideTheWalk)->Arg(20)->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(ExactShapley)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(SampleBanzhaf)->Unit(benchmark::kMillisecond);
