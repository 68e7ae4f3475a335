#pragma once
// Where the parts of a drawn network go, apart from any device: label texts and the top-left corners
// of labels for a text of a given size. The drawing and the mouse editing both read them.

#include "model/network.h"

#include <QPoint>
#include <QString>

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

} // namespace zelt
