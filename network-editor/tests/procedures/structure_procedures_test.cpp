// Quick metrics, cut points and bridges, Eulerian walks and Get Info: their texts and marks, the
// refusals, and oracles against brute-force removal and a walk check.

#include "search_test_support.h"

#include "model/reachability.h"
#include "procedures/automorphisms.h"
#include "procedures/euler_info.h"
#include "procedures/hamilton_search.h"
#include "procedures/quick_metrics.h"

#include <functional>
#include <map>
#include <numeric>
#include <set>

namespace zelt::test {
namespace {

// Checks structural procedures on small networks in two ways. Fixed cases compare the exact window
// text, the colours and classes in the marks, and the refusals; seeded random cases compare the
// bare calculations with an independent check, by removing points and edges or by replaying a
// walk. Full runs take their window from the pool, and a run that refuses must leave the pool
// untouched. Several tests pass one marks object through successive runs on purpose, so marks left
// over from an earlier run are caught.
const QString kFile = QStringLiteral("/nets/s.net");
constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kLime = 0x00FF00;

// The test framework builds a new fixture for each test, so the pool starts empty and a count of
// its windows covers that test alone.
class StructureTest : public ::testing::Test {
protected:
    FixedClock clock;
    SinkPool pool;
};

std::unique_ptr<GrafWithPtr> network(bool directed, int n, std::initializer_list<std::pair<int, int>> edges)
{
    // Points are numbered from 1 to n, and a point that no edge mentions stays isolated; some
    // tests use that to get a disconnected network.
    auto g = MakeNetwork(directed, n);
    AddEdges(*g, edges);
    return g;
}

TEST_F(StructureTest, CutPointsAndBridgesOfAPathACycleAndAStar)
{
    auto path = network(false, 3, {{1, 2}, {2, 3}});
    TResultMarks marks;
    EXPECT_TRUE(FindCutPointsOrBridges(*path, marks, kFile, pool.factory(), CutMode::CutPoints).messages.empty());
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Точки сочленения"));
    EXPECT_EQ(ResultBody(pool.last()), QStringList({QStringLiteral("    Точки сочленения:"), QStringLiteral("     2."),
                                                    QStringLiteral("    Счетчик = 1"), kFooterMark}));
    // Only point 2 separates the others. It gets both a colour and a class, while the end points
    // keep colour 0.
    EXPECT_EQ(marks.pointColours[2], kRed);
    EXPECT_EQ(marks.pointClasses[2], 9);
    EXPECT_EQ(marks.pointColours[1], 0);

    // The same marks go into the second run: it must colour the bridges and also wipe the red left
    // on point 2 by the first.
    EXPECT_TRUE(FindCutPointsOrBridges(*path, marks, kFile, pool.factory(), CutMode::Bridges).messages.empty());
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Мосты"));
    EXPECT_EQ(ResultBody(pool.last()), QStringList({QStringLiteral("    Мосты:"), QStringLiteral("    ( 2, 1),( 3, 2)."),
                                                    QStringLiteral("    Счетчик = 2"), kFooterMark}));
    // Both lines of a path are bridges. Each pair comes with the end farther from point 1 first,
    // (2, 1) and not (1, 2), so callers must not assume ascending order.
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{2, 1}, {3, 2}}));
    EXPECT_EQ(marks.pointColours[2], 0);

    auto triangle = network(false, 3, {{1, 2}, {2, 3}, {3, 1}});
    EXPECT_TRUE(FindCutPointsOrBridges(*triangle, marks, kFile, pool.factory(), CutMode::CutPoints).messages.empty());
    EXPECT_EQ(ResultBody(pool.last()),
              QStringList({QStringLiteral("    Точки сочленения не найдены."), QStringLiteral("    Счетчик = 0"), kFooterMark}));
    EXPECT_TRUE(FindCutPointsOrBridges(*triangle, marks, kFile, pool.factory(), CutMode::Bridges).messages.empty());
    EXPECT_EQ(ResultBody(pool.last()).first(), QStringLiteral("    Мосты не найдены."));
    // A run that finds nothing must still clear the two edges marked by the earlier bridge search.
    EXPECT_TRUE(MarkedEdges(marks).empty());

    auto star = network(false, 4, {{1, 2}, {1, 3}, {1, 4}});
    EXPECT_EQ(CalcCutPointsOrBridges(*star, CutMode::CutPoints).cutPoints, std::vector<int>{1});

    // Trivial covers two cases: a single point, and several points without any edge.
    EXPECT_EQ(TrivialNetworkRefusal(*MakeNetwork(false, 1)), QStringLiteral("Тривиальная сеть."));
    EXPECT_EQ(TrivialNetworkRefusal(*MakeNetwork(false, 4)), QStringLiteral("Тривиальная сеть."));
    EXPECT_EQ(TrivialNetworkRefusal(*path), std::nullopt);
}

