#pragma once
// A lower bound on the lightest way for several salesmen to finish their cycles, for searches too
// large for a completion table. Salesman d, at v, goes on through some free points back to his start;
// each salesman after him leaves his start, passes at least one free point and comes back; every free
// point is passed once. Chain the salesmen: each salesman's arrival at his start is followed by the
// next salesman's departure (and the last salesman's arrival ends the chain). In the chained net each
// arrival is a point whose arcs in are those into that start, each departure a point whose arcs out
// are those out of that start, and an arc of weight 0 leads from each arrival to the departure after
// it; a way to finish is then a path from v through the free points and the later salesmen's
// arrivals and departures to the last salesman's arrival, of the same weight. The path bound of the
// chained net (a spanning tree with penalties, each arrival joined to its departure) bounds every
// such path, so every way to finish, from below. Where the points' slots do not hold an arrival and a
// departure apart, each start's arrival and departure share one point (a weaker bound, as true).

#include "procedures/search/path_bound.h"
#include "procedures/search/tour_net.h"

#include <array>
#include <memory>
#include <vector>

namespace zelt {

class SalesmenBound {
public:
    // The salesmen start at `starts` (points 1..n) in a net of n points with the given arcs.
    SalesmenBound(const std::array<std::vector<TourNet::Arc>, kPointSlots> &arcs, int n, const std::vector<int> &starts);

    // False when the chained net does not fit the points' slots or the path bound bounds nothing.
    bool usable() const { return bound_ != nullptr && bound_->usable(); }

    // A lower bound on the weight still to come for salesman d at v (v his start when his cycle holds
    // only it), the points of `free` (no start among them) to be passed; infinity when no way to
    // finish exists. The path bound's steps end once the bound reaches `wanted`.
    double lowerBound(int d, int v, bool atStart, const std::vector<int> &free, double wanted);

private:
    std::array<int, kPointSlots> chained_{}; // each point that is not a start: its point in the chained net
    std::vector<int> arrivals_;              // per salesman: the arrival at the start of the salesman before him
    std::vector<int> departures_;            // per salesman: the departure from his start
    std::unique_ptr<PathBound> bound_;
    std::vector<int> inner_;
};

} // namespace zelt
