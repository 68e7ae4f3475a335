#pragma once
// Drawing a network, or parts of it, on a GDI-style canvas (the paint box, a picture, a printer
// page, a metafile). Drawing only reads the network: the colours to draw in are stored on the
// elements beforehand (model/answer_colours.h) and the edge handles the labels sit at are kept by
// UpdateEdgeHandles (model/drawing_geometry.h). The colour argument picks the mode of every call:
// OwnColorMarker() draws each element in its stored colour, BackgroundColor() draws it and its label
// in the background colour, any other colour draws it in that colour.
//
// Use on any device: QPainter painter(&image); TCanvas canvas(painter); DrawNetOnCanvas(canvas, ...).

#include "editor/gdi_adapter.h"
#include "model/drawing_geometry.h"
#include "model/network.h"

#include <QPoint>
#include <QString>

#include <array>

class QPaintDevice;

namespace zelt {

// How the network is shown, beyond the network itself.
struct NetworkView {
    bool exportDrawing = false; // drawn for a picture, print or export: points take the network's graph font
    bool dragging = false;      // drawn while dragged: no labels, numbers, fills, images or arrow heads
    int hiddenLabel = 0;        // the point whose label is left out (it is being dragged); 0 for none
};

// The whole network: points 1..count, then every edge (an undirected one once, from its lower end);
// nothing for an empty network. The pen ends black.
void DrawNetOnCanvas(TCanvas &canvas, Colour colour, const GrafWithPtr &g, const NetworkView &view = {});
// The whole network on a device with a fresh canvas in `font` (the paint box, a printer page).
void DrawNetOnDevice(QPaintDevice &device, Colour colour, const GrafWithPtr &g, const QFont &font,
                     const NetworkView &view = {});
// One point with figure, fill, image, number and label; nothing for a number outside 1..count.
void DrawPointOnCanvas(TCanvas &canvas, int n, Colour colour, const GrafWithPtr &g, const NetworkView &view = {});
// One edge with its line kind, pen, arrow head and label; nothing when an end lies outside 1..99,
// the ends are equal or the two shapes overlap.
void DrawEdgeOnCanvas(TCanvas &canvas, int from, int to, Colour colour, const GrafWithPtr &g,
                      const NetworkView &view = {});

// The two barbs of an arrow head at (toX, toY) coming from (fromX, fromY).
std::array<QPoint, 2> CalcArrowBarbs(int fromX, int fromY, int toX, int toY);
void DrawArrowHead(TCanvas &canvas, int fromX, int fromY, int toX, int toY);

// Point labels: all of them, one, or the frame around one (the caller sets the pen mode). Draw = false
// erases in the background colour.
void DrawPointLabels(TCanvas &canvas, const GrafWithPtr &g, bool draw);
void DrawPointLabel(TCanvas &canvas, const GrafWithPtr &g, int n, bool draw);
void DrawPointLabelFrame(TCanvas &canvas, const GrafWithPtr &g, int n, bool draw);
// Edge labels or marks: all of them, or one (an undirected edge only from its lower end).
void DrawEdgeLabels(TCanvas &canvas, const GrafWithPtr &g, bool draw);
void DrawEdgeLabel(const GrafWithPtr &g, TCanvas &canvas, int from, int to, bool draw);

// The sizes of texts drawn on a canvas in `font`.
TextSizer CanvasTextSizer(const QFont &font);
// The top-left corners of labels in the canvas font.
QPoint GetPointLabelPos(TCanvas &canvas, const GrafWithPtr &g, int n);
QPoint GetEdgeLabelPos(TCanvas &canvas, const GrafWithPtr &g, int from, int to);

// Four small squares around point n in not-xor mode: a second call removes them.
void DrawSelectionMark(TCanvas &canvas, int n, const GrafWithPtr &g);
// Fills (0, 0)-(width, height) with the background colour; the pen then takes the foreground colour.
void ClearPaintBox(TCanvas &canvas, int width, int height);

} // namespace zelt
