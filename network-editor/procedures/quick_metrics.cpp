/*
 * Calculates the basic measures of a network and its cut points or bridges, and turns them into
 * report lines and result marks. Both procedures clear the marks, open a short run and, in its
 * body, write the title and network header, calculate, format the lines and add the footer.
 * Calculation and formatting are separate functions that need no window; the record passed between
 * them is also the procedure's answer. LowLinkSearch does the cut search by recursion from each
 * point not yet reached and gathers its finds in one list, which run() reads backwards.
 */
#include "procedures/quick_metrics.h"

#include "model/number_text.h"
#include "model/point_sets.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"

#include <array>
#include <functional>

namespace zelt {

namespace {

const QString kNotDefinedUndirected = QStringLiteral(" Не определен (только для неориентированных графов)");
const QString kNotDefinedConnected = QStringLiteral(" Не определен (только для связных графов)");

QString numbersRow(const QString &label, int from, int to, const std::function<int(int)> &value)
{
    QString line = label;
    for (int v = from; v <= to; ++v)
        line += PadLeft(QString::number(value(v)), 5);
    return line;
}

// Entries d(k) for every degree d from `first` held by k > 0 points.
QStringList degreeCountLines(const std::array<int, kPointSlots> &degrees, int n, int first)
{
    // Index d holds the number of points of degree d, hence n + 1 places. A degree outside 0..n is
    // not counted, which keeps the index in range. Degrees 2, 1, 1 give the counts 0, 2, 1, 0 and
    // so the entries 1(2) and 2(1), each padded to eight characters.
    std::vector<int> counts(static_cast<size_t>(n + 1), 0);
    for (int v = 1; v <= n; ++v)
        if (degrees[v] >= 0 && degrees[v] <= n)
            ++counts[degrees[v]];
    QStringList entries;
    for (int d = first; d <= n; ++d)
        if (counts[d] > 0)
            entries << PadLeft(QString::number(d) + u'(' + QString::number(counts[d]) + u')', 8);
    return JoinEntries(entries, kDegreeCountsPerLine);
}

// Sets colour and class number together, so that the two marks of a point agree.
void paint(TResultMarks &marks, int v, int colourClass)
{
    marks.pointColours[v] = static_cast<qint32>(BasicColors16[colourClass]);
    marks.pointClasses[v] = static_cast<quint16>(colourClass);
}

// Numbers the points in visiting order (num_) and keeps in low_ the smallest number found for a
// point: its own, that of an earlier point met over a non-tree edge, or the low_ of a child.
// Comparing a child's low_ with its parent's number shows whether the child's subtree has another
// way round. The recursion goes one level deeper with each tree edge, so a long chain of points
// nests as deep as it is long.
class LowLinkSearch {
public:
    LowLinkSearch(const GrafWithPtr &g, CutMode mode) : g_(g), mode_(mode) {}

    CutSearchResult run()
    {
        for (int a = 1; a <= g_.count(); ++a) {
            if (visited_[a])
                continue;
            root_ = a;
            rootChildren_ = 0;
            visit(a, a);
            // The root has nothing above it, so the test in visit() cannot judge it; it is a cut
            // point when the search had to set out from it more than once. In the triangle 1-2-3
            // the first child already reaches the third point, so the count stays 1; in the path
            // 2-1-3 point 1 gets two children and is listed.
            if (mode_ == CutMode::CutPoints && rootChildren_ > 1 && !isCut_[a]) {
                isCut_[a] = 1;
                pushed_.push_back(a);
            }
        }
        CutSearchResult result;
        if (mode_ == CutMode::CutPoints) {
            result.cutPoints.assign(pushed_.rbegin(), pushed_.rend());
        } else {
            // Bridges lie in pushed_ as pairs, v before e, so stepping back by two from the end
            // yields e first. The path 1-2-3 pushes 2, 3, 1, 2 and comes out as (2,1), (3,2).
            for (size_t k = pushed_.size(); k >= 2; k -= 2)
                result.bridges.emplace_back(pushed_[k - 1], pushed_[k - 2]);
        }
        return result;
    }

private:
    void visit(int v, int from)
    {
        visited_[v] = 1;
        num_[v] = counter_++;
        low_[v] = num_[v];
        for (const sp &node : g_.lists[v]) {
            const int e = node.target;
            if (!visited_[e]) {
                if (v == root_)
                    ++rootChildren_;
                visit(e, v);
                // low_[e] is final only once the recursive call has returned, so it can be merged
                // and tested no earlier than here.
                low_[v] = qMin(low_[v], low_[e]);
                if (mode_ == CutMode::CutPoints) {
                    // Nothing found below e leads above v, so e hangs on v alone; a way back that
                    // ends at v itself (equality) does not help. isCut_ keeps v from being listed
                    // again for a second such child.
                    if (low_[e] >= num_[v] && v != root_ && !isCut_[v]) {
                        isCut_[v] = 1;
                        pushed_.push_back(v);
                    }
                } else if (low_[e] >= num_[v] && low_[e] == num_[e]) {
                    // low_[e] still equal to num_[e] means that no edge from e's subtree reaches v
                    // or anything before it. The first half of the condition then holds too, since
                    // e is numbered after v.
                    pushed_.push_back(v);
                    pushed_.push_back(e);
                }
            } else if (e != from && num_[e] < num_[v]) {
                // The way back to the parent is excluded, or it would pull low_ down to the
                // parent's number and hide every bridge. The number of e is taken, not its low_:
                // that could lead on through e to points above it, and e would be missed as a cut
                // point.
                low_[v] = qMin(low_[v], num_[e]);
            }
        }
    }

