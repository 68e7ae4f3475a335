#pragma once
// A paint device that records what a QPainter draws as GDI-style records: object selections (pen,
// brush, font), text colour and raster mode, and shapes, lines, text and bitmaps in device pixels with
// GDI boxes (right and bottom excluded). The metafile writers turn the list into EMF or WMF bytes; the
// drawing tests read it directly.

#include "model/network.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSize>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace zelt {

// GDI values the records carry (as the metafile formats define them).
inline constexpr int kPsSolid = 0, kPsDash = 1, kPsDot = 2, kPsDashDot = 3, kPsDashDotDot = 4, kPsNull = 5;
inline constexpr int kBsSolid = 0, kBsNull = 1;
inline constexpr int kR2CopyPen = 13, kR2NotXorPen = 10;
inline constexpr quint32 kRopSrcCopy = 0x00CC0020, kRopSrcAnd = 0x008800C6, kRopSrcPaint = 0x00EE0086;

struct GdiPen {
    int style = kPsSolid;
    int width = 1;
    Colour colour = 0;
    bool operator==(const GdiPen &) const = default;
};

struct GdiBrush {
    int style = kBsSolid;
    Colour colour = 0;
    bool operator==(const GdiBrush &) const = default;
};

struct GdiFont {
    QString face;
    int height = 0; // character height in pixels (written negative, as GDI's em height)
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const GdiFont &) const = default;
};

enum class GdiRecordKind {
    Pen,        // pen selected from here on
    Brush,      // brush selected
    Font,       // font selected
    TextColour, // colour
    Rop2,       // rop2: kR2CopyPen or kR2NotXorPen
    MoveTo,     // point
    LineTo,     // point
    Rectangle,  // box
    Ellipse,    // box
    RoundRect,  // box, corner
    Polygon,    // points
    Polyline,   // points
    TextOut,    // point = top-left, text, advances (pixels per UTF-16 unit)
    StretchDib, // box = destination (right and bottom excluded), image, rasterOp
};

struct GdiRecord {
    GdiRecordKind kind = GdiRecordKind::MoveTo;
    std::array<int, 4> box{}; // left, top, right, bottom
    QPoint point;
    QSize corner;
    std::vector<QPoint> points;
    QString text;
    std::vector<int> advances;
    GdiPen pen;
    GdiBrush brush;
    GdiFont font;
    Colour colour = 0;
    int rop2 = kR2CopyPen;
    QImage image; // RGB32
    quint32 rasterOp = kRopSrcCopy;
};

class MetafileDevice;

// The engine behind MetafileDevice. It emits an object or mode record only when the state a drawing
// call needs differs from what was last selected.
class MetafilePaintEngine final : public QPaintEngine {
public:
    explicit MetafilePaintEngine(MetafileDevice &device);

    // The engine a painter draws through when it paints on a MetafileDevice, else nullptr.
    static MetafilePaintEngine *of(QPainter &painter);

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    Type type() const override { return QPaintEngine::User; }

    void drawRects(const QRect *rects, int rectCount) override;
    void drawRects(const QRectF *rects, int rectCount) override;
    void drawLines(const QLine *lines, int lineCount) override;
    void drawLines(const QLineF *lines, int lineCount) override;
    void drawEllipse(const QRectF &rect) override;
    void drawEllipse(const QRect &rect) override;
    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawPath(const QPainterPath &path) override;
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override;
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr,
                   Qt::ImageConversionFlags flags = Qt::AutoColor) override;
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override;

    // A GDI RoundRect (box right and bottom excluded), which QPainter has no primitive for.
    void recordRoundRect(const std::array<int, 4> &box, QSize corner, const QPen &pen, const QBrush &brush,
                         QPainter::CompositionMode mode);

private:
    void selectShapeState(const QPen &pen, const QBrush &brush, QPainter::CompositionMode mode);
    void selectPen(const GdiPen &pen);
    void selectRop(int rop2);
    // Adds the record of `kind` that selects `value` (into `field`) unless `selected` holds it already.
    template <typename T>
    void select(std::optional<T> &selected, const T &value, GdiRecordKind kind, T GdiRecord::*field);
    void push(GdiRecord record);
    QPoint map(const QPointF &point) const;
    std::array<int, 4> outlineBox(const QRectF &rect) const;

    MetafileDevice &device_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QPainter::CompositionMode mode_ = QPainter::CompositionMode_SourceOver;
    QTransform transform_;
    // What the records so far have selected; empty until the first record of that kind.
    std::optional<GdiPen> selectedPen_;
    std::optional<GdiBrush> selectedBrush_;
    std::optional<GdiFont> selectedFont_;
    std::optional<Colour> textColour_;
    std::optional<int> rop2_ = kR2CopyPen;
    QPoint position_;
    bool havePosition_ = false;
};

// A picture of width x height pixels at 96 dots per inch whose painting is kept as GDI records.
class MetafileDevice final : public QPaintDevice {
public:
    MetafileDevice(int width, int height);
    ~MetafileDevice() override;
    MetafileDevice(const MetafileDevice &) = delete;
    MetafileDevice &operator=(const MetafileDevice &) = delete;

    QPaintEngine *paintEngine() const override;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<GdiRecord> &records() const { return records_; }
    std::vector<GdiRecord> &records() { return records_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int width_;
    int height_;
    std::vector<GdiRecord> records_;
    std::unique_ptr<MetafilePaintEngine> engine_;
};

} // namespace zelt
