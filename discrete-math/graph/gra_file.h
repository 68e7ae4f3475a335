#pragma once
// The graph file ".gra" (also the body of the scheduling file and of the elections window's saved
// digraph): the document header, the settings, option and view blocks, one record per present vertex,
// the edge-matrix entries between present slots, the free-text and picture blocks of the plot layer,
// the scheduling priority block and the notes. Little-endian; reals are 80-bit extended.
//
// The reader parses into a copy and changes nothing unless the whole file is sound; the writer goes
// through a temporary file, so a failed save leaves the old file in place.

#include <array>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "framework/binary_io.h"
#include "framework/document_codec.h"
#include "framework/view_mapping.h"
#include "graph/graph_model.h"

class QIODevice;

namespace kest {

inline constexpr int32_t GraFileVersion = 6;        // written, and the highest readable
inline constexpr int GraSettingsWords = 30;         // 60 bytes
inline constexpr int GraOptionBytes = 30;
inline constexpr int GraViewReals = 20;             // 200 bytes
inline constexpr int VertexLabelSize = 37;
inline constexpr int VertexRecordSize = 2 * VertexLabelSize + 2 * Real80Size;   // 94 (57 in versions 1, 2)
inline constexpr int FreeTextRecordSize = 179;
inline constexpr int PictureExtentSize = 4 * Real80Size;
inline constexpr int PictureLinkSize = 40;

// Failure codes (shown as string 400 + code).
inline constexpr int GraCodeMismatch = 6;      // "несовместимые данные"
inline constexpr int GraCodeCannotOpen = 11;   // "нельзя открыть файл"
inline constexpr int GraCodeCannotSave = 12;   // "нельзя сохранить файл"

// The plot-layer values a graph file carries.
struct GraPlotFields {
    int16_t decimals = 5;
    int16_t tool = 120;
    int16_t lineThickness = 2;
    uint16_t axesKind = 3;
    int16_t markSize = 10;
    uint16_t gridFlags = 15;
    uint16_t numberFlags = 0;
    std::array<int16_t, 2> numberDigits{1, 1};
    std::array<int16_t, 2> labelFrequency{1, 1};
    int32_t texMode = 0;                 // stored as its low 16 bits
    bool gridDots = false;
    bool axesOn = false;
    bool marksOn = true;
    bool arrowsOn = false;
    bool arrowsFilled = false;
    std::array<uint8_t, 3> squaredRectangleOptions{};   // the three display options of squared rectangles
    TRealPoint viewCentre{0, 0};
    long double halfWidth = 5;
    TRealPoint tickStep{1, 1};
    long double zoomFactor = 1.1L;
    bool operator==(const GraPlotFields &) const = default;
};

// The plot fields of a view mapping (decimals, tool, PiCTeX mode and the squared-rectangle options
// are the window's and stay as they are in fields).
void StorePlotFields(const ViewMapping &view, GraPlotFields &fields);
// Puts them back: the view through SetViewWindow (an unusable stored view leaves the view as it is),
// tick steps only when positive and finite. The caller recomputes the mapping.
void ApplyPlotFields(const GraPlotFields &fields, ViewMapping &view);

// Everything of a graph document beside the graph itself. The free-text and picture blocks are kept
// as stored (count word and records), checked for their layout and extent; empty means "none".
struct GraDocument {
    TDocLook look;
    int32_t version = GraFileVersion;
    GraPlotFields plot;
    QByteArray textBlock;
    QByteArray pictureBlock;
    QString notes;
};

// Writes the body that follows the document header. Returns 0, GraCodeMismatch when the present
// slots do not match vertexCount or highestIndex (nothing past the vertex records is written), or
// GraCodeCannotSave.
int WriteGraBody(QIODevice &device, const GraphModel &graph, const GraDocument &doc);
// Reads the body of a file of the given version (1..6) into graph and doc, which should be fresh
// copies (graph cleared). Returns 0, or GraCodeCannotOpen for a body that breaks the layout or the
// capacity of graph; graph and doc are then partly filled and must be dropped.
int ReadGraBody(QIODevice &device, int32_t version, GraphModel &graph, GraDocument &doc);

// Whole-file forms. Saving: the header with the kind id and version 6, then the body, committed only
// when all of it was written (0, GraCodeMismatch or GraCodeCannotSave; the old file stays on failure).
int SaveGraFile(const QString &path, int32_t kindId, const GraphModel &graph, const GraDocument &doc);
// Loading: a header of the kind with a version 1..6 and a sound body replace graph (cleared, results
// reset, scheduling text kept where the file has none) and doc; anything else returns
// GraCodeCannotOpen and changes nothing.
int LoadGraFile(const QString &path, int32_t kindId, GraphModel &graph, GraDocument &doc);

}  // namespace kest
