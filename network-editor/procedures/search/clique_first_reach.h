#pragma once
// When a block's clique search (its candidate list) first holds a clique of each size, and which
// clique it holds then, worked out without the list where that is certain.
//
// The search takes the block's points in a fixed order b_1, b_2, ... (its first point, then always
// the first block point next to one taken) and extends the list with each point it does not pass
// over. Write G_j for the points b_1..b_j and w_j for the size of a largest clique of G_j.
//
// Whole cover. Suppose that up to some step no candidate is ever dropped as unpromising and every
// extended point but the first has an earlier extended neighbour. Then after each step every
// clique of the extended points lies inside a candidate. By induction: a clique without b_j lay in
// a candidate before, and candidates only grow (b joins them, or a larger set takes their place);
// a clique Q with b_j: Q - b_j lies in a candidate r (if Q - b_j is empty, r is any candidate
// holding an extended neighbour of b_j, which exists since every extended point entered a
// candidate); when the walk reaches r, r lies inside b_j's neighbours and takes b_j, or already
// holds b_j (it took a new candidate), or the new candidate (r & neighbours) + b_j, which holds Q,
// is kept, held by a candidate or taken by one. Candidates are cliques, so the best then equals
// w_j for j >= 2. A passed-over point has fewer neighbours than the best - 1, so it lies in no
// clique as large as the best and changes no w_j.
//
// First reach. Let j be the first step with w_j = s. The best grows to s at the first candidate
// of the list (in its order when the walk begins) that lies inside b_j's neighbours and has s - 1
// points: a clique of G_{j-1} of the largest size there. Each (s-1)-clique X of G_{j-1} inside
// b_j's neighbours lies in a candidate, which is a clique of G_{j-1} no larger than s - 1, so that
// candidate is X; and no candidate holding X takes another set before the walk reaches it (the
// sets made in this walk are (r & neighbours) + b_j for candidates r of G_{j-1} not inside the
// neighbours, and one holding X would make r a larger clique than X). So when X is the only
// such clique, the best of size s is X + b_j, whatever the rest of the list is. Between the steps
// where it grows, the best candidate keeps its set.

#include "procedures/search/clique_candidates.h"

#include <functional>
#include <optional>
#include <vector>

namespace zelt {

struct CliqueReachInput {
    std::vector<int> order;             // the block's points in the order the search takes them
    const AdjacencySets *adj = nullptr; // the working graph, symmetric on the block
    bool extendAll = false;             // every point is extended; else b needs deg(b) >= best - 1
    int remaining = 0;                  // the search's remaining count before its first point
    int shownAbove = 0;                 // a best of this size or less is never shown
};

struct CliqueReachPlan {
    // The list is needed until its best reaches this size (0: not at all): some clique of a larger
    // size than shownAbove, up to this one, is first reached at a step with several candidates.
    int listUntil = 0;
    // Per position of the order: the size the best reaches at that point's step (0: none), and
    // the best's set then, for the sizes above listUntil and shownAbove.
    std::vector<int> reachSize;
    std::vector<TPointSet> reachSet;
};

// The plan, or nothing when `interrupted` answered true or the list might not hold every clique of
// its points (a candidate dropped as unpromising, or an extended point meeting no candidate).
std::optional<CliqueReachPlan> PlanCliqueReach(const CliqueReachInput &input, const std::function<bool()> &interrupted);

} // namespace zelt
