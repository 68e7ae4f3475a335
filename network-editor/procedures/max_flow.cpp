#include "procedures/max_flow.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"
#include "procedures/shortest_paths.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <vector>

namespace zelt {

namespace {

inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kGreen = 0x008000;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kSilver = 0xC0C0C0;

enum class Step : quint8 { Forward, Backward };

// Sets of points 0..127, one bit each.
using PointBits = std::array<quint64, 2>;

void setBit(PointBits &bits, int p) { bits[static_cast<size_t>(p) / 64] |= quint64{1} << (p % 64); }
void putBit(PointBits &bits, int p, bool on)
{
    const quint64 bit = quint64{1} << (p % 64);
    quint64 &word = bits[static_cast<size_t>(p) / 64];
    word = on ? word | bit : word & ~bit;
}

// How close to a residual a push counts as using it up, relative to the edge's capacity.
inline constexpr double kSaturationTolerance = 1e-9;

bool usesUp(double d, double residual, double capacity)
{
    return d >= residual - kSaturationTolerance * qAbs(capacity);
}

// The arcs of the flow: one for each ordered pair of points that an adjacency node joins (both
// directions of an undirected edge), found by pair through a small index and by point through a
// neighbour bit set, so that a search walks the lists' neighbours instead of every pair; and for
// each point the set of points a step can reach from it now (kept up to date by every push).
// Directed: an arc's flow is the flow of i->j. Undirected: it is the signed net flow from i to j and
// the opposite arc holds its negative.
class FlowNetwork {
public:
    struct Arc {
        double capacity = 0.0;
        double flow = 0.0;
        sp *firstNode = nullptr; // the node From->To that FindEdgeNode finds, nullptr when none
        int opposite = -1;       // undirected: the arc j->i
        quint8 from = 0;
        quint8 to = 0;
    };

    explicit FlowNetwork(GrafWithPtr &g)
        : n_(g.count()), directed_(g.isDirected()), size_(static_cast<size_t>(n_ + 1)), arcAt_(size_ * size_, 0)
    {
        size_t nodes = 0;
        for (int i = 1; i <= n_; ++i)
            nodes += g.lists[i].size();
        arcs_.reserve(directed_ ? nodes : 2 * nodes);
        for (int i = 1; i <= n_; ++i) {
            for (sp &node : g.lists[i]) {
                const int j = node.target;
                if (j == i || !g.isPoint(j))
                    continue;
                const bool known = arcIndex(i, j) >= 0;
                const int a = addArc(i, j);
                if (directed_) {
                    arcs_[static_cast<size_t>(a)].capacity = node.attr.weight;
                } else {
                    const int b = addArc(j, i);
                    arcs_[static_cast<size_t>(a)].opposite = b;
                    arcs_[static_cast<size_t>(b)].opposite = a;
                    // The node at the lower-numbered end holds the edge's attributes.
                    if (!known || i < j)
                        arcs_[static_cast<size_t>(a)].capacity = arcs_[static_cast<size_t>(b)].capacity =
                            node.attr.weight;
                }
                Arc &arc = arcs_[static_cast<size_t>(a)];
                if (!arc.firstNode)
                    arc.firstNode = &node;
            }
        }
        for (const Arc &arc : arcs_)
            updateSteps(arc);
    }

    int count() const { return n_; }
    bool directed() const { return directed_; }
    std::vector<Arc> &arcs() { return arcs_; }
    const std::vector<Arc> &arcs() const { return arcs_; }
    // The arc i->j, or -1.
    int arcIndex(int i, int j) const { return int(arcAt_[static_cast<size_t>(i) * size_ + static_cast<size_t>(j)]) - 1; }
    // The points an arc joins to p either way, as bits 0..127.
    const PointBits &neighbours(int p) const { return neighbours_[static_cast<size_t>(p)]; }
    // The points i for which usable(p, i) holds.
    const PointBits &reachableInOneStep(int p) const { return steps_[static_cast<size_t>(p)]; }

    // Which residual takes the search from b to i, if any: forward first, then backward (directed);
    // the arc it runs on in `arc`.
    std::optional<Step> usable(int b, int i, int &arc) const
    {
        arc = arcIndex(b, i);
        if (arc >= 0 && arcs_[static_cast<size_t>(arc)].capacity > arcs_[static_cast<size_t>(arc)].flow)
            return Step::Forward;
        if (directed_) {
            arc = arcIndex(i, b);
            if (arc >= 0 && arcs_[static_cast<size_t>(arc)].flow > 0.0)
                return Step::Backward;
        }
        return std::nullopt;
    }

    double residual(int arc, Step step) const
    {
        const Arc &a = arcs_[static_cast<size_t>(arc)];
        return step == Step::Forward ? a.capacity - a.flow : a.flow;
    }

    // Pushes d over the residual of the step. A push that uses up the residual (to within rounding of
    // the capacity, so 0.3 - 0.1 against 0.2 counts) lands exactly on the capacity, or on 0 backward:
    // a saturated edge compares equal to its capacity and carries no residue.
    void push(int arc, Step step, double d)
    {
        Arc &a = arcs_[static_cast<size_t>(arc)];
        if (step == Step::Backward) {
            const double f = a.flow;
            a.flow = usesUp(d, f, a.capacity) ? 0.0 : qMax(0.0, f - d);
            updateSteps(a);
            return;
        }
        const double c = a.capacity;
        const double r = c - a.flow;
        const double f = usesUp(d, r, c) ? c : qMin(c, a.flow + d);
        a.flow = f;
        if (!directed_)
            arcs_[static_cast<size_t>(a.opposite)].flow = -f;
        updateSteps(a);
    }

private:
    // The steps between the two ends of an arc after its flow (or its opposite's) changed.
    void updateSteps(const Arc &a)
    {
        int unused = -1;
        putBit(steps_[static_cast<size_t>(a.from)], a.to, usable(a.from, a.to, unused).has_value());
        putBit(steps_[static_cast<size_t>(a.to)], a.from, usable(a.to, a.from, unused).has_value());
    }

