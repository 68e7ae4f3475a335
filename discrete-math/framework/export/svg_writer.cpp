/*
 * Turns drawing calls into SVG elements and writes them to the sink as text lines. SVGPrologue
 * puts the document's opening and closing text into the settings and sets the hatch counter to
 * zero, so it belongs before any drawing. The methods that take world coordinates convert them to
 * device pixels through Pixel and hand over to the methods that take pixels, which build the
 * element text. A hatched shape first sends its pattern definition to the sink and then refers to
 * it by id, so the order of the output lines matters. Palette colours are looked up here, while
 * colours given as ColorRef go straight to text.
 */
#include "framework/export/svg_writer.h"

#include "framework/export/pictex_writer.h"
#include "framework/grid_layout.h"
#include "framework/plot_inputs.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace kest {

namespace {

// HatchPattern stops defining patterns at this count, so ids run from 000 to 998 and stay at three
// digits.
constexpr int32_t MaxPatterns = 999;

QString Px(int width)
{
    return QString::number(width) + QStringLiteral("px");
}

} // namespace

// The attribute name must bring its own "=" and, inside an element, its leading space, as in "
// x1=". The value is put between the quotes as it is, so text that may hold markup characters has
// to be escaped by the caller, as Text does with the font face.
QString XMLAttr(const char *attribute, const QString &value)
{
    return QLatin1String(attribute) + QLatin1Char('"') + value + QLatin1Char('"');
}

QString XMLAttrInt(const char *attribute, long long value)
{
    return XMLAttr(attribute, QString::number(value));
}

// Writes nothing itself: the texts are stored in the settings. s.title must be set before the call
// because it is copied into the prologue here.
void SVGPrologue(TExportSettings &s, int32_t count, int32_t width, int32_t height)
{
    s.frameCount[TExportSettings::SVG] = count;
    s.frameDigits = FrameNumberDigits(count);
    s.svgWidth = width;
    s.svgHeight = height;
    const QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"),
        QStringLiteral("<svg version=\"1.1\""),
        QStringLiteral("baseProfile=\"full\""),
        XMLAttrInt("width=", width) + XMLAttrInt(" height=", height),
        XMLAttr("viewBox=", QStringLiteral("0 0 %1 %2").arg(width).arg(height)) +
            // "defer" alone is no valid value: renderers then show nothing. The alignment written with
            // it is the one an absent value means.
            XMLAttr(" preserveAspectRatio=", QStringLiteral("defer xMidYMid")),
        XMLAttr("xmlns=", QStringLiteral("http://www.w3.org/2000/svg")),
        XMLAttr("xmlns:xlink=", QStringLiteral("http://www.w3.org/1999/xlink")),
        XMLAttr("xmlns:ev=", QStringLiteral("http://www.w3.org/2001/xml-events")) + QLatin1Char('>'),
        QStringLiteral("<title>") + EscapeXML(s.title) + QStringLiteral("</title>"),
    };
    s.svgPrologue = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    s.svgEpilogue = QStringLiteral("</svg>\r\n");
    // Pattern ids restart at fpat000 for a new document. Resetting in the middle of one would give
    // two definitions the same id.
    s.svgPatterns = 0;
}

// The numbers alternate between drawn and skipped lengths: style 3 draws 2, skips 4, draws 6 and
// skips 4, then repeats. Style 0 is the solid line, for which LineRGB leaves the attribute out; a
// style outside 0 to 3 gets the last pattern.
QString SVGDashArray(int style)
{
    switch (style) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("4,4");
    case 2:
        return QStringLiteral("20,8");
    case 3:
        return QStringLiteral("2,4,6,4");
    default:
        return QStringLiteral("3,3,10,3,3,3");
    }
}

TSVGWriter::TSVGWriter(TExportSink &sink, const ViewMapping &view, TExportSettings &settings, const TPalette &palette)
    : sink_(sink), view_(view), settings_(settings), palette_(palette)
{
}

// The single conversion of points for the World methods, so that a marker and a line given the
// same world point land on the same pixel.
TIntPoint TSVGWriter::Pixel(TRealPoint world) const
{
    return {SafePixel(view_.WorldXToDevice(world.x)), SafePixel(view_.WorldYToDevice(world.y))};
}

// A pen packs two values: the low 16 bits are the palette index, the high 16 bits the width. Pen
// 0x00030005 gives colour 5 at 3px; a pen below 65536 has no width part and is drawn 1px wide.
void TSVGWriter::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pen, int style)
{
    LineRGB(x1, y1, x2, y2, PaletteColor(palette_, int(pen & 0xFFFF)), pen < 65536 ? 1 : int(pen >> 16), style);
}

