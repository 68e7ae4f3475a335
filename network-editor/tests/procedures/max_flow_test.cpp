// Maximal flow: the listing text, pushing back, the directed case that used to repeat one path
// forever (bounded here by an augmentation limit), cancelling undirected flows, exact saturation,
// the load colours, an oracle check against a brute-force minimum cut, and the search held to its
// former version on random networks.

#include "former_max_flow.h"
#include "procedures_test_support.h"
#include "random_networks.h"

#include "model/network_ops.h"
#include "procedures/max_flow.h"

#include <numeric>
#include <random>

namespace zelt::test {
namespace {

// Cuts the listing down to the procedure's own text: it starts two lines after the first line of
// 45 dashes and leaves off the last four lines. With the dashes at index 10 of 30 lines it takes
// 14 lines, 12 to 25. Tests index into the result, so a change to the heading or footer must be
// matched here.
QStringList bodyLines(const BufferSink &sink)
{
    const qsizetype start = sink.lines.indexOf(QStringLiteral("    ") + QString(45, u'-'));
    return sink.lines.mid(start + 2, sink.lines.size() - start - 2 - 4);
}

// At most points x edges augmentations; more means the search repeats itself.
int augmentationBound(const GrafWithPtr &g) { return g.count() * CountEdges(g); }

// Runs the search with a limit one above the bound, so a search that repeats itself ends and fails
// instead of hanging the tests. With 6 points and 9 counted edges the bound is 54 and the limit
// 55. The flows stay on the network's edges, where the callers read them afterwards.
MaxFlowResult boundedFlow(GrafWithPtr &g, int s, int t)
{
    const MaxFlowResult r = CalcMaximalFlow(g, s, t, augmentationBound(g) + 1);
    EXPECT_TRUE(r.complete);
    EXPECT_LE(r.augmentations, augmentationBound(g));
    return r;
}

// Reads the flow stored on the edge, as opposed to the matrix in the result, so it also shows that
// the search wrote its flows back.
double flowOf(const GrafWithPtr &g, int i, int j) { return GetEdgeValue(kEdgeFlow, i, j, g); }

class MaxFlowTest : public ::testing::Test {
protected:
    FixedClock clock;
    SinkPool pool;
};

// 1-2-4 carries min(3, 2) = 2 and 1-3-4 carries min(1, 5) = 1, which makes 3. Four edges have
// flow, one more than fits a line, so the wrap is covered as well.
TEST_F(MaxFlowTest, TwoRoutesGiveThreeWithThreeEntriesToALine)
{
    auto g = MakeNetwork(true, 4);
    AddWeightedEdges(*g, {{1, 2, 3}, {2, 4, 2}, {1, 3, 1}, {3, 4, 5}});
    g->source = 1;
    g->sink = 4;
    EXPECT_EQ(FindMaximalFlow(*g, QStringLiteral("f.net"), pool.factory()).value, 3.0);
    const BufferSink &sink = pool.last();
    EXPECT_EQ(sink.lines[1], QStringLiteral("    Максимальный поток"));
    EXPECT_EQ(bodyLines(sink),
              QStringList({QStringLiteral("    Источник = 1    Сток = 4"), QStringLiteral("    Максимальный поток равен"),
                           QStringLiteral("    3"), QStringLiteral("    Величины Потоки по ребрам:"),
                           QStringLiteral("      Поток( 1, 2)= 2;        Поток( 1, 3)= 1;        Поток( 2, 4)= 2;      "),
                           QStringLiteral("      Поток( 3, 4)= 1;      "),
                           QStringLiteral("    Красные ребра : Поток  равен пропускной способности ребра"),
                           QStringLiteral("    Синие   ребра : Поток  не меньше половины пропускной способности"),
                           QStringLiteral("    Зеленые ребра : Поток  не больше половины пропускной способности"),
                           QStringLiteral("    Серые   ребра : Поток  равен нулю")}));
    EXPECT_EQ(sink.lines.last(), QStringLiteral("    Процедура завершена. "));
    EXPECT_FALSE(sink.modified);
}

// If 1-2-3-6 is taken first, 3-6 is full and the second unit has to go 1-4-3, back over 2-3, then
// 2-5-6. In whatever order the paths come, a flow of 2 is possible only with 2-3 unused, so the
// two edge checks do not depend on the search order.
TEST_F(MaxFlowTest, ALaterPathPushesFlowBack)
{
    auto g = MakeNetwork(true, 6);
    AddEdges(*g, {{1, 2}, {2, 3}, {3, 6}, {1, 4}, {4, 3}, {2, 5}, {5, 6}});
    const MaxFlowResult r = boundedFlow(*g, 1, 6);
    EXPECT_EQ(r.value, 2.0);
    EXPECT_EQ(r.augmentations, 2);
    EXPECT_EQ(flowOf(*g, 2, 3), 0.0);
    EXPECT_EQ(flowOf(*g, 4, 3), 1.0);
}

// Points 2 and 3 are joined by an arc each way, with capacities 5 and 1. The arcs into the sink
// admit 7 + 3 = 10, so a flow of 10 must fill both, which the last two checks confirm.
TEST_F(MaxFlowTest, ArcsBothWaysWithOneSaturatedNoLongerRepeatOnePath)
{
    auto g = MakeNetwork(true, 6);
    AddWeightedEdges(*g, {{1, 2, 5}, {1, 3, 3}, {1, 5, 3}, {2, 3, 5}, {2, 4, 3}, {3, 2, 1}, {3, 6, 7}, {4, 6, 3},
                          {5, 3, 2}});
    const MaxFlowResult r = boundedFlow(*g, 1, 6);
    EXPECT_EQ(r.value, 10.0);
    EXPECT_EQ(flowOf(*g, 3, 6), 7.0);
    EXPECT_EQ(flowOf(*g, 4, 6), 3.0);
}

// The direct route 1-2-3-4 uses 2-3, yet two units reach point 4 only as 1-2-5-6-4 and 1-7-8-3-4.
// Flow once sent over 2-3 must therefore be cancelled entirely.
TEST_F(MaxFlowTest, UndirectedFlowsCancelAndReachTheMinimumCut)
{
    auto g = MakeNetwork(false, 8);
    AddEdges(*g, {{1, 2}, {2, 3}, {3, 4}, {2, 5}, {5, 6}, {6, 4}, {1, 7}, {7, 8}, {8, 3}});
    const MaxFlowResult r = boundedFlow(*g, 1, 4);
    EXPECT_EQ(r.value, 2.0);
    EXPECT_EQ(flowOf(*g, 2, 3), 0.0);
    // An undirected edge has a node in the list of each end. Reading the one at point 3 shows that
    // the cancelling reached both, not just the end that flowOf reads.
    EXPECT_EQ(FindEdgeNode(*g, 3, 2)->attr.flow, 0.0);
    EXPECT_EQ(flowOf(*g, 8, 3), 1.0);
    EXPECT_EQ(FindEdgeNode(*g, 3, 8)->attr.flow, 1.0) << "both nodes of an undirected edge";
}

// In doubles 0.1 + 0.2 is slightly more than 0.3, and 0.3 - 0.1 slightly less than 0.2, so plain
// adding and subtracting can leave an edge a hair short of full. The test asks for flows equal to
// the capacities, since the colour of a full edge depends on that equality.
TEST_F(MaxFlowTest, FractionalCapacitiesSaturateExactly)
{
    auto g = MakeNetwork(true, 5);
    AddWeightedEdges(*g, {{1, 2, 0.1}, {1, 3, 0.2}, {2, 4, 1}, {3, 4, 1}, {4, 5, 0.3}});
    g->source = 1;
    g->sink = 5;
    EXPECT_TRUE(FindMaximalFlow(*g, QString(), pool.factory()).messages.empty());
    for (const auto &[i, j] : std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {4, 5}}) {
        EXPECT_EQ(flowOf(*g, i, j), GetEdgeValue(kEdgeWeight, i, j, *g)) << i << "->" << j;
        EXPECT_EQ(FlowLoadColour(GetEdgeValue(kEdgeWeight, i, j, *g), flowOf(*g, i, j)), Colour{0x0000FF});
    }
    EXPECT_EQ(bodyLines(pool.last())[2], QStringLiteral("    0.3"));
}

TEST_F(MaxFlowTest, ThePointsOfAnEmptyListingAndAnInvalidPair)
{
    auto g = MakeNetwork(true, 3);
    AddEdges(*g, {{2, 3}});
    g->source = 1;
    g->sink = 3;
    EXPECT_EQ(FindMaximalFlow(*g, QString(), pool.factory()).value, 0.0);
    EXPECT_EQ(bodyLines(pool.last())[2], QStringLiteral("    0"));
    // The legend stands directly after the heading of the flows, where the first entry would
    // otherwise be: the edge 2-3 carries nothing and gets no entry.
    EXPECT_EQ(bodyLines(pool.last())[4], QStringLiteral("    Красные ребра : Поток  равен пропускной способности ребра"));
    // A source equal to the sink and a source of 0 are answered with nothing done, not with an
    // error.
    EXPECT_EQ(CalcMaximalFlow(*g, 2, 2).value, 0.0);
    EXPECT_EQ(CalcMaximalFlow(*g, 0, 3).augmentations, 0);
}

TEST(FlowLoadColour, FollowsTheLoadTable)
{
    struct Case {
        double w;
        double f;
        std::optional<Colour> colour;
    };
    // Half the capacity counts as the upper class: 5 of 10 gets the same colour as 9.99 of 10, and
    // 4 falls below. An edge of no capacity, a flow above the capacity and a negative flow have no
    // colour at all, and 0 of 0 must not pass for a full edge.
    const std::vector<Case> cases = {
        {10, 10, 0x0000FF}, {10, 5, 0xFF0000}, {10, 9.99, 0xFF0000}, {10, 4, 0x008000},
        {10, 0, 0xC0C0C0},  {0, 0, std::nullopt}, {10, 11, std::nullopt}, {10, -1, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FlowLoadColour(c.w, c.f), c.colour) << c.w << " " << c.f;
}

// ---- oracle ----

double bruteForceMinCut(const GrafWithPtr &g, int s, int t)
{
    const int n = g.count();
    double best = kNoPathDistance;
    // Each mask is one choice of points on the source's side, with point v at bit v - 1; those
    // without s or with t are skipped. The work doubles with each point, at most 256 masks for the
    // eight points used here.
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        const auto inside = [&](int v) { return (mask >> (v - 1)) & 1u; };
        if (!inside(s) || inside(t))
            continue;
        double cut = 0.0;
        for (int i = 1; i <= n; ++i)
            for (const sp &node : g.lists[i])
                if (inside(i) && !inside(node.target))
                    cut += node.attr.weight;
        best = std::min(best, cut);
    }
    return best;
}

TEST(MaxFlowOracle, ValueEqualsTheMinimumCutAndTheFlowIsFeasible)
{
    std::mt19937 rng(6145);
    for (int round = 0; round < 120; ++round) {
        const bool directed = round % 2 == 0;
        const int n = 2 + static_cast<int>(rng() % 7);
        auto g = MakeNetwork(directed, n);
        for (int i = 1; i <= n; ++i)
            for (int j = directed ? 1 : i + 1; j <= n; ++j)
                if (i != j && rng() % 100 < 45)
                    AddWeightedEdges(*g, {{i, j, static_cast<double>(rng() % 6)}});
        const int s = 1 + static_cast<int>(rng() % n);
        int t = 1 + static_cast<int>(rng() % n);
        if (t == s)
            t = s % n + 1;

        const MaxFlowResult r = boundedFlow(*g, s, t);
        // The greatest flow equals the least cut, so the brute force checks the value
        // independently of the search. Whole capacities allow exact comparison.
        ASSERT_EQ(r.value, bruteForceMinCut(*g, s, t)) << "round " << round;
        for (int i = 1; i <= n; ++i)
            for (const sp &node : g->lists[i]) {
                EXPECT_GE(node.attr.flow, 0.0);
                EXPECT_LE(node.attr.flow, node.attr.weight);
                // The matrix may hold a negative number for flow running the other way along an
                // undirected edge, while the edge itself stores the amount without a sign.
                EXPECT_EQ(node.attr.flow, std::abs(r.flows(i, node.target)));
            }
        for (int v = 1; v <= n; ++v) {
            if (v == s || v == t)
                continue;
            double net = 0.0;
            for (int u = 1; u <= n; ++u)
                net += directed ? r.flows(u, v) - r.flows(v, u) : r.flows(u, v);
            EXPECT_EQ(net, 0.0) << "round " << round << " point " << v;
        }
    }
}

// ---- the former search ----

// Every network kind, tied and fractional capacities, repeated and one-sided nodes, any source and
// sink: the flow, its augmentations (also when cut short), the edges' flows to the bit and the
// listing are those of the former search over the whole matrix.
TEST(MaxFlowAgainstFormer, SameFlowsAugmentationsAndListing)
{
    FixedClock clock;
    SinkPool pool;
    // Rounds 0..299 and two rare ones found among thousands: 1088 cancels an undirected edge's flow
    // from its higher end (its net flow becomes -0), 3464 meets an arc with room forward beside the
    // opposite arc carrying flow.
    std::vector<unsigned> rounds(300);
    std::iota(rounds.begin(), rounds.end(), 0u);
    rounds.insert(rounds.end(), {1088u, 3464u});
    int flows = 0;
    for (const unsigned round : rounds) {
        const RandomNetworkRules rules{.maxPoints = 24, .negativeWeights = round % 10 == 0};
        // The same round gives the same network twice. Two copies are needed because each search
        // writes its flows into the network it is given.
        auto now = RandomNetwork(round, rules);
        auto before = RandomNetwork(round, rules);
        const int n = now->count();
        std::mt19937 rng(round);
        // The source may be 0 or equal the sink, so the refusal of a bad pair is compared too.
        const int s = static_cast<int>(rng() % (n + 1));
        const int t = 1 + static_cast<int>(rng() % n);
        const auto where = ::testing::Message() << "round " << round << " " << s << "->" << t;

        // About a quarter of the rounds are cut short after 0 to 3 augmentations, which shows
        // whether both searches take the same paths in the same order and not merely reach the
        // same total.
        const std::optional<int> limit = rng() % 4 == 0 ? std::optional<int>(static_cast<int>(rng() % 4)) : std::nullopt;
        const MaxFlowResult a = CalcMaximalFlow(*now, s, t, limit);
        const MaxFlowResult b = former::CalcMaximalFlow(*before, s, t, limit);
        // A comparison with == would take -0 for 0, which is the very difference round 1088 can
        // show.
        ASSERT_TRUE(SameBits(a.value, b.value)) << where;
        ASSERT_EQ(a.augmentations, b.augmentations) << where;
        ASSERT_EQ(a.complete, b.complete) << where;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j)
                ASSERT_TRUE(SameBits(a.flows(i, j), b.flows(i, j))) << where << " flow " << i << "->" << j;
        ASSERT_TRUE(SameNetworks(*now, *before)) << where;

        now->source = before->source = static_cast<quint16>(s);
        now->sink = before->sink = static_cast<quint16>(t);
        const ProcedureAnswer nowAnswer = FindMaximalFlow(*now, QString(), pool.factory());
        // A copy, because the second run replaces what pool.last() gives.
        const QStringList nowLines = pool.last().lines;
        const ProcedureAnswer beforeAnswer = former::FindMaximalFlow(*before, QString(), pool.factory());
        ASSERT_TRUE(SameBits(nowAnswer.value, beforeAnswer.value)) << where;
        ASSERT_EQ(nowAnswer.messages, beforeAnswer.messages) << where;
        ASSERT_EQ(nowLines, pool.last().lines) << where;
        ASSERT_TRUE(SameNetworks(*now, *before)) << where;
        flows += nowAnswer.value > 0.0;
    }
    // Keeps the comparison from passing on empty grounds: if the generator came to yield mostly
    // networks without flow, the equal results would prove little.
    EXPECT_GT(flows, 100);
}

} // namespace
} // namespace zelt::test
