/*
 * Checks the arithmetic of ViewMapping and TReferencePlane: conversion between world coordinates
 * and pixels, zooming, moving and undoing views, clipping, text placement, snapshots and grid
 * steps. Many tests start from the view that Standard() returns, change it, and compare with
 * values worked out by hand; two compare with random samples instead. That view has a client of
 * 401 x 301 pixels and a half width of 5, so a pixel is 0.025 world units wide, and many expected
 * numbers rest on this. Where a test writes aspect or halfSize directly, it calls UpdateMapping
 * before it reads derived values.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "framework/view_mapping.h"
#include "standard_mapping.h"

using namespace kest;

namespace {

// Compares with exact equality and no tolerance, so a view that was recomputed with different
// rounding fails. Grid settings, history depth and pixelsPerUnit are not compared.
void ExpectSameView(const ViewMapping &a, const ViewMapping &b)
{
    EXPECT_EQ(a.boxMode, b.boxMode);
    EXPECT_EQ(a.viewCentre, b.viewCentre);
    EXPECT_EQ(a.halfSize, b.halfSize);
    EXPECT_EQ(a.aspect, b.aspect);
    EXPECT_EQ(a.worldPerPixel, b.worldPerPixel);
    EXPECT_EQ(a.worldWindow.a, b.worldWindow.a);
    EXPECT_EQ(a.worldWindow.b, b.worldWindow.b);
    EXPECT_EQ(a.worldWindow.c, b.worldWindow.c);
    EXPECT_EQ(a.worldWindow.d, b.worldWindow.d);
}

// Measures one pixel per UTF-16 unit and a height of 10, so text positions can be worked out
// without a font: "-1.5" is 4 pixels wide.
ViewMapping::TextExtent Fixed(const QString &text)
{
    return {static_cast<int32_t>(text.size()), 10};
}

}  // namespace

// Pixel x is 200 + 40 * x here, because the 400 steps between 401 pixels cover the 10 world units
// from -5 to 5. The half height follows the client's shape: 301 * 5 / 401, about 3.753.
TEST(ViewMapping, StandardClientMapping)
{
    const ViewMapping m = Standard();
    EXPECT_NEAR(static_cast<double>(m.halfSize.y), 301.0 * 5 / 401, 1e-15);
    EXPECT_NEAR(static_cast<double>(m.worldPerPixel.x), 0.025, 1e-17);
    EXPECT_NEAR(static_cast<double>(m.worldPerPixel.y), 2 * 301.0 * 5 / 401 / 300, 1e-17);
    EXPECT_NEAR(static_cast<double>(m.pixelsPerUnit.x), 40, 1e-13);
    EXPECT_EQ(m.WorldXToPixel(0), 200);
    EXPECT_EQ(m.WorldYToPixel(0), 150);
    EXPECT_EQ(m.WorldXToPixel(-5), 0);
    EXPECT_EQ(m.WorldXToPixel(5), 400);
    EXPECT_EQ(m.WorldXToPixel(5.1L), 402);   // W + 1
    EXPECT_EQ(m.WorldXToPixel(-5.1L), -1);
    EXPECT_EQ(m.WorldYToPixel(-4), 302);     // H + 1
    // Both outputs are written even when the result is false: x = 5.1 gives the marker 402, while
    // y = 0 still gives its real pixel 150.
    int32_t px = 0;
    int32_t py = 0;
    EXPECT_FALSE(m.WorldToPixel({5.1L, 0}, px, py));
    EXPECT_EQ(px, 402);
    EXPECT_EQ(py, 150);
    EXPECT_TRUE(m.WorldToPixel({1, 1}, px, py));
    EXPECT_EQ(px, 240);
    EXPECT_FALSE(m.WorldXToPixelChecked(-6, px));
    EXPECT_EQ(px, -1);
    // WorldXToDevice puts no marker in place of an outside value: 200 + 40 * 5.1 = 404, where
    // WorldXToPixel gives 402 for the same x.
    EXPECT_NEAR(static_cast<double>(m.WorldXToDevice(5.1L)), 404, 1e-12);
    EXPECT_NEAR(static_cast<double>(m.PixelToWorldX(240)), 1, 1e-17);
    EXPECT_NEAR(static_cast<double>(m.PixelToWorldY(150)), 0, 1e-15);
    // The invariants: centre and half sizes of the world window, scales as inverses.
    EXPECT_EQ(m.worldWindow.a, -5);
    EXPECT_EQ(m.worldWindow.b, 5);
    // With the centre at 0 the upper edge is the half height itself, so the two can be compared
    // exactly.
    EXPECT_EQ(m.worldWindow.d, m.halfSize.y);
    EXPECT_EQ(m.pixelsPerUnit.y, 1 / m.worldPerPixel.y);
}

// The printing origin shifts the pixel range to x 300..701 and y 20..321, and the markers must lie
// just beyond it. An unshifted right marker of 402 would fall inside the printed area and look
// like a real position.
TEST(ViewMapping, PrintingOriginAppliesToTheOutsideMarkers)
{
    ViewMapping m = Standard();
    m.printing = true;
    m.SetOutputArea(401, 301, 300, 20);
    EXPECT_EQ(m.WorldXToPixel(-6), 299);
    EXPECT_EQ(m.WorldXToPixel(6), 702);
    EXPECT_EQ(m.WorldXToPixel(0), 500);
    EXPECT_EQ(m.WorldYToPixel(9), 19);
    EXPECT_EQ(m.WorldYToPixel(-9), 322);
    int32_t px = 0;
    int32_t py = 0;
    EXPECT_FALSE(m.WorldToPixel({5.1L, 0}, px, py));
    EXPECT_EQ(px, 702);
    EXPECT_FALSE(m.WorldXToPixelChecked(-6, px));
    EXPECT_EQ(px, 299);

    struct Case {
        TRealBox box;
        TPixelRect expected;
    };
    // Box sides come as left, right, bottom, top, while pixel y grows downwards. For {-10, 0, -10,
    // 0}, world x = 0 gives right = 300 + 200 = 500 and world y = 0 gives top = 20 + 150 = 170;
    // the other two sides are cut to 300 and 321.
    const Case cases[] = {
        {{-10, 10, -10, 10}, {300, 20, 701, 321}},   // larger than the window: cut to it
        {{-10, 0, -10, 0}, {300, 170, 500, 321}},
        {{0, 10, 0, 10}, {500, 20, 701, 170}},
    };
    for (const Case &c : cases) {
        const TPixelRect r = m.WorldBoxToPixelRect(c.box);
        EXPECT_EQ(r, c.expected) << r.left << " " << r.top << " " << r.right << " " << r.bottom;
        EXPECT_GE(r.left, m.Ox);
        EXPECT_LE(r.right, m.Ox + m.W);
    }
    // The limit Ox + W = 701 itself counts as inside, in line with the right side to which boxes
    // are cut.
    EXPECT_TRUE(m.IsPixelInClient(300 + 401, 20));
    EXPECT_FALSE(m.IsPixelInClient(299, 20));
    // Pixels 300 and 700 are 400 steps apart, the full window width, so they map back to -5 and 5.
    // Pixel 701 would already lie at 5.025.
    const TRealBox back = m.PixelRectToWorldBox({300, 20, 700, 320});
    EXPECT_NEAR(static_cast<double>(back.a), -5, 1e-15);
    EXPECT_NEAR(static_cast<double>(back.b), 5, 1e-15);
    EXPECT_NEAR(static_cast<double>(back.c), -static_cast<double>(m.halfSize.y), 1e-15);
}

// A zoom in divides the half width by 1.1, so two give 5 / 1.21. Multiplying back could miss the
// old value in its last bits, hence the exact comparison with saved copies. Once the history is
// empty, PreviousView returns false and leaves the view alone.
TEST(ViewMapping, HistoryWalksBackExactly)
{
    ViewMapping m = Standard();
    const ViewMapping start = m;
    ASSERT_EQ(m.Zoom(false), ViewChange::Centre);
    const ViewMapping once = m;
    ASSERT_EQ(m.Zoom(false), ViewChange::Centre);
    EXPECT_EQ(m.HistoryDepth(), 2u);
    EXPECT_NEAR(static_cast<double>(m.halfSize.x), 5 / 1.21, 1e-15);
    EXPECT_TRUE(m.PreviousView());
    ExpectSameView(m, once);
    EXPECT_TRUE(m.PreviousView());
    ExpectSameView(m, start);
    EXPECT_FALSE(m.PreviousView());
    ExpectSameView(m, start);

    m.Zoom(true);
    // An argument of 0 empties the history but keeps the current view, so the zoom just made can
    // no longer be undone.
    m.ViewHistory(0);
    const ViewMapping cleared = m;
    EXPECT_FALSE(m.PreviousView());
    ExpectSameView(m, cleared);
}

TEST(ViewMapping, ViewChangesClearTheBackgroundAndRecord)
{
    ViewMapping m = Standard();
    m.backgroundCurrent = true;
    EXPECT_EQ(m.MoveView(m.moveStep, 0), ViewChange::Centre);
    EXPECT_FALSE(m.backgroundCurrent);
    // A step is a fraction of the full window size, 2 * halfSize. The shift of 0.1 in a window 10
    // wide means that moveStep starts at 0.01.
    EXPECT_NEAR(static_cast<double>(m.viewCentre.x), 0.1, 1e-17);
    m.moveStep = 0.025L;
    m.MoveView(0, -m.moveStep);
    EXPECT_NEAR(static_cast<double>(m.viewCentre.y), -0.025 * 2 * static_cast<double>(m.halfSize.y), 1e-15);

    m.ToggleAxes();
    EXPECT_TRUE(m.grid.axesOn);
    // Two moves and the axes switch recorded one view apiece, which makes 3. The record includes
    // the grid flags, so one step back also turns the axes off.
    EXPECT_EQ(m.HistoryDepth(), 3u);
    m.PreviousView();
    EXPECT_FALSE(m.grid.axesOn);
}

TEST(ViewMapping, ZoomModes)
{
    ViewMapping m = Standard();
    // Zooming in centre mode sets the aspect back to 1, so the 2 written here must not survive the
    // zoom.
    m.aspect = 2;
    m.UpdateMapping();
    ASSERT_EQ(m.Zoom(false), ViewChange::Centre);
    EXPECT_EQ(m.aspect, 1);
    EXPECT_FALSE(m.boxMode);

    // The arguments are the centre (1, 2) and the half sizes 4 and 1. In box mode a zoom divides
    // both half sizes by 1.1, which keeps the ratio 4 and the centre.
    ASSERT_TRUE(m.SetViewBox(1, 2, 4, 1, true));
    EXPECT_TRUE(m.boxMode);
    ASSERT_EQ(m.Zoom(false), ViewChange::Box);
    EXPECT_TRUE(m.boxMode);
    EXPECT_NEAR(static_cast<double>(m.halfSize.x / m.halfSize.y), 4, 1e-15);
    EXPECT_NEAR(static_cast<double>(m.halfSize.x), 4 / 1.1, 1e-15);
    EXPECT_EQ(m.viewCentre, (TRealPoint{1, 2}));
    // Half a window to the left is 0.5 * 2 * 4 / 1.1, about 3.636, so the centre moves from 1 to
    // about -2.636.
    ASSERT_EQ(m.MoveView(-0.5L, 0), ViewChange::Box);
    EXPECT_NEAR(static_cast<double>(m.viewCentre.x), 1 - 4 / 1.1, 1e-15);
}

// Outside box mode the requested half sizes are minimums, and one of them is enlarged to match the
// client's 401:301 shape. For 1 x 10 the height decides and the half width becomes about 13.32;
// for 10 x 1 the width decides and the half height becomes about 7.51.
TEST(ViewMapping, CentreFormWidensToFitTheHalfHeight)
{
    ViewMapping m = Standard();
    ASSERT_TRUE(m.SetViewBox(0, 0, 1, 10, false));
    EXPECT_FALSE(m.boxMode);
    EXPECT_NEAR(static_cast<double>(m.halfSize.y), 10, 1e-15);
    EXPECT_NEAR(static_cast<double>(m.halfSize.x), 10.0 * 401 / 301, 1e-14);
    ASSERT_TRUE(m.SetViewBox(0, 0, 10, 1, false));
    EXPECT_EQ(m.halfSize.x, 10);
    EXPECT_NEAR(static_cast<double>(m.halfSize.y), 10.0 * 301 / 401, 1e-15);
}

TEST(ViewMapping, EqualScalesFromABoxWithCoarserVerticalScale)
{
    ViewMapping m = Standard();
    EXPECT_EQ(m.EqualScales(), ViewChange::None);   // centre mode: nothing
    // The x scale is 10 / 400 = 0.025 and the y scale is 20 / 300, about 0.0667. The coarser one
    // is taken for both axes, so the half width grows to 5 * uy / ux, about 13.33. The half height
    // then becomes 13.33 * 301 / 401, about 10.008, just enough to keep the old box in view.
    ASSERT_TRUE(m.SetViewBox(0, 0, 5, 10, true));
    const long double ux = m.worldPerPixel.x;
    const long double uy = m.worldPerPixel.y;
    ASSERT_GT(uy, ux);
    ASSERT_EQ(m.EqualScales(), ViewChange::Centre);
    EXPECT_FALSE(m.boxMode);
    EXPECT_EQ(m.aspect, 1);
    EXPECT_NEAR(static_cast<double>(m.halfSize.x), static_cast<double>(5 * uy / ux), 1e-14);
    // The former box stays visible.
    EXPECT_LE(m.worldWindow.a, -5);
    EXPECT_LE(m.worldWindow.c, -10 + 1e-12L);
    EXPECT_GE(m.worldWindow.d, 10 - 1e-12L);
}

TEST(ViewMapping, DegenerateSizesAndValuesKeepTheView)
{
    ViewMapping m = Standard();
    const TRealPoint scales = m.worldPerPixel;
    // One pixel leaves W - 1 = 0 steps to spread the window over, so no scale can be formed.
    // UpdateMapping reports this with false and keeps the previous scales.
    m.SetClient(1, 1);
    EXPECT_FALSE(m.UpdateMapping());
    EXPECT_EQ(m.worldPerPixel, scales);
    // The height is raised from 0 to 1, and the half height derived from the client's shape has to
    // stay finite.
    m.SetClient(0, 0);
    EXPECT_EQ(m.H, 1);
    EXPECT_FALSE(m.UpdateMapping());
    EXPECT_TRUE(std::isfinite(m.halfSize.y));
    EXPECT_EQ(m.Zoom(true), ViewChange::Centre);   // still possible; the scales wait for a real client
    EXPECT_EQ(m.worldPerPixel, scales);

    m = Standard();
    // This copy shows that a refused call changes nothing. It must record nothing either, so the
    // history depth is still 0 after the six refusals.
    const ViewMapping before = m;
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_FALSE(m.SetViewBox(0, 0, 0, 1, true));     // zero-width box
    EXPECT_FALSE(m.SetViewBox(0, 0, 1, 0, true));
    EXPECT_FALSE(m.SetViewBox(inf, 0, 1, 1, true));
    EXPECT_FALSE(m.SetViewCentre({0, std::nanl("")}, 1));
    EXPECT_FALSE(m.SetViewCentre({0, 0}, 0));
    // The literal needs a long double with a 15-bit exponent, whose largest value is about
    // 1.19e4932. Where long double is as wide as double, it would already be infinite.
    EXPECT_FALSE(m.SetViewCentre({0, 0}, 1e4930L));   // finite, but the scales overflow
    ExpectSameView(m, before);
    EXPECT_EQ(m.HistoryDepth(), 0u);

    // A box that has a zero side already (set directly by a topic) keeps the previous scales.
    m.boxMode = true;
    // Left and right are both 1, so the box has no width. Writing the window directly passes by
    // the checks of SetViewBox, and UpdateMapping has to refuse the box itself.
    m.worldWindow = {1, 1, 0, 2};
    EXPECT_FALSE(m.UpdateMapping());
    EXPECT_EQ(m.worldPerPixel, before.worldPerPixel);
    EXPECT_EQ(m.aspect, before.aspect);
}

// Growing by 1e300 at a time, the half width reaches 5e4800 after 16 zooms, and a 17th would pass
// the long double limit of about 1.19e4932. From there on Zoom has to return None and keep the
// last finite view, so the accepted count ends between 0 and 60.
TEST(ViewMapping, ZoomingOutWithoutBoundStopsAtFiniteViews)
{
    ViewMapping m = Standard();
    m.zoomFactor = 1e300L;
    int accepted = 0;
    for (int i = 0; i < 60; ++i) {
        if (m.Zoom(true) != ViewChange::None)
            ++accepted;
        ASSERT_TRUE(std::isfinite(m.halfSize.x));
        ASSERT_TRUE(std::isfinite(m.pixelsPerUnit.x));
        ASSERT_GT(m.pixelsPerUnit.x, 0);
        EXPECT_NE(m.PrepareGrid(), -1);   // terminates
    }
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 60);
    // A refused zoom must not be recorded, or a later step back would appear to do nothing.
    EXPECT_EQ(m.HistoryDepth(), static_cast<size_t>(accepted));

    m = Standard();
    m.zoomFactor = 0;   // zooming out by 0 and in by 1/0: both refused
    EXPECT_EQ(m.Zoom(true), ViewChange::None);
    EXPECT_EQ(m.Zoom(false), ViewChange::None);
}

// Infinite, NaN and overflowing input gives code 1 and leaves the variable at its starting value
// 42. Text that is no number is still accepted: "abc" gives 0 and "7x" gives its leading 7, both
// with code 0, so a caller cannot tell them from a typed 0 or 7.
TEST(ViewMapping, ParseRealRefusesWhatIsNotFinite)
{
    struct Case {
        const char *text;
        int code;
        long double value;
    };
    const Case cases[] = {
        {"2.5", 0, 2.5L},  {" -3e2", 0, -300}, {"abc", 0, 0}, {"7x", 0, 7},
        {"inf", 1, 42},    {"-inf", 1, 42},    {"nan", 1, 42}, {"1e5000", 1, 42}, {"-1e5000", 1, 42},
    };
    for (const Case &c : cases) {
        long double v = 42;
        EXPECT_EQ(ParseReal(QString::fromLatin1(c.text), v), c.code) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

// The fields e0 and e1 are the ends expected after the call. When nothing is visible they equal
// the input, because a failed clip must leave the caller's points alone. With lineFlag set, the
// two points stand for the endless line through them, so even a segment short of the box gives a
// result.
TEST(ViewMapping, ClipSegmentToBoxCases)
{
    struct Case {
        const char *name;
        TRealPoint p0, p1;
        bool lineFlag;
        bool result;
        TRealPoint e0, e1;
    };
    // Box [0, 10] x [0, 5].
    const Case cases[] = {
        {"crossing", {-5, 2}, {15, 2}, false, true, {0, 2}, {10, 2}},
        {"crossing backwards", {15, 2}, {-5, 2}, false, true, {10, 2}, {0, 2}},
        {"diagonal crossing", {-1, -1}, {11, 6}, false, true, {-1 + 12.0L / 7, 0}, {-1 + 72.0L / 7, 5}},
        {"missing", {-5, 7}, {15, 7}, false, false, {-5, 7}, {15, 7}},
        {"short of the box", {-5, 2}, {-1, 2}, false, false, {-5, 2}, {-1, 2}},
        {"one end inside", {5, 2}, {5, 9}, false, true, {5, 2}, {5, 5}},
        {"other end inside", {5, -9}, {5, 2}, false, true, {5, 0}, {5, 2}},
        {"both inside", {1, 1}, {2, 2}, false, true, {1, 1}, {2, 2}},
        {"both inside, whole line", {1, 1}, {2, 2}, true, true, {0, 0}, {5, 5}},
        {"short of the box, whole line", {-5, 2}, {-1, 2}, true, true, {0, 2}, {10, 2}},
        {"axis parallel on the edge", {-3, 5}, {3, 5}, false, true, {0, 5}, {3, 5}},
        {"through a corner", {-1, 6}, {1, 4}, false, true, {0, 5}, {1, 4}},
        {"touching a corner only", {-1, 4}, {1, 6}, false, true, {0, 5}, {0, 5}},
    };
    // In the diagonal case the direction is (12, 7): y = 0 is met at t = 1/7, where x = -1 + 12/7,
    // and y = 5 at t = 6/7, where x = -1 + 72/7. Touching a single corner counts as visible and
    // returns both ends at (0, 5).
    for (const Case &c : cases) {
        TRealPoint p0 = c.p0;
        TRealPoint p1 = c.p1;
        EXPECT_EQ(ViewMapping::ClipSegmentToBox(0, 10, 0, 5, p0, p1, c.lineFlag), c.result) << c.name;
        EXPECT_NEAR(static_cast<double>(p0.x), static_cast<double>(c.e0.x), 1e-15) << c.name;
        EXPECT_NEAR(static_cast<double>(p0.y), static_cast<double>(c.e0.y), 1e-15) << c.name;
        EXPECT_NEAR(static_cast<double>(p1.x), static_cast<double>(c.e1.x), 1e-15) << c.name;
        EXPECT_NEAR(static_cast<double>(p1.y), static_cast<double>(c.e1.y), 1e-15) << c.name;
    }
}

// Oracle: on random segments the clipped segment holds exactly the sampled points that lie in the box.
TEST(ViewMapping, ClipSegmentAgreesWithPointSampling)
{
    // The points spread over x from -6 to 16 and, after halving, y from -3 to 8, so segments can
    // miss the 10 x 5 box, cross it or lie within it. The C++ standard does not fix the
    // distribution's algorithm, so the same i may name another segment with a different library.
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> coord(-6, 16);
    const long double xmin = 0, xmax = 10, ymin = 0, ymax = 5;
    // A negative margin shrinks the box, to pick out samples that rounding cannot put on the wrong
    // side; a positive one widens it, to forgive rounding in the clipped ends.
    const auto inside = [&](const TRealPoint &p, long double margin) {
        return p.x >= xmin - margin && p.x <= xmax + margin && p.y >= ymin - margin && p.y <= ymax + margin;
    };
    for (int i = 0; i < 2000; ++i) {
        const TRealPoint a{coord(gen), coord(gen) / 2};
        const TRealPoint b{coord(gen), coord(gen) / 2};
        TRealPoint p0 = a;
        TRealPoint p1 = b;
        const bool visible = ViewMapping::ClipSegmentToBox(xmin, xmax, ymin, ymax, p0, p1, false);
        const TRealPoint d{b.x - a.x, b.y - a.y};
        const long double len2 = d.x * d.x + d.y * d.y;
        // Projects a point onto the segment, giving 0 at a and 1 at b. The division needs a and b
        // to differ.
        const auto param = [&](const TRealPoint &p) { return ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2; };
        // The start values 2 and -1 form an empty interval, so tFirst > tLast means that no sample
        // was inside.
        long double tFirst = 2;
        long double tLast = -1;
        for (int k = 0; k <= 400; ++k) {
            const long double t = k / 400.0L;
            const TRealPoint s{a.x + t * d.x, a.y + t * d.y};
            if (inside(s, -1e-9L)) {   // clearly inside
                tFirst = std::min(tFirst, t);
                tLast = std::max(tLast, t);
            }
        }
        if (!visible) {
            EXPECT_GT(tFirst, tLast) << "a sampled point is inside but the clip found nothing, i=" << i;
            EXPECT_EQ(p0, a);
            EXPECT_EQ(p1, b);
            continue;
        }
        // The box is convex, so two ends inside it put the whole clipped part inside.
        EXPECT_TRUE(inside(p0, 1e-12L) && inside(p1, 1e-12L)) << i;
        const long double t0 = param(p0);
        const long double t1 = param(p1);
        EXPECT_LE(t0, t1 + 1e-12L) << "ends keep the segment's direction, i=" << i;
        EXPECT_GE(t0, -1e-12L);
        EXPECT_LE(t1, 1 + 1e-12L);
        // Samples lie 1/400 of the segment apart, so a short cut across a corner can fall between
        // two of them. Only when a sample was found can the clipped part be required to cover
        // tFirst to tLast.
        if (tFirst <= tLast) {
            EXPECT_LE(t0, tFirst + 1e-12L) << i;
            EXPECT_GE(t1, tLast - 1e-12L) << i;
        }
    }
}

// The limits are the window edges moved inwards by one pixel, so the line from -10 to 10 ends at
// -4.975 and 4.975. A segment already within them comes back unchanged.
TEST(ViewMapping, ClipToWindowShrinksByOnePixel)
{
    const ViewMapping m = Standard();
    TRealPoint p0{1, 1};
    TRealPoint p1{2, 2};
    EXPECT_TRUE(m.ClipToWindow(p0, p1));
    EXPECT_EQ(p1, (TRealPoint{2, 2}));
    p0 = {-10, 0};
    p1 = {10, 0};
    EXPECT_TRUE(m.ClipToWindow(p0, p1));
    EXPECT_NEAR(static_cast<double>(p0.x), -5 + 0.025, 1e-15);
    EXPECT_NEAR(static_cast<double>(p1.x), 5 - 0.025, 1e-15);
}

TEST(ViewMapping, LayoutTextAtAlignments)
{
    ViewMapping m = Standard();
    struct Case {
        int hAlign, vAlign;
        TPixelRect expected;
    };
    // A 31 x 10 pixel text at world (0, 0), which is pixel (200, 150).
    const Case cases[] = {
        {0, 0, {185, 145, 216, 155}},    // 31 / 2 truncates to 15
        {1, -1, {200, 150, 231, 160}},   // top-left on the point
        {-1, 1, {169, 140, 200, 150}},   // ends at the point, bottom on it
        {2, -1, {215, 150, 246, 160}},
    };
    const auto measure = [](const QString &) { return ViewMapping::TextExtent{31, 10}; };
    // The expected left edges fit 200 + (hAlign - 1) * 31 / 2, truncated towards zero: the offset
    // is -31 for -1, -15 for 0 and +15 for 2. Rounding down instead would give 184 in the centred
    // case.
    for (const Case &c : cases) {
        QString text = QStringLiteral("abc");
        TRealPoint p{0, 0};
        TPixelRect r;
        EXPECT_TRUE(m.LayoutTextAt(text, p, c.hAlign, c.vAlign, measure, r));
        EXPECT_EQ(r, c.expected) << c.hAlign << "," << c.vAlign;
        // The point goes in as the anchor and comes out as the world position of the rectangle's
        // top-left pixel, so it has to be set afresh for the next case.
        EXPECT_NEAR(static_cast<double>(p.x), static_cast<double>(m.PixelToWorldX(r.left)), 1e-18);
        EXPECT_NEAR(static_cast<double>(p.y), static_cast<double>(m.PixelToWorldY(r.top)), 1e-18);
    }
    // Leaving the client area.
    QString text = QStringLiteral("abc");
    // World x 4.9 is pixel 200 + 196 = 396, and a text 31 pixels wide would end at 427, beyond the
    // client's 401.
    TRealPoint p{4.9L, 0};
    TPixelRect r;
    EXPECT_FALSE(m.LayoutTextAt(text, p, 1, 0, measure, r));

    // The minus replacement happens before measuring.
    m.style.replaceMinus = true;
    m.style.minusChar = 150;
    text = QStringLiteral("-1.5");
    p = {0, 0};
    QString measured;
    m.LayoutTextAt(text, p, 0, 0, [&](const QString &t) { measured = t; return Fixed(t); }, r);
    EXPECT_EQ(text, QString::fromUtf8("\u20131.5"));
    EXPECT_EQ(measured, text);
    EXPECT_EQ(r.left, 200 - 2);
}

TEST(ViewMapping, SnapshotCarriesTheListedFields)
{
    ViewMapping m = Standard();
    // Many of these values differ from what ResetGrid sets, for example markSize 19 against 10 and
    // axesKind 4 against 3. A field that RestoreView failed to bring back would therefore show in
    // the comparison after the reset.
    m.grid.numberFlags = 5;
    m.grid.gridFlags = 49;
    m.grid.polarSectors = 8;
    m.grid.markSize = 19;
    m.grid.minorMarkSize = 13;
    m.grid.axesKind = 4;
    m.grid.suffixChar = 37;
    m.grid.dotsOn = true;
    m.grid.marksOn = false;
    m.grid.labelsOn = true;
    m.grid.axesOn = true;
    m.grid.arrowsOn = true;
    m.grid.intervalMark = true;
    m.grid.topicViewFlag = true;
    m.grid.frequencyMarks = {true, false};
    m.grid.tickStep = {0.5L, 2};
    m.grid.numberDigits = {12, 3};
    m.grid.labelFrequency = {2, 4};
    m.grid.piNumbers = {true, false};
    m.SetViewBox(1, 2, 3, 4, true);
    const TViewSnapshot saved = m.SaveView();
    // In box mode the window holds edges: 1 - 3 and 1 + 3, then 2 - 4 and 2 + 4.
    EXPECT_EQ(saved.window, (std::array<long double, 4>{-2, 4, -2, 6}));

    m.grid.tickOrigin = {7, 7};   // not in the snapshot
    m.ResetGrid();
    EXPECT_FALSE(m.HasHistory());
    EXPECT_NE(m.SaveView(), saved);
    m.RestoreView(saved);
    // The snapshot's window holds only edges, so the centre has to be derived again: (-2 + 4) / 2
    // = 1 and (-2 + 6) / 2 = 2.
    m.UpdateMapping();
    EXPECT_EQ(m.SaveView(), saved);
    EXPECT_EQ(m.viewCentre, (TRealPoint{1, 2}));
    EXPECT_EQ(m.grid.tickOrigin, (TRealPoint{7, 7}));

    // A centre-mode snapshot holds centre and half sizes.
    m.SetViewCentre({3, 4}, 2);
    const TViewSnapshot centre = m.SaveView();
    // The same array now has another meaning: element 0 is the centre's x and element 2 the half
    // width. A reader has to look at boxMode first.
    EXPECT_EQ(centre.window[0], 3);
    EXPECT_EQ(centre.window[2], 2);
    EXPECT_FALSE(centre.boxMode);
}

// The standard view has its axes off and one number digit, while ResetGrid turns the axes on and
// sets the digits to 0. Sharing one set of defaults between the two would break this.
TEST(ViewMapping, ResetGridDefaultsDifferFromTheConstructor)
{
    ViewMapping m = Standard();
    EXPECT_FALSE(m.grid.axesOn);
    EXPECT_EQ(m.grid.numberDigits[0], 1);
    m.SetViewBox(9, 9, 1, 1, true);
    m.grid.markSize = 30;
    m.ResetGrid();
    EXPECT_FALSE(m.HasHistory());
    EXPECT_FALSE(m.boxMode);
    EXPECT_EQ(m.viewCentre, (TRealPoint{0, 0}));
    EXPECT_EQ(m.halfSize.x, 5);
    EXPECT_EQ(m.aspect, 1);
    EXPECT_EQ(m.grid.markSize, 10);
    EXPECT_EQ(m.grid.minorMarkSize, 7);
    EXPECT_TRUE(m.grid.axesOn && m.grid.marksOn && m.grid.arrowsOn && m.grid.labelsOn);
    EXPECT_FALSE(m.grid.dotsOn);
    EXPECT_EQ(m.grid.numberDigits, (std::array<int16_t, 2>{0, 0}));
    EXPECT_EQ(m.grid.numberFlags, 3);
    EXPECT_EQ(m.grid.axesKind, 3);
    EXPECT_EQ(m.grid.gridFlags, 15);
    EXPECT_EQ(m.grid.tickStep, (TRealPoint{1, 1}));
    // ResetGrid has to recompute the derived sizes too: half of markSize 10 is 5 pixels, or 0.125
    // units. The old size 30 would give 0.375.
    EXPECT_NEAR(static_cast<double>(m.grid.markExtent.x), 5 * 0.025, 1e-17);
}

TEST(ViewMapping, PrepareGridStepsAndRanges)
{
    ViewMapping m;
    m.SetClient(400, 300);
    m.UpdateMapping();
    EXPECT_EQ(m.PrepareGrid(), 0);
    EXPECT_EQ(m.grid.tickStep, (TRealPoint{1, 1}));
    // The order is left, top, right, bottom. The half height is 5 * 300 / 400 = 3.75, so the
    // outermost whole ticks in y are 3 and -3.
    EXPECT_EQ(m.grid.tickRange, (std::array<int32_t, 4>{-5, 3, 5, -3}));

    // The window is now 1000 wide and may hold 400 div 8 = 50 ticks. Growing by tens, step 1 gives
    // 1000 ticks, 10 gives 100 and 100 gives 10. In y, step 10 gives 75 ticks against a limit of
    // 37, so it ends at 100 as well.
    ASSERT_TRUE(m.SetViewCentre({0, 0}, 500));
    EXPECT_EQ(m.PrepareGrid(), GridStepChanged);
    EXPECT_NEAR(static_cast<double>(m.grid.tickStep.x), 100, 1e-12);
    EXPECT_NEAR(static_cast<double>(m.grid.tickStep.y), 100, 1e-12);
    EXPECT_TRUE(m.grid.marksOn);
    EXPECT_EQ(m.PrepareGrid(), 0);   // settled

    // Far from the origin with a fine step: the step grows, then the indices do not fit 32 bits.
    ASSERT_TRUE(m.SetViewCentre({1e12L, 0}, 5));
    m.grid.tickStep = {1e-6L, 1e-6L};
    // Ten ticks fit once the step has grown to 1, but their indices are near 1e12 and a 32-bit
    // index ends at 2147483647. The marks go off, yet the grown step is kept.
    EXPECT_EQ(m.PrepareGrid(), GridTicksOff);
    EXPECT_FALSE(m.grid.marksOn);
    EXPECT_NEAR(static_cast<double>(m.grid.tickStep.x), 1, 1e-12);
}

TEST(ViewMapping, PrepareGridNeverHangs)
{
    struct Case {
        int32_t w, h;
        long double step;
        int result;
    };
    const Case cases[] = {
        {5, 5, 1, GridStepChanged},        // W div 8 = 0: the limit is 1 tick
        {400, 300, 0, GridTicksOff},       // a zero step cannot grow
        {400, 300, 1e-4910L, GridTicksOff},  // the step overflows before it is coarse enough
    };
    for (const Case &c : cases) {
        ViewMapping m;
        m.SetClient(c.w, c.h);
        m.halfSize = {1e30L, 1e30L};
        m.UpdateMapping();
        m.grid.tickStep = {c.step, c.step};
        const long double before = c.step;
        EXPECT_EQ(m.PrepareGrid(), c.result) << c.w << " " << static_cast<double>(c.step);
        if (c.result == GridTicksOff) {
            // When the growth itself is given up, the entered step stays as it was, unlike the
            // case where only the indices are too large.
            EXPECT_EQ(m.grid.tickStep.x, before);
            EXPECT_FALSE(m.grid.marksOn);
        }
    }
}

// The units digit of numberDigits holds the decimal places and the tens digit a suffix. A step of
// 1e-4 needs 4 places, so 12 (suffix 1, 2 places) becomes 14.
TEST(ViewMapping, PrepareGridDecimalPlacesOnlyGrow)
{
    struct Case {
        uint16_t numberFlags;
        int16_t digits;
        int16_t expected;
    };
    const Case cases[] = {
        {1, 1, 4},     // 0.1 > 1e-4: grows to the cap of 4
        {0, 1, 1},     // numbers off: unchanged
        {1, 12, 14},   // suffix kept
        {1, 6, 6},     // more places than needed stay
    };
    for (const Case &c : cases) {
        ViewMapping m = Standard();
        // The window is 0.001 wide, so a step of 1e-4 gives 10 ticks, below the limit of 401 div 8
        // = 50. The step therefore does not grow and still asks for 4 places.
        ASSERT_TRUE(m.SetViewCentre({0, 0}, 0.0005L));
        m.grid.tickStep = {1e-4L, 1};
        m.grid.numberFlags = c.numberFlags;
        m.grid.numberDigits = {c.digits, 1};
        m.grid.marksOn = false;
        m.PrepareGrid();
        EXPECT_EQ(m.grid.numberDigits[0], c.expected) << c.digits;
    }
}

TEST(ViewMapping, MarkSizesFollowTheScales)
{
    ViewMapping m = Standard();
    EXPECT_NEAR(static_cast<double>(m.grid.markExtent.x), 10 * 0.5 * 0.025, 1e-17);
    EXPECT_NEAR(static_cast<double>(m.grid.dotExtent.y), 5 * 0.5 * static_cast<double>(m.worldPerPixel.y), 1e-17);
    EXPECT_NEAR(static_cast<double>(m.grid.minorMarkLength), 7 * 0.025, 1e-15);
    EXPECT_EQ(m.grid.pixelExtent, m.worldPerPixel);
}

TEST(ReferencePlane, FromPointsAndNormal)
{
    TReferencePlane plane;
    ASSERT_TRUE(plane.SetFromPoints({0, 0, 2}, {1, 0, 2}, {0, 1, 2}));
    // The order of the three points decides which way the normal faces, so only the size of the
    // distance is compared.
    EXPECT_NEAR(static_cast<double>(std::fabs(plane.SignedDistance({5, 5, 3}))), 1, 1e-15);
    EXPECT_FALSE(plane.SetFromPoints({0, 0, 0}, {1, 1, 1}, {2, 2, 2}));
    // Normal (0, 0, 2) with 4 describes 2z = 4. Scaling the normal to unit length scales the
    // offset to 2 as well, which makes distances come out in world units: 5 - 2 = 3.
    ASSERT_TRUE(plane.SetFromNormal({0, 0, 2}, 4));
    EXPECT_EQ(plane.offset, 2);
    EXPECT_EQ(plane.SignedDistance({0, 0, 5}), 3);
    // A normal this short has no usable direction. The refusal must leave the plane z = 2 in
    // place, because the intersections below still rely on it.
    EXPECT_FALSE(plane.SetFromNormal({0, 0, 1e-17L}, 4));
    TRealPoint3 hit;
    long double t = 0;
    ASSERT_TRUE(plane.IntersectSegment({1, 1, 0}, {1, 1, 4}, hit, t));
    EXPECT_EQ(t, 0.5L);
    EXPECT_EQ(hit, (TRealPoint3{1, 1, 2}));
    // This segment starts above the plane and rises away from it; the next one runs parallel to it
    // and has no crossing point.
    EXPECT_FALSE(plane.IntersectSegment({1, 1, 3}, {1, 1, 4}, hit, t));
    EXPECT_FALSE(plane.IntersectSegment({0, 0, 0}, {1, 0, 0}, hit, t));
}

TEST(ViewMapping, HistoryKeepsTheNewestViews)
{
    ViewMapping m = Standard();
    // Runs MaxViewHistory + 1 times, one more than the history holds, so the oldest view, marked
    // 0, has to go. The remainder keeps the mark within 16 bits.
    for (size_t i = 0; i <= MaxViewHistory; ++i) {
        m.grid.polarSectors = static_cast<uint16_t>(i % 60000);
        m.ViewHistory(1);
    }
    EXPECT_EQ(m.HistoryDepth(), MaxViewHistory);
    // An argument of -1 takes back the newest view. If a full history refused new entries instead,
    // the mark would be that of the view before.
    m.ViewHistory(-1);
    EXPECT_EQ(m.grid.polarSectors, MaxViewHistory % 60000);
}

// Oracle: on random views and points, pixel and world conversions invert each other to half a pixel.
TEST(ViewMapping, ConversionsRoundTrip)
{
    std::mt19937 gen(99);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int v = 0; v < 50; ++v) {
        ViewMapping m;
        m.SetClient(100 + static_cast<int32_t>(unit(gen) * 900), 50 + static_cast<int32_t>(unit(gen) * 700));
        m.UpdateMapping();
        // Half sizes start at 0.01, so no zero side can make SetViewBox refuse. The last argument
        // picks box or centre mode at random.
        ASSERT_TRUE(m.SetViewBox(unit(gen) * 200 - 100, unit(gen) * 200 - 100, 0.01 + unit(gen) * 50,
                                 0.01 + unit(gen) * 50, unit(gen) < 0.5));
        for (int i = 0; i < 40; ++i) {
            const TRealPoint p{m.worldWindow.a + unit(gen) * (m.worldWindow.b - m.worldWindow.a),
                               m.worldWindow.c + unit(gen) * (m.worldWindow.d - m.worldWindow.c)};
            int32_t px = 0;
            int32_t py = 0;
            ASSERT_TRUE(m.WorldToPixel(p, px, py));
            const TRealPoint back = m.PixelToWorld(px, py);
            // Rounding to the nearest pixel moves a coordinate by at most half a pixel; the factor
            // 1 + 1e-9 allows for rounding in the arithmetic.
            EXPECT_LE(std::fabs(back.x - p.x), m.worldPerPixel.x * 0.5L * (1 + 1e-9L));
            EXPECT_LE(std::fabs(back.y - p.y), m.worldPerPixel.y * 0.5L * (1 + 1e-9L));
            EXPECT_NEAR(static_cast<double>(m.WorldXToDevice(back.x)), px, 1e-6);
        }
    }
}
