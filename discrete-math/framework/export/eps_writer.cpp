/*
 * Turns drawing calls in world or pixel coordinates into lines of PostScript text handed to a
 * sink. EPSPrologue has to run first, because it stores in the export settings the scales by which
 * later points are converted. Pixel variants go to world coordinates and then share the world
 * path: Map applies the export transformation, Point shifts and scales to page points, and the
 * operators are written as text. Colour, line width, dash and current path persist in the
 * PostScript interpreter between calls, so the stroking routines set what they need again. Where a
 * shape is both filled and outlined, gsave and grestore carry its path past the fill.
 */
#include "framework/export/eps_writer.h"

#include "framework/export/pictex_writer.h"
#include "framework/grid_layout.h"
#include "framework/plot_inputs.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace kest {

namespace {

// Width in points of a line of width 1; other widths are multiples of it, so width 3 gives 0.96.
constexpr long double BaseLineWidth = 0.32L;
constexpr int32_t DefaultDpi = 96;

// Values 3 and 3 give "[3 3] 0 setdash"; an empty list gives "[] 0 setdash", which is PostScript's
// solid line.
QString Dash(std::initializer_list<int> values)
{
    QStringList parts;
    for (const int v : values)
        parts << QString::number(v);
    return QLatin1Char('[') + parts.join(QLatin1Char(' ')) + QStringLiteral("] 0 setdash");
}

// A PostScript name from a face name: blanks become "-", and so does anything that would end the name
// or is no printable ASCII.
QString FaceName(const QString &face, bool italic)
{
    QString name;
    for (const QChar c : face) {
        const char16_t u = c.unicode();
        const bool delimiter = u <= 32 || u > 126 || QStringLiteral("()<>[]{}/%").contains(c);
        name += delimiter ? QLatin1Char('-') : c;
    }
    // The name follows a "/" in front of findfont, so it must not be empty.
    if (name.isEmpty())
        name = QStringLiteral("Times-Roman");
    if (italic)
        name += QStringLiteral("-Italic");
    return name;
}

} // namespace

TEPSPage EPSDashPatterns(int32_t clientWidth, int32_t clientHeight, int32_t dpi)
{
    TEPSPage page;
    page.pointsPerPixel = 72.0L / (dpi > 0 ? dpi : DefaultDpi);
    // The extent runs from the first pixel to the last, hence the minus one; the lower limit of 1
    // keeps the division in the next lines valid for an empty window.
    const long double w1 = std::max(clientWidth - 1, 1);
    page.width = w1 * page.pointsPerPixel;
    page.height = std::max(clientHeight - 1, 0) * page.width / w1;
    const auto n = [&page](long double factor) { return std::max(2, int(std::trunc(page.pointsPerPixel * factor))); };
    const int n1 = n(4.3L);
    const int n2 = n(7.8L);
    const int n3 = n(2.5L);
    const int n4 = n(3.7L);
    page.dashes = {Dash({}), Dash({n1, n1}), Dash({3 * n2, n2}), Dash({n3, 2 * n3, 3 * n3, 2 * n3}),
                   Dash({n4, n4, 3 * n4, n4, n4, n4})};
    return page;
}