// Components among the points that are kept, edges that are kept, directions ignored.
int componentsWithout(const GrafWithPtr &g, int droppedPoint, std::pair<int, int> droppedEdge)
{
    // Passing 0 as the point or {0, 0} as the edge drops nothing, because points are numbered from
    // 1. That is how the callers get the count for the whole network.
    const int n = g.count();
    std::vector<int> root(static_cast<size_t>(n + 1));
    std::iota(root.begin(), root.end(), 0);
    // Union-find with path compression: each lookup hangs the visited points directly on their
    // root. The lambda calls itself through the std::function, captured by reference, so it must
    // not outlive this call.
    const std::function<int(int)> find = [&](int v) { return root[v] == v ? v : root[v] = find(root[v]); };
    for (int v = 1; v <= n; ++v)
        for (const sp &node : g.lists[v]) {
            const int t = node.target;
            // An undirected edge may be met from either end, so both orientations count as the
            // dropped one.
            const bool isDropped = (v == droppedEdge.first && t == droppedEdge.second)
                                   || (v == droppedEdge.second && t == droppedEdge.first);
            if (v != droppedPoint && t != droppedPoint && !isDropped)
                root[find(v)] = find(t);
        }
    int count = 0;
    // Each component has exactly one point that is its own root. The dropped point was never
    // joined to anything and would count as a component of its own, so it is left out.
    for (int v = 1; v <= n; ++v)
        count += (v != droppedPoint && find(v) == v) ? 1 : 0;
    return count;
}

TEST_F(StructureTest, OracleCutPointsAndBridgesEqualBruteForceRemoval)
{
    std::mt19937 rng(147);
    int seen = 0;
    for (int round = 0; round < 400; ++round) {
        // Sizes run from 2 to 9. The density argument repeats every 4 rounds and the size every 8,
        // so a given size always meets the same density: round 5 gives 7 points and 0.35.
        const int n = 2 + round % 8;
        auto g = RandomNetwork(rng, false, n, 0.25 + 0.1 * (round % 4));
        const int whole = componentsWithout(*g, 0, {0, 0});
        std::set<int> cutPoints;
        std::set<std::pair<int, int>> bridges;
        for (int v = 1; v <= n; ++v) {
            // The comparison must be strict. Removing point 2 of the path 1-2-3 turns one
            // component into two, removing a leaf leaves the count as it was, and removing an
            // isolated point lowers it.
            if (componentsWithout(*g, v, {0, 0}) > whole)
                cutPoints.insert(v);
            for (const sp &node : g->lists[v])
                if (v < node.target && componentsWithout(*g, 0, {v, node.target}) > whole)
                    bridges.insert({v, node.target});
        }
        const CutSearchResult points = CalcCutPointsOrBridges(*g, CutMode::CutPoints);
        EXPECT_EQ(std::set<int>(points.cutPoints.begin(), points.cutPoints.end()), cutPoints) << "round " << round;
        // The set above would hide a cut point reported twice; comparing the sizes exposes it.
        EXPECT_EQ(points.cutPoints.size(), cutPoints.size());
        std::set<std::pair<int, int>> found;
        // The search may name the higher end first, so pairs are put in ascending order before
        // they are compared.
        for (const auto &[a, b] : CalcCutPointsOrBridges(*g, CutMode::Bridges).bridges)
            found.insert({std::min(a, b), std::max(a, b)});
        EXPECT_EQ(found, bridges) << "round " << round;
        seen += cutPoints.empty() ? 0 : 1;
    }
    // Guards against an empty comparison: if the generator stopped producing networks with cut
    // points, the rounds would agree on nothing.
    EXPECT_GT(seen, 50);
}

