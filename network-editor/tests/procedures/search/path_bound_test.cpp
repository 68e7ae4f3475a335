// The path bounds against the lightest path found by trying every order, on seeded small networks
// of every kind, with the penalties carried from call to call as a search carries them.

#include "brute_paths.h"

#include "procedures/exact_sums.h"
#include "procedures/search/path_bound.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelt::test {
namespace {

TEST(PathBoundTest, NeverExceedsTheLightestPathAndIsInfiniteOnlyWithoutOne)
{
    int compared = 0;
    int tight = 0;
    for (unsigned seed = 0; seed < 400; ++seed) {
        const auto g = SmallSeededNetwork(seed);
        const TourNet net(*g);
        PathBound bound(net);
        if (!bound.usable())
            continue;
        const int n = net.count();
        std::vector<double> weights;
        double largest = 0.0;
        for (int v = 1; v <= n; ++v)
            for (const TourNet::Arc &arc : net.arcs(v)) {
                weights.push_back(arc.weight);
                largest = std::max(largest, std::fabs(arc.weight));
            }
        // The margin a search grants a bound against its own sums.
        const double slack = RoundingMargin(weights, n, double(n + 1) * largest);
        std::mt19937 rng(seed);
        for (int round = 0; round < 12; ++round) {
            const int a = 1 + int(rng() % unsigned(n));
            const int b = 1 + int(rng() % unsigned(n));
            if (a == b)
                continue;
            std::vector<int> inner;
            for (int v = 1; v <= n; ++v)
                if (v != a && v != b && rng() % 3 != 0)
                    inner.push_back(v);
            const double lightest = LightestPath(net, a, inner, b);
            // Aim at, just above and far above the lightest path: the steps move the penalties.
            for (const double wanted : {lightest, lightest + 1.0, lightest + 50.0, kNoPath}) {
                const double tree = bound.treeBound(a, inner, b, wanted);
                const double assigned = bound.assignmentBound(a, inner, b);
                const double either = bound.lowerBound(a, inner, b, std::isfinite(wanted) ? wanted : 1e6);
                for (const double value : {tree, assigned, either}) {
                    if (std::isfinite(lightest))
                        ASSERT_LE(value - slack, lightest) << "seed " << seed << " a " << a << " b " << b;
                    else
                        EXPECT_FALSE(std::isnan(value));
                }
                ++compared;
                tight += std::isfinite(lightest) && std::max(tree, assigned) == lightest ? 1 : 0;
            }
        }
    }
    EXPECT_GT(compared, 5000);
    EXPECT_GT(tight, 500);
}

TEST(PathBoundTest, BoundsAPathOfOneWayAndARingExactly)
{
    // A directed ring 1->2->3->4->5->1 of weights 1..5 and every arc back of weight 10: the lightest
    // path 1 -> {2,3,4} -> 5 is the ring's, 1+2+3+4; no path leads from 1 through nothing to 3.
    auto g = MakeNetwork(true, 5);
    for (int v = 1; v <= 5; ++v) {
        AddWeightedEdges(*g, {{v, v % 5 + 1, double(v)}});
        AddWeightedEdges(*g, {{v % 5 + 1, v, 10.0}});
    }
    const TourNet net(*g);
    PathBound bound(net);
    EXPECT_EQ(bound.assignmentBound(1, {2, 3, 4}, 5), 10.0);
    EXPECT_EQ(bound.lowerBound(1, {2, 3, 4}, 5, 10.0), 10.0);
    EXPECT_EQ(bound.lowerBound(1, {}, 3, 10.0), kNoPath);
    // Undirected path 1-2-3-4: the tree bound is the path itself.
    auto line = MakeNetwork(false, 4);
    AddWeightedEdges(*line, {{1, 2, 3.0}, {2, 3, 4.0}, {3, 4, 5.0}});
    const TourNet lineNet(*line);
    PathBound lineBound(lineNet);
    EXPECT_EQ(lineBound.lowerBound(1, {2, 3}, 4, 20.0), 12.0);
    EXPECT_EQ(lineBound.lowerBound(2, {1, 3}, 4, 20.0), kNoPath);
}

} // namespace
} // namespace zelt::test
