/*
 * Turns world-space shapes into PiCTeX commands and appends them to the sink. Where a shape is
 * tested or clipped against the view, this is done on world points, before Map converts them to
 * picture coordinates. Prologue and Epilogue bracket a picture and must agree on whether a box
 * brace is open. Curves collect in a buffer between PlotBegin and PlotEnd; filled areas are
 * clipped, split into a lower and an upper chain and written as \vshade or \hshade lists. Line
 * style and rule thickness persist in the TeX run, so Line and FilledSquare set them back after
 * use.
 */
#include "framework/export/pictex_writer.h"

#include "framework/axis_arithmetic.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace kest {

namespace {

// Vertices whose x differ by less than this count as standing on one vertical edge.
constexpr long double ShadeTolerance = 1e-13L;
// Shade nodes closer than this, in mapped units, end one shade command and start the next.
constexpr long double BreakDistance = 0.0001L;
constexpr std::array<int16_t, 23> DensityTable{5, 1, 7, 8, 14, 17, 11, 9, 19, 4, 6, 18,
                                               3, 11, 12, 22, 2, 13, 15, 20, 21, 23, 16};
// Counted in characters. PlotPoint flushes 100 characters earlier, which leaves room for one more
// coordinate line.
constexpr int PlotBufferLimit = 64000;

QString Fixed(long double v, int width, int decimals)
{
    return FormatFixed(v, width, decimals);
}

} // namespace

TRealPoint ExportPoint(const ViewMapping &view, const TExportSettings &settings, TExportSettings::Format format,
                       TRealPoint p)
{
    if (!settings.active[format] || settings.frameCount[format] < 2)
        return p;
    return {(p.x - view.viewCentre.x) * settings.frameScale, (p.y - view.viewCentre.y) * settings.frameScale};
}

// Gives one entry per character: successive "0" characters alternate between 0 and 1, and any
// other character yields -1 and restarts the alternation. "11000" becomes -1, -1, 0, 1, 0.
std::vector<int> PatternRuns(const QString &pattern)
{
    std::vector<int> runs;
    int next = 0;
    for (const QChar c : pattern) {
        if (c != QLatin1Char('0')) {
            runs.push_back(-1);
            next = 0;
        } else {
            runs.push_back(next);
            next = 1 - next;
        }
    }
    return runs;
}

// Returns the start index of each segment to draw. Mode 0 takes all of them, other modes take
// pairs of -1, and mode 1 adds the steps from 0 to 1. For "11000" and five points, mode 1 gives 0
// and 2. The shorter of pattern and point list sets the limit, so index + 1 is valid in both.
std::vector<std::size_t> PatternSegments(const QString &pattern, std::size_t points, int mode)
{
    const std::vector<int> runs = PatternRuns(pattern);
    const std::size_t n = std::min(points, runs.size());
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const int a = runs[i];
        const int b = runs[i + 1];
        if (mode == 0 || (a == -1 && b == -1) || (mode == 1 && a == 0 && b == 1))
            out.push_back(i);
    }
    return out;
}

TPicTeXWriter::TPicTeXWriter(TExportSink &sink, const ViewMapping &view, const TExportSettings &settings,
                             int decimals, bool frameOption)
    : sink_(sink), view_(view), settings_(settings), decimals_(std::clamp(decimals, 0, 18)), frameOption_(frameOption)
{
}

