#pragma once
// Maximal flow from the network's source to its sink with the edge weights as capacities, by
// breadth-first (shortest) augmenting paths. Every edge's flow field receives its flow.
//
// A directed network ("dirNet") is a set of arcs; a step may go forward along an arc with spare
// capacity or backward along an arc that carries flow, and the residual the search used is the one
// the bottleneck and the augmentation follow. Any other network is undirected: an edge is two
// opposite arcs sharing its capacity, the signed net flow cancels, and the flow field holds its
// magnitude. The number of augmentations is at most points x edges.

#include "model/network.h"
#include "procedures/procedure_run.h"
#include "procedures/result_sink.h"

#include <optional>

namespace zelt {

inline const QString kMaxFlowTitle = QStringLiteral("Максимальный поток");
inline constexpr int kFlowEntriesPerLine = 3;
// The flow text of an entry, with its ";", is padded to this width.
inline constexpr int kFlowEntryWidth = 8;

struct MaxFlowResult {
    // Directed: the flow of arc i->j. Undirected: the signed net flow from i to j (= -flows(j, i)).
    RealMatrixTMP flows{0};
    double value = 0.0;
    int augmentations = 0;
    bool complete = true; // false when stopped by the augmentation limit
};

// The flow without a window: writes the flow fields; stops early after `augmentationLimit`
// augmentations when one is given (tests bound themselves with it).
MaxFlowResult CalcMaximalFlow(GrafWithPtr &g, int source, int sink,
                              std::optional<int> augmentationLimit = std::nullopt);

// The procedure: flow from g.source to g.sink, its text in a result window; answers the value and the
// run's messages.
ProcedureAnswer<> FindMaximalFlow(GrafWithPtr &g, const QString &fileName, const ResultSinkFactory &sinks);

// The colour an edge of capacity w carrying f is drawn in: red at capacity, blue from half on, green
// below half, silver at zero; nullopt keeps the current colour (w = 0 and anything else).
std::optional<Colour> FlowLoadColour(double w, double f);

} // namespace zelt
