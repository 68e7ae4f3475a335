#pragma once
// The scheduling file ".grs": the graph file layout (kind 6561) of a task graph of at most 52 tasks,
// with the processor count in settings word 20 and the priority text in the scheduling block.

#include <QString>

#include "graph/gra_file.h"
#include "graph/graph_model.h"

namespace kest {

// 0, GraCodeMismatch or GraCodeCannotSave (the old file stays).
int SaveGrsFile(const QString &path, const GraphModel &graph, const GraDocument &doc);
// 0 with graph and doc replaced (priority text cut at its first NUL and to 155 characters, digraph
// mode and vertex values on), or GraCodeCannotOpen with nothing changed. graph must have the
// scheduling capacity, so larger files are refused.
int LoadGrsFile(const QString &path, GraphModel &graph, GraDocument &doc);

}  // namespace kest
