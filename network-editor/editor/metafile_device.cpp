/*
 * Turns QPainter calls into a list of GDI-style records. QPainter reports state changes to
 * updateState, which only stores them; each drawing call then compares the pen, brush, font or
 * mode it needs with what was last selected and adds a selection record where they differ, ahead
 * of the shape. Coordinates go through the current transform and are rounded to whole pixels.
 * Integer overloads forward to the floating-point ones, pixmaps to drawImage, and paths are broken
 * into polygons. The engine keeps the selection memory, while the device owns the records.
 */
#include "editor/metafile_device.h"

#include "editor/gdi_adapter.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <cmath>

namespace zelt {

namespace {

constexpr int kDeviceDpi = 96;

// Styles without a GDI counterpart here, custom dash patterns among them, become solid.
int gdiPenStyle(Qt::PenStyle style)
{
    switch (style) {
    case Qt::NoPen: return kPsNull;
    case Qt::DashLine: return kPsDash;
    case Qt::DotLine: return kPsDot;
    case Qt::DashDotLine: return kPsDashDot;
    case Qt::DashDotDotLine: return kPsDashDotDot;
    default: return kPsSolid;
    }
}

GdiPen toGdiPen(const QPen &pen)
{
    // Qt allows width 0 for a one-pixel cosmetic pen; it is recorded as 1.
    return {gdiPenStyle(pen.style()), std::max(pen.width(), 1), FromQColor(pen.color())};
}

GdiBrush toGdiBrush(const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return {kBsNull, 0};
    // Patterns and gradients are reduced to the brush's plain colour.
    return {kBsSolid, FromQColor(brush.color())};
}

GdiFont toGdiFont(const QFont &font)
{
    GdiFont result;
    result.face = font.family();
    // pixelSize() is -1 for a font set in points, so the size is then converted at the device's
    // resolution: 12 pt gives 12 * 96 / 72 = 16 pixels, 10 pt gives 13.33, rounded to 13.
    result.height = font.pixelSize() > 0 ? font.pixelSize()
                                         : int(std::lround(font.pointSizeF() * kDeviceDpi / 72.0));
    result.weight = int(font.weight());
    result.italic = font.italic();
    result.underline = font.underline();
    result.strikeOut = font.strikeOut();
    return result;
}

int rop2Of(QPainter::CompositionMode mode)
{
    return mode == QPainter::RasterOp_NotSourceXorDestination ? kR2NotXorPen : kR2CopyPen;
}

int toInt(double v)
{
    // lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return int(std::lround(v));
}

} // namespace

// Claiming all features makes QPainter hand over shapes and transform as they are instead of
// emulating them first, so map() has to apply the transform. The device is still under
// construction at this point; only its reference is kept.
MetafilePaintEngine::MetafilePaintEngine(MetafileDevice &device)
    : QPaintEngine(QPaintEngine::AllFeatures), device_(device)
{
}

// Gives callers access to recordRoundRect; the cast yields null when the painter is drawing on
// some other device.
MetafilePaintEngine *MetafilePaintEngine::of(QPainter &painter)
{
    return dynamic_cast<MetafilePaintEngine *>(painter.paintEngine());
}

bool MetafilePaintEngine::begin(QPaintDevice *)
{
    // Empty selections make the first drawing call record its pen, brush, font or text colour
    // whatever they are. rop2_ starts at kR2CopyPen instead, the mode a GDI device context begins
    // with, so plain drawing needs no Rop2 record.
    selectedPen_.reset();
    selectedBrush_.reset();
    selectedFont_.reset();
    textColour_.reset();
    havePosition_ = false;
    rop2_ = kR2CopyPen;
    transform_ = QTransform();
    setActive(true);
    return true;
}

bool MetafilePaintEngine::end()
{
    setActive(false);
    return true;
}

// Copies the flagged parts and records nothing, so a pen changed twice before a line costs one Pen
// record.
void MetafilePaintEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen)
        pen_ = state.pen();
    if (flags & DirtyBrush)
        brush_ = state.brush();
    if (flags & DirtyFont)
        font_ = state.font();
    if (flags & DirtyCompositionMode)
        mode_ = state.compositionMode();
    if (flags & DirtyTransform)
        transform_ = state.transform();
}

void MetafilePaintEngine::push(GdiRecord record)
{
    device_.records().push_back(std::move(record));
}

QPoint MetafilePaintEngine::map(const QPointF &point) const
{
    const QPointF mapped = transform_.map(point);
    return QPoint(toInt(mapped.x()), toInt(mapped.y()));
}

std::array<int, 4> MetafilePaintEngine::outlineBox(const QRectF &rect) const
{
    // QPainter outlines x..x + width; the GDI box that gives this outline ends one pixel further.
    const QPoint topLeft = map(rect.topLeft());
    // For a QRectF, bottomRight is x + width. A rectangle at (10, 10) of size 5 x 5 is outlined
    // through pixel 15 and gets the box {10, 10, 16, 16}.
    const QPoint bottomRight = map(rect.bottomRight());
    return {topLeft.x(), topLeft.y(), bottomRight.x() + 1, bottomRight.y() + 1};
}

