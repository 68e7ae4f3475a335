/*
 * Plain vector and plane geometry in extended precision: lengths, angles, intersections,
 * centroids, bounding boxes and rotations, each computed from the arguments alone with no state
 * kept between calls. The small helpers Sub, Sub3, Add3 and Scale3 feed the dot and cross
 * products, and the larger routines are built on those, so a changed tolerance or sign low down
 * spreads upward. Degeneracy is tested before a division and mostly reported as false, 0 or a
 * code. Many guards read !(value >= limit) rather than value < limit, because the negated form
 * also catches NaN. Results are mostly assigned from a finished temporary, which lets several
 * routines work in place.
 */
#include "framework/geometry.h"

#include <algorithm>
#include <cmath>

#include "framework/text_helpers.h"

namespace kest {

namespace {

TRealPoint Sub(const TRealPoint &a, const TRealPoint &b) { return {a.x - b.x, a.y - b.y}; }
TRealPoint3 Sub3(const TRealPoint3 &a, const TRealPoint3 &b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
TRealPoint3 Add3(const TRealPoint3 &a, const TRealPoint3 &b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
TRealPoint3 Scale3(const TRealPoint3 &a, long double k) { return {a.x * k, a.y * k, a.z * k}; }

// Cosine k of an angle to the angle in [0, pi], with the library's limits.
long double AngleFromCosine(long double k)
{
    // Rounding can push a computed cosine slightly past 1 in magnitude, which would make the
    // square root below NaN; the two limits catch that and snap nearly straight or nearly zero
    // angles to exact values.
    if (k < -GeoCosLimit)
        return GeoPi;
    if (k > GeoCosLimit)
        return 0;
    const long double s = std::sqrt(1 - k * k);
    if (std::fabs(k) > GeoZero) {
        // atan gives a negative angle for a negative cosine, so pi is added to reach the second
        // quadrant: k = -0.5 gives s = 0.866, atan(-1.732) = -pi/3, result 2pi/3.
        long double a = std::atan(s / k);
        if (a < 0)
            a += GeoPi;
        return a;
    }
    return GeoHalfPi;
}

}  // namespace

TPenSpec &InitPenSpec(TPenSpec &pen, int16_t colour, int16_t width, int16_t style)
{
    pen = TPenSpec{colour, width, style};
    return pen;
}

TRgbPenSpec &InitRgbPenSpec(TRgbPenSpec &pen, uint32_t colour, int16_t width, int16_t style)
{
    pen = TRgbPenSpec{colour, width, style};
    return pen;
}

bool NormaliseVector(TRealPoint &v)
{
    const long double s = v.x * v.x + v.y * v.y;
    // A squared length below 1e-31 counts as 0, so the effective cut-off is a length of about
    // 3.2e-16. The test that follows then turns away zero and NaN before the division.
    const long double length = s < GeoZeroSquare ? 0 : std::sqrt(s);
    if (!(length >= GeoZero))
        return false;
    const long double k = 1 / length;
    v.x *= k;
    v.y *= k;
    return true;
}

bool SetVectorLength(TRealPoint &v, long double length)
{
    if (!NormaliseVector(v))
        return false;
    // v has length 1 here, so a negative length reverses its direction.
    v.x *= length;
    v.y *= length;
    return true;
}

void RotateVector(TRealPoint &v, long double angle)
{
    const long double c = std::cos(angle);
    const long double s = std::sin(angle);
    // Both components are computed from the old v before the assignment; assigning x first would
    // corrupt y.
    v = {c * v.x - s * v.y, s * v.x + c * v.y};
}

long double DotProduct2D(const TRealPoint &a, const TRealPoint &b) { return a.x * b.x + a.y * b.y; }

long double PointDistance(const TRealPoint &p, const TRealPoint &q)
{
    const long double dx = q.x - p.x;
    const long double dy = q.y - p.y;
    const long double s = dx * dx + dy * dy;
    return s < GeoZeroSquare ? 0 : std::sqrt(s);
}

TRealPoint &MidPoint(TRealPoint &out, const TRealPoint &p, const TRealPoint &q)
{
    out = {(p.x + q.x) * 0.5L, (p.y + q.y) * 0.5L};
    return out;
}

long double CrossProduct2D(TRealPoint a, TRealPoint b) { return a.x * b.y - a.y * b.x; }

long double ManhattanDistance(const TRealPoint &p, const TRealPoint &q)
{
    return std::fabs(p.x - q.x) + std::fabs(p.y - q.y);
}

bool PolarToPoint(long double r, long double angle, TRealPoint &out)
{
    // Written as a negation so that a NaN angle fails as well as one beyond the limit.
    if (!(std::fabs(angle) <= GeoMaxAngle)) {
        out = {};
        return false;
    }
    out = {r * std::cos(angle), r * std::sin(angle)};
    return true;
}

void RotatePointAbout(TRealPoint centre, long double cosine, long double sine, TRealPoint &p)
{
    const TRealPoint d = Sub(p, centre);
    // The pair is not checked: unless cosine^2 + sine^2 is 1, the distance from centre is scaled
    // too.
    p = {centre.x + cosine * d.x - sine * d.y, centre.y + sine * d.x + cosine * d.y};
}

long double SignedAngle(TRealPoint a, TRealPoint b, TRealPoint c)
{
    const TRealPoint u = Sub(a, b);
    const TRealPoint v = Sub(c, b);
    // Product of the two squared lengths, so one square root serves for both. The test looks at
    // the product: two arms of length 1e-5 give 1e-20 and count as degenerate.
    const long double p = DotProduct2D(u, u) * DotProduct2D(v, v);
    if (!(p >= GeoZero))
        return 0;
    const long double k = DotProduct2D(u, v) / std::sqrt(p);
    // A straight angle returns here, before the sign is applied, so it is +pi whichever way
    // rounding tips the cross product.
    if (k < -GeoCosLimit)
        return GeoPi;
    const long double angle = AngleFromCosine(k);
    // The cross product supplies the turning sense that the cosine lacks: with B at the origin, A
    // = (1, 0) and C = (0, 1) give +pi/2, and swapping A and C gives -pi/2.
    return CrossProduct2D(u, v) < 0 ? -angle : angle;
}

bool ExtendBoundingBox(TRealPoint &min, TRealPoint p, TRealPoint &max)
{
    bool changed = false;
    // The four tests are independent rather than else-branches, so a box started inside out (min
    // very large, max very small) takes both bounds from its first point.
    if (p.x < min.x) { min.x = p.x; changed = true; }
    if (p.x > max.x) { max.x = p.x; changed = true; }
    if (p.y < min.y) { min.y = p.y; changed = true; }
    if (p.y > max.y) { max.y = p.y; changed = true; }
    return changed;
}

bool PointInBox(const TRealPoint &p, const TRealBox &box)
{
    return box.a <= p.x && p.x <= box.b && box.c <= p.y && p.y <= box.d;
}

bool NormaliseVector3(TRealPoint3 &v)
{
    const long double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length >= GeoZero))
        return false;
    v = Scale3(v, 1 / length);
    return true;
}

bool SetVectorLength3(TRealPoint3 &v, long double length)
{
    if (!NormaliseVector3(v))
        return false;
    v = Scale3(v, length);
    return true;
}

long double DotProduct3D(TRealPoint3 a, TRealPoint3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TRealPoint3 &CrossProduct3D(TRealPoint3 &out, const TRealPoint3 &a, const TRealPoint3 &b)
{
    out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return out;
}

bool PlaneNormal(TRealPoint3 a, TRealPoint3 b, TRealPoint3 c, TRealPoint3 &out, bool store)
{
    const TRealPoint3 u = Sub3(a, b);
    const TRealPoint3 v = Sub3(c, b);
    TRealPoint3 n;
    // u and v both start at B, and v x u fixes the orientation; swapping the operands would flip
    // the normal.
    CrossProduct3D(n, v, u);
    out = n;
    TRealPoint3 unit = n;
    const bool ok = NormaliseVector3(unit);
    if (store)
        out = unit;
    if (ok)
        return true;
    // The fallback replaces out whether or not store is set. Turning the x-y part of A - B by 90
    // degrees gives a perpendicular: A - B = (3, 4, 0) leads to (-0.8, 0.6, 0). If A - B is zero
    // or runs along z there is nothing to turn, hence (1, 0, 0).
    if (std::fabs(u.x) > GeoZero || std::fabs(u.y) > GeoZero) {
        out = {-u.y, u.x, 0};
        NormaliseVector3(out);
    } else {
        out = {1, 0, 0};
    }
    return false;
}

int ClassifyMagnitude(const TRealPoint &v)
{
    // The bands are tested from the outside in on each side, so the order matters: a value below
    // ExpTiny is also below GeoZero. NaN fails all four comparisons and ends as 3.
    const long double g = std::fabs(v.x) + std::fabs(v.y);
    if (g < ExpTiny)
        return 1;
    if (g < GeoZero)
        return 2;
    if (g > ExpHuge)
        return 5;
    if (g > BigValue)
        return 4;
    return 3;
}

bool PolarToPointInPlace(TRealPoint &p)
{
    const TRealPoint polar = p;
    return PolarToPoint(polar.x, polar.y, p);
}

bool PolarToPointChecked(TRealPoint &p)
{
    if (!(std::fabs(p.y) <= GeoMaxAngle))
        return false;
    p = {p.x * std::cos(p.y), p.x * std::sin(p.y)};
    return true;
}

bool IsNearInteger(TRealPoint z, int32_t &n)
{
    // n is written even when the result is false, so use it only after true.
    n = RoundToInt(z.x);
    return std::fabs(z.x) < 2147483647.0L && std::fabs(n - z.x) < 1e-9L && std::fabs(z.y) < 1e-9L;
}

long double VectorAngle(long double x, long double y)
{
    if (std::fabs(x) < GeoZero)
        return y < 0 ? -GeoHalfPi : GeoHalfPi;
    long double a = std::atan(y / x);
    // atan(y / x) covers only the right half-plane, so the left half is shifted by pi towards the
    // sign of y: (-1, 1) gives -pi/4 + pi = 3pi/4, and (-1, -1) gives pi/4 - pi = -3pi/4.
    if (x < 0)
        a += y >= 0 ? GeoPi : -GeoPi;
    return a;
}

QString FormatComplex(long double re, long double im, int maxLength, int width, int decimals)
{
    QString text = FormatFixed(re, width, decimals);
    // The sign goes into the separator and the magnitude is printed after it, which avoids text
    // such as "+ -2".
    text += im < 0 ? QStringLiteral(" - ") : QStringLiteral(" + ");
    text += FormatFixed(std::fabs(im), width, decimals);
    text += QLatin1Char('i');
    return text.left(std::max(0, maxLength));
}

bool ProjectPointOnLine(const TRealPoint &a, const TRealPoint &b, const TRealPoint &p, TRealPoint &foot,
                        long double &t)
{
    const TRealPoint d = Sub(b, a);
    const long double dd = DotProduct2D(d, d);
    if (!(dd >= GeoZero))
        return false;
    // t is not clamped, so the foot may lie outside the segment: A = (0, 0), B = (4, 0), P = (6,
    // 3) give t = 24 / 16 = 1.5 and the foot (6, 0).
    t = DotProduct2D(Sub(p, a), d) / dd;
    foot = {a.x + t * d.x, a.y + t * d.y};
    return true;
}

bool PerpendicularFoot(const TRealPoint &a, const TRealPoint &b, const TRealPoint &p, TRealPoint &foot)
{
    long double t = 0;
    return ProjectPointOnLine(a, b, p, foot, t);
}

bool FootDistances(const TRealPoint &a, const TRealPoint &b, const TRealPoint &p, TRealPoint &foot,
                   long double &t, long double &fromA, long double &fromB)
{
    // On failure none of the outputs are set. a and b are read again after foot is written, so
    // foot must be a separate object.
    if (!ProjectPointOnLine(a, b, p, foot, t))
        return false;
    fromA = PointDistance(foot, a);
    fromB = PointDistance(foot, b);
    return true;
}

int ClassifyLineCircle(const TRealPoint &a, const TRealPoint &b, const TRealPoint &centre, long double r,
                       long double &t1, long double &t2)
{
    // Cannot collide with a real code: the position bits add up to at most 6, and touching adds
    // 32. t1 and t2 stay unset on a miss.
    constexpr int Miss = 30;
    TRealPoint foot;
    long double t = 0;
    if (!ProjectPointOnLine(a, b, centre, foot, t))
        return Miss;
    const long double dist2 = DotProduct2D(Sub(centre, foot), Sub(centre, foot));
    const long double chord2 = r * r - dist2;
    // Slightly negative values come from rounding at a tangent and are treated as touching; the
    // clamp below keeps the square root real.
    if (chord2 < -GeoZero || std::isnan(chord2))
        return Miss;
    const TRealPoint d = Sub(b, a);
    // Half the chord measured in lengths of AB, which makes it addable to t. For A = (0, 0), B =
    // (10, 0), centre (5, 0): r = 3 gives h = 0.3, crossings at 0.2 and 0.8, code 2; r = 8 gives h
    // = 0.8, crossings at -0.3 and 1.3, code 1 + 4 = 5.
    const long double h = std::sqrt(std::max(0.0L, chord2) / DotProduct2D(d, d));
    t1 = t - h;
    t2 = t + h;
    const auto where = [](long double s) { return s < 0 ? 1 : (s > 1 ? 4 : 2); };
    // Combined with OR, so two crossings in the same region count once.
    int code = where(t1) | where(t2);
    if (h < GeoZero)
        code += 32;
    return code;
}

int CircleCircleIntersection(const TRealPoint &c0, long double r0, const TRealPoint &c1, long double r1,
                             TRealPoint &p1, TRealPoint &p2)
{
    const long double d = PointDistance(c0, c1);
    if (d < GeoZero)
        return 3;
    // a is the signed distance from c0 along the centre line to the common chord, and h is half
    // that chord. Centres (0, 0) and (8, 0) with both radii 5 give a = 4, h = 3 and the points (4,
    // 3) and (4, -3).
    const long double a = (d * d + r0 * r0 - r1 * r1) / (2 * d);
    const long double h2 = r0 * r0 - a * a;
    // Covers circles too far apart as well as one lying inside the other; p1 and p2 are then not
    // written.
    if (h2 < -GeoZero || std::isnan(h2))
        return 2;
    const long double h = std::sqrt(std::max(0.0L, h2));
    const TRealPoint e = {(c1.x - c0.x) / d, (c1.y - c0.y) / d};
    const TRealPoint base = {c0.x + a * e.x, c0.y + a * e.y};
    // p1 lies to the left of the direction from c0 to c1, p2 to the right.
    p1 = {base.x - h * e.y, base.y + h * e.x};
    p2 = {base.x + h * e.y, base.y - h * e.x};
    return h < GeoZero ? 1 : 0;
}

bool LineLineIntersection(const TRealPoint &p0, const TRealPoint &d0, const TRealPoint &p1,
                          const TRealPoint &d1, TRealPoint &out)
{
    const long double den = CrossProduct2D(d0, d1);
    if (!(std::fabs(den) >= GeoZero))
        return false;
    // Crossing p0 + s d0 = p1 + u d1 with d1 removes u and leaves s. For p0 = (0, 0), d0 = (1, 1),
    // p1 = (4, 0), d1 = (0, 1): s = 4 / 1, so the point is (4, 4).
    const long double s = CrossProduct2D(Sub(p1, p0), d1) / den;
    out = {p0.x + s * d0.x, p0.y + s * d0.y};
    return true;
}

TRealPoint &MeanPoint(TRealPoint &out, std::span<const TRealPoint> points)
{
    // Cleared before the points are read, so out must not be one of them.
    out = {};
    if (points.empty())
        return out;
    for (const TRealPoint &p : points) {
        out.x += p.x;
        out.y += p.y;
    }
    out.x /= static_cast<long double>(points.size());
    out.y /= static_cast<long double>(points.size());
    return out;
}

TRealPoint &PolygonCentroid(TRealPoint &out, std::span<const TRealPoint> points)
{
    out = {};
    if (points.empty())
        return out;
    const TRealPoint first = points[0];
    long double cross = 0;
    TRealPoint weighted;
    // Each fan triangle has its centroid at (q1 + q2) / 3 from the first point and is weighted by
    // its signed double area, so concave parts cancel correctly; the 3 is moved into den. The
    // square (0,0), (2,0), (2,2), (0,2) gives weighted = (24, 24), cross = 8, den = 24 and the
    // centre (1, 1). With fewer than three points the loop is skipped and the first point is
    // returned.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const TRealPoint q1 = Sub(points[i], first);
        const TRealPoint q2 = Sub(points[i + 1], first);
        const long double c = CrossProduct2D(q1, q2);
        cross += c;
        weighted.x += c * (q1.x + q2.x);
        weighted.y += c * (q1.y + q2.y);
    }
    const long double den = 3 * cross;
    if (!(std::fabs(den) >= GeoZero)) {
        out = first;
        return out;
    }
    out = {weighted.x / den + first.x, weighted.y / den + first.y};
    return out;
}

long double PolylineMeasure(std::span<const TRealPoint> points, bool crossProducts)
{
    long double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const TRealPoint &p = points[i];
        // The modulo joins the last point back to the first. Two points therefore count their
        // distance twice, and a single point gives 0.
        const TRealPoint &q = points[(i + 1) % points.size()];
        sum += crossProducts ? CrossProduct2D(p, q) : PointDistance(p, q);
    }
    return sum;
}

