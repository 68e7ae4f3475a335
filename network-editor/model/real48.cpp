/*
 * Converts between doubles and the 6-byte real. Encoding splits the value with frexp, rounds the
 * fraction, settles carry and overflow, and lets pack lay out the bytes; decoding reverses that
 * layout. The leading 1 of the mantissa is implied and never stored.
 */
#include "model/real48.h"

#include <cmath>

namespace zelt {

namespace {
constexpr int kExponentBias = 129;
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionLimit = std::uint64_t{1} << kFractionBits;
constexpr std::uint64_t kFractionMask = kFractionLimit - 1;

Real48Bytes pack(int exponent, std::uint64_t fraction, bool negative)
{
    Real48Bytes b{};
    b[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
        b[i] = static_cast<std::uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    // The 39-bit fraction fills four bytes and the low seven bits of the fifth, so bit 7 is still
    // clear here.
    if (negative)
        b[5] |= 0x80;
    return b;
}
} // namespace

double Real48Max()
{
    return std::ldexp(2.0 - std::ldexp(1.0, -kFractionBits), 255 - kExponentBias);
}

Real48Bytes EncodeReal48(double value)
{
    // Negative zero also ends here and loses its sign.
    if (std::isnan(value) || value == 0.0)
        return {};
    const bool negative = std::signbit(value);
    if (std::isinf(value))
        return pack(255, kFractionMask, negative);

    int exp2 = 0;
    const double mantissa = std::frexp(std::fabs(value), &exp2); // |value| = mantissa * 2^exp2, mantissa in [0.5, 1)
    // frexp gives a mantissa in [0.5, 1) but the format wants [1, 2), hence the minus 1. For 10 =
    // 0.625 * 2^4 the exponent is 132 and the fraction 0.25 * 2^39 = 2^37.
    int exponent = exp2 - 1 + kExponentBias;
    if (exponent < 1)
        return {};
    // (2 * mantissa - 1) * 2^39 is exact in a double; nearbyint rounds halves to even.
    const double scaled = std::ldexp(2.0 * mantissa - 1.0, kFractionBits);
    auto fraction = static_cast<std::uint64_t>(std::nearbyint(scaled));
    // Rounding reached the next power of two, so the fraction restarts at 0. From exponent 255
    // this gives 256, which the check below saturates.
    if (fraction == kFractionLimit) {
        fraction = 0;
        ++exponent;
    }
    if (exponent > 255)
        return pack(255, kFractionMask, negative);
    return pack(exponent, fraction, negative);
}

double DecodeReal48(const Real48Bytes &bytes)
{
    // Exponent 0 means zero whatever the fraction and sign bits hold.
    if (bytes[0] == 0)
        return 0.0;
    std::uint64_t fraction = bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i)
        fraction = (fraction << 8) | bytes[i];
    const double magnitude = std::ldexp(1.0 + std::ldexp(static_cast<double>(fraction), -kFractionBits),
                                        bytes[0] - kExponentBias);
    return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

} // namespace zelt