// Changes the settings as well as returning the page: the frame count, the half height of the
// animation, the scales, and the opening and closing text. Point reads the count and the scales,
// so points mapped before this call would use old values.
TEPSPage EPSPrologue(TExportSettings &s, const ViewMapping &view, int32_t count, int32_t dpi, const QString &title,
                     const QString &date)
{
    s.frameCount[TExportSettings::EPS] = count;
    s.frameDigits = FrameNumberDigits(count);
    // Gives the animation area the aspect ratio of the view. This must come before V is chosen
    // below, which uses it when there is more than one frame.
    s.animationHalf.y = view.halfSize.y / view.halfSize.x * s.animationHalf.x;
    TEPSPage page = EPSDashPatterns(view.W, view.H, dpi);
    // The bounding box takes whole numbers. Rounding up before the scales are computed makes the
    // drawing fill exactly the box that is declared.
    page.width = std::ceil(page.width);
    page.height = std::ceil(page.height);
    const bool animated = count > 1;
    const long double H = animated ? s.animationHalf.x : view.halfSize.x;
    const long double V = animated ? s.animationHalf.y : view.halfSize.y;
    // The full extent is twice the half size, so it maps onto the page width: 600 points and a
    // half width of 4 give 600 * 0.5 / 4 = 75 points per world unit.
    s.epsScaleX = page.width * 0.5L / H;
    s.epsScaleY = page.height * 0.5L / V;
    const QStringList lines{
        QStringLiteral("%!PS-Adobe-3.0 EPSF-3.0"),
        QStringLiteral("%%BoundingBox: 0 0 ") + QString::number(qint64(page.width)) + QLatin1Char(' ') +
            QString::number(qint64(page.height)),
        QStringLiteral("%%Creator: (") + QString::fromLatin1(CommentText(s.creator)) + QLatin1Char(')'),
        QStringLiteral("%%Title: (") + QString::fromLatin1(CommentText(title)) + QLatin1Char(')'),
        QStringLiteral("%%CreationDate:(") + QString::fromLatin1(CommentText(date)) + QLatin1Char(')'),
        QStringLiteral("%%Pages: 1"),
        QStringLiteral("%%Page: 1 1"),
        FormatFixed(BaseLineWidth, 4, 2) + QStringLiteral(" setlinewidth"),
    };
    s.epsPrologue = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    s.epsEpilogue = QStringLiteral("%%EOF\r\n");
    return page;
}

// Components are scaled from 0..255 to 0..1 with three decimals, so 128 becomes 0.502. The
// separator is a blank for PostScript operands, or a comma on request.
QString EPSColour(ColorRef c, bool commas)
{
    const QChar sep = commas ? QLatin1Char(',') : QLatin1Char(' ');
    const auto part = [](int v) { return FormatFixed(v / 255.0L, 5, 3); };
    return part(RedOf(c)) + sep + part(GreenOf(c)) + sep + part(BlueOf(c));
}

TEPSWriter::TEPSWriter(TExportSink &sink, const ViewMapping &view, const TExportSettings &settings,
                       const TEPSPage &page, const TPalette &palette)
    : sink_(sink), view_(view), settings_(settings), page_(page), palette_(palette)
{
}

// Moves the lower left corner of the drawn area to the page origin and then scales. With several
// frames that area is centred on zero, so half its size is added; otherwise the left and bottom
// edges of the world window are subtracted.
TRealPoint TEPSWriter::Point(TRealPoint p) const
{
    if (settings_.frameCount[TExportSettings::EPS] > 1)
        return {(p.x + settings_.animationHalf.x) * settings_.epsScaleX,
                (p.y + settings_.animationHalf.y) * settings_.epsScaleY};
    return {(p.x - view_.worldWindow.a) * settings_.epsScaleX, (p.y - view_.worldWindow.c) * settings_.epsScaleY};
}

TRealPoint TEPSWriter::Map(TRealPoint world) const
{
    return Point(ExportPoint(view_, settings_, TExportSettings::EPS, world));
}

QString TEPSWriter::lineWidth(int width) const
{
    return FormatFixed(width * BaseLineWidth, 4, 2) + QStringLiteral(" setlinewidth");
}

// Written when either EPS or TeX output is active, and dropped otherwise.
void TEPSWriter::Comment(const QString &text)
{
    if (settings_.active[TExportSettings::EPS] || settings_.active[TExportSettings::TeX])
        sink_.Line(QStringLiteral("% ") + QString::fromLatin1(CommentText(text)));
}

// Leaves a current path without painting it, so the caller must follow with a stroke or a fill.
// Closing is done by a line back to the first point, not by closepath. An empty list writes
// nothing, and the previous path then stays current.
void TEPSWriter::Path(std::span<const TRealPoint> points, bool close)
{
    if (points.empty())
        return;
    sink_.Line(QStringLiteral("newpath"));
    for (std::size_t i = 0; i < points.size(); ++i)
        sink_.Line(xy(Map(points[i])) + (i == 0 ? QStringLiteral(" moveto") : QStringLiteral(" lineto")));
    if (close)
        sink_.Line(xy(Map(points[0])) + QStringLiteral(" lineto"));
}

