/*
 * Edits, queries and copies networks stored as numbered points with one adjacency list per point.
 * An undirected edge is two nodes, one in each end's list, so additions and writes touch both,
 * while the getters read the lower-numbered end's. Whole-network copies, list copies and pasting
 * go through one helper that clones sub-networks recursively and keeps shared references shared.
 * Copying builds the new lists before the destination releases its old ones, because the source
 * may live inside the destination. Point number 0, a null node or a zero value reports that
 * nothing was found.
 */
#include "model/network_ops.h"

#include "model/number_text.h"
#include "model/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace zelt {

namespace {

// One copy per source sub-network, so references shared in the source stay shared in the copy.
class SubGraphCopier {
public:
    // Both pointers are borrowed. A null owner turns off the re-pointing of parents in copy().
    SubGraphCopier(const GrafWithPtr *owner, GrafWithPtr *newOwner) : owner_(owner), newOwner_(newOwner) {}

    SubGraphRef copy(const SubGraphRef &source)
    {
        if (!source)
            return nullptr;
        // The two nodes of an undirected edge refer to one sub-network; the second node must get
        // the clone made for the first, or the copied edge would hold two separate networks.
        auto found = copies_.find(source.get());
        if (found != copies_.end())
            return found->second;
        // CloneGraph copies the lists of the sub-network with a copier of its own, so nested
        // levels are cloned too, down to networks without sub-networks.
        SubGraphRef clone = CloneGraph(*source);
        // The clone arrives with its source's parent. It is moved under the new owner just when
        // that parent was the network being copied; other parents stay.
        if (owner_ && source->parent == owner_)
            clone->parent = newOwner_;
        copies_.emplace(source.get(), clone);
        return clone;
    }

    // targetOffset renumbers the edges for pasting: with offset 5, a node with target 2 comes out
    // with target 7. The order of the list is kept.
    AdjacencyList copyList(const AdjacencyList &source, int targetOffset = 0)
    {
        AdjacencyList list;
        list.reserve(source.size());
        for (const sp &node : source) {
            sp copyNode = node;
            copyNode.target = static_cast<quint8>(node.target + targetOffset);
            // The plain copy above still shares the source's sub-network; this replaces that
            // reference with the clone.
            copyNode.attr.subGraph = copy(node.attr.subGraph);
            list.push_back(std::move(copyNode));
        }
        return list;
    }

private:
    const GrafWithPtr *owner_;
    GrafWithPtr *newOwner_;
    std::unordered_map<const GrafWithPtr *, SubGraphRef> copies_;
};

bool validPair(const GrafWithPtr &g, int from, int to)
{
    // Loops are refused here, so an edge from a point to itself can be neither added nor found.
    return g.isPoint(from) && g.isPoint(to) && from != to;
}

// Calls f with the integer field of an edge record that `code` names; other codes call nothing.
template <typename Attr, typename F>
void withEdgeIntField(Attr &attr, int code, F &&f)
{
    switch (code) {
    case kEdgeColour: f(attr.colour); break;
    case kEdgeHandleX: f(attr.handleX); break;
    case kEdgeHandleY: f(attr.handleY); break;
    case kEdgeSpare: f(attr.spare); break;
    case kEdgeShape: f(attr.shape); break;
    case kEdgePenStyle: f(attr.penStyle); break;
    default: break;
    }
}

// The node getters read: the lower-numbered end's in an undirected network.
const sp *readNode(const GrafWithPtr &g, int from, int to)
{
    // Both ends thus give one answer: asking for 5->2 or 2->5 reads the node in the list of point
    // 2.
    if (g.isUndirected() && from > to)
        std::swap(from, to);
    return FindEdgeNode(g, from, to);
}

// Applies a change to node From->To and, in an undirected network, to To->From.
template <typename Change>
void writeNodes(GrafWithPtr &g, int from, int to, Change change)
{
    // Without a From->To node nothing is written, not even to a To->From node that exists on its
    // own.
    sp *node = FindEdgeNode(g, from, to);
    if (!node)
        return;
    change(*node);
    if (g.isUndirected()) {
        if (sp *twin = FindEdgeNode(g, to, from))
            change(*twin);
    }
}

void releaseLists(GrafWithPtr &g)
{
    // Covers all slots, including those above count. A sub-network is destroyed here when its last
    // reference was in these lists.
    for (AdjacencyList &list : g.lists)
        list.clear();
}

// Every field but the lists and the snapshot.
void copyFields(const GrafWithPtr &source, GrafWithPtr &dest)
{
    dest.header = source.header;
    dest.points = source.points;
    dest.visual = source.visual;
    dest.showFlags = source.showFlags;
    CopyRunState(source, dest);
    // The copy takes over the source's parent, so a cloned sub-network first points to the old
    // level above; SubGraphCopier corrects it afterwards.
    dest.parent = source.parent;
    dest.description = source.description;
    dest.macros = source.macros;
    dest.selectionActive = source.selectionActive;
    dest.graphFont = source.graphFont;
    dest.tableFont = source.tableFont;
    dest.macroFont = source.macroFont;
    dest.descriptionFont = source.descriptionFont;
}

PointExtents extentsOf(const GrafWithPtr &g, bool selectedOnly)
{
    // When no point qualifies, the result is a default-constructed PointExtents.
    PointExtents e;
    for (int i = 1; i <= g.count(); ++i) {
        const tPointRecAttr &p = g.points[i];
        if (selectedOnly && !p.selected)
            continue;
        e.minX = std::min(e.minX, p.x);
        e.minY = std::min(e.minY, p.y);
        e.maxX = std::max(e.maxX, p.x);
        e.maxY = std::max(e.maxY, p.y);
    }
    return e;
}

// Takes 64-bit arguments so that the difference of two 32-bit coordinates cannot overflow.
qint64 distance(qint64 a, qint64 b) { return a > b ? a - b : b - a; }

} // namespace

