#pragma once
// Brute force over the orders of a few points for the tests of the search pieces: the lightest path
// a -> (every inner point once) -> b, and seeded small networks of every kind.

#include "procedures/search/tour_net.h"

#include "../procedures_test_support.h"
#include "../random_networks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace zelt::test {

inline constexpr double kNoPath = std::numeric_limits<double>::infinity();

// The lightest arc from v to u (infinity when there is none).
inline double LightestArc(const TourNet &net, int v, int u)
{
    double least = kNoPath;
    for (const TourNet::Arc &arc : net.arcs(v))
        if (arc.target == u)
            least = std::min(least, arc.weight);
    return least;
}

// The lightest path a -> inner (each once, in any order) -> b, summed from a as a search sums it;
// b == 0: the path ends at the last inner point. Infinity when there is none.
inline double LightestPath(const TourNet &net, int a, std::vector<int> inner, int b)
{
    std::sort(inner.begin(), inner.end());
    double best = kNoPath;
    do {
        double sum = 0.0;
        int at = a;
        for (const int v : inner) {
            sum += LightestArc(net, at, v);
            at = v;
        }
        if (b != 0)
            sum += LightestArc(net, at, b);
        best = std::min(best, sum);
    } while (std::next_permutation(inner.begin(), inner.end()));
    return best;
}

// A seeded network of 2..8 points: random ones of every kind and weight palette (repeated nodes with
// other weights among them), two-colourable ones (grids with holes, uneven sides) and near ones.
inline std::unique_ptr<GrafWithPtr> SmallSeededNetwork(unsigned seed)
{
    std::mt19937 rng(seed);
    const bool directed = rng() % 2 == 0;
    const int n = 2 + int(rng() % 7);
    if (seed % 3 != 0) {
        auto g = MakeNetwork(directed, n);
        random_networks_detail::fill(rng, *g, RandomNetworkRules{.maxPoints = n, .negativeWeights = true}, 0);
        return g;
    }
    // Two-colourable: points 1..a on one side, the rest on the other, each pair across joined with
    // probability 2/3; now and then one line within a side.
    auto g = MakeNetwork(directed, n);
    const int a = 1 + int(rng() % unsigned(n - 1));
    for (int v = 1; v <= a; ++v)
        for (int u = a + 1; u <= n; ++u)
            if (rng() % 3 != 0) {
                const bool forward = !directed || rng() % 2 == 0;
                AddWeightedEdges(*g, {{forward ? v : u, forward ? u : v, double(1 + rng() % 9)}});
                if (directed && rng() % 3 == 0)
                    AddWeightedEdges(*g, {{forward ? u : v, forward ? v : u, double(1 + rng() % 9)}});
            }
    if (rng() % 4 == 0 && n >= 3) {
        const int v = 1 + int(rng() % unsigned(n));
        const int u = 1 + int(rng() % unsigned(n));
        if (v != u && !EdgeExists(*g, v, u))
            AddWeightedEdges(*g, {{v, u, 2.5}});
    }
    return g;
}

// Whether some path t -> (every point of `rest` once) exists, ending at `end` (0: anywhere).
inline bool PathExists(const TourNet &net, int t, const std::vector<int> &rest, int end)
{
    if (end != 0 || rest.empty())
        return std::isfinite(LightestPath(net, t, rest, end));
    for (size_t k = 0; k < rest.size(); ++k) {
        std::vector<int> others = rest;
        others.erase(others.begin() + long(k));
        if (std::isfinite(LightestPath(net, t, others, rest[k])))
            return true;
    }
    return false;
}

// A search's state after a step: from `source`, each other point visited with probability
// 1/`share`, then a step to an unvisited point t, chosen at random. Answers t (0 when no point was
// left) and the points still unvisited in `left`.
inline int StepToARandomPoint(TourNet &net, int source, std::mt19937 &rng, unsigned share, std::vector<int> &left)
{
    net.start(source);
    for (int v = 1; v <= net.count(); ++v)
        if (v != source && rng() % share == 0)
            net.setVisited(v, true);
    left.clear();
    for (int v = 1; v <= net.count(); ++v)
        if (net.unvisited(v))
            left.push_back(v);
    if (left.empty())
        return 0;
    const int t = left[rng() % left.size()];
    net.setVisited(t, true);
    left.erase(std::find(left.begin(), left.end(), t));
    return t;
}

} // namespace zelt::test
