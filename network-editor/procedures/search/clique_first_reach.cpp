#include "procedures/search/clique_first_reach.h"

#include "procedures/search/colour_classes.h"
#include "procedures/search/interruption.h"
#include "procedures/search/point_bits.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zelt {

namespace {

// Cliques among the points of an order, by their positions; the size of the largest clique of each
// prefix bounds the cliques of any set of positions up to the prefix's last one.
class PrefixCliques {
public:
    PrefixCliques(std::vector<PointBits> near, const std::function<bool()> &interrupted)
        : near_(std::move(near)), interruption_(interrupted)
    {
    }

    // The size of the largest clique of each prefix 0..j, none above `most` (0: no bound known);
    // false when interrupted.
    bool findLargest(int most)
    {
        largest_.assign(near_.size(), 1);
        PointBits before;
        before.set(0);
        for (size_t j = 1; j < near_.size(); ++j) {
            const int k = largest_[j - 1];
            if (k == most) {
                largest_[j] = k;
                continue;
            }
            largest_[j] = k + (holds(near_[j] & before, k) ? 1 : 0);
            if (given_)
                return false;
            before.set(int(j));
        }
        return true;
    }
    const std::vector<int> &largest() const { return largest_; }

    // Up to `most` cliques of `size` positions among `within`, whose positions lie before one whose
    // prefix is known. False when interrupted.
    bool collect(const PointBits &within, int size, size_t most, std::vector<PointBits> &found)
    {
        gather(within, PointBits{}, size, most, found);
        return !given_;
    }

private:
    // No clique of `need` points among `candidates` when there are too few of them or the prefix
    // up to the last one has none; also true when interrupted.
    bool beyondReach(const PointBits &candidates, int need)
    {
        if (candidates.count() < need || largest_[size_t(candidates.last())] < need)
            return true;
        given_ = given_ || interruption_.step();
        return given_;
    }

    // Whether `candidates` hold a clique of `need` points.
    bool holds(PointBits candidates, int need)
    {
        if (need <= 0)
            return true;
        if (beyondReach(candidates, need))
            return false;
        ColourClasses classes;
        GreedyColourClasses(candidates, near_, classes);
        for (int i = classes.count; i-- > 0;) {
            if (classes.bound[size_t(i)] < need)
                return false;
            const int v = classes.point[size_t(i)];
            if (holds(candidates & near_[size_t(v)], need - 1))
                return true;
            if (given_)
                return false;
            candidates.reset(v);
        }
        return false;
    }

    // Every clique of `need` points of `candidates` joined to `chosen`, until `most` are found.
    void gather(PointBits candidates, const PointBits &chosen, int need, size_t most, std::vector<PointBits> &found)
    {
        if (need <= 0) {
            found.push_back(chosen);
            return;
        }
        if (beyondReach(candidates, need))
            return;
        ColourClasses classes;
        GreedyColourClasses(candidates, near_, classes);
        for (int i = classes.count; i-- > 0;) {
            if (classes.bound[size_t(i)] < need)
                return;
            const int v = classes.point[size_t(i)];
            gather(candidates & near_[size_t(v)], chosen | PointBits::single(v), need - 1, most, found);
            if (found.size() >= most || given_)
                return;
            candidates.reset(v);
        }
    }

    std::vector<PointBits> near_;
    std::vector<int> largest_;
    Interruption interruption_;
    bool given_ = false;
};

} // namespace