void InitPointAttr(tPointRecAttr &p)
{
    p = tPointRecAttr{};
    p.visual = kDefaultVisualOptions;
}

void InitEdgeAttr(TEdgeRecAttr &a) { a = TEdgeRecAttr{}; }

// Leaves the handle position and the spare field as they are; AddEdge computes the handle
// afterwards.
void InitNewEdgeAttr(TEdgeRecAttr &a, const OptionType &options)
{
    a.subGraph = nullptr;
    a.weight = 1.0;
    a.flow = 0.0;
    a.colour = options.currentColour;
    a.name = options.newEdgeName;
    a.shape = options.newEdgeShape;
    a.width = static_cast<quint8>(options.newEdgeWidth & 0xFF);
    a.penStyle = options.newEdgePenStyle;
    a.labelPosition = 8;
    a.description.clear();
}

// Resets points, edges, texts, snapshot and kind. The header name, source and sink, window size,
// fonts and selection flag are not touched, so a reused network keeps them.
void InitGraph(GrafWithPtr &g)
{
    g.parent = nullptr;
    g.undoSnapshot.reset();
    g.description.clear();
    g.macros.clear();
    for (int i = 1; i <= kMaxPoints; ++i) {
        InitPointAttr(g.points[i]);
        g.lists[i].clear();
    }
    g.visual = kDefaultVisualOptions;
    g.showFlags = ShowFlags{};
    g.header.count = 0;
    g.header.kindName = kUndirectedKindName;
    g.header.kindCode = kUndirectedKindCode;
    g.header.modified = 0;
}

int AddPoint(GrafWithPtr &g, int x, int y, const OptionType &options)
{
    // 0 means "no point", so callers can tell a full network from a new number.
    if (g.count() >= kMaxPoints)
        return 0;
    const int n = g.count() + 1;
    tPointRecAttr &p = g.points[n];
    InitPointAttr(p);
    p.x = x;
    p.y = y;
    p.name = options.newPointName;
    p.colour = options.currentColour;
    p.shape = static_cast<quint16>(options.newPointShape);
    // The slot may still hold edges from an earlier use, and raising count would bring them to
    // life.
    g.lists[n].clear();
    g.header.count = static_cast<quint8>(n);
    g.header.modified = 1;
    return n;
}

void AddEdge(GrafWithPtr &g, int from, int to, const OptionType &options)
{
    // At most one edge runs from one point to another; a repeated request leaves the network and
    // its modified flag unchanged.
    if (!validPair(g, from, to) || EdgeExists(g, from, to))
        return;
    g.header.modified = 1;
    sp node;
    node.target = static_cast<quint8>(to);
    InitNewEdgeAttr(node.attr, options);

    int dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;
    // The result can be ignored: on failure the offsets are 0 and the handle falls midway between
    // the two centres.
    CalcEdgeLineEnds(g, from, to, dx1, dy1, dx2, dy2, options.newEdgeShape);
    const double x1 = double(g.points[from].x) + dx1, y1 = double(g.points[from].y) + dy1;
    const double x2 = double(g.points[to].x) + dx2, y2 = double(g.points[to].y) + dy2;
    // The handle sits midway between the borders, not the centres. Circles of radius 10 and 20 at
    // x = 0 and x = 100 give ends 10 and 80, so handleX is 45.
    node.attr.handleX = RoundHalfEven(std::min(x1, x2) + std::abs(x2 - x1) / 2);
    node.attr.handleY = RoundHalfEven(std::min(y1, y2) + std::abs(y2 - y1) / 2);

    if (g.isUndirected()) {
        // The twin must be copied before node is moved into its own list below. Inserting at the
        // front keeps the most recent edge first.
        sp twin = node;
        twin.target = static_cast<quint8>(from);
        g.lists[to].insert(g.lists[to].begin(), std::move(twin));
    }
    g.lists[from].insert(g.lists[from].begin(), std::move(node));
}

