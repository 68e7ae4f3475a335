/*
 * Changes a network's adjacency lists and point coordinates in place. An arc from a to b is a node
 * with target b in list a, and an undirected edge is a pair of such nodes, one in either list.
 * Points are numbered 1..count without gaps, and DeletePoint keeps it so by renumbering, which the
 * component and merge routines must allow for. The geometric half measures a bounding box and
 * shifts or scales points around it; fitting repeats such steps until a test passes or a round
 * limit is reached. Some routines set the modified flag themselves and others leave it to the
 * caller.
 */
#include "model/edit_primitives.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/reachability.h"

#include <algorithm>

namespace zelt {

namespace {

bool validPair(const GrafWithPtr &g, int a, int b) { return g.isPoint(a) && g.isPoint(b) && a != b; }

bool adjacentEitherWay(const GrafWithPtr &g, int a, int b) { return EdgeExists(g, a, b) || EdgeExists(g, b, a); }

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Keeps a window size inside its 16-bit field.
quint16 windowSize(int value) { return static_cast<quint16>(std::clamp(value, 0, 65535)); }

} // namespace

// Removes one node in one direction only. For an undirected edge the caller must also remove the
// mirror node from the other list.
void RemoveEdgeNode(GrafWithPtr &g, int target, int p)
{
    if (!validPair(g, target, p))
        return;
    AdjacencyList &list = g.lists[p];
    const auto found = std::find_if(list.begin(), list.end(), [&](const sp &node) { return node.target == target; });
    if (found != list.end())
        list.erase(found);
}

// With 5 points, deleting 2 empties list 2, drops nodes that target 2, moves list and record 5
// into slot 2, turns targets 5 into 2 and sets the count to 4. Numbers a caller holds for the last
// point are stale afterwards.
void DeletePoint(int n, GrafWithPtr &g)
{
    if (!g.isPoint(n))
        return;
    const int last = g.count();
    g.lists[n].clear();
    // Nodes that target n must go before the last point is renamed to n; otherwise edges to the
    // deleted point would turn into edges to the moved one.
    for (int i = 1; i <= last; ++i)
        std::erase_if(g.lists[i], [&](const sp &node) { return node.target == n; });
    if (n != last) {
        g.lists[n] = std::move(g.lists[last]);
        // A moved-from list has no guaranteed contents, so it is emptied explicitly in case the
        // slot is used again.
        g.lists[last].clear();
        g.points[n] = g.points[last];
        for (int i = 1; i < last; ++i)
            for (sp &node : g.lists[i])
                if (node.target == last)
                    node.target = static_cast<quint8>(n);
    }
    // Lowered last, after the lists have been walked with the old count. The isPoint check means
    // there is at least one point, so this cannot wrap below zero.
    g.header.count = static_cast<quint8>(last - 1);
}

void DeleteComponent(GrafWithPtr &g, int n)
{
    if (!g.isPoint(n))
        return;
    g.header.modified = 1;
    // Computed once, before the first deletion, and indexed by the old numbers. With 5 points and
    // component {2, 5}, 5 goes first as the last point, then 2 goes and point 4 takes its number;
    // 4 was already passed over under its old number.
    const Components components = CountComponents(g);
    const quint16 target = components.componentOfPoint[n];
    // Downwards: a deletion moves only the last point, whose old number is already visited.
    for (int i = g.count(); i >= 1; --i)
        if (components.componentOfPoint[i] == target)
            DeletePoint(i, g);
}

void MoveComponent(GrafWithPtr &g, int n, int x, int y)
{
    if (!g.isPoint(n))
        return;
    const Components components = CountComponents(g);
    // The shift is fixed before the loop because point n moves inside it. With n at (10, 20) and
    // the goal (15, 18), the whole component moves by (5, -2). The 64-bit type keeps the
    // difference of two 32-bit values from overflowing.
    const qint64 dx = qint64(x) - g.points[n].x, dy = qint64(y) - g.points[n].y;
    for (int i = 1; i <= g.count(); ++i) {
        if (components.componentOfPoint[i] == components.componentOfPoint[n]) {
            g.points[i].x = static_cast<qint32>(g.points[i].x + dx);
            g.points[i].y = static_cast<qint32>(g.points[i].y + dy);
        }
    }
}

void DeleteEdge(GrafWithPtr &g, int from, int to)
{
    if (!EdgeExists(g, from, to))
        return;
    if (g.isDirected()) {
        RemoveEdgeNode(g, to, from);
        g.header.modified = 1;
    } else if (g.isUndirected()) {
        // Both mirror nodes must go; one left behind would be half an edge.
        RemoveEdgeNode(g, to, from);
        RemoveEdgeNode(g, from, to);
        g.header.modified = 1;
    }
}

// Towards undirected, a lone arc gets the missing reverse node. Towards directed, the two mirror
// nodes of an edge already are a pair of arcs, so only the kind and shared sub-networks need work.
void ToggleGraphKind(GrafWithPtr &g, const OptionType &options)
{
    const int n = g.count();
    if (g.isDirected()) {
        g.header.modified = 1;
        for (int i = 1; i <= n; ++i) {
            for (int k = 1; k <= n; ++k) {
                // Once a reverse node is added, the later visit from the other end finds both arcs
                // and skips the pair, so nothing is added twice.
                if (i == k || !EdgeExists(g, i, k) || EdgeExists(g, k, i))
                    continue;
                // Arc 5 to 2 has i = 5 and k = 2, so a copy of its attributes goes into list 2.
                // Arc 2 to 5 already sits at the lower end, so the new node in list 5 can take the
                // default settings.
                if (k < i) {
                    // The new node sits at the lower end, which the getters read: it carries the
                    // arc's own attributes and shares its sub-network.
                    sp node;
                    node.target = static_cast<quint8>(i);
                    node.attr = FindEdgeNode(g, i, k)->attr;
                    g.header.modified = 1;
                    g.lists[k].insert(g.lists[k].begin(), std::move(node));
                } else {
                    AddEdge(g, k, i, options);
                }
            }
        }
        // The kind changes only after the loop, so the search for missing reverse arcs runs while
        // the network still counts as directed.
        g.header.kindName = kUndirectedKindName;
        g.header.kindCode = kUndirectedKindCode;
    } else if (g.isUndirected()) {
        g.header.modified = 1;
        g.header.kindName = kDirectedKindName;
        g.header.kindCode = kDirectedKindCode;
        // Two arcs may not share one sub-network: the arc at the higher end gets its own copy.
        for (int i = 1; i <= n; ++i) {
            for (sp &node : g.lists[i]) {
                const SubGraphRef &sub = node.attr.subGraph;
                // Looks at each pair from its higher end only: for edge 2-5 the node in list 5 is
                // handled, and the one in list 2 keeps the original sub-network.
                if (node.target >= i || !sub)
                    continue;
                const sp *twin = FindEdgeNode(g, node.target, i);
                if (twin && twin->attr.subGraph == sub) {
                    SubGraphRef copy = CloneGraph(*sub);
                    // sub refers to the node's own field, so the old parent must be read before
                    // the assignment below redirects it to the copy. The copy needs the parent
                    // link too, as the level checks and the busy walk rely on it.
                    if (sub->parent == &g)
                        copy->parent = &g;
                    node.attr.subGraph = copy;
                }
            }
        }
    }
}

void ComplementGraph(GrafWithPtr &g, const OptionType &options)
{
    const int n = g.count();
    if (n < 2)
        return;
    const int selectedCount = SelectedCount(g);
    // No selection means that the whole network takes part. Exactly one selected point leaves no
    // pair, so nothing is flipped.
    const auto takesPart = [&](int a, int b) {
        if (selectedCount == 0)
            return true;
        return selectedCount > 1 && g.points[a].selected && g.points[b].selected;
    };
    const auto flip = [&](int a, int b) {
        if (!takesPart(a, b))
            return;
        if (EdgeExists(g, a, b))
            DeleteEdge(g, a, b);
        else
            AddEdge(g, a, b, options);
    };
    // An undirected pair must be visited once, since a second flip would undo the first. With 3
    // points and edge 1-2, the result is 1-3 and 2-3. Directed pairs are flipped in both orders,
    // as the two arcs are independent.
    if (g.header.kindCode == kUndirectedKindCode) {
        for (int b = 1; b <= n; ++b)
            for (int e = b + 1; e <= n; ++e)
                flip(b, e);
    } else {
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= n; ++k)
                if (i != k)
                    flip(i, k);
    }
    g.header.modified = 1;
}

