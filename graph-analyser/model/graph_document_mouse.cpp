// Mouse editing of the document: picking, dragging, bending, panning, placing text labels, drawing
// arcs with the right button and the path-search pop-ups.
#include "model/graph_document.h"

#include "model/document_host.h"
#include "model/encoding.h"
#include "model/mouse_editing.h"
#include "model/number_text.h"
#include "model/rounding.h"
#include "model/ui_services.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavmap {

namespace {

// Turns single mouse events into edits of the document and tells the caller what to render or pop
// up. The entry method adds the scroll offsets and picks one handler per event; small x and y stay
// drawing-area pixels, capital X and Y are document pixels. A left press selects and grabs an
// element, moves drag it or pan the view when nothing is grabbed, and the release ends the drag.
// Right presses and deletion act on the selection that an earlier left press stored in the
// document.
MouseOutcome rendered()
{
    MouseOutcome out;
    out.render = true;
    return out;
}

bool validVertex(const TAllGraf &doc, int v)
{
    return v >= 1 && v <= doc.VertexCount;
}

// Both ends are range-checked first, so HasArc is not asked about index 0, which stands for no
// selection.
bool validArc(const TAllGraf &doc, int i, int j)
{
    return validVertex(doc, i) && validVertex(doc, j) && doc.HasArc(i, j);
}

bool validLabel(const TAllGraf &doc, int k)
{
    return k >= 1 && k <= doc.LabelCount;
}

// A dragged centre stays r inside the left and top edges and inside the coordinate bound that
// files accept, so a saved drawing always reads back.
int keepCentreInside(int c, int r)
{
    if (c + r > kMaxCoordinate)
        c = kMaxCoordinate - r;
    if (c - r < 0)
        c = r;
    return c;
}

// Scrolls the view so that the element of extent (sx, sy) around the pointer (X, Y) stays visible.
void autoScroll(const TAllGraf &doc, MouseHost &host, int X, int Y, int sx, int sy)
{
    const DocumentHost &dh = doc.Host();
    // Gives the scroll change along one axis, 0 when the element fits. With 800 visible, scroll 0,
    // p = 790 and s = 20 the far edge is at 810, so d = 10. With scroll 100 and p = 105 the near
    // edge is at 85, so d = -15. The near edge is tested last and wins when the element is larger
    // than the view.
    auto delta = [](int p, int s, int visible, int scroll) {
        int d = 0;
        if (p + s >= visible + scroll)
            d = p + s - visible - scroll;
        if (p - s < scroll)
            d = p - scroll - s;
        return d;
    };
    const int dx = delta(X, sx, dh.GetDrawWidth(), host.GetScrollX());
    const int dy = delta(Y, sy, dh.GetDrawHeight(), host.GetScrollY());
    host.UpdateScrollBars();
    if (dx != 0)
        host.SetScrollX(host.GetScrollX() + dx);
    if (dy != 0)
        host.SetScrollY(host.GetScrollY() + dy);
}

// The typed weight of a new arc; nothing (after the message) when it is no integer in 1..kMaxWeight.
std::optional<int> askWeight(const TAllGraf &doc)
{
    const QString text = doc.Messages().InputBox(doc.Text(QStringLiteral("Enter_int")),
                                                 doc.Text(QStringLiteral("Enter_load")), QString());
    const std::optional<int> w = ParseInteger(text);
    if (!w) {
        doc.ShowError(QStringLiteral("Uncorrect_number"));
        return std::nullopt;
    }
    if (*w < 1 || *w > kMaxWeight) {
        doc.ShowError(QStringLiteral("Load_must_be"));
        return std::nullopt;
    }
    return w;
}

// An arc drawn again looks like a new one: straight and unmarked.
void resetArc(TAllGraf &doc, int i, int j)
{
    doc.CenterArcLabel(i, j);
    doc.Arc(i, j).Selected = 0;
    doc.Arc(i, j).ArrowMode = 0;
}

MouseOutcome leftPress(TAllGraf &doc, MouseHost &host, int x, int y, int X, int Y)
{
    doc.ButtonDown = 1;
    doc.LastMouseX = x;
    doc.LastMouseY = y;
    // The selected label is remembered before the marks are cleared, because LabelAt has to test
    // that label at its active size.
    int noted = 0;
    for (int k = 1; k <= doc.LabelCount && !noted; ++k)
        if (doc.Labels[k].Selected)
            noted = k;
    doc.ClearMarks();

    if (host.IsAddingText()) {
        QString text;
        if (!doc.Messages().InputQuery(doc.Text(QStringLiteral("Enter_text")), doc.Text(QStringLiteral("Text_tip")),
                                       text))
            return {};
        text = EnteredText(text);
        MouseOutcome out = rendered();
        // An empty text adds no label and no undo step, and leaves the text mode on for the next
        // press.
        if (!text.isEmpty()) {
            host.SaveUndoState();
            // Kept where files accept it, like dragged labels.
            doc.AddLabel(text, std::clamp(X, 0, kMaxCoordinate), std::clamp(Y, 0, kMaxCoordinate));
            host.EndAddText();
        }
        out.aboutProgram = text == QLatin1String(kAboutProgramText);
        return out;
    }

    doc.Grabbed = 0;
    doc.SelectedArcFrom = doc.SelectedArcTo = doc.SelectedVertex = doc.SelectedLabel = 0;
    // The order decides which element wins where several overlap: vertex, then arc, then label. At
    // most one is selected, since all selection fields were zeroed just above.
    if (const int v = doc.VertexAt(X, Y)) {
        doc.SelectedVertex = v;
        doc.Vertices[v].Selected = 1;
        doc.Grabbed = 1;
    } else if (const auto [tail, head] = doc.ArcAt(X, Y); tail > 0) {
        doc.SelectedArcFrom = tail;
        doc.SelectedArcTo = head;
        doc.Arc(tail, head).Selected = 1;
        doc.Arc(tail, head).ArrowMode = 0;
        doc.Grabbed = 1;
    } else if (const int k = doc.LabelAt(X, Y, noted)) {
        doc.SelectedLabel = k;
        doc.Labels[k].Selected = 1;
        // The offset from pointer to corner keeps the label from jumping when dragged: a corner at
        // 100 pressed at 112 gives -12, so a pointer at 150 puts the corner at 138.
        doc.LabelGrabDX = doc.Labels[k].X - X;
        doc.LabelGrabDY = doc.Labels[k].Y - Y;
        doc.Grabbed = 1;
    }
    return rendered();
}

MouseOutcome leftRelease(TAllGraf &doc, MouseHost &host)
{
    // One undo call covers the whole drag, however many moves it had, and a plain click makes
    // none.
    if (doc.DragMoved)
        host.SaveUndoState();
    doc.DragMoved = false;
    doc.Grabbed = 0;
    doc.ButtonDown = 0;
    return rendered();
}

MouseOutcome move(TAllGraf &doc, MouseHost &host, int x, int y, int X, int Y)
{
    // Pressing on free space pans the view by twice the pointer's travel: from 200 to 190 scrolls
    // by +20. The travel is measured in drawing-area pixels, which do not contain the scroll
    // offset being changed.
    if (doc.ButtonDown && !doc.Grabbed) {
        host.SetScrollX(host.GetScrollX() + 2 * (doc.LastMouseX - x));
        host.SetScrollY(host.GetScrollY() + 2 * (doc.LastMouseY - y));
        doc.LastMouseX = x;
        doc.LastMouseY = y;
        host.UpdateScrollBars();
        return rendered();
    }
    if (!doc.Grabbed)
        return {};

    if (const int v = doc.SelectedVertex; validVertex(doc, v)) {
        doc.DragMoved = true;
        const int r = doc.Vertices[v].Radius;
        X = keepCentreInside(X, r);
        Y = keepCentreInside(Y, r);
        // The extent grows only when the circle leaves the canvas: X = 795 with r = 10 on a width
        // of 800 sets it to 805. Dragging back inside does not shrink it.
        if (X + r > doc.GetCanvasWidth())
            doc.ExtentX = X + r;
        if (Y + r > doc.GetCanvasHeight())
            doc.ExtentY = Y + r;
        doc.Vertices[v].X = X;
        doc.Vertices[v].Y = Y;
        // Arc rows list heads only, so arcs leaving v come from its row while those entering it
        // need a pass over all tails. Both run after the new centre is stored, and a hand-made
        // bend on these arcs is lost.
        for (int j : doc.AdjList.row(v))
            doc.CenterArcLabel(v, j);
        for (int t = 1; t <= doc.VertexCount; ++t)
            doc.CenterArcLabel(t, v);
        autoScroll(doc, host, X, Y, r, r);
    } else if (const int tail = doc.SelectedArcFrom, head = doc.SelectedArcTo; validArc(doc, tail, head)) {
        doc.DragMoved = true;
        doc.Arc(tail, head).LabelX = X;
        doc.Arc(tail, head).LabelY = Y;
        // An edge is kept as two opposite cells, so both get the same bend point.
        if (doc.Orient == kNonOriented) {
            doc.Arc(head, tail).LabelX = X;
            doc.Arc(head, tail).LabelY = Y;
        }
    } else if (const int k = doc.SelectedLabel; validLabel(doc, k)) {
        doc.DragMoved = true;
        TSeeText &label = doc.Labels[k];
        // The corner stays where files accept it; the pointer is taken where that corner puts it.
        label.X = std::clamp(X + doc.LabelGrabDX, 0, kMaxCoordinate);
        label.Y = std::clamp(Y + doc.LabelGrabDY, 0, kMaxCoordinate);
        // For example, a pointer at 7 with an offset of -12 would put the corner at -5; the corner
        // becomes 0 and the pointer counts as 12.
        X = label.X - doc.LabelGrabDX;
        Y = label.Y - doc.LabelGrabDY;
        doc.ExtentX = std::max(doc.ExtentX, X + label.ActiveWidth);
        doc.ExtentY = std::max(doc.ExtentY, Y + label.ActiveHeight);
        autoScroll(doc, host, X, Y, label.ActiveWidth, label.ActiveHeight);
    }
    return rendered();
}

MouseOutcome rightPressConstructor(TAllGraf &doc, MouseHost &host, int X, int Y)
{
    host.EndAddText();
    const int u = doc.VertexAt(X, Y);
    const int v = doc.SelectedVertex;
    // The arc runs from the selected vertex to the clicked one; clicking the selected vertex
    // itself adds nothing, so no loops arise here.
    if (u > 0 && validVertex(doc, v) && u != v) {
        int w = 1;
        if (doc.Weighted && doc.MapMode) {
            const TVertexRec &a = doc.Vertices[v];
            const TVertexRec &b = doc.Vertices[u];
            w = MapWeight(std::hypot(double(b.X) - a.X, double(b.Y) - a.Y), doc.ZoomMap);
        } else if (doc.Weighted) {
            const std::optional<int> typed = askWeight(doc);
            // Leaving before the undo call and AddArc means a refused weight changes nothing in
            // the graph.
            if (!typed)
                return {};
            w = *typed;
        }
        host.SaveUndoState();
        doc.AddArc(v, u, false, w);
        // AddArc gives an existing arc only the new weight, so its old bend and marks have to be
        // reset here.
        resetArc(doc, v, u);
        if (doc.Orient == kNonOriented)
            resetArc(doc, u, v);
    }
    doc.Host().RefreshMatrix();
    host.SetMatrixCaption(doc.Text(QStringLiteral("Matrix_smg")));
    return rendered();
}

MouseOutcome deleteObject(TAllGraf &doc, MouseHost &host)
{
    // Only the first valid selection is deleted. Its index is then zeroed because later vertices
    // move down: after deleting vertex 3, the former 4 is the new 3 and would otherwise be
    // selected.
    if (validVertex(doc, doc.SelectedVertex)) {
        host.SaveUndoState();
        doc.DeleteVertex(doc.SelectedVertex);
        doc.SelectedVertex = 0;
    } else if (validArc(doc, doc.SelectedArcFrom, doc.SelectedArcTo)) {
        host.SaveUndoState();
        doc.DeleteArc(doc.SelectedArcFrom, doc.SelectedArcTo);
        doc.SelectedArcFrom = doc.SelectedArcTo = 0;
    } else if (validLabel(doc, doc.SelectedLabel)) {
        host.SaveUndoState();
        doc.DeleteLabel(doc.SelectedLabel);
        doc.SelectedLabel = 0;
    }
    doc.Host().RefreshMatrix();
    // This caption has always been the fixed Russian text, whatever the language.
    host.SetMatrixCaption(QStringLiteral("Матрица смежности:"));
    return rendered();
}

MouseOutcome rightPressPathSearch(TAllGraf &doc, MouseHost &host, int x, int y, int X, int Y)
{
    host.EndAddText();
    const int hit = doc.VertexAt(X, Y);
    // -1 records that the press hit no vertex.
    doc.FinishVertex = hit > 0 ? hit : -1;
    MouseOutcome out;
    out.popupAt = QPoint(x, y);
    // The path menu needs a selected start and a different vertex under the pointer. Pressing the
    // start itself only redraws, and a vertex hit with no start selected falls through to the
    // free-space menu.
    if (hit > 0 && doc.SelectedVertex > 0) {
        out.render = true;
        if (hit != doc.SelectedVertex)
            out.popup = MousePopup::PathMenu;
        return out;
    }
    out.popup = MousePopup::FreeSpaceMenu;
    return out;
}

} // namespace

