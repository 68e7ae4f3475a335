/*
 * Builds trees edge by edge and leaves their pairs in resultList1 with a total in resultText.
 * KruskalTree and PrimTree share one sorted edge list: the first merges parts, the second has
 * GrowPrimTree extend a single tree. For a graph without edges, or one already made from
 * distances, BuildDistanceGraph first derives the edges from the coordinates. DijkstraTree starts
 * from a root instead and leaves its distances in graph.order.
 */
#include "graph/algorithms/spanning_trees.h"

#include <algorithm>
#include <limits>

#include "framework/geometry.h"
#include "framework/shared_helpers.h"
#include "framework/text_helpers.h"

namespace kest {

namespace {

// The edges sorted for a tree: increasing weights for a minimum tree, decreasing for a maximum one,
// equal weights in random order.
std::vector<TSortItem> sortedTreeEdges(const GraphModel &graph)
{
    std::vector<TSortItem> edges = graph.ListEdges(false);
    SortByKeyRandomTies(edges, !graph.options.minimumTree);
    return edges;
}

// The result text of a tree: the weights summed, or on the length-rank graph the Euclidean lengths.
QString treeText(const GraphModel &graph, int textId, const std::vector<TEdgePair> &tree, int decimals)
{
    QString total;
    // On this graph the stored weights are ranks, so their sum would be no length; the coordinates
    // are measured again.
    if (graph.distanceGraphBuilt) {
        long double length = 0;
        for (const TEdgePair &e : tree)
            length += PointDistance(graph.coordinates[e.a], graph.coordinates[e.b]);
        total = FormatFixed(length, decimals + 2, decimals);
    } else {
        int64_t weight = 0;
        for (const TEdgePair &e : tree)
            weight += graph.GetEdge(e.a, e.b);
        total = QString::number(weight);
    }
    return LoadString(textId) + QStringLiteral("; ") + LoadString(865) + QStringLiteral(" = ") + total;
}

}  // namespace

AlgorithmOutcome SpanningTreeCommand(GraphModel &graph, GraphRunHost &host, bool prim, int decimals)
{
    // A graph made from distances is rebuilt on each run of the command, so its ranks follow the
    // present coordinates.
    if (graph.distanceGraphBuilt || graph.CountEdges() == 0) {
        if (!BuildDistanceGraph(graph))
            return {};
        graph.distanceGraphBuilt = true;
        graph.options.solutionOnly = true;
        graph.options.showEdgeWeights = true;
        graph.lastTreeWasPrim = prim;
    } else {
        graph.ClearResults(false);
    }
    if (prim)
        PrimTree(graph, host, decimals);
    else
        KruskalTree(graph, host, decimals);
    return {};
}

AlgorithmOutcome DijkstraCommand(GraphModel &graph, GraphRunHost &host, const AskText &ask)
{
    if (graph.vertexCount < 1)
        return AlgorithmOutcome::Failure(FailureNoData);
    int code = 0;
    const int root = AskStartVertex(graph, ask, code);
    if (root < 0)
        return AlgorithmOutcome::Failure(code);
    DijkstraTree(graph, host, root);
    return {};
}

bool BuildDistanceGraph(GraphModel &graph)
{
    // With 256 slots there are at most 256 * 255 / 2 = 32640 pairs, so the highest rank still fits
    // int16_t (32767).
    if (graph.highestIndex >= DistanceGraphSlots)
        return false;
    graph.ClearEdges();
    struct Pair {
        long double length;
        int listed;   // insertion position: pairs in slot order
        int16_t lo;
        int16_t hi;
    };
    std::vector<Pair> pairs;
    for (int i = 0; i <= graph.highestIndex; ++i) {
        if (!graph.IsPresent(i))
            continue;
        for (int j = i + 1; j <= graph.highestIndex; ++j)
            if (graph.IsPresent(j))
                pairs.push_back({PointDistance(graph.coordinates[i], graph.coordinates[j]),
                                 static_cast<int>(pairs.size()), static_cast<int16_t>(i), static_cast<int16_t>(j)});
    }
    // Inserting each pair before the equal lengths already listed puts equal lengths in reverse
    // insertion order; the keys (length, position) are all different, so this order is the same.
    std::sort(pairs.begin(), pairs.end(), [](const Pair &a, const Pair &b) {
        // Lengths 5, 3, 5 listed in that order end up with ranks 3, 1, 2: the later of the two
        // fives comes first.
        return a.length != b.length ? a.length < b.length : a.listed > b.listed;
    });
    for (size_t k = 0; k < pairs.size(); ++k)
        graph.SetEdge(pairs[k].hi, pairs[k].lo, static_cast<int16_t>(k + 1));
    return true;
}

void KruskalTree(GraphModel &graph, GraphRunHost &host, int decimals)
{
    StepRun run(graph, host);
    run.Begin();
    const std::vector<TSortItem> edges = sortedTreeEdges(graph);
    const int n = graph.highestIndex + 1;
    std::vector<int> part(static_cast<size_t>(std::max(n, 0)));
    for (int s = 0; s < n; ++s)
        part[s] = s;
    std::vector<TEdgePair> tree;
    for (const TSortItem &e : edges) {
        // A tree on vertexCount vertices has one edge fewer, so the rest of the list can be
        // skipped. A disconnected graph never gets there and ends with a forest.
        if (static_cast<int>(tree.size()) >= graph.vertexCount - 1)
            break;
        const int u = e.index;
        const int v = e.companion;
        if (part[u] == part[v])
            continue;
        run.AcceptEdge(u, v);
        tree.push_back({u, v});
        // Copied first, because the loop overwrites part[v] itself and the remaining slots must
        // still be compared with the old label.
        const int from = part[v];
        for (int &p : part)
            if (p == from)
                p = part[u];
    }
    graph.resultText = treeText(graph, 867, tree, decimals);
    graph.resultList1 = std::move(tree);
    graph.SetResultKind(ResultKruskalTree);
}

int GrowPrimTree(const GraphModel &graph, std::span<const TSortItem> edges, std::vector<uint8_t> &chosen,
                 std::vector<int> &marks, StepRun *run)
{
    marks.assign(static_cast<size_t>(graph.Capacity()), 0);
    chosen.assign(edges.size(), 0);
    if (edges.empty())
        return 0;
    const int root = edges[0].index;
    // This extra mark makes the root count as part of the tree before it has an edge; it is taken
    // off at the end, which leaves the root's degree.
    marks[root] = 1;
    int count = 0;
    for (size_t k = 0; k < edges.size();) {
        const int u = edges[k].index;
        const int v = edges[k].companion;
        if (chosen[k] || (marks[u] > 0) == (marks[v] > 0)) {
            ++k;
            continue;
        }
        chosen[k] = 1;
        ++marks[u];
        ++marks[v];
        ++count;
        if (run)
            run->AcceptEdge(u, v);
        // A new mark can make an edge passed over earlier usable. With edges 1-0, 3-2, 2-1 the
        // root is 1: 1-0 is taken, 3-2 has no marked end yet, 2-1 is taken, and after the restart
        // 3-2 fits.
        k = 0;
    }
    --marks[root];
    return count;
}

void PrimTree(GraphModel &graph, GraphRunHost &host, int decimals)
{
    StepRun run(graph, host);
    run.Begin();
    const std::vector<TSortItem> edges = sortedTreeEdges(graph);
    std::vector<uint8_t> chosen;
    std::vector<int> marks;
    GrowPrimTree(graph, edges, chosen, marks, &run);
    std::vector<TEdgePair> tree;
    // Collects the pairs in sorted order, which can differ from the order in which they were
    // accepted.
    for (size_t k = 0; k < edges.size(); ++k)
        if (chosen[k])
            tree.push_back({edges[k].index, edges[k].companion});
    graph.resultText = treeText(graph, 869, tree, decimals);
    graph.resultList1 = std::move(tree);
    graph.SetResultKind(ResultPrimTree);
}

void DijkstraTree(GraphModel &graph, GraphRunHost &host, int root)
{
    constexpr int32_t Unreached = std::numeric_limits<int32_t>::max();
    graph.ClearResults(false);
    const int n = graph.highestIndex + 1;
    std::vector<int32_t> &distance = graph.order;
    std::fill(distance.begin(), distance.end(), Unreached);
    std::vector<uint8_t> finished(static_cast<size_t>(n), 0);
    distance[root] = 0;
    StepRun run(graph, host);
    run.Begin(root, StepHighlightItem);
    const bool digraph = graph.options.digraph;
    std::vector<TEdgePair> tree;
    int64_t total = 0;
    for (;;) {
        int u = -1;
        for (int s = 0; s < n; ++s)
            if (!finished[s] && graph.IsPresent(s) && distance[s] < Unreached && (u < 0 || distance[s] < distance[u]))
                u = s;
        // Slots still unfinished here have no path from the root; they keep Unreached and get no
        // tree edge.
        if (u < 0)
            break;
        int parent = -1;
        int parentWeight = 0;
        for (int i = 0; i < n; ++i) {
            if (!finished[i] || !graph.IsPresent(i) || !graph.IsAdjacent(i, u))
                continue;
            if (digraph && graph.GetDirection(i, u) == -1)
                continue;
            const int c = graph.GetEdge(i, u);
            // The parent is a finished neighbour whose distance plus edge gives exactly
            // distance[u]. Of several, the lightest edge wins: 3 + 2 and 1 + 4 both give 5, and
            // the edge of 2 is taken. The root comes first, finds no finished neighbour and stays
            // without a parent.
            if (int64_t{distance[i]} + c == distance[u] && (parent < 0 || c < parentWeight)) {
                parent = i;
                parentWeight = c;
            }
        }
        finished[u] = 1;
        if (parent >= 0) {
            // Adds up the weights of the tree's edges, not the path lengths from the root.
            total += parentWeight;
            tree.push_back({u, parent});
            run.AcceptEdge(u, parent, StepDistancePalette);
        }
        for (int i = 0; i < n; ++i) {
            if (finished[i] || !graph.IsPresent(i) || !graph.IsAdjacent(u, i))
                continue;
            // Direction -1 seen from u is an arc from i to u, which can't be followed; the parent
            // search makes the same test with the ends swapped.
            if (digraph && graph.GetDirection(u, i) == -1)
                continue;
            const int32_t through = distance[u] + graph.GetEdge(u, i);
            if (through < distance[i])
                distance[i] = through;
        }
    }
    graph.resultList1 = std::move(tree);
    graph.SetResultKind(ResultDijkstraTree);
    graph.resultText = LoadString(870) + QLatin1Char(' ') + ResultVertexName(graph, root) + QStringLiteral("; ") +
                       LoadString(865) + QStringLiteral(" = ") + QString::number(total);
}

}  // namespace kest
