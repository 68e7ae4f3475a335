// The search of density, undensity, cover and colouring held to its former version: the same answer
// (value, set, every point's colour, the stopped and whole-colouring flags) on seeded networks of
// every kind, and, for runs stopped at every one of their stop checks, the same succession of
// partial answers. The present search checks less often (it ends at an optimum and passes over
// states below which nothing changes), so a stop at its k-th check is matched with the partial
// answers of the former one in order rather than check by check. Where a point met no candidate
// and started one of its own (the former search lost the cliques through it: its neighbours were
// all passed over), the answer is instead a largest clique, and the former one no larger.

#include "density_networks.h"
#include "former_density_coloring.h"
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

// The present answer of a run in which a point started a candidate of its own: a largest clique
// (independent set) of the network, and the former answer no larger.
::testing::AssertionResult LargestWhereTheFormerLostCliques(const GrafWithPtr &g, DensityMode mode,
                                                            const DensityAnswer &present, const DensityAnswer &before)
{
    if (mode == DensityMode::Coloring)
        return ::testing::AssertionFailure() << "the colouring started a candidate of one point";
    const int n = g.count();
    const auto independent = [&](const DensityAnswer &a) { return mode == DensityMode::PointCover ? n - a.value : a.value; };
    if (independent(before) > independent(present))
        return ::testing::AssertionFailure() << "the former answer is larger";
    return IsLargestClique(WideMasks(g, mode != DensityMode::Density), present.set, independent(present));
}

// Round k's network: the seeded kinds, and every third one from round 600 on a ring of dense parts.
std::unique_ptr<GrafWithPtr> comparedNetwork(unsigned round, int maxPoints)
{
    if (round < 600 || round % 3 != 0)
        return SeededDensityNetwork(round, maxPoints);
    std::mt19937 rng(round);
    return RingOfDenseParts(rng, 19 + int(rng() % 6), rng() % 2 == 0);
}

TEST(DensityColoringAgainstFormer, SameAnswersOnSeededNetworks)
{
    const SearchControl control;
    int loneStartRuns = 0;
    int comparedRuns = 0;
    for (unsigned round = 0; round < 900; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto g = comparedNetwork(round, 16);
        for (const DensityMode mode : kModes) {
            if (mode == DensityMode::Coloring && g->count() > 11)
                continue;
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", " + std::to_string(g->count()) + " points");
            ColourCutCounts counts;
            const DensityAnswer present = ComputeDensityCoverColoring(*g, mode, control, nullptr, &counts);
            const DensityAnswer before = former::ComputeDensityCoverColoring(*g, mode, control);
            if (counts.lonePointStarts == 0) {
                ++comparedRuns;
                ASSERT_TRUE(SameAnswer(present, before));
            } else {
                ++loneStartRuns;
                ASSERT_TRUE(LargestWhereTheFormerLostCliques(*g, mode, present, before));
            }
        }
    }
    // Both ways are taken, the comparison on most runs.
    EXPECT_GT(loneStartRuns, 20);
    EXPECT_GT(comparedRuns, 20 * loneStartRuns);
}

TEST(DensityColoringAgainstFormer, SamePartialAnswersWhenStopped)
{
    for (unsigned round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto g = SeededDensityNetwork(1000 + round, 9);
        for (const DensityMode mode : kModes) {
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", " + std::to_string(g->count()) + " points");
            ColourCutCounts counts;
            const DensityAnswer whole = ComputeDensityCoverColoring(*g, mode, SearchControl(), nullptr, &counts);
            if (counts.lonePointStarts > 0) {
                // A stopped run is the whole one cut short: its partial answers are the former's up
                // to the first point that starts its own candidate.
                ASSERT_TRUE(LargestWhereTheFormerLostCliques(*g, mode, whole,
                                                             former::ComputeDensityCoverColoring(*g, mode, SearchControl())));
                continue;
            }
            const std::vector<DensityAnswer> present =
                PartialAnswers<DensityAnswer>(
                    [&](const SearchControl &c) { return ComputeDensityCoverColoring(*g, mode, c); }, SameAnswer);
            const std::vector<DensityAnswer> before =
                PartialAnswers<DensityAnswer>(
                    [&](const SearchControl &c) { return former::ComputeDensityCoverColoring(*g, mode, c); }, SameAnswer);
            ASSERT_EQ(present.size(), before.size());
            for (size_t i = 0; i < present.size(); ++i)
                ASSERT_TRUE(SameAnswer(present[i], before[i])) << "partial answer " << i;
        }
    }
}

// Stopped where a point starts a candidate of its own: every partial answer is a clique
// (independent set) of its size, and the whole run's a largest one.
TEST(DensityColoringAgainstFormer, StoppedRunsOnRingsGiveCliques)
{
    int loneStartRuns = 0;
    for (unsigned round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::mt19937 rng(3000 + round);
        const auto g = RingOfDenseParts(rng, 19, rng() % 2 == 0);
        const int n = g->count();
        for (const DensityMode mode : {DensityMode::Density, DensityMode::Undensity, DensityMode::PointCover}) {
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", " + std::to_string(n) + " points");
            ColourCutCounts counts;
            (void)ComputeDensityCoverColoring(*g, mode, SearchControl(), nullptr, &counts);
            if (counts.lonePointStarts == 0)
                continue;
            ++loneStartRuns;
            const std::vector<DensityAnswer> present = PartialAnswers<DensityAnswer>(
                [&](const SearchControl &c) { return ComputeDensityCoverColoring(*g, mode, c); }, SameAnswer);
            const std::vector<quint64> adj = WideMasks(*g, mode != DensityMode::Density);
            for (const DensityAnswer &answer : present)
                ASSERT_TRUE(IsCliqueOfSize(adj, answer.set, mode == DensityMode::PointCover ? n - answer.value : answer.value));
            ASSERT_TRUE(LargestWhereTheFormerLostCliques(*g, mode, present.back(),
                                                         former::ComputeDensityCoverColoring(*g, mode, SearchControl())));
        }
    }
    EXPECT_GT(loneStartRuns, 10);
}

} // namespace
} // namespace zelt::test