bool IsPointInTriangle(TRealPoint a, TRealPoint b, TRealPoint c, TRealPoint p)
{
    const auto sides = [&p](const TRealPoint &corner, const TRealPoint &s1, const TRealPoint &s2) {
        const TRealPoint toP = Sub(p, corner);
        // Negative when P lies between the lines of the two sides meeting at this corner, positive
        // when it is on the same side of both, 0 when it is on one of them.
        return CrossProduct2D(Sub(s1, corner), toP) * CrossProduct2D(Sub(s2, corner), toP);
    };
    if (sides(a, b, c) > 0 || sides(b, c, a) > 0)
        return false;
    return sides(c, a, b) < 0;
}

long double ManhattanDistance3D(TRealPoint3 p, TRealPoint3 q)
{
    return std::fabs(p.x - q.x) + std::fabs(p.y - q.y) + std::fabs(p.z - q.z);
}

bool PointInRanges(const TRealPoint &p, long double x0, long double x1, long double y0, long double y1)
{
    return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1;
}

long double VectorAngleBetween(TRealPoint a, TRealPoint b)
{
    const long double p = DotProduct2D(a, a) * DotProduct2D(b, b);
    if (!(p >= GeoZero))
        return 0;
    const long double k = DotProduct2D(a, b) / std::sqrt(p);
    // Nearly perpendicular vectors give exactly pi/2, without rounding from atan.
    if (std::fabs(k) < 1e-13L)
        return GeoHalfPi;
    return AngleFromCosine(k);
}

long double ProjectedAngle3D(TRealPoint3 a, TRealPoint3 b, TRealPoint3 c)
{
    // Dropping z can shrink an arm to nothing: if A is straight above B, the result is 0.
    return VectorAngleBetween({a.x - b.x, a.y - b.y}, {c.x - b.x, c.y - b.y});
}

long double SquaredDistance3D(const TRealPoint3 &p, const TRealPoint3 &q)
{
    const TRealPoint3 d = Sub3(p, q);
    return DotProduct3D(d, d);
}

TRealPoint3 &MidPoint3D(TRealPoint3 &out, const TRealPoint3 &p, const TRealPoint3 &q)
{
    out = Scale3(Add3(p, q), 0.5L);
    return out;
}

bool ExtendMin3D(TRealPoint3 &min, const TRealPoint3 &p)
{
    bool changed = false;
    // Each pair holds a pointer to the bound, so the write reaches min although the pair itself is
    // a copy.
    for (auto [m, v] : {std::pair{&min.x, p.x}, std::pair{&min.y, p.y}, std::pair{&min.z, p.z}}) {
        if (v < *m) {
            *m = v;
            changed = true;
        }
    }
    return changed;
}

bool ExtendMax3D(TRealPoint3 &max, const TRealPoint3 &p)
{
    bool changed = false;
    for (auto [m, v] : {std::pair{&max.x, p.x}, std::pair{&max.y, p.y}, std::pair{&max.z, p.z}}) {
        if (v > *m) {
            *m = v;
            changed = true;
        }
    }
    return changed;
}

