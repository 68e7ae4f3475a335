// The exponential searches of the network procedures, writing their finds into a string sink: the
// salesman, the Hamiltonian cycle listing and the automorphism group in both orders. The salesman,
// the Hamiltonian listings and several salesmen are also timed beside a plain yardstick in the same
// iterations (Held-Karp for the tours, a degree count for the listings); a run is stopped after
// kSearchCapSeconds and then counted in `capped`.

#include "bench_networks.h"
#include "side_by_side.h"

#include "model/network_ops.h"
#include "procedures/automorphisms.h"
#include "procedures/hamilton_search.h"
#include "procedures/multi_salesmen.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

namespace zelt {
namespace {

using bench::AddWeighted;
using bench::kNewElements;
using bench::MakeNetwork;

// Every arc of 12 points, weights 1..99 from a fixed seed.
std::unique_ptr<GrafWithPtr> completeDigraph12()
{
    auto g = MakeNetwork(true, 12);
    std::mt19937 rng(12);
    std::uniform_int_distribution<int> weight(1, 99);
    for (int i = 1; i <= 12; ++i)
        for (int j = 1; j <= 12; ++j)
            if (i != j)
                AddWeighted(*g, i, j, weight(rng));
    return g;
}

// 25 points of mean degree 4: a Hamiltonian cycle through a shuffled order and 25 further edges.
std::unique_ptr<GrafWithPtr> sparse25()
{
    constexpr int n = 25;
    auto g = MakeNetwork(false, n);
    std::mt19937 rng(25);
    std::uniform_int_distribution<int> weight(1, 20);
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), rng);
    for (int k = 0; k < n; ++k)
        AddWeighted(*g, order[k], order[(k + 1) % n], weight(rng));
    std::uniform_int_distribution<int> point(1, n);
    for (int added = 0; added < n;) {
        const int a = point(rng);
        const int b = point(rng);
        if (a == b || EdgeExists(*g, a, b))
            continue;
        AddWeighted(*g, a, b, weight(rng));
        ++added;
    }
    return g;
}

// Outer pentagon 1..5, middle ring 6..15, inner pentagon 16..20.
std::unique_ptr<GrafWithPtr> dodecahedron()
{
    auto g = MakeNetwork(false, 20);
    for (int i = 0; i < 5; ++i) {
        AddEdge(*g, 1 + i, 1 + (i + 1) % 5, kNewElements);
        AddEdge(*g, 1 + i, 6 + 2 * i, kNewElements);
        AddEdge(*g, 6 + 2 * i + 1, 16 + i, kNewElements);
        AddEdge(*g, 16 + i, 16 + (i + 1) % 5, kNewElements);
    }
    for (int j = 0; j < 10; ++j)
        AddEdge(*g, 6 + j, 6 + (j + 1) % 10, kNewElements);
    return g;
}

std::unique_ptr<GrafWithPtr> complete(int n)
{
    auto g = MakeNetwork(false, n);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            AddEdge(*g, i, j, kNewElements);
    return g;
}

std::unique_ptr<GrafWithPtr> petersen()
{
    auto g = MakeNetwork(false, 10);
    for (int v = 1; v <= 5; ++v) {
        AddEdge(*g, v, v % 5 + 1, kNewElements);
        AddEdge(*g, v, v + 5, kNewElements);
        AddEdge(*g, v + 5, (v + 1) % 5 + 6, kNewElements);
    }
    return g;
}

void runSalesman(benchmark::State &state, const GrafWithPtr &g)
{
    quint64 improvements = 0;
    double best = 0.0;
    for (auto _ : state) {
        QStringList sink;
        const TourSearchResult r = CalcSalesmanTour(g, 1, SearchControl{}, [&](const std::vector<int> &listed, double w, quint64 counter) {
            const QStringList lines = TourFindLines(QStringLiteral("Цикл"), QStringLiteral("Вес цикла =  "), listed, w, counter);
            sink << lines;
            return static_cast<int>(lines.size());
        });
        improvements = r.finds;
        best = r.weight;
        benchmark::DoNotOptimize(sink);
    }
    state.counters["improvements"] = static_cast<double>(improvements);
    state.counters["best"] = best;
}

