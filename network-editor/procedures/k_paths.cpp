/*
 * Computes two kinds of path between the network's source and sink and writes each to a result
 * window. For the K shortest lengths, KPathLists keeps a sorted list of walk lengths per point and
 * sweeps them until a whole pass changes nothing; only then does traceWalk rebuild a walk for each
 * of the sink's lengths by matching sums exactly. The widest path comes from an all-pairs matrix
 * followed by a breadth-first search restricted to edges wide enough. The chosen shortest walk
 * leaves through a point stack, which WalkEdgesFromStack later turns back into edges.
 */
#include "procedures/k_paths.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "procedures/path_lists.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"

#include <algorithm>
#include <array>
#include <new>

namespace zelt {

namespace {

// Entries 0..K of one position's list; entry 0 is never filled.
using LengthList = std::array<double, kMaxK + 1>;

// The lists of every position and the edge weights between positions, for one run.
class KPathLists {
public:
    // Works on positions instead of point numbers. With 4 points, source 3 and sink 1, positions
    // 1..4 hold the points 3, 2, 4, 1.
    KPathLists(const GrafWithPtr &g, int k) : n_(g.count()), k_(k), ord_(static_cast<size_t>(n_ + 1))
    {
        // The source first, the sink last, the other points in increasing number between them.
        int p = 1;
        ord_[p++] = g.source;
        for (int v = 1; v <= n_; ++v)
            if (v != g.source && v != g.sink)
                ord_[p++] = v;
        if (g.sink != g.source)
            ord_[p] = g.sink;
        const size_t size = static_cast<size_t>(n_ + 1);
        weight_.assign(size * size, kNoLength);
        // Pairs without an edge, and the diagonal, keep kNoLength, so loops at a point take no
        // part in the walks.
        for (int q = 1; q <= n_; ++q)
            for (int t = 1; t <= n_; ++t)
                if (q != t && EdgeExists(g, ord_[q], ord_[t]))
                    weight_[size_t(q) * size + size_t(t)] = GetEdgeValue(kEdgeWeight, ord_[q], ord_[t], g);
        LengthList empty;
        empty.fill(kNoLength);
        lists_.assign(size, empty);
        // The empty walk at the source is the seed from which all other lengths grow.
        lists_[1][1] = 0.0;
    }

    int count() const { return n_; }
    int point(int position) const { return ord_[size_t(position)]; }
    double weight(int q, int t) const { return weight_[size_t(q) * size_t(n_ + 1) + size_t(t)]; }
    const LengthList &list(int position) const { return lists_[size_t(position)]; }
    const std::vector<LengthList> &lists() const { return lists_; }

    // One pass: the backward then the forward sweep.
    void pass()
    {
        // Each list is updated in place, so later positions of the same sweep already see it. With
        // the points in numerical order, a chain 1, 2, 3, 5 from source 1 to sink 5 is filled in
        // by the first forward sweep alone.
        for (int t = n_; t >= 1; --t)
            sweepInto(t, true);
        for (int t = 1; t <= n_; ++t)
            sweepInto(t, false);
    }

private:
    // Also turns away negative lengths. As lists are only ever replaced through merge, none of
    // them can hold one.
    static bool valid(double v) { return v >= 0.0 && v < kNoLength; }

    // The K smallest distinct valid values of two increasing lists (entries 0..K).
    LengthList merge(const LengthList &a, const LengthList &b) const
    {
        // For K = 3, the lists 2, 5 and 2, 4, 7 give 2, 4, 5: the shared 2 advances both indices
        // and is stored once, and 7 no longer fits. Values are compared exactly, so 0.3 and the
        // slightly larger sum 0.1 + 0.2 count as two lengths.
        LengthList out;
        out.fill(kNoLength);
        int ia = 0, ib = 0, o = 1;
        const int last = k_;
        auto next = [&](const LengthList &l, int &i) {
            // Starting at index 0 is harmless: that entry holds kNoLength and is skipped like any
            // other unfilled one.
            while (i <= last && !valid(l[size_t(i)]))
                ++i;
            return i <= last ? l[size_t(i)] : kNoLength;
        };
        while (o <= k_) {
            const double va = next(a, ia), vb = next(b, ib);
            if (va >= kNoLength && vb >= kNoLength)
                break;
            const double v = std::min(va, vb);
            if (va == v)
                ++ia;
            if (vb == v)
                ++ib;
            if (o == 1 || out[size_t(o - 1)] != v)
                out[size_t(o++)] = v;
        }
        return out;
    }

    // The lengths of a after one more edge of weight w, still increasing. Sums that reach
    // kNoLength are dropped, since they could not be told from an empty entry.
    LengthList shift(const LengthList &a, double w) const
    {
        LengthList out;
        out.fill(kNoLength);
        if (w >= kNoLength)
            return out;
        int o = 1;
        for (int i = 1; i <= k_ && o <= k_; ++i) {
            const double v = a[size_t(i)] + w;
            if (a[size_t(i)] >= kNoLength || v >= kNoLength)
                continue;
            // Different lengths can round to the same sum: 1 and 2 both vanish when added to 1e17.
            // Keeping one of them preserves the strict increase that merge relies on.
            if (o == 1 || out[size_t(o - 1)] != v)
                out[size_t(o++)] = v;
        }
        return out;
    }

    void sweepInto(int t, bool backward)
    {
        LengthList r;
        r.fill(kNoLength);
        for (int q = 1; q <= n_; ++q) {
            if (q == t || weight(q, t) >= kNoLength)
                continue;
            // Compares point numbers, not positions. Every edge belongs to exactly one of the two
            // sweeps, so a full pass covers them all, and lists left unchanged by it agree with
            // every edge.
            if (backward ? point(t) < point(q) : point(q) < point(t))
                r = merge(r, shift(lists_[size_t(q)], weight(q, t)));
        }
        // Merging with the old list keeps lengths found by earlier sweeps; r holds only those
        // arriving over this sweep's edges.
        lists_[size_t(t)] = merge(r, lists_[size_t(t)]);
    }

    int n_;
    int k_;
    // Point number by position; slot 0 is unused.
    std::vector<int> ord_;
    // Row-major, from position by to position, with an unused row and column 0. For 4 points the
    // edge from position 2 to 3 is at 2 * 5 + 3 = 13.
    std::vector<double> weight_;
    std::vector<LengthList> lists_;
};

// The walk of the sink's entry n: a depth-first search over (position, entry) pairs, each entered
// once, from a pair to every earlier pair whose length plus the edge's weight is exactly its own, in
// the order entries e..1, positions 1..N. It ends only at the source's position with length 0.
std::optional<std::vector<int>> traceWalk(const KPathLists &lists, int n)
{
    const int count = lists.count();
    const int sinkPos = count;
    struct Frame {
        int position;
        int entry;
        int nextEntry;    // the entry and position the search tries next
        int nextPosition;
    };
    // Marks survive backtracking: a pair that led nowhere is not tried again, and cycles of weight
    // 0 cannot trap the search.
    std::vector<quint8> entered(size_t(count + 1) * (kMaxK + 1), 0);
    auto mark = [&](int pos, int e) -> quint8 & { return entered[size_t(pos) * (kMaxK + 1) + size_t(e)]; };
    std::vector<Frame> stack{{sinkPos, n, n, 1}};
    mark(sinkPos, n) = 1;
    while (!stack.empty()) {
        Frame &f = stack.back();
        const double value = lists.list(f.position)[size_t(f.entry)];
        bool moved = false;
        // No entry above the frame's own is needed. With weights from 0 up and no rounding, a
        // predecessor's third length has two smaller ones before it, which over the same edge give
        // two smaller lengths here.
        for (; f.nextEntry >= 1 && !moved; --f.nextEntry, f.nextPosition = 1) {
            const int e = f.nextEntry;
            for (; f.nextPosition <= count; ++f.nextPosition) {
                const int i = f.nextPosition;
                const double li = lists.list(i)[size_t(e)];
                const double w = lists.weight(i, f.position);
                // Exact comparison is possible because shift formed the stored lengths by this
                // same addition, and the settled lists still hold the terms.
                if (i == f.position || li >= kNoLength || w >= kNoLength || li + w != value)
                    continue;
                // The source can also carry longer lengths, from walks that return to it. Those
                // are traced further; only length 0 is the start of the walk.
                if (i == 1 && li == 0.0) {
                    std::vector<int> walk{lists.point(1)};
                    // The stack runs from the sink at the bottom to the point after the source at
                    // the top, so reading it from the top gives walking order.
                    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
                        walk.push_back(lists.point(it->position));
                    return walk;
                }
                if (mark(i, e))
                    continue;
                mark(i, e) = 1;
                // Must come before the push, which may reallocate the stack and leave f dangling.
                // It also makes the frame resume at the next position if the new one fails.
                ++f.nextPosition;
                stack.push_back({i, e, e, 1});
                moved = true;
                break;
            }
            // Leaves before the loop's step expression runs, as that would write through f after
            // the push and throw away the position to resume from.
            if (moved)
                break;
        }
        if (!moved)
            stack.pop_back();
    }
    return std::nullopt;
}

QString pointText(int p) { return QString::number(p); }

QStringList walkLines(const std::vector<int> &walk)
{
    QStringList entries;
    for (size_t k = 0; k < walk.size(); ++k)
        entries << PadLeft(pointText(walk[k]), 3) + (k + 1 < walk.size() ? QStringLiteral(",") : QString());
    return JoinEntries(entries, kPointsPerLine);
}

QStringList lengthLines(const std::vector<double> &lengths)
{
    QStringList entries;
    for (size_t k = 0; k < lengths.size(); ++k)
        entries << RealToStr(4, lengths[k]) + (k + 1 < lengths.size() ? QStringLiteral(", ") : QString());
    return JoinEntries(entries, kPointsPerLine);
}

QString sourceSinkLine(const GrafWithPtr &g)
{
    return QStringLiteral("    Источник = ") + pointText(g.source) + QStringLiteral("    Сток = ") + pointText(g.sink);
}

} // namespace

std::optional<QString> KShortestPathsRefusal(const GrafWithPtr &g)
{
    return g.count() <= 1 ? std::optional<QString>(kTrivialNetworkForPathsText) : std::nullopt;
}

std::optional<QString> MaxCapacityPathRefusal(const GrafWithPtr &g)
{
    return g.count() <= 1 ? std::optional<QString>(kNoPathText) : std::nullopt;
}

KPathsResult CalcKShortestPaths(const GrafWithPtr &g, const KPathsOptions &options)
{
    KPathsResult result;
    // Without a valid source and sink the answer is an empty result with 0 passes.
    if (!g.isPoint(g.source) || !g.isPoint(g.sink))
        return result;
    const int k = std::clamp(options.k, 1, kMaxK);
    KPathLists lists(g, k);
    for (;;) {
        const std::vector<LengthList> previous = lists.lists();
        lists.pass();
        ++result.passes;
        // Tested before the comparison: with a limit of 100, pass 101 ends the run even if it
        // changed nothing, and the result then carries no lengths or walks.
        if (result.passes > options.passLimit) {
            result.limitExceeded = true;
            return result;
        }
        // The pass that confirms the lists counts too, so a network filled in by its first pass
        // reports 2.
        if (lists.lists() == previous)
            break;
    }
    const LengthList &sinkList = lists.list(lists.count());
    // Lists are filled from entry 1 without gaps, so the first kNoLength marks the end.
    for (int e = 1; e <= k && sinkList[size_t(e)] < kNoLength; ++e)
        result.lengths.push_back(sinkList[size_t(e)]);
    for (int e = 1; e <= static_cast<int>(result.lengths.size()); ++e)
        result.walks.push_back(traceWalk(lists, e));
    return result;
}

int ChosenPathIndex(const KPathsResult &result, const KPathsOptions &options)
{
    const int f = static_cast<int>(result.lengths.size());
    if (options.pathNumber <= 0 || f == 0)
        return 0;
    // Counted from 1; asking for walk 5 when 3 were found gives 3.
    return std::min(options.pathNumber, f);
}

ProcedureAnswer<KPathsResult> FindKShortestPaths(GrafWithPtr &g, TPointStack *stack, const QString &fileName,
                                                 const ResultSinkFactory &sinks, const KPathsOptions &options)
{
    // Cleared before anything can fail, so an early return never leaves the caller with an older
    // walk.
    if (stack)
        stack->Clear();
    KPathsResult r;
    // The calculation precedes the window, so running out of memory is answered with a message
    // alone.
    try {
        r = CalcKShortestPaths(g, options);
    } catch (const std::bad_alloc &) {
        return {{}, {{MessageKind::Warning, kCannotCreateObjectsText}}};
    }
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.answer(std::move(r));
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(kKShortestPathsTitle);
        out.AddLine(QStringLiteral("    В строго возрастающем порядке"));
        out.AddNetHeader(g);
        out.AddLine(sourceSinkLine(g));
        out.AddLine(QStringLiteral("    K = ") + QString::number(options.k));
        out.AddLine(QString());
        if (r.limitExceeded) {
            out.AddLine(QStringLiteral("    Заданное число максимального количества итераций превышено ")
                        + QString::number(options.passLimit));
            out.AddFooter();
            return;
        }
        const int f = static_cast<int>(r.lengths.size());
        if (f < options.k)
            out.AddLine(QStringLiteral("    Найдено путей - ") + QString::number(f));
        if (f > 0) {
            out.AddLine(QStringLiteral("    Длины путей в возрастающем порядке :"));
            out.AddLines(lengthLines(r.lengths));
        }
        out.AddLine(QString());
        const int chosen = ChosenPathIndex(r, options);
        for (int n = 1; n <= f; ++n) {
            out.AddLine(kIndent);
            out.AddLine(QStringLiteral("    Путь ") + QString::number(n));
            out.AddLine(QStringLiteral("    Путь имеет длину ") + RealToStr(4, r.lengths[size_t(n - 1)]));
            out.AddLine(QStringLiteral("    Последовательность вершин:"));
            const std::optional<std::vector<int>> &walk = r.walks[size_t(n - 1)];
            // Pushes from the sink back and stops short of the source: the walk 1, 4, 2, 7 is
            // pushed as 7, 2, 4 and pops as 4, 2, 7. A walk has at least two points, so it + 1
            // stays within range.
            if (n == chosen && stack && walk)
                for (auto it = walk->rbegin(); it + 1 != walk->rend(); ++it)
                    stack->Push(*it);
            if (walk)
                out.AddLines(walkLines(*walk));
            else
                out.AddLine(QStringLiteral("    Не могу восстановить путь ") + QString::number(n));
        }
        out.AddFooter();
    });
    return run.answer(std::move(r));
}

