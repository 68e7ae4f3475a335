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
#include <cmath>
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

enum class TourWeights { Whole = 0, Decimal = 1, Equal = 2 };

// A network for the salesman: complete (every pair, both arcs when directed), or incomplete (a
// cycle through a shuffled order, so a tour exists, and each further pair with probability 1/2).
// Weights 1..100, whole or with three decimals, or all 1.
std::unique_ptr<GrafWithPtr> tourNetwork(int n, bool directed, TourWeights palette, bool complete, unsigned seed)
{
    auto g = MakeNetwork(directed, n);
    std::mt19937 rng(seed);
    auto weight = [&] {
        switch (palette) {
        case TourWeights::Whole:
            return double(1 + rng() % 100);
        case TourWeights::Decimal:
            return double(1000 + rng() % 99001) / 1000.0;
        case TourWeights::Equal:
            break;
        }
        return 1.0;
    };
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<std::vector<bool>> arc(size_t(n + 1), std::vector<bool>(size_t(n + 1), complete));
    if (!complete) {
        for (int k = 0; k < n; ++k)
            arc[size_t(order[size_t(k)])][size_t(order[size_t((k + 1) % n)])] = true;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (rng() % 2 == 0)
                    arc[size_t(i)][size_t(j)] = true;
    }
    for (int i = 1; i <= n; ++i)
        for (int j = directed ? 1 : i + 1; j <= n; ++j)
            if (i != j && (arc[size_t(i)][size_t(j)] || (!directed && arc[size_t(j)][size_t(i)])))
                AddWeighted(*g, i, j, weight());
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

// The salesman from point 1 beside Held-Karp. Arguments: points, directed, weights (0 whole 1..100,
// 1 three decimals, 2 all equal), complete (1) or not (0). Held-Karp's table outgrows memory above 22
// points: there the reference is left out (ratio 0) and ours_us is the figure.
void BM_SalesmanVsHeldKarp(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto g = tourNetwork(n, state.range(1) == 1, TourWeights(state.range(2)), state.range(3) == 1,
                               unsigned(n * 10 + state.range(2)));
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
        [&] {
            if (n <= 22)
                reference = heldKarp(w);
        });
    if (!r.stopped && n <= 22 && std::fabs(r.weight - reference) > 1e-6 * std::fabs(reference))
        state.SkipWithError("the tours differ");
    if (n > 22)
        state.counters["ratio"] = 0;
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

// A grid of rows x columns points, neighbours joined, numbered row by row from a corner.
std::unique_ptr<GrafWithPtr> grid(int rows, int columns)
{
    auto g = MakeNetwork(false, rows * columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int v = 1 + r * columns + c;
            if (c + 1 < columns)
                AddWeighted(*g, v, v + 1, 1 + (v % 7));
            if (r + 1 < rows)
                AddWeighted(*g, v, v + columns, 1 + (v % 5));
        }
    return g;
}

// A 2-connected bipartite network of n points (n even) whose sides hold n/2 - 1 and n/2 + 1 points:
// a cycle alternating through n - 2 of them, the last two points of the larger side joined to three
// points of the smaller, and n/2 further chords between the sides; numbered in a shuffled order.
std::unique_ptr<GrafWithPtr> unevenBipartite(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    const int small = n / 2 - 1;
    std::vector<int> number(static_cast<size_t>(n));
    std::iota(number.begin(), number.end(), 1);
    std::shuffle(number.begin(), number.end(), rng);
    // Side A: indices 0..small-1; side B: small..n-1.
    auto a = [&](int i) { return number[size_t(i)]; };
    auto b = [&](int i) { return number[size_t(small + i)]; };
    auto g = MakeNetwork(false, n);
    std::uniform_int_distribution<int> weight(1, 20);
    for (int i = 0; i < small; ++i) {
        AddWeighted(*g, a(i), b(i), weight(rng));
        AddWeighted(*g, b(i), a((i + 1) % small), weight(rng));
    }
    for (int extra = small; extra < small + 2; ++extra)
        for (int k = 0; k < 3;) {
            const int to = a(int(rng() % unsigned(small)));
            if (!EdgeExists(*g, b(extra), to) && !EdgeExists(*g, to, b(extra))) {
                AddWeighted(*g, b(extra), to, weight(rng));
                ++k;
            }
        }
    for (int added = 0; added < n / 2;) {
        const int from = a(int(rng() % unsigned(small)));
        const int to = b(int(rng() % unsigned(small + 2)));
        if (!EdgeExists(*g, from, to) && !EdgeExists(*g, to, from)) {
            AddWeighted(*g, from, to, weight(rng));
            ++added;
        }
    }
    return g;
}

// The yardstick: a two-colouring by breadth-first search; the sizes of the two sides (0, 0 when the
// network has an odd cycle or more than one component).
std::pair<int, int> twoColourSides(const GrafWithPtr &g)
{
    const int n = g.count();
    std::vector<std::vector<int>> lines(size_t(n + 1));
    for (int v = 1; v <= n; ++v)
        for (const sp &node : g.lists[v])
            if (node.target != v) {
                lines[size_t(v)].push_back(node.target);
                lines[size_t(node.target)].push_back(v);
            }
    std::vector<int> side(size_t(n + 1), -1);
    std::vector<int> queue{1};
    side[1] = 0;
    int counts[2] = {1, 0};
    for (size_t k = 0; k < queue.size(); ++k)
        for (const int u : lines[size_t(queue[k])]) {
            if (side[size_t(u)] < 0) {
                side[size_t(u)] = 1 - side[size_t(queue[k])];
                ++counts[side[size_t(u)]];
                queue.push_back(u);
            } else if (side[size_t(u)] == side[size_t(queue[k])]) {
                return {0, 0};
            }
        }
    return int(queue.size()) == n ? std::pair{counts[0], counts[1]} : std::pair{0, 0};
}

// A listing on a bipartite network beside the two-colouring. Arguments: shape (0: a grid of
// `points` = rows x columns, rows = points / 100; 1: an uneven 2-connected bipartite network of
// `points`), paths (0 cycles, 1 paths), source.
void BM_HamiltonBipartiteVsTwoColouring(benchmark::State &state)
{
    const int code = int(state.range(1));
    const auto g = state.range(0) == 0 ? grid(code / 100, code % 100) : unevenBipartite(code, unsigned(code));
    const auto mode = state.range(2) == 0 ? HamiltonMode::Cycle : HamiltonMode::Path;
    const int source = int(state.range(3));
    TourSearchResult r;
    std::pair<int, int> sides;
    bench::SideBySide(
        state,
        [&] {
            CappedControl capped;
            QStringList sink;
            r = CalcHamiltonianPaths(*g, source, mode, capped.control, [&](const std::vector<int> &listed, double weight, quint64 counter) {
                const QStringList lines = TourFindLines(kHamiltonCycleTitle, QStringLiteral("Текущий вес = "), listed, weight, counter);
                sink << lines;
                return static_cast<int>(lines.size());
            });
            benchmark::DoNotOptimize(sink);
        },
        [&] { sides = twoColourSides(*g); });
    state.counters["finds"] = double(r.finds);
    state.counters["capped"] = r.stopped ? 1 : 0;
    state.counters["sides"] = double(sides.first - sides.second);
}

// Several salesmen from points 1..k beside Held-Karp for one salesman on the same network (up to 22
// points; ratio 0 past them). Arguments: points, salesmen, directed, weights (0 whole 1..100, 1 three
// decimals), complete (1) or not (0), as for the salesman.
void BM_MultiSalesmenVsHeldKarp(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto g = tourNetwork(n, state.range(2) == 1, TourWeights(state.range(3)), state.range(4) == 1,
                               unsigned(n * 10 + state.range(3)));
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
        [&] {
            if (n <= 22)
                reference = heldKarp(w);
        });
    if (n > 22)
        state.counters["ratio"] = 0;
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
    ->ArgsProduct({{12, 16, 20, 21, 22, 25, 30}, {0, 1}, {0, 1, 2}, {1, 0}})
    ->ArgNames({"points", "directed", "weights", "complete"})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HamiltonVsDegreeCount)
    ->ArgsProduct({{50, 99}, {0, 1, 3}, {0, 1}, {0, 1}})
    ->ArgNames({"points", "leaves", "directed", "paths"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// Grids: 5 x 6 (cycles exist), 7 x 9 and 9 x 11 (odd: no cycle; no path from point 2).
BENCHMARK(BM_HamiltonBipartiteVsTwoColouring)
    ->ArgsProduct({{0}, {506, 709, 911}, {0, 1}, {1, 2}})
    ->ArgsProduct({{1}, {30, 40, 50}, {0, 1}, {1}})
    ->ArgNames({"shape", "points", "paths", "source"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiSalesmenVsHeldKarp)
    ->ArgsProduct({{12, 16, 20, 21, 22, 23, 24, 25}, {2, 3}, {0, 1}, {0, 1}, {1, 0}})
    ->Iterations(1)
    ->ArgNames({"points", "salesmen", "directed", "weights", "complete"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomorphismsPetersenSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomorphismsPetersenUnsorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomorphismsDodecahedronSorted)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelt
