// The EMF paint device (QPainter calls become EMF records), the EMF player and the clipboard forms.

#include "framework/windows/emf_device.h"

#include <QBuffer>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kest {

namespace {

// Slots of the metafile's object table. Slot 0 belongs to the metafile itself, so three objects
// make HandleCount 4. The paint engine keeps one pen, one brush and one font, and reuses a slot by
// deleting its object before creating the next.
constexpr uint32_t PenHandle = 1;
constexpr uint32_t BrushHandle = 2;
constexpr uint32_t FontHandle = 3;
constexpr uint16_t HandleCount = 4;
constexpr uint32_t TextAlignBaseline = 24;
constexpr uint32_t MapModeText = 1;
constexpr uint32_t MapModeIsotropic = 7;
constexpr uint32_t MapModeAnisotropic = 8;

uint32_t ColourRef(const QColor &c)
{
    // Red sits in the lowest byte and alpha is dropped: red 255, green 128, blue 0 gives
    // 0x000080FF.
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

QColor FromColourRef(uint32_t c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int32_t Round32(qreal v)
{
    // Clamped before the cast, because converting a double outside the int32 range is undefined.
    // The lower bound is one above the smallest int32, so the result can be negated without
    // overflow.
    return int32_t(std::clamp<qreal>(std::round(v), -2147483647.0, 2147483647.0));
}

// v + extra, kept within the 32-bit range.
int32_t Plus32(int32_t v, int64_t extra)
{
    // Added in 64 bits, so 2147483647 + 1 stays at 2147483647 instead of wrapping to a negative
    // edge.
    return int32_t(std::clamp<int64_t>(int64_t(v) + extra, -2147483647, 2147483647));
}

TEmfPoint ToPoint(const QPointF &p)
{
    return {Round32(p.x()), Round32(p.y())};
}

} // namespace

// ---------------------------------------------------------------- the paint engine

class EmfPaintEngine : public QPaintEngine {
public:
    // AllFeatures tells QPainter that the engine takes every feature itself, so QPainter hands
    // over untransformed coordinates and the draw methods apply transform_. They write device
    // pixels, one logical unit each. QPainter drives the order: begin(), then updateState() and
    // draws in turn, then end().
    EmfPaintEngine(const TEmfFrame &frame, const QString &description, const TScreenMeasures &screen)
        : QPaintEngine(QPaintEngine::AllFeatures), frame_(frame), description_(description), screen_(screen)
    {
    }

    bool begin(QPaintDevice *device) override
    {
        device_ = device;
        // Missing screen measures fall back to 1024 by 768 pixels, and missing millimetres are
        // worked out at 96 dots per inch: 1024 * 254 / 960 gives 270, and 768 gives 203.
        const int32_t pxW = screen_.horzRes > 0 ? screen_.horzRes : 1024;
        const int32_t pxH = screen_.vertRes > 0 ? screen_.vertRes : 768;
        const int32_t mmW = screen_.horzSizeMm > 0 ? screen_.horzSizeMm : int32_t(int64_t(pxW) * 254 / 960);
        const int32_t mmH = screen_.vertSizeMm > 0 ? screen_.vertSizeMm : int32_t(int64_t(pxH) * 254 / 960);
        builder_ = std::make_unique<EmfBuilder>(frame_, description_, pxW, pxH, mmW, mmH);
        builder_->Simple(Emr::SetMapMode, {MapModeText});
        builder_->Simple(Emr::SetBkMode, {1u});
        // Qt hands over text items by their baseline origin, so the record coordinates can be used
        // as they come.
        builder_->Simple(Emr::SetTextAlign, {TextAlignBaseline});
        // This saved context is the unclipped starting point. setClip() returns to it and saves it
        // again, so the stream stays one save deep until end() restores it.
        builder_->Simple(Emr::SaveDC, std::span<const uint32_t>());
        penWritten_ = brushWritten_ = fontWritten_ = false;
        return true;
    }

    bool end() override
    {
        // The last restore pairs with the save from begin(). The finished bytes exist only from
        // here on; until the painter has ended, bytes() is empty.
        if (builder_) {
            builder_->Simple(Emr::RestoreDC, {uint32_t(-1)});
            bytes_ = builder_->Finish(HandleCount);
            builder_.reset();
        }
        return true;
    }

    void updateState(const QPaintEngineState &state) override
    {
        // State changes are only remembered here; apart from the clip, nothing is written until a
        // draw needs it. A cleared Written flag makes the next draw create the object anew, so a
        // pen that is set but not used leaves no record.
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            pen_ = state.pen(), penWritten_ = false;
        if (flags & DirtyBrush)
            brush_ = state.brush(), brushWritten_ = false;
        if (flags & DirtyFont)
            font_ = state.font(), fontWritten_ = false;
        if (flags & DirtyTransform)
            transform_ = state.transform();
        if (flags & DirtyBackgroundMode)
            opaque_ = state.backgroundMode() == Qt::OpaqueMode;
        if (flags & DirtyBackground)
            background_ = state.backgroundBrush().color();
        if (flags & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled)) {
            QRectF clip;
            bool on = false;
            if (state.isClipEnabled() && painter() && painter()->hasClipping()) {
                // clipBoundingRect() is in the painter's logical coordinates and is mapped to
                // device pixels here. A region or path clip is thereby recorded as its bounding
                // rectangle.
                clip = painter()->clipBoundingRect();
                clip = painter()->transform().mapRect(clip);
                on = true;
            }
            setClip(on, clip);
        }
    }

    void drawPath(const QPainterPath &path) override
    {
        // The transform is applied and curves are flattened here, so the points below go through
        // an identity transform; mapping them by transform_ again would move them twice.
        const QList<QPolygonF> polygons = path.toSubpathPolygons(transform_);
        if (polygons.isEmpty())
            return;
        if (brush_.style() != Qt::NoBrush) {
            // All subpaths go into one record, because the fill rule can only cut holes between
            // polygons that are filled together. Without a brush each subpath becomes its own
            // polyline, which does not close an open path.
            std::vector<std::vector<TEmfPoint>> all;
            for (const QPolygonF &poly : polygons)
                all.push_back(points(poly, QTransform()));
            fillMode(path.fillRule() == Qt::WindingFill);
            ensureObjects(false);
            builder_->PolyPolygon(all);
            return;
        }
        ensureObjects(false);
        for (const QPolygonF &poly : polygons) {
            const std::vector<TEmfPoint> pts = points(poly, QTransform());
            builder_->Poly(Emr::Polyline16, Emr::Polyline, pts);
        }
    }

    void drawPolygon(const QPointF *pts, int count, PolygonDrawMode mode) override
    {
        if (count <= 0)
            return;
        const std::vector<TEmfPoint> p = points(QPolygonF(QList<QPointF>(pts, pts + count)), transform_);
        // A polyline is drawn with the null brush; the other modes take the painter's brush.
        ensureObjects(mode == PolylineMode);
        if (mode == PolylineMode) {
            builder_->Poly(Emr::Polyline16, Emr::Polyline, p);
            return;
        }
        // Odd-even and convex both use the alternate mode, which fills a convex shape just as
        // winding would.
        fillMode(mode == WindingMode);
        builder_->Poly(Emr::Polygon16, Emr::Polygon, p);
    }

    void drawPolygon(const QPoint *pts, int count, PolygonDrawMode mode) override
    {
        QList<QPointF> f;
        // The integer overloads convert to floating point and forward, so mapping and rounding
        // happen in one place.
        for (int i = 0; i < count; ++i)
            f.push_back(pts[i]);
        drawPolygon(f.constData(), count, mode);
    }

    void drawLines(const QLineF *lines, int count) override
    {
        ensureObjects(true);
        for (int i = 0; i < count; ++i) {
            // Each line gets its own move and its own draw, so neighbouring lines are not joined.
            // Both ends are mapped before they are rounded.
            const TEmfPoint a = ToPoint(transform_.map(lines[i].p1()));
            const TEmfPoint b = ToPoint(transform_.map(lines[i].p2()));
            builder_->Simple(Emr::MoveToEx, {uint32_t(a.x), uint32_t(a.y)});
            builder_->Simple(Emr::LineTo, {uint32_t(b.x), uint32_t(b.y)});
        }
    }

    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            // A Rectangle record can hold only an upright box. Moved rectangles use it; once the
            // transform scales or rotates, the rectangle goes out as a path.
            if (!transform_.isScaling() && !transform_.isRotating()) {
                ensureObjects(false);
                const QRectF r = transform_.mapRect(rects[i]);
                // GDI leaves the right and bottom edge out; a pen-drawn Qt rectangle covers them.
                const int extra = pen_.style() == Qt::NoPen ? 0 : 1;
                // With a pen, a 30 by 40 rectangle at 10,20 is written as 10,20,41,61; without one
                // as 10,20,40,60.
                builder_->Box(Emr::Rectangle, Round32(r.left()), Round32(r.top()), Plus32(Round32(r.right()), extra),
                              Plus32(Round32(r.bottom()), extra));
            } else {
                QPainterPath path;
                path.addRect(rects[i]);
                drawPath(path);
            }
        }
    }

    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }

    void drawEllipse(const QRectF &rect) override
    {
        // Scaling keeps an ellipse upright, so only a rotation has to take the path route.
        if (transform_.isRotating()) {
            QPainterPath path;
            path.addEllipse(rect);
            drawPath(path);
            return;
        }
        ensureObjects(false);
        const QRectF r = transform_.mapRect(rect);
        // Right and bottom are written one pixel further out; the player below takes that pixel
        // off again when it reads the box.
        builder_->Box(Emr::Ellipse, Round32(r.left()), Round32(r.top()), Plus32(Round32(r.right()), 1),
                      Plus32(Round32(r.bottom()), 1));
    }

    void drawEllipse(const QRect &rect) override { drawEllipse(QRectF(rect)); }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QFont font = item.font();
        // Qt's angle runs clockwise on a screen whose y axis points down, while the escapement
        // counts tenths of a degree anticlockwise: a rotation by 90 degrees gives -900.
        const qreal angle = std::atan2(transform_.m12(), transform_.m11());
        const int32_t escapement = Round32(-angle * 1800.0 / M_PI);
        const QFontMetricsF metrics(font, device_);
        const qreal scale = std::hypot(transform_.m11(), transform_.m12());
        // The character height (LOGFONT's negative height) in device pixels.
        const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * device_->logicalDpiY() / 72.0;
        const int32_t height = -std::max(1, Round32(pixels * scale));
        const QString face = font.family();
        const int32_t weight = font.weight() >= QFont::Bold ? 700 : 400;
        // A new transform changes height and angle without clearing fontWritten_, and a text item
        // brings its own font, so the values last written are compared as well. An equal font is
        // not created twice.
        if (!fontWritten_ || fontHeight_ != height || fontEscapement_ != escapement || fontFace_ != face ||
            fontWeight_ != weight || fontItalic_ != font.italic()) {
            // A stock font is selected first, so the object in the slot is no longer in use when
            // it is deleted.
            builder_->Simple(Emr::SelectObject, {StockObject | 13});
            if (fontCreated_)
                builder_->Simple(Emr::DeleteObject, {FontHandle});
            builder_->CreateFont(FontHandle, height, escapement, weight, font.italic(), font.underline(),
                                 font.strikeOut(), face);
            builder_->Simple(Emr::SelectObject, {FontHandle});
            fontCreated_ = fontWritten_ = true;
            fontHeight_ = height;
            fontEscapement_ = escapement;
            fontFace_ = face;
            fontWeight_ = weight;
            fontItalic_ = font.italic();
        }
        builder_->Simple(Emr::SetTextColor, {ColourRef(pen_.color())});
        // Opaque text switches the background mode on for this record alone; it goes back to
        // transparent below, which is what begin() set for everything else.
        if (opaque_) {
            builder_->Simple(Emr::SetBkMode, {2u});
            builder_->Simple(Emr::SetBkColor, {ColourRef(background_)});
        }
        std::vector<int32_t> advances;
        qreal run = 0;
        int32_t placed = 0;
        // The running total is rounded, not each width, so rounding errors do not add up: three
        // characters of 6.4 pixels end at 6, 13 and 19 and get the advances 6, 7 and 6.
        for (QChar c : text) {
            run += metrics.horizontalAdvance(c) * scale;
            advances.push_back(Round32(run) - placed);
            placed = Round32(run);
        }
        const TEmfPoint at = ToPoint(transform_.map(p));
        builder_->TextOut(at.x, at.y, text, advances);
        if (opaque_)
            builder_->Simple(Emr::SetBkMode, {1u});
    }

    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        // A source rectangle with fractions is widened to whole pixels, then turned into 32-bit
        // values. An empty part yields a null image and draws nothing.
        const QImage part = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_ARGB32);
        if (part.isNull())
            return;
        // One packed array, row after row from the top, as the record builder is given no row
        // stride.
        std::vector<uint32_t> pixels(std::size_t(part.width()) * std::size_t(part.height()));
        for (int y = 0; y < part.height(); ++y) {
            const auto *line = reinterpret_cast<const uint32_t *>(part.constScanLine(y));
            std::copy(line, line + part.width(), pixels.begin() + std::ptrdiff_t(y) * part.width());
        }
        // The device rectangle widened to whole pixels, in 32-bit range.
        const QRectF mapped = transform_.mapRect(r);
        // The left edge goes down and the right edge up: 10.4 to 20.2 becomes 10 to 21, a width of
        // 11. The difference is taken in floating point because two far apart int32 edges could
        // overflow it.
        const int32_t left = Round32(std::floor(mapped.left()));
        const int32_t top = Round32(std::floor(mapped.top()));
        const int32_t width = Round32(qreal(Round32(std::ceil(mapped.right()))) - left);
        const int32_t height = Round32(qreal(Round32(std::ceil(mapped.bottom()))) - top);
        builder_->StretchDIBits(left, top, width, height, part.width(), part.height(), pixels);
    }

    void drawTiledPixmap(const QRectF &r, const QPixmap &pm, const QPointF &) override
    {
        drawPixmap(r, pm, QRectF(pm.rect()));
    }

    Type type() const override { return QPaintEngine::User; }

    QByteArray bytes() const { return bytes_; }

