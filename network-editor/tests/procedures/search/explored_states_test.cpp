// The explored states: a state counts as covered only from a total not below the least it was
// explored from, less the margin, and states apart in any part (points above 64 included) stay apart.

#include "procedures/search/explored_states.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

TEST(ExploredStatesTest, CoversAStateOnlyFromTheLeastTotalItWasExploredFrom)
{
    ExploredStates states;
    const ExploredStates::State state{PointBits::single(3) | PointBits::single(70), 5, 6};
    EXPECT_FALSE(states.covered(state, 100.0, 0.0));
    states.explored(state, 10.0);
    states.explored(state, 12.0); // a heavier total leaves the lighter one
    EXPECT_TRUE(states.covered(state, 10.0, 0.0));
    EXPECT_TRUE(states.covered(state, 11.0, 1.0));
    EXPECT_FALSE(states.covered(state, 9.5, 0.0));
    EXPECT_FALSE(states.covered(state, 10.0, 0.25));
    states.explored(state, 8.0);
    EXPECT_TRUE(states.covered(state, 9.5, 0.0));

    const ExploredStates::State others[] = {
        {PointBits::single(3) | PointBits::single(71), 5, 6},
        {PointBits::single(4) | PointBits::single(70), 5, 6},
        {PointBits::single(3), 5, 6},
        {PointBits::single(3) | PointBits::single(70), 6, 6},
        {PointBits::single(3) | PointBits::single(70), 5, 7},
    };
    for (const ExploredStates::State &other : others)
        EXPECT_FALSE(states.covered(other, 100.0, 0.0));
}

} // namespace
} // namespace zelt::test
