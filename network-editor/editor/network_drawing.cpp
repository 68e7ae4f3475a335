/*
 * Draws a network by turning its points, edges and labels into calls on a TCanvas. DrawNetOnCanvas
 * goes through the points first and then the edges; the point routine adds the point's number and
 * label, and the edge routine adds the arrow head and the edge label or mark. Erasing is the same
 * drawing repeated in the background colour, so it works only while geometry, text and font are
 * still those of the first drawing. Pen, brush and font of the canvas are shared state: the
 * routines set what they need and mostly put back a plain pen and a clear brush for the next one.
 */
#include "editor/network_drawing.h"

#include "editor/point_images.h"
#include "model/drawing_geometry.h"
#include "model/network_ops.h"
#include "model/number_text.h"
#include "editor/program_settings.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zelt {

namespace {

// Calls f(from, node) once for every edge to draw: an undirected edge from its lower end only.
// Index walk: drawing rewrites handles and colours of these nodes, never the lists themselves.
template <typename F>
void forEachDrawnEdge(const GrafWithPtr &g, F f)
{
    const bool onceFromLowerEnd = g.header.kindCode == kUndirectedKindCode;
    // Points are numbered from 1, so slot 0 of the lists is not visited.
    for (int i = 1; i <= g.count(); ++i) {
        const AdjacencyList &list = g.lists[size_t(i)];
        for (size_t k = 0; k < list.size(); ++k)
            if (!onceFromLowerEnd || list[k].target > i)
                f(i, list[k]);
    }
}

constexpr Colour kSilver = 0xC0C0C0;
constexpr int kStackedLabelDistance = 3;  // reverse arcs with handles this close share one label

int onCanvas(qint64 v) { return OnCanvas(v); }
QPoint centreOf(const tPointRecAttr &p) { return PointCentre(p); }

// A point with ownOptions set uses its own display options; otherwise the network-wide ones apply.
// The reference points into g and must not outlive it.
const TVisualPointOptions &optionsOf(const GrafWithPtr &g, int n)
{
    const tPointRecAttr &p = g.points[size_t(n)];
    return p.ownOptions ? p.visual : g.visual;
}

bool shows(const GrafWithPtr &g, ShowFlagIndex flag)
{
    return g.showFlags[size_t(flag)] != 0;
}

bool showsPointLabels(const GrafWithPtr &g) { return ArePointLabelsShown(g); }

// Tells whether an edge has something at its handle. When both settings are on, DrawEdgeLabel
// writes the text and leaves out the mark.
bool showsEdgeLabelsOrMarks(const GrafWithPtr &g)
{
    return IsEdgeLabelShown(g) || shows(g, kShowEdgeMarks);
}

// Corner size of a rounded square of radius r.
int roundCorner(int r)
{
    return r < 6 ? 4 : (r <= 8 ? 6 : 8);
}

void drawFigure(TCanvas &canvas, int shape, int x, int y, int r)
{
    // Triangles are a third wider to each side than the radius: r = 10 gives rr = 13, a base of 26
    // and a height of 20. The transition shapes ignore r in one direction and stay bars 2 pixels
    // thick.
    const int rr = r + r / 3;
    switch (shape) {
    case kShapeCircle: canvas.Ellipse(x - r, y - r, x + r, y + r); break;
    case kShapeSquare: canvas.Rectangle(x - r, y - r, x + r, y + r); break;
    case kShapeTransV: canvas.Rectangle(x - 1, y - r, x + 1, y + r); break;
    case kShapeTransH: canvas.Rectangle(x - r, y - 1, x + r, y + 1); break;
    case kShapeDiamond: canvas.Polygon({{x - r, y}, {x, y - r}, {x + r, y}, {x, y + r}}); break;
    case kShapeRoundSquare:
        canvas.RoundRect(x - r, y - r, x + r, y + r, roundCorner(r), roundCorner(r));
        break;
    case kShapeTriangleUp: canvas.Polygon({{x, y - r}, {x - rr, y + r}, {x + rr, y + r}}); break;
    case kShapeTriangleDown: canvas.Polygon({{x, y + r}, {x + rr, y - r}, {x - rr, y - r}}); break;
    default: break;
    }
}

// The second outline two pixels inside the figure; transitions have none.
void drawInnerFigure(TCanvas &canvas, int shape, int x, int y, int r)
{
    const int rr = r + r / 3;
    // DrawPointOnCanvas asks for the inner outline only when r > 4, which keeps this inset radius
    // at 3 or more. The triangles move their apex and base corners in by 3 and the base line by 2,
    // because their sides slant.
    const int i = r - 2;
    switch (shape) {
    case kShapeCircle: canvas.Ellipse(x - i, y - i, x + i, y + i); break;
    case kShapeSquare: canvas.Rectangle(x - i, y - i, x + i, y + i); break;
    case kShapeDiamond: canvas.Polygon({{x - i, y}, {x, y - i}, {x + i, y}, {x, y + i}}); break;
    case kShapeRoundSquare:
        canvas.RoundRect(x - i, y - i, x + i, y + i, roundCorner(r), roundCorner(r));
        break;
    case kShapeTriangleUp:
        canvas.Polygon({{x, y - r + 3}, {x - rr + 3, y + r - 2}, {x + rr - 3, y + r - 2}});
        break;
    case kShapeTriangleDown:
        canvas.Polygon({{x, y + r - 3}, {x + rr - 3, y - r + 2}, {x - rr + 3, y - r + 2}});
        break;
    default: break;
    }
}

// Style numbers outside 1-4 give a solid line.
TPenStyle edgePenStyle(int style)
{
    switch (style) {
    case 1: return TPenStyle::Dash;
    case 2: return TPenStyle::Dot;
    case 3: return TPenStyle::DashDot;
    case 4: return TPenStyle::DashDotDot;
    default: return TPenStyle::Solid;
    }
}

} // namespace