private:
    // Callers that already hold device coordinates pass an identity transform; the others pass
    // transform_.
    std::vector<TEmfPoint> points(const QPolygonF &poly, const QTransform &t) const
    {
        std::vector<TEmfPoint> out;
        out.reserve(std::size_t(poly.size()));
        for (const QPointF &p : poly)
            out.push_back(ToPoint(t.map(p)));
        return out;
    }

    void fillMode(bool winding)
    {
        // The mode is written when it changes, or when a restored context has undone it, which
        // setClip() signals through fillWritten_.
        if (winding != winding_ || !fillWritten_) {
            builder_->Simple(Emr::SetPolyFillMode, {winding ? 2u : 1u});
            winding_ = winding;
            fillWritten_ = true;
        }
    }

    void setClip(bool on, const QRectF &clip)
    {
        if (!builder_)
            return;
        // IntersectClipRect can only make a clip smaller. To replace or lift one, the context goes
        // back to the unclipped state and is saved again at once, so the next clip can do the
        // same.
        builder_->Simple(Emr::RestoreDC, {uint32_t(-1)});
        builder_->Simple(Emr::SaveDC, std::span<const uint32_t>());
        if (on)
            builder_->Box(Emr::IntersectClipRect, Round32(clip.left()), Round32(clip.top()), Round32(clip.right()),
                          Round32(clip.bottom()));
        // The restored context selected what was current at the save: select ours again.
        penWritten_ = brushWritten_ = false;
        // Restoring a context does not destroy objects, so the font in its slot can just be
        // selected again. Pen and brush are made anew by the next ensureObjects().
        if (fontCreated_)
            builder_->Simple(Emr::SelectObject, {FontHandle});
        // The fill mode belongs to the restored context too, so the cached value no longer holds.
        fillWritten_ = false;
    }

    // Pen and brush of the painter as objects 1 and 2; lines take no brush.
    void ensureObjects(bool lineOnly)
    {
        if (!penWritten_) {
            // The null pen takes the place of the old one before that is deleted. With Qt::NoPen
            // it stays selected and nothing is created.
            builder_->Simple(Emr::SelectObject, {StockNullPen});
            if (penCreated_)
                builder_->Simple(Emr::DeleteObject, {PenHandle});
            penCreated_ = false;
            if (pen_.style() != Qt::NoPen) {
                const qreal scale = std::hypot(transform_.m11(), transform_.m12());
                // Cosmetic and zero-width pens are one pixel at any scale. Other widths follow the
                // transform and stay at least 1: a width of 2 under a scale of 1.5 gives 3.
                const int32_t width = pen_.isCosmetic() || pen_.widthF() <= 0 ? 1 : std::max(1, Round32(pen_.widthF() * scale));
                uint32_t style = 0;
                switch (pen_.style()) {
                case Qt::DashLine: style = 1; break;
                case Qt::DotLine: style = 2; break;
                case Qt::DashDotLine: style = 3; break;
                case Qt::DashDotDotLine: style = 4; break;
                // Solid and custom dash patterns both keep style 0, a solid line.
                default: break;
                }
                builder_->CreatePen(PenHandle, style, width, ColourRef(pen_.color()));
                builder_->Simple(Emr::SelectObject, {PenHandle});
                penCreated_ = true;
            }
            penWritten_ = true;
        }
        const bool noBrush = lineOnly || brush_.style() == Qt::NoBrush;
        // Comparing with brushIsNull_ catches the change between lines, which need the null brush,
        // and filled shapes even while the painter's brush stays the same.
        if (!brushWritten_ || noBrush != brushIsNull_) {
            builder_->Simple(Emr::SelectObject, {StockNullBrush});
            if (brushCreated_)
                builder_->Simple(Emr::DeleteObject, {BrushHandle});
            brushCreated_ = false;
            if (!noBrush) {
                // Style 0 is a solid brush, so of a pattern only its colour is recorded.
                builder_->CreateBrush(BrushHandle, 0, ColourRef(brush_.color()));
                builder_->Simple(Emr::SelectObject, {BrushHandle});
                brushCreated_ = true;
            }
            brushIsNull_ = noBrush;
            brushWritten_ = true;
        }
    }

    TEmfFrame frame_;
    QString description_;
    TScreenMeasures screen_;
    QPaintDevice *device_ = nullptr;
    std::unique_ptr<EmfBuilder> builder_;
    QByteArray bytes_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
    bool opaque_ = false;
    QColor background_ = Qt::white;
    bool winding_ = false;
    bool fillWritten_ = false;
    // Written means the stream reflects the painter's current value, Created that the slot holds
    // an object which must be deleted before reuse. The two differ after a state change: the old
    // object still exists but is out of date.
    bool penWritten_ = false;
    bool brushWritten_ = false;
    bool brushIsNull_ = true;
    bool fontWritten_ = false;
    bool penCreated_ = false;
    bool brushCreated_ = false;
    bool fontCreated_ = false;
    // Values of the last font record, which drawTextItem() compares with what it needs next.
    int32_t fontHeight_ = 0;
    int32_t fontEscapement_ = 0;
    int32_t fontWeight_ = 0;
    bool fontItalic_ = false;
    QString fontFace_;
};

