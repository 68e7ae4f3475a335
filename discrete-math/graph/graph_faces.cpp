/*
 * Draws a graph with one chosen cycle as its outer polygon and reads the faces off such a drawing.
 * SchlegelLayout sets up a linear system for the inner vertices, has SolveLinearSystem reduce it
 * and writes graph.coordinates. FindPeripheralCycle draws random cycles, shortens them with
 * ShortcutChord, filters them with ComponentsWithout and lays out those that pass. TraceFaces
 * starts from the cycle found, sends FaceWalk out from every edge and collects the walks through
 * AddFace. FaceWalk reads graph.coordinates, so a layout has to be in place first.
 */
#include "graph/graph_faces.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry.h"
#include "framework/text_helpers.h"
#include "framework/vertex_names.h"
#include "graph/algorithms/spanning_trees.h"

namespace kest {

namespace {

// Columns left of the pivot are skipped because earlier elimination steps have already made them
// zero. The caller must rule out a pivot near zero first.
void normaliseRow(std::vector<long double> &a, int columns, int row)
{
    long double *r = &a[static_cast<size_t>(row) * columns];
    const long double inverse = 1.0L / r[row];
    for (int c = row + 1; c < columns; ++c)
        r[c] *= inverse;
    r[row] = 1.0L;
}

// Clears the pivot column above the pivot as well as below, so no back substitution is needed. The
// pivot row must already be normalised, or f times that row would not cancel the entry f.
void eliminateColumn(std::vector<long double> &a, int rows, int columns, int pivot)
{
    const long double *p = &a[static_cast<size_t>(pivot) * columns];
    for (int r = 0; r < rows; ++r) {
        if (r == pivot)
            continue;
        long double *row = &a[static_cast<size_t>(r) * columns];
        const long double f = row[pivot];
        if (f == 0.0L)
            continue;   // subtracting zero times the pivot row changes nothing
        for (int c = pivot; c < columns; ++c)
            row[c] -= f * p[c];
    }
}

}  // namespace

// Works in place: on success the columns right of the square block hold the coefficients
// SchlegelLayout reads. A tiny pivot ends the run with the matrix partly reduced; zero rows
// succeed at once.
bool SolveLinearSystem(std::vector<long double> &matrix, int rows, int columns)
{
    for (int i = 0; i < rows; ++i) {
        if (std::fabs(matrix[static_cast<size_t>(i) * columns + i]) < 1e-16L)
            return false;
        normaliseRow(matrix, columns, i);
        eliminateColumn(matrix, rows, columns, i);
    }
    return true;
}

int SchlegelLayout(GraphModel &graph, std::span<const int> outer)
{
    const int count = static_cast<int>(outer.size());
    if (count < 3)
        return FaceCodeFewOuter;
    std::vector<uint8_t> isOuter(static_cast<size_t>(graph.Capacity()), 0);
    for (int k = 0; k < count; ++k) {
        const int v = outer[static_cast<size_t>(k)];
        const int w = outer[static_cast<size_t>((k + 1) % count)];
        // Testing each vertex against its successor, the last against the first, shows that the
        // cycle closes; the isOuter mark catches a vertex listed twice.
        if (!graph.IsSlot(v) || !graph.IsSlot(w) || isOuter[static_cast<size_t>(v)] || !graph.IsAdjacent(v, w))
            return FaceCodeNotCycle;
        isOuter[static_cast<size_t>(v)] = 1;
    }
    graph.UpdateDegrees();
    for (int v : outer)
        if (!graph.IsPresent(v))
            return FaceCodeBadData;

    // Columns: inner vertices 0..m-1, then the outer ones, each group in slot order.
    std::vector<int> column(static_cast<size_t>(graph.Capacity()), -1);
    std::vector<int> inner;
    std::vector<int> outerBySlot;
    for (int v : graph.ListPresentVertices())
        (isOuter[static_cast<size_t>(v)] ? outerBySlot : inner).push_back(v);
    const int m = static_cast<int>(inner.size());
    const int n = m + count;
    for (int r = 0; r < m; ++r)
        column[static_cast<size_t>(inner[static_cast<size_t>(r)])] = r;
    for (int k = 0; k < count; ++k)
        column[static_cast<size_t>(outerBySlot[static_cast<size_t>(k)])] = m + k;

    // Row r says that the neighbours' sum minus degree times the vertex itself is zero, which puts
    // the vertex at its neighbours' average. An inner vertex with three neighbours, all outer,
    // gives -3, 1, 1, 1, and the solver turns that into 1, -1/3, -1/3, -1/3.
    std::vector<long double> a(static_cast<size_t>(m) * n, 0.0L);
    for (int r = 0; r < m; ++r) {
        const int v = inner[static_cast<size_t>(r)];
        int degree = 0;
        for (int l : graph.ListPresentVertices())
            if (l != v && graph.IsAdjacent(v, l)) {
                a[static_cast<size_t>(r) * n + column[static_cast<size_t>(l)]] = 1.0L;
                ++degree;
            }
        if (degree < 2)
            return FaceCodeLowDegree;
        a[static_cast<size_t>(r) * n + r] = -degree;
    }
    if (!SolveLinearSystem(a, m, n))
        return FaceCodeBadData;

    TRealPoint position{0, 0};
    TRealPoint side{1, 0};
    for (int k = 0; k < count; ++k) {
        const int v = outer[static_cast<size_t>(k)];
        graph.coordinates[static_cast<size_t>(v)] = position;
        position = TRealPoint{position.x + side.x, position.y + side.y};
        RotateVector(side, 2 * GeoPi / count);
    }
    for (int r = 0; r < m; ++r) {
        // The solved row reads p plus the sum of e times outer position = 0, hence the
        // subtraction. The loop follows outerBySlot because column m + k belongs to that order,
        // not to the order of the cycle.
        TRealPoint p{0, 0};
        for (int k = 0; k < count; ++k) {
            const int v = outerBySlot[static_cast<size_t>(k)];
            const long double e = a[static_cast<size_t>(r) * n + m + k];
            p.x -= e * graph.coordinates[static_cast<size_t>(v)].x;
            p.y -= e * graph.coordinates[static_cast<size_t>(v)].y;
        }
        graph.coordinates[static_cast<size_t>(inner[static_cast<size_t>(r)])] = p;
    }
    // Distinct vertices can average to the same point, for example two inner vertices with the
    // same neighbours, so each pair is compared once.
    const std::vector<int> all = graph.ListPresentVertices();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const TRealPoint &p = graph.coordinates[static_cast<size_t>(all[i])];
            const TRealPoint &q = graph.coordinates[static_cast<size_t>(all[j])];
            if (std::hypot(p.x - q.x, p.y - q.y) < 1e-13L)
                return FaceCodeDuplicate;
        }
    return 0;
}

