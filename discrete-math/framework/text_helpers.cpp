/*
 * Supplies number conversion, random draws, timed waits and text edits as free functions. Most
 * work only on their arguments. State is shared in two places: one random generator behind the
 * draws, and one delay unit read by Delay(). The constants are zero until InitMathConstants() has
 * run, so it has to come before their first use.
 */
#include "framework/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QIODevice>
#include <QStringList>
#include <QThread>

namespace kest {

double BigValue = 0;
long double Ln10 = 0;
long double ExpTiny = 0;
long double ExpHuge = 0;
long double UnitRecord[6] = {};

void InitMathConstants()
{
    BigValue = std::exp(42.0);
    // The L suffixes select the long double overloads; e^5000 and e^-5000 lie outside the range of
    // a double.
    Ln10 = std::log(10.0L);
    ExpTiny = std::exp(-5000.0L);
    ExpHuge = std::exp(5000.0L);
    UnitRecord[0] = 1;
    for (int i = 1; i < 6; ++i)
        UnitRecord[i] = 0;
}

// Rounds the magnitude and puts the sign back, so both sides of zero behave alike: 2.5 gives 2,
// -2.5 gives -2 and -2.6 gives -3. Saturation is symmetric too, so -2147483648 is never returned.
int32_t RoundToInt(long double x)
{
    // NaN fails every comparison below and would reach the integer cast, which is undefined for
    // it.
    if (std::isnan(x))
        return 0;
    const int32_t sign = x < 0 ? -1 : 1;
    const long double a = std::fabs(x);
    if (a > 2147483647.0L)
        return sign * 2147483647;
    long double i = std::floor(a);
    if (a - i > 0.5L)
        i += 1;
    return sign * static_cast<int32_t>(std::floor(i + 0.01L));
}

uint32_t RoundToUInt(long double x)
{
    // Any negative input, even -0.2, gives 0.
    if (std::isnan(x) || x < 0)
        return 0;
    if (x > 4294967295.0L)
        return 4294967295u;
    long double i = std::floor(x);
    if (x - i > 0.5L)
        i += 1;
    return i > 4294967295.0L ? 4294967295u : static_cast<uint32_t>(i);
}

QString FormatFixed(long double value, int width, int decimals)
{
    decimals = std::clamp(decimals, 0, 30);
    width = std::clamp(width, 0, 200);
    // 4933 integer digits at most for an 80-bit real, plus sign, point and decimals.
    char buf[5000];
    QString text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? QStringLiteral("-nan") : QStringLiteral("nan");
    } else if (std::isinf(value)) {
        text = value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    } else {
        // std::to_chars ignores the locale, which keeps the decimal separator a point.
        const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
        text = QString::fromLatin1(buf, res.ec == std::errc() ? res.ptr - buf : 0);
    }
    // Width is a minimum: a longer number is never cut.
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char(' ')));
    return text;
}

long long LeadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Leaves room for one more digit: a value up to Limit, times 10 plus 9, still fits in 64 bits.
    // The test runs before the multiplication because signed overflow would be undefined.
    constexpr long long Limit = std::numeric_limits<long long>::max() / 10 - 9;
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        if (value > Limit)
            return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
        value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}

// Wraps std::from_chars, which accepts neither leading blanks nor a plus sign, so both are stepped
// over first. It converts the longest valid prefix: "12abc" gives 12, and text without a number
// gives 0.
long double TextToReal(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v'))
        ++p;
    if (p < end && *p == '+')
        ++p;
    long double value = 0;
    const auto res = std::from_chars(p, end, value, std::chars_format::general);
    // from_chars leaves value untouched when the number is out of range, so the result is chosen
    // from the exponent's sign: "1e-6000" becomes 0 and "-1e6000" becomes minus infinity.
    if (res.ec == std::errc::result_out_of_range) {
        // strtold saturates to +-HUGE_VAL or underflows to 0; keep the sign of the text.
        const bool negative = p < end && *p == '-';
        const char *exp = std::find_if(p, res.ptr, [](char c) { return c == 'e' || c == 'E'; });
        const bool tiny = exp != res.ptr && exp + 1 < res.ptr && exp[1] == '-';
        value = tiny ? 0.0L : HUGE_VALL;
        return negative ? -value : value;
    }
    return res.ec == std::errc() ? value : 0.0L;
}

namespace {

std::mt19937 &generator()
{
    // The fixed seed gives the same sequence in each run until one of the seeding functions is
    // called.
    static std::mt19937 gen(1);
    return gen;
}

int delayUnitUs = 40;

}  // namespace

void SeedRandom(uint32_t seed)
{
    generator().seed(seed);
}

