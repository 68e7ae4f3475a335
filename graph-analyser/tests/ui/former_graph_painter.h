#pragma once
// The drawing of the graph document as it was written before the painter kept its styles, fonts and
// texts between items (a fresh pen, font and text layout for every arc and vertex, every curve held
// in the render scene). Kept word for word so that the tests can hold the present painter to the
// same pixels.

#include "model/graph_document.h"
#include "model/render_scene.h"
#include "ui/graph_painter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

namespace tavmap::testing::former {

// Pen and brush style codes as the settings and the view dialog store them.
constexpr std::array kPenStyles{Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine,
                                Qt::NoPen};
constexpr std::array kBrushStyles{Qt::SolidPattern, Qt::NoBrush,     Qt::HorPattern,   Qt::VerPattern,
                                  Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};

inline Qt::PenStyle penStyle(std::uint8_t code)
{
    return code < kPenStyles.size() ? kPenStyles[code] : Qt::SolidLine;
}

inline Qt::BrushStyle brushStyle(std::uint8_t code)
{
    return code < kBrushStyles.size() ? kBrushStyles[code] : Qt::SolidPattern;
}

inline QPen makePen(int color, int width, std::uint8_t style)
{
    QPen pen(ToColor(color), std::max(1, width), penStyle(style));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Label sizes are measured on an image, so they match what Render draws whatever the screen.
inline const QPaintDevice *measuringDevice()
{
    static const QImage device(1, 1, QImage::Format_RGB32);
    return &device;
}

inline QSize textSize(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font, measuringDevice());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

// Text with its top-left corner at (x, y), on an opaque background.
inline void writeOpaque(QPainter &painter, const QFont &font, const QColor &color, const QColor &background, int x, int y,
                 const QString &text)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QBrush(background));
    const QSize size = textSize(font, text);
    painter.drawText(QRect(QPoint(x, y), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.setBackgroundMode(Qt::TransparentMode);
}

// Opaque text centred on `centre`.
inline void writeCentred(QPainter &painter, const QFont &font, const QColor &color, const QColor &background, QPoint centre,
                  const QString &text)
{
    const QSize size = textSize(font, text);
    writeOpaque(painter, font, color, background, centre.x() - size.width() / 2, centre.y() - size.height() / 2, text);
}

inline void fillTriangle(QPainter &painter, const std::array<QPoint, 3> &corners, const QPen &pen)
{
    painter.setPen(pen);
    painter.setBrush(pen.color());
    painter.drawPolygon(corners.data(), int(corners.size()));
    painter.setBrush(Qt::NoBrush);
}


inline void DrawText(QPainter &painter, const TTitle &style, int x, int y, const QString &text)
{
    writeOpaque(painter, ToFont(style), ToColor(style.Color), ToColor(style.BackColor), x, y, text);
}

inline void DrawVertexPicture(QPainter &painter, const VertexPicture &vertex)
{
    const TGrafPoint &style = vertex.style;
    painter.setPen(makePen(style.PenColor, style.PenWidth, style.PenStyle));
    painter.setBrush(QBrush(ToColor(style.BrushColor), brushStyle(style.BrushStyle)));
    // The outline stays inside the bounds (QPainter would paint one pixel past the right and bottom
    // edges), so a vertex clamped to the picture's edge shows whole.
    painter.drawEllipse(vertex.bounds.adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::NoBrush);
    writeCentred(painter, ToFont(vertex.font), ToColor(style.FontColor), ToColor(style.BrushColor), vertex.centre,
                 style.Caption);
}

inline void DrawArcPicture(QPainter &painter, const ArcPicture &arc)
{
    const QPen pen = makePen(arc.style.PenColor, arc.style.PenWidth, arc.style.PenStyle);
    painter.setPen(pen);
    if (arc.polyline.size() > 1)
        painter.drawPolyline(arc.polyline.data(), int(arc.polyline.size()));
    // The arrows are solid and filled whatever the line's dashes.
    QPen solid = pen;
    solid.setStyle(Qt::SolidLine);
    solid.setWidth(1);
    if (arc.arrowHead)
        fillTriangle(painter, *arc.arrowHead, solid);
    if (arc.pathArrow)
        fillTriangle(painter, *arc.pathArrow, solid);
    if (arc.text.isEmpty())
        return;
    // Weights go on the white of a fresh picture, whatever was drawn below them.
    writeCentred(painter, ToFont(arc.font), ToColor(arc.style.FontColor), Qt::white, arc.textCentre, arc.text);
}

// GraphPainter::Render with DrawBackground.
inline void Render(TAllGraf &doc_, const QImage &background_, QImage &picture)
{
    const RenderScene scene = DescribeRender(doc_, picture.width(), picture.height());
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), picture.size()), Qt::white);
    if (!doc_.BackgroundFile.isEmpty() && !background_.isNull())
        painter.drawImage(QPoint(0, 0), background_);
    for (const ArcPicture &arc : scene.arcs)
        DrawArcPicture(painter, arc);
    for (const VertexPicture &vertex : scene.vertices)
        DrawVertexPicture(painter, vertex);
    for (const LabelPicture &label : scene.labels)
        DrawText(painter, label.style, label.corner.x(), label.corner.y(), label.text);
}

// TForm1::ShowOwnPicture drawing through GraphPainter::DrawArc and DrawVertex.
inline void RenderOwn(TAllGraf &doc_, const QImage &background_, QImage &picture,
                      const std::vector<std::tuple<int, int, QString, bool>> &arcs,
                      const std::vector<std::optional<int>> &fills)
{
    const QSize size = picture.size();
    QPainter canvas(&picture);
    canvas.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    if (!doc_.BackgroundFile.isEmpty() && !background_.isNull())
        canvas.drawImage(QPoint(0, 0), background_);
    for (const auto &[tail, head, caption, active] : arcs) {
        std::uint8_t &selected = doc_.Arc(tail, head).Selected;
        const std::uint8_t kept = selected;
        selected = active ? 1 : 0;
        DrawArcPicture(canvas, DescribeArc(doc_, tail, head, caption, size.width(), size.height()));
        selected = kept;
    }
    for (int v = 1; v <= doc_.VertexCount; ++v) {
        const std::optional<int> fill = size_t(v) < fills.size() ? fills[v] : std::nullopt;
        DrawVertexPicture(canvas, DescribeVertex(doc_, v, doc_.VertexName(v), fill, size.width(), size.height()));
    }
    for (int k = 1; k <= doc_.LabelCount; ++k) {
        const LabelPicture label = DescribeLabel(doc_, k);
        DrawText(canvas, label.style, label.corner.x(), label.corner.y(), label.text);
    }
}

} // namespace tavmap::testing::former
