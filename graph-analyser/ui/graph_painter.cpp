#include "ui/graph_painter.h"

#include "model/arc_geometry.h"
#include "model/graph_document.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QElapsedTimer>
#include <QRegion>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <vector>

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

void GraphPainter::Render(QImage &picture, GraphCanvas *canvas)
{
    GraphScene scene = DescribeGraph(doc_, picture.width(), picture.height());
    if (canvas) {
        canvas->Draw(std::move(scene), background_, picture);
        return;
    }
    GraphCanvas once;
    once.Draw(std::move(scene), background_, picture);
}

GraphScene DescribeOwnPicture(const TAllGraf &doc, const OwnPicture &own, int width, int height)
{
    GraphScene scene = EmptyScene(doc, width, height);
    for (const ArcCaption &arc : own.arcs)
        scene.arcs.push_back(DescribeSceneArc(doc, arc.tail, arc.head, arc.caption, arc.active));
    for (int v = 1; v <= doc.VertexCount; ++v) {
        const std::optional<int> fill = size_t(v) < own.fills.size() ? own.fills[v] : std::nullopt;
        scene.vertices.push_back(DescribeSceneVertex(doc, v, doc.VertexName(v), fill, width, height));
    }
    return scene;
}

void GraphPainter::DrawBackground(QPainter &painter, const QSize &picture)
{
    painter.fillRect(QRect(QPoint(0, 0), picture), Qt::white);
    if (!doc_.BackgroundFile.isEmpty() && !background_.isNull())
        painter.drawImage(QPoint(0, 0), background_);
}

// ---- GraphCanvas

