// The least assignment against every permutation, with pairs not allowed, ties and negative weights.

#include "procedures/search/least_assignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace zelt {
namespace {

TEST(LeastAssignmentTest, MatchesEveryPermutationTried)
{
    constexpr double kNone = std::numeric_limits<double>::infinity();
    // One solver serves every seed, so state left over from a larger earlier matrix would show up
    // as a wrong sum.
    LeastAssignment assignment;
    int barredAll = 0;
    for (unsigned seed = 0; seed < 500; ++seed) {
        std::mt19937 rng(seed);
        const size_t size = 1 + rng() % 7;
        std::vector<std::vector<double>> cost(size + 1, std::vector<double>(size + 1, kNone));
        // Palette 0 draws whole numbers 0 to 3, which tie often; 1 draws sevenths, which mostly
        // round in binary; 2 draws quarter steps from -2.5 to 2.5.
        const int palette = int(seed % 3);
        for (size_t i = 1; i <= size; ++i)
            for (size_t j = 1; j <= size; ++j)
                if (rng() % 4 != 0)
                    cost[i][j] = palette == 0 ? double(rng() % 4) : palette == 1 ? double(rng() % 1000) / 7.0
                                                                                : double(int(rng() % 21) - 10) / 4.0;
        std::vector<size_t> perm(size);
        // The ascending start matters: next_permutation stops after the last order, so starting
        // elsewhere would skip some.
        std::iota(perm.begin(), perm.end(), 1);
        double least = kNone;
        do {
            double sum = 0.0;
            for (size_t i = 1; i <= size; ++i)
                sum += cost[i][perm[i - 1]];
            least = std::min(least, sum);
        } while (std::next_permutation(perm.begin(), perm.end()));
        const double found = assignment.solve(size, [&](size_t i, size_t j) { return cost[i][j]; });
        // Infinity needs its own equality check, since the difference of two infinities is NaN and
        // would fail the near comparison.
        if (least == kNone) {
            ++barredAll;
            EXPECT_EQ(found, kNone) << "seed " << seed;
        } else {
            // The two checks together let rounding push the result slightly below the least sum,
            // but not above it.
            EXPECT_LE(found, least) << "seed " << seed;
            EXPECT_NEAR(found, least, 1e-9 * (1.0 + std::fabs(least))) << "seed " << seed;
        }
    }
    EXPECT_GT(barredAll, 10);
}

} // namespace
} // namespace zelt