void TEPSWriter::stroke(ColorRef colour, int width)
{
    sink_.Line(EPSColour(colour) + QStringLiteral(" setrgbcolor"));
    sink_.Line(lineWidth(width));
    // Resets to solid, since a dash pattern set by an earlier Segment would otherwise still apply.
    sink_.Line(page_.dashes[0]);
    sink_.Line(QStringLiteral("stroke"));
}

// The fill operator consumes the current path. A caller that also wants an outline must write
// gsave before this.
void TEPSWriter::fillPath(ColorRef colour)
{
    sink_.Line(EPSColour(colour) + QStringLiteral(" setrgbcolor"));
    sink_.Line(QStringLiteral("fill"));
}

// Second half of a fill with outline: grestore brings back the path saved by the caller's gsave,
// along with the older colour, width and dash, which is why these are set after it. It must not be
// called without that gsave.
void TEPSWriter::outline(ColorRef colour, int width)
{
    sink_.Line(QStringLiteral("grestore"));
    sink_.Line(page_.dashes[0]);
    sink_.Line(EPSColour(colour) + QStringLiteral(" setrgbcolor"));
    sink_.Line(lineWidth(width));
    sink_.Line(QStringLiteral("stroke"));
}

void TEPSWriter::PolylineStroke(std::span<const TRealPoint> points, ColorRef colour, int width)
{
    if (points.size() < 2)
        return;
    Path(points, false);
    stroke(colour, width);
}

// The pen packs a palette index in the low 16 bits and a width in the high 16; below 65536 the
// width counts as 1. Pen 0x30005 is palette entry 5 at width 3.
void TEPSWriter::Line(TRealPoint p0, TRealPoint p1, uint32_t pen, int style)
{
    const int width = pen < 65536 ? 1 : int(pen >> 16);
    Segment(p0, p1, PaletteColor(palette_, int(pen & 0xFFFF)), width, style);
}

void TEPSWriter::PixelLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pen, int style)
{
    Line(view_.PixelToWorld(x0, y0), view_.PixelToWorld(x1, y1), pen, style);
}

void TEPSWriter::Segment(TRealPoint p0, TRealPoint p1, ColorRef colour, int width, int style)
{
    // Only the five patterns have an index, so any other style draws nothing.
    if (style < 0 || style > 4)
        return;
    sink_.Line(EPSColour(colour) + QStringLiteral(" setrgbcolor"));
    sink_.Line(lineWidth(width));
    sink_.Line(page_.dashes[std::size_t(style)]);
    sink_.Line(QStringLiteral("newpath"));
    sink_.Line(xy(Map(p0)) + QStringLiteral(" moveto"));
    sink_.Line(xy(Map(p1)) + QStringLiteral(" lineto"));
    sink_.Line(QStringLiteral("stroke"));
}

void TEPSWriter::Polygon(std::span<const TRealPoint> points, bool noFill, ColorRef fill, int width, ColorRef strokeColour,
                         bool hatch)
{
    // A negative width means no outline; with no fill either, there is nothing to draw.
    if ((noFill && width < 0) || points.empty())
        return;
    if (width == 0)
        width = 1;
    Path(points, true);
    sink_.Line(QStringLiteral("gsave"));
    if (!noFill && !hatch) {
        fillPath(fill);
    } else if (!noFill) {
        // Each hatch dot starts a new path and so discards the polygon's; the gsave above keeps a
        // copy for the outline.
        HatchPolygon(points, fill);
    }
    if (width >= 1)
        outline(strokeColour, width);
}

