/*
 * Checks the number and text helpers: rounding, formatting, parsing, random draws, the greatest
 * common divisor, string editing and the delay. Formatting and parsing must give the same result
 * under any user locale, so one test runs them with a decimal comma. Some state is shared by the
 * whole process, namely the locale, the random seed and the delay unit. The tests of the locale
 * and the delay unit put the old value back, and the random test seeds the generator itself.
 */
#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "framework/text_helpers.h"

using namespace kest;

TEST(RoundToInt, HalvesRoundTowardZeroAndLargeValuesSaturate)
{
    struct Case {
        long double x;
        int32_t expected;
    };
    // Exact halves go toward zero and anything beyond goes to the nearer number: 2.5 gives 2, 2.51
    // gives 3. The limits are symmetric, so large negative values stop at -2147483647 and not one
    // lower. NaN of either sign gives 0.
    const Case cases[] = {
        {2.5L, 2},          {2.51L, 3},          {-2.5L, -2},          {-2.51L, -3},      {0.0L, 0},
        {0.49L, 0},         {-0.6L, -1},         {3e9L, 2147483647},   {-3e9L, -2147483647},
        {2147483647.0L, 2147483647},             {1e4000L, 2147483647}, {-1e4000L, -2147483647},
        {std::numeric_limits<long double>::infinity(), 2147483647},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
        {-std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundToInt(c.x), c.expected) << static_cast<double>(c.x);
}

TEST(RoundToUInt, NegativeAndNaNGiveZeroLargeSaturates)
{
    EXPECT_EQ(RoundToUInt(-0.2L), 0u);
    EXPECT_EQ(RoundToUInt(4.6L), 5u);
    // Halves go down here as well, while 4.6 goes up to 5. Values above 4294967295 stop there.
    EXPECT_EQ(RoundToUInt(4.5L), 4u);
    EXPECT_EQ(RoundToUInt(5e9L), 4294967295u);
    EXPECT_EQ(RoundToUInt(std::numeric_limits<long double>::quiet_NaN()), 0u);
}

TEST(FormatFixed, PrintfLikeFieldsWithAPoint)
{
    EXPECT_EQ(FormatFixed(3.14159L, 7, 2), QStringLiteral("   3.14"));
    EXPECT_EQ(FormatFixed(-3.14159L, 7, 3), QStringLiteral(" -3.142"));
    // The width is a minimum: a longer number is written in full, never cut to 3 characters.
    EXPECT_EQ(FormatFixed(12345.5L, 3, 1), QStringLiteral("12345.5"));
    EXPECT_EQ(FormatFixed(2.0L, 0, 0), QStringLiteral("2"));
    EXPECT_EQ(FormatFixed(1e20L, 1, 0), QStringLiteral("100000000000000000000"));
    // The largest 80-bit long double has 4933 digits before the point; the point and two decimals
    // make the other 3. The text must not be cut by a buffer of fixed size.
    EXPECT_EQ(FormatFixed(std::numeric_limits<long double>::max(), 0, 2).size(), 4933 + 3);
}

// The user's locale must not change numbers in texts and files.
TEST(FormatFixed, DecimalCommaLocaleStillWritesAPoint)
{
    // Copied into a string because the pointer returned by setlocale may become invalid at the
    // next call.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // The users' own locale, installed by scripts/install-deps.sh.
    const bool set = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    const bool comma = set && std::localeconv()->decimal_point[0] == ',';
    if (!comma) {
        // FAIL leaves the test at once, so the old locale has to be restored before it.
        std::setlocale(LC_ALL, saved.c_str());
        FAIL() << "the decimal-comma locale ru_RU.UTF-8 cannot be set: run scripts/install-deps.sh";
    }
    // Both conversions run under the comma locale and their results are kept, so the locale is
    // already restored when they are checked.
    const QString text = FormatFixed(3.14159L, 7, 2);
    const long double back = TextToReal(QStringLiteral("2.75"));
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, QStringLiteral("   3.14"));
    EXPECT_EQ(back, 2.75L);
}

TEST(TextToReal, BehavesLikeStrtoldInTheCLocale)
{
    struct Case {
        const char *text;
        long double expected;
    };
    // Reading stops at the first character that does not fit: "3e" has no exponent digits and
    // gives 3, "1-2" gives 1. Text that does not start with a number gives 0.
    const Case cases[] = {
        {"1.5", 1.5L}, {"  -2", -2.0L}, {"+7.25x", 7.25L}, {"3e", 3.0L}, {"1-2", 1.0L},
        {"abc", 0.0L}, {"", 0.0L},      {"--3", 0.0L},     {".5", 0.5L}, {"1e-2", 0.01L},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextToReal(QString::fromLatin1(c.text)), c.expected) << c.text;
    // Too large a number becomes infinite, too small a one becomes 0; neither is reported as an
    // error.
    EXPECT_TRUE(std::isinf(TextToReal(QStringLiteral("1e99999"))));
    EXPECT_EQ(TextToReal(QStringLiteral("1e-99999")), 0.0L);
}

