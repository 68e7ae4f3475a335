#pragma once
// Seeded networks for the clique searches held to their former versions: random networks of every
// density, blocks joined at cut points with isolated points between them, networks as files may
// leave them, equal cliques side by side (ties everywhere), and dense parts in a ring joined by paths.
// Directed in about a third of them.
// Also the partial answers of a search stopped at each of its stop checks, and the largest clique
// by brute force.

#include "random_networks.h"
#include "search_test_support.h"

#include "procedures/search_control.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace zelt::test {

// Points 1..n joined by random blocks: each new block shares one point (a cut point) with the
// points before it; some points are left without edges.
inline std::unique_ptr<GrafWithPtr> BlocksAndCutPoints(std::mt19937 &rng, bool directed, int n)
{
    auto g = MakeNetwork(directed, n);
    int first = 1;
    while (first < n) {
        const int size = std::min(n - first + 1, 2 + int(rng() % 5));
        if (rng() % 5 == 0) { // an isolated point
            ++first;
            continue;
        }
        const int shared = first == 1 ? 1 : 1 + int(rng() % (first - 1));
        std::vector<int> block{shared};
        for (int k = 1; k < size; ++k)
            block.push_back(first + k);
        std::bernoulli_distribution edge(0.4 + 0.1 * double(rng() % 6));
        for (size_t i = 0; i < block.size(); ++i) {
            const size_t next = (i + 1) % block.size();
            if (block.size() > 2 || i == 0)
                AddEdge(*g, block[i], block[next], TestOptions()); // a cycle keeps the block whole
            for (size_t j = i + 2; j < block.size(); ++j)
                if (edge(rng) && !(i == 0 && j + 1 == block.size()))
                    AddEdge(*g, directed && rng() % 2 ? block[j] : block[i], directed && rng() % 2 ? block[i] : block[j],
                            TestOptions());
        }
        first += size - 1;
    }
    return g;
}

// Networks of equal cliques side by side (ties everywhere): `parts` groups of `size` points, each
// group complete, or (complement) every pair of groups joined completely.
inline std::unique_ptr<GrafWithPtr> EqualGroups(int parts, int size, bool complement)
{
    auto g = MakeNetwork(false, parts * size);
    for (int i = 1; i <= parts * size; ++i)
        for (int j = i + 1; j <= parts * size; ++j)
            if (((i - 1) / size == (j - 1) / size) != complement)
                AddEdge(*g, i, j, TestOptions());
    return g;
}

// Dense parts (complete, or nearly) joined in a ring by paths of points of degree two, numbered
// along the ring or, now and then, at random; of at most `maxPoints` points (19 or more). Once the
// clique search holds a clique of four points or more it passes over the path points, and the
// parts after them are reached through points it passed over. `complement`: the network of the
// pairs that are not joined (its independent sets are the ring's cliques).
inline std::unique_ptr<GrafWithPtr> RingOfDenseParts(std::mt19937 &rng, int maxPoints, bool complement)
{
    std::vector<std::pair<int, int>> pairs;
    int n = 0;
    const int parts = 2 + int(rng() % 3);
    for (int part = 0; part < parts; ++part) {
        const int path = part == 0 ? 0 : int(rng() % 4);
        const int size = 3 + int(rng() % 5);
        if (part >= 2 && n + path + size + 2 > maxPoints)
            break;
        for (int k = 1; k <= path; ++k, ++n)
            pairs.emplace_back(n, n + 1);
        const int first = n + 1;
        if (part > 0)
            pairs.emplace_back(n, first);
        std::bernoulli_distribution missing(rng() % 3 == 0 ? 0.15 : 0.0);
        for (int i = first; i < first + size; ++i)
            for (int j = i + 1; j < first + size; ++j)
                if (!missing(rng) || j == i + 1)
                    pairs.emplace_back(i, j);
        n += size;
    }
    for (int k = int(rng() % 3); k > 0; --k, ++n)
        pairs.emplace_back(n, n + 1);
    pairs.emplace_back(n, 1);
    std::vector<int> name(size_t(n) + 1);
    std::iota(name.begin(), name.end(), 0);
    if (rng() % 4 == 0)
        std::shuffle(name.begin() + 1, name.end(), rng);
    std::vector<std::vector<bool>> joined(size_t(n) + 1, std::vector<bool>(size_t(n) + 1, complement));
    for (const auto &[i, j] : pairs)
        joined[size_t(i)][size_t(j)] = joined[size_t(j)][size_t(i)] = !complement;
    auto g = MakeNetwork(false, n);
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (joined[size_t(i)][size_t(j)])
                AddEdge(*g, name[size_t(i)], name[size_t(j)], TestOptions());
    return g;
}

