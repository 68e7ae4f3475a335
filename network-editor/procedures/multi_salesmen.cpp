#include "procedures/multi_salesmen.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "procedures/exact_sums.h"
#include "procedures/procedure_run.h"
#include "procedures/pump_throttle.h"
#include "procedures/quick_metrics.h"
#include "procedures/result_output.h"
#include "procedures/search/explored_states.h"
#include "procedures/search/salesmen_assignment.h"
#include "procedures/search/salesmen_bound.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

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
        if (options.prune)
            completions_.prepare(arcs_, n_, starts_, closeAt_);
        remember_ = options.prune && completions_.empty() && prepareBounds();
        if (remember_) {
            assignment_ = std::make_unique<SalesmenAssignment>(arcs_, n_, starts_, closeAt_);
            assign_ = assignment_->usable() && !assignment_->symmetric();
            tree_ = std::make_unique<SalesmenBound>(arcs_, n_, starts_);
            if (!tree_->usable())
                tree_.reset();
        }
    }

    MultiSalesmenResult run()
    {
        const int k = int(starts_.size());
        for (const int s : starts_)
            if (!g_.isPoint(s))
                return result_;
        if (k == 0)
            return result_;
        if (!completions_.build([this] {
                pump_.pump();
                return !pump_.stopped();
            })) {
            result_.stopped = true;
            return result_;
        }
        free_.fill(0);
        for (int v = 1; v <= n_; ++v)
            free_[size_t(v)] = 1;
        freeCount_ = n_;
        freeSet_ = {};
        for (int v = 1; v <= n_; ++v)
            freeSet_.set(v);
        current_.assign(size_t(k), {});
        weights_.assign(size_t(k), std::vector<double>{0.0});
        for (int i = 0; i < k; ++i) {
            current_[size_t(i)].push_back(starts_[size_t(i)]);
            if (free_[size_t(starts_[size_t(i)])]) {
                free_[size_t(starts_[size_t(i)])] = 0;
                freeSet_.reset(starts_[size_t(i)]);
                --freeCount_;
            }
        }
        freeBits_ = 0;
        for (int v = 1; v <= n_; ++v)
            if (free_[size_t(v)] && completions_.bitOf(v) >= 0)
                freeBits_ |= quint32(1) << completions_.bitOf(v);
        search(starts_[0], 0);
        result_.stopped = pump_.stopped();
        return result_;
    }