    int addArc(int i, int j)
    {
        quint16 &cell = arcAt_[static_cast<size_t>(i) * size_ + static_cast<size_t>(j)];
        if (cell == 0) {
            arcs_.push_back({.from = static_cast<quint8>(i), .to = static_cast<quint8>(j)});
            cell = static_cast<quint16>(arcs_.size());
            setBit(neighbours_[static_cast<size_t>(i)], j);
            setBit(neighbours_[static_cast<size_t>(j)], i);
        }
        return cell - 1;
    }

    int n_;
    bool directed_;
    size_t size_;
    std::vector<quint16> arcAt_; // arc index + 1 by pair, 0 for none
    std::vector<Arc> arcs_;
    std::array<PointBits, kPointSlots> neighbours_{};
    std::array<PointBits, kPointSlots> steps_{};
};

struct AugmentingPath {
    std::vector<int> arcs;   // from the source to the sink
    std::vector<Step> steps; // steps[k] runs over arcs[k]
};

// Breadth-first over the residuals, the points a step reaches tried in increasing number.
std::optional<AugmentingPath> findAugmentingPath(const FlowNetwork &net, int source, int sink)
{
    std::array<int, kPointSlots> pred{};
    PointBits visited{};
    std::array<int, kPointSlots> queue{};
    int head = 0;
    int tail = 0;
    queue[tail++] = source;
    setBit(visited, source);
    bool reached = false;
    while (head < tail && !reached) {
        const int b = queue[head++];
        const PointBits &next = net.reachableInOneStep(b);
        for (size_t w = 0; w < next.size() && !reached; ++w) {
            for (quint64 bits = next[w] & ~visited[w]; bits != 0 && !reached; bits &= bits - 1) {
                const int i = static_cast<int>(w * 64) + std::countr_zero(bits);
                setBit(visited, i);
                pred[i] = b;
                queue[tail++] = i;
                reached = i == sink;
            }
        }
    }
    if (!reached)
        return std::nullopt;
    AugmentingPath path;
    for (int v = sink; v != source; v = pred[v]) {
        int arc = -1;
        path.steps.push_back(*net.usable(pred[v], v, arc));
        path.arcs.push_back(arc);
    }
    std::reverse(path.arcs.begin(), path.arcs.end());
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

MaxFlowResult CalcMaximalFlow(GrafWithPtr &g, int source, int sink, std::optional<int> augmentationLimit)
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
            d = qMin(d, net.residual(path->arcs[k], path->steps[k]));
        for (size_t k = 0; k < path->steps.size(); ++k)
            net.push(path->arcs[k], path->steps[k], d);
        ++result.augmentations;
    }

    // Each node of the pair that exists gets the flow (one node in a directed network, both undirected).
    for (const FlowNetwork::Arc &arc : net.arcs()) {
        result.flows(arc.from, arc.to) = arc.flow;
        if (net.directed()) {
            if (arc.firstNode)
                arc.firstNode->attr.flow = arc.flow;
        } else if (arc.from < arc.to) {
            const double f = qAbs(arc.flow);
            for (sp *node : {arc.firstNode, net.arcs()[static_cast<size_t>(arc.opposite)].firstNode})
                if (node)
                    node->attr.flow = f;
        }
    }
    const PointBits &fromSource = net.neighbours(source);
    for (size_t w = 0; w < fromSource.size(); ++w) {
        for (quint64 bits = fromSource[w]; bits != 0; bits &= bits - 1) {
            const int arc = net.arcIndex(source, static_cast<int>(w * 64) + std::countr_zero(bits));
            if (arc >= 0)
                result.value += net.arcs()[static_cast<size_t>(arc)].flow;
        }
    }
    return result;
}

ProcedureAnswer<> FindMaximalFlow(GrafWithPtr &g, const QString &fileName, const ResultSinkFactory &sinks)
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
        const MaxFlowResult flow = CalcMaximalFlow(g, g.source, g.sink);
        value = flow.value;
        out.AddLine(kIndent + RealToStr(4, value));
        out.AddLine(QStringLiteral("    Величины Потоки по ребрам:"));

        // The flow of every edge as its nodes now hold it: arc i->j (directed), or pair i < j with
        // the magnitude of its net flow (undirected); no edge, no flow.
        QStringList entries;
        const bool directed = g.isDirected();
        for (int i = 1; i <= g.count(); ++i) {
            for (int j = directed ? 1 : i + 1; j <= g.count(); ++j) {
                const double f = directed ? flow.flows(i, j) : qAbs(flow.flows(i, j));
                if (i != j && f != 0.0)
                    entries << flowEntry(i, j, f);
            }
        }
        out.AddLines(JoinEntries(entries, kFlowEntriesPerLine));
        out.AddLines(kFlowLegend);
        out.AddFooter();
    });
    return run.answer(value);
}

std::optional<Colour> FlowLoadColour(double w, double f)
{
    if (w == 0.0)
        return std::nullopt;
    if (f == w)
        return kRed;
    if (w > f && f >= w / 2)
        return kBlue;
    if (f > 0.0 && f < w / 2)
        return kGreen;
    if (f == 0.0)
        return kSilver;
    return std::nullopt;
}

} // namespace zelt
