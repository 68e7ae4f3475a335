#pragma once
// Travelling salesman tours on a complete weighted graph (the weights are the distances): nearest
// neighbour from a named start, sorted edges, random tours until Q, the best tour so far and its
// improvement by exchanging pairs of edges. The best tour (graph.bestTour, bestTourWeight) is kept
// over all of them until the graph changes.

#include <functional>
#include <optional>
#include <span>

#include "graph/algorithms/algorithm_outcome.h"
#include "graph/graph_run_host.h"

namespace kest {

// Tour commands.
inline constexpr int CmdNearestNeighbour = 724;
inline constexpr int CmdSortedEdges = 725;
inline constexpr int CmdRandomTours = 729;
inline constexpr int CmdBestTour = 734;
inline constexpr int CmdImproveTour = 800;

// One-line question the window asks (its input dialog); nothing means Cancel.
struct TextQuestion {
    QString caption;
    QString prompt;
    QString defaultText;
    int maxChars = 0;
};
using AskText = std::function<std::optional<QString>(const TextQuestion &)>;

// The start (or root) question: caption "ввод", prompt "исходные вершины", at most 10 characters,
// the highest slot's name as default.
TextQuestion StartVertexQuestion(const GraphModel &graph);
// The typed name: code 1 when it is no vertex name, 2 when it names no present slot; else 0 and slot.
int ParseStartVertex(const GraphModel &graph, const QString &text, int &slot);
// Asks and parses: the slot, or -1 (Cancel, silently) or -2 with code set.
int AskStartVertex(const GraphModel &graph, const AskText &ask, int &code);

// The checks shared by 724, 725, 729 and 800: digraph mode off (not for 800); code 9 when the graph has
// too few vertices for the command (none; fewer than 3 for 725), 108 when it is not complete.
int CheckTourGraph(GraphModel &graph, int command);

// Command 724 after its checks: asks for the start and runs NearestNeighbourTour (Cancel: nothing).
AlgorithmOutcome NearestNeighbourCommand(GraphModel &graph, GraphRunHost &host, const AskText &ask);
// Commands 725, 729, 734 and 800 with their checks.
AlgorithmOutcome SortedEdgesCommand(GraphModel &graph, GraphRunHost &host);
// showNames: the window's repaint with every name shown, once the checks have passed.
AlgorithmOutcome RandomTourCommand(GraphModel &graph, GraphRunHost &host, const std::function<void()> &showNames = {});
AlgorithmOutcome BestTourCommand(GraphModel &graph);
AlgorithmOutcome ImproveTourCommand(GraphModel &graph);

// The routines. Each leaves its tour as result list 1 with its result text; the outcome's text is
// the tour for the text window.
AlgorithmOutcome NearestNeighbourTour(GraphModel &graph, GraphRunHost &host, int start);
AlgorithmOutcome SortedEdgeTour(GraphModel &graph, GraphRunHost &host);
// Result list 1 = the best tour's edges, result kind 7 and its text.
void ShowBestTour(GraphModel &graph);
// First-improvement 2-opt on the best tour until no exchange gains; true when it improved.
bool ImproveTourTwoOpt(GraphModel &graph);
// The positive gain of exchanging the tour edges after positions i and j + 1 (the scan of
// ImproveTourTwoOpt), over the tour w doubled (w[k] = tour[k mod N]).
int32_t TwoOptGain(const GraphModel &graph, std::span<const int32_t> w, int i, int j);
// Sum of the weights along tour[0..count].
int32_t TourWeight(const GraphModel &graph, std::span<const int32_t> tour, int count);

}  // namespace kest
