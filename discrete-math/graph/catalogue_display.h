#pragma once
// The graph window's catalogue browsing and named graphs without the window: opening a catalogue by
// code (F6 steps through a family, skipping data files that were not found), showing one record
// (trees on their circle in depth-first order, polyhedral graphs as Schlegel diagrams of their
// longest face), the ten named graphs of the string table, and the next face (F7).

#include <array>

#include "framework/shared_helpers.h"
#include "graph/builder_joins.h"
#include "graph/graph_catalogue.h"
#include "graph/graph_data_files.h"
#include "graph/graph_faces.h"
#include "graph/graph_model.h"
#include "graph/graph_run_host.h"

namespace kest {

// Where a record is shown and how it is laid out.
struct CatalogueContext {
    GraphModel &graph;
    FaceList &faces;
    TRealBox view;   // the window's view box (xmin, xmax, ymin, ymax)
    GraphRunHost &host;
    const BuilderJoins &joins;
};

// Loads the catalogue of code; code < 0 asks for the next one of the open catalogue's family (6 when
// none is open), skipping data files that were not found. 2 for a data file that was not found, 11 or
// 20 from the loader; the previous catalogue stays on a failure. On success the record index is 0
// (nothing shown yet) and the polyhedral flag is set for codes below 200.
int OpenCatalogue(GraphCatalogue &catalogue, int code, const std::array<QString, GraphDataFileCount> &paths);

// Decodes record index (wrapped) and lays it out. 0, 115, or the reader's code (the graph then
// becomes the random start graph); 2 without a catalogue. The results are cleared and the title set.
int ShowCatalogueRecord(GraphCatalogue &catalogue, int index, CatalogueContext &context);

// One of the named graphs (string ids 1008..1017): 0, or the reader's code (random start graph).
// For 1009 and 1010 the face named in front of the code is the outer face; the faces are still
// traced for stepping through them.
int LoadStringGraph(int stringId, const GraphCatalogue &catalogue, CatalogueContext &context);

// Lays the graph out again around the next face (F7); false without faces.
bool ShowNextFace(const GraphCatalogue &catalogue, CatalogueContext &context);

// The title of the picture for the catalogue and faces now shown.
void UpdateCatalogueTitle(const GraphCatalogue &catalogue, CatalogueContext &context);

}  // namespace kest
