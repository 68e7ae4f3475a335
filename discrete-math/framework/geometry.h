#pragma once
// Points, vectors and pens shared by the plot core, the export writers, the drawing base and the topics,
// with free routines for lengths, angles, rotations, projections and bounding boxes. Everything works on
// 80-bit reals, keeps no state and never allocates; degenerate input gives false or 0, never a trap.

#include <cstdint>
#include <span>

#include <QString>

#include "framework/shared_helpers.h"

namespace kest {

// pi and pi/2 as the double values held in extended reals (the drawings and exports rely on exactly these).
inline constexpr long double GeoPi = static_cast<long double>(3.141592653589793);
inline constexpr long double GeoHalfPi = static_cast<long double>(1.5707963267948966);

// Tolerances of the library.
inline constexpr long double GeoZeroSquare = 1e-31L;          // a squared 2D length below this is length 0
inline constexpr long double GeoZero = 1e-16L;                // length, product, determinant or component
inline constexpr long double GeoCosLimit = 0.9999999999999L;  // beyond it an angle is exactly 0 or pi
inline constexpr long double GeoMaxAngle = 5e18L;             // largest angle handed to sine and cosine

// 2D point or vector in world units.
struct TRealPoint {
    long double x = 0;
    long double y = 0;
    bool operator==(const TRealPoint &) const = default;
};

// 3D point or vector.
struct TRealPoint3 {
    long double x = 0;
    long double y = 0;
    long double z = 0;
    bool operator==(const TRealPoint3 &) const = default;
};

// Device point.
struct TShortPoint {
    int16_t x = 0;
    int16_t y = 0;
    bool operator==(const TShortPoint &) const = default;
};

// A pen of the plot core: palette index, width in pixels and pen style code (1 dotted, 2 dashed,
// 3 dash-dot, 4 dash-dot-dot, -1 none, others solid).
struct TPenSpec {
    int16_t colour = 0;
    int16_t width = 0;
    int16_t style = 0;
    bool operator==(const TPenSpec &) const = default;
};
// The colour index and width handed on together: index in the low 16 bits, width in the high 16 bits.
inline uint32_t PackedColourWidth(const TPenSpec &pen)
{
    return static_cast<uint16_t>(pen.colour) | (static_cast<uint32_t>(static_cast<uint16_t>(pen.width)) << 16);
}

// A pen with its colour already looked up in the palette (0x00BBGGRR), for the EPS line writer.
struct TRgbPenSpec {
    uint32_t colour = 0;
    int16_t width = 0;
    int16_t style = 0;
    bool operator==(const TRgbPenSpec &) const = default;
};

TPenSpec &InitPenSpec(TPenSpec &pen, int16_t colour, int16_t width, int16_t style);
TRgbPenSpec &InitRgbPenSpec(TRgbPenSpec &pen, uint32_t colour, int16_t width, int16_t style);

// --- 2D routines used throughout ---------------------------------------------------------------

// Scales v to length 1; false (v unchanged) when its length is below 1e-16.
bool NormaliseVector(TRealPoint &v);
// Scales v to length L; false (v unchanged) for a zero vector.
bool SetVectorLength(TRealPoint &v, long double length);
// Rotates v counter-clockwise by angle radians.
void RotateVector(TRealPoint &v, long double angle);
long double DotProduct2D(const TRealPoint &a, const TRealPoint &b);
// Distance; 0 when the squared distance is below 1e-31.
long double PointDistance(const TRealPoint &p, const TRealPoint &q);
TRealPoint &MidPoint(TRealPoint &out, const TRealPoint &p, const TRealPoint &q);
long double CrossProduct2D(TRealPoint a, TRealPoint b);
long double ManhattanDistance(const TRealPoint &p, const TRealPoint &q);
// out = (r cos angle, r sin angle); false and the origin when |angle| > 5e18 or angle is NaN.
bool PolarToPoint(long double r, long double angle, TRealPoint &out);
// Rotates p about centre by the angle whose cosine and sine are given.
void RotatePointAbout(TRealPoint centre, long double cosine, long double sine, TRealPoint &p);
// Angle at B from ray BA to ray BC in (-pi, pi]; 0 when A or C coincides with B.
long double SignedAngle(TRealPoint a, TRealPoint b, TRealPoint c);
// Strictly widens min/max to hold p; true when any of the four changed.
bool ExtendBoundingBox(TRealPoint &min, TRealPoint p, TRealPoint &max);
// Bounds included; box is (xmin, xmax, ymin, ymax).
bool PointInBox(const TRealPoint &p, const TRealBox &box);

// --- 3D routines used throughout ---------------------------------------------------------------

bool NormaliseVector3(TRealPoint3 &v);
bool SetVectorLength3(TRealPoint3 &v, long double length);
long double DotProduct3D(TRealPoint3 a, TRealPoint3 b);
TRealPoint3 &CrossProduct3D(TRealPoint3 &out, const TRealPoint3 &a, const TRealPoint3 &b);
// Normal (C - B) x (A - B) of the plane through A, B, C; unit length when store is set. For collinear
// or coincident points: false and a unit vector perpendicular to A - B in the x-y plane, or (1, 0, 0).
bool PlaneNormal(TRealPoint3 a, TRealPoint3 b, TRealPoint3 c, TRealPoint3 &out, bool store);

// --- Further routines (kept for the topics; nothing in the framework calls them) ---------------

// 1 below e^-5000, 2 below 1e-16, 5 above e^5000, 4 above e^42, else 3 (by |x| + |y|).
int ClassifyMagnitude(const TRealPoint &v);
// p = (radius p.x, angle p.y) becomes the point; false and the origin for a too large angle.
bool PolarToPointInPlace(TRealPoint &p);
// As PolarToPointInPlace, but p stays unchanged on failure.
bool PolarToPointChecked(TRealPoint &p);
// z = x + iy is an integer n (|x| < 2147483647, |n - x| < 1e-9, |y| < 1e-9).
bool IsNearInteger(TRealPoint z, int32_t &n);
// Direction angle of (x, y) in [-pi, pi]; pi/2 with the sign of y when |x| < 1e-16.
long double VectorAngle(long double x, long double y);
// "re + im i" / "re - |im|i", numbers by FormatFixed(width, decimals), cut at maxLength characters.
QString FormatComplex(long double re, long double im, int maxLength, int width, int decimals);
// Foot of P on the line AB and its parameter t (foot = A + t(B - A)); false when |AB|^2 < 1e-16.
bool ProjectPointOnLine(const TRealPoint &a, const TRealPoint &b, const TRealPoint &p, TRealPoint &foot,
                        long double &t);
bool PerpendicularFoot(const TRealPoint &a, const TRealPoint &b, const TRealPoint &p, TRealPoint &foot);
bool FootDistances(const TRealPoint &a, const TRealPoint &b, const TRealPoint &p, TRealPoint &foot,
                   long double &t, long double &fromA, long double &fromB);

// Where the circle about centre with radius r crosses the line of segment AB: t1 = t - h and
// t2 = t + h along the segment (0 at A, 1 at B). The code is 30 when the line misses the circle;
// otherwise the sum of where t1 and t2 lie (1 before A, 2 on the segment, 4 after B, each counted once),
// plus 32 when the line only touches the circle. A degenerate segment gives 30 too.
int ClassifyLineCircle(const TRealPoint &a, const TRealPoint &b, const TRealPoint &centre, long double r,
                       long double &t1, long double &t2);
// Crossing points of two circles: 0 two points, 1 touching (p1 = p2), 2 the circles do not meet,
// 3 concentric (no points computed).
int CircleCircleIntersection(const TRealPoint &c0, long double r0, const TRealPoint &c1, long double r1,
                             TRealPoint &p1, TRealPoint &p2);
// Crossing of the lines p0 + s d0 and p1 + u d1; false when they are (nearly) parallel.
bool LineLineIntersection(const TRealPoint &p0, const TRealPoint &d0, const TRealPoint &p1,
                          const TRealPoint &d1, TRealPoint &out);
// Mean of the points; the origin for none.
TRealPoint &MeanPoint(TRealPoint &out, std::span<const TRealPoint> points);
// Centroid of the polygon's area (fan from the first point); the first point when the area is
// (nearly) 0, the origin for no points. The points are not changed.
TRealPoint &PolygonCentroid(TRealPoint &out, std::span<const TRealPoint> points);
// Over the closed polyline (the first point follows the last): the sum of the segment lengths, or with
// crossProducts the sum of the cross products of consecutive points (twice the signed area).
long double PolylineMeasure(std::span<const TRealPoint> points, bool crossProducts);
// Point-in-triangle test as the topics use it: at A and B, P must not lie on the same side of both
// sides; at C it must lie strictly between them (so P on an edge at C counts as outside).
bool IsPointInTriangle(TRealPoint a, TRealPoint b, TRealPoint c, TRealPoint p);
long double ManhattanDistance3D(TRealPoint3 p, TRealPoint3 q);
bool PointInRanges(const TRealPoint &p, long double x0, long double x1, long double y0, long double y1);
// Unsigned angle between a and b in [0, pi]; 0 for a zero vector.
long double VectorAngleBetween(TRealPoint a, TRealPoint b);
// VectorAngleBetween of the x-y projections of A - B and C - B.
long double ProjectedAngle3D(TRealPoint3 a, TRealPoint3 b, TRealPoint3 c);
long double SquaredDistance3D(const TRealPoint3 &p, const TRealPoint3 &q);
TRealPoint3 &MidPoint3D(TRealPoint3 &out, const TRealPoint3 &p, const TRealPoint3 &q);
bool ExtendMin3D(TRealPoint3 &min, const TRealPoint3 &p);
bool ExtendMax3D(TRealPoint3 &max, const TRealPoint3 &p);
bool ExtendBoundingBox3D(TRealPoint3 &min, const TRealPoint3 &p, TRealPoint3 &max);
// Divides v by its smallest component above 1e-16 in magnitude (it becomes +-1); false when none.
bool NormaliseByMinComponent(TRealPoint3 &v);
// a . (b x c)
long double Determinant3(const TRealPoint3 &a, const TRealPoint3 &b, const TRealPoint3 &c);
// Solves x a + y b + z c = r (a, b, c the columns) by Cramer's rule; false when |det| < 1e-16.
bool SolveLinear3(const TRealPoint3 &a, const TRealPoint3 &b, const TRealPoint3 &c, const TRealPoint3 &r,
                  TRealPoint3 &out);
// v = parallel + perpendicular with parallel along d; false and both zero when |d|^2 < 1e-16.
bool DecomposeVector3D(const TRealPoint3 &v, const TRealPoint3 &d, TRealPoint3 &parallel,
                       TRealPoint3 &perpendicular);
// (r cos(elevation) cos(azimuth), r cos(elevation) sin(azimuth), r sin(elevation)); false when an angle
// exceeds 5e18 in magnitude (out unchanged).
bool SphericalToPoint3(long double r, long double azimuth, long double elevation, TRealPoint3 &out);
// Sum of p[i] x p[i+1] over the closed polygon; returns the length of that normal.
long double PolygonNormal3D(std::span<const TRealPoint3> points, TRealPoint3 &normal);
// u, v spanning the plane perpendicular to axis (u = (1, 0, 0) for an axis along z, else (-y, x, 0);
// v = axis x u); with scaleToAxis both get the axis' length.
void PerpendicularBasis(const TRealPoint3 &axis, TRealPoint3 &u, TRealPoint3 &v, bool scaleToAxis);
// The point at angle on the circle of the given radius about the axis, on the sphere whose radius is
// the axis' length: r cos(angle) u + r sin(angle) v + sqrt(|axis|^2 - r^2) k (k the unit axis).
// False for a zero axis.
bool CircleAroundAxis(const TRealPoint3 &axis, long double radius, long double angle, TRealPoint3 &out);
// Rotation of v about the unit axis k (Rodrigues).
TRealPoint3 RotateVectorAboutAxis3D(const TRealPoint3 &v, const TRealPoint3 &k, long double cosine,
                                    long double sine);
// The line from a through b meets the plane through foot perpendicular to foot (seen from the origin):
// d = (b - a) . foot must be at least 1e-16 (the line runs toward the plane); t = (foot - a) . foot / d.
bool LinePlaneIntersection(TRealPoint3 a, TRealPoint3 b, TRealPoint3 foot, TRealPoint3 &point, long double &t);
// Centre of the circle through A, B and C (a near-zero denominator is replaced by +-1e-16).
TRealPoint3 &Circumcentre3D(const TRealPoint3 &a, const TRealPoint3 &b, const TRealPoint3 &c, TRealPoint3 &out);
// Outward normals of the four faces of the tetrahedron p[0..3] (face i opposite p[i]), each of the
// given length; false when the points are (nearly) coplanar.
bool TetrahedronFaces(std::span<const TRealPoint3, 4> p, long double length, std::span<TRealPoint3, 4> normals);

}  // namespace kest
