// k shortest paths and the maximum-capacity path: the cases of distinct lengths, walks through
// cycles, the pass limit, zero weights (traces that used to stop early or never end), the caller's
// stack, and brute-force oracles for the lengths, the traces and the bottleneck capacity.

#include "procedures_test_support.h"

#include "model/network_ops.h"
#include "procedures/k_paths.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>

namespace zelt::test {
namespace {

// One row of the table for LengthsAndWalks: a network, the query put to it and what must come
// back. The rows in kCases fill the fields by position, so adding or moving a field shifts the
// meaning of each row after it. The source is not a field because the test fixes it at point 1.
struct KCase {
    const char *name;
    bool directed;
    int points;
    std::vector<WeightedEdge> edges;
    int sink;
    int k;
    int limit;
    std::vector<double> lengths; // empty with the limit line
    std::vector<std::vector<int>> walks; // the first walks, when given
};

// Expected lengths for a network with one cycle, where each further round adds the same amount:
// steps(1, 3, 50) gives 1, 4, 7 and so on up to 148.
std::vector<double> steps(double first, double step, int count)
{
    std::vector<double> v;
    for (int i = 0; i < count; ++i)
        v.push_back(first + step * i);
    return v;
}

// TwoLengths asks for three but the network has just 2 and 3. In EqualLengthsOnce both 1-2-3 and
// 1-3 weigh 2, so one length is expected, with the walk 1-3. UndirectedWalks may go back over an
// edge, which adds 2 each time. PassLimit and HigherPassLimit ask the same 99 lengths of one
// cycle: 100 passes do not suffice, 150 do. In ZeroWeights the second walk 1-2-3-2-3 weighs
// 0+1+1+1 = 3.
const std::vector<KCase> kCases = {
    {"TwoLengths", true, 4, {{1, 2, 1}, {2, 4, 1}, {1, 3, 1}, {3, 4, 2}}, 4, 3, 100, {2, 3}, {{1, 2, 4}, {1, 3, 4}}},
    {"EqualLengthsOnce", true, 3, {{1, 2, 1}, {2, 3, 1}, {1, 3, 2}}, 3, 2, 100, {2}, {{1, 3}}},
    {"UndirectedWalks", false, 3, {{1, 2, 1}, {2, 3, 1}}, 3, 3, 100, {2, 4, 6}, {{1, 2, 3}, {1, 2, 1, 2, 3}}},
    {"AroundACycle", true, 3, {{1, 3, 1}, {3, 2, 1}, {2, 1, 1}}, 3, 50, 100, steps(1, 3, 50), {{1, 3}, {1, 3, 2, 1, 3}}},
    {"PassLimit", true, 3, {{1, 3, 1}, {3, 2, 1}, {2, 1, 1}}, 3, 99, 100, {}, {}},
    {"HigherPassLimit", true, 3, {{1, 3, 1}, {3, 2, 1}, {2, 1, 1}}, 3, 99, 150, steps(1, 3, 99), {}},
    {"ZeroWeights", false, 3, {{1, 2, 0}, {2, 3, 1}}, 3, 2, 100, {1, 3}, {{1, 2, 3}, {1, 2, 3, 2, 3}}},
};

class KPathsTest : public ::testing::TestWithParam<KCase> {
protected:
    FixedClock clock;
    SinkPool pool;
};

TEST_P(KPathsTest, LengthsAndWalks)
{
    const KCase &c = GetParam();
    auto g = MakeNetwork(c.directed, c.points);
    AddWeightedEdges(*g, c.edges);
    g->source = 1;
    g->sink = static_cast<quint16>(c.sink);
    const KPathsOptions options{.k = c.k, .passLimit = c.limit, .pathNumber = 1};
    TPointStack stack;
    // With pathNumber 1 the first walk goes to the stack, which the end of the test relies on when
    // it compares the stack with walks[0].
    const ProcedureAnswer<KPathsResult> answer = FindKShortestPaths(*g, &stack, QStringLiteral("k.net"), pool.factory(), options);
    const QStringList &lines = pool.last().lines;
    // The later lines are addressed relative to this one. indexOf compares whole lines, so a K of
    // 9 would not be found in the line of a K of 99.
    const qsizetype kLine = lines.indexOf(QStringLiteral("    K = ") + QString::number(c.k));
    // Fatal on purpose: a missing line gives -1, and the offsets below would then read unrelated
    // lines from the top of the listing.
    ASSERT_GE(kLine, 0);
    EXPECT_EQ(lines[1], QStringLiteral("    К кратчайших путей различной длины"));
    EXPECT_EQ(lines[2], QStringLiteral("    В строго возрастающем порядке"));
    EXPECT_EQ(lines[kLine + 1], QString());
    // An empty list of lengths means that the limit must be hit, so this table cannot describe a
    // network without a path. The walks are not looked at in this branch.
    if (c.lengths.empty()) {
        EXPECT_TRUE(answer.value.limitExceeded);
        EXPECT_EQ(lines[kLine + 2],
                  QStringLiteral("    Заданное число максимального количества итераций превышено ") + QString::number(c.limit));
        EXPECT_EQ(lines[kLine + 3], QString());
        EXPECT_EQ(lines[kLine + 4], QStringLiteral("    ---------------------------------------------"));
        EXPECT_TRUE(stack.IsEmpty());
        return;
    }
    // Exact comparison of doubles is sound here because the weights are small whole numbers, whose
    // sums carry no rounding.
    EXPECT_EQ(answer.value.lengths, c.lengths);
    const int f = static_cast<int>(c.lengths.size());
    // The line with the count belongs in the listing just when fewer lengths exist than were asked
    // for: TwoLengths finds 2 of 3 and must print it, AroundACycle finds 50 of 50 and must not.
    EXPECT_EQ(lines.contains(QStringLiteral("    Найдено путей - ") + QString::number(f)), f < c.k);
    for (size_t n = 0; n < c.walks.size(); ++n) {
        SCOPED_TRACE(n);
        // A walk is optional, so it is asserted before it is dereferenced; a plain EXPECT would go
        // on to read an empty value.
        ASSERT_TRUE(answer.value.walks[n]);
        EXPECT_EQ(*answer.value.walks[n], c.walks[n]);
    }
    for (int n = 0; n < f; ++n)
        EXPECT_TRUE(answer.value.walks[size_t(n)]) << n;
    // The caller's stack holds the first walk without its source, the point after the source on top.
    std::vector<int> popped;
    // Reading the stack means emptying it. For the walk 1-2-4 the points come off as 2, then 4,
    // which is the walk's own order and so compares directly with the walk from its second point
    // on.
    while (!stack.IsEmpty()) {
        popped.push_back(stack.Top());
        stack.Pop();
    }
    ASSERT_TRUE(answer.value.walks[0]);
    EXPECT_EQ(popped, std::vector<int>(answer.value.walks[0]->begin() + 1, answer.value.walks[0]->end()));
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, KPathsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KCase> &info) { return std::string(info.param.name); });

class KPathsText : public ::testing::Test {
protected:
    FixedClock clock;
    SinkPool pool;
};

// Runs without a stack, which the call must accept, and compares the whole block of both walks.
TEST_F(KPathsText, TwoLengthsGiveTheirBlocks)
{
    auto g = MakeNetwork(true, 4);
    AddWeightedEdges(*g, {{1, 2, 1}, {2, 4, 1}, {1, 3, 1}, {3, 4, 2}});
    g->source = 1;
    g->sink = 4;
    EXPECT_TRUE(
        FindKShortestPaths(*g, nullptr, QString(), pool.factory(), {.k = 3, .passLimit = 100, .pathNumber = 0}).messages.empty());
    const QStringList &lines = pool.last().lines;
    const qsizetype at = lines.indexOf(QStringLiteral("    K = 3"));
    ASSERT_GE(at, 0);
    // The sixteen lines pin the separators too: a line of four spaces stands before each walk's
    // block, while a wholly empty line follows the lengths and ends the last block.
    EXPECT_EQ(lines.mid(at + 1, 16),
              QStringList({QString(), QStringLiteral("    Найдено путей - 2"),
                           QStringLiteral("    Длины путей в возрастающем порядке :"), QStringLiteral("    2, 3"),
                           QString(), QStringLiteral("    "), QStringLiteral("    Путь 1"),
                           QStringLiteral("    Путь имеет длину 2"), QStringLiteral("    Последовательность вершин:"),
                           QStringLiteral("      1,  2,  4"), QStringLiteral("    "), QStringLiteral("    Путь 2"),
                           QStringLiteral("    Путь имеет длину 3"), QStringLiteral("    Последовательность вершин:"),
                           QStringLiteral("      1,  3,  4"), QString()}));
    EXPECT_EQ(lines.last(), QStringLiteral("    Процедура завершена. "));
}

TEST_F(KPathsText, TheUndirectedWalkLineAndTheChosenNumber)
{
    auto g = MakeNetwork(false, 3);
    AddWeightedEdges(*g, {{1, 2, 1}, {2, 3, 1}});
    g->source = 1;
    g->sink = 3;
    TPointStack stack;
    // A number above the count hands back the last walk.
    EXPECT_TRUE(
        FindKShortestPaths(*g, &stack, QString(), pool.factory(), {.k = 3, .passLimit = 100, .pathNumber = 9}).messages.empty());
    EXPECT_TRUE(pool.last().lines.contains(QStringLiteral("      1,  2,  1,  2,  3")));
    EXPECT_TRUE(pool.last().lines.contains(QStringLiteral("    2, 4, 6")));
    int count = 0;
    for (; !stack.IsEmpty(); stack.Pop())
        ++count;
    // The last walk has length 6 over edges of weight 1, so it has six edges and seven points; the
    // source is left out of the stack, which leaves six.
    EXPECT_EQ(count, 6);
}

TEST_F(KPathsText, TheSecondWalkOfTheZeroWeightExampleIsDrawnEdgeByEdge)
{
    auto g = MakeNetwork(false, 3);
    AddWeightedEdges(*g, {{1, 2, 0}, {2, 3, 1}});
    g->source = 1;
    g->sink = 3;
    TPointStack stack;
    EXPECT_TRUE(
        FindKShortestPaths(*g, &stack, QString(), pool.factory(), {.k = 2, .passLimit = 100, .pathNumber = 2}).messages.empty());
    const auto edges = WalkEdgesFromStack(*g, stack);
    ASSERT_TRUE(edges);
    // The stack does not hold the source, so the first edge 1-2 can be formed only with the source
    // taken from the network. The edge 2-3 is listed each time it is walked, not once.
    EXPECT_EQ(*edges, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 2}, {2, 3}}));
    EXPECT_TRUE(stack.IsEmpty());

    // A stack that does not follow the edges cannot be shown; it is emptied all the same.
    stack.Push(3);
    stack.Push(3);
    stack.Push(2);
    EXPECT_FALSE(WalkEdgesFromStack(*g, stack));
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(KPathsText, ALimitRunLeavesTheStackEmpty)
{
    auto g = MakeNetwork(true, 3);
    AddWeightedEdges(*g, {{1, 3, 1}, {3, 2, 1}, {2, 1, 1}});
    g->source = 1;
    g->sink = 3;
    TPointStack stack;
    // The point pushed beforehand makes the last check meaningful: an empty stack then shows that
    // the call cleared it, not merely that nothing was added.
    stack.Push(2);
    const ProcedureAnswer<KPathsResult> answer =
        FindKShortestPaths(*g, &stack, QString(), pool.factory(), {.k = 99, .passLimit = 100, .pathNumber = 1});
    EXPECT_TRUE(answer.value.limitExceeded);
    // The count of passes includes the one that went over the limit, hence 101 for a limit of 100.
    EXPECT_EQ(answer.value.passes, 101);
    EXPECT_TRUE(stack.IsEmpty());
}

