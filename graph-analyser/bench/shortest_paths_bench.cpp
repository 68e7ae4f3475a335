// Floyd-Warshall and Ford-Bellman against a tight row-major loop and the Boost Graph Library on the
// same seeded graphs, in the same iterations; and the whole searches with their report texts.
#include "bench_graphs.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/listed_arcs.h"
#include "algorithms/shortest_paths.h"
#include "algorithms/text_pane.h"

// Boost's edge iterators hold optionals that GCC's optimiser takes for uninitialised once inlined
// here; the warning is about the library, not this file.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/bellman_ford_shortest_paths.hpp>
#include <boost/graph/floyd_warshall_shortest.hpp>

#include <algorithm>
#include <vector>

namespace {

using namespace tavmap;
using namespace tavmap::bench;

using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                         boost::property<boost::edge_weight_t, int>>;

// The listed arcs as a Boost graph of vertices 0..n-1.
BoostGraph ToBoost(const ListedArcs &arcs)
{
    BoostGraph g(size_t(arcs.vertexCount()));
    for (int v = 1; v <= arcs.vertexCount(); ++v)
        arcs.forEachArc(v, [&](int head, int weight) { boost::add_edge(size_t(v - 1), size_t(head - 1), weight, g); });
    return g;
}

// The plainest Floyd-Warshall: one n x n array, row-major, std::min.
std::vector<int> TightFloyd(const ListedArcs &arcs)
{
    const int n = arcs.vertexCount();
    std::vector<int> d(size_t(n) * size_t(n), kInfinity);
    for (int v = 1; v <= n; ++v)
        arcs.forEachArc(v, [&](int head, int weight) { d[size_t(v - 1) * size_t(n) + size_t(head - 1)] = weight; });
    for (int i = 0; i < n; ++i)
        d[size_t(i) * size_t(n) + size_t(i)] = 0;
    for (int k = 0; k < n; ++k) {
        const int *through = &d[size_t(k) * size_t(n)];
        for (int i = 0; i < n; ++i) {
            int *row = &d[size_t(i) * size_t(n)];
            const int ik = row[k];
            for (int j = 0; j < n; ++j)
                row[j] = std::min(row[j], ik + through[j]);
        }
    }
    return d;
}

struct Case {
    std::unique_ptr<TAllGraf> doc;
    ListedArcs arcs;
    explicit Case(const benchmark::State &state)
        : doc(RandomGraph(int(state.range(0)), state.range(1) == 0 ? Density::Dense : Density::Sparse)),
          arcs(*doc)
    {
    }
};

void BM_FloydVsTightLoop(benchmark::State &state)
{
    const Case c(state);
    SideBySide(
        state, [&] { benchmark::DoNotOptimize(FloydDistances(c.arcs)); },
        [&] { benchmark::DoNotOptimize(TightFloyd(c.arcs)); });
}

void BM_FloydVsBoost(benchmark::State &state)
{
    const Case c(state);
    const BoostGraph g = ToBoost(c.arcs);
    const size_t n = boost::num_vertices(g);
    SideBySide(
        state, [&] { benchmark::DoNotOptimize(FloydDistances(c.arcs)); },
        [&] {
            std::vector<std::vector<int>> d(n, std::vector<int>(n));
            boost::floyd_warshall_all_pairs_shortest_paths(g, d);
            benchmark::DoNotOptimize(d.data());
        });
}

void BM_FordBellmanVsBoost(benchmark::State &state)
{
    const Case c(state);
    const BoostGraph g = ToBoost(c.arcs);
    const size_t n = boost::num_vertices(g);
    SideBySide(
        state, [&] { benchmark::DoNotOptimize(FordBellmanSteps(c.arcs, 1)); },
        [&] {
            std::vector<int> distance(n, std::numeric_limits<int>::max());
            std::vector<size_t> predecessor(n);
            for (size_t v = 0; v < n; ++v)
                predecessor[v] = v;
            distance[0] = 0;
            benchmark::DoNotOptimize(boost::bellman_ford_shortest_paths(
                g, n, boost::distance_map(distance.data()).predecessor_map(predecessor.data())));
        });
}

// The whole search as the menu runs it, pane and report text included (the window's display aside).
template <SearchResult (*Search)(TAllGraf &, int, int, TextPane &, AlgorithmHost &)>
void BM_WholeSearch(benchmark::State &state)
{
    const Case c(state);
    const int n = int(state.range(0));
    StringTextPane pane;
    NullAlgorithmHost host;
    for (auto _ : state)
        benchmark::DoNotOptimize(Search(*c.doc, 1, n, pane, host).count);
    state.counters["report_chars"] = double(c.doc->Report.Text.size());
    state.counters["pane_chars"] = double(pane.text().size());
}

BENCHMARK(BM_FloydVsTightLoop)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloydVsBoost)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FordBellmanVsBoost)->Apply(Sizes)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_WholeSearch, FindPathFloyd)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_WholeSearch, FindPathFordBellman)->Apply(Sizes)->Unit(benchmark::kMillisecond);

} // namespace