void AppendEdge(GrafWithPtr &g, int from, int to, const OptionType &options)
{
    // Sets the modified flag even when AddEdge turns the pair down.
    g.header.modified = 1;
    AddEdge(g, from, to, options);
}

// Gives the offsets from each centre to the place where an edge of this kind meets the point's
// outline. False means an invalid pair or points too close together, with all offsets 0. Straight
// lines between round shapes are handled first, then nearly flat or upright edges, then the rest
// by kind.
bool CalcEdgeLineEnds(const GrafWithPtr &g, int from, int to, int &startDX, int &startDY, int &endDX,
                      int &endDY, int kind)
{
    startDX = startDY = endDX = endDY = 0;
    if (!validPair(g, from, to))
        return false;
    const tPointRecAttr &a = g.points[from];
    const tPointRecAttr &b = g.points[to];
    const int r1 = g.pointRadius(from), r2 = g.pointRadius(to);
    const int s1 = a.shape, s2 = b.shape;
    // ex is the sign of from minus to, so -ex points from the start toward the end and +ex back
    // again. y grows downward: ey < 0 means the start is the upper point.
    const int ex = SignInt(qint64(a.x) - b.x), ey = SignInt(qint64(a.y) - b.y);
    // Half width and half height of each outline. A transition is a thin bar, so it counts 1
    // across its thin direction and the radius along the other.
    const int hx1 = s1 == kShapeTransV ? 1 : r1, vy1 = s1 == kShapeTransH ? 1 : r1;
    const int hx2 = s2 == kShapeTransV ? 1 : r2, vy2 = s2 == kShapeTransH ? 1 : r2;
    const qint64 dx = distance(a.x, b.x), dy = distance(a.y, b.y);

    // The outlines touch or overlap when both distances are within the summed half sizes. With two
    // circles of radius 10, dx = 20 and dy = 20 is refused, dx = 21 is not.
    if ((dx <= hx1 + hx2 && dy <= vy1 + vy2) || dx + dy < 2)
        return false;

    const auto isRound = [](int s) { return s == kShapeCircle || s == kShapeSquare || s == kShapeRoundSquare; };
    const auto isTriangle = [](int s) { return s == kShapeTriangleUp || s == kShapeTriangleDown; };

    if (kind == 0 && isRound(s1) && isRound(s2)) {
        // Not zero here, because dx + dy < 2 has already returned.
        const double length = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
        // Offset magnitudes of one end; the signs point toward the other end.
        const auto roundEnd = [&](int shape, int r, int &ox, int &oy) {
            // A circle is met along the centre line: dx = 30, dy = 40 and r = 10 give length 50
            // and offsets 6 and 8. A square is met on the side facing the longer distance: dx =
            // 40, dy = 20 and r = 10 give 10 and 5. Within 3 pixels of the diagonal the corner is
            // used.
            if (shape == kShapeCircle) {
                ox = RoundHalfEven(double(dx) * r / length);
                oy = RoundHalfEven(double(dy) * r / length);
            } else if (distance(dx, dy) > 3) {
                if (dy < dx) {
                    ox = r;
                    oy = RoundHalfEven(double(dy) / double(dx) * r);
                } else {
                    ox = RoundHalfEven(double(dx) / double(dy) * r);
                    oy = r;
                }
            } else {
                ox = r;
                oy = r;
            }
        };
        int ox = 0, oy = 0;
        roundEnd(s1, r1, ox, oy);
        startDX = -ex * ox;
        startDY = -ey * oy;
        roundEnd(s2, r2, ox, oy);
        endDX = ex * ox;
        endDY = ey * oy;
        return true;
    }

    // Under 24 pixels in one direction the edge is treated as running straight along the other. dx
    // = 50, dy = 10 counts as horizontal; if both are under 24 it counts as vertical.
    if (dx < 24 || dy < 24) {
        if (dx > 23) { // nearly horizontal
            // Kinds 7 and 9 pass above or below, so both ends use the same side; other kinds leave
            // by the sides that face each other.
            if (kind == 7) {
                startDY = -vy1;
                endDY = -vy2;
            } else if (kind == 9) {
                startDY = vy1;
                endDY = vy2;
            } else {
                // A triangle is narrower at the height of its centre, so half of its d1 measure is
                // used: radius 10 gives (10 + 3) / 2 = 6 instead of 10.
                startDX = -ex * (isTriangle(s1) ? (hx1 + hx1 / 3) / 2 : hx1);
                endDX = ex * (isTriangle(s2) ? (hx2 + hx2 / 3) / 2 : hx2);
            }
        } else {
            // The upright counterpart: kinds 8 and 10 keep both ends on the left or on the right.
            if (kind == 8) {
                startDX = -hx1;
                endDX = -hx2;
            } else if (kind == 10) {
                startDX = hx1;
                endDX = hx2;
            } else {
                startDY = -ey * vy1;
                endDY = ey * vy2;
            }
        }
        return true;
    }

    const int d1 = hx1 + hx1 / 3, d2 = hx2 + hx2 / 3; // triangle widths
    switch (kind) {
    case 0: {
        // At least one end is not round here, since pairs of round shapes returned earlier. The
        // inset draws the corner of the bounding box inward to the outline: a circle of radius 10
        // gives 10 - 3 = 7 each way, close to 10 / sqrt(2), and a diamond gives 5.
        const auto inset = [](int shape, int r) {
            if (shape == kShapeCircle)
                return r == 0 ? 0 : r <= 6 ? 1 : r <= 10 ? 3 : 4;
            if (shape == kShapeDiamond)
                return r / 2;
            return 0;
        };
        const int c1 = inset(s1, r1), c2 = inset(s2, r2);
        startDX = -ex * (hx1 - c1);
        startDY = -ey * (vy1 - c1);
        // Toward a lower point the line starts at the base corner, toward a higher one on the
        // slanted side. Radius 10 gives d1 = 13, hence offsets of 13 and 10, or 13 / 4 + 1 = 4 and
        // 5.
        if (s1 == kShapeTriangleUp) {
            if (ey <= 0) {
                startDX = -ex * d1;
                startDY = vy1;
            } else {
                startDX = -ex * (d1 / 4 + 1);
                startDY = -(vy1 / 2);
            }
        } else if (s1 == kShapeTriangleDown) {
            // The same two cases upside down, as the base is now on top.
            if (ey <= 0) {
                startDX = -ex * (d1 / 4 + 1);
                startDY = vy1 / 2;
            } else {
                startDX = -ex * d1;
                startDY = -vy1;
            }
        }
        endDX = ex * (hx2 - c2);
        endDY = ey * (vy2 - c2);
        if (s2 == kShapeTriangleUp) {
            // Seen from the end point the vertical direction is reversed, hence -ey in the same
            // rule as for the start.
            if (-ey <= 0) {
                endDX = ex * d2;
                endDY = vy2;
            } else {
                endDX = ex * (d2 / 4 + 1);
                endDY = -(vy2 / 2);
            }
        } else if (s2 == kShapeTriangleDown) {
            if (-ey <= 0) {
                endDX = ex * (d2 / 4 + 1);
                endDY = vy2 / 2;
            } else {
                endDX = ex * d2;
                endDY = -vy2;
            }
        }
        break;
    }
    case 3:
        // Whichever end is the start, the upper point is left sideways and the lower one is
        // entered from above. Both directions of an edge therefore describe the same corner.
        if (ey <= 0) {
            startDX = isTriangle(s1) ? (d1 / 2) * -ex : -ex * hx1;
            endDY = -vy2;
        } else {
            startDY = -vy1;
            endDX = isTriangle(s2) ? (d2 / 2) * ex : ex * hx2;
        }
        break;
    case 4:
        // The opposite corner: the upper point is met at its bottom and the lower one from the
        // side.
        if (ey < 0) {
            startDY = vy1;
            endDX = isTriangle(s2) ? (d2 / 2) * ex : ex * hx2;
        } else {
            startDX = isTriangle(s1) ? (d1 / 2) * -ex : -ex * hx1;
            endDY = vy2;
        }
        break;
    case 5:
        // Both ends are vertical, facing each other; kind 6 does the same horizontally.
        startDY = -ey * vy1;
        endDY = ey * vy2;
        break;
    case 6:
        startDX = -ex * (isTriangle(s1) ? d1 / 2 : hx1);
        endDX = ex * (isTriangle(s2) ? d2 / 2 : hx2);
        break;
    case 7:
        // Kinds 7 to 10 attach both ends on one common side, whatever the positions of the points.
        startDY = -vy1;
        endDY = -vy2;
        break;
    case 8:
        startDX = -hx1;
        endDX = -hx2;
        break;
    case 9:
        startDY = vy1;
        endDY = vy2;
        break;
    case 10:
        startDX = hx1;
        endDX = hx2;
        break;
    default:
        // Kinds 1 and 2 have no case, so their ends stay at the centres although the result is
        // true.
        break;
    }
    return true;
}

sp *FindEdgeNode(GrafWithPtr &g, int from, int to)
{
    // Casting const away is legitimate because g itself is not const in this overload.
    return const_cast<sp *>(FindEdgeNode(static_cast<const GrafWithPtr &>(g), from, to));
}

// The pointer refers into a vector: adding an edge to that list, or clearing or replacing the
// list, invalidates it.
const sp *FindEdgeNode(const GrafWithPtr &g, int from, int to)
{
    if (!validPair(g, from, to))
        return nullptr;
    for (const sp &node : g.lists[from])
        if (node.target == to)
            return &node;
    return nullptr;
}

bool EdgeExists(const GrafWithPtr &g, int from, int to) { return FindEdgeNode(g, from, to) != nullptr; }

int FindPointAt(const GrafWithPtr &g, int x, int y)
{
    for (int i = 1; i <= g.count(); ++i) {
        // Hits are tested in a square, not a circle. The minimum of 2 keeps a point of radius 0
        // selectable within one pixel; of overlapping points the lowest number wins.
        const qint64 d = std::max(g.pointRadius(i), 2);
        if (distance(g.points[i].x, x) < d && distance(g.points[i].y, y) < d)
            return i;
    }
    return 0;
}

int FindPointNear(const GrafWithPtr &g, int x, int y)
{
    // Uses a fixed reach of 10 pixels, inclusive, whatever the radius of the point.
    for (int i = 1; i <= g.count(); ++i)
        if (distance(g.points[i].x, x) <= 10 && distance(g.points[i].y, y) <= 10)
            return i;
    return 0;
}

