// The salesmen's tree and assignment bounds against the lightest way to finish found by trying every
// way, on seeded small networks of every kind, from states of every salesman (shared starts among
// them).

#include "brute_paths.h"

#include "procedures/exact_sums.h"
#include "procedures/search/salesmen_assignment.h"
#include "procedures/search/salesmen_bound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace zelt::test {
namespace {

// The lightest way for salesman d at v, his cycle holding `length` points, to finish his cycle and
// for the salesmen after him to make theirs through the points of `free`, each passed once, by the
// search's own rules: a cycle closes once it holds `closeAt` points; each later salesman passes a
// free point; the last closes only once every point is passed.
double LightestFinish(const TourNet &net, const std::vector<int> &starts, int d, int v, int length,
                      std::vector<int> &free, int closeAt)
{
    const int k = int(starts.size());
    double best = kNoPath;
    if (length >= closeAt) {
        const double close = LightestArc(net, v, starts[size_t(d)]);
        if (d == k - 1 && free.empty())
            best = std::min(best, close);
        else if (d < k - 1 && !free.empty())
            best = std::min(best, close + LightestFinish(net, starts, d + 1, starts[size_t(d + 1)], 1, free, closeAt));
    }
    for (size_t i = 0; i < free.size(); ++i) {
        const int u = free[i];
        const double step = LightestArc(net, v, u);
        if (!std::isfinite(step))
            continue;
        free.erase(free.begin() + long(i));
        best = std::min(best, step + LightestFinish(net, starts, d, u, length + 1, free, closeAt));
        free.insert(free.begin() + long(i), u);
    }
    return best;
}

// A state of the search on a seeded small network: salesman d at v, his cycle holding `length`
// points, the points of `free` still to be passed.
struct SeededState {
    const GrafWithPtr *network = nullptr;
    const TourNet *net = nullptr;
    std::array<std::vector<TourNet::Arc>, kPointSlots> arcs;
    std::vector<int> starts;
    int closeAt = 3;
    double slack = 0.0; // the margin the search grants a bound against its own sums
    unsigned seed = 0;
    int round = 0; // 0: the first state of its network
    int d = 0;
    int v = 0;
    bool atStart = false;
    int length = 1;
    std::vector<int> free;
};

// Ten states on each of 400 seeded small networks with 1 to 3 salesmen (now and then two of them
// sharing a start).
template <typename Check>
void ForEachSeededState(Check check)
{
    for (unsigned seed = 0; seed < 400; ++seed) {
        const auto g = SmallSeededNetwork(seed);
        const TourNet net(*g);
        const int n = net.count();
        std::mt19937 rng(seed);
        SeededState state;
        state.seed = seed;
        state.network = g.get();
        state.net = &net;
        state.starts.resize(size_t(1 + rng() % 3));
        for (int &s : state.starts)
            s = 1 + int(rng() % unsigned(n));
        std::vector<double> weights;
        double largest = 0.0;
        for (int v = 1; v <= n; ++v)
            for (const TourNet::Arc &arc : net.arcs(v)) {
                state.arcs[size_t(v)].push_back(arc);
                weights.push_back(arc.weight);
                largest = std::max(largest, std::fabs(arc.weight));
            }
        const int k = int(state.starts.size());
        state.slack = RoundingMargin(weights, n + 2 * k, double(n + 2 * k + 2) * largest);
        state.closeAt = g->isDirected() ? 2 : 3;
        std::vector<int> others;
        for (int v = 1; v <= n; ++v)
            if (std::find(state.starts.begin(), state.starts.end(), v) == state.starts.end())
                others.push_back(v);
        for (state.round = 0; state.round < 10; ++state.round) {
            state.d = int(rng() % unsigned(k));
            state.atStart = others.empty() || rng() % 3 == 0;
            state.v = state.atStart ? state.starts[size_t(state.d)] : others[rng() % others.size()];
            // Not at his start, the cycle holds v and one more point, or enough to close.
            state.length = state.atStart ? 1 : 2 + int(rng() % 2);
            state.free.clear();
            for (const int p : others)
                if (p != state.v && rng() % 4 != 0)
                    state.free.push_back(p);
            check(state);
        }
    }
}

// A bound's values against the lightest finishes: never above one (less the margin), never NaN, and
// the counts of states compared, with some finish, and where the bound came within 1 of it.
struct Tally {
    int compared = 0;
    int finite = 0;
    int cutting = 0;