// A resolution of 0 or less becomes 96, so metric() has no division by zero and point sizes can be
// converted.
EmfPaintDevice::EmfPaintDevice(QSize size, int dpi, const TEmfFrame &frame, const QString &description,
                               const TScreenMeasures &screen)
    : size_(size), dpi_(dpi > 0 ? dpi : 96), engine_(std::make_unique<EmfPaintEngine>(frame, description, screen))
{
}

EmfPaintDevice::~EmfPaintDevice() = default;

QPaintEngine *EmfPaintDevice::paintEngine() const
{
    return engine_.get();
}

QByteArray EmfPaintDevice::bytes() const
{
    return engine_->bytes();
}

int EmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        // Millimetres from pixels in whole numbers: 960 pixels at 96 dots per inch are 960 * 254 /
        // 960 = 254.
        return size_.width() * 254 / (dpi_ * 10);
    case PdmHeightMM:
        return size_.height() * 254 / (dpi_ * 10);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- the player

namespace {

// One slot of the player's object table; kind says which members count. None marks a slot that was
// deleted or not yet filled, and selecting it changes nothing. The font height stays raw because
// text() works out the pixel size only when drawing.
struct PlayObject {
    enum Kind { None, Pen, Brush, Font } kind = None;
    QPen pen;
    QBrush brush;
    QFont font;
    int32_t escapement = 0;
    int32_t height = 0;
};

// All that SaveDC has to keep, held by value so that saving and restoring are plain copies. The
// initial values stand until a record changes them; pens of width 0 are one device pixel wide at
// any scale.
struct PlayState {
    QPen pen = QPen(Qt::black, 0);
    QBrush brush = QBrush(Qt::white);
    QFont font;
    int32_t fontHeight = 12;
    int32_t escapement = 0;
    QColor textColour = Qt::black;
    QColor bkColour = Qt::white;
    bool opaque = true;
    uint32_t textAlign = 0;
    Qt::FillRule fill = Qt::OddEvenFill;
    QPointF current;
    uint32_t mapMode = MapModeText;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
};

// Text heights in logical units up to this many are handed to Qt as they are.
constexpr int64_t MaxUnscaledTextPixels = 1024;

// The player. Given no painter it only walks the records and finds the first one whose values reach
// beyond what a picture of the target's size can use: a point, clip, bitmap or text position farther
// from the target's centre than reach_, or a text height or pen width above size_ (device pixels).
class Player {
public:
    // b_ is a reference, so the bytes must outlive the player. Record offsets and object handles
    // are used without a range test, which is why callers look at check.ok before they build one.
    Player(QPainter *painter, const QByteArray &b, const TEmfCheck &check, const QRectF &target)
        : p_(painter), b_(b), objects_(std::max<uint16_t>(check.handles, 1)), target_(target)
    {
        const qreal side = std::max<qreal>({std::abs(target.width()), std::abs(target.height()), 1.0});
        // Limits grow with the target: for 100 by 50 pixels the side is 100, so reach_ is 6400 +
        // 65536 = 71936 and size_ is 400 + 1024 = 1424.
        reach_ = 64 * side + 65536;
        size_ = 4 * side + 1024;
        QRectF source;
        if (check.frame.right > check.frame.left && check.frame.bottom > check.frame.top && check.deviceMmW > 0 &&
            check.deviceMmH > 0 && check.devicePxW > 0 && check.devicePxH > 0) {
            // The frame is in hundredths of a millimetre. A device of 1000 pixels over 250 mm has
            // 0.04 pixels per unit, so a frame 5000 units wide covers 200 pixels.
            const qreal kx = qreal(check.devicePxW) / (check.deviceMmW * 100.0);
            const qreal ky = qreal(check.devicePxH) / (check.deviceMmH * 100.0);
            source = QRectF(QPointF(check.frame.left * kx, check.frame.top * ky),
                            QPointF(check.frame.right * kx, check.frame.bottom * ky));
        }
        // Without a usable frame the bounds are taken; their right and bottom edges belong to the
        // picture, hence the + 1. The final 1 by 1 rectangle keeps the scale below from dividing
        // by zero.
        if (source.width() <= 0 || source.height() <= 0)
            source = QRectF(QPointF(check.bounds.left, check.bounds.top), QPointF(check.bounds.right + 1, check.bounds.bottom + 1));
        if (source.width() <= 0 || source.height() <= 0)
            source = QRectF(0, 0, 1, 1);
        // Factors apply from left to right: the source corner moves to the origin, the size is
        // scaled, and the result moves to the target corner.
        base_ = QTransform::fromTranslate(-source.left(), -source.top()) *
                QTransform::fromScale(target.width() / source.width(), target.height() / source.height()) *
                QTransform::fromTranslate(target.left(), target.top());
    }

