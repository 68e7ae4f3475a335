/*
 * Finds round tours, Hamiltonian paths and sets of cycles for several salesmen by depth-first
 * search with backtracking. TourNet flattens the network and keeps the visited flags for
 * SalesmanSearch and HamiltonSearch, whose step() adds a point to the path, recurses and takes it
 * off again. SalesmenSearch keeps its own arcs and flags and builds the cycles one salesman after
 * another. Finds go to the observer, if there is one, as they occur, and a stop unwinds the
 * recursion with the latest find still in the result. Each function at the end builds one search
 * object and runs it once.
 */
#pragma once
// The salesman, the Hamiltonian listing and several salesmen as they searched before their searches
// cut branches by exact completion bounds and by the shape of the points left (the salesman,
// several salesmen) or by the blocks and degrees of the points left (the listings). Kept word for
// word so that the tests can hold the present searches to the same finds, in the same order, with
// the same weights and counters, stopped or not.

#include "model/network_ops.h"
#include "model/reachability.h"
#include "procedures/hamilton_search.h"
#include "procedures/multi_salesmen.h"
#include "procedures/pump_throttle.h"

#include <array>

namespace zelt::test::former {

namespace {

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
                // Arcs keep the order of the adjacency list, which fixes the order in which tours
                // are found. If the lower-numbered end has no matching node, the weight of this
                // node serves.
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
    // The counter moves on each call, whatever the flag held before, so call this only to change a
    // point's state. A repeated call would upset the count that othersReachableFrom compares with.
    void setVisited(int v, bool visited)
    {
        unvisited_[v] = visited ? 0 : 1;
        unvisitedCount_ += visited ? -1 : 1;
    }
    // Marks all points but the source unvisited. The count n - 1 is right only if source is a
    // point of the network, which both run() methods check first.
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
        // A new stamp makes all earlier marks in seen_ stale, so the array need not be cleared for
        // each test.
        ++stamp_;
        int top = 0;
        // Each point is pushed at most once per stamp, so one slot per point is enough for the
        // stack.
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

// Branch and bound for the lightest closed tour through all points from source_. Each find must be
// strictly lighter than the one before.
class SalesmanSearch {
public:
    SalesmanSearch(const GrafWithPtr &g, int source, const SearchControl &control, const TourFindObserver &observer)
        : net_(g), source_(source), pacer_(control, kTourStepsPerPump), observer_(observer)
    {
        // minOut_ holds the lightest arc out of each point. A tour leaves every point exactly
        // once, so the sum over all points is a weight that no tour can go below.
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
        // The argument is the position to fill next; the source already holds position 1.
        step(2);
        result_.stopped = pacer_.stopped();
        return result_;
    }

private:
    // Least weight still needed to leave the points not yet on the path.
    double unvisitedMinOut() const
    {
        double sum = 0.0;
        for (int v = 1; v <= net_.count(); ++v)
            if (net_.unvisited(v))
                sum += minOut_[v];
        return sum;
    }

    // On entry path_ holds d - 1 points and lengths_ their running weights. For n = 3, step(2) and
    // step(3) choose points and step(4) can only close the tour.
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
            // All points are on the path, so the only arc of use is one back to the source.
            if (d == n + 1) {
                if (t == source_ && curLen + w < best_)
                    improve(curLen + w);
                continue;
            }
            // t is not yet marked, so its own way out is part of the sum. With curLen 4, w 3 and
            // two unvisited points whose lightest arcs weigh 2 and 5, the bound is 14, and the
            // branch is entered only while best_ is above 14. The unvisited test must stay ahead
            // of othersReachableFrom, which counts on it.
            if (!net_.unvisited(t) || !(curLen + w + unvisitedMinOut() < best_) || !net_.othersReachableFrom(t))
                continue;
            path_.push_back(t);
            lengths_.push_back(curLen + w);
            net_.setVisited(t, true);
            // A stop may be noticed here; the nested step then returns at once and the undo lines
            // below still run.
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
        // A tour at the lower bound cannot be beaten, so the whole search ends. The comparison is
        // exact: if rounding makes the sums differ, the search just runs on to its normal end.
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

// Lists every Hamiltonian cycle or path from source_. Weights are summed for the report but cut no
// branch.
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
            // For n = 4 a cycle closes at d = 5, with four points on the path and an arc back to
            // the source. A path ends already at d = 4, where three points are on it and t is the
            // fourth.
            const bool closesCycle = mode_ == HamiltonMode::Cycle && d == n + 1 && t == source_;
            const bool endsPath = mode_ == HamiltonMode::Path && d == n && net_.unvisited(t);
            if (closesCycle || endsPath) {
                find(t, arc.weight);
                continue;
            }
            // Entering t is useless if some other unvisited point can no longer be reached from
            // it, so this cut loses no find.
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