// The corners may come in any order. They are mapped to the page first and sorted there, where y
// grows upwards and the top is the larger value. The path starts on the right edge below the top
// corner and runs counterclockwise, the direction in which arc draws.
void TEPSWriter::Rect(TRealPoint c0, TRealPoint c1, bool noFill, ColorRef fill, int width, ColorRef strokeColour,
                      long double radius, bool hatch)
{
    if (noFill && width < 0)
        return;
    const TRealPoint a = Map(c0);
    const TRealPoint b = Map(c1);
    const long double right = std::max(a.x, b.x);
    const long double left = std::min(a.x, b.x);
    const long double top = std::max(a.y, b.y);
    const long double bottom = std::min(a.y, b.y);
    const bool rounded = radius > Tolerance;
    // The radius is scaled by the horizontal factor alone. For square corners R is 0, the arcs are
    // left out, and the lineto targets fall exactly on the four corners.
    const long double R = rounded ? radius * settings_.epsScaleX : 0;
    const auto arc = [&](long double x, long double y, const char *angles) {
        if (rounded)
            sink_.Line(num(x) + QLatin1Char(' ') + num(y) + QLatin1Char(' ') + num(R) + QLatin1String(angles));
    };
    sink_.Line(QStringLiteral("newpath"));
    sink_.Line(xy({right, top - R}) + QStringLiteral(" moveto"));
    arc(right - R, top - R, " 0 90 arc");
    sink_.Line(xy({left + R, top}) + QStringLiteral(" lineto"));
    arc(left + R, top - R, " 90 180 arc");
    sink_.Line(xy({left, bottom + R}) + QStringLiteral(" lineto"));
    arc(left + R, bottom + R, " 180 270 arc");
    sink_.Line(xy({right - R, bottom}) + QStringLiteral(" lineto"));
    arc(right - R, bottom + R, " 270 360 arc");
    sink_.Line(xy({right, top - R}) + QStringLiteral(" lineto"));
    sink_.Line(QStringLiteral("gsave"));
    if (width == 0)
        width = 1;
    if (!noFill && !hatch) {
        fillPath(fill);
    } else if (!noFill) {
        // Takes the world corners, not the mapped ones, because every dot goes through Map itself.
        hatchRect(c0, c1, fill);
    }
    if (width >= 1)
        outline(strokeColour, width);
}

void TEPSWriter::PixelRect(int32_t x, int32_t y, int32_t w, int32_t h, bool noFill, ColorRef fill, int width,
                           ColorRef strokeColour, long double radius, bool hatch)
{
    Rect(view_.PixelToWorld(x, y), view_.PixelToWorld(x + w, y + h), noFill, fill, width, strokeColour, radius, hatch);
}

// The newpath matters: with a current point, arc would first draw a line from it to the circle's
// start.
void TEPSWriter::circlePath(TRealPoint centre, long double radius)
{
    sink_.Line(QStringLiteral("newpath"));
    sink_.Line(xy(Map(centre)) + QLatin1Char(' ') + num(radius * settings_.epsScaleX) + QStringLiteral(" 0 360 arc"));
}

// One hatch dot, with a radius of 0.4 screen pixels in world units. It replaces the current path.
void TEPSWriter::dot(TRealPoint centre, ColorRef colour)
{
    Comment(QStringLiteral("begin circle fill"));
    circlePath(centre, 0.4L * view_.worldPerPixel.x);
    fillPath(colour);
}

// Dot hatching covers the grid positions base + (k + 0.5) step that lie in [low, high] and in the world
// window (dots outside it would never show, and a zoomed view would ask for millions of them).
std::vector<long double> TEPSWriter::hatchPositions(long double base, long double low, long double high, bool x) const
{
    const long double step = 2.6L * view_.worldPerPixel.x;
    std::vector<long double> out;
    // Written as a negation so that a NaN step is rejected along with zero and negative ones,
    // which would keep the loop below from ending.
    if (!(step > 0))
        return out;
    const TRealBox &w = view_.worldWindow;
    low = std::max(low, x ? w.a : w.c);
    high = std::min(high, x ? w.b : w.d);
    if (!(low <= high))
        return out;
    // The smallest k whose position is not below low. With base 0, step 2.6 and the range 0 to 10,
    // k starts at 0 and the positions are 1.3, 3.9, 6.5 and 9.1. Counting from base and not from
    // the clipped low keeps the dots in place relative to the shape when the window cuts it.
    const long double first = std::ceil((low - base) / step - 0.5L);
    for (long double k = first;; k += 1) {
        const long double v = base + (k + 0.5L) * step;
        if (v > high)
            break;
        out.push_back(v);
    }
    return out;
}

