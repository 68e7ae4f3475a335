/*
 * Lists the cliques of a network, or its independent sets, which are searched as cliques of the
 * complement. ComputeDensityLists grows a candidate list point by point, removes sets lying inside
 * others and sorts what is left; FindDensityLists wraps it in a result window, prints the best set
 * and the rows that DensityListLines selects, and marks the best set in the drawing. One pump
 * throttle runs through search, compression and sort, so a stop ends the remaining work early
 * while a partial answer still reaches the window.
 */
#include "procedures/density_lists.h"

#include "model/network_ops.h"
#include "model/reachability.h"
#include "procedures/procedure_run.h"
#include "procedures/pump_throttle.h"
#include "procedures/result_output.h"

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

// Neighbour sets of the working graph, loops left out. For independent sets each row is
// complemented within 1..n; a point's own bit is clear before that, so the inversion sets it and
// it has to be reset. With n = 4 and point 1 joined to 2, the row {2} becomes {1, 3, 4} and then
// {3, 4}.
AdjacencySets listAdjacency(const GrafWithPtr &g, DensityMode mode)
{
    AdjacencySets adj{};
    const int n = g.count();
    for (int v = 1; v <= n; ++v) {
        for (const sp &node : g.lists[size_t(v)])
            if (g.isPoint(node.target) && node.target != v)
                adj[size_t(v)].set(node.target);
        if (mode == DensityMode::Undensity) {
            InvertSetMembers(adj[size_t(v)], n);
            adj[size_t(v)].reset(size_t(v));
        }
    }
    return adj;
}

void setPosition(ProgressGauge *gauge, int percent)
{
    if (gauge)
        gauge->setPosition(percent);
}

void setCaption(ProgressGauge *gauge, const QString &caption)
{
    if (gauge) {
        gauge->setCaption(caption);
        gauge->setPosition(0);
    }
}

constexpr int kNodesPerPump = 16;

// For each point, the nodes whose sets hold it, in list order.
using Holders = std::array<std::vector<size_t>, kPointSlots>;

// The indices in each list come out ascending because the nodes are visited in order. compress
// depends on that: its first pass breaks off at the node itself and its second walks the list
// backwards.
Holders holdersOf(const std::vector<CliqueCandidate> &nodes)
{
    Holders holders;
    for (size_t i = 0; i < nodes.size(); ++i)
        for (int p = 1; p < kPointSlots; ++p)
            if (nodes[i].set.test(size_t(p)))
                holders[size_t(p)].push_back(i);
    return holders;
}

// The holders of the member of `set` that the fewest nodes hold (a node holding set holds it too).
const std::vector<size_t> &rarestHolders(const TPointSet &set, const Holders &holders)
{
    // Entry 0 also stands for "nothing chosen yet", so the first member of the set is taken
    // whatever the length of its list. An empty set gets the empty entry 0 back, and compress then
    // finds no holder to remove it by.
    const std::vector<size_t> *rarest = &holders[0]; // no node holds point 0
    for (int p = 1; p < kPointSlots; ++p)
        if (set.test(size_t(p)) && (rarest == &holders[0] || holders[size_t(p)].size() < rarest->size()))
            rarest = &holders[size_t(p)];
    return *rarest;
}

// A removal: `node` goes, its set lying inside the set of `keep`.
struct Removal {
    // Both are positions in the node list, which keeps its length until the end of compress, so
    // they stay valid while removals are collected and applied.
    size_t keep;
    size_t node;
};

// Removes the nodes in order, each after a stop check. False when stopped.
bool removeInOrder(const std::vector<Removal> &removals, std::vector<char> &alive, PumpThrottle &pump)
{
    for (const Removal &r : removals) {
        // A stop here leaves the remaining nodes alive: the list is then less compressed, but no
        // set without a holder is lost.
        if (pump.stopped())
            return false;
        alive[r.node] = 0;
    }
    return true;
}

