#pragma once
// Structural and geometric edits of a network: deleting points, edges and components, merging
// points, retyping, the complement, moving and resizing by a step, fitting into the window.
// They never draw; the window redraws afterwards.

#include "model/network.h"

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
// Directed <-> undirected. Each arc of a former undirected edge gets its own sub-network copy.
void ToggleGraphKind(GrafWithPtr &g);
void ComplementGraph(GrafWithPtr &g);
// Gives keep the edges of remove that it lacks, then deletes remove.
void MergePoints(GrafWithPtr &g, int keep, int remove);
// Moves all points, or the selected ones while a selection exists, by 1 (fine) or the options' step.
void MovePoints(GrafWithPtr &g, int direction, bool fine);
void ResizeGraph(GrafWithPtr &g, int code);

bool GraphNeedsFit(GrafWithPtr &g, int height, int width);
void FitGraphToWindow(GrafWithPtr &g, int height, int width);
void ShiftToMargin(GrafWithPtr &g);
bool PointsLeaveMarginX(const GrafWithPtr &g);
bool PointsLeaveMarginY(const GrafWithPtr &g);
bool PointsCanSpreadX(const GrafWithPtr &g);
bool PointsCanSpreadY(const GrafWithPtr &g);

} // namespace zelt