void TEPSWriter::hatchCircle(TRealPoint centre, long double d, ColorRef colour)
{
    const long double u = view_.worldPerPixel.x;
    // The radius must exceed that of a dot. Without this test the difference would be negative,
    // and squaring it would give a positive limit.
    if (d <= 0.4L * u)
        return;
    // A dot is kept only if it lies wholly inside, so its centre must be nearer than d minus the
    // dot's radius. With u = 1 and d = 3 the limit is 2.6 squared, 6.76; the candidates lie at
    // -1.3 and 1.3 on each axis, and all four have a squared distance of 3.38.
    const long double limit = (d - 0.4L * u) * (d - 0.4L * u);
    const std::vector<long double> ys = hatchPositions(centre.y, centre.y - d, centre.y + d, false);
    for (const long double x : hatchPositions(centre.x, centre.x - d, centre.x + d, true))
        for (const long double y : ys) {
            const long double a = x - centre.x;
            const long double b = y - centre.y;
            if (a * a + b * b < limit)
                dot({x, y}, colour);
        }
}

void TEPSWriter::hatchRect(TRealPoint c0, TRealPoint c1, ColorRef colour)
{
    const long double step = 2.6L * view_.worldPerPixel.x;
    const long double x0 = std::min(c0.x, c1.x);
    const long double x1 = std::max(c0.x, c1.x);
    const long double y0 = std::min(c0.y, c1.y);
    const long double y1 = std::max(c0.y, c1.y);
    // The first dot lies half a step in from the low edge, and ending half a step early keeps the
    // same margin at the high edge. With a side of 10 and a step of 2.6 the end is 8.7, so the dot
    // at 9.1 is dropped.
    const std::vector<long double> ys = hatchPositions(y0, y0, y1 - step / 2, false);
    for (const long double x : hatchPositions(x0, x0, x1 - step / 2, true))
        for (const long double y : ys)
            dot({x, y}, colour);
}

// Lays the dot grid over the bounding box and keeps the dots whose centres are inside the polygon.
void TEPSWriter::HatchPolygon(std::span<const TRealPoint> points, ColorRef colour)
{
    if (points.size() < 3)
        return;
    TRealPoint lo = points[0];
    TRealPoint hi = points[0];
    for (const TRealPoint &p : points)
        ExtendBoundingBox(lo, p, hi);
    // Even-odd test: each edge crossed by a ray to the right of q flips the result. Starting j at
    // the last point includes the closing edge.
    const auto inside = [&points](TRealPoint q) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const TRealPoint &a = points[i];
            const TRealPoint &b = points[j];
            // The first comparison holds only when the ends lie on different sides of q.y, so b.y
            // - a.y can't be zero in the division. Counting a point at exactly q.y as below makes
            // a shared corner count consistently for both its edges.
            if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    };
    const std::vector<long double> ys = hatchPositions(lo.y, lo.y, hi.y, false);
    for (const long double x : hatchPositions(lo.x, lo.x, hi.x, true))
        for (const long double y : ys)
            if (inside({x, y}))
                dot({x, y}, colour);
}