void TSVGWriter::LineRGB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef colour, int width, int style)
{
    QString e = QStringLiteral("<line") + XMLAttrInt(" x1=", x1) + XMLAttrInt(" y1=", y1) + XMLAttrInt(" x2=", x2) +
                XMLAttrInt(" y2=", y2) + XMLAttr(" stroke=", ColorHexText(colour)) +
                XMLAttr(" stroke-width=", Px(width));
    if (style != 0)
        e += XMLAttr(" stroke-dasharray=", SVGDashArray(style));
    sink_.Line(e + QStringLiteral(" />"));
}

void TSVGWriter::WorldLine(TRealPoint p0, TRealPoint p1, uint32_t pen, int style)
{
    const TIntPoint a = Pixel(p0);
    const TIntPoint b = Pixel(p1);
    Line(a.x, a.y, b.x, b.y, pen, style);
}

// Each pair of points is one stroke of the cross. The "MLML" pattern lifts the pen between the
// pairs; without it the end of the first stroke would be joined to the start of the second.
void TSVGWriter::Cross(int32_t x, int32_t y, int32_t s, ColorRef c, bool diagonal)
{
    const std::array<TIntPoint, 4> upright{TIntPoint{x, y - s}, {x, y + s}, {x - s, y}, {x + s, y}};
    const std::array<TIntPoint, 4> slanted{TIntPoint{x - s, y - s}, {x + s, y + s}, {x + s, y - s}, {x - s, y + s}};
    Path(diagonal ? slanted : upright, c, 1, QStringLiteral("MLML"));
}

// Character i of the pattern belongs to point i: "M" starts a new subpath there, and other
// characters, or a pattern that has run out, continue the line. An empty pattern makes one
// connected line. With "MLML" the points (1,2), (3,4), (5,6), (7,8) become "M 1 2 L 3 4 M 5 6 L 7
// 8". No points, no element.
void TSVGWriter::Path(std::span<const TIntPoint> points, ColorRef c, int width, const QString &pattern)
{
    if (points.empty())
        return;
    QString d;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool start = pattern.isEmpty() ? i == 0
                                             : (qsizetype(i) < pattern.size() && pattern[qsizetype(i)] == QLatin1Char('M'));
        if (start)
            d += i == 0 ? QStringLiteral("M") : QStringLiteral(" M");
        d += QLatin1Char(' ') + QString::number(points[i].x) + QLatin1Char(' ') + QString::number(points[i].y);
        // One "L" is enough for the whole subpath, since further coordinate pairs after it are
        // read as more line ends.
        if (start)
            d += QStringLiteral(" L");
    }
    // A subpath start at the end would leave a dangling "L".
    if (d.endsWith(QStringLiteral(" L")))
        d.chop(2);
    sink_.Line(QStringLiteral("<path") + XMLAttr(" d=", d) + XMLAttr(" fill=", QStringLiteral("none")) +
               XMLAttr(" stroke=", ColorHexText(c)) + XMLAttr(" stroke-width=", Px(width)) + QStringLiteral(" />"));
}

