#include "procedures/shortest_paths.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/reachability.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace zelt {

namespace {

struct DijkstraResult {
    TPointDistances dist;
    std::array<int, kPointSlots> pred{};
};

// The points met but not settled, by distance and then by number: the top is the lowest distance,
// the lowest number winning ties. A point whose distance fell again has an older, longer entry
// left behind; the search skips those.
class CandidateQueue {
public:
    CandidateQueue() { entries_.reserve(4 * kPointSlots); }
    void push(double distance, int point)
    {
        entries_.push_back({distance, point});
        std::push_heap(entries_.begin(), entries_.end(), std::greater<>());
    }
    // The next unsettled point and its current distance, or 0 when none is left.
    int pop(const TPointDistances &dist, const std::array<bool, kPointSlots> &settled)
    {
        while (!entries_.empty()) {
            std::pop_heap(entries_.begin(), entries_.end(), std::greater<>());
            const auto [distance, point] = entries_.back();
            entries_.pop_back();
            if (!settled[point] && distance == dist[point])
                return point;
        }
        return 0;
    }

private:
    std::vector<std::pair<double, int>> entries_;
};

// Dijkstra from `source` until every target is settled or nothing below kNoPathDistance is left.
// `length(current, node)` gives the length of an edge as the search meets it; it is asked for every
// node of the current point's list, in list order, settled targets included. The next point is the
// unsettled one with the smallest distance, the lowest number winning ties.
template <typename Graph, typename Length>
DijkstraResult runDijkstra(Graph &g, int source, const TPointFlags &targets, Length length)
{
    DijkstraResult r;
    r.dist.fill(kNoPathDistance);
    std::array<bool, kPointSlots> settled{};
    const int n = g.count();
    r.dist[source] = 0.0;
    settled[source] = true;
    int current = source;
    int targetsLeft = 0;
    for (int v = 1; v <= n; ++v)
        targetsLeft += v != source && targets[v];

    CandidateQueue candidates;
    while (targetsLeft > 0) {
        for (auto &node : g.lists[current]) {
            const double len = length(current, node);
            const int t = node.target;
            if (!settled[t] && r.dist[current] + len < r.dist[t]) {
                r.dist[t] = r.dist[current] + len;
                r.pred[t] = current;
                if (r.dist[t] < kNoPathDistance)
                    candidates.push(r.dist[t], t);
            }
        }
        const int next = candidates.pop(r.dist, settled);
        if (next == 0)
            break;
        settled[next] = true;
        targetsLeft -= targets[next] ? 1 : 0;
        current = next;
    }
    return r;
}

// The nodes of one search: every node's work values reset (as ResetEdgeWorkValues) and, in the
// same walk over the lists, where FindEdgeNode finds each ordered pair of points, so that a length is
// kept without searching a list: the position (from 1) of the first node From->To in From's list; 0
// when there is none, kFarOut when it lies further down than a byte counts (then the list is searched).
// The nodes given a length can be remembered for restoreWeights.
class SearchNodes {
public:
    // `restoring`: remember the nodes given a length, for restoreWeights.
    SearchNodes(GrafWithPtr &g, bool restoring)
        : g_(g), undirected_(g.isUndirected()), restoring_(restoring), size_(static_cast<size_t>(g.count()) + 1),
          positions_(size_ * size_, 0)
    {
        size_t nodes = 0;
        for (size_t from = 0; from < g.lists.size(); ++from) {
            const bool indexed = g.isPoint(static_cast<int>(from));
            int position = 0;
            nodes += g.lists[from].size();
            for (sp &node : g.lists[from]) {
                node.decompositionValue = -1.0;
                node.work = 0.0;
                node.attr.flow = 0.0;
                ++position;
                if (!indexed || node.target == from || !g.isPoint(node.target))
                    continue;
                quint8 &cell = positions_[index(static_cast<int>(from), node.target)];
                if (cell == 0)
                    cell = static_cast<quint8>(std::min(position, kFarOut));
            }
        }
        if (restoring_)
            kept_.reserve(2 * nodes);
    }

    // Keeps a length where SetEdgeValue keeps a decomposition value: on the first node From->To and,
    // in an undirected network, on the first node back.
    void keepLength(int from, int to, double length)
    {
        if (sp *first = find(from, to)) {
            keep(*first, length);
            if (undirected_)
                if (sp *back = find(to, from))
                    keep(*back, length);
        }
    }

    // RestoreEdgeWeights over the nodes that may hold a length.
    void restoreWeights()
    {
        for (sp *node : kept_)
            if (node->decompositionValue != -1.0)
                node->attr.weight = node->decompositionValue;
    }

private:
    static constexpr int kFarOut = 255;
    size_t index(int from, int to) const { return static_cast<size_t>(from) * size_ + static_cast<size_t>(to); }