void runHamilton(benchmark::State &state, const GrafWithPtr &g)
{
    quint64 finds = 0;
    for (auto _ : state) {
        QStringList sink;
        const TourSearchResult r =
            CalcHamiltonianPaths(g, 1, HamiltonMode::Cycle, SearchControl{}, [&](const std::vector<int> &listed, double w, quint64 counter) {
                const QStringList lines = TourFindLines(kHamiltonCycleTitle, QStringLiteral("Текущий вес = "), listed, w, counter);
                sink << lines;
                return static_cast<int>(lines.size());
            });
        finds = r.finds;
        benchmark::DoNotOptimize(sink);
    }
    state.counters["finds"] = static_cast<double>(finds);
}

void runAutomorphisms(benchmark::State &state, const GrafWithPtr &g, AutomorphismOrder order)
{
    quint64 last = 0;
    for (auto _ : state) {
        QStringList sink;
        last = CalcAutomorphisms(g, order, SearchControl{}, [&](const std::vector<int> &mapping, quint64 number) {
                   const QStringList lines = AutomorphismLines(mapping, g.count(), number);
                   sink << lines;
                   return static_cast<int>(lines.size());
               }).lastNumber;
        benchmark::DoNotOptimize(sink);
    }
    state.counters["order"] = static_cast<double>(last);
}

void BM_SalesmanCompleteDigraph12(benchmark::State &state) { runSalesman(state, *completeDigraph12()); }
void BM_SalesmanSparse25(benchmark::State &state) { runSalesman(state, *sparse25()); }
void BM_HamiltonCyclesDodecahedron(benchmark::State &state) { runHamilton(state, *dodecahedron()); }
void BM_HamiltonCyclesK9(benchmark::State &state) { runHamilton(state, *complete(9)); }
void BM_AutomorphismsPetersenSorted(benchmark::State &state)
{
    runAutomorphisms(state, *petersen(), AutomorphismOrder::Sorted);
}
void BM_AutomorphismsPetersenUnsorted(benchmark::State &state)
{
    runAutomorphisms(state, *petersen(), AutomorphismOrder::Unsorted);
}
void BM_AutomorphismsDodecahedronSorted(benchmark::State &state)
{
    runAutomorphisms(state, *dodecahedron(), AutomorphismOrder::Sorted);
}

constexpr double kSearchCapSeconds = 10.0;

// A control that stops the search once kSearchCapSeconds have passed since it was made.
struct CappedControl {
    std::chrono::steady_clock::time_point deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(kSearchCapSeconds));
    SearchControl control{.pump = {}, .stopRequested = [this] { return std::chrono::steady_clock::now() >= deadline; }};
};

// Every pair of n points joined (both arcs when directed), weights 1..100 from the seed.
std::unique_ptr<GrafWithPtr> completeWeighted(int n, bool directed, unsigned seed)
{
    auto g = MakeNetwork(directed, n);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> weight(1, 100);
    for (int i = 1; i <= n; ++i)
        for (int j = directed ? 1 : i + 1; j <= n; ++j)
            if (i != j)
                AddWeighted(*g, i, j, weight(rng));
    return g;
}

// The smallest weight of each arc as a matrix (infinity where there is none).
std::vector<std::vector<double>> arcMatrix(const GrafWithPtr &g)
{
    const int n = g.count();
    std::vector<std::vector<double>> w(size_t(n), std::vector<double>(size_t(n), std::numeric_limits<double>::infinity()));
    for (int v = 1; v <= n; ++v)
        for (const sp &node : g.lists[v])
            w[size_t(v - 1)][size_t(node.target - 1)] =
                std::min(w[size_t(v - 1)][size_t(node.target - 1)], GetEdgeValue(kEdgeWeight, v, node.target, g));
    return w;
}