// Writes a pattern definition to the sink and returns the fill value that refers to it, so it has
// to be called before the shape's own element is written. Once the limit is reached it writes
// nothing and returns the plain fill, leaving the shape filled but without hatching.
QString TSVGWriter::HatchPattern(const QString &fill, int type, const QString &stroke)
{
    if (settings_.svgPatterns >= MaxPatterns)
        return fill;
    // The tile size has to fit the strokes below. Diagonals run corner to corner of a 10 pixel
    // tile and so continue in the next one; the straight lines lie at 4, the middle of an 8 pixel
    // tile.
    const int size = (type == 1 || type == 3 || type == 4) ? 10 : 8;
    const QString id = QStringLiteral("fpat") + StrPadLeft(3, QString::number(settings_.svgPatterns), QLatin1Char('0'));
    QStringList strokes;
    switch (type) {
    case 1:
        strokes << QStringLiteral("M0,10 l10,-10");
        break;
    case 2:
        strokes << QStringLiteral("M0,4 l8,0") << QStringLiteral("M4,0 l0,8");
        break;
    case 3:
        strokes << QStringLiteral("M0,10 l10,-10") << QStringLiteral("M0,0 l10,10");
        break;
    case 4:
        strokes << QStringLiteral("M0,0 l10,10");
        break;
    case 5:
        strokes << QStringLiteral("M0,4 l8,0");
        break;
    default:
        strokes << QStringLiteral("M4,0 l0,8");
        break;
    }
    QString paths;
    for (const QString &s : strokes)
        paths += QStringLiteral("<path") + XMLAttr(" d=", s) + QStringLiteral("/>");
    sink_.Line(QStringLiteral("<defs>"));
    sink_.Line(QStringLiteral("<pattern") + XMLAttr(" id=", id) + XMLAttr(" patternUnits=", QStringLiteral("userSpaceOnUse")) +
               XMLAttrInt(" x=", 0) + XMLAttrInt(" y=", 0) + XMLAttrInt(" width=", size) + XMLAttrInt(" height=", size) +
               QLatin1Char('>'));
    // The group's fill and stroke are inherited by the paths, which carry only their geometry.
    sink_.Line(QStringLiteral("<g") +
               XMLAttr(" style=", QStringLiteral("fill:") + fill + QStringLiteral("; stroke:") + stroke +
                                      QStringLiteral("; stroke-width:1px")) +
               QStringLiteral("> ") + paths);
    sink_.Line(QStringLiteral("</g>"));
    sink_.Line(QStringLiteral("</pattern>"));
    sink_.Line(QStringLiteral("</defs>"));
    // Counted up only after the id has been used; the next hatched shape then gets a new
    // definition, even if its colours and type are the same.
    ++settings_.svgPatterns;
    return QStringLiteral("url(#") + id + QLatin1Char(')');
}

// The width also selects the kind of border: above 0 is the width in pixels, 0 counts as 1, and a
// negative value means no border of its own, drawn as a 1px line in the fill colour. With neither
// fill nor border, or without points, nothing is written.
void TSVGWriter::Polygon(std::span<const TIntPoint> points, bool noFill, ColorRef fill, int width, ColorRef stroke,
                         int hatch)
{
    if ((noFill && width < 0) || points.empty())
        return;
    if (width == 0)
        width = 1;
    const QString strokeText = ColorHexText(width < 0 ? fill : stroke);
    QString fillText = noFill ? QStringLiteral("none") : ColorHexText(fill);
    if (!noFill && hatch > 0)
        fillText = HatchPattern(fillText, hatch, strokeText);
    QStringList corners;
    for (const TIntPoint &p : points)
        corners << QString::number(p.x) + QLatin1Char(',') + QString::number(p.y);
    sink_.Line(QStringLiteral("<polygon") + XMLAttr(" fill=", fillText) + XMLAttr(" stroke=", strokeText) +
               XMLAttr(" stroke-width=", Px(width < 0 ? 1 : width)) + XMLAttr(" points=", corners.join(QLatin1Char(' '))) +
               QStringLiteral(" />"));
}

void TSVGWriter::WorldPolygon(std::span<const TRealPoint> points, bool noFill, ColorRef fill, int width,
                              ColorRef stroke, int hatch)
{
    std::vector<TIntPoint> device;
    for (const TRealPoint &p : points)
        device.push_back(Pixel(p));
    Polygon(device, noFill, fill, width, stroke, hatch);
}

// A negative width draws the border in the fill colour, at the absolute value of the width. The
// corner radii are written only when rx is above 0, so ry alone has no effect.
void TSVGWriter::Rect(int32_t x, int32_t y, int32_t w, int32_t h, bool noFill, ColorRef fill, int width,
                      ColorRef stroke, int32_t rx, int32_t ry, int hatch)
{
    if (noFill && width < 0)
        return;
    QString fillText = noFill ? QStringLiteral("none") : ColorHexText(fill);
    // Taken before hatching replaces fillText, so a border in the fill colour keeps the plain
    // colour and not the pattern reference.
    const QString strokeText = width < 0 ? fillText : ColorHexText(stroke);
    if (!noFill && hatch > 0)
        fillText = HatchPattern(fillText, hatch, ColorHexText(stroke));
    // Widening to 64 bits before std::abs keeps the result defined even for the smallest 32-bit
    // value.
    QString e = QStringLiteral("<rect") + XMLAttrInt(" x=", x) + XMLAttrInt(" y=", y) +
                XMLAttrInt(" width=", std::abs(qint64(w))) + XMLAttrInt(" height=", std::abs(qint64(h))) +
                XMLAttr(" fill=", fillText) + XMLAttr(" stroke=", strokeText) +
                XMLAttr(" stroke-width=", Px(std::abs(width)));
    if (rx > 0)
        e += XMLAttrInt(" rx=", rx) + XMLAttrInt(" ry=", ry);
    sink_.Line(e + QStringLiteral(" />"));
}