void MergePoints(GrafWithPtr &g, int keep, int remove, const OptionType &options)
{
    if (!validPair(g, keep, remove))
        return;
    g.header.modified = 1;
    for (int i = 1; i <= g.count(); ++i) {
        // Skipping both points avoids a loop from keep to itself; an edge between the two
        // disappears with remove.
        if (i == keep || i == remove)
            continue;
        if (g.header.kindCode == kUndirectedKindCode) {
            if (adjacentEitherWay(g, remove, i) && !adjacentEitherWay(g, keep, i))
                AddEdge(g, keep, i, options);
        } else if (g.header.kindCode == kDirectedKindCode) {
            // Outgoing and incoming arcs are checked separately, so keep may gain one direction
            // and already have the other.
            if (EdgeExists(g, remove, i) && !EdgeExists(g, keep, i))
                AddEdge(g, keep, i, options);
            if (EdgeExists(g, i, remove) && !EdgeExists(g, i, keep))
                AddEdge(g, i, keep, options);
        }
    }
    // Comes last because the loop reads the edges of remove. If keep was the last point, it now
    // has the number of remove: merging 2 into 5 of 5 leaves the kept point as number 2.
    DeletePoint(remove, g);
}

void MovePoints(GrafWithPtr &g, int direction, bool fine, int moveStep)
{
    const int d = fine ? 1 : moveStep;
    int dx = 0, dy = 0;
    switch (direction) {
    case kMoveUp:
        // Screen coordinates grow downwards, so up is a negative step.
        dy = -d;
        break;
    case kMoveRight:
        dx = d;
        break;
    case kMoveLeft:
        dx = -d;
        break;
    case kMoveDown:
        dy = d;
        break;
    default:
        return;
    }
    for (int i = 1; i <= g.count(); ++i) {
        tPointRecAttr &p = g.points[i];
        if (g.selectionActive && !p.selected)
            continue;
        p.x += dx;
        p.y += dy;
    }
}