bool ExtendBoundingBox3D(TRealPoint3 &min, const TRealPoint3 &p, TRealPoint3 &max)
{
    // Both calls are made before the results are combined; placing them directly in the || would
    // skip the max update whenever min changed.
    const bool lower = ExtendMin3D(min, p);
    const bool upper = ExtendMax3D(max, p);
    return lower || upper;
}

bool NormaliseByMinComponent(TRealPoint3 &v)
{
    long double best = 0;
    for (long double c : {v.x, v.y, v.z}) {
        // best == 0 means nothing found yet. Components at or below the tolerance are skipped,
        // since dividing by them would blow up the others.
        if (std::fabs(c) > GeoZero && (best == 0 || std::fabs(c) < std::fabs(best)))
            best = c;
    }
    if (best == 0)
        return false;
    // best keeps its sign, so the chosen component becomes +1: (0, -2, 4) turns into (0, 1, -2).
    v = Scale3(v, 1 / best);
    return true;
}

long double Determinant3(const TRealPoint3 &a, const TRealPoint3 &b, const TRealPoint3 &c)
{
    TRealPoint3 bc;
    return DotProduct3D(a, CrossProduct3D(bc, b, c));
}

bool SolveLinear3(const TRealPoint3 &a, const TRealPoint3 &b, const TRealPoint3 &c, const TRealPoint3 &r,
                  TRealPoint3 &out)
{
    const long double det = Determinant3(a, b, c);
    if (!(std::fabs(det) >= GeoZero))
        return false;
    // Each unknown replaces its own column with r, so the position of r must match the component
    // being solved.
    out = {Determinant3(r, b, c) / det, Determinant3(a, r, c) / det, Determinant3(a, b, r) / det};
    return true;
}