    // Plays the records (or, without a painter, walks them); the first record beyond the bounds, if any.
    std::optional<uint32_t> Play(const std::vector<uint32_t> &types)
    {
        qint64 at = 0;
        for (uint32_t type : types) {
            // The size field sits four bytes into the record and leads to the next one. types
            // holds one entry per record in file order, so it and the offset advance together.
            const uint32_t size = u32(at + 4);
            record(type, at, size);
            // Only a walk without a painter sets beyond_; with a painter the records run to the
            // end.
            if (beyond_)
                break;
            at += size;
        }
        // Saves left open by the picture are undone here, so the caller's own save and restore on
        // the painter still match.
        while (!saved_.empty()) {
            saved_.pop_back();
            if (p_)
                p_->restore();
        }
        if (beyond_)
            return beyondType_;
        return std::nullopt;
    }

private:
    uint32_t u32(qint64 at) const { return qFromLittleEndian<quint32>(b_.constData() + at); }
    int32_t i32(qint64 at) const { return qFromLittleEndian<qint32>(b_.constData() + at); }
    int16_t i16(qint64 at) const { return qFromLittleEndian<qint16>(b_.constData() + at); }

    QTransform logical() const
    {
        // Other map modes ignore the extents and origins and count one unit as one pixel of the
        // source.
        if (s_.mapMode != MapModeIsotropic && s_.mapMode != MapModeAnisotropic)
            return base_;
        // A window extent of 0 counts as a scale of 1 instead of dividing by zero.
        qreal sx = s_.windowExt.width() != 0 ? s_.viewportExt.width() / s_.windowExt.width() : 1;
        qreal sy = s_.windowExt.height() != 0 ? s_.viewportExt.height() / s_.windowExt.height() : 1;
        if (s_.mapMode == MapModeIsotropic) {
            // Isotropic mapping needs equal scales, so the smaller size serves both axes and each
            // keeps its direction: 2 and -3 become 2 and -2.
            const qreal m = std::min(std::abs(sx), std::abs(sy));
            sx = sx < 0 ? -m : m;
            sy = sy < 0 ? -m : m;
        }
        // A point is taken relative to the window origin, scaled, moved to the viewport origin and
        // only then carried to the target by base_.
        return QTransform::fromTranslate(-s_.windowOrg.x(), -s_.windowOrg.y()) * QTransform::fromScale(sx, sy) *
               QTransform::fromTranslate(s_.viewportOrg.x(), s_.viewportOrg.y()) * base_;
    }

