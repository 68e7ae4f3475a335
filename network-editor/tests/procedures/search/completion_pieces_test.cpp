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
        const bool exact = RoundingMargin(weights, n, double(n + 1) * largest) == 0.0;
        std::mt19937 rng(seed);
        for (int round = 0; round < 10; ++round) {
            std::vector<int> set;
            quint32 bits = 0;
            for (int v = 1; v <= n; ++v)
                if (v != source && rng() % 2 == 0) {
                    set.push_back(v);
                    bits |= quint32(1) << table.bitOf(v);
                }
            if (set.empty())
                continue;
            const int t = set[rng() % set.size()];
            std::vector<int> rest = set;
            rest.erase(std::find(rest.begin(), rest.end(), t));
            const double lightest = LightestPath(net, t, rest, source);
            if (std::isfinite(lightest)) {
                EXPECT_TRUE(table.mayImprove(0.0, 0.0, t, bits, lightest + 0.25)) << "seed " << seed;
            }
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
            net.start(source);
            std::vector<int> left;
            for (int v = 1; v <= n; ++v)
                if (v != source && rng() % 4 == 0)
                    net.setVisited(v, true);
            for (int v = 1; v <= n; ++v)
                if (net.unvisited(v))
                    left.push_back(v);
            if (left.empty())
                continue;
            const int t = left[rng() % left.size()];
            net.setVisited(t, true);
            left.erase(std::find(left.begin(), left.end(), t));
            for (const bool cycle : {true, false}) {
                if (!cycle && left.empty())
                    continue;
                if (shape.mayComplete(t, source, cycle))
                    continue;
                ++ruledOut;
                bool exists = false;
                if (cycle)
                    exists = std::isfinite(LightestPath(net, t, left, source));
                for (size_t k = 0; !cycle && k < left.size() && !exists; ++k) {
                    std::vector<int> others = left;
                    others.erase(others.begin() + long(k));
                    exists = std::isfinite(LightestPath(net, t, others, left[k]));
                }
                ASSERT_FALSE(exists) << "seed " << seed << " source " << source << " t " << t << " cycle " << cycle;
            }
        }
    }
    EXPECT_GT(ruledOut, 500);
}

} // namespace
} // namespace zelt::test