TEST(MathConstants, InitialisedAtStartUp)
{
    InitMathConstants();
    EXPECT_NEAR(BigValue, 1.7392749415205e18, 1e6);
    EXPECT_NEAR(static_cast<double>(Ln10), 2.302585092994046, 1e-15);
    EXPECT_GT(ExpTiny, 0.0L);
    // These bounds lie far outside the range of a double, so the constants need the wider exponent
    // of an 80-bit long double.
    EXPECT_LT(ExpTiny, 1e-2000L);
    EXPECT_GT(ExpHuge, 1e2000L);
    EXPECT_EQ(UnitRecord[0], 1.0L);
    EXPECT_EQ(UnitRecord[5], 0.0L);
}

TEST(RandomSource, SeededSequencesRepeatAndStayInRange)
{
    SeedRandom(42);
    std::vector<int32_t> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(RandomDraw());
    // The same seed must restart the same sequence, which other tests rely on to predict random
    // results.
    SeedRandom(42);
    for (int i = 0; i < 100; ++i) {
        const int32_t r = RandomDraw();
        EXPECT_EQ(r, first[static_cast<size_t>(i)]);
        EXPECT_GE(r, 0);
    }
    for (int i = 0; i < 1000; ++i) {
        const long double v = RandomBetween(2.0L, 3.0L);
        // Both ends are excluded, so a result equal to 2 or 3 would fail.
        EXPECT_GT(v, 2.0L);
        EXPECT_LT(v, 3.0L);
        EXPECT_GE(RandomMod(50), 0);
        EXPECT_LT(RandomMod(50), 50);
    }
    // A modulus of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(RandomMod(0), 0);
}

TEST(Gcd, EuclidWithTruncatingRemainders)
{
    EXPECT_EQ(Gcd(12, 18), 6);
    EXPECT_EQ(Gcd(7, 0), 7);
    EXPECT_EQ(Gcd(0, 0), 0);
    EXPECT_EQ(Gcd(-12, 18), 6);
    // The sign comes from the remainders: 12 % -18 is 12, then -18 % 12 is -6, then 12 % -6 is 0,
    // which leaves -6. Callers cannot count on a positive result.
    EXPECT_EQ(Gcd(12, -18), -6);
    // The remainder of INT32_MIN by -1 overflows in plain C++ and may stop the program, so this
    // pair has to be handled.
    EXPECT_EQ(Gcd(INT32_MIN, -1), -1);
}

TEST(TextBuilders, PadCutAndEdit)
{
    EXPECT_EQ(StrPadLeft(5, QStringLiteral("7"), QLatin1Char('0')), QStringLiteral("00007"));
    // The width is exact, not a minimum: longer text is cut to its first characters, and a
    // negative width gives an empty text.
    EXPECT_EQ(StrPadLeft(2, QStringLiteral("12345"), QLatin1Char(' ')), QStringLiteral("12"));
    EXPECT_EQ(StrPadRight(4, QStringLiteral("ab"), QLatin1Char('.')), QStringLiteral("ab.."));
    EXPECT_EQ(StrPadRight(-3, QStringLiteral("ab"), QLatin1Char('.')), QString());

    QString s = QStringLiteral("a-b-c");
    ReplaceHyphens(s, QLatin1Char('+'));
    EXPECT_EQ(s, QStringLiteral("a+b+c"));
    RemoveChar(s, QLatin1Char('+'));
    EXPECT_EQ(s, QStringLiteral("abc"));
    EXPECT_EQ(BlanksToHyphens(QStringLiteral("a b  c")), QStringLiteral("a-b--c"));

    QString path;
    // An empty path stays empty, because a lone backslash would mean the root folder.
    AppendBackslash(path);
    EXPECT_TRUE(path.isEmpty());
    path = QStringLiteral("C:\\dir");
    AppendBackslash(path);
    // The second call must add nothing, since the path already ends in a backslash.
    AppendBackslash(path);
    EXPECT_EQ(path, QStringLiteral("C:\\dir\\"));

    QString built;
    // An empty part adds nothing and does not end the list.
    AppendStrings(built, {QStringLiteral("слайд #"), QString(), QStringLiteral(" 3"), QStringLiteral("/10")});
    EXPECT_EQ(built, QStringLiteral("слайд # 3/10"));
    AppendCharLine(built, 3, QLatin1Char('-'));
    EXPECT_TRUE(built.endsWith(QStringLiteral("---\r\n")));
}