// The pointer to member tells which field of the record receives the value, so one body serves
// pen, brush, font, colour and raster mode.
template <typename T>
void MetafilePaintEngine::select(std::optional<T> &selected, const T &value, GdiRecordKind kind, T GdiRecord::*field)
{
    if (selected && *selected == value)
        return;
    GdiRecord record;
    record.kind = kind;
    record.*field = value;
    push(std::move(record));
    selected = value;
}

void MetafilePaintEngine::selectPen(const GdiPen &pen)
{
    select(selectedPen_, pen, GdiRecordKind::Pen, &GdiRecord::pen);
}

void MetafilePaintEngine::selectRop(int rop2) { select(rop2_, rop2, GdiRecordKind::Rop2, &GdiRecord::rop2); }

void MetafilePaintEngine::selectShapeState(const QPen &pen, const QBrush &brush, QPainter::CompositionMode mode)
{
    selectPen(toGdiPen(pen));
    select(selectedBrush_, toGdiBrush(brush), GdiRecordKind::Brush, &GdiRecord::brush);
    selectRop(rop2Of(mode));
}

void MetafilePaintEngine::drawRects(const QRect *rects, int rectCount)
{
    for (int i = 0; i < rectCount; ++i) {
        // The conversion keeps x, y, width and height, so the right edge becomes x + width and not
        // QRect's own x + width - 1; outlineBox depends on that.
        const QRectF rect(rects[i]);
        drawRects(&rect, 1);
    }
}

void MetafilePaintEngine::drawRects(const QRectF *rects, int rectCount)
{
    selectShapeState(pen_, brush_, mode_);
    for (int i = 0; i < rectCount; ++i) {
        GdiRecord record;
        record.kind = GdiRecordKind::Rectangle;
        record.box = outlineBox(rects[i]);
        push(std::move(record));
    }
}

void MetafilePaintEngine::drawLines(const QLine *lines, int lineCount)
{
    for (int i = 0; i < lineCount; ++i) {
        const QLineF line(lines[i]);
        drawLines(&line, 1);
    }
}

void MetafilePaintEngine::drawLines(const QLineF *lines, int lineCount)
{
    // Lines have no interior, so the brush is left alone and a pending brush change waits for the
    // next filled shape.
    selectPen(toGdiPen(pen_));
    selectRop(rop2Of(mode_));
    for (int i = 0; i < lineCount; ++i) {
        const QPoint from = map(lines[i].p1());
        const QPoint to = map(lines[i].p2());
        // Joined segments share one MoveTo: (0,0)-(5,0) followed by (5,0)-(5,5) gives MoveTo,
        // LineTo, LineTo. The test uses mapped pixels, and it holds across other shapes because
        // GDI's rectangles, ellipses, polygons and polylines leave the current position alone.
        if (!havePosition_ || position_ != from) {
            GdiRecord move;
            move.kind = GdiRecordKind::MoveTo;
            move.point = from;
            push(std::move(move));
        }
        GdiRecord line;
        line.kind = GdiRecordKind::LineTo;
        line.point = to;
        push(std::move(line));
        position_ = to;
        havePosition_ = true;
    }
}

void MetafilePaintEngine::drawEllipse(const QRect &rect)
{
    drawEllipse(QRectF(rect));
}

void MetafilePaintEngine::drawEllipse(const QRectF &rect)
{
    selectShapeState(pen_, brush_, mode_);
    GdiRecord record;
    record.kind = GdiRecordKind::Ellipse;
    record.box = outlineBox(rect);
    push(std::move(record));
}

void MetafilePaintEngine::drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode)
{
    std::vector<QPointF> converted(points, points + pointCount);
    drawPolygon(converted.data(), pointCount, mode);
}

void MetafilePaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    // Leaving before the selections keeps an empty polygon from adding any record.
    if (pointCount <= 0)
        return;
    if (mode == PolylineMode) {
        selectPen(toGdiPen(pen_));
        selectRop(rop2Of(mode_));
    } else {
        selectShapeState(pen_, brush_, mode_);
    }
    GdiRecord record;
    record.kind = mode == PolylineMode ? GdiRecordKind::Polyline : GdiRecordKind::Polygon;
    record.points.reserve(size_t(pointCount));
    for (int i = 0; i < pointCount; ++i)
        record.points.push_back(map(points[i]));
    push(std::move(record));
}

void MetafilePaintEngine::drawPath(const QPainterPath &path)
{
    // Curves arrive flattened to line segments, one polygon per subpath. Without a brush they go
    // down as polylines, since a Polygon record would also draw a closing edge on an open path.
    const bool filled = brush_.style() != Qt::NoBrush;
    for (const QPolygonF &polygon : path.toSubpathPolygons())
        drawPolygon(polygon.constData(), int(polygon.size()), filled ? OddEvenMode : PolylineMode);
}

void MetafilePaintEngine::drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr)
{
    drawImage(r, pm.toImage(), sr);
}

