#pragma once
// The world/screen mapping of a plot window as a plain value: the world window of 80-bit reals on the
// client area, the conversions both ways, zoom and moves, the stack of earlier views, segment clipping,
// text placement, the grid/axes settings that the views carry and the automatic tick-step adjustment.
// The plot window (TTORWing) owns one and delegates to it; everything here is tested headless.
//
// World y grows upward, device y downward. A world point left of / above the client area maps to
// Ox - 1 / Oy - 1, right of / below it to Ox + W + 1 / Oy + H + 1 (on the screen Ox = Oy = 0).

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

#include <QString>

#include "framework/geometry.h"
#include "framework/shared_helpers.h"
#include "framework/string_table.h"

namespace kest {

// A real typed by the user: the C-locale conversion of TextToReal ("abc" gives 0, so a later range
// check refuses it); 1 ("не понятно") and value untouched when the result is not finite ("inf", "nan",
// "1e5000"). Returns 0 on success.
int ParseReal(const QString &text, long double &value);

// A device rectangle in pixels (right and bottom inclusive as the platform's rectangles).
struct TPixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const TPixelRect &) const = default;
};

// Grid, axes and marks: what the background pass draws. Fields marked (S) travel in every view
// snapshot. Defaults are those of a new plot window (the grid reset uses others, see ResetGrid).
struct TGridSettings {
    uint16_t numberFlags = 0;       // (S) 1 numbers on x, 2 on y, 4 along the window's bottom/left edges
    uint16_t gridFlags = 15;        // (S) 1/2/4/8 quadrants I-IV, 16 rectangular, 32 polar, 64 dotted
    uint16_t polarSectors = 12;     // (S)
    uint16_t axesKind = 3;          // (S) 0 none, 1 x, 2 y, 3 both, 4 polar (x axis from the origin on)
    bool axesOn = false;            // (S)
    bool marksOn = true;            // (S) tick marks
    bool labelsOn = false;          // (S) axis names
    bool arrowsOn = false;          // (S) arrow heads at the positive ends
    bool dotsOn = false;            // (S) crosses at the grid nodes
    bool arrowsHighlighted = false; // filled arrow heads
    bool intervalMark = false;      // (S) the origin is labelled "O"
    std::array<bool, 2> frequencyMarks{}; // (S) x/y numbers drawn with the axis in the background pass
    bool topicViewFlag = false;     // (S) kept for the topics
    TRealPoint tickStep{1, 1};      // (S) distance of ticks and grid lines
    TRealPoint tickOrigin{0, 0};    // world point the ticks pass through
    TRealPoint stepFactors{10, 0.1L}; // enlarge / shrink factors of the tick-step adjustment
    // Visible tick indices set by PrepareGrid: first x, last y, last x, first y.
    std::array<int32_t, 4> tickRange{};
    std::array<int16_t, 2> numberDigits{1, 1};   // (S) decimals 0..9, +10 when suffixChar follows
    std::array<int16_t, 2> labelFrequency{1, 1}; // (S) every n-th tick carries a number
    std::array<bool, 2> piNumbers{};             // (S) numbers as fractions of pi
    int16_t piChar = 112;           // character for pi in the numbers' font (112: pi of the Symbol font)
    int16_t suffixChar = 176;       // (S) Windows-1251 code appended when digits >= 10
    int16_t markSize = 10;          // (S) pixels
    int16_t minorMarkSize = 7;      // (S) pixels
    int16_t dotSize = 5;            // pixels
    TRealPoint markExtent;          // derived: half markSize in world units
    TRealPoint dotExtent;           // derived: half dotSize in world units
    TRealPoint pixelExtent;         // derived: one pixel step in world units
    long double minorMarkLength = 0; // derived: minorMarkSize in world x units
    std::array<QString, 3> axisLabels{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
};

// Index names of TGridSettings::tickRange.
enum TickRangeIndex { FirstX = 0, LastY = 1, LastX = 2, FirstY = 3 };

// Line and label style of the plot window (never in a snapshot).
struct TPlotStyle {
    int16_t lineThickness = 2;
    int32_t lineWidth = 1;          // derived by ComputeLineWidth
    int16_t axisWidthScreen = 1;
    int16_t axisWidthPrint = 2;
    int16_t gridWidthScreen = 1;
    int16_t gridWidthPrint = 2;
    bool opaqueLabels = true;
    bool replaceMinus = false;
    int16_t minusChar = 150;        // Windows-1251 code replacing "-" in drawn numbers and labels
    long double arrowLength = 0.9L;
    long double arrowWidth = 0.5L;
    int32_t exportMenuPosition = 12;
};

// One view-history entry; also the record the grid dialog fills. The four reals are the world window
// (xmin, xmax, ymin, ymax) in box mode, else centre x, centre y, half-width, half-height.
struct TViewSnapshot {
    std::array<long double, 4> window{};
    long double aspect = 1;
    uint16_t numberFlags = 0;
    uint16_t gridFlags = 0;
    uint16_t polarSectors = 0;
    int16_t markSize = 0;
    int16_t minorMarkSize = 0;
    uint16_t axesKind = 0;
    int16_t suffixChar = 0;
    bool boxMode = false;
    bool dotsOn = false;
    bool marksOn = false;
    bool labelsOn = false;
    bool axesOn = false;
    bool arrowsOn = false;
    bool intervalMark = false;
    bool topicViewFlag = false;
    std::array<bool, 2> frequencyMarks{};
    TRealPoint tickStep;
    std::array<int16_t, 2> numberDigits{};
    std::array<int16_t, 2> labelFrequency{};
    std::array<bool, 2> piNumbers{};
    bool operator==(const TViewSnapshot &) const = default;
};

// Which form a view change took (the window calls ViewCentreChanged or ViewBoxChanged), or None when
// it was refused and nothing changed.
enum class ViewChange { None, Centre, Box };

// Results of PrepareGrid.
inline constexpr int GridStepChanged = 16;   // a tick step was changed
inline constexpr int GridTicksOff = 4;       // a tick index does not fit 32 bits: marks switched off

// The oldest views are dropped beyond this depth.
inline constexpr size_t MaxViewHistory = 10000;

// Use from the window: on every resize SetClient(width, height) then UpdateMapping(); a view command
// calls Zoom / MoveView / SetViewCentre / SetViewBox / ApplyViewDialog and, unless it was refused,
// invalidates, marks the document modified and calls its ViewCentreChanged or ViewBoxChanged hook;
// printing sets printing / scaledOutput / outputScale and SetOutputArea for the page.
class ViewMapping {
public:
    // --- client area and output state (set by the window) --------------------------------------
    int32_t W = 0;               // client width in pixels (0 until the window measures it)
    int32_t H = 1;               // client height in pixels, at least 1
    int32_t Ox = 0;              // client origin in device coordinates (page offset while printing)
    int32_t Oy = 0;
    bool printing = false;
    bool scaledOutput = false;   // printing or rendering a sized bitmap
    int32_t outputScale = 1;     // integer scale of scaled output

