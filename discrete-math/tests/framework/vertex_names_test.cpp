/*
 * Checks the mapping between vertex indices and names in both directions, and the parser that
 * turns typed lists into index groups. Names run through the 26 letters, then the letters with
 * suffixes 0 to 99, then the same series again with a quote mark added. Parsing accepts less than
 * formatting produces: without an explicit limit it stops at index 285. The parser fills a
 * caller's vector, closes each group with a marker and returns the index of the last entry
 * written.
 */
#include <vector>

#include <gtest/gtest.h>

#include "framework/vertex_names.h"

using namespace kest;

namespace {
constexpr int M = GroupEndMarker;
}

TEST(VertexNames, FormatAndSplit)
{
    struct Case {
        int index;
        const char *plain;
        const char *tex;
    };
    // A suffixed name has index 26 + 26 * suffix + letter, so Z_99 is 26 + 2574 + 25 = 2625. A
    // series is thus 2626 long: A' starts at 2626, A'_0 is 26 later, and the double quote starts
    // at 5252.
    const Case cases[] = {
        {0, "A", "A"},          {25, "Z", "Z"},         {26, "A_0", "A_{0}"}, {27, "B_0", "B_{0}"},
        {51, "Z_0", "Z_{0}"},   {285, "Z_9", "Z_{9}"},  {2625, "Z_99", "Z_{99}"},
        {2626, "A'", "A'"},     {2652, "A'_0", "A'_{0}"}, {5252, "A\"", "A\""}, {-1, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FormatVertexName(c.index), QString::fromLatin1(c.plain)) << c.index;
        EXPECT_EQ(FormatVertexNameTeX(c.index), QString::fromLatin1(c.tex)) << c.index;
    }
    TVertexNameParts parts;
    ASSERT_TRUE(SplitVertexName(2652, parts));
    EXPECT_EQ(parts.letter, QStringLiteral("A"));
    EXPECT_EQ(parts.name, QStringLiteral("A'"));
    EXPECT_EQ(parts.suffix, QStringLiteral("0"));
    // A failed split also clears the parts filled by the successful call before it, so no old name
    // is left behind.
    EXPECT_FALSE(SplitVertexName(-5, parts));
    EXPECT_TRUE(parts.name.isEmpty());
}

TEST(VertexNames, ParseListCases)
{
    struct Case {
        const char *text;
        int capacity;
        std::vector<int> entries;   // the entries written; the rest of dest stays the marker
    };
    const Case cases[] = {
        {"a, c-e / b", 10, {0, M, 2, 3, 4, M, 1, M}},
        {"A1", 10, {52, M}},
        {"A0", 10, {26, M}},
        {"a_1", 10, {52, M}},
        {"D-A", 10, {3, 2, 1, 0, M}},
        {"Z-A_0", 10, {25, 26, M}},
        {"A'", 10, {}},                   // quote: group skipped
        {"A', b", 10, {1, M}},
        {"A12", 10, {}},                  // A_12 = 338 lies beyond the slots
        {"A12 B", 10, {1, M}},
        {"Z9 A10", 10, {285, M}},         // 285 is the last slot
        {"A-A12", 10, {0, M}},            // a range to a name beyond the slots adds nothing more
        {"A_123", 10, {}},                // three-digit suffix
        {"A--B", 10, {}},
        {"-A", 10, {}},
        {"A-", 10, {}},
        {"A_", 10, {}},
        {"1", 10, {}},
        {"ЖA", 10, {}},
        {"AB", 10, {0, 1, M}},
        {"A-Z", 5, {0, 1, 2, 3, 4}},      // the limit cuts the list
        {"A B C", 4, {0, M, 1, M}},
        {"", 10, {}},
        {" ,;/ ", 10, {}},
        // Not vertex names: a group must be names that start with a letter.
        {"_3", 10, {}},
        {"_3 B", 10, {1, M}},
        {"A-_3", 10, {}},
        {"A_3_4", 10, {}},
        // A long digit run is refused, not summed into an overflowing number.
        {"A_99999999999999999999", 10, {}},
        {"A99999999999999999999 C", 10, {2, M}},
    };
    for (const Case &c : cases) {
        std::vector<int> dest;
        const int last = ParseVertexList(QString::fromUtf8(c.text), dest, c.capacity);
        // The vector has one slot more than the capacity, and that slot keeps the marker. A list
        // cut by the limit, such as A-Z with capacity 5, therefore still ends properly.
        ASSERT_EQ(dest.size(), static_cast<size_t>(c.capacity) + 1) << c.text;
        EXPECT_EQ(last, static_cast<int>(c.entries.size()) - 1) << c.text;
        std::vector<int> got(dest.begin(), dest.begin() + static_cast<long>(c.entries.size()));
        EXPECT_EQ(got, c.entries) << c.text;
        EXPECT_EQ(dest.back(), M) << c.text;
    }
}

TEST(VertexNames, ParseListHonoursAGivenHighestIndex)
{
    std::vector<int> dest;
    EXPECT_EQ(ParseVertexList(QStringLiteral("A-D"), dest, 40, 3), 4);
    EXPECT_EQ(std::vector<int>(dest.begin(), dest.begin() + 5), (std::vector<int>{0, 1, 2, 3, M}));
    // A range whose end is too high isn't shortened to the highest index: only its start, already
    // written, remains.
    EXPECT_EQ(ParseVertexList(QStringLiteral("A-Z"), dest, 40, 3), 1);
    EXPECT_EQ(std::vector<int>(dest.begin(), dest.begin() + 2), (std::vector<int>{0, M}));
    EXPECT_EQ(ParseVertexList(QStringLiteral("A"), dest, 0), -1);
    EXPECT_EQ(dest, std::vector<int>{M});
}

TEST(VertexNames, ParseSingleName)
{
    EXPECT_EQ(ParseVertexName(QStringLiteral("A")), 0);
    EXPECT_EQ(ParseVertexName(QStringLiteral("b")), 1);
    EXPECT_EQ(ParseVertexName(QStringLiteral("z9")), 285);
    // Given a range, the single-name parser returns its first name.
    EXPECT_EQ(ParseVertexName(QStringLiteral("C-E")), 2);
    EXPECT_EQ(ParseVertexName(QStringLiteral("A12")), -1);
    EXPECT_EQ(ParseVertexName(QStringLiteral("A'")), -1);
    EXPECT_EQ(ParseVertexName(QString()), -1);
    EXPECT_EQ(ParseVertexName(QStringLiteral("_3")), -1);
    EXPECT_EQ(ParseVertexName(QStringLiteral("_0")), -1);
    // The suffix is 2 to the power 32, which would wrap to 0 in 32 bits and pass as A_0.
    EXPECT_EQ(ParseVertexName(QStringLiteral("A_4294967296")), -1);
    for (int i = 0; i <= MaxVertexIndex; ++i)
        EXPECT_EQ(ParseVertexName(FormatVertexName(i)), i) << i;
}