// Bit 15 of the pen switches the outline off; the high 16 bits hold the width as in Line. A
// negative fillIndex means no fill, and with neither outline nor fill nothing is written.
void TSVGWriter::Circle(int32_t x, int32_t y, int32_t r, uint32_t pen, int fillIndex, int hatch)
{
    const bool noStroke = (pen & 0x8000u) != 0;
    if (noStroke && fillIndex < 0)
        return;
    const QString strokeText = noStroke ? QStringLiteral("none") : colour(pen);
    QString fillText = fillIndex < 0 ? QStringLiteral("none") : ColorHexText(PaletteColor(palette_, fillIndex));
    if (fillIndex >= 0 && hatch > 0)
        fillText = HatchPattern(fillText, hatch, strokeText);
    sink_.Line(QStringLiteral("<circle") + XMLAttrInt(" cx=", x) + XMLAttrInt(" cy=", y) + XMLAttrInt(" r=", r) +
               XMLAttr(" fill=", fillText) + XMLAttr(" stroke=", strokeText) +
               XMLAttr(" stroke-width=", Px(pen < 65536 ? 1 : int(pen >> 16))) + QStringLiteral(" />"));
}

// Both radii are r, so the result is a circle, here with ColorRef colours instead of a pen and a
// palette index.
void TSVGWriter::Ellipse(int32_t x, int32_t y, int32_t r, ColorRef fill, ColorRef stroke)
{
    sink_.Line(QStringLiteral("<ellipse") + XMLAttrInt(" cx=", x) + XMLAttrInt(" cy=", y) + XMLAttrInt(" rx=", r) +
               XMLAttrInt(" ry=", r) + XMLAttr(" fill=", ColorHexText(fill)) + XMLAttr(" stroke=", ColorHexText(stroke)) +
               XMLAttr(" stroke-width=", QStringLiteral("1px")) + QStringLiteral(" />"));
}

void TSVGWriter::Text(const TTextLayout &l, const QString &text, ColorRef c, const TTextFont &font,
                      std::optional<ColorRef> background)
{
    // The box goes out before the text because later SVG elements cover earlier ones. Its corners
    // are walked around the edge, from the corner along the text, then up, then back, so the box
    // turns with the text.
    if (background) {
        const std::array<TIntPoint, 4> box{
            l.corner, TIntPoint{l.corner.x + l.along.x, l.corner.y + l.along.y},
            TIntPoint{l.corner.x + l.along.x + l.up.x, l.corner.y + l.along.y + l.up.y},
            TIntPoint{l.corner.x + l.up.x, l.corner.y + l.up.y}};
        Polygon(box, false, *background, 1, *background, 0);
    }
    TIntPoint at = l.baseline;
    const bool rotated = font.escapement != 0;
    // The group moves the origin to the baseline point and turns around it, which is why the text
    // itself is then placed at 0,0. The escapement is in tenths of a degree and SVG turns
    // clockwise for positive angles, hence the sign: 450 becomes rotate(-45). The integer division
    // drops fractions of a degree.
    if (rotated) {
        sink_.Line(QStringLiteral("<g") +
                   XMLAttr(" transform=", QStringLiteral("translate(%1,%2) rotate(%3)")
                                              .arg(l.baseline.x)
                                              .arg(l.baseline.y)
                                              .arg(-font.escapement / 10)) +
                   QLatin1Char('>'));
        at = {0, 0};
    }
    // The factor 4/3 turns points into pixels at 96 per inch: 12 points give 16. Multiplying first
    // matters, as 4 / 3 alone would be 1 in integers.
    QString e = QStringLiteral("<text") + XMLAttrInt(" x=", at.x) + XMLAttrInt(" y=", at.y) +
                XMLAttr(" font-family=", EscapeXML(font.face)) + XMLAttrInt(" font-size=", font.pointSize * 4 / 3) +
                XMLAttrInt(" font-weight=", font.weight);
    if (font.italic)
        e += XMLAttr(" font-style=", QStringLiteral("italic"));
    e += XMLAttr(" fill=", ColorHexText(c)) + XMLAttr(" text-anchor=", QStringLiteral("start")) + QStringLiteral("> ") +
         SVGEncodeText(text) + QStringLiteral(" </text>");
    sink_.Line(e);
    if (rotated)
        sink_.Line(QStringLiteral("</g>"));
}

// ---------------------------------------------------------------- routines of the topics