    void check(const SeededState &s, double value, double slack, double lightest)
    {
        if (std::isfinite(lightest))
            EXPECT_LE(value - slack, lightest) << "seed " << s.seed << " d " << s.d << " v " << s.v;
        else
            EXPECT_FALSE(std::isnan(value));
        ++compared;
        finite += std::isfinite(lightest) ? 1 : 0;
        cutting += std::isfinite(lightest) && value > lightest - 1.0 ? 1 : 0;
    }
};

TEST(SalesmenBoundTest, NeverExceedsTheLightestFinishAndIsInfiniteOnlyWithoutOne)
{
    Tally tally;
    std::unique_ptr<SalesmenBound> bound;
    ForEachSeededState([&](SeededState &s) {
        if (s.round == 0)
            bound = std::make_unique<SalesmenBound>(s.arcs, s.net->count(), s.starts);
        if (!bound->usable())
            return;
        // The bound does not know the cycle's length: it holds for the longest.
        const double lightest = LightestFinish(*s.net, s.starts, s.d, s.v, s.atStart ? 1 : s.net->count() + 1, s.free, s.closeAt);
        for (const double wanted : {lightest, lightest + 1.0, lightest + 50.0, kNoPath})
            tally.check(s, bound->lowerBound(s.d, s.v, s.atStart, s.free, wanted), s.slack, lightest);
    });
    EXPECT_GT(tally.compared, 3000);
    EXPECT_GT(tally.finite, 500);
    EXPECT_GT(tally.cutting, 200);
}

TEST(SalesmenBoundTest, TheAssignmentNeverExceedsTheLightestFinishAndIsInfiniteOnlyWithoutOne)
{
    Tally tally;
    std::unique_ptr<SalesmenAssignment> bound;
    ForEachSeededState([&](SeededState &s) {
        if (s.round == 0)
            bound = std::make_unique<SalesmenAssignment>(s.arcs, s.net->count(), s.starts, s.closeAt);
        if (!bound->usable())
            return;
        const double lightest = LightestFinish(*s.net, s.starts, s.d, s.v, s.length, s.free, s.closeAt);
        tally.check(s, bound->lowerBound(s.d, s.v, s.length, s.free), 0.0, lightest);
    });
    EXPECT_GT(tally.compared, 3000);
    EXPECT_GT(tally.finite, 500);
    EXPECT_GT(tally.cutting, 100);
}

TEST(SalesmenBoundTest, GluesTwoSalesmenIntoOnePath)
{
    // Two salesmen from 1 and 4 on the undirected ring 1-2-3-1 and 4-5-6-4 of weight 1 per line,
    // the two rings joined by lines of weight 10: the lightest finish is the two rings, 6; with
    // point 3 passed already by the first salesman, standing at 2, none remains.
    auto g = MakeNetwork(false, 6);
    AddWeightedEdges(*g, {{1, 2, 1.0}, {2, 3, 1.0}, {3, 1, 1.0}, {4, 5, 1.0}, {5, 6, 1.0}, {6, 4, 1.0},
                          {3, 5, 10.0}, {2, 6, 10.0}});
    const TourNet net(*g);
    std::array<std::vector<TourNet::Arc>, kPointSlots> arcs;
    for (int v = 1; v <= 6; ++v)
        arcs[size_t(v)] = net.arcs(v);
    SalesmenBound bound(arcs, 6, {1, 4});
    ASSERT_TRUE(bound.usable());
    EXPECT_LE(bound.lowerBound(0, 1, true, {2, 3, 5, 6}, 6.0), 6.0);
    EXPECT_GT(bound.lowerBound(0, 1, true, {2, 3, 5, 6}, 6.0), 5.0);
    EXPECT_EQ(bound.lowerBound(1, 4, true, {}, 6.0), kNoPath);
    EXPECT_EQ(bound.lowerBound(0, 3, false, {2}, 6.0), kNoPath); // salesman 2 has no free point left
}

TEST(SalesmenBoundTest, BoundsTheFinishWhereArrivalAndDepartureShareAPoint)
{
    // 99 points leave no room for each start's arrival and departure apart. Two salesmen from 1 and
    // 50, the rings 1..49 and 50..99 of weight 1 per line, every point joined to the next ring's
    // points of the same place by lines of weight 5: the lightest finish is the two rings, 99.
    auto g = MakeNetwork(false, 99);
    std::vector<WeightedEdge> lines;
    for (int p = 1; p <= 49; ++p)
        lines.push_back({p, p % 49 + 1, 1.0});
    for (int p = 50; p <= 99; ++p)
        lines.push_back({p, p == 99 ? 50 : p + 1, 1.0});
    for (int p = 1; p <= 49; ++p)
        lines.push_back({p, p + 50, 5.0});
    AddWeightedEdges(*g, lines);
    const TourNet net(*g);
    std::array<std::vector<TourNet::Arc>, kPointSlots> arcs;
    for (int v = 1; v <= 99; ++v)
        arcs[size_t(v)] = net.arcs(v);
    SalesmenBound bound(arcs, 99, {1, 50});
    ASSERT_TRUE(bound.usable());
    std::vector<int> free;
    for (int p = 2; p <= 99; ++p)
        if (p != 50)
            free.push_back(p);
    const double value = bound.lowerBound(0, 1, true, free, 99.0);
    EXPECT_LE(value, 99.0);
    EXPECT_GT(value, 90.0);
}

} // namespace
} // namespace zelt::test