TEST_F(StructureTest, QuickMetricsOfACycle)
{
    // In a five-point cycle the farthest point is 2 steps away from any start, so radius and
    // diameter are both 2 and the centre is the whole network. The entry 2(5) reads as degree 2
    // held by five points.
    auto c5 = network(false, 5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}});
    TResultMarks marks;
    EXPECT_TRUE(CalcQuickMetrics(*c5, marks, kFile, pool.factory()).messages.empty());
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Метрические характеристики графа"));
    EXPECT_EQ(ResultBody(pool.last()),
              QStringList({QStringLiteral("    Число компонент связности : 1"), QStringLiteral("      Радиус : 2"),
                           QStringLiteral("     Диаметр : 2"),
                           QStringLiteral("    Радиус равен диаметру - вершины окрашены в зеленый цвет"),
                           QStringLiteral("    "), QStringLiteral("    Граф является регулярным. Deg(G) = 2"),
                           QStringLiteral("    "), QStringLiteral("    Степени вершин:"),
                           QStringLiteral("    Вершина     1    2    3    4    5"),
                           QStringLiteral("    Степень     2    2    2    2    2"), QStringLiteral(" "),
                           QStringLiteral("    Отсортированные степени:"), QStringLiteral("        2(5)"), kFooterMark}));
    // When radius equals diameter the points are central and peripheral at once, and the central
    // colour wins.
    for (int v = 1; v <= 5; ++v) {
        EXPECT_EQ(marks.pointColours[v], kLime);
        EXPECT_EQ(marks.pointClasses[v], 10);
    }
}

TEST_F(StructureTest, QuickMetricsOfAPathColourCentreAndPeriphery)
{
    // The greatest distances from points 1, 2 and 3 are 2, 1 and 2: the middle is the centre, and
    // the ends are the periphery.
    auto path = network(false, 3, {{1, 2}, {2, 3}});
    TResultMarks marks;
    EXPECT_TRUE(CalcQuickMetrics(*path, marks, kFile, pool.factory()).messages.empty());
    const QStringList body = ResultBody(pool.last());
    EXPECT_EQ(body.mid(3, 2), QStringList({QStringLiteral("    Центральные вершины - окрашены в зеленый цвет"),
                                           QStringLiteral("    Окраинные вершины   - окрашены в красный цвет")}));
    EXPECT_EQ(body[6], QStringLiteral("    Граф не является регулярным."));
    EXPECT_EQ(marks.pointColours[1], kRed);
    EXPECT_EQ(marks.pointColours[2], kLime);
    EXPECT_EQ(marks.pointColours[3], kRed);
}

