/*
 * Moves the selected points of a network onto one edge, to equal spacing or onto an ellipse. Each
 * routine first collects the numbers of the selected points, because it clears the selected flags
 * while it writes coordinates. Spacing and the ellipse finish their checks before the first write,
 * so a refusal leaves the network as it was. Point numbers start at 1.
 */
#include "model/alignment.h"

#include "model/number_text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace zelt {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The selected points in increasing number.
std::vector<int> selectedPoints(const GrafWithPtr &g)
{
    std::vector<int> list;
    for (int i = 1; i <= g.count(); ++i)
        if (g.points[size_t(i)].selected)
            list.push_back(i);
    return list;
}

qint32 &coordinate(GrafWithPtr &g, int p, AlignAxis axis)
{
    return axis == AlignAxis::X ? g.points[size_t(p)].x : g.points[size_t(p)].y;
}

qint32 coordinate(const GrafWithPtr &g, int p, AlignAxis axis)
{
    return axis == AlignAxis::X ? g.points[size_t(p)].x : g.points[size_t(p)].y;
}

// Selected points sorted along the axis; equal coordinates keep their number order.
std::vector<int> sortedAlong(const GrafWithPtr &g, AlignAxis axis)
{
    std::vector<int> list = selectedPoints(g);
    std::stable_sort(list.begin(), list.end(),
                     [&](int a, int b) { return coordinate(g, a, axis) < coordinate(g, b, axis); });
    return list;
}

} // namespace

bool CanAlignPoints(const GrafWithPtr &g, AlignAxis axis)
{
    const std::vector<int> list = sortedAlong(g, axis);
    // After sorting, the closest pair is adjacent, so comparing neighbours is enough: a gap of 10
    // passes, 9 does not. The difference is taken in 64 bits because two qint32 values can lie
    // further apart than 32 bits hold.
    for (size_t k = 1; k < list.size(); ++k)
        if (qint64(coordinate(g, list[k], axis)) - coordinate(g, list[k - 1], axis) < kMinAlignGap)
            return false;
    return true;
}

void AlignPoints(GrafWithPtr &g, AlignEdge edge)
{
    const AlignAxis axis = edge == AlignEdge::Left || edge == AlignEdge::Right ? AlignAxis::X : AlignAxis::Y;
    const bool smallest = edge == AlignEdge::Left || edge == AlignEdge::Top;
    const std::vector<int> list = selectedPoints(g);
    if (list.empty())
        return;
    qint32 target = coordinate(g, list.front(), axis);
    for (const int p : list)
        target = smallest ? std::min(target, coordinate(g, p, axis)) : std::max(target, coordinate(g, p, axis));
    for (const int p : list) {
        coordinate(g, p, axis) = target;
        g.points[size_t(p)].selected = 0;
    }
}

bool SpacePoints(GrafWithPtr &g, AlignAxis axis)
{
    const std::vector<int> list = sortedAlong(g, axis);
    const qint64 n = qint64(list.size());
    if (n <= 2)
        return false;
    const qint64 low = coordinate(g, list.front(), axis);
    const qint64 high = coordinate(g, list.back(), axis);
    // With 3 points of radius 10 the diameters add up to 60, so a span of 60 is refused and 61 is
    // accepted.
    if (n * 2 * g.visual.radius >= high - low)
        return false;
    // Whole-number division leaves the remainder to the last gap: 4 points from 0 to 100 get step
    // 33 and stand at 0, 33, 66 and 100.
    const qint64 step = (high - low) / (n - 1);
    for (qint64 k = 1; k + 1 < n; ++k) {
        const int p = list[size_t(k)];
        coordinate(g, p, axis) = qint32(low + step * k);
        g.points[size_t(p)].selected = 0;
    }
    return true;
}

bool PlacePointsOnEllipse(GrafWithPtr &g, const QRect &frame)
{
    const std::vector<int> list = selectedPoints(g);
    const int n = int(list.size());
    if (n <= 1)
        return false;
    // QRect::right() is left() + width() - 1, so this is the distance between the corners, one
    // less than width().
    const qint64 w = qint64(frame.right()) - frame.left();
    const qint64 h = qint64(frame.bottom()) - frame.top();
    const int radius = g.visual.radius;
    const qint64 g2 = std::min(w, h) / 2;
    if (w < 2 * radius || h < 2 * radius || g2 == 0 || g2 < radius)
        return false;
    const qint64 cx = frame.left() + w / 2;
    const qint64 cy = frame.top() + h / 2;
    // One element more than there are points, so that point numbers index it directly.
    std::vector<bool> free(size_t(g.count()) + 1, false);
    for (const int p : list)
        free[size_t(p)] = true;
    for (int t = 1; t <= n; ++t) {
        // With n = 4 the targets are right, bottom, left and top: t = 1 gives 90 degrees, where
        // the sine is 1 and the cosine 0.
        const double angle = 2.0 * kPi * t / n;
        const int x = int(RoundHalfEven(std::sin(angle) * double(w / 2)) + cx);
        const int y = int(cy - RoundHalfEven(std::cos(angle) * double(h / 2)));
        // There are as many targets as points and each round uses up one point, so a free one is
        // left for every target.
        int best = 0;
        int bestDistance = INT_MAX;
        for (const int p : list) {
            if (!free[size_t(p)])
                continue;
            const double dx = double(g.points[size_t(p)].x) - x;
            const double dy = double(g.points[size_t(p)].y) - y;
            // Distances are compared after rounding, so 9.8 and 10.2 count as a tie.
            const int d = RoundHalfEven(std::sqrt(dx * dx + dy * dy));
            if (d < bestDistance) {
                best = p;
                bestDistance = d;
            }
        }
        g.points[size_t(best)].x = x;
        g.points[size_t(best)].y = y;
        g.points[size_t(best)].selected = 0;
        free[size_t(best)] = false;
    }
    return true;
}

} // namespace zelt
