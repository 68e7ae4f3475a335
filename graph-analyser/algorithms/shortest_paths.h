#pragma once
// The two table-driven shortest-path searches of weighted graphs: Ford-Bellman (distances by the
// number of arcs, shown as a step table) and Floyd-Warshall (all pairs, shown as a distance matrix).
// Conventions as in path_search.h: pane and report written, report shown, path in doc.PathBuffer,
// only listed arcs count. distance is -1 when the finish is not reached.

#include "algorithms/search_result.h"

namespace tavmap {

class AlgorithmHost;
class TAllGraf;
class TextPane;

// The step table F[v][k] = least weight of a walk from start to v of at most k arcs, k = 0..n.
SearchResult FindPathFordBellman(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

// The Floyd-Warshall relaxation over a row-major (n + 1) x (n + 1) table of distances (kInfinity for
// no arc; row and column 0 unused): afterwards cell (j, i) is the least total from j to i and the
// diagonal is 0.
void RelaxFloyd(int *cells, int n);

// The all-pairs matrix; the table is written whether or not the finish is reached.
SearchResult FindPathFloyd(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

} // namespace tavmap
