#pragma once
// The network edits behind the window's mouse, toolbar and menu commands, each with its undo rule
// and the busy guard: while a procedure runs (anywhere, or on this network or a level above it) an
// edit changes nothing and answers Busy, for the window to tell the user (kProcedureBusyText). The
// window asks for confirmation and draws; these routines change the model only.
//
// At an edge-decomposition level points 1 and 2 are the ends of the decomposed edge: edits that
// would remove or renumber them are refused (Protected) or skip them.

#include "model/network.h"
#include "model/settings.h"

namespace zelt {

enum class EditOutcome {
    Done,      // the network changed
    Unchanged, // nothing to do (no such point or edge, too few points, ...)
    Busy,      // refused: a procedure runs; the caller shows the busy warning
    Protected, // refused: it would remove an end of the decomposed edge
};

// True while a procedure runs or this network or a level above it is busy. Every edit asks it first.
bool NetworkBusy(const GrafWithPtr &g);

// Point p is an end of the decomposed edge this level belongs to.
bool IsDecompositionEnd(const GrafWithPtr &g, int p);
// p's connected component holds an end of the decomposed edge.
bool ComponentHoldsDecompositionEnd(const GrafWithPtr &g, int p);

// Marks a change that takes no undo snapshot (retype, sizes, dialogs, table, text, colours):
// the old snapshot is freed and the network marked modified.
void NoteChangeWithoutUndo(GrafWithPtr &g);

// Structural edits: whole-network snapshot first, modified afterwards.
// Adds a point at (x, y) with the options' new-element settings; Unchanged at kMaxPoints.
EditOutcome AddPointCommand(GrafWithPtr &g, int x, int y, const OptionType &options);
EditOutcome AddEdgeCommand(GrafWithPtr &g, int from, int to, const OptionType &options);
EditOutcome DeletePointCommand(GrafWithPtr &g, int p);
EditOutcome DeleteEdgeCommand(GrafWithPtr &g, int from, int to);
EditOutcome DeleteComponentCommand(GrafWithPtr &g, int p);
// `remove` goes, `keep` takes its missing edges.
EditOutcome MergePointsCommand(GrafWithPtr &g, int remove, int keep, const OptionType &options);
// Every edge goes; at a decomposition level the two ends stay, else every point goes.
EditOutcome DeleteAllCommand(GrafWithPtr &g);
// The complement, among the selected points when 2 or more are selected; Unchanged with fewer than
// 2 points or exactly one selected. The selection is forgotten.
EditOutcome ComplementCommand(GrafWithPtr &g, const OptionType &options);
// Deletes the selected points (highest number first), skipping the ends of a decomposed edge; the
// selection is forgotten. Unchanged without a selection.
EditOutcome DeleteSelectionCommand(GrafWithPtr &g);

// Position edits: point-records snapshot first.
EditOutcome MoveComponentCommand(GrafWithPtr &g, int p, int x, int y);
// Fits the points into a window of width x height when they need it, in steps of `moveStep`.
EditOutcome FitToWindowCommand(GrafWithPtr &g, int width, int height, int moveStep);
// Points with own visual options lose them and take the network's.
EditOutcome ClearCustomOptionsCommand(GrafWithPtr &g);

// Edits that take no snapshot (the old one is freed).
EditOutcome RetypeCommand(GrafWithPtr &g, const OptionType &options);
// The size and move steps are the options' moveStep (a fine move is 1).
EditOutcome ResizeCommand(GrafWithPtr &g, int code, int moveStep);
EditOutcome MoveNetworkCommand(GrafWithPtr &g, int direction, bool fine, int moveStep);
// Exchanges two point numbers (a table row move); refused for the ends of a decomposed edge.
EditOutcome SwapPointsCommand(GrafWithPtr &g, int a, int b);

// Undo: puts the snapshot back; Unchanged without one.
EditOutcome UndoCommand(GrafWithPtr &g);

// Forgets the selection without drawing: no rectangle, nothing selected.
void ForgetSelection(GrafWithPtr &g);
// Selects every point.
void SelectAllPoints(GrafWithPtr &g);

} // namespace zelt