// Held-Karp: the lightest closed tour through every point from point 1.
double heldKarp(const std::vector<std::vector<double>> &w)
{
    const int n = int(w.size());
    if (n < 2)
        return 0.0;
    const int m = n - 1; // points 2..n as bits 0..m-1
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> dp((size_t(1) << m) * size_t(m), inf);
    auto at = [&](size_t set, int last) -> double & { return dp[set * size_t(m) + size_t(last)]; };
    for (int j = 0; j < m; ++j)
        at(size_t(1) << j, j) = w[0][size_t(j + 1)];
    for (size_t set = 1; set < (size_t(1) << m); ++set)
        for (int j = 0; j < m; ++j) {
            const double here = at(set, j);
            if (!(set >> j & 1) || here == inf)
                continue;
            for (int k = 0; k < m; ++k)
                if (!(set >> k & 1) && here + w[size_t(j + 1)][size_t(k + 1)] < at(set | size_t(1) << k, k))
                    at(set | size_t(1) << k, k) = here + w[size_t(j + 1)][size_t(k + 1)];
        }
    double best = inf;
    for (int j = 0; j < m; ++j)
        best = std::min(best, at((size_t(1) << m) - 1, j) + w[size_t(j + 1)][0]);
    return best;
}

// The salesman from point 1 of a complete network beside Held-Karp. Arguments: points, directed.
void BM_SalesmanVsHeldKarp(benchmark::State &state)
{
    const auto g = completeWeighted(int(state.range(0)), state.range(1) == 1, unsigned(state.range(0)));
    const std::vector<std::vector<double>> w = arcMatrix(*g);
    TourSearchResult r;
    double reference = 0.0;
    bench::SideBySide(
        state,
        [&] {
            CappedControl capped;
            QStringList sink;
            r = CalcSalesmanTour(*g, 1, capped.control, [&](const std::vector<int> &listed, double weight, quint64 counter) {
                const QStringList lines = TourFindLines(QStringLiteral("Цикл"), QStringLiteral("Вес цикла =  "), listed, weight, counter);
                sink << lines;
                return static_cast<int>(lines.size());
            });
            benchmark::DoNotOptimize(sink);
        },
        [&] { reference = heldKarp(w); });
    if (!r.stopped && r.weight != reference)
        state.SkipWithError("the tours differ");
    state.counters["improvements"] = double(r.finds);
    state.counters["best"] = r.weight;
    state.counters["capped"] = r.stopped ? 1 : 0;
}

// Points whose distinct neighbours (either direction) number below `least`: the yardstick of the
// listings that cannot find anything.
int pointsOfLowDegree(const GrafWithPtr &g, int least)
{
    const int n = g.count();
    std::vector<std::vector<int>> neighbours(size_t(n + 1));
    for (int v = 1; v <= n; ++v)
        for (const sp &node : g.lists[v]) {
            neighbours[size_t(v)].push_back(node.target);
            neighbours[size_t(node.target)].push_back(v);
        }
    int low = 0;
    for (int v = 1; v <= n; ++v) {
        std::vector<int> &list = neighbours[size_t(v)];
        std::sort(list.begin(), list.end());
        low += std::unique(list.begin(), list.end()) - list.begin() < least ? 1 : 0;
    }
    return low;
}

