/*
 * Looks for a walk through every vertex by repeated random trials. Cheap tests of connectivity,
 * two-colour balance and degrees first turn away graphs that cannot have one. FindHamilton then
 * starts greedy walks from random present slots until one covers the graph, and also closes when a
 * cycle is wanted, or until a stop is requested. The kind doubles as a number, 0 or 1: it is the
 * class imbalance allowed and the offset for the failure code, the text and the result kind.
 */
#include "graph/algorithms/hamilton.h"

#include <algorithm>
#include <cstdlib>

#include "framework/text_helpers.h"

namespace kest {

namespace {

// a leads to b: an edge, and in digraph mode an arc a -> b (or both ways).
bool leadsTo(const GraphModel &graph, int a, int b)
{
    if (!graph.IsAdjacent(a, b))
        return false;
    return !graph.options.digraph || graph.GetDirection(a, b) > 0;
}

int refusal(GraphModel &graph, int kind)
{
    if (graph.vertexCount <= 1)
        return FailureNoData;
    // The cycle needs every vertex reachable from one (along arcs); a path only needs the graph in
    // one piece, whatever the directions say.
    std::vector<int> labels;
    const bool connected =
        kind == HamiltonCycle ? graph.BfsDepth(graph.highestIndex) >= 0 : graph.LabelComponents(labels) == 0;
    if (!connected)
        return CodeDisconnected;
    graph.UpdateDegrees();
    if (kind == HamiltonCycle && graph.options.digraph) {
        if (graph.source >= 0)
            return CodeSourceFound;
        if (graph.sink >= 0)
            return CodeSinkFound;
    }
    // A cycle alternates between the two classes, so they must be equal; a path may have one extra
    // vertex. Classes of 2 and 3 give 1, which refuses a cycle with 116 and lets a path through. A
    // graph that is not bipartite gives -1 and passes.
    const int imbalance = BipartiteImbalance(graph);
    if (imbalance > kind)
        return CodeNoCycle + kind;
    // A cycle uses both edges of a degree 2 vertex, so three such neighbours would force three
    // cycle edges onto one vertex. The test reads the degrees refreshed above.
    if (kind == HamiltonCycle && HasVertexWithThreeDegree2Neighbours(graph))
        return CodeNoCycle;
    return 0;
}

int randomPresentSlot(const GraphModel &graph)
{
    // Ends only if some slot is present; refusal has already turned away graphs with fewer than
    // two vertices.
    for (;;) {
        const int r = RandomMod(graph.highestIndex + 1);
        if (graph.IsPresent(r))
            return r;
    }
}

}  // namespace

AlgorithmOutcome FindHamilton(GraphModel &graph, GraphRunHost &host, int kind)
{
    // Any value other than HamiltonPath is treated as a cycle, which keeps the sums with kind
    // below in range.
    kind = kind == HamiltonPath ? HamiltonPath : HamiltonCycle;
    if (const int code = refusal(graph, kind))
        return AlgorithmOutcome::Failure(code);

    StepRun run(graph, host);
    run.ShowProgress(0, 0);
    HamiltonWalk walk;
    // The refusals are necessary conditions, not sufficient ones, so a graph without a suitable
    // walk keeps this loop going until a stop. A walk found in the same round as a stop still
    // counts.
    for (;;) {
        walk = GreedyHamiltonWalk(graph, randomPresentSlot(graph));
        const bool found = static_cast<int>(walk.path.size()) >= graph.vertexCount &&
                           (kind == HamiltonPath || walk.closes);
        const bool stop = run.StopRequested();
        if (found)
            break;
        if (stop)
            return AlgorithmOutcome::Stopped();
    }

    // Results are cleared only after a walk is found, so refusals and stops do not reach this
    // call.
    graph.ClearResults(false);
    graph.resultText = LoadString(860 + kind);
    std::vector<TEdgePair> pairs;
    // A path 2, 0, 3 gives the pairs (2, 0) and (0, 3); a cycle adds (3, 2).
    for (size_t i = 0; i + 1 < walk.path.size(); ++i)
        pairs.push_back({walk.path[i], walk.path[i + 1]});
    if (kind == HamiltonCycle)
        pairs.push_back({walk.path.back(), walk.path.front()});
    graph.resultList1 = std::move(pairs);

    AlgorithmOutcome outcome;
    outcome.textWindow = graph.resultText + QStringLiteral("\r\n");
    for (int v : walk.path)
        outcome.textWindow += QString::number(v) + QLatin1Char(' ');
    if (kind == HamiltonCycle)
        outcome.textWindow += QString::number(walk.path.front()) + QLatin1Char(' ');
    outcome.textWindow += QStringLiteral("\r\n");
    graph.SetResultKind(ResultHamiltonianCycle + kind);
    return outcome;
}

HamiltonWalk GreedyHamiltonWalk(const GraphModel &graph, int start)
{
    const int n = graph.highestIndex + 1;
    const auto cell = [n](int a, int b) { return static_cast<size_t>(a) * static_cast<size_t>(n) + static_cast<size_t>(b); };
    std::vector<uint8_t> leads(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
    std::vector<uint8_t> visited(static_cast<size_t>(n));
    for (int s = 0; s < n; ++s) {
        // Absent slots start as visited, which keeps them out of the counts and the candidates.
        visited[s] = graph.IsPresent(s) ? 0 : 1;
        for (int t = 0; t < n; ++t)
            leads[cell(s, t)] = leadsTo(graph, s, t) ? 1 : 0;
    }
    // onward[k]: the unvisited slots k leads to, kept up to date as slots are visited.
    std::vector<int> onward(static_cast<size_t>(n), 0);
    // start is left out of the counts from the beginning, so visit must not be called for it; that
    // would subtract it twice.
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
            if (!visited[j] && j != start && leads[cell(k, j)])
                ++onward[k];
    HamiltonWalk walk;
    walk.path.push_back(start);
    visited[start] = 1;
    const auto visit = [&](int x) {
        for (int k = 0; k < n; ++k)
            if (leads[cell(k, x)])
                --onward[k];
    };
    std::vector<int> candidates;
    while (static_cast<int>(walk.path.size()) < graph.vertexCount) {
        const int c = walk.path.back();
        candidates.clear();
        // Higher than any count can be, as start is never counted.
        int fewest = n;
        for (int k = 0; k < n; ++k) {
            if (visited[k] || !leads[cell(c, k)])
                continue;
            candidates.push_back(k);
            fewest = std::min(fewest, onward[k]);
        }
        // A dead end leaves the path short, which the caller notices by its length.
        if (candidates.empty())
            break;
        size_t pick = 0;
        if (candidates.size() > 1) {
            // Draws until a candidate with the lowest count comes up; one exists because fewest
            // was taken from these same candidates. With counts 2, 1 and 1 only the last two can
            // be accepted.
            do
                pick = static_cast<size_t>(RandomMod(static_cast<int32_t>(candidates.size())));
            while (onward[candidates[pick]] != fewest);
        }
        const int next = candidates[pick];
        walk.path.push_back(next);
        visited[next] = 1;
        visit(next);
    }
    // With two vertices an undirected edge would lead straight back, hence the length test. The
    // flag says nothing about covering the graph.
    walk.closes = walk.path.size() > 2 && leads[cell(walk.path.back(), start)];
    return walk;
}

bool PropagateTwoColouring(const GraphModel &graph, std::vector<int> &colours, int v)
{
    // v must already have colour 0 or 1. After a conflict some neighbours may already have been
    // recoloured, so the array is of no further use.
    const int other = 1 - colours[v];
    for (int i = 0; i <= graph.highestIndex; ++i) {
        if (i == v || !graph.IsPresent(i) || !graph.IsAdjacent(i, v))
            continue;
        if (colours[i] != -1 && colours[i] != other)
            return false;
        colours[i] = other;
    }
    return true;
}

int FirstUncoloured(const GraphModel &graph, const std::vector<int> &colours)
{
    for (int i = 0; i <= graph.highestIndex; ++i)
        if (graph.IsPresent(i) && colours[i] == -1)
            return i;
    return -1;
}

int BipartiteImbalance(const GraphModel &graph)
{
    const int n = graph.highestIndex + 1;
    std::vector<int> colours(static_cast<size_t>(n), -1);
    std::vector<uint8_t> done(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        done[i] = graph.IsPresent(i) ? 0 : 1;
    bool pending = false;
    for (;;) {
        // A round without progress means the current component is finished, so the next uncoloured
        // slot starts another with colour 0. That choice is arbitrary for each component, so the
        // difference is well defined only for a connected graph, which refusal checks first.
        if (!pending) {
            const int first = FirstUncoloured(graph, colours);
            if (first < 0)
                break;
            colours[first] = 0;
        }
        pending = false;
        for (int i = 0; i < n; ++i) {
            if (done[i] || colours[i] < 0)
                continue;
            if (!PropagateTwoColouring(graph, colours, i))
                return -1;
            done[i] = 1;
            pending = true;
        }
    }
    // Every present slot has colour 0 or 1 by now, so it can serve as an index. A centre with
    // three leaves gives classes of 1 and 3, hence 2.
    int classes[2] = {0, 0};
    for (int i = 0; i < n; ++i)
        if (graph.IsPresent(i))
            ++classes[colours[i]];
    return std::abs(classes[0] - classes[1]);
}

bool HasVertexWithThreeDegree2Neighbours(const GraphModel &graph)
{
    if (graph.options.digraph)
        return false;
    for (int v = 0; v <= graph.highestIndex; ++v) {
        if (!graph.IsPresent(v))
            continue;
        int count = 0;
        for (int i = 0; i <= graph.highestIndex; ++i)
            if (graph.IsPresent(i) && graph.IsAdjacent(v, i) && graph.degrees[i].first == 2)
                ++count;
        if (count >= 3)
            return true;
    }
    return false;
}

}  // namespace kest
