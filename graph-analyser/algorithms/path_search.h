#pragma once
// Path searches between two vertices of the document: Tarry's depth-first search (any simple path),
// the wave front (fewest arcs) and Dijkstra (least total weight). Each clears the text pane and the
// document's report, writes its title, reach sentence and table, shows the report through the host
// and leaves the found path, start first, in doc.PathBuffer (empty when there is none). Only listed
// arcs count. Start and finish are vertex numbers 1..VertexCount; equal or out-of-range vertices
// give count -1 with nothing written.

#include "algorithms/listed_arcs.h"
#include "algorithms/search_result.h"

#include <optional>
#include <vector>

namespace tavmap {

class AlgorithmHost;
class TAllGraf;
class TextPane;

// What a search between two vertices found on the listed arcs.
struct PathFound {
    std::vector<int> path;      // start..finish; empty when the finish is not reached
    int distance = 0;           // Dijkstra: the path's weight
    std::vector<int> distances; // Dijkstra: per vertex (index 1..n) its distance, kInfinity unreached
    bool stopped = false;       // Tarry: the host asked to stop
};
// The searches themselves (the Find* routines below report them). Equal or out-of-range vertices
// find nothing.
PathFound SearchTarry(const ListedArcs &arcs, int start, int finish, AlgorithmHost &host);
PathFound SearchWaveFront(const ListedArcs &arcs, int start, int finish);
PathFound SearchDijkstra(const ListedArcs &arcs, int start, int finish);

// Exhaustive backtracking over simple paths in list order (a vertex is barred only while it lies on
// the current path), so it can take exponential time: it calls host.PumpAndCheckStop() every
// kPumpInterval steps and, when told to stop, writes its title and the stopped line and returns
// count -1 with `stopped` set.
SearchResult FindPathTarry(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

// Breadth-first by waves; count = vertices on the path. Ties keep the lowest-numbered vertex of the
// previous wave, then list order.
SearchResult FindPathWaveFront(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

// O(n^2) Dijkstra; distance = total weight, 0 when the finish is not reached. A distance is only
// replaced by a strictly smaller one, so ties keep the first settled predecessor.
SearchResult FindPathDijkstra(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

// True when start and finish are two different vertices of the document (of the arcs).
bool IsSearchPair(const TAllGraf &doc, int start, int finish);
bool IsSearchPair(const ListedArcs &arcs, int start, int finish);
// The start of every search: clears the last path; the listed arcs when start and finish are a
// search pair, else none.
std::optional<ListedArcs> BeginSearch(TAllGraf &doc, int start, int finish);

} // namespace tavmap
