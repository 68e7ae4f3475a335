#pragma once
// Maximal flow as it was written before the augmenting-path search walked the neighbours of a point
// (every search scanned all pairs of an n x n matrix, and the flows went back to the edges and into
// the listing through FindEdgeNode and SetEdgeValue pair by pair). Kept word for word so that the
// tests can hold the present routine to the same flows, texts and augmentations.

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/point_sets.h"
#include "procedures/max_flow.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"
#include "procedures/shortest_paths.h"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>
#include <vector>

namespace zelt::test::former {

namespace {


enum class Step : quint8 { Forward, Backward };

// How close to a residual a push counts as using it up, relative to the edge's capacity.
inline constexpr double kSaturationTolerance = 1e-9;

bool usesUp(double d, double residual, double capacity)
{
    return d >= residual - kSaturationTolerance * qAbs(capacity);
}

// Capacities and flows on flat (n + 1) x (n + 1) arrays. Directed: flow(i, j) is the flow of arc
// i->j. Undirected: flow(i, j) is the signed net flow from i to j, so flow(j, i) = -flow(i, j).
class FlowNetwork {
public:
    explicit FlowNetwork(const GrafWithPtr &g)
        : n_(g.count()), directed_(g.isDirected()), size_(static_cast<size_t>(n_ + 1)),
          exists_(size_ * size_, 0), cap_(size_ * size_, 0.0), flow_(size_ * size_, 0.0)
    {
        for (int i = 1; i <= n_; ++i) {
            for (const sp &node : g.lists[i]) {
                const int j = node.target;
                if (directed_) {
                    set(exists_, i, j, 1);
                    set(cap_, i, j, node.attr.weight);
                } else if (!at(exists_, i, j) || i < j) {
                    // The node at the lower-numbered end holds the edge's attributes.
                    set(exists_, i, j, 1);
                    set(exists_, j, i, 1);
                    set(cap_, i, j, node.attr.weight);
                    set(cap_, j, i, node.attr.weight);
                }
            }
        }
    }

    int count() const { return n_; }
    bool directed() const { return directed_; }
    bool exists(int i, int j) const { return at(exists_, i, j) != 0; }
    double capacity(int i, int j) const { return at(cap_, i, j); }
    double flow(int i, int j) const { return at(flow_, i, j); }

    // Which residual takes the search from b to i, if any: forward first, then backward (directed).
    std::optional<Step> usable(int b, int i) const
    {
        if (exists(b, i) && capacity(b, i) > flow(b, i))
            return Step::Forward;
        if (directed_ && exists(i, b) && flow(i, b) > 0.0)
            return Step::Backward;
        return std::nullopt;
    }

    double residual(int b, int i, Step step) const
    {
        return step == Step::Forward ? capacity(b, i) - flow(b, i) : flow(i, b);
    }

    // Pushes d from b to i over the residual of the step. A push that uses up the residual (to within
    // rounding of the capacity, so 0.3 - 0.1 against 0.2 counts) lands exactly on the capacity, or on
    // 0 backward: a saturated edge compares equal to its capacity and carries no residue.
    void push(int b, int i, Step step, double d)
    {
        if (step == Step::Backward) {
            const double f = flow(i, b);
            set(flow_, i, b, usesUp(d, f, capacity(i, b)) ? 0.0 : qMax(0.0, f - d));
            return;
        }
        const double c = capacity(b, i);
        const double r = c - flow(b, i);
        const double f = usesUp(d, r, c) ? c : qMin(c, flow(b, i) + d);
        set(flow_, b, i, f);
        if (!directed_)
            set(flow_, i, b, -f);
    }

private:
    template <typename T>
    T at(const std::vector<T> &v, int i, int j) const
    {
        return v[static_cast<size_t>(i) * size_ + static_cast<size_t>(j)];
    }
    template <typename T>
    void set(std::vector<T> &v, int i, int j, std::type_identity_t<T> value)
    {
        v[static_cast<size_t>(i) * size_ + static_cast<size_t>(j)] = value;
    }