namespace {

constexpr int kMinTile = 32;
constexpr int kMaxTilesPerSide = 256;
// A tile redraw is used while the changed tiles are at most this share of all tiles.
constexpr int kTileRedrawPercent = 50;
constexpr int kWhite = 0xFFFFFF;
// Stamps kept before the cache starts afresh.
constexpr size_t kMaxStamps = 4096;
// Curve bytes (about one per traced point) a band of the picture takes on before one more band is
// worth its own thread.
constexpr size_t kCurveBytesPerBand = 40000;
// Arcs traced and gathered as one job.
constexpr size_t kArcsPerJob = 256;
// The memory the layers of a drawing on several threads may take.
constexpr size_t kLayerBytes = size_t(64) << 20;
// A drawing that runs longer than this tells the window so.
constexpr qint64 kSlowDrawingMs = 250;
constexpr int kPollMs = 20;

struct StampKey {
    QString text;
    TTitle font;
    int color = 0, back = 0;
    bool operator==(const StampKey &) const = default;
};

struct StampKeyHash {
    size_t operator()(const StampKey &k) const
    {
        return qHashMulti(0, k.text, k.font.FontName, k.font.Size, k.font.Style, k.font.Color, k.font.BackColor,
                          k.color, k.back);
    }
};

// A text in one font and colours: its measured size, the pixels it sets relative to its top-left
// corner and, unless it must be drawn directly, those pixels.
struct TextStamp {
    QFont font;
    QSize size;
    QRect touched;
    QImage pixels;
    bool direct = false;
};

using StampCache = std::unordered_map<StampKey, TextStamp, StampKeyHash>;

// Text with its top-left corner at `corner`, of the measured `size`, on an opaque background.
void drawOpaque(QPainter &painter, const QFont &font, const QColor &color, const QColor &background, QPoint corner,
                QSize size, const QString &text)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QBrush(background));
    painter.drawText(QRect(corner, size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.setBackgroundMode(Qt::TransparentMode);
}

// Draws the text once on black and once on white. A pixel equal in both is set by the text whatever
// lies below; a pixel black in one and white in the other is left alone. Any other pixel is mixed
// with what lies below it, and so is a text reaching the margin: those are drawn directly.
TextStamp makeStamp(const StampKey &key)
{
    TextStamp stamp;
    stamp.font = ToFont(key.font);
    stamp.size = textSize(stamp.font, key.text);
    const int margin = std::max(8, stamp.size.height());
    const QSize scratch = stamp.size + QSize(2 * margin, 2 * margin);
    std::array<QImage, 2> drawn;
    const std::array<QRgb, 2> grounds{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    for (size_t k = 0; k < drawn.size(); ++k) {
        drawn[k] = QImage(scratch, QImage::Format_RGB32);
        drawn[k].fill(grounds[k]);
        QPainter painter(&drawn[k]);
        drawOpaque(painter, stamp.font, ToColor(key.color), ToColor(key.back), QPoint(margin, margin), stamp.size,
                   key.text);
    }
    int left = scratch.width(), top = scratch.height(), right = -1, bottom = -1;
    bool mixed = false;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(drawn[0].constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(drawn[1].constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (a[x] == b[x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            } else if (a[x] != grounds[0] || b[x] != grounds[1]) {
                mixed = true;
            }
        }
    }
    const QRect set = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    const bool reachesMargin = !set.isEmpty() && (set.left() == 0 || set.top() == 0 || set.right() == scratch.width() - 1
                                                  || set.bottom() == scratch.height() - 1);
    if (mixed || reachesMargin) {
        stamp.direct = true;
        stamp.touched = QRect(QPoint(-margin, -margin), scratch);
        return stamp;
    }
    if (set.isEmpty())
        return stamp;
    stamp.touched = set.translated(-margin, -margin);
    bool whole = true;
    for (int y = set.top(); y <= set.bottom() && whole; ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(drawn[0].constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(drawn[1].constScanLine(y));
        for (int x = set.left(); x <= set.right() && whole; ++x)
            whole = a[x] == b[x];
    }
    if (whole) {
        stamp.pixels = drawn[0].copy(set);
        return stamp;
    }
    stamp.pixels = QImage(set.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < set.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(drawn[0].constScanLine(y + set.top())) + set.left();
        const auto *b = reinterpret_cast<const QRgb *>(drawn[1].constScanLine(y + set.top())) + set.left();
        auto *out = reinterpret_cast<QRgb *>(stamp.pixels.scanLine(y));
        for (int x = 0; x < set.width(); ++x)
            out[x] = a[x] == b[x] ? (a[x] | 0xFF000000u) : 0u;
    }
    return stamp;
}

const TextStamp &findStamp(StampCache &stamps, const TTitle &font, int color, int back, const QString &text)
{
    StampKey key{text, font, color, back};
    auto found = stamps.find(key);
    if (found != stamps.end())
        return found->second;
    if (stamps.size() >= kMaxStamps)
        stamps.clear();
    TextStamp stamp = makeStamp(key);
    return stamps.emplace(std::move(key), std::move(stamp)).first->second;
}

// The stamps of every canvas of the thread, so that a picture drawn once (a preview, a picture of
// its own) finds the texts of the others.
StampCache &threadStamps()
{
    thread_local StampCache stamps;
    return stamps;
}

// The arcs of a scene beside those of the scene before: the same count, each compared with the
// one in its place, or one arc inserted or removed with all the others `same` and in order.
struct ArcMatch {
    template <class Same>
    ArcMatch(const std::vector<SceneArc> &now, const std::vector<SceneArc> &before, Same same)
    {
        const size_t n = now.size(), m = before.size();
        if (n == m) {
            matched = true;
            return;
        }
        if (n + 1 != m && m + 1 != n)
            return;
        const size_t common = std::min(n, m);
        size_t prefix = 0;
        while (prefix < common && same(now[prefix], before[prefix]))
            ++prefix;
        size_t suffix = 0;
        while (prefix + suffix < common && same(now[n - 1 - suffix], before[m - 1 - suffix]))
            ++suffix;
        if (prefix + suffix != common)
            return;
        matched = true;
        (n > m ? insertedAt : removedAt) = prefix;
    }
    // The index before of arc k now; none for the inserted arc or without a match.
    std::optional<size_t> Before(size_t k) const
    {
        if (!matched)
            return std::nullopt;
        if (insertedAt && k >= *insertedAt)
            return k == *insertedAt ? std::nullopt : std::optional<size_t>(k - 1);
        if (removedAt && k >= *removedAt)
            return k + 1;
        return k;
    }

    bool matched = false;
    std::optional<size_t> insertedAt, removedAt;
};

// Arcs whose curves and arrowheads are the same.
bool sameShape(const SceneArc &a, const SceneArc &b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.labelX == b.labelX
        && a.labelY == b.labelY && a.endRadius == b.endRadius && a.arrowhead == b.arrowhead;
}

bool sameLabels(const std::vector<LabelPicture> &a, const std::vector<LabelPicture> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LabelPicture &x, const LabelPicture &y) {
        return x.style == y.style && x.corner == y.corner && x.text == y.text;
    });
}

QRect cornersRect(const std::array<QPoint, 3> &corners)
{
    return QPolygon(QList<QPoint>(corners.begin(), corners.end())).boundingRect();
}

// ---- traced curves, kept as steps: the first point in full, then one byte per step of -8..7 in
// both coordinates; any other step is the byte of the step (0, 0), which never occurs as the
// repeats are dropped, followed by the point in full.

constexpr std::uint8_t kFullPoint = 0x88;

void appendPoint(std::vector<std::uint8_t> &code, QPoint p)
{
    const std::array<std::int32_t, 2> xy{p.x(), p.y()};
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(xy.data());
    code.insert(code.end(), bytes, bytes + sizeof(xy));
}

QPoint readPoint(const std::uint8_t *bytes)
{
    std::array<std::int32_t, 2> xy{};
    std::memcpy(xy.data(), bytes, sizeof(xy));
    return QPoint(xy[0], xy[1]);
}

void encodeCurve(const std::vector<QPoint> &points, std::vector<std::uint8_t> &code)
{
    code.clear();
    for (size_t k = 0; k < points.size(); ++k) {
        const qint64 dx = k == 0 ? 99 : qint64(points[k].x()) - points[k - 1].x();
        const qint64 dy = k == 0 ? 99 : qint64(points[k].y()) - points[k - 1].y();
        if (dx >= -8 && dx <= 7 && dy >= -8 && dy <= 7 && (dx != 0 || dy != 0)) {
            code.push_back(std::uint8_t((dx + 8) << 4 | (dy + 8)));
            continue;
        }
        if (k > 0)
            code.push_back(kFullPoint);
        appendPoint(code, points[k]);
    }
}

// The curve limited to a picture of width x height, as ArcCurve::TracePolyline gives it.
void decodeCurve(const std::vector<std::uint8_t> &code, int width, int height, std::vector<QPoint> &points)
{
    points.clear();
    if (code.size() < 8)
        return;
    const std::uint8_t *at = code.data();
    const std::uint8_t *const end = at + code.size();
    QPoint p = readPoint(at);
    at += 8;
    points.push_back(p);
    while (at < end) {
        const std::uint8_t step = *at++;
        if (step == kFullPoint) {
            p = readPoint(at);
            at += 8;
        } else {
            p += QPoint((step >> 4) - 8, (step & 15) - 8);
        }
        points.push_back(p);
    }
    ClampPolyline(points, width, height);
}

// The pixels `bits` of `picture` (its own, detached) as an image of its own, for a painter of its
// own: several may draw into one picture at once.
QImage PictureView(const QImage &picture, uchar *bits)
{
    QImage view(bits, picture.width(), picture.height(), picture.bytesPerLine(), picture.format());
    view.setDotsPerMeterX(picture.dotsPerMeterX());
    view.setDotsPerMeterY(picture.dotsPerMeterY());
    view.setDevicePixelRatio(picture.devicePixelRatio());
    return view;
}

// An arc's traced curve and, for an oriented arc, its arrowhead; kept while the arc's shape is.
struct ArcTrace {
    std::vector<std::uint8_t> curve;
    std::array<QPoint, 3> head{};
};

// What an arc writes at its label point: the text, its top-left corner and the pixels it sets.
struct ArcText {
    QString text;
    QPoint corner;
    QSize size;
    QRect touched;
    QImage pixels; // the stamp's, unless written directly
    bool direct = false;
};

// The picture cut into square tiles, at most kMaxTilesPerSide a side (an index fits 16 bits).
struct TileGrid {
    TileGrid(int width, int height)
        : size(std::max(kMinTile, (std::max(width, height) + kMaxTilesPerSide - 1) / kMaxTilesPerSide)),
          columns(std::max(1, (width + size - 1) / size)), rows(std::max(1, (height + size - 1) / size))
    {
    }
    size_t Count() const { return size_t(columns) * size_t(rows); }
    QRect Rect(size_t t) const { return QRect(int(t) % columns * size, int(t) / columns * size, size, size); }

    int size, columns, rows;
};

// Gathers the tiles an item reaches, between Begin and End.
class TileGatherer {
public:
    explicit TileGatherer(const TileGrid &grid) : grid_(grid), marked_(grid.Count(), 0) {}

    void Begin() { tiles_.clear(); }
    void End()
    {
        for (std::uint16_t t : tiles_)
            marked_[t] = 0;
    }
    const std::vector<std::uint16_t> &Tiles() const { return tiles_; }

    // Pixels x0..x1, y0..y1 (inclusive), limited to the picture.
    void AddPixels(int x0, int y0, int x1, int y1)
    {
        const int size = grid_.size;
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, grid_.columns * size - 1);
        y1 = std::min(y1, grid_.rows * size - 1);
        if (x0 > x1 || y0 > y1)
            return;
        for (int ty = y0 / size; ty <= y1 / size; ++ty)
            for (int tx = x0 / size; tx <= x1 / size; ++tx) {
                const auto t = std::uint16_t(ty * grid_.columns + tx);
                if (!marked_[t]) {
                    marked_[t] = 1;
                    tiles_.push_back(t);
                }
            }
    }
    void AddRect(const QRect &r, int margin)
    {
        if (!r.isEmpty())
            AddPixels(r.left() - margin, r.top() - margin, r.right() + margin, r.bottom() + margin);
    }
    // Every segment of the polyline, `margin` pixels around it.
    void AddPolyline(const std::vector<QPoint> &polyline, int margin)
    {
        const int size = grid_.size;
        int lastTx0 = -1, lastTx1 = -1, lastTy0 = -1, lastTy1 = -1;
        for (size_t k = 0; k < polyline.size(); ++k) {
            const QPoint a = polyline[k], b = polyline[k == 0 ? 0 : k - 1];
            const int x0 = std::min(a.x(), b.x()) - margin, x1 = std::max(a.x(), b.x()) + margin;
            const int y0 = std::min(a.y(), b.y()) - margin, y1 = std::max(a.y(), b.y()) + margin;
            const int tx0 = std::max(0, x0) / size, tx1 = std::max(0, x1) / size;
            const int ty0 = std::max(0, y0) / size, ty1 = std::max(0, y1) / size;
            if (tx0 == lastTx0 && tx1 == lastTx1 && ty0 == lastTy0 && ty1 == lastTy1)
                continue;
            lastTx0 = tx0, lastTx1 = tx1, lastTy0 = ty0, lastTy1 = ty1;
            AddPixels(x0, y0, x1, y1);
        }
    }

private:
    const TileGrid &grid_;
    std::vector<std::uint8_t> marked_;
    std::vector<std::uint16_t> tiles_;
};

const TextStamp &vertexStamp(StampCache &stamps, const GraphScene &scene, const SceneVertex &vertex)
{
    return findStamp(stamps, scene.fonts[vertex.style], scene.pointStyles[vertex.style].FontColor, vertex.fill,
                     vertex.caption);
}

QPoint centredCorner(const TextStamp &stamp, QPoint centre)
{
    return QPoint(centre.x() - stamp.size.width() / 2, centre.y() - stamp.size.height() / 2);
}

// The tiles a vertex of `scene` reaches.
void gatherVertex(TileGatherer &gatherer, StampCache &stamps, const GraphScene &scene, const SceneVertex &vertex)
{
    gatherer.AddRect(vertex.bounds, std::max(1, scene.pointStyles[vertex.style].PenWidth) + 2);
    const TextStamp &stamp = vertexStamp(stamps, scene, vertex);
    gatherer.AddRect(stamp.touched.translated(centredCorner(stamp, vertex.centre)), 1);
}

// The tiles an arc reaches; `polyline` is scratch.
void gatherArc(TileGatherer &gatherer, const GraphScene &scene, const SceneArc &arc, const ArcTrace &trace,
               const ArcText &text, std::vector<QPoint> &polyline)
{
    const TDuga placed = arc.Placed(scene.arcStyles[arc.style]);
    decodeCurve(trace.curve, scene.width, scene.height, polyline);
    gatherer.Begin();
    gatherer.AddPolyline(polyline, 2 * std::max(1, placed.PenWidth) + 2);
    if (placed.Arrowhead == kOriented)
        gatherer.AddRect(cornersRect(trace.head), 2);
    if (arc.pathArrow)
        gatherer.AddRect(cornersRect(PathArrowCorners(placed)), 2);
    gatherer.AddRect(text.touched, 1);
    gatherer.End();
}

// The pen of an arc style's curve, and that of its arrows: solid and one pixel wide whatever the
// curve's dashes.
std::pair<QPen, QPen> arcPens(const TDuga &arc)
{
    const QPen line = makePen(arc.PenColor, arc.PenWidth, arc.PenStyle);
    QPen arrow = line;
    arrow.setStyle(Qt::SolidLine);
    arrow.setWidth(1);
    return {line, arrow};
}

// Draws the items of one scene with one painter: pens and brushes are set only when they change,
// texts are copied from their stamps. With damaged tiles set, a solid curve is drawn only near them.
class ItemPainter {
public:
    ItemPainter(QPainter &painter, const GraphScene &scene, StampCache &stamps, bool directText)
        : painter_(painter), scene_(scene), stamps_(stamps), directText_(directText)
    {
        for (size_t s = 0; s < 2; ++s) {
            std::tie(arcPens_[s], arrowPens_[s]) = arcPens(scene.arcStyles[s]);
            const TGrafPoint &point = scene.pointStyles[s];
            pointPens_[s] = makePen(point.PenColor, point.PenWidth, point.PenStyle);
        }
    }

    // Stamps of pixels found in `shared` are taken from there; it is only read.
    void ShareStamps(const StampCache &shared) { shared_ = &shared; }

    // Only pixel rows y0 .. y1 - 1 are drawn (the painter is clipped to them): a solid curve is drawn
    // only near them, and vertices and labels wholly outside are left out.
    void SetBand(int y0, int y1)
    {
        band_ = true;
        y0_ = y0;
        y1_ = y1;
    }
    // Within the band, only the damaged tiles are drawn.
    void SetDamaged(const TileGrid &grid, const std::vector<std::uint8_t> &damaged)
    {
        grid_ = &grid;
        damaged_ = &damaged;
    }

    void Background(const QImage &background, QSize size)
    {
        painter_.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        if (scene_.hasBackground && !background.isNull())
            painter_.drawImage(QPoint(0, 0), background);
    }

    void Arc(const SceneArc &arc, const ArcTrace &trace, const ArcText &text)
    {
        const TDuga placed = arc.Placed(scene_.arcStyles[arc.style]);
        decodeCurve(trace.curve, scene_.width, scene_.height, polyline_);
        const int s = arc.style;
        SetPen(s, arcPens_[s]);
        if (polyline_.size() > 1) {
            if (band_ && arcPens_[s].style() == Qt::SolidLine)
                DrawNearDamage(2 * std::max(1, placed.PenWidth) + 2);
            else
                painter_.drawPolyline(polyline_.data(), int(polyline_.size()));
        }
        std::optional<std::array<QPoint, 3>> path;
        if (arc.pathArrow)
            path = PathArrowCorners(placed);
        const std::array<const std::array<QPoint, 3> *, 2> arrows{
            placed.Arrowhead == kOriented ? &trace.head : nullptr, path ? &*path : nullptr};
        for (const auto *corners : arrows)
            if (corners) {
                SetPen(2 + s, arrowPens_[s]);
                SetBrush(s, QBrush(arrowPens_[s].color()));
                painter_.drawPolygon(corners->data(), 3);
            }
        // The text's pixels lie within its touched rectangle (the tile redraws rest on it too).
        if (text.text.isEmpty() || (band_ && !InBand(text.touched.top(), text.touched.bottom())))
            return;
        if (!text.direct && !directText_) {
            if (!text.pixels.isNull())
                painter_.drawImage(text.touched.topLeft(), text.pixels);
            return;
        }
        if (!arcFonts_[s])
            arcFonts_[s] = ToFont(scene_.fonts[s]);
        drawOpaque(painter_, *arcFonts_[s], ToColor(placed.FontColor), ToColor(kWhite), text.corner, text.size,
                   text.text);
        penKey_ = -1;
    }

    void Vertex(const SceneVertex &vertex)
    {
        const TGrafPoint &style = scene_.pointStyles[vertex.style];
        const TextStamp &stamp =
            Stamp(scene_.fonts[vertex.style], scene_.pointStyles[vertex.style].FontColor, vertex.fill, vertex.caption);
        const QPoint corner = centredCorner(stamp, vertex.centre);
        const int margin = std::max(1, style.PenWidth) + 2;
        if (band_ && !InBand(vertex.bounds.top() - margin, vertex.bounds.bottom() + margin)
            && !TextInBand(stamp, corner))
            return;
        SetPen(4 + vertex.style, pointPens_[vertex.style]);
        painter_.setBrush(QBrush(ToColor(vertex.fill), brushStyle(style.BrushStyle)));
        brushKey_ = -1;
        painter_.drawEllipse(vertex.bounds.adjusted(0, 0, -1, -1));
        Write(stamp, style.FontColor, vertex.fill, corner, vertex.caption);
    }

    void Label(const LabelPicture &label)
    {
        const TextStamp &stamp = Stamp(label.style, label.style.Color, label.style.BackColor, label.text);
        if (band_ && !TextInBand(stamp, label.corner))
            return;
        Write(stamp, label.style.Color, label.style.BackColor, label.corner, label.text);
    }

private:
    const TextStamp &Stamp(const TTitle &font, int color, int back, const QString &text)
    {
        if (shared_ && !directText_) {
            const auto found = shared_->find(StampKey{text, font, color, back});
            if (found != shared_->end() && !found->second.direct)
                return found->second;
        }
        return findStamp(stamps_, font, color, back, text);
    }

    void SetPen(int key, const QPen &pen)
    {
        if (penKey_ != key) {
            painter_.setPen(pen);
            penKey_ = key;
        }
    }
    void SetBrush(int key, const QBrush &brush)
    {
        if (brushKey_ != key) {
            painter_.setBrush(brush);
            brushKey_ = key;
        }
    }

    // Writes a stamped text with its top-left corner at `corner`.
    void Write(const TextStamp &stamp, int color, int back, QPoint corner, const QString &text)
    {
        if (stamp.direct || directText_) {
            drawOpaque(painter_, stamp.font, ToColor(color), ToColor(back), corner, stamp.size, text);
            penKey_ = -1;
        } else if (!stamp.pixels.isNull()) {
            painter_.drawImage(corner + stamp.touched.topLeft(), stamp.pixels);
        }
    }

    // True when pixel rows y0..y1 meet the band.
    bool InBand(int y0, int y1) const { return y1 >= y0_ && y0 < y1_; }
    // True unless the stamp's pixels, written at `corner`, lie wholly outside the band.
    bool TextInBand(const TextStamp &stamp, QPoint corner) const
    {
        if (stamp.direct || directText_)
            return true;
        return !stamp.pixels.isNull() && InBand(corner.y() + stamp.touched.top(), corner.y() + stamp.touched.bottom());
    }

    // True when pixels x0..x1, y0..y1 meet the band and, with damaged tiles, a damaged tile.
    bool Damaged(int x0, int y0, int x1, int y1) const
    {
        if (!InBand(y0, y1))
            return false;
        if (!damaged_)
            return true;
        const int size = grid_->size;
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, grid_->columns * size - 1);
        y1 = std::min(y1, grid_->rows * size - 1);
        for (int ty = y0 / size; ty <= y1 / size; ++ty)
            for (int tx = x0 / size; tx <= x1 / size; ++tx)
                if ((*damaged_)[size_t(ty * grid_->columns + tx)])
                    return true;
        return false;
    }

    // The traced curve where it comes within `margin` of the band (and of a damaged tile in it), one
    // segment more on either side. A solid line's pixels depend only on the segments and joins within its width of them,
    // so those stretches set every pixel of the damaged tiles the whole curve sets.
    void DrawNearDamage(int margin)
    {
        const std::vector<QPoint> &polyline = polyline_;
        const size_t n = polyline.size();
        size_t k = 1;
        while (k < n) {
            auto near = [&](size_t segment) {
                const QPoint a = polyline[segment - 1], b = polyline[segment];
                return Damaged(std::min(a.x(), b.x()) - margin, std::min(a.y(), b.y()) - margin,
                               std::max(a.x(), b.x()) + margin, std::max(a.y(), b.y()) + margin);
            };
            if (!near(k)) {
                ++k;
                continue;
            }
            size_t last = k;
            while (last + 1 < n && near(last + 1))
                ++last;
            // Segments k..last end at points k - 1..last; one segment more either side.
            const size_t first = k >= 2 ? k - 2 : 0;
            const size_t end = std::min(n - 1, last + 1);
            painter_.drawPolyline(polyline.data() + first, int(end - first + 1));
            k = last + 2;
        }
    }

    QPainter &painter_;
    const GraphScene &scene_;
    StampCache &stamps_;
    const StampCache *shared_ = nullptr;
    const bool directText_; // the stamps are RGB32 pixels: other pictures get the texts drawn
    std::array<QPen, 2> arcPens_, arrowPens_, pointPens_;
    std::array<std::optional<QFont>, 2> arcFonts_; // the arc label fonts, made on first use
    int penKey_ = -1, brushKey_ = -1;
    bool band_ = false;
    int y0_ = 0, y1_ = 0;
    const TileGrid *grid_ = nullptr;
    const std::vector<std::uint8_t> *damaged_ = nullptr;
    std::vector<QPoint> polyline_;
};

