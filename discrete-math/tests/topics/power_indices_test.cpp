/*
 * Checks the Banzhaf and Shapley counts of weighted voting games against known values, against
 * slow literal walks and against the binary-counter walk. Some tests call BanzhafSwings and
 * ShapleyPivots on bare weights, others go through a VotingModel, whose table then holds counts,
 * totals and the shares derived from them. Stop predicates from StopAfter play two parts: they cut
 * an exact run short at a chosen question, and they set how many samples a Monte Carlo run takes.
 * Random games come from fixed seeds, so a failing round or trial can be repeated as long as the
 * order of the draws stays the same.
 */
#include <gtest/gtest.h>

#include "framework/text_helpers.h"
#include "topics/power_indices.h"
#include "tests/topics/former_power_indices.h"
#include "voting_test_support.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

using namespace kest;
using kest::test::MakeGame;

namespace {

// The model keeps Banzhaf counts doubled, while BanzhafSwings returns them undoubled; Shapley
// pivots are stored as they are. In the game 1, 1, 1 with quota 2 each block has 2 swings and this
// column reads 4.
std::vector<uint64_t> Column2(const VotingModel &m)
{
    std::vector<uint64_t> c;
    for (int b = 0; b < m.blockCount; ++b)
        c.push_back(m.count(b));
    return c;
}

// The rules taken literally: every coalition, members key when their leaving makes it lose.
PowerCounts BruteBanzhaf(const std::vector<int64_t> &w, int64_t q, BlockPair pair)
{
    const int n = int(w.size());
    PowerCounts r;
    r.counts.assign(std::size_t(n), 0);
    // One bit stands for one block, so n has to stay below 32; the callers here go no higher than
    // 10.
    for (uint32_t mask = 0; mask < (1u << n); ++mask) {
        std::vector<bool> member(static_cast<std::size_t>(n));
        int64_t s = 0;
        for (int i = 0; i < n; ++i)
            if ((member[std::size_t(i)] = (mask >> i) & 1))
                s += w[std::size_t(i)];
        // Coalitions that hold both blocks of the pair or neither are no cases at all, so the skip
        // comes before the case count. With three blocks and the pair 0, 1, only 4 of the 8
        // coalitions remain.
        if (IsFeudAlike(pair, member))
            continue;
        ++r.cases;
        if (s < q)
            continue;
        for (int i = 0; i < n; ++i)
            if (member[std::size_t(i)] && s - w[std::size_t(i)] < q)
                ++r.counts[std::size_t(i)];
    }
    return r;
}

// A literal walk of every order.
std::vector<uint64_t> WalkAllOrders(const std::vector<int64_t> &w, int64_t q)
{
    const int n = int(w.size());
    std::vector<int> order(static_cast<std::size_t>(n));
    // next_permutation reaches all n! orders only when it starts from the ascending one.
    std::iota(order.begin(), order.end(), 0);
    std::vector<uint64_t> pivots(std::size_t(n), 0);
    do {
        int64_t s = 0;
        int k = 0;
        // The last block of an order is taken as the pivot without testing its sum, which holds
        // only while the quota is at most the total weight. For 50, 49, 1 and quota 51, the order
        // 49, 1, 50 reaches just 50 after two blocks, so 50 is the pivot.
        for (; k < n - 1; ++k) {
            s += w[std::size_t(order[std::size_t(k)])];
            if (s >= q)
                break;
        }
        ++pivots[std::size_t(order[std::size_t(k)])];
    } while (std::next_permutation(order.begin(), order.end()));
    return pivots;
}

// The predicate answers false for the first given number of calls and true from the next call on.
// The counter sits behind a shared pointer, so copies of the control go on counting together
// instead of starting again at 0.
PowerRunControl StopAfter(uint64_t calls)
{
    auto counter = std::make_shared<uint64_t>(0);
    PowerRunControl c;
    c.stopRequested = [counter, calls] { return ++*counter > calls; };
    return c;
}

constexpr BanzhafMethod BothMethods[] = {BanzhafMethod::Enumeration, BanzhafMethod::GeneratingFunction};

}  // namespace

