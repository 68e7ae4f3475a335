#include "model/drawing_geometry.h"

#include "model/network_ops.h"
#include "model/number_text.h"

#include <QStringList>

#include <algorithm>

namespace zelt {

namespace {

constexpr qint64 kCoordinateLimit = 1 << 24;

bool shows(const GrafWithPtr &g, ShowFlagIndex flag)
{
    return g.showFlags[size_t(flag)] != 0;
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

QPoint EdgeLabelTopLeft(const GrafWithPtr &g, int from, int to, int w, int h)
{
    const TEdgeRecAttr attr = GetEdgeAttr(from, to, g);
    const int hx = OnCanvas(attr.handleX), hy = OnCanvas(attr.handleY);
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

} // namespace zelt