// Round k's network; colourings of the former search grow with the factorial of the points, so
// those networks stay small.
inline std::unique_ptr<GrafWithPtr> SeededDensityNetwork(unsigned round, int maxPoints)
{
    std::mt19937 rng(round * 7919u + 17u);
    const bool directed = rng() % 3 == 0;
    const int n = 2 + int(rng() % unsigned(maxPoints - 1));
    switch (round % 5) {
    case 0:
    case 1: {
        const double p = 0.1 + 0.8 * double(rng() % 100) / 100.0;
        return RandomNetwork(rng, directed, n, p);
    }
    case 2:
        return BlocksAndCutPoints(rng, directed, n);
    case 3: {
        // Lists as files may leave them: repeated nodes and an undirected edge with one node only.
        RandomNetworkRules rules;
        rules.maxPoints = maxPoints;
        auto g = RandomNetwork(round, rules);
        if (g->count() > maxPoints || g->count() < 2)
            return RandomNetwork(rng, directed, n, 0.5);
        return g;
    }
    default: {
        const int size = 1 + int(rng() % 3);
        return EqualGroups(std::max(2, n / size), size, rng() % 2 == 0);
    }
    }
}

// The adjacency of a network of at most 64 points, as stored, or of its complement, as masks (bit
// v-1 for point v).
inline std::vector<quint64> WideMasks(const GrafWithPtr &g, bool complement)
{
    const int n = g.count();
    std::vector<quint64> m(size_t(n + 1), 0);
    for (int v = 1; v <= n; ++v)
        for (const sp &node : g.lists[size_t(v)])
            if (node.target != v && node.target >= 1 && node.target <= n)
                m[size_t(v)] |= quint64(1) << (node.target - 1);
    if (complement)
        for (int v = 1; v <= n; ++v)
            m[size_t(v)] = ~m[size_t(v)] & ~(quint64(1) << (v - 1)) & (~quint64(0) >> (64 - n));
    return m;
}

// The size of a largest clique: every clique is tried, each grown from its lowest point upwards.
inline int LargestCliqueSize(const std::vector<quint64> &adj, quint64 candidates, int size = 0)
{
    int best = size;
    while (candidates != 0) {
        const int v = std::countr_zero(candidates) + 1;
        candidates &= candidates - 1;
        best = std::max(best, LargestCliqueSize(adj, candidates & adj[size_t(v)], size + 1));
    }
    return best;
}

// The answer's set is a clique of `adj` and the value its size.
inline ::testing::AssertionResult IsCliqueOfSize(const std::vector<quint64> &adj, const TPointSet &set, int value)
{
    const int n = int(adj.size()) - 1;
    quint64 chosen = 0;
    for (int v = 1; v <= n; ++v)
        if (set.test(size_t(v)))
            chosen |= quint64(1) << (v - 1);
    for (int v = 1; v <= n; ++v)
        if ((chosen >> (v - 1) & 1u) && (chosen & ~adj[size_t(v)] & ~(quint64(1) << (v - 1))) != 0)
            return ::testing::AssertionFailure() << "the set is no clique";
    if (std::popcount(chosen) != value)
        return ::testing::AssertionFailure() << "value " << value << ", set of " << std::popcount(chosen);
    return ::testing::AssertionSuccess();
}

// The same, and no clique is larger.
inline ::testing::AssertionResult IsLargestClique(const std::vector<quint64> &adj, const TPointSet &set, int value)
{
    const int largest = LargestCliqueSize(adj, ~quint64(0) >> (64 - (int(adj.size()) - 1)));
    if (value != largest)
        return ::testing::AssertionFailure() << "value " << value << ", largest " << largest;
    return IsCliqueOfSize(adj, set, value);
}

// The answers of a run stopped at its 1st, 2nd, ... stop check, each answer kept once when the next
// one is the same (`same`). The last one is the answer of the run that was not stopped.
template <typename Answer, typename Search, typename Same>
std::vector<Answer> PartialAnswers(Search search, Same same)
{
    int checks = 0;
    const SearchControl counting{{}, [&] { return ++checks, false; }};
    const Answer whole = search(counting);
    std::vector<Answer> answers;
    for (int k = 1; k <= checks; ++k) {
        int asked = 0;
        const SearchControl stopping{{}, [&] { return ++asked >= k; }};
        const Answer answer = search(stopping);
        if (answers.empty() || !same(answers.back(), answer))
            answers.push_back(answer);
    }
    answers.push_back(whole);
    return answers;
}

} // namespace zelt::test