    // --- the mapping ---------------------------------------------------------------------------
    bool boxMode = false;                 // false: centre mode (viewCentre, halfSize.x, aspect given)
    TRealPoint viewCentre{0, 0};
    TRealPoint halfSize{5, 5};
    long double aspect = 1;               // centre mode: halfSize.y = H * aspect * halfSize.x / W
    TRealBox worldWindow{-5, 5, -5, 5};   // xmin at column 0, xmax at W - 1, ymax at row 0, ymin at H - 1
    TRealPoint worldPerPixel{1, 1};       // ux, uy (1 until the first mapping of a real client)
    TRealPoint pixelsPerUnit{1, 1};       // sx = 1/ux, sy = 1/uy

    // --- view control --------------------------------------------------------------------------
    long double zoomFactor = 1.1L;
    long double moveStep = 0.01L;         // fraction of the width or height per move
    bool moveAllowed = true;
    bool backgroundCurrent = false;       // cleared by every view change
    bool gridChanged = false;

    TGridSettings grid;
    TPlotStyle style;

    // Client size as measured: H is raised to 1, W to 0; the origin becomes (0, 0).
    void SetClient(int32_t width, int32_t height);
    // Client size and origin of a print page or sized bitmap; recomputes the scales only.
    void SetOutputArea(int32_t width, int32_t height, int32_t originX, int32_t originY);

