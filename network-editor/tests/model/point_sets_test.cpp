/*
 * Checks the containers of point numbers at their edges: members beyond the capacity, sets of
 * unequal capacity, and reads from empty stacks and queues. Members out of range and removals from
 * an empty container are expected to do nothing, whereas a subset question about a larger set is
 * expected to throw. Each test builds its own containers, so the tests can run in any order.
 */
#include "model/point_sets.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

TEST(PointSets, MembersOutsideTheCapacityAreIgnored)
{
    // The capacity is itself the largest member allowed: 99 fits and 100 does not.
    TMySet set(99);
    set.Include(100);
    set.Include(-1);
    EXPECT_FALSE(set.Contains(100));
    EXPECT_TRUE(set.IsEmpty());
    set.Include(99);
    EXPECT_TRUE(set.Contains(99));
    set.Exclude(99);
    EXPECT_TRUE(set.IsEmpty());
}

TEST(PointSets, BothHalvesHoldDistinctMembers)
{
    TMySet set(510);
    // The members lie on both sides of 256. If the upper ones wrapped around, 510 would show up as
    // 254, which is why 254 is checked below.
    for (int m : {255, 256, 510})
        set.Include(m);
    EXPECT_TRUE(set.Contains(255));
    EXPECT_TRUE(set.Contains(256));
    EXPECT_TRUE(set.Contains(510));
    EXPECT_FALSE(set.Contains(254));
    EXPECT_EQ(set.Count(), 3);

    // Count leaves member 0 out but IsEmpty does not, so a count of 0 does not prove that a set is
    // empty.
    TMySet zero(10);
    zero.Include(0);
    EXPECT_EQ(zero.Count(), 0);
    EXPECT_FALSE(zero.IsEmpty());

    TMySet large(2000); // counts as 510
    EXPECT_EQ(large.capacity(), kMaxSetCapacity);
    large.Include(511);
    EXPECT_TRUE(large.IsEmpty());
}

TEST(PointSets, EqualityNeedsEqualCapacities)
{
    // Both sets are empty, yet the different capacities alone make them unequal.
    EXPECT_FALSE(TMySet(10).Equals(TMySet(20)));
    TMySet a(20), b(20);
    a.Include(3);
    EXPECT_FALSE(a.Equals(b));
    b.Include(3);
    EXPECT_TRUE(a.Equals(b));
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(PointSets, SubsetOfALargerSetRaises)
{
    TMySet small(10), big(300);
    big.Include(2);
    big.Include(280);
    small.Include(2);
    // The argument is the set that has to lie inside: {2} is within {2, 280}, but {2, 5} is not.
    EXPECT_TRUE(big.IsSubset(small));
    small.Include(5);
    EXPECT_FALSE(big.IsSubset(small));
    try {
        (void)small.IsSubset(big);
        FAIL() << "no exception";
    } catch (const ESetOperError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Set intersection: out of Bounds Exception"));
    }
}

TEST(PointSets, StacksAndQueueGiveZeroWhenEmpty)
{
    // Pop both returns and removes the top. Its 0 for an empty stack looks the same as a stored 0,
    // so IsEmpty has to decide.
    TMyWordStack words;
    EXPECT_EQ(words.Pop(), 0);
    words.Push(7);
    words.Push(65535);
    EXPECT_EQ(words.Pop(), 65535);
    EXPECT_EQ(words.Pop(), 7);
    EXPECT_TRUE(words.IsEmpty());

    // Unlike the word stack, this one reads with Top and removes with Pop, so a loop needs both
    // calls to end.
    TPointStack stack;
    EXPECT_EQ(stack.Top(), 0);
    stack.Pop(); // nothing
    for (int p : {1, 2, 3})
        stack.Push(p);
    std::vector<int> popped;
    while (!stack.IsEmpty()) {
        popped.push_back(stack.Top());
        stack.Pop();
    }
    EXPECT_EQ(popped, (std::vector<int>{3, 2, 1}));

    TPointQueue queue;
    EXPECT_EQ(queue.Front(), 0);
    queue.Dequeue();
    for (int p : {1, 2, 3})
        queue.Enqueue(p);
    std::vector<int> taken;
    while (!queue.IsEmpty()) {
        taken.push_back(queue.Front());
        queue.Dequeue();
    }
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
    queue.Enqueue(4);
    queue.Clear();
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(PointSets, PlainSetsToggleAndCountOneToN)
{
    TPointSet set;
    set.set(0);
    set.set(3);
    // Only 1 to 4 are toggled, so {0, 3} becomes {0, 1, 2, 4}; the count of 3 again leaves out 0.
    InvertSetMembers(set, 4);
    EXPECT_TRUE(set.test(0));
    EXPECT_FALSE(set.test(3));
    EXPECT_TRUE(set.test(4));
    EXPECT_EQ(CountSetMembers(set, 4), 3);
    // The limit works as 255: members 1, 2 and 4 drop out and the other 252 come in.
    InvertSetMembers(set, 400); // numbers above 255 are never members
    EXPECT_EQ(CountSetMembers(set, 400), 255 - 3);
}

} // namespace
} // namespace zelt
