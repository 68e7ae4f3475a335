/*
 * Answers how a graph hangs together: whether it is connected, how far its vertices lie apart and
 * what its cheapest spanning tree is. Connectivity and eccentricity share one breadth-first pass
 * and so count arcs, while radius and diameter are read from the Floyd distance table. The
 * computing functions work on ListedArcs alone; the Run* routines build those from the document
 * and report the answer, and the spanning tree routine also marks its arcs there.
 */
#include "algorithms/connectivity.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/path_report.h"
#include "algorithms/shortest_paths.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tavmap {

namespace {

// Breadth-first levels from v (0 = not reached, v itself 1).
std::vector<int> Levels(const ListedArcs &arcs, int v)
{
    // The level doubles as the visited mark, which is why v starts at 1. v is used as an index
    // unchecked, so callers must pass 1..n.
    std::vector<int> level(size_t(arcs.vertexCount()) + 1, 0);
    std::vector<int> queue{v};
    level[v] = 1;
    for (size_t k = 0; k < queue.size(); ++k) {
        const int u = queue[k];
        for (int w : arcs.heads(u))
            if (level[w] == 0) {
                level[w] = level[u] + 1;
                queue.push_back(w);
            }
    }
    return level;
}

} // namespace

bool IsConnected(const ListedArcs &arcs)
{
    const int n = arcs.vertexCount();
    if (n < 1)
        return false;
    const std::vector<int> level = Levels(arcs, 1);
    // Index 0 is no vertex and stays 0, so it is left out. With one-way arcs this would show only
    // that vertex 1 reaches the others.
    return std::count(level.begin() + 1, level.end(), 0) == 0;
}

// Returns -1 both for a vertex out of range and when some vertex is not reached.
int FindEccentricity(const ListedArcs &arcs, int v)
{
    if (v < 1 || v > arcs.vertexCount())
        return -1;
    const std::vector<int> level = Levels(arcs, v);
    if (std::count(level.begin() + 1, level.end(), 0) != 0)
        return -1;
    // Levels start at 1, so one is taken off: on the path 1-2-3, vertex 1 has levels 1, 2, 3 and
    // the answer 2.
    return *std::max_element(level.begin() + 1, level.end()) - 1;
}

RadiusDiameter FindRadiusAndDiameter(const ListedArcs &arcs)
{
    const int n = arcs.vertexCount();
    const DistanceTable d = FloydDistances(arcs);
    RadiusDiameter result;
    result.radius = kInfinity;
    // e is the largest entry of column v. Column maxima 7, 5 and 7 give radius 5 and diameter 7.
    // Infinite entries count towards e but not towards the diameter.
    for (int v = 1; v <= n; ++v) {
        int e = 0;
        for (int u = 1; u <= n; ++u) {
            const int value = d.at(u, v);
            e = std::max(e, value);
            if (value < kInfinity)
                result.diameter = std::max(result.diameter, value);
        }
        result.radius = std::min(result.radius, e);
    }
    return result;
}

// Prim's method from vertex 1, rescanning the arcs of the whole tree each round. With 1-2 of
// weight 4, 1-3 of 1 and 3-2 of 2, it takes 1-3, then 3-2, for a total of 3.
SpanningTree FindMinSpanningTree(const ListedArcs &arcs)
{
    const int n = arcs.vertexCount();
    SpanningTree tree;
    std::vector<std::uint8_t> inTree(size_t(n) + 1, 0);
    if (n >= 1)
        inTree[1] = 1;
    for (int joined = 1; joined < n; ++joined) {
        int best = INT_MAX, from = 0, to = 0;
        for (int u = 1; u <= n; ++u) {
            if (!inTree[u])
                continue;
            arcs.forEachArc(u, [&](int w, int weight) {
                // The strict comparison keeps the first of equal arcs, so ties go to the lowest
                // tree vertex u.
                if (!inTree[w] && weight < best) {
                    best = weight;
                    from = u;
                    to = w;
                }
            });
        }
        // No arc leaves the tree: the part built so far is returned with spans unset.
        if (to == 0)
            return tree;
        inTree[to] = 1;
        tree.total += best;
        tree.arcs.push_back({from, to});
    }
    tree.spans = true;
    return tree;
}

SearchResult RunConnectivity(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    PathReportWriter out(doc, pane);
    out.Clear();
    out.BoldLine(out.Dict(IsConnected(ListedArcs(doc)) ? "graph_is_connectivity" : "graph_is_not_connectivity"));
    host.ShowReport(doc);
    SearchResult result;
    result.count = 0;
    return result;
}

SearchResult RunEccentricity(TAllGraf &doc, int start, int, TextPane &pane, AlgorithmHost &host)
{
    SearchResult result;
    if (start <= 0 || start > doc.VertexCount) {
        doc.ShowError(QStringLiteral("need_select_graph"));
        return result;
    }
    const int e = FindEccentricity(ListedArcs(doc), start);
    result.distance = e;
    // The -1 also goes back to the caller as the distance.
    if (e < 0) {
        doc.ShowError(QStringLiteral("Graf_is_not_connected"));
        return result;
    }
    // Cleared after both checks, so neither error path wipes the pane here.
    PathReportWriter out(doc, pane);
    out.Clear();
    out.BoldLine(out.Dict("concentricity") + out.Ours(QStringLiteral(" ")) + out.Name(start) +
                 out.Ours(QStringLiteral(" = ") + QString::number(e)));
    host.ShowReport(doc);
    return result;
}

SearchResult RunRadiusAndDiameter(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    PathReportWriter out(doc, pane);
    out.Clear();
    const ListedArcs arcs(doc);
    // Tested first because a non-oriented graph in pieces would get kInfinity as its radius.
    if (!IsConnected(arcs)) {
        out.BoldLine(out.Dict("graph_is_not_connectivity"));
    } else {
        const RadiusDiameter rd = FindRadiusAndDiameter(arcs);
        out.BoldLine(out.Dict("radius_graph_is") + out.Ours(QString::number(rd.radius)) + out.Dict("diametr_graph_is") +
                     out.Ours(QString::number(rd.diameter)));
    }
    host.ShowReport(doc);
    return {};
}

SearchResult RunMinSpanningTree(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    PathReportWriter out(doc, pane);
    out.Clear();
    const SpanningTree tree = FindMinSpanningTree(ListedArcs(doc));
    SearchResult result;
    // Set before spans is checked, so on failure it holds the total of the partial tree.
    result.distance = tree.total;
    if (!tree.spans) {
        out.BoldLine(out.Dict("Cannot_find_min_base"));
    } else {
        for (auto [u, w] : tree.arcs) {
            // Selected is set in both directions, ArrowMode only in the one the tree grew, from u
            // to w.
            doc.Arc(u, w).Selected = 1;
            doc.Arc(u, w).ArrowMode = 0;
            doc.Arc(w, u).Selected = 1;
        }
        out.BoldLine(out.Dict("Graf_have_min") + out.Ours(QString::number(tree.total)));
    }
    host.ShowReport(doc);
    return result;
}

} // namespace tavmap
