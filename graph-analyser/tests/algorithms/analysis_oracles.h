#pragma once
// Brute-force answers and literal copies of the slow procedures the analysis algorithms speed up,
// over the listed arcs of a small document (at most about 8 vertices).

#include "algorithm_test_support.h"

#include "algorithms/search_result.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tavmap::testing {

// The listed arcs of a document as plain tables.
struct SmallGraph {
    int n = 0;
    bool oriented = false;
    std::vector<std::vector<int>> w;     // [i][j]: weight of the listed arc i -> j, 0 none
    std::vector<std::vector<int>> lists; // [i]: heads in list order

    explicit SmallGraph(const TAllGraf &doc);
    int arcCount() const;
};

// Fills a fixture with random arcs (weights 1..20), deletes a few again (their cells stay stale)
// and sometimes a vertex. `dag` keeps every arc from a lower to a higher vertex.
void FillRandom(PathFixture &g, std::mt19937 &rng, int percent, bool dag = false);
std::string Describe(const TAllGraf &doc);

// ---- brute force
bool HasCycle(const SmallGraph &g);
// The heaviest simple path weight from s to t, -1 when none.
int HeaviestPath(const SmallGraph &g, int s, int t);
// Per vertex the heaviest simple path from s meeting t at most at its end (kInfinity: none).
std::vector<int> HeaviestTable(const SmallGraph &g, int s, int t);
// The heaviest path weight from any source to any sink; -1 when there is no such pair.
int HeaviestSourceToSink(const SmallGraph &g);
bool Reaches(const SmallGraph &g, int from, int to);
// Least weighted distances (kInfinity when unreachable), all pairs.
std::vector<std::vector<int>> AllDistances(const SmallGraph &g, bool byArcs);
bool HamiltonExists(const SmallGraph &g, bool cycle);
int KruskalTotal(const SmallGraph &g, bool *spans);
// Maximal cliques, each sorted.
std::vector<std::vector<int>> MaximalCliques(const SmallGraph &g);
// The least capacity of a cut that keeps every vertex of `from` on one side and every one of `to`
// on the other.
long long MinCut(const SmallGraph &g, const std::vector<int> &from, const std::vector<int> &to);

// ---- literal copies of the procedures
std::vector<int> NaiveFindCycle(const SmallGraph &g);
// The backtracking over start vertices and list order; empty when none.
std::vector<int> NaiveOrientedEuler(const SmallGraph &g, bool cycle);
// Queue labels and the walk back; empty when there is no path.
std::vector<int> NaiveCriticalPath(const SmallGraph &g);
// Augmentations along the all-pairs relaxation's path; captions of every listed arc in list order.
struct NaiveFlowResult {
    long long value = 0;
    std::vector<ArcCaption> arcs;
};
NaiveFlowResult NaiveMaxFlow(const SmallGraph &g, const std::vector<int> &sources, const std::vector<int> &sinks);

} // namespace tavmap::testing
