/*
 * Searches a network depth first from a source point, either for the lightest closed tour or for
 * Hamiltonian cycles or paths, and writes the finds as blocks of text. Both search classes follow
 * one pattern: step() extends a partial path by an arc, marks the point visited, recurses and then
 * undoes the change, while pruning tests cut branches that cannot finish. A find passes through an
 * observer to the procedures at the end, which print it and afterwards copy the final result into
 * the marks. The path, its weights and the visited marks describe one state and must change
 * together. The procedures here do not call the refusal checks.
 */
#include "procedures/hamilton_search.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/reachability.h"
#include "procedures/exact_sums.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"
#include "procedures/search/completion_table.h"
#include "procedures/search/path_bound.h"
#include "procedures/search/remainder_shape.h"
#include "procedures/search/side_parity.h"
#include "procedures/search/tour_net.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <new>

namespace zelt {

namespace {

const QString kEntryLinePrefix = QString(5, u' ');
// Both the answer of the path bound when nothing completes the tour and the limit passed to it
// while no tour is held.
constexpr double kNoCompletion = std::numeric_limits<double>::infinity();


// Branch and bound: best_ starts at kNoPathDistance and only falls, and a branch is followed only
// while its bound stays below it. An object serves one run, since run() does not reset best_,
// done_ or result_.
class SalesmanSearch {
public:
    SalesmanSearch(const GrafWithPtr &g, int source, const SearchControl &control, const TourFindObserver &observer)
        : net_(g), source_(source), pacer_(control, kTourStepsPerPump), observer_(observer), completions_(net_, source),
          shape_(net_), sides_(net_), paths_(net_)
    {
        // A point without outgoing arcs keeps kNoPathDistance, the starting value of best_, so
        // with non-negative weights the bound test in step() fails as long as that point is
        // unvisited.
        minOut_.fill(kNoPathDistance);
        lowerBound_ = 0.0;
        double largest = 0.0;
        std::vector<double> weights;
        for (int v = 1; v <= net_.count(); ++v) {
            for (const TourNet::Arc &arc : net_.arcs(v)) {
                if (arc.weight < minOut_[v])
                    minOut_[v] = arc.weight;
                largest = std::max(largest, std::fabs(arc.weight));
                weights.push_back(arc.weight);
            }
            // A tour leaves every point exactly once, so the sum of the lightest outgoing arcs is
            // a floor for every tour. With minima 2, 3 and 1 no tour weighs less than 6.
            lowerBound_ += minOut_[v];
        }
        // A tour adds one arc per point; n + 1 times the largest absolute weight therefore covers
        // the absolute value of its partial sums, negative weights included.
        slack_ = RoundingMargin(weights, net_.count(), double(net_.count() + 1) * largest);
    }

    // A source outside 1..n gives the empty result, neither found nor stopped.
    TourSearchResult run()
    {
        const int n = net_.count();
        if (!(source_ >= 1 && source_ <= n))
            return result_;
        // The pacer is stepped during the build too, so a long build can be interrupted. A false
        // answer is reported as a stop, not as a missing tour.
        if (!completions_.build([this] { return !pacer_.step(); })) {
            result_.stopped = true;
            return result_;
        }
        net_.start(source_);
        unvisitedBits_ = 0;
        // The source gets no bit because it is on the path from the start. bitOf() is asked only
        // when the table is built; otherwise the mask stays 0.
        for (int v = 1; v <= n; ++v)
            if (v != source_ && !completions_.empty())
                unvisitedBits_ |= quint32(1) << completions_.bitOf(v);
        path_.assign(1, source_);
        lengths_.assign(1, 0.0);
        // The argument d of step() is the place the next point takes, so the path holds d - 1
        // points. The source has place 1, hence the start at 2.
        if (sides_.wholeAllows(source_, true))
            step(2);
        result_.stopped = pacer_.stopped();
        return result_;
    }

private:
    // Summed afresh on each call from the visited marks. step() calls it before t is marked, so
    // the arc that will leave t is counted.
    double unvisitedMinOut() const
    {
        double sum = 0.0;
        for (int v = 1; v <= net_.count(); ++v)
            if (net_.unvisited(v))
                sum += minOut_[v];
        return sum;
    }