TEST_F(StructureTest, QuickMetricsOfADirectedNetworkHaveNoRadiusAndThreeRows)
{
    // Points 1, 2 and 3 receive 1, 1 and 2 arcs and send out 2, 1 and 1. Both sorted rows
    // therefore read 1(2) 2(1), though different points stand behind them.
    auto g = network(true, 3, {{1, 2}, {2, 3}, {3, 1}, {1, 3}});
    TResultMarks marks;
    EXPECT_TRUE(CalcQuickMetrics(*g, marks, kFile, pool.factory()).messages.empty());
    EXPECT_EQ(ResultBody(pool.last()),
              QStringList({QStringLiteral("    Число компонент связности : 1"),
                           QStringLiteral("      Радиус :  Не определен (только для неориентированных графов)"),
                           QStringLiteral("     Диаметр :  Не определен (только для неориентированных графов)"),
                           QStringLiteral("    "), QStringLiteral("    Степени вершин:"),
                           QStringLiteral("    Вершина        1    2    3"), QStringLiteral("    Степень Захода     1    1    2"),
                           QStringLiteral("    Степень Исхода     2    1    1"), QStringLiteral(" "),
                           QStringLiteral("    Отсортированные степени:"),
                           QStringLiteral("    Отсортированные полустепени захода"), QStringLiteral("        1(2)    2(1)"),
                           QStringLiteral("    Отсортированные полустепени исхода"), QStringLiteral("        1(2)    2(1)"),
                           kFooterMark}));
    // Without a radius there is no centre or periphery to show, so the points stay uncoloured.
    EXPECT_EQ(marks.pointColours[1], 0);

    // Point 3 is isolated. The radius is undefined here too, but the reason given is the missing
    // connection, not the direction.
    auto apart = network(false, 3, {{1, 2}});
    EXPECT_TRUE(CalcQuickMetrics(*apart, marks, kFile, pool.factory()).messages.empty());
    EXPECT_EQ(ResultBody(pool.last())[1], QStringLiteral("      Радиус :  Не определен (только для связных графов)"));
}

TEST_F(StructureTest, TenDistinctDegreesFillExactlyOneLine)
{
    // Stars with 1..9 leaves: degrees 1..9; an isolated point adds degree 0.
    for (const bool isolated : {false, true}) {
        // The nine stars take 1 + 2 + ... + 9 = 45 leaves and 9 centres, 54 points in all; the
        // isolated point is the 55th.
        auto g = MakeNetwork(false, 54 + (isolated ? 1 : 0));
        int next = 1;
        for (int leaves = 1; leaves <= 9; ++leaves) {
            const int centre = next++;
            for (int k = 0; k < leaves; ++k)
                AddEdge(*g, centre, next++, TestOptions());
        }
        const QStringList lines = QuickMetricsLines(*g, CalcQuickMetricsData(*g));
        const qsizetype at = lines.indexOf(QStringLiteral("    Отсортированные степени:"));
        // Ten entries must fit on the one line after the heading, with no second line, not even an
        // empty one.
        ASSERT_EQ(lines.size(), at + 2);
        // Degree 1 is held by 46 points: the 45 leaves and the centre of the star with a single
        // leaf.
        EXPECT_EQ(lines.last(), QStringLiteral("    ") + (isolated ? QStringLiteral("    0(1)") : QString())
                                    + QStringLiteral("   1(46)    2(1)    3(1)    4(1)    5(1)    6(1)    7(1)    8(1)    9(1)"));
    }
}

