#pragma once
// Edge decompositions: an edge may carry a nested network of its own, shown in the same window in
// place of the level above. The window keeps the top-level network and a pointer to the level shown;
// these routines link the levels and hand back the level to show.

#include "model/edit_commands.h"
#include "model/network.h"

namespace zelt {

inline const QString kDecompositionQuestion = QStringLiteral("Хотите произвести декомпозицию ребра?");

// current name + "->" + "Ребро" + "(from,to)".
QString DecompositionName(const GrafWithPtr &current, int from, int to);

struct LevelChange {
    EditOutcome outcome = EditOutcome::Unchanged;
    GrafWithPtr *level = nullptr; // the level to show when outcome is Done
};

// Enters the sub-network of edge from->to: it points up to `current`, takes current's display
// settings (visual options, show flags, source, sink, window size) and its name. The snapshot of the
// level left is freed. Unchanged when the edge has no sub-network.
LevelChange EnterDecomposition(GrafWithPtr &current, int from, int to);
// Gives edge from->to (both nodes of an undirected edge) a new sub-network of current's kind holding
// copies of the two ends as points 1 and 2, then enters it. Marks current modified and frees its
// snapshot. Unchanged when the edge does not exist or already has a sub-network.
LevelChange CreateDecomposition(GrafWithPtr &current, int from, int to);
// Back to the level above: it takes this level's visual options, show flags and modified mark; this level's
// snapshot is freed. Unchanged at the top level.
LevelChange LeaveDecomposition(GrafWithPtr &current);

// Whether g or any network nested in its edges is marked modified.
bool AnyLevelModified(const GrafWithPtr &g);
// Clears the modified mark of g and of every network nested in its edges.
void ClearModifiedLevels(GrafWithPtr &g);

} // namespace zelt
