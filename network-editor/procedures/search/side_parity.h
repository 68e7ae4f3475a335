#pragma once
// The two-colouring argument of the tour searches. A cycle or path through distinct points steps
// from one side of a two-colourable network to the other at every line, so its points alternate:
// a cycle holds as many points of each side, a path from a point of side X holds as many points of X
// as of the other side or one more. When the network (or the part still to be passed) is connected
// and two-colourable, sides of other sizes rule every such cycle or path out.

#include "procedures/search/tour_net.h"

#include <array>
#include <vector>

namespace zelt {

class SideParity {
public:
    explicit SideParity(const TourNet &net);

    // True when the network is connected and two-colourable (loops aside).
    bool twoColourable() const { return twoColourable_; }

    // False when no Hamiltonian cycle (`cycle`) or Hamiltonian path from `source` can exist because
    // the network is connected and two-colourable with sides of the wrong sizes. A cycle of one
    // point (a loop) is never ruled out.
    bool wholeAllows(int source, bool cycle) const;

    // After a step to t (already visited): false when the points still to be passed, t first and
    // then every unvisited point (and the source last, for a cycle), are joined by their lines into
    // a connected two-colourable part whose sides rule such a path out, or are not connected at all.
    // An odd ring found among them is kept: while all its points are still to be passed, the part
    // cannot be two-colourable and the answer is true at once.
    bool remainderAllows(int t, int source, bool cycle);

private:
    const TourNet &net_;
    bool twoColourable_ = false;
    std::array<int, kPointSlots> side_{}; // 0 or 1 in the whole network's colouring
    std::array<std::vector<int>, kPointSlots> lines_;
    std::array<quint32, kPointSlots> seen_{};
    std::array<quint8, kPointSlots> remainderSide_{};
    std::array<int, kPointSlots> parent_{}; // in the breadth-first search of the points left
    std::array<int, kPointSlots> depth_{};
    std::vector<int> oddRing_;              // the points of an odd ring of lines
    quint32 stamp_ = 0;
    std::vector<int> queue_;
};

} // namespace zelt