void MetafilePaintEngine::drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                                    Qt::ImageConversionFlags)
{
    // A fractional source rectangle is widened to whole pixels. ARGB32 guarantees the four-byte
    // pixels that the loop reads as QRgb.
    const QImage source = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_ARGB32);
    if (source.isNull())
        return;
    // No extra pixel here, unlike outlineBox: an image at x 10 and 5 wide covers 10 to 14, and the
    // excluded right edge is 15.
    const QPoint topLeft = map(r.topLeft());
    const QPoint bottomRight = map(r.bottomRight());
    const std::array<int, 4> box = {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};

    bool transparent = false;
    QImage colours = source.convertToFormat(QImage::Format_RGB32);
    QImage mask(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(colours.scanLine(y));
        auto *bits = reinterpret_cast<QRgb *>(mask.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Alpha is cut to on or off: 127 is a hole, 128 is opaque.
            const bool clear = qAlpha(in[x]) < 128;
            transparent = transparent || clear;
            bits[x] = clear ? 0xFFFFFFFF : 0xFF000000;
            // The OR needs black in the holes. There, destination AND white keeps the destination
            // and OR black changes nothing; at an opaque pixel, AND black gives 0 and OR colour
            // gives the colour.
            if (clear)
                out[x] = 0xFF000000;
        }
    }
    // A transparent image goes down as the classic pair: the mask ANDed (black where the image is
    // opaque), then the image with black in its holes ORed on top.
    const auto addDib = [&](const QImage &bits, quint32 rop) {
        GdiRecord record;
        record.kind = GdiRecordKind::StretchDib;
        record.box = box;
        record.image = bits;
        record.rasterOp = rop;
        push(std::move(record));
    };
    // The mask has to come first: ANDed last, it would blacken the pixels just painted.
    if (transparent) {
        addDib(mask, kRopSrcAnd);
        addDib(colours, kRopSrcPaint);
    } else {
        addDib(colours, kRopSrcCopy);
    }
}

void MetafilePaintEngine::drawTextItem(const QPointF &p, const QTextItem &textItem)
{
    const QString text = textItem.text();
    if (text.isEmpty())
        return;
    const QFont font = textItem.font();
    select(selectedFont_, toGdiFont(font), GdiRecordKind::Font, &GdiRecord::font);
    // QPainter draws text in the pen's colour, so no Pen record is needed for it.
    select(textColour_, FromQColor(pen_.color()), GdiRecordKind::TextColour, &GdiRecord::colour);
    GdiRecord record;
    record.kind = GdiRecordKind::TextOut;
    // The canvas places text by the integer ascent of the same metrics; undo exactly that.
    const QFontMetrics integerMetrics(font, &device_);
    // `p` lies on the baseline while TextOut takes the top-left corner: baseline y 20 with ascent
    // 12 gives y 8.
    record.point = map(QPointF(p.x(), p.y() - integerMetrics.ascent()));
    record.text = text;
    // Whole-pixel advances that add up to the width of the text.
    const QFontMetricsF metrics(font, &device_);
    int previous = 0;
    // Rounding the running edge instead of each advance keeps the error from adding up. Three
    // units of 6.4 have edges 6, 13 and 19, so the advances are 6, 7 and 6; rounded one by one
    // they would total 18.
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const int edge = toInt(metrics.horizontalAdvance(text.left(i)));
        record.advances.push_back(edge - previous);
        previous = edge;
    }
    push(std::move(record));
}

// The style comes from the arguments and not from pen_, brush_ and mode_, yet it passes through
// the same selection memory, so the next painter call knows what is selected. The box already
// excludes its right and bottom edges, so nothing is added to it.
void MetafilePaintEngine::recordRoundRect(const std::array<int, 4> &box, QSize corner, const QPen &pen,
                                          const QBrush &brush, QPainter::CompositionMode mode)
{
    selectShapeState(pen, brush, mode);
    GdiRecord record;
    record.kind = GdiRecordKind::RoundRect;
    const QPoint topLeft = map(QPointF(box[0], box[1]));
    const QPoint bottomRight = map(QPointF(box[2], box[3]));
    record.box = {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
    record.corner = corner;
    push(std::move(record));
}

// Negative sizes become 0.
MetafileDevice::MetafileDevice(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      engine_(std::make_unique<MetafilePaintEngine>(*this))
{
}

MetafileDevice::~MetafileDevice() = default;

QPaintEngine *MetafileDevice::paintEngine() const
{
    return engine_.get();
}

// Font metrics built on this device use the same 96 dpi as toGdiFont, so measured advances agree
// with recorded heights. Millimetres are rounded: 96 pixels report 25, not 25.4.
int MetafileDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    case PdmWidthMM: return int(std::lround(width_ * 25.4 / kDeviceDpi));
    case PdmHeightMM: return int(std::lround(height_ * 25.4 / kDeviceDpi));
    case PdmNumColors: return 0x1000000;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kDeviceDpi;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

} // namespace zelt
