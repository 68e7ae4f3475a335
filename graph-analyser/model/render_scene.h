#pragma once
// What a picture of the document shows, computed without a window: the painter in the window layer
// only draws these items, in this order, onto a white picture of the given size (the background
// picture first when the document has one). Colours are 0x00BBGGRR integers.

#include "model/styles.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace tavmap {

class TAllGraf;

// One arc: the curve as a polyline in the arc style's pen; a filled arrowhead and a filled path
// arrow in the pen colour when present; then `text` (empty: none) centred on `textCentre`, written
// opaquely in `font` with the arc style's FontColor.
struct ArcPicture {
    TDuga style; // pen and text colours, pen width and style; geometry set
    TTitle font;
    std::vector<QPoint> polyline;
    std::optional<std::array<QPoint, 3>> arrowHead;
    std::optional<std::array<QPoint, 3>> pathArrow;
    QString text;
    QPoint textCentre;
};

// One vertex: the ellipse in `bounds` (drawEllipse(bounds)) with the style's pen and brush, then
// style.Caption centred on `centre` (left = x - w div 2, top = y - h div 2), opaque on the brush
// colour, in `font` with the style's FontColor.
struct VertexPicture {
    TGrafPoint style; // BrushColor already replaced when an override colour was given
    TTitle font;
    QPoint centre;
    QRect bounds;
};

// One text label: `text` with its top-left corner at `corner`, style.Color on style.BackColor.
struct LabelPicture {
    TTitle style;
    QPoint corner;
    QString text;
};

struct RenderScene {
    int width = 0, height = 0;
    bool hasBackground = false; // the window's background picture goes at (0, 0) in its own size
    std::vector<ArcPicture> arcs;
    std::vector<VertexPicture> vertices;
    std::vector<LabelPicture> labels;
};

// Arc i -> j in a picture of width x height; a non-empty caption replaces the weight.
ArcPicture DescribeArc(const TAllGraf &doc, int i, int j, const QString &caption, int width, int height);
// Vertex i with `caption`; `fill` replaces the style's fill colour for this drawing only.
VertexPicture DescribeVertex(const TAllGraf &doc, int i, const QString &caption, std::optional<int> fill, int width,
                             int height);
LabelPicture DescribeLabel(const TAllGraf &doc, int k);

// The whole drawing: every arc by tail and row order, every vertex with its name, every label.
// Vertices beyond width - SizeGraf or height - SizeGraf are first moved to that limit (the
// document keeps the moved position).
RenderScene DescribeRender(TAllGraf &doc, int width, int height);

} // namespace tavmap
