#pragma once
// The two table-driven shortest-path searches of weighted graphs: Ford-Bellman (distances by the
// number of arcs, shown as a step table) and Floyd-Warshall (all pairs, shown as a distance matrix).
// Conventions as in path_search.h: pane and report written, report shown, path in doc.PathBuffer,
// only listed arcs count. distance is -1 when the finish is not reached.

#include "algorithms/search_result.h"

#include <cstddef>
#include <vector>

namespace tavmap {

class AlgorithmHost;
class ListedArcs;
class TAllGraf;
class TextPane;

// A rows x columns table of distances for one call, filled with infinity; rows are contiguous.
class DistanceTable {
public:
    DistanceTable(int rows, int columns) : columns_(columns), cells_(size_t(rows) * size_t(columns), kInfinity) {}
    int &at(int r, int c) { return cells_[size_t(r) * size_t(columns_) + size_t(c)]; }
    int at(int r, int c) const { return cells_[size_t(r) * size_t(columns_) + size_t(c)]; }
    int *row(int r) { return cells_.data() + size_t(r) * size_t(columns_); }
    const int *row(int r) const { return cells_.data() + size_t(r) * size_t(columns_); }

private:
    int columns_;
    std::vector<int> cells_;
};

// The step table of Ford-Bellman, at(v, k) for vertices v and steps k = 0..n: the least weight of a
// walk from start to v of at most k arcs. Once a step changes nothing no later one can, so the
// remaining columns are copies of it.
DistanceTable FordBellmanSteps(const ListedArcs &arcs, int start);

// The all-pairs matrix of Floyd-Warshall, at(from, to), with a zero diagonal.
DistanceTable FloydDistances(const ListedArcs &arcs);

// The step table F[v][k] = least weight of a walk from start to v of at most k arcs, k = 0..n.
SearchResult FindPathFordBellman(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

// The all-pairs matrix; the table is written whether or not the finish is reached.
SearchResult FindPathFloyd(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

} // namespace tavmap