    QPolygonF points(qint64 at, uint32_t count, bool small) const
    {
        QPolygonF poly;
        // A small point is two 16-bit numbers in four bytes, a large one two 32-bit numbers in
        // eight.
        for (uint32_t i = 0; i < count; ++i)
            poly << (small ? QPointF(i16(at + 4 * i), i16(at + 4 * i + 2)) : QPointF(i32(at + 8 * i), i32(at + 8 * i + 4)));
        return poly;
    }

    // Whether a device rectangle lies within reach of the target (NaN and infinities do not).
    bool withinReach(const QRectF &r) const
    {
        const QPointF c = target_.center();
        for (const qreal v : {r.left() - c.x(), r.right() - c.x(), r.top() - c.y(), r.bottom() - c.y()})
            if (!(std::abs(v) <= reach_))
                return false;
        return true;
    }

    // The largest length a unit of the logical space becomes on the device.
    qreal deviceScale() const
    {
        const QTransform t = logical();
        // Under unequal scaling the larger axis counts, so the size tests look at the worst case.
        return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    }

    // Marks the current record as beyond the bounds unless ok (walk only).
    void fits(bool ok)
    {
        if (!ok)
            beyond_ = true;
    }

    void shape(const QPainterPath &path, bool fill)
    {
        // The walk judges a shape by the box around its control points, which also holds any
        // curve, so nothing has to be flattened. The pen width counts only when a pen is selected,
        // and a width of 0 passes.
        if (!p_) {
            const bool pen = s_.pen.style() != Qt::NoPen;
            fits(withinReach(logical().mapRect(path.controlPointRect())) &&
                 (!pen || !(s_.pen.widthF() * deviceScale() > size_)));
            return;
        }
        // The transform is set for each shape because mapping records may have come in between. It
        // also scales pens wider than 0.
        p_->setTransform(logical());
        p_->setPen(s_.pen);
        p_->setBrush(fill ? s_.brush : Qt::NoBrush);
        p_->drawPath(path);
    }

    void select(uint32_t handle)
    {
        // The high bit marks a stock object that needs no slot: 0 to 4 are brushes from white to
        // black, 5 is the null brush, 6 to 8 are the white, black and null pens. The other numbers
        // fall back to the default font.
        if (handle & StockObject) {
            switch (handle & ~StockObject) {
            case 0: s_.brush = QBrush(Qt::white); break;
            case 1: s_.brush = QBrush(QColor(192, 192, 192)); break;
            case 2: s_.brush = QBrush(QColor(128, 128, 128)); break;
            case 3: s_.brush = QBrush(QColor(64, 64, 64)); break;
            case 4: s_.brush = QBrush(Qt::black); break;
            case 5: s_.brush = Qt::NoBrush; break;
            case 6: s_.pen = QPen(Qt::white, 0); break;
            case 7: s_.pen = QPen(Qt::black, 0); break;
            case 8: s_.pen = Qt::NoPen; break;
            default: s_.font = QFont(); s_.fontHeight = 12; s_.escapement = 0; break;
            }
            return;
        }
        // The object is copied into the state, so deleting its slot later does not disturb what is
        // selected.
        const PlayObject &o = objects_[handle];
        if (o.kind == PlayObject::Pen)
            s_.pen = o.pen;
        else if (o.kind == PlayObject::Brush)
            s_.brush = o.brush;
        else if (o.kind == PlayObject::Font) {
            s_.font = o.font;
            s_.fontHeight = o.height;
            s_.escapement = o.escapement;
        }
    }

