#pragma once
// A lower bound on the lightest way for several salesmen to finish their cycles, for searches too
// large for a completion table. Salesman d, at v, goes on through some free points back to his start;
// each salesman after him leaves his start, passes at least one free point and comes back; every free
// point is passed once. Glue each start's arrival to the next salesman's departure (and the last
// salesman's arrival to the first one's departure): in the glued net each start is one point whose
// arcs in are those into the previous salesman's start and whose arcs out are those out of its own,
// and a way to finish is a path from v through the free points and the later salesmen's glued points
// to the glued point after the last salesman, of the same weight. The path bound of the glued net
// (a spanning tree with penalties) bounds every such path, so every way to finish, from below.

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

    // False when the glued net does not fit the points' slots or the path bound bounds nothing.
    bool usable() const { return bound_ != nullptr && bound_->usable(); }

    // A lower bound on the weight still to come for salesman d at v (v his start when his cycle holds
    // only it), the points of `free` (no start among them) to be passed; infinity when no way to
    // finish exists. The path bound's steps end once the bound reaches `wanted`.
    double lowerBound(int d, int v, bool atStart, const std::vector<int> &free, double wanted);

private:
    std::array<int, kPointSlots> glued_{}; // each point that is not a start: its point in the glued net
    std::vector<int> startPoints_;         // per salesman: his glued start
    std::unique_ptr<PathBound> bound_;
    std::vector<int> inner_;
};

} // namespace zelt
