#pragma once
// The two layouts the Excel Import wizard's preview uses: the points on an ellipse, and one relaxation
// pass of attraction along edges and repulsion between points.

#include "model/network.h"

namespace zelt {

// Places point i + 1 at angle 2 pi i / N on the ellipse of half-axes rx, ry (point 1 at the top centre
// (rx + 35, 20), then clockwise) and sets the label positions around it; Z := 0.
void PlaceCircular(GrafWithPtr &g, int rx, int ry);
// One pass over the points in order, each moved at once, kept inside a width x height box.
void RelaxPointsOnce(GrafWithPtr &g, int width, int height);

} // namespace zelt
