/*
 * Renumbers the net so that the remaining cycles of all salesmen become one path, then hands that
 * path to a `PathBound`. The constructor builds the chained net once; each bound call only
 * translates its position and remaining points into the new numbers. A constructor that returns
 * early leaves `bound_` null, and `lowerBound` dereferences it unchecked, so `usable` must be true
 * first.
 */
#include "procedures/search/salesmen_bound.h"

namespace zelt {

SalesmenBound::SalesmenBound(const std::array<std::vector<TourNet::Arc>, kPointSlots> &arcs, int n,
                             const std::vector<int> &starts)
{
    const int k = int(starts.size());
    if (k == 0 || n < 1 || n > kMaxPoints)
        return;
    std::array<bool, kPointSlots> isStart{};
    for (const int s : starts) {
        if (s < 1 || s > n)
            return;
        isStart[size_t(s)] = true;
    }
    int count = 0;
    // Free points are numbered from 1 without gaps; starts get 0, which is no point of the chained
    // net.
    for (int v = 1; v <= n; ++v)
        chained_[size_t(v)] = isStart[size_t(v)] ? 0 : ++count;
    const bool apart = count + 2 * k <= kMaxPoints;
    if (count + k > kMaxPoints)
        return;
    // Salesman d's departure, and the arrival at the start of the salesman before him (for salesman 0
    // the last salesman's arrival, which ends the chain).
    for (int d = 0; d < k; ++d) {
        // With 5 free points and 2 salesmen, arrivals are 6 and 8, departures 7 and 9; when
        // shared, both are 6 and 7.
        arrivals_.push_back(apart ? count + 1 + 2 * d : count + 1 + d);
        departures_.push_back(apart ? count + 2 + 2 * d : count + 1 + d);
    }
    // Arcs between starts are never taken: every later salesman passes a free point first.
    std::array<std::vector<TourNet::Arc>, kPointSlots> chainedArcs;
    for (int v = 1; v <= n; ++v)
        for (const TourNet::Arc &arc : arcs[size_t(v)]) {
            const int u = arc.target;
            if (u < 1 || u > n || u == v || (isStart[size_t(v)] && isStart[size_t(u)]))
                continue;
            for (int d = 0; d < k; ++d) {
                if (starts[size_t(d)] == v)
                    chainedArcs[size_t(departures_[size_t(d)])].push_back({chained_[size_t(u)], arc.weight});
                // The arrival at start d is stored under the next salesman, and the modulo sends
                // the last one to `arrivals_[0]`, the end of the chain.
                if (starts[size_t(d)] == u)
                    chainedArcs[size_t(chained_[size_t(v)])].push_back({arrivals_[size_t((d + 1) % k)], arc.weight});
            }
            if (!isStart[size_t(v)] && !isStart[size_t(u)])
                chainedArcs[size_t(chained_[size_t(v)])].push_back({chained_[size_t(u)], arc.weight});
        }
    if (apart)
        for (int d = 0; d < k; ++d)
            chainedArcs[size_t(arrivals_[size_t(d)])].push_back({departures_[size_t(d)], 0.0});
    bound_ = std::make_unique<PathBound>(TourNet(apart ? count + 2 * k : count + k, chainedArcs));
    if (apart)
        for (int d = 0; d < k; ++d)
            bound_->join(arrivals_[size_t(d)], departures_[size_t(d)]);
}

double SalesmenBound::lowerBound(int d, int v, bool atStart, const std::vector<int> &free, double wanted)
{
    const int k = int(departures_.size());
    inner_.clear();
    for (const int p : free)
        inner_.push_back(chained_[size_t(p)]);
    // `arrivals_[d + 1]` is where salesman d himself comes home, so it still lies ahead. A shared
    // point is added once, as the path passes it once.
    for (int j = d + 1; j < k; ++j) {
        inner_.push_back(arrivals_[size_t(j)]);
        if (departures_[size_t(j)] != arrivals_[size_t(j)])
            inner_.push_back(departures_[size_t(j)]);
    }
    // A start has no number in `chained_`, so `atStart` must be true whenever v is one.
    const int from = atStart ? departures_[size_t(d)] : chained_[size_t(v)];
    return bound_->treeBound(from, inner_, arrivals_[0], wanted);
}

} // namespace zelt
