#pragma once
// Shortest paths over the edge weights: source to sink (expanding edge decompositions recursively),
// all shortest paths from the source, single-source distances and the all-pairs distance matrix.
// Distances are doubles; kNoPathDistance (1.0E38) means no path.

#include "model/network.h"
#include "procedures/decomposition_text.h"
#include "procedures/procedure_run.h"
#include "procedures/result_sink.h"

#include <array>

namespace zelt {

enum class ShortestPathMode { SourceToSink = 0, AllFromSource = 1 };

inline const QString kShortestPathTitle = QStringLiteral("Кратчайший путь");
inline const QString kAllShortestPathsTitle = QStringLiteral("Все кратчайшие пути из источника");
// The distance text of each entry of the all-paths listing is padded to this width.
inline constexpr int kDistanceEntryWidth = 15;
inline constexpr int kDistanceEntriesPerLine = 3;

using TPointDistances = std::array<double, kPointSlots>;

// Every adjacency node: decomposition value -1, work value 0, flow 0.
void ResetEdgeWorkValues(GrafWithPtr &g);

// Dijkstra from the network's source. SourceToSink: the path to the sink in the marks' edge list, its
// length returned (-1 when the sink cannot be reached); edges with a decomposition take the length of
// their sub-network's path as weight, and the sub-networks get source 1, sink 2 and a new name.
// AllFromSource: the shortest-path tree in the marks. Answers in a result window from `sinks`. The
// network's flows are cleared; "modified" is not set. AllFromSource from a point that reaches nothing
// answers the warning "Не существует путей из ..." and writes no text.
ProcedureAnswer<> FindShortestPaths(GrafWithPtr &g, ShortestPathMode mode, TResultMarks &marks,
                                  const QString &fileName, const ResultSinkFactory &sinks);

// The search of FindShortestPaths without a window, from g.source: whether the source reaches
// another point and the sink, and when it does (in the mode's sense) the distances
// (kNoPathDistance where the search did not reach) and each point's predecessor (0 for none). The
// network changes as under FindShortestPaths; decomposition texts go into `texts`.
struct ShortestPathSearch {
    bool sourceReachesSomething = false;
    bool sinkReachable = false;
    TPointDistances dist;
    std::array<int, kPointSlots> pred{};
};
ShortestPathSearch SearchShortestPaths(GrafWithPtr &g, ShortestPathMode mode, DecompositionText &texts);

// The recursive step on an edge's sub-network: no window, texts into `texts`. Mode SourceToSink.
double FindShortestPathInDecomposition(GrafWithPtr &g, DecompositionText &texts);

// Distances from `start` to every point (kNoPathDistance when unreachable); no window.
TPointDistances CalcDistancesFromPoint(const GrafWithPtr &g, int start);

// All-pairs distances (Floyd-Warshall); unreachable pairs kNoPathDistance, the diagonal 0.
RealMatrixTMP CalcDistanceMatrix(const GrafWithPtr &g);

} // namespace zelt