// n points in all: a Hamiltonian cycle through the first n - leaves in a shuffled order (point 1
// first) with (n - leaves) / 2 chords, and `leaves` further points, each hung on one point of the
// cycle by a single edge (an arc into the leaf when directed).
std::unique_ptr<GrafWithPtr> sparseWithLeaves(int n, int leaves, bool directed, unsigned seed)
{
    const int ring = n - leaves;
    auto g = MakeNetwork(directed, n);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> weight(1, 20);
    std::vector<int> order(static_cast<size_t>(ring));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin() + 1, order.end(), rng);
    for (int k = 0; k < ring; ++k)
        AddWeighted(*g, order[size_t(k)], order[size_t((k + 1) % ring)], weight(rng));
    std::uniform_int_distribution<int> point(1, ring);
    for (int added = 0; added < ring / 2;) {
        const int a = point(rng);
        const int b = point(rng);
        if (a == b || EdgeExists(*g, a, b) || EdgeExists(*g, b, a))
            continue;
        AddWeighted(*g, a, b, weight(rng));
        ++added;
    }
    for (int leaf = ring + 1; leaf <= n; ++leaf)
        AddWeighted(*g, point(rng), leaf, weight(rng));
    return g;
}

// A listing from point 1 beside the degree count. Arguments: points, leaves, directed, mode (0 cycles,
// 1 paths).
void BM_HamiltonVsDegreeCount(benchmark::State &state)
{
    const auto mode = state.range(3) == 0 ? HamiltonMode::Cycle : HamiltonMode::Path;
    const auto g = sparseWithLeaves(int(state.range(0)), int(state.range(1)), state.range(2) == 1, unsigned(state.range(0)));
    TourSearchResult r;
    int low = 0;
    bench::SideBySide(
        state,
        [&] {
            CappedControl capped;
            QStringList sink;
            r = CalcHamiltonianPaths(*g, 1, mode, capped.control, [&](const std::vector<int> &listed, double weight, quint64 counter) {
                const QStringList lines = TourFindLines(kHamiltonCycleTitle, QStringLiteral("Текущий вес = "), listed, weight, counter);
                sink << lines;
                return static_cast<int>(lines.size());
            });
            benchmark::DoNotOptimize(sink);
        },
        [&] { low = pointsOfLowDegree(*g, mode == HamiltonMode::Cycle ? 2 : 1); });
    state.counters["finds"] = double(r.finds);
    state.counters["capped"] = r.stopped ? 1 : 0;
    benchmark::DoNotOptimize(low);
}

// Several salesmen from points 1..k of a complete undirected network, beside Held-Karp for one
// salesman on the same network. Arguments: points, salesmen.
void BM_MultiSalesmenVsHeldKarp(benchmark::State &state)
{
    const auto g = completeWeighted(int(state.range(0)), false, unsigned(state.range(0)));
    const std::vector<std::vector<double>> w = arcMatrix(*g);
    std::vector<int> starts(size_t(state.range(1)));
    std::iota(starts.begin(), starts.end(), 1);
    MultiSalesmenResult r;
    double reference = 0.0;
    bench::SideBySide(
        state,
        [&] {
            CappedControl capped;
            QStringList sink;
            r = CalcMultiSalesmen(*g, SalesmenSearchOptions{starts, true}, capped.control,
                                  [&](const MultiSalesmenResult &best) { sink << MultiSalesmenLines(*g, best); });
            benchmark::DoNotOptimize(sink);
        },
        [&] { reference = heldKarp(w); });
    state.counters["improvements"] = double(r.improvements);
    state.counters["best"] = r.total;
    state.counters["capped"] = r.stopped ? 1 : 0;
    benchmark::DoNotOptimize(reference);
}

BENCHMARK(BM_SalesmanCompleteDigraph12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesmanSparse25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HamiltonCyclesDodecahedron)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HamiltonCyclesK9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesmanVsHeldKarp)
    ->ArgsProduct({{12, 14, 16, 18, 20}, {0, 1}})
    ->ArgNames({"points", "directed"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HamiltonVsDegreeCount)
    ->ArgsProduct({{50, 99}, {0, 1, 3}, {0, 1}, {0, 1}})
    ->ArgNames({"points", "leaves", "directed", "paths"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiSalesmenVsHeldKarp)
    ->ArgsProduct({{8, 10, 12, 14, 16, 18, 20}, {2, 3}})
    ->ArgNames({"points", "salesmen"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomorphismsPetersenSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomorphismsPetersenUnsorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomorphismsDodecahedronSorted)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelt
