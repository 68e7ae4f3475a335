#pragma once
// Text about the graph: the network data of the message box (counts and the degree distribution) and
// the numeric description for the notes, in the layout the coordinates paste reads back.

#include <vector>

#include <QString>

#include "graph/graph_coordinates.h"
#include "graph/graph_model.h"

namespace kest {

inline constexpr int DescribedEdgeLimit = 6000;

// Degrees brought up to date; histogram[degree + offset] counts the present vertices (digraph mode:
// out-degree minus in-degree). Returns offset + the largest value (offset - 1 without vertices).
int CountDegrees(GraphModel &graph, std::vector<int> &histogram, int offset);

// "d(count), " pieces from the largest value down, broken into lines of at most 41 characters at a
// comma, without the final ", ".
QString DegreeDistributionText(GraphModel &graph);

// The body of the network data box: vertices, edges, components, then the distribution.
QString NetworkDataText(GraphModel &graph);

// The numeric description: vertex count and coordinates, the edges by vertex numbers (from 0 with the
// graph's numberFromZero option, else from 1, numbered among the present vertices), the weights and
// the directions. tooManyEdges is set when the weights and directions were left out above 6000 edges.
QString GraphDescriptionText(const GraphModel &graph, const TCoordinateFormat &format, bool &tooManyEdges);

// Appends a description to the notes (CR LF first when they are not empty), cut to fit 63900
// characters, with "нет номера больше" behind it when edges were left out.
void AppendDescriptionToNotes(QString &notes, const QString &description, bool tooManyEdges);

}  // namespace kest
