#pragma once
// The flat network of one tour search: each point's arcs (target and weight) in adjacency-list order,
// the run's visited flags and the test that every unvisited point is still reachable.

#include "model/network.h"
#include "model/network_ops.h"

#include <array>
#include <vector>

namespace zelt {

// The network as flat adjacency for one search: targets and weights in list order, the run's
// visited flags and the remaining-points test.
class TourNet {
public:
    struct Arc {
        int target;
        double weight;
    };

    // A net of `count` points (at most kMaxPoints) with the given arcs.
    TourNet(int count, const std::array<std::vector<Arc>, kPointSlots> &arcs) : n_(count), adjacency_(arcs) {}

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

} // namespace zelt
