// The completion table and the shape of the points left against brute force over every order of a
// few points: the table is exact (to its rounding margin), and the shape test rules out only steps
// that no path can complete.

#include "brute_paths.h"

#include "procedures/exact_sums.h"
#include "procedures/search/completion_table.h"
#include "procedures/search/remainder_shape.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

TEST(CompletionTableTest, HoldsTheLightestCompletionOfEverySet)
{
    int exactSets = 0;
    for (unsigned seed = 0; seed < 300; ++seed) {
        const auto g = SmallSeededNetwork(seed);
        const TourNet net(*g);
        const int n = net.count();
        const int source = 1 + int(seed % unsigned(n));
        CompletionTable table(net, source);
        ASSERT_TRUE(table.build([] { return true; }));
        if (table.empty())
            continue;
        std::vector<double> weights;
        double largest = 0.0;
        for (int v = 1; v <= n; ++v)
            for (const TourNet::Arc &arc : net.arcs(v)) {
                weights.push_back(arc.weight);
                largest = std::max(largest, std::fabs(arc.weight));
            }
        // A margin of zero means these weights add up without rounding in whatever order they are
        // summed, so the table and the brute force can be held to equality; a network with a
        // nonzero margin gets only the looser check below.
        const bool exact = RoundingMargin(weights, n, double(n + 1) * largest) == 0.0;
        std::mt19937 rng(seed);
        for (int round = 0; round < 10; ++round) {
            std::vector<int> set;
            quint32 bits = 0;
            for (int v = 1; v <= n; ++v)
                if (v != source && rng() % 2 == 0) {
                    set.push_back(v);
                    // The mask keeps t along with the points after it, while `rest` drops t: for
                    // the set {2, 4} with t = 4, both bits are on and the path tried is 4 -> 2 ->
                    // source.
                    bits |= quint32(1) << table.bitOf(v);
                }
            if (set.empty())
                continue;
            const int t = set[rng() % set.size()];
            std::vector<int> rest = set;
            rest.erase(std::find(rest.begin(), rest.end(), t));
            const double lightest = LightestPath(net, t, rest, source);
            // A limit a quarter above the lightest completion leaves room to improve, so the table
            // must not cut there.
            if (std::isfinite(lightest)) {
                EXPECT_TRUE(table.mayImprove(0.0, 0.0, t, bits, lightest + 0.25)) << "seed " << seed;
            }
            // Merely equalling the limit is no improvement, so the answer must be false. This
            // includes an infinite `lightest`: with no completion, even an infinite limit cannot
            // be beaten.
            if (exact) {
                EXPECT_FALSE(table.mayImprove(0.0, 0.0, t, bits, lightest)) << "seed " << seed;
                ++exactSets;
            }
        }
    }
    EXPECT_GT(exactSets, 500);
}

TEST(RemainderShapeTest, RulesOutOnlyStepsNoPathCompletes)
{
    int ruledOut = 0;
    for (unsigned seed = 0; seed < 600; ++seed) {
        const auto g = SmallSeededNetwork(seed);
        TourNet net(*g);
        RemainderShape shape(net);
        const int n = net.count();
        std::mt19937 rng(seed);
        for (int source = 1; source <= n; ++source) {
            std::vector<int> left;
            const int t = StepToARandomPoint(net, source, rng, 4, left);
            if (t == 0)
                continue;
            for (const bool cycle : {true, false}) {
                // With no point left, an open path already ends at t; only a cycle still needs the
                // arc back to the source.
                if (!cycle && left.empty())
                    continue;
                // The promise is one-sided: a step let through may still be hopeless, so only
                // refusals are checked by brute force.
                if (shape.mayComplete(t, source, cycle))
                    continue;
                ++ruledOut;
                const bool exists = PathExists(net, t, left, cycle ? source : 0);
                ASSERT_FALSE(exists) << "seed " << seed << " source " << source << " t " << t << " cycle " << cycle;
            }
        }
    }
    // A shape test that refused nothing would pass the loop, so a floor on refusals is needed.
    EXPECT_GT(ruledOut, 500);
}

} // namespace
} // namespace zelt::test