TEST(PowerIndices, ClassicGamesGiveTheirKnownCounts)
{
    struct Case {
        std::vector<long double> w;
        int64_t quota;
        BlockPair pair;
        std::vector<uint64_t> banzhaf;   // column 2, doubled
        uint64_t cases;
        std::vector<uint64_t> shapley;   // empty: not checked
    };
    const std::vector<long double> big{7, 7, 7, 7, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // In the row with the pair 0, 1 the winning cases are {0, 2} and {1, 2}; block 2 is key in
    // both and the others in one each, which doubles to 2, 2, 4. The last row repeats the game 1,
    // 1, 1 with weights whose sum of 4000000001 does not fit 32 bits.
    const Case cases[] = {
        {{1, 1, 1}, 2, {}, {4, 4, 4}, 8, {2, 2, 2}},
        {{3, 1, 1}, 3, {}, {8, 0, 0}, 8, {6, 0, 0}},
        {{9, 9, 7, 3, 1, 1}, 16, {}, {32, 32, 32, 0, 0, 0}, 64, {240, 240, 240, 0, 0, 0}},
        {{4, 4, 4, 2, 2, 1}, 12, {}, {20, 20, 20, 12, 12, 0}, 64, {168, 168, 168, 108, 108, 0}},
        {{50, 49, 1}, 51, {}, {6, 2, 2}, 8, {4, 1, 1}},
        {big, 39, {}, {1696, 1696, 1696, 1696, 1696, 168, 168, 168, 168, 168, 168, 168, 168, 168, 168}, 32768, {}},
        {{1, 1, 1}, 2, {0, 1}, {2, 2, 4}, 4, {}},
        {{2e9L, 2e9L, 1}, 2000000001, {}, {4, 4, 4}, 8, {2, 2, 2}},
    };
    for (const Case &c : cases) {
        for (BanzhafMethod method : BothMethods) {
            // The generating function counts by weight sums, so a quota of two thousand million is
            // left to the enumeration.
            if (method == BanzhafMethod::GeneratingFunction && c.quota > 1000000)
                continue;
            VotingModel m = MakeGame(c.w, c.quota, c.pair);
            ASSERT_EQ(ExactBanzhaf(m, {}, method), 0);
            EXPECT_EQ(Column2(m), c.banzhaf) << c.quota << " method " << int(method);
            EXPECT_EQ(m.count(TotalsRow), c.cases);
            EXPECT_TRUE(m.resultsValid);
        }
        if (!c.shapley.empty()) {
            VotingModel m = MakeGame(c.w, c.quota, c.pair);
            ASSERT_EQ(ExactShapley(m), 0);
            EXPECT_EQ(Column2(m), c.shapley) << c.quota;
        }
    }
}

TEST(PowerIndices, SharesPercentagesAndRatios)
{
    VotingModel m = MakeGame({1, 1, 1}, 2);
    ExactBanzhaf(m, {});
    // The doubled count over all cases: 4 / 8 is 50 percent. The share divides by the sum of the
    // counts instead, 4 / 12.
    EXPECT_NEAR(double(m.table[0][ColKeyPercent]), 50.0, 1e-9);
    EXPECT_NEAR(double(m.table[0][ColShare]), 100.0 / 3, 1e-9);

    m = MakeGame({3, 1, 1}, 3);
    ExactBanzhaf(m, {});
    EXPECT_NEAR(double(m.table[0][ColRatio]), 1.0, 1e-12);   // basis 8, the smallest non-zero count

    m = MakeGame({4, 4, 4, 2, 2, 1}, 12);
    ExactBanzhaf(m, {});
    const double keyPercent[] = {31.25, 18.75, 0};
    const double share[] = {23.81, 14.29, 0};
    const double ratioMin[] = {1.67, 1.00, 0};
    const int rows[] = {0, 3, 5};
    for (int k = 0; k < 3; ++k) {
        const auto &row = m.table[std::size_t(rows[k])];
        EXPECT_NEAR(double(row[ColKeyPercent]), keyPercent[k], 0.005);
        EXPECT_NEAR(double(row[ColShare]), share[k], 0.005);
        EXPECT_NEAR(double(row[ColRatio]), ratioMin[k], 0.005);
    }
    m.basisLargest = true;
    // Only the basis has changed, so the stored counts are enough for new ratios: against the
    // largest count, 12 / 20 = 0.6, where the smallest non-zero count gave 20 / 12 = 1.67.
    ComputePowerShares(m);
    EXPECT_NEAR(double(m.table[0][ColRatio]), 1.0, 1e-12);
    EXPECT_NEAR(double(m.table[3][ColRatio]), 0.6, 1e-12);

    // Runs on the same model, so the pivot counts replace the Banzhaf ones: 168 of 6! = 720 orders
    // is 23.33 percent and 108 of 720 is 15.
    ExactShapley(m);
    EXPECT_NEAR(double(m.table[0][ColShare]), 23.33, 0.005);
    EXPECT_NEAR(double(m.table[3][ColShare]), 15.00, 0.005);

    m = MakeGame({50, 49, 1}, 51);
    ExactBanzhaf(m, {});
    EXPECT_NEAR(double(m.table[0][ColShare]), 60, 1e-9);
    EXPECT_NEAR(double(m.table[2][ColShare]), 20, 1e-9);

    std::vector<long double> big{7, 7, 7, 7, 7};
    big.resize(15, 1);
    m = MakeGame(big, 39);
    ExactBanzhaf(m, {});
    EXPECT_NEAR(double(m.table[0][ColKeyPercent]), 5.176, 0.0005);
    EXPECT_NEAR(double(m.table[14][ColKeyPercent]), 0.513, 0.0005);
    EXPECT_NEAR(double(m.table[0][ColShare]), 16.69, 0.005);
    EXPECT_NEAR(double(m.table[14][ColShare]), 1.65, 0.005);
}

TEST(PowerIndices, AllZeroCountsUseBasisOne)
{
    VotingModel m = MakeGame({1, 1, 1}, 2);
    m.table[TotalsRow][ColKeys] = 0;
    ComputePowerShares(m);
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(m.table[std::size_t(b)][ColRatio], 0);
        EXPECT_EQ(m.table[std::size_t(b)][ColKeyPercent], 0);   // no case: 0, not a division by zero
        EXPECT_EQ(m.table[std::size_t(b)][ColShare], 0);
    }
}

