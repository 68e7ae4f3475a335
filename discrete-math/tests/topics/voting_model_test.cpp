/*
 * Tests the voting model in memory: random filling, row sorting, Cyrillic comparison, deleting
 * rows and lowering the block count. Blocks live in numbered slots, and order maps displayed rows
 * to them, so SortRows has to run before a test refers to rows. After such changes the tests
 * expect a quota of half the total, rounded down, plus 1, and no pair if one of its members is
 * gone.
 */
#include <gtest/gtest.h>

#include "framework/cyrillic_compare.h"
#include "framework/text_helpers.h"
#include "topics/voting_model.h"
#include "voting_test_support.h"

using namespace kest;
using kest::test::MakeGame;

namespace {

std::vector<int> Order(const VotingModel &m)
{
    return std::vector<int>(m.order.begin(), m.order.begin() + m.blockCount);
}

}  // namespace

TEST(VotingModel, NewRandomBlocksNamesWeightsAndQuota)
{
    SeedRandom(5);
    VotingModel m;
    NewRandomBlocks(m, 10);
    EXPECT_EQ(m.names[0], QString::fromUtf8(" название01"));
    EXPECT_EQ(m.names[98], QString::fromUtf8(" название99"));
    long double total = 0;
    // All 99 slots get a weight, but the total and the quota take in just the first 10, the blocks
    // in use.
    for (int b = 0; b < MaxBlocks; ++b) {
        EXPECT_GE(m.weight(b), 5);
        EXPECT_LE(m.weight(b), 50);
        if (b < 10)
            total += m.weight(b);
    }
    EXPECT_EQ(m.totalWeight(), total);
    EXPECT_EQ(m.quota, int64_t(total) / 2 + 1);
    EXPECT_EQ(m.table[TotalsRow][ColWeightPercent], 100);
    EXPECT_EQ(m.table[TotalsRow][ColShare], 100);
    EXPECT_FALSE(m.pair.isSet());
    EXPECT_FALSE(m.resultsValid);

    m.randomMin = 7;
    m.randomMax = 7;
    NewRandomBlocks(m, 3);
    EXPECT_EQ(m.weight(50), 7);
    EXPECT_EQ(m.quota, 11);   // T = 21
}

TEST(VotingModel, RandomRangeUpToTheLargestIntDoesNotWrap)
{
    VotingModel m;
    m.randomMin = 1;
    m.randomMax = 2147483647;
    NewRandomBlocks(m, 99);
    for (int b = 0; b < MaxBlocks; ++b)
        EXPECT_GE(m.weight(b), 1);
    EXPECT_GT(m.quota, 2147483647);   // the quota of 99 big weights needs 64 bits
}

TEST(VotingModel, SortTiesAscendingKeepFirstDescendingTakeLast)
{
    VotingModel m = MakeGame({5, 3, 5, 1, 3}, 9);
    m.sortColumn = ColWeight;
    m.ascending = true;
    SortRows(m);
    EXPECT_EQ(Order(m), (std::vector<int>{3, 1, 4, 0, 2}));
    // Descending gives the exact reverse of the ascending order, so blocks of equal weight swap
    // places too.
    m.ascending = false;
    SortRows(m);
    EXPECT_EQ(Order(m), (std::vector<int>{2, 0, 4, 1, 3}));

    m.names[0] = QString::fromUtf8("Ёж");
    m.names[1] = QString::fromUtf8("ель");
    m.names[2] = QString::fromUtf8("Жук");
    m.names[3] = QString::fromUtf8("аист");
    m.names[4] = QString::fromUtf8(" Яблоко");
    m.sortColumn = SortByName;
    m.ascending = true;
    SortRows(m);
    // The leading blank puts block 4 first, and Ё sorts between е and Ж although its code point
    // lies outside the run from А to я.
    EXPECT_EQ(Order(m), (std::vector<int>{4, 3, 1, 0, 2}));
}

TEST(VotingModel, CompareCyrillicRules)
{
    EXPECT_LT(CompareCyrillic(QString::fromUtf8("Е"), QString::fromUtf8("Ё"), false), 0);
    EXPECT_LT(CompareCyrillic(QString::fromUtf8("ё"), QString::fromUtf8("Ж"), false), 0);
    EXPECT_EQ(CompareCyrillic(QString::fromUtf8("абв"), QString::fromUtf8("АБВ"), false), 0);
    EXPECT_NE(CompareCyrillic(QString::fromUtf8("абв"), QString::fromUtf8("АБВ"), true), 0);
    EXPECT_EQ(CompareCyrillic(QStringLiteral("x1"), QStringLiteral("y2"), false), 0);   // Latin skipped
    EXPECT_LT(CompareCyrillic(QStringLiteral(" b"), QStringLiteral("ab"), false), 0);  // blank first
    EXPECT_LT(CompareCyrillic(QString::fromUtf8("Аб"), QString::fromUtf8("Абв"), false), 0);
}

TEST(VotingModel, DeleteRowsRenamesFreeSlotsAndRemapsThePair)
{
    VotingModel m = MakeGame({10, 20, 30, 40, 50}, 80, {1, 4});
    m.sortColumn = ColWeight;
    m.ascending = false;   // shown: 4, 3, 2, 1, 0
    SortRows(m);
    m.names[4] = QStringLiteral("E");
    // Rows count from 1 in displayed order. The remaining blocks close up: block 4 moves to slot
    // 2, so the pair (1, 4) becomes (1, 2). The new total is 10 + 20 + 50 = 80, which gives the
    // quota 80 / 2 + 1 = 41.
    DeleteRows(m, 2, 3);   // blocks 3 and 2 go
    ASSERT_EQ(m.blockCount, 3);
    EXPECT_EQ(m.weight(0), 10);
    EXPECT_EQ(m.weight(1), 20);
    EXPECT_EQ(m.weight(2), 50);
    EXPECT_EQ(m.names[2], QStringLiteral("E"));
    EXPECT_EQ(m.names[3], QString::fromUtf8(" название 4"));
    EXPECT_EQ(m.weight(3), 5000);
    EXPECT_EQ(m.pair, (BlockPair{1, 2}));
    EXPECT_EQ(m.quota, 41);
    EXPECT_FALSE(m.resultsValid);

    DeleteRows(m, 1, 1);   // block 2 (weight 50, shown first) goes with the pair
    EXPECT_EQ(m.blockCount, 2);
    EXPECT_FALSE(m.pair.isSet());
}

TEST(VotingModel, LoweringTheCountBelowAPairMemberClearsIt)
{
    VotingModel m = MakeGame(std::vector<long double>(12, 1), 7, {2, 11});
    // With 11 blocks the indices run from 0 to 10, so member 11 drops out. Below, 3 is the last
    // index of 4 blocks and that pair stays.
    SetBlockCount(m, 11);
    EXPECT_FALSE(m.pair.isSet());
    m.pair = {0, 3};
    SetBlockCount(m, 4);
    EXPECT_EQ(m.pair, (BlockPair{0, 3}));
    EXPECT_EQ(m.quota, 3);
}
