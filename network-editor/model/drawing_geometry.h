#pragma once
// Where the parts of a drawn network go, apart from any device: the line of each edge with its handle
// (stored on the edges whenever the network or its view changes), label texts and the top-left
// corners of labels for a text of a given size. The drawing and the mouse editing read them.

#include "model/network.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace zelt {

// Coordinates read from files may hold anything 32 bits do. Far beyond any picture they are clamped,
// so the line and label arithmetic cannot overflow.
int OnCanvas(qint64 v);
// A point's centre on the canvas.
QPoint PointCentre(const tPointRecAttr &p);

// True when point labels (names, weights or tokens) are shown.
bool ArePointLabelsShown(const GrafWithPtr &g);
// True when edge names, weights or flows are shown.
bool IsEdgeLabelShown(const GrafWithPtr &g);

// Label texts (parts joined by "/"); an edge's text without checking the undirected order.
QString GetPointLabelText(const GrafWithPtr &g, int n);
QString GetEdgeLabelText(const GrafWithPtr &g, int from, int to);

// Top-left corners of a label text of w x h pixels: of point n, and of arc from->to at its handle.
QPoint PointLabelTopLeft(const GrafWithPtr &g, int n, int w, int h);
QPoint EdgeLabelTopLeft(const GrafWithPtr &g, int from, int to, int w, int h);

// The size of a text in the drawing's font.
using TextSizer = std::function<QSize(const QString &text)>;
// What the points' figures and their labels cover when drawn; a null rectangle without points.
QRect PointsDrawnExtent(const GrafWithPtr &g, const TextSizer &textSize);

// The line an edge is drawn with: from `start` through `points` (the last one is where an arrow head
// points), the middle of the line actually drawn (its handle) and where the arrow head's line comes
// from. Not drawn (nothing of it) when an end lies outside 1..99, the ends are equal or the two shapes
// overlap. An undirected edge is taken from its lower end.
struct EdgeLine {
    bool drawn = false;
    QPoint start;
    std::vector<QPoint> points;
    QPoint handle;
    QPoint arrowFrom;
};
EdgeLine ComputeEdgeLine(const GrafWithPtr &g, int from, int to);

// Stores on every drawn edge the handle of its line (an undirected edge on both of its nodes); edges
// that are not drawn keep theirs.
void UpdateEdgeHandles(GrafWithPtr &g);

} // namespace zelt
