/*
 * Parses an integer in one pass from left to right: blanks, sign, hexadecimal prefix, then digits
 * collected in 64 bits under a limit set by base and sign. A failed step gives an empty result, so
 * zero is never confused with bad input.
 */
#include "model/number_text.h"

#include <cstdint>
#include <limits>

namespace tavmap {

namespace {
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}
} // namespace

std::optional<int> ParseInteger(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Refuses empty text and a sign or prefix without digits, such as "-" or "0x".
    if (i == n)
        return std::nullopt;

    const int base = hex ? 16 : 10;
    // Decimal magnitudes up to 2^31 (for the negative end), hexadecimal up to 2^32 - 1.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * base + static_cast<std::uint64_t>(d);
        // Testing after each digit keeps the value within 32 bits, so the next multiplication
        // cannot overflow 64.
        if (value > limit)
            return std::nullopt;
    }
    // Hexadecimal values wrap into the signed range the way 32-bit registers hold them.
    const auto bits = static_cast<std::uint32_t>(negative ? (0ull - value) : value);
    // For "-5" the low 32 bits are 0xFFFFFFFB, which read as signed give -5.
    return static_cast<int>(static_cast<std::int32_t>(bits));
}

} // namespace tavmap
