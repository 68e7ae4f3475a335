/*
 * Implements two receivers for the drawing calls of a plot: one paints each element at once with a
 * QPainter, the other appends it to a list that can be queried later. The painter side works from
 * the device coordinates and ignores the world ones, while the recording side keeps values of both
 * kinds. Painting brackets its state changes with save and restore, so a pen, brush or font set
 * for one element does not leak into the next. Queries filter the list and return copies in call
 * order.
 */
#include "framework/windows/plot_output.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kest {

namespace {

// Qt's angles are sixteenths of a degree.
int SixteenthsOfDegree(long double radians)
{
    // A quarter turn, pi/2, is 90 degrees and so gives 1440. Rounding to nearest keeps a value
    // just under 1440 from being cut to 1439.
    return int(std::lround(radians * 180.0L / GeoPi * 16.0L));
}

} // namespace

QPen ToQPen(const TPlotPen &pen)
{
    // Code 0 and codes without a case below keep this solid style.
    Qt::PenStyle style = Qt::SolidLine;
    switch (pen.style) {
    case 1:
        style = Qt::DotLine;
        break;
    case 2:
        style = Qt::DashLine;
        break;
    case 3:
        style = Qt::DashDotLine;
        break;
    case 4:
        style = Qt::DashDotDotLine;
        break;
    case -1:
        style = Qt::NoPen;
        break;
    default:
        break;
    }
    // Negative widths are raised to 0, which Qt draws one pixel wide whatever the painter's scale.
    return QPen(pen.colour, std::max(pen.width, 0), style, Qt::SquareCap, Qt::MiterJoin);
}

// ---------------------------------------------------------------- the device output

void TPainterPlotOutput::line(QPoint d0, QPoint d1, const TPlotPen &pen)
{
    painter_.save();
    painter_.setPen(ToQPen(pen));
    painter_.drawLine(d0, d1);
    painter_.restore();
}

void TPainterPlotOutput::Segment(PlotPart, TRealPoint, TRealPoint, QPoint d0, QPoint d1, const TPlotPen &pen)
{
    line(d0, d1, pen);
}

void TPainterPlotOutput::Tick(PlotAxis, long double, QPoint d0, QPoint d1, const TPlotPen &pen)
{
    line(d0, d1, pen);
}

// The extra length goes only to the left and upper arms. With centre (100, 50), half sizes 4 and
// extra 2, the arms run from x 94 to 104 and from y 44 to 54.
void TPainterPlotOutput::GridCross(TRealPoint, QPoint c, int halfWidth, int halfHeight, int extra,
                                   const TPlotPen &pen)
{
    // The platform's line-to leaves the end pixel out: the inclusive ends are one short of "+ 1".
    line(QPoint(c.x() - halfWidth - extra, c.y()), QPoint(c.x() + halfWidth, c.y()), pen);
    line(QPoint(c.x(), c.y() - halfHeight - extra), QPoint(c.x(), c.y() + halfHeight), pen);
}

void TPainterPlotOutput::Circle(long double, const QRect &box, bool full, long double from, long double to,
                                const TPlotPen &pen)
{
    painter_.save();
    painter_.setPen(ToQPen(pen));
    // drawEllipse fills with the current brush, so one set by the caller would cover what lies
    // inside the circle.
    painter_.setBrush(Qt::NoBrush);
    // The box's right and bottom edges are exclusive, as the platform's ellipse boxes are.
    const QRect r(box.left(), box.top(), box.width() - 1, box.height() - 1);
    // drawArc takes a start and a span, not an end: an arc from pi/2 to pi has start 1440 and span
    // 1440. If the end angle is below the start, the span is negative and Qt draws clockwise.
    if (full)
        painter_.drawEllipse(r);
    else
        painter_.drawArc(r, SixteenthsOfDegree(from), SixteenthsOfDegree(to - from));
    painter_.restore();
}

void TPainterPlotOutput::Triangle(const std::array<TRealPoint, 3> &, const std::array<QPointF, 3> &device,
                                  bool filled, const TPlotPen &pen, const QColor &brush)
{
    painter_.save();
    painter_.setPen(ToQPen(pen));
    // The flag decides only about the inside; the outline follows the pen in both cases and
    // vanishes with pen code -1.
    painter_.setBrush(filled ? QBrush(brush) : QBrush(Qt::NoBrush));
    const QPolygonF polygon{device[0], device[1], device[2]};
    painter_.drawPolygon(polygon);
    painter_.restore();
}