    sp *find(int from, int to)
    {
        if (!g_.isPoint(from) || !g_.isPoint(to))
            return nullptr;
        const int position = positions_[index(from, to)];
        if (position == kFarOut)
            return FindEdgeNode(g_, from, to);
        return position == 0 ? nullptr : &g_.lists[from][static_cast<size_t>(position - 1)];
    }

    void keep(sp &node, double length)
    {
        node.decompositionValue = length;
        if (restoring_)
            kept_.push_back(&node);
    }

    GrafWithPtr &g_;
    bool undirected_;
    bool restoring_;
    size_t size_;
    std::vector<quint8> positions_;
    std::vector<sp *> kept_;
};

QString pointText(int p) { return QString::number(p); }

// The search of one network level in either mode, from the points the source reaches.
// Decompositions are expanded in SourceToSink mode; each level's texts land in `texts` after those
// of the levels it contains.
ShortestPathSearch searchLevel(GrafWithPtr &g, ShortestPathMode mode, DecompositionText &texts,
                               const TPointFlags &reachable)
{
    ShortestPathSearch level;
    level.dist.fill(kNoPathDistance);
    const int source = g.source;
    const int sink = g.sink;
    for (int v = 1; v <= g.count(); ++v)
        if (v != source && reachable[v])
            level.sourceReachesSomething = true;
    level.sinkReachable = g.isPoint(sink) && reachable[sink];
    if (!g.isPoint(source))
        return level;
    if (mode == ShortestPathMode::SourceToSink && !level.sinkReachable)
        return level;
    if (mode == ShortestPathMode::AllFromSource && !level.sourceReachesSomething)
        return level;

    TPointFlags targets{};
    if (mode == ShortestPathMode::SourceToSink) {
        targets[sink] = 1;
    } else {
        targets = reachable;
        targets[source] = 0;
    }

    const bool expand = mode == ShortestPathMode::SourceToSink;
    SearchNodes nodes(g, expand);
    const DijkstraResult search = runDijkstra(g, source, targets, [&](int current, sp &node) {
        // A length computed before (the twin of an undirected edge) is used again, not the raw weight.
        if (node.decompositionValue != -1.0)
            return node.decompositionValue;
        double len = node.attr.weight;
        const int target = node.target;
        if (expand && node.attr.subGraph) {
            GrafWithPtr &sub = *node.attr.subGraph;
            sub.source = 1;
            sub.sink = 2;
            sub.header.name = g.header.name + QStringLiteral("->Ребро(") + pointText(current) + u','
                              + pointText(target) + u')';
            const double h = FindShortestPathInDecomposition(sub, texts);
            if (h == -1.0) {
                texts.appendPiece(QStringLiteral("Не существует пути в декомпозиции ") + sub.header.name);
            } else {
                len = h;
                texts.appendPiece(QStringLiteral("Кратчайший путь в декомпозиции ") + sub.header.name
                                  + QStringLiteral(" имеет длину ") + RealToStr(2, h));
            }
        }
        nodes.keepLength(current, target, len);
        return len;
    });
    level.dist = search.dist;
    level.pred = search.pred;
    if (mode == ShortestPathMode::SourceToSink)
        nodes.restoreWeights();
    return level;
}

QStringList sourceToSinkLines(const GrafWithPtr &g, const ShortestPathSearch &r, const DecompositionText &texts,
                              std::vector<std::pair<int, int>> &path)
{
    const int source = g.source;
    const int sink = g.sink;
    std::vector<int> points{sink};
    while (points.back() != source && r.pred[points.back()] != 0 && points.size() <= kPointSlots)
        points.push_back(r.pred[points.back()]);
    for (size_t k = points.size() - 1; k > 0; --k)
        path.emplace_back(points[k], points[k - 1]);

    QStringList lines{
        QStringLiteral("    Источник = ") + pointText(source) + QStringLiteral("    Сток = ") + pointText(sink),
        QStringLiteral("    Кратчайший путь из Источника (") + pointText(source) + QStringLiteral(") в Сток (")
            + pointText(sink) + QStringLiteral(") имеет длину ") + RealToStr(4, r.dist[sink]),
        QStringLiteral("    Путь из ") + pointText(source) + QStringLiteral(" в ") + pointText(sink)
            + QStringLiteral(" :")};
    lines << DecompositionLines(texts.text());
    QStringList entries;
    for (const auto &[from, to] : path)
        entries << QStringLiteral(" (") + PadLeft(pointText(from), 3) + u',' + PadLeft(pointText(to), 3)
                       + QStringLiteral(") ");
    lines << JoinEntries(entries, kPointsPerLine);
    return lines;
}

QStringList allFromSourceLines(const GrafWithPtr &g, const ShortestPathSearch &r)
{
    const int source = g.source;
    QStringList lines{QStringLiteral("    Источник = ") + pointText(source),
                      QStringLiteral("    Длина кратчайших путей из ") + pointText(source)
                          + QStringLiteral(" в другие вершины :")};
    QStringList entries;
    for (int v = 1; v <= g.count(); ++v) {
        if (v == source)
            continue;
        const QString distance =
            r.dist[v] < kNoPathDistance ? RealToStr(4, r.dist[v]) : QStringLiteral("Нет пути");
        entries << QStringLiteral(" (") + PadLeft(pointText(v), 3) + QStringLiteral(") ")
                       + PadRight(distance, kDistanceEntryWidth);
    }
    lines << JoinEntries(entries, kDistanceEntriesPerLine);
    return lines;
}

void putEdge(TResultMarks &marks, int &k, int from, int to)
{
    if (k > kMaxPoints)
        return;
    marks.edgeSources[k] = static_cast<quint16>(from);
    marks.edgeTargets[k] = static_cast<quint16>(to);
    ++k;
}

} // namespace

