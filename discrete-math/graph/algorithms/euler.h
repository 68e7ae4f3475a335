#pragma once
// Euler cycle or path by joining closed sub-walks: the edges are numbered in trail order (each
// weight becomes its position), the trail goes to result list 2, and step mode follows each sub-walk
// in its own pen colour.

#include "graph/algorithms/algorithm_outcome.h"
#include "graph/graph_run_host.h"

namespace kest {

// The largest trail whose positions fit the int16 edge weights.
inline constexpr int MaxTrailEdges = 32767;

// Command 731 after the save question. Refusals, before anything changes: 9 with fewer than two
// vertices, 17 with more than 32767 edges, 109 when the graph is not connected (directions ignored),
// in digraph mode 6 for an edge without a direction or with both, 110 for the degrees, and in digraph
// mode 109 when some vertex cannot be reached along arcs from the start. firstPen: the palette colour
// of the result edges, the pen of the first sub-walk.
AlgorithmOutcome EulerTrail(GraphModel &graph, GraphRunHost &host, int firstPen);

}  // namespace kest