// Removes, for each node from the head, every later node whose set lies inside its set, then, for
// each node from the tail, every earlier one (equal sets count as inside), in that order; a stop
// ends the pass before its next removal. In the first pass a node goes by the first earlier node
// that holds its set (an earlier one that held that node would hold the set too); in the second by
// the last later one that is left.
void compress(std::vector<CliqueCandidate> &nodes, PumpThrottle &pump, ProgressGauge *gauge)
{
    const size_t count = nodes.size();
    const size_t total = qMax<size_t>(count, 1);
    std::vector<char> alive(count, 1);
    const Holders holders = holdersOf(nodes);
    std::vector<Removal> removals;
    bool stopped = false;
    // The assignment inside the condition is intended: it carries a stop found by this loop on to
    // the later steps, which are then skipped.
    for (size_t j = 0; j < count && !(stopped = pump.stopped()); ++j) {
        pump.tick(kNodesPerPump);
        // Take the sets {1,2}, {1,2,3}, {2,3} in list order. Here the third is found inside the
        // second and goes; the second pass then finds the first inside the second, leaving
        // {1,2,3}. Of two equal sets this pass removes the later one, so the earlier cannot be
        // dropped on its account afterwards.
        for (const size_t i : rarestHolders(nodes[j].set, holders)) {
            if (i >= j)
                break;
            if (LiesInside(nodes[j].set, nodes[i].set)) {
                removals.push_back(Removal{i, j});
                break;
            }
        }
        setPosition(gauge, int(j * 50 / total));
    }
    // Removals were found by the node that goes but are applied grouped by the node that stays.
    // The order shows only when a stop cuts the removal short; otherwise the same nodes go.
    std::stable_sort(removals.begin(), removals.end(),
                     [](const Removal &a, const Removal &b) { return a.keep < b.keep; });
    stopped = stopped || !removeInOrder(removals, alive, pump);
    removals.clear();
    for (size_t j = 0; j < count && !stopped && !(stopped = pump.stopped()); ++j) {
        pump.tick(kNodesPerPump);
        if (!alive[j])
            continue;
        const std::vector<size_t> &rarest = rarestHolders(nodes[j].set, holders);
        // The holder must have survived the first pass. It may itself be removed in this one, but
        // then a still later set holds it and therefore this set too, and since the positions only
        // grow, the last holder in such a chain remains.
        for (auto i = rarest.rbegin(); i != rarest.rend() && *i > j; ++i)
            if (alive[*i] && LiesInside(nodes[j].set, nodes[*i].set)) {
                removals.push_back(Removal{*i, j});
                break;
            }
        setPosition(gauge, 50 + int(j * 50 / total));
    }
    std::stable_sort(removals.begin(), removals.end(),
                     [](const Removal &a, const Removal &b) { return a.keep > b.keep; });
    if (!stopped)
        removeInOrder(removals, alive, pump);
    // Survivors move forward in place and keep their order; the write position is at most the read
    // position, so no unread node is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i)
        if (alive[i])
            nodes[kept++] = nodes[i];
    nodes.resize(kept);
}

bool meets(SizeCondition condition, int size, int target)
{
    switch (condition) {
    case SizeCondition::Equal: return size == target;
    case SizeCondition::AtLeast: return size >= target;
    case SizeCondition::AtMost: return size <= target;
    }
    return false;
}

const QString &conditionText(SizeCondition condition)
{
    static const std::array<QString, 3> texts = {QStringLiteral("    Условие : порядок множества = "),
                                                 QStringLiteral("    Условие : порядок множества >= "),
                                                 QStringLiteral("    Условие : порядок множества <= ")};
    // The condition's number less one picks the text, so the texts must stand in the order of the
    // condition values 1, 2, 3.
    return texts[size_t(int(condition) - 1)];
}

} // namespace

DensityListAnswer ComputeDensityLists(const GrafWithPtr &g, DensityMode mode, ListSortKey sortKey,
                                      const SearchControl &control, ProgressGauge *gauge)
{
    DensityListAnswer answer;
    const int n = g.count();
    if (n < 1)
        return answer;
    // As many components as points means that no two points are joined: the largest clique is a
    // single point, and the largest independent set is the whole network. The search is skipped
    // and the candidate list stays empty.
    if (CountComponents(g).count == n) {
        if (mode == DensityMode::Density) {
            answer.bestSize = 1;
            answer.bestSet.set(1);
        } else {
            answer.bestSize = n;
            InvertSetMembers(answer.bestSet, n);
        }
        return answer;
    }
    PumpThrottle pump(control);
    std::array<double, kPointSlots> weights{};
    for (int v = 1; v <= n; ++v)
        weights[size_t(v)] = g.points[size_t(v)].weight;
    const AdjacencySets adj = listAdjacency(g, mode);
    // The first candidate {1} is already a clique (or independent set) of one point, so the best
    // starts at 1: a working graph without edges still answers {1}.
    CliqueCandidates candidates(1, weights[1], 1);
    const CliqueCandidates::Rules rules{0, std::nullopt, true};
    // A stop between points leaves the best set and the candidates built from the points added so
    // far.
    for (int b = 2; b <= n && !pump.stopped(); ++b) {
        candidates.extend(b, adj, &weights, rules, pump);
        setPosition(gauge, b * 100 / n);
    }
    answer.bestSize = candidates.bestSize();
    answer.bestSet = candidates.bestSet();

    std::vector<CliqueCandidate> nodes = candidates.takeNodes();
    setCaption(gauge, kCompressingCaption);
    compress(nodes, pump, gauge);
    setCaption(gauge, QString());
    if (sortKey != ListSortKey::None && !pump.stopped()) {
        setCaption(gauge, kSortingCaption);
        // Largest first; the stable sort keeps nodes of equal size or weight in list order, so
        // sizes 2, 3, 3 become 3, 3, 2 with the two threes unswapped.
        std::stable_sort(nodes.begin(), nodes.end(), [sortKey](const CliqueCandidate &a, const CliqueCandidate &b) {
            return sortKey == ListSortKey::BySize ? a.size > b.size : a.weight > b.weight;
        });
        pump.pump();
        setPosition(gauge, 100);
        setCaption(gauge, QString());
    }
    answer.candidates = std::move(nodes);
    // Read last, so that a stop during the compression or the sort is reported as well as one
    // during the search.
    answer.stopped = pump.stopped();
    return answer;
}

