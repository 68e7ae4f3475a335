// The colour search's passes over states below which nothing changes, held to the former search on
// networks of 12 to 14 points on which every one of them is taken: no colour missing with the rest
// needing as many colours as the best (at a point's entry, and again in its loop once a better
// colouring was found), an uncoloured point that sees every colour it could take, and every colour
// of the best in use. The answers, whole and stopped at each stop check, are the former search's.
// Also the blocks whose clique search ends early, every network of up to six points, and networks on
// which a point's colour falls below the one it took.

#include "density_networks.h"
#include "former_density_coloring.h"

#include "procedures/density_coloring.h"

#include <string>
#include <vector>

namespace zelt::test {
namespace {

// Seeds of random networks on which the search meets the same state twice unless a check ends it
// first (about one seed in 3000 of this draw).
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
        EXPECT_GT(counts.noBetterAfterBetter, 0u);
        total.noBetterColouring += counts.noBetterColouring;
        total.everyBestColourHeld += counts.everyBestColourHeld;
        total.freePointBlocked += counts.freePointBlocked;
        total.memoRecalls += counts.memoRecalls;
        ASSERT_TRUE(sameAnswer(present, former::ComputeDensityCoverColoring(*g, DensityMode::Coloring, control)));
    }
    EXPECT_GT(total.noBetterColouring, 0u);
    EXPECT_GT(total.everyBestColourHeld, 0u);
    EXPECT_GT(total.freePointBlocked, 0u);
    // The memo keeps what the states the check does not reach (before the first colouring, or with
    // a colour missing) left; on these networks none of them comes back.
    EXPECT_EQ(total.memoRecalls, 0u);
}

// Half the pairs joined, 12 to 16 points (some of them directed): seeds on which the check made
// again after a better colouring ends loops of the search, and on which the former search is quick.
constexpr std::array<unsigned, 30> kLoopCases = {7,  10, 11, 16, 19, 22, 25, 30, 31, 32, 37, 41, 43, 45, 65,
                                                 68, 70, 71, 73, 74, 75, 76, 77, 79, 89, 91, 92, 99, 100, 101};

std::unique_ptr<GrafWithPtr> loopCaseNetwork(unsigned seed)
{
    std::mt19937 rng(seed);
    return RandomNetwork(rng, seed % 4 == 3, 12 + int(seed % 5), 0.5);
}