// With the own-colour marker as colour, points and edges appear in their stored colours; another
// colour is applied to the whole network, and the background colour erases it.
void DrawNetOnCanvas(TCanvas &canvas, Colour colour, const GrafWithPtr &g, const NetworkView &view)
{
    if (g.count() == 0)
        return;
    const Colour own = OwnColorMarker();
    for (int i = 1; i <= g.count(); ++i)
        DrawPointOnCanvas(canvas, i, colour == own ? g.points[size_t(i)].colour : colour, g, view);
    forEachDrawnEdge(g, [&](int from, const sp &node) {
        DrawEdgeOnCanvas(canvas, from, node.target, colour == own ? node.attr.colour : colour, g, view);
    });
    canvas.Pen.color = kBlack;
}

void DrawNetOnDevice(QPaintDevice &device, Colour colour, const GrafWithPtr &g, const QFont &font,
                     const NetworkView &view)
{
    QPainter painter(&device);
    // The canvas works through this painter and is declared after it, so it is destroyed first.
    // Painting ends when the function returns; the device must not have another active painter
    // during the call.
    painter.setFont(font);
    TCanvas canvas(painter);
    DrawNetOnCanvas(canvas, colour, g, view);
}

void DrawPointOnCanvas(TCanvas &canvas, int n, Colour colour, const GrafWithPtr &g, const NetworkView &view)
{
    if (!g.isPoint(n))
        return;
    const tPointRecAttr &point = g.points[size_t(n)];
    const TVisualPointOptions &options = optionsOf(g, n);
    const int x = centreOf(point).x(), y = centreOf(point).y(), r = options.radius;
    const Colour background = BackgroundColor();
    const bool drag = view.dragging;
    // The marker is resolved before the comparison with the background, because that comparison
    // switches the whole routine to erasing.
    const Colour c = colour == OwnColorMarker() ? point.colour : colour;
    const bool erasing = c == background;
    const Colour oldFontColour = canvas.Font.color;

    // The common border colour replaces only the outline colour; a filled figure still takes its
    // interior from c.
    if (erasing)
        canvas.Pen.color = background;
    else
        canvas.Pen.color = g.visual.borderByColour ? g.visual.borderColour : c;
    if (view.exportDrawing)
        canvas.Font.Assign(g.graphFont);

    // A point without a border is shown by its image, number and label only.
    const bool useImage = point.ownOptions && options.useImage;
    // An image index that yields a null image falls through to the bordered figure below, as does
    // an image point while it is dragged.
    const QImage image = useImage ? PointImages().image(qint8(options.imageIndex)) : QImage();
    if (useImage && !erasing && !drag && !image.isNull()) {
        canvas.StretchDraw(x - r, y - r, x + r, y + r, image);
    } else if (useImage && erasing) {
        // An image cannot be erased by redrawing it in another colour, so the square it occupied
        // is painted over with the background.
        canvas.Brush.color = background;
        canvas.Brush.style = TBrushStyle::Solid;
        canvas.Rectangle(x - r, y - r, x + r, y + r);
    } else if (options.showBorder) {
        // The interior is filled only when no number is to be written in it. While dragging, just
        // the outline is drawn.
        const bool fill = !options.showNumber && options.fillByColour && !drag;
        canvas.Brush.style = fill ? TBrushStyle::Solid : TBrushStyle::Clear;
        if (fill)
            canvas.Brush.color = c;
        // Points 1 and 2 of a network that has a parent get a dotted outline, which sets them
        // apart from its other points.
        const bool subNetworkEnd = g.parent != nullptr && (n == 1 || n == 2);
        canvas.Pen.style = subNetworkEnd ? TPenStyle::Dot : TPenStyle::Solid;
        drawFigure(canvas, point.shape, x, y, r);
        if (r > 4 && options.doubleBorder)
            drawInnerFigure(canvas, point.shape, x, y, r);
    }

    if (options.showNumber && !drag && !IsTransitionShape(point.shape)) {
        const int oldSize = canvas.Font.size();
        canvas.Font.setSize(g.visual.numberSize);
        canvas.Font.color = erasing ? c : kBlack;
        canvas.Brush.style = TBrushStyle::Clear;
        const QString text = QString::number(n);
        const int w = canvas.TextWidth(text);
        const int h = canvas.TextHeight(text);
        // The number is centred on the point, except in triangles, where it moves to the wide
        // side. With y = 100, r = 10 and h = 12 the top is 94 normally, 98 in an upward triangle
        // (ending on its base at 110) and 90 in a downward one.
        int top = y - h / 2;
        if (point.shape == kShapeTriangleUp)
            top = y + r - h;
        else if (point.shape == kShapeTriangleDown)
            top = y - r;
        canvas.TextOut(x - w / 2, top, text);
        canvas.Font.setSize(oldSize);
    }

    // Called after the figure and number; the label erases in step with them because it receives
    // the same erasing state.
    if (!drag && view.hiddenLabel != n)
        DrawPointLabel(canvas, g, n, !erasing);

    if (erasing) {
        canvas.Pen.color = kBlack;
        canvas.Font.color = oldFontColour;
        canvas.Brush.color = background;
    }
    canvas.Pen.style = TPenStyle::Solid;
    canvas.Brush.style = TBrushStyle::Clear;
}

