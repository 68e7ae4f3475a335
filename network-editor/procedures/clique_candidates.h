#pragma once
// The candidate list of the clique searches (largest clique of a block, and the clique and
// independent-set lists): a list of point sets that grows point by point. Extending the list with a
// point b joins b to every candidate that lies inside b's adjacency set and starts a new candidate
// from b and the part of any other candidate adjacent to b, unless an existing candidate holds it
// (dropped) or lies inside it (that candidate takes it).

#include "model/point_sets.h"
#include "procedures/pump_throttle.h"

#include <array>
#include <list>
#include <optional>

namespace zelt {

using AdjacencySets = std::array<TPointSet, kPointSlots>;

struct CliqueCandidate {
    TPointSet set;
    int size = 0;
    double weight = 0.0; // the sum of its points' weights (the lists only)
};

// True when every member of `inner` is a member of `outer`.
inline bool LiesInside(const TPointSet &inner, const TPointSet &outer) { return (inner & ~outer).none(); }

class CliqueCandidates {
public:
    using List = std::list<CliqueCandidate>;

    // How one extension walks the list.
    struct Rules {
        int cap = 0;                  // the walk ends after a candidate reaches this size; 0: no cap
        std::optional<int> remaining; // a new candidate needs its size + remaining > best - 1
        bool loneAfterHead = false;   // a b that meets no candidate starts {b} after the head
        int goal = 0;                 // the walk ends once the best reaches this size; 0: no goal
    };

    // A list of one candidate {a}; it is the best so far with size `bestSize`.
    CliqueCandidates(int a, double weight, int bestSize);

    // Extends the list with b (`adj` is the working graph, `weights` the point weights or null).
    // Each candidate visited is a step of `pump` (a pump every tenth); ends early at Stop.
    void extend(int b, const AdjacencySets &adj, const std::array<double, kPointSlots> *weights, const Rules &rules,
                PumpThrottle &pump);

    int bestSize() const { return bestSize_; }
    const TPointSet &bestSet() const { return best_->set; }
    List &nodes() { return nodes_; }

private:
    bool absorbed(const TPointSet &t, int size, double weight, const PumpThrottle &pump);

    List nodes_;
    List::iterator best_;
    int bestSize_;
};

} // namespace zelt
