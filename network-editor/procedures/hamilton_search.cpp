#include "procedures/hamilton_search.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/reachability.h"
#include "procedures/exact_sums.h"
#include "procedures/procedure_run.h"
#include "procedures/result_output.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <new>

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

// Whether the points left can still be threaded, judged from the arcs among them alone. After a step
// to t, the unvisited points R (t no longer among them) must be passed in one path from t: into the
// source (a cycle) or ending anywhere (a path). The path needs, for every point r of R, an arc into r
// from R or t and (unless r ends a path) an arc out of r to R or the source (a cycle), the two from
// different points; and, with the arcs taken as lines, every point whose removal splits the points
// left into more pieces than the path can be cut into rules the path out:
// - a cycle: R with t and the source, t and the source joined, must stay connected whatever point is
//   removed (a path from t to the source closed by that line is a cycle through them all);
// - a path: removing t must leave R connected, removing another point at most two pieces.
// When both ends are known (t and the source for a cycle; t and the one point of R that cannot go
// on, for a path), the path is a Hamiltonian path between them over the lines among the points
// left, the line between the ends left out: each end takes one of its lines, every other point two.
// A point with no more lines than it takes must take them all, a point that has taken its share
// drops the rest, and so on while anything changes; the forced lines must not close a ring, and when
// they join the two ends they must be the whole path.
// These are necessary conditions only: a false answer means no cycle or path completes the step.
class RemainderShape {
public:
    explicit RemainderShape(const TourNet &net) : net_(net)
    {
        for (int v = 1; v <= net.count(); ++v)
            for (const TourNet::Arc &arc : net.arcs(v)) {
                const int u = arc.target;
                if (u == v || u < 1 || u > net.count())
                    continue;
                in_[size_t(u)].push_back(v);
                lines_[size_t(v)].push_back(u);
                lines_[size_t(u)].push_back(v);
            }
        for (int v = 1; v <= net.count(); ++v) {
            std::vector<int> &list = lines_[size_t(v)];
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
            std::vector<int> predecessors = in_[size_t(v)];
            std::sort(predecessors.begin(), predecessors.end());
            predecessors.erase(std::unique(predecessors.begin(), predecessors.end()), predecessors.end());
            // Every line of v an arc both ways: its predecessors are all the points it is joined to.
            symmetric_ = symmetric_ && predecessors == list && targetsOf(net, v) == list;
        }
    }

    // True when every arc between two points has its reverse. Then the points left are connected
    // exactly when each reaches every other along the arcs, and mayComplete answers false whenever
    // some unvisited point cannot be reached from t through unvisited points.
    bool symmetric() const { return symmetric_; }

    // After a step to t (already visited); false when no cycle (path) through the unvisited points
    // can follow.
    bool mayComplete(int t, int source, HamiltonMode mode)
    {
        const int n = net_.count();
        bool anyLeft = false;
        for (int v = 1; v <= n && !anyLeft; ++v)
            anyLeft = net_.unvisited(v);
        if (!anyLeft)
            return true;
        const bool cycle = mode == HamiltonMode::Cycle;
        int mustEnd = 0;
        int end = cycle ? source : kOpenEnd;
        for (int r = 1; r <= n; ++r) {
            if (!net_.unvisited(r))
                continue;
            // Up to two different predecessors and successors of r among the points allowed.
            int pred[2] = {0, 0};
            int succ[2] = {0, 0};
            for (const int p : in_[size_t(r)])
                if (p == t || net_.unvisited(p))
                    note(pred, p);
            for (const TourNet::Arc &arc : net_.arcs(r))
                if (arc.target != r && (net_.unvisited(arc.target) || (cycle && arc.target == source)))
                    note(succ, arc.target);
            if (pred[0] == 0)
                return false;
            const bool hasSuccessor = succ[0] != 0 && !(pred[1] == 0 && succ[1] == 0 && pred[0] == succ[0]);
            if (!hasSuccessor) {
                if (cycle || ++mustEnd > 1)
                    return false;
                end = r;
            }
        }
        if (end == kOpenEnd)
            return splitsAtMostInTwo(t);
        return staysWholeWithoutAnyPoint(t, end) && forcedLinesFit(t, end);
    }

private:
    static void note(int (&two)[2], int v)
    {
        if (two[0] == 0)
            two[0] = v;
        else if (two[1] == 0 && two[0] != v)
            two[1] = v;
    }

