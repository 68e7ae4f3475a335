/*
 * Checks how CTitleGraf turns a slot number into a vertex name, for numbers, letters and manual
 * names. A parameterised table feeds one start value and one slot per case through the matching
 * generator and compares the resulting text. The separate tests cover what the table can't show:
 * distinctness over all slots, when SetTitle takes effect, what Assign carries over, and how
 * Equals differs from comparing texts.
 */
#include "model/vertex_naming.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tavmap;

namespace {

// One row of the table. Slots count from 1, so slot s holds the start value moved on by s - 1.
struct NameCase {
    const char *what;
    TitleKind kind;
    int start; // first number, or first letter code
    // Read for letter rows alone; the number rows pass false as a filler.
    bool isBig;
    int slot;
    const char *name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.what;
}

class NamingTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamingTable, SlotGetsItsName)
{
    const NameCase &c = GetParam();
    CTitleGraf t;
    t.SetTitleType(c.kind);
    // start has two meanings, so the kind decides which generator receives it.
    if (c.kind == TitleKind::Numbers)
        t.SetNumbers(c.start);
    else
        t.SetLetters(c.start, c.isBig);
    EXPECT_EQ(t.GetTitle(c.slot), QString::fromLatin1(c.name)) << c.what;
}

// Letter names are base 26 with A as zero, so the name after Z is BA, not AA. Slot 40 from A is
// offset 39 = 1 * 26 + 13, giving B and N; slot 255 is 254 = 9 * 26 + 20, giving J and U. A later
// start shifts the offset: slot 25 from c is 2 + 24 = 26, giving ba. The number case near 2^31
// needs 2147483647 + 254, which does not fit an int. Test names use the index because the labels
// contain blanks and commas, which GoogleTest refuses in names.
INSTANTIATE_TEST_SUITE_P(
    Names, NamingTable,
    ::testing::Values(NameCase{"from 0, first", TitleKind::Numbers, 0, false, 1, "0"},
                      NameCase{"from 0, last", TitleKind::Numbers, 0, false, 255, "254"},
                      NameCase{"from -3", TitleKind::Numbers, -3, false, 1, "-3"},
                      NameCase{"from -3, crossing zero", TitleKind::Numbers, -3, false, 5, "1"},
                      NameCase{"no overflow near 2^31", TitleKind::Numbers, 2147483647, false, 255, "2147483901"},
                      NameCase{"A slot 1", TitleKind::Letters, 'A', true, 1, "A"},
                      NameCase{"A slot 26", TitleKind::Letters, 'A', true, 26, "Z"},
                      NameCase{"A slot 27", TitleKind::Letters, 'A', true, 27, "BA"},
                      NameCase{"A slot 40", TitleKind::Letters, 'A', true, 40, "BN"},
                      NameCase{"A slot 66", TitleKind::Letters, 'A', true, 66, "CN"},
                      NameCase{"A slot 255", TitleKind::Letters, 'A', true, 255, "JU"},
                      NameCase{"c slot 1", TitleKind::Letters, 'c', false, 1, "c"},
                      NameCase{"c slot 24", TitleKind::Letters, 'c', false, 24, "z"},
                      NameCase{"c slot 25", TitleKind::Letters, 'c', false, 25, "ba"},
                      NameCase{"C starts at C", TitleKind::Letters, 'C', true, 1, "C"},
                      NameCase{"letter above its case clamps to Z", TitleKind::Letters, 200, true, 1, "Z"},
                      NameCase{"letter below its case clamps to a", TitleKind::Letters, 65, false, 1, "a"}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return "case" + std::to_string(info.index); });

// Starting at Z makes the names switch to two letters at slot 2. The set drops duplicates, so a
// repeated name would leave it smaller than kMaxVertices.
TEST(Naming, LetterNamesAreDistinct)
{
    CTitleGraf t;
    t.SetLetters('Z', true);
    QSet<QString> seen;
    for (int s = 1; s <= kMaxVertices; ++s)
        seen.insert(t.GetTitle(s));
    EXPECT_EQ(seen.size(), kMaxVertices);
    EXPECT_EQ(t.GetBeginLetter(), 'Z');
}

// With generated names SetTitle leaves slot 3 as it was; the same call takes effect once the kind
// is Manual. ClearTitle then leaves an empty name rather than a number.
TEST(Naming, SetTitleOnlyForManualNames)
{
    CTitleGraf t;
    t.SetNumbers(1);
    t.SetTitle(3, QStringLiteral("Москва"));
    EXPECT_EQ(t.GetTitle(3), QStringLiteral("3"));
    t.SetTitleType(TitleKind::Manual);
    t.SetTitle(3, QStringLiteral("Москва"));
    EXPECT_EQ(t.GetTitle(3), QStringLiteral("Москва"));
    t.ClearTitle(3);
    EXPECT_TRUE(t.GetTitle(3).isEmpty());
}

// Equals is true after Assign in both directions, but regenerating identical texts breaks it. Code
// that wants to know whether two graphs show the same names must compare the titles themselves.
TEST(Naming, IdentityEqualityFollowsCopiesNotTexts)
{
    CTitleGraf a;
    a.SetNumbers(1);
    CTitleGraf b;
    b.Assign(a);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_TRUE(b.Equals(a));

    b.SetNumbers(1); // same texts, regenerated
    EXPECT_EQ(a.GetTitle(7), b.GetTitle(7));
    EXPECT_FALSE(a.Equals(b));

    // Assigning again restores equality, so the kind is the one difference left for the last
    // check.
    b.Assign(a);
    b.SetTitleType(TitleKind::Letters);
    EXPECT_FALSE(a.Equals(b)) << "the kind is compared";
}

// After Assign the names and the start values of the target may disagree: b shows C in slot 1
// while still reporting its own number 10 and letter 0.
TEST(Naming, AssignCopiesKindAndNamesNotStartValues)
{
    CTitleGraf a;
    a.SetTitleType(TitleKind::Letters);
    a.SetLetters('C', true);
    CTitleGraf b;
    b.SetNumbers(10);
    b.Assign(a);
    EXPECT_EQ(b.GetTitleType(), TitleKind::Letters);
    EXPECT_EQ(b.GetTitle(1), QStringLiteral("C"));
    EXPECT_EQ(b.GetBeginNumber(), 10);
    EXPECT_EQ(b.GetBeginLetter(), 0);
}

// Unknown codes, negative ones included, fall back to Numbers instead of failing.
TEST(Naming, KindCodesOutsideTheTableReadAsNumbers)
{
    EXPECT_EQ(TitleKindFromCode(1), TitleKind::Letters);
    EXPECT_EQ(TitleKindFromCode(2), TitleKind::Manual);
    EXPECT_EQ(TitleKindFromCode(7), TitleKind::Numbers);
    EXPECT_EQ(TitleKindFromCode(-1), TitleKind::Numbers);
}

} // namespace