    const GrafWithPtr &g_;
    CutMode mode_;
    std::array<quint8, kPointSlots> visited_{};
    std::array<quint8, kPointSlots> isCut_{};
    std::array<int, kPointSlots> num_{};
    std::array<int, kPointSlots> low_{};
    // Runs on from one root to the next, so no two points share a number.
    int counter_ = 1;
    int root_ = 0;
    int rootChildren_ = 0;
    std::vector<int> pushed_;
};

} // namespace

QuickMetrics CalcQuickMetricsData(const GrafWithPtr &g)
{
    QuickMetrics metrics;
    metrics.components = CountComponents(g).count;
    // Without a radius, radiusDiameter stays as initialised, so its readers must ask hasRadius
    // first.
    metrics.hasRadius = metrics.components == 1 && g.isUndirected();
    if (metrics.hasRadius)
        metrics.radiusDiameter = CalcRadiusDiameter(g);
    metrics.degrees = ComputeDegrees(g);
    return metrics;
}

QStringList QuickMetricsLines(const GrafWithPtr &g, const QuickMetrics &metrics)
{
    const int n = g.count();
    const bool undirected = g.isUndirected();
    const std::array<int, kPointSlots> &in = metrics.degrees.in;
    const std::array<int, kPointSlots> &out = metrics.degrees.out;
    QStringList lines{kIndent + QStringLiteral("Число компонент связности : ") + QString::number(metrics.components)};
    const QString radiusLabel = QStringLiteral("      Радиус : ");
    const QString diameterLabel = QStringLiteral("     Диаметр : ");
    if (metrics.hasRadius) {
        const RadiusDiameter &rd = metrics.radiusDiameter;
        lines << radiusLabel + QString::number(rd.radius) << diameterLabel + QString::number(rd.diameter);
        if (rd.radius == rd.diameter) {
            lines << QStringLiteral("    Радиус равен диаметру - вершины окрашены в зеленый цвет");
        } else {
            lines << QStringLiteral("    Центральные вершины - окрашены в зеленый цвет")
                  << QStringLiteral("    Окраинные вершины   - окрашены в красный цвет");
        }
    } else {
        // One component without a radius can only mean a directed network. With any other count
        // the connectivity reason is given, even if the network is directed as well.
        const QString &why = metrics.components == 1 ? kNotDefinedUndirected : kNotDefinedConnected;
        lines << radiusLabel + why << diameterLabel + why;
    }
    lines << kIndent;

    if (undirected && n >= 1) {
        // Each degree is compared with that of point 1, which the test for n >= 1 guarantees to
        // exist; a single point counts as regular.
        bool regular = true;
        for (int v = 2; v <= n; ++v)
            regular = regular && in[v] == in[1];
        lines << (regular ? QStringLiteral("    Граф является регулярным. Deg(G) = ") + QString::number(in[1])
                          : QStringLiteral("    Граф не является регулярным."));
        lines << kIndent;
    }

    lines << QStringLiteral("    Степени вершин:");
    // With n = 23 the blocks are 1..10, 11..20 and 21..23. Only a full block is followed by a
    // blank line of its own.
    for (int from = 1; from <= n; from += kDegreeTableBlock) {
        const int to = qMin(from + kDegreeTableBlock - 1, n);
        const auto number = [](int v) { return v; };
        if (undirected) {
            lines << numbersRow(QStringLiteral("    Вершина "), from, to, number)
                  << numbersRow(QStringLiteral("    Степень "), from, to, [&](int v) { return in[v]; });
        } else {
            lines << numbersRow(QStringLiteral("    Вершина    "), from, to, number)
                  << numbersRow(QStringLiteral("    Степень Захода "), from, to, [&](int v) { return in[v]; })
                  << numbersRow(QStringLiteral("    Степень Исхода "), from, to, [&](int v) { return out[v]; });
        }
        if (to - from + 1 == kDegreeTableBlock)
            lines << QStringLiteral(" ");
    }

    lines << QStringLiteral(" ") << QStringLiteral("    Отсортированные степени:");
    if (g.isDirected())
        lines << QStringLiteral("    Отсортированные полустепени захода");
    lines << degreeCountLines(in, n, 0);
    if (g.isDirected()) {
        lines << QStringLiteral("    Отсортированные полустепени исхода");
        // Counting starts at degree 1 here, so points without outgoing edges get no entry, whereas
        // the list above includes degree 0.
        lines << degreeCountLines(out, n, 1);
    }
    return lines;
}

void MarkCentreAndPeriphery(const GrafWithPtr &g, const QuickMetrics &metrics, TResultMarks &marks)
{
    if (!metrics.hasRadius)
        return;
    const RadiusDiameter &rd = metrics.radiusDiameter;
    for (int v = 1; v <= g.count(); ++v) {
        // When radius and diameter are equal, every point is central and peripheral at once; the
        // second condition then leaves them all to lime.
        if (rd.eccentricities[v] == rd.diameter && rd.radius != rd.diameter)
            paint(marks, v, kRedClass);
        if (rd.eccentricities[v] == rd.radius)
            paint(marks, v, kLimeClass);
    }
}

ProcedureAnswer<QuickMetrics> CalcQuickMetrics(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                               const ResultSinkFactory &sinks)
{
    // Cleared before the run is opened, so a refused run also leaves no old marks behind.
    ClearResultMarks(marks);
    QuickMetrics metrics;
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.answer(metrics);
    // The body fills metrics by reference, so the answer carries them even if memory runs out
    // while the lines are written. The marks come last and are then not set.
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(kQuickMetricsTitle);
        out.AddNetHeader(g);
        metrics = CalcQuickMetricsData(g);
        out.AddLines(QuickMetricsLines(g, metrics));
        out.AddFooter();
        MarkCentreAndPeriphery(g, metrics, marks);
    });
    return run.answer(metrics);
}