// ---- oracles ----

std::unique_ptr<GrafWithPtr> randomDag(std::mt19937 &rng, int n, int maxWeight)
{
    auto g = MakeNetwork(true, n);
    // Edges run from a lower point to a higher one, so no cycle can arise and pathLengths comes to
    // an end. The weights are whole numbers from 0 to maxWeight, which keeps the sums exact.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (rng() % 2 == 0)
                AddWeightedEdges(*g, {{i, j, double(rng() % (maxWeight + 1))}});
    g->source = 1;
    g->sink = static_cast<quint16>(n);
    return g;
}

// Follows every path from v depth first and puts its length in the set, which drops equal lengths
// and sorts the rest. No visited points are kept, so a network with a cycle could recurse without
// end; use it with randomDag. Stopping at the sink loses nothing there, since the last point has
// no outgoing edges.
void pathLengths(const GrafWithPtr &g, int v, double sum, std::set<double> &out)
{
    if (v == g.sink) {
        out.insert(sum);
        return;
    }
    for (const sp &node : g.lists[v])
        pathLengths(g, node.target, sum + node.attr.weight, out);
}

TEST(KPathsOracle, LengthsAreTheKSmallestDistinctPathLengths)
{
    std::mt19937 rng(151);
    for (int round = 0; round < 300; ++round) {
        const int n = 2 + int(rng() % 6);
        auto g = randomDag(rng, n, 9);
        const int k = 1 + int(rng() % 8);
        std::set<double> all;
        pathLengths(*g, 1, 0.0, all);
        std::vector<double> expected(all.begin(), all.end());
        // With fewer than k lengths all of them are expected, and with no path at all an empty
        // list.
        if (static_cast<int>(expected.size()) > k)
            expected.resize(size_t(k));
        const KPathsResult r = CalcKShortestPaths(*g, {.k = k, .passLimit = 100, .pathNumber = 1});
        SCOPED_TRACE(round);
        EXPECT_FALSE(r.limitExceeded);
        EXPECT_EQ(r.lengths, expected);
    }
}

