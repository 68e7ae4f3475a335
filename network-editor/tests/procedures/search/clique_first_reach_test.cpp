// When a clique search's candidate list first holds a clique of each size, worked out without the
// list, against the list itself step by step: on seeded sets of points of every kind (random of
// every density, complete minus a matching, multipartite, cliques joined by paths of points that
// the search passes over), with the search's remaining count too low at times, with and without
// points that meet no candidate starting their own.

#include "procedures/search/clique_first_reach.h"
#include "procedures/search/exact_optimum.h"

#include "procedures/pump_throttle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>

namespace zelt::test {
namespace {

void join(AdjacencySets &adj, int v, int w)
{
    adj[size_t(v)].set(size_t(w));
    adj[size_t(w)].set(size_t(v));
}

// Round k's points 1..n and their edges, numbered at random where the kind allows.
AdjacencySets seededPoints(unsigned round, int *points)
{
    std::mt19937 rng(round * 2654435761u + 11u);
    const int n = 3 + int(rng() % 22);
    *points = n;
    std::vector<int> name(size_t(n) + 1);
    std::iota(name.begin(), name.end(), 0);
    if (rng() % 2 == 0)
        std::shuffle(name.begin() + 1, name.end(), rng);
    AdjacencySets adj{};
    switch (round % 5) {
    case 0:
    case 1: {
        std::bernoulli_distribution edge(0.1 + 0.85 * double(rng() % 100) / 100.0);
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (edge(rng))
                    join(adj, name[size_t(i)], name[size_t(j)]);
        break;
    }
    case 2: // complete but for a matching
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (!(i % 2 == 1 && j == i + 1))
                    join(adj, name[size_t(i)], name[size_t(j)]);
        break;
    case 3: { // complete multipartite
        const int parts = 2 + int(rng() % 5);
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (i % parts != j % parts)
                    join(adj, name[size_t(i)], name[size_t(j)]);
        break;
    }
    default: { // cliques in a ring, one after another, joined by paths
        int first = 1;
        while (first <= n) {
            const int size = std::min(n - first + 1, 1 + int(rng() % 6));
            for (int i = first; i < first + size; ++i)
                for (int j = i + 1; j < first + size; ++j)
                    join(adj, name[size_t(i)], name[size_t(j)]);
            if (first + size <= n)
                join(adj, name[size_t(first + size - 1)], name[size_t(first + size)]);
            first += size;
        }
        join(adj, name[size_t(n)], name[1]);
        break;
    }
    }
    return adj;
}

// The order the search takes the points reached from point 1.
std::vector<int> takingOrder(const AdjacencySets &adj, int n)
{
    std::vector<int> order{1};
    TPointSet processed;
    processed.set(1);
    TPointSet reached = adj[1];
    for (;;) {
        int b = 0;
        for (int x = 1; x <= n && b == 0; ++x)
            if (reached.test(size_t(x)) && !processed.test(size_t(x)))
                b = x;
        if (b == 0)
            return order;
        order.push_back(b);
        processed.set(size_t(b));
        reached |= adj[size_t(b)];
    }
}

struct Step {
    int best = 0;
    TPointSet set;
};

// The list search over the order as the block search runs it: each step's best. `loneStarts` counts
// the points that started a candidate of their own.
std::vector<Step> listSteps(const AdjacencySets &adj, const std::vector<int> &order, bool extendAll, bool lonePoints,
                            int remaining, int &loneStarts)
{
    TPointSet within;
    for (const int v : order)
        within.set(size_t(v));
    const SearchControl control;
    PumpThrottle pump(control);
    CliqueCandidates candidates(order.front(), 0.0, 0);
    std::vector<Step> steps{{0, candidates.bestSet()}};
    --remaining;
    for (size_t j = 1; j < order.size(); ++j) {
        const int b = order[j];
        if ((extendAll || int((adj[size_t(b)] & within).count()) >= candidates.bestSize() - 1)
            && candidates.extend(b, adj, nullptr, CliqueCandidates::Rules{0, remaining, lonePoints, 0}, pump))
            ++loneStarts;
        --remaining;
        steps.push_back(Step{candidates.bestSize(), candidates.bestSet()});
    }
    return steps;
}

// The plans on 1500 seeded sets of points against the list's steps.
void expectPlansAgreeWithTheList(bool lonePoints)
{
    SCOPED_TRACE(lonePoints ? "lone points start candidates" : "lone points start none");
    int plans = 0;
    int withoutList = 0;
    int withList = 0;
    int withLoneStarts = 0;
    for (unsigned round = 0; round < 1500; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int n = 0;
        const AdjacencySets adj = seededPoints(round, &n);
        const std::vector<int> order = takingOrder(adj, n);
        if (order.size() < 2)
            continue;
        std::mt19937 rng(round);
        const bool extendAll = rng() % 3 == 0;
        const int remaining = int(order.size()) - (rng() % 3 == 0 ? int(rng() % order.size()) : 0);
        const int shownAbove = rng() % 3 == 0 ? int(rng() % 4) : 0;
        // The largest clique size when known, or a bound above it.
        TPointSet within;
        for (const int v : order)
            within.set(size_t(v));
        const int largest = rng() % 2 == 0 ? 0 : CliqueNumber(adj, within, {}).value_or(0) + int(rng() % 2);
        const std::optional<CliqueReachPlan> plan =
            PlanCliqueReach(CliqueReachInput{order, &adj, extendAll, lonePoints, remaining, shownAbove, largest}, {});
        if (!plan)
            continue;
        ++plans;
        ++(plan->listUntil == 0 ? withoutList : withList);
        int loneStarts = 0;
        const std::vector<Step> steps = listSteps(adj, order, extendAll, lonePoints, remaining, loneStarts);
        withLoneStarts += loneStarts > 0 ? 1 : 0;
        int best = 0;
        for (size_t j = 0; j < order.size(); ++j) {
            SCOPED_TRACE("step " + std::to_string(j));
            const int s = plan->reachSize[j];
            best = std::max(best, s);
            ASSERT_EQ(steps[j].best, best);
            if (s > plan->listUntil && s > shownAbove) {
                ASSERT_EQ(steps[j].set, plan->reachSet[j]);
            }
        }
    }
    // Every way out is taken on these points.
    EXPECT_GT(withoutList, 100);
    EXPECT_GT(withList, 30);
    EXPECT_LT(plans, 1400);
    if (lonePoints) {
        EXPECT_GT(withLoneStarts, 30);
    } else {
        EXPECT_EQ(withLoneStarts, 0);
    }
}

TEST(CliqueFirstReach, GivesTheBestTheListReachesAtEveryStep)
{
    for (const bool lonePoints : {false, true})
        expectPlansAgreeWithTheList(lonePoints);
}

} // namespace
} // namespace zelt::test
