#pragma once
// Drawing a network, or parts of it, on a GDI-style canvas (the paint box's image, a picture, a
// printer page). The colour argument picks the mode of every call: a real colour draws the element in
// it and stores it on the element; OwnColorMarker() draws each element in its stored colour;
// BackgroundColor() erases the element and its label and keeps its stored colour. Drawing an edge
// moves its handle to the middle of the line actually drawn; nothing else of the network changes.
//
// Use on any device: QPainter painter(&image); TCanvas canvas(painter); DrawPointOnCanvas(canvas, ...).

#include "editor/gdi_adapter.h"
#include "model/drawing_geometry.h"
#include "model/network.h"

#include <QPoint>
#include <QString>

#include <array>

class QPaintDevice;

namespace zelt {

// The whole network: points 1..count, then every edge (an undirected one once, from its lower end);
// nothing for an empty network. The pen ends black.
void DrawNetOnCanvas(TCanvas &canvas, Colour colour, GrafWithPtr &g);
// The whole network on a device with a fresh canvas in `font` (the paint box, a printer page).
void DrawNetOnDevice(QPaintDevice &device, Colour colour, GrafWithPtr &g, const QFont &font);
// One point with figure, fill, image, number and label; nothing for a number outside 1..count.
void DrawPointOnCanvas(TCanvas &canvas, int n, Colour colour, GrafWithPtr &g);
// One edge with its line kind, pen, arrow head and label; nothing when an end lies outside 1..99,
// the ends are equal or the two shapes overlap.
void DrawEdgeOnCanvas(TCanvas &canvas, int from, int to, Colour colour, GrafWithPtr &g);

// The two barbs of an arrow head at (toX, toY) coming from (fromX, fromY).
std::array<QPoint, 2> CalcArrowBarbs(int fromX, int fromY, int toX, int toY);
void DrawArrowHead(TCanvas &canvas, int fromX, int fromY, int toX, int toY);

// Point labels: all of them, one, or the frame around one (the caller sets the pen mode). Draw = false
// erases in the background colour.
void DrawPointLabels(TCanvas &canvas, GrafWithPtr &g, bool draw);
void DrawPointLabel(TCanvas &canvas, GrafWithPtr &g, int n, bool draw);
void DrawPointLabelFrame(TCanvas &canvas, GrafWithPtr &g, int n, bool draw);
// Edge labels or marks: all of them, or one (an undirected edge only from its lower end).
void DrawEdgeLabels(TCanvas &canvas, GrafWithPtr &g, bool draw);
void DrawEdgeLabel(GrafWithPtr &g, TCanvas &canvas, int from, int to, bool draw);

// The top-left corners of labels in the canvas font.
QPoint GetPointLabelPos(TCanvas &canvas, const GrafWithPtr &g, int n);
QPoint GetEdgeLabelPos(TCanvas &canvas, const GrafWithPtr &g, int from, int to);

// Four small squares around point n in not-xor mode: a second call removes them.
void DrawSelectionMark(TCanvas &canvas, int n, const GrafWithPtr &g);
// Fills (0, 0)-(width, height) with the background colour; the pen then takes the foreground colour.
void ClearPaintBox(TCanvas &canvas, int width, int height);

} // namespace zelt
