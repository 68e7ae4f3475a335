#include "procedures/search/path_bound.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace zelt {

namespace {

// Subgradient steps per call; the first call from fresh penalties takes more.
constexpr int kStepsPerCall = 6;
constexpr int kFirstSteps = 40;
// Penalties stay far from the doubles' range: a step beyond this is not taken.
constexpr double kLargestStep = 1e200;

// The grain 2^-k (k <= 20) that every weight is a whole multiple of, when every sum of up to `terms`
// weights stays exact at that grain; 0 when there is none.
double exactGrain(const std::vector<double> &weights, double largestSum)
{
    for (int k = 0; k <= 20; ++k) {
        const double scale = std::ldexp(1.0, k);
        if (!(largestSum * scale < std::ldexp(1.0, 53)))
            return 0.0;
        const bool whole = std::all_of(weights.begin(), weights.end(),
                                       [scale](double w) { return w * scale == std::trunc(w * scale); });
        if (whole)
            return 1.0 / scale;
    }
    return 0.0;
}

} // namespace

PathBound::PathBound(const TourNet &net)
    : line_(size_t(kPointSlots) * kPointSlots, kNone), arc_(size_t(kPointSlots) * kPointSlots, kNone)
{
    const int n = net.count();
    std::vector<double> weights;
    double largest = 0.0;
    bool finite = true;
    for (int v = 1; v <= n; ++v)
        for (const TourNet::Arc &a : net.arcs(v)) {
            const int u = a.target;
            if (u == v || u < 1 || u > n)
                continue;
            finite = finite && std::isfinite(a.weight);
            weights.push_back(a.weight);
            largest = std::max(largest, std::fabs(a.weight));
            double &out = arc_[size_t(v) * kPointSlots + size_t(u)];
            out = std::min(out, a.weight);
        }
    for (int v = 1; v <= n; ++v)
        for (int u = 1; u <= n; ++u) {
            line_[size_t(v) * kPointSlots + size_t(u)] = std::min(arc(v, u), arc(u, v));
            symmetric_ = symmetric_ && arc(v, u) == arc(u, v);
        }
    // Sums of up to 4n terms of up to the largest weight each must stay far from overflow.
    usable_ = finite && largest < 1e300 / double(4 * kPointSlots);
    grain_ = usable_ ? exactGrain(weights, double(n + 1) * largest) : 0.0;
    penalty_.fill(0.0);
}

void PathBound::join(int s, int t)
{
    if (s >= 1 && s <= kMaxPoints && t >= 1 && t <= kMaxPoints && s != t) {
        joined_[size_t(s)] = t;
        joined_[size_t(t)] = s;
    }
}

double PathBound::roundUp(double bound) const
{
    if (grain_ <= 0.0 || !std::isfinite(bound))
        return bound;
    return std::ceil(bound / grain_) * grain_;
}

double PathBound::lowerBound(int a, const std::vector<int> &inner, int b, double wanted)
{
    if (!symmetric_) {
        const double assigned = assignmentBound(a, inner, b);
        if (!(assigned < wanted))
            return assigned;
    }
    return treeBound(a, inner, b, wanted);
}

double PathBound::assignmentBound(int a, const std::vector<int> &inner, int b)
{
    if (!usable_)
        return -kNone;
    const size_t k = inner.size();
    if (k == 0)
        return arc(a, b);
    // Rows: a, then the inner points; columns: the inner points, then b. A point is not its own
    // successor, and a does not go straight to b.
    rows_.assign(1, 0);
    rows_.push_back(a);
    columns_.assign(1, 0);
    for (const int s : inner) {
        rows_.push_back(s);
        columns_.push_back(s);
    }
    columns_.push_back(b);
    return roundUp(assignment_.solve(k + 1, [&](size_t i, size_t j) {
        const int r = rows_[i];
        const int c = columns_[j];
        return r == c || (r == a && c == b) ? kNone : arc(r, c);
    }));
}

