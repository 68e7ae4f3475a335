#include "ui/graph_painter.h"

#include "model/arc_geometry.h"
#include "model/graph_document.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <QRegion>

#include <algorithm>
#include <array>
#include <cstdint>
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

// The arcs of a scene beside those of the scene before: the same count, each compared with the
// one in its place, or one arc inserted or removed with all the others the same and in order.
struct ArcMatch {
    ArcMatch(const std::vector<SceneArc> &now, const std::vector<SceneArc> &before)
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
        while (prefix < common && now[prefix] == before[prefix])
            ++prefix;
        size_t suffix = 0;
        while (prefix + suffix < common && now[n - 1 - suffix] == before[m - 1 - suffix])
            ++suffix;
        if (prefix + suffix != common)
            return;
        matched = true;
        (n > m ? insertedAt : removedAt) = prefix;
    }
    // The index before of arc k now; none for the inserted arc.
    std::optional<size_t> Before(size_t k) const
    {
        if (insertedAt && k >= *insertedAt)
            return k == *insertedAt ? std::nullopt : std::optional<size_t>(k - 1);
        if (removedAt && k >= *removedAt)
            return k + 1;
        return k;
    }

    bool matched = false;
    std::optional<size_t> insertedAt, removedAt;
};

bool sameLabels(const std::vector<LabelPicture> &a, const std::vector<LabelPicture> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const LabelPicture &x, const LabelPicture &y) {
        return x.style == y.style && x.corner == y.corner && x.text == y.text;
    });
}

} // namespace

namespace {

// The stamps of every canvas of the thread, so that a picture drawn once (a preview, a picture of
// its own) finds the texts of the others.
std::unordered_map<StampKey, TextStamp, StampKeyHash> &stampCache()
{
    thread_local std::unordered_map<StampKey, TextStamp, StampKeyHash> stamps;
    return stamps;
}

} // namespace

struct GraphCanvas::State {

    // The kept drawing: its scene, the picture and background it went into, and the tiles each arc
    // reaches (arc k: tiles[tileStart[k] .. tileStart[k + 1])).
    bool kept = false;
    GraphScene scene;
    qint64 pictureKey = 0;
    qint64 backgroundKey = 0;
    int tileSize = kMinTile, columns = 0, rows = 0;
    std::vector<std::uint32_t> tileStart;
    std::vector<std::uint16_t> tiles;

    // Scratch of one drawing.
    std::vector<QPoint> polyline;
    std::vector<std::uint8_t> marked;
    std::vector<std::uint16_t> itemTiles;

    // Painter state of one drawing: what is set, so that nothing is set twice.
    QPainter *painter = nullptr;
    const GraphScene *drawing = nullptr;
    std::array<QPen, 2> arcPens, arrowPens, pointPens;
    int penKey = -1, brushKey = -1;
    const std::vector<std::uint8_t> *damaged = nullptr; // of a tile drawing
    bool directText = false; // the stamps are RGB32 pixels: other pictures get the texts drawn

    const TextStamp &Stamp(const TTitle &font, int color, int back, const QString &text)
    {
        auto &stamps = stampCache();
        StampKey key{text, font, color, back};
        auto found = stamps.find(key);
        if (found != stamps.end())
            return found->second;
        if (stamps.size() >= kMaxStamps)
            stamps.clear();
        TextStamp stamp = makeStamp(key);
        return stamps.emplace(std::move(key), std::move(stamp)).first->second;
    }

    void SetTiles(int width, int height)
    {
        tileSize = std::max(kMinTile, (std::max(width, height) + kMaxTilesPerSide - 1) / kMaxTilesPerSide);
        columns = std::max(1, (width + tileSize - 1) / tileSize);
        rows = std::max(1, (height + tileSize - 1) / tileSize);
        marked.assign(size_t(columns) * size_t(rows), 0);
    }

