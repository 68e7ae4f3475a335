#include "framework/windows/plot_output.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace kest {

namespace {

// Qt's angles are sixteenths of a degree.
int SixteenthsOfDegree(long double radians)
{
    return int(std::lround(radians * 180.0L / GeoPi * 16.0L));
}

} // namespace

QPen ToQPen(const TPlotPen &pen)
{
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
    painter_.setBrush(Qt::NoBrush);
    // The box's right and bottom edges are exclusive, as the platform's ellipse boxes are.
    const QRect r(box.left(), box.top(), box.width() - 1, box.height() - 1);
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
    painter_.setBrush(filled ? QBrush(brush) : QBrush(Qt::NoBrush));
    const QPolygonF polygon{device[0], device[1], device[2]};
    painter_.drawPolygon(polygon);
    painter_.restore();
}

void TPainterPlotOutput::Text(const TPlotText &text)
{
    painter_.save();
    painter_.setFont(text.font);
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
    Call c;
    c.kind = Kind::Segment;
    c.part = part;
    c.a = a;
    c.b = b;
    c.d0 = d0;
    c.d1 = d1;
    c.pen = pen;
    calls.push_back(c);
}

void TRecordingPlotOutput::Tick(PlotAxis axis, long double at, QPoint d0, QPoint d1, const TPlotPen &pen)
{
    Call c;
    c.kind = Kind::Tick;
    c.part = PlotPart::Tick;
    c.axis = axis;
    c.a = axis == PlotAxis::X ? TRealPoint{at, 0} : TRealPoint{0, at};
    c.d0 = d0;
    c.d1 = d1;
    c.pen = pen;
    calls.push_back(c);
}

void TRecordingPlotOutput::GridCross(TRealPoint node, QPoint centre, int halfWidth, int halfHeight, int extra,
                                     const TPlotPen &pen)
{
    Call c;
    c.kind = Kind::GridCross;
    c.a = node;
    c.d0 = centre;
    c.box = QRect(QPoint(centre.x() - halfWidth - extra, centre.y() - halfHeight - extra),
                  QPoint(centre.x() + halfWidth, centre.y() + halfHeight));
    c.pen = pen;
    calls.push_back(c);
}

void TRecordingPlotOutput::Circle(long double radius, const QRect &box, bool full, long double from,
                                  long double to, const TPlotPen &pen)
{
    Call c;
    c.kind = Kind::Circle;
    c.radius = radius;
    c.box = box;
    c.flag = full;
    c.from = from;
    c.to = to;
    c.pen = pen;
    calls.push_back(c);
}

void TRecordingPlotOutput::Triangle(const std::array<TRealPoint, 3> &world, const std::array<QPointF, 3> &device,
                                    bool filled, const TPlotPen &pen, const QColor &)
{
    Call c;
    c.kind = Kind::Triangle;
    c.a = world[0];
    c.b = world[1];
    c.d0 = device[0].toPoint();
    c.d1 = device[1].toPoint();
    c.flag = filled;
    c.pen = pen;
    calls.push_back(c);
}

void TRecordingPlotOutput::Text(const TPlotText &text)
{
    Call c;
    c.kind = Kind::Text;
    c.a = text.world;
    c.box = text.rect;
    c.text = text.rawText;
    c.pen.colour = text.colour;
    c.background = text.background;
    calls.push_back(c);
}

void TRecordingPlotOutput::Comment(const QString &text)
{
    Call c;
    c.kind = Kind::Comment;
    c.text = text;
    calls.push_back(c);
}

void TRecordingPlotOutput::DotMode(bool on)
{
    Call c;
    c.kind = Kind::DotMode;
    c.flag = on;
    calls.push_back(c);
}

std::vector<TRecordingPlotOutput::Call> TRecordingPlotOutput::of(Kind kind) const
{
    std::vector<Call> out;
    for (const Call &c : calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

std::vector<TRecordingPlotOutput::Call> TRecordingPlotOutput::segments(PlotPart part) const
{
    std::vector<Call> out;
    for (const Call &c : calls)
        if (c.kind == Kind::Segment && c.part == part)
            out.push_back(c);
    return out;
}

std::vector<QString> TRecordingPlotOutput::texts() const
{
    std::vector<QString> out;
    for (const Call &c : calls)
        if (c.kind == Kind::Text)
            out.push_back(c.text);
    return out;
}

} // namespace kest