// Returns the opening text instead of writing it, and takes all it needs as arguments. The corners
// and units it chooses fix the size of the finished picture.
QString TPicTeXWriter::Prologue(const ViewMapping &view, const TExportSettings &settings, int box, int decimals)
{
    const auto coord = [decimals](long double v) { return FormatFixed(v, decimals + 2, decimals); };
    const bool animated = settings.frameCount[TExportSettings::TeX] > 1;
    const long double H = animated ? settings.animationHalf.x : view.halfSize.x;
    const long double V = animated ? settings.animationHalf.y : view.halfSize.y;
    const long double width = settings.texWidthCm;
    QStringList lines;
    // Frames of an animation get no font or input lines whatever texKind says; their text begins
    // at \beginpicture.
    if (!animated) {
        switch (settings.texKind) {
        case 0:
            // Opens a brace that Epilogue has to close under the same condition.
            lines << QStringLiteral("\\font\\fiverm = cmr5")
                  << QStringLiteral("\\setbox") + QString::number(box) + QStringLiteral("=\\vbox{");
            break;
        case 1:
            // Without pictex itself between them the picture commands stay undefined.
            lines << QStringLiteral("\\font\\fiverm = cmr5") << QStringLiteral("\\input prepictex")
                  << QStringLiteral("\\input pictex")
                  << QStringLiteral("\\input postpictex");
            break;
        case 2:
            lines << QStringLiteral("\\input pictex");
            break;
        default:
            break;
        }
    }
    lines << QStringLiteral("\\beginpicture");
    // Centimetres per world unit: the full width 2H is to span texWidthCm, so width 8 and H = 4
    // give 1 cm.
    const long double xUnit = width * 0.5L / H;
    // The picture height is the width times the pixel ratio H / W. A client area of 400 by 300
    // with width 8 is 6 cm high, so V = 3 gives 1 cm per unit. The max guards against a division
    // by zero for a window without width.
    const long double yUnit = view.H * 0.5L * width / (std::max(view.W, 1) * V);
    lines << QStringLiteral("\\setcoordinatesystem units <") + coord(xUnit) + QStringLiteral("cm,") + coord(yUnit) +
                 QStringLiteral("cm>");
    std::array<TRealPoint, 4> corners;
    // Frame corners are centred on the origin because ExportPoint moves the view centre there.
    if (animated) {
        const long double h = settings.animationHalf.x;
        const long double v = settings.animationHalf.y;
        corners = {TRealPoint{-h, -v}, TRealPoint{h, -v}, TRealPoint{h, v}, TRealPoint{-h, v}};
    } else {
        const TRealBox &w = view.worldWindow;
        corners = {TRealPoint{w.a, w.c}, TRealPoint{w.a, w.d}, TRealPoint{w.b, w.c}, TRealPoint{w.b, w.d}};
    }
    // Invisible marks at the corners hold the picture at full size even where nothing is drawn,
    // which also keeps all frames equally large.
    for (const TRealPoint &c : corners)
        lines << QStringLiteral("\\put {\\phantom{.}} at ") + coord(c.x) + QLatin1Char(' ') + coord(c.y);
    lines << QStringLiteral("\\setlinear") << QStringLiteral("\\setshadesymbol <z,z,z,z> ({\\fiverm .})");
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void TPicTeXWriter::Epilogue()
{
    // The brace belongs to the \vbox that Prologue opens for kind 0 without animation; change both
    // conditions together.
    const bool brace = settings_.texKind == 0 && !animated();
    sink_.Line(brace ? QStringLiteral("\\endpicture}") : QStringLiteral("\\endpicture"));
}

// With inView set, a rule is dropped whole as soon as one end lies outside; it is not cut.
// \putrule draws only horizontal and vertical lines, so callers must pass such a pair.
void TPicTeXWriter::PutRule(TRealPoint p0, TRealPoint p1, bool inView)
{
    if (inView && !(view_.IsInView(p0) && view_.IsInView(p1)))
        return;
    sink_.Line(QStringLiteral("\\putrule from ") + xy(Map(p0)) + QStringLiteral(" to ") + xy(Map(p1)));
}

void TPicTeXWriter::Line(TRealPoint p0, TRealPoint p1, int dotSize)
{
    // Skips segments too short to show: with 0.01 world units per pixel, anything whose |dx| +
    // |dy| is below 0.002.
    if (view_.worldPerPixel.x > 5 * (std::fabs(p1.x - p0.x) + std::fabs(p1.y - p0.y)))
        return;
    const bool rule = std::fabs(p0.x - p1.x) < Epsilon || std::fabs(p0.y - p1.y) < Epsilon;
    // A "\plot" reaching far outside the picture would enlarge it, or overflow TeX's dimensions.
    if (!rule) {
        const TRealBox &w = view_.worldWindow;
        if (!ViewMapping::ClipSegmentToBox(w.a, w.b, w.c, w.d, p0, p1, false))
            return;
    }
    // Comes after the clipping exit, so \setdots is not left without its \setsolid. A dotted line
    // ends in solid style, whatever style was set before the call.
    if (dotSize > 0)
        sink_.Line(QStringLiteral("\\setdots <") + QString::number(dotSize) + QStringLiteral("pt>"));
    if (rule)
        PutRule(p0, p1, true);
    else
        sink_.Line(QStringLiteral("\\plot ") + xy(Map(p0)) + QLatin1Char(' ') + xy(Map(p1)) + QStringLiteral(" /"));
    if (dotSize > 0)
        sink_.Line(QStringLiteral("\\setsolid"));
}

void TPicTeXWriter::PixelRectOutline(int32_t x, int32_t y, int32_t w, int32_t h)
{
    const std::array<TRealPoint, 4> c{view_.PixelToWorld(x, y), view_.PixelToWorld(x + w, y),
                                      view_.PixelToWorld(x + w, y + h), view_.PixelToWorld(x, y + h)};
    // The modulo joins the last corner to the first. Each side is tested on its own, so a
    // rectangle partly out of view loses only the sides that reach outside.
    for (std::size_t i = 0; i < c.size(); ++i)
        PutRule(c[i], c[(i + 1) % c.size()], true);
}

void TPicTeXWriter::FrameOutline()
{
    if (!frameOption_)
        return;
    // Left side top to bottom, bottom left to right, right bottom to top, top right to left.
    if (animated()) {
        const long double h = settings_.animationHalf.x;
        const long double v = settings_.animationHalf.y;
        const std::array<TRealPoint, 4> c{TRealPoint{-h, v}, TRealPoint{-h, -v}, TRealPoint{h, -v}, TRealPoint{h, v}};
        // These corners are already in picture units around the origin, as in Prologue, so they
        // are written without Map.
        for (std::size_t i = 0; i < c.size(); ++i)
            sink_.Line(QStringLiteral("\\putrule from ") + xy(c[i]) + QStringLiteral(" to ") + xy(c[(i + 1) % 4]));
        return;
    }
    const TRealBox &w = view_.worldWindow;
    const std::array<TRealPoint, 4> c{TRealPoint{w.a, w.d}, TRealPoint{w.a, w.c}, TRealPoint{w.b, w.c},
                                      TRealPoint{w.b, w.d}};
    // The sides lie on the edge of the window itself, so the view test is switched off and cannot
    // drop them through rounding.
    for (std::size_t i = 0; i < c.size(); ++i)
        PutRule(c[i], c[(i + 1) % 4], false);
}

void TPicTeXWriter::LineStyle(int style, bool solid)
{
    // Solid is the state outside styled lines, so style 0 writes nothing, neither before the line
    // nor after it. For other styles the caller passes solid = false before drawing and true
    // afterwards.
    if (style <= 0)
        return;
    if (solid) {
        sink_.Line(QStringLiteral("\\setsolid"));
        return;
    }
    switch (style) {
    case 1:
        sink_.Line(QStringLiteral("\\setdots<2pt>"));
        break;
    case 2:
        sink_.Line(QStringLiteral("\\setdashes"));
        break;
    case 3:
        sink_.Line(QStringLiteral("\\setdashpattern<3pt,2pt,10pt,2pt>"));
        break;
    case 4:
        sink_.Line(QStringLiteral("\\setdashpattern<3pt,2pt,10pt,2pt,3pt,2pt>"));
        break;
    default:
        sink_.Line(QStringLiteral("\\setsolid"));
        break;
    }
}

void TPicTeXWriter::SetPlotSymbol(int size)
{
    // Neither plain TeX nor LaTeX has \ninerm or \eightrm: load the font first.
    if (size == 9) {
        sink_.Line(QStringLiteral("\\font\\ninerm=cmr9"));
        sink_.Line(QStringLiteral("\\setplotsymbol ({\\ninerm .})"));
    } else if (size == 8) {
        sink_.Line(QStringLiteral("\\font\\eightrm=cmr8"));
        sink_.Line(QStringLiteral("\\setplotsymbol ({\\eightrm .})"));
    } else {
        sink_.Line(QStringLiteral("\\font\\fiverm=cmr5"));
        sink_.Line(QStringLiteral("\\setplotsymbol ({\\fiverm .})"));
    }
}

// Returns the command up to "at ", and the caller adds the coordinates. Sizes 1 and 2 use the
// smallest math style, 3 and 4 the next, larger ones the full symbol. Below 1 the mark is a plain
// dot and hollow has no effect.
QString TPicTeXWriter::PointMark(int size, bool hollow)
{
    QString mark = QStringLiteral("\\put {");
    if (size <= 0)
        return mark + QStringLiteral("\\fiverm .} at ");
    const QString shape = hollow ? QStringLiteral("\\circ") : QStringLiteral("\\bullet");
    if (size <= 2)
        return mark + QStringLiteral("$\\scriptscriptstyle") + shape + QStringLiteral("$} at ");
    if (size <= 4)
        return mark + QStringLiteral("$\\scriptstyle") + shape + QStringLiteral("$} at ");
    return mark + QLatin1Char('$') + shape + QStringLiteral("$} at ");
}

void TPicTeXWriter::Point(TRealPoint p, int size, bool hollow)
{
    if (!view_.IsInView(p))
        return;
    // Marks shrink with the frame but stay at 1 or above, so scaling does not turn a symbol into
    // the plain dot: size 5 at scale 0.5 becomes 2.
    if (animated())
        size = std::max(1, int(std::trunc(size * settings_.frameScale)));
    sink_.Line(PointMark(size, hollow) + xy(Map(p)));
}

long double TPicTeXWriter::SquareHalfSide() const
{
    return settings_.squareHalfSide > 0 ? settings_.squareHalfSide : 2 * view_.worldPerPixel.x;
}

void TPicTeXWriter::FilledSquare(TRealPoint p)
{
    // Draws the square as one vertical rule of length 2h whose thickness is also 2h, converted to
    // centimetres. With h = 0.05, width 8 and half size 4 the thickness is 0.1 cm.
    const long double h = SquareHalfSide();
    sink_.Line(QStringLiteral("\\linethickness = ") + coord(h * settings_.texWidthCm / view_.halfSize.x) +
               QStringLiteral("cm"));
    PutRule({p.x, p.y - h}, {p.x, p.y + h}, true);
    // Later rules would inherit the thick line without this.
    sink_.Line(QStringLiteral("\\linethickness = 0.4pt"));
}

void TPicTeXWriter::PutText(const QString &text, const QString &placement, TRealPoint p, bool math, bool ready)
{
    // ready marks text that is already TeX; escaping it again would print its commands literally.
    // Otherwise "a_1" in math is written as $a\_1$.
    const QString body = ready ? text : TeXEscape(text);
    const QString dollar = math ? QStringLiteral("$") : QString();
    const QString place = placement.isEmpty() ? QString() : placement + QLatin1Char(' ');
    sink_.Line(QStringLiteral("\\put {") + dollar + body + dollar + QStringLiteral("} ") + place + QStringLiteral("at ") +
               xy(Map(p)));
}

void TPicTeXWriter::Comment(const QString &text)
{
    // A line break would end the TeX comment and let the rest of the text be typeset, so control
    // characters are removed.
    QString clean;
    for (const QChar c : text)
        if (c.unicode() >= 0x20)
            clean += c;
    sink_.Line(QStringLiteral("% ") + clean);
}

// The letters name the edge of the text that sits at the point: h = -1 and v = 1 give "[rb]", text
// ending at the point with its bottom there. Centred both ways gives "[]".
QString TPicTeXWriter::Placement(int h, int v)
{
    QString p = QStringLiteral("[");
    if (h < 0)
        p += QLatin1Char('r');
    if (h > 0)
        p += QLatin1Char('l');
    if (v < 0)
        p += QLatin1Char('t');
    if (v > 0)
        p += QLatin1Char('b');
    return p + QLatin1Char(']');
}

void TPicTeXWriter::Arrow(TRealPoint direction, TRealPoint head, long double size, bool filled)
{
    TRealPoint d = direction;
    // A head outside the picture would enlarge it, as a point mark there would.
    if (!view_.IsInView(head) || !SetVectorLength(d, view_.worldPerPixel.x))
        return;
    if (filled) {
        TRealPoint base, barb1, barb2;
        if (!ArrowHeadPoints(direction, size, view_.aspect, view_.style.arrowLength, base, barb1, barb2))
            return;
        const std::array<TRealPoint, 3> triangle{head, TRealPoint{head.x + barb1.x, head.y + barb1.y},
                                                 TRealPoint{head.x + barb2.x, head.y + barb2.y}};
        // Shading along x comes first; if it is refused, the same triangle is tried along y.
        if (!ShadePolygon(triangle, true, 0))
            ShadePolygon(triangle, false, 0);
        return;
    }
    // Converts the head size from world units to centimetres; frames scale it like the rest of the
    // picture.
    long double L = size * settings_.texWidthCm / (2 * halfWidth());
    if (animated())
        L *= settings_.frameScale;
    // The tail lies one pixel behind the head, as the pair only has to give the direction. That is
    // also why the coordinates get five decimals: with few digits both ends could round to one
    // point.
    const TRealPoint tail{head.x - d.x, head.y - d.y};
    const TRealPoint t = Map(tail);
    const TRealPoint h = Map(head);
    sink_.Line(QStringLiteral("\\arrow <") + Fixed(L, 5, 3) + QStringLiteral("cm> [") +
               Fixed(view_.style.arrowWidth, 5, 3) + QLatin1Char(',') + Fixed(view_.style.arrowLength, 5, 3) +
               QStringLiteral("] from ") + Fixed(t.x, 7, 5) + QLatin1Char(' ') + Fixed(t.y, 7, 5) +
               QStringLiteral(" to ") + Fixed(h.x, 7, 5) + QLatin1Char(' ') + Fixed(h.y, 7, 5));
}

bool TPicTeXWriter::ShadeDensity(int code)
{
    if (code == 1)
        return false;
    QString span;
    if (code == 0)
        span = QStringLiteral("0.2");
    else if (code >= 2)
        span = Fixed(1.96L - 0.04L * DensityTable[std::size_t((code - 2) % 23)], 9, 7);
    else
        span = Fixed(1.96L - 0.04L * 24, 9, 7);
    sink_.Line(QStringLiteral("\\setshadegrid span <") + span + QStringLiteral("pt>"));
    return true;
}

void TPicTeXWriter::ShadeRect(int32_t x, int32_t y, int32_t w, int32_t h, long double span)
{
    // Cut to the client area, as the shading polygons are cut to the world window.
    const int32_t left = std::clamp(std::min(x, x + w), 0, view_.W);
    const int32_t right = std::clamp(std::max(x, x + w), 0, view_.W);
    const int32_t top = std::clamp(std::min(y, y + h), 0, view_.H);
    const int32_t bottom = std::clamp(std::max(y, y + h), 0, view_.H);
    if (left >= right || top >= bottom)
        return;
    x = left;
    y = top;
    w = right - left;
    h = bottom - top;
    const TRealPoint a = Map(view_.PixelToWorld(x, y));
    const TRealPoint b = Map(view_.PixelToWorld(x + w, y + h));
    const auto f = [](long double v) { return Fixed(v, 8, 6); };
    sink_.Line(QStringLiteral("\\setshadegrid span <") + Fixed(span, 4, 2) + QStringLiteral("pt>"));
    // \vshade wants the lower y before the upper one. Pixel y grows downward, so the bottom corner
    // b supplies the low value.
    sink_.Line(QStringLiteral("\\vshade ") + f(a.x) + QLatin1Char(' ') + f(b.y) + QLatin1Char(' ') + f(a.y) +
               QLatin1Char(' ') + f(b.x) + QLatin1Char(' ') + f(b.y) + QLatin1Char(' ') + f(a.y) + QStringLiteral(" /"));
}

namespace {

// One position along the shading axis with the extent of the polygon there. For \hshade the axes
// are swapped, so x holds a picture y.
struct ShadeNode {
    long double x;
    long double low;
    long double high;
};

// y of the chain at x between vertex i and i + 1 (the end's y for a segment without width).
long double ChainY(const std::vector<TRealPoint> &c, std::size_t i, long double x)
{
    if (i + 1 >= c.size())
        return c.back().y;
    const TRealPoint &a = c[i];
    const TRealPoint &b = c[i + 1];
    if (std::fabs(b.x - a.x) < ShadeTolerance)
        return b.y;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

// Drops the vertical runs at both ends, keeping their inner vertices.
void TrimVerticalEnds(std::vector<TRealPoint> &c)
{
    while (c.size() >= 2 && std::fabs(c[1].x - c[0].x) < ShadeTolerance)
        c.erase(c.begin());
    while (c.size() >= 2 && std::fabs(c[c.size() - 2].x - c.back().x) < ShadeTolerance)
        c.pop_back();
}

// The nodes of an x-monotone polygon (lower and upper y per vertex x), or none.
std::optional<std::vector<ShadeNode>> ShadeNodes(std::vector<TRealPoint> p)
{
    // Walks from the leftmost vertex forward to the right edge for one chain and on round to the
    // start for the other, then merges the two by x. The list must not be empty, since p[0] is
    // read at once.
    const std::size_t n = p.size();
    std::size_t left = 0;
    long double maxX = p[0].x;
    for (std::size_t i = 1; i < n; ++i) {
        if (p[i].x < p[left].x)
            left = i;
        maxX = std::max(maxX, p[i].x);
    }
    const long double minX = p[left].x;
    if (maxX < minX + ShadeTolerance)
        return std::nullopt;
    const auto next = [n](std::size_t i) { return (i + 1) % n; };

    std::vector<TRealPoint> first{p[left]};
    std::size_t i = left;
    std::size_t steps = 0;
    // The tolerance lets the walk climb vertical edges, and steps bounds it to n - 1 moves, so it
    // ends even when points repeat.
    while (steps + 1 < n && p[next(i)].x > p[i].x - ShadeTolerance) {
        i = next(i);
        first.push_back(p[i]);
        ++steps;
    }
    // The walk turned back before the right edge, so the polygon is not monotone in x.
    if (std::fabs(p[i].x - maxX) > ShadeTolerance)
        return std::nullopt;
    std::vector<TRealPoint> second{p[i]};
    while (steps + 1 < n && next(i) != left && p[next(i)].x < p[i].x + ShadeTolerance) {
        i = next(i);
        second.push_back(p[i]);
        ++steps;
    }
    // Whatever the walks left over must stand on the left edge.
    for (std::size_t k = next(i); k != left; k = next(k)) {
        if (std::fabs(p[k].x - minX) > ShadeTolerance)
            return std::nullopt;
        second.push_back(p[k]);
    }
    second.push_back(p[left]);
    std::reverse(second.begin(), second.end());
    // With vertical end edges left in, the second point of a chain could stand directly above its
    // start, and the comparison that picks the lower chain would look at an end edge.
    TrimVerticalEnds(first);
    TrimVerticalEnds(second);
    if (first.size() < 2 || second.size() < 2)
        return std::nullopt;
    const bool firstLower = first[1].y < second[1].y;
    const std::vector<TRealPoint> &lower = firstLower ? first : second;
    const std::vector<TRealPoint> &upper = firstLower ? second : first;

    std::vector<ShadeNode> nodes{{upper[0].x, lower[0].y, upper[0].y}};
    std::size_t li = 0;
    std::size_t ui = 0;
    // Advances whichever chain has the nearer next vertex and interpolates the other at that x.
    // Lower x values 0, 4 and upper 0, 1, 4 give nodes at 0, 1, 4 and 4; ShadePolygon handles the
    // repeated one.
    while (li + 1 < lower.size() || ui + 1 < upper.size()) {
        const bool takeUpper =
            ui + 1 < upper.size() && (li + 1 >= lower.size() || upper[ui + 1].x <= lower[li + 1].x);
        ShadeNode node{};
        if (takeUpper) {
            ++ui;
            node = {upper[ui].x, ChainY(lower, li, upper[ui].x), upper[ui].y};
        } else {
            ++li;
            node = {lower[li].x, lower[li].y, ChainY(upper, ui, lower[li].x)};
        }
        // A lower chain above the upper one has no valid extent, so the polygon is refused.
        if (node.low > node.high + ShadeTolerance)
            return std::nullopt;
        nodes.push_back(node);
    }
    return nodes;
}

// The polygon cut to a box (Sutherland-Hodgman, one box side at a time).
std::vector<TRealPoint> ClipPolygonToBox(std::span<const TRealPoint> points, const TRealBox &box)
{
    std::vector<TRealPoint> poly(points.begin(), points.end());
    struct Side {
        bool x;          // the side bounds x (else y)
        long double at;
        bool keepAbove;  // inside is at or above `at`
    };
    for (const Side side : {Side{true, box.a, true}, Side{true, box.b, false}, Side{false, box.c, true},
                            Side{false, box.d, false}}) {
        if (poly.empty())
            break;
        const auto value = [&side](const TRealPoint &p) { return side.x ? p.x : p.y; };
        const auto inside = [&](const TRealPoint &p) { return side.keepAbove ? value(p) >= side.at : value(p) <= side.at; };
        std::vector<TRealPoint> out;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const TRealPoint &cur = poly[i];
            const TRealPoint &prev = poly[(i + poly.size() - 1) % poly.size()];
            const bool curIn = inside(cur);
            // An edge that crosses the side adds the crossing point before the current vertex,
            // which keeps the order. The division is sound because the two ends lie on different
            // sides and so differ in value. For x >= 0, (-1, 0) to (3, 4) gives t = 0.25 and the
            // point (0, 1).
            if (curIn != inside(prev)) {
                const long double t = (side.at - value(prev)) / (value(cur) - value(prev));
                out.push_back({prev.x + t * (cur.x - prev.x), prev.y + t * (cur.y - prev.y)});
            }
            if (curIn)
                out.push_back(cur);
        }
        poly = std::move(out);
    }
    return poly;
}

} // namespace

// Returns false before writing anything when the density means none, too little remains after
// clipping, or the polygon is not monotone along the chosen axis. A caller can then try the other
// axis, as Arrow does.
bool TPicTeXWriter::ShadePolygon(std::span<const TRealPoint> points, bool vertical, int density)
{
    if (density == 1 || points.size() < 3)
        return false;
    // Shading reaching far outside the picture would enlarge it or exhaust TeX's memory.
    const std::vector<TRealPoint> clipped = ClipPolygonToBox(points, view_.worldWindow);
    if (clipped.size() < 3)
        return false;
    std::vector<TRealPoint> mapped;
    for (const TRealPoint &p : clipped) {
        const TRealPoint m = Map(p);
        // Swapping the coordinates lets ShadeNodes work along y for \hshade.
        mapped.push_back(vertical ? m : TRealPoint{m.y, m.x});
    }
    const std::optional<std::vector<ShadeNode>> nodes = ShadeNodes(std::move(mapped));
    if (!nodes)
        return false;
    ShadeDensity(density);
    const QString command = vertical ? QStringLiteral("\\vshade") : QStringLiteral("\\hshade");
    const auto f = [](long double v) { return Fixed(v, 8, 6); };
    QStringList current;
    for (std::size_t k = 0; k < nodes->size(); ++k) {
        const ShadeNode &node = (*nodes)[k];
        QString line = f(node.x) + QLatin1Char(' ') + f(node.low) + QLatin1Char(' ') + f(node.high);
        const bool last = k + 1 == nodes->size();
        // Nodes almost at the same x mark a vertical jump, where the shading has to stop and
        // restart. With nodes at 0, 1, 4 and 4 the first three form one command.
        const bool brk = !last && (*nodes)[k + 1].x - node.x < BreakDistance;
        if (last || brk)
            line += QStringLiteral(" /");
        current << line;
        if (last || brk) {
            // A single node spans no area, like the repeated last one in that case, and is left
            // out.
            if (current.size() > 1) {
                sink_.Line(command);
                for (const QString &l : current)
                    sink_.Line(l);
            }
            current.clear();
        }
    }
    return true;
}

// ---------------------------------------------------------------- polylines and the rest

void TPicTeXWriter::PlotBegin()
{
    if (!settings_.active[TExportSettings::TeX])
        return;
    plot_ = QStringLiteral("\\plot \r\n");
    plotPoints_ = 0;
}

void TPicTeXWriter::PlotPoint(TRealPoint p)
{
    if (!settings_.active[TExportSettings::TeX])
        return;
    plot_ += xy(Map(p)) + QStringLiteral("\r\n");
    ++plotPoints_;
    // Long curves go out in pieces. plotPoints_ keeps counting across a flush, so PlotEnd still
    // writes the closing slash.
    if (plot_.size() >= PlotBufferLimit - 100) {
        sink_.Text(plot_);
        plot_.clear();
    }
}

void TPicTeXWriter::PlotEnd()
{
    if (!settings_.active[TExportSettings::TeX])
        return;
    plot_ += QStringLiteral("/\r\n");
    // A curve of fewer than two points has no line to draw and is discarded with its \plot
    // command.
    if (plotPoints_ >= 2)
        sink_.Text(plot_);
    plot_.clear();
    plotPoints_ = 0;
}

void TPicTeXWriter::Polyline(std::span<const TRealPoint> points)
{
    PlotBegin();
    for (const TRealPoint &p : points)
        PlotPoint(p);
    PlotEnd();
}

void TPicTeXWriter::PatternPolyline(std::span<const TRealPoint> points, const QString &pattern, int mode)
{
    // Each chosen segment becomes a \plot of its own, so the gaps stay open. PatternSegments
    // guarantees that both points exist.
    for (const std::size_t i : PatternSegments(pattern, points.size(), mode))
        Polyline(points.subspan(i, 2));
}

bool TPicTeXWriter::ArcAsPolyline(TRealPoint start, TRealPoint centre, long double degrees)
{
    TRealPoint v{start.x - centre.x, start.y - centre.y};
    const long double radius = std::hypot(v.x, v.y);
    // Small arcs are left to \circulararc. With width 8 and half size 4 the limit is a radius of
    // about 18 world units.
    if (radius * 14.18L * settings_.texWidthCm / view_.halfSize.x < 512)
        return false;
    const long double step = degrees / 20 * GeoPi / 180;
    PlotBegin();
    // Twenty equal steps need 21 points, both ends included; 90 degrees advance by 4.5 each time.
    // The radius vector is turned in place.
    for (int k = 0; k <= 20; ++k) {
        PlotPoint({centre.x + v.x, centre.y + v.y});
        RotateVector(v, step);
    }
    PlotEnd();
    return true;
}

void TPicTeXWriter::CircularArc(TRealPoint start, TRealPoint centre, long double degrees)
{
    if (ArcAsPolyline(start, centre, degrees))
        return;
    sink_.Line(QStringLiteral("\\circulararc ") + coord(degrees) + QStringLiteral(" degrees from ") + xy(Map(start)) +
               QStringLiteral(" center at ") + xy(Map(centre)));
}

void TPicTeXWriter::PutRectangle(TRealPoint p)
{
    long double h = SquareHalfSide();
    // The offsets are added after Map, so the frame scale has to be applied here by hand.
    if (animated())
        h *= settings_.frameScale;
    const TRealPoint m = Map(p);
    sink_.Line(QStringLiteral("\\putrectangle corners at ") + xy({m.x - h, m.y + h}) + QStringLiteral(" and ") +
               xy({m.x + h, m.y - h}));
}

void TPicTeXWriter::LineWithMargins(TRealPoint p0, TRealPoint p1)
{
    const TRealBox &w = view_.worldWindow;
    // Clipping comes before the margins, so the gap of strokeWidth also appears where the window
    // cuts the line.
    if (!ViewMapping::ClipSegmentToBox(w.a, w.b, w.c, w.d, p0, p1, false))
        return;
    TRealPoint d{p1.x - p0.x, p1.y - p0.y};
    if (SetVectorLength(d, settings_.strokeWidth)) {
        p0 = {p0.x + d.x, p0.y + d.y};
        p1 = {p1.x - d.x, p1.y - d.y};
    }
    Line(p0, p1, 0);
}

// Opens a list that needs MultiputPoint for each position and then MultiputEnd. Sizes 2 and 3 get
// the small bullet.
void TPicTeXWriter::MultiputBegin(int size)
{
    const QString symbol = size <= 1 ? QStringLiteral(".")
                           : size > 3 ? QStringLiteral("$\\bullet$")
                                      : QStringLiteral("$\\scriptstyle\\bullet$");
    sink_.Line(QStringLiteral("\\multiput {") + symbol + QStringLiteral("} at"));
}

void TPicTeXWriter::MultiputPoint(TRealPoint p)
{
    sink_.Line(xy(Map(p)));
}

void TPicTeXWriter::MultiputEnd()
{
    // The slash ends the list; without it TeX would read the following commands as coordinates.
    sink_.Line(QStringLiteral("/"));
}

} // namespace kest
