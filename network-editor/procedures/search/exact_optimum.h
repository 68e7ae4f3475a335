#pragma once
// Exact optima of a set of points in a symmetric working graph, for the exhaustive searches that end
// once they hold an answer of this value: the size of a largest clique (branch and bound over the
// points ordered by a greedy colouring, whose class count bounds the clique a branch can still reach)
// and the least number of colours of a proper colouring (DSATUR branch and bound).
//
// Both ask `interrupted` now and then (every few thousand steps, and only once kSolverCheckMs have
// passed since the solver started or last asked); when it answers true they give up with no value.

#include "model/point_sets.h"
#include "procedures/search/clique_candidates.h"
#include "procedures/search/interruption.h"
#include "procedures/search/point_bits.h"

#include <functional>
#include <optional>

namespace zelt {

// The size of a largest clique among the points of `within` (0 when `within` is empty). `adj` must be
// symmetric on `within`.
std::optional<int> CliqueNumber(const AdjacencySets &adj, const TPointSet &within,
                                const std::function<bool()> &interrupted);

// The least number of colours of a proper colouring of the points of `within`, given that `lower`
// colours are needed (a clique) and `upper` are enough (a colouring at hand).
std::optional<int> ChromaticNumber(const AdjacencySets &adj, const TPointSet &within, int lower, int upper,
                                   const std::function<bool()> &interrupted);

// Whether the points of `within` that have colour 0 in `colour` can all be coloured from 1 to
// `colours` (at most 64) so that no two adjacent points of `within` share a colour.
std::optional<bool> ColouringExtends(const AdjacencySets &adj, const TPointSet &within,
                                     const std::array<quint16, kPointSlots> &colour, int colours,
                                     const std::function<bool()> &interrupted);

// Each point's neighbours as PointBits.
using AdjacencyBits = std::array<PointBits, kPointSlots>;
AdjacencyBits AdjacencyAsBits(const AdjacencySets &adj);

// The same with the neighbours and the points as PointBits. When the answer is true and
// `completion` is given, it gets `colour` with the points of colour 0 coloured so.
std::optional<bool> ColouringExtends(const AdjacencyBits &adj, const PointBits &within,
                                     const std::array<quint16, kPointSlots> &colour, int colours,
                                     const std::function<bool()> &interrupted,
                                     std::array<quint16, kPointSlots> *completion = nullptr);

// True when every arc of `adj` between points 1..n runs both ways.
bool SymmetricAdjacency(const AdjacencySets &adj, int n);

} // namespace zelt
