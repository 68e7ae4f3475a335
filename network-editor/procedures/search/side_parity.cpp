#include "procedures/search/side_parity.h"

#include <algorithm>

namespace zelt {

namespace {

// Whether a path through `count` points, the first on side 0, can hold `onFirstSide` points of that
// side and, when it must end on `lastSide` (0 or 1; -1: anywhere), end there.
bool alternationFits(int count, int onFirstSide, int lastSide)
{
    if (onFirstSide != (count + 1) / 2)
        return false;
    return lastSide < 0 || lastSide == (count - 1) % 2;
}

} // namespace

SideParity::SideParity(const TourNet &net) : net_(net)
{
    const int n = net.count();
    for (int v = 1; v <= n; ++v)
        for (const TourNet::Arc &arc : net.arcs(v)) {
            const int u = arc.target;
            if (u == v || u < 1 || u > n)
                continue;
            lines_[size_t(v)].push_back(u);
            lines_[size_t(u)].push_back(v);
        }
    for (int v = 1; v <= n; ++v) {
        std::vector<int> &list = lines_[size_t(v)];
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    if (n < 1)
        return;
    side_.fill(-1);
    side_[1] = 0;
    queue_.assign(1, 1);
    for (size_t k = 0; k < queue_.size(); ++k) {
        const int v = queue_[k];
        for (const int u : lines_[size_t(v)]) {
            if (side_[size_t(u)] < 0) {
                side_[size_t(u)] = 1 - side_[size_t(v)];
                queue_.push_back(u);
            } else if (side_[size_t(u)] == side_[size_t(v)]) {
                return;
            }
        }
    }
    twoColourable_ = int(queue_.size()) == n;
}

bool SideParity::wholeAllows(int source, bool cycle) const
{
    const int n = net_.count();
    if (!twoColourable_ || source < 1 || source > n || (cycle && n < 2))
        return true;
    int onSourceSide = 0;
    for (int v = 1; v <= n; ++v)
        onSourceSide += side_[size_t(v)] == side_[size_t(source)] ? 1 : 0;
    // A cycle is a path from the source through every point and back: it ends on the other side.
    return cycle ? 2 * onSourceSide == n : alternationFits(n, onSourceSide, -1);
}

bool SideParity::remainderAllows(int t, int source, bool cycle)
{
    const int n = net_.count();
    auto live = [&](int v) { return net_.unvisited(v) || v == t || (cycle && v == source); };
    if (!oddRing_.empty() && std::all_of(oddRing_.begin(), oddRing_.end(), live))
        return true;
    ++stamp_;
    queue_.assign(1, t);
    seen_[size_t(t)] = stamp_;
    remainderSide_[size_t(t)] = 0;
    parent_[size_t(t)] = 0;
    depth_[size_t(t)] = 0;
    int onFirstSide = 1;
    int clashA = 0;
    int clashB = 0;
    for (size_t k = 0; k < queue_.size(); ++k) {
        const int v = queue_[k];
        for (const int u : lines_[size_t(v)]) {
            if (!live(u))
                continue;
            if (seen_[size_t(u)] != stamp_) {
                seen_[size_t(u)] = stamp_;
                remainderSide_[size_t(u)] = quint8(1 - remainderSide_[size_t(v)]);
                parent_[size_t(u)] = v;
                depth_[size_t(u)] = depth_[size_t(v)] + 1;
                onFirstSide += remainderSide_[size_t(u)] == 0 ? 1 : 0;
                queue_.push_back(u);
            } else if (clashA == 0 && remainderSide_[size_t(u)] == remainderSide_[size_t(v)]) {
                clashA = v;
                clashB = u;
            }
        }
    }
    int liveCount = 0;
    for (int v = 1; v <= n; ++v)
        liveCount += live(v) ? 1 : 0;
    if (int(queue_.size()) != liveCount)
        return false;
    if (clashA != 0) {
        // The tree paths from the two ends of the clashing line up to where they meet, and the line:
        // an odd ring, as both ends lie at depths of one parity.
        oddRing_.clear();
        int a = clashA;
        int b = clashB;
        while (a != b) {
            if (depth_[size_t(a)] >= depth_[size_t(b)]) {
                oddRing_.push_back(a);
                a = parent_[size_t(a)];
            } else {
                oddRing_.push_back(b);
                b = parent_[size_t(b)];
            }
        }
        oddRing_.push_back(a);
        return true;
    }
    return alternationFits(liveCount, onFirstSide, cycle ? int(remainderSide_[size_t(source)]) : -1);
}

} // namespace zelt
