// Shortest Path, All Shortest Path and Maximal Flow, each timed beside the Boost Graph Library on the
// same seeded network in the same iterations: Dijkstra for the paths, push-relabel and Edmonds-Karp
// for the flow. Ours is the search alone (with the changes it makes to the network), or the whole
// procedure as the menu runs it, its result text written into a sink that drops it.

#include "bench_networks.h"
#include "side_by_side.h"

#include "model/reachability.h"
#include "procedures/max_flow.h"
#include "procedures/result_sink.h"
#include "procedures/shortest_paths.h"

#include <QObject>

// Boost's iterators hold optionals that GCC's optimiser takes for uninitialised once inlined here;
// the warning is about the library, not this file.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/graph/edmonds_karp_max_flow.hpp>
#include <boost/graph/push_relabel_max_flow.hpp>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace zelt {
namespace {

using namespace bench;

// A result window that keeps nothing but the number of lines.
class DroppingSink : public QObject, public ResultSink {
public:
    QObject *lifetimeObject() override { return this; }
    void setNetwork(const QString &, const QString &) override {}
    void clearText() override { lines = 0; }
    void appendLine(const QString &line) override
    {
        benchmark::DoNotOptimize(line.constData());
        ++lines;
    }
    void setModified(bool m) override { modified = m; }
    bool isModified() const override { return modified; }
    void setButtons(ResultButtons) override {}

    int lines = 0;
    bool modified = false;
};

// Arguments: points, 0 dense or 1 sparse, 0 undirected or 1 directed.
struct Case {
    std::unique_ptr<GrafWithPtr> g;
    DroppingSink sink;
    ResultSinkFactory sinks = [this]() -> ResultSink * { return &sink; };