// The tiles gathered by one job of kArcsPerJob arcs: a count for each arc gathered, then the tiles.
struct TileJob {
    std::vector<std::uint32_t> counts;
    std::vector<std::uint16_t> tiles;
};

// What one drawing draws and where: the scene with each arc's trace, text and tiles (arc k:
// tiles[tileStart[k] .. tileStart[k + 1])), and the picture's pixels, detached.
struct Drawing {
    const GraphScene &scene;
    const std::vector<ArcTrace> &traces;
    const std::vector<ArcText> &texts;
    const std::vector<std::uint32_t> &tileStart;
    const std::vector<std::uint16_t> &tiles;
    const QImage &background;
    const QImage &picture;
    uchar *bits;
    StampCache &stamps; // of the calling thread
};

} // namespace

struct GraphCanvas::State {
    // The kept drawing: its scene, the picture and background it went into, each arc's trace and
    // the tiles each arc reaches (arc k: tiles[tileStart[k] .. tileStart[k + 1])).
    bool kept = false;
    GraphScene scene;
    qint64 pictureKey = 0;
    qint64 backgroundKey = 0;
    std::vector<ArcTrace> traces;
    std::vector<std::uint32_t> tileStart;
    std::vector<std::uint16_t> tiles;

    int threads = 1;
    size_t curvePerBand = kCurveBytesPerBand;
    std::unique_ptr<QThreadPool> pool;
    std::vector<StampCache> bandStamps; // band b's texts when the picture is drawn in bands
    std::function<void()> slowHook;
    bool slowTold = false;
    QElapsedTimer clock;

