#pragma once
// The bin-packing picture without a window: the world window that fits the columns into the client
// area (or shows them b pixels wide and lets the view move sideways), the sideways move, and one drawing
// routine per view that draws through a small canvas interface. The window supplies the canvas for the
// screen, the printer and each export format, and the text measures of its result font.

#include "framework/view_mapping.h"
#include "topics/binpacking/pack_model.h"

#include <QString>

#include <vector>

namespace kest {

// Text measures of the picture: w and h are the width and height of the capacity times ten written in
// the result font.
struct TPackMeasures {
    int32_t textWidth = 0;    // w
    int32_t textHeight = 0;   // h
};

struct TPackLayout {
    long double centreX = 0;
    long double halfWidth = 1;
    long double centreY = 0;
    long double halfHeight = 1;
    long double cmin = 0;        // limits of the view centre's moves
    long double cmax = 0;
    bool doesNotFit = false;     // columns b pixels wide: the left and right moves are on
};

// Columns shown: the item count in the item view, the bins used in the bin view (at least 1).
int32_t ShownColumns(const TPackModel &m);
// The box-mode view of n columns of the given capacity in a W x H client with bin width b.
TPackLayout LayoutBins(int32_t n, int32_t capacity, int32_t clientWidth, int32_t clientHeight, int32_t binWidth,
                       const TPackMeasures &measures);
// The view centre after a move by dx window widths: snapped to cmin + b k and kept within cmin..cmax.
long double MovedCentre(long double centreX, long double halfWidth, long double dx, const TPackLayout &layout,
                        int32_t binWidth);

// Where the picture goes. Rectangles and lines are in device pixels; colours are colour items of the
// window (texts, fills) or palette entries (the pen of the bin lines).
class TPackCanvas {
public:
    enum class Kind { Screen, EPS, SVG, TeX };
    virtual ~TPackCanvas() = default;
    virtual Kind kind() const = 0;
    // A filled rectangle x..x+w, y..y+h.
    virtual void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, int colourItem) = 0;
    // PiCTeX: the outline of a rectangle, and its shading.
    virtual void OutlineRect(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void ShadeRect(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
    virtual void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int paletteIndex, int width) = 0;
    // hAlign -1 ends at x, 0 centres, 1 starts at x; vAlign -1 puts the top at y.
    virtual void Text(const QString &text, int32_t x, int32_t y, int hAlign, int vAlign, int colourItem,
                      int fontSlot) = 0;
};

// Colour items and fonts of the picture.
inline constexpr int PackFilledItem = 12;
inline constexpr int PackEmptyItem = 13;
inline constexpr int PackTextItem = 7;
inline constexpr int PackCoordinatesItem = 8;
inline constexpr int PackTextFont = 0;
inline constexpr int PackCoordinatesFont = 8;
inline constexpr int PackLinePalette = 0;
inline constexpr int PackLineWidth = 2;

// The shown columns and the pixel rows of a view as both drawing routines use them.
struct TPackFrame {
    int32_t p = 1;        // pixels per column
    int32_t first = 0;    // f: first shown column
    int32_t shown = 0;    // m: shown columns
    int32_t x0 = 0;       // left edge of column f
    int32_t yCap = 0;     // row of y = capacity
    int32_t yBase = 0;    // row of y = 0
    int32_t heightPx() const { return yBase - yCap; }
};
TPackFrame PackFrame(const TPackModel &m, const ViewMapping &view, const TPackMeasures &measures);

void DrawItems(const TPackModel &m, const ViewMapping &view, const TPackMeasures &measures, TPackCanvas &out);
void DrawBins(const TPackModel &m, const ViewMapping &view, const TPackMeasures &measures, TPackCanvas &out);
// The drawing of the model's view.
void DrawPackView(const TPackModel &m, const ViewMapping &view, const TPackMeasures &measures, TPackCanvas &out);

// Keeps every call (tests, and checking what an output would get).
class TRecordingPackCanvas : public TPackCanvas {
public:
    enum class Op { Fill, Outline, Shade, Line, Text };
    struct Call {
        Op op = Op::Fill;
        int32_t x = 0, y = 0, w = 0, h = 0;   // Line: x, y to w, h (x1, y1)
        int colour = 0;
        int width = 0;
        QString text;
        int hAlign = 0, vAlign = 0;
        int fontSlot = 0;
    };
    explicit TRecordingPackCanvas(Kind kind = Kind::Screen) : kind_(kind) {}
    Kind kind() const override { return kind_; }
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, int colourItem) override;
    void OutlineRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void ShadeRect(int32_t x, int32_t y, int32_t w, int32_t h) override;
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int paletteIndex, int width) override;
    void Text(const QString &text, int32_t x, int32_t y, int hAlign, int vAlign, int colourItem, int fontSlot) override;
    std::vector<Call> of(Op op) const;
    std::vector<Call> calls;

private:
    Kind kind_;
};

}  // namespace kest
