/*
 * Turns the document into drawing data in two forms. DescribeRender gives pictures with styles,
 * curves and arrow corners already worked out, while DescribeGraph gives lighter items that hold
 * coordinates and a style choice, with the styles stored once per scene; SceneArc::Placed later
 * joins the two. Both walk the arc rows first and the vertices second, and both write vertex
 * positions back to the document when they lie too far right or down.
 */
#include "model/render_scene.h"

#include "model/arc_geometry.h"
#include "model/graph_document.h"
#include "model/hit_tests.h"

#include <algorithm>

namespace tavmap {

ArcPicture DescribeArc(const TAllGraf &doc, int i, int j, const QString &caption, int width, int height)
{
    const TArcCell &cell = doc.Arc(i, j);
    const bool selected = cell.Selected != 0;
    ArcPicture p;
    // The placed style has to be set first: the curve, arrow corners, weight text and text centre
    // below are all read from it.
    p.style = PlaceArc(doc, i, j, selected ? doc.ActiveArcStyle : doc.NormalArcStyle);
    p.font = selected ? doc.ActiveLabelStyle : doc.NormalLabelStyle;
    p.polyline = ArcCurve(p.style).Polyline(width, height);
    if (p.style.Arrowhead == kOriented)
        p.arrowHead = ArrowHeadCorners(p.style);
    // A path arrow needs both a selected arc and arrow mode 1.
    if (selected && cell.ArrowMode == 1)
        p.pathArrow = PathArrowCorners(p.style);
    // A caption takes the place of the weight. With neither, the text stays empty.
    if (!caption.isEmpty())
        p.text = caption;
    else if (p.style.ShowWeight)
        p.text = QString::number(p.style.Weight);
    p.textCentre = QPoint(p.style.LabelX, p.style.LabelY);
    return p;
}

VertexPicture DescribeVertex(const TAllGraf &doc, int i, const QString &caption, std::optional<int> fill, int width,
                             int height)
{
    const TVertexRec &v = doc.Vertices[i];
    const bool selected = v.Selected != 0;
    VertexPicture p;
    p.style = selected ? doc.ActivePointStyle : doc.NormalPointStyle;
    // Works on a copy, so the document's shared point style keeps its own values.
    p.style.SetPoint(v.X, v.Y, caption, v.Radius);
    if (fill)
        p.style.BrushColor = *fill;
    p.font = selected ? doc.ActiveLabelStyle : doc.NormalLabelStyle;
    const int r = v.Radius;
    // Keeps the circle inside the right and bottom edges: at width 500 and radius 20, an X of 495
    // is drawn at 480. The document is not changed here.
    p.centre = QPoint(std::min(v.X, width - r), std::min(v.Y, height - r));
    p.bounds = QRect(p.centre.x() - r, p.centre.y() - r, 2 * r, 2 * r);
    return p;
}

LabelPicture DescribeLabel(const TAllGraf &doc, int k)
{
    // Labels count from 1, like vertices.
    const TSeeText &label = doc.Labels[k];
    return {label.Selected ? doc.ActiveLabelStyle : doc.NormalLabelStyle, QPoint(label.X, label.Y), label.Text.text()};
}

RenderScene DescribeRender(TAllGraf &doc, int width, int height)
{
    RenderScene scene;
    scene.width = width;
    scene.height = height;
    scene.hasBackground = !doc.BackgroundFile.isEmpty();
    for (int i = 1; i <= doc.VertexCount; ++i)
        for (int j : doc.AdjList.row(i))
            scene.arcs.push_back(DescribeArc(doc, i, j, QString(), width, height));
    for (int i = 1; i <= doc.VertexCount; ++i) {
        TVertexRec &v = doc.Vertices[i];
        // This limit is stored in the document, which is why it is not const here. It uses the
        // common SizeGraf, while DescribeVertex uses the vertex's own radius.
        v.X = std::min(v.X, width - doc.SizeGraf);
        v.Y = std::min(v.Y, height - doc.SizeGraf);
        scene.vertices.push_back(DescribeVertex(doc, i, doc.VertexName(i), std::nullopt, width, height));
    }
    for (int k = 1; k <= doc.LabelCount; ++k)
        scene.labels.push_back(DescribeLabel(doc, k));
    return scene;
}

TDuga SceneArc::Placed(const TDuga &style) const
{
    // Colours and other settings not passed to SetArc come from the given style; the geometry,
    // weight and flags come from this arc.
    TDuga arc = style;
    arc.SetArc(x1, y1, x2, y2, labelX, labelY, endRadius, weight, arrowhead, showWeight);
    return arc;
}

QString SceneArc::Text() const
{
    if (!caption.isEmpty())
        return caption;
    return showWeight ? QString::number(weight) : QString();
}

// Fills in everything except arcs and vertices, which the caller adds with its own captions, fills
// and highlighting.
GraphScene EmptyScene(const TAllGraf &doc, int width, int height)
{
    GraphScene scene;
    scene.width = width;
    scene.height = height;
    scene.hasBackground = !doc.BackgroundFile.isEmpty();
    // In each pair the normal style comes first and the active one second.
    scene.arcStyles = {doc.NormalArcStyle, doc.ActiveArcStyle};
    scene.pointStyles = {doc.NormalPointStyle, doc.ActivePointStyle};
    scene.fonts = {doc.NormalLabelStyle, doc.ActiveLabelStyle};
    for (int k = 1; k <= doc.LabelCount; ++k)
        scene.labels.push_back(DescribeLabel(doc, k));
    return scene;
}

// The caller decides whether the arc is active; the cell's own Selected flag is not read, so an
// arc can be highlighted without selecting it in the document.
SceneArc DescribeSceneArc(const TAllGraf &doc, int i, int j, const QString &caption, bool active)
{
    const TVertexRec &tail = doc.Vertices[i];
    const TVertexRec &head = doc.Vertices[j];
    const TArcCell &cell = doc.Arc(i, j);
    SceneArc arc;
    arc.x1 = tail.X;
    arc.y1 = tail.Y;
    arc.x2 = head.X;
    arc.y2 = head.Y;
    arc.labelX = cell.LabelX;
    arc.labelY = cell.LabelY;
    // The radius is that of the head, the vertex at x2, y2.
    arc.endRadius = head.Radius;
    arc.weight = cell.Weight;
    arc.style = active ? kSceneActive : kSceneNormal;
    arc.arrowhead = doc.Orient;
    arc.showWeight = doc.Weighted;
    arc.pathArrow = active && cell.ArrowMode == 1;
    arc.caption = caption;
    return arc;
}

SceneVertex DescribeSceneVertex(const TAllGraf &doc, int i, const QString &caption, std::optional<int> fill,
                                int width, int height)
{
    const TVertexRec &v = doc.Vertices[i];
    const bool selected = v.Selected != 0;
    SceneVertex p;
    p.style = selected ? kSceneActive : kSceneNormal;
    // A given fill wins; otherwise the brush colour of the active or normal point style is used.
    p.fill = fill ? *fill : (selected ? doc.ActivePointStyle : doc.NormalPointStyle).BrushColor;
    p.caption = caption;
    const int r = v.Radius;
    p.centre = QPoint(std::min(v.X, width - r), std::min(v.Y, height - r));
    p.bounds = QRect(p.centre.x() - r, p.centre.y() - r, 2 * r, 2 * r);
    return p;
}

GraphScene DescribeGraph(TAllGraf &doc, int width, int height)
{
    GraphScene scene = EmptyScene(doc, width, height);
    // Here the highlighting follows the document's selection.
    for (int i = 1; i <= doc.VertexCount; ++i)
        for (int j : doc.AdjList.row(i))
            scene.arcs.push_back(DescribeSceneArc(doc, i, j, QString(), doc.Arc(i, j).Selected != 0));
    for (int i = 1; i <= doc.VertexCount; ++i) {
        TVertexRec &v = doc.Vertices[i];
        // Stored before the vertex is described, so the scene and the document agree on this
        // limit.
        v.X = std::min(v.X, width - doc.SizeGraf);
        v.Y = std::min(v.Y, height - doc.SizeGraf);
        scene.vertices.push_back(DescribeSceneVertex(doc, i, doc.VertexName(i), std::nullopt, width, height));
    }
    return scene;
}

} // namespace tavmap
