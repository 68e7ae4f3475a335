#include "graph/algorithms/euler.h"

#include <cstdlib>
#include <iterator>
#include <list>
#include <vector>

#include "framework/text_helpers.h"
#include "graph/algorithms/orientation.h"

namespace kest {

namespace {

constexpr int LastPen = 24;
constexpr int PenAfterLast = 3;

// In digraph mode every edge must be one arc: a pair without direction or with both would be
// counted by the degrees otherwise than the walk takes it.
bool everyEdgeOneArc(const GraphModel &graph)
{
    for (int i = 0; i <= graph.highestIndex; ++i)
        for (int j = i + 1; j <= graph.highestIndex; ++j)
            if (graph.IsPresent(i) && graph.IsPresent(j) && graph.IsAdjacent(i, j)) {
                const int code = graph.GetDirection(i, j);
                if (code != 1 && code != -1)
                    return false;
            }
    return true;
}

// The parity check and the start: code 110, or 0 with start and the number of odd vertices.
int chooseStart(GraphModel &graph, int &start, int &oddCount)
{
    graph.UpdateDegrees();
    const bool digraph = graph.options.digraph;
    int odd[2] = {-1, -1};
    oddCount = 0;
    for (int v = 0; v <= graph.highestIndex; ++v) {
        if (!graph.IsPresent(v))
            continue;
        const TDegreePair &d = graph.degrees[v];
        const int imbalance = digraph ? std::abs(d.first - d.second) : d.first % 2;
        if (imbalance == 0)
            continue;
        if (imbalance > 1 || oddCount == 2)
            return CodeIncompatibleDegrees;
        odd[oddCount++] = v;
    }
    if (oddCount == 2) {
        const TDegreePair &first = graph.degrees[odd[0]];
        start = digraph && first.second < first.first ? odd[0] : odd[1];
    } else {
        do
            start = 1 + RandomMod(graph.highestIndex);
        while (!graph.IsPresent(start));
    }
    return 0;
}

}  // namespace

AlgorithmOutcome EulerTrail(GraphModel &graph, GraphRunHost &host, int firstPen)
{
    if (graph.vertexCount < 2)
        return AlgorithmOutcome::Failure(FailureNoData);
    const int edgeCount = graph.CountEdges();
    if (edgeCount > MaxTrailEdges)
        return AlgorithmOutcome::Failure(FailureOutOfRange);
    std::vector<int> labels;
    if (graph.LabelComponents(labels) != 0)
        return AlgorithmOutcome::Failure(CodeDisconnected);
    if (graph.options.digraph && !everyEdgeOneArc(graph))
        return AlgorithmOutcome::Failure(FailureIncompatible);
    int start = -1;
    int oddCount = 0;
    if (const int code = chooseStart(graph, start, oddCount))
        return AlgorithmOutcome::Failure(code);
    if (graph.options.digraph && graph.BfsDepth(start) < 0)
        return AlgorithmOutcome::Failure(CodeDisconnected);

    graph.ClearResults(false);
    graph.options.showEdgeWeights = false;
    graph.options.showVertexValues = false;
    graph.trailFirst = graph.trailLast = static_cast<int16_t>(start);
    StepRun run(graph, host);
    run.Begin();
    const EdgeMatrix saved = graph.edges;
    std::list<int> trail{start};
    int pen = firstPen;
    if (run.Stepping())
        host.SetStepPen(pen);
    // Sub-walks are joined at the first trail node that still has an unused edge. Edges are only ever
    // removed, so the nodes before that one stay without: the search goes on from it, not from the head.
    std::vector<int> walked;
    for (auto node = trail.begin(); node != trail.end();) {
        walked.clear();
        if (WalkEulerSubTrail(graph, *node, walked, &run) == 0) {
            ++node;
            continue;
        }
        trail.insert(std::next(node), walked.begin(), walked.end());
        pen = pen >= LastPen ? PenAfterLast : pen + 1;
        if (run.Stepping())
            host.SetStepPen(pen);
    }
    graph.edges = saved;

    graph.SetResultKind(oddCount == 0 ? ResultEulerCycle : ResultEulerPath);
    graph.resultText = LoadString(oddCount == 0 ? 873 : 874);
    std::vector<TEdgePair> pairs;
    pairs.reserve(static_cast<size_t>(edgeCount));
    for (auto a = trail.begin(), b = std::next(a); b != trail.end(); ++a, ++b) {
        pairs.push_back({*a, *b});
        graph.SetEdge(*a, *b, static_cast<int16_t>(pairs.size()));
    }
    graph.resultList2 = std::move(pairs);
    graph.trailFirst = static_cast<int16_t>(trail.front());
    graph.trailLast = static_cast<int16_t>(trail.back());
    graph.options.showEdgeWeights = true;
    graph.weightsShownByResult = true;
    return {};
}

}  // namespace kest