int SchlegelFromText(GraphModel &graph, const QString &text)
{
    std::vector<int> list;
    const int last = ParseVertexList(text, list, graph.Capacity(), MaxVertexIndex);
    std::vector<int> outer;
    for (int k = 0; k <= last; ++k)
        outer.push_back(list[static_cast<size_t>(k)]);
    while (!outer.empty() && outer.back() == GroupEndMarker)
        outer.pop_back();
    if (std::find(outer.begin(), outer.end(), GroupEndMarker) != outer.end())
        return 1;   // "не понятно": a group mark is no vertex
    return SchlegelLayout(graph, outer);
}

// current starts at -1, so the first call lands on face 0. The static empty vector keeps the
// returned reference valid when there are no faces.
const std::vector<int> &FaceList::Advance()
{
    current = faces.empty() ? -1 : (current + 1) % static_cast<int>(faces.size());
    static const std::vector<int> none;
    return current < 0 ? none : faces[static_cast<size_t>(current)];
}

// The caller supplies the first two entries. The vertex just left is not a candidate, so a dead
// end fails and the shortest walk that can close has three vertices.
bool FaceWalk(const GraphModel &graph, std::vector<int> &walk, int turn, int maxSteps)
{
    const int limit = std::min(maxSteps, graph.Capacity());
    while (true) {
        const int c = walk[walk.size() - 2];
        const int b = walk.back();
        const TRealPoint &pb = graph.coordinates[static_cast<size_t>(b)];
        const TRealPoint &pc = graph.coordinates[static_cast<size_t>(c)];
        // Mirroring the previous vertex through b gives the point straight ahead: coming from (0,
        // 0) to (1, 0) it is (2, 0). The largest and smallest angles from there are the sharpest
        // turns to either side.
        const TRealPoint straight{2 * pb.x - pc.x, 2 * pb.y - pc.y};
        int best = -1;
        long double bestAngle = 0;
        for (int i = 0; i <= graph.highestIndex; ++i) {
            if (i == b || i == c || !graph.IsPresent(i) || !graph.IsAdjacent(b, i))
                continue;
            const long double angle = SignedAngle(straight, pb, graph.coordinates[static_cast<size_t>(i)]);
            if (best < 0 || (turn == 1 ? angle > bestAngle : angle < bestAngle)) {
                best = i;
                bestAngle = angle;
            }
        }
        if (best < 0)
            return false;
        if (best == walk.front())
            return true;
        walk.push_back(best);
        if (static_cast<int>(walk.size()) > limit)
            return false;
    }
}

