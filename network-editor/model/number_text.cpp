/*
 * Turns doubles into trimmed decimal text and text back into doubles, and pads or compacts
 * strings. For reading, hasNumberSyntax decides which spellings count as numbers and parseReal
 * converts them; StrToReal, IsNumberText and IsValidNumber wrap that pair and differ in how they
 * report failure. For writing, RealToStr builds the digits of the magnitude as text, rounds them
 * there when a fraction is possible, puts the sign on late and ends in TrimNumberText.
 */
#include "model/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zelt {

namespace {

inline constexpr int kMaxDecimals = 20;
// Doubles at or above this are whole numbers and are written in their shortest exact form.
inline constexpr double kWholeNumberLimit = 1e17;

// Sign, digits, optional "." fraction, optional exponent; nothing else (no blanks, no hex).
bool hasNumberSyntax(const QString &text)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass while "." and "-" fail.
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        int exponentDigits = 0;
        while (i < n && text[i].unicode() >= u'0' && text[i].unicode() <= u'9') {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

bool parseReal(const QString &text, double &value)
{
    if (!hasNumberSyntax(text))
        return false;
    QByteArray bytes = text.toLatin1();
    // std::from_chars rejects a leading plus, so it is removed; the syntax check has already ruled
    // out a second sign after it.
    if (bytes.startsWith('+'))
        bytes.remove(0, 1);
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), parsed);
    if (end != bytes.constData() + bytes.size())
        return false;
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is no number.
        if (!bytes.contains("e-") && !bytes.contains("E-"))
            return false;
        parsed = 0.0;
    } else if (error != std::errc()) {
        return false;
    }
    if (!std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

int RoundHalfEven(double x)
{
    if (std::isnan(x))
        return 0;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The limits are tested before
    // the cast, because casting a double outside the range of int is undefined.
    const double r = std::nearbyint(x);
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

void TrimNumberText(QString &text)
{
    if (text.isEmpty())
        return;
    int lead = 0;
    while (lead < text.size() && text[lead] == u' ')
        ++lead;
    text.remove(0, lead);
    // The text must hold a point before a zero is dropped: "3.00" shrinks to "3." and then "3",
    // while "100" is left alone.
    while (text.contains(u'.') && text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
}

QString RealToStr(int decimals, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    const double magnitude = std::fabs(value);
    // Room for the longest fixed form: at most 17 integer digits, the point and 1080 fraction
    // digits.
    std::array<char, 1200> buffer{};
    QString text;
    if (magnitude >= kWholeNumberLimit) {
        // Shortest round-trip digits, written out as a whole number: 1e38 gives 1 and 38 zeros.
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                          std::chars_format::scientific);
        const std::string scientific(buffer.data(), result.ptr);
        const size_t e = scientific.find('e');
        std::string digits = scientific.substr(0, e);
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        const int exponent = std::stoi(scientific.substr(e + 1));
        // 1.5e17 arrives as digits "15" with exponent 17, so 17 + 1 - 2 = 16 zeros follow.
        digits.append(static_cast<size_t>(std::max(0, exponent + 1 - static_cast<int>(digits.size()))), '0');
        text = QString::fromLatin1(digits);
    } else {
        // The exact decimal expansion (a double below 1e17 has at most 1074 fraction digits), cut
        // after `decimals` digits and rounded up in magnitude when the next digit is 5 or more:
        // exact ties go away from zero.
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                          std::chars_format::fixed, 1080);
        std::string digits(buffer.data(), result.ptr);
        const size_t point = digits.find('.');
        // For 0.125 with 2 decimals, next is '5' and kept is "012", which becomes "013" and later
        // "0.13". The index stays in range because decimals is at most 20 and 1080 fraction digits
        // were written.
        const char next = digits[point + 1 + decimals];
        std::string kept = digits.substr(0, point) + digits.substr(point + 1, decimals);
        if (next >= '5') {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[i] == '9')
                kept[i--] = '0';
            if (i >= 0)
                ++kept[i];
            else
                kept.insert(kept.begin(), '1');
        }
        // Counted from the right, since a carry may have added a digit: 9.996 with 2 decimals
        // turns "999" into "1000", split as "10" and "00".
        const size_t intDigits = kept.size() - decimals;
        text = QString::fromLatin1(kept.substr(0, intDigits));
        if (decimals > 0)
            text += QLatin1Char('.') + QString::fromLatin1(kept.substr(intDigits));
    }
    // A small negative such as -0.001 with 2 decimals is all zeros by now and gets no minus, so
    // the result is "0".
    const bool zero = text.count(u'0') + text.count(u'.') == text.size();
    if (value < 0 && !zero)
        text.prepend(u'-');
    TrimNumberText(text);
    return text;
}

double StrToReal(const QString &text)
{
    double value = 0.0;
    return parseReal(text, value) ? value : -1.0;
}

bool IsNumberText(const QString &text)
{
    double value = 0.0;
    return parseReal(text, value);
}

bool IsValidNumber(const QString &text, bool allowNegative)
{
    if (text.isEmpty())
        return false;
    double value = 0.0;
    if (!parseReal(text.trimmed(), value))
        return false;
    return allowNegative || value >= 0;
}

QString PadLeft(const QString &text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), u' ') + text;
}

QString PadRight(const QString &text, int width)
{
    return text.size() >= width ? text : text + QString(width - text.size(), u' ');
}

void CompactSpaces(QString &text)
{
    text = text.trimmed();
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        // Testing the text built so far keeps the first blank of a run; other whitespace inside,
        // such as a tab, is copied.
        if (c == u' ' && compact.endsWith(u' '))
            continue;
        compact += c;
    }
    text = compact;
}

} // namespace zelt
