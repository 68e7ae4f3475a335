/*
 * Builds closed tours through the vertices of a complete graph and keeps the shortest one met so
 * far in graph.bestTour and graph.bestTourWeight. The nearest-neighbour, sorted-edge and random
 * routines hand finished tours to offerBestTour, while the 2-opt step rewrites the stored tour in
 * place. A tour holds vertexCount + 1 slots, the last repeating the first, so neighbouring entries
 * name its edges. A bestTourWeight of NoTourWeight or more means that no tour is stored yet.
 */
#include "graph/algorithms/salesman.h"

#include <limits>

#include "framework/shared_helpers.h"
#include "framework/text_helpers.h"
#include "framework/vertex_names.h"

namespace kest {

namespace {

QString totalText(int textId, int64_t total)
{
    return LoadString(textId) + QStringLiteral("; ") + LoadString(865) + QStringLiteral(" = ") + QString::number(total);
}

// Makes tour (vertexCount + 1 entries, the last the first) the best tour when it is shorter.
void offerBestTour(GraphModel &graph, std::span<const int32_t> tour, int32_t weight)
{
    // An equal weight keeps the older tour. The copy below doesn't resize bestTour, so it must
    // already have room for vertexCount + 1 slots.
    if (weight >= graph.bestTourWeight)
        return;
    graph.bestTourWeight = weight;
    std::copy(tour.begin(), tour.end(), graph.bestTour.begin());
}

std::vector<TEdgePair> tourPairs(std::span<const int32_t> tour, int count)
{
    std::vector<TEdgePair> pairs;
    for (int i = 0; i < count; ++i)
        pairs.push_back({tour[i], tour[i + 1]});
    return pairs;
}

}  // namespace

TextQuestion StartVertexQuestion(const GraphModel &graph)
{
    return TextQuestion{LoadString(InputCaptionId), LoadString(866), FormatVertexName(graph.highestIndex), 10};
}

int ParseStartVertex(const GraphModel &graph, const QString &text, int &slot)
{
    const int v = ParseVertexName(text);
    if (v < 0)
        return FailureNotUnderstood;
    if (v > graph.highestIndex || !graph.IsPresent(v))
        return FailureNotFound;
    slot = v;
    return 0;
}

int AskStartVertex(const GraphModel &graph, const AskText &ask, int &code)
{
    code = 0;
    const std::optional<QString> text = ask(StartVertexQuestion(graph));
    // Cancel leaves code at 0, which tells it apart from a refused name, where -2 comes with a
    // non-zero code.
    if (!text)
        return -1;
    int slot = -1;
    code = ParseStartVertex(graph, *text, slot);
    return code != 0 ? -2 : slot;
}

int CheckTourGraph(GraphModel &graph, int command)
{
    // Digraph mode goes off before the tests, so it stays off even when the graph is then refused.
    if (command != CmdImproveTour)
        graph.options.digraph = false;
    // Sorted edges needs three vertices, since its tour is made of distinct listed edges and two
    // vertices have a single edge between them.
    const int fewest = command == CmdSortedEdges ? 3 : 1;
    if (graph.vertexCount < fewest)
        return FailureNoData;
    return graph.IsComplete() ? 0 : CodeIncompleteGraph;
}

AlgorithmOutcome NearestNeighbourCommand(GraphModel &graph, GraphRunHost &host, const AskText &ask)
{
    if (const int code = CheckTourGraph(graph, CmdNearestNeighbour))
        return AlgorithmOutcome::Failure(code);
    int code = 0;
    const int start = AskStartVertex(graph, ask, code);
    if (start < 0)
        return AlgorithmOutcome::Failure(code);
    return NearestNeighbourTour(graph, host, start);
}

AlgorithmOutcome NearestNeighbourTour(GraphModel &graph, GraphRunHost &host, int start)
{
    graph.ClearResults(false);
    StepRun run(graph, host);
    run.Begin(start, StepHighlightItem);
    const int n = graph.highestIndex + 1;
    std::vector<uint8_t> visited(static_cast<size_t>(n));
    // Absent slots count as visited from the start, which keeps the search below off them.
    for (int s = 0; s < n; ++s)
        visited[s] = graph.IsPresent(s) ? 0 : 1;
    visited[start] = 1;
    std::vector<int32_t> tour{start};
    int32_t cost = 0;
    int current = start;
    for (int step = 1; step < graph.vertexCount; ++step) {
        int best = std::numeric_limits<int>::max();   // above every weight
        int choice = -1;
        for (int s = 0; s < n; ++s) {
            if (visited[s])
                continue;
            const int w = graph.GetEdge(s, current);
            // A tie is settled by a toss against the current choice, which favours later slots: if
            // draws are even, the third of three equal weights wins with 1/2, the first two with
            // 1/4 each.
            if (w < best || (w == best && RandomDraw() % 2 == 0)) {
                best = w;
                choice = s;
            }
        }
        // A negative weight stands for a missing edge and would win as the smallest, so it ends
        // the walk; the short tour is refused after the loop.
        if (choice < 0 || best < 0)
            break;
        visited[choice] = 1;
        tour.push_back(choice);
        cost += best;
        run.AcceptEdge(current, choice);
        current = choice;
    }
    if (static_cast<int>(tour.size()) < graph.vertexCount)
        return AlgorithmOutcome::Failure(FailureIncompatible);
    cost += graph.GetEdge(current, start);
    tour.push_back(start);
    graph.resultList1 = tourPairs(tour, graph.vertexCount);
    offerBestTour(graph, tour, cost);
    graph.SetResultKind(ResultNearestNeighbourTour);
    graph.resultText = LoadString(864) + QLatin1Char(' ') + ResultVertexName(graph, start) + QStringLiteral("; ") +
                       LoadString(865) + QStringLiteral(" = ") + QString::number(cost);
    return AlgorithmOutcome{0, false, graph.TourText(tour)};
}

AlgorithmOutcome SortedEdgesCommand(GraphModel &graph, GraphRunHost &host)
{
    graph.ClearResultDisplay();
    graph.UpdateDegrees();
    if (const int code = CheckTourGraph(graph, CmdSortedEdges))
        return AlgorithmOutcome::Failure(code);
    graph.ClearResults(false);
    return SortedEdgeTour(graph, host);
}

AlgorithmOutcome SortedEdgeTour(GraphModel &graph, GraphRunHost &host)
{
    StepRun run(graph, host);
    run.Begin();
    std::vector<TSortItem> edges = graph.ListEdges(false);
    SortByKeyRandomTies(edges, false);
    const int n = graph.highestIndex + 1;
    std::vector<int> chosenCount(static_cast<size_t>(n), 0);
    std::vector<int> part(static_cast<size_t>(n));   // the connectivity classes of the chosen edges
    for (int s = 0; s < n; ++s)
        part[s] = s;
    std::vector<TEdgePair> chosen;
    int32_t cost = 0;
    for (const TSortItem &e : edges) {
        if (static_cast<int>(chosen.size()) >= graph.vertexCount)
            break;
        const int u = e.index;
        const int v = e.companion;
        // The last edge joins the two ends of one path, which the part test would reject. Before
        // that, such an edge closes a cycle too soon: with 4 vertices and 0-1, 1-2 chosen, 0-2 is
        // skipped because closing needs three chosen edges.
        const bool closing = static_cast<int>(chosen.size()) == graph.vertexCount - 1;
        if (chosenCount[u] >= 2 || chosenCount[v] >= 2 || (part[u] == part[v] && !closing))
            continue;
        ++chosenCount[u];
        ++chosenCount[v];
        cost += e.key;
        run.AcceptEdge(u, v);
        chosen.push_back({u, v});
        const int from = part[v];
        for (int &p : part)
            if (p == from)
                p = part[u];
    }
    if (static_cast<int>(chosen.size()) < graph.vertexCount)
        return AlgorithmOutcome::Failure(FailureIncompatible);

    // Chains the edges into a vertex sequence: from the current end, look for an unused edge
    // touching it and step to its other end. Edges 0-1, 2-3, 1-2, 3-0 give 0 1 2 3 0.
    std::vector<int32_t> tour{chosen[0].a, chosen[0].b};
    std::vector<uint8_t> used(chosen.size(), 0);
    used[0] = 1;
    while (static_cast<int>(tour.size()) < graph.vertexCount + 1) {
        const int end = tour.back();
        size_t k = 0;
        while (k < chosen.size() && (used[k] || (chosen[k].a != end && chosen[k].b != end)))
            ++k;
        if (k == chosen.size())
            return AlgorithmOutcome::Failure(FailureIncompatible);
        used[k] = 1;
        tour.push_back(chosen[k].a == end ? chosen[k].b : chosen[k].a);
    }
    graph.resultList1 = std::move(chosen);
    offerBestTour(graph, tour, cost);
    graph.SetResultKind(ResultSortedEdgeTour);
    graph.resultText = totalText(868, cost);
    return AlgorithmOutcome{0, false, graph.TourText(tour)};
}

AlgorithmOutcome RandomTourCommand(GraphModel &graph, GraphRunHost &host, const std::function<void()> &showNames)
{
    graph.UpdateDegrees();
    graph.ClearResults(false);
    if (const int code = CheckTourGraph(graph, CmdRandomTours))
        return AlgorithmOutcome::Failure(code);
    if (showNames)
        showNames();
    StepRun run(graph, host);
    run.ShowProgress(0, 0);
    const QString prefix = LoadString(871, 200) + QStringLiteral("; ") + LoadString(865, 80) + QStringLiteral(" = ");
    graph.resultText = prefix + QString::number(graph.bestTourWeight);
    if (graph.bestTourWeight < NoTourWeight)
        host.ShowResultText();
    const int textLength = static_cast<int>(graph.resultText.size());
    const int count = graph.vertexCount;
    std::vector<int32_t> order;
    for (int v : graph.ListPresentVertices())
        order.push_back(v);
    // The check let through at least one vertex, so order[0] exists. This closing entry stays out
    // of the shuffle and is rewritten after it.
    order.push_back(order[0]);
    // A stop is asked about after the tour, so at least one random tour is tried.
    do {
        ShuffleValues(std::span<int32_t>(order).first(static_cast<size_t>(count)));
        order[count] = order[0];
        const int32_t weight = TourWeight(graph, order, count);
        if (weight < graph.bestTourWeight) {
            offerBestTour(graph, order, weight);
            graph.resultText = StrPadRight(textLength, prefix + QString::number(weight), QLatin1Char(' '));
            host.ShowResultText();
        }
    } while (!run.StopRequested());
    ShowBestTour(graph);
    return AlgorithmOutcome{0, false, graph.TourText(graph.bestTour)};
}

AlgorithmOutcome BestTourCommand(GraphModel &graph)
{
    if (graph.bestTourWeight >= NoTourWeight)
        return AlgorithmOutcome::Failure(FailureNoData);
    ShowBestTour(graph);
    return {};
}

AlgorithmOutcome ImproveTourCommand(GraphModel &graph)
{
    if (const int code = CheckTourGraph(graph, CmdImproveTour))
        return AlgorithmOutcome::Failure(code);
    if (graph.bestTourWeight >= NoTourWeight)
        return AlgorithmOutcome::Failure(FailureNoData);
    // Three vertices have a single cyclic tour, so an exchange could gain nothing.
    if (graph.vertexCount > 3)
        ImproveTourTwoOpt(graph);
    ShowBestTour(graph);
    return AlgorithmOutcome{0, false, graph.TourText(graph.bestTour)};
}

void ShowBestTour(GraphModel &graph)
{
    graph.resultList1 = tourPairs(graph.bestTour, graph.vertexCount);
    graph.SetResultKind(ResultBestTour);
    graph.resultText = totalText(871, graph.bestTourWeight);
}

int32_t TourWeight(const GraphModel &graph, std::span<const int32_t> tour, int count)
{
    int32_t weight = 0;
    for (int i = 0; i < count; ++i)
        weight += graph.GetEdge(tour[i], tour[i + 1]);
    return weight;
}

int32_t TwoOptGain(const GraphModel &graph, std::span<const int32_t> w, int i, int j)
{
    const auto weight = [&graph](int32_t a, int32_t b) { return int32_t{graph.GetEdge(a, b)}; };
    // Edges w[i]-w[i+1] and w[j+1]-w[j+2] give way to w[i]-w[j+1] and w[i+1]-w[j+2]. The stretch
    // between them is merely reversed, so its weight cancels out: old edges of 5 and 6 against new
    // ones of 3 and 4 gain 4.
    return weight(w[i], w[i + 1]) + weight(w[j + 1], w[j + 2]) - weight(w[i], w[j + 1]) - weight(w[i + 1], w[j + 2]);
}

bool ImproveTourTwoOpt(GraphModel &graph)
{
    const int n = graph.vertexCount;
    bool improved = false;
    std::vector<int32_t> w(static_cast<size_t>(2 * n + 1));
    // An exchange makes w stale, so the scan starts over with a fresh copy. The weight falls by a
    // positive gain each time, so no tour comes back and the loop ends.
    for (bool again = true; again;) {
        again = false;
        for (int k = 0; k < n; ++k)
            w[k] = graph.bestTour[k];
        // The second copy lets the rebuild below run past the end of the tour; its last read is
        // w[n + i - 1].
        for (int k = 0; k <= n; ++k)
            w[n + k] = graph.bestTour[k];
        for (int i = 0; i <= n - 3 && !again; ++i) {
            // Edges that share a vertex are left out. For i = 0 the edge after position n - 1 ends
            // at w[0], so j stops one earlier: with n = 5, i = 0 takes j = 1, 2 and i = 1 takes j
            // = 2, 3.
            const int lastJ = i == 0 ? n - 3 : n - 2;
            for (int j = i + 1; j <= lastJ; ++j) {
                const int32_t gain = TwoOptGain(graph, w, i, j);
                if (gain <= 0)
                    continue;
                // w[i], w[j+1], w[j], ..., w[i+1], then on from w[j+2]: n vertices, and w[i] again.
                int pos = 0;
                graph.bestTour[pos++] = w[i];
                // With n = 5, tour A B C D E A, i = 1 and j = 3: B is followed by E D C backwards,
                // then A from w[5], and B closes the tour.
                for (int k = j + 1; k >= i + 1; --k)
                    graph.bestTour[pos++] = w[k];
                for (int k = j + 2; pos < n; ++k)
                    graph.bestTour[pos++] = w[k];
                graph.bestTour[n] = w[i];
                graph.bestTourWeight -= gain;
                improved = again = true;
                break;
            }
        }
    }
    return improved;
}

}  // namespace kest
