/*
 * Grows a spanning tree from point 1, always adding the cheapest edge that leads out of the tree,
 * then stores it in the marks and prints it with its total weight. growTree finds the edges, and
 * FindMinSpanningTree turns them into marks and text inside a ResultRun. MinSpanningTreeRefusal is
 * a separate check that FindMinSpanningTree does not call, so the caller runs it first.
 */
#include "procedures/spanning_tree.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/reachability.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"

#include <array>
#include <vector>

namespace zelt {

namespace {

// One joining step: partner was already in the tree, point is the one that joined.
struct TreeEdge {
    int partner;
    int point;
    double weight;
};

// Prim's growth with the listing's tie rule: among equal keys the highest-numbered point joins first.
std::vector<TreeEdge> growTree(const GrafWithPtr &g)
{
    const int n = g.count();
    // The cheapest edge weight seen so far from the tree to each point; partner holds the tree end
    // of that edge, 0 while there is none.
    std::array<double, kPointSlots> key;
    key.fill(kNoPathDistance);
    std::array<int, kPointSlots> partner{};
    std::array<bool, kPointSlots> inTree{};
    std::vector<TreeEdge> tree;
    if (n < 1)
        return tree;

    auto relaxFrom = [&](int v) {
        for (const sp &node : g.lists[v]) {
            const int t = node.target;
            // Strictly greater, so on equal weights the partner found earlier stays.
            if (!inTree[t] && key[t] > node.attr.weight) {
                key[t] = node.attr.weight;
                partner[t] = v;
            }
        }
    };
    inTree[1] = true;
    relaxFrom(1);
    for (int size = 1; size < n; ++size) {
        int chosen = 0;
        // Because of <=, a later point replaces an equal one: if points 2 and 3 both have key 4,
        // point 3 joins first.
        for (int v = 1; v <= n; ++v)
            if (!inTree[v] && (chosen == 0 || key[v] <= key[chosen]))
                chosen = v;
        // A point without a partner still has the key kNoPathDistance. If it is the minimum, no
        // remaining point can be reached either, so growth ends.
        if (chosen == 0 || partner[chosen] == 0)
            break;
        tree.push_back({partner[chosen], chosen, key[chosen]});
        inTree[chosen] = true;
        relaxFrom(chosen);
    }
    return tree;
}

} // namespace

std::optional<QString> MinSpanningTreeRefusal(const GrafWithPtr &g)
{
    if (g.count() <= 1 || CountEdges(g) == 0)
        return kNoSpanningTreeText;
    if (CountComponents(g).count >= 2)
        return kNotConnectedText;
    if (g.isDirected()) {
        // One component is not enough with directions: if the only edge runs from 2 to 1, growth
        // from point 1 never reaches 2.
        const TPointFlags reached = MarkReachable(g, 1);
        for (int v = 1; v <= g.count(); ++v)
            if (!reached[v])
                return kNotConnectedText;
    }
    return std::nullopt;
}

ProcedureAnswer<> FindMinSpanningTree(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                    const ResultSinkFactory &sinks)
{
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.answer(0.0);
    // Declared outside the lambda so that the sum is still there for the answer after the run.
    double weight = 0.0;
    run.execute([&](ResultWriter &out) {
        const std::vector<TreeEdge> tree = growTree(g);
        ClearResultMarks(marks);
        QStringList entries;
        for (size_t k = 0; k < tree.size(); ++k) {
            const TreeEdge &e = tree[k];
            // The marks' edge list is filled from slot 1, so tree edge 0 goes to slot 1.
            marks.edgeSources[k + 1] = static_cast<quint16>(e.partner);
            marks.edgeTargets[k + 1] = static_cast<quint16>(e.point);
            weight += e.weight;
            entries << QStringLiteral("  (") + PadLeft(QString::number(e.partner), 3) + u','
                           + PadLeft(QString::number(e.point), 3) + u')' + (k + 1 == tree.size() ? u'.' : u',');
        }
        out.BeginOutput(kMinSpanningTreeTitle);
        out.AddNetHeader(g);
        out.AddLine(QStringLiteral("    Вес минимального стягивающего дерева = ") + RealToStr(4, weight));
        out.AddLine(QStringLiteral("    Ребра минимального стягивающего дерева: "));
        out.AddLines(JoinEntries(entries, kTreeEdgesPerLine));
        out.AddFooter();
    });
    return run.answer(weight);
}

} // namespace zelt
