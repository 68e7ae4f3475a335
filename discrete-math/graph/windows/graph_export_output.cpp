/*
 * Routes a graph's icons, label backgrounds and PiCTeX elements to the writer that the plot window
 * has open. The constructor settles the format once, TeX before EPS and SVG as the fallback, while
 * the drawing methods ask the window for the writer at each call. A null writer turns a call into
 * a no-op, so a TeX call during an EPS or SVG export draws nothing.
 */
#include "graph/windows/graph_export_output.h"

#include <cmath>

namespace kest {

namespace {

// The dots of a dotted PiCTeX edge, in points.
constexpr int TeXDotSize = 2;

} // namespace

TGraphExportOutput::TGraphExportOutput(TTORWing &window)
    : window_(window),
      format_(window.TeXWriter()   ? GraphOutputFormat::TeX
              : window.EPSWriter() ? GraphOutputFormat::EPS
                                   : GraphOutputFormat::SVG)
{
}

void TGraphExportOutput::Icon(IconShape shape, TRealPoint world, QPoint c, int r, const TPlotPen &pen,
                              std::optional<QColor> fill)
{
    const ColorRef stroke = FromQColor(pen.colour);
    // An icon without a fill still needs an inside colour for the SVG circle, which gets the
    // window's background; the EPS disc gets no colour at all.
    const ColorRef inside = fill ? FromQColor(*fill) : FromQColor(window_.backgroundColor());
    if (TEPSWriter *eps = window_.EPSWriter()) {
        // The disc is placed in world units, so its pixel radius is scaled; the square stays in
        // pixels: c (50, 40) and r 3 give a corner at (47, 37) and sides of 6.
        if (shape == IconShape::Circle)
            eps->Disc(world, r * window_.view.worldPerPixel.x,
                      fill ? std::optional<ColorRef>(inside) : std::nullopt, stroke, pen.width);
        else
            eps->PixelRect(c.x() - r, c.y() - r, 2 * r, 2 * r, !fill, inside, pen.width, stroke, 0, false);
    } else if (TSVGWriter *svg = window_.SVGWriter()) {
        if (shape == IconShape::Circle)
            svg->Ellipse(c.x(), c.y(), r, inside, stroke);
        else
            svg->Rect(c.x() - r, c.y() - r, 2 * r, 2 * r, !fill, inside, pen.width, stroke, 0, 0, 0);
    }
}

void TGraphExportOutput::LabelBox(const QRect &rect, const QColor &colour)
{
    const ColorRef c = FromQColor(colour);
    if (TEPSWriter *eps = window_.EPSWriter())
        eps->PixelRect(rect.x(), rect.y(), rect.width(), rect.height(), false, c, 1, c, 0, false);
    else if (TSVGWriter *svg = window_.SVGWriter())
        svg->Rect(rect.x(), rect.y(), rect.width(), rect.height(), false, c, 1, c, 0, 0, 0);
}

void TGraphExportOutput::TeXPointMark(bool open, int size, const QString &coordinates)
{
    if (TPicTeXWriter *tex = window_.TeXWriter())
        tex->BodyLine(TPicTeXWriter::PointMark(size, open) + coordinates);
}

void TGraphExportOutput::TeXFilledSquare(TRealPoint centre, long double halfSide)
{
    // The square's half side is the icon's: the graph sets it before each square.
    window_.exportSettings.squareHalfSide = halfSide;
    if (TPicTeXWriter *tex = window_.TeXWriter())
        tex->FilledSquare(centre);
}

void TGraphExportOutput::TeXLine(TRealPoint a, TRealPoint b, bool dotted)
{
    if (TPicTeXWriter *tex = window_.TeXWriter())
        tex->Line(a, b, dotted ? TeXDotSize : 0);
}

void TGraphExportOutput::TeXRule(TRealPoint a, TRealPoint b)
{
    if (TPicTeXWriter *tex = window_.TeXWriter())
        tex->PutRule(a, b, true);
}

void TGraphExportOutput::TeXArrow(const std::array<TRealPoint, 3> &head, bool filled)
{
    TPicTeXWriter *tex = window_.TeXWriter();
    if (!tex)
        return;
    // head[0] is the tip. With (4, 0), (0, 1) and (0, -1) the base middle is (0, 0), the direction
    // (4, 0) and the length 4.
    const TRealPoint base{(head[1].x + head[2].x) / 2, (head[1].y + head[2].y) / 2};
    const TRealPoint direction{head[0].x - base.x, head[0].y - base.y};
    const long double length = std::hypot(direction.x, direction.y);
    // A tip on the base middle has no direction, so no arrow is written.
    if (length > 0)
        tex->Arrow(direction, head[0], length, filled);
}

void TGraphExportOutput::TeXPlotSymbol(int size)
{
    if (TPicTeXWriter *tex = window_.TeXWriter())
        tex->SetPlotSymbol(size);
}

void TGraphExportOutput::TeXBodyLine(const QString &line)
{
    if (TPicTeXWriter *tex = window_.TeXWriter())
        tex->BodyLine(line);
}

} // namespace kest
