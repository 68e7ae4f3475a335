#pragma once
// Networks shared by the benchmarks: empty networks of either kind with points on a grid, weighted
// edges, and seeded random networks of the program's sizes.

#include "model/network_ops.h"
#include "model/settings.h"

#include <memory>
#include <random>

namespace zelt::bench {

// The start values of the options give the points and edges their settings.
inline const OptionType kNewElements;

inline std::unique_ptr<GrafWithPtr> MakeNetwork(bool directed, int n)
{
    auto g = std::make_unique<GrafWithPtr>();
    InitGraph(*g);
    if (directed) {
        g->header.kindName = kDirectedKindName;
        g->header.kindCode = kDirectedKindCode;
    }
    for (int i = 0; i < n; ++i)
        AddPoint(*g, 40 * i, 40 * (i % 5), kNewElements);
    return g;
}

inline void AddWeighted(GrafWithPtr &g, int from, int to, double w)
{
    AddEdge(g, from, to, kNewElements);
    SetEdgeValue(kEdgeWeight, from, to, w, g);
}

enum class Density { Dense, Sparse };

// Dense: every pair (ordered when directed) is an edge with probability 1/2. Sparse: with
// probability 3/n, three edges at a point (undirected) or leaving it (directed) on average. Weights 1..100, so equal distances are common.
inline std::unique_ptr<GrafWithPtr> RandomNetwork(int n, Density density, bool directed, unsigned seed = 99)
{
    auto g = MakeNetwork(directed, n);
    std::mt19937 rng(seed);
    std::bernoulli_distribution edge(density == Density::Dense ? 0.5 : 3.0 / n);
    std::uniform_int_distribution<int> weight(1, 100);
    for (int i = 1; i <= n; ++i)
        for (int j = directed ? 1 : i + 1; j <= n; ++j)
            if (i != j && edge(rng))
                AddWeighted(*g, i, j, weight(rng));
    return g;
}

// An undirected network without weights: each pair joined with probability p, from the seed.
inline std::unique_ptr<GrafWithPtr> RandomPairs(int n, double p, unsigned seed)
{
    auto g = MakeNetwork(false, n);
    std::mt19937 rng(seed);
    std::bernoulli_distribution edge(p);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (edge(rng))
                AddEdge(*g, i, j, kNewElements);
    return g;
}

} // namespace zelt::bench
