/*
 * Runs three path searches over a document's listed arcs and reports what they found. Each Find
 * routine goes through BeginSearch for the arcs, hands them to its Search routine, then moves the
 * path into doc.PathBuffer and writes the texts through PathReportWriter. The Search routines read
 * the arcs and return a PathFound without touching the document, so they can be run without a
 * report. A refused pair ends a Find routine before the pane or report is written.
 */
#include "algorithms/path_search.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/listed_arcs.h"
#include "algorithms/path_report.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tavmap {

bool IsSearchPair(const TAllGraf &doc, int start, int finish)
{
    // Capped at kMaxVertices, so a vertex number above that limit is refused even if VertexCount
    // is larger. With no vertices n is 0 and no pair passes.
    const int n = std::min(doc.VertexCount, kMaxVertices);
    return start >= 1 && start <= n && finish >= 1 && finish <= n && start != finish;
}

bool IsSearchPair(const ListedArcs &arcs, int start, int finish)
{
    const int n = arcs.vertexCount();
    return start >= 1 && start <= n && finish >= 1 && finish <= n && start != finish;
}

std::optional<ListedArcs> BeginSearch(TAllGraf &doc, int start, int finish)
{
    // Cleared before the check, so a refused pair also leaves no path from an earlier search
    // behind.
    doc.PathBuffer.clear();
    if (!IsSearchPair(doc, start, finish))
        return std::nullopt;
    return ListedArcs(doc);
}

