/*
 * Turns the drawing calls of a plot into calls of the PiCTeX, EPS and SVG writers. Lines, ticks
 * and triangles start from world coordinates, and SVG lines are converted to pixels by the writer;
 * EPS and SVG texts are laid out in their device rectangle, PiCTeX texts at a world point. The
 * window frame arrives as four separate sides: PiCTeX writes its own outline at the first one,
 * while EPS and SVG collect corners in frame_ until the fourth. Those two therefore need the sides
 * in order around the window, each starting where the previous one ended.
 */
#include "framework/windows/export_outputs.h"

#include "framework/windows/font_win.h"

#include <cmath>

namespace kest {

namespace {

// The device rectangle of a text as the writers lay it out: its top-left corner at the rectangle's.
TTextLayout BoxLayout(const TPlotText &t, int32_t escapement)
{
    return TextLayout(t.rect.left(), t.rect.top(), t.rect.width(), t.rect.height(), escapement, 1, -1);
}

// A text without a background colour gives an empty optional, not some default colour.
std::optional<ColorRef> Background(const TPlotText &t)
{
    return t.background ? std::optional<ColorRef>(FromQColor(*t.background)) : std::nullopt;
}

} // namespace

// The tick crosses its axis, so an X tick is vertical and takes its half length from markExtent.y.
// The absolute value keeps the ends in ascending order even if the extent is negative: at 2 with y
// = -0.1 the tick runs from (2, -0.1) to (2, 0.1).
std::array<TRealPoint, 2> TickEnds(const ViewMapping &view, PlotAxis axis, long double at)
{
    const TRealPoint &m = view.grid.markExtent;
    if (axis == PlotAxis::X)
        return {TRealPoint{at, -std::fabs(m.y)}, TRealPoint{at, std::fabs(m.y)}};
    return {TRealPoint{-std::fabs(m.x), at}, TRealPoint{std::fabs(m.x), at}};
}

// ---------------------------------------------------------------- PiCTeX

void TTeXPlotOutput::Segment(PlotPart part, TRealPoint a, TRealPoint b, QPoint, QPoint, const TPlotPen &pen)
{
    // A negative pen style means that no line is drawn.
    if (pen.style < 0)
        return;
    switch (part) {
    case PlotPart::GridLine:
    case PlotPart::MinorGridLine:
    case PlotPart::Axis:
    case PlotPart::Tick:
        // Neither the colour nor the width of the pen reaches the PiCTeX writer; part alone
        // selects the call.
        writer_.PutRule(a, b, true);
        break;
    case PlotPart::Frame:
        // The frame is the writer's own outline of the picture, written once.
        if (!frameWritten_)
            writer_.FrameOutline();
        frameWritten_ = true;
        break;
    case PlotPart::WorldLine:
        writer_.Line(a, b, 0);
        break;
    // Rays are left out of the PiCTeX picture.
    case PlotPart::Ray:
        break;
    }
}

// Goes straight to the writer instead of through Segment, so the pen is not consulted at all.
void TTeXPlotOutput::Tick(PlotAxis axis, long double at, QPoint, QPoint, const TPlotPen &)
{
    const auto ends = TickEnds(view_, axis, at);
    writer_.PutRule(ends[0], ends[1], true);
}

// The cross becomes a single point at its node; the arm lengths are device sizes and have no use
// here.
void TTeXPlotOutput::GridCross(TRealPoint node, QPoint, int, int, int, const TPlotPen &)
{
    writer_.Point(node, 0, false);
}

// Relies on world[0] being the tip and the other two corners forming the base. A filled triangle
// is shaded; an open one is written as an arrow from the middle of the base to the tip. With tip
// (5, 0) and base corners (4, 0.5) and (4, -0.5) the direction is (1, 0) and the length 1.
void TTeXPlotOutput::Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &, bool filled,
                              const TPlotPen &, const QColor &)
{
    const TRealPoint tip = world[0];
    const TRealPoint base{(world[1].x + world[2].x) / 2, (world[1].y + world[2].y) / 2};
    const TRealPoint direction{tip.x - base.x, tip.y - base.y};
    if (filled) {
        // When the first form of shading reports failure, the same polygon is tried once more with
        // the flag off.
        if (!writer_.ShadePolygon(world, true, 0))
            writer_.ShadePolygon(world, false, 0);
        return;
    }
    writer_.Arrow(direction, tip, std::hypot(direction.x, direction.y), false);
}

void TTeXPlotOutput::Text(const TPlotText &t)
{
    // A text without a placement of its own gets "[lt]".
    const QString placement = QString::fromLatin1(t.texPlacement);
    writer_.PutText(t.rawText, placement.isEmpty() ? QStringLiteral("[lt]") : placement, t.world, t.texMath,
                    t.texReady);
}

void TTeXPlotOutput::Comment(const QString &text)
{
    // PiCTeX reads the EPS comments as TeX comments.
    writer_.Comment(text);
}

