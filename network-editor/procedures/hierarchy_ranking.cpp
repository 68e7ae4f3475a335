/*
 * Scores each point of a network from its wins and losses and writes the ranking to a result
 * window. CalcHierarchyRanks only reads the network: it sums edge weights per point, derives a
 * starting rank from the share of wins, then repeatedly replaces each rank by the point's own
 * balance plus the mean rank of its opponents. HierarchyLines turns the returned ranks into text
 * without computing anything. RankHierarchyBBS joins the two, and overwrites the point weights
 * before it knows whether the window can be opened.
 */
#include "procedures/hierarchy_ranking.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

constexpr double kInitialScale = 2.50663;

struct LevelRow {
    double accuracy;
    const char16_t *text;
};
constexpr std::array<LevelRow, kHierarchyAccuracyLevels> kLevels = {{
    {0.1, u"0.1"}, {0.01, u"0.01"}, {0.001, u"0.001"}, {0.0001, u"0.0001"}, {0.00001, u"0.00001"}}};

// A level outside the table falls back to index 1, so levels 0 and 6 both give 0.01, the same as
// level 2.
const LevelRow &levelRow(int level)
{
    return kLevels[size_t(level >= 1 && level <= kHierarchyAccuracyLevels ? level - 1 : 1)];
}

std::vector<RankEntry> rankList(const std::vector<double> &values, int n)
{
    std::vector<RankEntry> list;
    for (int v = 1; v <= n; ++v)
        list.push_back({v, values[size_t(v)]});
    // The entries are pushed in point order and the sort is stable, which is what keeps equal
    // values in increasing point number.
    std::stable_sort(list.begin(), list.end(), [](const RankEntry &a, const RankEntry &b) { return a.value > b.value; });
    return list;
}

QString rankLine(const GrafWithPtr &g, const RankEntry &entry, int nameWidth, int digits)
{
    QString value = PadRight(RealToStr(4, entry.value), 10);
    // The blank stands where a negative value has its minus sign, so the digits of both kinds
    // start in the same column.
    if (!value.startsWith(u'-'))
        value.prepend(u' ');
    return kIndent + PadLeft(g.points[size_t(entry.point)].name, nameWidth) + QStringLiteral(" (")
           + PadLeft(QString::number(entry.point), digits) + QStringLiteral(") ") + value;
}

} // namespace

double HierarchyAccuracy(int level) { return levelRow(level).accuracy; }

QString HierarchyAccuracyText(int level) { return QString::fromUtf16(levelRow(level).text); }

HierarchyRanks CalcHierarchyRanks(const GrafWithPtr &g, int iterationLimit, int accuracyLevel)
{
    const int n = g.count();
    const size_t span = size_t(n + 1);
    std::vector<double> wins(span, 0.0), losses(span, 0.0), total(span, 0.0), r(span, 0.0), opp(span, 0.0);
    // Each opponent is listed once however many edges join the pair and whichever way they run, so
    // the mean below is not weighted by edges or by their weights.
    std::vector<std::vector<int>> opponents(span);
    for (int v = 1; v <= n; ++v)
        for (const sp &node : g.lists[size_t(v)]) {
            const int t = node.target;
            if (!g.isPoint(t))
                continue;
            const double w = GetEdgeValue(kEdgeWeight, v, t, g);
            wins[size_t(v)] += w;
            losses[size_t(t)] += w;
            for (const auto &[a, b] : {std::pair{v, t}, std::pair{t, v}})
                if (std::find(opponents[size_t(a)].begin(), opponents[size_t(a)].end(), b) == opponents[size_t(a)].end())
                    opponents[size_t(a)].push_back(b);
        }
    // Refreshes opp from the current r, and so has to run after every change of r and before the
    // next step reads opp. A point without opponents gets 0 instead of a division by zero.
    const auto meanOpponents = [&] {
        for (int v = 1; v <= n; ++v) {
            double sum = 0.0;
            for (const int u : opponents[size_t(v)])
                sum += r[size_t(u)];
            opp[size_t(v)] = opponents[size_t(v)].empty() ? 0.0 : sum / double(opponents[size_t(v)].size());
        }
    };
    for (int v = 1; v <= n; ++v) {
        total[size_t(v)] = wins[size_t(v)] + losses[size_t(v)];
        // Equals (wins / total - 0.5) * kInitialScale. With 3 wins and 1 loss: (6 - 4) * 2.50663 /
        // 8, about 0.627. Equal wins and losses give 0, and a zero total is kept out of the
        // division.
        r[size_t(v)] = total[size_t(v)] != 0.0
                           ? (2.0 * wins[size_t(v)] - total[size_t(v)]) * kInitialScale / (2.0 * total[size_t(v)])
                           : 0.0;
    }
    meanOpponents();
    HierarchyRanks ranks;
    ranks.initial = rankList(r, n);

    const double epsilon = HierarchyAccuracy(accuracyLevel);
    for (;;) {
        bool settled = true;
        // Ranks are built in a separate vector from the r and opp of the previous step, so the
        // order in which points are visited has no influence. A point whose total is not positive
        // keeps the 0 set here.
        std::vector<double> next(span, 0.0);
        for (int v = 1; v <= n; ++v) {
            // With 3 wins, 1 loss and opponents averaging 0.5 this gives 2 * 2 / 4 + 0.5 = 1.5.
            if (total[size_t(v)] > 0.0)
                next[size_t(v)] = 2.0 * (wins[size_t(v)] - losses[size_t(v)]) / total[size_t(v)] + opp[size_t(v)];
            if (std::fabs(r[size_t(v)] - next[size_t(v)]) > epsilon)
                settled = false;
        }
        r = next;
        meanOpponents();
        // Only unsettled steps are counted. With a limit of 2 the count reaches 3 after the third
        // unsettled step; a fourth step is still computed, then the loop ends, and the run counts
        // as exceeded even if that last step settled.
        if (settled || ranks.iterations > iterationLimit)
            break;
        ++ranks.iterations;
    }
    ranks.exceeded = ranks.iterations > iterationLimit;
    if (ranks.exceeded && n >= 1) {
        // Slot 0 belongs to no point and would drag a false 0 into the extremes, hence begin() +
        // 1. The middle is computed before the subtraction because lo and hi point into r itself.
        // Values from 1 to 5 have the middle 3 and become -2 to 2.
        const auto [lo, hi] = std::minmax_element(r.begin() + 1, r.end());
        const double middle = *lo + (*hi - *lo) / 2.0;
        for (int v = 1; v <= n; ++v)
            r[size_t(v)] -= middle;
    }
    ranks.values = r;
    ranks.final = rankList(r, n);
    return ranks;
}

