#include "procedures/multi_salesmen.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "procedures/procedure_run.h"
#include "procedures/pump_throttle.h"
#include "procedures/quick_metrics.h"
#include "procedures/result_output.h"

#include <array>

namespace zelt {

namespace {

constexpr double kNoTotal = 2.0E38;

class SalesmenSearch {
public:
    SalesmenSearch(const GrafWithPtr &g, const SalesmenSearchOptions &options, const SearchControl &control,
                   const SalesmenObserver &observer)
        : g_(g), n_(g.count()), starts_(options.starts), pump_(control), observer_(observer)
    {
        bool negative = false;
        for (int v = 1; v <= n_; ++v) {
            minOut_[size_t(v)] = kNoTotal;
            for (const sp &node : g.lists[size_t(v)]) {
                if (!g.isPoint(node.target))
                    continue;
                const double w = GetEdgeValue(kEdgeWeight, v, node.target, g);
                arcs_[size_t(v)].push_back({node.target, w});
                minOut_[size_t(v)] = qMin(minOut_[size_t(v)], w);
                negative = negative || w < 0.0;
            }
            lowerBound_ += minOut_[size_t(v)];
        }
        prune_ = options.prune && !negative;
        closeAt_ = g.header.kindCode == kDirectedKindCode ? 2 : 3;
    }

    MultiSalesmenResult run()
    {
        const int k = int(starts_.size());
        for (const int s : starts_)
            if (!g_.isPoint(s))
                return result_;
        if (k == 0)
            return result_;
        free_.fill(0);
        for (int v = 1; v <= n_; ++v)
            free_[size_t(v)] = 1;
        freeCount_ = n_;
        current_.assign(size_t(k), {});
        weights_.assign(size_t(k), std::vector<double>{0.0});
        for (int i = 0; i < k; ++i) {
            current_[size_t(i)].push_back(starts_[size_t(i)]);
            if (free_[size_t(starts_[size_t(i)])]) {
                free_[size_t(starts_[size_t(i)])] = 0;
                --freeCount_;
            }
        }
        search(starts_[0], 0);
        result_.stopped = pump_.stopped();
        return result_;
    }

private:
    struct Arc {
        int target;
        double weight;
    };

    double currentTotal() const
    {
        double sum = 0.0;
        for (const std::vector<double> &prefix : weights_)
            sum += prefix.back();
        return sum;
    }

    bool hopeless() const
    {
        if (!prune_ || !result_.found)
            return false;
        double bound = currentTotal();
        for (int v = 1; v <= n_; ++v)
            if (free_[size_t(v)])
                bound += minOut_[size_t(v)];
        return !(bound < best_);
    }

    void search(int v, int d)
    {
        if (done_ || pump_.stopped())
            return;
        if (++calls_ % kSalesmenCallsPerPump == 0)
            pump_.pump();
        if (hopeless())
            return;
        const int k = int(starts_.size());
        std::vector<int> &cycle = current_[size_t(d)];
        for (const Arc &arc : arcs_[size_t(v)]) {
            if (done_ || pump_.stopped())
                return;
            const int b = arc.target;
            const double c = arc.weight;
            if (free_[size_t(b)]) {
                cycle.push_back(b);
                free_[size_t(b)] = 0;
                --freeCount_;
                weights_[size_t(d)].push_back(weights_[size_t(d)].back() + c);
                search(b, d);
                weights_[size_t(d)].pop_back();
                ++freeCount_;
                free_[size_t(b)] = 1;
                cycle.pop_back();
                continue;
            }
            if (b != starts_[size_t(d)] || int(cycle.size()) < closeAt_)
                continue;
            if (d == k - 1) {
                if (freeCount_ != 0 || !(currentTotal() + c < best_))
                    continue;
                weights_[size_t(d)].push_back(weights_[size_t(d)].back() + c);
                cycle.push_back(b);
                improve();
                cycle.pop_back();
                weights_[size_t(d)].pop_back();
                if (best_ == lowerBound_)
                    done_ = true;
            } else if (freeCount_ > 0) {
                cycle.push_back(b);
                weights_[size_t(d)].push_back(weights_[size_t(d)].back() + c);
                search(starts_[size_t(d + 1)], d + 1);
                weights_[size_t(d)].pop_back();
                cycle.pop_back();
            }
        }
    }

    void improve()
    {
        best_ = currentTotal();
        result_.found = true;
        result_.total = best_;
        ++result_.improvements;
        result_.cycles.clear();
        for (size_t i = 0; i < starts_.size(); ++i)
            result_.cycles.push_back({starts_[i], current_[i], weights_[i].back()});
        if (observer_)
            observer_(result_);
    }