    // The tiles an item reaches, gathered in itemTiles between BeginItem and EndItem.
    void BeginItem() { itemTiles.clear(); }
    void EndItem()
    {
        for (std::uint16_t t : itemTiles)
            marked[t] = 0;
    }
    // Pixels x0..x1, y0..y1 (inclusive), limited to the picture.
    void AddPixels(int x0, int y0, int x1, int y1)
    {
        const int w = columns * tileSize, h = rows * tileSize;
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, w - 1);
        y1 = std::min(y1, h - 1);
        if (x0 > x1 || y0 > y1)
            return;
        for (int ty = y0 / tileSize; ty <= y1 / tileSize; ++ty)
            for (int tx = x0 / tileSize; tx <= x1 / tileSize; ++tx) {
                const auto t = std::uint16_t(ty * columns + tx);
                if (!marked[t]) {
                    marked[t] = 1;
                    itemTiles.push_back(t);
                }
            }
    }
    void AddRect(const QRect &r, int margin)
    {
        if (!r.isEmpty())
            AddPixels(r.left() - margin, r.top() - margin, r.right() + margin, r.bottom() + margin);
    }
    // Every segment of the traced curve, `margin` pixels around it.
    void AddPolyline(int margin)
    {
        int lastTx0 = -1, lastTx1 = -1, lastTy0 = -1, lastTy1 = -1;
        for (size_t k = 0; k < polyline.size(); ++k) {
            const QPoint a = polyline[k], b = polyline[k == 0 ? 0 : k - 1];
            const int x0 = std::min(a.x(), b.x()) - margin, x1 = std::max(a.x(), b.x()) + margin;
            const int y0 = std::min(a.y(), b.y()) - margin, y1 = std::max(a.y(), b.y()) + margin;
            const int tx0 = std::max(0, x0) / tileSize, tx1 = std::max(0, x1) / tileSize;
            const int ty0 = std::max(0, y0) / tileSize, ty1 = std::max(0, y1) / tileSize;
            if (tx0 == lastTx0 && tx1 == lastTx1 && ty0 == lastTy0 && ty1 == lastTy1)
                continue;
            lastTx0 = tx0, lastTx1 = tx1, lastTy0 = ty0, lastTy1 = ty1;
            AddPixels(x0, y0, x1, y1);
        }
    }

    void SetPen(int key, const QPen &pen)
    {
        if (penKey != key) {
            painter->setPen(pen);
            penKey = key;
        }
    }
    void SetBrush(int key, const QBrush &brush)
    {
        if (brushKey != key) {
            painter->setBrush(brush);
            brushKey = key;
        }
    }

    // Writes a stamped text with its top-left corner at `corner`.
    void Write(const TextStamp &stamp, int color, int back, QPoint corner, const QString &text)
    {
        if (stamp.direct || directText) {
            drawOpaque(*painter, stamp.font, ToColor(color), ToColor(back), corner, stamp.size, text);
            penKey = -1;
        } else if (!stamp.pixels.isNull()) {
            painter->drawImage(corner + stamp.touched.topLeft(), stamp.pixels);
        }
    }

    void BeginDrawing(QPainter &on, const GraphScene &scene)
    {
        painter = &on;
        drawing = &scene;
        penKey = brushKey = -1;
        for (size_t s = 0; s < 2; ++s) {
            const TDuga &arc = scene.arcStyles[s];
            arcPens[s] = makePen(arc.PenColor, arc.PenWidth, arc.PenStyle);
            arrowPens[s] = arcPens[s];
            arrowPens[s].setStyle(Qt::SolidLine);
            arrowPens[s].setWidth(1);
            const TGrafPoint &point = scene.pointStyles[s];
            pointPens[s] = makePen(point.PenColor, point.PenWidth, point.PenStyle);
        }
    }

    // True when a tile of pixels x0..x1, y0..y1 is damaged.
    bool Damaged(int x0, int y0, int x1, int y1) const
    {
        const int w = columns * tileSize, h = rows * tileSize;
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, w - 1);
        y1 = std::min(y1, h - 1);
        for (int ty = y0 / tileSize; ty <= y1 / tileSize; ++ty)
            for (int tx = x0 / tileSize; tx <= x1 / tileSize; ++tx)
                if ((*damaged)[size_t(ty * columns + tx)])
                    return true;
        return false;
    }

    // The traced curve where it comes within `margin` of a damaged tile, one segment more on either
    // side. A solid line's pixels depend only on the segments and joins within its width of them,
    // so those stretches set every pixel of the damaged tiles the whole curve sets.
    void DrawNearDamage(int margin)
    {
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
            painter->drawPolyline(polyline.data() + first, int(end - first + 1));
            k = last + 2;
        }
    }

    // Arc `arc`: its curve traced into `polyline`, its arrows and its text; with `record` the tiles
    // it reaches are gathered as well. `draw` false only gathers. With damaged tiles set, a solid
    // curve is drawn only near them.
    void Arc(const SceneArc &arc, bool record, bool draw)
    {
        const GraphScene &scene = *drawing;
        const TDuga placed = arc.Placed(scene.arcStyles[arc.style]);
        ArcCurve(placed).TracePolyline(scene.width, scene.height, polyline);
        std::optional<std::array<QPoint, 3>> head, path;
        if (placed.Arrowhead == kOriented)
            head = ArrowHeadCorners(placed);
        if (arc.pathArrow)
            path = PathArrowCorners(placed);
        const QString text = arc.Text();
        const TextStamp *stamp = nullptr;
        QPoint corner;
        if (!text.isEmpty()) {
            stamp = &Stamp(scene.fonts[arc.style], placed.FontColor, kWhite, text);
            corner = QPoint(placed.LabelX - stamp->size.width() / 2, placed.LabelY - stamp->size.height() / 2);
        }
        if (record) {
            BeginItem();
            AddPolyline(2 * std::max(1, placed.PenWidth) + 2);
            for (const auto *corners : {head ? &*head : nullptr, path ? &*path : nullptr})
                if (corners)
                    AddRect(QPolygon(QList<QPoint>(corners->begin(), corners->end())).boundingRect(), 2);
            if (stamp)
                AddRect(stamp->touched.translated(corner), 1);
            EndItem();
        }
        if (!draw)
            return;
        const int s = arc.style;
        SetPen(s, arcPens[s]);
        if (polyline.size() > 1) {
            if (damaged && arcPens[s].style() == Qt::SolidLine)
                DrawNearDamage(2 * std::max(1, placed.PenWidth) + 2);
            else
                painter->drawPolyline(polyline.data(), int(polyline.size()));
        }
        for (const auto *corners : {head ? &*head : nullptr, path ? &*path : nullptr})
            if (corners) {
                SetPen(2 + s, arrowPens[s]);
                SetBrush(s, QBrush(arrowPens[s].color()));
                painter->drawPolygon(corners->data(), 3);
            }
        if (stamp)
            Write(*stamp, placed.FontColor, kWhite, corner, text);
    }

    const TextStamp &VertexStamp(const GraphScene &scene, const SceneVertex &vertex)
    {
        return Stamp(scene.fonts[vertex.style], scene.pointStyles[vertex.style].FontColor, vertex.fill,
                     vertex.caption);
    }
    static QPoint CentredCorner(const TextStamp &stamp, QPoint centre)
    {
        return QPoint(centre.x() - stamp.size.width() / 2, centre.y() - stamp.size.height() / 2);
    }
    // The tiles a vertex of `scene` reaches.
    void AddVertex(const GraphScene &scene, const SceneVertex &vertex)
    {
        AddRect(vertex.bounds, std::max(1, scene.pointStyles[vertex.style].PenWidth) + 2);
        const TextStamp &stamp = VertexStamp(scene, vertex);
        AddRect(stamp.touched.translated(CentredCorner(stamp, vertex.centre)), 1);
    }

    void Vertex(const SceneVertex &vertex)
    {
        const TGrafPoint &style = drawing->pointStyles[vertex.style];
        SetPen(4 + vertex.style, pointPens[vertex.style]);
        painter->setBrush(QBrush(ToColor(vertex.fill), brushStyle(style.BrushStyle)));
        brushKey = -1;
        painter->drawEllipse(vertex.bounds.adjusted(0, 0, -1, -1));
        const TextStamp &stamp = VertexStamp(*drawing, vertex);
        Write(stamp, style.FontColor, vertex.fill, CentredCorner(stamp, vertex.centre), vertex.caption);
    }

    void Label(const LabelPicture &label)
    {
        const TextStamp &stamp = Stamp(label.style, label.style.Color, label.style.BackColor, label.text);
        Write(stamp, label.style.Color, label.style.BackColor, label.corner, label.text);
    }

    void Background(const QImage &background, QSize size)
    {
        painter->fillRect(QRect(QPoint(0, 0), size), Qt::white);
        if (drawing->hasBackground && !background.isNull())
            painter->drawImage(QPoint(0, 0), background);
    }
};