double PathBound::treeBound(int a, const std::vector<int> &inner, int b, double wanted)
{
    const size_t k = inner.size();
    if (!usable_)
        return -kNone;
    if (k == 0)
        return arc(a, b);
    double best = -kNone;
    const int steps = std::isfinite(wanted) ? (started_ ? kStepsPerCall : kFirstSteps) : 1;
    started_ = started_ || std::isfinite(wanted);
    ++stamp_;
    for (const int s : inner)
        innerStamp_[size_t(s)] = stamp_;
    for (int round = 0; round < steps; ++round) {
        // Prim over the inner points under the penalties; a point joined to another inner point
        // brings it into the tree at once along their line (the lightest tree holding that line).
        double sumAbs = 0.0;
        double total = 0.0;
        for (const int s : inner) {
            key_[size_t(s)] = kNone;
            parent_[size_t(s)] = 0;
            degree_[size_t(s)] = 0;
            inTree_[size_t(s)] = 0;
        }
        key_[size_t(inner[0])] = 0.0;
        for (size_t added = 0; added < k;) {
            int next = 0;
            double least = kNone;
            for (const int s : inner)
                if (!inTree_[size_t(s)] && (next == 0 || key_[size_t(s)] < least)) {
                    next = s;
                    least = key_[size_t(s)];
                }
            if (least == kNone)
                return kNone; // the inner points are not joined
            const int partner = joined_[size_t(next)];
            const bool pair = partner != 0 && innerStamp_[size_t(partner)] == stamp_ && !inTree_[size_t(partner)];
            for (const int p : {next, pair ? partner : 0}) {
                if (p == 0)
                    continue;
                inTree_[size_t(p)] = 1;
                ++added;
                const double weight = p == next ? least : line(next, partner) + penalty_[size_t(next)] + penalty_[size_t(partner)];
                const int from = p == next ? parent_[size_t(next)] : next;
                if (!std::isfinite(weight))
                    return kNone; // joined points without their line: no path passes them
                total += weight;
                sumAbs += std::fabs(weight);
                if (from != 0) {
                    ++degree_[size_t(p)];
                    ++degree_[size_t(from)];
                }
            }
            for (const int p : {next, pair ? partner : 0}) {
                if (p == 0)
                    continue;
                const double pP = penalty_[size_t(p)];
                for (const int s : inner) {
                    if (inTree_[size_t(s)])
                        continue;
                    const double w = line(p, s) + pP + penalty_[size_t(s)];
                    if (w < key_[size_t(s)]) {
                        key_[size_t(s)] = w;
                        parent_[size_t(s)] = p;
                    }
                }
            }
        }
        // The arc out of a and the arc into b.
        int first = 0;
        int last = 0;
        double firstWeight = kNone;
        double lastWeight = kNone;
        for (const int s : inner) {
            const double out = arc(a, s) + penalty_[size_t(s)];
            const double in = arc(s, b) + penalty_[size_t(s)];
            if (out < firstWeight) {
                firstWeight = out;
                first = s;
            }
            if (in < lastWeight) {
                lastWeight = in;
                last = s;
            }
        }
        if (first == 0 || last == 0)
            return kNone;
        ++degree_[size_t(first)];
        ++degree_[size_t(last)];
        total += firstWeight + lastWeight;
        sumAbs += std::fabs(firstWeight) + std::fabs(lastWeight);
        double squares = 0.0;
        for (const int s : inner) {
            total -= 2.0 * penalty_[size_t(s)];
            sumAbs += 4.0 * std::fabs(penalty_[size_t(s)]);
            const int g = degree_[size_t(s)] - 2;
            squares += double(g * g);
        }
        // Every sum above rounds by at most its terms' magnitude times the unit roundoff, for each of
        // at most 4k + 8 additions.
        const double bound = total - 4.0 * double(4 * k + 8) * DBL_EPSILON * sumAbs;
        best = std::max(best, bound);
        if (best >= wanted || squares == 0.0 || round + 1 == steps)
            break;
        const double step = (wanted - bound) / squares;
        if (!std::isfinite(step) || std::fabs(step) > kLargestStep)
            break;
        for (const int s : inner)
            penalty_[size_t(s)] += step * double(degree_[size_t(s)] - 2);
    }
    return roundUp(best);
}

} // namespace zelt
