#pragma once
// The 61-colour palette every document window carries, its grey table for black-and-white output,
// and the small colour routines shared with the export writers. Colours are COLORREF values as
// stored in files: red in the low byte, then green, then blue.

#include <array>
#include <cstdint>

#include <QString>

namespace kest {

using ColorRef = uint32_t;

constexpr ColorRef Rgb(int r, int g, int b)
{
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr int PaletteSize = 61;
// Colour items point into the palette; an index from a file outside 0..60 becomes this one.
inline constexpr int DefaultColorIndex = 19;
// The launcher's background.
inline constexpr ColorRef BackGroundColor = Rgb(64, 128, 128);

using TPalette = std::array<ColorRef, PaletteSize>;
using TGreyTable = std::array<int16_t, PaletteSize>;

constexpr bool IsPaletteIndex(int index) { return index >= 0 && index < PaletteSize; }

const TPalette &BuiltInPalette();
// Entry 0 = 0, entry 1 = 255, others 180 + 0.29412 * luminance (a light grey).
TGreyTable BuildGreyTable(const TPalette &palette);
// Palette colour of entries 1..60; any other index gives entry 0.
ColorRef PaletteColor(const TPalette &palette, int index);
// RGB(g, g, g) with g the low byte of grey entry (index mod 61), the modulo taken non-negative.
ColorRef GreyColor(const TGreyTable &greys, int index);

long double Luminance(ColorRef c);
// "#rrggbb" in lower-case hexadecimal.
QString ColorHexText(ColorRef c);
ColorRef InvertColor(ColorRef c);

}  // namespace kest
