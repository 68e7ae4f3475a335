// The search of density, undensity, cover and colouring held to its former version: the same answer
// (value, set, every point's colour, the stopped and whole-colouring flags) on seeded networks of
// every kind, and, for runs stopped at every one of their stop checks, the same succession of
// partial answers. The present search checks less often (it ends at an optimum and passes over
// states below which nothing changes), so a stop at its k-th check is matched with the partial
// answers of the former one in order rather than check by check.

#include "former_density_coloring.h"
#include "random_networks.h"
#include "search_test_support.h"

#include "procedures/density_coloring.h"

#include <string>
#include <vector>

namespace zelt::test {
namespace {

constexpr std::array kModes = {DensityMode::Density, DensityMode::Undensity, DensityMode::PointCover,
                               DensityMode::Coloring};

::testing::AssertionResult SameAnswer(const DensityAnswer &a, const DensityAnswer &b)
{
    if (a.value != b.value || a.set != b.set || a.colours != b.colours || a.stopped != b.stopped
        || a.wholeColouringFound != b.wholeColouringFound)
        return ::testing::AssertionFailure() << "value " << a.value << "/" << b.value << " set "
                                             << a.set.to_string().substr(150) << "/" << b.set.to_string().substr(150)
                                             << " stopped " << a.stopped << "/" << b.stopped << " whole "
                                             << a.wholeColouringFound << "/" << b.wholeColouringFound;
    return ::testing::AssertionSuccess();
}

// Points 1..n joined by random blocks: each new block shares one point (a cut point) with the
// points before it; some points are left without edges.
std::unique_ptr<GrafWithPtr> blocksAndCutPoints(std::mt19937 &rng, bool directed, int n)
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
std::unique_ptr<GrafWithPtr> equalGroups(int parts, int size, bool complement)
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
std::unique_ptr<GrafWithPtr> seededNetwork(unsigned round, int maxPoints)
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
        return blocksAndCutPoints(rng, directed, n);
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
        return equalGroups(std::max(2, n / size), size, rng() % 2 == 0);
    }
    }
}

TEST(DensityColoringAgainstFormer, SameAnswersOnSeededNetworks)
{
    const SearchControl control;
    for (unsigned round = 0; round < 600; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto g = seededNetwork(round, 16);
        for (const DensityMode mode : kModes) {
            if (mode == DensityMode::Coloring && g->count() > 11)
                continue;
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", " + std::to_string(g->count()) + " points");
            ASSERT_TRUE(SameAnswer(ComputeDensityCoverColoring(*g, mode, control),
                                   former::ComputeDensityCoverColoring(*g, mode, control)));
        }
    }
}

// The answers of a run stopped at its 1st, 2nd, ... stop check, each answer kept once when the next
// one is the same. The last one is the answer of the run that was not stopped.
template <typename Search>
std::vector<DensityAnswer> partialAnswers(Search search)
{
    int checks = 0;
    const SearchControl counting{{}, [&] { return ++checks, false; }};
    const DensityAnswer whole = search(counting);
    std::vector<DensityAnswer> answers;
    for (int k = 1; k <= checks; ++k) {
        int asked = 0;
        const SearchControl stopping{{}, [&] { return ++asked >= k; }};
        const DensityAnswer answer = search(stopping);
        if (answers.empty() || !SameAnswer(answers.back(), answer))
            answers.push_back(answer);
    }
    answers.push_back(whole);
    return answers;
}

TEST(DensityColoringAgainstFormer, SamePartialAnswersWhenStopped)
{
    for (unsigned round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto g = seededNetwork(1000 + round, 9);
        for (const DensityMode mode : kModes) {
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", " + std::to_string(g->count()) + " points");
            const std::vector<DensityAnswer> present =
                partialAnswers([&](const SearchControl &c) { return ComputeDensityCoverColoring(*g, mode, c); });
            const std::vector<DensityAnswer> before =
                partialAnswers([&](const SearchControl &c) { return former::ComputeDensityCoverColoring(*g, mode, c); });
            ASSERT_EQ(present.size(), before.size());
            for (size_t i = 0; i < present.size(); ++i)
                ASSERT_TRUE(SameAnswer(present[i], before[i])) << "partial answer " << i;
        }
    }
}

} // namespace
} // namespace zelt::test
