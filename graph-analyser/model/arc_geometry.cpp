/*
 * Turns an arc, given by its two ends and its label point, into a smooth curve through all three,
 * and derives the drawn polyline, the hit test and the arrowheads from it. ArcCurve works in a
 * frame turned about the left end so that the chord lies level; there the curve is a polynomial of
 * degree two at most, and each x has one height even for a steep arc. Map turns a point of that
 * frame back into screen pixels. The x passed between these methods therefore means distance along
 * the chord, offset by the left end's x, and not a screen x.
 */
#include "model/arc_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavmap {

namespace {

constexpr double kArrowHalfAngle = kArrowHalfAngleDegrees * std::numbers::pi / 180.0;
constexpr double kSameNodeX = 1e-7; // pixels

// Tip, then the corners `side` back from it at +-15 degrees around the direction to `target`.
std::array<QPoint, 3> arrowCorners(QPoint tip, QPoint target, int side)
{
    // The angle is that of the line from tip to target, and subtracting puts the corners behind
    // the tip. With side 10, tip (100, 50) and target (120, 50) they land near (90, 47) and (90,
    // 53).
    const double g = std::atan2(double(target.y()) - tip.y(), double(target.x()) - tip.x());
    auto corner = [&](double angle) {
        return QPoint(RoundPixel(tip.x() - side * std::cos(angle)), RoundPixel(tip.y() - side * std::sin(angle)));
    };
    return {tip, corner(g + kArrowHalfAngle), corner(g - kArrowHalfAngle)};
}

} // namespace

// Sums one term per distinct x. Of nodes sharing an x the first wins and the later ones are left
// out of both the sum and the products, since their difference would be a divisor of about zero.
// No nodes give 0.
double LagrangeInterpolate(std::span<const CurveNode> nodes, double x)
{
    // Nodes computed through angles land a rounding error beside an end they were meant to share.
    auto sameX = [](double a, double b) { return std::abs(a - b) <= kSameNodeX; };
    auto repeatsEarlier = [&](size_t i) {
        for (size_t k = 0; k < i; ++k)
            if (sameX(nodes[k].x, nodes[i].x))
                return true;
        return false;
    };
    double sum = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (repeatsEarlier(i))
            continue;
        double term = nodes[i].y;
        for (size_t j = 0; j < nodes.size(); ++j)
            if (j != i && !sameX(nodes[j].x, nodes[i].x) && !repeatsEarlier(j))
                term *= (x - nodes[j].x) / (nodes[i].x - nodes[j].x);
        sum += term;
    }
    return sum;
}

ArcCurve::ArcCurve(const TDuga &arc)
{
    // The left end is the origin whichever way the arc points, which keeps the chord's angle
    // within -90 to 90 degrees.
    const bool tailIsLeft = arc.X1 <= arc.X2;
    xL_ = tailIsLeft ? arc.X1 : arc.X2;
    yL_ = tailIsLeft ? arc.Y1 : arc.Y2;
    const double xR = tailIsLeft ? arc.X2 : arc.X1;
    const double yR = tailIsLeft ? arc.Y2 : arc.Y1;
    tc_ = std::atan2(yR - yL_, xR - xL_);
    cos_ = std::cos(tc_);
    sin_ = std::sin(tc_);
    chord_ = std::hypot(xR - xL_, yR - yL_);
    // Polar form of the label about the left end, less the chord's angle. Ends (0, 0) and (30, 40)
    // with label (0, 50) give chord 50 and nodes (0, 0), (50, 0) and (40, 30).
    const double d = std::hypot(double(arc.LabelX) - xL_, double(arc.LabelY) - yL_);
    const double e = std::atan2(double(arc.LabelY) - yL_, double(arc.LabelX) - xL_) - tc_;
    // The ends come first: a label node on an end's x gives way to the end.
    nodes_ = {CurveNode{double(xL_), double(yL_)}, CurveNode{xL_ + chord_, double(yL_)},
              CurveNode{xL_ + d * std::cos(e), yL_ + d * std::sin(e)}};
}

