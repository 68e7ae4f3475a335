#include "algorithms/kuratowski.h"

// Boost's planarity code holds iterators and vertices that GCC's optimiser takes for uninitialised
// once inlined here; the warning is about the library, not this file.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/boyer_myrvold_planar_test.hpp>

#include <algorithm>
#include <cstdint>

namespace tavmap {

namespace {

using PlanarityGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                             boost::property<boost::edge_index_t, int>>;

// The graph of the given edges over vertices 0..n, each edge indexed by its place in the list.
PlanarityGraph GraphOf(int n, const std::vector<std::pair<int, int>> &edges)
{
    PlanarityGraph graph(size_t(n) + 1);
    for (size_t e = 0; e < edges.size(); ++e)
        boost::add_edge(size_t(edges[e].first), size_t(edges[e].second), int(e), graph);
    return graph;
}

bool IsPlanar(int n, const std::vector<std::pair<int, int>> &edges)
{
    return boost::boyer_myrvold_planarity_test(GraphOf(n, edges));
}

} // namespace

std::vector<std::pair<int, int>> MinimalNonPlanarArcs(int n, std::vector<std::pair<int, int>> edges)
{
    if (IsPlanar(n, edges))
        return {};
    for (size_t i = 0; i < edges.size();) {
        std::vector<std::pair<int, int>> without;
        for (size_t j = 0; j < edges.size(); ++j)
            if (j != i)
                without.push_back(edges[j]);
        if (IsPlanar(n, without))
            ++i;
        else
            edges.erase(edges.begin() + std::ptrdiff_t(i));
    }
    return edges;
}

// The subgraph the Boyer-Myrvold test returns may hold more edges than the subdivision; each edge
// whose removal leaves a non-planar graph is dropped, in list order, so what is left is minimal.
std::vector<std::pair<int, int>> KuratowskiArcs(const ListedArcs &arcs)
{
    const int n = arcs.vertexCount();
    std::vector<std::uint8_t> joined(size_t(n + 1) * size_t(n + 1), 0);
    std::vector<std::pair<int, int>> listed;
    for (int v = 1; v <= n; ++v)
        for (int w : arcs.heads(v)) {
            const size_t cell = size_t(std::min(v, w)) * size_t(n + 1) + size_t(std::max(v, w));
            if (v == w || joined[cell])
                continue;
            joined[cell] = 1;
            listed.push_back({v, w});
        }
    const PlanarityGraph graph = GraphOf(n, listed);
    std::vector<boost::graph_traits<PlanarityGraph>::edge_descriptor> found;
    if (boost::boyer_myrvold_planarity_test(boost::boyer_myrvold_params::graph = graph,
                                            boost::boyer_myrvold_params::kuratowski_subgraph =
                                                std::back_inserter(found)))
        return {};
    std::vector<size_t> kept;
    for (const auto &e : found)
        kept.push_back(size_t(boost::get(boost::edge_index, graph, e)));
    std::sort(kept.begin(), kept.end());
    std::vector<std::pair<int, int>> subgraph;
    for (size_t e : kept)
        subgraph.push_back(listed[e]);
    std::vector<std::pair<int, int>> out = MinimalNonPlanarArcs(n, std::move(subgraph));
    auto ends = [](std::pair<int, int> a) {
        return std::pair(std::min(a.first, a.second), std::max(a.first, a.second));
    };
    std::sort(out.begin(), out.end(), [&](auto a, auto b) { return ends(a) < ends(b); });
    return out;
}

} // namespace tavmap
