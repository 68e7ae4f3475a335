#pragma once
// The SVG writer: while a plot window's SVG flag is set its picture goes here as an SVG 1.1 document.
// User space is the client area in pixels; world points become device pixels (rounded, not clamped to
// the client, so lines leaving the window keep their direction). Texts are escaped and non-ASCII
// characters written as references.

#include "framework/export/export_settings.h"
#include "framework/view_mapping.h"

#include <optional>
#include <span>

namespace kest {

// Builds the SVG prologue and epilogue into settings (count, digits, size; pattern counter to 0).
void SVGPrologue(TExportSettings &settings, int32_t count, int32_t width, int32_t height);
// Dash array of a pen style code; empty for style 0.
QString SVGDashArray(int style);

class TSVGWriter {
public:
    TSVGWriter(TExportSink &sink, const ViewMapping &view, TExportSettings &settings, const TPalette &palette);

    TIntPoint Pixel(TRealPoint world) const;

    // pen: palette index in the low 16 bits, width in the high 16 bits (1 below 65536).
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pen, int style);
    void LineRGB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef colour, int width, int style);
    void WorldLine(TRealPoint p0, TRealPoint p1, uint32_t pen, int style);
    void Cross(int32_t x, int32_t y, int32_t s, ColorRef colour, bool diagonal);
    // points holds the count + 1 points; pattern letters "M" start subpaths (none: only the first).
    void Path(std::span<const TIntPoint> points, ColorRef colour, int width, const QString &pattern = {});
    // points holds the n corners; width below 0 strokes in the fill colour, 0 counts as 1.
    void Polygon(std::span<const TIntPoint> points, bool noFill, ColorRef fill, int width, ColorRef stroke, int hatch);
    void WorldPolygon(std::span<const TRealPoint> points, bool noFill, ColorRef fill, int width, ColorRef stroke,
                      int hatch);
    void Rect(int32_t x, int32_t y, int32_t w, int32_t h, bool noFill, ColorRef fill, int width, ColorRef stroke,
              int32_t rx, int32_t ry, int hatch);
    // pen index with its sign bit set: no stroke; fill index below 0: no fill.
    void Circle(int32_t x, int32_t y, int32_t r, uint32_t pen, int fillIndex, int hatch);
    void Ellipse(int32_t x, int32_t y, int32_t r, ColorRef fill, ColorRef stroke);
    void Text(const TTextLayout &layout, const QString &text, ColorRef colour, const TTextFont &font,
              std::optional<ColorRef> background);
    // Writes a pattern block for hatch type and returns the fill text to use (the plain fill after 999).
    QString HatchPattern(const QString &fill, int type, const QString &stroke);

    // Routines of the topics.
    void Marker(int shape, int32_t x, int32_t y, int32_t size, ColorRef colour, int width);
    void WorldMarker(int shape, TRealPoint at, int32_t size, ColorRef colour, int width);
    void WorldPolyline(std::span<const TRealPoint> points, ColorRef colour, int width);
    void PatternPolyline(std::span<const TRealPoint> points, const QString &pattern, int mode, ColorRef colour,
                         int width);
    void Arc(int32_t x, int32_t y, int32_t r, bool large, int32_t dx, int32_t dy, ColorRef colour, int width);
    void WorldCircle(TRealPoint centre, long double radius, uint32_t pen, int fillIndex, int hatch);

private:
    QString colour(uint32_t pen) const { return ColorHexText(PaletteColor(palette_, int(pen & 0xFFFF))); }

    TExportSink &sink_;
    const ViewMapping &view_;
    TExportSettings &settings_;
    const TPalette &palette_;
};

// attr="value" pieces (the attribute text with its leading blank and "=").
QString XMLAttr(const char *attribute, const QString &value);
QString XMLAttrInt(const char *attribute, long long value);

} // namespace kest
