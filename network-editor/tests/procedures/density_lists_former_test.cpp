// The clique and independent-set lists held to their former version: the same best set, the same
// candidates in the same order (sets, sizes, weights), the same listing lines, on seeded networks of
// every kind with every sort key; and, for runs stopped at every one of their stop checks, the same
// succession of partial answers. The present search checks less often, so a stop at its k-th check
// is matched with the partial answers of the former one in order rather than check by check.

#include "density_networks.h"
#include "former_density_lists.h"
#include "search_test_support.h"

#include "procedures/density_lists.h"

#include <string>
#include <vector>

namespace zelt::test {
namespace {

constexpr std::array kModes = {DensityMode::Density, DensityMode::Undensity};
constexpr std::array kSortKeys = {ListSortKey::BySize, ListSortKey::ByWeight, ListSortKey::None};

::testing::AssertionResult SameAnswer(const DensityListAnswer &a, const DensityListAnswer &b)
{
    if (a.bestSize != b.bestSize || a.bestSet != b.bestSet || a.stopped != b.stopped)
        return ::testing::AssertionFailure() << "best " << a.bestSize << "/" << b.bestSize << " stopped " << a.stopped
                                             << "/" << b.stopped;
    if (a.candidates.size() != b.candidates.size())
        return ::testing::AssertionFailure() << "candidates " << a.candidates.size() << "/" << b.candidates.size();
    for (size_t i = 0; i < a.candidates.size(); ++i) {
        const CliqueCandidate &x = a.candidates[i];
        const CliqueCandidate &y = b.candidates[i];
        if (x.set != y.set || x.size != y.size || x.weight != y.weight)
            return ::testing::AssertionFailure() << "candidate " << i << " size " << x.size << "/" << y.size
                                                 << " weight " << x.weight << "/" << y.weight;
    }
    return ::testing::AssertionSuccess();
}

// Round k's network with point weights from a small palette (ties for the weight sort) or spread.
std::unique_ptr<GrafWithPtr> weightedNetwork(unsigned round, int maxPoints)
{
    auto g = SeededDensityNetwork(round, maxPoints);
    std::mt19937 rng(round * 104729u + 3u);
    const bool ties = rng() % 2 == 0;
    for (int v = 1; v <= g->count(); ++v)
        g->points[size_t(v)].weight = ties ? double(rng() % 3) : double(rng() % 1000) / 8.0 - 20.0;
    return g;
}

TEST(DensityListsAgainstFormer, SameListsAndLinesOnSeededNetworks)
{
    const SearchControl control;
    for (unsigned round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto g = weightedNetwork(round, round % 4 == 0 ? 20 : 14);
        for (const DensityMode mode : kModes) {
            const ListSortKey key = kSortKeys[(round + unsigned(mode)) % kSortKeys.size()];
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", sort " + std::to_string(int(key)) + ", "
                         + std::to_string(g->count()) + " points");
            const DensityListAnswer present = ComputeDensityLists(*g, mode, key, control);
            const DensityListAnswer before = former::ComputeDensityLists(*g, mode, key, control);
            ASSERT_TRUE(SameAnswer(present, before));
            DensityListOptions options;
            options.sortKey = key;
            options.condition = SizeCondition(1 + int(round % 3));
            options.targetSize = 1 + int(round % 5);
            options.lineLimit = round % 7 == 0 ? 3 : 1000;
            EXPECT_EQ(DensityListLines(mode, present, g->count(), options),
                      DensityListLines(mode, before, g->count(), options));
        }
    }
}

TEST(DensityListsAgainstFormer, SamePartialAnswersWhenStopped)
{
    for (unsigned round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto g = weightedNetwork(2000 + round, 11);
        for (const DensityMode mode : kModes) {
            const ListSortKey key = kSortKeys[(round + unsigned(mode)) % kSortKeys.size()];
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", " + std::to_string(g->count()) + " points");
            const std::vector<DensityListAnswer> present =
                PartialAnswers<DensityListAnswer>(
                    [&](const SearchControl &c) { return ComputeDensityLists(*g, mode, key, c); }, SameAnswer);
            const std::vector<DensityListAnswer> before =
                PartialAnswers<DensityListAnswer>(
                    [&](const SearchControl &c) { return former::ComputeDensityLists(*g, mode, key, c); }, SameAnswer);
            ASSERT_EQ(present.size(), before.size());
            for (size_t i = 0; i < present.size(); ++i)
                ASSERT_TRUE(SameAnswer(present[i], before[i])) << "partial answer " << i;
        }
    }
}

} // namespace
} // namespace zelt::test