// These networks may have cycles and zero weights, so the paths cannot be listed as in the test
// before. Each returned walk is checked against its own length instead. A round that returns no
// lengths passes unchecked; completeness is the other oracle's matter.
TEST(KPathsOracle, EveryTraceIsAWalkOfItsLengthEvenWithZeroWeights)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const int n = 2 + int(rng() % 5);
        auto g = MakeNetwork(rng() % 2 == 0, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (i != j && rng() % 3 == 0 && !EdgeExists(*g, i, j))
                    AddWeightedEdges(*g, {{i, j, double(rng() % 3)}});
        g->source = 1;
        g->sink = static_cast<quint16>(n);
        const KPathsResult r = CalcKShortestPaths(*g, {.k = 1 + int(rng() % 6), .passLimit = 300, .pathNumber = 1});
        SCOPED_TRACE(round);
        for (size_t e = 0; e < r.lengths.size(); ++e) {
            ASSERT_TRUE(r.walks[e]) << e;
            const std::vector<int> &walk = *r.walks[e];
            EXPECT_EQ(walk.front(), 1);
            EXPECT_EQ(walk.back(), n);
            double sum = 0.0;
            for (size_t i = 1; i < walk.size(); ++i) {
                ASSERT_TRUE(EdgeExists(*g, walk[i - 1], walk[i]));
                sum += GetEdgeValue(kEdgeWeight, walk[i - 1], walk[i], *g);
            }
            EXPECT_EQ(sum, r.lengths[e]);
        }
    }
}

