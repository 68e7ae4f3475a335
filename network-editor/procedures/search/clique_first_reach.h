#pragma once
// When a block's clique search (its candidate list) first holds a clique of each size, and which
// clique it holds then, worked out without the list where that is certain.
//
// The search takes the block's points in a fixed order b_1, b_2, ... (its first point, then
// always the first block point next to one taken) and extends the list with each point it does not
// pass over. Write G_j for the points b_1..b_j and w_j for the size of a largest clique of G_j.
//
// Kept cliques. Let j be the first step with w_j = s and X an (s-1)-clique of G_{j-1} inside
// b_j's neighbours. Suppose X's first point meets a candidate when it is taken, or starts one of
// its own (where a point that meets none starts {b} when 1 + the remaining count > best - 1), and
// at X's i-th point the search's remaining count plus max(i, 2) is at least s - 1. Then X is a
// candidate when step j begins. For each step from X's first point on, the points of X taken so
// far lie in a candidate: at the first point some candidate r meets its neighbours (or its own
// candidate holds it), at a later one the points before it lie in a candidate r; r takes the point
// b, or the new candidate (r & neighbours) + b, which holds the points of X so far, is kept, held
// by a candidate or taken by one. It is never dropped as unpromising: it has max(i, 2) points or
// more, so its size plus the remaining count is at least s - 1, above the best - 1, as the best is
// below s. No point of X is passed over (each has s - 1 neighbours or more), and candidates only
// grow. At step j the candidate holding X is a clique of G_{j-1}, of at most s - 1 points, so it
// is X.
//
// First reach. When a clique is kept so for every size, the best after step j is w_j (j >= 2;
// candidates are cliques). At the first step j with w_j = s the best grows to s at the first
// candidate of the list (in its order when the walk begins) that lies inside b_j's neighbours and
// has s - 1 points: an (s-1)-clique of G_{j-1}. No candidate holding such a clique X takes another
// set before the walk reaches it (the sets made in this walk are (r & neighbours) + b_j for
// candidates r of G_{j-1} not inside the neighbours, and one holding X would make r a larger
// clique than X), and a point's own candidate comes after the walk. So when X is the only such
// clique, the best of size s is X + b_j, whatever the rest of the list is. Between the steps where
// it grows, the best candidate keeps its set.

#include "procedures/search/clique_candidates.h"
#include "procedures/search/point_bits.h"

#include <functional>
#include <optional>
#include <vector>

namespace zelt {

struct CliqueReachInput {
    std::vector<int> order;             // the block's points in the order the search takes them
    const AdjacencySets *adj = nullptr; // the working graph, symmetric on the block
    bool extendAll = false;             // every point is extended; else b needs deg(b) >= best - 1
    bool lonePoints = false;            // an extended b that meets no candidate starts {b} as above
    int remaining = 0;                  // the search's remaining count before its first point
    int shownAbove = 0;                 // a best of this size or less is never shown
    int largest = 0;                    // no clique of the block is larger (0: not known)
};

struct CliqueReachPlan {
    // The list is needed until its best reaches this size (0: not at all): some clique of a larger
    // size than shownAbove, up to this one, is first reached at a step with several candidates.
    int listUntil = 0;
    // Per position of the order: the size the best reaches at that point's step (0: none), and
    // the best's set then, for the sizes above listUntil and shownAbove.
    std::vector<int> reachSize;
    std::vector<TPointSet> reachSet;
    // The positions whose point may start a candidate of its own: extended, with no neighbour known
    // to lie in a candidate, and its own candidate kept. A point that starts one is among them.
    PointBits mayStartOwn;
};

// The plan, or nothing when `interrupted` answered true, when a clique of some size might not be
// kept, or when the largest size is first reached at a step with several candidates (the list
// then runs to the end).
std::optional<CliqueReachPlan> PlanCliqueReach(const CliqueReachInput &input, const std::function<bool()> &interrupted);

} // namespace zelt
