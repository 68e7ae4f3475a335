#pragma once
// What a picture of the document shows, computed without a window: the painter in the window layer
// only draws these items, in this order, onto a white picture of the given size (the background
// picture first when the document has one). Colours are 0x00BBGGRR integers.

#include "model/styles.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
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

// The same drawing with the styles and fonts kept once in the scene and the arcs' curves left to
// the painter (an arc holds its ends, label point and text only). It draws exactly what a
// RenderScene of the same document draws.
enum SceneStyle : std::uint8_t { kSceneNormal = 0, kSceneActive = 1 };

// One arc: the arc style and the label font of `style`, placed as PlaceArc places it.
struct SceneArc {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, labelX = 0, labelY = 0, endRadius = 0, weight = 0;
    std::uint8_t style = kSceneNormal;
    std::uint8_t arrowhead = 0;  // the document's orientation (kOriented: an arrowhead)
    std::uint8_t showWeight = 0; // the document's weighted flag
    bool pathArrow = false;
    QString caption; // replaces the weight when not empty

    bool operator==(const SceneArc &) const = default;
    // The arc style of the scene placed at this arc.
    TDuga Placed(const TDuga &style) const;
    // What is written at the label point (empty: nothing).
    QString Text() const;
};

// One vertex: the point style and label font of `style` with `fill` as its fill colour.
struct SceneVertex {
    QPoint centre;
    QRect bounds;
    int fill = 0;
    std::uint8_t style = kSceneNormal;
    QString caption;

    bool operator==(const SceneVertex &) const = default;
};

struct GraphScene {
    int width = 0, height = 0;
    bool hasBackground = false;
    std::array<TDuga, 2> arcStyles{};        // normal, active
    std::array<TGrafPoint, 2> pointStyles{}; // normal, active
    std::array<TTitle, 2> fonts{};           // normal, active label fonts
    std::vector<SceneArc> arcs;
    std::vector<SceneVertex> vertices;
    std::vector<LabelPicture> labels;
};

// A scene of the given size with the document's styles and labels and no arcs or vertices yet.
GraphScene EmptyScene(const TAllGraf &doc, int width, int height);
// Arc i -> j drawn in the active style when `active`; a non-empty caption replaces the weight.
SceneArc DescribeSceneArc(const TAllGraf &doc, int i, int j, const QString &caption, bool active);
// Vertex i with `caption`; `fill` replaces the style's fill colour.
SceneVertex DescribeSceneVertex(const TAllGraf &doc, int i, const QString &caption, std::optional<int> fill,
                                int width, int height);
// The whole drawing as DescribeRender gives it, vertex limit included.
GraphScene DescribeGraph(TAllGraf &doc, int width, int height);

} // namespace tavmap