void TPainterPlotOutput::Text(const TPlotText &text)
{
    painter_.save();
    painter_.setFont(text.font);
    // The fill has to precede the text, which it would otherwise hide, and it covers the whole
    // rectangle, also where the glyphs leave it empty.
    if (text.background) {
        painter_.setBackgroundMode(Qt::OpaqueMode);
        painter_.setBackground(*text.background);
        painter_.fillRect(text.rect, *text.background);
    } else {
        painter_.setBackgroundMode(Qt::TransparentMode);
    }
    painter_.setPen(text.colour);
    painter_.drawText(text.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text.text);
    painter_.restore();
}

// ---------------------------------------------------------------- the recording output

void TRecordingPlotOutput::Segment(PlotPart part, TRealPoint a, TRealPoint b, QPoint d0, QPoint d1,
                                   const TPlotPen &pen)
{
    calls.push_back({.kind = Kind::Segment, .part = part, .a = a, .b = b, .d0 = d0, .d1 = d1, .pen = pen});
}

void TRecordingPlotOutput::Tick(PlotAxis axis, long double at, QPoint d0, QPoint d1, const TPlotPen &pen)
{
    calls.push_back({.kind = Kind::Tick,
                     .part = PlotPart::Tick,
                     .axis = axis,
                     .a = axis == PlotAxis::X ? TRealPoint{at, 0} : TRealPoint{0, at},
                     .d0 = d0,
                     .d1 = d1,
                     .pen = pen});
}

void TRecordingPlotOutput::GridCross(TRealPoint node, QPoint centre, int halfWidth, int halfHeight, int extra,
                                     const TPlotPen &pen)
{
    // QRect built from two points includes both corners, so the box spans the pixels the painter
    // output covers: x 94 to 104 is a width of 11.
    calls.push_back({.kind = Kind::GridCross,
                     .a = node,
                     .d0 = centre,
                     .box = QRect(QPoint(centre.x() - halfWidth - extra, centre.y() - halfHeight - extra),
                                  QPoint(centre.x() + halfWidth, centre.y() + halfHeight)),
                     .pen = pen});
}

void TRecordingPlotOutput::Circle(long double radius, const QRect &box, bool full, long double from,
                                  long double to, const TPlotPen &pen)
{
    calls.push_back({.kind = Kind::Circle,
                     .box = box,
                     .flag = full,
                     .radius = radius,
                     .from = from,
                     .to = to,
                     .pen = pen});
}

void TRecordingPlotOutput::Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &device,
                                    bool filled, const TPlotPen &pen, const QColor &)
{
    // Two corners are kept, the device ones rounded to whole pixels; the third corner and the
    // brush colour are not recorded.
    calls.push_back({.kind = Kind::Triangle,
                     .a = world[0],
                     .b = world[1],
                     .d0 = device[0].toPoint(),
                     .d1 = device[1].toPoint(),
                     .flag = filled,
                     .pen = pen});
}

void TRecordingPlotOutput::Text(const TPlotText &text)
{
    // The raw text is stored, so texts() returns what a writer would put into a file, not the
    // font-mapped form. The colour travels in the pen, whose width and style keep their defaults.
    calls.push_back({.kind = Kind::Text,
                     .a = text.world,
                     .box = text.rect,
                     .pen = {.colour = text.colour},
                     .text = text.rawText,
                     .background = text.background});
}

void TRecordingPlotOutput::Comment(const QString &text)
{
    calls.push_back({.kind = Kind::Comment, .text = text});
}

void TRecordingPlotOutput::DotMode(bool on)
{
    calls.push_back({.kind = Kind::DotMode, .flag = on});
}

template <typename Keep>
std::vector<TRecordingPlotOutput::Call> TRecordingPlotOutput::select(Keep keep) const
{
    std::vector<Call> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), keep);
    return out;
}

std::vector<TRecordingPlotOutput::Call> TRecordingPlotOutput::of(Kind kind) const
{
    return select([kind](const Call &c) { return c.kind == kind; });
}

std::vector<TRecordingPlotOutput::Call> TRecordingPlotOutput::segments(PlotPart part) const
{
    // The kind test is needed because a record's part defaults to WorldLine: without it, asking
    // for WorldLine would also return circles, texts and other records.
    return select([part](const Call &c) { return c.kind == Kind::Segment && c.part == part; });
}

std::vector<QString> TRecordingPlotOutput::texts() const
{
    std::vector<QString> out;
    // The range-for keeps the temporary list returned by of() alive until the loop ends.
    for (const Call &c : of(Kind::Text))
        out.push_back(c.text);
    return out;
}

} // namespace kest
