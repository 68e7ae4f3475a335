/*
 * Checks the small helpers for number parsing, bit arrays, list comparison, sorting and bins. The
 * parsers return a count or a position, with -1 when nothing is found, and write their values
 * through the arguments. The sorting tests seed the shared random generator first, because ties
 * are broken by draws from it; one test also checks that a sort without ties leaves the generator
 * untouched.
 */
#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "framework/shared_helpers.h"
#include "framework/text_helpers.h"

using namespace kest;

TEST(ParseReals, RunsOfSignsPointsAndDigits)
{
    struct Case {
        const char *text;
        int maximum;
        std::vector<long double> expected;
    };
    // A run of signs, points and digits is cut out first and then read as one number. So "1-2" is
    // a single run that reads 1, and "1.2.3" reads 1.2. Runs without a digit, such as "- . --",
    // are skipped and not counted as zeros.
    const Case cases[] = {
        {"x=1.5, y=-2 and 3e", 10, {1.5L, -2.0L, 3.0L}},
        {"1-2", 10, {1.0L}},
        {"- . -- 4", 10, {4.0L}},
        {"1 2 3 4", 2, {1.0L, 2.0L}},
        {"no numbers", 10, {}},
        {"1.2.3", 10, {1.2L}},
    };
    for (const Case &c : cases) {
        // The size of the output is the limit on how many numbers are read, so "1 2 3 4" with room
        // for two stops after 2.
        std::vector<long double> out(static_cast<size_t>(c.maximum), -99.0L);
        const int n = ParseReals(QString::fromLatin1(c.text), out);
        // Must stop the test on a mismatch, because the loop below indexes both vectors up to n.
        ASSERT_EQ(n, static_cast<int>(c.expected.size())) << c.text;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(out[static_cast<size_t>(i)], c.expected[static_cast<size_t>(i)]) << c.text;
    }
}

TEST(ParseReals, ToSemicolonAndNextInt)
{
    std::array<long double, 5> out{};
    int length = -7;
    // Without a semicolon the result is -1 and the length keeps its old value.
    EXPECT_EQ(ParseRealsToSemicolon(QStringLiteral("1 2"), out, length), -1);
    EXPECT_EQ(length, -7);
    EXPECT_EQ(ParseRealsToSemicolon(QStringLiteral("1 2.5;7"), out, length), 2);
    // The length is the number of characters before the semicolon: "1 2.5" has 5.
    EXPECT_EQ(length, 5);
    EXPECT_EQ(out[1], 2.5L);

    int value = -1;
    // The result is the position just after the number: the digits of "ab 123x" stand at 3 to 5,
    // so parsing can go on at 6.
    EXPECT_EQ(ParseNextInt(QStringLiteral("ab 123x"), value), 6);
    EXPECT_EQ(value, 123);
    value = -1;
    EXPECT_EQ(ParseNextInt(QStringLiteral("none"), value), -1);
    EXPECT_EQ(value, -1);
    // Too many digits saturate the value at the 32-bit maximum, but all 20 are still consumed.
    EXPECT_EQ(ParseNextInt(QStringLiteral("99999999999999999999"), value), 20);
    EXPECT_EQ(value, 2147483647);
}

