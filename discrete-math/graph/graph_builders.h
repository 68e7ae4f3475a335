#pragma once
// Graphs that replace the graph of a window: points on a circle (cycle, complete graph, circulant),
// a grid, and the random start graph of a new window. Each builder first clears the graph
// (GraphModel::ClearGraph; the window clears the rest of its document before calling), places the
// vertices in the given view and joins them by edges of weight 0 without direction.

#include <span>

#include "framework/shared_helpers.h"
#include "graph/graph_model.h"

namespace kest {

enum CircleKind { CirclePoints = 0, CircleCycle = 1, CircleComplete = 2, CircleCirculant = 3 };

// Code 17 "за пределами".
inline constexpr int BuildCodeOutOfRange = 17;

// count vertices on the circle of radius 0.8 x min(half-width, half-height) about the world origin,
// vertex i at angle 2 pi i / count; count <= 0 picks 5, 7 or 9 at random. Circulant: k joins
// (k + s) mod count for every jump s > 0. Returns 0, or 17 (nothing changed) when count exceeds the
// capacity.
int MakeCircle(GraphModel &graph, TRealPoint halfSizes, int count, int kind, std::span<const int> jumps = {});

// rows x columns vertices spread evenly over the view box (row 0 at the top, slot j + i x columns);
// rows <= 0 picks 3..5 rows and 4..7 columns at random. The graph keeps the sizes in gridRows and
// gridColumns. With connect each vertex is joined to its upper and left neighbours. Returns 0, or 17
// (nothing changed) when rows x columns exceeds the capacity.
int MakeGrid(GraphModel &graph, const TRealBox &view, int rows, int columns, bool connect);

// A connected random grid or, with even odds, a 5-, 7- or 9-cycle; then the results are reset.
void MakeRandomStart(GraphModel &graph, const TRealBox &view);

// The view that shows the whole graph: centre and half sizes (0.65 x the bounding box of the present
// slots, widened to at least 0.2 around its centre), for a centre-mode SetViewBox.
struct TFitBox {
    TRealPoint centre;
    TRealPoint halfSizes;
};
TFitBox FitGraphBox(const GraphModel &graph);
// The view of a squared rectangle of width W and height H while its squares are shown.
TFitBox FitSquaredRectangleBox(long double width, long double height);

}  // namespace kest
