/*
 * Works out which transitions of a Petri net can fire, fires one, and picks one by weighted draw.
 * Input places are found by scanning the other points' lists for the transition as target, output
 * places by walking its own list. FireTransition checks only that the point exists and leaves the
 * enabled test to its caller.
 */
#include "model/petri_net.h"

#include <algorithm>

namespace zelt {

bool IsTransition(const GrafWithPtr &g, int p) { return g.isPoint(p) && IsTransitionShape(g.points[size_t(p)].shape); }

bool IsTransitionEnabled(const GrafWithPtr &g, int t)
{
    if (!IsTransition(g, t))
        return false;
    // A transition without incoming arcs passes the loop and counts as enabled.
    for (int k = 1; k <= g.count(); ++k) {
        if (k == t || g.points[size_t(k)].tokens > 0)
            continue;
        const AdjacencyList &list = g.lists[size_t(k)];
        if (std::any_of(list.begin(), list.end(), [t](const sp &node) { return node.target == t; }))
            return false;
    }
    return true;
}

std::vector<int> FindEnabledTransitions(const GrafWithPtr &g)
{
    std::vector<int> enabled;
    for (int t = 1; t <= g.count(); ++t)
        if (IsTransitionEnabled(g, t))
            enabled.push_back(t);
    return enabled;
}

std::vector<int> FireTransition(GrafWithPtr &g, int t)
{
    std::vector<int> changed;
    if (!g.isPoint(t))
        return changed;
    std::vector<int> before(size_t(g.count()) + 1);
    for (int i = 1; i <= g.count(); ++i)
        before[size_t(i)] = g.points[size_t(i)].tokens;
    for (int i = 1; i <= g.count(); ++i) {
        if (i == t || g.points[size_t(i)].tokens == 0)
            continue;
        const AdjacencyList &list = g.lists[size_t(i)];
        if (std::any_of(list.begin(), list.end(), [t](const sp &node) { return node.target == t; }))
            --g.points[size_t(i)].tokens;
    }
    // Taking before giving matters for a full place on both sides: it drops below kMaxPlaceTokens
    // first, so it can get the token back and ends unchanged.
    for (const sp &node : g.lists[size_t(t)]) {
        tPointRecAttr &place = g.points[size_t(node.target)];
        if (node.target != t && place.tokens < kMaxPlaceTokens)
            ++place.tokens;
    }
    for (int i = 1; i <= g.count(); ++i)
        if (g.points[size_t(i)].tokens != before[size_t(i)])
            changed.push_back(i);
    return changed;
}

int PickTransitionToFire(const GrafWithPtr &g, const DrawInteger &draw)
{
    const std::vector<int> enabled = FindEnabledTransitions(g);
    long long total = 0;
    for (const int t : enabled)
        total += g.points[size_t(t)].tokens;
    if (total == 0 || !draw)
        return 0;
    // Each enabled transition weighs as much as its own tokens: with 2 and 3 the total is 5, draws
    // 0 and 1 give the first, 2 to 4 the second.
    const long long r = draw(int(total));
    long long end = 0;
    for (const int t : enabled) {
        end += g.points[size_t(t)].tokens;
        if (r < end)
            return t;
    }
    return 0;
}

} // namespace zelt