void FindEdgeAtHandle(const GrafWithPtr &g, int &from, int &to, int x, int y)
{
    from = to = 0;
    if (g.count() < 2)
        return;
    for (int i = 1; i <= g.count(); ++i) {
        for (const sp &node : g.lists[i]) {
            // The first match ends the search. Lists are walked by rising point number, so an
            // undirected edge whose nodes carry equal handles is reported from its lower end.
            if (distance(node.attr.handleX, x) <= 3 && distance(node.attr.handleY, y) <= 3) {
                from = i;
                to = node.target;
                return;
            }
        }
    }
}

// Hands out the shared reference, not a clone, so changes made through it reach the network.
SubGraphRef GetEdgeSubGraph(int from, int to, const GrafWithPtr &g)
{
    const sp *node = readNode(g, from, to);
    return node ? node->attr.subGraph : nullptr;
}

QString GetEdgeName(int from, int to, const GrafWithPtr &g)
{
    const sp *node = readNode(g, from, to);
    return node ? node->attr.name : QString();
}

TEdgeRecAttr GetEdgeAttr(int from, int to, const GrafWithPtr &g)
{
    if (const sp *node = readNode(g, from, to))
        return node->attr;
    // A missing edge differs from a default one: weight, width and label position are 0 and the
    // name is empty.
    TEdgeRecAttr none;
    none.weight = 0.0;
    none.name.clear();
    none.width = 0;
    none.labelPosition = 0;
    return none;
}

int GetEdgeIntAttr(int code, int from, int to, const GrafWithPtr &g)
{
    // 0 stands for a missing edge and for an unknown code as well as for a stored 0.
    int value = 0;
    if (const sp *node = readNode(g, from, to))
        withEdgeIntField(node->attr, code, [&](const auto &field) { value = static_cast<int>(field); });
    return value;
}

double GetEdgeValue(int code, int from, int to, const GrafWithPtr &g)
{
    const sp *node = readNode(g, from, to);
    if (!node)
        return 0.0;
    switch (code) {
    case kEdgeWeight:
        return node->attr.weight;
    case kEdgeFlow:
        return node->attr.flow;
    case kEdgeDecompositionValue:
        return node->decompositionValue;
    case kEdgeWorkValue:
        return node->work;
    default:
        return 0.0;
    }
}