// ---- maximum capacity ----

class MaxCapacityTest : public ::testing::Test {
protected:
    FixedClock clock;
    SinkPool pool;
    TResultMarks marks;
};

// The route 1-2-4 starts with the widest edge but is held to 3 by its second, while 1-3-4 lets 4
// through on both, so a choice by the first edge alone would fail here.
TEST_F(MaxCapacityTest, TheBottleneckRouteWins)
{
    auto g = MakeNetwork(true, 4);
    AddWeightedEdges(*g, {{1, 2, 5}, {2, 4, 3}, {1, 3, 4}, {3, 4, 4}});
    g->source = 1;
    g->sink = 4;
    const MaxCapacityResult r = FindMaxCapacityPath(*g, marks, QString(), pool.factory()).value;
    EXPECT_EQ(r.capacity, 4.0);
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{1, 3}, {3, 4}}));
    const QStringList &lines = pool.last().lines;
    const qsizetype at = lines.indexOf(QStringLiteral("    Источник = 1    Сток = 4"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at + 1, 3), QStringList({QStringLiteral("    Максимальная пропускная способность = 4"),
                                                 QStringLiteral("    Путь максимальной пропускной способности: "),
                                                 QStringLiteral("      1,   3,   4.")}));
    EXPECT_FALSE(pool.last().modified);
}

