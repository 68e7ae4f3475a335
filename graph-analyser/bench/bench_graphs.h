#pragma once
// Graphs and timing shared by the benchmarks: seeded random documents of the program's sizes, and
// side-by-side timing of our routine and a reference on the same graph in the same iteration.

#include "model/graph_document.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

namespace tavmap::bench {

enum class Density { Dense, Sparse };

// Dense: every ordered pair is an arc with probability 1/2. Sparse: three arcs leave each vertex on
// average. Weights 1..100, so equal distances are common. Vertices on a grid inside the stored range.
inline std::unique_ptr<TAllGraf> RandomGraph(int n, Density density, bool oriented = true, unsigned seed = 17)
{
    auto doc = std::make_unique<TAllGraf>();
    doc->NewGraph(oriented, true);
    for (int v = 1; v <= n; ++v)
        doc->AddVertex(20 + 40 * ((v - 1) % 16), 20 + 40 * ((v - 1) / 16), QString(), v, kDefaultVertexRadius);
    std::mt19937 rng(seed);
    const double p = density == Density::Dense ? 0.5 : 3.0 / n;
    std::bernoulli_distribution arc(p);
    std::uniform_int_distribution<int> weight(1, 100);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != j && (oriented || i < j) && arc(rng))
                doc->AddArc(i, j, false, weight(rng));
    return doc;
}

// Times ours() and reference() one after the other in every iteration: the iteration time is ours
// (manual time), the counters hold both means and ours / reference.
template <class Ours, class Reference>
void SideBySide(benchmark::State &state, Ours ours, Reference reference)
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

// The sizes of the benchmarks: vertex count and density.
inline void Sizes(benchmark::internal::Benchmark *b)
{
    for (int n : {50, 100, 200, 255})
        for (int d : {0, 1})
            b->Args({n, d});
}

} // namespace tavmap::bench
