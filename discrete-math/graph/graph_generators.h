#pragma once
// Builders that replace the graph of a window by a generated one, beside the circle and grid builders:
// the typed circle and circulant inputs, a random planar graph to be untangled, a random tree drawn
// without crossings, a graph realising a degree sequence, and a cubic graph from LCF notation. Each
// returns 0 or a failure code (shown with entry 400 + code); a builder that fails after clearing the
// graph leaves the partial graph, as it always has.

#include <optional>
#include <span>
#include <vector>

#include <QString>

#include "framework/geometry.h"
#include "graph/graph_model.h"

namespace kest {

// Failure codes of the builders.
inline constexpr int BuildCodeNotFound = 2;        // "нельзя найти"
inline constexpr int BuildCodeIncompatible = 6;    // "несовместимые данные"
inline constexpr int BuildCodeTooFewData = 105;    // "не достаточно данных"
inline constexpr int BuildCodeBadDegrees = 110;    // "несовместимые валентности"

// A real rounded to an integer as the dialogs read it; empty when it is not finite or lies beyond
// the 32-bit range.
std::optional<int32_t> RoundChecked(long double x);

// The count and jump texts of the circle commands (797, 796, 709: kind 0..2; 799: circulant, kind 3).
// The count must lie in 3..capacity; the circulant's jumps (at most capacity numbers, rounded) must
// each lie in 1..count-1 and be at least one. 17 otherwise.
int ParseCircleInput(int kind, const QString &countText, const QString &jumpText, int capacity, int &count,
                     std::vector<int> &jumps);
// The whole command after its dialog: the check, the circle (MakeCircle) and the results reset.
int CircleCommand(GraphModel &graph, TRealPoint halfSizes, int kind, const QString &countText,
                  const QString &jumpText);

// n vertices (6..capacity, else 17) on the unit circle in random order, the first T = k(k+1)/2 slots
// joined as a triangular grid, every further slot joined to both ends of a random grid edge; then the
// restore copy is saved, which starts the untangling.
int MakeRandomPlanar(GraphModel &graph, int n);
// The count typed for the random planar graph: 17 when not an integer of 6..capacity.
int ParsePlanarCount(const QString &text, int capacity, int &n);

// Whether two segments cross (parameters within [1e-16, 1 + 1e-16]); parallel ones never do.
bool SegmentsCross(TRealPoint p1, TRealPoint p2, TRealPoint p3, TRealPoint p4);
// True when no two listed edges without a common end cross at the current coordinates.
bool NoEdgesCross(const GraphModel &graph, std::span<const TSortItem> edges);

// A random tree of count vertices (2..capacity) laid out on a circle without crossings; with digraph
// mode on, the mode is kept and each edge gets a random direction.
int MakeRandomTree(GraphModel &graph, TRealPoint halfSizes, int count);

// Depth-first numbering from v over present slots (neighbours in increasing order): number[s] is the
// position of slot s in the order, -1 when not reached.
std::vector<int> DepthFirstOrder(const GraphModel &graph, int v);
// Gives the vertex numbered k by DepthFirstOrder(lowest slot) the former position of slot k: a tree
// whose slots lay on a circle in slot order is then drawn without crossings.
void ArrangeTreeOnCircle(GraphModel &graph);

// A graph realising the degrees typed in text (Havel-Hakimi with random order among equal degrees) on
// a circle of as many points; with connected (option 780) a graph of several components is switched
// into one when the degrees allow it. 105 for fewer than 2 numbers, 6 for impossible numbers, 110 when
// the sequence is not graphic.
int BuildFromDegrees(GraphModel &graph, TRealPoint halfSizes, const QString &text, bool connected);
// The cycle left when vertices of degree 1 are pruned repeatedly: the walk from the lowest slot of
// positive degree along first neighbours until it meets itself. 6 when there is none. The graph is
// left as it was (degrees recounted).
int FindCycleAfterPruning(GraphModel &graph, std::vector<int> &cycle);

// A cubic graph from LCF notation "[j1,j2,...]^p": a Hamiltonian cycle on a circle and the chords
// j -> j + jump. 2 without "[" or "]", 6 for other characters or chords that do not pair up, 17 for an
// exponent or total beyond the capacity.
int BuildFromLCF(GraphModel &graph, TRealPoint halfSizes, const QString &text);

}  // namespace kest
