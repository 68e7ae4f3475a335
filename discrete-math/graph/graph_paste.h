#pragma once
// Graphs from pasted text: coordinates with edges, weights and directions (the layout of the graph
// description), adjacency lists, a list of edge weights, degree sequences and LCF notation. Numbers
// are read from free text (everything else between them is ignored). Each routine returns 0 or the
// code to show.

#include <QString>

#include "framework/geometry.h"
#include "graph/builder_joins.h"
#include "graph/graph_model.h"

namespace kest {

inline constexpr int PasteCodeBadData = 6;
inline constexpr int PasteCodeNoData = 9;
inline constexpr int PasteCodeNegative = 14;
inline constexpr int PasteCodeVertexCount = 101;
inline constexpr int PasteCodeShort = 105;
inline constexpr int PasteCodeTooMany = 106;
inline constexpr int MaxPastedWeight = 32767;

// n, 2n coordinates, m and 2m end numbers, optionally k and k weights, then d and d direction codes.
// On a code the graph is unchanged. Weights shown when one is above 0, digraph mode when a direction is
// not 0; the results are cleared.
int PasteGraph(GraphModel &graph, const QString &text, TRealPoint halfSizes);

// Groups "v u1 u2 ...;" (vertex numbers of present slots): the edges are replaced. A bad number gives
// 6 and keeps the edges of the groups before it; a group without ";" ends the reading.
int PasteAdjacencyLists(GraphModel &graph, const QString &text);

// n(n-1)/2 weights for the pairs of the present vertices, column by column of the lower triangle;
// every pair becomes an edge. 105 (too few), 6 (a weight above 32767); the graph is then unchanged.
int PasteEdgeWeights(GraphModel &graph, const QString &text);

// A degree sequence (752) or LCF notation (863) through the builders; on a code the graph becomes a
// random small cycle. 2 when the builder is not available.
int PasteDegrees(GraphModel &graph, const QString &text, TRealPoint halfSizes, const BuilderJoins &joins);
int PasteLCF(GraphModel &graph, const QString &text, TRealPoint halfSizes, const BuilderJoins &joins);

}  // namespace kest
