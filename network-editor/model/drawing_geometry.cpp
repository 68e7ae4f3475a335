/*
 * Works out in pixels where edge lines, their handles and the labels of points and edges go.
 * ComputeEdgeLine takes the edge's shape kind, moves both ends from the point centres to where the
 * line starts and stops, then builds either a straight segment or a bent path. UpdateEdgeHandles
 * stores the resulting handles in the network, and EdgeLabelTopLeft later reads those stored
 * values, so handles must be refreshed after points move or labels stay at the old place. Point
 * labels depend only on the point's record, its radius and the show flags.
 */
#include "model/drawing_geometry.h"

#include "model/network_ops.h"
#include "model/number_text.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zelt {

namespace {

// 2^24 leaves ample room in a 32-bit int for the sums and differences of coordinates, radii and
// text sizes made below.
constexpr qint64 kCoordinateLimit = 1 << 24;
constexpr int kBendFallbackDistance = 24; // bent kinds closer than this draw straight
constexpr int kRectLoopDistance = 20;     // the rectangular kinds run this far outside the ends

bool shows(const GrafWithPtr &g, ShowFlagIndex flag)
{
    return g.showFlags[size_t(flag)] != 0;
}

// True when a bent kind has too little room and draws as a straight line.
bool drawsStraight(int kind, int centreDX, int centreDY)
{
    // Kinds 3 to 6 need room in both directions. Kinds 7 and 9 join two vertical legs, so only the
    // horizontal gap counts, and 8 and 10 are the same with the axes swapped. A gap of 23 draws
    // straight, 24 bends. Any other kind is straight, so bentLine only ever receives 3 to 10.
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

// u and w give the direction from the end back to the start: u is 1 when the start lies to the
// right, w is 1 when it lies lower, as y grows downwards. Subtracting a multiple of them therefore
// steps towards the end, which lets one formula serve mirrored layouts.
BentLine bentLine(int kind, int x1, int y1, int x2, int y2)
{
    const int u = SignNonZero(x1 - x2);
    const int w = SignNonZero(y1 - y2);
    // Integer halving drops the half pixel: 10 and 13 give 11.
    const int mx = std::min(x1, x2) + std::abs(x1 - x2) / 2;
    const int my = std::min(y1, y2) + std::abs(y1 - y2) / 2;
    switch (kind) {
    // One corner, on the upper side whichever end is higher, cut off by 4 pixels. From (100,100)
    // to (20,40), u and w are 1, and the line runs up to (100,44), across the cut to (96,40), then
    // left to (20,40).
    case 3:
        if (w > 0)
            return {{{x1, y2 + 4}, {x1 - 4 * u, y2}, {x2, y2}}, {x1 - 4 * u, y2}, {x1 - 4 * u, y2}};
        return {{{x2 + 4 * u, y1}, {x2, y1 + 4}, {x2, y2}}, {x2 + 4 * u, y1}, {x2, y1 - 4}};
    // The mirror of kind 3: the corner lies at the lower of the two ends.
    case 4:
        if (w > 0)
            return {{{x2 + 4 * u, y1}, {x2, y1 - 4}, {x2, y2}}, {x2 + 4 * u, y1}, {x2, y1 + 4}};
        return {{{x1, y2 - 4}, {x1 - 4 * u, y2}, {x2, y2}}, {x1 - 4 * u, y2}, {x1 - 4 * u, y2}};
    case 5:
        // Vertical, horizontal at half height, vertical again, with both corners cut by 2 pixels.
        // From (100,100) to (20,40) the level is 70, giving (100,72), (98,70), (22,70), (20,68),
        // (20,40). The arrow comes from (x2, my), so its head stands upright.
        return {{{x1, my + 2 * w}, {x1 - 2 * u, my}, {x2 + 2 * u, my}, {x2, my - 2 * w}, {x2, y2}},
                {mx, my},
                {x2, my}};
    // Kind 5 with the axes swapped: the middle leg is vertical at mx and the arrow arrives
    // horizontally.
    case 6:
        return {{{mx + 2 * u, y1}, {mx, y1 - 2 * w}, {mx, y2 + 2 * w}, {mx - 2 * u, y2}, {x2, y2}},
                {mx, my},
                {mx, y2}};
    // Kinds 7 to 10 go round outside both ends: above, left, below and right in that order, with
    // square corners and the handle halfway along the outer leg.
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
    // Kind 10, since drawsStraight keeps unknown kinds away from here.
    default: {
        const int r = std::max(x1, x2) + kRectLoopDistance;
        return {{{r, y1}, {r, y2}, {x2, y2}}, {r, my}, {r, y2}};
    }
    }
}

} // namespace

int OnCanvas(qint64 v)
{
    return int(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

QPoint PointCentre(const tPointRecAttr &p)
{
    return QPoint(OnCanvas(p.x), OnCanvas(p.y));
}

bool ArePointLabelsShown(const GrafWithPtr &g)
{
    return shows(g, kShowPointName) || shows(g, kShowPointWeight) || shows(g, kShowPointTokens);
}

bool IsEdgeLabelShown(const GrafWithPtr &g)
{
    return shows(g, kShowEdgeName) || shows(g, kShowEdgeWeight) || shows(g, kShowEdgeFlow);
}

QString GetPointLabelText(const GrafWithPtr &g, int n)
{
    if (!g.isPoint(n) || !ArePointLabelsShown(g))
        return QString();
    const tPointRecAttr &p = g.points[size_t(n)];
    QStringList parts;
    if (shows(g, kShowPointName))
        parts.append(p.name);
    if (shows(g, kShowPointWeight))
        parts.append(RealToStr(4, p.weight));
    // With tokens as the only part shown, a transition gets an empty text, which PointsDrawnExtent
    // skips. An empty name still takes its place, so tokens 3 after it read "/3".
    if (shows(g, kShowPointTokens) && !IsTransitionShape(p.shape))
        parts.append(QString::number(p.tokens));
    return parts.join(QLatin1Char('/'));
}

QString GetEdgeLabelText(const GrafWithPtr &g, int from, int to)
{
    const TEdgeRecAttr attr = GetEdgeAttr(from, to, g);
    QStringList parts;
    if (shows(g, kShowEdgeName))
        parts.append(attr.name);
    if (shows(g, kShowEdgeWeight))
        parts.append(RealToStr(4, attr.weight));
    if (shows(g, kShowEdgeFlow))
        parts.append(RealToStr(4, attr.flow));
    return parts.join(QLatin1Char('/'));
}

QPoint PointLabelTopLeft(const GrafWithPtr &g, int n, int w, int h)
{
    if (!g.isPoint(n))
        return QPoint();
    const tPointRecAttr &p = g.points[size_t(n)];
    const int r = g.pointRadius(n);
    const int half = r / 2, third = w / 3;
    const int x = PointCentre(p).x(), y = PointCentre(p).y();
    const bool up = p.shape == kShapeTriangleUp, down = p.shape == kShapeTriangleDown;
    // Positions run anticlockwise from 1 at the upper left to 7 at the upper right, and any other
    // value puts the label above. At the corners a triangle's narrow side pulls the label in by
    // half the radius, and its wide side pushes it out by a third of the width. With centre x 100,
    // radius 10 and width 30, position 1 starts at 56, at 61 for a triangle pointing up and at 46
    // for one pointing down.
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

QRect PointsDrawnExtent(const GrafWithPtr &g, const TextSizer &textSize)
{
    QRect extent;
    for (int n = 1; n <= g.count(); ++n) {
        const QPoint centre = PointCentre(g.points[size_t(n)]);
        // The figure with its border pen.
        const int r = g.pointRadius(n) + 1;
        // Uniting with the initial null rectangle yields the other one, so the origin is not drawn
        // into the extent.
        extent |= QRect(centre.x() - r, centre.y() - r, 2 * r + 1, 2 * r + 1);
        const QString text = GetPointLabelText(g, n);
        if (text.isEmpty())
            continue;
        const QSize size = textSize(text);
        extent |= QRect(PointLabelTopLeft(g, n, size.width(), size.height()), size);
    }
    return extent;
}

QPoint EdgeLabelTopLeft(const GrafWithPtr &g, int from, int to, int w, int h)
{
    const TEdgeRecAttr attr = GetEdgeAttr(from, to, g);
    const int hx = OnCanvas(attr.handleX), hy = OnCanvas(attr.handleY);
    const int cx = hx - w / 2, cy = hy - h / 2;
    // Numbering differs from point labels: 0 is above, 1 to 7 continue anticlockwise, and any
    // other value centres the text on the handle.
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

EdgeLine ComputeEdgeLine(const GrafWithPtr &g, int from, int to)
{
    EdgeLine line;
    if (from < 1 || from > kMaxPoints || to < 1 || to > kMaxPoints || from == to)
        return line;
    // Swapped before the kind is read, so both directions of an undirected edge yield the same
    // line, start and arrow.
    if (g.isUndirected() && from > to)
        std::swap(from, to);
    const int kind = GetEdgeAttr(from, to, g).shape;
    int sdx = 0, sdy = 0, edx = 0, edy = 0;
    if (!CalcEdgeLineEnds(g, from, to, sdx, sdy, edx, edy, kind))
        return line;
    const QPoint a = PointCentre(g.points[size_t(from)]);
    const QPoint b = PointCentre(g.points[size_t(to)]);
    const int x1 = a.x() + sdx, y1 = a.y() + sdy;
    const int x2 = b.x() + edx, y2 = b.y() + edy;
    line.drawn = true;
    line.start = QPoint(x1, y1);
    // Measured between centres, not between the shortened ends, so the figures' sizes do not
    // affect the choice.
    if (drawsStraight(kind, std::abs(a.x() - b.x()), std::abs(a.y() - b.y()))) {
        // Dividing by 2.0 keeps the half pixel until rounding, unlike the midpoints in bentLine.
        line.handle = QPoint(RoundHalfEven(std::min(x1, x2) + std::abs(x1 - x2) / 2.0),
                             RoundHalfEven(std::min(y1, y2) + std::abs(y1 - y2) / 2.0));
        line.points = {QPoint(x2, y2)};
        line.arrowFrom = line.start;
    } else {
        BentLine bent = bentLine(kind, x1, y1, x2, y2);
        line.points = std::move(bent.points);
        line.handle = bent.handle;
        line.arrowFrom = bent.arrowFrom;
    }
    return line;
}

void UpdateEdgeHandles(GrafWithPtr &g)
{
    const bool onceFromLowerEnd = g.header.kindCode == kUndirectedKindCode;
    for (int i = 1; i <= g.count(); ++i) {
        // Index walk: storing a handle rewrites nodes, never the lists themselves.
        const AdjacencyList &list = g.lists[size_t(i)];
        for (size_t k = 0; k < list.size(); ++k) {
            const int j = list[k].target;
            // An undirected edge appears in the lists of both ends, and storing its handle updates
            // both nodes, so the visit from the higher end would only repeat the work.
            if (onceFromLowerEnd && j <= i)
                continue;
            const EdgeLine line = ComputeEdgeLine(g, i, j);
            if (!line.drawn)
                continue;
            SetEdgeIntAttr(kEdgeHandleX, i, j, line.handle.x(), g);
            SetEdgeIntAttr(kEdgeHandleY, i, j, line.handle.y(), g);
        }
    }
}

} // namespace zelt