private:
    using Arc = TourNet::Arc;

    // The lightest completions (Held-Karp over the points that are not starts): T[d][S][v], salesman
    // d at v with the points S still free and his cycle long enough to close, finishing his cycle and
    // those of the salesmen after him; G[d][S], the same from salesman d's start before his first
    // step. A branch entered with the total so far can improve on `best` only when the total plus
    // its completion is below it. Exactness as for the single salesman: exact sums when every weight
    // is a whole multiple of one power of two within the doubles' exact range, else a rounding
    // margin (exact_sums.h). Built only when the table stays within kMostEntries.
    class Completions {
    public:
        static constexpr size_t kMostEntries = size_t(1) << 23;

        void prepare(const std::array<std::vector<Arc>, kPointSlots> &arcs, int n, const std::vector<int> &starts,
                     int closeAt)
        {
            const int k = int(starts.size());
            bit_.fill(-1);
            if (k == 0)
                return;
            for (const int s : starts)
                if (s < 1 || s > n)
                    return;
            std::array<bool, kPointSlots> isStart{};
            for (const int s : starts)
                isStart[size_t(s)] = true;
            int m = 0;
            for (int v = 1; v <= n; ++v)
                if (!isStart[size_t(v)])
                    bit_[size_t(v)] = m++;
            double largest = 0.0;
            std::vector<double> weights;
            for (int v = 1; v <= n; ++v)
                for (const Arc &arc : arcs[size_t(v)]) {
                    if (!std::isfinite(arc.weight)) {
                        bit_.fill(-1);
                        return;
                    }
                    largest = std::max(largest, std::fabs(arc.weight));
                    weights.push_back(arc.weight);
                }
            if (m == 0 || m > 24 || size_t(k) * (size_t(1) << (m - 1)) * size_t(m) > kMostEntries) {
                bit_.fill(-1);
                return;
            }
            m_ = m;
            k_ = k;
            closeAt_ = closeAt;
            slack_ = RoundingMargin(weights, n + 2 * k, double(n + 2 * k + 2) * largest);
            between_.assign(size_t(m) * size_t(m), kNone);
            fromStart_.assign(size_t(k) * size_t(m), kNone);
            toStart_.assign(size_t(k) * size_t(m), kNone);
            for (int v = 1; v <= n; ++v)
                for (const Arc &arc : arcs[size_t(v)]) {
                    const int a = bit_[size_t(v)];
                    const int b = arc.target >= 1 && arc.target <= n ? bit_[size_t(arc.target)] : -1;
                    if (a >= 0 && b >= 0)
                        lower(between_[size_t(a) * size_t(m) + size_t(b)], arc.weight);
                    for (int d = 0; d < k; ++d) {
                        if (a < 0 && v == starts[size_t(d)] && b >= 0)
                            lower(fromStart_[size_t(d) * size_t(m) + size_t(b)], arc.weight);
                        if (a >= 0 && arc.target == starts[size_t(d)])
                            lower(toStart_[size_t(d) * size_t(m) + size_t(a)], arc.weight);
                    }
                }
        }

        bool empty() const { return m_ == 0; }
        int bitOf(int v) const { return bit_[size_t(v)]; }

        // Fills the tables, calling `pace` now and then; false when `pace` answered false. Without
        // memory for them the tables stay empty.
        template <typename Pace>
        bool build(Pace pace)
        {
            if (empty())
                return true;
            const size_t sets = size_t(1) << m_;
            try {
                rest_.assign(size_t(k_) * (sets >> 1) * size_t(m_), kNone);
                fresh_.assign(size_t(k_) * sets, kNone);
            } catch (const std::bad_alloc &) {
                // Without the tables the search only loses its cut.
                rest_ = {};
                m_ = 0;
                bit_.fill(-1);
                return true;
            }
            for (quint32 set = 0; set < sets; ++set) {
                if ((set & 0x3FF) == 0x3FF && !pace()) {
                    m_ = 0;
                    bit_.fill(-1);
                    return false;
                }
                for (int d = k_ - 1; d >= 0; --d) {
                    for (int v = 0; v < m_; ++v) {
                        if (set >> v & 1)
                            continue;
                        double least = kNone;
                        const double close = toStart_[size_t(d) * size_t(m_) + size_t(v)];
                        if (d == k_ - 1 ? set == 0 : set != 0)
                            lower(least, close + (d == k_ - 1 ? 0.0 : fresh(d + 1, set)));
                        lower(least, onward(d, v, set));
                        rest(d, set, v) = least;
                    }
                    double least = kNone;
                    for (quint32 next = set; next != 0; next &= next - 1) {
                        const int b = std::countr_zero(next);
                        const quint32 others = set & ~(quint32(1) << b);
                        const double second = closeAt_ <= 2 ? rest(d, others, b) : onward(d, b, others);
                        lower(least, fromStart_[size_t(d) * size_t(m_) + size_t(b)] + second);
                    }
                    fresh(d, set) = least;
                }
            }
            return true;
        }

        // True when salesman d at v, his cycle holding `length` points, the points `free` (as bits)
        // still free and the total so far `total`, may still reach a split lighter than best.
        bool mayImprove(double total, int d, int v, int length, quint32 free, double best) const
        {
            if (empty())
                return true;
            double completion = kNone;
            if (length <= 1)
                completion = fresh(d, free);
            else if (length < closeAt_)
                completion = onward(d, bit_[size_t(v)], free);
            else
                completion = rest(d, free, bit_[size_t(v)]);
            if (completion == kNone)
                return false;
            return total + completion - slack_ < best;
        }

    private:
        static constexpr double kNone = std::numeric_limits<double>::infinity();

        static void lower(double &slot, double value)
        {
            if (value < slot)
                slot = value;
        }

        // Salesman d at v going on to a free point first: the least over them.
        double onward(int d, int v, quint32 set) const
        {
            double least = kNone;
            const double *row = &between_[size_t(v) * size_t(m_)];
            for (quint32 next = set; next != 0; next &= next - 1) {
                const int b = std::countr_zero(next);
                lower(least, row[b] + rest(d, set & ~(quint32(1) << b), b));
            }
            return least;
        }

        // The place of (d, set, v), v not in the set: salesman d's block, v's block in it, then the set
        // without v's bit, closed up.
        size_t restIndex(int d, quint32 set, int v) const
        {
            const quint32 low = set & ((quint32(1) << v) - 1);
            const quint32 high = set >> (v + 1);
            return ((size_t(d) * size_t(m_) + size_t(v)) << (m_ - 1)) + size_t(low | (high << v));
        }
        double &rest(int d, quint32 set, int v) { return rest_[restIndex(d, set, v)]; }
        double rest(int d, quint32 set, int v) const { return rest_[restIndex(d, set, v)]; }
        double &fresh(int d, quint32 set) { return fresh_[size_t(d) * (size_t(1) << m_) + size_t(set)]; }
        double fresh(int d, quint32 set) const { return fresh_[size_t(d) * (size_t(1) << m_) + size_t(set)]; }

        int m_ = 0; // points that are not starts; 0: no table
        int k_ = 0;
        int closeAt_ = 3;
        double slack_ = 0.0;
        std::array<int, kPointSlots> bit_{};
        std::vector<double> between_;   // least arc weight between two points that are not starts
        std::vector<double> fromStart_; // per salesman: least arc weight from his start to a point
        std::vector<double> toStart_;   // per salesman: least arc weight from a point to his start
        std::vector<double> rest_;
        std::vector<double> fresh_;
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

    // The rounding margin of a bound against the totals; false when some weight is not finite or too
    // large for the bounds' sums.
    bool prepareBounds()
    {
        double largest = 0.0;
        std::vector<double> weights;
        for (int v = 1; v <= n_; ++v)
            for (const Arc &arc : arcs_[size_t(v)]) {
                if (!std::isfinite(arc.weight))
                    return false;
                largest = std::max(largest, std::fabs(arc.weight));
                weights.push_back(arc.weight);
            }
        const int k = int(starts_.size());
        assignSlack_ = RoundingMargin(weights, n_ + 2 * k, double(n_ + 2 * k + 2) * largest);
        return largest < 1e300 / double(4 * kPointSlots);
    }

    // The assignment bound of the salesmen's remainder (salesmen_assignment.h): false when no way to
    // finish is lighter than the best (or none exists).
    bool mayImproveByAssignment(int v, int d)
    {
        if (!assign_)
            return true;
        const double bound = assignment_->lowerBound(d, v, int(current_[size_t(d)].size()), freePoints_);
        if (!result_.found)
            return bound != kNoArc;
        return currentTotal() + bound - assignSlack_ < best_;
    }

    // The tree bound of the salesmen's remainder (salesmen_bound.h), tried after the assignment bound
    // (which cuts more of the branches where arcs differ from their reverse): false when no way to
    // finish is lighter than the best (or none exists).
    bool mayImproveByTree(int v, int d)
    {
        if (!tree_)
            return true;
        const bool atStart = current_[size_t(d)].size() <= 1;
        if (!result_.found)
            return tree_->lowerBound(d, v, atStart, freePoints_, kNoArc) != kNoArc;
        const double total = currentTotal();
        const double bound = tree_->lowerBound(d, v, atStart, freePoints_, best_ - total + assignSlack_);
        return total + bound - assignSlack_ < best_;
    }

    bool mayImproveByBounds(int v, int d)
    {
        if (!assign_ && !tree_)
            return true;
        freePoints_.clear();
        for (int p = 1; p <= n_; ++p)
            if (free_[size_t(p)])
                freePoints_.push_back(p);
        return mayImproveByAssignment(v, d) && mayImproveByTree(v, d);
    }

    void search(int v, int d)
    {
        if (done_ || pump_.stopped())
            return;
        if (++calls_ % kSalesmenCallsPerPump == 0)
            pump_.pump();
        std::vector<int> &cycle = current_[size_t(d)];
        // The ways on depend only on the free points, where salesman d stands and whether (or after
        // how many more points) his cycle may close.
        const ExploredStates::State state{freeSet_, v, d * 4 + std::min(int(cycle.size()), closeAt_)};
        const double total = currentTotal();
        if (hopeless() || !completions_.mayImprove(total, d, v, int(cycle.size()), freeBits_, best_)
            || (remember_ && explored_.covered(state, total, kRememberedSlack * assignSlack_)) || !mayImproveByBounds(v, d))
            return;
        const int k = int(starts_.size());
        for (const Arc &arc : arcs_[size_t(v)]) {
            if (done_ || pump_.stopped())
                return;
            const int b = arc.target;
            const double c = arc.weight;
            if (free_[size_t(b)]) {
                const quint32 bBit = completions_.bitOf(b) >= 0 ? quint32(1) << completions_.bitOf(b) : 0;
                cycle.push_back(b);
                free_[size_t(b)] = 0;
                freeSet_.reset(b);
                --freeCount_;
                freeBits_ &= ~bBit;
                weights_[size_t(d)].push_back(weights_[size_t(d)].back() + c);
                search(b, d);
                weights_[size_t(d)].pop_back();
                freeBits_ |= bBit;
                ++freeCount_;
                freeSet_.set(b);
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
        if (remember_ && !done_ && !pump_.stopped())
            explored_.explored(state, total);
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
    Completions completions_;
    quint32 freeBits_ = 0; // the free points as bits of the completion tables
    // The bounds where the completion tables are not built: the assignment bound (where some arc is
    // lighter than the arcs back) and the tree bound, with the margin of their sums.
    static constexpr double kNoArc = std::numeric_limits<double>::infinity();
    bool assign_ = false;
    double assignSlack_ = 0.0;
    std::unique_ptr<SalesmenAssignment> assignment_;
    std::unique_ptr<SalesmenBound> tree_; // the tree bound, beside the assignment bound
    // The states explored to their end and the least totals they were explored from. Each way on was
    // weighed there; the sums may round apart by the margin at each of the two totals, the way on
    // and the best held, so a state entered again is passed by only when its total is heavier by
    // that many margins (when it is not lighter, where the sums are exact).
    static constexpr double kRememberedSlack = 8.0;
    bool remember_ = false;
    ExploredStates explored_;
    PointBits freeSet_;
    std::vector<int> freePoints_;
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