void SetEdgeSubGraph(int from, int to, const SubGraphRef &sub, GrafWithPtr &g)
{
    // Both nodes of an undirected edge receive the same reference. The parent of the sub-network
    // is not set here.
    writeNodes(g, from, to, [&](sp &node) { node.attr.subGraph = sub; });
}

void SetEdgeName(int from, int to, const QString &name, GrafWithPtr &g)
{
    writeNodes(g, from, to, [&](sp &node) { node.attr.name = name; });
}

void SetEdgeMark(GrafWithPtr &g, int from, int to, int value)
{
    writeNodes(g, from, to, [&](sp &node) { node.mark = value; });
}

void SetEdgeIntAttr(int code, int from, int to, int value, GrafWithPtr &g)
{
    writeNodes(g, from, to, [&](sp &node) {
        withEdgeIntField(node.attr, code,
                         [&](auto &field) { field = static_cast<std::remove_cvref_t<decltype(field)>>(value); });
    });
}

void SetEdgeAttr(int from, int to, GrafWithPtr &g, const TEdgeRecAttr &attr)
{
    // Replaces the sub-network reference too. The work value, decomposition value and mark lie
    // outside attr and survive.
    writeNodes(g, from, to, [&](sp &node) { node.attr = attr; });
}

void SetEdgeValue(int code, int from, int to, double value, GrafWithPtr &g)
{
    writeNodes(g, from, to, [&](sp &node) {
        switch (code) {
        case kEdgeFlow:
            node.attr.flow = value;
            break;
        case kEdgeDecompositionValue:
            node.decompositionValue = value;
            break;
        case kEdgeWorkValue:
            node.work = value;
            break;
        // Here kEdgeWeight and unlisted codes write the weight, while GetEdgeValue answers 0 for
        // an unlisted code.
        default:
            node.attr.weight = value;
            break;
        }
    });
}

// Overwrites weights with the values computed for decomposed edges. Nodes still at -1.0 keep their
// weight, and the computed values stay in place, so a second call changes nothing more.
void RestoreEdgeWeights(GrafWithPtr &g)
{
    for (int i = 1; i <= g.count(); ++i)
        for (sp &node : g.lists[i])
            if (node.decompositionValue != -1.0)
                node.attr.weight = node.decompositionValue;
}

int CountAdjacent(const GrafWithPtr &g, int p)
{
    return g.isPoint(p) ? static_cast<int>(g.lists[p].size()) : 0;
}

int CountEdges(const GrafWithPtr &g)
{
    int total = 0;
    for (int i = 1; i <= g.count(); ++i)
        total += static_cast<int>(g.lists[i].size());
    // Each undirected edge was counted in both lists: three edges give six nodes, and 6 / 2 = 3.
    return g.isUndirected() ? total / 2 : total;
}

int NthNeighbour(const GrafWithPtr &g, int p, int n)
{
    if (!g.isPoint(p) || n < 1 || n > static_cast<int>(g.lists[p].size()))
        return 0;
    // n counts from 1, so n = 1 is the neighbour joined by the newest edge.
    return g.lists[p][n - 1].target;
}

Degrees ComputeDegrees(const GrafWithPtr &g)
{
    Degrees d;
    // Decides by the kind code, unlike isUndirected(), which compares the kind name. With other
    // codes no degree is counted.
    const quint16 code = g.header.kindCode;
    for (int i = 1; i <= g.count(); ++i) {
        for (int k = 1; k <= g.count(); ++k) {
            if (i == k)
                continue;
            if (code == kUndirectedKindCode && EdgeExists(g, i, k)) {
                // An undirected edge adds to both in and out of its end; the twin point gets its
                // share when i reaches it.
                ++d.in[i];
                ++d.out[i];
            } else if (code == kDirectedKindCode) {
                if (EdgeExists(g, i, k))
                    ++d.out[i];
                if (EdgeExists(g, k, i))
                    ++d.in[i];
            }
        }
    }
    return d;
}

PointExtents CalcBoundingBox(const GrafWithPtr &g) { return extentsOf(g, false); }

PointExtents CalcSelectionBoundingBox(const GrafWithPtr &g) { return extentsOf(g, true); }

int MaxNameLength(const GrafWithPtr &g)
{
    int longest = 0;
    for (int i = 1; i <= g.count(); ++i)
        longest = std::max(longest, static_cast<int>(g.points[i].name.length()));
    return longest;
}