// Turns the point back by the chord's angle and keeps only its place along the chord; its distance
// from the chord is dropped.
double ArcCurve::ProjectX(QPoint screen) const
{
    const double dx = double(screen.x()) - xL_;
    const double dy = double(screen.y()) - yL_;
    return xL_ + std::hypot(dx, dy) * std::cos(std::atan2(dy, dx) - tc_);
}

QPoint ArcCurve::Map(double x, double y) const
{
    // The inverse turn to ProjectX. The offset is rounded before the whole-number origin is added,
    // and TraceCurve rounds in the same way to reach the same pixels.
    const double r = std::hypot(x - xL_, y - yL_);
    const double f = std::atan2(y - yL_, x - xL_) + tc_;
    return QPoint(xL_ + RoundPixel(r * std::cos(f)), yL_ + RoundPixel(r * std::sin(f)));
}

std::vector<QPoint> ArcCurve::Polyline(int width, int height) const
{
    std::vector<QPoint> points;
    // The limits are inclusive, and a negative size counts as 0 because std::clamp needs its lower
    // bound not above the upper. Clamping comes before the comparison, so a stretch outside the
    // area that clamps to one pixel adds one point.
    auto add = [&](QPoint p) {
        p = QPoint(std::clamp(p.x(), 0, std::max(0, width)), std::clamp(p.y(), 0, std::max(0, height)));
        if (points.empty() || points.back() != p)
            points.push_back(p);
    };
    add(PointAt(xL_));
    const int last = RoundPixel(xL_ + chord_);
    for (int x = xL_; x <= last; ++x)
        add(PointAt(x));
    return points;
}

namespace {

// Farther than this from a half-integer, a rotated coordinate rounds as Map's angle-based value
// does: both lie within about 1e-10 px of the exact value for coordinates below kTrustedRange.
constexpr double kRoundingMargin = 1e-6;
constexpr double kTrustedRange = 1e7;

bool roundsSafely(double v)
{
    // Written as a negated comparison so that NaN fails it too.
    if (!(std::abs(v) < kTrustedRange))
        return false;
    // 12.3 passes, being 0.2 from the half; 12.5000004 is only 4e-7 from it and is left to Map.
    const double fraction = v - std::floor(v);
    return std::abs(fraction - 0.5) > kRoundingMargin;
}

} // namespace

void ArcCurve::TracePolyline(int width, int height, std::vector<QPoint> &points) const
{
    // Dropping repeats before clamping loses nothing: equal neighbours stay equal when clamped,
    // and ClampPolyline removes those that clamping creates.
    TraceCurve(points);
    ClampPolyline(points, width, height);
}

void ClampPolyline(std::vector<QPoint> &points, int width, int height)
{
    const int maxX = std::max(0, width);
    const int maxY = std::max(0, height);
    size_t kept = 0;
    // Compacts in place: kept never passes the read position, so no unread point is overwritten.
    for (const QPoint point : points) {
        const QPoint p(std::clamp(point.x(), 0, maxX), std::clamp(point.y(), 0, maxY));
        if (kept == 0 || points[kept - 1] != p)
            points[kept++] = p;
    }
    points.resize(kept);
}