std::optional<std::vector<std::pair<int, int>>> WalkEdgesFromStack(const GrafWithPtr &g, TPointStack &stack)
{
    std::vector<std::pair<int, int>> edges;
    bool ok = true;
    // Popping goes on after a failure so that the stack ends up empty. From source 1, the pops 4,
    // 2, 7 give the edges (1,4), (4,2), (2,7); an empty stack gives an empty list, not nullopt.
    for (int previous = g.source; !stack.IsEmpty(); stack.Pop()) {
        const int p = stack.Top();
        if (ok && (!g.isPoint(p) || !EdgeExists(g, previous, p)))
            ok = false;
        if (ok)
            edges.emplace_back(previous, p);
        previous = p;
    }
    if (!ok)
        return std::nullopt;
    return edges;
}

MaxCapacityResult CalcMaxCapacityPath(const GrafWithPtr &g)
{
    MaxCapacityResult result;
    const int n = g.count();
    if (!g.isPoint(g.source) || !g.isPoint(g.sink))
        return result;
    // kNoLength marks a pair without a path. Being larger than real capacities, it would pass for
    // a very wide connection, so each comparison below has to rule it out explicitly.
    RealMatrixTMP c(n, kNoLength);
    for (int i = 1; i <= n; ++i) {
        c(i, i) = 0.0;
        for (const sp &node : g.lists[i])
            if (node.target != i)
                c(i, node.target) = GetEdgeValue(kEdgeWeight, i, node.target, g);
    }
    // The intermediate point i must be the outer loop: after its round, c(j, k) is the best
    // smallest weight over paths whose inner points are at most i. If j to i allows 5 and i to k
    // allows 3, a previous 2 for j to k becomes 3.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k) {
                if (i == j || j == k || i == k || c(j, i) == kNoLength || c(i, k) == kNoLength)
                    continue;
                const double w = std::min(c(j, i), c(i, k));
                if (c(j, k) == kNoLength || c(j, k) < w)
                    c(j, k) = w;
            }
    const int source = g.source, sink = g.sink;
    result.capacity = c(source, sink);
    // Copied unchanged from some edge weight, never added to, so the search can compare against it
    // without a tolerance. When source and sink coincide it is the diagonal's 0.
    const double cap = result.capacity;

    std::array<int, kPointSlots> pred{};
    std::array<bool, kPointSlots> visited{};
    TPointQueue queue;
    queue.Enqueue(source);
    visited[source] = true;
    while (!queue.IsEmpty() && !visited[sink]) {
        const int u = queue.Front();
        queue.Dequeue();
        for (const sp &node : g.lists[u]) {
            const int b = node.target;
            if (visited[b] || GetEdgeValue(kEdgeWeight, u, b, g) < cap)
                continue;
            // Enters only points from which the sink can still be reached at full capacity. Since
            // the search is breadth-first, the path found has the fewest edges among those of this
            // capacity.
            if (b == sink || (c(b, sink) >= cap && c(b, sink) != kNoLength)) {
                visited[b] = true;
                pred[b] = u;
                queue.Enqueue(b);
            }
        }
    }
    // Stays as it is when the sink is the source or cannot be reached.
    result.path = {source};
    if (source != sink && visited[sink]) {
        result.path.clear();
        for (int v = sink; v != source; v = pred[v])
            result.path.push_back(v);
        result.path.push_back(source);
        std::reverse(result.path.begin(), result.path.end());
    }
    return result;
}