    void text(qint64 at)
    {
        // The string offset counts from the start of the record. The record's character advances
        // are not read; spacing comes from the Qt font.
        const QPointF ref(i32(at + 36), i32(at + 40));
        const uint32_t chars = u32(at + 44);
        const uint32_t offString = u32(at + 48);
        QString text;
        for (uint32_t i = 0; i < chars; ++i)
            text += QChar(qFromLittleEndian<quint16>(b_.constData() + at + offString + 2 * i));
        // Negative and positive heights are both used by their size. The absolute value is taken
        // in 64 bits because the smallest int32 has no positive partner, and a height of 0 becomes
        // 1.
        const int64_t height = std::max<int64_t>(1, std::abs(int64_t(s_.fontHeight)));
        if (!p_) {
            fits(height <= MaxEmfFontHeight && !(qreal(height) * deviceScale() > size_) &&
                 withinReach(logical().mapRect(QRectF(ref, QSizeF(0, 0)))));
            return;
        }
        // Qt draws the glyphs of a fallback font at the font's own pixel size whatever the painter's scale:
        // a font far larger than it comes out on the device gets its device size, and the painter scales
        // by the rest.
        int64_t pixels = std::min<int64_t>(height, MaxEmfFontHeight);
        qreal unit = 1;
        if (pixels > MaxUnscaledTextPixels) {
            // With 4000 pixels and a device scale of 0.125 the text comes out 500 high: the font
            // gets 500 and unit becomes 8. Text that the device does not shrink keeps its size.
            const qreal onDevice = qreal(pixels) * deviceScale();
            if (onDevice < qreal(pixels)) {
                const int64_t shown = std::max<int64_t>(1, int64_t(std::ceil(onDevice)));
                unit = qreal(pixels) / qreal(shown);
                pixels = shown;
            }
        }
        QFont font = s_.font;
        font.setPixelSize(int(pixels));
        const QFontMetricsF metrics(font);
        qreal dx = 0;
        qreal dy = 0;
        // The horizontal bits are compared as a group because centre (6) contains the bit of right
        // (2). In the same way baseline (24) contains the bit of bottom (8) and has to be tested
        // first.
        const uint32_t horizontal = s_.textAlign & 6;
        if (horizontal == 6)
            dx = -metrics.horizontalAdvance(text) / 2;
        else if (horizontal == 2)
            dx = -metrics.horizontalAdvance(text);
        if ((s_.textAlign & 24) == 24)
            dy = 0;
        else if (s_.textAlign & 8)
            dy = -metrics.descent();
        else
            dy = metrics.ascent();
        // The painter moves to the reference point, then turns, then scales, so the text rotates
        // about that point and dx and dy count in the reduced font's units. The minus turns the
        // anticlockwise escapement into Qt's clockwise angle.
        p_->setTransform(logical());
        p_->translate(ref);
        p_->rotate(-s_.escapement / 10.0);
        p_->scale(unit, unit);
        p_->setFont(font);
        if (s_.opaque) {
            p_->fillRect(QRectF(dx, dy - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()), s_.bkColour);
        }
        p_->setPen(s_.textColour);
        p_->drawText(QPointF(dx, dy), text);
    }

    void bitmap(qint64 at)
    {
        const int32_t xDest = i32(at + 24), yDest = i32(at + 28);
        const int32_t xSrc = i32(at + 32), ySrc = i32(at + 36), cxSrc = i32(at + 40), cySrc = i32(at + 44);
        const qint64 bmi = at + u32(at + 48);
        const qint64 bits = at + u32(at + 56);
        const int32_t cxDest = i32(at + 72), cyDest = i32(at + 76);
        // The far corner is added in floating point, as position plus size can exceed an int32.
        const QRectF dest(QPointF(xDest, yDest), QPointF(qreal(xDest) + cxDest, qreal(yDest) + cyDest));
        if (!p_) {
            fits(withinReach(logical().mapRect(dest)));
            return;
        }
        const int32_t w = i32(bmi + 4);
        const int32_t h = i32(bmi + 8);
        const int bpp = qFromLittleEndian<quint16>(b_.constData() + bmi + 14);
        const int32_t rows = std::abs(h);
        // Stored rows are padded to four bytes: 5 pixels at 24 bits are 15 bytes, and (120 + 31) /
        // 32 * 4 gives 16.
        const qint64 stride = ((qint64(w) * bpp + 31) / 32) * 4;
        QImage image(w, rows, QImage::Format_RGB32);
        for (int32_t y = 0; y < rows; ++y) {
            // A positive height means the rows are stored from the bottom up, so image row 0 is
            // read from the last stored row; a negative height stores them from the top.
            const int32_t stored = h > 0 ? rows - 1 - y : y;
            const auto *row = reinterpret_cast<const uchar *>(b_.constData() + bits + stored * stride);
            auto *out = reinterpret_cast<uint32_t *>(image.scanLine(y));
            for (int32_t x = 0; x < w; ++x) {
                // Each pixel is read as blue, green, red, which takes a depth of 24 or 32 bits. A
                // fourth byte is ignored and the pixel made opaque.
                const uchar *px = row + x * (bpp / 8);
                out[x] = 0xFF000000u | uint32_t(px[2]) << 16 | uint32_t(px[1]) << 8 | px[0];
            }
        }
        p_->setTransform(logical());
        p_->drawImage(dest, image, QRectF(xSrc, ySrc, cxSrc, cySrc));
    }

