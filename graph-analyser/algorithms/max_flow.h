#pragma once
// The maximum flow of a weighted oriented graph whose weights are capacities, from its one source to
// its one sink or from all its sources to all its sinks (sources have arcs out and none in, sinks
// arcs in and none out). The result is the flow value and a caption "flow/capacity" for every arc.

#include "algorithms/algorithm_host.h"
#include "algorithms/listed_arcs.h"
#include "algorithms/search_result.h"

#include <vector>

namespace tavmap {

class TAllGraf;
class TextPane;

struct MaxFlow {
    enum class Failure { None, TwoSinks, TwoSources, NoSink, NoSource } failure = Failure::None;
    long long value = 0;
    std::vector<ArcCaption> arcs; // every listed arc in list order: flow/capacity, active when flow > 0
    bool stopped = false;
};

// Augments along the path of the least total residual capacity (a path of small capacities first)
// until none is left. With several sources and sinks it works on a copy with a super source joined
// to every source and a super sink joined from every sink, each by an arc of that vertex's whole
// capacity, so they limit nothing; the document is not touched. Sums are exact (64-bit, or 32-bit where
// every sum provably fits). Pumps the host once per augmentation and obeys its stop.
MaxFlow FindMaxFlow(const ListedArcs &arcs, bool severalSourcesAndSinks, AlgorithmHost &host);

SearchResult RunMaxFlow(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
SearchResult RunMaxFlowMulti(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

} // namespace tavmap
