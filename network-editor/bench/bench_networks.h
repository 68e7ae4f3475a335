#pragma once
// Network builders shared by the benchmarks.

#include "model/network_ops.h"

#include <memory>

namespace zelt::bench {

// The start values of the options give the points and edges their settings.
inline const OptionType kNewElements;

inline std::unique_ptr<GrafWithPtr> makeNetwork(bool directed, int n)
{
    auto g = std::make_unique<GrafWithPtr>();
    InitGraph(*g);
    if (directed) {
        g->header.kindName = kDirectedKindName;
        g->header.kindCode = kDirectedKindCode;
    }
    for (int i = 0; i < n; ++i)
        AddPoint(*g, 40 * i, 40 * (i % 5), kNewElements);
    return g;
}

inline void addWeighted(GrafWithPtr &g, int from, int to, double w)
{
    AddEdge(g, from, to, kNewElements);
    SetEdgeValue(kEdgeWeight, from, to, w, g);
}

} // namespace zelt::bench
