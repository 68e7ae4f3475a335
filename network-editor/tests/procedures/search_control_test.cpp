// The pacing of a long search: a pump at the first step and then at the step count, Stop acting at
// the step after it, and the line limit ending a run as Stop does.

#include "procedures/search_control.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

TEST(SearchPacerTest, PumpsAtTheFirstStepThenAtTheStepCount)
{
    std::vector<int> pumpedAt;
    int step = 0;
    const SearchControl control{.pump = [&] { pumpedAt.push_back(step); }, .stopRequested = {}};
    SearchPacer pacer(control, 100);
    for (step = 1; step <= 250; ++step)
        EXPECT_FALSE(pacer.step());
    ASSERT_GE(pumpedAt.size(), 3u);
    EXPECT_EQ(pumpedAt[0], 1);
    // Elapsed time may add pumps on a slow machine, never remove one: at most 100 steps apart.
    for (size_t k = 1; k < pumpedAt.size(); ++k)
        EXPECT_LE(pumpedAt[k] - pumpedAt[k - 1], 100);
}

TEST(SearchPacerTest, StopActsAtTheNextStepAndTheLineLimitEndsTheRunAlike)
{
    bool stop = false;
    const SearchControl control{.pump = {}, .stopRequested = [&] { return stop; }};
    SearchPacer pacer(control, 100);
    EXPECT_FALSE(pacer.step());
    stop = true;
    EXPECT_TRUE(pacer.step());
    stop = false;
    EXPECT_TRUE(pacer.stopped()) << "a stopped run stays stopped";

    const SearchControl limited{.pump = {}, .stopRequested = {}, .lineLimit = 10};
    SearchPacer lines(limited, 25);
    lines.addLines(9);
    EXPECT_FALSE(lines.step());
    lines.addLines(1);
    EXPECT_TRUE(lines.stopped());
}

} // namespace
} // namespace zelt::test