void ResizeGraph(GrafWithPtr &g, int code, int moveStep)
{
    g.header.modified = 1;
    // A single selected point has no extent to scale, so in that case the whole network is
    // resized.
    const bool selectedOnly = g.selectionActive && SelectedCount(g) > 1;
    const PointExtents e = selectedOnly ? CalcSelectionBoundingBox(g) : CalcBoundingBox(g);
    if (e.maxX < e.minX)
        return; // no point takes part
    const qint64 step = moveStep;
    const qint64 rx = qint64(e.maxX) - e.minX, ry = qint64(e.maxY) - e.minY;
    const bool growX = isOneOf(code, {kStretchXY, kStretchX}), shrinkX = isOneOf(code, {kShrinkXY, kShrinkX});
    const bool growY = isOneOf(code, {kStretchXY, kStretchY}), shrinkY = isOneOf(code, {kShrinkXY, kShrinkY});
    // An axis the code does not name gets the shrink value here, but the flags below keep it from
    // being used. A range of 30 shrunk by 40 would give -10 and mirror the drawing, so that axis
    // stays as it is.
    const qint64 nx = growX ? rx + step : rx - step;
    const qint64 ny = growY ? ry + step : ry - step;
    // An axis whose range would vanish or turn over takes no part (else the drawing collapses or mirrors).
    const bool xTakesPart = rx >= 4 && (growX || shrinkX) && nx > 0;
    const bool yTakesPart = ry >= 4 && (growY || shrinkY) && ny > 0;
    // Scaling about the centre spreads the step over both sides. For x from 0 to 100 stretched by
    // 10, the centre is 50 and the factor 1.1, so the edges land on -5 and 105.
    const qint64 cx = (qint64(e.maxX) + e.minX) / 2, cy = (qint64(e.maxY) + e.minY) / 2;
    for (int i = 1; i <= g.count(); ++i) {
        tPointRecAttr &p = g.points[i];
        if (selectedOnly && !p.selected)
            continue;
        if (xTakesPart)
            p.x = static_cast<qint32>(cx + RoundHalfEven(double(nx) / double(rx) * double(p.x - cx)));
        if (yTakesPart)
            p.y = static_cast<qint32>(cy + RoundHalfEven(double(ny) / double(ry) * double(p.y - cy)));
    }
}

bool PointsLeaveMarginX(const GrafWithPtr &g)
{
    const PointExtents e = CalcBoundingBox(g);
    // In a window 800 wide the points must lie within 40..760. Points that share one x answer
    // false, because scaling cannot change a zero range.
    return (e.minX < kFitMargin || qint64(e.maxX) > qint64(g.windowWidth) - kFitMargin) && e.maxX > e.minX;
}

bool PointsLeaveMarginY(const GrafWithPtr &g)
{
    const PointExtents e = CalcBoundingBox(g);
    return (e.minY < kFitMargin || qint64(e.maxY) > qint64(g.windowHeight) - kFitMargin) && e.maxY > e.minY;
}

bool PointsCanSpreadX(const GrafWithPtr &g)
{
    const PointExtents e = CalcBoundingBox(g);
    const qint64 range = qint64(e.maxX) - e.minX;
    // In a window 800 wide, a range between 1 and 719 can still spread.
    return range > 0 && range < qint64(g.windowWidth) - 2 * kFitMargin;
}