namespace {

// The path from `start` to `finish` walking the predecessors back, start first.
std::vector<int> PathFromPredecessors(const std::vector<int> &pred, int start, int finish)
{
    std::vector<int> path{finish};
    // Call this only when the finish was reached: an unreached vertex has predecessor 0, and the
    // walk would then collect zeros until the size bound ends it. With pred[3] = 2 and pred[2] =
    // 1, a walk from 3 to 1 collects 3, 2, 1, reversed below to 1, 2, 3.
    for (int v = finish; v != start && path.size() <= pred.size(); v = pred[v])
        path.push_back(pred[v]);
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

PathFound SearchTarry(const ListedArcs &arcs, int start, int finish, AlgorithmHost &host)
{
    PathFound found;
    if (!IsSearchPair(arcs, start, finish))
        return found;
    const int n = arcs.vertexCount();

    // The recursion of the search as an explicit stack: each frame is a vertex on the current path
    // and the position of the next head to try in its list.
    struct Frame {
        int v;
        size_t next;
    };
    // 1 while a vertex may be entered. A vertex is barred when the search descends from it and
    // freed when that descent is popped, so another route may enter it later.
    std::vector<std::uint8_t> allowed(size_t(n) + 1, 1);
    std::vector<Frame> path{{start, 0}};
    long long steps = 0;
    while (!path.empty()) {
        Frame &top = path.back();
        if (top.v == finish) {
            for (const Frame &f : path)
                found.path.push_back(f.v);
            return found;
        }
        const auto heads = arcs.heads(top.v);
        while (top.next < heads.size() && !allowed[heads[top.next]])
            ++top.next;
        if (top.next < heads.size()) {
            const int w = heads[top.next++];
            // Must come before the push: push_back may reallocate the stack and leave `top`
            // dangling, so `top` is not used after it.
            allowed[top.v] = 0;
            path.push_back({w, 0});
            // Stepping onto the finish is not counted, so a stop request cannot discard a path
            // that is already complete.
            if (w != finish && ++steps % kPumpInterval == 0 && host.PumpAndCheckStop()) {
                found.stopped = true;
                return found;
            }
        } else {
            // The list of this vertex is used up. The vertex below becomes the top again and
            // resumes at its saved position, so no head is tried twice from the same frame.
            path.pop_back();
            if (!path.empty())
                allowed[path.back().v] = 1;
        }
    }
    return found;
}

PathFound SearchWaveFront(const ListedArcs &arcs, int start, int finish)
{
    PathFound found;
    if (!IsSearchPair(arcs, start, finish))
        return found;
    const int n = arcs.vertexCount();
    // 0 means not labelled; otherwise the label is the number of vertices on the shortest path
    // from the start. For arcs 1-2 and 2-3 from vertex 1 the labels are 1, 2, 3.
    std::vector<int> label(size_t(n) + 1, 0);
    std::vector<int> pred(size_t(n) + 1, 0);
    label[start] = 1;
    bool reached = false;
    // A shortest path holds at most n vertices, so n waves are enough. For an unreachable finish
    // the later waves simply find no vertex to extend.
    for (int step = 1; !reached && step <= n; ++step) {
        for (int v = 1; v <= n; ++v) {
            if (label[v] != step)
                continue;
            for (int w : arcs.heads(v)) {
                if (label[w] != 0)
                    continue;
                pred[w] = v;
                label[w] = step + 1;
                if (w == finish) {
                    reached = true;
                    // Leaves the list of v only. The rest of the wave may still label other
                    // vertices, but the finish keeps its predecessor because its label is no
                    // longer 0.
                    break;
                }
            }
        }
    }
    if (label[finish] != 0)
        found.path = PathFromPredecessors(pred, start, finish);
    return found;
}

PathFound SearchDijkstra(const ListedArcs &arcs, int start, int finish)
{
    PathFound found;
    if (!IsSearchPair(arcs, start, finish))
        return found;
    const int n = arcs.vertexCount();
    std::vector<int> &dist = found.distances;
    // Index 0 stays at infinity and stands for no vertex, which lets `current` use 0 as its end
    // mark.
    dist.assign(size_t(n) + 1, kInfinity);
    std::vector<int> pred(size_t(n) + 1, 0);
    std::vector<std::uint8_t> done(size_t(n) + 1, 0);
    dist[start] = 0;
    done[start] = 1;
    for (int current = start; current != 0;) {
        arcs.forEachArc(current, [&](int head, int weight) {
            // Cannot overflow, since `current` has a finite distance. Settled heads need no test:
            // weights are positive, so the sum is never below a settled distance. With arcs 1-2 of
            // weight 5, 1-3 of weight 2 and 3-2 of weight 1, vertex 2 first gets 5, then 3 through
            // vertex 3.
            const int d = weight + dist[current];
            if (d < dist[head]) {
                dist[head] = d;
                pred[head] = current;
            }
        });
        // Picks the nearest unsettled vertex, the lowest-numbered on a tie. The loop does not end
        // at the finish, because the report's table needs the distances of the other vertices too.
        current = 0;
        for (int v = 1; v <= n; ++v)
            if (!done[v] && dist[v] < kInfinity && (current == 0 || dist[v] < dist[current]))
                current = v;
        if (current != 0)
            done[current] = 1;
    }
    if (dist[finish] < kInfinity) {
        found.path = PathFromPredecessors(pred, start, finish);
        found.distance = dist[finish];
    }
    return found;
}

SearchResult FindPathTarry(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    const auto arcs = BeginSearch(doc, start, finish);
    if (!arcs)
        return {};
    PathFound found = SearchTarry(*arcs, start, finish, host);
    PathReportWriter out(doc, pane);
    SearchResult result;
    if (found.stopped) {
        out.Stopped("Alg_terry", host);
        result.stopped = true;
        return result;
    }
    // Taken before the path is moved into the document, since the sentence below still depends on
    // it.
    const bool reached = !found.path.empty();
    if (reached) {
        result.count = int(found.path.size());
        doc.PathBuffer = std::move(found.path);
    }
    out.Begin("Alg_terry");
    const DualText verb = reached ? out.Dict("reach") : out.Dict("Not_") + out.Dict("reach");
    out.Sentence(out.Reach(start, finish, verb) + out.Ours(QStringLiteral(".")));
    host.ShowReport(doc);
    return result;
}

SearchResult FindPathWaveFront(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    const auto arcs = BeginSearch(doc, start, finish);
    if (!arcs)
        return {};
    PathFound found = SearchWaveFront(*arcs, start, finish);
    PathReportWriter out(doc, pane);
    out.Begin("Wave_algol");
    SearchResult result;
    if (found.path.empty()) {
        out.Sentence(out.NotReached(start, finish));
    } else {
        // The count has to be read before the move empties found.path; it is also the number shown
        // in the sentence.
        result.count = int(found.path.size());
        doc.PathBuffer = std::move(found.path);
        out.Sentence(out.ReachedWith(start, finish, "_over_", result.count) + out.Dict("_Graf") +
                     out.Ours(QStringLiteral(".")));
    }
    host.ShowReport(doc);
    return result;
}

SearchResult FindPathDijkstra(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    SearchResult result;
    const auto arcs = BeginSearch(doc, start, finish);
    if (!arcs)
        return result;
    PathFound found = SearchDijkstra(*arcs, start, finish);
    PathReportWriter out(doc, pane);
    out.Begin("Algor_dejkstry");
    if (found.path.empty()) {
        out.Sentence(out.NotReached(start, finish));
        host.ShowReport(doc);
        return result;
    }
    result.count = int(found.path.size());
    result.distance = found.distance;
    doc.PathBuffer = std::move(found.path);
    out.Sentence(out.ReachedWith(start, finish, "_over_", result.distance));
    // Moving the path out left found.distances intact, so the table can still be drawn from it.
    out.ReachTable(start, found.distances);
    host.ShowReport(doc);
    return result;
}

} // namespace tavmap
