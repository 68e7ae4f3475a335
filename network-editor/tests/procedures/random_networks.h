#pragma once
// Seeded random networks of every kind for the tests that hold a routine to its former version, and
// a comparison of two networks down to the bits of every edge value and through their
// decompositions. The same seed builds the same network, so each version gets its own copy.

#include "procedures_test_support.h"

#include "model/network_ops.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zelt::test {

struct RandomNetworkRules {
    int maxPoints = 24;
    bool negativeWeights = false; // some rounds draw weights below zero
    bool decompositions = false;  // some edges carry sub-networks, some of them nested
};

namespace random_networks_detail {

// Weights from one of several palettes: few values (ties everywhere, zero included), 1..100,
// quarter units, tenths (sums that round), and, when allowed, values down to -2.
inline std::function<double()> weightPalette(std::mt19937 &rng, bool negative)
{
    const int palette = static_cast<int>(rng() % (negative ? 5 : 4));
    auto *r = &rng;
    switch (palette) {
    case 0:
        return [r] { return static_cast<double>((*r)() % 4); };
    case 1:
        return [r] { return static_cast<double>(1 + (*r)() % 100); };
    case 2:
        return [r] { return static_cast<double>((*r)() % 13) / 4.0; };
    case 3:
        return [r] { return static_cast<double>(1 + (*r)() % 3) / 10.0; };
    default:
        return [r] { return static_cast<double>(static_cast<int>((*r)() % 8) - 2); };
    }
}

inline void fill(std::mt19937 &rng, GrafWithPtr &g, const RandomNetworkRules &rules, int depth)
{
    const int n = g.count();
    const auto weight = weightPalette(rng, rules.negativeWeights);
    const int percent = static_cast<int>(rng() % 4 == 0 ? 90 : 5 + rng() % 50);
    const bool directed = g.isDirected();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != j && (directed || i < j || !g.isUndirected()) && static_cast<int>(rng() % 100) < percent) {
                AddEdge(g, i, j, TestOptions());
                SetEdgeValue(kEdgeWeight, i, j, weight(), g);
            }

    // What files and edits never make but the routines must take as before: a node repeated further
    // down its list with another weight, and an undirected edge that lost one of its two nodes.
    if (n >= 2 && rng() % 6 == 0) {
        for (int k = 0; k < 3; ++k) {
            const int i = 1 + static_cast<int>(rng() % n);
            if (g.lists[i].empty())
                continue;
            sp copy = g.lists[i][rng() % g.lists[i].size()];
            copy.attr.weight = weight();
            const auto at = g.lists[i].begin() + static_cast<long>(rng() % (g.lists[i].size() + 1));
            g.lists[i].insert(at, copy);
        }
        const int i = 1 + static_cast<int>(rng() % n);
        if (g.isUndirected() && !g.lists[i].empty())
            g.lists[i].erase(g.lists[i].begin() + static_cast<long>(rng() % g.lists[i].size()));
    }

    if (rules.decompositions && depth < 2 && rng() % 3 == 0) {
        for (int i = 1; i <= n; ++i) {
            for (const sp &node : std::vector<sp>(g.lists[i])) {
                if (rng() % 4 != 0)
                    continue;
                auto sub = std::shared_ptr<GrafWithPtr>(MakeNetwork(rng() % 2 == 0, static_cast<int>(rng() % 5)).release());
                sub->header.name = QStringLiteral("Edge Decomposition");
                sub->parent = &g;
                fill(rng, *sub, rules, depth + 1);
                SetEdgeSubGraph(i, node.target, sub, g);
            }
        }
    }
}

} // namespace random_networks_detail

// Round k's network: directed, undirected or of another stored kind (one node per edge, taken as
// undirected by the flow), of 1..maxPoints points (now and then the most a network holds).
inline std::unique_ptr<GrafWithPtr> RandomNetwork(unsigned seed, const RandomNetworkRules &rules)
{
    std::mt19937 rng(seed);
    const int kind = static_cast<int>(rng() % 3);
    const int n = rng() % 16 == 0 ? kMaxPoints : 1 + static_cast<int>(rng() % rules.maxPoints);
    auto g = MakeNetwork(kind == 0, n);
    if (kind == 2) {
        g->header.kindName = NetKindNames[1 + rng() % 2 * 3]; // "dirGraph" or "Lattice"
        g->header.kindCode = 1;
    }
    random_networks_detail::fill(rng, *g, rules, 0);
    g->header.modified = 0;
    return g;
}

inline bool SameBits(double a, double b) { return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b); }

// Every edge value (to the bit), name, source, sink and mark of two networks and their
// decompositions; the first difference is reported with its place.
inline ::testing::AssertionResult SameNetworks(const GrafWithPtr &a, const GrafWithPtr &b, const std::string &where = "net")
{
    if (a.header.name != b.header.name || a.header.modified != b.header.modified || a.source != b.source
        || a.sink != b.sink || a.count() != b.count())
        return ::testing::AssertionFailure() << where << ": header, source or sink";
    for (int i = 1; i <= a.count(); ++i) {
        if (a.lists[i].size() != b.lists[i].size())
            return ::testing::AssertionFailure() << where << ": list " << i;
        for (size_t k = 0; k < a.lists[i].size(); ++k) {
            const sp &x = a.lists[i][k];
            const sp &y = b.lists[i][k];
            const std::string at = where + " node " + std::to_string(i) + "->" + std::to_string(x.target);
            if (x.target != y.target || !SameBits(x.attr.weight, y.attr.weight) || !SameBits(x.attr.flow, y.attr.flow)
                || !SameBits(x.decompositionValue, y.decompositionValue) || !SameBits(x.work, y.work)
                || x.mark != y.mark || !x.attr.subGraph != !y.attr.subGraph)
                return ::testing::AssertionFailure()
                       << at << ": weight " << x.attr.weight << "/" << y.attr.weight << " flow " << x.attr.flow << "/"
                       << y.attr.flow << " saved " << x.decompositionValue << "/" << y.decompositionValue;
            if (x.attr.subGraph) {
                if (const auto same = SameNetworks(*x.attr.subGraph, *y.attr.subGraph, at); !same)
                    return same;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace zelt::test
