// The two-colouring argument against brute force: whenever it rules a cycle or path out, no order
// of the points gives one; grids and the cases it must leave alone.

#include "brute_paths.h"

#include "procedures/search/side_parity.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Points are numbered row by row from 1, and each point adds just its right and lower edges, so no
// edge is added twice. With an odd number of columns the parity of a point's number is its colour:
// in a 3 by 3 grid the odd points 1, 3, 5, 7, 9 face the even points 2, 4, 6, 8.
std::unique_ptr<GrafWithPtr> grid(int rows, int columns)
{
    auto g = MakeNetwork(false, rows * columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int v = 1 + r * columns + c;
            if (c + 1 < columns)
                AddWeightedEdges(*g, {{v, v + 1, 1.0}});
            if (r + 1 < rows)
                AddWeightedEdges(*g, {{v, v + columns, 1.0}});
        }
    return g;
}

TEST(SideParityTest, GridsAndNetworksItMustLeaveAlone)
{
    struct Case {
        // The case owns its network, which makes it move-only; the named networks below therefore
        // have to be moved into the vector.
        std::unique_ptr<GrafWithPtr> g;
        int source;
        bool cycleAllowed;
        bool pathAllowed;
    };
    auto loop = MakeNetwork(false, 1);
    AddWeightedEdges(*loop, {{1, 1, 1.0}});
    auto triangle = MakeNetwork(false, 3);
    AddWeightedEdges(*triangle, {{1, 2, 1.0}, {2, 3, 1.0}, {3, 1, 1.0}});
    auto apart = MakeNetwork(false, 3); // two components: left to the other tests
    AddWeightedEdges(*apart, {{1, 2, 1.0}});
    std::vector<Case> cases;
    cases.push_back({grid(3, 3), 1, false, true});  // odd: no cycle; a path from a corner
    cases.push_back({grid(3, 3), 2, false, false}); // from the smaller side: no path either
    cases.push_back({grid(2, 2), 1, true, true});
    // 99 points split 50 to 49 and point 2 is on the side of 49. A path over all points would have
    // to start on the larger side.
    cases.push_back({grid(9, 11), 2, false, false});
    // A self-loop and a triangle have no two-colouring, so the argument has nothing to say and
    // must allow both.
    cases.push_back({std::move(loop), 1, true, true});
    cases.push_back({std::move(triangle), 1, true, true});
    cases.push_back({std::move(apart), 3, true, true});
    for (const Case &c : cases) {
        const TourNet net(*c.g);
        const SideParity sides(net);
        EXPECT_EQ(sides.wholeAllows(c.source, true), c.cycleAllowed) << c.g->count() << " points";
        EXPECT_EQ(sides.wholeAllows(c.source, false), c.pathAllowed) << c.g->count() << " points";
    }
}

TEST(SideParityTest, WhatItRulesOutBruteForceCannotFind)
{
    // The checks below run only when something is ruled out, so these counters prove that the test
    // was not passing on nothing.
    int ruledOutWhole = 0;
    int ruledOutLeft = 0;
    for (unsigned seed = 0; seed < 600; ++seed) {
        const auto g = SmallSeededNetwork(seed);
        TourNet net(*g);
        SideParity sides(net);
        const int n = net.count();
        std::mt19937 rng(seed);
        for (int source = 1; source <= n; ++source) {
            std::vector<int> others;
            for (int v = 1; v <= n; ++v)
                if (v != source)
                    others.push_back(v);
            for (const bool cycle : {true, false}) {
                if (!sides.wholeAllows(source, cycle)) {
                    ++ruledOutWhole;
                    // The check goes one way: an allowed search may still have no solution. End
                    // point 0 leaves the end of the path free, while a cycle has to come back to
                    // source.
                    ASSERT_FALSE(PathExists(net, source, others, cycle ? source : 0)) << "seed " << seed;
                }
            }
            std::vector<int> left;
            const int t = StepToARandomPoint(net, source, rng, 3, left);
            if (t == 0)
                continue;
            for (const bool cycle : {true, false}) {
                // With no points left an open path is already complete. A cycle still needs its
                // closing step from t to source, so that case is kept.
                if (!cycle && left.empty())
                    continue;
                if (!sides.remainderAllows(t, source, cycle)) {
                    ++ruledOutLeft;
                    ASSERT_FALSE(PathExists(net, t, left, cycle ? source : 0)) << "seed " << seed << " t " << t;
                }
            }
        }
    }
    EXPECT_GT(ruledOutWhole, 100);
    EXPECT_GT(ruledOutLeft, 300);
}

} // namespace
} // namespace zelt::test
