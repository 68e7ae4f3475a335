#pragma once
// The builders of the graph window that the catalogue, face and paste routines call: the crossing
// test of an edge list, the depth-first circle layout of a tree, and the builders from a degree
// sequence and from LCF notation. ProgramBuilderJoins() hands out the program's own ones; a null
// entry is skipped by its callers (no crossing test, the reader's layout kept, the paste refused).

#include <span>

#include <QString>

#include "framework/shared_helpers.h"
#include "graph/graph_model.h"

namespace kest {

struct BuilderJoins {
    // True when no two listed edges that share no end cross in the current drawing.
    bool (*noEdgesCross)(const GraphModel &graph, std::span<const TSortItem> edges) = nullptr;
    // A tree whose slots lie on a circle in slot order is rearranged in depth-first order.
    void (*arrangeTreeOnCircle)(GraphModel &graph) = nullptr;
    // 0 or a failure code; the vertices are placed on a circle of the given half sizes.
    int (*buildFromDegrees)(GraphModel &graph, TRealPoint halfSizes, const QString &text, bool connected) = nullptr;
    int (*buildFromLCF)(GraphModel &graph, TRealPoint halfSizes, const QString &text) = nullptr;
};

// NoEdgesCross, ArrangeTreeOnCircle, BuildFromDegrees and BuildFromLCF of graph/graph_generators.h.
const BuilderJoins &ProgramBuilderJoins();

}  // namespace kest
