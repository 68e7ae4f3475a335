#pragma once
// The coordinates of a vertex as text, for the coordinates tool and the picture exports.

#include <functional>

#include <QString>

#include "framework/geometry.h"
#include "graph/graph_model.h"

namespace kest {

struct TCoordinateFormat {
    TRealPoint worldPerPixel{1, 1};                          // ux, uy of the view
    std::function<QString(long double)> formatNumber;        // the window's number format
    std::function<TRealPoint(TRealPoint)> exportMapping;     // the export mapping, or none
};

// Vertex v's coordinates (atLabel: its name label's centre, x + dx ux, y - dy uy; mapped: through the
// export mapping), each number formatted by the window: "(x,y)" when bracketed, else "x y".
QString FormatVertexCoordinates(const GraphModel &graph, int v, bool bracketed, bool atLabel, bool mapped,
                                const TCoordinateFormat &format);

}  // namespace kest
