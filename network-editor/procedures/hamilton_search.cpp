#include "procedures/hamilton_search.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/reachability.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"

#include <array>

namespace zelt {

namespace {

const QString kEntryLinePrefix = QString(5, u' ');

// The network as flat adjacency for one search: targets and weights in list order, the run's
// visited flags and the remaining-points test.
class TourNet {
public:
    explicit TourNet(const GrafWithPtr &g) : n_(g.count())
    {
        for (int v = 1; v <= n_; ++v) {
            for (const sp &node : g.lists[v]) {
                const int t = node.target;
                // An undirected edge's weight is the one its lower-numbered end holds.
                const sp *owner = (!g.isDirected() && t < v) ? FindEdgeNode(g, t, v) : &node;
                adjacency_[v].push_back({t, owner ? owner->attr.weight : node.attr.weight});
            }
        }
    }

    struct Arc {
        int target;
        double weight;
    };

    int count() const { return n_; }
    const std::vector<Arc> &arcs(int v) const { return adjacency_[v]; }
    bool unvisited(int v) const { return unvisited_[v] != 0; }
    void setVisited(int v, bool visited)
    {
        unvisited_[v] = visited ? 0 : 1;
        unvisitedCount_ += visited ? -1 : 1;
    }
    void start(int source)
    {
        unvisited_.fill(0);
        for (int v = 1; v <= n_; ++v)
            unvisited_[v] = v == source ? 0 : 1;
        unvisitedCount_ = n_ - 1;
    }

    // True when every unvisited point other than t is reached from t through unvisited points.
    bool othersReachableFrom(int t)
    {
        ++stamp_;
        int top = 0;
        stack_[top++] = t;
        seen_[t] = stamp_;
        int reached = 0;
        while (top > 0) {
            const int v = stack_[--top];
            for (const Arc &arc : adjacency_[v]) {
                const int u = arc.target;
                if (unvisited_[u] && seen_[u] != stamp_) {
                    seen_[u] = stamp_;
                    stack_[top++] = u;
                    ++reached;
                }
            }
        }
        // t was seen from the start, so `reached` counts the other unvisited points only.
        return reached >= unvisitedCount_ - 1;
    }

private:
    int n_;
    std::array<std::vector<Arc>, kPointSlots> adjacency_;
    std::array<quint8, kPointSlots> unvisited_{};
    int unvisitedCount_ = 0;
    std::array<quint32, kPointSlots> seen_{};
    quint32 stamp_ = 0;
    std::array<int, kPointSlots> stack_{};
};

class SalesmanSearch {
public:
    SalesmanSearch(const GrafWithPtr &g, int source, const SearchControl &control, const TourFindObserver &observer)
        : net_(g), source_(source), pacer_(control, kTourStepsPerPump), observer_(observer)
    {
        minOut_.fill(kNoPathDistance);
        lowerBound_ = 0.0;
        for (int v = 1; v <= net_.count(); ++v) {
            for (const TourNet::Arc &arc : net_.arcs(v))
                if (arc.weight < minOut_[v])
                    minOut_[v] = arc.weight;
            lowerBound_ += minOut_[v];
        }
    }

    TourSearchResult run()
    {
        const int n = net_.count();
        if (!(source_ >= 1 && source_ <= n))
            return result_;
        net_.start(source_);
        path_.assign(1, source_);
        lengths_.assign(1, 0.0);
        step(2);
        result_.stopped = pacer_.stopped();
        return result_;
    }

private:
    double unvisitedMinOut() const
    {
        double sum = 0.0;
        for (int v = 1; v <= net_.count(); ++v)
            if (net_.unvisited(v))
                sum += minOut_[v];
        return sum;
    }

    void step(int d)
    {
        if (done_ || pacer_.stopped())
            return;
        const int n = net_.count();
        const int cur = path_.back();
        const double curLen = lengths_.back();
        for (const TourNet::Arc &arc : net_.arcs(cur)) {
            if (done_ || pacer_.stopped())
                return;
            const int t = arc.target;
            const double w = arc.weight;
            if (d == n + 1) {
                if (t == source_ && curLen + w < best_)
                    improve(curLen + w);
                continue;
            }
            if (!net_.unvisited(t) || !(curLen + w + unvisitedMinOut() < best_) || !net_.othersReachableFrom(t))
                continue;
            path_.push_back(t);
            lengths_.push_back(curLen + w);
            net_.setVisited(t, true);
            pacer_.step();
            step(d + 1);
            net_.setVisited(t, false);
            lengths_.pop_back();
            path_.pop_back();
        }
    }