// Tries each path that repeats no point, carrying the smallest weight so far in low. Paths without
// repeats are enough, because going round a cycle can never raise a minimum.
void bestBottleneck(const GrafWithPtr &g, int v, double low, std::vector<bool> &seen, double &best)
{
    if (v == g.sink) {
        best = std::max(best, low);
        return;
    }
    seen[size_t(v)] = true;
    for (const sp &node : g.lists[v])
        if (!seen[node.target])
            bestBottleneck(g, node.target, std::min(low, node.attr.weight), seen, best);
    // The mark is taken back on return so that other paths may still pass through this point; left
    // set, it would hide routes and give too low a best.
    seen[size_t(v)] = false;
}

TEST(MaxCapacityOracle, TheCapacityIsTheBestBottleneckAndThePathAttainsIt)
{
    std::mt19937 rng(4);
    for (int round = 0; round < 300; ++round) {
        const int n = 2 + int(rng() % 6);
        auto g = MakeNetwork(rng() % 2 == 0, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (i != j && rng() % 3 == 0 && !EdgeExists(*g, i, j))
                    AddWeightedEdges(*g, {{i, j, double(1 + rng() % 9)}});
        g->source = 1;
        g->sink = static_cast<quint16>(n);
        std::vector<bool> seen(size_t(n + 1), false);
        // Weights here are 1 to 9, so a best that is still negative means the sink was not
        // reached. The 1e300 handed over as the first low is above every weight and gives way at
        // the first edge.
        double best = -1.0;
        bestBottleneck(*g, 1, 1e300, seen, best);
        const MaxCapacityResult r = CalcMaxCapacityPath(*g);
        SCOPED_TRACE(round);
        if (best < 0) {
            EXPECT_EQ(r.capacity, kNoLength);
            // Without a route the path is not empty but holds the source alone, so callers must
            // look at the capacity to tell success.
            EXPECT_EQ(r.path, std::vector<int>{1});
            continue;
        }
        EXPECT_EQ(r.capacity, best);
        ASSERT_GE(r.path.size(), 2u);
        EXPECT_EQ(r.path.front(), 1);
        EXPECT_EQ(r.path.back(), n);
        double low = 1e300;
        for (size_t k = 1; k < r.path.size(); ++k) {
            ASSERT_TRUE(EdgeExists(*g, r.path[k - 1], r.path[k]));
            low = std::min(low, GetEdgeValue(kEdgeWeight, r.path[k - 1], r.path[k], *g));
        }
        // The path must attain the capacity, not just connect the ends. Equality is exact because
        // a minimum is one of the weights themselves.
        EXPECT_EQ(low, best);
    }
}

} // namespace
} // namespace zelt::test
