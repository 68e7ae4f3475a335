#pragma once
// Fixed limits of one graph document, checked wherever data enters (files, matrix text, dialogs).

namespace tavmap {

inline constexpr int kMaxVertices = 255;     // vertices and name slots
inline constexpr int kMaxRowArcs = 254;      // heads in one arc row (no loops)
inline constexpr int kMaxLabels = 1024;      // free text labels
inline constexpr int kMaxWeight = 50000;     // arc weights are 1..kMaxWeight
inline constexpr int kMaxCoordinate = 10000; // positions read from files lie in 0..kMaxCoordinate
inline constexpr int kDefaultVertexRadius = 10;

// True for a position a graph file may hold.
constexpr bool IsStoredPoint(int x, int y)
{
    return x >= 0 && x <= kMaxCoordinate && y >= 0 && y <= kMaxCoordinate;
}

} // namespace tavmap