TEST(Bits, Graph6CharactersAndBitArrays)
{
    std::array<int16_t, 6> bits{};
    // A graph6 character carries its code minus 63 as six bits, highest first: '~' is 126 and
    // gives 63, all ones; '@' is 64 and gives 1, the last bit only.
    EXPECT_EQ(DecodeGraph6Char(QLatin1Char('~'), bits), 0);
    EXPECT_EQ(bits, (std::array<int16_t, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(DecodeGraph6Char(QLatin1Char('?'), bits), 0);
    EXPECT_EQ(bits, (std::array<int16_t, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DecodeGraph6Char(QLatin1Char('@'), bits), 0);
    EXPECT_EQ(bits, (std::array<int16_t, 6>{0, 0, 0, 0, 0, 1}));
    bits.fill(7);
    // Blank (32) and 127 lie outside the valid codes 63 to 126. The result is then 6 instead of 0,
    // and the bits are not touched.
    EXPECT_EQ(DecodeGraph6Char(QLatin1Char(' '), bits), 6);
    EXPECT_EQ(DecodeGraph6Char(QChar(127), bits), 6);
    EXPECT_EQ(bits[0], 7);

    std::array<int16_t, 12> arr{};
    IntToBits(0xA5u, 8, arr);
    // The highest bit comes first: 0xA5 is 1010 0101.
    EXPECT_EQ(std::vector<int16_t>(arr.begin(), arr.begin() + 8), (std::vector<int16_t>{1, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(BitsToInt(8, arr), 0xA5u);
    IntToBits(5u, 40, arr);   // clamped to the array
    EXPECT_EQ(BitsToInt(12, arr), 5u);
}

TEST(ContainsAll, MarkersAndOutOfRangeEntriesAreIgnored)
{
    const std::vector<int> first{0, 3, 5, 10000};
    EXPECT_TRUE(ContainsAll(first, std::vector<int>{5, 0, 10000}, 286));
    EXPECT_FALSE(ContainsAll(first, std::vector<int>{5, 1}, 286));
    // Neither -4 nor 400 is in the first list, yet the answer is true, because entries outside the
    // range set by 286 are not looked for.
    EXPECT_TRUE(ContainsAll(first, std::vector<int>{-4, 400}, 286));
    EXPECT_TRUE(ContainsAll(std::vector<int>{}, std::vector<int>{}, 286));
    EXPECT_FALSE(ContainsAll(std::vector<int>{}, std::vector<int>{1}, 286));
}

TEST(SortByKeyRandomTies, SortedWithTiesInVaryingOrderOverSeeds)
{
    std::set<std::vector<int16_t>> orders;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        std::vector<TSortItem> items;
        const int16_t keys[] = {5, 1, 3, 1, 5, 1, 2};
        for (int16_t i = 0; i < 7; ++i) {
            TSortItem item;
            // The companion is the index plus 100, so the loop below can tell whether a swap moved
            // whole items or only keys.
            InitSortItem(item, i, static_cast<int16_t>(100 + i), keys[i]);
            items.push_back(item);
        }
        const bool descending = seed % 2 == 0;
        SortByKeyRandomTies(items, descending);
        std::vector<int16_t> indices;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].companion, items[i].index + 100);
            EXPECT_EQ(items[i].key, keys[items[i].index]);
            if (i > 0) {
                EXPECT_TRUE(descending ? items[i - 1].key >= items[i].key : items[i - 1].key <= items[i].key);
            }
            indices.push_back(items[i].index);
        }
        std::vector<int16_t> sorted = indices;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int16_t>{0, 1, 2, 3, 4, 5, 6}));
        // Only ascending results are collected. Mixing in the descending ones would give different
        // orders even if ties were never shuffled.
        if (!descending)
            orders.insert(indices);
    }
    // Three items share key 1 and two key 5: several orders must turn up.
    EXPECT_GE(orders.size(), 3u);
}

TEST(SortByKeyRandomTies, DistinctKeysGiveTheSelectionSortOrderAndDrawNothing)
{
    // The plain selection sort meets no tie when every key differs: its one order, no draw.
    for (bool descending : {false, true}) {
        std::vector<TSortItem> items;
        // 3001 is prime and does not divide 7919, so the 300 products leave 300 different
        // remainders. Subtracting 1500 keeps the keys within -1500 to 1500, which fits 16 bits.
        for (int16_t i = 0; i < 300; ++i)
            items.push_back({i, static_cast<int16_t>(-i), static_cast<int16_t>((i * 7919) % 3001 - 1500)});
        std::vector<TSortItem> expected = items;
        for (size_t p = 0; p + 1 < expected.size(); ++p) {
            size_t best = p;
            for (size_t q = p + 1; q < expected.size(); ++q)
                if (descending ? expected[q].key > expected[best].key : expected[q].key < expected[best].key)
                    best = q;
            std::swap(expected[p], expected[best]);
        }
        SeedRandom(17);
        // Remembers the first draw after this seed. Getting the same number after the sort proves
        // that the sort drew nothing.
        const int32_t next = RandomDraw();
        SeedRandom(17);
        SortByKeyRandomTies(items, descending);
        EXPECT_EQ(items, expected);
        EXPECT_EQ(RandomDraw(), next);
    }
}

TEST(Bins, AddItemsUntilFull)
{
    TBinList bin;
    InitBin(bin, 12);
    BinAddItem(bin, 5);
    EXPECT_FALSE(bin.full);
    BinAddItem(bin, 7);
    // 12 - 5 - 7 = 0: the bin counts as full when no room is left.
    EXPECT_EQ(bin.room, 0);
    EXPECT_TRUE(bin.full);
    EXPECT_EQ(bin.total, 12);
    EXPECT_EQ(bin.items, (std::vector<int16_t>{5, 7}));
    BinClear(bin);
    EXPECT_TRUE(bin.items.empty());
    // Clearing drops the items but leaves the total at 12.
    EXPECT_EQ(bin.total, 12);
}
