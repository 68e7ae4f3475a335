// The colour search's passes over states below which nothing changes, held to the former search on
// networks of 12 to 14 points on which every one of them is taken: a state met before (the memo),
// no colour missing with the rest needing as many colours as the best, an uncoloured point that sees
// every colour it could take, and every colour of the best in use. The answers, whole and stopped at
// each stop check, are the former search's. Also the blocks whose clique search ends early.

#include "density_networks.h"
#include "former_density_coloring.h"

#include "procedures/density_coloring.h"

#include <string>
#include <vector>

namespace zelt::test {
namespace {

// Seeds of random networks on which the memo is recalled (about one seed in 3000 of this draw).
constexpr std::array<unsigned, 10> kCases = {1508, 3556, 13546, 17187, 24697, 31959, 45201, 53643, 54970, 55599};

// 12 to 14 points, each pair joined with a probability from 0.2 to 0.75.
std::unique_ptr<GrafWithPtr> caseNetwork(unsigned seed)
{
    std::mt19937 rng(seed);
    const double p = 0.2 + 0.05 * double(rng() % 12);
    return RandomNetwork(rng, false, 12 + int(seed % 3), p);
}

bool sameAnswer(const DensityAnswer &a, const DensityAnswer &b)
{
    return a.value == b.value && a.set == b.set && a.colours == b.colours && a.stopped == b.stopped
           && a.wholeColouringFound == b.wholeColouringFound;
}

TEST(ColourSearchCuts, EveryPassIsTakenAndTheAnswersAreTheFormerOnes)
{
    ColourCutCounts total;
    for (const unsigned c : kCases) {
        SCOPED_TRACE("seed " + std::to_string(c));
        const auto g = caseNetwork(c);
        ColourCutCounts counts;
        const SearchControl control;
        const DensityAnswer present = ComputeDensityCoverColoring(*g, DensityMode::Coloring, control, nullptr, &counts);
        EXPECT_GT(counts.memoRecalls, 0u);
        EXPECT_GT(counts.noBetterColouring, 0u);
        total.everyBestColourHeld += counts.everyBestColourHeld;
        total.freePointBlocked += counts.freePointBlocked;
        ASSERT_TRUE(sameAnswer(present, former::ComputeDensityCoverColoring(*g, DensityMode::Coloring, control)));
    }
    EXPECT_GT(total.everyBestColourHeld, 0u);
    EXPECT_GT(total.freePointBlocked, 0u);
}

// A block's clique search ends once it holds a clique of the block's largest size; the points it
// did not reach still count as processed, or the blocks searched later keep candidates that the
// former search dropped. Networks of blocks joined at cut points on which that shows.
TEST(ColourSearchCuts, BlocksEndingEarlyCountTheirPointsForLaterBlocks)
{
    const SearchControl control;
    for (const unsigned seed : {405u, 471u, 752u, 863u, 877u, 1064u, 1300u, 1310u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        const int n = 8 + int(rng() % 25);
        const auto g = BlocksAndCutPoints(rng, false, n);
        ASSERT_TRUE(sameAnswer(ComputeDensityCoverColoring(*g, DensityMode::Coloring, control),
                               former::ComputeDensityCoverColoring(*g, DensityMode::Coloring, control)));
    }
}

// The former search is run once per stop check, so only the quickest cases.
TEST(ColourSearchCuts, StoppedRunsGiveTheFormerPartialAnswers)
{
    for (const unsigned c : {17187u}) {
        SCOPED_TRACE("seed " + std::to_string(c));
        const auto g = caseNetwork(c);
        const std::vector<DensityAnswer> present = PartialAnswers<DensityAnswer>(
            [&](const SearchControl &s) { return ComputeDensityCoverColoring(*g, DensityMode::Coloring, s); }, sameAnswer);
        const std::vector<DensityAnswer> before = PartialAnswers<DensityAnswer>(
            [&](const SearchControl &s) { return former::ComputeDensityCoverColoring(*g, DensityMode::Coloring, s); },
            sameAnswer);
        ASSERT_EQ(present.size(), before.size());
        for (size_t i = 0; i < present.size(); ++i)
            ASSERT_TRUE(sameAnswer(present[i], before[i])) << "partial answer " << i;
    }
}

} // namespace
} // namespace zelt::test