TEST(PowerIndices, SeededRandomGamesMatchTheLiteralRules)
{
    std::mt19937 gen(20261217);
    for (int round = 0; round < 300; ++round) {
        const int n = 1 + int(gen() % 10);
        // Even rounds use weights up to 30, which both methods can count; odd rounds go up to
        // 1000000000 and test the enumeration alone.
        const bool small = round % 2 == 0;
        std::vector<int64_t> w(static_cast<std::size_t>(n));
        for (auto &x : w)
            x = 1 + int64_t(gen() % (small ? 30u : 1000000000u));
        const int64_t total = std::accumulate(w.begin(), w.end(), int64_t(0));
        // A quota from 1 to the total lets the coalition of all blocks win, which WalkAllOrders
        // depends on.
        const int64_t q = 1 + int64_t(gen() % uint64_t(total));
        BlockPair pair;
        if (n >= 2 && round % 3 == 0) {
            pair.first = int(gen() % uint32_t(n));
            // The offset from the first block lies in 1 to n - 1, so the two blocks differ. With n
            // = 4, first = 3 and a draw of 2, the second is (3 + 1 + 2) % 4 = 2.
            pair.second = (pair.first + 1 + int(gen() % uint32_t(n - 1))) % n;
        }
        const PowerCounts want = BruteBanzhaf(w, q, pair);
        for (BanzhafMethod method : BothMethods) {
            if (method == BanzhafMethod::GeneratingFunction && !small)
                continue;
            const PowerCounts got = BanzhafSwings(w, q, pair, method, {});
            EXPECT_EQ(got.counts, want.counts) << "round " << round;
            EXPECT_EQ(got.cases, want.cases) << "round " << round;
        }
        // The literal walk costs n! orders: 40320 for 8 blocks, but already 3628800 for 10.
        if (n <= 8) {
            EXPECT_EQ(ShapleyPivots(w, q).counts, WalkAllOrders(w, q)) << "round " << round;
        }
    }
}

