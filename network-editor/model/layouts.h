#pragma once
// Automatic placement of a network's points: on an ellipse, by a spring-and-repulsion simulation, and
// one relaxation pass inside a box. Only the point records' coordinates (and, for the ellipse, label
// positions) change; callers take the undo snapshot, fit and redraw.

#include "model/network.h"

#include <functional>

namespace zelt {

// Half-axes the force-directed layout starts from (and the import preview uses).
inline constexpr int kLayoutRadiusX = 250;
inline constexpr int kLayoutRadiusY = 150;
// The force-directed simulation ends here at the latest (checked every 16 iterations): some networks
// never settle below the convergence threshold.
inline constexpr int kForceLayoutIterationCap = 50000;

// Point i + 1 at angle 2 pi i / N: (round(sin t RX) + RX + 35, RY + 20 - round(cos t RY)), clockwise
// from the top centre; labels of points 2..N face outwards (point 1 keeps its label position).
void PlaceCircular(GrafWithPtr &g, int rx, int ry);

// Mean length of the edges (an undirected edge once); 0 without edges.
double AverageEdgeLength(const GrafWithPtr &g);

enum class ForceLayoutEnd {
    NoEdges,   // nothing changed
    Converged, // the largest move between checks fell below the threshold
    Capped,    // kForceLayoutIterationCap (or the given cap) reached
    Stopped,   // the pump answered "stop"
};

struct ForceLayoutResult {
    ForceLayoutEnd end = ForceLayoutEnd::NoEdges;
    int iterations = 0;
};

// Starts from PlaceCircular(250, 150) and moves the points by repulsion between every pair and
// attraction along the edges until they settle. Every 16 iterations `pumpAndCheckStop` runs (the
// interface handles its events) and a true answer ends the run. Whatever the end, the positions
// reached are written back (rounded). Without edges nothing changes.
ForceLayoutResult ForceDirectedLayout(GrafWithPtr &g, const std::function<bool()> &pumpAndCheckStop,
                                      int iterationCap = kForceLayoutIterationCap);

// One pass over the points in order (each sees the moves before it): attraction along its edges,
// repulsion from every other point, the result kept inside a width x height box.
void RelaxPointsOnce(GrafWithPtr &g, int width, int height);

} // namespace zelt