bool DecomposeVector3D(const TRealPoint3 &v, const TRealPoint3 &d, TRealPoint3 &parallel,
                       TRealPoint3 &perpendicular)
{
    const long double dd = DotProduct3D(d, d);
    if (!(dd >= GeoZero)) {
        parallel = {};
        perpendicular = {};
        return false;
    }
    parallel = Scale3(d, DotProduct3D(v, d) / dd);
    // v is read again after parallel has been written, so parallel must not be the same object as
    // v.
    perpendicular = Sub3(v, parallel);
    return true;
}

bool SphericalToPoint3(long double r, long double azimuth, long double elevation, TRealPoint3 &out)
{
    if (!(std::fabs(azimuth) <= GeoMaxAngle) || !(std::fabs(elevation) <= GeoMaxAngle))
        return false;
    const long double ce = std::cos(elevation);
    out = {r * ce * std::cos(azimuth), r * ce * std::sin(azimuth), r * std::sin(elevation)};
    return true;
}

long double PolygonNormal3D(std::span<const TRealPoint3> points, TRealPoint3 &normal)
{
    normal = {};
    for (size_t i = 0; i < points.size(); ++i) {
        TRealPoint3 c;
        // For a flat polygon the sum is normal to its plane with a length of twice the area, and
        // its direction follows the order of the points.
        normal = Add3(normal, CrossProduct3D(c, points[i], points[(i + 1) % points.size()]));
    }
    return std::sqrt(DotProduct3D(normal, normal));
}

