#pragma once
// Squared rectangles given by their Bouwkamp codes: the code parser and the construction of the
// dissection (squares, junction points, maximal horizontal and vertical segments, the horizontal and
// the vertical code). Standard library only; the network graph is built from it in
// squared_rectangles.h.
//
// Every table has a fixed capacity; a code that would overfill one, a number or a sum beyond 32 bits,
// or a square of size 0 is refused with code 6 before anything is written past a table.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kest {

inline constexpr int BouwkampMaxSquares = 100;
inline constexpr int BouwkampMaxPoints = 285;
inline constexpr int BouwkampMaxSegments = 50;      // horizontal, and again vertical
inline constexpr int BouwkampMaxCodeChars = 998;    // per code text
inline constexpr int BouwkampMaxOrder = 98;         // squares of one code
inline constexpr int BouwkampMaxNumbers = 1999;     // numbers read from a text; the rest is ignored
inline constexpr int BouwkampMinOrderFormSizes = 8;
inline constexpr int BouwkampMinBracketFormSizes = 9;

// Failure codes (shown as string 400 + code).
inline constexpr int BouwkampCodeUnclear = 1;    // "не понятно": a closing bracket before any opening one
inline constexpr int BouwkampCodeMismatch = 6;   // "несовместимые данные"
inline constexpr int BouwkampCodeNoText = 9;     // "нет данных, чтобы сделать"

// One square: its size and edges (x from the left edge; y as depth below the top edge while
// building, as height above the bottom edge afterwards), the horizontal segments of its upper and
// lower edge and the vertical segments of its left and right edge (-1 while not linked).
struct BouwkampSquare {
    int32_t size = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int16_t upper = -1;
    int16_t lower = -1;
    int16_t leftSegment = -1;
    int16_t rightSegment = -1;
    bool operator==(const BouwkampSquare &) const = default;
};
void InitBouwkampSquare(BouwkampSquare &square, int32_t size, int32_t left, int32_t right, int32_t top,
                        int32_t bottom);

// A stretch of the lower boundary of the squares laid so far: its length, its depth below the top
// edge and its left x.
struct BouwkampRun {
    int32_t length = 0;
    int32_t depth = 0;
    int32_t x = 0;
    bool operator==(const BouwkampRun &) const = default;
};
void InitBouwkampRun(BouwkampRun &run, int32_t length, int32_t depth, int32_t x);

struct BouwkampPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const BouwkampPoint &) const = default;
};

// A segment as the indices of its first and last junction point (horizontal: left to right;
// vertical: top to bottom).
struct BouwkampSegment {
    int32_t first = -1;
    int32_t last = -1;
    bool operator==(const BouwkampSegment &) const = default;
};

// Reads a code: "(18,15)(7,8)(14,4)(10,1)(9)" (brackets "[", "{" and "]", "}" read as round ones) or
// "order width height" followed by the sizes, with or without brackets. Numbers are runs of digits;
// anything else separates them. Fills values[0] = width, values[1] = the given height (0 in the
// bracket form), values[2..] = the sizes, and returns the number of sizes to build (the order in the
// order form), or a negated failure code: 9 no text, 1 a closing bracket first, 6 anything else that
// does not make a code (1, 2 or more than 3 numbers before the first bracket, too few sizes, a number
// beyond 32 bits).
int ParseBouwkamp(std::string_view text, std::vector<int32_t> &values);

// The construction of one squared rectangle.
class BouwkampCode {
public:
    // Builds from values[0] = width and values[2 .. count + 1] = the sizes in code order (values[1] is
    // not read). Returns 0, or 6 when the sizes do not tile a rectangle, a size is 0 or negative, a
    // table would overflow or count is outside 1..98; the construction is then empty.
    int Build(std::span<const int32_t> values, int count);
    void Clear();
    // Empties both code texts only.
    void ClearCodes();

    bool Empty() const { return squares_.empty(); }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // In placement (code) order; y is height above the bottom edge.
    const std::vector<BouwkampSquare> &Squares() const { return squares_; }
    const std::vector<BouwkampPoint> &Points() const { return points_; }
    const std::vector<BouwkampSegment> &Horizontal() const { return horizontal_; }
    const std::vector<BouwkampSegment> &Vertical() const { return vertical_; }
    const std::string &HorizontalCode() const { return horizontalCode_; }
    const std::string &VerticalCode() const { return verticalCode_; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<BouwkampSquare> squares_;
    std::vector<BouwkampPoint> points_;
    std::vector<BouwkampSegment> horizontal_;
    std::vector<BouwkampSegment> vertical_;
    std::string horizontalCode_;
    std::string verticalCode_;
};

}  // namespace kest
