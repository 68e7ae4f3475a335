#pragma once
// The one-level undo of a network: a snapshot the network owns, taken before an edit that can be
// undone, put back once by Undo. A positions snapshot (kind 0) holds the point records only; a whole
// snapshot (kind 1) holds a deep copy of the network level with its lists and sub-networks.
// A change that takes no snapshot discards the old one, so Undo never lays stale records over
// lists that changed since.

#include "model/network.h"

namespace zelt {

enum class UndoKind : quint8 { Positions = 0, Whole = 1 };

// Replaces the snapshot by a copy of the 99 point records.
void SavePositionsForUndo(GrafWithPtr &g);
// Replaces the snapshot by a deep copy of the whole level (its parent reference kept, no snapshot
// of its own).
void SaveGraphForUndo(GrafWithPtr &g);
// Frees the snapshot: every change that takes none calls it.
void DiscardUndo(GrafWithPtr &g);
bool HasUndo(const GrafWithPtr &g);

// Puts the snapshot back and frees it; false (nothing changed) without one. A whole snapshot is
// restored into g itself, so whatever refers to this level (the parent's edge, the window) keeps
// referring to it; its parent reference stays. Points keep their current selected flags. Marks
// the network modified.
bool RestoreUndo(GrafWithPtr &g);

} // namespace zelt