TEST_F(StructureTest, EulerianWalksAndRefusals)
{
    // The edge 1-3 is added first, yet the expected walk leaves point 1 toward 2, which pins the
    // choice among equally valid cycles.
    auto triangle = network(false, 3, {{1, 3}, {1, 2}, {2, 3}});
    TResultMarks marks;
    EulerResult r = FindEulerianPath(*triangle, marks, kFile, pool.factory(), EulerMode::Cycle).value;
    EXPECT_FALSE(r.refusal);
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Эйлеров Цикл"));
    EXPECT_EQ(ResultBody(pool.last()), QStringList({QString(), QStringLiteral("    Источник = 1"), QString(),
                                                    QStringLiteral("    Эйлеров Цикл:"), QStringLiteral("      1   2   3   1 "),
                                                    kFooterMark}));

    auto path = network(false, 3, {{1, 2}, {2, 3}});
    r = FindEulerianPath(*path, marks, kFile, pool.factory(), EulerMode::Path).value;
    // Points 1 and 3 have odd degree, so an open walk must join them; it starts from the
    // higher-numbered one.
    EXPECT_EQ(r.start, 3);
    EXPECT_EQ(r.walk, (std::vector<int>{3, 2, 1}));
    // Counted before the refused run, since the successful runs above have already opened windows.
    const size_t windows = pool.sinks.size();
    const ProcedureAnswer<EulerResult> refused = FindEulerianPath(*path, marks, kFile, pool.factory(), EulerMode::Cycle);
    r = refused.value;
    EXPECT_EQ(r.refusal, QStringLiteral("Эйлеров Цикл не существует.\r\nПроцедура прервана! "));
    EXPECT_EQ(refused.messages, (Messages{{MessageKind::Warning, *r.refusal}})) << "the window shows the refusal";
    EXPECT_EQ(pool.sinks.size(), windows) << "a refusal opens no window";
    // The refusal points out its cause: the two ends with odd degree turn red, and point 2 with
    // degree 2 stays plain.
    EXPECT_EQ(marks.pointColours[1], kRed);
    EXPECT_EQ(marks.pointColours[2], 0);
    EXPECT_EQ(marks.pointColours[3], kRed);

    auto chain = network(true, 3, {{1, 2}, {2, 3}});
    // With directions the start is forced: only point 1 sends out more arcs than it receives.
    EXPECT_EQ(CalcEulerianWalk(*chain, EulerMode::Path, marks).walk, (std::vector<int>{1, 2, 3}));

    // All four points have odd degree here, but the missing connection is reported first and no
    // point is coloured for its degree.
    auto apart = network(false, 4, {{1, 2}, {3, 4}});
    for (const EulerMode mode : {EulerMode::Cycle, EulerMode::Path}) {
        r = CalcEulerianWalk(*apart, mode, marks);
        EXPECT_EQ(r.refusal, QStringLiteral("Не существует Эйлеров ") + EulerKindWord(mode)
                                 + QStringLiteral("\r\nГраф не является связным.\r\nПроцедура прервана! "));
        EXPECT_EQ(marks.pointColours[1], 0);
    }
}

TEST_F(StructureTest, OracleEveryWalkUsesEachEdgeOnceFromItsStart)
{
    std::mt19937 rng(150);
    int walks = 0;
    for (int round = 0; round < 600; ++round) {
        // The size repeats every 7 rounds and the direction every 2, so each size from 2 to 8
        // meets both kinds of network.
        const int n = 2 + round % 7;
        const bool directed = round % 2 == 0;
        auto g = RandomNetwork(rng, directed, n, 0.6);
        for (const EulerMode mode : {EulerMode::Cycle, EulerMode::Path}) {
            TResultMarks marks;
            const EulerResult r = CalcEulerianWalk(*g, mode, marks);
            // Refusals are skipped, not verified: this test shows that a walk is right when given,
            // not that a refusal was justified.
            if (r.refusal)
                continue;
            ++walks;
            // An assertion that ends the test, because front() and back() on an empty walk are
            // undefined.
            ASSERT_FALSE(r.walk.empty());
            EXPECT_EQ(r.walk.front(), r.start);
            if (mode == EulerMode::Cycle) {
                EXPECT_EQ(r.walk.back(), r.start);
            }
            std::map<std::pair<int, int>, int> used;
            // Written as k + 1 < size() because size() - 1 would wrap around for an empty walk.
            for (size_t k = 0; k + 1 < r.walk.size(); ++k) {
                int a = r.walk[k];
                int b = r.walk[k + 1];
                ASSERT_TRUE(EdgeExists(*g, a, b)) << "round " << round;
                // An undirected edge walked from 3 to 1 is the same as from 1 to 3; without a
                // common order a repeated edge would pass as two different ones.
                if (!directed && a > b)
                    std::swap(a, b);
                ++used[{a, b}];
            }
            // As many distinct edges as the network has means none was missed; the loop below then
            // rules out a second use.
            EXPECT_EQ(static_cast<int>(used.size()), CountEdges(*g)) << "round " << round;
            for (const auto &[edge, times] : used)
                EXPECT_EQ(times, 1) << "round " << round;
        }
    }
    EXPECT_GT(walks, 40);
}