TEST(FileNamePart, DropsFolderAndOptionallyExtension)
{
    // A backslash, a slash and a drive colon all end the folder part, so "C:x.hor" gives "x".
    EXPECT_EQ(FileNamePart(QStringLiteral("C:\\a\\b.gra"), false), QStringLiteral("b.gra"));
    EXPECT_EQ(FileNamePart(QStringLiteral("/home/u/a/b.gra"), true), QStringLiteral("b"));
    EXPECT_EQ(FileNamePart(QStringLiteral("C:x.hor"), true), QStringLiteral("x"));
    EXPECT_EQ(FileNamePart(QStringLiteral("plain"), true), QStringLiteral("plain"));
}

// Counts passes of the event loop: a queued call that queues itself again each time it runs.
struct EventPasses {
    int count = 0;
    void queue()
    {
        // The call is queued on the application object, so one must exist before this runs. The
        // lambda holds a pointer to this counter, which must therefore outlive any event loop pass
        // that can run it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                ++count;
                queue();
            },
            Qt::QueuedConnection);
    }
};

TEST(Delay, ZeroUnitReturnsAtOnceAndNegativeDoesNothing)
{
    // QCoreApplication keeps references to argc and argv, so they are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "delay_test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // The unit is shared by the whole process and is put back at the end for the tests that
    // follow.
    const int saved = DelayUnitMicroseconds();

    // A negative count does nothing at all, not even pass events on, whatever the unit.
    SetDelayUnitMicroseconds(1000000);
    EventPasses passes;
    passes.queue();
    Delay(-1);
    EXPECT_EQ(passes.count, 0);

    // With a zero unit the events waiting are passed on once, and the call returns: no loop of 500.
    SetDelayUnitMicroseconds(0);
    EXPECT_EQ(DelayUnitMicroseconds(), 0);
    Delay(500);
    // The call queued before Delay(-1) is still waiting, so at least one pass must be counted. It
    // queues itself again and may run a second time, but a loop of 500 would count far more than
    // 2.
    EXPECT_GE(passes.count, 1);
    EXPECT_LE(passes.count, 2);

    // The unit never goes below zero.
    SetDelayUnitMicroseconds(-5);
    EXPECT_EQ(DelayUnitMicroseconds(), 0);
    SetDelayUnitMicroseconds(saved);
}

TEST(TextBuilders, SmallerHelpers)
{
    QString t = QStringLiteral("   a b ");
    // Only the blanks in front go; the one at the end stays.
    TrimLeadingBlanks(t);
    EXPECT_EQ(t, QStringLiteral("a b "));
    EXPECT_EQ(ExtensionText(QStringLiteral("x.gra")), QStringLiteral("GRA"));
    // The extension comes back in capitals, but a name with two points gives no extension at all.
    EXPECT_EQ(ExtensionText(QStringLiteral("x.tar.gz")), QString());
    EXPECT_EQ(ExtensionText(QStringLiteral("x")), QString());
    // The point in the folder name "a.b" must not be taken for the start of the extension.
    EXPECT_EQ(ReplaceExtension(QStringLiteral("a.b/c.gra"), QStringLiteral("tex")), QStringLiteral("a.b/c.tex"));
    EXPECT_EQ(ReplaceExtension(QStringLiteral("c"), QStringLiteral("tex")), QStringLiteral("c.tex"));
    const auto f = SplitCommaFields(QStringLiteral("1,,x,4,5,6,7"));
    EXPECT_EQ(f[0], QStringLiteral("1"));
    EXPECT_TRUE(f[1].isEmpty());
    EXPECT_EQ(f[5], QStringLiteral("6"));
    // Fields that the text does not have can still be read and are empty.
    EXPECT_TRUE(SplitCommaFields(QStringLiteral("a"))[3].isEmpty());
    QString lines = QStringLiteral("a\r\nb\nc");
    RemoveLineBreaks(lines);
    EXPECT_EQ(lines, QStringLiteral("abc"));
    long double lo = 1, hi = 2;
    // Each call moves at most the end that the value lies beyond: 5 raises the upper end from 2,
    // then -1 lowers the other from 1.
    WidenRange(lo, hi, 5);
    WidenRange(lo, hi, -1);
    EXPECT_EQ(lo, -1.0L);
    EXPECT_EQ(hi, 5.0L);
}

TEST(FormatExponent, PrintfLikeScientificNotation)
{
    // The exponent has a sign and at least two digits, growing to three for 1e300. The last
    // argument writes "*10^" in place of "E".
    EXPECT_EQ(FormatExponent(150.0L, 2, false), QStringLiteral("1.50E+02"));
    EXPECT_EQ(FormatExponent(-0.00123L, 3, false), QStringLiteral("-1.230E-03"));
    EXPECT_EQ(FormatExponent(150.0L, 2, true), QStringLiteral("1.50*10^+02"));
    EXPECT_EQ(FormatExponent(1e300L, 1, false), QStringLiteral("1.0E+300"));
    EXPECT_EQ(FormatExponent(0.0L, 0, false), QStringLiteral("0E+00"));
}
