#pragma once
// The 6-byte real of the binary network file: byte 0 the exponent (bias 129, 0 means zero), bytes 1..5
// a 39-bit fraction, least significant byte first, and bit 7 of byte 5 the sign.

#include <array>
#include <cstdint>

namespace zelt {

using Real48Bytes = std::array<std::uint8_t, 6>;

// The largest magnitude a 6-byte real holds (about 1.7014118E38).
double Real48Max();

// Rounds to 39 fraction bits, ties to even (a carry moves into the exponent). Magnitudes below 2^-128
// and NaN give 0; magnitudes beyond the largest value saturate to it.
Real48Bytes EncodeReal48(double value);

double DecodeReal48(const Real48Bytes &bytes);

} // namespace zelt
