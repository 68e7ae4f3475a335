#pragma once
// The minimum spanning tree grown from point 1 over the adjacency lists (along the edge directions in
// a directed network), and the check the Min. Spanning Tree command makes before it runs.

#include "model/network.h"
#include "procedures/procedure_run.h"
#include "procedures/result_sink.h"

#include <optional>

namespace zelt {

inline const QString kMinSpanningTreeTitle = QStringLiteral("Минимальное стягивающее дерево");
inline const QString kNoSpanningTreeText = QStringLiteral("Не существует минмального дерева! Тривиальная сеть.");
inline const QString kNotConnectedText = QStringLiteral("Сеть не является связной.\r\n    Процедура прервана! ");
inline constexpr int kTreeEdgesPerLine = 8;

// Why the command refuses, or nullopt: fewer than two points or no edge; more than one component;
// in a directed network, a point that cannot be reached from point 1 (it would have no tree edge).
std::optional<QString> MinSpanningTreeRefusal(const GrafWithPtr &g);

// The tree in the marks' edge list (partner, point) in the order found and its text in a result
// window. Answers the tree's weight (and the run's messages). A point that cannot be reached ends the
// growth: only edges with a real partner are written.
ProcedureAnswer<> FindMinSpanningTree(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                    const ResultSinkFactory &sinks);

} // namespace zelt