ProcedureAnswer<MaxCapacityResult> FindMaxCapacityPath(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                                       const ResultSinkFactory &sinks)
{
    MaxCapacityResult result;
    ResultRun run(g, fileName, sinks, RunKind::Short);
    // A refused run answers the untouched default: capacity kNoLength and an empty path.
    if (!run.ok())
        return run.answer(std::move(result));
    run.execute([&](ResultWriter &out) {
        result = CalcMaxCapacityPath(g);
        ClearResultMarks(marks);
        out.BeginOutput(kMaxCapacityPathTitle);
        out.AddNetHeader(g);
        out.AddLine(sourceSinkLine(g));
        out.AddLine(QStringLiteral("    Максимальная пропускная способность = ") + RealToStr(4, result.capacity));
        out.AddLine(QStringLiteral("    Путь максимальной пропускной способности: "));
        out.AddLines(PathBlockLines(g, result.path,
                                    QStringLiteral("    Путь максимальной пропускной способности по именам вершин"),
                                    QStringLiteral("    Путь максимальной пропускной способности по именам ребер")));
        // Edge slots count from 1: the path 2, 5, 9 fills slot 1 with 2 to 5 and slot 2 with 5 to
        // 9. A path of the source alone marks nothing.
        for (size_t k = 1; k < result.path.size() && k <= kMaxPoints; ++k) {
            marks.edgeSources[k] = static_cast<quint16>(result.path[k - 1]);
            marks.edgeTargets[k] = static_cast<quint16>(result.path[k]);
        }
        out.AddFooter();
    });
    return run.answer(std::move(result));
}

} // namespace zelt
