#include "ui/graph_painter.h"

#include "model/graph_document.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

namespace tavmap {

namespace {

// Pen and brush style codes as the settings and the view dialog store them.
constexpr std::array kPenStyles{Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine,
                                Qt::NoPen};
constexpr std::array kBrushStyles{Qt::SolidPattern, Qt::NoBrush,     Qt::HorPattern,   Qt::VerPattern,
                                  Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};

Qt::PenStyle penStyle(std::uint8_t code)
{
    return code < kPenStyles.size() ? kPenStyles[code] : Qt::SolidLine;
}

Qt::BrushStyle brushStyle(std::uint8_t code)
{
    return code < kBrushStyles.size() ? kBrushStyles[code] : Qt::SolidPattern;
}

QPen makePen(int color, int width, std::uint8_t style)
{
    QPen pen(ToColor(color), std::max(1, width), penStyle(style));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Label sizes are measured on an image, so they match what Render draws whatever the screen.
const QPaintDevice *measuringDevice()
{
    static const QImage device(1, 1, QImage::Format_RGB32);
    return &device;
}

QSize textSize(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font, measuringDevice());
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

// Text with its top-left corner at (x, y), on an opaque background.
void writeOpaque(QPainter &painter, const QFont &font, const QColor &color, const QColor &background, int x, int y,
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
void writeCentred(QPainter &painter, const QFont &font, const QColor &color, const QColor &background, QPoint centre,
                  const QString &text)
{
    const QSize size = textSize(font, text);
    writeOpaque(painter, font, color, background, centre.x() - size.width() / 2, centre.y() - size.height() / 2, text);
}

void fillTriangle(QPainter &painter, const std::array<QPoint, 3> &corners, const QPen &pen)
{
    painter.setPen(pen);
    painter.setBrush(pen.color());
    painter.drawPolygon(corners.data(), int(corners.size()));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

QColor ToColor(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont ToFont(const TTitle &title)
{
    QFont font = QApplication::font();
    if (!title.FontName.isEmpty())
        font.setFamily(title.FontName);
    font.setPointSize(std::max(1, title.Size));
    font.setBold(title.Style & kFontBold);
    font.setItalic(title.Style & kFontItalic);
    font.setUnderline(title.Style & kFontUnderline);
    font.setStrikeOut(title.Style & kFontStrikeOut);
    return font;
}

QSize FontLabelMeasurer::Measure(const TTitle &font, const QString &text) const
{
    return textSize(ToFont(font), text);
}

void DrawText(QPainter &painter, const TTitle &style, int x, int y, const QString &text)
{
    writeOpaque(painter, ToFont(style), ToColor(style.Color), ToColor(style.BackColor), x, y, text);
}

void DrawVertexPicture(QPainter &painter, const VertexPicture &vertex)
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

void DrawArcPicture(QPainter &painter, const ArcPicture &arc)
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

void GraphPainter::Render(QImage &picture)
{
    const RenderScene scene = DescribeRender(doc_, picture.width(), picture.height());
    QPainter painter(&picture);
    DrawBackground(painter, picture.size());
    for (const ArcPicture &arc : scene.arcs)
        DrawArcPicture(painter, arc);
    for (const VertexPicture &vertex : scene.vertices)
        DrawVertexPicture(painter, vertex);
    for (const LabelPicture &label : scene.labels)
        DrawText(painter, label.style, label.corner.x(), label.corner.y(), label.text);
}

void GraphPainter::DrawBackground(QPainter &painter, const QSize &picture)
{
    painter.fillRect(QRect(QPoint(0, 0), picture), Qt::white);
    if (!doc_.BackgroundFile.isEmpty() && !background_.isNull())
        painter.drawImage(QPoint(0, 0), background_);
}

void GraphPainter::DrawArc(QPainter &painter, const QSize &picture, int i, int j, const QString &caption)
{
    DrawArcPicture(painter, DescribeArc(doc_, i, j, caption, picture.width(), picture.height()));
}

void GraphPainter::DrawVertex(QPainter &painter, const QSize &picture, int v, const QString &caption,
                              std::optional<int> overrideFill)
{
    DrawVertexPicture(painter, DescribeVertex(doc_, v, caption, overrideFill, picture.width(), picture.height()));
}

void GraphPainter::DrawLabel(QPainter &painter, int k)
{
    const LabelPicture label = DescribeLabel(doc_, k);
    DrawText(painter, label.style, label.corner.x(), label.corner.y(), label.text);
}

void GraphPainter::DrawLabels(QPainter &painter)
{
    for (int k = 1; k <= doc_.LabelCount; ++k)
        DrawLabel(painter, k);
}

void DrawTextLines(QImage &picture, const QStringList &lines, int step)
{
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const QFontMetrics metrics(painter.font(), &picture);
    for (int k = 0; k < lines.size(); ++k)
        painter.drawText(QRect(0, k * step, metrics.horizontalAdvance(lines[k]), metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, lines[k]);
}

} // namespace tavmap
