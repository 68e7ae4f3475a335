/*
 * Turns a vertex position, or that of its name label, into text with the caller's number format,
 * which must be set.
 */
#include "graph/graph_coordinates.h"

namespace kest {

QString FormatVertexCoordinates(const GraphModel &graph, int v, bool bracketed, bool atLabel, bool mapped,
                                const TCoordinateFormat &format)
{
    TRealPoint p = graph.coordinates[v];
    if (atLabel) {
        const VertexLabel &label = graph.nameLabels[v];
        // Offsets are in pixels with y downwards: at 0.1 per pixel, dy = 10 lowers y from 2 to 1.
        p.x += label.dx * format.worldPerPixel.x;
        p.y -= label.dy * format.worldPerPixel.y;
    }
    if (mapped && format.exportMapping)
        p = format.exportMapping(p);
    const QString x = format.formatNumber(p.x);
    const QString y = format.formatNumber(p.y);
    return bracketed ? QStringLiteral("(") + x + QStringLiteral(",") + y + QStringLiteral(")")
                     : x + QStringLiteral(" ") + y;
}

}  // namespace kest