    // False when no tour completes the partial one (at cur, of weight curLen) or every one weighs at
    // least the best held; judged only where the completion table is not built.
    bool mayImproveHere(int cur, double curLen)
    {
        if (!completions_.empty() || !paths_.usable())
            return true;
        inner_.clear();
        for (int v = 1; v <= net_.count(); ++v)
            if (net_.unvisited(v))
                inner_.push_back(v);
        // With no point left only the closing arc remains, and step() tests its weight itself.
        if (inner_.empty())
            return true;
        // Before the first tour there is no weight to beat, so a branch is dropped only when no
        // completion exists at all.
        if (!result_.found)
            return paths_.lowerBound(cur, inner_, source_, kNoCompletion) != kNoCompletion;
        // The limit is the completion weight at which the test below starts to fail. With best_
        // 20, curLen 12 and slack_ 0 it is 8: a bound of 8 gives 20 < 20 and drops the branch, a
        // bound of 7 keeps it.
        const double completion = paths_.lowerBound(cur, inner_, source_, best_ - curLen + slack_);
        return curLen + completion - slack_ < best_;
    }

    void step(int d)
    {
        if (done_ || pacer_.stopped())
            return;
        const int n = net_.count();
        // These are copies on purpose of the loop: push_back below may move the vectors' storage,
        // and a reference to back() would then dangle.
        const int cur = path_.back();
        const double curLen = lengths_.back();
        if (!mayImproveHere(cur, curLen))
            return;
        for (const TourNet::Arc &arc : net_.arcs(cur)) {
            // Asked again for every arc because the recursion below may have found an unbeatable
            // tour or met a stop.
            if (done_ || pacer_.stopped())
                return;
            const int t = arc.target;
            const double w = arc.weight;
            // All n points are on the path, so only an arc back to the source counts. For n = 4
            // this is d = 5. The strict comparison means a tour that merely equals the best is not
            // reported.
            if (d == n + 1) {
                if (t == source_ && curLen + w < best_)
                    improve(curLen + w);
                continue;
            }
            // These tests need t still unvisited: its lightest outgoing arc belongs to the sum and
            // its bit is still in the mask. With curLen 5, w 3 and minima adding up to 5 the bound
            // is 13, so the step is skipped when best_ is 13 and passes this test when it is 14.
            if (!net_.unvisited(t) || !(curLen + w + unvisitedMinOut() < best_)
                || !completions_.mayImprove(curLen, w, t, unvisitedBits_, best_) || !net_.othersReachableFrom(t))
                continue;
            // Without a table the bit is 0, which turns the clearing and setting of the mask below
            // into no-ops.
            const quint32 tBit = completions_.empty() ? 0 : quint32(1) << completions_.bitOf(t);
            path_.push_back(t);
            lengths_.push_back(curLen + w);
            net_.setVisited(t, true);
            unvisitedBits_ &= ~tBit;
            pacer_.step();
            // The shape is judged after t is marked, so it sees the points left beyond t. With a
            // table built this test is skipped.
            if (!completions_.empty() || shape_.mayComplete(t, source_, true))
                step(d + 1);
            // Everything changed for t is restored before the next arc of cur is tried, even after
            // a stop, since the recursion returns normally.
            unvisitedBits_ |= tBit;
            net_.setVisited(t, false);
            lengths_.pop_back();
            path_.pop_back();
        }
    }

    // Called only with a weight below best_. path_ holds all n points here and stays untouched;
    // the source is appended to the copy, giving n + 1 entries.
    void improve(double weight)
    {
        best_ = weight;
        result_.found = true;
        result_.weight = weight;
        result_.listed = path_;
        result_.listed.push_back(source_);
        ++result_.finds;
        // The result is complete before the observer sees it. The line count it returns is not
        // used, so the salesman's output does not count towards a line limit here.
        if (observer_)
            observer_(result_.listed, weight, result_.finds);
        // No tour can weigh less than lowerBound_, so the search may end. If the two sums differ
        // by rounding alone, the test misses and the search simply runs on.
        if (best_ == lowerBound_)
            done_ = true;
    }

