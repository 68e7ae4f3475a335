#pragma once
// The exact planarity test of the listed arcs, taken as a simple non-oriented graph.

#include "algorithms/listed_arcs.h"

#include <utility>
#include <vector>

namespace tavmap {

// The arcs of a subdivided K5 or K3,3 in the graph, each as the first listed arc between its ends,
// ordered by their smaller and then larger end; empty when the graph is planar (Boyer-Myrvold).
std::vector<std::pair<int, int>> KuratowskiArcs(const ListedArcs &arcs);

} // namespace tavmap