    // Derives the world window (centre mode) or centre, half sizes and aspect (box mode), then the
    // scales and mark extents. With W <= 1, H <= 1 or a box side of 0 the previous scales (and aspect)
    // stay. Returns false when the scales were kept.
    bool UpdateMapping();
    // ux, uy, sx, sy from the half sizes; kept (false) when W <= 1, H <= 1 or a result is 0 or not finite.
    bool UpdateScales();
    void UpdateMarkSizes();

    // Sets the view without history: box mode takes the world window cx +- hw, cy +- hh; centre mode
    // takes centre and half-width with the current aspect and widens it when hh does not fit. A view
    // whose numbers are not finite or which has a zero side is refused (false, nothing changed).
    bool SetViewWindow(long double cx, long double cy, long double hw, long double hh, bool box);
    // Records the view, then centre mode with aspect 1. False (nothing recorded) when refused.
    bool SetViewCentre(TRealPoint centre, long double halfWidth);
    // Records the view, then SetViewWindow. False (nothing recorded) when refused.
    bool SetViewBox(long double cx, long double cy, long double hw, long double hh, bool box);
    // One zoom step (zoomOut multiplies the half sizes by zoomFactor, else by 1/zoomFactor).
    ViewChange Zoom(bool zoomOut);
    // Moves by dx, dy fractions of the window's width and height.
    ViewChange MoveView(long double dx, long double dy);
    ViewChange ApplyViewDialog(TRealPoint centre, TRealPoint halfSizes, bool box);
    // Box mode only: centre mode with equal scales that still shows the former box.
    ViewChange EqualScales();
    // Records the view and inverts grid.axesOn.
    void ToggleAxes();

    // 1 records the current view, -1 restores and drops the newest record, 0 clears the history.
    // The mapping is not recomputed.
    void ViewHistory(int mode);
    // Restores the newest record and recomputes the mapping; false (nothing happens) when empty.
    bool PreviousView();
    bool HasHistory() const { return !history_.empty(); }
    size_t HistoryDepth() const { return history_.size(); }
    TViewSnapshot SaveView() const;
    // Copies every snapshot field back; the caller recomputes the mapping.
    void RestoreView(const TViewSnapshot &s);

    // The defaults of the grid-reset command: view (0, 0) +- 5 in centre mode, axes, marks, arrows,
    // names and numbers on, no decimals, no history; the mapping is recomputed.
    void ResetGrid();

    // Tick-step adjustment before a background pass: 0, GridStepChanged or GridTicksOff (see above).
    int PrepareGrid();

    // Width of a printout: the print settings' width when above 0, else the world width at
    // xInterval per world unit (2 * halfSize.x * xInterval).
    long double PrintWidth(long double specWidth, long double xInterval) const
    {
        return specWidth > 0 ? specWidth : 2 * halfSize.x * xInterval;
    }

    // A point drawn uniformly from the world window (the program's random source).
    TRealPoint RandomPointInView() const;

    // --- conversions ---------------------------------------------------------------------------
    long double WorldXToDevice(long double x) const { return (x - worldWindow.a) * pixelsPerUnit.x + Ox; }
    long double WorldYToDevice(long double y) const { return (worldWindow.d - y) * pixelsPerUnit.y + Oy; }
    int32_t WorldXToPixel(long double x) const;
    int32_t WorldYToPixel(long double y) const;
    // As above, but false when outside; out is the rounded position or marker (plus the origin).
    bool WorldXToPixelChecked(long double x, int32_t &out) const;
    bool WorldYToPixelChecked(long double y, int32_t &out) const;
    // Both coordinates; true when the point lies in the client area.
    bool WorldToPixel(TRealPoint p, int32_t &px, int32_t &py) const;
    long double PixelToWorldX(int32_t px) const { return (px - Ox) * worldPerPixel.x + worldWindow.a; }
    long double PixelToWorldY(int32_t py) const { return worldWindow.d - (py - Oy) * worldPerPixel.y; }
    TRealPoint PixelToWorld(int32_t px, int32_t py) const { return {PixelToWorldX(px), PixelToWorldY(py)}; }
    // In the world window, bounds included.
    bool IsInView(const TRealPoint &p) const { return PointInBox(p, worldWindow); }
    bool IsPixelInClient(int32_t x, int32_t y) const;
    // The box's pixel rectangle cut to the client area [Ox, Ox + W] x [Oy, Oy + H].
    TPixelRect WorldBoxToPixelRect(const TRealBox &box) const;
    TRealBox PixelRectToWorldBox(const TPixelRect &r) const;

