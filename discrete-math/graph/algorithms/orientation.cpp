#include "graph/algorithms/orientation.h"

#include "framework/text_helpers.h"

namespace kest {

int CheckOrientation(const GraphModel &graph)
{
    if (graph.vertexCount < 1)
        return FailureNoData;
    // Every vertex reached from the highest slot, directions ignored: one component.
    std::vector<int> labels;
    return graph.LabelComponents(labels) != 0 ? CodeDisconnected : 0;
}

namespace {

// The first pair s < t with an edge and no direction; false when every edge has one.
bool firstUndirected(const GraphModel &graph, int &s, int &t)
{
    for (s = 0; s <= graph.highestIndex; ++s)
        for (t = s + 1; t <= graph.highestIndex; ++t)
            if (graph.IsAdjacent(s, t) && graph.GetDirection(s, t) == 0)
                return true;
    return false;
}

// A random walk s, t, ... over unvisited neighbours (and, from the second step on, back to s). The
// walk when it returned to s, else nothing.
std::vector<int> randomCycle(const GraphModel &graph, int s, int t)
{
    const int n = graph.highestIndex + 1;
    std::vector<uint8_t> visited(static_cast<size_t>(n), 0);
    std::vector<int> walk{s, t};
    visited[s] = visited[t] = 1;
    std::vector<int> candidates;
    for (int step = 1;; ++step) {
        const int c = walk.back();
        candidates.clear();
        for (int k = 0; k < n; ++k)
            if (graph.IsAdjacent(c, k) && (!visited[k] || (k == s && step >= 2)))
                candidates.push_back(k);
        if (candidates.empty())
            return {};
        const int next = candidates[static_cast<size_t>(RandomMod(static_cast<int32_t>(candidates.size())))];
        walk.push_back(next);
        if (next == s)
            return walk;
        visited[next] = 1;
    }
}

}  // namespace

AlgorithmOutcome OrientGraph(GraphModel &graph, GraphRunHost &host)
{
    if (const int code = CheckOrientation(graph))
        return AlgorithmOutcome::Failure(code);
    const EdgeMatrix saved = graph.edges;
    StepRun run(graph, host);
    run.ShowProgress(0, 0);
    for (int i = 0; i <= graph.highestIndex; ++i)
        for (int j = i + 1; j <= graph.highestIndex; ++j)
            graph.SetDirection(i, j, 0);
    for (;;) {
        int s = 0;
        int t = 0;
        if (!firstUndirected(graph, s, t))
            break;
        const std::vector<int> cycle = randomCycle(graph, s, t);
        for (size_t k = 0; k + 1 < cycle.size(); ++k)
            graph.SetDirection(cycle[k], cycle[k + 1], 1);
        if (run.StopRequested()) {
            graph.edges = saved;
            return AlgorithmOutcome::Stopped();
        }
    }
    graph.options.digraph = true;
    graph.UpdateDegrees();
    graph.ClearResults(false);
    graph.resultText = LoadString(863);
    return {};
}

int WalkEulerSubTrail(GraphModel &graph, int start, std::vector<int> &walked, StepRun *run)
{
    int count = 0;
    for (int current = start;;) {
        const int a = graph.FirstNeighbour(current);
        if (a < 0)
            return count;
        if (run)
            run->AcceptEdge(a, current);
        graph.SetEdge(a, current, -1);
        walked.push_back(a);
        ++count;
        current = a;
    }
}

}  // namespace kest
