/*
 * Checks how colours are looked up, turned to grey, inverted and written as text. The two lookups
 * treat a bad index differently: PaletteColor gives black, while GreyColor wraps it round the 61
 * entries of the table built from the palette.
 */
#include <gtest/gtest.h>

#include "framework/palette.h"

using namespace kest;

TEST(Palette, OutOfRangeIndicesGiveBlack)
{
    const TPalette &p = BuiltInPalette();
    EXPECT_EQ(PaletteColor(p, 0), Rgb(0, 0, 0));
    EXPECT_EQ(PaletteColor(p, 61), Rgb(0, 0, 0));
    EXPECT_EQ(PaletteColor(p, -3), Rgb(0, 0, 0));
    EXPECT_EQ(PaletteColor(p, 60), Rgb(20, 100, 20));
    EXPECT_EQ(PaletteColor(p, 1), Rgb(255, 255, 255));
}

TEST(Palette, GreyTableAndNonNegativeModulo)
{
    const TGreyTable greys = BuildGreyTable(BuiltInPalette());
    EXPECT_EQ(greys[6], 188);   // pure blue, luminance 28.05
    EXPECT_EQ(GreyColor(greys, 1), Rgb(255, 255, 255));
    EXPECT_EQ(GreyColor(greys, 0), Rgb(0, 0, 0));
    EXPECT_EQ(GreyColor(greys, 62), GreyColor(greys, 1));
    EXPECT_EQ(GreyColor(greys, -1), GreyColor(greys, 60));
    // The C++ remainder of -62 by 61 is -1, so the table size must be added once more to reach 60.
    EXPECT_EQ(GreyColor(greys, -62), GreyColor(greys, 60));
    // Entries 0 and 1 are left out because they stay black and white; the floor of 180 holds from
    // 2 on.
    for (int i = 2; i < PaletteSize; ++i) {
        EXPECT_GE(greys[i], 180) << i;
        EXPECT_LE(greys[i], 255) << i;
    }
}

TEST(Palette, ColourTexts)
{
    EXPECT_EQ(ColorHexText(Rgb(10, 0, 255)), QStringLiteral("#0a00ff"));
    EXPECT_EQ(InvertColor(Rgb(10, 0, 255)), Rgb(245, 255, 0));
    EXPECT_DOUBLE_EQ(static_cast<double>(Luminance(Rgb(0, 0, 255))), 28.05);
}
