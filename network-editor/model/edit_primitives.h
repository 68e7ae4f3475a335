#pragma once
// Structural and geometric edits of a network: deleting points, edges and components, merging
// points, retyping, the complement, moving and resizing by a step, fitting into the window.
// They never draw; the window redraws afterwards.

#include "model/drawing_geometry.h"
#include "model/network.h"
#include "model/settings.h"

namespace zelt {

// Resize codes of the size commands.
enum ResizeCode : int {
    kStretchXY = 9,
    kStretchX = 10,
    kStretchY = 11,
    kShrinkXY = 12,
    kShrinkX = 13,
    kShrinkY = 14,
};
// Directions of MovePoints.
enum MoveDirection : int { kMoveUp = 1, kMoveRight = 2, kMoveLeft = 3, kMoveDown = 4 };

inline constexpr int kFitMargin = 40;
inline constexpr int kFitRoundLimit = 2000;

// Unlinks and releases the node with this target from p's list.
void RemoveEdgeNode(GrafWithPtr &g, int target, int p);
// Deletes point n; the last point takes its number. The modified flag is left to the caller.
void DeletePoint(int n, GrafWithPtr &g);
// Deletes every point of n's connected component.
void DeleteComponent(GrafWithPtr &g, int n);
// Moves n's component so that point n lands on (x, y).
void MoveComponent(GrafWithPtr &g, int n, int x, int y);
void DeleteEdge(GrafWithPtr &g, int from, int to);
// Directed <-> undirected. Each arc of a former undirected edge gets its own sub-network copy; the
// reverse arcs directed -> undirected adds take the options' new-edge settings, as do the edges the
// complement and a merge add.
void ToggleGraphKind(GrafWithPtr &g, const OptionType &options);
void ComplementGraph(GrafWithPtr &g, const OptionType &options);
// Gives keep the edges of remove that it lacks, then deletes remove.
void MergePoints(GrafWithPtr &g, int keep, int remove, const OptionType &options);
// Moves all points, or the selected ones while a selection exists, by 1 (fine) or `moveStep` (the
// options' step).
void MovePoints(GrafWithPtr &g, int direction, bool fine, int moveStep);
// Stretches or shrinks the extent (of the selection, when two or more points are selected) by `moveStep`.
void ResizeGraph(GrafWithPtr &g, int code, int moveStep);

bool GraphNeedsFit(GrafWithPtr &g, int height, int width);
// Shrinks and stretches by `moveStep` until the points fit the window with kFitMargin.
void FitGraphToWindow(GrafWithPtr &g, int height, int width, int moveStep);
void ShiftToMargin(GrafWithPtr &g);
bool PointsLeaveMarginX(const GrafWithPtr &g);
bool PointsLeaveMarginY(const GrafWithPtr &g);
bool PointsCanSpreadX(const GrafWithPtr &g);
bool PointsCanSpreadY(const GrafWithPtr &g);

// The gap kept between the drawn points with their labels and the edges of the view.
inline constexpr int kLabelMargin = 4;
// Moves the points so that their figures and labels (texts sized by `textSize`) lie kLabelMargin
// inside the view of `view` pixels from the origin: a drawing beyond the left or top edge moves right or
// down, one beyond the right or bottom edge left or up as far as the other edge allows. With `shrink`
// a drawing larger than the view is first shrunk by `moveStep` as long as that makes it smaller.
void KeepPointLabelsInView(GrafWithPtr &g, const TextSizer &textSize, QSize view, bool shrink, int moveStep);

} // namespace zelt
