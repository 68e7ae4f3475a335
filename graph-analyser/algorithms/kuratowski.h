#pragma once
// The exact planarity test of the listed arcs, taken as a simple non-oriented graph.

#include "algorithms/listed_arcs.h"

#include <utility>
#include <vector>

namespace tavmap {

// The arcs of a subdivided K5 or K3,3 in the graph, each as the first listed arc between its ends,
// ordered by their smaller and then larger end; empty when the graph is planar (Boyer-Myrvold).
std::vector<std::pair<int, int>> KuratowskiArcs(const ListedArcs &arcs);

// What is left of the edges (ends in 0..n) when each, in list order, is dropped if the others are
// still not planar: a subdivided K5 or K3,3, in list order. Empty when the edges are planar.
std::vector<std::pair<int, int>> MinimalNonPlanarArcs(int n, std::vector<std::pair<int, int>> edges);

} // namespace tavmap