TEST(PowerIndices, RefusalsLeaveTheModelAlone)
{
    struct Case {
        int n;
        bool quotaAbove;
        bool shapley;
        int code;
    };
    // A quota above the total weight is reported ahead of too many blocks: 31 blocks give 102 with
    // a fair quota but 103 with an excessive one, and 13 blocks under Shapley give 17 and 6 in the
    // same way.
    const Case cases[] = {
        {13, false, true, 17}, {31, false, false, 102}, {5, true, false, 103},
        {5, true, true, 6},    {31, true, false, 103},  {13, true, true, 6},
    };
    for (const Case &c : cases) {
        VotingModel m = MakeGame(std::vector<long double>(std::size_t(c.n), 1), c.n / 2 + 1);
        if (c.quotaAbove)
            m.quota = c.n + 1;
        const VotingModel before = m;
        EXPECT_EQ(c.shapley ? ExactShapley(m) : ExactBanzhaf(m, {}), c.code);
        EXPECT_EQ(m.table, before.table);
        EXPECT_FALSE(m.resultsValid);
    }
    // Sampling reports an unreachable quota with 103 like the exact Banzhaf count, not with the 6
    // of the exact Shapley count.
    VotingModel m = MakeGame({1, 1}, 3);
    EXPECT_EQ(MonteCarloBanzhaf(m, {}), 103);
    EXPECT_EQ(MonteCarloShapley(m, {}), 103);
}

TEST(PowerIndices, StoppedExactBanzhafLeavesPartialDoubledCountsInvalid)
{
    VotingModel m = MakeGame(std::vector<long double>(20, 1), 11);
    std::vector<int> percents;
    // The fourth question stops the run. The call still returns 0, so resultsValid is the only
    // sign here that the counts are partial.
    PowerRunControl control = StopAfter(3);
    control.showPercent = [&](int p) { percents.push_back(p); };
    ASSERT_EQ(ExactBanzhaf(m, control, BanzhafMethod::Enumeration), 0);
    EXPECT_FALSE(m.resultsValid);
    uint64_t sum = 0;
    for (int b = 0; b < 20; ++b) {
        EXPECT_EQ(m.count(b) % 2, 0u);
        sum += m.count(b);
    }
    EXPECT_GT(sum, 0u);
    EXPECT_LT(sum, 2u * 20 * 184756);   // far from complete
    EXPECT_FALSE(percents.empty());
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // Sorted and without equal neighbours together mean strictly rising: no percentage is shown
    // twice.
    EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end());
}