    // How many threads RunJobs runs `count` jobs on, at most `most` (0: no limit).
    size_t Workers(size_t count, size_t most = 0) const
    {
        const size_t limit = most > 0 ? std::min(most, size_t(threads)) : size_t(threads);
        return limit <= 1 || count <= 1 ? 1 : std::min(limit, count);
    }
    // Runs job(0, worker) .. job(count - 1, worker), on the pool's threads when there is more than
    // one; each worker (0 .. Workers(count) - 1) takes the jobs in increasing order. The calling
    // thread tells the slow hook once the drawing has run kSlowDrawingMs (between jobs when it runs
    // them itself).
    void RunJobs(size_t count, const std::function<void(size_t, size_t)> &job, size_t most = 0)
    {
        const size_t workers = Workers(count, most);
        if (workers == 1) {
            for (size_t k = 0; k < count; ++k) {
                job(k, 0);
                TellIfSlow();
            }
            return;
        }
        if (!pool) {
            pool = std::make_unique<QThreadPool>();
            pool->setMaxThreadCount(threads);
        }
        std::atomic<size_t> next{0};
        for (size_t worker = 0; worker < workers; ++worker)
            pool->start([&, worker] {
                for (size_t k = next++; k < count; k = next++)
                    job(k, worker);
            });
        while (!pool->waitForDone(kPollMs))
            TellIfSlow();
    }

