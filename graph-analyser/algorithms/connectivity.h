#pragma once
// Connectivity, eccentricity, radius and diameter, and the minimum spanning tree, computed on the
// listed arcs; the Run* routines report them with the dispatcher's arguments.

#include "algorithms/listed_arcs.h"
#include "algorithms/search_result.h"

#include <utility>
#include <vector>

namespace tavmap {

class AlgorithmHost;
class TAllGraf;
class TextPane;

// True when every vertex is reached from vertex 1 along arcs (vertex 1 itself counts as reached,
// so one vertex is connected). On a non-oriented graph this is ordinary connectivity.
bool IsConnected(const ListedArcs &arcs);

// The largest number of arcs from v to another vertex, or -1 when some vertex cannot be reached
// from v (or v is no vertex).
int FindEccentricity(const ListedArcs &arcs, int v);

struct RadiusDiameter {
    int radius = 0;   // least over the vertices v of the greatest weighted distance from any u to v
    int diameter = 0; // greatest finite weighted distance
};
RadiusDiameter FindRadiusAndDiameter(const ListedArcs &arcs);

struct SpanningTree {
    bool spans = false;                    // false: the graph is not connected
    std::vector<std::pair<int, int>> arcs; // (u, w): u was in the tree when w joined it
    int total = 0;
};
// Prim's method from vertex 1; ties go to the lowest tree vertex, then list order.
SpanningTree FindMinSpanningTree(const ListedArcs &arcs);

// The dispatcher's runners. Connectivity, eccentricity (start = the selected vertex) and radius
// and diameter write the dispatcher's short results; the spanning tree writes its report and marks
// its arcs.
SearchResult RunConnectivity(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
SearchResult RunEccentricity(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
SearchResult RunRadiusAndDiameter(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
SearchResult RunMinSpanningTree(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

} // namespace tavmap
