#pragma once
// The two greedy vertex colourings and the tree test of non-oriented graphs, computed on the listed
// arcs; the Run* routines report them with the dispatcher's arguments. The colourings show their
// own picture: every vertex filled with its colour.

#include "algorithms/listed_arcs.h"
#include "algorithms/search_result.h"

#include <utility>
#include <vector>

namespace tavmap {

class AlgorithmHost;
class RandomSource;
class TAllGraf;
class TextPane;

struct Colouring {
    std::vector<int> colour;                // index 1..n: colour number 1..
    std::vector<std::pair<int, int>> steps; // (vertex, colour) in the order they were given
    int count = 0;                          // the largest colour used
};

// Breadth-first from the first vertex of the largest degree; a further component continues with its
// lowest-numbered vertex. Each vertex gets the smallest colour none of its coloured neighbours has.
Colouring ColourBreadthFirst(const ListedArcs &arcs);
// The same choice of colour in the order of a descending exchange sort by degree.
Colouring ColourByDegree(const ListedArcs &arcs);

// Fill colours (0x00BBGGRR) for colour numbers 1..n at index 1..n: red, green, blue, yellow, white,
// black, then random colours from `random`.
std::vector<int> ColourPalette(int n, RandomSource &random);

enum class TreeVerdict { Tree, NotTree, NotConnected };
// Breadth-first from vertex 1: a cycle in its component makes it no tree; otherwise a tree when
// every vertex was reached.
TreeVerdict TestTree(const ListedArcs &arcs);

SearchResult RunColours(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
SearchResult RunColoursByDegree(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);
SearchResult RunTreeTest(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host);

} // namespace tavmap
