// The search of density, undensity, cover and colouring held to its former version: the same answer
// (value, set, every point's colour, the stopped and whole-colouring flags) on seeded networks of
// every kind, and, for runs stopped at every one of their stop checks, the same succession of
// partial answers. The present search checks less often (it ends at an optimum and passes over
// states below which nothing changes), so a stop at its k-th check is matched with the partial
// answers of the former one in order rather than check by check.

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

TEST(DensityColoringAgainstFormer, SameAnswersOnSeededNetworks)
{
    const SearchControl control;
    for (unsigned round = 0; round < 600; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto g = SeededDensityNetwork(round, 16);
        for (const DensityMode mode : kModes) {
            if (mode == DensityMode::Coloring && g->count() > 11)
                continue;
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", " + std::to_string(g->count()) + " points");
            ASSERT_TRUE(SameAnswer(ComputeDensityCoverColoring(*g, mode, control),
                                   former::ComputeDensityCoverColoring(*g, mode, control)));
        }
    }
}

TEST(DensityColoringAgainstFormer, SamePartialAnswersWhenStopped)
{
    for (unsigned round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto g = SeededDensityNetwork(1000 + round, 9);
        for (const DensityMode mode : kModes) {
            SCOPED_TRACE("mode " + std::to_string(int(mode)) + ", " + std::to_string(g->count()) + " points");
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

} // namespace
} // namespace zelt::test