// A negative palette index switches off the fill or the outline. With both present the path is
// saved around the fill, since solid filling and hatch dots alike destroy it.
void TEPSWriter::Circle(TRealPoint centre, long double radius, int width, int fillIndex, int strokeIndex, bool hatch)
{
    if (fillIndex < 0 && strokeIndex < 0)
        return;
    if (fillIndex < 0) {
        circlePath(centre, radius);
        sink_.Line(lineWidth(width));
        sink_.Line(page_.dashes[0]);
        sink_.Line(EPSColour(PaletteColor(palette_, strokeIndex)) + QStringLiteral(" setrgbcolor"));
        sink_.Line(QStringLiteral("stroke"));
        return;
    }
    const ColorRef fill = PaletteColor(palette_, fillIndex);
    Comment(QStringLiteral("begin circle fill"));
    circlePath(centre, radius);
    const bool both = strokeIndex >= 0;
    if (both)
        sink_.Line(QStringLiteral("gsave"));
    if (hatch) {
        hatchCircle(centre, radius, fill);
    } else {
        fillPath(fill);
    }
    if (!both)
        return;
    sink_.Line(QStringLiteral("grestore"));
    sink_.Line(lineWidth(width));
    sink_.Line(page_.dashes[0]);
    sink_.Line(EPSColour(PaletteColor(palette_, strokeIndex)) + QStringLiteral(" setrgbcolor"));
    sink_.Line(QStringLiteral("stroke"));
}

void TEPSWriter::PixelCircle(int32_t x, int32_t y, int32_t r, int width, int fillIndex, int strokeIndex, bool hatch)
{
    // The difference of two converted positions cancels the window's offset and leaves the length
    // of r pixels in world units.
    const long double radius = view_.PixelToWorldX(x + r) - view_.PixelToWorldX(x);
    Circle(view_.PixelToWorld(x, y), radius, width, fillIndex, strokeIndex, hatch);
}

void TEPSWriter::Text(const TTextLayout &l, const QString &text, ColorRef colour, const TTextFont &font,
                      std::optional<ColorRef> background)
{
    // The background is drawn first so that the text lies on top. Its corners go round the text
    // box along the two edge vectors, which also fits rotated text.
    if (background) {
        const std::array<TRealPoint, 4> box{
            PixelToWorld(l.corner.x, l.corner.y),
            PixelToWorld(l.corner.x + l.along.x, l.corner.y + l.along.y),
            PixelToWorld(l.corner.x + l.along.x + l.up.x, l.corner.y + l.along.y + l.up.y),
            PixelToWorld(l.corner.x + l.up.x, l.corner.y + l.up.y)};
        Polygon(box, false, *background, 1, *background, false);
    }
    const TRealPoint at = Map(PixelToWorld(l.baseline.x, l.baseline.y));
    const int e = font.escapement;
    sink_.Line(QLatin1Char('/') + FaceName(font.face, font.italic) + QStringLiteral(" findfont"));
    sink_.Line(QString::number(font.pointSize) + QStringLiteral(" scalefont setfont"));
    sink_.Line(xy(at) + QStringLiteral(" moveto"));
    // The escapement is in tenths of a degree, cut to whole degrees: 905 gives 90. Rotating after
    // moveto leaves the current point where it is, so the text turns about the start of its
    // baseline.
    if (e != 0)
        sink_.Line(QString::number(e / 10) + QStringLiteral(" rotate"));
    sink_.Line(EPSColour(colour) + QStringLiteral(" setrgbcolor"));
    sink_.Line(QLatin1Char('(') + QString::fromLatin1(PostScriptString(text)) + QStringLiteral(") show"));
    // Turns the axes back, or all later coordinates would be rotated too. Integer division
    // truncates towards zero, so -905 / 10 is -90 and cancels the first rotation exactly.
    if (e != 0)
        sink_.Line(QString::number(-e / 10) + QStringLiteral(" rotate"));
}

// ---------------------------------------------------------------- routines of the topics

void TEPSWriter::PatternPath(std::span<const TRealPoint> points, const QString &moves)
{
    sink_.Line(QStringLiteral("newpath"));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool move = i == 0 || (qsizetype(i) < moves.size() && moves[qsizetype(i)] == QLatin1Char('M'));
        sink_.Line(xy(Map(points[i])) + (move ? QStringLiteral(" moveto") : QStringLiteral(" lineto")));
    }
}