TEST_F(StructureTest, GetInfoListsPointsAndEdges)
{
    // Ten points bring in a two-digit number, which shows the padding in the edge row: ( 1,10).
    auto g = MakeNetwork(false, 10);
    AddEdge(*g, 1, 10, TestOptions());
    SetEdgeValue(kEdgeWeight, 1, 10, 2.5, *g);
    g->points[1].name = QStringLiteral("Москва");
    EXPECT_TRUE(ShowGraphInfo(*g, kFile, pool.factory()).empty());
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Information"));
    const QStringList body = ResultBody(pool.last());
    EXPECT_EQ(body[1], QStringLiteral("           Информация о вершинах"));
    EXPECT_EQ(body[2], QStringLiteral("    Вершина Имя                  Тип         Значение      "));
    EXPECT_EQ(body[3], QStringLiteral("    1       Москва               Circle      1             "));
    // The row of point v is body[v + 2], so the ten points fill rows 3 to 12 and the blank
    // separator is row 13.
    EXPECT_EQ(body[13], QString());
    EXPECT_EQ(body[14], QStringLiteral("    Информация о ребрах"));
    EXPECT_EQ(body[15], QStringLiteral("    Ребро     Имя                  Тип         Вес           Поток         "));
    EXPECT_EQ(body[16], QStringLiteral("    ( 1,10)   No Name              Line        2.5           0"));
    EXPECT_EQ(body[17], kFooterMark);
}

// A run refused on a busy network opens no window and answers the busy warning, for the window to show;
// the window that cannot be made answers its own warning.
TEST_F(StructureTest, RefusedRunsAnswerTheirWarnings)
{
    // A triangle with a source set has a Hamiltonian and an Eulerian cycle, so the procedures have
    // no reason of their own to refuse, and the warning compared below can come only from the busy
    // mark or the failed window.
    auto g = network(false, 3, {{1, 2}, {2, 3}, {3, 1}});
    g->source = 1;
    TResultMarks marks;
    // The lambdas capture by reference and run twice each, so each call sees the busy mark and the
    // pool setting of that moment.
    const std::vector<std::pair<const char *, std::function<Messages()>>> procedures = {
        {"salesman", [&] { return SolveSalesmanProblem(*g, marks, kFile, pool.factory()).messages; }},
        {"hamilton",
         [&] { return FindHamiltonianPath(*g, marks, kFile, pool.factory(), HamiltonMode::Cycle).messages; }},
        {"automorphisms",
         [&] { return FindAutomorphismGroup(*g, kFile, pool.factory(), AutomorphismOrder::Sorted).messages; }},
        {"metrics", [&] { return CalcQuickMetrics(*g, marks, kFile, pool.factory()).messages; }},
        {"cut points",
         [&] { return FindCutPointsOrBridges(*g, marks, kFile, pool.factory(), CutMode::CutPoints).messages; }},
        {"euler", [&] { return FindEulerianPath(*g, marks, kFile, pool.factory(), EulerMode::Cycle).messages; }},
        {"info", [&] { return ShowGraphInfo(*g, kFile, pool.factory()); }},
    };
    for (const auto &[name, run] : procedures) {
        g->busy = 1;
        EXPECT_EQ(run(), (Messages{{MessageKind::Warning, kProcedureBusyText}})) << name;
        // The busy mark is lifted first; otherwise the second run would answer the busy warning
        // again and never reach the creation of its window.
        g->busy = 0;
        pool.failCreate = true;
        EXPECT_EQ(run(), (Messages{{MessageKind::Warning, kCannotCreateWindowText}})) << name;
        pool.failCreate = false;
        EXPECT_TRUE(pool.sinks.empty()) << name;
        // A refused run must not leave the procedure state switched on, or later runs would find a
        // procedure that never ends.
        EXPECT_FALSE(ProcedureRunning()) << name;
    }
}

} // namespace
} // namespace zelt::test