// The enumeration against the binary-counter walk it replaced, on seeded weight sets: small and large
// weights, ties, quotas from below the lightest block to the total, no pair, a pair and a pair of one
// block. Whole runs give the same counts; a run stopped at its j-th question holds the same counts as
// the walk stopped after as many coalitions as EnumerationStoppedCoalitions says (the walk stops after
// multiples of 4096; no coalition counted is the same as the empty one alone), and its percentages grow.
TEST(PowerIndices, EnumerationGivesTheWalksCountsWholeAndStopped)
{
    std::mt19937 random(20261218);
    int stoppedRuns = 0;
    for (int trial = 0; trial < 320; ++trial) {
        // The first 300 trials sweep the sizes 0 to 16, and the last 20 take 17 to 21, where each
        // walk is much longer.
        const int n = trial < 300 ? trial % 17 : 17 + trial % 5;
        // trial / 17 numbers the sweep, so the weight range changes only after every size has been
        // met once with the current one.
        const int64_t maxWeight = (trial / 17) % 3 == 0 ? 3 : ((trial / 17) % 3 == 1 ? 1000 : 2000000000);
        std::vector<int64_t> w(static_cast<std::size_t>(n));
        for (int64_t &x : w)
            x = 1 + int64_t(random() % uint64_t(maxWeight));
        const int64_t total = std::accumulate(w.begin(), w.end(), int64_t(0));
        // With no blocks the total is 0, and a remainder by it would be undefined; the quota is
        // then fixed at 1.
        const int64_t quota = total == 0 ? 1 : 1 + int64_t(random() % uint64_t(total));
        BlockPair pair;
        if (n >= 2 && trial % 4 != 0) {
            pair.first = int(random() % uint64_t(n));
            pair.second = trial % 4 == 3 ? pair.first : int(random() % uint64_t(n));
        }
        const std::string what = "trial " + std::to_string(trial) + ", " + std::to_string(n) + " blocks";

        const PowerCounts now = BanzhafSwings(w, quota, pair, BanzhafMethod::Enumeration, {});
        const PowerCounts before = test::former::EnumerateSwings(w, quota, pair, {});
        ASSERT_EQ(now.counts, before.counts) << what;
        EXPECT_EQ(now.cases, before.cases) << what;
        EXPECT_TRUE(now.completed) << what;

        const uint64_t questions = EnumerationQuestions(n);
        // 2^12 = 4096 coalitions are a single polling interval, and the walk too ends there before
        // it would ask.
        EXPECT_EQ(questions == 0, n <= 12) << what;
        // With fewer than 2 there is no question to stop at, and the draw below would take a
        // remainder by zero or by a wrapped value.
        if (questions < 2)
            continue;
        // The value from EnumerationQuestions is one more than the number of questions a run
        // really asks, so j covers 1 to questions - 1.
        const uint64_t j = 1 + random() % (questions - 1);
        const uint64_t coalitions = EnumerationStoppedCoalitions(n, j);
        ASSERT_EQ(coalitions % 4096, 0u) << what;
        ASSERT_LT(coalitions, uint64_t(1) << n) << what;
        std::vector<int> percents;
        PowerRunControl stopNow = StopAfter(j - 1);
        stopNow.showPercent = [&](int p) { percents.push_back(p); };
        const PowerCounts stopped = BanzhafSwings(w, quota, pair, BanzhafMethod::Enumeration, stopNow);
        // The walk first asks after 4096 coalitions, so it cannot stop at none, and 0 / 4096 - 1
        // would wrap to a huge unsigned number and let it run to the end. The zero counts are
        // therefore built by hand. The number of cases is taken from the whole run because a
        // stopped walk reports it in full as well.
        const PowerCounts walked = coalitions == 0 ? PowerCounts{std::vector<uint64_t>(std::size_t(n), 0), before.cases, false}
                                                   : test::former::EnumerateSwings(w, quota, pair, StopAfter(coalitions / 4096 - 1));
        ASSERT_EQ(stopped.counts, walked.counts) << what << ", stopped at " << j << " of " << questions;
        EXPECT_EQ(stopped.cases, walked.cases) << what;
        EXPECT_FALSE(stopped.completed) << what;
        EXPECT_FALSE(walked.completed) << what;
        // Holds for j = 1 too, so a percentage has to be shown before the first question is
        // answered.
        EXPECT_FALSE(percents.empty()) << what;
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << what;
        EXPECT_EQ(std::adjacent_find(percents.begin(), percents.end()), percents.end()) << what;
        EXPECT_LE(percents.back(), 100) << what;
        ++stoppedRuns;
    }
    // Guards against the stopped half being skipped unnoticed: the sizes 13 to 16 alone come up 17
    // * 4 = 68 times in the first 300 trials.
    EXPECT_GT(stoppedRuns, 60);
}

