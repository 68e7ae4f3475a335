// TTORWing: the background pass (grids, grid nodes, axes), the foreground pass (numbers, origin label,
// axis names) and the drawing primitives the topics call. The geometry comes from grid_layout.h; this
// file only turns it into pixels and hands each element to the plot output.

#include "framework/windows/tor_wing.h"

#include "framework/text_helpers.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPolygon>
#include <QScreen>

#include <cmath>

namespace kest {

namespace {

// Turns planned plot geometry into drawing calls, in a background pass (grids, axes) and a
// foreground pass (numbers, origin label) that a topic runs around its own picture. Planning
// functions read view and return world coordinates, view converts these to pixels, and the result
// goes to a TPlotOutput, which is either the painter or the writer of an open export frame. The X
// and Y methods share drawAxis, drawNumbers and drawAxisNumber, and labels are first laid out by
// LayoutTextAt, then sent by DrawTextInBox. Since everything is read from view, its mapping must
// be up to date before a pass starts. The symbol, line and parallelogram primitives bypass the
// plot output and draw straight on a QPainter.
constexpr int AxisColourItem = 3;
constexpr int GridColourItem = 10;
constexpr int NumberFontSlot = 1;
constexpr int NameFontSlot = 5;
constexpr int DottedPenCode = 1;

// TPixelRect excludes its right and bottom edges, while QRect built from two points includes the
// second one. Left 10 and right 30 thus become columns 10 to 29, still 20 wide.
QRect ToQRect(const TPixelRect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

int32_t ScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a width of 1024 is assumed, so the line width can still be
    // computed.
    return screen ? screen->geometry().width() : 1024;
}

} // namespace

// ---------------------------------------------------------------- colours and pens

QColor TTORWing::AxisColour() const
{
    if (printingInBlack())
        return PaletteColor(0);
    return ContrastColor(colorItems[AxisColourItem].index);
}

QColor TTORWing::GridColour() const
{
    if (printingInBlack())
        return PaletteColor(0);
    return PaletteColor(colorItems[GridColourItem].index);
}

QColor TTORWing::LabelBackground() const
{
    // Unlike the axis and grid colours, this one has no black-and-white case.
    return PaletteColor(colorItems[0].index);
}

TPlotPen TTORWing::MakePen(uint32_t packedColourWidth, int style, int extraPrintWidth) const
{
    // The low half is the palette index, the high half the width: 0x0002000A gives index 10 and
    // width 2.
    const int index = int(packedColourWidth & 0xFFFFu);
    const QColor colour = printingInBlack() ? QColor(Qt::black) : PaletteColor(index);
    return MakePenRGB(colour, int(packedColourWidth >> 16), style, extraPrintWidth);
}

TPlotPen TTORWing::MakePenRGB(const QColor &colour, int width, int style, int extraPrintWidth) const
{
    // outputScale counts only while scaledOutput is on; otherwise the factor is 1, whatever value
    // the field holds.
    const int32_t scale = view.scaledOutput ? view.outputScale : 1;
    return TPlotPen{colour, int(EffectivePenWidth(width, extraPrintWidth, printing, scale)), style};
}

void TTORWing::ComputeLineWidth(int32_t horzRes)
{
    // A resolution of 0 or less falls back to the screen width. This method stores the result in
    // the style, while LineWidthFor only returns it.
    view.style.lineWidth = LineWidthFor(horzRes > 0 ? horzRes : ScreenWidth(), view.style.lineThickness);
}

int32_t TTORWing::LineWidthFor(int32_t horzRes, int32_t thickness) const
{
    // The qualified name reaches the free function; the plain one would find this member again.
    return kest::LineWidthFor(horzRes, thickness, view.scaledOutput ? view.outputScale : 1);
}

// The result may refer to the device passed in, which the callers create on their own stack, so it
// must not be kept beyond the pass.
TPlotOutput &TTORWing::outputFor(TPainterPlotOutput &device)
{
    TPlotOutput *writer = ActiveExportOutput();
    return writer ? *writer : device;
}

// ---------------------------------------------------------------- background pass

void TTORWing::DrawAxesAndGrid(QPainter &painter)
{
    TPainterPlotOutput device(painter);
    DrawAxesAndGrid(outputFor(device));
}

void TTORWing::DrawAxesAndGrid(TPlotOutput &out)
{
    // Leaving here skips PrepareGrid as well and keeps gridChanged as it was.
    if (!BackgroundPassNeeded(view))
        return;
    const TGridPenWidths widths = GridPenWidths(view);
    const QColor axis = AxisColour();
    const TPlotPen axisPen{axis, widths.axis, 0};
    // Bit 64 of gridFlags makes the grid pens dotted, for the straight lines and the polar grid
    // alike; the axis pen keeps style 0.
    const bool dotted = (view.grid.gridFlags & 64) != 0;
    const int gridStyle = dotted ? DottedPenCode : 0;
    const QColor grid = GridColour();
    const TPlotPen mainPen{grid, widths.main, gridStyle};
    const TPlotPen minorPen{grid, widths.minor, gridStyle};
    // Dot mode is switched only for a dotted grid in a TeX export. It is ended after the polar
    // grid, so that the grid crosses and axes are not drawn in it; both calls depend on this one
    // flag and stay paired.
    const bool texDots = dotted && exportSettings.active[TExportSettings::TeX];

    // Must run before the lines, nodes and ticks are planned, because an override may adjust the
    // tick steps that the planning reads from view.
    PrepareGrid();
    if (texDots)
        out.DotMode(true);
    DrawGridLines(out, mainPen, minorPen);
    DrawPolarGrid(out, mainPen);
    if (texDots)
        out.DotMode(false);
    DrawGridDots(out, mainPen);
    // The axes follow the grid so that on a painter they lie over its lines.
    DrawXAxis(out, axisPen, axis);
    DrawYAxis(out, axisPen, axis);
    // Transparent names go under the picture; opaque ones wait for DrawAxisNumbers, which tests
    // the same flag the other way round, so a full paint draws them once.
    if (!view.style.opaqueLabels)
        DrawAxisNames(out);
    // Cleared only after the grid has been drawn with the new settings.
    view.gridChanged = false;
}

void TTORWing::DrawGridLines(TPlotOutput &out, const TPlotPen &mainPen, const TPlotPen &minorPen)
{
    // Main and minor lines come in one list and are drawn in its order; the minor flag picks both
    // the part name and the pen.
    for (const TGridLine &line : PlanGridLines(view)) {
        QPoint d0, d1;
        view.WorldToPixel(line.from, d0.rx(), d0.ry());
        view.WorldToPixel(line.to, d1.rx(), d1.ry());
        // Each line is handed over in world coordinates and in pixels, so an output can use
        // whichever suits its format.
        out.Segment(line.minor ? PlotPart::MinorGridLine : PlotPart::GridLine, line.from, line.to, d0, d1,
                    line.minor ? minorPen : mainPen);
    }
}

void TTORWing::DrawPolarGrid(TPlotOutput &out, const TPlotPen &pen)
{
    // Bit 32 of gridFlags turns the polar grid on.
    if ((view.grid.gridFlags & 32) == 0)
        return;
    const TPolarGrid polar = PlanPolarGridFor(view);
    // Circles are sent only to the device output, while the rays below go to every output.
    if (out.IsDevice()) {
        for (const TPolarCircle &circle : polar.circles) {
            const QRect box(circle.box.left, circle.box.top, circle.box.right - circle.box.left,
                            circle.box.bottom - circle.box.top);
            // All circles share the angle range of the plan; circle.full is passed beside it for
            // each one.
            out.Circle(circle.radius, box, circle.full, polar.plan.angleFrom, polar.plan.angleTo, pen);
        }
    }
    for (const TPolarRay &ray : polar.rays) {
        QPoint d0, d1;
        view.WorldToPixel(ray.from, d0.rx(), d0.ry());
        view.WorldToPixel(ray.to, d1.rx(), d1.ry());
        out.Segment(PlotPart::Ray, ray.from, ray.to, d0, d1, pen);
    }
}

void TTORWing::DrawGridDots(TPlotOutput &out, const TPlotPen &pen)
{
    if (!view.grid.dotsOn)
        return;
    const TGridDots dots = PlanGridDots(view);
    // Compensates the cross size for the pen: 0 for a width of 1, then 2 more for each further
    // pixel, so a width of 3 gives 4.
    const int extra = 2 * pen.width - 2;
    for (const TRealPoint &node : dots.nodes) {
        QPoint c;
        view.WorldToPixel(node, c.rx(), c.ry());
        out.GridCross(node, c, dots.halfWidth, dots.halfHeight, extra, pen);
    }
}

void TTORWing::DrawXAxis(TPlotOutput &out, const TPlotPen &pen, const QColor &brush)
{
    drawAxis(out, PlotAxis::X, pen, brush);
}

void TTORWing::DrawYAxis(TPlotOutput &out, const TPlotPen &pen, const QColor &brush)
{
    drawAxis(out, PlotAxis::Y, pen, brush);
}

void TTORWing::drawAxis(TPlotOutput &out, PlotAxis axis, const TPlotPen &pen, const QColor &brush)
{
    // An axis that is not drawn returns before its ticks, and also before the numbers its
    // frequency mark would add.
    const TAxisPlan plan = PlanAxis(view, axis);
    if (!plan.drawn)
        return;
    const bool isX = axis == PlotAxis::X;
    const QString name = isX ? QStringLiteral("x") : QStringLiteral("y");
    QPoint d0, d1;
    view.WorldToPixel(plan.from, d0.rx(), d0.ry());
    view.WorldToPixel(plan.to, d1.rx(), d1.ry());
    // The begin and end comments enclose the axis line alone; the arrowhead comes after them and
    // the ticks have a pair of their own.
    out.Comment(name + QStringLiteral(" axis begin"));
    out.Segment(PlotPart::Axis, plan.from, plan.to, d0, d1, pen);
    out.Comment(name + QStringLiteral(" axis end"));
    if (plan.arrow)
        DrawTriangle(out, plan.head, view.grid.arrowsHighlighted, pen, brush);

    if (!plan.ticks.empty()) {
        out.Comment(name + QStringLiteral("-ticks begin"));
        const int32_t l = plan.tickHalfPixels;
        // The axis line's row (x axis) or column (y axis) on the device.
        const int32_t a = isX ? view.WorldYToPixel(0) : view.WorldXToPixel(0);
        for (const long double v : plan.ticks) {
            const int32_t at = isX ? view.WorldXToPixel(v) : view.WorldYToPixel(v);
            // A tick reaches l + 1 pixels towards smaller coordinates and l towards larger ones:
            // with a = 100 and l = 3 it runs from 96 to 103.
            const QPoint t0 = isX ? QPoint(at, a - l - 1) : QPoint(a - l - 1, at);
            const QPoint t1 = isX ? QPoint(at, a + l) : QPoint(a + l, at);
            out.Tick(axis, v, t0, t1, pen);
        }
        out.Comment(name + QStringLiteral("-ticks end"));
    }
    // With its frequency mark an axis carries its numbers in the background.
    if (view.grid.frequencyMarks[isX ? 0 : 1])
        drawNumbers(out, axis);
}

// ---------------------------------------------------------------- foreground pass

void TTORWing::DrawAxisNumbers(QPainter &painter)
{
    TPainterPlotOutput device(painter);
    DrawAxisNumbers(outputFor(device));
}

void TTORWing::DrawAxisNumbers(TPlotOutput &out)
{
    // An axis with a frequency mark had its numbers drawn by drawAxis in the background pass, so
    // they are left out here to avoid drawing them twice.
    if (!view.grid.frequencyMarks[0])
        DrawXNumbers(out);
    if (!view.grid.frequencyMarks[1])
        DrawYNumbers(out);
    if (const std::optional<TTextPlan> origin = PlanOriginLabel(view))
        drawTextPlan(out, *origin, NumberFontSlot, AxisColour(), LabelBackground());
    if (view.style.opaqueLabels)
        DrawAxisNames(out);
}

void TTORWing::DrawXNumbers(TPlotOutput &out)
{
    drawNumbers(out, PlotAxis::X);
}

void TTORWing::DrawYNumbers(TPlotOutput &out)
{
    drawNumbers(out, PlotAxis::Y);
}

void TTORWing::drawNumbers(TPlotOutput &out, PlotAxis axis)
{
    // Bits of numberFlags: 1 for the x numbers, 2 for the y numbers, 4 for numbers on the frame. A
    // value of 5 gives x numbers on the frame and no y numbers.
    const uint16_t bit = axis == PlotAxis::X ? 1 : 2;
    if ((view.grid.numberFlags & bit) == 0)
        return;
    const QColor colour = AxisColour();
    // No colour here means a label without a filled background, which lets the picture show
    // through.
    const std::optional<QColor> background =
        view.style.opaqueLabels ? std::optional<QColor>(LabelBackground()) : std::nullopt;
    const bool onFrame = (view.grid.numberFlags & 4) != 0;
    // The x numbers go through a virtual method, so a derived window can replace how a single one
    // is drawn; DrawYAxisNumber is not virtual.
    for (const TAxisNumber &number : PlanAxisNumbers(view, axis)) {
        if (axis == PlotAxis::X)
            DrawXAxisNumber(out, number.at, onFrame, colour, NumberFontSlot, background);
        else
            DrawYAxisNumber(out, number.at, onFrame, colour, NumberFontSlot, background);
    }
}

void TTORWing::DrawXAxisNumber(TPlotOutput &out, TRealPoint at, bool onFrame, const QColor &colour, int fontSlot,
                               std::optional<QColor> background)
{
    drawAxisNumber(out, PlotAxis::X, at, onFrame, colour, fontSlot, background);
}

void TTORWing::DrawYAxisNumber(TPlotOutput &out, TRealPoint at, bool onFrame, const QColor &colour, int fontSlot,
                               std::optional<QColor> background)
{
    drawAxisNumber(out, PlotAxis::Y, at, onFrame, colour, fontSlot, background);
}

void TTORWing::drawAxisNumber(TPlotOutput &out, PlotAxis axis, TRealPoint at, bool onFrame, const QColor &colour,
                              int fontSlot, std::optional<QColor> background)
{
    (void)onFrame; // the position and alignments already follow numberFlags bit 4
    const bool isX = axis == PlotAxis::X;
    QString text = isX ? FormatXNumber(at.x) : FormatYNumber(at.y);
    const TNumberPlacement placement = NumberPlacement(view, axis);
    TPixelRect rect;
    // The layout takes the text and the position by reference and may adjust both, so the drawing
    // below must use them after this call. When it returns false the number is skipped.
    if (!LayoutTextAt(text, at, placement.hAlign, placement.vAlign, fontSlot, rect))
        return;
    // The final true marks the text as an axis number for PiCTeX.
    DrawTextInBox(out, text, rect, at, colour, fontSlot, background, placement.texPlacement, true);
}

QString TTORWing::FormatXNumber(long double v) const
{
    // Index 0 selects the x settings and 1, in FormatYNumber, the y settings. The last argument
    // tells the formatter that a TeX export is active, so a number may be written differently
    // there than in the window.
    return FormatAxisNumber(view.grid, 0, v, exportSettings.active[TExportSettings::TeX]);
}

QString TTORWing::FormatYNumber(long double v) const
{
    return FormatAxisNumber(view.grid, 1, v, exportSettings.active[TExportSettings::TeX]);
}

void TTORWing::DrawAxisNames(TPlotOutput &out)
{
    for (const PlotAxis axis : {PlotAxis::X, PlotAxis::Y})
        if (const std::optional<TTextPlan> name = PlanAxisName(view, axis))
            drawTextPlan(out, *name, NameFontSlot, AxisColour(), LabelBackground());
}

void TTORWing::drawTextPlan(TPlotOutput &out, const TTextPlan &plan, int fontSlot, const QColor &colour,
                            std::optional<QColor> background)
{
    // Copies are needed because the plan is const and LayoutTextAt takes both by reference.
    QString text = plan.text;
    TRealPoint at = plan.at;
    TPixelRect rect;
    if (!LayoutTextAt(text, at, plan.hAlign, plan.vAlign, fontSlot, rect))
        return;
    // texNumber keeps its default of false, so names and the origin label are not marked as
    // ready-made math.
    DrawTextInBox(out, text, rect, at, colour, fontSlot, background, plan.texPlacement);
}

// ---------------------------------------------------------------- texts

bool TTORWing::LayoutTextAt(QString &text, TRealPoint &p, int hAlign, int vAlign, int fontSlot,
                            TPixelRect &rect) const
{
    const QFontMetrics metrics(slotFont(fontSlot));
    // Measures the text as slotText returns it, the same form DrawTextInBox sends out. Measuring
    // the raw text could give a box that does not fit what is drawn.
    const auto measure = [&](const QString &t) {
        return ViewMapping::TextExtent{metrics.horizontalAdvance(slotText(fontSlot, t)), metrics.height()};
    };
    return view.LayoutTextAt(text, p, hAlign, vAlign, measure, rect);
}

void TTORWing::DrawTextInBox(TPlotOutput &out, const QString &text, const TPixelRect &rect, TRealPoint world,
                             const QColor &colour, int fontSlot, std::optional<QColor> background,
                             const char *texPlacement, bool texNumber)
{
    TPlotText t;
    // Both forms travel along: the text as the font slot shows it, and the raw text for an output
    // that needs the original characters.
    t.text = slotText(fontSlot, text);
    t.rawText = text;
    t.world = world;
    t.rect = ToQRect(rect);
    t.colour = colour;
    t.fontSlot = fontSlot;
    t.font = slotFont(fontSlot);
    // Scaled output (printing, sized bitmaps) keeps labels transparent unless the background is printed.
    if (background && !(view.scaledOutput && !printWithBackground))
        t.background = background;
    t.texPlacement = texPlacement;
    // Axis numbers set both flags together: they belong in math mode and need no further
    // conversion.
    t.texMath = texNumber;
    t.texReady = texNumber;
    out.Text(t);
}

// ---------------------------------------------------------------- primitives

void TTORWing::DrawTriangle(TPlotOutput &out, const std::array<TRealPoint, 3> &points, bool filled,
                            const TPlotPen &pen, const QColor &brush)
{
    std::array<QPointF, 3> device;
    // The corners keep their fractions instead of being rounded to pixels as line ends are, so a
    // small arrowhead is not distorted by rounding.
    for (std::size_t i = 0; i < 3; ++i)
        device[i] = QPointF(double(view.WorldXToDevice(points[i].x)), double(view.WorldYToDevice(points[i].y)));
    out.Triangle(points, device, filled, pen, brush);
}

bool TTORWing::DrawWorldLine(QPainter &painter, TRealPoint p0, TRealPoint p1, bool clip) const
{
    // Clipping shortens the local copies of the end points, before they are converted to pixels.
    // Without clip the line is drawn as given and the result is always true.
    if (clip && !view.ClipToWindow(p0, p1))
        return false;
    QPoint d0, d1;
    view.WorldToPixel(p0, d0.rx(), d0.ry());
    view.WorldToPixel(p1, d1.rx(), d1.ry());
    painter.drawLine(d0, d1);
    return true;
}

void TTORWing::DrawPointSymbol(QPainter &painter, int32_t x, int32_t y, int kind, int32_t r) const
{
    // The device scale applies only while printing; on screen the shape is built with a factor of
    // 1.
    const TSymbolShape shape = PointSymbolShape(kind, x, y, r, printing ? deviceScale : 1.0L);
    // Boxes keep exclusive right and bottom edges: a stroked QRect covers one pixel more than its size.
    const auto outlineRect = [](const TPixelRect &b) {
        // With left 10 and right 20 the QRect is 9 wide, and a one-pixel pen then covers columns
        // 10 to 19, the 10 pixels of the box.
        return QRect(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1);
    };
    switch (shape.body) {
    case TSymbolShape::Body::Rectangle:
        painter.drawRect(outlineRect(shape.box));
        break;
    case TSymbolShape::Body::Ellipse:
        painter.drawEllipse(outlineRect(shape.box));
        break;
    case TSymbolShape::Body::Polygon: {
        QPolygon polygon;
        for (const auto &corner : shape.polygon)
            polygon << QPoint(corner[0], corner[1]);
        painter.drawPolygon(polygon);
        break;
    }
    case TSymbolShape::Body::None:
        break;
    }
    if (shape.outline) {
        // The brush is switched off so that the outline does not fill over the body just drawn,
        // and restored so that the caller's painter is left unchanged.
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(outlineRect(*shape.outline));
        painter.restore();
    }
    for (const TPixelSegment &s : shape.strokes)
        painter.drawLine(s.x0, s.y0, s.x1, s.y1);
}

void TTORWing::DrawPointSymbolAt(QPainter &painter, TRealPoint p, int kind, int32_t r) const
{
    int32_t x = 0;
    int32_t y = 0;
    view.WorldToPixel(p, x, y);
    // Only the position is converted; r stays in device units, so zooming moves a symbol without
    // resizing it.
    DrawPointSymbol(painter, x, y, kind, r);
}

bool TTORWing::DrawParallelogram(QPainter &painter, int32_t x, int32_t y, int32_t ax, int32_t ay, int32_t bx,
                                 int32_t by) const
{
    // The first point is repeated because a polyline neither closes nor fills itself. From (0, 0)
    // with a = (4, 0) and b = (1, 3) the path is (0, 0), (4, 0), (5, 3), (1, 3), (0, 0).
    const QPolygon outline{QPoint(x, y), QPoint(x + ax, y + ay), QPoint(x + ax + bx, y + ay + by),
                           QPoint(x + bx, y + by), QPoint(x, y)};
    painter.drawPolyline(outline);
    // Reports whether the painter is active, not whether any part of the outline was visible.
    return painter.isActive();
}

void TTORWing::DrawFrame(TPlotOutput &out)
{
    if (!printSpecs.frame || out.IsDevice())
        return;
    const TRealBox box = PlanWindowFrame(view);
    // The corners go round the box in order, which the loop below relies on to draw sides and not
    // diagonals.
    const std::array<TRealPoint, 4> corners{TRealPoint{box.a, box.c}, TRealPoint{box.b, box.c},
                                            TRealPoint{box.b, box.d}, TRealPoint{box.a, box.d}};
    // A frame line width of 2 with a scale factor of 3 gives 7 when scaleFrame is on, and 3 when
    // it is off.
    const int width = (scaleFrame ? frameLineWidth * frameScaleFactor : frameLineWidth) + 1;
    const TPlotPen pen{PaletteColor(0), width, 0};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const TRealPoint &a = corners[i];
        // The remainder closes the frame: after corner 3 comes corner 0 again.
        const TRealPoint &b = corners[(i + 1) % corners.size()];
        const QPoint d0(RoundToInt(view.WorldXToDevice(a.x)), RoundToInt(view.WorldYToDevice(a.y)));
        const QPoint d1(RoundToInt(view.WorldXToDevice(b.x)), RoundToInt(view.WorldYToDevice(b.y)));
        out.Segment(PlotPart::Frame, a, b, d0, d1, pen);
    }
}

} // namespace kest
