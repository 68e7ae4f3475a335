/*
 * Checks the conversions between numbers and text, and some small arithmetic helpers, against
 * fixed results. The conversion tests walk tables, so a new case is one more row, and a trace or a
 * streamed message names the row that fails. One test changes the numeric locale of the whole
 * process and has to put it back, because later tests in the same run would share it.
 */
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <limits>

namespace zelt {
namespace {

struct RealToStrCase {
    int decimals;
    double value;
    const char *text;
};

TEST(NumberText, RealToStr)
{
    // The decimals are an upper limit: 3.0 with 2 gives "3", not "3.00". -0.001 rounds to zero and
    // must lose its sign as well. 1e38 has no exact double, so its row expects the short digits
    // filled up with zeros, without an exponent.
    const RealToStrCase cases[] = {
        {2, 3.0, "3"},
        {2, -1.5, "-1.5"},
        {2, 100.0, "100"},
        {4, 0.25, "0.25"},
        {2, 0.125, "0.13"},   // exact tie: away from zero
        {2, -0.125, "-0.13"}, // likewise below zero
        {2, 1.005, "1"},      // 1.00499999... is no tie
        {0, 2.5, "3"},
        {2, 9.999, "10"},
        {4, 1.0 / 3.0, "0.3333"},
        {2, -0.001, "0"},
        {2, 0.0, "0"},
        {2, 1e38, "100000000000000000000000000000000000000"},
        {2, 123456.789, "123456.79"},
    };
    for (const RealToStrCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimals << ", " << c.value);
        EXPECT_EQ(RealToStr(c.decimals, c.value), QString::fromLatin1(c.text));
    }
}

TEST(NumberText, TrimNumberText)
{
    // The text is changed in place. Only zeros behind a decimal point go, so "100" keeps its own,
    // and a point left with nothing after it goes too.
    const std::pair<const char *, const char *> cases[] = {
        {"  1.5000", "1.5"}, {"2.00", "2"}, {"100", "100"}, {"", ""}, {"0.", "0"}, {"-3.10", "-3.1"},
    };
    for (const auto &[in, out] : cases) {
        QString text = QString::fromLatin1(in);
        TrimNumberText(text);
        EXPECT_EQ(text, QString::fromLatin1(out)) << in;
    }
}

struct StrToRealCase {
    const char *text;
    bool number;
    double value;
};

TEST(NumberText, StrToRealAcceptsOnlyPlainNumbers)
{
    // -1 is the answer for refused text but also the value of "-1", so the flag is what tells them
    // apart. Too small a number is accepted as 0, while one too large is refused.
    const StrToRealCase cases[] = {
        {"1.5", true, 1.5},  {"-1", true, -1.0},  {"+2", true, 2.0},     {"1e3", true, 1000.0},
        {"2.5E-1", true, 0.25}, {".5", true, 0.5}, {"5.", true, 5.0},     {"1e-400", true, 0.0},
        {"abc", false, -1},  {"", false, -1},     {" 5", false, -1},     {"5 ", false, -1},
        {"1e400", false, -1}, {"inf", false, -1}, {"nan", false, -1},    {"0x10", false, -1},
        {"1,5", false, -1},  {"1e", false, -1},   {"-", false, -1},      {".", false, -1},
        {"١", false, -1},
    };
    for (const StrToRealCase &c : cases) {
        SCOPED_TRACE(c.text);
        // The last row is a digit outside ASCII, so the bytes have to be decoded as UTF-8 to
        // arrive as one character.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsNumberText(text), c.number);
        EXPECT_EQ(StrToReal(text), c.value);
    }
}

TEST(NumberText, NumbersIgnoreTheUserLocale)
{
    const char *old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string saved = old ? old : "C";
    // The destructor restores the locale on every way out, including the early return of a failed
    // ASSERT.
    struct Restore {
        const std::string &locale;
        ~Restore() { std::setlocale(LC_NUMERIC, locale.c_str()); }
    } restore{saved};
    // The users' own locale writes numbers with a decimal comma (scripts/install-deps.sh installs it).
    ASSERT_NE(std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"), nullptr)
        << "the locale ru_RU.UTF-8 cannot be set: run scripts/install-deps.sh to install it";
    // Without a decimal comma in force the two checks below would pass without proving anything.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(StrToReal(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(RealToStr(2, 1.5), QStringLiteral("1.5"));
}

TEST(NumberText, IsValidNumber)
{
    // Blanks around the number are fine here, though StrToReal refuses them; the flag says whether
    // negative numbers are allowed.
    EXPECT_TRUE(IsValidNumber(QStringLiteral(" 5 "), false));
    EXPECT_FALSE(IsValidNumber(QStringLiteral("-5"), false));
    EXPECT_TRUE(IsValidNumber(QStringLiteral("-5"), true));
    EXPECT_FALSE(IsValidNumber(QString(), true));
    EXPECT_FALSE(IsValidNumber(QStringLiteral("   "), true));
    EXPECT_FALSE(IsValidNumber(QStringLiteral("5x"), true));
}

TEST(NumberText, PaddingAndBlanks)
{
    EXPECT_EQ(PadLeft(QStringLiteral("abc"), 2), QStringLiteral("abc"));
    EXPECT_EQ(PadLeft(QStringLiteral("7"), 3), QStringLiteral("  7"));
    EXPECT_EQ(PadRight(QStringLiteral("7"), 3), QStringLiteral("7  "));
    QString text = QStringLiteral("  a   b ");
    CompactSpaces(text);
    EXPECT_EQ(text, QStringLiteral("a b"));
}

TEST(NumberText, ArithmeticHelpers)
{
    // SignNonZero counts zero as positive, while SignInt has a separate answer for it.
    EXPECT_EQ(SignNonZero(0.0), 1);
    EXPECT_EQ(SignNonZero(-0.5), -1);
    EXPECT_EQ(SignInt(0), 0);
    EXPECT_EQ(SignInt(-7), -1);
    EXPECT_EQ(RealMin(2.0, 1.0), 1.0);
    // Ties go to the even neighbour, so 2.5 gives 2 here although RealToStr writes it as "3".
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<int>::max());
}

} // namespace
} // namespace zelt
