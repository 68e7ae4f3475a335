#pragma once
// Hamiltonian cycle and path search: necessary conditions that refuse at once, then random greedy
// walks from random starts until one covers every vertex or the user presses Q. Arcs count in
// digraph mode. The graph is never changed; a found walk becomes the result.

#include <vector>

#include "graph/algorithms/algorithm_outcome.h"
#include "graph/graph_run_host.h"

namespace kest {

enum HamiltonKind { HamiltonCycle = 0, HamiltonPath = 1 };

// Commands 721 (cycle) and 722 (path). The outcome's text is the walk for the text window.
AlgorithmOutcome FindHamilton(GraphModel &graph, GraphRunHost &host, int kind);

struct HamiltonWalk {
    std::vector<int> path;   // the walk's vertices from the start
    bool closes = false;     // the last vertex leads back to the start and the walk has 3 or more vertices
};
// One walk from start: at each step the unvisited successor with the fewest unvisited successors of
// its own (ties at random).
HamiltonWalk GreedyHamiltonWalk(const GraphModel &graph, int start);

// -1 when the graph, directions ignored, is not bipartite; else the difference of its colour classes.
int BipartiteImbalance(const GraphModel &graph);
// Gives the present neighbours of v the colour opposite to v's; false when one already has v's colour.
bool PropagateTwoColouring(const GraphModel &graph, std::vector<int> &colours, int v);
// The lowest present slot without a colour (-1), or -1.
int FirstUncoloured(const GraphModel &graph, const std::vector<int> &colours);
// Outside digraph mode: some slot has three or more neighbours of degree 2 (degrees must be current).
bool HasVertexWithThreeDegree2Neighbours(const GraphModel &graph);

}  // namespace kest
