#pragma once
// The candidate list of the clique searches (largest clique of a block, and the clique and
// independent-set lists): a list of point sets that grows point by point. Extending the list with a
// point b joins b to every candidate that lies inside b's adjacency set and starts a new candidate
// from b and the part of any other candidate adjacent to b, unless an existing candidate holds it
// (dropped) or lies inside it (that candidate takes it); a b that meets no candidate may start one of
// its own. The candidates lie in one array, in list order, each with its members also packed into two
// words for the containment checks.

#include "model/point_sets.h"
#include "procedures/pump_throttle.h"
#include "procedures/search/point_bits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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
    using List = std::vector<CliqueCandidate>;

    // How one extension walks the list.
    struct Rules {
        int cap = 0;                  // the walk ends after a candidate reaches this size; 0: no cap
        std::optional<int> remaining; // a new candidate needs its size + remaining > best - 1
        // A b that meets no candidate starts {b} after the head (with `remaining`, only when 1 +
        // remaining > best - 1, as any new candidate).
        bool loneAfterHead = false;
        int goal = 0;                 // the walk ends once the best reaches this size; 0: no goal
    };

    // A list of one candidate {a}; it is the best so far with size `bestSize`.
    CliqueCandidates(int a, double weight, int bestSize);

    // Extends the list with b (`adj` is the working graph, `weights` the point weights or null).
    // Each candidate visited is a step of `pump` (a pump every tenth); ends early at Stop. True when b
    // started a candidate of its own.
    bool extend(int b, const AdjacencySets &adj, const std::array<double, kPointSlots> *weights, const Rules &rules,
                PumpThrottle &pump);

    int bestSize() const { return bestSize_; }
    const TPointSet &bestSet() const { return nodes_[best_].set; }
    // Hands the candidates over in list order; the list is empty afterwards.
    List takeNodes();

private:
    // Each candidate's members again, for the containment checks.
    using Key = PointBits;

    void moveOn(size_t i, const Key &bKey);
    bool absorbed(const TPointSet &t, int size, double weight, const PumpThrottle &pump);
    static bool absorbedBy(List &nodes, std::vector<Key> &keys, const size_t *from, const size_t *to,
                           const CliqueCandidate &t, const Key &key);

    // The list, and while an extension walks it, the list it builds: the nodes of nodes_ before
    // rest_ have moved on to next_ (in order, with any new candidates after the one they came from).
    List nodes_;
    std::vector<Key> keys_;
    List next_;
    std::vector<Key> nextKeys_;
    size_t rest_ = 0;
    // Only these can hold a new candidate t (which holds b) or lie inside it: in next_, the nodes
    // holding b (one without b that has moved on did not lie inside b's adjacency set, so it lies in
    // no t); in nodes_, those that held b or lay inside b's adjacency set when the walk began (the
    // others stay as they are until they move on).
    std::vector<size_t> withB_;
    std::vector<size_t> restMatches_;
    size_t restCursor_ = 0;
    size_t best_ = 0;       // the index of the best candidate, in next_ once bestMoved_
    bool bestMoved_ = false;
    int bestSize_;
};

} // namespace zelt
