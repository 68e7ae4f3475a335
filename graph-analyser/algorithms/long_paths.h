#pragma once
// Long paths and cycles: the heaviest simple path between two vertices, the cycle search behind the
// acyclicity test, and the critical path of a weighted oriented graph. Each search computes on the
// listed arcs and returns its result; the Run* routines report it (pane, report, PathBuffer) with
// the dispatcher's arguments.

#include "algorithms/listed_arcs.h"
#include "algorithms/search_result.h"

#include <vector>

namespace tavmap {

class AlgorithmHost;
class TAllGraf;
class TextPane;

// The first cycle of the depth-first search from vertices 1..n in list order, closed (its first
// vertex repeated at the end); empty when the graph has none. A non-oriented edge is not walked
// straight back. A vertex whose search failed is not entered again, so it runs in linear time.
std::vector<int> FindCycle(const ListedArcs &arcs, bool oriented);

struct LongestPath {
    std::vector<int> path; // start..finish; empty when the finish is not reached
    int weight = 0;        // the path's total weight
    // Per vertex (index 1..n) the heaviest simple path from the start that meets the finish at most
    // at its end; kInfinity when no such path reaches it.
    std::vector<int> best;
    bool stopped = false;
};
// Every simple path from start in list order; the first of the greatest weight ending at the
// finish wins. Exponential: pumps through the host and obeys its stop.
LongestPath FindLongestPath(const ListedArcs &arcs, int start, int finish, AlgorithmHost &host);

struct CriticalPath {
    enum class Failure { None, NoSink, NoSource } failure = Failure::None;
    std::vector<int> path; // from a source to a sink
    int length = 0;        // total weight of the path
};
// The heaviest path from a source (arcs out, none in) to a sink (arcs in, none out) of an acyclic
// graph, by one pass in topological order over a work copy with a super source and super sink.
CriticalPath FindCriticalPath(const ListedArcs &arcs);

// The dispatcher's runners: title "VeryLongTrace", reach sentence and table, path in PathBuffer.
SearchResult RunLongestPath(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
// The acyclicity test (the dispatcher's own result): the cycle in PathBuffer and its names.
SearchResult RunAcyclicity(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
// Refuses a graph with a cycle, or without a sink or a source, with a message; else the report.
SearchResult RunCriticalPath(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

} // namespace tavmap
