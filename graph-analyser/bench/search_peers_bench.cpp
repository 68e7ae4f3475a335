// The maximum flow and the maximal-clique listing beside the Boost Graph Library's push-relabel flow
// and Bron-Kerbosch listing on the same seeded graphs, in the same iterations; and the Hamilton
// cycle search at the vertex limit, with the longest wait between two of its pumps (how soon Stop
// is seen).
#include "bench_graphs.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/cliques.h"
#include "algorithms/euler_hamilton.h"
#include "algorithms/listed_arcs.h"
#include "algorithms/max_flow.h"

// Boost's edge iterators hold optionals that GCC's optimiser takes for uninitialised once inlined
// here; the warning is about the library, not this file.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/adjacency_matrix.hpp>
#include <boost/graph/bron_kerbosch_all_cliques.hpp>
#include <boost/graph/push_relabel_max_flow.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <vector>

namespace {

using namespace tavmap;
using namespace tavmap::bench;

// Counts the pumps (the flow pumps once per augmentation) and keeps the longest wait for one since
// Start (how soon Stop would be seen).
class PumpCounter : public NullAlgorithmHost {
public:
    void Start() { last_ = Clock::now(); }
    bool PumpAndCheckStop() override
    {
        ++pumps;
        const auto now = Clock::now();
        longestGap = std::max(longestGap, std::chrono::duration<double>(now - last_).count());
        last_ = now;
        return false;
    }
    long long pumps = 0;
    double longestGap = 0; // seconds

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_ = Clock::now();
};

std::unique_ptr<TAllGraf> EmptyGraph(int n, bool oriented)
{
    auto doc = std::make_unique<TAllGraf>();
    doc->NewGraph(oriented, true);
    for (int v = 1; v <= n; ++v)
        doc->AddVertex(20 + 40 * ((v - 1) % 16), 20 + 40 * ((v - 1) / 16), QString(), v, kDefaultVertexRadius);
    return doc;
}

// A flow network of n vertices with vertex 1 its only source and n its only sink: each allowed
// ordered pair is an arc with probability p, capacities 1..maxCapacity. Acyclic: arcs go from lower
// to higher numbers only; otherwise both ways between 2..n-1, out of 1 and into n.
std::unique_ptr<TAllGraf> FlowNetwork(int n, bool acyclic, double p, int maxCapacity, unsigned seed = 23)
{
    auto doc = EmptyGraph(n, true);
    std::mt19937 rng(seed);
    std::bernoulli_distribution arc(p);
    std::uniform_int_distribution<int> capacity(1, maxCapacity);
    for (int i = 1; i < n; ++i)
        for (int j = 2; j <= n; ++j)
            if (i != j && (!acyclic || i < j) && arc(rng))
                doc->AddArc(i, j, false, capacity(rng));
    // No other source or sink: a vertex without arcs in gets one from 1, without arcs out one to n.
    const ListedArcs arcs(*doc);
    std::vector<int> in(size_t(n) + 1, 0);
    for (int v = 1; v <= n; ++v)
        for (int w : arcs.heads(v))
            ++in[w];
    for (int v = 2; v < n; ++v) {
        if (in[v] == 0)
            doc->AddArc(1, v, false, capacity(rng));
        if (arcs.heads(v).empty())
            doc->AddArc(v, n, false, capacity(rng));
    }
    return doc;
}

using FlowGraph = boost::adjacency_list<
    boost::vecS, boost::vecS, boost::directedS, boost::no_property,
    boost::property<boost::edge_capacity_t, long,
                    boost::property<boost::edge_residual_capacity_t, long,
                                    boost::property<boost::edge_reverse_t,
                                                    boost::adjacency_list_traits<boost::vecS, boost::vecS,
                                                                                 boost::directedS>::edge_descriptor>>>>;

FlowGraph ToBoostFlow(const ListedArcs &arcs)
{
    FlowGraph g(size_t(arcs.vertexCount()));
    auto capacity = boost::get(boost::edge_capacity, g);
    auto reverse = boost::get(boost::edge_reverse, g);
    for (int v = 1; v <= arcs.vertexCount(); ++v)
        arcs.forEachArc(v, [&](int head, int weight) {
            const auto e = boost::add_edge(size_t(v - 1), size_t(head - 1), g).first;
            const auto back = boost::add_edge(size_t(head - 1), size_t(v - 1), g).first;
            capacity[e] = weight;
            capacity[back] = 0;
            reverse[e] = back;
            reverse[back] = e;
        });
    return g;
}

// Arguments: vertex count, 0 acyclic / 1 with cycles, 0 dense (p = 1/2) / 1 sparse (3 arcs a vertex)
// / 2 complete (every allowed pair), the largest capacity.
void BM_MaxFlowVsPushRelabel(benchmark::State &state)
{
    const int n = int(state.range(0));
    const bool acyclic = state.range(1) == 0;
    const double p = std::array{0.5, 3.0 / n, 1.0}[size_t(state.range(2))];
    const auto doc = FlowNetwork(n, acyclic, p, int(state.range(3)));
    const ListedArcs arcs(*doc);
    FlowGraph g = ToBoostFlow(arcs);
    PumpCounter host;
    long long ours = 0, theirs = 0;
    SideBySide(
        state,
        [&] {
            host.Start();
            ours = FindMaxFlow(arcs, false, host).value;
        },
        [&] { theirs = boost::push_relabel_max_flow(g, 0, size_t(n - 1)); });
    state.counters["augmentations"] = double(host.pumps) / double(state.iterations());
    state.counters["longest_pump_gap_ms"] = 1e3 * host.longestGap;
    if (ours != theirs)
        state.SkipWithError("the flows differ");
}
BENCHMARK(BM_MaxFlowVsPushRelabel)
    ->ArgsProduct({{99, 255}, {0, 1}, {0, 1, 2}, {100, 50000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// An adjacency matrix answers the listing's pair questions at once (the fastest of Boost's graphs
// for it).
using CliqueGraph = boost::adjacency_matrix<boost::undirectedS>;

// Keeps a copy of every clique, as the listing does.
struct CliqueCollector {
    std::vector<std::vector<int>> *all;
    template <class Clique, class Graph>
    void clique(const Clique &c, const Graph &)
    {
        all->emplace_back(c.begin(), c.end());
    }
};

// Random non-oriented graphs with every pair joined with probability 1/2; argument: vertex count.
void BM_CliqueListingVsBronKerbosch(benchmark::State &state)
{
    const int n = int(state.range(0));
    const auto doc = RandomGraph(n, Density::Dense, false, 29);
    const ListedArcs arcs(*doc);
    CliqueGraph g(static_cast<CliqueGraph::vertices_size_type>(n));
    for (int v = 1; v <= n; ++v)
        for (int w : arcs.heads(v))
            if (v < w)
                boost::add_edge(size_t(v - 1), size_t(w - 1), g);
    NullAlgorithmHost host;
    size_t ours = 0;
    std::vector<std::vector<int>> theirs;
    SideBySide(
        state, [&] { ours = FindCliques(arcs, host).all.size(); },
        [&] {
            theirs.clear();
            boost::bron_kerbosch_all_cliques(g, CliqueCollector{&theirs}, 1);
        });
    state.counters["cliques"] = double(ours);
    if (ours != theirs.size())
        state.SkipWithError("the clique counts differ");
}
BENCHMARK(BM_CliqueListingVsBronKerbosch)
    ->Arg(150)
    ->Arg(200)
    ->Arg(255)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Stops the search after `limit` of wall time; records the longest time between two pumps.
class DeadlineHost : public NullAlgorithmHost {
public:
    explicit DeadlineHost(std::chrono::milliseconds limit) : limit_(limit) {}
    bool PumpAndCheckStop() override
    {
        const auto now = Clock::now();
        longestGap = std::max(longestGap, std::chrono::duration<double>(now - last_).count());
        last_ = now;
        return now - start_ > limit_;
    }
    double longestGap = 0;

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds limit_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point last_ = start_;
};

// Non-oriented G(n, p) graphs; arguments: vertex count, p in percent, 1 cycle / 0 chain. A run that
// the 20 s deadline stops counts as stopped.
void BM_HamiltonRandom(benchmark::State &state)
{
    const int n = int(state.range(0));
    const double p = double(state.range(1)) / 100;
    const bool cycle = state.range(2) == 1;
    auto doc = EmptyGraph(n, false);
    std::mt19937 rng(31);
    std::bernoulli_distribution edge(p);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (edge(rng))
                doc->AddArc(i, j, false, 1);
    const ListedArcs arcs(*doc);
    int stopped = 0, found = 0;
    double longestGap = 0;
    for (auto _ : state) {
        DeadlineHost host(std::chrono::seconds(20));
        const Walk walk = FindHamiltonWalk(arcs, cycle, host);
        stopped += walk.outcome == Walk::Outcome::Stopped;
        found += walk.outcome == Walk::Outcome::Found;
        longestGap = std::max(longestGap, host.longestGap);
    }
    state.counters["stopped"] = stopped;
    state.counters["found"] = found;
    state.counters["longest_pump_gap_ms"] = 1e3 * longestGap;
}
BENCHMARK(BM_HamiltonRandom)
    ->ArgsProduct({{255}, {3, 4, 5, 7, 10}, {1, 0}})
    ->Args({99, 10, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
