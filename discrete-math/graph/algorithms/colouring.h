#pragma once
// Vertex colouring: the Welsh-Powell greedy method (random ties, step by step if wanted) or the
// exact chromatic number by branch and bound from a clique lower bound. Colour numbers go to
// graph.colour (1, 2, ...; 0 none); Welsh-Powell also lists (slot, colour) in colouring order as
// result list 2.

#include <vector>

#include "graph/algorithms/algorithm_outcome.h"
#include "graph/graph_run_host.h"

namespace kest {

// The exact search asks the stop key once per this many search nodes.
inline constexpr int ColourSearchPollNodes = 1000;
// Steps of the clique search behind the lower bound.
inline constexpr int CliqueStepLimit = 10000;

// Command 733. The exact method refuses a graph of several components with 109 (nothing shown);
// Q during its search ends the run without a result (stopped).
AlgorithmOutcome ColourCommand(GraphModel &graph, GraphRunHost &host, bool welshPowell);

// The number of colours used; result list 2 holds the (slot, colour) pairs.
int WelshPowellColouring(GraphModel &graph, StepRun &run);
// The chromatic number, -109 when the graph is not connected, or -1 when stopped.
int ExactColouring(GraphModel &graph, StepRun &run);

// A clique of the candidates (slots) and the clique search of the lower bound: a clique of at least
// need vertices (at most limit), or size 0 / -1 when there is none or the steps ran out.
struct CliqueResult {
    int size = 0;
    std::vector<int> members;
};
std::vector<int> GreedyClique(const GraphModel &graph, const std::vector<int> &candidates);
CliqueResult CliqueSearch(const GraphModel &graph, const std::vector<int> &candidates, int need, int limit,
                          int &steps);

}  // namespace kest