// The enumeration stopped exactly at its last question holds the walk's counts stopped after as many
// coalitions; a stop that would come only after the last question is never asked for, so the run completes
// with the whole walk's counts, as the walk that asks after its last 4096 coalitions does.
TEST(PowerIndices, EnumerationStoppedAtItsLastQuestionMatchesTheWalk)
{
    std::mt19937 random(20261219);
    for (int n = 13; n <= 20; ++n) {
        for (int set = 0; set < 3; ++set) {
            const int64_t maxWeight = set == 0 ? 3 : (set == 1 ? 1000 : 2000000000);
            std::vector<int64_t> w(static_cast<std::size_t>(n));
            for (int64_t &x : w)
                x = 1 + int64_t(random() % uint64_t(maxWeight));
            const int64_t total = std::accumulate(w.begin(), w.end(), int64_t(0));
            const int64_t quota = 1 + int64_t(random() % uint64_t(total));
            BlockPair pair;
            if (set == 1) {
                pair.first = int(random() % uint64_t(n));
                pair.second = (pair.first + 1) % n;
            }
            const std::string what = std::to_string(n) + " blocks, set " + std::to_string(set);
            const uint64_t questions = EnumerationQuestions(n);
            ASSERT_GE(questions, 2u) << what;

            // Asked questions - 1 times: the last question says stop.
            const uint64_t last = questions - 1;
            const uint64_t coalitions = EnumerationStoppedCoalitions(n, last);
            ASSERT_GT(coalitions, 0u) << what;
            const PowerCounts stopped = BanzhafSwings(w, quota, pair, BanzhafMethod::Enumeration, StopAfter(last - 1));
            // The walk asks once per 4096 coalitions, so letting coalitions / 4096 - 1 questions
            // pass makes the next one stop it after exactly that many.
            const PowerCounts walked = test::former::EnumerateSwings(w, quota, pair, StopAfter(coalitions / 4096 - 1));
            EXPECT_FALSE(stopped.completed) << what;
            EXPECT_FALSE(walked.completed) << what;
            EXPECT_EQ(stopped.counts, walked.counts) << what;
            EXPECT_EQ(stopped.cases, walked.cases) << what;

            // A stop wanted at a question after the last one: both run to the end.
            const PowerCounts whole = BanzhafSwings(w, quota, pair, BanzhafMethod::Enumeration, StopAfter(last));
            // The walk leaves its loop at the last coalition before asking, so it asks 2^n / 4096
            // - 1 times. With n = 13 that is one question, and StopAfter(1) would say stop only at
            // a second.
            const PowerCounts walkedWhole =
                test::former::EnumerateSwings(w, quota, pair, StopAfter((uint64_t(1) << n) / 4096 - 1));
            EXPECT_TRUE(whole.completed) << what;
            EXPECT_TRUE(walkedWhole.completed) << what;
            EXPECT_EQ(whole.counts, walkedWhole.counts) << what;
        }
    }
}

// Thirty blocks of weights too large for the counting method: the counts of every block come out of the
// halves whole (the walk would take seconds here, so a count that is easy to check by hand: thirty
// equal weights with a majority quota gives each block C(29, 15) swings).
TEST(PowerIndices, EnumerationOfThirtyBlocks)
{
    // The weights add up to 30000000210 and the quota is 16000000112, both past 32 bits, hence the
    // cast before the multiplication.
    const std::vector<int64_t> w(30, 1000000007);
    const PowerCounts c = BanzhafSwings(w, 16 * int64_t(1000000007), {}, BanzhafMethod::Enumeration, {});
    EXPECT_EQ(c.cases, uint64_t(1) << 30);
    EXPECT_EQ(c.counts, std::vector<uint64_t>(30, 77558760));
    // Dividing weights and quota by the same factor leaves the winning coalitions as they were, so
    // unit weights with quota 16 let the other method confirm the counts.
    const PowerCounts g = BanzhafSwings(std::vector<int64_t>(30, 1), 16, {}, BanzhafMethod::GeneratingFunction, {});
    EXPECT_EQ(g.counts, c.counts);
}

TEST(PowerIndices, SampledBanzhafEstimatesTheShares)
{
    SeedRandom(7);
    VotingModel m = MakeGame({4, 4, 4, 2, 2, 1}, 12);
    // Sampling runs until it is told to stop, so the predicate sets the sample budget, and an
    // estimate stopped this way counts as valid.
    ASSERT_EQ(MonteCarloBanzhaf(m, StopAfter(400000)), 0);
    EXPECT_TRUE(m.resultsValid);
    EXPECT_NEAR(double(m.table[0][ColShare]), 23.81, 0.2);
    EXPECT_NEAR(double(m.table[3][ColShare]), 14.29, 0.2);
    // Exactly 0 and not just near it: the other weights are all even, so a winning sum that
    // includes the 1 is at least 13 and still reaches 12 without it.
    EXPECT_EQ(m.table[5][ColShare], 0);
}