    void improve(double weight)
    {
        best_ = weight;
        result_.found = true;
        result_.weight = weight;
        result_.listed = path_;
        result_.listed.push_back(source_);
        ++result_.finds;
        if (observer_)
            observer_(result_.listed, weight, result_.finds);
        if (best_ == lowerBound_)
            done_ = true;
    }

    TourNet net_;
    int source_;
    SearchPacer pacer_;
    const TourFindObserver &observer_;
    std::array<double, kPointSlots> minOut_{};
    double lowerBound_ = 0.0;
    double best_ = kNoPathDistance;
    bool done_ = false;
    std::vector<int> path_;
    std::vector<double> lengths_; // lengths_[k]: weight of the partial tour up to path_[k]
    TourSearchResult result_;
};

class HamiltonSearch {
public:
    HamiltonSearch(const GrafWithPtr &g, int source, HamiltonMode mode, const SearchControl &control,
                   const TourFindObserver &observer)
        : net_(g), source_(source), mode_(mode), pacer_(control, kTourStepsPerPump), observer_(observer)
    {
        Q_ASSERT(g.isUndirected() || g.isDirected());
    }

    TourSearchResult run()
    {
        if (!(source_ >= 1 && source_ <= net_.count()))
            return result_;
        net_.start(source_);
        path_.assign(1, source_);
        weights_.assign(1, 0.0);
        step(2);
        result_.stopped = pacer_.stopped();
        return result_;
    }

private:
    void step(int d)
    {
        if (pacer_.stopped())
            return;
        const int n = net_.count();
        const int cur = path_.back();
        for (const TourNet::Arc &arc : net_.arcs(cur)) {
            if (pacer_.stopped())
                return;
            const int t = arc.target;
            const bool closesCycle = mode_ == HamiltonMode::Cycle && d == n + 1 && t == source_;
            const bool endsPath = mode_ == HamiltonMode::Path && d == n && net_.unvisited(t);
            if (closesCycle || endsPath) {
                find(t, arc.weight);
                continue;
            }
            if (!net_.unvisited(t) || !net_.othersReachableFrom(t))
                continue;
            path_.push_back(t);
            weights_.push_back(weights_.back() + arc.weight);
            net_.setVisited(t, true);
            pacer_.step();
            step(d + 1);
            net_.setVisited(t, false);
            weights_.pop_back();
            path_.pop_back();
        }
    }

    void find(int last, double w)
    {
        result_.found = true;
        result_.listed = path_;
        result_.listed.push_back(last);
        result_.weight = weights_.back() + w;
        ++result_.finds;
        if (observer_)
            pacer_.addLines(static_cast<quint64>(observer_(result_.listed, result_.weight, result_.finds)));
    }