std::optional<CliqueReachPlan> PlanCliqueReach(const CliqueReachInput &input, const std::function<bool()> &interrupted)
{
    const std::vector<int> &order = input.order;
    const size_t m = order.size();
    if (m == 0 || m > size_t(PointBits::kCapacity))
        return std::nullopt;
    std::array<int, kPointSlots> position{};
    position.fill(-1);
    for (size_t i = 0; i < m; ++i)
        position[size_t(order[i])] = int(i);
    std::vector<PointBits> near(m);
    std::vector<int> degree(m, 0);
    for (size_t i = 0; i < m; ++i)
        for (PointBits rest = PointBits::of((*input.adj)[size_t(order[i])]); !rest.none();) {
            const int w = rest.takeFirst();
            if (w < kPointSlots && w != order[i] && position[size_t(w)] >= 0) {
                near[i].set(position[size_t(w)]);
                ++degree[i];
            }
        }
    PrefixCliques cliques(near, interrupted);
    if (!cliques.findLargest(input.largest))
        return std::nullopt;
    const std::vector<int> &largest = cliques.largest();
    const int top = largest.back();
    if (top < 2)
        return std::nullopt;
    // The position where each size is first reached (the best is 0 before position 1, 2 after it).
    std::vector<size_t> firstAt(size_t(top) + 1, 0);
    for (size_t j = m; j-- > 1;)
        firstAt[size_t(largest[j])] = j;

    // The clique each size is reached with: the only one when the size is shown, else any.
    CliqueReachPlan plan;
    plan.reachSize.assign(m, 0);
    plan.reachSet.assign(m, TPointSet{});
    std::vector<PointBits> reachedWith(size_t(top) + 1);
    for (int s = top; s >= 2; --s) {
        const size_t j = firstAt[size_t(s)];
        PointBits before;
        for (size_t i = 0; i < j; ++i)
            before.set(int(i));
        // Below the largest size that is reached at a step with several candidates, one will do.
        const bool shown = s > input.shownAbove && plan.listUntil == 0;
        std::vector<PointBits> found;
        if (!cliques.collect(near[j] & before, s - 1, shown ? 2 : 1, found))
            return std::nullopt;
        plan.reachSize[j] = s;
        reachedWith[size_t(s)] = found.front();
        if (found.size() > 1) {
            // The list runs to the end.
            if (s == top)
                return std::nullopt;
            plan.listUntil = s;
        } else if (shown) {
            for (PointBits rest = found.front() | PointBits::single(int(j)); !rest.none();)
                plan.reachSet[j].set(size_t(order[size_t(rest.takeFirst())]));
        }
    }

    // The clique each size is reached with must be a candidate then, so that the best is the
    // largest size at every step. It is when its first point meets a candidate or starts one of its
    // own, and the new candidates holding its points are never dropped as unpromising: at its i-th
    // point b_j a candidate of at least i points (two at the first) is kept when i + remaining(j) >
    // best - 1, and the best is below s. Points known to lie in candidates: the first point, each
    // extended point with a neighbour there, the points of those cliques, and, where points that
    // meet no candidate start their own, each extended point with 1 + remaining(j) > best - 1 (it
    // starts one when it meets none; its new candidates, of two points or more, pass the same
    // check). (Before a first point k that passes the check, remaining is above s - 3 and the best
    // below s, so a new candidate of two points is kept.)
    const auto remainingAt = [&](size_t j) { return input.remaining - int(j); };
    PointBits firstPoints;
    PointBits kept;
    for (int s = 2; s <= top; ++s) {
        const PointBits &with = reachedWith[size_t(s)];
        firstPoints.set(with.first());
        kept |= with | PointBits::single(int(firstAt[size_t(s)]));
        int points = 0;
        for (PointBits rest = with; !rest.none();) {
            const size_t j = size_t(rest.takeFirst());
            ++points;
            if (j > 0 && std::max(points, 2) + remainingAt(j) < s - 1)
                return std::nullopt;
        }
    }
    PointBits covered;
    covered.set(0);
    for (size_t j = 1; j < m; ++j) {
        const int bestBefore = j == 1 ? 0 : largest[j - 1];
        const bool extended = input.extendAll || degree[j] >= bestBefore - 1;
        const bool meets = near[j].meets(covered);
        const bool heldEitherWay = input.lonePoints && extended && 1 + remainingAt(j) > bestBefore - 1;
        if (firstPoints.test(int(j)) && !meets && !heldEitherWay)
            return std::nullopt;
        if (kept.test(int(j)) || (extended && (meets || heldEitherWay)))
            covered.set(int(j));
        if (heldEitherWay && !meets)
            plan.mayStartOwn.set(int(j));
    }
    return plan;
}

} // namespace zelt