// Drops the undo snapshot and the edges; header, points and options remain.
void FreeGraph(GrafWithPtr &g)
{
    g.undoSnapshot.reset();
    releaseLists(g);
}

// Unlike FreeGraph, this keeps the undo snapshot.
void DeleteAllEdges(GrafWithPtr &g) { releaseLists(g); }

AdjacencyList CopyAdjacencyList(const AdjacencyList &source, const GrafWithPtr *owner, GrafWithPtr *newOwner)
{
    // The copier lives for this one list, so sub-networks are shared within the result but not
    // with lists copied by other calls.
    SubGraphCopier copier(owner, newOwner);
    return copier.copyList(source);
}

namespace {

// Copies of source's lists made for dest, taken before dest lets go of what it holds: source may
// live inside dest.
std::array<AdjacencyList, kPointSlots> listsCopiedFor(const GrafWithPtr &source, GrafWithPtr &dest)
{
    std::array<AdjacencyList, kPointSlots> lists;
    // One copier serves all lists, because the two nodes of an undirected edge sit in different
    // lists.
    SubGraphCopier copier(&source, &dest);
    for (int i = 1; i <= source.count(); ++i)
        lists[i] = copier.copyList(source.lists[i]);
    return lists;
}

} // namespace

void CopyRunState(const GrafWithPtr &source, GrafWithPtr &dest)
{
    dest.source = source.source;
    dest.sink = source.sink;
    dest.busy = source.busy;
    dest.windowWidth = source.windowWidth;
    dest.windowHeight = source.windowHeight;
    dest.snapshotKind = source.snapshotKind;
}

void CopyGraph(const GrafWithPtr &source, GrafWithPtr &dest)
{
    // Copying onto itself would drop the undo snapshot and replace the sub-networks by clones.
    if (&source == &dest)
        return;
    std::array<AdjacencyList, kPointSlots> lists = listsCopiedFor(source, dest);
    // Must come before FreeGraph: if source is the undo snapshot or a sub-network of dest, freeing
    // dest can destroy it. The snapshot of source is not copied.
    copyFields(source, dest);
    FreeGraph(dest);
    dest.lists = std::move(lists);
}

void CopyEdgeLists(const GrafWithPtr &source, GrafWithPtr &dest)
{
    if (&source == &dest)
        return;
    std::array<AdjacencyList, kPointSlots> lists = listsCopiedFor(source, dest);
    // source may be gone after this line, so just the prepared lists are used from here on. The
    // points and header of dest stay as they were.
    FreeGraph(dest);
    dest.lists = std::move(lists);
}

// The result keeps the source's parent pointer and has no undo snapshot.
SubGraphRef CloneGraph(const GrafWithPtr &source)
{
    auto clone = std::make_shared<GrafWithPtr>();
    InitGraph(*clone);
    CopyGraph(source, *clone);
    return clone;
}

bool CanPasteGraph(const GrafWithPtr &clip, const GrafWithPtr &g)
{
    // PasteGraph repeats the size test but not the comparison of kinds, which is left to its
    // caller.
    return g.count() + clip.count() <= kMaxPoints && clip.header.kindCode == g.header.kindCode;
}

bool PasteGraph(GrafWithPtr &g, const GrafWithPtr &clip, int x, int y)
{
    const int old = g.count();
    const int added = clip.count();
    if (old + added > kMaxPoints)
        return false;
    std::array<AdjacencyList, kPointSlots> lists;
    try {
        // All lists are copied before g is changed, so running out of memory here leaves g as it
        // was. The offset old renumbers the targets: pasting onto 5 points turns target 3 into 8.
        SubGraphCopier copier(&clip, &g);
        for (int j = 1; j <= added; ++j)
            lists[j] = copier.copyList(clip.lists[j], old);
    } catch (const std::bad_alloc &) {
        return false;
    }
    const PointExtents e = CalcBoundingBox(clip);
    // Moves the top left corner of the clip's bounding box to (x, y): with minX = 40 and x = 100,
    // each pasted point shifts right by 60.
    const qint64 shiftX = qint64(x) - e.minX, shiftY = qint64(y) - e.minY;
    for (int j = 1; j <= added; ++j) {
        tPointRecAttr p = clip.points[j];
        p.x = static_cast<qint32>(p.x + shiftX);
        p.y = static_cast<qint32>(p.y + shiftY);
        g.points[old + j] = std::move(p);
        g.lists[old + j] = std::move(lists[j]);
    }
    // Raised last, once the new slots are filled. The modified flag is left to the caller.
    g.header.count = static_cast<quint8>(old + added);
    return true;
}