    TourNet net_;
    int source_;
    HamiltonMode mode_;
    SearchPacer pacer_;
    const TourFindObserver &observer_;
    std::vector<int> path_;
    std::vector<double> weights_; // weights_[k]: weight of the path up to path_[k]
    TourSearchResult result_;
};

void markTour(TResultMarks &marks, const TourSearchResult &result)
{
    ClearResultMarks(marks);
    if (!result.found)
        return;
    for (size_t k = 0; k + 1 < result.listed.size() && k + 1 < kPointSlots; ++k) {
        marks.edgeSources[k + 1] = static_cast<quint16>(result.listed[k]);
        marks.edgeTargets[k + 1] = static_cast<quint16>(result.listed[k + 1]);
    }
}

} // namespace

std::optional<QString> HamiltonCycleRefusal(const GrafWithPtr &g)
{
    const int n = g.count();
    if (n < 2)
        return kTrivialNoHamiltonCycleText;
    for (int v = 1; v <= n; ++v) {
        const TPointFlags reached = MarkReachable(g, v);
        for (int u = 1; u <= n; ++u)
            if (!reached[u])
                return kNoHamiltonCycleText;
    }
    return std::nullopt;
}

std::optional<QString> HamiltonPathRefusal(const GrafWithPtr &g)
{
    if (CountComponents(g).count != 1)
        return kNetNotConnectedText;
    return std::nullopt;
}

TourSearchResult CalcSalesmanTour(const GrafWithPtr &g, int source, const SearchControl &control,
                                  const TourFindObserver &onImprovement)
{
    return SalesmanSearch(g, source, control, onImprovement).run();
}

TourSearchResult CalcHamiltonianPaths(const GrafWithPtr &g, int source, HamiltonMode mode,
                                      const SearchControl &control, const TourFindObserver &onFind)
{
    return HamiltonSearch(g, source, mode, control, onFind).run();
}

QStringList TourFindLines(const QString &label, const QString &weightLabel, const std::vector<int> &listed,
                          double weight, quint64 counter)
{
    QStringList entries;
    for (size_t k = 0; k < listed.size(); ++k)
        entries << PadLeft(QString::number(listed[k]), 2) + (k + 1 < listed.size() ? u',' : u'.');
    QStringList lines{QString(), kIndent + QStringLiteral("Счетчик = ") + QString::number(counter),
                      kIndent + label + QStringLiteral(": ") + kIndent};
    lines << JoinEntries(entries, kTourEntriesPerLine, kEntryLinePrefix);
    lines << kIndent + weightLabel + RealToStr(4, weight);
    return lines;
}

ProcedureAnswer<TourSearchResult> SolveSalesmanProblem(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                                       const ResultSinkFactory &sinks)
{
    TourSearchResult result;
    ResultRun run(g, fileName, sinks, RunKind::Stoppable);
    if (!run.ok())
        return run.answer(result);
    const QString weightLabel = QStringLiteral("Вес цикла =  ");
    const QString label = QStringLiteral("Цикл");
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(kSalesmanTitle);
        out.AddNetHeader(g);
        out.AddLine(kIndent + QStringLiteral("Источник = ") + QString::number(g.source));
        const SearchControl control = RunSearchControl(run);
        result = CalcSalesmanTour(g, g.source, control,
                                  [&](const std::vector<int> &listed, double weight, quint64 counter) {
                                      const QStringList lines =
                                          TourFindLines(label, weightLabel, listed, weight, counter);
                                      out.AddLines(lines);
                                      return static_cast<int>(lines.size());
                                  });
        if (!result.found) {
            out.AddLine(kSalesmanNotFoundLine);
            return;
        }
        if (!result.stopped)
            out.AddLines(TourFindLines(label, weightLabel, result.listed, result.weight, result.finds));
        out.AddFooter();
        if (result.stopped)
            out.AddLine(kSalesmanStoppedLine);
    });
    markTour(marks, result);
    return run.answer(result);
}

ProcedureAnswer<TourSearchResult> FindHamiltonianPath(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                                      const ResultSinkFactory &sinks, HamiltonMode mode,
                                                      quint64 lineLimit)
{
    ClearResultMarks(marks);
    TourSearchResult result;
    ResultRun run(g, fileName, sinks, RunKind::Stoppable);
    if (!run.ok())
        return run.answer(result);
    const QString title = mode == HamiltonMode::Cycle ? kHamiltonCycleTitle : kHamiltonPathTitle;
    run.execute([&](ResultWriter &out) {
        out.BeginOutput(title);
        out.AddNetHeader(g);
        out.AddLine(QString());
        out.AddLine(kIndent + QStringLiteral("Источник = ") + QString::number(g.source));
        const SearchControl control = RunSearchControl(run, lineLimit);
        result = CalcHamiltonianPaths(g, g.source, mode, control,
                                      [&](const std::vector<int> &listed, double weight, quint64 counter) {
                                          const QStringList lines = TourFindLines(
                                              title, QStringLiteral("Текущий вес = "), listed, weight, counter);
                                          out.AddLines(lines);
                                          return static_cast<int>(lines.size());
                                      });
        if (!result.found) {
            out.AddLine(kIndent + title + QStringLiteral(" не найден"));
            return;
        }
        out.AddFooter();
        if (result.stopped)
            out.AddLine(kIndent + QStringLiteral("Процедура прервана! ") + title + QStringLiteral(" найден."));
    });
    markTour(marks, result);
    return run.answer(result);
}

} // namespace zelt
