// The comma text of descriptions and macros.

#include "editor/comma_text.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

// Checks the conversion between a list of lines and one comma-separated text in both directions,
// and the splitting of memo text at line breaks. An empty list gives an empty text, while a list
// with one empty line gives a pair of quotes, so the two stay distinct.
TEST(CommaTextTest, QuotesOnlyWhatNeedsItAndDoublesInnerQuotes)
{
    const std::pair<QStringList, const char *> cases[] = {
        {{}, ""},
        {{QStringLiteral("abc")}, "abc"},
        {{QStringLiteral("a"), QStringLiteral("b")}, "a,b"},
        {{QString()}, "\"\""},
        {{QStringLiteral("a b")}, "\"a b\""},
        {{QStringLiteral("a,b")}, "\"a,b\""},
        {{QStringLiteral("say \"hi\"")}, "\"say \"\"hi\"\"\""},
        {{QStringLiteral("tab\there")}, "\"tab\there\""},
        {{QStringLiteral("x"), QString(), QStringLiteral("y")}, "x,\"\",y"},
    };
    for (const auto &[lines, text] : cases) {
        EXPECT_EQ(ToCommaText(lines), QString::fromUtf8(text)) << text;
        EXPECT_EQ(FromCommaText(QString::fromUtf8(text)), lines) << text;
    }
}

// A line of two quote characters is the hardest case: each is doubled and the whole is enclosed,
// making six quotes in a row.
TEST(CommaTextTest, RoundTripsAwkwardLines)
{
    const QStringList lines{QStringLiteral("Москва, Тверская \"1\""), QString(), QStringLiteral("  lead"),
                            QStringLiteral("trail  "), QStringLiteral(","), QStringLiteral("\"\""),
                            QStringLiteral("plain")};
    EXPECT_EQ(FromCommaText(ToCommaText(lines)), lines);
}

TEST(CommaTextTest, ReadsUnquotedPartsAsTheyStandAndSplitsOnlyOutsideQuotes)
{
    // The writer would quote "a b", but the reader also takes it bare.
    EXPECT_EQ(FromCommaText(QStringLiteral("a b,\"c,d\",e")),
              (QStringList{QStringLiteral("a b"), QStringLiteral("c,d"), QStringLiteral("e")}));
    // A trailing comma still opens a part, so an empty last line results.
    EXPECT_EQ(FromCommaText(QStringLiteral("a,")), (QStringList{QStringLiteral("a"), QString()}));
    // An unclosed quote runs to the end of the text.
    EXPECT_EQ(FromCommaText(QStringLiteral("\"a,b")), QStringList{QStringLiteral("a,b")});
}

TEST(CommaTextTest, MemoTextSplitsIntoLines)
{
    // No text means no lines, not one empty line.
    EXPECT_TRUE(MemoLines(QString()).isEmpty());
    EXPECT_EQ(MemoLines(QStringLiteral("a\n\nb")), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_EQ(MemoText(MemoLines(QStringLiteral("a\n\nb"))), QStringLiteral("a\n\nb"));
}

} // namespace
} // namespace zelt