    TourNet net_;
    int source_;
    SearchPacer pacer_;
    // Only a reference: the observer must outlive the search object.
    const TourFindObserver &observer_;
    std::array<double, kPointSlots> minOut_{};
    double lowerBound_ = 0.0;
    double best_ = kNoPathDistance;
    bool done_ = false;
    std::vector<int> path_;
    std::vector<double> lengths_; // lengths_[k]: weight of the partial tour up to path_[k]
    TourSearchResult result_;
    CompletionTable completions_;
    quint32 unvisitedBits_ = 0; // the unvisited points as bits of the completion table
    RemainderShape shape_;      // judges the points left where the table is not built
    SideParity sides_;          // rules out every tour of a two-colourable network with uneven sides
    PathBound paths_;           // bounds the completions where the table is not built
    double slack_ = 0.0;        // the rounding margin of a bound against the tours' own sums
    // Scratch list of mayImproveHere(), refilled on each call; its contents do not survive a
    // recursion.
    std::vector<int> inner_;
};

// Lists finds without comparing weights, so a branch is cut only when it cannot be completed. As
// each undirected cycle can be walked both ways, it may be listed once per direction.
class HamiltonSearch {
public:
    HamiltonSearch(const GrafWithPtr &g, int source, HamiltonMode mode, const SearchControl &control,
                   const TourFindObserver &observer)
        : net_(g), source_(source), mode_(mode), pacer_(control, kTourStepsPerPump), observer_(observer), shape_(net_),
          sides_(net_)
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
        if (sides_.wholeAllows(source_, cycle()))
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
            // A cycle needs all n points placed before it returns to the source, while a path ends
            // by placing the nth point. For n = 4 a cycle closes at d = 5 and a path ends at d =
            // 4, so path mode never recurses past n.
            const bool closesCycle = mode_ == HamiltonMode::Cycle && d == n + 1 && t == source_;
            const bool endsPath = mode_ == HamiltonMode::Path && d == n && net_.unvisited(t);
            if (closesCycle || endsPath) {
                find(t, arc.weight);
                continue;
            }
            // The reachability test is part of mayComplete's when every arc has its reverse.
            if (!net_.unvisited(t) || (!shape_.symmetric() && !net_.othersReachableFrom(t)))
                continue;
            path_.push_back(t);
            weights_.push_back(weights_.back() + arc.weight);
            net_.setVisited(t, true);
            pacer_.step();
            if (shape_.mayComplete(t, source_, cycle())
                && (sides_.twoColourable() || sides_.remainderAllows(t, source_, cycle())))
                step(d + 1);
            net_.setVisited(t, false);
            weights_.pop_back();
            path_.pop_back();
        }
    }

    bool cycle() const { return mode_ == HamiltonMode::Cycle; }

    // The last point is not pushed on path_, so its arc weight is added here. Each find overwrites
    // the one before, which leaves the last find in the result.
    void find(int last, double w)
    {
        result_.found = true;
        result_.listed = path_;
        result_.listed.push_back(last);
        result_.weight = weights_.back() + w;
        ++result_.finds;
        // The lines written are charged to the pacer, and the loops in step() then see through
        // stopped() when the limit ends the listing.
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
    RemainderShape shape_;
    // Two-colourable networks are judged once; others at every step, where the points left may be.
    SideParity sides_;
};

void markTour(TResultMarks &marks, const TourSearchResult &result)
{
    ClearResultMarks(marks);
    if (!result.found)
        return;
    // Each pair of neighbours becomes one edge, from slot 1 on: 1, 3, 2, 1 fills slots 1 to 3 with
    // 1-3, 3-2 and 2-1. Writing k + 1 < size() avoids the wrap of size() - 1 on an empty list.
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
    // On a cycle every point reaches every other, so one failure rules it out. Passing is
    // necessary but not sufficient: the search may still find nothing. The inner loop includes u
    // == v and so relies on a point being marked as reaching itself.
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
    // Being one component does not promise a path; it only removes the case where none can exist.
    if (CountComponents(g).count != 1)
        return kNetNotConnectedText;
    return std::nullopt;
}

TourSearchResult CalcSalesmanTour(const GrafWithPtr &g, int source, const SearchControl &control,
                                  const TourFindObserver &onImprovement)
{
    // The search object is a temporary that lives until run() has returned, and so does a
    // defaulted observer, which keeps the stored reference valid.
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
    // A comma follows each entry but the last, which gets a full stop; a cycle therefore ends with
    // its source and a full stop.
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
        // A completed search repeats its best tour as a closing block. After a stop the last
        // improvement already stands in the output, and a closing line reports the interruption
        // instead.
        if (!result.stopped)
            out.AddLines(TourFindLines(label, weightLabel, result.listed, result.weight, result.finds));
        out.AddFooter();
        if (result.stopped)
            out.AddLine(kSalesmanStoppedLine);
    });
    // Reads the result filled in by the callback above, so it has to come after execute().
    markTour(marks, result);
    return run.answer(result);
}

ProcedureAnswer<TourSearchResult> FindHamiltonianPath(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                                      const ResultSinkFactory &sinks, HamiltonMode mode,
                                                      quint64 lineLimit)
{
    // Cleared before the run is set up, so that the early return below leaves no marks of an
    // earlier result.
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
                                          // This count reaches the pacer through find() and is
                                          // what makes lineLimit take effect.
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
