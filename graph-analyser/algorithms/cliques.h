#pragma once
// The clique search (Bron-Kerbosch without pivoting) behind the maximum clique and the planarity
// test, computed on the listed arcs; the Run* routines report them with the dispatcher's arguments.

#include "algorithms/listed_arcs.h"
#include "algorithms/search_result.h"

#include <utility>
#include <vector>

namespace tavmap {

class AlgorithmHost;
class TAllGraf;
class TextPane;

struct Cliques {
    std::vector<std::vector<int>> all; // every maximal clique in the order found, members in stack order
    std::vector<int> best;             // the first clique of the largest size
    bool stopped = false;
};
// Exponential: pumps and obeys the stop.
Cliques FindCliques(const ListedArcs &arcs, AlgorithmHost &host);

// Every k-subset of 1..n in co-lexicographic order (for n = 4, k = 2: 12, 13, 23, 14, 24, 34).
std::vector<std::vector<int>> MakeCombination(int k, int n);

// The planarity test looks first for complete subgraphs K5 and K3,3 of the graph with a largest
// clique contracted between rounds: one found is a minor, so the graph is not planar, and the
// answer is the subdivided K5 or K3,3 of the graph it stands for (its arcs with the paths through
// the vertices contracted into their ends). Without one the Boyer-Myrvold test decides, and a
// non-planar graph is answered by the arcs of a subdivided K5 or K3,3 in it.
struct Planarity {
    enum class Verdict { Planar, NotPlanar, TooLarge, Stopped } verdict = Verdict::Planar;
    // NotPlanar: the arcs of a subdivided K5 or K3,3 of the graph, each as it is listed
    std::vector<std::pair<int, int>> arcs;
};
inline constexpr int kMaxPlanarityVertices = 32;
Planarity TestPlanarity(const ListedArcs &arcs, AlgorithmHost &host);

SearchResult RunMaxClique(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
SearchResult RunPlanarity(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

} // namespace tavmap
