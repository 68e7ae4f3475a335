/*
 * Runs Dijkstra over a network's adjacency lists and turns the outcome into listing lines, marked
 * edges and one length. searchLevel checks what the source reaches, resets the edge work values
 * and gives runDijkstra a callback for edge lengths. In SourceToSink mode that callback solves an
 * edge's subgraph through FindShortestPathInDecomposition, which enters searchLevel again one
 * level down, and the levels share one DecompositionText. FindShortestPaths wraps the top level in
 * a ResultRun, while CalcDistancesFromPoint calls runDijkstra on the raw weights and takes the
 * network as const.
 */
#pragma once
// Shortest Path and All Shortest Path as they were written before the search walked the adjacency
// lists without looking each edge up again (every relaxation stored the edge's length through
// SetEdgeValue, and the next point came from a scan of every point). Kept word for word so that the
// tests can hold the present routines to the same texts, marks and network changes.

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/reachability.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"
#include "procedures/shortest_paths.h"

#include <vector>

namespace zelt::test::former {

// Declared ahead because searchLevel calls it for a subgraph and it calls searchLevel in turn.
inline double FindShortestPathInDecomposition(GrafWithPtr &g, DecompositionText &texts);

namespace {

// A dist of kNoPathDistance means not reached, and a pred of 0 means no predecessor, which also
// holds for the source itself.
struct DijkstraResult {
    TPointDistances dist;
    std::array<int, kPointSlots> pred{};
};

// Dijkstra from `source` until every target is settled or nothing below kNoPathDistance is left.
// `length(current, node)` gives the length of an edge as the search meets it. The next point is the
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

