/*
 * Flattens the arcs into a table of lightest weights and, for each search position, sets up a
 * square assignment over it whose least total is the bound. The constructor fixes the table and
 * flags; every bound call refills the same row and column lists, so calls on one object must not
 * overlap.
 */
#include "procedures/search/salesmen_assignment.h"

#include <cmath>
#include <limits>

namespace zelt {

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

// The kinds of the rows and columns.
enum Kind { kStanding, kFree, kLaterStart, kOwnStart };

} // namespace

SalesmenAssignment::SalesmenAssignment(const std::array<std::vector<TourNet::Arc>, kPointSlots> &arcs, int n,
                                       const std::vector<int> &starts, int closeAt)
    : starts_(starts), closeAt_(closeAt), arc_(size_t(kPointSlots) * kPointSlots, kNone)
{
    if (n < 1 || n > kMaxPoints)
        return;
    double largest = 0.0;
    for (int v = 1; v <= n; ++v)
        for (const TourNet::Arc &a : arcs[size_t(v)]) {
            if (a.target < 1 || a.target > n)
                continue;
            if (!std::isfinite(a.weight))
                return;
            // Parallel arcs collapse to the lightest: weights 5 and 3 to one target leave 3. Pairs
            // without an arc stay infinite.
            double &slot = arc_[size_t(v) * kPointSlots + size_t(a.target)];
            slot = std::min(slot, a.weight);
            largest = std::max(largest, std::fabs(a.weight));
        }
    // Two missing arcs compare equal as infinities; an arc in one direction only breaks symmetry.
    for (int v = 1; v <= n && symmetric_; ++v)
        for (int u = v + 1; u <= n && symmetric_; ++u)
            symmetric_ = arc(v, u) == arc(u, v);
    usable_ = largest < 1e300 / double(4 * kPointSlots);
}

double SalesmenAssignment::lowerBound(int d, int v, int length, const std::vector<int> &free)
{
    // Minus infinity rules nothing out.
    if (!usable_)
        return -kNone;
    const int k = int(starts_.size());
    rowPoints_.assign(1, 0);
    rowKinds_.assign(1, 0);
    columnPoints_.assign(1, 0);
    columnKinds_.assign(1, 0);
    rowPoints_.push_back(v);
    rowKinds_.push_back(kStanding);
    for (const int p : free) {
        rowPoints_.push_back(p);
        rowKinds_.push_back(kFree);
        columnPoints_.push_back(p);
        columnKinds_.push_back(kFree);
    }
    columnPoints_.push_back(starts_[size_t(d)]);
    columnKinds_.push_back(kOwnStart);
    // Rows and columns stay equal in number: with three salesmen, d = 1 and two free points, there
    // are four of each.
    for (int j = d + 1; j < k; ++j) {
        rowPoints_.push_back(starts_[size_t(j)]);
        rowKinds_.push_back(kLaterStart);
        columnPoints_.push_back(starts_[size_t(j)]);
        columnKinds_.push_back(kLaterStart);
    }
    return assignment_.solve(rowPoints_.size() - 1, [&](size_t i, size_t j) {
        const int r = rowPoints_[i];
        const int c = columnPoints_[j];
        const int from = rowKinds_[i];
        const int to = columnKinds_[j];
        // With no free end, only v to d's own start can pass, which also bars v from a later
        // salesman's start.
        const bool allowed =
            r != c && (from == kFree || to == kFree || (from == kStanding && to == kOwnStart && length >= closeAt_));
        return allowed ? arc(r, c) : kNone;
    });
}

} // namespace zelt