TEST(PowerIndices, SampledShapleyEstimatesTheShares)
{
    SeedRandom(11);
    VotingModel m = MakeGame({4, 4, 4, 2, 2, 1}, 12);
    std::vector<uint64_t> shown;
    PowerRunControl control = StopAfter(300000);
    control.showSamples = [&](uint64_t s) { shown.push_back(s); };
    ASSERT_EQ(MonteCarloShapley(m, control), 0);
    EXPECT_EQ(m.count(TotalsRow), 300000u);
    EXPECT_NEAR(double(m.table[0][ColShare]), 23.33, 0.3);
    // The caption appears at 0 and then at each 100000 samples, the final one included.
    EXPECT_EQ(shown, (std::vector<uint64_t>{0, 100000, 200000, 300000}));
}

TEST(PowerIndices, SampledElectoralCollegeAgreesWithTheExactCount)
{
    const std::vector<long double> votes = test::ElectoralVotes2010();
    ASSERT_EQ(votes.size(), 51u);
    ASSERT_EQ(std::accumulate(votes.begin(), votes.end(), 0.0L), 538.0L);
    VotingModel m = MakeGame(votes, 270);

    // The counting by weight sums reaches 51 blocks (the window refuses more than 30).
    const PowerCounts exact = BanzhafSwings(IntegerWeights(m), 270, {}, BanzhafMethod::GeneratingFunction, {});
    // The start value has to be uint64_t, as accumulate sums in its type. 51 blocks with at most
    // 2^50 swings each stay below 2^56.
    const long double k = static_cast<long double>(std::accumulate(exact.counts.begin(), exact.counts.end(), uint64_t(0)));
    auto exactShare = [&](int b) { return double(static_cast<long double>(exact.counts[std::size_t(b)]) * 100 / k); };
    EXPECT_NEAR(exactShare(test::CaliforniaIndex), 11.361, 0.0005);
    EXPECT_NEAR(exactShare(test::TexasIndex), 7.207, 0.001);
    EXPECT_NEAR(exactShare(test::FloridaIndex), 5.401, 0.001);
    EXPECT_NEAR(exactShare(test::WyomingIndex), 0.5455, 0.00005);
    // Both have 3 votes, and blocks of equal weight are key equally often.
    EXPECT_EQ(exact.counts[test::WyomingIndex], exact.counts[test::DistrictIndex]);

    SeedRandom(2010);
    ASSERT_EQ(MonteCarloBanzhaf(m, StopAfter(200000)), 0);
    long double keys = 0;
    for (int b = 0; b < 51; ++b)
        keys += m.table[std::size_t(b)][ColKeys];
    for (int b : {test::CaliforniaIndex, test::TexasIndex, test::FloridaIndex, test::WyomingIndex, test::DistrictIndex}) {
        // Poisson spread of one count, as a share.
        const double sigma = double(std::sqrt(m.table[std::size_t(b)][ColKeys]) * 100 / keys);
        // The tolerance follows the sample: a count of 10000 among 1000000 keys has a spread of
        // 100, which is 0.01 percent as a share, and five times that is allowed.
        EXPECT_NEAR(double(m.table[std::size_t(b)][ColShare]), exactShare(b), 5 * sigma) << b;
    }
}

TEST(PowerIndices, SamplingWithoutWinnersShowsZerosAndOneCaption)
{
    SeedRandom(3);
    // Only the coalition of all 99 blocks reaches the quota, so a random one wins with a chance of
    // 1 in 2^99 and the shares have nothing to divide by.
    VotingModel m = MakeGame(std::vector<long double>(99, 1), 99);
    int captions = 0;
    PowerRunControl control = StopAfter(50000);
    control.showSamples = [&](uint64_t) { ++captions; };
    ASSERT_EQ(MonteCarloBanzhaf(m, control), 0);
    EXPECT_EQ(captions, 1);
    EXPECT_EQ(m.count(TotalsRow), 0u);
    EXPECT_TRUE(m.resultsValid);
    for (int b = 0; b < 99; ++b) {
        EXPECT_EQ(m.table[std::size_t(b)][ColKeyPercent], 0);
        EXPECT_EQ(m.table[std::size_t(b)][ColShare], 0);
    }
}
