#pragma once
// Euler walks (every arc once) and Hamilton walks (every vertex once), closed (cycles) or open
// (chains), computed on the listed arcs; the Run* routines report them with the dispatcher's
// arguments and leave the walk in PathBuffer.

#include "algorithms/listed_arcs.h"
#include "algorithms/search_result.h"

#include <vector>

namespace tavmap {

class AlgorithmHost;
class TAllGraf;
class TextPane;

struct Walk {
    enum class Outcome { Found, NotFound, NoArcs, NotConnected, Stopped } outcome = Outcome::NotFound;
    std::vector<int> vertices; // the walk; a cycle repeats its first vertex at the end
};

// Non-oriented: the splice walk from the highest-numbered vertex with an edge; a chain joins the two
// odd vertices through a virtual vertex first. Refused in this order: parity (NotFound), no edge
// (NoArcs), not connected (NotConnected).
Walk FindEulerWalkNonOriented(const ListedArcs &arcs, bool cycle);

// Oriented: the first walk the exhaustive backtracking over start vertices 1..n and list order
// finds. Before each arc it checks that the arcs left can still be walked from its head, so it never
// backtracks; the result is the backtracking's. Pumps through the host and obeys its stop.
Walk FindEulerWalkOriented(const ListedArcs &arcs, bool cycle, AlgorithmHost &host);

// Backtracking over start vertices 1..n and list order (exponential: pumps and obeys the stop). A
// cycle may close along the edge it came by, so one edge a - b gives a - b - a; one vertex has a
// chain but no cycle.
Walk FindHamiltonWalk(const ListedArcs &arcs, bool cycle, AlgorithmHost &host);

// The dispatcher's runners (start and finish unused).
SearchResult RunEulerCycle(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
SearchResult RunEulerChain(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
SearchResult RunHamiltonCycle(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
SearchResult RunHamiltonChain(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

} // namespace tavmap