    void TellIfSlow()
    {
        if (!slowTold && slowHook && clock.elapsed() > kSlowDrawingMs) {
            slowTold = true;
            slowHook();
        }
    }

    // What each arc of `scene` writes, where, and the pixels it sets. The stamps missing from
    // `stamps` are made on every thread, then kept there.
    std::vector<ArcText> ArcTexts(const GraphScene &scene, StampCache &stamps)
    {
        const size_t n = scene.arcs.size();
        std::vector<ArcText> texts(n);
        // The distinct texts, and the one of each arc.
        std::unordered_map<StampKey, size_t, StampKeyHash> index;
        std::vector<StampKey> keys;
        std::vector<size_t> keyOf(n, 0);
        for (size_t k = 0; k < n; ++k) {
            const SceneArc &arc = scene.arcs[k];
            texts[k].text = arc.Text();
            if (texts[k].text.isEmpty())
                continue;
            StampKey key{texts[k].text, scene.fonts[arc.style], scene.arcStyles[arc.style].FontColor, kWhite};
            const auto [at, added] = index.emplace(std::move(key), keys.size());
            if (added)
                keys.push_back(at->first);
            keyOf[k] = at->second;
        }
        std::vector<TextStamp> made(keys.size());
        std::vector<size_t> missing;
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto found = stamps.find(keys[i]);
            if (found != stamps.end())
                made[i] = found->second;
            else
                missing.push_back(i);
        }
        constexpr size_t kStampsPerJob = 32;
        RunJobs((missing.size() + kStampsPerJob - 1) / kStampsPerJob, [&](size_t job, size_t) {
            for (size_t m = job * kStampsPerJob; m < std::min(missing.size(), (job + 1) * kStampsPerJob); ++m)
                made[missing[m]] = makeStamp(keys[missing[m]]);
        });
        for (const size_t i : missing) {
            if (stamps.size() >= kMaxStamps)
                stamps.clear();
            stamps.emplace(keys[i], made[i]);
        }
        for (size_t k = 0; k < n; ++k) {
            ArcText &text = texts[k];
            if (text.text.isEmpty())
                continue;
            const TextStamp &stamp = made[keyOf[k]];
            const SceneArc &arc = scene.arcs[k];
            text.corner = QPoint(arc.labelX - stamp.size.width() / 2, arc.labelY - stamp.size.height() / 2);
            text.size = stamp.size;
            text.touched = stamp.touched.translated(text.corner);
            text.pixels = stamp.pixels;
            text.direct = stamp.direct;
        }
        return texts;
    }

    // Traces the arcs `traced` marks into `traces`, and gathers the tiles of those `gathered` marks,
    // in jobs of kArcsPerJob arcs on every thread.
    std::vector<TileJob> TraceAndGather(const GraphScene &scene, const std::vector<ArcText> &texts, const TileGrid &grid,
                                        const std::vector<std::uint8_t> &traced,
                                        const std::vector<std::uint8_t> &gathered, std::vector<ArcTrace> &traces)
    {
        const size_t n = scene.arcs.size();
        std::vector<TileJob> jobs((n + kArcsPerJob - 1) / kArcsPerJob);
        RunJobs(jobs.size(), [&](size_t j, size_t) {
            TileGatherer gatherer(grid);
            std::vector<QPoint> points;
            std::vector<std::uint8_t> code;
            for (size_t k = j * kArcsPerJob; k < std::min(n, (j + 1) * kArcsPerJob); ++k) {
                const SceneArc &arc = scene.arcs[k];
                if (traced[k]) {
                    const TDuga placed = arc.Placed(scene.arcStyles[arc.style]);
                    const ArcCurve curve(placed);
                    curve.TraceCurve(points);
                    encodeCurve(points, code);
                    traces[k].curve.assign(code.begin(), code.end());
                    if (placed.Arrowhead == kOriented)
                        traces[k].head = ArrowHeadCorners(placed, &curve);
                }
                if (gathered[k]) {
                    gatherArc(gatherer, scene, arc, traces[k], texts[k], points);
                    jobs[j].counts.push_back(std::uint32_t(gatherer.Tiles().size()));
                    jobs[j].tiles.insert(jobs[j].tiles.end(), gatherer.Tiles().begin(), gatherer.Tiles().end());
                }
            }
        });
        return jobs;
    }

    // How many layers of a picture of `size` fit in kLayerBytes.
    static size_t LayersAffordable(QSize size)
    {
        return kLayerBytes / std::max<size_t>(1, size_t(size.width()) * size_t(size.height()) * sizeof(QRgb));
    }

    // A full drawing of an RGB32 picture in which every arc text is a stamp: every arc part then
    // sets pixels to a colour of its own or leaves them. Each worker draws whole arcs, taking its
    // jobs in arc order, into a layer of its own, each pixel holding the number of the last part
    // drawn there (arc k: 4k + 1 its curve, + 2 its arrowhead, + 3 its path arrow, + 4 its text).
    // The highest number any layer holds at a pixel is the part a drawing in order leaves there;
    // the pixel takes its colour. The vertices and labels follow, drawn over the arcs.
    void DrawLayered(const Drawing &d)
    {
        const GraphScene &scene = d.scene;
        const std::vector<ArcTrace> &traces = d.traces;
        const std::vector<ArcText> &texts = d.texts;
        const QImage &picture = d.picture;
        uchar *const bits = d.bits;
        const size_t n = scene.arcs.size();
        const int width = picture.width(), height = picture.height();
        const qsizetype stride = picture.bytesPerLine();
        // Jobs of about the same curve each, in arc order.
        const size_t jobs = std::min(n, size_t(threads) * 4);
        std::vector<size_t> firstArc(jobs + 1, n);
        {
            size_t total = 0;
            for (const ArcTrace &trace : traces)
                total += trace.curve.size() + 16;
            size_t sum = 0, k = 0;
            for (size_t j = 0; j < jobs; ++j) {
                while (k < n && sum < total * j / jobs)
                    sum += traces[k++].curve.size() + 16;
                firstArc[j] = k;
            }
        }
        std::array<QPen, 2> linePens, arrowPens;
        for (size_t s = 0; s < 2; ++s)
            std::tie(linePens[s], arrowPens[s]) = arcPens(scene.arcStyles[s]);
        const size_t most = LayersAffordable(picture.size());
        std::vector<QImage> layers(Workers(jobs, most));
        const auto drawJob = [&](size_t job, size_t worker) {
            QImage &layer = layers[worker];
            if (layer.isNull()) {
                layer = QImage(width, height, QImage::Format_RGB32);
                layer.fill(0u);
            }
            uchar *const layerBits = layer.bits();
            const qsizetype layerStride = layer.bytesPerLine();
            QPainter painter(&layer);
            std::vector<QPoint> polyline;
            for (size_t k = firstArc[job]; k < firstArc[job + 1]; ++k) {
                const SceneArc &arc = scene.arcs[k];
                const TDuga placed = arc.Placed(scene.arcStyles[arc.style]);
                const auto part = [&](quint32 p) { return QColor::fromRgb(0xFF000000u | quint32(4 * k + p)); };
                decodeCurve(traces[k].curve, scene.width, scene.height, polyline);
                if (polyline.size() > 1) {
                    QPen pen = linePens[arc.style];
                    pen.setColor(part(1));
                    painter.setPen(pen);
                    painter.drawPolyline(polyline.data(), int(polyline.size()));
                }
                std::optional<std::array<QPoint, 3>> path;
                if (arc.pathArrow)
                    path = PathArrowCorners(placed);
                const std::array<const std::array<QPoint, 3> *, 2> arrows{
                    placed.Arrowhead == kOriented ? &traces[k].head : nullptr, path ? &*path : nullptr};
                for (quint32 a = 0; a < arrows.size(); ++a)
                    if (arrows[a]) {
                        QPen pen = arrowPens[arc.style];
                        pen.setColor(part(2 + a));
                        painter.setPen(pen);
                        painter.setBrush(QBrush(pen.color()));
                        painter.drawPolygon(arrows[a]->data(), 3);
                    }
                const ArcText &text = texts[k];
                if (text.text.isEmpty() || text.pixels.isNull())
                    continue;
                const QRect inside = text.touched & QRect(0, 0, width, height);
                const bool whole = text.pixels.format() == QImage::Format_RGB32;
                const QRgb number = 0xFF000000u | quint32(4 * k + 4);
                for (int y = inside.top(); y <= inside.bottom(); ++y) {
                    const auto *from = reinterpret_cast<const QRgb *>(text.pixels.constScanLine(y - text.touched.top()));
                    auto *to = reinterpret_cast<QRgb *>(layerBits + y * layerStride);
                    for (int x = inside.left(); x <= inside.right(); ++x)
                        if (whole || qAlpha(from[x - text.touched.left()]) != 0)
                            to[x] = number;
                }
            }
        };
        RunJobs(jobs, drawJob, most);

        QImage canvas = PictureView(picture, bits);
        {
            QPainter painter(&canvas);
            ItemPainter(painter, scene, d.stamps, false).Background(d.background, picture.size());
        }
        const std::array<QRgb, 2> penPixels{ToColor(scene.arcStyles[0].PenColor).rgb(),
                                            ToColor(scene.arcStyles[1].PenColor).rgb()};
        const int rowJobs = std::min(height, threads * 4);
        RunJobs(size_t(rowJobs), [&](size_t job, size_t) {
            std::vector<const QRgb *> from(layers.size());
            for (int y = int(job) * height / rowJobs; y < (int(job) + 1) * height / rowJobs; ++y) {
                for (size_t l = 0; l < layers.size(); ++l)
                    from[l] = layers[l].isNull() ? nullptr : reinterpret_cast<const QRgb *>(layers[l].constScanLine(y));
                auto *to = reinterpret_cast<QRgb *>(bits + y * stride);
                for (int x = 0; x < width; ++x) {
                    quint32 top = 0;
                    for (const QRgb *line : from)
                        if (line)
                            top = std::max(top, line[x] & 0xFFFFFFu);
                    if (top == 0)
                        continue;
                    const size_t k = (top - 1) / 4;
                    if (top - 4 * k < 4) {
                        to[x] = penPixels[scene.arcs[k].style];
                        continue;
                    }
                    const ArcText &text = texts[k];
                    to[x] = reinterpret_cast<const QRgb *>(
                        text.pixels.constScanLine(y - text.touched.top()))[x - text.touched.left()];
                }
            }
        });
        layers.clear();
        QPainter painter(&canvas);
        ItemPainter items(painter, scene, d.stamps, false);
        for (const SceneVertex &vertex : scene.vertices)
            items.Vertex(vertex);
        for (const LabelPicture &label : scene.labels)
            items.Label(label);
    }

    // The picture in `bands` bands of about the same work (`rowWork` per tile row), each drawn by a
    // painter of its own clipped to the band: pixel rows in a full drawing (`damaged` null), whole
    // tile rows clipped to their damaged tiles otherwise. Each band draws, in order, the background,
    // the arcs `drawn` that reach it (`arcRows`: the first and last tile row of each), the vertices
    // and the labels. One band of a full drawing draws whole curves, unclipped.
    void DrawBands(const Drawing &d, const TileGrid &grid, const std::vector<std::uint8_t> *damaged,
                   const std::vector<std::uint8_t> &drawn, const std::vector<std::pair<int, int>> &arcRows,
                   const std::vector<double> &rowWork, int bands)
    {
        const bool full = damaged == nullptr;
        const int unit = full ? grid.size : 1;
        std::vector<int> cuts(size_t(bands) + 1, 0);
        cuts.back() = grid.rows * unit;
        const double total = std::accumulate(rowWork.begin(), rowWork.end(), 0.0);
        double before = 0;
        size_t row = 0;
        for (int b = 1; b < bands; ++b) {
            const double target = total * b / bands;
            while (row + 1 < rowWork.size() && before + rowWork[row] < target)
                before += rowWork[row++];
            const double share = rowWork[row] > 0 ? std::clamp((target - before) / rowWork[row], 0.0, 1.0) : 0;
            cuts[size_t(b)] = std::max(cuts[size_t(b) - 1], int(row) * unit + int(share * unit));
        }
        const bool whole = full && bands == 1;
        const bool directText = d.picture.format() != QImage::Format_RGB32;
        const size_t n = d.scene.arcs.size();
        // The bands read the calling thread's stamps: those of the arcs are made, those of the
        // vertices and labels are made here.
        for (const SceneVertex &vertex : d.scene.vertices)
            vertexStamp(d.stamps, d.scene, vertex);
        for (const LabelPicture &label : d.scene.labels)
            findStamp(d.stamps, label.style, label.style.Color, label.style.BackColor, label.text);
        RunJobs(size_t(bands), [&](size_t band, size_t) {
            const int from = cuts[band], to = cuts[band + 1];
            if (from >= to)
                return;
            QImage view = PictureView(d.picture, d.bits);
            QPainter painter(&view);
            ItemPainter items(painter, d.scene, bands == 1 ? d.stamps : bandStamps[band], directText);
            if (bands > 1)
                items.ShareStamps(d.stamps);
            std::vector<std::uint8_t> mine;
            // Tile rows the band reaches.
            const int firstRow = from / unit, endRow = (to + unit - 1) / unit;
            if (!full) {
                mine.assign(damaged->size(), 0);
                QRegion clip;
                for (size_t t = size_t(firstRow) * size_t(grid.columns); t < size_t(endRow) * size_t(grid.columns); ++t)
                    if ((*damaged)[t]) {
                        mine[t] = 1;
                        clip += grid.Rect(t);
                    }
                if (clip.isEmpty())
                    return;
                painter.setClipRegion(clip);
                items.SetBand(firstRow * grid.size, endRow * grid.size);
                items.SetDamaged(grid, mine);
            } else if (!whole) {
                painter.setClipRect(QRect(0, from, grid.columns * grid.size, to - from));
                items.SetBand(from, to);
            }
            items.Background(d.background, d.picture.size());
            for (size_t k = 0; k < n; ++k) {
                if (!drawn[k])
                    continue;
                if (!whole) {
                    if (arcRows[k].second < firstRow || arcRows[k].first >= endRow)
                        continue;
                    if (!full && std::none_of(d.tiles.begin() + d.tileStart[k], d.tiles.begin() + d.tileStart[k + 1],
                                              [&](std::uint16_t t) { return mine[t] != 0; }))
                        continue;
                }
                items.Arc(d.scene.arcs[k], d.traces[k], d.texts[k]);
            }
            for (const SceneVertex &vertex : d.scene.vertices)
                items.Vertex(vertex);
            for (const LabelPicture &label : d.scene.labels)
                items.Label(label);
        });
    }
};

