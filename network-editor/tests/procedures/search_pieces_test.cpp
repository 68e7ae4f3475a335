// The pieces of the exact searches against plain computations: the two-word set type against the
// point sets it mirrors, and the colour-state memo.

#include "procedures/search/colour_state_memo.h"
#include "procedures/search/point_bits.h"

#include <gtest/gtest.h>

#include <random>

namespace zelt::test {
namespace {

// Each slot is drawn on its own with a chance in percent. 0 gives the empty set and 100 the full
// one, because the draw is at most 99.
TPointSet randomSet(std::mt19937 &rng, int chance)
{
    TPointSet set;
    for (int v = 0; v < kPointSlots; ++v)
        if (int(rng() % 100) < chance)
            set.set(size_t(v));
    return set;
}

TEST(PointBits, AgreesWithThePointSetsItMirrors)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 500; ++round) {
        const TPointSet a = randomSet(rng, int(rng() % 101));
        // Every seventh round picks b from a's own points, so that y has nothing outside x; two
        // independent draws would rarely give such a pair.
        const TPointSet b = round % 7 == 0 ? (a & randomSet(rng, 60)) : randomSet(rng, int(rng() % 101));
        const PointBits x = PointBits::of(a);
        const PointBits y = PointBits::of(b);
        ASSERT_EQ(x.count(), int(a.count()));
        ASSERT_EQ(x.none(), a.none());
        ASSERT_EQ(x.inside(y), (a & ~b).none());
        ASSERT_EQ(x.meets(y), (a & b).any());
        ASSERT_EQ((x & y).count(), int((a & b).count()));
        ASSERT_EQ((x | y).count(), int((a | b).count()));
        ASSERT_EQ(x.without(y).count(), int((a & ~b).count()));
        // The scan leaves -1 for an empty set, so first() and last() are held to returning -1
        // there as well.
        int first = -1;
        for (int v = 0; v < kPointSlots && first < 0; ++v)
            if (a.test(size_t(v)))
                first = v;
        ASSERT_EQ(x.first(), first);
        int last = -1;
        for (int v = kPointSlots - 1; v >= 0 && last < 0; --v)
            if (a.test(size_t(v)))
                last = v;
        ASSERT_EQ(x.last(), last);
        // takeFirst() works on a copy, since it removes the point it returns. The points must come
        // out in ascending order, and the copy must be empty after the last one.
        PointBits walked = x;
        for (int v = 0; v < kPointSlots; ++v) {
            ASSERT_EQ(x.test(v), a.test(size_t(v))) << v;
            if (a.test(size_t(v))) {
                ASSERT_EQ(walked.takeFirst(), v);
            }
        }
        ASSERT_TRUE(walked.none());
    }
    PointBits edge;
    // These are the lowest and highest bits of the two 64-bit words, where a wrong word index or
    // shift would show.
    for (const int v : {0, 63, 64, 127}) {
        edge.set(v);
        EXPECT_TRUE(edge.test(v));
        EXPECT_EQ(PointBits::single(v).first(), v);
        EXPECT_EQ(PointBits::single(v).last(), v);
    }
    EXPECT_EQ(edge.count(), 4);
    // Point 64 is bit 0 of the second word; clearing it must not touch its neighbour 63 at the top
    // of the first.
    edge.reset(64);
    EXPECT_FALSE(edge.test(64));
    EXPECT_TRUE(edge.test(63));
}

TEST(ColourStateMemo, RecallsTheStateLeftFromAStateAndForgetsOnClear)
{
    const std::vector<int> block = {2, 5, 7};
    ColourStateMemo::Colours start{};
    start[2] = 1;
    start[5] = 2;
    ColourStateMemo::Colours left = start;
    left[5] = 1;
    ColourStateMemo memo;
    const QByteArray key = ColourStateMemo::key(block, start, 3);
    ColourStateMemo::Colours colours = start;
    int highest = 3;
    EXPECT_FALSE(memo.recall(key, block, colours, highest));
    // A miss must leave the caller's colours as they were.
    EXPECT_EQ(colours, start);
    memo.remember(key, block, left, 4);
    // The same colours with another highest colour are another state.
    EXPECT_FALSE(memo.recall(ColourStateMemo::key(block, start, 2), block, colours, highest));
    ASSERT_TRUE(memo.recall(key, block, colours, highest));
    // Point 5 goes from 2 to 1 and highest from 3 to 4, so a hit hands back both parts of the
    // stored state.
    EXPECT_EQ(colours, left);
    EXPECT_EQ(highest, 4);
    // A point outside the block keeps its colour.
    colours = start;
    // Point 9 is not in the block 2, 5, 7. The entry was stored with 9 uncoloured, so a recall
    // that copied the whole array would wipe the 6.
    colours[9] = 6;
    ASSERT_TRUE(memo.recall(key, block, colours, highest));
    EXPECT_EQ(colours[9], 6);
    memo.clear();
    EXPECT_EQ(memo.size(), 0);
    EXPECT_FALSE(memo.recall(key, block, colours, highest));
}

} // namespace
} // namespace zelt::test