void DrawEdgeOnCanvas(TCanvas &canvas, int from, int to, Colour colour, const GrafWithPtr &g,
                      const NetworkView &view)
{
    if (from < 1 || from > kMaxPoints || to < 1 || to > kMaxPoints || from == to)
        return;
    // The lower end must come first for an undirected edge: DrawEdgeLabel returns at once when to
    // < from, so without the swap an edge passed as (5, 2) would get its line but no label.
    if (g.isUndirected() && from > to)
        std::swap(from, to);
    const TEdgeRecAttr attr = GetEdgeAttr(from, to, g);
    const bool erasing = colour == BackgroundColor();
    const bool drag = view.dragging;
    canvas.Pen.color = colour == OwnColorMarker() ? attr.colour : colour;

    const EdgeLine line = ComputeEdgeLine(g, from, to);
    if (!line.drawn)
        return;
    // Dash styles apply only to lines of width 1. Widths up to 5 are drawn solid at that width,
    // while a larger one falls back to a solid line of width 1: 3 stays 3, but 6 becomes 1.
    if (attr.width == 1) {
        canvas.Pen.width = 1;
        canvas.Pen.style = edgePenStyle(attr.penStyle);
    } else {
        canvas.Pen.width = attr.width > 5 ? 1 : attr.width;
        canvas.Pen.style = TPenStyle::Solid;
    }
    canvas.MoveTo(line.start.x(), line.start.y());
    for (const QPoint &p : line.points)
        canvas.LineTo(p.x(), p.y());
    // Relies on a drawn line having at least one point, since back() on an empty list is
    // undefined.
    const QPoint tip = line.points.back();
    // Drawn before the pen is reset, so the arrow head has the colour and width of its edge.
    if (g.isDirected() && !drag)
        DrawArrowHead(canvas, line.arrowFrom.x(), line.arrowFrom.y(), tip.x(), tip.y());

    // The pen goes back to a thin solid line before the label step, because the edge mark sets
    // only its colour and would otherwise inherit the edge's width.
    canvas.Pen.style = TPenStyle::Solid;
    canvas.Pen.width = 1;
    if (!drag && showsEdgeLabelsOrMarks(g))
        DrawEdgeLabel(g, canvas, from, to, !erasing);

    canvas.Brush.style = TBrushStyle::Clear;
    canvas.Pen.color = kBlack;
    canvas.Pen.style = TPenStyle::Solid;
    canvas.Pen.width = 1;
    canvas.Font.color = kBlack;
}