GraphCanvas::GraphCanvas(int threads, size_t curvePerBand) : state_(std::make_unique<State>())
{
    state_->threads = threads > 0 ? threads : std::max(1, QThread::idealThreadCount());
    state_->curvePerBand = curvePerBand > 0 ? curvePerBand : kCurveBytesPerBand;
    state_->bandStamps.resize(size_t(state_->threads));
}

GraphCanvas::~GraphCanvas() = default;

void GraphCanvas::SetSlowDrawingHook(std::function<void()> hook)
{
    state_->slowHook = std::move(hook);
}

void GraphCanvas::Draw(GraphScene scene, const QImage &background, QImage &picture)
{
    State &st = *state_;
    st.clock.start();
    st.slowTold = false;
    const qint64 backgroundKey = scene.hasBackground && !background.isNull() ? background.cacheKey() : 0;
    const GraphScene &old = st.scene;
    const ArcMatch arcs(scene.arcs, old.arcs, std::equal_to<SceneArc>());
    const bool comparable = st.kept && picture.cacheKey() == st.pictureKey && backgroundKey == st.backgroundKey
        && scene.width == old.width && scene.height == old.height && picture.size() == QSize(old.width, old.height)
        && scene.hasBackground == old.hasBackground && scene.arcStyles == old.arcStyles
        && scene.pointStyles == old.pointStyles && scene.fonts == old.fonts && arcs.matched
        && scene.vertices.size() == old.vertices.size() && sameLabels(scene.labels, old.labels);
    lastDrawnArcs_ = 0;
    const TileGrid grid(scene.width, scene.height);
    const size_t n = scene.arcs.size();

    StampCache &stamps = threadStamps();
    const std::vector<ArcText> texts = st.ArcTexts(scene, stamps);

    // The traces of arcs of the same shape are kept; the others are traced. The tiles of arcs the
    // same as in the kept drawing are kept; the others are gathered.
    std::vector<ArcTrace> traces(n);
    std::vector<std::uint8_t> traced(n, 1), gathered(n, 1);
    if (st.kept) {
        const ArcMatch shapes(scene.arcs, old.arcs, sameShape);
        for (size_t k = 0; k < n; ++k)
            if (const auto before = shapes.Before(k); before && sameShape(scene.arcs[k], old.arcs[*before])) {
                traces[k] = std::move(st.traces[*before]);
                traced[k] = 0;
            }
    }
    if (comparable)
        for (size_t k = 0; k < n; ++k)
            if (const auto before = arcs.Before(k); before && scene.arcs[k] == old.arcs[*before])
                gathered[k] = 0;

    std::vector<TileJob> jobs = st.TraceAndGather(scene, texts, grid, traced, gathered, traces);

    std::vector<std::uint32_t> tileStart;
    std::vector<std::uint16_t> tiles;
    tileStart.reserve(n + 1);
    tiles.reserve(comparable ? st.tiles.size() : n * 8);
    std::vector<std::uint8_t> damaged(grid.Count(), 0);
    size_t damagedCount = 0;
    auto damage = [&](const std::uint16_t *first, const std::uint16_t *last) {
        for (; first != last; ++first)
            if (!damaged[*first]) {
                damaged[*first] = 1;
                ++damagedCount;
            }
    };
    auto oldTiles = [&](size_t k) {
        return std::pair(st.tiles.data() + st.tileStart[k], st.tiles.data() + st.tileStart[k + 1]);
    };
    if (comparable && arcs.removedAt) {
        const auto [first, last] = oldTiles(*arcs.removedAt);
        damage(first, last);
    }
    std::vector<size_t> jobArcs(jobs.size(), 0), jobTiles(jobs.size(), 0);
    for (size_t k = 0; k < n; ++k) {
        tileStart.push_back(std::uint32_t(tiles.size()));
        const std::optional<size_t> before = comparable ? arcs.Before(k) : std::nullopt;
        if (!gathered[k]) {
            // Not gathered: the same as arc *before of the kept drawing.
            const auto [first, last] = oldTiles(before.value_or(k));
            tiles.insert(tiles.end(), first, last);
            continue;
        }
        const size_t j = k / kArcsPerJob;
        const std::uint32_t count = jobs[j].counts[jobArcs[j]++];
        const std::uint16_t *mine = jobs[j].tiles.data() + jobTiles[j];
        jobTiles[j] += count;
        tiles.insert(tiles.end(), mine, mine + count);
        if (comparable) {
            if (before) {
                const auto [first, last] = oldTiles(*before);
                damage(first, last);
            }
            damage(mine, mine + count);
        }
    }
    tileStart.push_back(std::uint32_t(tiles.size()));
    jobs.clear();

    bool full = !comparable;
    if (comparable) {
        TileGatherer gatherer(grid);
        for (size_t k = 0; k < scene.vertices.size(); ++k) {
            if (scene.vertices[k] == old.vertices[k])
                continue;
            gatherer.Begin();
            gatherVertex(gatherer, stamps, old, old.vertices[k]);
            gatherVertex(gatherer, stamps, scene, scene.vertices[k]);
            gatherer.End();
            damage(gatherer.Tiles().data(), gatherer.Tiles().data() + gatherer.Tiles().size());
        }
        full = damagedCount * 100 > damaged.size() * kTileRedrawPercent;
    }

    lastPass_ = full ? Pass::Full : damagedCount == 0 ? Pass::Nothing : Pass::Tiles;
    if (lastPass_ != Pass::Nothing) {
        // The arcs drawn, the tile rows each reaches, and the tiles drawn in each tile row.
        std::vector<std::uint8_t> drawn(n, 0);
        std::vector<std::pair<int, int>> arcRows(n, {0, -1});
        std::vector<double> rowWork(size_t(grid.rows), 0);
        size_t curveBytes = 0;
        for (size_t k = 0; k < n; ++k) {
            const auto first = tiles.begin() + tileStart[k], last = tiles.begin() + tileStart[k + 1];
            if (!full && std::none_of(first, last, [&](std::uint16_t t) { return damaged[t] != 0; }))
                continue;
            drawn[k] = 1;
            ++lastDrawnArcs_;
            curveBytes += traces[k].curve.size();
            int low = grid.rows, high = -1;
            for (auto t = first; t != last; ++t) {
                const int row = *t / grid.columns;
                low = std::min(low, row);
                high = std::max(high, row);
                if (full || damaged[*t])
                    rowWork[size_t(row)] += 1;
            }
            arcRows[k] = {low, high};
        }
        uchar *const bits = picture.bits();
        const Drawing drawing{scene, traces, texts, tileStart, tiles, background, picture, bits, stamps};
        const double reached = std::accumulate(rowWork.begin(), rowWork.end(), 0.0);
        // The work: the whole curves in a full drawing, about a tile's side of curve per damaged tile
        // an arc reaches otherwise.
        const size_t work = full ? curveBytes : size_t(reached) * size_t(grid.size);
        const int bands = int(std::clamp<size_t>(work / st.curvePerBand, 1,
                                                 size_t(full ? st.threads : std::min(st.threads, grid.rows))));
        const bool layered = full && bands > 1 && picture.format() == QImage::Format_RGB32
            && State::LayersAffordable(picture.size()) >= 2
            && std::none_of(texts.begin(), texts.end(), [](const ArcText &text) { return text.direct; });
        if (layered)
            st.DrawLayered(drawing);
        else
            st.DrawBands(drawing, grid, full ? nullptr : &damaged, drawn, arcRows, rowWork, bands);
    }
    st.traces = std::move(traces);
    st.tileStart = std::move(tileStart);
    st.tiles = std::move(tiles);
    st.scene = std::move(scene);
    st.backgroundKey = backgroundKey;
    st.pictureKey = picture.cacheKey();
    st.kept = true;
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