    // The last point is passed in and never pushed on path_, so the search state is unchanged and
    // the loop in step() goes on with the next arc.
    void find(int last, double w)
    {
        result_.found = true;
        result_.listed = path_;
        result_.listed.push_back(last);
        result_.weight = weights_.back() + w;
        ++result_.finds;
        // What the observer returns is passed to the pacer as a number of lines.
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

// Starting value for the best total and for each point's lightest arc; a total has to be below it
// to count as a find.
constexpr double kNoTotal = 2.0E38;

// Gives each start in starts_ its own closed cycle so that the cycles together cover all points,
// and looks for the smallest total. Cycles are built in the order of the starts: d is the salesman
// at work, and the next one begins when his cycle closes.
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
        // The bound in hopeless() leaves out the arcs still to come from the current point and
        // from the later starts. That is an underestimate only if no weight is negative, so one
        // negative weight turns pruning off.
        prune_ = options.prune && !negative;
        // Fewest points a cycle needs before it may close. A directed cycle can be 1->2->1, but in
        // an undirected network that would use the same edge twice.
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
        // All starts are taken before the search begins, so no salesman passes through another's
        // start. The test of free_ keeps freeCount_ right when two salesmen share a start.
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

    // Salesmen who have not set out yet hold the single prefix 0.0 and add nothing.
    double currentTotal() const
    {
        double sum = 0.0;
        for (const std::vector<double> &prefix : weights_)
            sum += prefix.back();
        return sum;
    }

    // Never cuts before the first find. With a total of 10 and free points whose lightest arcs
    // weigh 2 and 3, the bound is 15, and a best of 15 already ends the branch.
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

    // v is the point where salesman d stands. Every change to cycle, free_, freeCount_ and
    // weights_ is undone after the nested call, so each arc starts from the same state.
    void search(int v, int d)
    {
        if (done_ || pump_.stopped())
            return;
        if (++calls_ % kSalesmenCallsPerPump == 0)
            pump_.pump();
        if (hopeless())
            return;
        const int k = int(starts_.size());
        // The reference stays valid through the recursion because current_ gets its size in run()
        // and is not resized afterwards.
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
            // A taken point is of use only as this salesman's own start, and only once his cycle
            // is long enough; the start counts towards its size.
            if (b != starts_[size_t(d)] || int(cycle.size()) < closeAt_)
                continue;
            if (d == k - 1) {
                // The last salesman may close only when no point is left over and the total
                // becomes strictly smaller.
                if (freeCount_ != 0 || !(currentTotal() + c < best_))
                    continue;
                // The closing arc goes in before improve(), which reads the total and the cycles
                // from these vectors.
                weights_[size_t(d)].push_back(weights_[size_t(d)].back() + c);
                cycle.push_back(b);
                improve();
                cycle.pop_back();
                weights_[size_t(d)].pop_back();
                if (best_ == lowerBound_)
                    done_ = true;
            } else if (freeCount_ > 0) {
                // Going on to the next salesman makes sense only while free points remain, since
                // his cycle needs at least one besides his start.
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
        // The stored cycles are copies that end with the repeated start, so later backtracking
        // does not alter them.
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

inline TourSearchResult CalcSalesmanTour(const GrafWithPtr &g, int source, const SearchControl &control,
                                  const TourFindObserver &onImprovement)
{
    return SalesmanSearch(g, source, control, onImprovement).run();
}

inline TourSearchResult CalcHamiltonianPaths(const GrafWithPtr &g, int source, HamiltonMode mode,
                                      const SearchControl &control, const TourFindObserver &onFind)
{
    return HamiltonSearch(g, source, mode, control, onFind).run();
}

inline MultiSalesmenResult CalcMultiSalesmen(const GrafWithPtr &g, const SalesmenSearchOptions &options,
                                      const SearchControl &control, const SalesmenObserver &onImprovement)
{
    // The search keeps references to the network and the observer, which is sound because it lives
    // only for this call.
    return SalesmenSearch(g, options, control, onImprovement).run();
}

} // namespace zelt::test::former