// Several edges can lead to the same face with another start or direction, so vertices are
// compared regardless of order. A triangle walked from each of its three edges is stored once.
void AddFace(FaceList &list, const std::vector<int> &walk)
{
    for (const std::vector<int> &face : list.faces)
        if (face.size() == walk.size() && ContainsAll(walk, face, GraphWindowCapacity))
            return;
    list.faces.insert(list.faces.begin(), walk);
}

// Works on copies of the edges and presence flags, so the graph stays unchanged. Slots beyond the
// end of removed count as kept. The + 1 turns the highest component label, counted from 0, into a
// number of components.
int ComponentsWithout(const GraphModel &graph, std::span<const uint8_t> removed)
{
    EdgeMatrix matrix = graph.edges;
    std::vector<uint8_t> present = graph.present;
    int last = -1;
    for (int v = 0; v <= graph.highestIndex; ++v) {
        if (static_cast<size_t>(v) < removed.size() && removed[static_cast<size_t>(v)]) {
            present[static_cast<size_t>(v)] = 0;
            for (int u = 0; u <= graph.highestIndex; ++u)
                if (u != v)
                    matrix.DeleteEdge(u, v);
        } else if (present[static_cast<size_t>(v)]) {
            last = v;
        }
    }
    std::vector<int> labels(present.size(), -1);
    return LabelComponents(matrix, present, last, labels) + 1;
}

// With six vertices, a chord between positions 0 and 3 keeps 0 to 3, and one between 1 and 4 drops
// 2 and 3; four remain either way. Each cut removes at least one vertex and leaves at least three,
// so repeated calls come to an end.
int ShortcutChord(const GraphModel &graph, std::vector<int> &s)
{
    const int L = static_cast<int>(s.size());
    for (int k = 0; k < L; ++k)
        for (int i = k + 2; i <= (k == 0 ? L - 2 : L - 1); ++i) {
            if (!graph.IsAdjacent(s[static_cast<size_t>(k)], s[static_cast<size_t>(i)]))
                continue;
            if (k == 0)
                s.resize(static_cast<size_t>(i) + 1);
            else
                s.erase(s.begin() + k + 1, s.begin() + i);
            return static_cast<int>(s.size());
        }
    return L;
}

namespace {

// One random fundamental cycle as vertex-on-cycle counters: 0, or 2 for a tree.
int randomFundamentalCycle(const GraphModel &graph, std::vector<TSortItem> &edges, std::vector<uint8_t> &flags,
                           std::vector<int> &counters)
{
    const int m = static_cast<int>(edges.size());
    for (int s = 0; s < 2 * m; ++s)
        std::swap(edges[static_cast<size_t>(RandomMod(m))], edges[static_cast<size_t>(RandomMod(m))]);
    flags.assign(edges.size(), 0);
    const int chosen = GrowPrimTree(graph, edges, flags, counters, nullptr);
    if (chosen >= m)
        return FaceCodeNotCycle;
    int e = RandomMod(m);
    while (flags[static_cast<size_t>(e)])
        e = RandomMod(m);
    flags[static_cast<size_t>(e)] = 1;
    ++counters[static_cast<size_t>(edges[static_cast<size_t>(e)].index)];
    ++counters[static_cast<size_t>(edges[static_cast<size_t>(e)].companion)];
    // Edges with a loose end are stripped until only the cycle is left. If the tree is the path
    // 1-2-3-4 and the added edge is 1-3, vertex 4 has counter 1, so 3-4 goes and 1, 2 and 3 stay
    // at 2 each.
    for (bool changed = true; changed;) {
        changed = false;
        for (int k = 0; k < m; ++k) {
            const TSortItem &item = edges[static_cast<size_t>(k)];
            if (flags[static_cast<size_t>(k)]
                && (counters[static_cast<size_t>(item.index)] == 1 || counters[static_cast<size_t>(item.companion)] == 1)) {
                flags[static_cast<size_t>(k)] = 0;
                --counters[static_cast<size_t>(item.index)];
                --counters[static_cast<size_t>(item.companion)];
                changed = true;
            }
        }
    }
    return 0;
}

// The flagged edges' cycle as a vertex sequence (the flags are used up); empty when none is flagged.
std::vector<int> traceCycleVertices(const std::vector<TSortItem> &edges, std::vector<uint8_t> &flags)
{
    std::vector<int> sequence;
    const auto first = std::find(flags.begin(), flags.end(), uint8_t{1});
    if (first == flags.end())
        return sequence;
    const TSortItem &start = edges[static_cast<size_t>(first - flags.begin())];
    *first = 0;
    sequence = {start.index, start.companion};
    // The edges come in shuffled order, so one pass may follow only part of the cycle. The edge
    // leading back to the first vertex is used up but not appended.
    for (bool added = true; added;) {
        added = false;
        for (size_t k = 0; k < edges.size(); ++k) {
            if (!flags[k])
                continue;
            const int end = sequence.back();
            int other = -1;
            if (edges[k].index == end)
                other = edges[k].companion;
            else if (edges[k].companion == end)
                other = edges[k].index;
            if (other < 0)
                continue;
            flags[k] = 0;
            if (other != sequence.front())
                sequence.push_back(other);
            added = true;
        }
    }
    return sequence;
}

}  // namespace

