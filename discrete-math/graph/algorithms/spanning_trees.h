#pragma once
// Spanning trees by Kruskal's and Prim's methods (minimum, or maximum with the option off) and the
// shortest-path tree of Dijkstra from a named root. A graph without edges first becomes the
// length-rank graph, so the trees are the Euclidean trees of the points.

#include <span>
#include <vector>

#include "graph/algorithms/algorithm_outcome.h"
#include "graph/algorithms/salesman.h"
#include "graph/graph_run_host.h"

namespace kest {

inline constexpr int DistanceGraphSlots = 256;

// Commands 726 (Kruskal) and 727 (Prim): the length-rank graph when there is no edge (or it is the
// current one), else the results cleared; then the tree. decimals: the window's decimal places for
// Euclidean totals. A graph of more than 256 slots without edges is left alone (no code).
AlgorithmOutcome SpanningTreeCommand(GraphModel &graph, GraphRunHost &host, bool prim, int decimals);
// Command 728: asks for the root and builds its tree (Cancel: nothing).
AlgorithmOutcome DijkstraCommand(GraphModel &graph, GraphRunHost &host, const AskText &ask);

// The complete graph of the present slots whose weights are the ranks 1, 2, ... of the Euclidean
// lengths (equal lengths: the pair listed later ranks first). False, nothing changed, above 256 slots.
bool BuildDistanceGraph(GraphModel &graph);

void KruskalTree(GraphModel &graph, GraphRunHost &host, int decimals);
void PrimTree(GraphModel &graph, GraphRunHost &host, int decimals);
// Grows a tree from the higher slot of edges[0]: repeatedly the first unchosen edge of the list with
// exactly one marked end is chosen (chosen[k] = 1) and both marks rise by one. marks (resized to the
// capacity) end as the tree degrees. Returns the number of chosen edges; run (may be null) steps them.
int GrowPrimTree(const GraphModel &graph, std::span<const TSortItem> edges, std::vector<uint8_t> &chosen,
                 std::vector<int> &marks, StepRun *run);
// The tree of shortest paths from root; the distances stay in graph.order (2147483647 unreached).
void DijkstraTree(GraphModel &graph, GraphRunHost &host, int root);

}  // namespace kest