void PerpendicularBasis(const TRealPoint3 &axis, TRealPoint3 &u, TRealPoint3 &v, bool scaleToAxis)
{
    if (std::fabs(axis.x) < GeoZero && std::fabs(axis.y) < GeoZero)
        u = {1, 0, 0};
    else
        u = {-axis.y, axis.x, 0};
    // Unscaled, the lengths differ: axis (3, 4, 12) gives u = (-4, 3, 0) of length 5 and v = (-36,
    // -48, 25) of length 65. With scaleToAxis both become 13 long.
    CrossProduct3D(v, axis, u);
    if (scaleToAxis) {
        const long double length = std::sqrt(DotProduct3D(axis, axis));
        SetVectorLength3(u, length);
        SetVectorLength3(v, length);
    }
}

bool CircleAroundAxis(const TRealPoint3 &axis, long double radius, long double angle, TRealPoint3 &out)
{
    TRealPoint3 k = axis;
    if (!NormaliseVector3(k))
        return false;
    TRealPoint3 u;
    TRealPoint3 v;
    // Passing the unit axis makes u and v unit vectors, so radius alone sets the size of the
    // circle.
    PerpendicularBasis(k, u, v, true);
    // Distance of the circle's plane from the origin: axis (0, 0, 5) with radius 3 gives 4, and
    // angle 0 yields (3, 0, 4), at distance 5. A radius beyond the axis length is clamped to 0,
    // which puts the circle in the plane through the origin.
    const long double along = std::sqrt(std::max(0.0L, DotProduct3D(axis, axis) - radius * radius));
    out = Add3(Add3(Scale3(u, radius * std::cos(angle)), Scale3(v, radius * std::sin(angle))), Scale3(k, along));
    return true;
}