void SwapTargetsInList(AdjacencyList &list, int a, int b)
{
    for (sp &node : list) {
        if (node.target == a)
            node.target = static_cast<quint8>(b);
        else if (node.target == b)
            node.target = static_cast<quint8>(a);
    }
}

void SwapPoints(GrafWithPtr &g, int a, int b)
{
    if (!validPair(g, a, b))
        return;
    // Records and lists change places first, then targets are renumbered in all lists. Swapping 2
    // and 5 turns edge 2->5 into 5->2: its list moves to 5 and its target becomes 2.
    std::swap(g.points[a], g.points[b]);
    std::swap(g.lists[a], g.lists[b]);
    for (int i = 1; i <= g.count(); ++i)
        SwapTargetsInList(g.lists[i], a, b);
}

bool IsPetriNet(const GrafWithPtr &g)
{
    if (!g.isDirected())
        return false;
    bool hasPlace = false, hasTransition = false;
    for (int i = 1; i <= g.count(); ++i) {
        const bool transition = IsTransitionShape(g.points[i].shape);
        hasTransition = hasTransition || transition;
        hasPlace = hasPlace || !transition;
        // Each edge must join a place and a transition; one edge between two of a kind settles the
        // answer. A network lacking either kind, an empty one included, is refused at the end.
        for (const sp &node : g.lists[i])
            if (IsTransitionShape(g.points[node.target].shape) == transition)
                return false;
    }
    return hasPlace && hasTransition;
}

void AppendLineToHint(const QString &line, QString &text)
{
    if (text.isEmpty())
        text = line;
    else
        text += QLatin1Char('\n') + line;
}

QString GetPointHint(const GrafWithPtr &g, int n, const PopupChoices &ask)
{
    if (!g.isPoint(n))
        return {};
    const tPointRecAttr &p = g.points[n];
    QString text;
    // Name, weight and tokens are left out when the drawing already shows them. Number and
    // coordinates have no such flag and depend on the request alone.
    if (!g.showFlags[kShowPointName] && ask[kPopupPointName])
        AppendLineToHint(QStringLiteral("Имя = ") + p.name, text);
    if (ask[kPopupPointNumber])
        AppendLineToHint(QStringLiteral("Номер = ") + QString::number(n), text);
    if (ask[kPopupPointXY])
        AppendLineToHint(QStringLiteral("(%1,%2)").arg(p.x).arg(p.y), text);
    if (!g.showFlags[kShowPointWeight] && ask[kPopupPointWeight])
        AppendLineToHint(QStringLiteral("Вес = ") + RealToStr(2, p.weight), text);
    if (!g.showFlags[kShowPointTokens] && ask[kPopupPointTokens])
        AppendLineToHint(QStringLiteral("Фишки/Резерв = ") + QString::number(p.tokens), text);
    // The closing bar is added to a non-empty hint, so an empty string still means there is
    // nothing to show.
    if (!text.isEmpty())
        text += QLatin1Char('|');
    return text;
}

QString GetEdgeHint(const GrafWithPtr &g, int from, int to, const PopupChoices &ask)
{
    // Reads through readNode, so an undirected edge gives the same hint from both ends.
    const sp *node = readNode(g, from, to);
    if (!node)
        return {};
    QString text;
    if (ask[kPopupEdgeName] && !g.showFlags[kShowEdgeName])
        AppendLineToHint(QStringLiteral("Имя = ") + node->attr.name, text);
    if (ask[kPopupEdgeWeight] && !g.showFlags[kShowEdgeWeight])
        AppendLineToHint(QStringLiteral("Вес = ") + RealToStr(2, node->attr.weight), text);
    if (ask[kPopupEdgeFlow] && !g.showFlags[kShowEdgeFlow])
        AppendLineToHint(QStringLiteral("Поток/Резерв = ") + RealToStr(2, node->attr.flow), text);
    if (!text.isEmpty())
        text += QLatin1Char('|');
    return text;
}

void ClearResultMarks(TResultMarks &marks) { marks = TResultMarks{}; }

void ClearCommandState(TCommandFlags &flags) { flags.fill(0); }

int SelectedCount(const GrafWithPtr &g)
{
    int count = 0;
    // Counts the flags of the points themselves; selectionActive may also be set while a rubber
    // band is drawn.
    for (int i = 1; i <= g.count(); ++i)
        count += g.points[size_t(i)].selected ? 1 : 0;
    return count;
}

} // namespace zelt
