#pragma once
// A thin GDI-style canvas over QPainter. The drawing routines speak in pen, brush and font state,
// MoveTo/LineTo and shape boxes that exclude their right and bottom edges, because every stored
// coordinate of a network (handles, label anchors) was made for that model. The canvas applies its
// state to the painter before each call, so the same routine draws on an image, a printer or a
// metafile device.

#include "editor/colours.h"
#include "model/network.h"
#include "model/settings.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

class QPainter;

namespace zelt {

// The font a font record describes (family, size in points, styles); an unset record gives `fallback`.
QFont ToQFont(const FontRecord &font, const QFont &fallback = QFont());
// The record of a font in `colour`; a font sized in pixels gets its size in whole points.
FontRecord FromQFont(const QFont &font, Colour colour);

enum class TPenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class TPenMode { Copy, NotXor };
enum class TBrushStyle { Solid, Clear };

struct TPen {
    Colour color = kBlack;
    TPenStyle style = TPenStyle::Solid;
    int width = 1; // pixels; 0 draws as 1
    TPenMode mode = TPenMode::Copy;
};

struct TBrush {
    Colour color = kWhite;
    TBrushStyle style = TBrushStyle::Solid;
};

struct TFont {
    QFont font;
    Colour color = kBlack;

    int size() const;        // points
    void setSize(int points);
    // Takes over family, size, styles and colour of a record (nothing when it is not set).
    void Assign(const FontRecord &record);
};

class TCanvas {
public:
    // Starts as a fresh GDI canvas: black solid pen of width 1 in copy mode, white solid brush, the
    // painter's font in black. The painter must stay active while the canvas is used.
    explicit TCanvas(QPainter &painter);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos_; }
    // Boxes from (x1, y1) up to but excluding (x2, y2); filled with the brush, outlined with the pen.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Corners rounded with an ellipse of w x h.
    void RoundRect(int x1, int y1, int x2, int y2, int w, int h);
    void Polygon(const std::vector<QPoint> &points);
    // Text with its top-left corner at (x, y); a solid brush paints the text box first.
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text);
    int TextHeight(const QString &text);
    // The image stretched into the box (x1, y1)-(x2, y2), white pixels transparent.
    void StretchDraw(int x1, int y1, int x2, int y2, const QImage &image);

    QPainter &painter() { return painter_; }

private:
    void applyPen();
    void applyBrush();
    void applyFont();
    void applyShapeState();

    QPainter &painter_;
    QPoint penPos_;
};

} // namespace zelt