void ResetEdgeWorkValues(GrafWithPtr &g)
{
    for (AdjacencyList &list : g.lists) {
        for (sp &node : list) {
            node.decompositionValue = -1.0;
            node.work = 0.0;
            node.attr.flow = 0.0;
        }
    }
}

ShortestPathSearch SearchShortestPaths(GrafWithPtr &g, ShortestPathMode mode, DecompositionText &texts)
{
    return searchLevel(g, mode, texts, MarkReachable(g, g.source));
}

double FindShortestPathInDecomposition(GrafWithPtr &g, DecompositionText &texts)
{
    if (g.count() < 2)
        return -1.0;
    const ShortestPathSearch level = SearchShortestPaths(g, ShortestPathMode::SourceToSink, texts);
    return level.sinkReachable ? level.dist[g.sink] : -1.0;
}

ProcedureAnswer<> FindShortestPaths(GrafWithPtr &g, ShortestPathMode mode, TResultMarks &marks,
                                  const QString &fileName, const ResultSinkFactory &sinks)
{
    DecompositionText texts;
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.answer(-1.0);
    ClearResultMarks(marks);

    double result = -1.0;
    run.execute([&](ResultWriter &out) {
        const TPointFlags reachable = MarkReachable(g, g.source);
        if (mode == ShortestPathMode::AllFromSource) {
            bool any = false;
            for (int v = 1; v <= g.count(); ++v)
                any = any || (v != g.source && reachable[v]);
            if (!any) {
                run.warn(QStringLiteral("Не существует путей из ") + pointText(g.source));
                return;
            }
        } else if (!g.isPoint(g.sink) || !reachable[g.sink]) {
            return;
        }

        out.BeginOutput(mode == ShortestPathMode::SourceToSink ? kShortestPathTitle : kAllShortestPathsTitle);
        out.AddNetHeader(g);
        const ShortestPathSearch level = searchLevel(g, mode, texts, reachable);
        if (g.isPoint(g.sink) && level.dist[g.sink] < kNoPathDistance)
            result = level.dist[g.sink];

        int k = 1;
        if (mode == ShortestPathMode::SourceToSink) {
            std::vector<std::pair<int, int>> path;
            out.AddLines(sourceToSinkLines(g, level, texts, path));
            for (const auto &[from, to] : path)
                putEdge(marks, k, from, to);
        } else {
            out.AddLines(allFromSourceLines(g, level));
            for (int v = 1; v <= g.count(); ++v)
                if (level.pred[v] != 0)
                    putEdge(marks, k, level.pred[v], v);
        }
        out.AddFooter();
    });
    return run.answer(result);
}

TPointDistances CalcDistancesFromPoint(const GrafWithPtr &g, int start)
{
    if (!g.isPoint(start)) {
        TPointDistances none;
        none.fill(kNoPathDistance);
        return none;
    }
    TPointFlags targets{};
    for (int v = 1; v <= g.count(); ++v)
        targets[v] = v != start;
    return runDijkstra(g, start, targets, [](int, const sp &node) { return node.attr.weight; }).dist;
}

RealMatrixTMP CalcDistanceMatrix(const GrafWithPtr &g)
{
    const int n = g.count();
    RealMatrixTMP m(n, kNoPathDistance);
    for (int i = 1; i <= n; ++i)
        m(i, i) = 0.0;
    for (int j = 1; j <= n; ++j) {
        for (int k = j + 1; k <= n; ++k) {
            if (EdgeExists(g, j, k))
                m(j, k) = GetEdgeValue(kEdgeWeight, j, k, g);
            if (EdgeExists(g, k, j))
                m(k, j) = GetEdgeValue(kEdgeWeight, k, j, g);
        }
    }
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= n; ++k)
                if (k != i)
                    m(i, k) = RealMin(m(i, j) + m(j, k), m(i, k));
    return m;
}

} // namespace zelt
