/*
 * Turns mouse events in device pixels into edits of the graph that GraphMouseTools holds by
 * reference. A left press finds what lies under the pointer and stores the drag kind, the vertex
 * and what must be restored later. Move reads that state to update either the graph or the
 * overlay, and Release runs one last Move, clears the drag and commits the result. A right press
 * acts at once and starts no drag. Nothing is painted here: each call returns a MouseOutcome
 * telling the window what to redraw, report or handle itself.
 */
#include "graph/graph_mouse.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "framework/plot_inputs.h"
#include "graph/algorithms/spanning_trees.h"
#include "graph/graph_coordinates.h"
#include "graph/graph_generators.h"

namespace kest {

namespace {

QPoint deviceOf(const ViewMapping &view, TRealPoint p)
{
    int32_t x = 0;
    int32_t y = 0;
    view.WorldToPixel(p, x, y);
    return {x, y};
}

TRealPoint worldOf(const ViewMapping &view, QPoint p)
{
    return view.PixelToWorld(p.x(), p.y());
}

// Without a measuring callback a text counts as 8 pixels per character and 12 high, so "abc" is 24
// by 12.
QSize measured(const MouseContext &c, MouseText font, const QString &text)
{
    return c.measure ? c.measure(font, text) : QSize(8 * static_cast<int>(text.size()), 12);
}

// A text box of the given size centred at a device point.
QRect centredBox(QPoint centre, QSize size)
{
    return QRect(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

// Label offsets are stored in 16 bits, so a sum that leaves the range sticks at its end (40000
// becomes 32767) instead of wrapping to the other side.
int16_t clampShort(long v)
{
    using Limits = std::numeric_limits<int16_t>;
    return static_cast<int16_t>(std::clamp<long>(v, Limits::min(), Limits::max()));
}

// The typed weight or value of an in-place edit: 17 above 32767 (nothing changes).
int typedShort(const QString &text, int &value)
{
    // Text that is no number gives the same code as one that is too large, and value is then left
    // untouched. Negative numbers pass, because the callers give them their own meaning.
    const std::optional<int32_t> v = ParseDialogInt(text);
    if (!v || *v > std::numeric_limits<int16_t>::max())
        return FailureOutOfRange;
    value = *v;
    return 0;
}

MouseOutcome repaint(GraphRedraw redraw, bool modified)
{
    MouseOutcome out;
    out.redraw = redraw;
    out.modified = modified;
    return out;
}

}  // namespace

int FindVertexNear(const GraphModel &graph, TRealPoint p, long double radius)
{
    // The first match in slot order wins, not the closest: with slots 2 and 5 both in reach, 2 is
    // returned even when 5 is nearer.
    for (int i = 0; i <= graph.highestIndex; ++i)
        if (graph.present[i] && PointDistance(graph.coordinates[i], p) < radius)
            return i;
    return -1;
}

int FindLabelAt(const GraphModel &graph, const ViewMapping &view, QPoint p, bool values)
{
    for (int i = 0; i <= graph.highestIndex; ++i) {
        if (!graph.present[i])
            continue;
        const VertexLabel &label = values ? graph.weightLabels[i] : graph.nameLabels[i];
        // A name that is not on the screen must not catch the click, although its slot still has a
        // box.
        if (!values && label.Text() <= TextNone && !graph.showNamesAlways)
            continue;
        // The stored box is relative to the vertex, so it stays right after the vertex has been
        // moved.
        const QPoint c = deviceOf(view, graph.coordinates[i]);
        const int left = c.x() + label.boxX;
        const int top = c.y() + label.boxY;
        // Both comparisons are strict: a box 10 wide starting at 100 is hit from 101 to 109, and a
        // box of zero width or height is never hit.
        if (p.x() > left && p.x() < left + label.boxWidth && p.y() > top && p.y() < top + label.boxHeight)
            return i;
    }
    return -1;
}

std::array<ColorRef, 6> FlashColours(ColorRef background)
{
    // The two replies keep the flash visible on any background: a component of 200 drops by 40 to
    // 160, and one of 199 rises by 41 to 240, so each differs by at least 40.
    const auto flash = [](int component) { return component >= 200 ? 160 : 240; };
    const ColorRef t = Rgb(flash(RedOf(background)), flash(GreenOf(background)), flash(BlueOf(background)));
    return {t, background, t, background, t, background};
}

// --- dispatch ------------------------------------------------------------------------------------

MouseOutcome GraphMouseTools::Press(MouseButton button, QPoint p, const MouseContext &c)
{
    // A second button pressed during a drag is ignored, as it would overwrite the vertex, start
    // point and saved style that Release still needs.
    if (Dragging() || !c.view)
        return {};
    // last_ is set here too, so that EndDrag has a valid point even when no Move came after the
    // press.
    last_ = start_ = p;
    display_ = {};
    return button == MouseButton::Left ? pressLeft(p, c) : pressRight(p, c);
}

MouseOutcome GraphMouseTools::pressLeft(QPoint p, const MouseContext &c)
{
    const ViewMapping &view = *c.view;
    const TRealPoint w = worldOf(view, p);
    // The reach is six pixels turned into world units by the horizontal scale: at 0.5 units per
    // pixel it is 3 units.
    const long double pick = 6 * view.worldPerPixel.x;
    MouseOutcome out;
    switch (c.tool) {
    case ToolBuild:
        vertex_ = FindVertexNear(graph_, w, pick);
        if (vertex_ >= 0) {
            // Only the rubber band exists so far; the edge itself is made in Release, once its
            // second end is known.
            drag_ = Drag::Edge;
            display_.rubberBand = std::array<QPoint, 2>{deviceOf(view, graph_.coordinates[vertex_]), p};
            out.overlayChanged = true;
        }
        return out;
    case ToolMove:
        vertex_ = FindVertexNear(graph_, w, pick);
        if (vertex_ < 0)
            return out;
        drag_ = Drag::Vertex;
        // Saved even when highlighting is off, because Release writes it back in either case.
        savedStyle_ = graph_.nameLabels[vertex_].style;
        // A style is the icon plus 8 times the text kind, so 8 means icon 0 with text kind 1.
        // During untangling the label keeps its style.
        if (graph_.options.highlightDragged) {
            out.highlighted = vertex_;
            if (!graph_.untangleActive)
                graph_.nameLabels[vertex_].style = 8;
            out.redraw = GraphRedraw::Foreground;
        }
        return out;
    case ToolText:
        // Names are tried before values, so where the two boxes overlap the name is dragged.
        // Values take part only while they are shown.
        for (const bool values : {false, true}) {
            if (values && !graph_.options.showVertexValues)
                break;
            const int v = FindLabelAt(graph_, view, p, values);
            if (v < 0)
                continue;
            const VertexLabel &label = values ? graph_.weightLabels[v] : graph_.nameLabels[v];
            const QPoint d = deviceOf(view, graph_.coordinates[v]);
            drag_ = Drag::Label;
            vertex_ = v;
            valueLabel_ = values;
            // The box is kept as it was at the press, in device pixels, and Move shifts it by the
            // whole distance from start_.
            startBox_ = QRect(d.x() + label.boxX, d.y() + label.boxY, label.boxWidth, label.boxHeight);
            display_.outline = startBox_;
            out.overlayChanged = true;
            return out;
        }
        // drag_ stays None here, so the Move and Release that follow do nothing in this class.
        out.delegate = MouseDelegate::FreeTextDrag;
        out.at = p;
        return out;
    case ToolPictures:
        out.delegate = MouseDelegate::PictureDrag;
        out.at = p;
        return out;
    case ToolCoordinates:
        vertex_ = FindVertexNear(graph_, w, pick);
        if (vertex_ >= 0) {
            drag_ = Drag::Coordinates;
            showCoordinates(p, c);
            out.overlayChanged = true;
        }
        return out;
    case ToolRotate:
        vertex_ = FindVertexNear(graph_, w, pick);
        // A vertex less than a pixel from the centre gives no usable direction to measure an angle
        // from, so it cannot be the handle of a rotation.
        if (vertex_ < 0 || PointDistance(graph_.coordinates[vertex_], graph_.rotationCentre) < view.worldPerPixel.x)
            return out;
        drag_ = Drag::Rotate;
        savedStyle_ = graph_.nameLabels[vertex_].style;
        graph_.nameLabels[vertex_].style = 8;
        out.highlighted = vertex_;
        out.redraw = GraphRedraw::Foreground;
        return out;
    default:
        return out;
    }
}

MouseOutcome GraphMouseTools::pressRight(QPoint p, const MouseContext &c)
{
    const ViewMapping &view = *c.view;
    MouseOutcome out;
    switch (c.tool) {
    case ToolBuild:
        return addVertexAt(p, c);
    case ToolMove:
        return cycleVertexStyle(p, c);
    case ToolText:
        return editInPlace(p, c);
    case ToolPictures:
        out.delegate = MouseDelegate::PictureClick;
        out.at = p;
        return out;
    case ToolCoordinates:
        out.delegate = MouseDelegate::CentreOnPixel;
        out.at = p;
        return out;
    case ToolRotate: {
        const TRealPoint w = worldOf(view, p);
        const int v = FindVertexNear(graph_, w, 6 * view.worldPerPixel.x);
        // A click within reach of a vertex puts the centre exactly on that vertex; elsewhere the
        // clicked point itself is taken.
        graph_.rotationCentre = v >= 0 ? graph_.coordinates[v] : w;
        return out;
    }
    case ToolArrows:
        return cycleArcDirection(p, c);
    default:
        return out;
    }
}

MouseOutcome GraphMouseTools::Move(QPoint p, const MouseContext &c)
{
    if (!Dragging() || !c.view)
        return {};
    // EndDrag has no point of its own and releases at this one.
    last_ = p;
    const ViewMapping &view = *c.view;
    MouseOutcome out;
    switch (drag_) {
    case Drag::Edge:
        display_.rubberBand = std::array<QPoint, 2>{deviceOf(view, graph_.coordinates[vertex_]), p};
        out.overlayChanged = true;
        break;
    case Drag::Vertex:
        // The graph changes during the drag, not just at its end, but the document is reported as
        // modified only by Release.
        graph_.coordinates[vertex_] = worldOf(view, p);
        out.redraw = GraphRedraw::Whole;
        out.highlighted = graph_.options.highlightDragged ? vertex_ : -1;
        break;
    case Drag::Label:
        display_.outline = startBox_.translated(p - start_);
        out.overlayChanged = true;
        break;
    case Drag::Coordinates:
        showCoordinates(p, c);
        out.overlayChanged = true;
        break;
    case Drag::Rotate:
        // Each step turns the graph from where the previous step left it, so only the remaining
        // angle to the pointer is applied.
        rotateTo(worldOf(view, p));
        out.redraw = GraphRedraw::Whole;
        out.highlighted = vertex_;
        break;
    case Drag::None:
        break;
    }
    return out;
}

MouseOutcome GraphMouseTools::Release(QPoint p, const MouseContext &c)
{
    if (!Dragging() || !c.view)
        return {};
    // This must come before drag_ is cleared, since Move returns at once without a drag. It brings
    // the vertex or the rotation to the release point.
    MouseOutcome out = Move(p, c);
    out.overlayChanged = true;
    out.highlighted = -1;
    // The kind is copied so that the state is already idle while the result is committed; vertex_,
    // start_ and savedStyle_ keep their values for the cases below.
    const Drag drag = drag_;
    drag_ = Drag::None;
    display_ = {};
    const ViewMapping &view = *c.view;
    switch (drag) {
    case Drag::Edge: {
        const int a = vertex_;
        // The second end is searched with the same reach as the first. A release on empty ground
        // or on the starting vertex adds no edge.
        const int b = FindVertexNear(graph_, worldOf(view, p), 6 * view.worldPerPixel.x);
        out.redraw = GraphRedraw::Whole;
        if (b >= 0 && b != a) {
            if (!graph_.IsAdjacent(a, b)) {
                // Weight 0 is a real edge: the loops over edges here treat only a negative weight
                // as no edge.
                graph_.SetEdge(a, b, 0);
                graph_.SetDirection(a, b, 1);
            } else {
                deleteInEraseMode(a, b);
            }
            out.modified = true;
        }
        graph_.UpdateDegrees();
        break;
    }
    case Drag::Vertex: {
        // The release point moved the vertex once more: its edges are drawn anew with it.
        out.redraw = GraphRedraw::Whole;
        // Moving a vertex changes distances, so a graph built from them is rebuilt and its tree
        // computed again by the algorithm that ran last.
        if (graph_.distanceGraphBuilt && BuildDistanceGraph(graph_)) {
            graph_.options.solutionOnly = true;
            // Declared outside the choice below because host may refer to it until the tree is
            // finished.
            SilentRunHost quiet;
            GraphRunHost &host = c.host ? *c.host : quiet;
            if (graph_.lastTreeWasPrim)
                PrimTree(graph_, host, c.decimals);
            else
                KruskalTree(graph_, host, c.decimals);
        }
        // Undoes the highlight style set by the press; without a highlight it writes back the
        // value already there.
        graph_.nameLabels[vertex_].style = savedStyle_;
        out.menuChecks = true;
        out.modified = true;
        // The stored copy is tested before its edge list is read. Clearing untangleActive makes
        // the flash a single event, so later moves do not repeat it.
        if (graph_.untangleActive && graph_.restoreCopy && NoEdgesCross(graph_, graph_.restoreCopy->edgeList)) {
            out.flash = true;
            graph_.untangleActive = false;
        }
        break;
    }
    case Drag::Label: {
        VertexLabel &label = valueLabel_ ? graph_.weightLabels[vertex_] : graph_.nameLabels[vertex_];
        const QPoint delta = p - start_;
        if (!delta.isNull()) {
            // Box and offset must shift together: FindLabelAt hits names by boxX and boxY, while
            // editInPlace centres a name on dx and dy. Moving one pair alone would let the two
            // tools disagree about where the label is.
            label.boxX = clampShort(label.boxX + delta.x());
            label.boxY = clampShort(label.boxY + delta.y());
            label.dx = clampShort(label.dx + delta.x());
            label.dy = clampShort(label.dy + delta.y());
            out.modified = true;
            out.redraw = GraphRedraw::Foreground;
        }
        break;
    }
    case Drag::Coordinates:
        out.redraw = GraphRedraw::Whole;
        break;
    case Drag::Rotate:
        graph_.nameLabels[vertex_].style = savedStyle_;
        out.redraw = GraphRedraw::Whole;
        out.menuChecks = true;
        out.modified = true;
        break;
    case Drag::None:
        break;
    }
    return out;
}

MouseOutcome GraphMouseTools::EndDrag(const MouseContext &c)
{
    // When no drag is running Release returns an empty outcome, so a call after an ordinary
    // release changes nothing.
    return Release(last_, c);
}

// --- build tool ----------------------------------------------------------------------------------

MouseOutcome GraphMouseTools::deleteInEraseMode(int v, int w)
{
    // Outside erase mode the empty outcome makes a click on an existing vertex do nothing.
    if (!graph_.options.eraseMode)
        return {};
    if (w < 0)
        graph_.DeleteVertex(v);
    else
        graph_.DeleteEdge(v, w);
    graph_.ClearResults(true);
    graph_.UpdateDegrees();
    MouseOutcome out = repaint(GraphRedraw::Whole, true);
    out.menuChecks = true;
    return out;
}

MouseOutcome GraphMouseTools::addVertexAt(QPoint p, const MouseContext &c)
{
    const ViewMapping &view = *c.view;
    const TRealPoint w = worldOf(view, p);
    for (int i = 0; i <= graph_.highestIndex; ++i) {
        // Each axis is tested by itself, so the target is a square and not the circle of
        // FindVertexNear. A click this close to a vertex never adds another one on top of it.
        if (graph_.present[i] && std::fabs(w.x - graph_.coordinates[i].x) < 4 * view.worldPerPixel.x &&
            std::fabs(w.y - graph_.coordinates[i].y) < 4 * view.worldPerPixel.y)
            return deleteInEraseMode(i, -1);
    }
    const int slot = graph_.FindFreeSlot();
    // With no free slot the graph is left as it was and only the code is returned.
    if (slot < 0) {
        MouseOutcome out;
        out.code = CodeTooManyVertices;
        return out;
    }
    graph_.AddVertex(slot, w);
    graph_.ClearResults(true);
    MouseOutcome out = repaint(GraphRedraw::Foreground, true);
    out.menuChecks = true;
    return out;
}

// --- move tool -----------------------------------------------------------------------------------

MouseOutcome GraphMouseTools::cycleVertexStyle(QPoint p, const MouseContext &c)
{
    const ViewMapping &view = *c.view;
    for (int i = 0; i <= graph_.highestIndex; ++i) {
        if (!graph_.present[i] || !view.IsInView(graph_.coordinates[i]))
            continue;
        const QPoint d = deviceOf(view, graph_.coordinates[i]);
        // A difference of 3 still counts, which makes the target 7 by 7 pixels around the vertex.
        if (std::abs(d.x() - p.x()) > 3 || std::abs(d.y() - p.y()) > 3)
            continue;
        VertexLabel &label = graph_.nameLabels[i];
        int icon = label.Icon();
        int text = label.Text();
        // Clicks run through the icons first; past the last one the icon starts again at none and
        // the text kind advances, 3 going back to 0.
        if (icon >= IconOpenSquare || icon < 0) {
            icon = IconNone;
            text = (text + 1) % 4;
        } else {
            ++icon;
        }
        // Packs both parts into one number: icon 2 with text kind 1 gives 18.
        label.style = static_cast<int16_t>(icon + 8 * text);
        return repaint(GraphRedraw::Foreground, false);
    }
    return {};
}

// --- text tool -----------------------------------------------------------------------------------

MouseOutcome GraphMouseTools::editInPlace(QPoint p, const MouseContext &c)
{
    const ViewMapping &view = *c.view;
    MouseOutcome out;
    // A missing editor callback counts as a cancelled edit.
    const auto edit = [&c](const InPlaceCell &cell) { return c.editCell ? c.editCell(cell) : std::nullopt; };

    // The targets are tried in a fixed order: own names, vertex values, edge weights and last the
    // free texts of the window. The first box that contains the point normally ends the search.
    if (graph_.vertexCount >= 1) {
        for (int i = 0; i <= graph_.highestIndex; ++i) {
            VertexLabel &label = graph_.nameLabels[i];
            if (!graph_.present[i] || label.Text() != TextOwn)
                continue;
            // The name's box is measured afresh from its text and centred on the offset, not taken
            // from the stored box.
            const QPoint d = deviceOf(view, graph_.coordinates[i]) + QPoint(label.dx, label.dy);
            const QRect box = centredBox(d, measured(c, MouseText::Name, label.text));
            if (!box.contains(p))
                continue;
            if (const std::optional<QString> text = edit({label.text, box, LabelTextChars, MouseText::Name})) {
                // Cut once more here, so the length limit holds whatever the editor returns.
                label.text = text->left(LabelTextChars);
                out = repaint(GraphRedraw::Foreground, true);
            }
            return out;
        }
    }
    if (graph_.options.showVertexValues) {
        for (int i = 0; i <= graph_.highestIndex; ++i) {
            VertexLabel &value = graph_.weightLabels[i];
            if (!graph_.present[i])
                continue;
            const QPoint d = deviceOf(view, graph_.coordinates[i]);
            // QRect::contains accepts the border, so this test reaches slightly further than the
            // strict one in FindLabelAt.
            const QRect box(d.x() + value.boxX, d.y() + value.boxY, value.boxWidth, value.boxHeight);
            if (!box.contains(p))
                continue;
            // For these labels style holds the vertex value itself, not an icon and text kind.
            const std::optional<QString> text = edit({QString::number(value.style), box, 20, MouseText::Weight});
            if (!text)
                return out;
            int typed = 0;
            if (const int code = typedShort(*text, typed)) {
                out.code = code;
                return out;
            }
            if (typed >= 0) {
                value.style = static_cast<int16_t>(typed);
                return repaint(GraphRedraw::Foreground, true);
            }
            break;   // a negative value is not stored: the click goes on
        }
    }
    if (graph_.options.showEdgeWeights) {
        // With i always above j each pair is visited once, and the weight's box is centred on the
        // middle of the edge.
        for (int j = 0; j < graph_.highestIndex; ++j) {
            for (int i = j + 1; i <= graph_.highestIndex; ++i) {
                const int16_t w = graph_.GetEdge(i, j);
                if (w < 0)
                    continue;
                TRealPoint mid;
                MidPoint(mid, graph_.coordinates[i], graph_.coordinates[j]);
                const QString shown = QString::number(w);
                const QRect box = centredBox(deviceOf(view, mid), measured(c, MouseText::Weight, shown));
                if (!box.contains(p))
                    continue;
                const std::optional<QString> text = edit({shown, box, 11, MouseText::Weight});
                if (!text)
                    return out;
                int typed = 0;
                if (const int code = typedShort(*text, typed)) {
                    out.code = code;
                    return out;
                }
                // A negative entry removes the edge, while 0 keeps it with weight 0.
                if (typed < 0)
                    graph_.DeleteEdge(i, j);
                else
                    graph_.SetEdge(i, j, static_cast<int16_t>(typed));
                graph_.ClearResults(true);
                graph_.UpdateDegrees();
                out = repaint(GraphRedraw::Whole, true);
                out.menuChecks = true;
                return out;
            }
        }
    }
    out.delegate = MouseDelegate::FreeTextEdit;
    out.at = p;
    return out;
}

// --- coordinates and rotation tools --------------------------------------------------------------

void GraphMouseTools::showCoordinates(QPoint p, const MouseContext &c)
{
    const ViewMapping &view = *c.view;
    TCoordinateFormat format;
    format.worldPerPixel = view.worldPerPixel;
    format.formatNumber = c.formatNumber;
    const QString text = FormatVertexCoordinates(graph_, vertex_, true, false, false, format);
    const QSize size = measured(c, MouseText::Coordinates, text);
    int left = p.x() - size.width() / 2;
    // The right limit is applied before the left one, so a text too wide for the window still
    // begins at 4. With W 200, width 50 and the pointer at 190, left goes from 165 to 146.
    left = std::min(left, view.W - 4 - size.width());
    left = std::max(left, 4);
    int bottom = p.y();
    // Too close to the top the text would be cut off, so it moves below the pointer: at height 12
    // a pointer at y 10 is under the limit of 22 and bottom becomes 28.
    if (p.y() < 1.5 * size.height() + 4)
        bottom += static_cast<int>(1.5 * size.height());
    display_.coordinates = text;
    display_.coordinatesAt = QPoint(left, bottom);
}

void GraphMouseTools::rotateTo(TRealPoint mouse)
{
    const TRealPoint centre = graph_.rotationCentre;
    // The angle is taken from the vertex's present position to the pointer, so the vertex turns
    // towards the pointer but keeps its distance from the centre.
    const long double angle = SignedAngle(graph_.coordinates[vertex_], centre, mouse);
    const long double cosine = std::cos(angle);
    const long double sine = std::sin(angle);
    // Unused slots are turned as well; their positions do not matter, since the hit tests check
    // present first.
    for (int i = 0; i <= graph_.highestIndex; ++i)
        RotatePointAbout(centre, cosine, sine, graph_.coordinates[i]);
}

// --- arrows tool ---------------------------------------------------------------------------------

MouseOutcome GraphMouseTools::cycleArcDirection(QPoint p, const MouseContext &c)
{
    const ViewMapping &view = *c.view;
    for (int i = 1; i <= graph_.highestIndex; ++i) {
        for (int j = 0; j < i; ++j) {
            if (graph_.GetEdge(i, j) < 0)
                continue;
            TRealPoint mid;
            MidPoint(mid, graph_.coordinates[i], graph_.coordinates[j]);
            const QPoint d = deviceOf(view, mid);
            // The distance is the sum of both axes: an offset of 4 and 3 hits, 4 and 4 misses.
            if (std::abs(d.x() - p.x()) + std::abs(d.y() - p.y()) >= 8)
                continue;
            const int code = graph_.GetDirection(j, i);
            int next = 0;
            // With reversal only, 1 and -1 swap and 0 stays. Otherwise repeated clicks run 0, 1,
            // -1, 2 and back to 0.
            if (graph_.options.arcsOnlyReversed)
                next = -code;
            else
                next = code == 0 ? 1 : code == 1 ? -1 : code == -1 ? 2 : 0;
            // Read and written with the same order of ends, j before i, so that the sign keeps its
            // meaning.
            graph_.SetDirection(j, i, next);
            graph_.UpdateDegrees();
            return repaint(GraphRedraw::Whole, true);
        }
    }
    return {};
}

}  // namespace kest
