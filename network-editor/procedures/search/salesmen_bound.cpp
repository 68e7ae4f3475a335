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
    for (int v = 1; v <= n; ++v)
        glued_[size_t(v)] = isStart[size_t(v)] ? 0 : ++count;
    if (count + k > kMaxPoints)
        return;
    for (int d = 0; d < k; ++d)
        startPoints_.push_back(count + 1 + d);
    // A start's arcs out leave its salesman's glued point; its arcs in reach the next salesman's.
    // Arcs between starts are never taken: every later salesman passes a free point first.
    std::array<std::vector<TourNet::Arc>, kPointSlots> gluedArcs;
    for (int v = 1; v <= n; ++v)
        for (const TourNet::Arc &arc : arcs[size_t(v)]) {
            const int u = arc.target;
            if (u < 1 || u > n || u == v || (isStart[size_t(v)] && isStart[size_t(u)]))
                continue;
            for (int d = 0; d < k; ++d) {
                if (starts[size_t(d)] == v)
                    gluedArcs[size_t(startPoints_[size_t(d)])].push_back({glued_[size_t(u)], arc.weight});
                if (starts[size_t(d)] == u)
                    gluedArcs[size_t(glued_[size_t(v)])].push_back({startPoints_[size_t((d + 1) % k)], arc.weight});
            }
            if (!isStart[size_t(v)] && !isStart[size_t(u)])
                gluedArcs[size_t(glued_[size_t(v)])].push_back({glued_[size_t(u)], arc.weight});
        }
    bound_ = std::make_unique<PathBound>(TourNet(count + k, gluedArcs));
}

double SalesmenBound::lowerBound(int d, int v, bool atStart, const std::vector<int> &free, double wanted)
{
    const int k = int(startPoints_.size());
    inner_.clear();
    for (const int p : free)
        inner_.push_back(glued_[size_t(p)]);
    for (int j = d + 1; j < k; ++j)
        inner_.push_back(startPoints_[size_t(j)]);
    const int from = atStart ? startPoints_[size_t(d)] : glued_[size_t(v)];
    return bound_->treeBound(from, inner_, startPoints_[0], wanted);
}

} // namespace zelt