void TEPSWriter::PatternStroke(std::span<const TRealPoint> points, const QString &moves, ColorRef colour, int width)
{
    if (points.empty())
        return;
    PatternPath(points, moves);
    stroke(colour, width);
}

void TEPSWriter::PatternPolyline(std::span<const TRealPoint> points, const QString &pattern, int mode,
                                 ColorRef colour, int width)
{
    // Each index names the first point of a segment and needs a point after it. Segments are
    // stroked one by one, so they are not joined at shared points.
    for (const std::size_t i : PatternSegments(pattern, points.size(), mode))
        PolylineStroke(points.subspan(i, 2), colour, width);
}

// The angles are in degrees, and the arc runs counterclockwise from the first to the second.
void TEPSWriter::Arc(TRealPoint centre, long double radius, long double from, long double to, ColorRef colour,
                     int width)
{
    sink_.Line(QStringLiteral("newpath"));
    sink_.Line(xy(Map(centre)) + QLatin1Char(' ') + num(radius * settings_.epsScaleX) + QLatin1Char(' ') + num(from) +
               QLatin1Char(' ') + num(to) + QStringLiteral(" arc"));
    stroke(colour, width);
}

void TEPSWriter::Disc(TRealPoint centre, long double radius, std::optional<ColorRef> fill, ColorRef strokeColour,
                      int width)
{
    circlePath(centre, radius);
    sink_.Line(QStringLiteral("gsave"));
    // Without a fill colour the disc is painted white, not left open, so it hides what was drawn
    // beneath it.
    sink_.Line(fill ? EPSColour(*fill) + QStringLiteral(" setrgbcolor") : QStringLiteral("1.0 setgray"));
    sink_.Line(QStringLiteral("fill"));
    sink_.Line(QStringLiteral("grestore"));
    stroke(strokeColour, width);
}

// The symbol is laid out in whole pixels around the converted position, and its parts are then
// taken back to world coordinates. Bodies are drawn without a fill.
void TEPSWriter::Marker(int shape, TRealPoint at, int32_t size, ColorRef colour, int width)
{
    int32_t x = 0;
    int32_t y = 0;
    view_.WorldToPixel(at, x, y);
    const TSymbolShape s = PointSymbolShape(shape, x, y, size, 1);
    const auto world = [this](int32_t px, int32_t py) { return view_.PixelToWorld(px, py); };
    switch (s.body) {
    case TSymbolShape::Body::Rectangle:
        // The right and bottom of the box are exclusive, so the last pixel inside is one less: 10
        // to 17 is drawn from 10 to 16.
        Rect(world(s.box.left, s.box.top), world(s.box.right - 1, s.box.bottom - 1), true, colour, width, colour, 0,
             false);
        break;
    case TSymbolShape::Body::Ellipse: {
        const long double r = (view_.PixelToWorldX(s.box.right) - view_.PixelToWorldX(s.box.left)) / 2;
        circlePath(at, r);
        stroke(colour, width);
        break;
    }
    case TSymbolShape::Body::Polygon: {
        std::vector<TRealPoint> corners;
        for (const auto &c : s.polygon)
            corners.push_back(world(c[0], c[1]));
        Polygon(corners, true, colour, width, colour, false);
        break;
    }
    case TSymbolShape::Body::None:
        break;
    }
    if (s.outline)
        Rect(world(s.outline->left, s.outline->top), world(s.outline->right - 1, s.outline->bottom - 1), true, colour,
             width, colour, 0, false);
    std::vector<TRealPoint> strokes;
    QString moves;
    for (const TPixelSegment &seg : s.strokes) {
        strokes.push_back(world(seg.x0, seg.y0));
        strokes.push_back(world(seg.x1, seg.y1));
        // Each segment adds two points, and its "ML" lifts the pen between segments: two segments
        // give "MLML" in a single path. With no segments, PatternStroke writes nothing.
        moves += QStringLiteral("ML");
    }
    PatternStroke(strokes, moves, colour, width);
}

} // namespace kest
