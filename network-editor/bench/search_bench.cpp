// The exponential searches of the network procedures, writing their finds into a string sink: the
// salesman, the Hamiltonian cycle listing and the automorphism group in both orders.

#include "bench_networks.h"

#include "model/network_ops.h"
#include "procedures/automorphisms.h"
#include "procedures/hamilton_search.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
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

BENCHMARK(BM_SalesmanCompleteDigraph12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesmanSparse25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HamiltonCyclesDodecahedron)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HamiltonCyclesK9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomorphismsPetersenSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomorphismsPetersenUnsorted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutomorphismsDodecahedronSorted)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zelt