std::optional<QString> TrivialNetworkRefusal(const GrafWithPtr &g)
{
    // The edges are counted only when there are at least two points.
    if (g.count() <= 1 || CountEdges(g) == 0)
        return kTrivialNetworkText;
    return std::nullopt;
}

CutSearchResult CalcCutPointsOrBridges(const GrafWithPtr &g, CutMode mode) { return LowLinkSearch(g, mode).run(); }

QStringList CutPointsOrBridgesLines(CutMode mode, const CutSearchResult &result)
{
    const QString &title = mode == CutMode::Bridges ? kBridgesTitle : kCutPointsTitle;
    QStringList lines;
    // A search fills just one of the two lists, so the sum is the count for either mode.
    const int found = result.found();
    if (found == 0) {
        lines << kIndent + title + QStringLiteral(" не найдены.");
    } else {
        QStringList entries;
        if (mode == CutMode::CutPoints) {
            for (size_t k = 0; k < result.cutPoints.size(); ++k)
                entries << PadLeft(QString::number(result.cutPoints[k]), 2)
                                   + (k + 1 < result.cutPoints.size() ? u',' : u'.');
        } else {
            for (size_t k = 0; k < result.bridges.size(); ++k)
                entries << u'(' + PadLeft(QString::number(result.bridges[k].first), 2) + u','
                                   + PadLeft(QString::number(result.bridges[k].second), 2) + u')'
                                   + (k + 1 < result.bridges.size() ? u',' : u'.');
        }
        lines << kIndent + title + u':';
        lines << JoinEntries(entries, mode == CutMode::CutPoints ? kCutPointsPerLine : kBridgesPerLine);
    }
    lines << kIndent + QStringLiteral("Счетчик = ") + QString::number(found);
    return lines;
}

ProcedureAnswer<CutSearchResult> FindCutPointsOrBridges(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                                        const ResultSinkFactory &sinks, CutMode mode)
{
    ClearResultMarks(marks);
    CutSearchResult result;
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok())
        return run.answer(result);
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(mode == CutMode::Bridges ? kBridgesTitle : kCutPointsTitle);
        out.AddNetHeader(g);
        result = CalcCutPointsOrBridges(g, mode);
        out.AddLines(CutPointsOrBridgesLines(mode, result));
        out.AddFooter();
    });
    // Edge slots are filled from 1, bridge k going to slot k + 1, and the bound keeps the writes
    // inside the arrays. No test of the mode is needed, because the list of the other mode is
    // empty. As this runs after execute(), finds are marked even if writing their lines ran out of
    // memory.
    for (size_t k = 0; k < result.bridges.size() && k + 1 < kPointSlots; ++k) {
        marks.edgeSources[k + 1] = static_cast<quint16>(result.bridges[k].first);
        marks.edgeTargets[k + 1] = static_cast<quint16>(result.bridges[k].second);
    }
    for (const int v : result.cutPoints)
        paint(marks, v, kRedClass);
    return run.answer(result);
}

} // namespace zelt