int FindPeripheralCycle(GraphModel &graph, std::vector<int> &cycle, GraphRunHost &host, const BuilderJoins &joins)
{
    cycle.clear();
    std::vector<TSortItem> edges = graph.ListEdges(true);
    const int m = static_cast<int>(edges.size());
    std::vector<int> labels;
    // m edges can connect at most m + 1 vertices: three edges cannot hold five together. Past this
    // test the graph is connected, so exactly m + 1 vertices means a tree.
    if (m + 1 < graph.vertexCount || graph.LabelComponents(labels) > 0)
        return -FaceCodeDisconnected;
    if (m + 1 == graph.vertexCount)
        return -FaceCodeNotCycle;
    std::vector<uint8_t> flags;
    std::vector<int> counters;
    std::vector<uint8_t> onCycle;
    int result = -FaceCodeNotCycle;
    for (int tries = 0; tries < PeripheralTryLimit; ++tries) {
        if (host.PollStop())
            break;
        if (const int code = randomFundamentalCycle(graph, edges, flags, counters); code != 0)
            return -code;
        std::vector<int> sequence = traceCycleVertices(edges, flags);
        if (sequence.size() < 3)
            continue;   // an empty cycle is a failed try
        while (true) {
            const int before = static_cast<int>(sequence.size());
            if (ShortcutChord(graph, sequence) == before)
                break;
        }
        onCycle.assign(static_cast<size_t>(graph.Capacity()), 0);
        for (int v : sequence)
            onCycle[static_cast<size_t>(v)] = 1;
        // The order matters: the layout runs only for a cycle that leaves one component, and the
        // crossing test below reads the positions just written. Without such a test in joins the
        // cycle is accepted.
        if (ComponentsWithout(graph, onCycle) != 1 || SchlegelLayout(graph, sequence) != 0)
            continue;
        if (joins.noEdgesCross && !joins.noEdgesCross(graph, edges))
            continue;
        cycle = sequence;
        result = static_cast<int>(sequence.size());
        break;
    }
    return result;
}

// The search overwrites the positions, so they are saved first and a failed search leaves the
// drawing as it was. Both exits must put the step-by-step option back.
int TraceFaces(GraphModel &graph, FaceList &faces, GraphRunHost &host, const BuilderJoins &joins)
{
    const std::vector<TSortItem> edges = graph.ListEdges(true);
    const std::vector<TRealPoint> saved = graph.coordinates;
    faces.Clear();
    const bool stepping = graph.options.stepByStep;
    graph.options.stepByStep = false;
    host.ShowPrompt(PromptRunning, 0, 0);
    std::vector<int> first;
    const int found = FindPeripheralCycle(graph, first, host, joins);
    graph.coordinates = saved;
    host.RestoreCaption();
    if (found <= 0) {
        graph.options.stepByStep = stepping;
        return -found;
    }
    faces.faces.push_back(first);
    // The walks compare angles in graph.coordinates, so the accepted cycle's layout must be in
    // place again before they start.
    SchlegelLayout(graph, first);
    const int maxSteps = 2 * static_cast<int>(edges.size());
    // An edge has a face on either side, so both turns are tried. AddFace inserts at the head,
    // which leaves the first cycle at the end of the list.
    for (const TSortItem &e : edges)
        for (int turn : {1, 0}) {
            std::vector<int> walk{e.index, e.companion};
            if (FaceWalk(graph, walk, turn, maxSteps))
                AddFace(faces, walk);
        }
    faces.largest = 0;
    for (const std::vector<int> &face : faces.faces)
        faces.largest = std::max(faces.largest, static_cast<int>(face.size()));
    for (size_t k = 0; k < faces.faces.size(); ++k)
        if (static_cast<int>(faces.faces[k].size()) == faces.largest) {
            faces.current = static_cast<int>(k);
            break;
        }
    graph.options.stepByStep = stepping;
    return 0;
}

}  // namespace kest
