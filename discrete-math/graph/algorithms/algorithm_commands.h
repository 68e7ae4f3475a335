#pragma once
// The "&Алгоритмы" commands of the graph window in one place: the window hands over the command id,
// its graph, its run host and the few services below, shows the outcome's message, appends its
// text to the text window, refreshes the menu checks and repaints.

#include <functional>

#include "graph/algorithms/algorithm_outcome.h"
#include "graph/algorithms/salesman.h"
#include "graph/graph_run_host.h"

namespace kest {

inline constexpr int CmdHamiltonCycle = 721;
inline constexpr int CmdHamiltonPath = 722;
inline constexpr int CmdOrient = 723;
inline constexpr int CmdKruskal = 726;
inline constexpr int CmdPrim = 727;
inline constexpr int CmdDijkstra = 728;
inline constexpr int CmdEuler = 731;
inline constexpr int CmdColour = 733;

struct AlgorithmServices {
    AskText askText;                       // the one-line input dialog (start and root questions)
    std::function<bool()> mayChangeGraph;  // the save question; false ends the command silently
    std::function<void()> repaint;         // one full repaint at once
    int decimals = 5;                      // decimal places of Euclidean totals
    bool welshPowell = true;               // option 842
    int resultPen = 0;                     // palette colour of the result edges (colour item 9)
};

// True for the command ids RunGraphCommand handles.
bool IsGraphAlgorithmCommand(int id);
// Runs command id with its checks in their order; an unknown id does nothing.
AlgorithmOutcome RunGraphCommand(int id, GraphModel &graph, GraphRunHost &host, const AlgorithmServices &services);

}  // namespace kest
