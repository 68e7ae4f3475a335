/*
 * Turns a graph model into drawing elements for one output, and holds the painter and recording
 * implementations of that output. PaintBackground emits edges, and PaintForeground puts vertices,
 * weights and the result text above them; DrawCompletePicture runs the same layers in one pass
 * with two hooks in between. Geometry starts in world coordinates: device formats convert it to
 * pixels through the view, while TeX takes separate branches that write world or mapped positions.
 * The routines share the caller's graph and context, and screen drawings also write label boxes
 * back into the graph, so drawing is not read-only.
 */
#include "graph/windows/graph_drawing.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>

#include "framework/axis_arithmetic.h"
#include "framework/text_helpers.h"
#include "framework/vertex_names.h"

namespace kest {

bool FontChangeRedraws(int slot, bool squaredRectangleMode, bool axesShown)
{
    switch (slot) {
    case FontVertexNames:
    case FontWeights:
    case FontResultText:
        return true;
    case FontSquareNumbers:
        return squaredRectangleMode;
    case FontAxisScale:
    case FontAxisNames:
        return axesShown;
    default:
        return false;
    }
}

// --- outputs -------------------------------------------------------------------------------------

void TGraphPainterOutput::Icon(IconShape shape, TRealPoint, QPoint c, int r, const TPlotPen &pen,
                               std::optional<QColor> fill)
{
    // The saved state keeps the icon's pen and brush from leaking into whatever is painted next on
    // the same painter.
    painter_.save();
    painter_.setPen(ToQPen(pen));
    painter_.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    // With a one-pixel pen Qt draws the outline one pixel beyond the rectangle's width, so centre
    // 10 and r 3 give a box starting at 7 whose outline runs from 7 to 13, symmetric about c.
    const QRect box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    if (shape == IconShape::Circle)
        painter_.drawEllipse(box);
    else
        painter_.drawRect(box);
    painter_.restore();
}

void TGraphRecordingOutput::Icon(IconShape shape, TRealPoint world, QPoint c, int r, const TPlotPen &pen,
                                 std::optional<QColor> fill)
{
    icons.push_back({shape, world, c, r, pen, fill});
}

void TGraphRecordingOutput::LabelBox(const QRect &rect, const QColor &)
{
    labelBoxes.push_back(rect);
}

void TGraphRecordingOutput::TeXPointMark(bool open, int size, const QString &coordinates)
{
    // TeX elements of different kinds share one list of strings, so their relative order can be
    // checked as well as their content.
    tex.push_back(QStringLiteral("mark %1 %2 at %3").arg(open ? "open" : "filled").arg(size).arg(coordinates));
}

void TGraphRecordingOutput::TeXFilledSquare(TRealPoint centre, long double halfSide)
{
    // The default number format of arg keeps about six significant digits, so 1234567 is recorded
    // as 1.23457e+06; comparisons against these strings must allow for that.
    tex.push_back(QStringLiteral("square %1 %2 %3")
                      .arg(static_cast<double>(centre.x))
                      .arg(static_cast<double>(centre.y))
                      .arg(static_cast<double>(halfSide)));
}

void TGraphRecordingOutput::TeXLine(TRealPoint a, TRealPoint b, bool dotted)
{
    tex.push_back(QStringLiteral("line %1 %2 %3 %4%5")
                      .arg(static_cast<double>(a.x))
                      .arg(static_cast<double>(a.y))
                      .arg(static_cast<double>(b.x))
                      .arg(static_cast<double>(b.y))
                      .arg(dotted ? " dotted" : ""));
}

void TGraphRecordingOutput::TeXRule(TRealPoint a, TRealPoint b)
{
    // Overrides the base class fallback, which would pass the rule on as a plain line and make the
    // two indistinguishable in the record.
    tex.push_back(QStringLiteral("rule %1 %2 %3 %4")
                      .arg(static_cast<double>(a.x))
                      .arg(static_cast<double>(a.y))
                      .arg(static_cast<double>(b.x))
                      .arg(static_cast<double>(b.y)));
}

void TGraphRecordingOutput::TeXArrow(const std::array<TRealPoint, 3> &head, bool filled)
{
    // Only the tip, head[0], is recorded; the two barb points are dropped.
    tex.push_back(QStringLiteral("arrow %1 %2%3")
                      .arg(static_cast<double>(head[0].x))
                      .arg(static_cast<double>(head[0].y))
                      .arg(filled ? " filled" : ""));
}

void TGraphRecordingOutput::TeXPlotSymbol(int size)
{
    tex.push_back(QStringLiteral("symbol %1").arg(size));
}

void TGraphRecordingOutput::TeXBodyLine(const QString &line)
{
    tex.push_back(line);
}

// --- drawing -------------------------------------------------------------------------------------

namespace {

// Where the segment from the centre of a box towards q leaves the box of half sizes h (q itself when
// it lies inside).
TRealPoint leaveBox(TRealPoint centre, TRealPoint q, TRealPoint h)
{
    // The parameter t is the fraction of the way to q at which the first box side is met, capped
    // at 1. For centre (0,0), q (10,5) and h (2,3), t is min(1, 0.2, 0.6) = 0.2, giving (2,1). The
    // tests for a nonzero difference avoid a division by zero; when q equals the centre, t stays 1
    // and q is returned.
    const TRealPoint d{q.x - centre.x, q.y - centre.y};
    long double t = 1;
    if (std::fabs(d.x) > 0)
        t = std::min(t, h.x / std::fabs(d.x));
    if (std::fabs(d.y) > 0)
        t = std::min(t, h.y / std::fabs(d.y));
    return {centre.x + t * d.x, centre.y + t * d.y};
}

}  // namespace

// The loop visits each unordered pair once with the larger index first: for highestIndex 2 that is
// (1,0), (2,0), (2,1). A single pair is passed on in the order given, and a equal to b visits
// nothing.
template <typename Visit>
void GraphDrawing::forEachPair(int a, int b, Visit visit) const
{
    if (a < 0) {
        for (int i = 1; i <= graph_.highestIndex; ++i)
            for (int j = 0; j < i; ++j)
                visit(i, j);
    } else if (a != b) {
        visit(a, b);
    }
}

// The object keeps references to the graph, context and output, so all three must outlive it. The
// context's view is dereferenced here and must not be null.
GraphDrawing::GraphDrawing(GraphModel &graph, const TGraphDrawContext &context, TGraphOutput &out)
    : graph_(graph), ctx_(context), view_(*context.view), out_(out)
{
}

QColor GraphDrawing::paletteColour(int index) const
{
    return ctx_.outputColour ? ctx_.outputColour(index) : QColor(Qt::black);
}

QColor GraphDrawing::itemColour(int item) const
{
    // Two steps: the colour item selects a palette index, and the palette index selects the output
    // colour. The item is not range checked, so it must lie within the colourItems array.
    return paletteColour(ctx_.colourItems[static_cast<size_t>(item)]);
}

TPlotPen GraphDrawing::plotPen(const TPenSpec &pen) const
{
    // A supplied makePen takes over completely, including any scaling of the width; without it the
    // width passes through unchanged.
    if (ctx_.makePen)
        return ctx_.makePen(pen);
    return {paletteColour(pen.colour), pen.width, pen.style};
}

QSize GraphDrawing::measure(int slot, const QString &text) const
{
    const QFont &font = ctx_.fonts[static_cast<size_t>(slot)];
    // The hook lets the caller measure for the real output device. Label centring and the gaps in
    // TeX edges both depend on these sizes.
    if (ctx_.measure)
        return ctx_.measure(font, text);
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

bool GraphDrawing::screenDraw() const
{
    // This decides whether label boxes are stored in the graph, so a printed, scaled or exported
    // picture leaves the boxes of the screen drawing alone.
    return out_.Format() == GraphOutputFormat::Device && !view_.printing && !view_.scaledOutput;
}

int GraphDrawing::labelScale() const
{
    // Printing takes precedence when both flags are set; the two scales are not multiplied here,
    // unlike the margin in DrawResultText.
    if (view_.printing)
        return ctx_.printScale;
    if (view_.scaledOutput)
        return view_.outputScale;
    return 1;
}

QPoint GraphDrawing::devicePoint(TRealPoint p) const
{
    return {view_.WorldXToPixel(p.x), view_.WorldYToPixel(p.y)};
}

TRealPoint GraphDrawing::exportPoint(TRealPoint p) const
{
    // Applied to vertex marks, squares and weight positions. Edge lines and arrow heads are handed
    // to the output as world points without this mapping.
    return ctx_.exportMapping ? ctx_.exportMapping(p) : p;
}

QString GraphDrawing::number(long double v) const
{
    return ctx_.formatNumber ? ctx_.formatNumber(v) : FormatFixed(v, 0, ctx_.decimals);
}

bool GraphDrawing::WeightsShown() const
{
    // Must agree with the early return in DrawEdges, or weights would appear without their edges.
    // With solutionOnly and a result list, DrawResultEdges draws the weights of the result edges
    // itself.
    return !((graph_.resultList1 && graph_.options.solutionOnly) || ctx_.graphHidden);
}

void GraphDrawing::PaintBackground()
{
    // Result edges come second so that their wider line covers the plain edge between the same two
    // vertices.
    DrawEdges();
    DrawResultEdges();
}

void GraphDrawing::PaintForeground(int highlighted)
{
    if (!ctx_.graphHidden)
        DrawVertices(-1, ctx_.colourItems[ColourLabels]);
    // The highlighted vertex is drawn a second time, over the first, in the highlight colour. This
    // call does not depend on graphHidden.
    if (highlighted >= 0 && graph_.options.highlightDragged)
        DrawVertices(highlighted, ctx_.colourItems[ColourHighlight]);
    if (WeightsShown())
        DrawWeights(-1, -1);
    DrawResultText();
}

void GraphDrawing::DrawCompletePicture(const std::function<void()> &drawOverEdges,
                                       const std::function<void()> &drawTexts)
{
    // Follows the order of the two paint layers, but without a highlighted vertex. Either hook may
    // be empty and is then skipped.
    PaintBackground();
    if (drawOverEdges)
        drawOverEdges();
    if (!ctx_.graphHidden)
        DrawVertices(-1, ctx_.colourItems[ColourLabels]);
    if (drawTexts)
        drawTexts();
    if (WeightsShown())
        DrawWeights(-1, -1);
    DrawResultText();
}

void GraphDrawing::DrawEdges()
{
    if (ctx_.graphHidden || (graph_.resultList1 && graph_.options.solutionOnly))
        return;
    TPenSpec pen;
    InitPenSpec(pen, ctx_.colourItems[ColourEdges], 1, graph_.plainEdgesDotted ? 1 : 0);
    for (int i = 1; i <= graph_.highestIndex; ++i)
        for (int j = 0; j < i; ++j)
            DrawEdge(i, j, pen);
}

void GraphDrawing::DrawEdge(int a, int b, const TPenSpec &pen)
{
    // Makes it safe to pass pairs that are not edges: DrawEdges offers every pair of slots, and a
    // result list may name a pair that is no longer adjacent.
    if (!graph_.IsAdjacent(a, b))
        return;
    const TRealPoint pa = graph_.coordinates[a];
    const TRealPoint pb = graph_.coordinates[b];
    if (out_.Format() == GraphOutputFormat::TeX) {
        WriteTeXEdge(a, b, pen);
    } else {
        // Clipping works on copies, because the arrow heads and the handle below are placed along
        // the whole edge, not along its visible part. An edge clipped down to a single point emits
        // no segment.
        TRealPoint p0 = pa;
        TRealPoint p1 = pb;
        if (view_.ClipToWindow(p0, p1) && !(p0 == p1))
            out_.Plot().Segment(PlotPart::WorldLine, p0, p1, devicePoint(p0), devicePoint(p1), plotPen(pen));
    }
    if (graph_.options.digraph) {
        // Direction 1 runs from a to b, -1 from b to a, and 2 both ways. In the last case two
        // heads are drawn, each measured from its own tail.
        const int d = graph_.GetDirection(a, b);
        if (d == 1 || d == 2)
            DrawArrowhead(pa, {pb.x - pa.x, pb.y - pa.y});
        if (d == -1 || d == 2)
            DrawArrowhead(pb, {pa.x - pb.x, pa.y - pb.y});
    }
    // While tool 127 is active, each drawn edge gets a small square handle at its midpoint. TeX
    // output leaves it out.
    if (ctx_.tool == 127 && out_.Format() != GraphOutputFormat::TeX) {
        TRealPoint mid;
        MidPoint(mid, pa, pb);
        out_.Icon(IconShape::Square, mid, devicePoint(mid), 3, plotPen({0, 1, 0}), itemColour(ColourBackground));
    }
}

void GraphDrawing::DrawArrowhead(TRealPoint tail, TRealPoint vector)
{
    // A fixed share of the screen width, converted to world units, so the head does not grow with
    // the edge or the zoom: at 1024 pixels it is 0.006 * 1024, about 6.1 pixels.
    const long double length = 0.006L * ctx_.screenWidth * ux();
    if (vector.x == 0 && vector.y == 0)
        return;
    const long double f = graph_.arrowheadPosition;
    // arrowheadPosition is the fraction of the edge measured from the tail: with 0.5, tail (0,0)
    // and vector (10,4), the tip is at (5,2). The head is dropped when its tip is out of view,
    // even if part of the edge is visible.
    const TRealPoint tip{tail.x + f * vector.x, tail.y + f * vector.y};
    if (!view_.IsInView(tip))
        return;
    TRealPoint direction = vector;
    TRealPoint base, barb1, barb2;
    if (!SetVectorLength(direction, length) ||
        !ArrowHeadPoints(direction, length, view_.aspect, view_.style.arrowLength, base, barb1, barb2))
        return;
    // The barbs come back as offsets from the tip, so the tip is added here. The tip stays first,
    // an order the recording output relies on.
    const std::array<TRealPoint, 3> head{tip, TRealPoint{tip.x + barb1.x, tip.y + barb1.y},
                                         TRealPoint{tip.x + barb2.x, tip.y + barb2.y}};
    const bool filled = view_.grid.arrowsHighlighted;
    if (out_.Format() == GraphOutputFormat::TeX) {
        out_.TeXArrow(head, filled);
        return;
    }
    std::array<QPointF, 3> device;
    // Uses the device conversion with fractions instead of whole pixels, since rounding would
    // visibly distort a triangle this small.
    for (size_t k = 0; k < 3; ++k)
        device[k] = QPointF(double(view_.WorldXToDevice(head[k].x)), double(view_.WorldYToDevice(head[k].y)));
    out_.Plot().Triangle(head, device, filled, plotPen({0, 1, 0}), itemColour(ColourEdges));
}

void GraphDrawing::DrawWeights(int a, int b)
{
    if (!graph_.options.showEdgeWeights || graph_.vertexCount < 2)
        return;
    // Puts a single pair in the same larger-first order as the full loop. To draw all weights pass
    // -1 for both: with one negative index the swap would make a nonnegative and select a single
    // pair.
    if (a < b)
        std::swap(a, b);
    if (out_.Format() == GraphOutputFormat::TeX) {
        WriteTeXWeights(a, b);
        return;
    }
    const QColor colour = itemColour(ColourWeights);
    std::optional<QColor> background;
    if (!printingWithoutBackground())
        background = itemColour(ColourBackground);
    const auto draw = [&](int i, int j) {
        // A negative value marks a missing edge, so zero is a weight like any other and is shown.
        const int16_t w = graph_.GetEdge(i, j);
        if (w < 0)
            return;
        const TRealPoint pi = graph_.coordinates[i];
        const TRealPoint pj = graph_.coordinates[j];
        // In a distance graph the label is the distance computed from the current coordinates, not
        // the stored 16-bit weight.
        const QString shown = graph_.distanceGraphBuilt
                                  ? FormatFixed(PointDistance(pi, pj), ctx_.decimals + 2, ctx_.decimals)
                                  : QString::number(w);
        TRealPoint mid;
        MidPoint(mid, pi, pj);
        const QPoint c = devicePoint(mid);
        // The midpoint alone decides: a long edge crossing the window shows no weight when its
        // midpoint lies outside the client area.
        if (!view_.IsPixelInClient(c.x(), c.y()))
            return;
        const QSize size = measure(FontWeights, shown);
        // Scaled output moves text down by a sixth of its height, 2 pixels for a height of 12;
        // drawLabel applies the same shift to vertex labels.
        const int lower = view_.scaledOutput ? size.height() / 6 : 0;
        text(shown, shown, QPoint(c.x() - size.width() / 2, c.y() - size.height() / 2 + lower), FontWeights, colour,
             background);
    };
    forEachPair(a, b, draw);
}

void GraphDrawing::WriteTeXWeights(int a, int b)
{
    const auto write = [&](int i, int j) {
        const int16_t w = graph_.GetEdge(i, j);
        if (w < 0)
            return;
        TRealPoint mid;
        MidPoint(mid, graph_.coordinates[i], graph_.coordinates[j]);
        if (!view_.IsInView(mid))
            return;
        const TRealPoint p = exportPoint(mid);
        // With the default prefix, weight 7 becomes \put {$7$} at x y, where x and y are the
        // mapped midpoint in the context's number format.
        out_.TeXBodyLine(ctx_.texPrefix + QStringLiteral("put {$") + QString::number(w) + QStringLiteral("$} at ") +
                         number(p.x) + QStringLiteral(" ") + number(p.y));
    };
    forEachPair(a, b, write);
}

void GraphDrawing::WriteTeXEdge(int a, int b, const TPenSpec &pen)
{
    const std::array<int, 2> ends{a, b};
    std::array<TRealPoint, 2> p{graph_.coordinates[a], graph_.coordinates[b]};
    const TRealBox &w = view_.worldWindow;
    // Clipping runs only when an end is out of view and shortens p in place; an edge entirely
    // outside writes nothing.
    if ((!view_.IsInView(p[0]) || !view_.IsInView(p[1])) &&
        !ViewMapping::ClipSegment(w.a, w.b, w.c, w.d, p[0], p[1], false))
        return;
    // Less than one pixel of visible edge is not worth a line, and this also covers two vertices
    // at the same point.
    if (PointDistance(p[0], p[1]) < ux())
        return;
    // An end whose name is written on the vertex starts where the line leaves the name's box.
    std::array<TRealPoint, 2> q = p;
    for (size_t k = 0; k < 2; ++k) {
        const VertexLabel &label = graph_.nameLabels[ends[k]];
        // The gap is left only where a text sits on the vertex, taken as a horizontal offset of 0.
        // An end moved by clipping no longer lies at its vertex, so it needs no gap.
        if (label.Text() < 1 || label.dx != 0 || !(p[k] == graph_.coordinates[ends[k]]))
            continue;
        const QSize size = measure(FontVertexNames, FormatVertexNameTeX(ends[k]));
        // The factors exceed one half to leave air around the name: a name 10 pixels wide and 15
        // high gets half sizes of 8 and 9 pixels instead of 5 and 7.5.
        q[k] = leaveBox(p[k], p[1 - k], {0.8L * ux() * size.width(), 0.6L * uy() * size.height()});
    }
    // The plot symbol is a setting that stays in force for later lines, so wider pens select
    // theirs first and symbol 5 is put back at the end.
    if (pen.width > 2)
        out_.TeXPlotSymbol(9);
    else if (pen.width == 2)
        out_.TeXPlotSymbol(8);
    const bool dotted = pen.style > 0;
    const int16_t weight = graph_.GetEdge(a, b);
    if (graph_.options.showEdgeWeights) {
        const QSize size = measure(FontWeights, QString::number(weight));
        TRealPoint mid;
        MidPoint(mid, graph_.coordinates[a], graph_.coordinates[b]);
        const TRealPoint half{0.8L * ux() * size.width(), 0.6L * uy() * size.height()};
        // The edge is written as two pieces, each running from its end to the border of the
        // weight's box, so the number stands in a gap. If an end already lies inside that box,
        // leaveBox returns the end itself and the piece has zero length.
        out_.TeXLine(q[0], leaveBox(mid, q[0], half), dotted);
        out_.TeXLine(q[1], leaveBox(mid, q[1], half), dotted);
    } else {
        out_.TeXLine(q[0], q[1], dotted);
    }
    if (pen.width > 1)
        out_.TeXPlotSymbol(5);
}

void GraphDrawing::DrawVertices(int v, int paletteIndex)
{
    if (graph_.highestIndex < 0)
        return;
    // Must precede the drawing, because labels of the degree kind read graph_.degrees.
    graph_.UpdateDegrees();
    if (v >= 0) {
        drawVertex(v, paletteIndex, true);
        return;
    }
    for (int i = 0; i <= graph_.highestIndex; ++i)
        drawVertex(i, paletteIndex, false);
}

void GraphDrawing::drawVertex(int v, int paletteIndex, bool single)
{
    if (!graph_.IsPresent(v))
        return;
    const TRealPoint p = graph_.coordinates[v];
    int32_t px = 0;
    int32_t py = 0;
    // A vertex that does not map to a pixel is skipped entirely, so its stored label box keeps the
    // values of an earlier drawing.
    if (!view_.WorldToPixel(p, px, py))
        return;
    const QPoint c(px, py);
    VertexLabel &label = graph_.nameLabels[v];
    int icon = label.Icon();
    int textKind = label.Text();
    const bool trailEnd = graph_.weightsShownByResult && (v == graph_.trailFirst || v == graph_.trailLast);
    const bool untangling = single && graph_.untangleActive;
    // The following blocks override the vertex's own settings for this drawing only, and later
    // ones win: distances, then colouring, then the ends of a trail, then untangling. The label in
    // the graph is not changed.
    if (graph_.distancesShown) {
        textKind = TextName;
        icon = IconNone;
    }
    if (graph_.colouringShown) {
        textKind = graph_.options.numbersForColourings ? TextName : TextNone;
        icon = graph_.options.numbersForColourings ? IconNone : IconOpenSquare;
    }
    if (trailEnd) {
        textKind = TextNone;
        icon = IconOpenSquare;
    }
    if (untangling) {
        icon = IconFilledCircle;
        textKind = TextNone;
    }

    const QColor labelColour = paletteColour(paletteIndex);
    const QColor background = itemColour(ColourBackground);
    const std::optional<QColor> hollowOrBackground =
        printingWithoutBackground() ? std::nullopt : std::optional<QColor>(background);
    QColor iconColour = ctx_.contrastColour ? ctx_.contrastColour(ctx_.colourItems[ColourIcons]) : QColor(Qt::black);
    // While untangling, the dragged vertex takes the label colour passed in, which is the
    // highlight colour when called from PaintForeground.
    if (untangling)
        iconColour = labelColour;
    // For example, icon size 3 at print scale 4 gives a radius of 12. Scaled output other than
    // printing keeps the plain size.
    const int radius = ctx_.iconSize * (view_.printing ? ctx_.printScale : 1);
    const TPlotPen iconPen{iconColour, 1, 0};

    if (out_.Format() == GraphOutputFormat::TeX) {
        if (icon == IconFilledCircle || icon == IconRing) {
            const TRealPoint m = exportPoint(p);
            out_.TeXPointMark(icon == IconRing, view_.style.lineThickness,
                              number(m.x) + QStringLiteral(" ") + number(m.y));
        } else if (icon == IconFilledSquare || icon == IconOpenSquare) {
            out_.TeXFilledSquare(exportPoint(p), ctx_.iconSize * ux());
        }
    } else if (icon >= IconFilledCircle && icon <= IconOpenSquare) {
        std::optional<QColor> fill;
        switch (icon) {
        case IconFilledCircle:
        case IconFilledSquare:
            fill = iconColour;
            break;
        case IconRing:
            fill = hollowOrBackground;
            break;
        default:
            if (trailEnd)
                fill = itemColour(ColourHighlight);
            else if (graph_.colouringShown)
                fill = paletteColour((graph_.colour[v] + 2) % 25);
            else
                fill = hollowOrBackground;
        }
        // Relies on the order of the icon constants: the circle kinds end at IconRing and the
        // square kinds follow. A new kind must be inserted accordingly.
        const IconShape shape = icon <= IconRing ? IconShape::Circle : IconShape::Square;
        out_.Icon(shape, p, c, radius, iconPen, fill);
    }

    // showNamesAlways beats every text kind: it shows the name even for TextNone and replaces
    // colour numbers, distances, own texts and degrees.
    if (textKind > TextNone || graph_.showNamesAlways) {
        QString shown;
        QString suffix;
        if (textKind == TextName && graph_.colouringShown && !graph_.showNamesAlways) {
            shown = QString::number(graph_.colour[v]);
        } else if (textKind == TextName && graph_.distancesShown && !graph_.showNamesAlways) {
            shown = QString::number(graph_.order[v]);
        } else if (textKind == TextName || graph_.showNamesAlways) {
            TVertexNameParts parts;
            SplitVertexName(v, parts);
            shown = parts.name;
            suffix = parts.suffix;
        } else if (textKind == TextOwn) {
            shown = label.text;
        } else if (textKind == TextDegree) {
            const TDegreePair d = graph_.degrees[v];
            shown = graph_.options.digraph ? QStringLiteral("%1,%2").arg(d.first).arg(d.second)
                                           : QString::number(d.first);
        }
        // The height comes from a fixed letter, so labels share one height and line up whatever
        // characters they contain.
        const int height = measure(FontVertexNames, QStringLiteral("M")).height();
        int width = measure(FontVertexNames, shown).width();
        if (!suffix.isEmpty()) {
            if (out_.Format() == GraphOutputFormat::TeX) {
                shown += QStringLiteral("_") + suffix;
                suffix.clear();
            } else {
                // The suffix width is estimated as its length times the width of one digit in the
                // suffix font. In TeX the suffix joins the text after an underscore, and the width
                // measured before does not include it.
                width += static_cast<int>(suffix.size()) * measure(FontNameSuffixes, QStringLiteral("2")).width();
            }
        }
        if (!shown.isEmpty())
            drawLabel(label, c, shown, FontVertexNames, {width, height}, labelColour, suffix);
    }

    if (graph_.options.showVertexValues) {
        VertexLabel &value = graph_.weightLabels[v];
        // For the value labels the number shown is kept in the style field.
        const QString shown = QString::number(value.style);
        drawLabel(value, c, shown, FontWeights, measure(FontWeights, shown), itemColour(ColourWeights), {});
    }
}

void GraphDrawing::drawLabel(VertexLabel &label, QPoint c, const QString &shown, int slot, QSize size,
                             const QColor &colour, const QString &suffix)
{
    const int s = labelScale();
    const int width = size.width();
    const int height = size.height();
    // Box positions are relative to the vertex, with the text centred on the scaled offset. For dx
    // 10 and width 20, boxX is 0 at scale 1 and 30 at scale 4. The offset is scaled here, while
    // the size arrives already measured for the output.
    const int boxX = label.dx * s - width / 2;
    const int boxY = label.dy * s - height / 2 + (view_.scaledOutput ? height / 6 : 0);
    if (screenDraw()) {
        label.boxX = static_cast<int16_t>(boxX);
        label.boxY = static_cast<int16_t>(boxY);
        label.boxWidth = static_cast<int16_t>(width);
        label.boxHeight = static_cast<int16_t>(height);
    }
    const QColor background = itemColour(ColourBackground);
    const QPoint corner(c.x() + boxX, c.y() + boxY);
    // Emitted before the text so that the rectangle lies behind it.
    if (out_.Format() == GraphOutputFormat::EPS || out_.Format() == GraphOutputFormat::SVG)
        out_.LabelBox(QRect(corner, QSize(width, height)), background);
    std::optional<QColor> opaque;
    if (!printingWithoutBackground())
        opaque = background;
    text(shown, shown, corner, slot, colour, opaque);
    if (!suffix.isEmpty()) {
        const int letterWidth = measure(slot, shown).width();
        // The suffix is lowered by a little under half the label height, 7 pixels for a height of
        // 16, which makes it a subscript.
        const int drop = height * 15 / 32;
        text(suffix, suffix, QPoint(corner.x() + letterWidth, corner.y() + drop), FontNameSuffixes, colour, opaque);
    }
}

void GraphDrawing::text(const QString &shown, const QString &raw, QPoint at, int slot, const QColor &colour,
                        std::optional<QColor> background)
{
    TPlotText t;
    t.text = shown;
    t.rawText = raw;
    t.rect = QRect(at, measure(slot, shown));
    // The world position belongs to the top left corner of the text, not to its centre or to the
    // vertex.
    t.world = view_.PixelToWorld(at.x(), at.y());
    t.colour = colour;
    t.fontSlot = slot;
    t.font = ctx_.fonts[static_cast<size_t>(slot)];
    t.background = background;
    out_.Plot().Text(t);
}

void GraphDrawing::DrawResultEdges()
{
    if (!graph_.resultList1)
        return;
    TPenSpec pen;
    InitPenSpec(pen, ctx_.colourItems[ColourResultEdges], 2, 0);
    for (const TEdgePair &e : *graph_.resultList1) {
        // List entries are checked before use because DrawEdge indexes the coordinates with them;
        // pairs outside the slots and loops are skipped.
        if (!graph_.IsSlot(e.a) || !graph_.IsSlot(e.b) || e.a == e.b)
            continue;
        DrawEdge(e.a, e.b, pen);
        // In this mode WeightsShown is false and the foreground draws no weights, so they are
        // added here. Without the condition they would be drawn twice.
        if (graph_.options.solutionOnly && graph_.options.showEdgeWeights)
            DrawWeights(e.a, e.b);
    }
}

void GraphDrawing::DrawResultText()
{
    if (graph_.resultText.isEmpty())
        return;
    int margin = 10;
    if (view_.scaledOutput)
        margin = RoundToInt(10.0L * view_.outputScale);
    // Both scales apply when both flags are set: output scale 2.5 and print scale 4 turn the
    // margin of 10 into 25 and then 100.
    if (view_.printing)
        margin *= ctx_.printScale;
    const QSize size = measure(FontResultText, graph_.resultText);
    const QColor colour = itemColour(ColourResultText);
    std::optional<QColor> background;
    if (printingWithoutBackground())
        background = itemColour(ColourBackground);
    if (out_.Format() == GraphOutputFormat::TeX) {
        TPlotText t;
        t.text = t.rawText = graph_.resultText;
        // The anchor is the text's top left corner, matching the placement "[lt]", so the height
        // is added to the 10-pixel margin from worldWindow.c. This margin is not scaled.
        t.world = {view_.worldWindow.a + 10 * ux(), view_.worldWindow.c + (size.height() + 10) * uy()};
        t.rect = QRect(devicePoint(t.world), size);
        t.colour = colour;
        t.fontSlot = FontResultText;
        t.font = ctx_.fonts[FontResultText];
        t.texPlacement = "[lt]";
        out_.Plot().Text(t);
        return;
    }
    text(graph_.resultText, graph_.resultText,
         QPoint(view_.Ox + margin, view_.Oy + view_.H - size.height() - margin), FontResultText, colour, background);
}

}  // namespace kest
