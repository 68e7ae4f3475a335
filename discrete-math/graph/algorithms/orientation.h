#pragma once
// Strong orientation by random cycles: every edge loses its direction, then random walks from the
// first undirected edge that return to their start orient their steps forward, until no edge is
// left without a direction (a bridge never gets one: the run goes on until Q). Also the sub-walk of
// the Euler trails, which follows and removes edges until it is stuck.

#include <vector>

#include "graph/algorithms/algorithm_outcome.h"
#include "graph/graph_run_host.h"

namespace kest {

// Command 723, its refusal before the save question: 9 without vertices, 109 when the graph,
// directions ignored, is not connected.
int CheckOrientation(const GraphModel &graph);
// Command 723 after the save question: orients; Q puts the old directions back (stopped).
AlgorithmOutcome OrientGraph(GraphModel &graph, GraphRunHost &host);

// From start, repeatedly follows the first edge leaving the current vertex (an arc, both ways or no
// direction in digraph mode), removes it (its direction entry stays) and appends its other end to
// walked. Returns the number of edges walked. With run, each edge is drawn and waited on.
int WalkEulerSubTrail(GraphModel &graph, int start, std::vector<int> &walked, StepRun *run);

}  // namespace kest