bool PointsCanSpreadY(const GrafWithPtr &g)
{
    const PointExtents e = CalcBoundingBox(g);
    const qint64 range = qint64(e.maxY) - e.minY;
    return range > 0 && range < qint64(g.windowHeight) - 2 * kFitMargin;
}

bool GraphNeedsFit(GrafWithPtr &g, int height, int width)
{
    // Stores the size before testing, because the four tests read it from g and not from
    // parameters.
    g.windowWidth = windowSize(width);
    g.windowHeight = windowSize(height);
    return PointsLeaveMarginX(g) || PointsLeaveMarginY(g) || PointsCanSpreadX(g) || PointsCanSpreadY(g);
}

void ShiftToMargin(GrafWithPtr &g)
{
    if (g.count() == 0)
        return;
    const PointExtents e = CalcBoundingBox(g);
    // Points whose smallest coordinates are (10, 100) move by (30, -60), which brings both
    // minimums to 40.
    const qint64 dx = kFitMargin - qint64(e.minX), dy = kFitMargin - qint64(e.minY);
    for (int i = 1; i <= g.count(); ++i) {
        g.points[i].x = static_cast<qint32>(g.points[i].x + dx);
        g.points[i].y = static_cast<qint32>(g.points[i].y + dy);
    }
}

void FitGraphToWindow(GrafWithPtr &g, int height, int width, int moveStep)
{
    if (!GraphNeedsFit(g, height, width))
        return;
    struct Phase {
        bool (*test)(const GrafWithPtr &);
        int code;
    };
    // Shrinking comes before stretching, one axis at a time.
    static constexpr Phase phases[] = {
        {PointsLeaveMarginX, kShrinkX},
        {PointsLeaveMarginY, kShrinkY},
        {PointsCanSpreadX, kStretchX},
        {PointsCanSpreadY, kStretchY},
    };
    for (const Phase &phase : phases) {
        // The round limit matters when a step is too big to apply. A range of 30 in a window 100
        // wide still reaches past 60 after the shift, yet shrinking by 50 would turn it over, so
        // ResizeGraph leaves it and the test stays true.
        for (int round = 0; round < kFitRoundLimit && phase.test(g); ++round) {
            ShiftToMargin(g);
            ResizeGraph(g, phase.code, moveStep);
        }
    }
}

namespace {

// How far an extent from `low` to `high` moves to lie `kLabelMargin` inside 0..size.
int shiftInto(int low, int high, int size)
{
    // The low edge has priority. With low 10, high 210 and size 200, the right edge asks for -14
    // but the left allows only -6, so the drawing ends up at 4..204.
    if (low < kLabelMargin)
        return kLabelMargin - low;
    if (high > size - kLabelMargin)
        return std::max(kLabelMargin - low, size - kLabelMargin - high);
    return 0;
}

} // namespace

void KeepPointLabelsInView(GrafWithPtr &g, const TextSizer &textSize, QSize view, bool shrink, int moveStep)
{
    if (g.count() == 0)
        return;
    const int room = 2 * kLabelMargin;
    for (int round = 0; shrink && round < kFitRoundLimit; ++round) {
        const QRect extent = PointsDrawnExtent(g, textSize);
        const bool wide = extent.width() > view.width() - room;
        const bool high = extent.height() > view.height() - room;
        if (!wide && !high)
            break;
        // Only the axis that is too large shrinks, so the other keeps its spread.
        ResizeGraph(g, wide && high ? kShrinkXY : wide ? kShrinkX : kShrinkY, moveStep);
        const QRect shrunk = PointsDrawnExtent(g, textSize);
        // Labels keep their size while the points move closer. When neither measure got smaller,
        // further rounds would not help.
        if (shrunk.width() >= extent.width() && shrunk.height() >= extent.height())
            break; // the labels alone are wider or higher than the view
    }
    const QRect extent = PointsDrawnExtent(g, textSize);
    // Adds the width to left because QRect::right() is one less than that sum.
    const int dx = shiftInto(extent.left(), extent.left() + extent.width(), view.width());
    const int dy = shiftInto(extent.top(), extent.top() + extent.height(), view.height());
    for (int i = 1; i <= g.count(); ++i) {
        g.points[i].x = static_cast<qint32>(qint64(g.points[i].x) + dx);
        g.points[i].y = static_cast<qint32>(qint64(g.points[i].y) + dy);
    }
}

} // namespace zelt
