#pragma once
// Times a routine of ours beside a reference routine on the same input in the same iterations.

#include <benchmark/benchmark.h>

#include <chrono>

namespace zelt::bench {

// Times ours() and reference() one after the other in every iteration: the iteration time is ours
// (manual time), the counters hold both means and ours / reference.
template <class Ours, class Reference>
inline void SideBySide(benchmark::State &state, Ours ours, Reference reference)
{
    using Clock = std::chrono::steady_clock;
    double oursTotal = 0;
    double referenceTotal = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        reference();
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        oursTotal += a;
        referenceTotal += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    const double runs = double(state.iterations());
    state.counters["ours_us"] = 1e6 * oursTotal / runs;
    state.counters["reference_us"] = 1e6 * referenceTotal / runs;
    state.counters["ratio"] = referenceTotal > 0 ? oursTotal / referenceTotal : 0;
}

} // namespace zelt::bench
