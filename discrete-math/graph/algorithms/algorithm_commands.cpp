/*
 * Maps a menu command id to the algorithm that serves it and hands back that algorithm's outcome.
 * The id test and the dispatcher list the same ids in two separate switches, so a new command
 * needs a case in both. Two small helpers wrap the window's callbacks, either of which may be
 * unset.
 */
#include "graph/algorithms/algorithm_commands.h"

#include "graph/algorithms/colouring.h"
#include "graph/algorithms/euler.h"
#include "graph/algorithms/hamilton.h"
#include "graph/algorithms/orientation.h"
#include "graph/algorithms/spanning_trees.h"

namespace kest {

namespace {

// One repaint with every vertex named, so that a start can be read off the picture.
void showAllNames(GraphModel &graph, const AlgorithmServices &services)
{
    if (!services.repaint)
        return;
    // The flag is up just for the length of the call, so repaint must paint before it returns; a
    // deferred paint would find the flag down again.
    graph.showNamesAlways = true;
    services.repaint();
    graph.showNamesAlways = false;
}

bool mayChange(const AlgorithmServices &services)
{
    // An unset callback counts as consent.
    return !services.mayChangeGraph || services.mayChangeGraph();
}

}  // namespace

bool IsGraphAlgorithmCommand(int id)
{
    switch (id) {
    case CmdHamiltonCycle:
    case CmdHamiltonPath:
    case CmdOrient:
    case CmdNearestNeighbour:
    case CmdSortedEdges:
    case CmdKruskal:
    case CmdPrim:
    case CmdDijkstra:
    case CmdRandomTours:
    case CmdEuler:
    case CmdColour:
    case CmdBestTour:
    case CmdImproveTour:
        return true;
    default:
        return false;
    }
}

AlgorithmOutcome RunGraphCommand(int id, GraphModel &graph, GraphRunHost &host, const AlgorithmServices &services)
{
    switch (id) {
    case CmdHamiltonCycle:
    case CmdHamiltonPath:
        return FindHamilton(graph, host, id == CmdHamiltonCycle ? HamiltonCycle : HamiltonPath);
    case CmdOrient:
        // This check runs ahead of the save question, so a graph it refuses brings up no question.
        // Declining the question gives an outcome with code 0 and no text.
        if (const int code = CheckOrientation(graph))
            return AlgorithmOutcome::Failure(code);
        if (!mayChange(services))
            return {};
        return OrientGraph(graph, host);
    case CmdNearestNeighbour:
        showAllNames(graph, services);
        return NearestNeighbourCommand(graph, host, services.askText);
    case CmdSortedEdges:
        return SortedEdgesCommand(graph, host);
    case CmdRandomTours:
        return RandomTourCommand(graph, host, [&graph, &services] { showAllNames(graph, services); });
    case CmdBestTour:
        return BestTourCommand(graph);
    case CmdImproveTour:
        return ImproveTourCommand(graph);
    case CmdKruskal:
    case CmdPrim:
        return SpanningTreeCommand(graph, host, id == CmdPrim, services.decimals);
    case CmdDijkstra:
        showAllNames(graph, services);
        return DijkstraCommand(graph, host, services.askText);
    case CmdColour:
        return ColourCommand(graph, host, services.welshPowell);
    case CmdEuler:
        // Here the question comes first; EulerTrail makes its own checks afterwards.
        if (!mayChange(services))
            return {};
        return EulerTrail(graph, host, services.resultPen);
    default:
        return {};
    }
}

}  // namespace kest