    const GrafWithPtr &g_;
    int n_;
    std::vector<int> starts_;
    PumpThrottle pump_;
    const SalesmenObserver &observer_;
    std::array<std::vector<Arc>, kPointSlots> arcs_;
    std::array<double, kPointSlots> minOut_{};
    std::array<quint8, kPointSlots> free_{};
    int freeCount_ = 0;
    double lowerBound_ = 0.0;
    double best_ = kNoTotal;
    bool prune_ = false;
    bool done_ = false;
    int closeAt_ = 3;
    quint64 calls_ = 0;
    std::vector<std::vector<int>> current_;
    std::vector<std::vector<double>> weights_; // per salesman: the weight of his cycle up to each point
    MultiSalesmenResult result_;
};

} // namespace

std::optional<QString> MultiSalesmenRefusal(const GrafWithPtr &g)
{
    if (g.count() < 2)
        return kTrivialNetworkText;
    return std::nullopt;
}

int MaxSalesmen(int n) { return qBound(kMinSalesmen, n, kMaxSalesmen); }

MultiSalesmenResult CalcMultiSalesmen(const GrafWithPtr &g, const SalesmenSearchOptions &options,
                                      const SearchControl &control, const SalesmenObserver &onImprovement)
{
    return SalesmenSearch(g, options, control, onImprovement).run();
}

QStringList MultiSalesmenLines(const GrafWithPtr &g, const MultiSalesmenResult &best)
{
    QStringList lines{QString(), kIndent + QStringLiteral("Счетчик = ") + QString::number(best.improvements),
                      QString(), kIndent + QStringLiteral("Кратчайшие пути для всех коммивояжеров: ")};
    for (size_t i = 0; i < best.cycles.size(); ++i) {
        const SalesmanCycle &s = best.cycles[i];
        lines << kIndent + QStringLiteral("Коммивояжер: ") + QString::number(i + 1)
              << kIndent + QStringLiteral("Имя стартовой вершины: ") + g.points[size_t(s.start)].name
              << kIndent + QStringLiteral("Номер стартовой вершины: ") + QString::number(s.start)
              << kIndent + QStringLiteral("Цикл: ");
        std::array<quint16, kPointSlots> points{};
        const int length = qMin(int(s.cycle.size()), kMaxPoints);
        for (int k = 0; k < length; ++k)
            points[size_t(k + 1)] = quint16(s.cycle[size_t(k)]);
        lines << PointListLines(points, length);
        lines << kIndent + QStringLiteral("Вес цикла =  ") + RealToStr(4, s.weight) << QString();
    }
    lines << kIndent + QStringLiteral("Вес всех циклов = ") + RealToStr(4, best.total);
    return lines;
}

ProcedureAnswer<MultiSalesmenResult> SolveMultiSalesmenProblem(GrafWithPtr &g, TResultMarks &marks,
                                                               const QString &fileName, const ResultSinkFactory &sinks,
                                                               const MultiSalesmenRunOptions &options)
{
    MultiSalesmenResult result;
    ResultRun run(g, fileName, sinks, RunKind::Stoppable);
    if (!run.ok())
        return run.answer(result);
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(kMultiSalesmenTitle);
        out.AddNetHeader(g);
        SearchControl control = RunSearchControl(run);
        if (options.pump)
            control.pump = options.pump;
        result = CalcMultiSalesmen(g, SalesmenSearchOptions{options.starts, options.prune}, control,
                                   [&](const MultiSalesmenResult &best) {
                                       if (!ResultRun::stopRequested())
                                           out.AddLines(MultiSalesmenLines(g, best));
                                       out.AddSeparator();
                                   });
        out.AddLine(QStringLiteral("    Финальный результат (последние найденные циклы мин. суммарного веса): "));
        out.AddSeparator();
        const bool stopped = ResultRun::stopRequested();
        if (result.found && !stopped)
            out.AddLines(MultiSalesmenLines(g, result));
        if (stopped)
            out.AddLine(result.found ? QStringLiteral("    Процедура прервана! Цикл найден.")
                                     : QStringLiteral("    Процедура прервана! Цикл не найден"));
        if (!result.found && !stopped) {
            out.AddLine(QStringLiteral("    Цикл в задаче коммивояжеране найден"));
            out.AddLine(QStringLiteral("    Процедура завершена. Цикл не найден"));
        }
        out.AddFooter();
    });
    ClearResultMarks(marks);
    if (result.found) {
        for (const SalesmanCycle &s : result.cycles)
            marks.pointColours[size_t(s.start)] = qint32(BasicColors16[9]);
        int k = 1;
        for (const SalesmanCycle &s : result.cycles)
            for (size_t p = 0; p + 1 < s.cycle.size() && k <= kMaxPoints; ++p, ++k) {
                marks.edgeSources[size_t(k)] = quint16(s.cycle[p]);
                marks.edgeTargets[size_t(k)] = quint16(s.cycle[p + 1]);
            }
    }
    return run.answer(result);
}

} // namespace zelt