// Returns the ends of the two arrow strokes that start at the tip (toX, toY). The longer axis of
// the direction gets a step of about 8 pixels back from the tip, the other a share of 8 given by
// the slope, and h spreads the barbs to both sides.
std::array<QPoint, 2> CalcArrowBarbs(int fromX, int fromY, int toX, int toY)
{
    const int sx = SignNonZero(toX - fromX);
    const int sy = SignNonZero(toY - fromY);
    const int dx = std::abs(toX - fromX);
    const int dy = std::abs(toY - fromY);
    const int h = 3 * sx * sy;
    QPoint first, second;
    // Flat case. From (0, 0) to (100, 50): q = 4 and h = 3, so the barbs start as (94, 43) and
    // (90, 49). The second is 10 pixels from the tip in x, so the correction below makes it (91,
    // 48).
    if (dy < dx) {
        const int q = RoundHalfEven(double(dy) / double(dx) * 8.0);
        first = QPoint(toX - 8 * sx + q / 2, toY - sy * q - h);
        second = QPoint(first.x() - 2 * (q / 2), toY - sy * q + h);
    } else {
        // Steep case, with the axes exchanged; equal dx and dy also come here. From (0, 0) to (50,
        // 100), t = 4 gives (43, 94) and (49, 90). Here dy can be 0 only if dx is 0 too, so the
        // guard avoids 0/0 when both ends coincide.
        const int t = RoundHalfEven((dy == 0 ? 1.0 : double(dx) / double(dy)) * 8.0);
        const int p = t / 2;
        first = QPoint(toX - sx * t - h, toY - 8 * sy + p);
        second = QPoint(toX + h - sx * t, first.y() - 2 * p);
    }
    // A barb more than 8 pixels from the tip is pulled one pixel toward it; the vertical step is
    // taken once, from the second barb, and applies to either.
    const int pullY = -SignNonZero(toY - second.y());
    // Only the horizontal distance is tested, so a barb 8 pixels away in x stays where it is.
    for (QPoint *barb : {&first, &second}) {
        if (std::abs(toX - barb->x()) > 8)
            *barb += QPoint(SignNonZero(toX - barb->x()), pullY);
    }
    return {first, second};
}

void DrawArrowHead(TCanvas &canvas, int fromX, int fromY, int toX, int toY)
{
    const std::array<QPoint, 2> barbs = CalcArrowBarbs(fromX, fromY, toX, toY);
    // The edge itself may be dashed; strokes this short need a solid pen to be readable. The pen
    // stays solid afterwards.
    canvas.Pen.style = TPenStyle::Solid;
    for (const QPoint &barb : barbs) {
        canvas.MoveTo(toX, toY);
        canvas.LineTo(barb.x(), barb.y());
    }
}

TextSizer CanvasTextSizer(const QFont &font)
{
    // The font is captured by value, so the returned function can be kept after the caller's font
    // is gone. The one-pixel image is only there to give the painter a device to measure text on.
    return [font](const QString &text) {
        QImage scratch(1, 1, QImage::Format_RGB32);
        QPainter painter(&scratch);
        TCanvas canvas(painter);
        canvas.Font.font = font;
        return QSize(canvas.TextWidth(text), canvas.TextHeight(text));
    };
}