TRealPoint3 RotateVectorAboutAxis3D(const TRealPoint3 &v, const TRealPoint3 &k, long double cosine,
                                    long double sine)
{
    // The part along k stays fixed and only the rest turns. This holds only for a unit k; any
    // other length distorts the result.
    const TRealPoint3 along = Scale3(k, DotProduct3D(k, v));
    TRealPoint3 kv;
    CrossProduct3D(kv, k, v);
    return Add3(Add3(along, Scale3(Sub3(v, along), cosine)), Scale3(kv, sine));
}

bool LinePlaneIntersection(TRealPoint3 a, TRealPoint3 b, TRealPoint3 foot, TRealPoint3 &point, long double &t)
{
    const TRealPoint3 dir = Sub3(b, a);
    // foot serves both as a point of the plane and as its normal. The test is one-sided, so a line
    // parallel to the plane or running away from it is refused, and so is a zero foot.
    const long double d = DotProduct3D(dir, foot);
    if (!(d >= GeoZero))
        return false;
    // Not limited to the segment: t is negative when a is already beyond the plane and above 1
    // when b falls short of it.
    t = DotProduct3D(Sub3(foot, a), foot) / d;
    point = Add3(a, Scale3(dir, t));
    return true;
}

TRealPoint3 &Circumcentre3D(const TRealPoint3 &a, const TRealPoint3 &b, const TRealPoint3 &c, TRealPoint3 &out)
{
    const TRealPoint3 u = Sub3(b, a);
    const TRealPoint3 v = Sub3(c, a);
    const long double uu = DotProduct3D(u, u);
    const long double vv = DotProduct3D(v, v);
    const long double uv = DotProduct3D(u, v);
    // Twice the squared length of u x v, so it vanishes for collinear points. The replacement
    // keeps the division defined; such input yields a point that may be very far away, with no
    // failure reported.
    long double den = 2 * (uu * vv - uv * uv);
    if (std::fabs(den) < GeoZero)
        den = den < 0 ? -GeoZero : GeoZero;
    // Check: A at the origin, B = (2, 0, 0), C = (0, 2, 0) give den = 32 and the sum (32, 32, 0),
    // hence the centre (1, 1, 0).
    out = Add3(a, Scale3(Add3(Scale3(u, vv * (uu - uv)), Scale3(v, uu * (vv - uv))), 1 / den));
    return out;
}

bool TetrahedronFaces(std::span<const TRealPoint3, 4> p, long double length, std::span<TRealPoint3, 4> normals)
{
    // Six times the signed volume. Testing it first means normals is untouched on failure.
    const long double volume = Determinant3(Sub3(p[1], p[0]), Sub3(p[2], p[0]), Sub3(p[3], p[0]));
    if (!(std::fabs(volume) >= GeoZero))
        return false;
    for (int i = 0; i < 4; ++i) {
        // The winding of these three corners differs from face to face, so the sign of n is
        // settled afterwards by comparison with p[i].
        const TRealPoint3 face[3] = {p[(i + 1) % 4], p[(i + 2) % 4], p[(i + 3) % 4]};
        TRealPoint3 n;
        PolygonNormal3D(face, n);
        // Outward: away from the vertex the face leaves out.
        if (DotProduct3D(n, Sub3(p[i], face[0])) > 0)
            n = Scale3(n, -1);
        SetVectorLength3(n, length);
        normals[i] = n;
    }
    return true;
}

}  // namespace kest
