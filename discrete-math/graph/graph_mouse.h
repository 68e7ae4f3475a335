#pragma once
// Mouse editing of a graph window without the window: the tool's press, move and release as one
// state machine over the graph. A left-button action is a drag that lives from the press to the
// release (or to the window losing the focus, which ends it like a release at the last point); no
// nested event loop runs. The window forwards its mouse events with the current tool, draws what
// DragDisplay() says over its cached front image, then does what each outcome asks: shows the code,
// marks the document modified, repaints, refreshes the menu checks, runs the background flash, or
// serves the free texts and pictures it keeps itself.

#include <array>
#include <functional>
#include <optional>

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "framework/palette.h"
#include "framework/view_mapping.h"
#include "graph/graph_codes.h"
#include "graph/graph_commands.h"
#include "graph/graph_run_host.h"

namespace kest {

// CodeTooManyVertices ("слишком много точек", graph_codes.h): a new vertex finds no free slot.

enum class MouseButton { Left, Right };

// What the window's own layers do for a click the graph does not take.
enum class MouseDelegate {
    None,
    FreeTextDrag,     // drag the free text under the point (text tool, no label hit)
    FreeTextEdit,     // edit the free text under the point or create one (text tool, right)
    PictureDrag,      // picture tool, left
    PictureClick,     // picture tool, right: the picture dialog or the clipboard picture
    CentreOnPixel,    // coordinates tool, right
};

// The texts whose size the hit rules measure, each in its font of the window (vertex names, weights
// and values, coordinates).
enum class MouseText { Name, Weight, Coordinates };

// A text cell edited in place (the drawing base's EditCellInPlace): the text, the cell's device
// rectangle and the longest text allowed.
struct InPlaceCell {
    QString text;
    QRect rect;
    int maxChars = 20;
    MouseText font = MouseText::Name;
};

// What the tools need of the window for one event.
struct MouseContext {
    const ViewMapping *view = nullptr;
    int tool = ToolBuild;
    // Width and height of a text in its font on the screen.
    std::function<QSize(MouseText, const QString &)> measure;
    // Runs the in-place edit: the confirmed text, or nothing when cancelled.
    std::function<std::optional<QString>(const InPlaceCell &)> editCell;
    // The window's number format (coordinates tool).
    std::function<QString(long double)> formatNumber;
    GraphRunHost *host = nullptr;   // the live tree of the move tool (null: a silent host)
    int decimals = 5;
};

struct MouseOutcome {
    int code = 0;                     // failure code to show
    bool modified = false;            // mark the document modified
    GraphRedraw redraw = GraphRedraw::None;
    int highlighted = -1;             // the vertex drawn highlighted by the repaint
    bool menuChecks = false;
    bool overlayChanged = false;      // the drag's display changed: repaint the overlay
    bool flash = false;               // run the background flash (the untangling is solved)
    MouseDelegate delegate = MouseDelegate::None;
    QPoint at;                        // the point of the delegated click
};

// What the window draws over its front image while a drag lasts.
struct DragDisplay {
    std::optional<std::array<QPoint, 2>> rubberBand;   // build tool: solid, width 1, palette 0
    std::optional<QRect> outline;                      // text tool: the dragged label's box
    QString coordinates;                               // coordinates tool: the text ...
    QPoint coordinatesAt;                              // ... its bottom-left corner (bottom-aligned)
};

// Hit rules.
// The lowest present slot nearer than radius (world units) to p; -1 when none.
int FindVertexNear(const GraphModel &graph, TRealPoint p, long double radius);
// The first present slot whose drawn label box (stored by the last screen drawing, relative to the
// vertex's device point) strictly contains the device point; -1 when none. values: the vertex-value
// labels, else the name labels (only those drawn: a text kind or every name shown).
int FindLabelAt(const GraphModel &graph, const ViewMapping &view, QPoint p, bool values);

// The six background colours of the flash: T, B, T, B, T, B, where T has each component 160 when
// B's is at least 200, else 240. The last step leaves B.
std::array<ColorRef, 6> FlashColours(ColorRef background);

class GraphMouseTools {
public:
    explicit GraphMouseTools(GraphModel &graph) : graph_(graph) {}

    MouseOutcome Press(MouseButton button, QPoint p, const MouseContext &context);
    MouseOutcome Move(QPoint p, const MouseContext &context);
    MouseOutcome Release(QPoint p, const MouseContext &context);
    // The window lost the focus (or the capture): the drag ends as if released at the last point.
    MouseOutcome EndDrag(const MouseContext &context);

    bool Dragging() const { return drag_ != Drag::None; }
    DragDisplay Display() const { return display_; }

private:
    enum class Drag { None, Edge, Vertex, Label, Coordinates, Rotate };

    MouseOutcome pressLeft(QPoint p, const MouseContext &c);
    MouseOutcome pressRight(QPoint p, const MouseContext &c);
    MouseOutcome addVertexAt(QPoint p, const MouseContext &c);
    MouseOutcome cycleVertexStyle(QPoint p, const MouseContext &c);
    MouseOutcome editInPlace(QPoint p, const MouseContext &c);
    MouseOutcome cycleArcDirection(QPoint p, const MouseContext &c);
    MouseOutcome deleteInEraseMode(int v, int w);
    void showCoordinates(QPoint p, const MouseContext &c);
    void rotateTo(TRealPoint mouse);

    GraphModel &graph_;
    Drag drag_ = Drag::None;
    int vertex_ = -1;          // the dragged (or rotated) vertex, the edge's first end
    bool valueLabel_ = false;  // the dragged label is a vertex value
    int16_t savedStyle_ = 0;
    QPoint start_;
    QPoint last_;
    QRect startBox_;
    DragDisplay display_;
};

}  // namespace kest
