/*
 * Computes the critical path by ranking points topologically, taking the longest time into each
 * point forwards, then the latest time backwards. CheckCriticalPathNetwork runs the checks in a
 * fixed order, because FindSourceAndSink sets the source that the cycle search and the ranking
 * start from. CalcCriticalPath then drives the run. The stages share state through the edges:
 * calcEarlyTimes saves each job's length in decompositionValue, the path walk and late times read
 * it, and the reserves go into attr.flow for the Gantt data and ZeroReserveEdges. Decomposed edges
 * make calcEarlyTimes and CalcCriticalPathInDecomposition call each other, one network level at a
 * time.
 */
#include "procedures/critical_path.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/point_sets.h"
#include "model/reachability.h"
#include "procedures/path_lists.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"
#include "procedures/shortest_paths.h"

#include <QLocale>

#include <algorithm>

namespace zelt {

namespace {

// Start value for the maximum in calcEarlyTimes, low enough that a time coming from a ranked
// predecessor replaces it.
inline constexpr double kNoTime = -1.0E38;
// Start value for the minimum in calcLateTimes; a point with no outgoing edges that is not last in
// rank order would keep it.
inline constexpr double kNoLateTime = 1.0E38;
inline constexpr int kEventColumn = 28;
inline constexpr int kTimeColumn = 12;

QString num(int v) { return QString::number(v); }

// New has to stay the first enumerator, because FindCycleFromSource relies on zero-initialised
// states meaning "not entered yet".
enum class Visit : quint8 { New, OnPath, Finished };

// Depth-first from `v` along the lists in order; a point is entered at most once. The first edge to a
// point on the search path closes the cycle.
bool searchCycle(const GrafWithPtr &g, int v, std::array<Visit, kPointSlots> &state,
                 std::array<int, kPointSlots> &pred, CycleArray &cycle)
{
    state[v] = Visit::OnPath;
    for (const sp &node : g.lists[v]) {
        const int t = node.target;
        if (state[t] == Visit::OnPath) {
            int k = 1;
            // Walks the predecessors from v back to t. With the search path 1, 2, 3, 4 and a
            // closing edge 4->2, the entries become 4, 3, 2. A loop edge v->v gives the single
            // entry v.
            for (int p = v; k <= kMaxPoints; p = pred[p]) {
                cycle[k++] = static_cast<quint16>(p);
                if (p == t)
                    break;
            }
            return true;
        }
        if (state[t] == Visit::New) {
            pred[t] = v;
            if (searchCycle(g, t, state, pred, cycle))
                return true;
        }
    }
    // Everything reachable from v has been searched without closing a cycle, so later edges into v
    // can be passed over. Leaving it OnPath would report a false cycle where two branches merely
    // meet.
    state[v] = Visit::Finished;
    return false;
}

// Step 5: the early times in rank order, the job lengths stored as the edges' saved lengths.
void calcEarlyTimes(GrafWithPtr &g, CriticalPathTimes &times, DecompositionText &texts)
{
    const int n = g.count();
    times.early.fill(kNoTime);
    times.early[g.source] = 0.0;
    // In rank order the early times of a point's predecessors are final before the point itself is
    // handled. For jobs 1->2 of 3, 1->3 of 5 and 2->3 of 4, early[3] becomes max(0 + 5, 3 + 4) =
    // 7.
    for (const int w : times.ranks.order) {
        for (int u = 1; u <= n; ++u) {
            if (u == w)
                continue;
            sp *node = FindEdgeNode(g, u, w);
            if (!node)
                continue;
            double length = node->attr.weight;
            // A saved value of -1 means the sub-network's length is still to be worked out;
            // another value is reused below without recursing. If the sub-network does not
            // qualify, the edge's own weight stays as its length.
            if (node->attr.subGraph && node->decompositionValue == -1.0) {
                GrafWithPtr &sub = *node->attr.subGraph;
                sub.source = 1;
                sub.sink = 2;
                sub.header.name = g.header.name + QStringLiteral("->Edge(") + num(u) + u',' + num(w) + u')';
                const double h = CalcCriticalPathInDecomposition(sub, texts);
                if (h != -1.0) {
                    length = h;
                    texts.appendPiece(QStringLiteral("Critical path in Decomposition ") + sub.header.name
                                      + QStringLiteral(" has length ") + RealToStr(2, h));
                } else {
                    texts.appendPiece(QStringLiteral("Не существует критического пути in decomposition of the ")
                                      + sub.header.name);
                }
            } else if (node->attr.subGraph) {
                length = node->decompositionValue;
            }
            // The path walk, the late times, the reserves and the report all read the length from
            // here, so it is saved for plain edges too.
            node->decompositionValue = length;
            times.early[w] = std::max(times.early[w], times.early[u] + length);
        }
    }
}

// Gives 0 for a missing edge, which looks like a job of no length, so walkCriticalPath tests
// EdgeExists first.
double savedLength(const GrafWithPtr &g, int from, int to)
{
    const sp *node = FindEdgeNode(g, from, to);
    return node ? node->decompositionValue : 0.0;
}

// Step 7: back from the sink, each time to the lowest untaken u whose early time plus the job ends
// exactly at the current point's early time. The predecessor that set that time always qualifies.
std::vector<int> walkCriticalPath(const GrafWithPtr &g, const CriticalPathTimes &times)
{
    const int n = g.count();
    std::array<bool, kPointSlots> taken{};
    std::vector<int> path{g.sink};
    taken[g.sink] = true;
    int current = g.sink;
    while (current != g.source && static_cast<int>(path.size()) <= n) {
        int next = 0;
        // The exact comparison of doubles works because it repeats the very addition that set the
        // early time. With early times 0, 3, 7 and the jobs 1->3 of 5 and 2->3 of 4, point 1 fails
        // at the sink (5) and point 2 matches (7). Where several paths are equally long, only the
        // one through the lowest numbers is reported.
        for (int u = 1; u <= n && next == 0; ++u)
            if (!taken[u] && EdgeExists(g, u, current)
                && times.early[u] + savedLength(g, u, current) == times.early[current])
                next = u;
        if (next == 0)
            break;
        taken[next] = true;
        path.push_back(next);
        current = next;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Step 8: the late times from the sink back, by rank.
void calcLateTimes(const GrafWithPtr &g, CriticalPathTimes &times)
{
    times.late.fill(0.0);
    const std::vector<int> &order = times.ranks.order;
    if (order.empty())
        return;
    // In a checked network the last ranked point is the sink: any other point has an outgoing
    // edge, whose target is ranked after it. Its late time equals its early time, which gives the
    // critical path its zero reserve.
    times.late[order.back()] = times.early[order.back()];
    // Going down the ranks means the targets' late times are already set. With late[3] = 7 and
    // jobs 1->2 of 3, 1->3 of 5 and 2->3 of 4, late[2] = 3 and late[1] = min(3 - 3, 7 - 5) = 0.
    for (auto it = order.rbegin() + 1; it != order.rend(); ++it) {
        const int v = *it;
        double late = kNoLateTime;
        for (const sp &node : g.lists[v])
            late = std::min(late, qAbs(times.late[node.target] - node.decompositionValue));
        times.late[v] = late;
    }
}

QString eventLabel(const QString &name, const QStringList &numbers, int width)
{
    QStringList padded;
    for (const QString &n : numbers)
        padded << PadLeft(n, width);
    return PadLeft(name + QStringLiteral(" (") + padded.join(u',') + u')', kEventColumn);
}

QString timeColumns(std::initializer_list<double> values)
{
    QString text;
    for (const double v : values)
        text += PadLeft(RealToStr(4, qAbs(v)), kTimeColumn);
    return text;
}

// The time by which the job can slip without moving the late time of its target. A job 1->3 of 5
// with early[1] = 0 and late[3] = 7 has a reserve of 2.
double reserveOf(const CriticalPathTimes &times, int v, const sp &node)
{
    return qAbs(times.late[node.target] - (times.early[v] + node.decompositionValue));
}

} // namespace

SourceSinkSearch FindSourceAndSink(GrafWithPtr &g)
{
    SourceSinkSearch result;
    const int n = g.count();
    std::array<int, kPointSlots> in{};
    for (int v = 1; v <= n; ++v)
        for (const sp &node : g.lists[v])
            ++in[node.target];
    int sources = 0, sinks = 0;
    for (int v = 1; v <= n; ++v) {
        if (in[v] == 0) {
            ++sources;
            result.source = v;
        }
        if (g.lists[v].empty()) {
            ++sinks;
            result.sink = v;
        }
    }
    // On this return source and sink may hold the last candidates seen, so callers must go by
    // `found`. The network is left untouched.
    if (sources != 1 || sinks != 1)
        return result;
    // Without cycles, a walk from the only source must end at the only sink, so this case arises
    // only in a network that also has a cycle.
    if (!MarkReachable(g, result.source)[result.sink]) {
        result.warning = QStringLiteral("Не существует путей из Источник ") + num(result.source)
                         + QStringLiteral(" в Сток ") + num(result.sink);
        return result;
    }
    result.found = true;
    g.source = static_cast<quint16>(result.source);
    g.sink = static_cast<quint16>(result.sink);
    return result;
}

bool FindCycleFromSource(const GrafWithPtr &g, CycleArray &cycle)
{
    // The zeros left after the filled entries are how CycleEdges finds the end of the cycle.
    cycle.fill(0);
    if (!g.isPoint(g.source))
        return false;
    std::array<Visit, kPointSlots> state{};
    std::array<int, kPointSlots> pred{};
    return searchCycle(g, g.source, state, pred, cycle);
}

// Entries run against the edge directions, so each pair is turned round. The entries 4, 3, 2 give
// the edges 3->4 and 2->3, and then the closing edge 4->2.
std::vector<std::pair<int, int>> CycleEdges(const CycleArray &cycle)
{
    std::vector<std::pair<int, int>> edges;
    int last = 0;
    while (last < kMaxPoints && cycle[last + 1] != 0)
        ++last;
    for (int k = 1; k < last; ++k)
        edges.emplace_back(cycle[k + 1], cycle[k]);
    if (last > 0)
        edges.emplace_back(cycle[1], cycle[last]);
    return edges;
}

// Removes points with no unranked predecessor one at a time: ranking a point lowers the count of
// incoming edges of its targets, and a target is stacked when its count reaches 0. Points on a
// cycle away from the source, and points behind one, never get there and keep rank 0. The stack
// makes the order depth-first, one of possibly several valid orders.
EventRanks RankEvents(const GrafWithPtr &g, int source)
{
    EventRanks ranks;
    if (!g.isPoint(source))
        return ranks;
    std::array<int, kPointSlots> in{};
    for (int v = 1; v <= g.count(); ++v)
        for (const sp &node : g.lists[v])
            ++in[node.target];
    TPointStack stack;
    stack.Push(source);
    while (!stack.IsEmpty()) {
        const int v = stack.Top();
        stack.Pop();
        if (ranks.rank[v] != 0)
            continue; // a source with incoming edges reached again
        ranks.order.push_back(v);
        ranks.rank[v] = static_cast<int>(ranks.order.size());
        for (const sp &node : g.lists[v])
            if (--in[node.target] == 0)
                stack.Push(node.target);
    }
    return ranks;
}

std::optional<QString> CriticalPathRefusal(const GrafWithPtr &g)
{
    if (static_cast<int>(RankEvents(g, g.source).order.size()) != g.count())
        return kCycleApartText;
    return std::nullopt;
}

// The outcome starts as Refused, so the early returns only need to add their warnings.
CriticalPathCheck CheckCriticalPathNetwork(GrafWithPtr &g)
{
    CriticalPathCheck check;
    const SourceSinkSearch found = FindSourceAndSink(g);
    if (!found.found) {
        if (found.warning)
            check.warnings << *found.warning;
        check.warnings << kNoUniqueSourceSinkText;
        return check;
    }
    CycleArray cycle{};
    if (FindCycleFromSource(g, cycle)) {
        check.outcome = CriticalPathCheck::Outcome::CycleFound;
        check.cycleEdges = CycleEdges(cycle);
        return check;
    }
    // Catches cycles that the search from the source cannot see. With edges 1->2, 3->4, 4->3 and
    // 4->2, the source is 1 and the sink 2, but only point 1 gets a rank, so the network is
    // refused.
    if (const std::optional<QString> refusal = CriticalPathRefusal(g)) {
        check.warnings << *refusal;
        return check;
    }
    check.outcome = CriticalPathCheck::Outcome::Ready;
    return check;
}

// Meaningful only after CalcCriticalPath has written the reserves into the flows; the test is for
// exactly 0.
std::vector<std::pair<int, int>> ZeroReserveEdges(const GrafWithPtr &g)
{
    std::vector<std::pair<int, int>> edges;
    for (int v = 1; v <= g.count(); ++v)
        for (const sp &node : g.lists[v])
            if (node.attr.flow == 0.0)
                edges.emplace_back(v, node.target);
    return edges;
}

// Does not reset the edges' work values itself, so a decomposed edge with a saved length other
// than -1 keeps it. An unranked point or invalid sink gives back times with an empty path and
// length 0.
CriticalPathTimes CalcCriticalPathTimes(GrafWithPtr &g, DecompositionText &texts)
{
    CriticalPathTimes times;
    times.ranks = RankEvents(g, g.source);
    if (static_cast<int>(times.ranks.order.size()) != g.count() || !g.isPoint(g.sink))
        return times;
    calcEarlyTimes(g, times, texts);
    times.length = times.early[g.sink];
    times.path = walkCriticalPath(g, times);
    calcLateTimes(g, times);
    return times;
}

double CalcCriticalPathInDecomposition(GrafWithPtr &g, DecompositionText &texts)
{
    CycleArray cycle{};
    // The order of the tests matters: FindSourceAndSink sets the source that the later ones start
    // from. The caller recognises failure by comparing with exactly -1.
    if (!FindSourceAndSink(g).found || FindCycleFromSource(g, cycle) || g.source != 1 || g.sink != 2
        || CriticalPathRefusal(g))
        return -1.0;
    ResetEdgeWorkValues(g);
    CriticalPathTimes times;
    times.ranks = RankEvents(g, g.source);
    calcEarlyTimes(g, times, texts);
    return times.early[g.sink];
}

// Needs the saved lengths and the reserves already in the flows. With weeks as the unit, an early
// time of 2 and a length of 3 give a bar from day 14 to day 35 after the start date.
GanttData BuildGanttData(const GrafWithPtr &g, const CriticalPathTimes &times, const CriticalPathOptions &options)
{
    const int unit = std::clamp(options.unitIndex, 0, static_cast<int>(kTimeUnitFactors.size()) - 1);
    const double factor = kTimeUnitFactors[static_cast<size_t>(unit)];
    const double startDay = static_cast<double>(options.startDate.toJulianDay());
    GanttData data{.networkName = g.header.name, .unitName = TimeUnitNames[static_cast<size_t>(unit)],
                   .startDate = options.startDate, .jobs = {}};
    // The points in the order of the ranks of points 1, 2, ... read as point numbers.
    for (int p = 1; p <= g.count(); ++p) {
        // When every point is ranked the ranks are a permutation of the point numbers, so each
        // point's jobs are still taken exactly once; only the row order depends on this reading.
        const int j = times.ranks.rank[p];
        if (!g.isPoint(j))
            continue;
        for (const sp &node : g.lists[j]) {
            if (node.decompositionValue == 0.0)
                continue;
            GanttJob job;
            job.start = factor * times.early[j] + startDay;
            job.end = job.start + factor * node.decompositionValue;
            // Set before the sort below, so a bar keeps the row of its insertion while its place
            // in the list changes.
            job.row = static_cast<int>(data.jobs.size());
            job.label = node.attr.name;
            job.reserve = node.attr.flow;
            job.critical = job.reserve == 0.0;
            data.jobs.push_back(job);
        }
    }
    std::stable_sort(data.jobs.begin(), data.jobs.end(),
                     [](const GanttJob &a, const GanttJob &b) { return a.start > b.start; });
    return data;
}

QStringList CriticalPathLines(const GrafWithPtr &g, const CriticalPathTimes &times, const DecompositionText &texts,
                              const CriticalPathOptions &options)
{
    const int n = g.count();
    // Digits of the largest point number, so that numbers line up in the labels: 2 for a network
    // of 12 points.
    const int width = static_cast<int>(num(n).size());
    const int unit = std::clamp(options.unitIndex, 0, static_cast<int>(TimeUnitNames.size()) - 1);
    const QString route = num(g.source) + QStringLiteral(" в ") + num(g.sink);
    QStringList lines{
        QStringLiteral("    Дата старта проекта : ") + QLocale().toString(options.startDate, QLocale::ShortFormat),
        QStringLiteral("    Ед.изм. : ") + TimeUnitNames[static_cast<size_t>(unit)],
        QStringLiteral("    Критический путь из ") + route + QStringLiteral(" имеет длину : ")
            + RealToStr(4, times.length),
        QStringLiteral("    Критический путь из ") + route + QStringLiteral(" :")};
    lines << PathBlockLines(g, times.path, QStringLiteral("    Критический путь по именам вершин"),
                            QStringLiteral("    Критический путь по именам ребер"));
    lines << DecompositionLines(texts.text());

    lines << QString() << QStringLiteral("                    События")
          << PadLeft(QStringLiteral("                    Событие"), kEventColumn)
                 + PadLeft(QStringLiteral("    Р.Старт"), kTimeColumn) + PadLeft(QStringLiteral("    П.Старт"), kTimeColumn)
                 + PadLeft(QStringLiteral("    Резерв"), kTimeColumn);
    for (int v = 1; v <= n; ++v)
        lines << eventLabel(g.points[v].name, {num(v)}, width)
                     + timeColumns({times.early[v], times.late[v], times.late[v] - times.early[v]});

    lines << QString() << QString() << QStringLiteral("                    Работы")
          << PadLeft(QStringLiteral("                        Работа"), kEventColumn)
                 + PadLeft(QStringLiteral("      Длина"), kTimeColumn) + PadLeft(QStringLiteral("    Р.Старт"), kTimeColumn)
                 + PadLeft(QStringLiteral("    П.Старт"), kTimeColumn) + PadLeft(QStringLiteral("    Резерв"), kTimeColumn);
    // A job's late start is its target's late time less its length. For a job of 5 into a point
    // with late time 7, that is 2.
    for (int v = 1; v <= n; ++v)
        for (const sp &node : g.lists[v])
            lines << eventLabel(node.attr.name, {num(v), num(node.target)}, width)
                         + timeColumns({node.decompositionValue, times.early[v],
                                        times.late[node.target] - node.decompositionValue,
                                        reserveOf(times, v, node)});
    lines << QString();
    return lines;
}

ProcedureAnswer<CriticalPathResult> CalcCriticalPath(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                                     const ResultSinkFactory &sinks, const CriticalPathOptions &options)
{
    CriticalPathResult answer;
    // Returns with `completed` false before a result window is opened.
    if (!g.isPoint(g.source) || !g.isPoint(g.sink) || CriticalPathRefusal(g))
        return {answer, {}};
    DecompositionText texts;
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.answer(answer);
    answer.completed = run.execute([&](ResultWriter &out) {
        out.BeginOutput(kCriticalPathTitle);
        out.AddNetHeader(g);
        out.AddLine(QStringLiteral("    Источник = ") + num(g.source) + QStringLiteral("    Сток = ") + num(g.sink));
        ResetEdgeWorkValues(g);
        answer.times = CalcCriticalPathTimes(g, texts);
        answer.length = answer.times.length;
        // Must come after the times and before BuildGanttData, which reads the reserves back from
        // the flows.
        for (int v = 1; v <= g.count(); ++v)
            for (sp &node : g.lists[v])
                node.attr.flow = reserveOf(answer.times, v, node);
        out.AddLines(CriticalPathLines(g, answer.times, texts, options));
        out.AddFooter();

        ClearResultMarks(marks);
        // Mark entries count from 1, one for each path edge: the path 1, 2, 3 gives 1->2 in entry
        // 1 and 2->3 in entry 2.
        for (size_t k = 1; k < answer.times.path.size() && k <= kMaxPoints; ++k) {
            marks.edgeSources[k] = static_cast<quint16>(answer.times.path[k - 1]);
            marks.edgeTargets[k] = static_cast<quint16>(answer.times.path[k]);
        }
        RestoreEdgeWeights(g);
        if (options.ganttChart)
            answer.gantt = BuildGanttData(g, answer.times, options);
    });
    return run.answer(std::move(answer));
}

} // namespace zelt
