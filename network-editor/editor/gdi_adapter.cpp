/*
 * Carries GDI-style drawing calls over to a QPainter and converts between stored font records and
 * QFont. Callers set the pen, brush and font as plain data; nothing reaches the painter until a
 * drawing or text-measuring call copies the state it needs. Shape calls pass their box through one
 * helper that turns GDI's excluded right and bottom edges into Qt's outline size. The painter is
 * shared with the caller, so its pen, brush, font and composition mode stay as the last call left
 * them.
 */
#include "editor/gdi_adapter.h"

#include "editor/metafile_device.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zelt {

// A set record starts from a fresh QFont of its family, so a size of 0 or less leaves that font's
// default size, not the size of the fallback. The colour is dropped here because a QFont has none.
QFont ToQFont(const FontRecord &font, const QFont &fallback)
{
    if (!font.isSet())
        return fallback;
    QFont result(font.family);
    if (font.size > 0)
        result.setPointSize(font.size);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    return result;
}

FontRecord FromQFont(const QFont &font, Colour colour)
{
    FontRecord record;
    record.family = font.family();
    // A font sized in pixels reports a pointSize() of -1; QFontInfo then supplies the real point
    // size, rounded to a whole number.
    record.size = font.pointSize() > 0 ? font.pointSize() : int(std::lround(QFontInfo(font).pointSizeF()));
    record.colour = colour;
    record.bold = font.bold();
    record.italic = font.italic();
    record.underline = font.underline();
    record.strikeOut = font.strikeOut();
    return record;
}

int TFont::size() const
{
    // Pixel sizes are converted at 96 dots per inch: 16 pixels give 16 * 72 / 96 = 12 points.
    return font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / 96.0);
}

void TFont::setSize(int points)
{
    if (points > 0)
        font.setPointSize(points);
}

void TFont::Assign(const FontRecord &record)
{
    if (!record.isSet())
        return;
    font = ToQFont(record, font);
    color = record.colour;
}

TCanvas::TCanvas(QPainter &painter) : painter_(painter)
{
    Font.font = painter.font();
    // Without antialiasing, whole-pixel coordinates give sharp one-pixel lines, which the box
    // arithmetic in outlineRect counts on.
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

namespace {

Qt::PenStyle qtPenStyle(TPenStyle style)
{
    switch (style) {
    case TPenStyle::Dash: return Qt::DashLine;
    case TPenStyle::Dot: return Qt::DotLine;
    case TPenStyle::DashDot: return Qt::DashDotLine;
    case TPenStyle::DashDotDot: return Qt::DashDotDotLine;
    case TPenStyle::Clear: return Qt::NoPen;
    case TPenStyle::Solid: break;
    }
    return Qt::SolidLine;
}

// A GDI box (right and bottom excluded) as the Qt rectangle whose one-pixel outline covers it.
QRect outlineRect(int x1, int y1, int x2, int y2)
{
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // Qt's one-pixel outline reaches one pixel past the rectangle's width, so one is taken off:
    // the box 10,10 to 20,20 becomes a 9 x 9 rectangle that paints pixels 10 to 19. An empty box
    // is held at size 0 instead of going negative.
    return QRect(x1, y1, std::max(x2 - x1 - 1, 0), std::max(y2 - y1 - 1, 0));
}

} // namespace

void TCanvas::applyPen()
{
    QPen pen(ToQColor(Pen.color));
    pen.setStyle(qtPenStyle(Pen.style));
    pen.setWidth(std::max(Pen.width, 1));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    // The mode is set on every call so that a NotXor shape does not affect the next one. Drawing
    // the same shape twice in NotXor brings the old pixels back, and a brush fill in the same call
    // is combined the same way.
    painter_.setCompositionMode(Pen.mode == TPenMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                             : QPainter::CompositionMode_SourceOver);
}

void TCanvas::applyBrush()
{
    if (Brush.style == TBrushStyle::Clear)
        painter_.setBrush(Qt::NoBrush);
    else
        painter_.setBrush(ToQColor(Brush.color));
}

void TCanvas::applyFont()
{
    painter_.setFont(Font.font);
}

void TCanvas::applyShapeState()
{
    applyPen();
    applyBrush();
}

void TCanvas::MoveTo(int x, int y)
{
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y)
{
    applyPen();
    painter_.drawLine(penPos_, QPoint(x, y));
    penPos_ = QPoint(x, y);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    applyShapeState();
    painter_.drawRect(outlineRect(x1, y1, x2, y2));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    applyShapeState();
    painter_.drawEllipse(outlineRect(x1, y1, x2, y2));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int w, int h)
{
    applyShapeState();
    // A metafile device gets the original box and the full corner size, not Qt's adjusted
    // rectangle. The state must be applied first, because the pen, brush and mode are read back
    // from the painter.
    if (auto *engine = MetafilePaintEngine::of(painter_)) {
        engine->recordRoundRect({x1, y1, x2, y2}, QSize(w, h), painter_.pen(), painter_.brush(),
                                painter_.compositionMode());
        return;
    }
    // Qt takes corner radii while w and h are full ellipse axes, hence the halves: w = 10 gives a
    // radius of 5.
    painter_.drawRoundedRect(outlineRect(x1, y1, x2, y2), w / 2.0, h / 2.0);
}

void TCanvas::Polygon(const std::vector<QPoint> &points)
{
    if (points.empty())
        return;
    applyShapeState();
    painter_.drawPolygon(points.data(), int(points.size()), Qt::OddEvenFill);
}

void TCanvas::TextOut(int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    applyFont();
    const QFontMetrics metrics = painter_.fontMetrics();
    if (Brush.style == TBrushStyle::Solid) {
        // A GDI text call paints the text box in the brush colour behind an opaque text.
        painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), ToQColor(Brush.color));
    }
    painter_.setPen(ToQColor(Font.color));
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // drawText places the baseline, so the ascent is added to keep y as the top: y = 100 with an
    // ascent of 12 draws at 112.
    painter_.drawText(QPoint(x, y + metrics.ascent()), text);
}

int TCanvas::TextWidth(const QString &text)
{
    applyFont();
    return painter_.fontMetrics().horizontalAdvance(text);
}

// The height depends on the font alone, so an empty text measures the same as any other.
int TCanvas::TextHeight(const QString &text)
{
    Q_UNUSED(text);
    applyFont();
    return painter_.fontMetrics().height();
}

void TCanvas::StretchDraw(int x1, int y1, int x2, int y2, const QImage &image)
{
    if (image.isNull())
        return;
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
        // The mask ignores alpha, so exactly white pixels become transparent while a near white
        // such as FEFEFE stays.
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == 0x00FFFFFF)
                line[x] = 0;
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A box with swapped corners has a negative size; normalized() makes it positive, and the
    // image is not mirrored.
    painter_.drawImage(QRect(QPoint(x1, y1), QSize(x2 - x1, y2 - y1)).normalized(), masked);
}

} // namespace zelt