void SeedRandomFromClock()
{
    // The cast keeps the low 32 bits of the millisecond clock, the part that changes between
    // starts.
    SeedRandom(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
}

int32_t RandomDraw()
{
    // Masking off the top bit keeps the result non-negative, which RandomMod() needs for its
    // remainder.
    return static_cast<int32_t>(generator()() & 0x7FFFFFFFu);
}

// Picks cell k from 0..999999 and returns low + (2k + 1) * (high - low) / 2000000. Between 0 and 1
// the extremes are 0.0000005 and 0.9999995, so neither end is hit.
long double RandomBetween(long double low, long double high)
{
    return low + (2.0L * RandomMod(1000000) + 1) * (high - low) * 5e-7L;
}

// The result can be negative because remainders keep the dividend's sign: Gcd(4, -6) gives -2.
// Gcd(0, 0) is 0.
int32_t Gcd(int32_t a, int32_t b)
{
    // Widened so that INT_MIN % -1 cannot trap.
    int64_t x = a;
    int64_t y = b;
    while (y != 0) {
        const int64_t r = x % y;
        x = y;
        y = r;
    }
    return static_cast<int32_t>(x);
}

void SetDelayUnitMicroseconds(int us)
{
    delayUnitUs = std::max(0, us);
}

int DelayUnitMicroseconds()
{
    return delayUnitUs;
}

// Alternates event processing with short sleeps until the time is up. Timer handlers can run
// inside this call, so callers must expect state those handlers touch to have changed on return.
void Delay(int n)
{
    if (n < 0)
        return;
    const qint64 totalUs = static_cast<qint64>(n) * delayUnitUs;
    QElapsedTimer timer;
    timer.start();
    // The body runs at least once, so even Delay(0) or a zero unit lets pending paints through.
    do {
        // Paint and timer events pass; keys and clicks wait until the computation polls them.
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const qint64 left = totalUs - timer.nsecsElapsed() / 1000;
        if (left <= 0)
            break;
        // Sleeping at most 10 ms at a time keeps repaints coming during a long wait.
        QThread::usleep(static_cast<unsigned long>(std::min<qint64>(left, 10000)));
    } while (true);
}

void AppendStrings(QString &dest, std::initializer_list<QString> texts)
{
    for (const QString &t : texts)
        dest += t;
}

void AppendBackslash(QString &text)
{
    // An empty path stays empty, as a lone backslash would mean the root folder.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\\')))
        text += QLatin1Char('\\');
}

// Gives exactly width characters. Text that is too long loses its end, not its start: width 3
// turns "12345" into "123".
QString StrPadLeft(int width, const QString &text, QChar fill)
{
    width = std::max(0, width);
    if (text.size() >= width)
        return text.left(width);
    return QString(width - text.size(), fill) + text;
}

QString StrPadRight(int width, const QString &text, QChar fill)
{
    width = std::max(0, width);
    if (text.size() >= width)
        return text.left(width);
    return text + QString(width - text.size(), fill);
}

void RemoveChar(QString &text, QChar c)
{
    text.remove(c);
}

void ReplaceHyphens(QString &text, QChar c)
{
    text.replace(QLatin1Char('-'), c);
}

QString BlanksToHyphens(const QString &source)
{
    QString out = source;
    out.replace(QLatin1Char(' '), QLatin1Char('-'));
    return out;
}

QString FileNamePart(const QString &path, bool dropExtension)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(slash + 1);
    // Without a slash, a drive prefix still has to go: "C:a.txt" gives "a.txt".
    if (slash < 0 && name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        name = name.mid(2);
    if (dropExtension) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

qint64 FileLength(const QIODevice &file)
{
    return file.size();
}

void AppendCharLine(QString &text, int n, QChar c)
{
    if (n > 0)
        text += QString(n, c);
    text += QStringLiteral("\r\n");
}

void TrimLeadingBlanks(QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    text.remove(0, i);
}

// Counts from the first dot of the whole path, unlike ReplaceExtension(), which uses the last:
// "a.v2.txt" gives an empty text.
QString ExtensionText(const QString &path)
{
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    if (dot < 0 || path.size() - dot - 1 != 3)
        return {};
    return path.mid(dot + 1).toUpper();
}

QString ReplaceExtension(const QString &path, const QString &extension)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? path : path.left(dot)) + QLatin1Char('.') + extension;
}

// Fields after the sixth are dropped, and blanks around commas are kept.
std::array<QString, 6> SplitCommaFields(const QString &text)
{
    std::array<QString, 6> fields;
    const QStringList parts = text.split(QLatin1Char(','));
    for (size_t i = 0; i < fields.size() && i < static_cast<size_t>(parts.size()); ++i)
        fields[i] = parts[static_cast<qsizetype>(i)];
    return fields;
}

void RemoveLineBreaks(QString &text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
}

QString EditorForm(QString text)
{
    // Pairs go first; otherwise the CR of each pair would become a second line end.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Expects text in editor form: an existing CR LF would come out as CR CR LF.
QString FileForm(QString text)
{
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// A NaN value leaves both bounds as they were, since its comparisons are false.
void WidenRange(long double &minimum, long double &maximum, long double value)
{
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
}

QString FormatExponent(long double value, int n, bool powerOfTen)
{
    n = std::clamp(n, 0, 30);
    QString text;
    if (std::isnan(value) || std::isinf(value)) {
        text = FormatFixed(value, 0, 0).toUpper();
    } else {
        // Enough for sign, digit, point, 30 decimals and a four-digit exponent.
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, n);
        text = QString::fromLatin1(buf, res.ec == std::errc() ? res.ptr - buf : 0).toUpper();
        // printf writes at least two exponent digits.
        const qsizetype e = text.indexOf(QLatin1Char('E'));
        if (e >= 0 && text.size() - e - 2 < 2)
            text.insert(e + 2, QLatin1Char('0'));
        if (powerOfTen && e >= 0)
            text.replace(e, 1, QStringLiteral("*10^"));
    }
    // Finite numbers are already longer than this (2.5 with n = 2 gives "2.50E+00"), so the
    // padding affects only INF and NAN.
    const int width = n + 3;
    if (text.size() < width)
        text.prepend(QString(width - text.size(), QLatin1Char(' ')));
    return text;
}

}  // namespace kest