// Measures with the font currently set on the canvas, so that font must already be the one used
// for drawing, or the label ends up in a different place.
QPoint GetPointLabelPos(TCanvas &canvas, const GrafWithPtr &g, int n)
{
    const QString text = GetPointLabelText(g, n);
    return PointLabelTopLeft(g, n, canvas.TextWidth(text), canvas.TextHeight(text));
}

QPoint GetEdgeLabelPos(TCanvas &canvas, const GrafWithPtr &g, int from, int to)
{
    const QString text = GetEdgeLabelText(g, from, to);
    return EdgeLabelTopLeft(g, from, to, canvas.TextWidth(text), canvas.TextHeight(text));
}

void DrawPointLabel(TCanvas &canvas, const GrafWithPtr &g, int n, bool draw)
{
    const QString text = GetPointLabelText(g, n);
    if (text.isEmpty())
        return;
    const Colour oldFontColour = canvas.Font.color;
    canvas.Brush.color = BackgroundColor();
    canvas.Brush.style = TBrushStyle::Clear;
    // Erasing rewrites the same text in the background colour, so the label's text, position and
    // font must not change between drawing and erasing it.
    canvas.Font.color = draw ? kBlack : BackgroundColor();
    const QPoint pos = GetPointLabelPos(canvas, g, n);
    canvas.TextOut(pos.x(), pos.y(), text);
    canvas.Font.color = oldFontColour;
}

// Outlines the box measured for the label text, without filling it. The pen keeps the colour set
// here, so callers that draw on must set their own.
void DrawPointLabelFrame(TCanvas &canvas, const GrafWithPtr &g, int n, bool draw)
{
    const QString text = GetPointLabelText(g, n);
    if (text.isEmpty())
        return;
    const QPoint pos = GetPointLabelPos(canvas, g, n);
    canvas.Pen.color = draw ? kBlack : BackgroundColor();
    canvas.Brush.style = TBrushStyle::Clear;
    canvas.Rectangle(pos.x(), pos.y(), pos.x() + canvas.TextWidth(text), pos.y() + canvas.TextHeight(text));
}

void DrawPointLabels(TCanvas &canvas, const GrafWithPtr &g, bool draw)
{
    if (!showsPointLabels(g))
        return;
    for (int i = 1; i <= g.count(); ++i)
        DrawPointLabel(canvas, g, i, draw);
}

void DrawEdgeLabels(TCanvas &canvas, const GrafWithPtr &g, bool draw)
{
    if (g.count() < 2 || CountEdges(g) == 0)
        return;
    // For directed networks both arcs of a pair are passed on; DrawEdgeLabel decides which of the
    // two calls writes a shared label.
    forEachDrawnEdge(g, [&](int from, const sp &node) { DrawEdgeLabel(g, canvas, from, node.target, draw); });
}

