/*
 * Fills a graph from pasted text and returns 0 or a failure code. One routine builds a whole new
 * graph from a flat list of numbers, two put edges on the vertices already present, and two pass
 * the text to a builder function supplied in joins. PasteGraph and PasteEdgeWeights check all the
 * numbers they use before they touch the graph, so a refusal leaves it unchanged; the others may
 * return a failure with the graph already altered. After a change the old results are cleared, so
 * that none outlives the edges it was computed from.
 */
#include "graph/graph_paste.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "framework/shared_helpers.h"
#include "framework/text_helpers.h"
#include "graph/graph_builders.h"

namespace kest {

namespace {

std::vector<long double> readNumbers(const QString &text, size_t limit)
{
    std::vector<long double> numbers(limit);
    // ParseReals fills the buffer and returns how many numbers it found, so the vector shrinks to
    // those and its size can be checked by the callers.
    numbers.resize(static_cast<size_t>(ParseReals(text, numbers)));
    return numbers;
}

int truncated(long double x)
{
    // Converting an out-of-range value to int is undefined, so it is held at the limit. The
    // negated test also catches NaN, which compares false and gives 2147483647.
    if (!(std::fabs(x) < 2147483647.0L))
        return x < 0 ? -2147483647 : 2147483647;
    return static_cast<int>(x);
}

// code: the builder's answer, or 2 when the program has no such builder.
int pasteByBuilder(GraphModel &graph, int code, TRealPoint halfSizes, bool labelDegrees)
{
    // A builder that failed may leave a half-made graph, so it is replaced by a circle of 0
    // vertices and the code is passed on.
    if (code != 0) {
        MakeCircle(graph, halfSizes, 0, CircleCycle);
        return code;
    }
    graph.UpdateDegrees();
    if (labelDegrees)
        graph.SetLabelStyle(-1, TextDegree);
    return 0;
}

}  // namespace

int PasteGraph(GraphModel &graph, const QString &text, TRealPoint halfSizes)
{
    const int cap = graph.Capacity();
    // Room for four counts, two coordinates per vertex and four numbers per edge (two ends,
    // weight, direction) with every pair joined: a capacity of 50 gives 4900 + 100 + 4 = 5004.
    const std::vector<long double> x = readNumbers(text, static_cast<size_t>(2 * (cap - 1) * cap + 2 * cap + 4));
    const size_t total = x.size();
    const int base = graph.options.numberFromZero ? 0 : 1;
    if (total > 0 && x[0] < 0)
        return PasteCodeNegative;
    const int n = total > 0 ? truncated(x[0]) : 0;
    if (n == 0)
        return PasteCodeNoData;
    // The coordinates must be complete before anything after them is read; n = 3 needs 7 numbers.
    if (total < static_cast<size_t>(2) * n + 1)
        return PasteCodeVertexCount;
    if (n > cap)
        return PasteCodeTooMany;
    size_t pos = static_cast<size_t>(2) * n + 1;

    struct Edge {
        int u;
        int v;
        int weight = 0;
        int direction = 0;
    };
    std::vector<Edge> edges;
    // A count k of a block after pos: 14 negative, 6 above limit, 105 when the block is incomplete.
    const auto blockCount = [&](int limit, int width, int &count) {
        if (x[pos] < 0)
            return PasteCodeNegative;
        count = truncated(x[pos]);
        if (count > limit)
            return PasteCodeBadData;
        // Callers make sure pos is below total, so the subtraction cannot wrap. Only a complete
        // block moves pos past its count.
        if (total - pos - 1 < static_cast<size_t>(width) * count)
            return PasteCodeShort;
        ++pos;
        return 0;
    };
    bool weightsShown = false;
    bool directed = false;
    if (pos < total) {
        int m = 0;
        if (const int code = blockCount(2147483647, 2, m); code != 0)
            return code;
        for (int e = 0; e < m; ++e, pos += 2) {
            const int u = truncated(x[pos]) - base;
            const int v = truncated(x[pos + 1]) - base;
            if (u < 0 || u >= n || v < 0 || v >= n || u == v)
                return PasteCodeBadData;   // a loop has no place in the matrix
            edges.push_back(Edge{u, v});
        }
        if (pos < total) {
            int k = 0;
            // There may be fewer weights than edges but not more; edges without one keep 0. The
            // directions below follow the same rule.
            if (const int code = blockCount(m, 1, k); code != 0)
                return code;
            for (int e = 0; e < k; ++e, ++pos) {
                // The sign is tested before truncation, because -0.5 would otherwise pass as 0.
                if (x[pos] < 0 || truncated(x[pos]) > MaxPastedWeight)
                    return PasteCodeBadData;
                edges[static_cast<size_t>(e)].weight = truncated(x[pos]);
                weightsShown = weightsShown || edges[static_cast<size_t>(e)].weight > 0;
            }
            if (pos < total) {
                int d = 0;
                if (const int code = blockCount(m, 1, d); code != 0)
                    return code;
                for (int e = 0; e < d; ++e, ++pos) {
                    const int c = truncated(x[pos]);
                    if (c < -1 || c > 2)
                        return PasteCodeBadData;
                    edges[static_cast<size_t>(e)].direction = c;
                    directed = directed || c != 0;
                }
            }
        }
    }
    // All checks are done, so the old graph may now go. The circle supplies the n vertices, and
    // the loop after it gives them the pasted positions.
    MakeCircle(graph, halfSizes, n, CirclePoints);
    for (int i = 0; i < n; ++i)
        graph.coordinates[static_cast<size_t>(i)] = TRealPoint{x[static_cast<size_t>(1 + 2 * i)], x[static_cast<size_t>(2 + 2 * i)]};
    for (const Edge &e : edges) {
        graph.SetEdge(e.u, e.v, static_cast<int16_t>(e.weight));
        graph.SetDirection(e.u, e.v, e.direction);
    }
    graph.options.showEdgeWeights = weightsShown;
    graph.options.digraph = directed;
    graph.UpdateDegrees();
    graph.ClearResults(true);
    return 0;
}

int PasteAdjacencyLists(GraphModel &graph, const QString &text)
{
    // The edges go before the text is checked, and groups joined before a bad one stay joined.
    graph.ClearEdges();
    const int base = graph.options.numberFromZero ? 0 : 1;
    int code = 0;
    QStringView rest(text);
    while (code == 0) {
        const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
        // A group counts only when closed by a semicolon; text after the last one is ignored.
        if (semicolon < 0)
            break;
        const QString group = rest.left(semicolon).toString();
        rest = rest.mid(semicolon + 1);
        std::vector<long double> n(static_cast<size_t>(std::max<int>(graph.vertexCount, 1)));
        const int count = ParseReals(group, n);
        if (count < 2)
            continue;
        std::vector<int> groupSlots;
        for (int k = 0; k < count; ++k) {
            const int s = truncated(n[static_cast<size_t>(k)]) - base;
            if (s < 0 || s >= graph.vertexCount || !graph.IsPresent(s)) {
                code = PasteCodeBadData;
                break;
            }
            // The whole group is collected before any edge is set. Numbered from 1, "1 2 3;" joins
            // slot 0 to slots 1 and 2.
            groupSlots.push_back(s);
        }
        if (code != 0)
            break;
        for (size_t k = 1; k < groupSlots.size(); ++k)
            if (groupSlots[k] != groupSlots[0])
                graph.SetEdge(groupSlots[0], groupSlots[k], 0);
    }
    graph.ClearResults(true);
    graph.options.showEdgeWeights = false;
    graph.options.showVertexValues = false;
    graph.UpdateDegrees();
    return code;
}

int PasteEdgeWeights(GraphModel &graph, const QString &text)
{
    const std::vector<int> v = graph.ListPresentVertices();
    const size_t n = v.size();
    // One weight for each pair: 5 vertices need 10. Any numbers beyond that are ignored.
    const size_t need = n * (n - (n > 0 ? 1 : 0)) / 2;
    const std::vector<long double> x = readNumbers(text, need + 1);
    if (x.size() < need)
        return PasteCodeShort;
    std::vector<int16_t> weights;
    for (size_t k = 0; k < need; ++k) {
        // The sign is dropped, so -7 is stored as 7.
        const long long w = std::llabs(static_cast<long long>(RoundToInt(x[k])));
        if (w > MaxPastedWeight)
            return PasteCodeBadData;
        weights.push_back(static_cast<int16_t>(w));
    }
    // The weights run through the pairs row by row: for 4 vertices 0-1, 0-2, 0-3, 1-2, 1-3, 2-3,
    // counted among the present vertices and not by slot.
    size_t k = 0;
    for (size_t lo = 0; lo < n; ++lo)
        for (size_t hi = lo + 1; hi < n; ++hi)
            graph.SetEdge(v[hi], v[lo], weights[k++]);
    graph.ClearResults(true);
    graph.options.showEdgeWeights = true;
    graph.UpdateDegrees();
    return 0;
}

int PasteDegrees(GraphModel &graph, const QString &text, TRealPoint halfSizes, const BuilderJoins &joins)
{
    // Without a builder the code is 2, which pasteByBuilder treats like any other failure.
    const int built = joins.buildFromDegrees
                          ? joins.buildFromDegrees(graph, halfSizes, text, graph.options.connectedFromDegrees)
                          : 2;
    const int code = pasteByBuilder(graph, built, halfSizes, true);
    graph.ClearResults(false);
    return code;
}

int PasteLCF(GraphModel &graph, const QString &text, TRealPoint halfSizes, const BuilderJoins &joins)
{
    const int built = joins.buildFromLCF ? joins.buildFromLCF(graph, halfSizes, text) : 2;
    const int code = pasteByBuilder(graph, built, halfSizes, false);
    graph.ClearResults(true);
    graph.options.showEdgeWeights = false;
    graph.options.showVertexValues = false;
    return code;
}

}  // namespace kest
