#pragma once
// Breadth-first searches over a network: reachable points, reachability inside a mask, eccentricity,
// radius and diameter, connected components. Distances count edges; weights play no part.

#include "model/network.h"

#include <array>

namespace zelt {

// Entry v for point v (1..99), entry 0 unused; 1 = reached (or, for a mask, allowed).
using TPointFlags = std::array<quint8, kPointSlots>;
using TEccentricities = std::array<quint16, kPointSlots>;

// The start point and every point reachable from it along the edges' directions.
TPointFlags MarkReachable(const GrafWithPtr &g, int start);
// As MarkReachable, but the search never passes a point whose mask entry is 0; the start point is
// marked even when it is not allowed.
TPointFlags MarkReachableWithin(const GrafWithPtr &g, const TPointFlags &allowed, int start);
// The largest edge distance from p to a point reachable from it; 0 for an invalid p or nothing reached.
int PointEccentricity(const GrafWithPtr &g, int p);
TEccentricities CalcEccentricities(const GrafWithPtr &g);

struct RadiusDiameter {
    int diameter = -1;
    int radius = 100;
    int diameterPoint = 0; // lowest-numbered point of largest eccentricity
    int radiusPoint = 0;   // lowest-numbered point of smallest eccentricity
    TEccentricities eccentricities{};
};
RadiusDiameter CalcRadiusDiameter(const GrafWithPtr &g);

struct Components {
    int count = 0;
    // Component number of each point (1.. in the order of their lowest points); 0 above the count.
    std::array<quint16, kPointSlots> componentOfPoint{};
};
// Connected components with edge directions ignored.
Components CountComponents(const GrafWithPtr &g);

} // namespace zelt