    bool alive(int v) const { return net_.unvisited(v) || v == alsoAlive_[0] || v == alsoAlive_[1]; }

    // Depth-first numbering from `root` over the lines among the live points (and the line between
    // the two extra live points when `joinExtra`): for every point, how many of its subtrees cannot
    // reach above it. Answers the number of points reached.
    int number(int root, bool joinExtra)
    {
        ++stamp_;
        int counter = 0;
        std::vector<Frame> &stack = frames_;
        stack.clear();
        auto enter = [&](int v, int parent) {
            seen_[size_t(v)] = stamp_;
            order_[size_t(v)] = low_[size_t(v)] = ++counter;
            cutChildren_[size_t(v)] = 0;
            children_[size_t(v)] = 0;
            stack.push_back({v, parent, 0, !joinExtra});
        };
        enter(root, 0);
        while (!stack.empty()) {
            Frame &f = stack.back();
            const int v = f.v;
            int u = 0;
            const std::vector<int> &lines = lines_[size_t(v)];
            while (f.next < lines.size() && u == 0) {
                const int w = lines[f.next++];
                if (alive(w))
                    u = w;
            }
            if (u == 0 && !f.extraDone) {
                f.extraDone = true;
                if (v == alsoAlive_[0])
                    u = alsoAlive_[1];
                else if (v == alsoAlive_[1])
                    u = alsoAlive_[0];
            }
            if (u != 0) {
                if (seen_[size_t(u)] != stamp_) {
                    ++children_[size_t(v)];
                    enter(u, v);
                } else if (u != f.parent) {
                    low_[size_t(v)] = std::min(low_[size_t(v)], order_[size_t(u)]);
                }
                continue;
            }
            const int parent = f.parent;
            stack.pop_back();
            if (parent != 0) {
                low_[size_t(parent)] = std::min(low_[size_t(parent)], low_[size_t(v)]);
                if (low_[size_t(v)] >= order_[size_t(parent)])
                    ++cutChildren_[size_t(parent)];
            }
        }
        return counter;
    }

    int liveCount() const
    {
        int live = 0;
        for (int v = 1; v <= net_.count(); ++v)
            live += alive(v) ? 1 : 0;
        return live;
    }

    bool staysWholeWithoutAnyPoint(int t, int source)
    {
        alsoAlive_ = {t, source};
        const int reached = number(source, true);
        if (reached != liveCount() || children_[size_t(source)] > 1)
            return false;
        for (int v = 1; v <= net_.count(); ++v)
            if (v != source && alive(v) && cutChildren_[size_t(v)] > 0)
                return false;
        return true;
    }

