/*
 * Checks the conversion between double and the six-byte Real48 in both directions. Known pairs fix
 * the byte layout, then come the edges of the range, the rounding of values that do not fit, and a
 * round trip over random bytes. Values too large saturate, while NaN and values too small become
 * zero.
 */
#include "model/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace zelt {
namespace {

struct Real48Case {
    double value;
    Real48Bytes bytes;
};

TEST(Real48, KnownValuesEncodeAndDecode)
{
    const Real48Case cases[] = {
        {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
        {1.5, {0x81, 0x00, 0x00, 0x00, 0x00, 0x40}},
        {0.25, {0x7F, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {100.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
        {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {1.0e38, {0xFF, 0xB5, 0x50, 0x99, 0x76, 0x16}},
        {-3.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0xC0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(EncodeReal48(c.value), c.bytes);
        // These two have no exact Real48 form, so decoding gives a close neighbour; they are
        // checked with a tolerance below.
        if (c.value != 0.1 && c.value != 1.0e38) {
            EXPECT_EQ(DecodeReal48(c.bytes), c.value);
        }
    }
    EXPECT_NEAR(DecodeReal48({0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}), 0.1, 1e-12);
    // Dividing first makes the tolerance a relative one.
    EXPECT_NEAR(DecodeReal48({0xFF, 0xB5, 0x50, 0x99, 0x76, 0x16}) / 1.0e38, 1.0, 1e-11);
}

TEST(Real48, LargestValueAndSaturation)
{
    const Real48Bytes top{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_NEAR(DecodeReal48(top), 1.70141183e38, 1e30);
    EXPECT_EQ(DecodeReal48(top), Real48Max());
    EXPECT_EQ(EncodeReal48(1.0e39), top);
    EXPECT_EQ(EncodeReal48(std::numeric_limits<double>::infinity()), top);
    Real48Bytes negativeTop = top;
    // 0x7F becomes 0xFF, which changes the sign bit alone: saturation keeps the sign.
    negativeTop[5] = 0xFF;
    EXPECT_EQ(EncodeReal48(-1.0e300), negativeTop);
    EXPECT_EQ(EncodeReal48(std::numeric_limits<double>::quiet_NaN()), Real48Bytes{});
}

TEST(Real48, RoundingTiesToEvenAndCarriesIntoTheExponent)
{
    // The step between neighbouring Real48 values from 1 to 2. A double is finer there, so
    // fractions of this step are exact in the test.
    const double ulp = std::ldexp(1.0, -39);
    // 1 + half an ulp is a tie: stays 1 (even); 1 + 1.5 ulp goes up to 1 + 2 ulp.
    EXPECT_EQ(EncodeReal48(1.0 + ulp / 2), EncodeReal48(1.0));
    EXPECT_EQ(DecodeReal48(EncodeReal48(1.0 + 1.5 * ulp)), 1.0 + 2 * ulp);
    EXPECT_EQ(DecodeReal48(EncodeReal48(1.0 + 0.75 * ulp)), 1.0 + ulp);
    // Just below 2 rounds up to 2: the fraction carries into the exponent.
    EXPECT_EQ(EncodeReal48(2.0 - ulp / 4), EncodeReal48(2.0));
    // One more than the 0x81 that starts the bytes of 1.0.
    EXPECT_EQ(EncodeReal48(2.0)[0], 0x82);
}

TEST(Real48, TinyValuesBecomeZero)
{
    // The smallest exponent byte that is not zero. Half this value has no form left and becomes
    // zero.
    EXPECT_EQ(EncodeReal48(std::ldexp(1.0, -128)), (Real48Bytes{0x01, 0, 0, 0, 0, 0}));
    EXPECT_EQ(EncodeReal48(std::ldexp(1.0, -129)), Real48Bytes{});
    EXPECT_EQ(EncodeReal48(-1e-300), Real48Bytes{});
}

TEST(Real48, EncodeOfDecodeGivesTheBytesBack)
{
    // The fixed seed gives the same 2000 inputs on each run.
    std::mt19937 random(48);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 2000; ++i) {
        Real48Bytes b;
        for (auto &x : b)
            x = static_cast<std::uint8_t>(byte(random));
        // A first byte of zero means the value 0 whatever follows, and encoding 0 gives six zero
        // bytes, so other patterns could not come back.
        if (b[0] == 0)
            b = {};
        EXPECT_EQ(EncodeReal48(DecodeReal48(b)), b);
    }
}

} // namespace
} // namespace zelt
