#pragma once
// The EPS writer: while a plot window's EPS flag is set its picture goes here as Encapsulated
// PostScript. The page is the client area at 72 / dpi points per pixel; world points are mapped once
// through ExportPoint and then to PostScript points. Numbers "%5.3Lf", widths 0.32 pt per pixel.

#include "framework/export/export_settings.h"
#include "framework/view_mapping.h"

#include <optional>
#include <span>

namespace kest {

// Page size and dash patterns of a client area at a screen resolution (dpi 0 counts as 96).
struct TEPSPage {
    long double pointsPerPixel = 0.75L;
    long double width = 0;      // points, rounded up by EPSPrologue
    long double height = 0;
    std::array<QString, 5> dashes;   // "[...] 0 setdash" per style 0..4
};
TEPSPage EPSDashPatterns(int32_t clientWidth, int32_t clientHeight, int32_t dpi);

// Builds the EPS prologue and epilogue into settings (count, digits, animation half-height, scales);
// title is the document's file name, date the creation date as shown to the user.
TEPSPage EPSPrologue(TExportSettings &settings, const ViewMapping &view, int32_t count, int32_t dpi,
                     const QString &title, const QString &date);

// "r g b" components in 0..1 ("%5.3Lf"), separated by blanks or commas.
QString EPSColour(ColorRef c, bool commas = false);

class TEPSWriter {
public:
    TEPSWriter(TExportSink &sink, const ViewMapping &view, const TExportSettings &settings, const TEPSPage &page,
               const TPalette &palette);

    // Picture point (after ExportPoint) to PostScript points.
    TRealPoint Point(TRealPoint p) const;
    // World point mapped both ways.
    TRealPoint Map(TRealPoint world) const;
    TRealPoint PixelToWorld(int32_t x, int32_t y) const { return view_.PixelToWorld(x, y); }

    void Comment(const QString &text);
    // points holds the count + 1 points of the path.
    void Path(std::span<const TRealPoint> points, bool close);
    void PolylineStroke(std::span<const TRealPoint> points, ColorRef colour, int width);
    // pen: palette index in the low 16 bits, width in the high 16 bits.
    void Line(TRealPoint p0, TRealPoint p1, uint32_t pen, int style);
    void PixelLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t pen, int style);
    // One stroked segment; nothing for a style outside 0..4.
    void Segment(TRealPoint p0, TRealPoint p1, ColorRef colour, int width, int style);
    // points holds the n corners.
    void Polygon(std::span<const TRealPoint> points, bool noFill, ColorRef fill, int width, ColorRef stroke,
                 bool hatch);
    void Rect(TRealPoint c0, TRealPoint c1, bool noFill, ColorRef fill, int width, ColorRef stroke, long double radius,
              bool hatch);
    void PixelRect(int32_t x, int32_t y, int32_t w, int32_t h, bool noFill, ColorRef fill, int width, ColorRef stroke,
                   long double radius, bool hatch);
    // Palette indices below 0 mean no fill / no stroke.
    void Circle(TRealPoint centre, long double radius, int width, int fillIndex, int strokeIndex, bool hatch);
    void PixelCircle(int32_t x, int32_t y, int32_t r, int width, int fillIndex, int strokeIndex, bool hatch);
    // A laid-out text in a font slot's face; a background colour fills its box first.
    void Text(const TTextLayout &layout, const QString &text, ColorRef colour, const TTextFont &font,
              std::optional<ColorRef> background);

    // Paths whose points are joined as a text of "M" and "L" says; stroked.
    void PatternPath(std::span<const TRealPoint> points, const QString &moves);
    void PatternStroke(std::span<const TRealPoint> points, const QString &moves, ColorRef colour, int width);
    void PatternPolyline(std::span<const TRealPoint> points, const QString &pattern, int mode, ColorRef colour,
                         int width);
    // A stroked arc, angles in degrees counter-clockwise.
    void Arc(TRealPoint centre, long double radius, long double from, long double to, ColorRef colour, int width);
    // A circle filled white (no colour) or in a colour, then stroked.
    void Disc(TRealPoint centre, long double radius, std::optional<ColorRef> fill, ColorRef stroke, int width);
    void HatchPolygon(std::span<const TRealPoint> points, ColorRef colour);
    // Marker shapes 0..13 around a world point, sized in pixels.
    void Marker(int shape, TRealPoint at, int32_t size, ColorRef colour, int width);

private:
    QString num(long double v) const { return FormatFixed(v, 5, 3); }
    QString xy(TRealPoint p) const { return num(p.x) + QLatin1Char(' ') + num(p.y); }
    QString lineWidth(int width) const;
    void circlePath(TRealPoint centre, long double radius);
    void stroke(ColorRef colour, int width);
    // The current path filled in a colour.
    void fillPath(ColorRef colour);
    // After a fill inside gsave: back to the path and stroke it solid.
    void outline(ColorRef colour, int width);
    std::vector<long double> hatchPositions(long double base, long double low, long double high, bool x) const;
    void hatchCircle(TRealPoint centre, long double radius, ColorRef colour);
    void hatchRect(TRealPoint c0, TRealPoint c1, ColorRef colour);
    void dot(TRealPoint centre, ColorRef colour);

    TExportSink &sink_;
    const ViewMapping &view_;
    const TExportSettings &settings_;
    const TEPSPage &page_;
    const TPalette &palette_;
};

} // namespace kest