QStringList DensityListLines(DensityMode mode, const DensityListAnswer &answer, int n, const DensityListOptions &options)
{
    QStringList lines{kIndent,
                      mode == DensityMode::Density
                          ? QStringLiteral("    Дополнительная информация: список клик.")
                          : QStringLiteral("    Дополнительная информация: список независимых множеств."),
                      conditionText(options.condition) + QString::number(options.targetSize)};
    int rows = 0;
    for (const CliqueCandidate &node : answer.candidates) {
        // The limit counts listed sets, not lines of text, and sets failing the size condition do
        // not use it up.
        if (rows >= options.lineLimit)
            break;
        if (!meets(options.condition, node.size, options.targetSize))
            continue;
        ++rows;
        lines << PointSetLines(node.set, n, options.sortKey == ListSortKey::ByWeight ? node.weight : kNoWeight, rows);
    }
    if (rows == 0)
        lines << QStringLiteral("    Не существует множеств, удовлетворяющих условию.");
    else if (rows >= options.lineLimit)
        lines << QStringLiteral("    Количество строк ограничено числом ") + QString::number(options.lineLimit);
    return lines;
}

ProcedureAnswer<bool> FindDensityLists(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                       const ResultSinkFactory &sinks, DensityMode mode,
                                       const DensityListOptions &options, const DensityRunOptions &runOptions)
{
    // Cleared before any refusal, so the marks of an earlier run are gone even when no window
    // opens.
    ClearResultMarks(marks);
    if (g.count() < 2)
        return RefusedAnswer(kTrivialGraphListText);
    const QString title = mode == DensityMode::Density ? QStringLiteral("Плотность ") : QStringLiteral("Неплотность ");
    ResultRun run(g, fileName, sinks, RunKind::Stoppable);
    if (!run.ok())
        return run.answer(false);
    const int n = g.count();
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(title);
        out.AddNetHeader(g);
        out.AddLine(QString());
        ShownGauge shown(runOptions.gauge);
        SearchControl control = RunSearchControl(run);
        // Only the pump is replaced; the rest of the control still comes from the run.
        if (runOptions.pump)
            control.pump = runOptions.pump;
        const DensityListAnswer answer = ComputeDensityLists(g, mode, options.sortKey, control, runOptions.gauge);
        const bool haveSet = answer.bestSet.any();
        const bool density = mode == DensityMode::Density;
        // The size is printed as the answer only after a finished search. After a stop the best
        // set is merely the largest met so far, so it gets a different heading and no value.
        if (!answer.stopped) {
            out.AddLine(kIndent + title + QStringLiteral("= ") + QString::number(answer.bestSize));
            out.AddLine(density ? QStringLiteral("    Наибольший полный подграф (клика): ")
                                : QStringLiteral("    Наибольшее независимое множество: "));
        } else if (haveSet) {
            out.AddLine(density ? QStringLiteral("    Найденная последней максимальная клика: ")
                                : QStringLiteral("    Найденное последним независимое множество: "));
        }
        if (!answer.stopped || haveSet)
            out.AddPointSet(answer.bestSet, n, kNoWeight, 0);
        out.AddLines(DensityListLines(mode, answer, n, options));
        if (answer.stopped)
            out.AddLine(kProcedureStoppedLine);
        out.AddFooter();
        // The best set is marked after a stop too. The other points keep the cleared marks from
        // the start of the procedure.
        for (int v = 1; v <= n; ++v)
            if (answer.bestSet.test(size_t(v))) {
                marks.pointColours[size_t(v)] = qint32(kMarkedSetColour);
                marks.pointClasses[size_t(v)] = kMarkedSetClass;
            }
    });
    return run.answer(true);
}

} // namespace zelt