    // Cuts segment p0-p1 (or with lineFlag the whole line through them) by the box. The new ends are
    // the first and last of the points found, in the segment's direction. False and points unchanged
    // when nothing is visible; true and no change when both ends are inside and lineFlag is off.
    static bool ClipSegmentToBox(long double xmin, long double xmax, long double ymin, long double ymax,
                                 TRealPoint &p0, TRealPoint &p1, bool lineFlag);
    static bool ClipSegment(long double xmin, long double xmax, long double ymin, long double ymax,
                            TRealPoint &p0, TRealPoint &p1, bool lineFlag)
    {
        return ClipSegmentToBox(xmin, xmax, ymin, ymax, p0, p1, lineFlag);
    }
    // True without change when both ends are in view, else clipped to the window shrunk by one pixel.
    bool ClipToWindow(TRealPoint &p0, TRealPoint &p1) const;

    // Replaces every "-" by minusChar (as a Windows-1251 character) when replaceMinus is set.
    void ApplyMinusReplacement(QString &text) const;
    struct TextExtent {
        int32_t width = 0;
        int32_t height = 0;
    };
    // Places a text at world point p: hAlign -1 ends it at p, 0 centres, 1 starts at p, 2 starts half
    // a width right of p; vAlign -1 top at p, 0 centred, 1 bottom at p. The minus replacement is applied
    // to text first, then measure gives its device extent. rect gets the device rectangle, p the world
    // point of its top-left corner. True when the rectangle lies inside the client area.
    bool LayoutTextAt(QString &text, TRealPoint &p, int hAlign, int vAlign,
                      const std::function<TextExtent(const QString &)> &measure, TPixelRect &rect) const;

private:
    // The mapping fields a refused view change puts back.
    struct MappingState {
        bool boxMode;
        TRealPoint viewCentre, halfSize;
        long double aspect;
        TRealBox worldWindow;
        TRealPoint worldPerPixel, pixelsPerUnit;
    };
    MappingState mappingState() const;
    void setMappingState(const MappingState &s);
    bool mappingFinite() const;
    bool clientDegenerate() const { return W <= 1 || H <= 1; }
    // Runs change on the mapping; when it reports bad input or leaves a view that is not finite,
    // has a zero side or lost its scales, the mapping is put back and false returned.
    bool attemptViewChange(const std::function<bool()> &change);
    void pushHistory(const TViewSnapshot &s);
    int32_t toPixel(long double a, int32_t size, int32_t origin) const;

    std::deque<TViewSnapshot> history_;   // newest at the back
};

// A reference plane n . p = d with unit normal n (kept by the plot window for 3D topics).
struct TReferencePlane {
    TRealPoint3 normal{0, 0, 1};
    long double offset = 0;
    // Through three points; false (plane unchanged) when they do not span a plane.
    bool SetFromPoints(const TRealPoint3 &a, const TRealPoint3 &b, const TRealPoint3 &c);
    // From a normal and offset, both scaled so the normal has length 1; false for a normal below 1e-16.
    bool SetFromNormal(const TRealPoint3 &n, long double d);
    long double SignedDistance(const TRealPoint3 &p) const;
    // Where segment p0-p1 crosses the plane (parameter t in [0, 1]); false when it does not.
    bool IntersectSegment(const TRealPoint3 &p0, const TRealPoint3 &p1, TRealPoint3 &out, long double &t) const;
};

}  // namespace kest
