#pragma once
// The assignment bound on the lightest way for several salesmen to finish their cycles, for searches
// too large for a completion table. Salesman d, at v, goes on through some free points back to his
// start; each salesman after him leaves his start for a free point, passes some and comes back. So
// each of v, the free points and the later starts takes one arc out, and each free point, d's start
// and the later starts one arc in: a point never to itself, v straight to d's start only once his
// cycle may close, a start never straight to a start. Every way to finish is such a choice, so the
// lightest (Hungarian method) bounds it from below. Where every arc is as light as the lightest arc
// back the tree bound is the stronger: `symmetric` tells.

#include "procedures/search/least_assignment.h"
#include "procedures/search/tour_net.h"

#include <array>
#include <vector>

namespace zelt {

class SalesmenAssignment {
public:
    // The salesmen start at `starts` (points 1..n) in a net of n points with the given arcs; a cycle
    // may close once it holds `closeAt` points.
    SalesmenAssignment(const std::array<std::vector<TourNet::Arc>, kPointSlots> &arcs, int n,
                       const std::vector<int> &starts, int closeAt);

    // False when some weight is not finite or too large for the bound's sums: then it bounds nothing.
    bool usable() const { return usable_; }
    bool symmetric() const { return symmetric_; }

    // A lower bound on the weight still to come for salesman d at v, his cycle holding `length`
    // points, the points of `free` (no start among them) to be passed; infinity when no way to finish
    // exists.
    double lowerBound(int d, int v, int length, const std::vector<int> &free);

private:
    double arc(int from, int to) const { return arc_[size_t(from) * kPointSlots + size_t(to)]; }

    std::vector<int> starts_;
    int closeAt_ = 3;
    bool usable_ = false;
    bool symmetric_ = true;
    std::vector<double> arc_; // the lightest arc from one point to another
    // Rows: v, the free points, the later starts; columns: the free points, d's start, the later
    // starts (index 0 unused), with their kinds.
    std::vector<int> rowPoints_;
    std::vector<int> rowKinds_;
    std::vector<int> columnPoints_;
    std::vector<int> columnKinds_;
    LeastAssignment assignment_;
};

} // namespace zelt
