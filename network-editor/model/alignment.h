#pragma once
// Aligning the selected points of a network on a common edge, spacing them equally along an axis,
// and placing them on the ellipse inside a frame. The routines move the point records and deselect
// the points they placed; the caller checks the selection size, takes the undo snapshot and redraws.

#include "model/network.h"

#include <QRect>

namespace zelt {

enum class AlignAxis { X = 0, Y = 1 };
enum class AlignEdge { Left, Right, Top, Bottom };

// Points closer than this on the checked axis would fall onto each other when aligned on the other.
inline constexpr int kMinAlignGap = 10;

// False when two selected points, in the order of `axis`, are closer than kMinAlignGap on it.
bool CanAlignPoints(const GrafWithPtr &g, AlignAxis axis);
// Every selected point gets the smallest (left, top) or largest (right, bottom) coordinate among
// the selected points and is deselected.
void AlignPoints(GrafWithPtr &g, AlignEdge edge);
// The selected points, sorted along `axis`, are spaced equally between the first and the last (which
// stay selected; the ones in between are deselected). False, changing nothing, for at most 2 points
// or when they have no room (count x point diameter reaches the span).
bool SpacePoints(GrafWithPtr &g, AlignAxis axis);
// The selected points go to n targets on the ellipse inside `frame` (its left(), top(), right() and
// bottom() as the corners),
// clockwise with the last at the top centre; each target takes the nearest point still selected
// (lowest number on a tie) and deselects it. False, changing nothing, for fewer than 2 points or a
// frame too small for the point radius.
bool PlacePointsOnEllipse(GrafWithPtr &g, const QRect &frame);

} // namespace zelt