    // The lines among the live points (the ends' own line left out when others are left) as the
    // Hamiltonian path between the ends a and b would use them; see the class comment.
    bool forcedLinesFit(int a, int b)
    {
        const int n = net_.count();
        std::vector<int> &queue = queue_;
        queue.clear();
        for (int v = 1; v <= n; ++v) {
            if (!alive(v))
                continue;
            int lines = 0;
            for (const int u : lines_[size_t(v)])
                lines += alive(u) && !isEndLine(v, u, a, b) ? 1 : 0;
            open_[size_t(v)] = lines;
            taken_[size_t(v)] = 0;
            share_[size_t(v)] = v == a || v == b ? 1 : 2;
            group_[size_t(v)] = v;
            queue.push_back(v);
        }
        const size_t live = queue.size();
        if (live <= 2)
            return true;
        ++lineStamp_;
        size_t forced = 0;
        for (size_t next = 0; next < queue.size(); ++next) {
            const int v = queue[next];
            if (taken_[size_t(v)] > share_[size_t(v)] || taken_[size_t(v)] + open_[size_t(v)] < share_[size_t(v)])
                return false;
            const bool takeAll = open_[size_t(v)] > 0 && taken_[size_t(v)] + open_[size_t(v)] == share_[size_t(v)];
            const bool dropAll = open_[size_t(v)] > 0 && taken_[size_t(v)] == share_[size_t(v)];
            if (!takeAll && !dropAll)
                continue;
            for (const int u : lines_[size_t(v)]) {
                if (!alive(u) || isEndLine(v, u, a, b) || lineState(v, u) != kOpenLine)
                    continue;
                setLineState(v, u, takeAll ? kTakenLine : kDroppedLine);
                --open_[size_t(v)];
                --open_[size_t(u)];
                if (takeAll) {
                    ++taken_[size_t(v)];
                    ++taken_[size_t(u)];
                    const int gv = root(v);
                    const int gu = root(u);
                    if (gv == gu)
                        return false;
                    group_[size_t(gv)] = gu;
                    ++forced;
                }
                queue.push_back(u);
            }
        }
        return root(a) != root(b) || forced + 1 == live;
    }

    // No end known yet.
    static constexpr int kOpenEnd = 0;

    static bool isEndLine(int v, int u, int a, int b) { return (v == a && u == b) || (v == b && u == a); }

    int root(int v)
    {
        while (group_[size_t(v)] != v) {
            group_[size_t(v)] = group_[size_t(group_[size_t(v)])];
            v = group_[size_t(v)];
        }
        return v;
    }

    static constexpr quint8 kOpenLine = 0;
    static constexpr quint8 kTakenLine = 1;
    static constexpr quint8 kDroppedLine = 2;

    quint8 lineState(int v, int u) const
    {
        const size_t at = size_t(std::min(v, u)) * kPointSlots + size_t(std::max(v, u));
        return lineStamps_[at] == lineStamp_ ? lineStates_[at] : kOpenLine;
    }
    void setLineState(int v, int u, quint8 state)
    {
        const size_t at = size_t(std::min(v, u)) * kPointSlots + size_t(std::max(v, u));
        lineStamps_[at] = lineStamp_;
        lineStates_[at] = state;
    }

    bool splitsAtMostInTwo(int t)
    {
        alsoAlive_ = {t, 0};
        const int reached = number(t, false);
        if (reached != liveCount() || children_[size_t(t)] > 1)
            return false;
        for (int v = 1; v <= net_.count(); ++v)
            if (v != t && alive(v) && cutChildren_[size_t(v)] > 1)
                return false;
        return true;
    }

    struct Frame {
        int v;
        int parent;
        size_t next;     // the next line of v to look at
        bool extraDone;  // the line between the extra live points was looked at (or is not wanted)
    };

    // The points v has an arc to (itself left out), each once.
    static std::vector<int> targetsOf(const TourNet &net, int v)
    {
        std::vector<int> targets;
        for (const TourNet::Arc &arc : net.arcs(v))
            if (arc.target != v && arc.target >= 1 && arc.target <= net.count())
                targets.push_back(arc.target);
        std::sort(targets.begin(), targets.end());
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
        return targets;
    }

    const TourNet &net_;
    bool symmetric_ = true;
    std::array<std::vector<int>, kPointSlots> in_;    // the points with an arc into each point
    std::array<std::vector<int>, kPointSlots> lines_; // the points joined to each point either way
    std::array<int, 2> alsoAlive_{};
    std::array<quint32, kPointSlots> seen_{};
    quint32 stamp_ = 0;
    std::array<int, kPointSlots> order_{};
    std::array<int, kPointSlots> low_{};
    std::array<int, kPointSlots> children_{};
    std::array<int, kPointSlots> cutChildren_{};
    std::vector<Frame> frames_;
    // The line states of forcedLinesFit: valid where their stamp is the current one.
    std::vector<quint32> lineStamps_ = std::vector<quint32>(size_t(kPointSlots) * kPointSlots, 0);
    std::vector<quint8> lineStates_ = std::vector<quint8>(size_t(kPointSlots) * kPointSlots, kOpenLine);
    quint32 lineStamp_ = 0;
    std::array<int, kPointSlots> open_{};  // lines neither taken nor dropped
    std::array<int, kPointSlots> taken_{}; // lines taken
    std::array<int, kPointSlots> share_{}; // lines the path takes at the point
    std::array<int, kPointSlots> group_{}; // the points joined by taken lines, as a union-find forest
    std::vector<int> queue_;
};

