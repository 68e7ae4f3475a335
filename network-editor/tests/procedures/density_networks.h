#pragma once
// Seeded networks for the clique searches held to their former versions: random networks of every
// density, blocks joined at cut points with isolated points between them, networks as files may
// leave them, and equal cliques side by side (ties everywhere). Directed in about a third of them.
// Also the partial answers of a search stopped at each of its stop checks.

#include "random_networks.h"
#include "search_test_support.h"

#include "procedures/search_control.h"

#include <algorithm>
#include <memory>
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