QStringList HierarchyLines(const GrafWithPtr &g, const HierarchyRanks &ranks, int accuracyLevel)
{
    const int n = g.count();
    const int nameWidth = MaxNameLength(g);
    // Width of the largest point number, so that the bracketed numbers line up.
    const int digits = n <= 9 ? 1 : (n <= 99 ? 2 : 3);
    QStringList lines{kIndent + QStringLiteral("Число итераций = ") + QString::number(ranks.iterations),
                      kIndent + QStringLiteral("Точность =  ") + HierarchyAccuracyText(accuracyLevel), QString(),
                      kIndent + QStringLiteral("Начальные ранги вершин:")};
    for (const RankEntry &entry : ranks.initial)
        lines << rankLine(g, entry, nameWidth, digits);
    lines << QString() << kIndent + QStringLiteral("Финальные ранги вершин:");
    for (const RankEntry &entry : ranks.final)
        lines << rankLine(g, entry, nameWidth, digits);
    return lines;
}

ProcedureAnswer<bool> RankHierarchyBBS(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                       const ResultSinkFactory &sinks, const HierarchyOptions &options)
{
    const int n = g.count();
    const HierarchyRanks ranks = CalcHierarchyRanks(g, options.iterationLimit, options.accuracyLevel);
    // Happens before the window is requested: a refused run still leaves the new weights and the
    // modified flag in the network.
    for (int v = 1; v <= n; ++v)
        g.points[size_t(v)].weight = ranks.values[size_t(v)];
    g.header.modified = 1;
    const QString exceeded = QStringLiteral("Количество итераций превысило ") + QString::number(options.iterationLimit)
                             + QStringLiteral("\r\nПроцедура остановлена.");
    ResultRun run(g, fileName, sinks, RunKind::Short);
    if (!run.ok()) {
        ProcedureAnswer<bool> refused = run.answer(false);
        // The run did not take this warning, so it is added by hand, ahead of the run's own
        // messages.
        if (ranks.exceeded)
            refused.messages.insert(refused.messages.begin(), {MessageKind::Warning, exceeded});
        return refused;
    }
    if (ranks.exceeded)
        run.warn(exceeded);
    ClearResultMarks(marks);
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(kHierarchyTitle);
        out.AddNetHeader(g);
        out.AddLines(HierarchyLines(g, ranks, options.accuracyLevel));
        // Without points the values hold only slot 0, and the extremes taken below would have
        // nothing to refer to.
        if (n < 1) {
            out.AddFooter();
            return;
        }
        const BandColours &bands = options.colours;
        const auto [lo, hi] = std::minmax_element(ranks.values.begin() + 1, ranks.values.end());
        const double range = *hi - *lo;
        for (int v = 1; v <= n; ++v) {
            const double value = ranks.values[size_t(v)];
            Colour colour = bands.middle;
            // For values from -2 to 2 with both percentages at 25, the top band starts at 1 and
            // the bottom band ends at -1. The top is tested first, so it wins where the bands
            // overlap, and equal values throughout all get the top colour.
            if (range == 0.0 || value >= *hi - range * bands.topPercent / 100.0)
                colour = bands.top;
            else if (value <= *lo + range * bands.bottomPercent / 100.0)
                colour = bands.bottom;
            marks.pointColours[size_t(v)] = qint32(colour);
        }
        out.AddFooter();
    });
    return run.answer(true);
}

} // namespace zelt