void TSVGWriter::Marker(int shape, int32_t x, int32_t y, int32_t size, ColorRef c, int width)
{
    const TSymbolShape s = PointSymbolShape(shape, x, y, size, 1);
    switch (s.body) {
    case TSymbolShape::Body::Rectangle:
        // The extent is one less than right minus left: a box from 10 to 17 gives width 6, with
        // its edges at 10 and 16.
        Rect(s.box.left, s.box.top, s.box.right - s.box.left - 1, s.box.bottom - s.box.top - 1, true, c, width, c, 0, 0,
             0);
        break;
    case TSymbolShape::Body::Ellipse:
        sink_.Line(QStringLiteral("<ellipse") + XMLAttrInt(" cx=", x) + XMLAttrInt(" cy=", y) +
                   XMLAttrInt(" rx=", (s.box.right - s.box.left) / 2) + XMLAttrInt(" ry=", (s.box.bottom - s.box.top) / 2) +
                   XMLAttr(" fill=", QStringLiteral("none")) + XMLAttr(" stroke=", ColorHexText(c)) +
                   XMLAttr(" stroke-width=", Px(width)) + QStringLiteral(" />"));
        break;
    case TSymbolShape::Body::Polygon: {
        std::vector<TIntPoint> corners;
        for (const auto &p : s.polygon)
            corners.push_back({p[0], p[1]});
        Polygon(corners, true, c, width, c, 0);
        break;
    }
    case TSymbolShape::Body::None:
        break;
    }
    if (s.outline)
        Rect(s.outline->left, s.outline->top, s.outline->right - s.outline->left - 1,
             s.outline->bottom - s.outline->top - 1, true, c, width, c, 0, 0, 0);
    std::vector<TIntPoint> strokes;
    QString moves;
    // The separate segments are flattened into one point list with an "ML" pair for each, so a
    // symbol's strokes form a single path element and are still not joined to each other.
    for (const TPixelSegment &seg : s.strokes) {
        strokes.push_back({seg.x0, seg.y0});
        strokes.push_back({seg.x1, seg.y1});
        moves += QStringLiteral("ML");
    }
    if (!strokes.empty())
        Path(strokes, c, width, moves);
}

void TSVGWriter::WorldMarker(int shape, TRealPoint at, int32_t size, ColorRef c, int width)
{
    const TIntPoint p = Pixel(at);
    Marker(shape, p.x, p.y, size, c, width);
}

void TSVGWriter::WorldPolyline(std::span<const TRealPoint> points, ColorRef c, int width)
{
    std::vector<TIntPoint> device;
    for (const TRealPoint &p : points)
        device.push_back(Pixel(p));
    Path(device, c, width);
}

// Each selected segment becomes a path element of its own with two points, even where neighbouring
// segments are both drawn.
void TSVGWriter::PatternPolyline(std::span<const TRealPoint> points, const QString &pattern, int mode, ColorRef c,
                                 int width)
{
    for (const std::size_t i : PatternSegments(pattern, points.size(), mode))
        WorldPolyline(points.subspan(i, 2), c, width);
}

// Starts at (x, y) and ends at the offset (dx, dy) from there, not at an absolute point. The first
// flag picks the larger of the two possible arcs; the second is fixed at 0, so the arc runs
// counter-clockwise on the screen. For x 100, y 50, r 20, a small arc and the offset -20, -20 the
// path is "M100,50 a20,20 0 0,0 -20,-20".
void TSVGWriter::Arc(int32_t x, int32_t y, int32_t r, bool large, int32_t dx, int32_t dy, ColorRef c, int width)
{
    const QString d = QStringLiteral("M%1,%2 a%3,%3 0 %4 %5,%6")
                          .arg(x)
                          .arg(y)
                          .arg(r)
                          .arg(large ? QStringLiteral("1,0") : QStringLiteral("0,0"))
                          .arg(dx)
                          .arg(dy);
    sink_.Line(QStringLiteral("<path") + XMLAttr(" d=", d) + XMLAttr(" fill=", QStringLiteral("none")) +
               XMLAttr(" stroke=", ColorHexText(c)) + XMLAttr(" stroke-width=", Px(width)) + QStringLiteral(" />"));
}

// The radius is scaled by the horizontal pixels per unit only. With different scales on the axes
// the figure therefore stays a circle and matches the world radius along x, not along y.
void TSVGWriter::WorldCircle(TRealPoint centre, long double radius, uint32_t pen, int fillIndex, int hatch)
{
    const TIntPoint p = Pixel(centre);
    Circle(p.x, p.y, SafePixel(radius * view_.pixelsPerUnit.x), pen, fillIndex, hatch);
}

} // namespace kest