    void record(uint32_t type, qint64 at, uint32_t)
    {
        // Noted before the record is handled, so when one goes beyond the bounds Play() can name
        // its type. Parameters start at offset 8, after the type and size fields.
        beyondType_ = type;
        switch (type) {
        case Emr::SetMapMode: s_.mapMode = u32(at + 8); break;
        case Emr::SetWindowExtEx: s_.windowExt = QSizeF(i32(at + 8), i32(at + 12)); break;
        case Emr::SetWindowOrgEx: s_.windowOrg = QPointF(i32(at + 8), i32(at + 12)); break;
        case Emr::SetViewportExtEx: s_.viewportExt = QSizeF(i32(at + 8), i32(at + 12)); break;
        case Emr::SetViewportOrgEx: s_.viewportOrg = QPointF(i32(at + 8), i32(at + 12)); break;
        case Emr::SetBkMode: s_.opaque = u32(at + 8) == 2; break;
        case Emr::SetBkColor: s_.bkColour = FromColourRef(u32(at + 8)); break;
        case Emr::SetTextColor: s_.textColour = FromColourRef(u32(at + 8)); break;
        case Emr::SetTextAlign: s_.textAlign = u32(at + 8); break;
        case Emr::SetPolyFillMode: s_.fill = u32(at + 8) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case Emr::SaveDC:
            // The player's stack and the painter's grow and shrink together, so each popped state
            // answers one restore(). Past 1024 entries neither grows.
            if (saved_.size() < 1024) {
                saved_.push_back(s_);
                if (p_)
                    p_->save();
            }
            break;
        case Emr::RestoreDC: {
            const int64_t n = i32(at + 8);
            // A negative number counts back from the latest save, a positive one names a level
            // from the bottom: with three saves, restoring level 2 pops 3 - 2 + 1 = 2 and leaves
            // one.
            int64_t pops = n < 0 ? -n : int64_t(saved_.size()) - n + 1;
            while (pops-- > 0 && !saved_.empty()) {
                s_ = saved_.back();
                saved_.pop_back();
                if (p_)
                    p_->restore();
            }
            break;
        }
        case Emr::IntersectClipRect: {
            const QRectF clip(QPointF(i32(at + 8), i32(at + 12)), QPointF(i32(at + 16), i32(at + 20)));
            if (!p_) {
                fits(withinReach(logical().mapRect(clip)));
                break;
            }
            p_->setTransform(logical());
            // Qt keeps the clip where it was set, so later mapping records do not move it. It goes
            // away with the restore() of the enclosing save.
            p_->setClipRect(clip, Qt::IntersectClip);
            break;
        }
        case Emr::CreatePen: {
            PlayObject &o = objects_[u32(at + 8)];
            o.kind = PlayObject::Pen;
            // The low four bits carry the line style; higher bits such as caps and joins are left
            // out.
            const uint32_t style = u32(at + 12) & 0xF;
            const int32_t width = i32(at + 16);
            if (style == 5) {
                o.pen = Qt::NoPen;
            } else {
                // A width of 0 or 1 becomes Qt's cosmetic pen, so thin lines stay one pixel wide
                // however far the picture is scaled.
                o.pen = QPen(FromColourRef(u32(at + 24)), width <= 1 ? 0 : width);
                o.pen.setCapStyle(Qt::SquareCap);
                static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
                // Styles 0 to 4 index the table, which matches the numbers the paint engine
                // writes; anything above is drawn solid.
                o.pen.setStyle(style <= 4 ? styles[style] : Qt::SolidLine);
            }
            break;
        }
        case Emr::CreateBrushIndirect: {
            PlayObject &o = objects_[u32(at + 8)];
            o.kind = PlayObject::Brush;
            const uint32_t style = u32(at + 12);
            // Style 1 is the null brush and style 2 a hatch; the rest are filled with the plain
            // colour.
            o.brush = style == 1 ? QBrush(Qt::NoBrush) : QBrush(FromColourRef(u32(at + 16)));
            if (style == 2) {
                static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                         Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
                // A hatch number above 5 is held at the last pattern to stay inside the table.
                o.brush.setStyle(hatches[std::min<uint32_t>(u32(at + 20), 5)]);
            }
            break;
        }
        case Emr::ExtCreateFontIndirectW: {
            PlayObject &o = objects_[u32(at + 8)];
            o.kind = PlayObject::Font;
            o.height = i32(at + 12);
            o.escapement = i32(at + 20);
            QString face;
            // The face name is a field of 32 UTF-16 units that ends at the first zero, or at the
            // field's end when there is none.
            for (int i = 0; i < 32; ++i) {
                const QChar c(qFromLittleEndian<quint16>(b_.constData() + at + 40 + 2 * i));
                if (c.isNull())
                    break;
                face += c;
            }
            o.font = QFont(face);
            // Weights are reduced to two, split at 600: 700 comes out bold and 500 normal.
            o.font.setWeight(i32(at + 28) >= 600 ? QFont::Bold : QFont::Normal);
            o.font.setItalic(b_[at + 32] != 0);
            o.font.setUnderline(b_[at + 33] != 0);
            o.font.setStrikeOut(b_[at + 34] != 0);
            break;
        }
        case Emr::SelectObject: select(u32(at + 8)); break;
        case Emr::DeleteObject: objects_[u32(at + 8)] = PlayObject(); break;
        case Emr::MoveToEx: s_.current = QPointF(i32(at + 8), i32(at + 12)); break;
        case Emr::LineTo: {
            const QPointF to(i32(at + 8), i32(at + 12));
            QPainterPath path(s_.current);
            path.lineTo(to);
            shape(path, false);
            // The end becomes the start of a following LineTo or PolylineTo, which is how a chain
            // of lines connects.
            s_.current = to;
            break;
        }
        case Emr::Polyline:
        case Emr::Polyline16:
        case Emr::PolylineTo:
        case Emr::PolylineTo16:
        case Emr::Polygon:
        case Emr::Polygon16: {
            // All six types share one layout, with the count at 24 and the points from 28 on; they
            // differ only in point size, in closing, and in whether they use the current position.
            const bool small = type == Emr::Polyline16 || type == Emr::PolylineTo16 || type == Emr::Polygon16;
            QPolygonF poly = points(at + 28, u32(at + 24), small);
            const bool to = type == Emr::PolylineTo || type == Emr::PolylineTo16;
            // The To forms start at the current position and move it to their last point; the
            // others neither read nor change it.
            if (to)
                poly.prepend(s_.current);
            if (poly.isEmpty())
                break;
            QPainterPath path;
            path.setFillRule(s_.fill);
            path.addPolygon(poly);
            const bool polygon = type == Emr::Polygon || type == Emr::Polygon16;
            if (polygon)
                path.closeSubpath();
            shape(path, polygon);
            if (to)
                s_.current = poly.back();
            break;
        }
        case Emr::PolyPolygon:
        case Emr::PolyPolygon16: {
            const bool small = type == Emr::PolyPolygon16;
            const uint32_t polys = u32(at + 24);
            // The polygon sizes stand from offset 32 on and the points follow them, so with two
            // polygons the points begin at 40.
            qint64 pointAt = at + 32 + 4 * qint64(polys);
            QPainterPath path;
            path.setFillRule(s_.fill);
            // All polygons join one path, so that the fill rule can leave holes where they
            // overlap.
            for (uint32_t i = 0; i < polys; ++i) {
                const uint32_t n = u32(at + 32 + 4 * i);
                path.addPolygon(points(pointAt, n, small));
                path.closeSubpath();
                pointAt += qint64(n) * (small ? 4 : 8);
            }
            shape(path, true);
            break;
        }
        case Emr::Rectangle:
        case Emr::Ellipse: {
            // GDI boxes leave out their right and bottom edge, hence the - 1: the box 10,20,41,61
            // gives back the 30 by 40 rectangle at 10,20. Done in floating point so the smallest
            // int32 does not wrap.
            const QRectF r(QPointF(i32(at + 8), i32(at + 12)), QPointF(qreal(i32(at + 16)) - 1, qreal(i32(at + 20)) - 1));
            QPainterPath path;
            if (type == Emr::Rectangle)
                path.addRect(r);
            else
                path.addEllipse(r);
            shape(path, true);
            break;
        }
        case Emr::ExtTextOutW: text(at); break;
        case Emr::StretchDIBits: bitmap(at); break;
        default: break; // comments, miter limit, colour management, stretch mode, brush origin
        }
    }