    int n_;
    bool directed_;
    size_t size_;
    std::vector<quint8> exists_;
    std::vector<double> cap_;
    std::vector<double> flow_;
};

struct AugmentingPath {
    std::vector<int> points; // source .. sink
    std::vector<Step> steps; // steps[k] takes points[k] to points[k + 1]
};

// Breadth-first over the residuals, the points tried in increasing number.
std::optional<AugmentingPath> findAugmentingPath(const FlowNetwork &net, int source, int sink)
{
    const int n = net.count();
    std::array<int, kPointSlots> pred{};
    std::array<Step, kPointSlots> stepTo{};
    std::array<bool, kPointSlots> visited{};
    TPointQueue queue;
    queue.Enqueue(source);
    visited[source] = true;
    while (!queue.IsEmpty() && !visited[sink]) {
        const int b = queue.Front();
        queue.Dequeue();
        for (int i = 1; i <= n; ++i) {
            if (i == b || visited[i])
                continue;
            if (const std::optional<Step> step = net.usable(b, i)) {
                visited[i] = true;
                pred[i] = b;
                stepTo[i] = *step;
                queue.Enqueue(i);
            }
        }
    }
    if (!visited[sink])
        return std::nullopt;
    AugmentingPath path;
    for (int v = sink; v != source; v = pred[v]) {
        path.points.push_back(v);
        path.steps.push_back(stepTo[v]);
    }
    path.points.push_back(source);
    std::reverse(path.points.begin(), path.points.end());
    std::reverse(path.steps.begin(), path.steps.end());
    return path;
}

QString flowEntry(int i, int j, double f)
{
    return QStringLiteral("  Поток(") + PadLeft(QString::number(i), 2) + u',' + PadLeft(QString::number(j), 2)
           + QStringLiteral(")= ") + PadRight(RealToStr(4, f) + u';', kFlowEntryWidth);
}

const QStringList kFlowLegend = {
    QStringLiteral("    Красные ребра : Поток  равен пропускной способности ребра"),
    QStringLiteral("    Синие   ребра : Поток  не меньше половины пропускной способности"),
    QStringLiteral("    Зеленые ребра : Поток  не больше половины пропускной способности"),
    QStringLiteral("    Серые   ребра : Поток  равен нулю"),
};

} // namespace

inline MaxFlowResult CalcMaximalFlow(GrafWithPtr &g, int source, int sink,
                                     std::optional<int> augmentationLimit = std::nullopt)
{
    ResetEdgeWorkValues(g);
    MaxFlowResult result{.flows = RealMatrixTMP(g.count())};
    if (!g.isPoint(source) || !g.isPoint(sink) || source == sink)
        return result;

    FlowNetwork net(g);
    while (std::optional<AugmentingPath> path = findAugmentingPath(net, source, sink)) {
        if (augmentationLimit && result.augmentations >= *augmentationLimit) {
            result.complete = false;
            break;
        }
        double d = std::numeric_limits<double>::infinity();
        for (size_t k = 0; k < path->steps.size(); ++k)
            d = qMin(d, net.residual(path->points[k], path->points[k + 1], path->steps[k]));
        for (size_t k = 0; k < path->steps.size(); ++k)
            net.push(path->points[k], path->points[k + 1], path->steps[k], d);
        ++result.augmentations;
    }

    const int n = net.count();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            result.flows(i, j) = net.flow(i, j);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (i == j || !net.exists(i, j) || (!net.directed() && i > j))
                continue;
            const double f = net.directed() ? net.flow(i, j) : qAbs(net.flow(i, j));
            // Each node of the pair that exists gets it (one node in a directed network, both undirected).
            if (EdgeExists(g, i, j))
                SetEdgeValue(kEdgeFlow, i, j, f, g);
            if (!net.directed() && EdgeExists(g, j, i))
                SetEdgeValue(kEdgeFlow, j, i, f, g);
        }
    }
    for (int i = 1; i <= n; ++i)
        if (i != source && net.exists(source, i))
            result.value += net.flow(source, i);
    return result;
}

inline ProcedureAnswer<> FindMaximalFlow(GrafWithPtr &g, const QString &fileName, const ResultSinkFactory &sinks)
{
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.answer(0.0);
    double value = 0.0;
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(kMaxFlowTitle);
        out.AddNetHeader(g);
        out.AddLine(QStringLiteral("    Источник = ") + QString::number(g.source) + QStringLiteral("    Сток = ")
                    + QString::number(g.sink));
        out.AddLine(QStringLiteral("    Максимальный поток равен"));
        value = former::CalcMaximalFlow(g, g.source, g.sink).value;
        out.AddLine(kIndent + RealToStr(4, value));
        out.AddLine(QStringLiteral("    Величины Потоки по ребрам:"));

        QStringList entries;
        const bool directed = g.isDirected();
        for (int i = 1; i <= g.count(); ++i) {
            for (int j = directed ? 1 : i + 1; j <= g.count(); ++j) {
                if (i == j)
                    continue;
                const sp *node = FindEdgeNode(g, i, j);
                if (!node && !directed)
                    node = FindEdgeNode(g, j, i);
                if (!node)
                    continue;
                const double f = node->attr.flow;
                if (f != 0.0)
                    entries << flowEntry(i, j, f);
            }
        }
        out.AddLines(JoinEntries(entries, kFlowEntriesPerLine));
        out.AddLines(kFlowLegend);
        out.AddFooter();
    });
    return run.answer(value);
}

} // namespace zelt::test::former
