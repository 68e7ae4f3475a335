// The traced curve of an arc against ArcCurve::Polyline, point for point, on seeded arcs of every
// shape: straight, bent, vertical, with the label point on an end's x or far off, with coinciding
// ends, and in pictures smaller than the arc.

#include "model/arc_geometry.h"

#include "geometry_test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace tavmap {
namespace {

TDuga Arc(int x1, int y1, int x2, int y2, int labelX, int labelY)
{
    TDuga arc;
    arc.SetArc(x1, y1, x2, y2, labelX, labelY, 10, 1, 2, 1);
    return arc;
}

void ExpectSamePoints(const TDuga &arc, int width, int height)
{
    const ArcCurve curve(arc);
    std::vector<QPoint> traced{QPoint(-5, -5)}; // cleared first
    curve.TracePolyline(width, height, traced);
    ASSERT_EQ(traced, curve.Polyline(width, height))
        << arc.X1 << ',' << arc.Y1 << " -> " << arc.X2 << ',' << arc.Y2 << " label " << arc.LabelX << ','
        << arc.LabelY << " in " << width << 'x' << height;
}

TEST(TracePolyline, ShapesThatStrainTheRounding)
{
    struct Case {
        TDuga arc;
        int width, height;
    };
    const Case cases[] = {
        {Arc(100, 150, 300, 150, 200, 150), 400, 300},   // straight, horizontal
        {Arc(300, 150, 100, 150, 200, 150), 400, 300},   // drawn from the right
        {Arc(100, 50, 100, 250, 100, 150), 400, 300},    // vertical
        {Arc(100, 250, 100, 50, 140, 150), 400, 300},    // vertical, bent
        {Arc(100, 100, 300, 200, 200, 20), 400, 300},    // bent far above
        {Arc(100, 100, 300, 200, 100, 160), 400, 300},   // label on the tail's x
        {Arc(100, 100, 300, 200, 300, 90), 400, 300},    // label on the head's x
        {Arc(200, 200, 200, 200, 250, 180), 400, 300},   // coinciding ends
        {Arc(10, 10, 390, 290, 390, 10), 400, 300},      // corner to corner, bent to a third corner
        {Arc(0, 0, 640, 480, 320, 240), 400, 300},       // beyond the picture
        {Arc(50, 50, 2000, 1500, 1000, -800), 400, 300}, // far off, clamped
        {Arc(100, 100, 101, 103, 100, 101), 400, 300},   // one pixel of chord
        {Arc(100, 100, 300, 100, 200, 100), 0, 0},       // no picture
        {Arc(-30, 40, 200, -10, 60, 60), 250, 250},      // ends outside
        {Arc(7, 3, 9, 100, 8, 50), 50, 120},             // steep
    };
    for (const Case &c : cases)
        ExpectSamePoints(c.arc, c.width, c.height);
}

TEST(TracePolyline, SeededArcs)
{
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> coordinate(-50, 1100);
    std::uniform_int_distribution<int> bend(-300, 300);
    std::uniform_int_distribution<int> small(0, 4);
    for (int k = 0; k < 3000; ++k) {
        const int x1 = coordinate(rng), y1 = coordinate(rng);
        int x2 = coordinate(rng), y2 = coordinate(rng);
        if (small(rng) == 0)
            x2 = x1 + small(rng) - 2; // nearly vertical
        int labelX = (x1 + x2) / 2 + bend(rng), labelY = (y1 + y2) / 2 + bend(rng);
        if (small(rng) == 0)
            labelX = small(rng) < 2 ? x1 : x2; // on an end's x
        if (small(rng) == 0)
            labelX = (x1 + x2) / 2, labelY = (y1 + y2) / 2; // straight
        ExpectSamePoints(Arc(x1, y1, x2, y2, labelX, labelY), 1000, 800);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace tavmap
