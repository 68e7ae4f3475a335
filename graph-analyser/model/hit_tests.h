#pragma once
// Finding the vertex, arc or text label under a point of the document (TAllGraf::VertexAt, ArcAt,
// LabelAt are defined in hit_tests.cpp), and the helper that puts an arc's geometry on a style.

#include "model/styles.h"

namespace tavmap {

class TAllGraf;

// `style` carrying arc i -> j: tail and head centres, the cell's label point, the head's radius,
// the cell's weight, the document's Orient as arrowhead flag and Weighted as show-weight flag.
TDuga PlaceArc(const TAllGraf &doc, int i, int j, const TDuga &style);

} // namespace tavmap