TEST(ColourSearchCuts, LoopsEndedAfterABetterColouringGiveTheFormerAnswers)
{
    const SearchControl control;
    for (const unsigned seed : kLoopCases) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto g = loopCaseNetwork(seed);
        ColourCutCounts counts;
        const DensityAnswer present = ComputeDensityCoverColoring(*g, DensityMode::Coloring, control, nullptr, &counts);
        EXPECT_GT(counts.noBetterAfterBetter, 0u);
        ASSERT_TRUE(sameAnswer(present, former::ComputeDensityCoverColoring(*g, DensityMode::Coloring, control)));
    }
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
    struct StopCase {
        unsigned seed;
        bool loopCase;
    };
    for (const StopCase c : {StopCase{17187, false}, StopCase{71, true}, StopCase{101, true}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        const auto g = c.loopCase ? loopCaseNetwork(c.seed) : caseNetwork(c.seed);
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

// Every network of up to six points: its edges are one of the subsets of the pairs, so every block
// and every order of a block's points that the colour search meets at these sizes comes up.
std::unique_ptr<GrafWithPtr> smallNetwork(int n, unsigned edgeSet)
{
    auto g = MakeNetwork(false, n);
    int bit = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j, ++bit)
            if (edgeSet >> bit & 1u)
                AddEdge(*g, i, j, TestOptions());
    return g;
}

// Networks on which a point taken back after its search holds a lower colour than the one it took:
// a point below it took a colour no other point held and the colours above that moved down.
const std::vector<std::vector<std::pair<int, int>>> kShiftedColourCases = {
    {{1, 2}, {1, 6}, {1, 8}, {1, 9}, {1, 11}, {2, 3}, {2, 4}, {2, 6}, {2, 7}, {2, 9}, {2, 10}, {2, 11},
     {3, 4}, {3, 7}, {3, 8}, {3, 9}, {3, 10}, {4, 6}, {4, 8}, {4, 11}, {5, 6}, {5, 8}, {5, 10}, {6, 8},
     {6, 10}, {6, 11}, {7, 10}, {8, 10}, {8, 11}, {9, 11}, {10, 11}},
    {{1, 2}, {1, 5}, {1, 6}, {1, 10}, {2, 4}, {2, 7}, {2, 10}, {2, 11}, {3, 4}, {3, 5}, {3, 11}, {4, 9},
     {4, 10}, {5, 6}, {5, 7}, {5, 10}, {6, 7}, {6, 8}, {6, 11}, {7, 8}, {7, 9}, {7, 10}, {8, 9}, {8, 11},
     {9, 10}, {9, 11}, {10, 11}},
    {{1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 11}, {2, 7}, {2, 8}, {2, 9}, {3, 4}, {3, 8}, {3, 9}, {3, 10},
     {4, 5}, {4, 7}, {4, 10}, {5, 6}, {5, 10}, {6, 9}, {6, 11}, {7, 8}, {7, 9}, {7, 11}, {8, 10}, {8, 11},
     {9, 10}, {9, 11}, {10, 11}},
};

::testing::AssertionResult sameStoppedRuns(const GrafWithPtr &g)
{
    const std::vector<DensityAnswer> present = PartialAnswers<DensityAnswer>(
        [&](const SearchControl &s) { return ComputeDensityCoverColoring(g, DensityMode::Coloring, s); }, sameAnswer);
    const std::vector<DensityAnswer> before = PartialAnswers<DensityAnswer>(
        [&](const SearchControl &s) { return former::ComputeDensityCoverColoring(g, DensityMode::Coloring, s); },
        sameAnswer);
    if (present.size() != before.size())
        return ::testing::AssertionFailure() << present.size() << " partial answers, former " << before.size();
    for (size_t i = 0; i < present.size(); ++i)
        if (!sameAnswer(present[i], before[i]))
            return ::testing::AssertionFailure() << "partial answer " << i;
    return ::testing::AssertionSuccess();
}

TEST(ColourSearchCuts, EveryNetworkOfUpToSixPointsAndShiftedColoursGiveTheFormerAnswers)
{
    const SearchControl control;
    for (int n = 1; n <= 6; ++n) {
        const unsigned sets = 1u << (n * (n - 1) / 2);
        for (unsigned edgeSet = 0; edgeSet < sets; ++edgeSet) {
            const auto g = smallNetwork(n, edgeSet);
            ASSERT_TRUE(sameAnswer(ComputeDensityCoverColoring(*g, DensityMode::Coloring, control),
                                   former::ComputeDensityCoverColoring(*g, DensityMode::Coloring, control)))
                << n << " points, edge set " << edgeSet;
            // Stopped at each stop check: a sample spread over the edge sets.
            if (edgeSet % 211 == 7) {
                ASSERT_TRUE(sameStoppedRuns(*g)) << n << " points, edge set " << edgeSet;
            }
        }
    }
    for (size_t k = 0; k < kShiftedColourCases.size(); ++k) {
        SCOPED_TRACE("shifted colour case " + std::to_string(k));
        auto g = MakeNetwork(false, 11);
        for (const auto &[from, to] : kShiftedColourCases[k])
            AddEdge(*g, from, to, TestOptions());
        ASSERT_TRUE(sameAnswer(ComputeDensityCoverColoring(*g, DensityMode::Coloring, control),
                               former::ComputeDensityCoverColoring(*g, DensityMode::Coloring, control)));
    }
}

} // namespace
} // namespace zelt::test
