#pragma once
// The PiCTeX writer: while a plot window's TeX flag is set its picture goes here as PiCTeX commands.
// Built from the window's mapping and export settings; every command is written to the sink at once,
// lines ending with CR LF. World points are mapped once through ExportPoint.

#include "framework/export/export_settings.h"
#include "framework/view_mapping.h"

#include <span>

namespace kest {

// The point in picture coordinates: unchanged for one frame; for animations (frame count of the
// format above 1) relative to the view centre and times the frame scale.
TRealPoint ExportPoint(const ViewMapping &view, const TExportSettings &settings, TExportSettings::Format format,
                       TRealPoint p);

// Visibility runs of a pattern text: -1 for each non-zero character, along a run of "0" characters 0
// and 1 alternating from 0.
std::vector<int> PatternRuns(const QString &pattern);
// The segments i..i+1 of a pattern polyline of `points` points that mode draws: 0 every one, 1 those
// whose ends are both -1 or 0 then 1, others those whose ends are both -1.
std::vector<std::size_t> PatternSegments(const QString &pattern, std::size_t points, int mode);

class TPicTeXWriter {
public:
    // decimals: the window's decimal places (coordinates "%(d+2).dLf"); frameOption: the print frame.
    TPicTeXWriter(TExportSink &sink, const ViewMapping &view, const TExportSettings &settings, int decimals,
                  bool frameOption);

    // The prologue of every frame for the box number (kind, frame count, width from the settings).
    static QString Prologue(const ViewMapping &view, const TExportSettings &settings, int box, int decimals);
    // "\endpicture", "}" for kind 0 with one frame.
    void Epilogue();

    TRealPoint Map(TRealPoint p) const { return ExportPoint(view_, settings_, TExportSettings::TeX, p); }
    void PutRule(TRealPoint p0, TRealPoint p1, bool inView);
    // A rule for an axis-parallel segment (dropped unless both ends are in view), else a "\plot"
    // segment cut to the world window; nothing for a segment shorter than a fifth of a pixel.
    void Line(TRealPoint p0, TRealPoint p1, int dotSize);
    void PixelRectOutline(int32_t x, int32_t y, int32_t w, int32_t h);
    void FrameOutline();
    void LineStyle(int style, bool solid);
    void SetPlotSymbol(int size);
    static QString PointMark(int size, bool hollow);
    // A point mark; nothing when the point lies outside the world window.
    void Point(TRealPoint p, int size, bool hollow);
    void FilledSquare(TRealPoint p);
    // "\put {text} placement at x y" (no placement: "\put {text} at x y"); the text escaped unless ready
    // (framework TeX such as "\pi").
    void PutText(const QString &text, const QString &placement, TRealPoint p, bool math, bool ready = false);
    // "% text": a comment line (one line, control characters dropped).
    void Comment(const QString &text);
    // Placement "[rltb]" from the alignments (h < 0 r, h > 0 l, v < 0 t, v > 0 b).
    static QString Placement(int h, int v);
    void Arrow(TRealPoint direction, TRealPoint head, long double size, bool filled);
    bool ShadeDensity(int code);
    void ShadeRect(int32_t x, int32_t y, int32_t w, int32_t h, long double span);
    bool ShadePolygon(std::span<const TRealPoint> points, bool vertical, int density);

    // Polylines, arcs, rectangles and multiputs.
    void PlotBegin();
    void PlotPoint(TRealPoint p);
    void PlotEnd();
    // points holds the count + 1 points of the polyline.
    void Polyline(std::span<const TRealPoint> points);
    void PatternPolyline(std::span<const TRealPoint> points, const QString &pattern, int mode);
    void CircularArc(TRealPoint start, TRealPoint centre, long double degrees);
    bool ArcAsPolyline(TRealPoint start, TRealPoint centre, long double degrees);
    void PutRectangle(TRealPoint p);
    void LineWithMargins(TRealPoint p0, TRealPoint p1);
    void MultiputBegin(int size);
    void MultiputPoint(TRealPoint p);
    void MultiputEnd();

    // The half side of a filled square in world units (the settings' value, or two pixels).
    long double SquareHalfSide() const;

private:
    QString coord(long double v) const { return FormatFixed(v, decimals_ + 2, decimals_); }
    QString xy(TRealPoint p) const { return coord(p.x) + QLatin1Char(' ') + coord(p.y); }
    bool animated() const { return settings_.frameCount[TExportSettings::TeX] > 1; }
    long double halfWidth() const { return animated() ? settings_.animationHalf.x : view_.halfSize.x; }

    TExportSink &sink_;
    const ViewMapping &view_;
    const TExportSettings &settings_;
    int decimals_;
    bool frameOption_;
    QString plot_;
    int plotPoints_ = 0;
};

} // namespace kest