void DrawEdgeLabel(const GrafWithPtr &g, TCanvas &canvas, int from, int to, bool draw)
{
    if (g.isUndirected() && to < from)
        return;
    if (!showsEdgeLabelsOrMarks(g))
        return;
    const Colour background = BackgroundColor();
    canvas.Brush.color = background;
    const TEdgeRecAttr attr = GetEdgeAttr(from, to, g);
    const int hx = onCanvas(attr.handleX), hy = onCanvas(attr.handleY);
    bool stacked = false;
    // Both axes must be within the limit: handles at (100, 50) and (103, 48) are stacked, (100,
    // 50) and (104, 50) are not. For a stacked pair, a call for the arc from the lower-numbered
    // end alone draws nothing.
    if (!g.isUndirected() && EdgeExists(g, to, from)) {
        const TEdgeRecAttr reverse = GetEdgeAttr(to, from, g);
        stacked = std::abs(onCanvas(reverse.handleX) - hx) <= kStackedLabelDistance &&
                  std::abs(onCanvas(reverse.handleY) - hy) <= kStackedLabelDistance;
    }
    // A stacked pair is written once, by the call from the higher-numbered end.
    if (stacked && from < to)
        return;

    const Colour ink = draw ? kBlack : background;
    canvas.Font.color = ink;
    canvas.Pen.color = ink;
    if (IsEdgeLabelShown(g)) {
        canvas.Brush.style = TBrushStyle::Solid;
        const QString text = GetEdgeLabelText(g, from, to);
        // The pair is written as two centred lines meeting at the handle's height. For points 2
        // and 5 the call (5, 2) puts the text of 5 to 2 above and that of 2 to 5 below.
        if (stacked) {
            const QString reverseText = GetEdgeLabelText(g, to, from);
            const int h = canvas.TextHeight(text);
            canvas.TextOut(hx - canvas.TextWidth(text) / 2, hy - h, text);
            canvas.TextOut(hx - canvas.TextWidth(reverseText) / 2, hy, reverseText);
        } else {
            const QPoint pos = GetEdgeLabelPos(canvas, g, from, to);
            canvas.TextOut(pos.x(), pos.y(), text);
        }
    } else {
        canvas.Brush.style = TBrushStyle::Solid;
        // The mark takes the edge's colour, and a subGraph edge fills the circle with it. When
        // erasing, the pen still holds the background colour, so outline and interior both vanish
        // in either case.
        if (draw)
            canvas.Pen.color = attr.colour;
        canvas.Brush.color = attr.subGraph ? canvas.Pen.color : background;
        canvas.Ellipse(hx - 3, hy - 3, hx + 3, hy + 3);
    }
    canvas.Pen.color = kBlack;
    canvas.Font.color = kBlack;
}

// Puts four 5-pixel squares around the point's corners. The NotXor pen mode makes a second
// identical call remove them, so the point's position, shape and radius must not change between
// the two calls.
void DrawSelectionMark(TCanvas &canvas, int n, const GrafWithPtr &g)
{
    if (!g.isPoint(n))
        return;
    const tPointRecAttr &p = g.points[size_t(n)];
    const int r = g.pointRadius(n);
    // Circles and diamonds do not reach the corners of their bounding square, so the marks move in
    // by a third: r = 9 gives 6, and the upper left square spans x - 11 to x - 6.
    int a = r - r / 3, b = r - r / 3;
    switch (p.shape) {
    case kShapeSquare:
    case kShapeTriangleUp:
    case kShapeTriangleDown: a = b = r; break;
    case kShapeTransV: a = 3, b = r; break;
    case kShapeTransH: a = r, b = 3; break;
    case kShapeRoundSquare: a = b = r - 2; break;
    default: break;
    }
    // Keeps opposite squares apart on tiny points; a rounded square of radius 2 would otherwise
    // give 0 and let them meet at the centre.
    a = std::max(a, 1);
    b = std::max(b, 1);
    const int x = centreOf(p).x(), y = centreOf(p).y();
    canvas.Pen.mode = TPenMode::NotXor;
    canvas.Pen.color = kBlack;
    canvas.Brush.color = kSilver;
    canvas.Brush.style = TBrushStyle::Solid;
    canvas.Rectangle(x - a - 5, y - b - 5, x - a, y - b);
    canvas.Rectangle(x + a, y + b, x + a + 5, y + b + 5);
    canvas.Rectangle(x + a, y - b - 5, x + a + 5, y - b);
    canvas.Rectangle(x - a - 5, y + b, x - a, y + b + 5);
    // Must go back to Copy, or later drawing on this canvas would be combined with the pixels
    // beneath it.
    canvas.Pen.mode = TPenMode::Copy;
    canvas.Pen.color = kBlack;
    canvas.Brush.color = BackgroundColor();
    canvas.Brush.style = TBrushStyle::Clear;
}

// Covers the area with the background colour. The rectangle's outline uses the pen as the caller
// left it, since the foreground colour is set only afterwards; the brush stays solid.
void ClearPaintBox(TCanvas &canvas, int width, int height)
{
    canvas.Brush.color = BackgroundColor();
    canvas.Brush.style = TBrushStyle::Solid;
    canvas.Rectangle(0, 0, width, height);
    canvas.Pen.color = ForegroundColor();
}

} // namespace zelt
