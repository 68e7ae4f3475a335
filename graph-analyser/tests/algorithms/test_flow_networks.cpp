// The two residual networks of the maximum flow in step: on seeded networks of every kind, from any
// start to any end, each augmentation of the lists, of the matrix with the widest lanes and of the
// matrix with the portable ones leaves the same residual capacities.
#include "algorithms/flow_networks.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace tavmap;

namespace {

enum class Kind { Random, BothWays, EqualCapacities, WideCapacities };

// n vertices; arcs in both directions of a pair are common (every pair both ways for BothWays),
// capacities 1..maxCapacity, or one capacity everywhere, or as wide as the matrix allows.
FlowArcs RandomArcs(std::mt19937 &rng, Kind kind, int n, int maxCapacity)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    if (kind == Kind::WideCapacities)
        maxCapacity = MatrixFlowNetwork::kMaxSum / (2 * n + 2);
    const int equal = pick(1, maxCapacity);
    const int percent = kind == Kind::BothWays ? 100 : pick(5, 90);
    FlowArcs out(size_t(n) + 1);
    for (int v = 1; v <= n; ++v)
        for (int w = 1; w <= n; ++w)
            if (v != w && pick(0, 99) < percent)
                out[size_t(v)].push_back({w, kind == Kind::EqualCapacities ? equal : pick(1, maxCapacity)});
    return out;
}

} // namespace

TEST(FlowNetworks, ListsAndMatrixMakeTheSameAugmentations)
{
    std::mt19937 rng(20261218);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int augmentations = 0, ends = 0;
    for (int round = 0; round < 320; ++round) {
        const auto kind = Kind(round % 4);
        const int maxCapacity = std::array{2, 100, 50000}[size_t(round / 4 % 3)];
        const int n = pick(2, round < 280 ? 24 : 70);
        const FlowArcs out = RandomArcs(rng, kind, n, maxCapacity);
        const int s = pick(1, n);
        int t = pick(1, n - 1);
        t += t >= s;
        SCOPED_TRACE(testing::Message() << "round " << round << ", n " << n << ", " << s << " to " << t);
        ASSERT_TRUE(MatrixFlowNetwork::Holds(n, out, s));
        ListFlowNetwork lists(n, out);
        MatrixFlowNetwork wide(n, out), portable(n, out, MatrixFlowNetwork::Lanes::Portable);
        for (int step = 0; step < 3000; ++step) {
            const bool more = lists.Augment(s, t);
            ASSERT_EQ(wide.Augment(s, t), more) << "augmentation " << step;
            ASSERT_EQ(portable.Augment(s, t), more) << "augmentation " << step;
            for (int v = 1; v <= n; ++v)
                for (auto [w, capacity] : out[size_t(v)])
                    for (auto [a, b] : {std::pair{v, w}, std::pair{w, v}}) {
                        ASSERT_EQ(wide.Residual(a, b), lists.Residual(a, b)) << a << "->" << b << " after " << step;
                        ASSERT_EQ(portable.Residual(a, b), lists.Residual(a, b)) << a << "->" << b << " after " << step;
                    }
            if (!more) {
                ++ends;
                break;
            }
            ++augmentations;
        }
    }
    // Long runs and finished ones are both common.
    EXPECT_GT(augmentations, 5000);
    EXPECT_GT(ends, 300);
}

// The matrix takes a network only when capacities are at least 1 and the largest sum of a simple path
// from the start fits: here 1 -> 2 -> 3, whose bound is c12 + 2 c23 (3 entered from 2, 2 from 3).
TEST(FlowNetworks, MatrixHoldsOnlySumsThatFit)
{
    constexpr long long kMax = MatrixFlowNetwork::kMaxSum;
    struct Case {
        long long c12, c23;
        bool holds;
    };
    for (const Case &c : {Case{1, 1, true}, Case{kMax - 2, 1, true}, Case{kMax - 1, 1, false}, Case{1, kMax / 2, false},
                          Case{0, 5, false}, Case{5, -1, false}, Case{kMax + 1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.c12 << ", " << c.c23);
        FlowArcs out(4);
        out[1].push_back({2, c.c12});
        out[2].push_back({3, c.c23});
        EXPECT_EQ(MatrixFlowNetwork::Holds(3, out, 1), c.holds);
    }
}