GraphCanvas::GraphCanvas() : state_(std::make_unique<State>()) {}

GraphCanvas::~GraphCanvas() = default;

void GraphCanvas::Draw(GraphScene scene, const QImage &background, QImage &picture)
{
    State &st = *state_;
    const qint64 backgroundKey = scene.hasBackground && !background.isNull() ? background.cacheKey() : 0;
    const GraphScene &old = st.scene;
    const ArcMatch arcs(scene.arcs, old.arcs);
    const bool comparable = st.kept && picture.cacheKey() == st.pictureKey && backgroundKey == st.backgroundKey
        && scene.width == old.width && scene.height == old.height && picture.size() == QSize(old.width, old.height)
        && scene.hasBackground == old.hasBackground && scene.arcStyles == old.arcStyles
        && scene.pointStyles == old.pointStyles && scene.fonts == old.fonts && arcs.matched
        && scene.vertices.size() == old.vertices.size() && sameLabels(scene.labels, old.labels);
    lastDrawnArcs_ = 0;

    std::vector<std::uint32_t> tileStart;
    std::vector<std::uint16_t> tiles;
    tileStart.reserve(scene.arcs.size() + 1);
    tiles.reserve(comparable ? st.tiles.size() : scene.arcs.size() * 8);
    QPainter painter(&picture);
    st.BeginDrawing(painter, scene);
    st.directText = picture.format() != QImage::Format_RGB32;

    std::vector<std::uint8_t> damaged;
    size_t damagedCount = 0;
    bool full = !comparable;
    if (comparable) {
        damaged.assign(st.marked.size(), 0);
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
        if (arcs.removedAt) {
            const auto [first, last] = oldTiles(*arcs.removedAt);
            damage(first, last);
        }
        for (size_t k = 0; k < scene.arcs.size(); ++k) {
            tileStart.push_back(std::uint32_t(tiles.size()));
            const std::optional<size_t> before = arcs.Before(k);
            if (before) {
                const auto [first, last] = oldTiles(*before);
                if (scene.arcs[k] == old.arcs[*before]) {
                    tiles.insert(tiles.end(), first, last);
                    continue;
                }
                damage(first, last);
            }
            st.Arc(scene.arcs[k], true, false);
            damage(st.itemTiles.data(), st.itemTiles.data() + st.itemTiles.size());
            tiles.insert(tiles.end(), st.itemTiles.begin(), st.itemTiles.end());
        }
        tileStart.push_back(std::uint32_t(tiles.size()));
        for (size_t k = 0; k < scene.vertices.size(); ++k) {
            if (scene.vertices[k] == old.vertices[k])
                continue;
            st.BeginItem();
            st.AddVertex(old, old.vertices[k]);
            st.AddVertex(scene, scene.vertices[k]);
            st.EndItem();
            damage(st.itemTiles.data(), st.itemTiles.data() + st.itemTiles.size());
        }
        full = damagedCount * 100 > damaged.size() * kTileRedrawPercent;
    }

    if (full) {
        lastPass_ = Pass::Full;
        st.SetTiles(scene.width, scene.height);
        tileStart.clear();
        tiles.clear();
        st.Background(background, picture.size());
        for (const SceneArc &arc : scene.arcs) {
            tileStart.push_back(std::uint32_t(tiles.size()));
            st.Arc(arc, true, true);
            tiles.insert(tiles.end(), st.itemTiles.begin(), st.itemTiles.end());
        }
        tileStart.push_back(std::uint32_t(tiles.size()));
        lastDrawnArcs_ = int(scene.arcs.size());
    } else if (damagedCount == 0) {
        lastPass_ = Pass::Nothing;
    } else {
        lastPass_ = Pass::Tiles;
        QRegion clip;
        for (size_t t = 0; t < damaged.size(); ++t)
            if (damaged[t])
                clip += QRect(int(t) % st.columns * st.tileSize, int(t) / st.columns * st.tileSize, st.tileSize,
                              st.tileSize);
        painter.setClipRegion(clip);
        st.damaged = &damaged;
        st.Background(background, picture.size());
        for (size_t k = 0; k < scene.arcs.size(); ++k) {
            const auto first = tiles.begin() + tileStart[k], last = tiles.begin() + tileStart[k + 1];
            if (std::any_of(first, last, [&](std::uint16_t t) { return damaged[t] != 0; })) {
                st.Arc(scene.arcs[k], false, true);
                ++lastDrawnArcs_;
            }
        }
    }
    if (lastPass_ != Pass::Nothing) {
        for (const SceneVertex &vertex : scene.vertices)
            st.Vertex(vertex);
        for (const LabelPicture &label : scene.labels)
            st.Label(label);
    }
    painter.end();
    st.painter = nullptr;
    st.drawing = nullptr;
    st.damaged = nullptr;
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
