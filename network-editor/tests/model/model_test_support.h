#pragma once
// Small builders shared by the model tests.

#include "model/network.h"
#include "model/network_ops.h"
#include "model/settings.h"
#include "test_settings.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace zelt::test {

struct Coord {
    int x;
    int y;
};

// A network of the given kind with one point per coordinate (numbered in order).
inline std::unique_ptr<GrafWithPtr> MakeNet(bool directed, std::initializer_list<Coord> points)
{
    auto g = std::make_unique<GrafWithPtr>();
    InitGraph(*g);
    if (directed) {
        g->header.kindName = kDirectedKindName;
        g->header.kindCode = kDirectedKindCode;
    }
    for (const Coord &c : points)
        AddPoint(*g, c.x, c.y, TestOptions());
    return g;
}

// n points on a row 100 pixels apart.
inline std::unique_ptr<GrafWithPtr> MakeRow(bool directed, int n)
{
    auto g = MakeNet(directed, {});
    for (int i = 0; i < n; ++i)
        AddPoint(*g, 100 + 100 * i, 100, TestOptions());
    return g;
}

inline void AddEdges(GrafWithPtr &g, std::initializer_list<std::pair<int, int>> edges)
{
    for (const auto &[from, to] : edges)
        AddEdge(g, from, to, TestOptions());
}

// Targets of p's list, head first.
inline std::vector<int> ListTargets(const GrafWithPtr &g, int p)
{
    std::vector<int> targets;
    for (const sp &node : g.lists[p])
        targets.push_back(node.target);
    return targets;
}

// Every ordered pair (from, to) of the lists, in list order.
inline std::vector<std::pair<int, int>> AllArcs(const GrafWithPtr &g)
{
    std::vector<std::pair<int, int>> arcs;
    for (int i = 1; i <= g.count(); ++i)
        for (const sp &node : g.lists[i])
            arcs.emplace_back(i, node.target);
    return arcs;
}

// Resets the program settings before each test.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { TestSettings().ResetToStartValues(); }
    void TearDown() override { TestSettings().ResetToStartValues(); }
};

} // namespace zelt::test