// The lightest completions of a tour from a source: for a point t other than the source and a set S
// of such points holding t, the least weight of a path that starts at t, passes every point of S once
// and ends with an arc into the source (Held-Karp, infinity when there is none). Built for networks of
// at most kCompletionTablePoints points; a partial tour that has reached cur with the unvisited set U
// can improve on `best` through an arc cur->t of weight w only when
// curLen + w + completion(U, t) < best.
//
// The search sums a tour from its start, the table from its end, so the two may round differently.
// When every weight is a whole multiple of one power of two and no sum of n + 1 of them leaves the
// doubles' exact range, both sums are exact and the test is too; otherwise a completion counts as
// able to improve unless it falls short by more than `slack`, a bound on all the rounding of the
// three sums.
class CompletionTable {
public:
    static constexpr int kCompletionTablePoints = 20;

    // Empty (never cuts) when the network is too large or a weight is not finite.
    CompletionTable(const TourNet &net, int source)
    {
        const int n = net.count();
        if (n < 2 || n > kCompletionTablePoints || source < 1 || source > n)
            return;
        double largest = 0.0;
        std::vector<double> weights;
        for (int v = 1; v <= n; ++v)
            for (const TourNet::Arc &arc : net.arcs(v)) {
                if (!std::isfinite(arc.weight))
                    return;
                largest = std::max(largest, std::fabs(arc.weight));
                weights.push_back(arc.weight);
            }
        slack_ = RoundingMargin(weights, n, double(n + 1) * largest);
        m_ = n - 1;
        bit_.fill(-1);
        for (int v = 1, b = 0; v <= n; ++v)
            if (v != source)
                bit_[size_t(v)] = b++;
        weight_.assign(size_t(m_) * size_t(m_), kNone);
        toSource_.assign(size_t(m_), kNone);
        for (int v = 1; v <= n; ++v) {
            if (v == source)
                continue;
            const size_t from = size_t(bit_[size_t(v)]);
            for (const TourNet::Arc &arc : net.arcs(v)) {
                const int to = arc.target == source ? -1 : bit_[size_t(arc.target)];
                double &slot = to >= 0 ? weight_[from * size_t(m_) + size_t(to)] : toSource_[from];
                if (arc.target == source || to >= 0)
                    slot = std::min(slot, arc.weight);
            }
        }
    }

    bool empty() const { return m_ == 0; }
    int bitOf(int v) const { return bit_[size_t(v)]; }

    // Fills the table, calling `pace` now and then; false when `pace` answered false. Without memory
    // for it the table stays empty.
    template <typename Pace>
    bool build(Pace pace)
    {
        if (empty())
            return true;
        const size_t half = size_t(1) << (m_ - 1);
        try {
            table_.assign(half * size_t(m_), kNone);
        } catch (const std::bad_alloc &) {
            // Without the table the search only loses its cut.
            m_ = 0;
            return true;
        }
        const quint32 all = (quint32(1) << m_) - 1;
        for (quint32 set = 1; set <= all; ++set) {
            if ((set & 0xFFF) == 0 && !pace()) {
                table_.clear();
                m_ = 0;
                return false;
            }
            for (quint32 rest = set; rest != 0; rest &= rest - 1) {
                const int t = std::countr_zero(rest);
                const quint32 others = set & ~(quint32(1) << t);
                double least = kNone;
                if (others == 0) {
                    least = toSource_[size_t(t)];
                } else {
                    const double *row = &weight_[size_t(t) * size_t(m_)];
                    for (quint32 next = others; next != 0; next &= next - 1) {
                        const int u = std::countr_zero(next);
                        const double via = row[u] + table_[index(others, u)];
                        if (via < least)
                            least = via;
                    }
                }
                table_[index(set, t)] = least;
            }
        }
        return true;
    }