    // With no targets at all this is true at once, so the search ends before it looks at an edge.
    auto targetsSettled = [&] {
        for (int v = 1; v <= n; ++v)
            if (targets[v] && !settled[v])
                return false;
        return true;
    };
    // Each round relaxes the edges of the point settled last, then settles one more. With 1->2 of
    // 5, 1->3 of 1 and 3->2 of 2, round one gives distances 5 and 1 and settles 3; round two
    // lowers point 2 to 3 with predecessor 3. A settled distance is never lowered again, so the
    // result is shortest only for lengths that are not negative.
    while (!targetsSettled()) {
        for (auto &node : g.lists[current]) {
            // The length is asked for before the settled test, so the callback's side effects
            // (stored values, decomposition texts) also happen for edges that lead back to settled
            // points.
            const double len = length(current, node);
            const int t = node.target;
            // The strict comparison keeps the predecessor found first when two routes are equally
            // long.
            if (!settled[t] && r.dist[current] + len < r.dist[t]) {
                r.dist[t] = r.dist[current] + len;
                r.pred[t] = current;
            }
        }
        int next = 0;
        for (int v = 1; v <= n; ++v)
            if (!settled[v] && r.dist[v] < kNoPathDistance && (next == 0 || r.dist[v] < r.dist[next]))
                next = v;
        // Points number from 1, so 0 means that no unsettled point has a finite distance. The
        // targets still open are unreachable and keep kNoPathDistance.
        if (next == 0)
            break;
        settled[next] = true;
        current = next;
    }
    return r;
}

QString pointText(int p) { return QString::number(p); }

// The search of one network level in either mode. Decompositions are expanded in SourceToSink mode;
// each level's texts land in `texts` after those of the levels it contains.
struct LevelResult {
    bool sourceReachesSomething = false;
    bool sinkReachable = false;
    // Filled in only when searchLevel gets past its early returns, so reachability has to be
    // tested before the distances are read.
    DijkstraResult search;
};

LevelResult searchLevel(GrafWithPtr &g, ShortestPathMode mode, DecompositionText &texts)
{
    LevelResult level;
    const int source = g.source;
    const int sink = g.sink;
    const TPointFlags reachable = MarkReachable(g, source);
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

    // The callback takes any work value other than -1.0 for a finished length, so the reset must
    // come before the search.
    ResetEdgeWorkValues(g);
    const bool expand = mode == ShortestPathMode::SourceToSink;
    level.search = runDijkstra(g, source, targets, [&](int current, sp &node) {
        // A length computed before (the twin of an undirected edge) is used again, not the raw weight.
        if (node.decompositionValue != -1.0)
            return node.decompositionValue;
        double len = node.attr.weight;
        const int target = node.target;
        // AllFromSource mode ignores subgraphs and uses the edge's own weight.
        if (expand && node.attr.subGraph) {
            GrafWithPtr &sub = *node.attr.subGraph;
            // The subgraph is changed in place: its path runs from point 1 to point 2, and its
            // name grows by one part per level, as in "Net->Ребро(1,2)->Ребро(3,1)".
            sub.source = 1;
            sub.sink = 2;
            sub.header.name = g.header.name + QStringLiteral("->Ребро(") + pointText(current) + u','
                              + pointText(target) + u')';
            const double h = former::FindShortestPathInDecomposition(sub, texts);
            // Without a path through the subgraph, len keeps the edge's own weight and the text
            // says so. Pieces of deeper levels are already in texts by now.
            if (h == -1.0) {
                texts.appendPiece(QStringLiteral("Не существует пути в декомпозиции ") + sub.header.name);
            } else {
                len = h;
                texts.appendPiece(QStringLiteral("Кратчайший путь в декомпозиции ") + sub.header.name
                                  + QStringLiteral(" имеет длину ") + RealToStr(2, h));
            }
        }
        // Keeping the length spares a second search of the same subgraph, which would also add its
        // texts twice.
        SetEdgeValue(kEdgeDecompositionValue, current, target, len, g);
        return len;
    });
    if (mode == ShortestPathMode::SourceToSink)
        RestoreEdgeWeights(g);
    return level;
}

// Follows the predecessors back from the sink and hands out the edges in travel order. With source
// 1, pred[4] = 3 and pred[3] = 1, points becomes {4, 3, 1} and path becomes (1,3), (3,4).
QStringList sourceToSinkLines(const GrafWithPtr &g, const DijkstraResult &r, const DecompositionText &texts,
                              std::vector<std::pair<int, int>> &path)
{
    const int source = g.source;
    const int sink = g.sink;
    std::vector<int> points{sink};
    // The size limit ends the walk even if the predecessors formed a ring.
    while (points.back() != source && r.pred[points.back()] != 0 && points.size() <= kPointSlots)
        points.push_back(r.pred[points.back()]);
    // points holds at least the sink, so size() - 1 cannot wrap around; a lone sink gives no
    // edges.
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

QStringList allFromSourceLines(const GrafWithPtr &g, const DijkstraResult &r)
{
    const int source = g.source;
    QStringList lines{QStringLiteral("    Источник = ") + pointText(source),
                      QStringLiteral("    Длина кратчайших путей из ") + pointText(source)
                          + QStringLiteral(" в другие вершины :")};
    QStringList entries;
    for (int v = 1; v <= g.count(); ++v) {
        if (v == source)
            continue;
        // A point left at kNoPathDistance is listed with the "no path" text instead of a number.
        const QString distance =
            r.dist[v] < kNoPathDistance ? RealToStr(4, r.dist[v]) : QStringLiteral("Нет пути");
        entries << QStringLiteral(" (") + PadLeft(pointText(v), 3) + QStringLiteral(") ")
                       + PadRight(distance, kDistanceEntryWidth);
    }
    lines << JoinEntries(entries, kDistanceEntriesPerLine);
    return lines;
}

// k is the next slot to fill and starts at 1 in the caller. Edges beyond kMaxPoints are dropped
// without a message.
void putEdge(TResultMarks &marks, int &k, int from, int to)
{
    if (k > kMaxPoints)
        return;
    marks.edgeSources[k] = static_cast<quint16>(from);
    marks.edgeTargets[k] = static_cast<quint16>(to);
    ++k;
}

} // namespace

inline double FindShortestPathInDecomposition(GrafWithPtr &g, DecompositionText &texts)
{
    // The search runs from point 1 to point 2, so a smaller subgraph has no path. The caller reads
    // -1.0 as "no path".
    if (g.count() < 2)
        return -1.0;
    const LevelResult level = searchLevel(g, ShortestPathMode::SourceToSink, texts);
    return level.sinkReachable ? level.search.dist[g.sink] : -1.0;
}

inline ProcedureAnswer<> FindShortestPaths(GrafWithPtr &g, ShortestPathMode mode, TResultMarks &marks,
                                  const QString &fileName, const ResultSinkFactory &sinks)
{
    DecompositionText texts;
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.answer(-1.0);
    ClearResultMarks(marks);

    double result = -1.0;
    run.execute([&](ResultWriter &out) {
        // Reachability is tested before BeginOutput, so no listing is begun when there is nothing
        // to show. AllFromSource then warns, while SourceToSink returns quietly; both answer -1.0.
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
        const LevelResult level = searchLevel(g, mode, texts);
        // The answer is the distance to the sink in both modes, also when all distances are
        // listed.
        if (g.isPoint(g.sink) && level.search.dist[g.sink] < kNoPathDistance)
            result = level.search.dist[g.sink];

        int k = 1;
        if (mode == ShortestPathMode::SourceToSink) {
            std::vector<std::pair<int, int>> path;
            out.AddLines(sourceToSinkLines(g, level.search, texts, path));
            for (const auto &[from, to] : path)
                putEdge(marks, k, from, to);
        } else {
            out.AddLines(allFromSourceLines(g, level.search));
            // Marks the tree of shortest paths: one edge into each reached point, none into the
            // source because its pred stays 0.
            for (int v = 1; v <= g.count(); ++v)
                if (level.search.pred[v] != 0)
                    putEdge(marks, k, level.search.pred[v], v);
        }
        out.AddFooter();
    });
    return run.answer(result);
}

inline TPointDistances CalcDistancesFromPoint(const GrafWithPtr &g, int start)
{
    if (!g.isPoint(start)) {
        TPointDistances none;
        none.fill(kNoPathDistance);
        return none;
    }
    // Every point but the start is a target, so the search goes on until all are settled or the
    // rest cannot be reached.
    TPointFlags targets{};
    for (int v = 1; v <= g.count(); ++v)
        targets[v] = v != start;
    return runDijkstra(g, start, targets, [](int, const sp &node) { return node.attr.weight; }).dist;
}

} // namespace zelt::test::former