// Scales pixels to a weight: distance 250 with zoomMap 3 gives 75. The lower bound matters for
// close vertices, as 4 pixels at zoomMap 1 would round to 0, which the matrix shows as no arc.
int MapWeight(double distance, int zoomMap)
{
    return std::clamp(RoundPixel(distance / 10.0 * zoomMap), 1, kMaxWeight);
}

QStringList AboutProgramLines()
{
    return {QStringLiteral("print Hello World;"), QStringLiteral("Kordemarilustov developer information:"),
            QStringLiteral(" Development environment - C++20, Qt " QT_VERSION_STR ", CMake"),
            QStringLiteral(" Count code line - 6291"), QStringLiteral(" Project size ~ 10 Mb"),
            QStringLiteral(" % comment ~ 12 %")};
}

MouseOutcome TAllGraf::HandleMouse(int x, int y, MouseEvent event, MouseHost &host)
{
    const int X = x + ScrollX;
    const int Y = y + ScrollY;
    switch (event) {
    case MouseEvent::LeftPress:
        return leftPress(*this, host, x, y, X, Y);
    case MouseEvent::LeftRelease:
        return leftRelease(*this, host);
    case MouseEvent::Move:
        return move(*this, host, x, y, X, Y);
    case MouseEvent::RightPressConstructor:
        return rightPressConstructor(*this, host, X, Y);
    case MouseEvent::DeleteObject:
        return deleteObject(*this, host);
    case MouseEvent::RightPressPathSearch:
        return rightPressPathSearch(*this, host, x, y, X, Y);
    }
    // An event that no case handles just asks for a redraw.
    return rendered();
}

} // namespace tavmap
