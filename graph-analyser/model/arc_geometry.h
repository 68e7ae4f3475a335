#pragma once
// The geometry of an arc: a smooth curve through the two vertex centres and the label point (which
// the user drags to bend it), the arrowhead at the head and the path arrow at the label point.
// Screen pixels throughout; rounding is to the nearest integer with halves to even.

#include "model/rounding.h"
#include "model/styles.h"

#include <QPoint>

#include <array>
#include <span>
#include <vector>

namespace tavmap {

struct CurveNode {
    double x = 0, y = 0;
};
using CurveNodes = std::array<CurveNode, 3>;

// The polynomial through the nodes at x. A node whose x repeats that of an earlier node (within
// 1e-7 px) is left out, so coinciding nodes neither divide by zero nor pull the curve off the others.
double LagrangeInterpolate(std::span<const CurveNode> nodes, double x);

// The curve of one arc in its chord frame: the plane turned about the left end L so that the chord
// L -> R runs along +x. L is the end with the smaller x (the tail when both x are equal).
class ArcCurve {
public:
    explicit ArcCurve(const TDuga &arc);

    // Nodes L, R and the label point, in the chord frame (R is at x = L.x + chord length).
    const CurveNodes &Nodes() const { return nodes_; }
    int StartX() const { return xL_; }
    int StartY() const { return yL_; }
    double ChordLength() const { return chord_; }

    // Chord-frame x of a screen point (its projection onto the chord line).
    double ProjectX(QPoint screen) const;
    // The screen point of the chord-frame point (x, y), rounded, not limited to a picture.
    QPoint Map(double x, double y) const;
    // The screen point of the curve at chord-frame x.
    QPoint PointAt(double x) const { return Map(x, LagrangeInterpolate(nodes_, x)); }
    // The stretch between the two centres as a polyline, one step per chord-frame pixel, each point
    // limited to 0..width, 0..height (consecutive repeats dropped).
    std::vector<QPoint> Polyline(int width, int height) const;
    // The same points as Polyline, written into `points` (cleared first). Each point is rotated
    // with the chord's sine and cosine and the angle-based mapping of Map is used only where the
    // rotated value lies too close to a rounding boundary for the two to be sure to agree.
    void TracePolyline(int width, int height, std::vector<QPoint> &points) const;
    // The points TracePolyline limits to the picture, before the limit: consecutive repeats dropped.
    void TraceCurve(std::vector<QPoint> &points) const;

private:
    int xL_ = 0, yL_ = 0;
    double tc_ = 0;    // chord angle
    double cos_ = 1, sin_ = 0; // of the chord angle
    double chord_ = 0; // chord length
    CurveNodes nodes_{};
};

// Limits every point to 0..width, 0..height and drops the consecutive repeats this makes, in place.
void ClampPolyline(std::vector<QPoint> &points, int width, int height);

// The nodes of the arc's curve in its chord frame.
CurveNodes MakeCurveNodes(const TDuga &arc);

// Corners of the filled arrowhead of an oriented arc: the tip where the curve meets the head's
// circle, then two corners 10 px back at +15 and -15 degrees around the direction to the head centre.
// `curve`, when given, is ArcCurve(arc), already made.
std::array<QPoint, 3> ArrowHeadCorners(const TDuga &arc, const ArcCurve *curve = nullptr);
// Corners of the path arrow: tip at the label point, wings of 15 px around the direction to the
// head centre.
std::array<QPoint, 3> PathArrowCorners(const TDuga &arc);

inline constexpr int kArrowHeadSide = 10;
inline constexpr int kPathArrowSide = 15;
inline constexpr double kArrowHalfAngleDegrees = 15.0;

} // namespace tavmap