    // True when an arc of weight w from a partial tour of weight curLen to t, with the unvisited set
    // `unvisited` (bits of the table, t among them), may still lead to a tour lighter than best.
    bool mayImprove(double curLen, double w, int t, quint32 unvisited, double best) const
    {
        if (empty())
            return true;
        const double completion = table_[index(unvisited, bit_[size_t(t)])];
        if (completion == kNone)
            return false;
        return curLen + w + completion - slack_ < best;
    }

private:
    static constexpr double kNone = std::numeric_limits<double>::infinity();

    // The place of (set, t) in the table: t's block, then the set without t's bit, closed up.
    size_t index(quint32 set, int t) const
    {
        const quint32 low = set & ((quint32(1) << t) - 1);
        const quint32 high = set >> (t + 1);
        return (size_t(t) << (m_ - 1)) + size_t(low | (high << t));
    }

    int m_ = 0; // points other than the source; 0: no table
    double slack_ = 0.0;
    std::array<int, kPointSlots> bit_{};
    std::vector<double> weight_;   // least arc weight between two points other than the source
    std::vector<double> toSource_; // least arc weight into the source
    std::vector<double> table_;
};

class SalesmanSearch {
public:
    SalesmanSearch(const GrafWithPtr &g, int source, const SearchControl &control, const TourFindObserver &observer)
        : net_(g), source_(source), pacer_(control, kTourStepsPerPump), observer_(observer), completions_(net_, source),
          shape_(net_)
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
        if (!completions_.build([this] { return !pacer_.step(); })) {
            result_.stopped = true;
            return result_;
        }
        net_.start(source_);
        unvisitedBits_ = 0;
        for (int v = 1; v <= n; ++v)
            if (v != source_ && !completions_.empty())
                unvisitedBits_ |= quint32(1) << completions_.bitOf(v);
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
            if (!net_.unvisited(t) || !(curLen + w + unvisitedMinOut() < best_)
                || !completions_.mayImprove(curLen, w, t, unvisitedBits_, best_) || !net_.othersReachableFrom(t))
                continue;
            const quint32 tBit = completions_.empty() ? 0 : quint32(1) << completions_.bitOf(t);
            path_.push_back(t);
            lengths_.push_back(curLen + w);
            net_.setVisited(t, true);
            unvisitedBits_ &= ~tBit;
            pacer_.step();
            if (!completions_.empty() || shape_.mayComplete(t, source_, HamiltonMode::Cycle))
                step(d + 1);
            unvisitedBits_ |= tBit;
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
    CompletionTable completions_;
    quint32 unvisitedBits_ = 0; // the unvisited points as bits of the completion table
    RemainderShape shape_;      // judges the points left where the table is not built
};

class HamiltonSearch {
public:
    HamiltonSearch(const GrafWithPtr &g, int source, HamiltonMode mode, const SearchControl &control,
                   const TourFindObserver &observer)
        : net_(g), source_(source), mode_(mode), pacer_(control, kTourStepsPerPump), observer_(observer), shape_(net_)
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
            // The reachability test is part of mayComplete's when every arc has its reverse.
            if (!net_.unvisited(t) || (!shape_.symmetric() && !net_.othersReachableFrom(t)))
                continue;
            path_.push_back(t);
            weights_.push_back(weights_.back() + arc.weight);
            net_.setVisited(t, true);
            pacer_.step();
            if (shape_.mayComplete(t, source_, mode_))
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
    RemainderShape shape_;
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