    explicit Case(const benchmark::State &state)
        : g(RandomNetwork(int(state.range(0)), state.range(1) == 0 ? Density::Dense : Density::Sparse,
                          state.range(2) == 1))
    {
    }
};

using DijkstraGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                            boost::property<boost::edge_weight_t, double>>;

// The network's adjacency nodes as arcs of points 0..n-1 (both nodes of an undirected edge).
DijkstraGraph ToDijkstraGraph(const GrafWithPtr &g)
{
    DijkstraGraph d(size_t(g.count()));
    for (int i = 1; i <= g.count(); ++i)
        for (const sp &node : g.lists[i])
            boost::add_edge(size_t(i - 1), size_t(node.target - 1), node.attr.weight, d);
    return d;
}

void BoostDijkstra(const DijkstraGraph &d, int source)
{
    const size_t n = boost::num_vertices(d);
    std::vector<double> distance(n);
    std::vector<size_t> predecessor(n);
    boost::dijkstra_shortest_paths(d, size_t(source - 1),
                                   boost::distance_map(distance.data()).predecessor_map(predecessor.data()));
    benchmark::DoNotOptimize(distance.data());
}

// The source is the lowest-numbered point that reaches the most points; the sink the one of those
// it reaches last (the farthest, the highest number among equals).
void PickSourceAndSink(GrafWithPtr &g)
{
    int most = -1;
    for (int v = 1; v <= g.count(); ++v) {
        const TPointFlags reached = MarkReachable(g, v);
        const int count = int(std::count(reached.begin(), reached.end(), 1));
        if (count > most) {
            most = count;
            g.source = static_cast<quint16>(v);
        }
    }
    const TPointDistances dist = CalcDistancesFromPoint(g, g.source);
    g.sink = g.source;
    for (int v = 1; v <= g.count(); ++v)
        if (v != g.source && dist[v] < kNoPathDistance && (g.sink == g.source || dist[v] >= dist[g.sink]))
            g.sink = static_cast<quint16>(v);
}

enum class Timed { Search, Procedure };

template <ShortestPathMode Mode, Timed What>
void BM_ShortestPathsVsBoostDijkstra(benchmark::State &state)
{
    Case c(state);
    PickSourceAndSink(*c.g);
    const DijkstraGraph d = ToDijkstraGraph(*c.g);
    TResultMarks marks;
    SideBySide(
        state,
        [&] {
            if constexpr (What == Timed::Search) {
                DecompositionText texts;
                benchmark::DoNotOptimize(SearchShortestPaths(*c.g, Mode, texts).dist.data());
            } else {
                benchmark::DoNotOptimize(FindShortestPaths(*c.g, Mode, marks, QString(), c.sinks).value);
            }
        },
        [&] { BoostDijkstra(d, c.g->source); });
    if (What == Timed::Procedure)
        state.counters["lines"] = c.sink.lines;
}

using FlowTraits = boost::adjacency_list_traits<boost::vecS, boost::vecS, boost::directedS>;
using FlowGraph = boost::adjacency_list<
    boost::vecS, boost::vecS, boost::directedS, boost::no_property,
    boost::property<boost::edge_capacity_t, double,
                    boost::property<boost::edge_residual_capacity_t, double,
                                    boost::property<boost::edge_reverse_t, FlowTraits::edge_descriptor>>>>;

// The network as a flow graph of points 0..n-1: an arc with a reverse of capacity 0 for each arc of a
// directed network, two arcs reverse to each other for each undirected edge.
FlowGraph ToFlowGraph(const GrafWithPtr &g)
{
    FlowGraph f(size_t(g.count()));
    auto capacity = boost::get(boost::edge_capacity, f);
    auto reverse = boost::get(boost::edge_reverse, f);
    const auto link = [&](int i, int j, double forward, double backward) {
        const auto a = boost::add_edge(size_t(i - 1), size_t(j - 1), f).first;
        const auto b = boost::add_edge(size_t(j - 1), size_t(i - 1), f).first;
        capacity[a] = forward;
        capacity[b] = backward;
        reverse[a] = b;
        reverse[b] = a;
    };
    for (int i = 1; i <= g.count(); ++i)
        for (const sp &node : g.lists[i])
            if (g.isDirected())
                link(i, node.target, node.attr.weight, 0.0);
            else if (i < node.target)
                link(i, node.target, node.attr.weight, node.attr.weight);
    return f;
}

enum class FlowReference { PushRelabel, EdmondsKarp };

template <FlowReference Reference, Timed What>
void BM_MaximalFlowVsBoost(benchmark::State &state)
{
    Case c(state);
    PickSourceAndSink(*c.g);
    FlowGraph f = ToFlowGraph(*c.g);
    const auto s = size_t(c.g->source - 1);
    const auto t = size_t(c.g->sink - 1);
    double ours = 0;
    double reference = 0;
    SideBySide(
        state,
        [&] {
            if constexpr (What == Timed::Search)
                ours = CalcMaximalFlow(*c.g, c.g->source, c.g->sink).value;
            else
                ours = FindMaximalFlow(*c.g, QString(), c.sinks).value;
        },
        [&] {
            if constexpr (Reference == FlowReference::PushRelabel)
                reference = boost::push_relabel_max_flow(f, s, t);
            else
                reference = boost::edmonds_karp_max_flow(f, s, t);
            benchmark::DoNotOptimize(reference);
        });
    if (ours != reference)
        state.SkipWithError("the flows differ");
    state.counters["flow"] = ours;
}

void Sizes(benchmark::internal::Benchmark *b)
{
    for (int directed : {0, 1})
        for (int n : {25, 50, 99})
            for (int sparse : {0, 1})
                b->Args({n, sparse, directed});
    b->ArgNames({"points", "sparse", "directed"});
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK_TEMPLATE(BM_ShortestPathsVsBoostDijkstra, ShortestPathMode::SourceToSink, Timed::Search)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_ShortestPathsVsBoostDijkstra, ShortestPathMode::AllFromSource, Timed::Search)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_MaximalFlowVsBoost, FlowReference::PushRelabel, Timed::Search)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_MaximalFlowVsBoost, FlowReference::EdmondsKarp, Timed::Search)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_ShortestPathsVsBoostDijkstra, ShortestPathMode::SourceToSink, Timed::Procedure)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_ShortestPathsVsBoostDijkstra, ShortestPathMode::AllFromSource, Timed::Procedure)->Apply(Sizes);
BENCHMARK_TEMPLATE(BM_MaximalFlowVsBoost, FlowReference::PushRelabel, Timed::Procedure)->Apply(Sizes);

} // namespace
} // namespace zelt