// Replaces the contents of points. What does not depend on x is worked out once before the walk,
// and a plain rotation with the stored sine and cosine stands in for Map's angle functions
// wherever both must round alike.
void ArcCurve::TraceCurve(std::vector<QPoint> &points) const
{
    points.clear();
    // The nodes LagrangeInterpolate keeps, and each one's denominators, in its order of operations.
    const auto sameX = [](double a, double b) { return std::abs(a - b) <= kSameNodeX; };
    std::array<bool, 3> kept{};
    for (size_t i = 0; i < nodes_.size(); ++i) {
        kept[i] = true;
        for (size_t k = 0; k < i; ++k)
            if (sameX(nodes_[k].x, nodes_[i].x))
                kept[i] = false;
    }
    // factor[i][j]: node j takes part in node i's term; denominator[i][j] = x_i - x_j.
    std::array<std::array<bool, 3>, 3> factor{};
    std::array<std::array<double, 3>, 3> denominator{};
    for (size_t i = 0; i < nodes_.size(); ++i)
        for (size_t j = 0; j < nodes_.size(); ++j) {
            factor[i][j] = j != i && !sameX(nodes_[j].x, nodes_[i].x) && kept[j];
            denominator[i][j] = nodes_[i].x - nodes_[j].x;
        }
    auto curveY = [&](double x) {
        double sum = 0;
        for (size_t i = 0; i < nodes_.size(); ++i) {
            if (!kept[i])
                continue;
            double term = nodes_[i].y;
            for (size_t j = 0; j < nodes_.size(); ++j)
                if (factor[i][j])
                    term *= (x - nodes_[j].x) / denominator[i][j];
            sum += term;
        }
        return sum;
    };
    auto add = [&](QPoint p) {
        if (points.empty() || points.back() != p)
            points.push_back(p);
    };
    // The height comes from curveY, then the offset from the left end is rotated. If either
    // coordinate is too near a half or too large, the whole point goes through Map, as the two
    // computations could then round to different pixels.
    auto pointAt = [&](double x) {
        const double y = curveY(x);
        const double dx = x - xL_;
        const double dy = y - yL_;
        const double rx = dx * cos_ - dy * sin_;
        const double ry = dx * sin_ + dy * cos_;
        if (roundsSafely(rx) && roundsSafely(ry))
            return QPoint(xL_ + int(std::nearbyint(rx)), yL_ + int(std::nearbyint(ry)));
        return Map(x, y);
    };
    const int last = RoundPixel(xL_ + chord_);
    // Room for the start point plus one for each x from xL_ to last; the subtraction is done in 64
    // bits so that it cannot overflow int.
    points.reserve(size_t(std::max<qint64>(0, qint64(last) - xL_)) + 2);
    add(pointAt(xL_));
    for (int x = xL_; x <= last; ++x)
        add(pointAt(x));
}

CurveNodes MakeCurveNodes(const TDuga &arc)
{
    return ArcCurve(arc).Nodes();
}

// With project set, (x, y) is a screen point and the result is the curve point at its place along
// the chord. Otherwise x is already a chord-frame x and y is ignored.
QPoint TDuga::CurvePoint(bool project, int x, int y) const
{
    const ArcCurve curve(*this);
    return curve.PointAt(project ? curve.ProjectX(QPoint(x, y)) : double(x));
}

bool TDuga::Contains(int x, int y) const
{
    if (!(std::min(X1, X2) < x && x < std::max(X1, X2)))
        return false;
    // The curve point is compared on each axis separately, so the tolerance is a square reaching
    // PenWidth to every side.
    const QPoint p = CurvePoint(true, x, y);
    return std::abs(qint64(p.y()) - y) <= PenWidth && std::abs(qint64(p.x()) - x) <= PenWidth;
}

// A curve passed in must have been built from this same arc; null makes CurvePoint build one for
// the call.
std::array<QPoint, 3> ArrowHeadCorners(const TDuga &arc, const ArcCurve *curve)
{
    QPoint tip;
    if (arc.X1 == arc.X2) {
        // The tip stops EndRadius short of the head: Y1 = 10, Y2 = 100 and radius 15 put it at y =
        // 85. Coinciding ends give sign 0 and leave it on the head.
        const int sign = (arc.Y2 > arc.Y1) - (arc.Y2 < arc.Y1);
        tip = QPoint(arc.X2, arc.Y2 - sign * arc.EndRadius);
    } else {
        const double chord = std::hypot(double(arc.X2) - arc.X1, double(arc.Y2) - arc.Y1);
        // A chord-frame x, measured from the left end. With radius 10, an arc from (0, 0) to (30,
        // 40) has its head at 50 and its tip at 40; the reverse arc has its head at 0 and its tip
        // at 10.
        const int tipX = arc.X1 < arc.X2 ? arc.X1 + RoundPixel(chord - arc.EndRadius) : arc.X2 + arc.EndRadius;
        tip = curve ? curve->PointAt(double(tipX)) : arc.CurvePoint(false, tipX, 0);
    }
    return arrowCorners(tip, QPoint(arc.X2, arc.Y2), kArrowHeadSide);
}

std::array<QPoint, 3> PathArrowCorners(const TDuga &arc)
{
    // The tip sits on the label point and aims straight at the head end, so no curve is needed.
    return arrowCorners(QPoint(arc.LabelX, arc.LabelY), QPoint(arc.X2, arc.Y2), kPathArrowSide);
}

} // namespace tavmap
