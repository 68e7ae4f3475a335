/*
 * Builds graphs from dialog input or at random: circles, planar graphs, trees, given degrees and
 * LCF notation. The text is turned into checked integers first, then vertices are placed, edges
 * added through join and the degrees updated; the result is 0 or a code. MakeRandomTree goes
 * through BuildFromDegrees, which realises the degrees and then merges components with the help of
 * FindCycleAfterPruning. ArrangeTreeOnCircle finally reorders the tree's positions by
 * DepthFirstOrder.
 */
#include "graph/graph_generators.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QStringList>

#include "framework/plot_inputs.h"
#include "framework/text_helpers.h"
#include "graph/graph_builders.h"

namespace kest {

// The range is tested before rounding because an out-of-range value has no int32 result. NaN and
// infinities are refused, and so is -2147483648, since the limit applies to the magnitude.
std::optional<int32_t> RoundChecked(long double x)
{
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return RoundToInt(x);
}

namespace {

// Numbers of a free text, at most limit of them.
std::vector<long double> readNumbers(const QString &text, int limit)
{
    std::vector<long double> values(static_cast<size_t>(std::max(limit, 0)));
    values.resize(static_cast<size_t>(ParseReals(text, values)));
    return values;
}

void join(GraphModel &graph, int a, int b)
{
    if (a != b)
        graph.SetEdge(a, b, 0);
}

}  // namespace

// count is written only on success, but jumps is cleared as soon as the count is valid. Jumps are
// read for a circulant only and must lie in 1..n-1, so 1 to 4 for five vertices.
int ParseCircleInput(int kind, const QString &countText, const QString &jumpText, int capacity, int &count,
                     std::vector<int> &jumps)
{
    const std::optional<int32_t> n = ParseDialogInt(countText);
    if (!n || *n < 3 || *n > capacity)
        return BuildCodeOutOfRange;
    jumps.clear();
    if (kind == CircleCirculant) {
        const std::vector<long double> values = readNumbers(jumpText, capacity);
        if (values.empty())
            return BuildCodeOutOfRange;
        for (long double value : values) {
            const std::optional<int32_t> s = RoundChecked(value);
            if (!s || *s < 1 || *s > *n - 1)
                return BuildCodeOutOfRange;
            jumps.push_back(*s);
        }
    }
    count = *n;
    return 0;
}

int CircleCommand(GraphModel &graph, TRealPoint halfSizes, int kind, const QString &countText,
                  const QString &jumpText)
{
    int count = 0;
    std::vector<int> jumps;
    if (const int code = ParseCircleInput(kind, countText, jumpText, graph.Capacity(), count, jumps))
        return code;
    MakeCircle(graph, halfSizes, count, kind, jumps);
    graph.ClearResults(true);
    return 0;
}

// --- random planar graph -------------------------------------------------------------------------

int ParsePlanarCount(const QString &text, int capacity, int &n)
{
    const std::optional<int32_t> v = ParseDialogInt(text);
    if (!v || *v < 6 || *v > capacity)
        return BuildCodeOutOfRange;
    n = *v;
    return 0;
}

int MakeRandomPlanar(GraphModel &graph, int n)
{
    if (n < 6 || n > graph.Capacity())
        return BuildCodeOutOfRange;
    graph.ClearGraph();
    // Slot i goes to circle position b_i, each drawn among the positions not yet taken.
    std::vector<uint8_t> taken(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        int r = RandomMod(n - i);
        int b = 0;
        // Finds the free position number r, counting from 0. A taken position is passed without
        // using up r, because the short circuit skips the decrement. With position 0 taken and r =
        // 1, position 1 uses up r and b stops at 2.
        while (taken[b] || r-- > 0)
            ++b;
        taken[b] = 1;
        TRealPoint p;
        PolarToPoint(1, 2 * GeoPi * b / n, p);
        graph.AddVertex(i, p);
    }
    int k = 1;
    while ((k + 1) * (k + 2) / 2 <= n)
        ++k;
    const int t = k * (k + 1) / 2;
    // The t base vertices form rows of k, k-1, ..., 1. Pass i goes down i rows from vertex i, one
    // step further to the next row and then along it, which makes k-1 edges. For k = 3 the passes
    // add 0-3, 3-4, then 0-1, 1-3, 3-5, then 1-2, 2-4, 4-5.
    for (int i = 0; i < k; ++i) {
        int c = k;
        int v = i;
        if (i >= 1)
            join(graph, i - 1, i);
        for (int s = 0; s < i; ++s) {
            --c;
            join(graph, v, v + c);
            v += c;
        }
        if (i + 1 < k) {
            join(graph, v, v + c);
            v += c;
        }
        for (int s = 0; s < k - 2 - i; ++s) {
            join(graph, v, v + 1);
            ++v;
        }
    }
    if (t < n) {
        // The edge list is taken before the extra vertices join, so each of them attaches to both
        // ends of a base edge and the graph stays planar. For n = 8, k is 3, t is 6, and vertices
        // 6 and 7 are added this way.
        const std::vector<TSortItem> grid = graph.ListEdges(true);
        for (int x = t; x < n; ++x) {
            const TSortItem &e = grid[static_cast<size_t>(RandomMod(static_cast<int32_t>(grid.size())))];
            join(graph, x, e.index);
            join(graph, x, e.companion);
        }
    }
    graph.UpdateDegrees();
    graph.SaveForRestore();
    return 0;
}

// Solves p1 + s d1 = p3 + t d2 by cross products; the segments meet when both s and t lie between
// 0 and 1. For (0,0)-(2,2) and (0,2)-(2,0) both are 1/2. Parallel segments give false even if they
// overlap, and a meeting at the start of either segment does not count, while one at its end does.
bool SegmentsCross(TRealPoint p1, TRealPoint p2, TRealPoint p3, TRealPoint p4)
{
    constexpr long double e = 1e-16L;
    const TRealPoint d1{p2.x - p1.x, p2.y - p1.y};
    const TRealPoint d2{p4.x - p3.x, p4.y - p3.y};
    const TRealPoint q{p3.x - p1.x, p3.y - p1.y};
    const long double d = CrossProduct2D(d1, d2);
    if (std::fabs(d) < e)
        return false;
    const long double s = CrossProduct2D(q, d2) / d;
    const long double t = CrossProduct2D(q, d1) / d;
    return e <= s && s <= 1 + e && e <= t && t <= 1 + e;
}

bool NoEdgesCross(const GraphModel &graph, std::span<const TSortItem> edges)
{
    for (size_t i = 0; i < edges.size(); ++i) {
        const TSortItem &a = edges[i];
        for (size_t j = i + 1; j < edges.size(); ++j) {
            const TSortItem &b = edges[j];
            // Edges with a common vertex meet there, and SegmentsCross can report that as a
            // crossing, so such pairs are left out.
            if (a.index == b.index || a.index == b.companion || a.companion == b.index || a.companion == b.companion)
                continue;
            if (SegmentsCross(graph.coordinates[a.index], graph.coordinates[a.companion], graph.coordinates[b.index],
                              graph.coordinates[b.companion]))
                return false;
        }
    }
    return true;
}

// --- trees ---------------------------------------------------------------------------------------

int MakeRandomTree(GraphModel &graph, TRealPoint halfSizes, int count)
{
    if (count < 2 || count > graph.Capacity())
        return BuildCodeOutOfRange;
    const bool digraph = graph.options.digraph;
    graph.options.digraph = false;
    // Starting from 1 each and adding count - 2 units gives the sum 2 (count - 1), that of a tree:
    // five vertices get three units and the sum 8. A connected graph with these degrees has count
    // - 1 edges and so no cycle.
    std::vector<int> degrees(static_cast<size_t>(count), 1);
    for (int k = 0; k < count - 2; ++k)
        ++degrees[static_cast<size_t>(RandomMod(count))];
    QString text;
    for (int d : degrees)
        text += QString::number(d) + QLatin1Char(' ');
    const int code = BuildFromDegrees(graph, halfSizes, text, true);
    if (code == 0)
        ArrangeTreeOnCircle(graph);
    if (digraph) {
        graph.options.digraph = true;
        for (int i = 1; i <= graph.highestIndex; ++i)
            for (int j = 0; j < i; ++j)
                if (graph.IsAdjacent(i, j))
                    graph.SetDirection(i, j, RandomDraw() % 2 == 1 ? 1 : -1);
        graph.UpdateDegrees();
    }
    return code;
}

std::vector<int> DepthFirstOrder(const GraphModel &graph, int v)
{
    std::vector<int> number(static_cast<size_t>(graph.Capacity()), -1);
    if (!graph.IsPresent(v))
        return number;
    int next = 0;
    // An explicit stack of (slot, next neighbour to try) keeps deep trees off the call stack.
    std::vector<std::pair<int, int>> stack{{v, 0}};
    number[v] = next++;
    while (!stack.empty()) {
        auto &[u, i] = stack.back();
        while (i <= graph.highestIndex && (number[i] >= 0 || !graph.IsPresent(i) || !graph.IsAdjacent(u, i)))
            ++i;
        if (i > graph.highestIndex) {
            stack.pop_back();
            continue;
        }
        // The position is advanced before the push, because push_back may move the stack's storage
        // and leave u and i dangling.
        const int w = i++;
        number[w] = next++;
        stack.push_back({w, 0});
    }
    return number;
}

void ArrangeTreeOnCircle(GraphModel &graph)
{
    const std::vector<int> present = graph.ListPresentVertices();
    if (present.empty())
        return;
    // Slot s takes the former place of the slot whose number equals its visiting order, so the old
    // positions must be copied before any is overwritten. With edges 0-2 and 2-1, vertex 2 is
    // visited second and moves to the place of slot 1.
    const std::vector<TRealPoint> former = graph.coordinates;
    const std::vector<int> number = DepthFirstOrder(graph, present.front());
    for (int s : present)
        if (number[s] >= 0 && number[s] < graph.Capacity())
            graph.coordinates[s] = former[static_cast<size_t>(number[s])];
}

// --- degree sequences ----------------------------------------------------------------------------

int FindCycleAfterPruning(GraphModel &graph, std::vector<int> &cycle)
{
    cycle.clear();
    const EdgeMatrix saved = graph.edges;
    const bool digraph = graph.options.digraph;
    graph.options.digraph = false;
    // The search deletes edges in the graph itself, so each return after this point has to go
    // through restore.
    const auto restore = [&](int code) {
        graph.edges = saved;
        graph.options.digraph = digraph;
        graph.UpdateDegrees();
        return code;
    };
    const int last = graph.highestIndex;
    std::vector<int> degree(static_cast<size_t>(graph.Capacity()), 0);
    for (int v = 0; v <= last; ++v)
        for (int w = 0; w <= last; ++w)
            degree[v] += graph.IsPresent(v) && graph.IsPresent(w) && graph.IsAdjacent(v, w);
    for (int v = 0; v <= last;) {
        if (degree[v] != 1) {
            ++v;
            continue;
        }
        const int w = graph.FirstNeighbour(v);
        graph.DeleteEdge(v, w);
        --degree[v];
        --degree[w];
        // Removing the edge may have brought w down to degree 1, so the scan steps back if w lies
        // lower. Each round deletes an edge, which bounds the loop.
        v = std::min(v, w);   // the lowest slot of degree 1 goes first
    }
    int v = 0;
    while (v <= last && degree[v] == 0)
        ++v;
    if (v > last)
        return restore(BuildCodeIncompatible);
    std::vector<int> walk;
    std::vector<int> seenAt(static_cast<size_t>(graph.Capacity()), -1);
    // Each edge is deleted as it is walked, so the walk cannot turn straight back. It stops at the
    // first repeated vertex, and the lead-in is cut off: 0, 2, 4, 5 followed by 2 gives the cycle
    // 2, 4, 5.
    while (seenAt[v] < 0) {
        seenAt[v] = static_cast<int>(walk.size());
        walk.push_back(v);
        const int w = graph.FirstNeighbour(v);
        if (w < 0)
            return restore(BuildCodeIncompatible);
        graph.DeleteEdge(v, w);
        v = w;
    }
    cycle.assign(walk.begin() + seenAt[v], walk.end());
    return restore(0);
}

namespace {

// Havel-Hakimi on the entries (degree in key, vertex in index), sorted again after every step.
int realiseDegrees(GraphModel &graph, std::vector<TSortItem> &entries)
{
    // The vertex with the largest remaining degree d is joined to the next d entries, which is why
    // the order must be renewed each round. Degrees 3, 3, 1, 1 pass the caller's checks but fail
    // here: the first round leaves 2, 0, 0, and the second has to use an entry that is already 0.
    for (;;) {
        SortByKeyRandomTies(entries, true);
        const int d = entries[0].key;
        if (d < 1)
            return 0;
        int code = 0;
        for (int k = 1; k <= d && k < static_cast<int>(entries.size()); ++k) {
            if (entries[k].key == 0)
                code = BuildCodeBadDegrees;
            join(graph, entries[0].index, entries[k].index);
            --entries[k].key;
        }
        entries[0].key = 0;
        if (code)
            return code;
    }
}

// Switches pairs of edges until the graph is connected (degrees stay as they are).
int connectComponents(GraphModel &graph)
{
    std::vector<int> labels;
    while (graph.LabelComponents(labels) >= 1) {
        std::vector<int> cycle;
        if (const int code = FindCycleAfterPruning(graph, cycle))
            return code;
        const int c0 = cycle[0];
        const int c1 = cycle[1 % cycle.size()];
        int i = 0;
        while (i <= graph.highestIndex && (!graph.IsPresent(i) || labels[i] == labels[c0]))
            ++i;
        const int r = i <= graph.highestIndex ? graph.FirstNeighbour(i) : -1;
        if (r < 0)
            return BuildCodeIncompatible;
        // Each of the four ends loses one edge and gains one. Dropping a cycle edge keeps its
        // component whole, and both ends of i-r are tied to it, so every round merges two
        // components. The triangle 0-1-2 and the edge 3-4 become the path 3-0-2-1-4.
        graph.DeleteEdge(c0, c1);
        graph.DeleteEdge(i, r);
        join(graph, c0, i);
        join(graph, c1, r);
    }
    graph.UpdateDegrees();
    return 0;
}

}  // namespace

int BuildFromDegrees(GraphModel &graph, TRealPoint halfSizes, const QString &text, bool connected)
{
    const std::vector<long double> values = readNumbers(text, graph.Capacity());
    const int count = static_cast<int>(values.size());
    if (count < 2)
        return BuildCodeTooFewData;
    std::vector<TSortItem> entries;
    long long sum = 0;
    bool allPositive = true;
    for (int k = 0; k < count; ++k) {
        const std::optional<int32_t> d = RoundChecked(values[k]);
        if (!d || *d < 0 || *d >= count)
            return BuildCodeIncompatible;
        sum += *d;
        allPositive = allPositive && *d >= 1;
        entries.push_back({static_cast<int16_t>(k), 0, static_cast<int16_t>(*d)});
    }
    if (sum % 2 != 0 || sum > static_cast<long long>(count) * (count - 1))
        return BuildCodeIncompatible;
    // The refusals above leave the graph untouched; a failure in realiseDegrees comes after it has
    // been rebuilt.
    MakeCircle(graph, halfSizes, count, CirclePoints);
    // Vertex k takes the k-th entry of the first sort: the largest degrees go to the lowest slots.
    SortByKeyRandomTies(entries, true);
    for (int k = 0; k < count; ++k)
        entries[k].index = static_cast<int16_t>(k);
    const int code = realiseDegrees(graph, entries);
    graph.UpdateDegrees();
    if (code)
        return code;
    // A connected graph needs at least count - 1 edges and no isolated vertex. Four vertices of
    // degree 1 have only two edges, so they stay as two pairs and the result is still 0. With
    // enough edges, a disconnected graph must contain a cycle for connectComponents to open.
    if (connected && allPositive && sum + 2 >= 2LL * count)
        return connectComponents(graph);
    return 0;
}

// --- LCF notation --------------------------------------------------------------------------------

int BuildFromLCF(GraphModel &graph, TRealPoint halfSizes, const QString &text)
{
    QString s = text;
    RemoveChar(s, QLatin1Char(' '));
    const qsizetype close = s.indexOf(QLatin1Char(']'));
    if (!s.startsWith(QLatin1Char('[')) || close < 0)
        return BuildCodeNotFound;
    const QString body = s.mid(1, close - 1);
    const QString tail = s.mid(close + 1);
    // True for an empty string as well, so the callers test for emptiness themselves.
    const auto allDigits = [](const QString &t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    long long exponent = 1;
    if (!tail.isEmpty()) {
        if (!tail.startsWith(QLatin1Char('^')) || tail.size() < 2 || !allDigits(tail.mid(1)))
            return BuildCodeIncompatible;
        const std::optional<int32_t> p = ParseDialogInt(tail.mid(1));
        if (!p)
            return BuildCodeOutOfRange;
        exponent = *p;
    }
    if (exponent < 1 || 2 * exponent > graph.Capacity())
        return BuildCodeOutOfRange;
    for (QChar c : body)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(',') && c != QLatin1Char('-'))
            return BuildCodeIncompatible;
    std::vector<int> jumps;
    for (const QString &field : body.split(QLatin1Char(','))) {
        const QString digits = field.startsWith(QLatin1Char('-')) ? field.mid(1) : field;
        if (digits.isEmpty() || !allDigits(digits))
            return BuildCodeIncompatible;
        const std::optional<int32_t> j = ParseDialogInt(field);
        if (!j)
            return BuildCodeOutOfRange;
        if (*j == 1 || *j == -1)
            return BuildCodeIncompatible;
        jumps.push_back(*j);
        if (static_cast<int>(jumps.size()) > graph.Capacity())
            return BuildCodeOutOfRange;
    }
    const long long total = static_cast<long long>(jumps.size()) * exponent;
    if (total > graph.Capacity())
        return BuildCodeOutOfRange;
    const int n = static_cast<int>(total);
    MakeCircle(graph, halfSizes, n, CircleCycle);
    // target[j]: the other end of the chord that slot j proposes.
    std::vector<int> target(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        const long long jump = jumps[static_cast<size_t>(j) % jumps.size()];
        // The remainder of a negative number is negative in C++, so n is added before the second
        // one: for n = 14, slot 1 and jump -5, -4 becomes 10.
        const int t = static_cast<int>(((j + jump) % n + n) % n);
        if (t == j || t == (j + 1) % n || t == (j + n - 1) % n)
            return BuildCodeIncompatible;
        target[j] = t;
    }
    for (int j = 0; j < n; ++j) {
        // Chords must be mutual, so that each slot ends up with exactly one. In [5,-5]^7 slot 0
        // proposes 5 and slot 5 proposes 0; in [2]^6 slot 0 proposes 2 but slot 2 proposes 4,
        // which is refused. The test j < target[j] adds each chord once.
        if (target[target[j]] != j)
            return BuildCodeIncompatible;
        if (j < target[j])
            join(graph, j, target[j]);
    }
    graph.UpdateDegrees();
    return 0;
}

}  // namespace kest
