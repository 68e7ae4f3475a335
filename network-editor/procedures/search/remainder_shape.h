#pragma once
// The shape test of a tour search: can the unvisited points still be threaded into one path?

#include "procedures/search/tour_net.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zelt {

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
    bool mayComplete(int t, int source, bool cycle)
    {
        const int n = net_.count();
        bool anyLeft = false;
        for (int v = 1; v <= n && !anyLeft; ++v)
            anyLeft = net_.unvisited(v);
        if (!anyLeft)
            return true;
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

} // namespace zelt