    // A null painter selects the walk that only measures. Both kinds of run go through the same
    // record code and so keep the same state.
    QPainter *p_;
    const QByteArray &b_;
    std::vector<PlayObject> objects_;
    PlayState s_;
    std::vector<PlayState> saved_;
    QTransform base_;
    QRectF target_;
    qreal reach_ = 0;
    qreal size_ = 0;
    bool beyond_ = false;
    uint32_t beyondType_ = 0;
};

void Placeholder(QPainter &painter, const QRectF &target)
{
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // A pen-drawn rectangle covers one pixel more to the right and below, so it is drawn one
    // smaller to stay inside the target.
    const QRectF r = target.adjusted(0, 0, -1, -1);
    painter.drawRect(r);
    painter.drawLine(r.topLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomLeft());
    painter.restore();
}

} // namespace

std::optional<uint32_t> EmfRecordBeyondBounds(const QByteArray &bytes, const TEmfCheck &check, const QRectF &target)
{
    // Bytes that failed the check also give no record, so an empty answer alone does not mean the
    // picture can be played; the caller has to look at check.ok itself.
    if (!check.ok)
        return std::nullopt;
    Player walk(nullptr, bytes, check, target);
    return walk.Play(check.types);
}

bool PlayEmf(QPainter &painter, const QByteArray &bytes, const QRectF &target)
{
    const TEmfCheck check = CheckEmf(bytes);
    const QTransform outer = painter.transform();
    // The limits and the player work in device pixels, so the target goes through the painter's
    // transform first; under a rotation this is the box around the turned target.
    const QRectF device = outer.mapRect(target);
    // The whole picture is walked before anything is drawn, so one that gets refused shows only
    // the crossed box and not half of its shapes. The false result tells the caller that the box
    // was drawn.
    if (!check.ok || check.unsupported || EmfRecordBeyondBounds(bytes, check, device)) {
        Placeholder(painter, target);
        return false;
    }
    painter.save();
    // The clip is set while the caller's transform still applies, as target is given in those
    // coordinates. After the reset the player sets its own transforms down to device pixels.
    painter.setClipRect(target, Qt::IntersectClip);
    Player player(&painter, bytes, check, device);
    painter.resetTransform();
    player.Play(check.types);
    painter.restore();
    return true;
}

QImage EmfToImage(const QByteArray &bytes, const TScreenMeasures &screen)
{
    const TEmfCheck check = CheckEmf(bytes);
    if (!check.ok)
        return {};
    const std::optional<TPixelSize> size =
        NaturalPictureSize(check.frame.left, check.frame.top, check.frame.right, check.frame.bottom, screen);
    // Multiplied in 64 bits: 8192 by 8192 is just allowed, 10000 by 10000 is not. No natural size
    // or too many pixels returns a null image.
    if (!size || int64_t(size->w) * size->h > 64LL * 1024 * 1024)
        return {};
    QImage image(size->w, size->h, QImage::Format_ARGB32_Premultiplied);
    // A picture need not paint its own background, so it starts on white. The result of PlayEmf()
    // is not looked at, so a refused picture comes back as the crossed box.
    image.fill(Qt::white);
    QPainter painter(&image);
    PlayEmf(painter, bytes, QRectF(0, 0, size->w, size->h));
    return image;
}

QByteArray EmfFromImage(const QImage &image, const TScreenMeasures &screen)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        return {};
    // Pixels are copied into one packed array from the top row down, the same form drawImage()
    // hands to its builder. A null image has already returned empty bytes above.
    std::vector<uint32_t> pixels(std::size_t(argb.width()) * std::size_t(argb.height()));
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const uint32_t *>(argb.constScanLine(y));
        std::copy(line, line + argb.width(), pixels.begin() + std::ptrdiff_t(y) * argb.width());
    }
    return WrapBitmapAsEmf(argb.width(), argb.height(), pixels, screen);
}

void PutEmfOnClipboard(const QByteArray &bytes)
{
    auto *mime = new QMimeData;
    // The same bytes are offered under two type names, because programs differ in which one they
    // ask for.
    mime->setData(QStringLiteral("image/x-emf"), bytes);
    mime->setData(QStringLiteral("image/emf"), bytes);
    const QImage image = EmfToImage(bytes, TScreenMeasures{});
    // The PNG serves programs that cannot read EMF; it is left out when the picture gives no image
    // or cannot be encoded.
    if (!image.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (image.save(&buffer, "PNG"))
            mime->setData(QStringLiteral("image/png"), png);
    }
    // The clipboard takes ownership of the mime data, so it must not be deleted or changed here
    // afterwards.
    QGuiApplication::clipboard()->setMimeData(mime);
}

} // namespace kest
