#include "editor/network_drawing.h"

#include "editor/point_images.h"
#include "model/network_ops.h"
#include "model/number_text.h"
#include "editor/program_settings.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zelt {

namespace {

// Calls f(from, node) once for every edge to draw: an undirected edge from its lower end only.
// Index walk: drawing rewrites handles and colours of these nodes, never the lists themselves.
template <typename F>
void forEachDrawnEdge(const GrafWithPtr &g, F f)
{
    const bool onceFromLowerEnd = g.header.kindCode == kUndirectedKindCode;
    for (int i = 1; i <= g.count(); ++i) {
        const AdjacencyList &list = g.lists[size_t(i)];
        for (size_t k = 0; k < list.size(); ++k)
            if (!onceFromLowerEnd || list[k].target > i)
                f(i, list[k]);
    }
}

constexpr Colour kSilver = 0xC0C0C0;
constexpr int kBendFallbackDistance = 24; // bent kinds closer than this draw straight
constexpr int kRectLoopDistance = 20;     // the rectangular kinds run this far outside the ends
constexpr int kStackedLabelDistance = 3;  // reverse arcs with handles this close share one label
// Coordinates read from files may hold anything 32 bits do. Far beyond any picture they are clamped,
// so the line and label arithmetic below cannot overflow.
constexpr qint64 kCoordinateLimit = 1 << 24;

int onCanvas(qint64 v)
{
    return int(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

QPoint centreOf(const tPointRecAttr &p)
{
    return QPoint(onCanvas(p.x), onCanvas(p.y));
}

bool dragging(const GrafWithPtr &g)
{
    return g.dragFlag1 != 0 || g.dragFlag2 != 0;
}

const TVisualPointOptions &optionsOf(const GrafWithPtr &g, int n)
{
    const tPointRecAttr &p = g.points[size_t(n)];
    return p.ownOptions ? p.visual : g.visual;
}

bool shows(const GrafWithPtr &g, ShowFlagIndex flag)
{
    return g.showFlags[size_t(flag)] != 0;
}

bool showsPointLabels(const GrafWithPtr &g)
{
    return shows(g, kShowPointName) || shows(g, kShowPointWeight) || shows(g, kShowPointTokens);
}

bool showsEdgeLabelsOrMarks(const GrafWithPtr &g)
{
    return IsEdgeLabelShown(g) || shows(g, kShowEdgeMarks);
}

// Corner size of a rounded square of radius r.
int roundCorner(int r)
{
    return r < 6 ? 4 : (r <= 8 ? 6 : 8);
}

void drawFigure(TCanvas &canvas, int shape, int x, int y, int r)
{
    const int rr = r + r / 3;
    switch (shape) {
    case kShapeCircle: canvas.Ellipse(x - r, y - r, x + r, y + r); break;
    case kShapeSquare: canvas.Rectangle(x - r, y - r, x + r, y + r); break;
    case kShapeTransV: canvas.Rectangle(x - 1, y - r, x + 1, y + r); break;
    case kShapeTransH: canvas.Rectangle(x - r, y - 1, x + r, y + 1); break;
    case kShapeDiamond: canvas.Polygon({{x - r, y}, {x, y - r}, {x + r, y}, {x, y + r}}); break;
    case kShapeRoundSquare:
        canvas.RoundRect(x - r, y - r, x + r, y + r, roundCorner(r), roundCorner(r));
        break;
    case kShapeTriangleUp: canvas.Polygon({{x, y - r}, {x - rr, y + r}, {x + rr, y + r}}); break;
    case kShapeTriangleDown: canvas.Polygon({{x, y + r}, {x + rr, y - r}, {x - rr, y - r}}); break;
    default: break;
    }
}

// The second outline two pixels inside the figure; transitions have none.
void drawInnerFigure(TCanvas &canvas, int shape, int x, int y, int r)
{
    const int rr = r + r / 3;
    const int i = r - 2;
    switch (shape) {
    case kShapeCircle: canvas.Ellipse(x - i, y - i, x + i, y + i); break;
    case kShapeSquare: canvas.Rectangle(x - i, y - i, x + i, y + i); break;
    case kShapeDiamond: canvas.Polygon({{x - i, y}, {x, y - i}, {x + i, y}, {x, y + i}}); break;
    case kShapeRoundSquare:
        canvas.RoundRect(x - i, y - i, x + i, y + i, roundCorner(r), roundCorner(r));
        break;
    case kShapeTriangleUp:
        canvas.Polygon({{x, y - r + 3}, {x - rr + 3, y + r - 2}, {x + rr - 3, y + r - 2}});
        break;
    case kShapeTriangleDown:
        canvas.Polygon({{x, y + r - 3}, {x + rr - 3, y - r + 2}, {x - rr + 3, y - r + 2}});
        break;
    default: break;
    }
}

TPenStyle edgePenStyle(int style)
{
    switch (style) {
    case 1: return TPenStyle::Dash;
    case 2: return TPenStyle::Dot;
    case 3: return TPenStyle::DashDot;
    case 4: return TPenStyle::DashDotDot;
    default: return TPenStyle::Solid;
    }
}

// True when a bent kind has too little room and draws as a straight line.
bool drawsStraight(int kind, int centreDX, int centreDY)
{
    switch (kind) {
    case 3:
    case 4:
    case 5:
    case 6: return centreDX < kBendFallbackDistance || centreDY < kBendFallbackDistance;
    case 7:
    case 9: return centreDX < kBendFallbackDistance;
    case 8:
    case 10: return centreDY < kBendFallbackDistance;
    default: return true;
    }
}

// The line of a bent edge after (x1, y1), its handle and where its arrow starts.
struct BentLine {
    std::vector<QPoint> points;
    QPoint handle;
    QPoint arrowFrom;
};

BentLine bentLine(int kind, int x1, int y1, int x2, int y2)
{
    const int u = SignNonZero(x1 - x2);
    const int w = SignNonZero(y1 - y2);
    const int mx = std::min(x1, x2) + std::abs(x1 - x2) / 2;
    const int my = std::min(y1, y2) + std::abs(y1 - y2) / 2;
    switch (kind) {
    case 3:
        if (w > 0)
            return {{{x1, y2 + 4}, {x1 - 4 * u, y2}, {x2, y2}}, {x1 - 4 * u, y2}, {x1 - 4 * u, y2}};
        return {{{x2 + 4 * u, y1}, {x2, y1 + 4}, {x2, y2}}, {x2 + 4 * u, y1}, {x2, y1 - 4}};
    case 4:
        if (w > 0)
            return {{{x2 + 4 * u, y1}, {x2, y1 - 4}, {x2, y2}}, {x2 + 4 * u, y1}, {x2, y1 + 4}};
        return {{{x1, y2 - 4}, {x1 - 4 * u, y2}, {x2, y2}}, {x1 - 4 * u, y2}, {x1 - 4 * u, y2}};
    case 5:
        return {{{x1, my + 2 * w}, {x1 - 2 * u, my}, {x2 + 2 * u, my}, {x2, my - 2 * w}, {x2, y2}},
                {mx, my},
                {x2, my}};
    case 6:
        return {{{mx + 2 * u, y1}, {mx, y1 - 2 * w}, {mx, y2 + 2 * w}, {mx - 2 * u, y2}, {x2, y2}},
                {mx, my},
                {mx, y2}};
    case 7: {
        const int t = std::min(y1, y2) - kRectLoopDistance;
        return {{{x1, t}, {x2, t}, {x2, y2}}, {mx, t}, {x2, t}};
    }
    case 8: {
        const int l = std::min(x1, x2) - kRectLoopDistance;
        return {{{l, y1}, {l, y2}, {x2, y2}}, {l, my}, {l, y2}};
    }
    case 9: {
        const int b = std::max(y1, y2) + kRectLoopDistance;
        return {{{x1, b}, {x2, b}, {x2, y2}}, {mx, b}, {x2, b}};
    }
    default: {
        const int r = std::max(x1, x2) + kRectLoopDistance;
        return {{{r, y1}, {r, y2}, {x2, y2}}, {r, my}, {r, y2}};
    }
    }
}

QString joinParts(const QStringList &parts)
{
    return parts.join(QLatin1Char('/'));
}

// The text of arc from->to as the show flags ask, without checking the undirected order.
QString edgeText(const GrafWithPtr &g, int from, int to)
{
    const TEdgeRecAttr attr = GetEdgeAttr(from, to, g);
    QStringList parts;
    if (shows(g, kShowEdgeName))
        parts.append(attr.name);
    if (shows(g, kShowEdgeWeight))
        parts.append(RealToStr(4, attr.weight));
    if (shows(g, kShowEdgeFlow))
        parts.append(RealToStr(4, attr.flow));
    return joinParts(parts);
}

} // namespace

bool IsEdgeLabelShown(const GrafWithPtr &g)
{
    return shows(g, kShowEdgeName) || shows(g, kShowEdgeWeight) || shows(g, kShowEdgeFlow);
}

void DrawNetOnCanvas(TCanvas &canvas, Colour colour, GrafWithPtr &g)
{
    if (g.count() == 0)
        return;
    const Colour own = OwnColorMarker();
    for (int i = 1; i <= g.count(); ++i)
        DrawPointOnCanvas(canvas, i, colour == own ? g.points[size_t(i)].colour : colour, g);
    forEachDrawnEdge(g, [&](int from, const sp &node) {
        DrawEdgeOnCanvas(canvas, from, node.target, colour == own ? node.attr.colour : colour, g);
    });
    canvas.Pen.color = kBlack;
}

void DrawNetOnDevice(QPaintDevice &device, Colour colour, GrafWithPtr &g, const QFont &font)
{
    QPainter painter(&device);
    painter.setFont(font);
    TCanvas canvas(painter);
    DrawNetOnCanvas(canvas, colour, g);
}

void DrawPointOnCanvas(TCanvas &canvas, int n, Colour colour, GrafWithPtr &g)
{
    if (!g.isPoint(n))
        return;
    tPointRecAttr &point = g.points[size_t(n)];
    const TVisualPointOptions &options = optionsOf(g, n);
    const int x = centreOf(point).x(), y = centreOf(point).y(), r = options.radius;
    const Colour background = BackgroundColor();
    const bool drag = dragging(g);
    Colour c = colour == OwnColorMarker() ? point.colour : colour;
    const bool erasing = c == background;
    const Colour oldFontColour = canvas.Font.color;

    if (erasing)
        canvas.Pen.color = background;
    else
        canvas.Pen.color = g.visual.borderByColour ? g.visual.borderColour : c;
    if (g.exportDrawing)
        canvas.Font.Assign(g.graphFont);

    // A point without a border is shown by its image, number and label only.
    const bool useImage = point.ownOptions && options.useImage;
    const QImage image = useImage ? PointImages().image(qint8(options.imageIndex)) : QImage();
    if (useImage && !erasing && !drag && !image.isNull()) {
        canvas.StretchDraw(x - r, y - r, x + r, y + r, image);
    } else if (useImage && erasing) {
        canvas.Brush.color = background;
        canvas.Brush.style = TBrushStyle::Solid;
        canvas.Rectangle(x - r, y - r, x + r, y + r);
    } else if (options.showBorder) {
        const bool fill = !options.showNumber && options.fillByColour && !drag;
        canvas.Brush.style = fill ? TBrushStyle::Solid : TBrushStyle::Clear;
        if (fill)
            canvas.Brush.color = c;
        const bool subNetworkEnd = g.parent != nullptr && (n == 1 || n == 2);
        canvas.Pen.style = subNetworkEnd ? TPenStyle::Dot : TPenStyle::Solid;
        drawFigure(canvas, point.shape, x, y, r);
        if (r > 4 && options.doubleBorder)
            drawInnerFigure(canvas, point.shape, x, y, r);
    }

    if (options.showNumber && !drag && !IsTransitionShape(point.shape)) {
        const int oldSize = canvas.Font.size();
        canvas.Font.setSize(g.visual.numberSize);
        canvas.Font.color = erasing ? c : kBlack;
        canvas.Brush.style = TBrushStyle::Clear;
        const QString text = QString::number(n);
        const int w = canvas.TextWidth(text);
        const int h = canvas.TextHeight(text);
        int top = y - h / 2;
        if (point.shape == kShapeTriangleUp)
            top = y + r - h;
        else if (point.shape == kShapeTriangleDown)
            top = y - r;
        canvas.TextOut(x - w / 2, top, text);
        canvas.Font.setSize(oldSize);
    }

    if (!erasing && c != OwnColorMarker())
        point.colour = c;
    if (!drag)
        DrawPointLabel(canvas, g, n, !erasing);

    if (erasing) {
        canvas.Pen.color = kBlack;
        canvas.Font.color = oldFontColour;
        canvas.Brush.color = background;
    }
    canvas.Pen.style = TPenStyle::Solid;
    canvas.Brush.style = TBrushStyle::Clear;
}

void DrawEdgeOnCanvas(TCanvas &canvas, int from, int to, Colour colour, GrafWithPtr &g)
{
    if (from < 1 || from > kMaxPoints || to < 1 || to > kMaxPoints || from == to)
        return;
    if (g.isUndirected() && from > to)
        std::swap(from, to);
    const TEdgeRecAttr attr = GetEdgeAttr(from, to, g);
    const int kind = attr.shape;
    const Colour background = BackgroundColor();
    const bool erasing = colour == background;
    const bool drag = dragging(g);
    canvas.Pen.color = colour == OwnColorMarker() ? attr.colour : colour;

    int sdx = 0, sdy = 0, edx = 0, edy = 0;
    if (!CalcEdgeLineEnds(g, from, to, sdx, sdy, edx, edy, kind))
        return;
    const QPoint a = centreOf(g.points[size_t(from)]);
    const QPoint b = centreOf(g.points[size_t(to)]);
    const int x1 = a.x() + sdx, y1 = a.y() + sdy;
    const int x2 = b.x() + edx, y2 = b.y() + edy;

    if (attr.width == 1) {
        canvas.Pen.width = 1;
        canvas.Pen.style = edgePenStyle(attr.penStyle);
    } else {
        canvas.Pen.width = attr.width > 5 ? 1 : attr.width;
        canvas.Pen.style = TPenStyle::Solid;
    }

    QPoint handle;
    QPoint arrowFrom;
    canvas.MoveTo(x1, y1);
    if (drawsStraight(kind, std::abs(a.x() - b.x()), std::abs(a.y() - b.y()))) {
        handle = QPoint(RoundHalfEven(std::min(x1, x2) + std::abs(x1 - x2) / 2.0),
                        RoundHalfEven(std::min(y1, y2) + std::abs(y1 - y2) / 2.0));
        canvas.LineTo(x2, y2);
        arrowFrom = QPoint(x1, y1);
    } else {
        const BentLine line = bentLine(kind, x1, y1, x2, y2);
        for (const QPoint &p : line.points)
            canvas.LineTo(p.x(), p.y());
        handle = line.handle;
        arrowFrom = line.arrowFrom;
    }
    if (g.isDirected() && !drag)
        DrawArrowHead(canvas, arrowFrom.x(), arrowFrom.y(), x2, y2);

    if (!erasing) {
        SetEdgeIntAttr(kEdgeHandleX, from, to, handle.x(), g);
        SetEdgeIntAttr(kEdgeHandleY, from, to, handle.y(), g);
    }
    canvas.Pen.style = TPenStyle::Solid;
    canvas.Pen.width = 1;
    if (!drag && showsEdgeLabelsOrMarks(g))
        DrawEdgeLabel(g, canvas, from, to, !erasing);
    if (!erasing && colour != OwnColorMarker())
        SetEdgeIntAttr(kEdgeColour, from, to, int(colour), g);

    canvas.Brush.style = TBrushStyle::Clear;
    canvas.Pen.color = kBlack;
    canvas.Pen.style = TPenStyle::Solid;
    canvas.Pen.width = 1;
    canvas.Font.color = kBlack;
}

std::array<QPoint, 2> CalcArrowBarbs(int fromX, int fromY, int toX, int toY)
{
    const int sx = SignNonZero(toX - fromX);
    const int sy = SignNonZero(toY - fromY);
    const int dx = std::abs(toX - fromX);
    const int dy = std::abs(toY - fromY);
    const int h = 3 * sx * sy;
    QPoint first, second;
    if (dy < dx) {
        const int q = RoundHalfEven(double(dy) / double(dx) * 8.0);
        first = QPoint(toX - 8 * sx + q / 2, toY - sy * q - h);
        second = QPoint(first.x() - 2 * (q / 2), toY - sy * q + h);
    } else {
        const int t = RoundHalfEven((dy == 0 ? 1.0 : double(dx) / double(dy)) * 8.0);
        const int p = t / 2;
        first = QPoint(toX - sx * t - h, toY - 8 * sy + p);
        second = QPoint(toX + h - sx * t, first.y() - 2 * p);
    }
    // A barb more than 8 pixels from the tip is pulled one pixel toward it; the vertical step is
    // taken once, from the second barb, and applies to either.
    const int pullY = -SignNonZero(toY - second.y());
    for (QPoint *barb : {&first, &second}) {
        if (std::abs(toX - barb->x()) > 8)
            *barb += QPoint(SignNonZero(toX - barb->x()), pullY);
    }
    return {first, second};
}

void DrawArrowHead(TCanvas &canvas, int fromX, int fromY, int toX, int toY)
{
    const std::array<QPoint, 2> barbs = CalcArrowBarbs(fromX, fromY, toX, toY);
    canvas.Pen.style = TPenStyle::Solid;
    for (const QPoint &barb : barbs) {
        canvas.MoveTo(toX, toY);
        canvas.LineTo(barb.x(), barb.y());
    }
}

QString GetPointLabelText(const GrafWithPtr &g, int n)
{
    if (!g.isPoint(n) || !showsPointLabels(g))
        return QString();
    const tPointRecAttr &p = g.points[size_t(n)];
    QStringList parts;
    if (shows(g, kShowPointName))
        parts.append(p.name);
    if (shows(g, kShowPointWeight))
        parts.append(RealToStr(4, p.weight));
    if (shows(g, kShowPointTokens) && !IsTransitionShape(p.shape))
        parts.append(QString::number(p.tokens));
    return joinParts(parts);
}

QString GetEdgeLabelText(const GrafWithPtr &g, int from, int to)
{
    return edgeText(g, from, to);
}

QPoint GetPointLabelPos(TCanvas &canvas, const GrafWithPtr &g, int n)
{
    if (!g.isPoint(n))
        return QPoint();
    const QString text = GetPointLabelText(g, n);
    const tPointRecAttr &p = g.points[size_t(n)];
    const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
    const int r = g.pointRadius(n);
    const int half = r / 2, third = w / 3;
    const int x = centreOf(p).x(), y = centreOf(p).y();
    const bool up = p.shape == kShapeTriangleUp, down = p.shape == kShapeTriangleDown;
    switch (p.labelPosition) {
    case 1: {
        const int left = x - r - w - 4;
        return {up ? left + half : down ? left - third : left, y - r - h / 2 - 4};
    }
    case 2: return {x - r - w - 6, y - h / 2};
    case 3: {
        const int left = x - r - w - 4;
        return {down ? left + half : up ? left - third : left, y + r - h / 2 + 4};
    }
    case 4: return {x - w / 2, y + r};
    case 5: {
        const int left = x + r + 4;
        return {down ? x + r - half + 4 : up ? left + third : left, y + r - h / 2 + 4};
    }
    case 6: return {x + r + 6, y - h / 2};
    case 7: {
        const int left = x + r + 4;
        return {up ? x + r - half + 4 : down ? left + third : left, y - r - h / 2 - 4};
    }
    default: return {x - w / 2, y - r - h};
    }
}

QPoint GetEdgeLabelPos(TCanvas &canvas, const GrafWithPtr &g, int from, int to)
{
    const QString text = GetEdgeLabelText(g, from, to);
    const TEdgeRecAttr attr = GetEdgeAttr(from, to, g);
    const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
    const int hx = onCanvas(attr.handleX), hy = onCanvas(attr.handleY);
    const int cx = hx - w / 2, cy = hy - h / 2;
    switch (attr.labelPosition) {
    case 0: return {cx, hy - h - 3};
    case 1: return {hx - w - 5, cy - 5};
    case 2: return {hx - w - 7, cy};
    case 3: return {hx - w - 5, cy + 5};
    case 4: return {cx, hy + 3};
    case 5: return {hx + 5, cy + 5};
    case 6: return {hx + 7, cy};
    case 7: return {hx + 5, cy - 5};
    default: return {cx, cy};
    }
}

void DrawPointLabel(TCanvas &canvas, GrafWithPtr &g, int n, bool draw)
{
    const QString text = GetPointLabelText(g, n);
    if (text.isEmpty())
        return;
    const Colour oldFontColour = canvas.Font.color;
    canvas.Brush.color = BackgroundColor();
    canvas.Brush.style = TBrushStyle::Clear;
    canvas.Font.color = draw ? kBlack : BackgroundColor();
    const QPoint pos = GetPointLabelPos(canvas, g, n);
    canvas.TextOut(pos.x(), pos.y(), text);
    canvas.Font.color = oldFontColour;
}

void DrawPointLabelFrame(TCanvas &canvas, GrafWithPtr &g, int n, bool draw)
{
    const QString text = GetPointLabelText(g, n);
    if (text.isEmpty())
        return;
    const QPoint pos = GetPointLabelPos(canvas, g, n);
    canvas.Pen.color = draw ? kBlack : BackgroundColor();
    canvas.Brush.style = TBrushStyle::Clear;
    canvas.Rectangle(pos.x(), pos.y(), pos.x() + canvas.TextWidth(text), pos.y() + canvas.TextHeight(text));
}

void DrawPointLabels(TCanvas &canvas, GrafWithPtr &g, bool draw)
{
    if (!showsPointLabels(g))
        return;
    for (int i = 1; i <= g.count(); ++i)
        DrawPointLabel(canvas, g, i, draw);
}

void DrawEdgeLabels(TCanvas &canvas, GrafWithPtr &g, bool draw)
{
    if (g.count() < 2 || CountEdges(g) == 0)
        return;
    forEachDrawnEdge(g, [&](int from, const sp &node) { DrawEdgeLabel(g, canvas, from, node.target, draw); });
}

void DrawEdgeLabel(GrafWithPtr &g, TCanvas &canvas, int from, int to, bool draw)
{
    if (g.isUndirected() && to < from)
        return;
    if (!showsEdgeLabelsOrMarks(g))
        return;
    const Colour background = BackgroundColor();
    canvas.Brush.color = background;
    const TEdgeRecAttr attr = GetEdgeAttr(from, to, g);
    const int hx = onCanvas(attr.handleX), hy = onCanvas(attr.handleY);
    bool stacked = false;
    if (!g.isUndirected() && EdgeExists(g, to, from)) {
        const TEdgeRecAttr reverse = GetEdgeAttr(to, from, g);
        stacked = std::abs(onCanvas(reverse.handleX) - hx) <= kStackedLabelDistance &&
                  std::abs(onCanvas(reverse.handleY) - hy) <= kStackedLabelDistance;
    }
    // A stacked pair is written once, by the call from the higher-numbered end.
    if (stacked && from < to)
        return;

    const Colour ink = draw ? kBlack : background;
    canvas.Font.color = ink;
    canvas.Pen.color = ink;
    if (IsEdgeLabelShown(g)) {
        canvas.Brush.style = TBrushStyle::Solid;
        const QString text = edgeText(g, from, to);
        if (stacked) {
            const QString reverseText = edgeText(g, to, from);
            const int h = canvas.TextHeight(text);
            canvas.TextOut(hx - canvas.TextWidth(text) / 2, hy - h, text);
            canvas.TextOut(hx - canvas.TextWidth(reverseText) / 2, hy, reverseText);
        } else {
            const QPoint pos = GetEdgeLabelPos(canvas, g, from, to);
            canvas.TextOut(pos.x(), pos.y(), text);
        }
    } else {
        canvas.Brush.style = TBrushStyle::Solid;
        if (draw)
            canvas.Pen.color = attr.colour;
        canvas.Brush.color = attr.subGraph ? canvas.Pen.color : background;
        canvas.Ellipse(hx - 3, hy - 3, hx + 3, hy + 3);
    }
    canvas.Pen.color = kBlack;
    canvas.Font.color = kBlack;
}

void DrawSelectionMark(TCanvas &canvas, int n, const GrafWithPtr &g)
{
    if (!g.isPoint(n))
        return;
    const tPointRecAttr &p = g.points[size_t(n)];
    const int r = g.pointRadius(n);
    int a = r - r / 3, b = r - r / 3;
    switch (p.shape) {
    case kShapeSquare:
    case kShapeTriangleUp:
    case kShapeTriangleDown: a = b = r; break;
    case kShapeTransV: a = 3, b = r; break;
    case kShapeTransH: a = r, b = 3; break;
    case kShapeRoundSquare: a = b = r - 2; break;
    default: break;
    }
    a = std::max(a, 1);
    b = std::max(b, 1);
    const int x = centreOf(p).x(), y = centreOf(p).y();
    canvas.Pen.mode = TPenMode::NotXor;
    canvas.Pen.color = kBlack;
    canvas.Brush.color = kSilver;
    canvas.Brush.style = TBrushStyle::Solid;
    canvas.Rectangle(x - a - 5, y - b - 5, x - a, y - b);
    canvas.Rectangle(x + a, y + b, x + a + 5, y + b + 5);
    canvas.Rectangle(x + a, y - b - 5, x + a + 5, y - b);
    canvas.Rectangle(x - a - 5, y + b, x - a, y + b + 5);
    canvas.Pen.mode = TPenMode::Copy;
    canvas.Pen.color = kBlack;
    canvas.Brush.color = BackgroundColor();
    canvas.Brush.style = TBrushStyle::Clear;
}

void ClearPaintBox(TCanvas &canvas, int width, int height)
{
    canvas.Brush.color = BackgroundColor();
    canvas.Brush.style = TBrushStyle::Solid;
    canvas.Rectangle(0, 0, width, height);
    canvas.Pen.color = ForegroundColor();
}

} // namespace zelt
