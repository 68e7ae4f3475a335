/*
 * Keeps the mapping between a world rectangle and the pixels of a window or print area, together
 * with the grid settings and the undo history that depend on it. A view is held either as a fixed
 * box or as a centre with a half width and an aspect; UpdateMapping derives the remaining values,
 * then the scales, then the mark sizes. User-level changes run through attemptViewChange, which
 * rolls back a failed one, and enter the history only on success. Pixel conversion, clipping and
 * text placement read the resulting state. A reference plane for 3D points stands apart from all
 * this.
 */
#include "framework/view_mapping.h"

#include <algorithm>
#include <cmath>

#include "framework/document_codec.h"
#include "framework/text_helpers.h"

namespace kest {

namespace {

bool Finite(long double v) { return std::isfinite(v); }
bool Finite(const TRealPoint &p) { return Finite(p.x) && Finite(p.y); }

// More iterations than any finite 80-bit step can take (10^4932 at factor 10).
constexpr int MaxStepIterations = 20000;

}  // namespace

// On failure value keeps what it held, so a caller can go on with the old number.
int ParseReal(const QString &text, long double &value)
{
    const long double v = TextToReal(text);
    if (!std::isfinite(v))
        return FailureNotUnderstood;
    value = v;
    return 0;
}

// Only records the size: the scales still belong to the old client until UpdateMapping runs.
// SetOutputArea, in contrast, refreshes the scales itself but leaves the world window and the mark
// sizes alone.
void ViewMapping::SetClient(int32_t width, int32_t height)
{
    W = std::max(0, width);
    H = std::max(1, height);
    Ox = 0;
    Oy = 0;
}

void ViewMapping::SetOutputArea(int32_t width, int32_t height, int32_t originX, int32_t originY)
{
    W = std::max(0, width);
    H = std::max(1, height);
    Ox = originX;
    Oy = originY;
    UpdateScales();
}

// In box mode the window is given, and centre, half sizes and aspect follow from it; otherwise the
// window follows from centre, half width and aspect. Aspect is world units per pixel in y over
// those in x. A 200 x 100 client showing 10 x 10 units has aspect 200 * 10 / (10 * 100) = 2; with
// aspect 1 and half width 5 its half height becomes 100 * 5 / 200 = 2.5.
bool ViewMapping::UpdateMapping()
{
    TRealBox &w = worldWindow;
    if (boxMode) {
        const long double dx = w.b - w.a;
        const long double dy = w.d - w.c;
        viewCentre = {(w.a + w.b) * 0.5L, (w.c + w.d) * 0.5L};
        halfSize = {dx * 0.5L, dy * 0.5L};
        if (dx == 0 || dy == 0 || clientDegenerate())
            return false;
        aspect = W * dy / (dx * H);
    } else {
        if (!clientDegenerate())
            halfSize.y = H * aspect * halfSize.x / W;
        w = {viewCentre.x - halfSize.x, viewCentre.x + halfSize.x, viewCentre.y - halfSize.y,
             viewCentre.y + halfSize.y};
    }
    const bool scaled = UpdateScales();
    UpdateMarkSizes();
    return scaled;
}

bool ViewMapping::UpdateScales()
{
    if (clientDegenerate())
        return false;
    // The divisor is W - 1 because pixels 0 and W - 1 stand for the two window edges: half width 5
    // on 101 pixels gives 0.1 units per pixel. The results stay in locals until checked, so a
    // failure keeps the previous scales.
    const long double ux = 2 * halfSize.x / (W - 1);
    const long double uy = 2 * halfSize.y / (H - 1);
    const long double sx = 1 / ux;
    const long double sy = 1 / uy;
    if (!Finite(ux) || !Finite(uy) || !Finite(sx) || !Finite(sy) || ux == 0 || uy == 0)
        return false;
    worldPerPixel = {ux, uy};
    pixelsPerUnit = {sx, sy};
    return true;
}

// Turns sizes kept in pixels into world units, so it has to run again after each change of scale.
// With 0.1 units per pixel a markSize of 10 gives an extent of 0.5 to either side.
void ViewMapping::UpdateMarkSizes()
{
    const long double ux = worldPerPixel.x;
    const long double uy = worldPerPixel.y;
    grid.markExtent = {grid.markSize * 0.5L * ux, grid.markSize * 0.5L * uy};
    grid.dotExtent = {grid.dotSize * 0.5L * ux, grid.dotSize * 0.5L * uy};
    grid.minorMarkLength = grid.minorMarkSize * ux;
    grid.pixelExtent = {ux, uy};
}

ViewMapping::MappingState ViewMapping::mappingState() const
{
    return {boxMode, viewCentre, halfSize, aspect, worldWindow, worldPerPixel, pixelsPerUnit};
}

void ViewMapping::setMappingState(const MappingState &s)
{
    boxMode = s.boxMode;
    viewCentre = s.viewCentre;
    halfSize = s.halfSize;
    aspect = s.aspect;
    worldWindow = s.worldWindow;
    worldPerPixel = s.worldPerPixel;
    pixelsPerUnit = s.pixelsPerUnit;
    // The mark sizes are not part of the saved state; they are derived again from the restored
    // scales.
    UpdateMarkSizes();
}

bool ViewMapping::mappingFinite() const
{
    const TRealBox &w = worldWindow;
    return Finite(viewCentre) && Finite(halfSize) && Finite(aspect) && Finite(w.a) && Finite(w.b) &&
           Finite(w.c) && Finite(w.d) && Finite(worldPerPixel) && Finite(pixelsPerUnit);
}

// Runs change as a transaction: if it reports failure, or leaves a non-finite value or a zero half
// size, the mapping goes back to its former state. History and backgroundCurrent are left to the
// callers.
bool ViewMapping::attemptViewChange(const std::function<bool()> &change)
{
    const MappingState before = mappingState();
    const bool scaled = change();
    if (scaled && mappingFinite() && halfSize.x != 0 && halfSize.y != 0)
        return true;
    setMappingState(before);
    return false;
}

bool ViewMapping::SetViewWindow(long double cx, long double cy, long double hw, long double hh, bool box)
{
    return attemptViewChange([&] {
        if (!Finite(cx) || !Finite(cy) || !Finite(hw) || !Finite(hh) || hw == 0 || (box && hh == 0))
            return false;
        boxMode = box;
        if (box) {
            worldWindow = {cx - hw, cx + hw, cy - hh, cy + hh};
            // A degenerate client cannot yield scales, but the requested view is still accepted,
            // so that it is in place once the client has a usable size.
            return UpdateMapping() || clientDegenerate();
        }
        viewCentre = {cx, cy};
        halfSize.x = hw;
        bool scaled = UpdateMapping() || clientDegenerate();
        // The half width alone may give too little height, so the view is widened until hh fits.
        // On a 200 x 100 client with aspect 1, hw = 4 gives half height 2; for hh = 5 the half
        // width becomes 5 * 4 / 2 = 10.
        if (hh > halfSize.y && halfSize.y != 0) {
            halfSize.x = hh * halfSize.x / halfSize.y;
            scaled = UpdateMapping() || clientDegenerate();
        }
        return scaled;
    });
}

bool ViewMapping::SetViewCentre(TRealPoint centre, long double halfWidth)
{
    // The snapshot has to be taken before the change but is pushed only after success, so a
    // refused view leaves no undo step.
    const TViewSnapshot before = SaveView();
    const bool ok = attemptViewChange([&] {
        if (!Finite(centre) || !Finite(halfWidth) || halfWidth == 0)
            return false;
        viewCentre = centre;
        halfSize.x = halfWidth;
        boxMode = false;
        aspect = 1;
        return UpdateMapping() || clientDegenerate();
    });
    if (!ok)
        return false;
    pushHistory(before);
    backgroundCurrent = false;
    return true;
}

bool ViewMapping::SetViewBox(long double cx, long double cy, long double hw, long double hh, bool box)
{
    const TViewSnapshot before = SaveView();
    if (!SetViewWindow(cx, cy, hw, hh, box))
        return false;
    pushHistory(before);
    backgroundCurrent = false;
    return true;
}

ViewChange ViewMapping::Zoom(bool zoomOut)
{
    const long double f = zoomOut ? zoomFactor : 1 / zoomFactor;
    const long double hw = halfSize.x * f;
    const long double hh = halfSize.y * f;
    if (boxMode)
        return SetViewBox(viewCentre.x, viewCentre.y, hw, hh, true) ? ViewChange::Box : ViewChange::None;
    return SetViewCentre(viewCentre, hw) ? ViewChange::Centre : ViewChange::None;
}

ViewChange ViewMapping::MoveView(long double dx, long double dy)
{
    const long double hw = halfSize.x;
    const long double hh = halfSize.y;
    // dx and dy are fractions of the full window size: with half width 5, dx = 0.5 moves the
    // centre by 5 units, half a window.
    const TRealPoint centre{viewCentre.x + dx * 2 * hw, viewCentre.y + dy * 2 * hh};
    if (boxMode)
        return SetViewBox(centre.x, centre.y, hw, hh, true) ? ViewChange::Box : ViewChange::None;
    return SetViewCentre(centre, hw) ? ViewChange::Centre : ViewChange::None;
}

ViewChange ViewMapping::ApplyViewDialog(TRealPoint centre, TRealPoint halfSizes, bool box)
{
    if (box)
        return SetViewBox(centre.x, centre.y, halfSizes.x, halfSizes.y, true) ? ViewChange::Box : ViewChange::None;
    return SetViewCentre(centre, halfSizes.x) ? ViewChange::Centre : ViewChange::None;
}

ViewChange ViewMapping::EqualScales()
{
    if (!boxMode)
        return ViewChange::None;
    // If y packs more units into a pixel, the half width grows by that ratio; otherwise it stays
    // and SetViewCentre's aspect of 1 enlarges the height. Scales of 0.05 and 0.1 give f = 2, so
    // about the whole old box stays in sight.
    const long double f = worldPerPixel.x <= worldPerPixel.y ? worldPerPixel.y / worldPerPixel.x : 1;
    return SetViewCentre(viewCentre, f * halfSize.x) ? ViewChange::Centre : ViewChange::None;
}

void ViewMapping::ToggleAxes()
{
    // Saved before the flip, so that PreviousView brings the axes back as well.
    ViewHistory(1);
    grid.axesOn = !grid.axesOn;
}

void ViewMapping::pushHistory(const TViewSnapshot &s)
{
    history_.push_back(s);
    if (history_.size() > MaxViewHistory)
        history_.pop_front();
}

// Mode 1 saves the current view, -1 takes back the newest one and 0 forgets them all; -1 on an
// empty history does nothing. Taking a view back does not recompute the mapping, so UpdateMapping
// must follow, as in PreviousView.
void ViewMapping::ViewHistory(int mode)
{
    if (mode == 1) {
        pushHistory(SaveView());
    } else if (mode == -1) {
        if (!history_.empty()) {
            RestoreView(history_.back());
            history_.pop_back();
        }
    } else if (mode == 0) {
        history_.clear();
    }
}

bool ViewMapping::PreviousView()
{
    if (history_.empty())
        return false;
    ViewHistory(-1);
    UpdateMapping();
    backgroundCurrent = false;
    return true;
}

namespace {

// The grid fields a view snapshot carries, handed to visit as (snapshot field, grid field) pairs: the
// one list both saving and restoring a view go through.
template <typename Snapshot, typename Grid, typename Visit>
void ForEachSnapshotField(Snapshot &s, Grid &g, Visit visit)
{
    // A pair added here is both saved and restored. Fields without a pair, such as tickOrigin,
    // dotSize and stepFactors, keep their current values through an undo.
    visit(s.numberFlags, g.numberFlags);
    visit(s.gridFlags, g.gridFlags);
    visit(s.polarSectors, g.polarSectors);
    visit(s.markSize, g.markSize);
    visit(s.minorMarkSize, g.minorMarkSize);
    visit(s.axesKind, g.axesKind);
    visit(s.suffixChar, g.suffixChar);
    visit(s.dotsOn, g.dotsOn);
    visit(s.marksOn, g.marksOn);
    visit(s.labelsOn, g.labelsOn);
    visit(s.axesOn, g.axesOn);
    visit(s.arrowsOn, g.arrowsOn);
    visit(s.intervalMark, g.intervalMark);
    visit(s.topicViewFlag, g.topicViewFlag);
    visit(s.frequencyMarks, g.frequencyMarks);
    visit(s.tickStep, g.tickStep);
    visit(s.numberDigits, g.numberDigits);
    visit(s.labelFrequency, g.labelFrequency);
    visit(s.piNumbers, g.piNumbers);
}

}  // namespace

// The four numbers of window mean the box edges in box mode, otherwise centre and half sizes;
// RestoreView needs boxMode to read them correctly.
TViewSnapshot ViewMapping::SaveView() const
{
    TViewSnapshot s;
    if (boxMode)
        s.window = {worldWindow.a, worldWindow.b, worldWindow.c, worldWindow.d};
    else
        s.window = {viewCentre.x, viewCentre.y, halfSize.x, halfSize.y};
    s.aspect = aspect;
    s.boxMode = boxMode;
    ForEachSnapshotField(s, grid, [](auto &to, const auto &from) { to = from; });
    return s;
}

void ViewMapping::RestoreView(const TViewSnapshot &s)
{
    boxMode = s.boxMode;
    if (boxMode)
        worldWindow = {s.window[0], s.window[1], s.window[2], s.window[3]};
    else {
        viewCentre = {s.window[0], s.window[1]};
        halfSize = {s.window[2], s.window[3]};
    }
    aspect = s.aspect;
    ForEachSnapshotField(s, grid, [](const auto &from, auto &to) { to = from; });
}

void ViewMapping::ResetGrid()
{
    history_.clear();
    viewCentre = {0, 0};
    halfSize = {5, 5};
    aspect = 1;
    boxMode = false;
    // Both pixel sizes must be set before UpdateMapping, which derives the world-unit mark sizes
    // from them.
    grid.markSize = 10;
    grid.minorMarkSize = 7;
    UpdateMapping();
    grid.dotsOn = false;
    grid.arrowsOn = true;
    grid.marksOn = true;
    grid.axesOn = true;
    grid.labelsOn = true;
    grid.numberDigits = {0, 0};
    grid.axesKind = 3;
    grid.numberFlags = 3;
    grid.piNumbers = {false, false};
    grid.gridFlags = 15;
    grid.tickStep = {1, 1};
    grid.labelFrequency = {1, 1};
}

int ViewMapping::PrepareGrid()
{
    int result = 0;
    TGridSettings &g = grid;
    // Grows one step until its ticks are at least about 8 pixels apart. A step that stops being
    // finite (or is 0) is put back and switches the marks off.
    const auto adjust = [&](long double half, long double &step, int32_t size) {
        const long double limit = std::max(1, size / 8);
        const long double original = step;
        // n is the number of ticks across the view and follows the step only while the two
        // stepFactors are reciprocal. On 400 pixels the limit is 50: half size 100 with step 1
        // gives 200 ticks, and factors 10 and 0.1 lead to step 10 and 20 ticks.
        long double n = 2 * half / step;
        int iterations = 0;
        while (n > limit) {
            step *= g.stepFactors.x;
            n *= g.stepFactors.y;
            result = GridStepChanged;
            if (!Finite(step) || step == 0 || ++iterations > MaxStepIterations) {
                step = original;
                result = GridTicksOff;
                g.marksOn = false;
                return;
            }
        }
    };
    adjust(halfSize.x, g.tickStep.x, W);
    const int afterX = result;
    adjust(halfSize.y, g.tickStep.y, H);
    // The y pass may have overwritten the x failure with GridStepChanged; the failure has to win.
    if (afterX == GridTicksOff)
        result = GridTicksOff;

    if (g.marksOn) {
        // A step wider than one and a half windows could leave no tick in sight. It is cut to a
        // quarter of the window, so half size 5 turns step 20 into 2.5. The result code does not
        // report this.
        if (g.tickStep.x > 3 * halfSize.x)
            g.tickStep.x = 0.5L * halfSize.x;
        if (g.tickStep.y > 3 * halfSize.y)
            g.tickStep.y = 0.5L * halfSize.y;
    }

    const std::array<long double, 2> steps{g.tickStep.x, g.tickStep.y};
    for (int axis = 0; axis < 2; ++axis) {
        const int stored = g.numberDigits[axis];
        // The last decimal digit of the stored value is the number of decimals, and an added 10 is
        // a flag that survives. Decimals are only ever added, here up to 4: a label distance of
        // 0.05 raises 0 to 2, and 10 to 12.
        int d = stored % 10;
        long double t = std::pow(10.0L, -d);
        const bool numbersOn = (g.numberFlags & (axis == 0 ? 1 : 2)) != 0;
        while (numbersOn && t > g.labelFrequency[axis] * steps[axis] && d < 4) {
            ++d;
            t *= 0.1L;
        }
        g.numberDigits[axis] = static_cast<int16_t>(stored >= 10 ? d + 10 : d);
    }

    const auto index = [&](long double edge, long double origin, long double step, int32_t &out) {
        const long double q = (edge - origin) / step;
        // Converting a value outside the int32_t range is undefined, so it is refused first; the
        // negated test catches NaN too. The tick range then keeps its old entry.
        if (!(std::fabs(q) < 2147483647.0L)) {
            result = GridTicksOff;
            g.marksOn = false;
            return;
        }
        out = static_cast<int32_t>(std::trunc(q));
    };
    // Truncation goes toward zero: a window from -5 to 5 with origin 0 and step 2 gives ticks -2
    // to 2. With a left edge of 3 the first index is 1, a tick just outside the window.
    index(worldWindow.b, g.tickOrigin.x, g.tickStep.x, g.tickRange[LastX]);
    index(worldWindow.a, g.tickOrigin.x, g.tickStep.x, g.tickRange[FirstX]);
    index(worldWindow.d, g.tickOrigin.y, g.tickStep.y, g.tickRange[LastY]);
    index(worldWindow.c, g.tickOrigin.y, g.tickStep.y, g.tickRange[FirstY]);
    return result;
}

TRealPoint ViewMapping::RandomPointInView() const
{
    const long double r1 = RandomDraw() / 2147483648.0L;
    const long double r2 = RandomDraw() / 2147483648.0L;
    return {worldWindow.a + r1 * 2 * halfSize.x, worldWindow.c + r2 * 2 * halfSize.y};
}

// Values outside 0..size are replaced before rounding, so a far-off point cannot overflow the
// integer. With size 100 and origin 20, 250 gives 121 and -3 gives 19, which the checked
// conversions recognise as outside.
int32_t ViewMapping::toPixel(long double a, int32_t size, int32_t origin) const
{
    // The markers carry the origin too, so that while printing they stay outside the picture.
    if (a > size)
        return origin + size + 1;
    if (a < 0)
        return origin - 1;
    return RoundToInt(a) + origin;
}

int32_t ViewMapping::WorldXToPixel(long double x) const
{
    return toPixel((x - worldWindow.a) * pixelsPerUnit.x, W, Ox);
}

int32_t ViewMapping::WorldYToPixel(long double y) const
{
    return toPixel((worldWindow.d - y) * pixelsPerUnit.y, H, Oy);
}

bool ViewMapping::WorldXToPixelChecked(long double x, int32_t &out) const
{
    out = WorldXToPixel(x);
    return out >= Ox && out <= Ox + W;
}

bool ViewMapping::WorldYToPixelChecked(long double y, int32_t &out) const
{
    out = WorldYToPixel(y);
    return out >= Oy && out <= Oy + H;
}

bool ViewMapping::WorldToPixel(TRealPoint p, int32_t &px, int32_t &py) const
{
    // Both conversions run before the results are combined, so px and py are set even when the
    // point is outside.
    const bool inX = WorldXToPixelChecked(p.x, px);
    const bool inY = WorldYToPixelChecked(p.y, py);
    return inX && inY;
}

bool ViewMapping::IsPixelInClient(int32_t x, int32_t y) const
{
    if (printing) {
        x -= Ox;
        y -= Oy;
    }
    return x >= 0 && x <= W && y >= 0 && y <= H;
}

TPixelRect ViewMapping::WorldBoxToPixelRect(const TRealBox &box) const
{
    // Clamping pulls the outside markers back to the edge of the area. A box wholly beside the
    // view comes out with right less than left, or bottom less than top.
    return {std::max(WorldXToPixel(box.a), Ox), std::max(WorldYToPixel(box.d), Oy),
            std::min(WorldXToPixel(box.b), Ox + W), std::min(WorldYToPixel(box.c), Oy + H)};
}

TRealBox ViewMapping::PixelRectToWorldBox(const TPixelRect &r) const
{
    return {PixelToWorldX(r.left), PixelToWorldX(r.right), PixelToWorldY(r.bottom), PixelToWorldY(r.top)};
}

// Gathers the ends inside the box and the crossings with its edges, sorted by t along p0 to p1,
// and keeps the first and last. With lineFlag the whole line counts, not just t in 0..1. In a box
// 0..10 by 0..10, (-5, 5) to (5, 5) becomes (0, 5) to (5, 5), or (0, 5) to (10, 5) as a line. On
// false the points are unchanged.
bool ViewMapping::ClipSegmentToBox(long double xmin, long double xmax, long double ymin, long double ymax,
                                   TRealPoint &p0, TRealPoint &p1, bool lineFlag)
{
    const auto inside = [&](const TRealPoint &p) { return xmin <= p.x && p.x <= xmax && ymin <= p.y && p.y <= ymax; };
    const bool in0 = inside(p0);
    const bool in1 = inside(p1);
    if (in0 && in1 && !lineFlag)
        return true;

    struct Entry {
        TRealPoint p;
        long double t;
    };
    // Six entries are the most there can be: two ends and four edge crossings, where a corner
    // counts twice.
    std::array<Entry, 6> list{};
    size_t count = 0;
    const auto add = [&](TRealPoint p, long double t) {
        if (!lineFlag && (t < 0 || t > 1))
            return;
        // Sorted by t; an equal t goes after the entries already there.
        size_t at = count;
        while (at > 0 && list[at - 1].t > t) {
            list[at] = list[at - 1];
            --at;
        }
        list[at] = {p, t};
        ++count;
    };

    if (in0)
        add(p0, 0);
    const TRealPoint d{p1.x - p0.x, p1.y - p0.y};
    if (std::fabs(d.x) > GeoZero) {
        for (long double x : {xmax, xmin}) {
            const long double t = (x - p0.x) / d.x;
            const long double y = p0.y + t * d.y;
            if (ymin <= y && y <= ymax)
                add({x, y}, t);
        }
    }
    if (std::fabs(d.y) > GeoZero) {
        for (long double y : {ymax, ymin}) {
            const long double t = (y - p0.y) / d.y;
            const long double x = p0.x + t * d.x;
            if (xmin <= x && x <= xmax)
                add({x, y}, t);
        }
    }
    if (count == 0)
        return false;
    // Added after the test for an empty list, so p1 alone never makes a result.
    if (in1)
        add(p1, 1);
    p0 = list[0].p;
    p1 = list[count - 1].p;
    return true;
}

bool ViewMapping::ClipToWindow(TRealPoint &p0, TRealPoint &p1) const
{
    if (IsInView(p0) && IsInView(p1))
        return true;
    const TRealPoint u = worldPerPixel;
    // The box is one pixel smaller on each side, so that cut ends stay off the window's rim.
    return ClipSegmentToBox(worldWindow.a + u.x, worldWindow.b - u.x, worldWindow.c + u.y, worldWindow.d - u.y,
                            p0, p1, false);
}

void ViewMapping::ApplyMinusReplacement(QString &text) const
{
    if (!style.replaceMinus)
        return;
    const QString minus = DecodeCp1251(QByteArray(1, static_cast<char>(static_cast<uint8_t>(style.minusChar))));
    if (!minus.isEmpty())
        text.replace(QLatin1Char('-'), minus.at(0));
}

// Replaces the hyphens first, so that the measured string is the one to be drawn. An hAlign of 1
// starts the box at the point, 0 centres it and -1 ends it there; a vAlign of 1 puts it above, 0
// centres it and -1 puts it below. Width 41 centred shifts left by 20. On return p is the box's
// top-left corner in world units, even if the text does not fit.
bool ViewMapping::LayoutTextAt(QString &text, TRealPoint &p, int hAlign, int vAlign,
                               const std::function<TextExtent(const QString &)> &measure, TPixelRect &rect) const
{
    ApplyMinusReplacement(text);
    int32_t left = WorldXToPixel(p.x);
    int32_t top = WorldYToPixel(p.y);
    const TextExtent extent = measure(text);
    // Integer division truncates toward zero, as the placement rules expect.
    left += (hAlign - 1) * extent.width / 2;
    top -= (vAlign + 1) * extent.height / 2;
    rect = {left, top, left + extent.width, top + extent.height};
    p = {PixelToWorldX(left), PixelToWorldY(top)};
    return left >= Ox && top >= Oy && rect.right < Ox + W && rect.bottom < Oy + H;
}

bool TReferencePlane::SetFromPoints(const TRealPoint3 &a, const TRealPoint3 &b, const TRealPoint3 &c)
{
    TRealPoint3 n;
    if (!PlaneNormal(a, b, c, n, true))
        return false;
    normal = n;
    offset = DotProduct3D(n, a);
    return true;
}

bool TReferencePlane::SetFromNormal(const TRealPoint3 &n, long double d)
{
    const long double length = std::sqrt(DotProduct3D(n, n));
    if (!(length >= GeoZero))
        return false;
    // Dividing d by the same length keeps the plane where it was: normal (0, 0, 2) with d = 6
    // becomes (0, 0, 1) with offset 3.
    normal = {n.x / length, n.y / length, n.z / length};
    offset = d / length;
    return true;
}

long double TReferencePlane::SignedDistance(const TRealPoint3 &p) const
{
    return DotProduct3D(normal, p) - offset;
}

bool TReferencePlane::IntersectSegment(const TRealPoint3 &p0, const TRealPoint3 &p1, TRealPoint3 &out,
                                       long double &t) const
{
    const long double d0 = SignedDistance(p0);
    const long double den = d0 - SignedDistance(p1);
    if (!(std::fabs(den) >= GeoZero))
        return false;
    // The signed distances change linearly along the segment: 3 at p0 and -1 at p1 give s = 3 / 4.
    // End points on the plane count as hits, and out and t are written only on success.
    const long double s = d0 / den;
    if (s < 0 || s > 1)
        return false;
    t = s;
    out = {p0.x + s * (p1.x - p0.x), p0.y + s * (p1.y - p0.y), p0.z + s * (p1.z - p0.z)};
    return true;
}

}  // namespace kest