void TTeXPlotOutput::DotMode(bool on)
{
    // The flag is inverted: switching dot mode on passes false to the writer.
    writer_.LineStyle(1, !on);
}

// ---------------------------------------------------------------- EPS

void TEPSPlotOutput::Segment(PlotPart part, TRealPoint a, TRealPoint b, QPoint, QPoint, const TPlotPen &pen)
{
    // Rays are left out here as well, before the frame test, so they never touch frame_.
    if (part == PlotPart::Ray)
        return;
    // The window frame comes side by side and is written as one closed polyline.
    if (part == PlotPart::Frame) {
        // Only the start of each side is kept. Sides AB, BC, CD and DA give A, B, C, D, and the
        // repeated A closes the polyline. The pen of the fourth side sets colour and width for the
        // whole frame.
        frame_.push_back(a);
        if (frame_.size() == 4) {
            frame_.push_back(frame_.front());
            writer_.PolylineStroke(frame_, FromQColor(pen.colour), std::max(pen.width, 1));
            // Emptied so that a further frame starts again from its first corner.
            frame_.clear();
        }
        return;
    }
    // A pen width of 0 is raised to 1, here and in the other EPS and SVG calls.
    writer_.Segment(a, b, FromQColor(pen.colour), std::max(pen.width, 1), pen.style);
}

void TEPSPlotOutput::Tick(PlotAxis axis, long double at, QPoint, QPoint, const TPlotPen &pen)
{
    const auto ends = TickEnds(view_, axis, at);
    writer_.Segment(ends[0], ends[1], FromQColor(pen.colour), std::max(pen.width, 1), pen.style);
}

void TEPSPlotOutput::Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &, bool filled,
                              const TPlotPen &pen, const QColor &brush)
{
    // The writer's flag is the opposite of filled; the brush colours the inside and the pen the
    // edge.
    writer_.Polygon(world, !filled, FromQColor(brush), std::max(pen.width, 1), FromQColor(pen.colour), false);
}

// The font is fetched first because its escapement goes into the layout. EPS gets rawText, where
// the SVG output sends the text already mapped for its font.
void TEPSPlotOutput::Text(const TPlotText &t)
{
    const TTextFont font = fontOf_(t.fontSlot);
    writer_.Text(BoxLayout(t, font.escapement), t.rawText, FromQColor(t.colour), font, Background(t));
}

// ---------------------------------------------------------------- SVG

void TSVGPlotOutput::Segment(PlotPart part, TRealPoint a, TRealPoint b, QPoint, QPoint, const TPlotPen &pen)
{
    // Tested before the frame branch, so a frame drawn with such a pen adds no corners to frame_.
    if (pen.style < 0)
        return;
    // The window frame comes side by side and is written as one polygon of its corners.
    if (part == PlotPart::Frame) {
        frame_.push_back(a);
        if (frame_.size() == 4) {
            // Four corners are enough here: the polygon gets no repeated first corner, unlike the
            // EPS polyline.
            writer_.WorldPolygon(frame_, true, 0, std::max(pen.width, 1), FromQColor(pen.colour), 0);
            frame_.clear();
        }
        return;
    }
    // There is no exception for rays here, so they are written like any other line.
    const TIntPoint p = writer_.Pixel(a);
    const TIntPoint q = writer_.Pixel(b);
    writer_.LineRGB(p.x, p.y, q.x, q.y, FromQColor(pen.colour), std::max(pen.width, 1), pen.style);
}

// Passing through Segment applies the test for a negative pen style to ticks too. The device
// points stay empty because Segment does not use them.
void TSVGPlotOutput::Tick(PlotAxis axis, long double at, QPoint, QPoint, const TPlotPen &pen)
{
    const auto ends = TickEnds(view_, axis, at);
    Segment(PlotPart::Tick, ends[0], ends[1], {}, {}, pen);
}

// Takes the centre in device units as given, with no conversion from world units, and uses
// halfWidth alone for the size.
void TSVGPlotOutput::GridCross(TRealPoint, QPoint c, int halfWidth, int, int, const TPlotPen &pen)
{
    writer_.Cross(c.x(), c.y(), halfWidth, FromQColor(pen.colour), false);
}

void TSVGPlotOutput::Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &, bool filled,
                              const TPlotPen &pen, const QColor &brush)
{
    writer_.WorldPolygon(world, !filled, FromQColor(brush), std::max(pen.width, 1), FromQColor(pen.colour), 0);
}

void TSVGPlotOutput::Text(const TPlotText &t)
{
    const TTextFont font = fontOf_(t.fontSlot);
    // The text as its font shows it: a Symbol slot's codes already mapped to their characters.
    writer_.Text(BoxLayout(t, font.escapement), t.text, FromQColor(t.colour), font, Background(t));
}

} // namespace kest
