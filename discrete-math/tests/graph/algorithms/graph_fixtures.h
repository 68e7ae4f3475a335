#pragma once
// Small graphs for the algorithm tests.

#include <utility>
#include <vector>

#include "framework/text_helpers.h"
#include "graph/graph_model.h"

namespace kest::testing {

using Edges = std::vector<std::pair<int, int>>;

// Vertices 0..n-1 on a circle, joined by the given edges of weight w.
inline GraphModel MakeGraph(int n, const Edges &edges, int16_t w = 1)
{
    GraphModel g;
    for (int i = 0; i < n; ++i)
        g.AddVertex(i, {static_cast<long double>(i % 7), static_cast<long double>(i / 7)});
    for (auto [a, b] : edges)
        g.SetEdge(a, b, w);
    return g;
}

// Arcs a -> b in digraph mode.
inline GraphModel MakeDigraph(int n, const Edges &arcs)
{
    GraphModel g = MakeGraph(n, arcs);
    for (auto [a, b] : arcs)
        g.SetDirection(a, b, 1);
    g.options.digraph = true;
    return g;
}

inline Edges CycleEdges(int n)
{
    Edges e;
    for (int i = 0; i < n; ++i)
        e.push_back({i, (i + 1) % n});
    return e;
}

inline Edges CompleteEdges(int n)
{
    Edges e;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            e.push_back({i, j});
    return e;
}

inline Edges PetersenEdges()
{
    Edges e;
    for (int i = 0; i < 5; ++i) {
        e.push_back({i, (i + 1) % 5});
        e.push_back({i, i + 5});
        e.push_back({5 + i, 5 + (i + 2) % 5});
    }
    return e;
}

// Each pair joined with probability percent / 100 (the program's generator).
inline Edges RandomEdges(int n, int percent)
{
    Edges e;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (RandomMod(100) < percent)
                e.push_back({i, j});
    return e;
}

inline std::vector<std::pair<int, int>> Pairs(const std::vector<TEdgePair> &list)
{
    std::vector<std::pair<int, int>> out;
    for (const TEdgePair &p : list)
        out.push_back({p.a, p.b});
    return out;
}

}  // namespace kest::testing
