// The salesman and the Hamiltonian listing: their texts, Stop before and after a find, the line
// limit, the bound that used to prune the optimum, and oracles against brute force and an unpruned
// search.

#include "search_test_support.h"

#include "model/procedure_guard.h"
#include "procedures/hamilton_search.h"

#include <map>
#include <set>

namespace zelt::test {
namespace {

const QString kSalesmanFile = QStringLiteral("/nets/tour.net");

// Adds nothing to the base fixture; it only gives these tests their own suite name while they use
// the inherited pool, app_ and expectIdle().
class HamiltonSearchTest : public SearchProcedureTest {};

// Builds the lines expected for one salesman tour: a blank line, the counter, the heading, the
// point entries and the weight. With a single entry line that makes five lines, with two it makes
// six, which matters wherever a test slices the body by position.
QStringList salesmanBlock(const QString &counter, const QStringList &entries, const QString &weight)
{
    return QStringList{QString(), QStringLiteral("    Счетчик = ") + counter, QStringLiteral("    Цикл:     ")} + entries
           + QStringList{QStringLiteral("    Вес цикла =  ") + weight};
}

// Same frame as salesmanBlock(), but the heading varies with the mode and the weight line has
// another label, so the two helpers can't stand in for each other.
QStringList hamiltonBlock(const QString &title, const QString &counter, const QStringList &entries,
                          const QString &weight)
{
    return QStringList{QString(), QStringLiteral("    Счетчик = ") + counter, QStringLiteral("    ") + title + QStringLiteral(":     ")}
           + entries + QStringList{QStringLiteral("    Текущий вес = ") + weight};
}

TEST_F(HamiltonSearchTest, ADirectedTriangleGivesOneTourAndStopsAtTheLowerBound)
{
    auto g = MakeNetwork(true, 3);
    AddEdges(*g, {{1, 2}, {2, 3}, {3, 1}});
    g->source = 1;
    TResultMarks marks;
    const TourSearchResult r = SolveSalesmanProblem(*g, marks, kSalesmanFile, pool.factory()).value;
    EXPECT_EQ(r.finds, 1u);
    const QStringList block = salesmanBlock(QStringLiteral("1"), {QStringLiteral("      1, 2, 3, 1.")}, QStringLiteral("3"));
    // The block is expected twice although there is one find: a run that ends by itself prints its
    // best tour again before the footer. A stopped run does not, as the test of Stop after one
    // tour shows.
    EXPECT_EQ(ResultBody(pool.last()), QStringList{QStringLiteral("    Источник = 1")} + block + block + QStringList{kFooterMark});
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Задача коммивояжера"));
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}}));
    EXPECT_EQ(pool.last().buttons, std::vector<ResultButtons>({ResultButtons::StoppableRunning, ResultButtons::Finished}));
    expectIdle(*g);
}

TEST_F(HamiltonSearchTest, TenPointToursWrapTheClosingEntry)
{
    auto g = MakeNetwork(true, 10);
    // v % 10 + 1 sends 10 back to 1, so the ten arcs form one ring and the only tour weighs 10.
    for (int v = 1; v <= 10; ++v)
        AddEdge(*g, v, v % 10 + 1, TestOptions());
    g->source = 1;
    TResultMarks marks;
    EXPECT_TRUE(SolveSalesmanProblem(*g, marks, kSalesmanFile, pool.factory()).messages.empty());
    const QStringList body = ResultBody(pool.last());
    // Item 0 of the body is the source line, so the first block starts at 1. It has six lines
    // here, because the closing 1 is the eleventh entry and a line takes ten. Numbers are padded
    // to two places, hence no space before 10.
    EXPECT_EQ(body.mid(1, 6), salesmanBlock(QStringLiteral("1"),
                                            {QStringLiteral("      1, 2, 3, 4, 5, 6, 7, 8, 9,10,"), QStringLiteral("      1.")},
                                            QStringLiteral("10")));
    EXPECT_EQ(MarkedEdges(marks).size(), 10u);
}

// Point 1's list holds 2 before 3. The tour 1, 2, 3, 1 weighs 10; 1, 3, 2, 1 weighs 9 and was pruned
// when the source's out-edge was counted twice in the bound.
std::unique_ptr<GrafWithPtr> boundExample()
{
    auto g = MakeNetwork(true, 3);
    // The order of this list is part of the example: {1, 3} is added before {1, 2}, yet the tour
    // through 2 is met first. If the tour of 9 came first, the one of 10 would be no improvement
    // and its block would vanish from the listing.
    AddWeightedEdges(*g, {{1, 3, 6}, {1, 2, 4}, {2, 1, 1}, {2, 3, 1}, {3, 1, 5}, {3, 2, 2}});
    g->source = 1;
    return g;
}

TEST_F(HamiltonSearchTest, TheBoundNoLongerPrunesTheOptimum)
{
    auto g = boundExample();
    TResultMarks marks;
    const TourSearchResult r = SolveSalesmanProblem(*g, marks, kSalesmanFile, pool.factory()).value;
    EXPECT_EQ(r.weight, 9.0);
    // Both tours appear because each was lighter than the best before it: 4 + 1 + 5 = 10, then 6 +
    // 2 + 1 = 9. The third block is the closing repeat of the best tour and keeps its counter, 2.
    EXPECT_EQ(ResultBody(pool.last()),
              QStringList{QStringLiteral("    Источник = 1")}
                  + salesmanBlock(QStringLiteral("1"), {QStringLiteral("      1, 2, 3, 1.")}, QStringLiteral("10"))
                  + salesmanBlock(QStringLiteral("2"), {QStringLiteral("      1, 3, 2, 1.")}, QStringLiteral("9"))
                  + salesmanBlock(QStringLiteral("2"), {QStringLiteral("      1, 3, 2, 1.")}, QStringLiteral("9"))
                  + QStringList{kFooterMark});
    // The marks follow the lighter tour alone; nothing of the first tour, such as 1-2, may remain.
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{1, 3}, {3, 2}, {2, 1}}));
}

TEST_F(HamiltonSearchTest, SalesmanStopBeforeAnyTourSaysOnlyNotFound)
{
    // All ordered pairs are joined, so tours surely exist and the "not found" text can come from
    // the stop alone.
    auto g = MakeNetwork(true, 6);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            if (i != j)
                AddEdge(*g, i, j, TestOptions());
    g->source = 1;
    // Queued before the run: the first pump (at the first step) delivers it.
    QMetaObject::invokeMethod(&app_, [] { ProcedureGuard::instance().requestStop(); }, Qt::QueuedConnection);
    TResultMarks marks;
    const TourSearchResult r = SolveSalesmanProblem(*g, marks, kSalesmanFile, pool.factory()).value;
    EXPECT_TRUE(r.stopped);
    // With no tour to show, a stopped run writes neither the footer nor the line about the
    // interruption; the stop is visible only in r.stopped.
    EXPECT_EQ(ResultBody(pool.last()),
              QStringList({QStringLiteral("    Источник = 1"), QStringLiteral("    Цикл в задаче коммивояжера не найден")}));
    EXPECT_TRUE(MarkedEdges(marks).empty());
    expectIdle(*g);
}

TEST_F(HamiltonSearchTest, SalesmanStopAfterOneTourGivesItsBlockTheFooterAndTheStopLine)
{
    auto g = boundExample();
    // The text is the counter line of the first find, which places the stop after the tour of 10
    // and before the tour of 9 that the full run goes on to reach.
    StoppingSinkPool stopping(QStringLiteral("    Счетчик = 1"));
    TResultMarks marks;
    EXPECT_TRUE(SolveSalesmanProblem(*g, marks, kSalesmanFile, stopping.factory()).messages.empty());
    // The block stands once, without the closing repeat, and the stop line comes after the footer.
    // The marks checked below belong to the tour of 10, the best one known when the run was
    // stopped.
    EXPECT_EQ(ResultBody(stopping.last()),
              QStringList{QStringLiteral("    Источник = 1")}
                  + salesmanBlock(QStringLiteral("1"), {QStringLiteral("      1, 2, 3, 1.")}, QStringLiteral("10"))
                  + QStringList({kFooterMark, QStringLiteral("    Процедура прервана! Цикл найден.")}));
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}}));
    expectIdle(*g);
}

TEST_F(HamiltonSearchTest, RefusalsOfCycleAndPathSearches)
{
    auto one = MakeNetwork(true, 1);
    EXPECT_EQ(HamiltonCycleRefusal(*one), kTrivialNoHamiltonCycleText);
    auto chain = MakeNetwork(true, 3);
    // The arcs 1-2-3 can't return to 1, so a cycle is refused, while the path 1, 2, 3 exists and
    // must not be. Adding 3-1 below removes the reason for the refusal.
    AddEdges(*chain, {{1, 2}, {2, 3}});
    EXPECT_EQ(HamiltonCycleRefusal(*chain), QStringLiteral("Не существует гамильтонова цикла!\r\nПроцедура прервана! "));
    EXPECT_EQ(HamiltonPathRefusal(*chain), std::nullopt);
    AddEdge(*chain, 3, 1, TestOptions());
    EXPECT_EQ(HamiltonCycleRefusal(*chain), std::nullopt);
    // Two separate pairs: no path can cross from {1, 2} to {3, 4}, so here the path search is
    // refused as well.
    auto apart = MakeNetwork(false, 4);
    AddEdges(*apart, {{1, 2}, {3, 4}});
    EXPECT_EQ(HamiltonPathRefusal(*apart), QStringLiteral("Сеть не является связной.\r\n    Процедура прервана! "));
}

TEST_F(HamiltonSearchTest, AnUndirectedTriangleIsFoundInBothDirections)
{
    auto g = MakeNetwork(false, 3);
    AddEdges(*g, {{1, 3}, {1, 2}, {2, 3}});
    g->source = 1;
    TResultMarks marks;
    const TourSearchResult r = FindHamiltonianPath(*g, marks, kSalesmanFile, pool.factory(), HamiltonMode::Cycle).value;
    // A cycle and its reverse count as two finds in an undirected network. Here they weigh the
    // same, so the salesman, who reports only strictly lighter tours, would have shown just one of
    // them.
    EXPECT_EQ(r.finds, 2u);
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Гамильтонов цикл"));
    // Unlike the salesman's text, this listing has a blank line before the source line, and it
    // does not repeat a block at the end.
    const QStringList expected = QStringList({QString(), QStringLiteral("    Источник = 1")})
                                 + hamiltonBlock(kHamiltonCycleTitle, QStringLiteral("1"), {QStringLiteral("      1, 2, 3, 1.")}, QStringLiteral("3"))
                                 + hamiltonBlock(kHamiltonCycleTitle, QStringLiteral("2"), {QStringLiteral("      1, 3, 2, 1.")}, QStringLiteral("3"))
                                 + QStringList{kFooterMark};
    EXPECT_EQ(ResultBody(pool.last()), expected);
    // The marks show the last cycle listed, 1, 3, 2, 1, in the order it is walked.
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{1, 3}, {3, 2}, {2, 1}}));
    expectIdle(*g);
}

TEST_F(HamiltonSearchTest, PathsAndTheirAbsence)
{
    auto chain = MakeNetwork(true, 3);
    AddEdges(*chain, {{1, 2}, {2, 3}});
    chain->source = 1;
    TResultMarks marks;
    EXPECT_TRUE(FindHamiltonianPath(*chain, marks, kSalesmanFile, pool.factory(), HamiltonMode::Path).messages.empty());
    // A path has no closing entry: three points give three numbers and two edges, so the weight is
    // 2, not 3.
    const QStringList expected = QStringList({QString(), QStringLiteral("    Источник = 1")})
                                 + hamiltonBlock(kHamiltonPathTitle, QStringLiteral("1"), {QStringLiteral("      1, 2, 3.")}, QStringLiteral("2"))
                                 + QStringList{kFooterMark};
    EXPECT_EQ(ResultBody(pool.last()), expected);
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));

    // From the centre, a path can step to one leaf and then has nowhere new to go, so at most two
    // of the four points are covered.
    auto star = MakeNetwork(false, 4);
    AddEdges(*star, {{1, 2}, {1, 3}, {1, 4}});
    star->source = 1;
    // The marks of the chain's path are passed in again on purpose of the last check: a run that
    // finds nothing must leave them empty, not keep the earlier path.
    const TourSearchResult r = FindHamiltonianPath(*star, marks, kSalesmanFile, pool.factory(), HamiltonMode::Path).value;
    EXPECT_FALSE(r.found);
    EXPECT_EQ(ResultBody(pool.last()),
              QStringList({QString(), QStringLiteral("    Источник = 1"), QStringLiteral("    Гамильтонов путь не найден")}));
    EXPECT_TRUE(MarkedEdges(marks).empty());
}

std::unique_ptr<GrafWithPtr> complete(int n)
{
    auto g = MakeNetwork(false, n);
    // j starts above i, so each undirected edge is added once. From a given source such a network
    // has (n - 1)! cycles, counting both directions: 6 for n = 4 and 720 for n = 7.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            AddEdge(*g, i, j, TestOptions());
    g->source = 1;
    return g;
}

TEST_F(HamiltonSearchTest, StopAfterOneFindAndTheLineLimitEndTheListingAlike)
{
    const QString stopLine = QStringLiteral("    Процедура прервана! Гамильтонов цикл найден.");
    auto k4 = complete(4);
    StoppingSinkPool stopping(QStringLiteral("    Счетчик = 1"));
    TResultMarks marks;
    const TourSearchResult stopped = FindHamiltonianPath(*k4, marks, kSalesmanFile, stopping.factory(), HamiltonMode::Cycle).value;
    EXPECT_EQ(stopped.finds, 1u);
    QStringList body = ResultBody(stopping.last());
    EXPECT_EQ(body.mid(body.size() - 2), QStringList({kFooterMark, stopLine}));
    // The footer must appear once even though the listing is cut short, and the stop line must be
    // the last one.
    EXPECT_EQ(body.count(kFooterMark), 1);
    EXPECT_EQ(MarkedEdges(marks).size(), 4u);
    expectIdle(*k4);

    // Each find of K7 writes five lines: a limit of 100 lets twenty through.
    auto k7 = complete(7);
    // The limit must bite well before the 720 cycles of K7 are listed. Ending on it reports
    // stopped, just as a Stop from the user does.
    const TourSearchResult limited = FindHamiltonianPath(*k7, marks, kSalesmanFile, pool.factory(), HamiltonMode::Cycle, 100).value;
    EXPECT_TRUE(limited.stopped);
    EXPECT_EQ(limited.finds, 20u);
    body = ResultBody(pool.last());
    // Two opening lines (the blank one and the source), 20 finds of five lines each, then the
    // footer and the stop line.
    EXPECT_EQ(body.size(), 2 + 100 + 2);
    EXPECT_EQ(body.mid(body.size() - 2), QStringList({kFooterMark, stopLine}));
    expectIdle(*k7);
}

// All Hamiltonian cycles or paths from the source, by trying every order of the other points.
std::set<std::vector<int>> bruteForceFinds(const GrafWithPtr &g, int source, HamiltonMode mode)
{
    std::set<std::vector<int>> finds;
    const int n = g.count();
    ForEachPermutation(n, [&](const std::vector<int> &perm) {
        // Keeping the source in front fixes the starting point, so the rotations of one cycle are
        // not counted as different finds. The return leaves this one order, not the whole
        // enumeration.
        if (perm[0] != source)
            return;
        for (int k = 0; k + 1 < n; ++k)
            if (!EdgeExists(g, perm[k], perm[k + 1]))
                return;
        std::vector<int> listed = perm;
        // A cycle needs one more edge, back to the source, and is stored with the source repeated
        // at the end, in the form the search reports it. With n = 2 that gives 1, 2, 1.
        if (mode == HamiltonMode::Cycle) {
            if (!EdgeExists(g, perm[n - 1], source))
                return;
            listed.push_back(source);
        }
        finds.insert(listed);
    });
    return finds;
}

TEST_F(HamiltonSearchTest, OracleEveryFindEqualsBruteForce)
{
    std::mt19937 rng(20);
    int withFinds = 0;
    for (int round = 0; round < 300; ++round) {
        // Sizes run from 2 to 8, so brute force tries at most 8! = 40320 orders. As 7 is odd,
        // every size is met both directed and undirected.
        const int n = 2 + round % 7;
        const bool directed = round % 2 == 0;
        auto g = RandomNetwork(rng, directed, n, directed ? 0.55 : 0.6);
        const int source = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
        for (const HamiltonMode mode : {HamiltonMode::Cycle, HamiltonMode::Path}) {
            std::vector<std::vector<int>> listed;
            const TourSearchResult r =
                CalcHamiltonianPaths(*g, source, mode, SearchControl{}, [&](const std::vector<int> &l, double, quint64) {
                    listed.push_back(l);
                    return 5;
                });
            const std::set<std::vector<int>> expected = bruteForceFinds(*g, source, mode);
            EXPECT_EQ(std::set<std::vector<int>>(listed.begin(), listed.end()), expected) << "round " << round;
            // The set comparison above would hide a find reported twice; comparing the sizes
            // catches it.
            EXPECT_EQ(listed.size(), expected.size()) << "round " << round;
            EXPECT_EQ(r.finds, expected.size());
            withFinds += expected.empty() ? 0 : 1;
        }
    }
    // Guards against an oracle that agrees merely because the random networks hold nothing to
    // find: more than 100 of the 600 runs must have finds.
    EXPECT_GT(withFinds, 100);
}

// The salesman without pruning: every complete tour in list order, an improvement whenever a tour is
// strictly lighter than the best so far (1.0E38 at the start).
std::vector<double> unprunedImprovements(const GrafWithPtr &g, int source)
{
    const int n = g.count();
    std::vector<double> improvements;
    double best = 1.0E38;
    std::vector<quint8> visited(static_cast<size_t>(n + 1), 0);
    visited[source] = 1;
    // A std::function, since the lambda calls itself by name. depth counts the points on the walk,
    // source included, and len is the weight so far.
    std::function<void(int, int, double)> walk = [&](int cur, int depth, double len) {
        // The order of the list decides which tours become improvements: weights 10 then 9 give
        // two, 9 then 10 only one. The walk must therefore follow the same lists as the search
        // under test.
        for (const sp &node : g.lists[cur]) {
            const int t = node.target;
            const double w = GetEdgeValue(kEdgeWeight, cur, t, g);
            // With all n points on the walk, only an edge back to the source matters. This test
            // has to come before the visited check, which would otherwise reject the source.
            if (depth == n) {
                if (t == source && len + w < best) {
                    best = len + w;
                    improvements.push_back(best);
                }
                continue;
            }
            if (visited[t])
                continue;
            visited[t] = 1;
            walk(t, depth + 1, len + w);
            // Frees the point again, so that later branches can reach it by another way.
            visited[t] = 0;
        }
    };
    walk(source, 1, 0.0);
    return improvements;
}

double bruteForceBest(const GrafWithPtr &g, int source)
{
    double best = 1.0E38;
    const int n = g.count();
    ForEachPermutation(n, [&](const std::vector<int> &perm) {
        if (perm[0] != source)
            return;
        double len = 0.0;
        for (int k = 0; k < n; ++k) {
            const int a = perm[k];
            // The modulo closes the tour: for n = 3 the pairs are 0-1, 1-2 and 2-0.
            const int b = perm[(k + 1) % n];
            if (!EdgeExists(g, a, b))
                return;
            len += GetEdgeValue(kEdgeWeight, a, b, g);
        }
        best = std::min(best, len);
    });
    return best;
}

TEST_F(HamiltonSearchTest, OracleTheSalesmanImprovesExactlyAsAnUnprunedSearch)
{
    std::mt19937 rng(144);
    std::uniform_int_distribution<int> weight(-1, 9);
    int tours = 0;
    for (int round = 0; round < 300; ++round) {
        // Both values depend on the parity of the round, so directed networks have 3, 5 or 7
        // points and undirected ones 4, 6 or 8.
        const int n = 3 + round % 6;
        const bool directed = round % 2 == 0;
        auto g = RandomNetwork(rng, directed, n, 0.7);
        // Walks a copy of the list, so the loop does not depend on what SetEdgeValue() does to the
        // list it came from.
        for (int v = 1; v <= n; ++v)
            for (const sp &node : std::vector<sp>(g->lists[v].begin(), g->lists[v].end())) {
                const int w = weight(rng);
                // A few negative weights: -1 only about one time in three it is drawn.
                SetEdgeValue(kEdgeWeight, v, node.target, w < 0 && rng() % 3 != 0 ? 0 : w, *g);
            }
        const int source = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
        std::vector<double> improvements;
        const TourSearchResult r = CalcSalesmanTour(*g, source, SearchControl{}, [&](const std::vector<int> &, double w, quint64) {
            improvements.push_back(w);
            return 0;
        });
        const double best = bruteForceBest(*g, source);
        if (best < 1.0E38) {
            ++tours;
            EXPECT_TRUE(r.found);
            // Exact equality is sound here: the weights are small whole numbers, and doubles add
            // those without rounding.
            EXPECT_EQ(r.weight, best) << "round " << round;
        } else {
            EXPECT_FALSE(r.found);
        }
        const std::vector<double> unpruned = unprunedImprovements(*g, source);
        // The early stop comes at a tour of the lower bound, which no later tour can improve on.
        EXPECT_EQ(improvements, unpruned) << "round " << round;
    }
    EXPECT_GT(tours, 100);
}

// A control that ends the run as stopped once the search has asked `budget` times whether to stop
// (it asks at every candidate step), so a search that wanders is caught without a clock.
struct StepBudget {
    explicit StepBudget(quint64 budget) : left(budget) {}
    quint64 left;
    // Once left is 0 the first operand answers, so the unsigned counter never wraps round: a
    // budget of 3 gives false, false, then true from there on. The lambda holds this object's
    // address, so a copied StepBudget would have a control that still counts on the original.
    SearchControl control{.pump = {}, .stopRequested = [this] { return left == 0 || --left == 0; }};
};

// Every pair of n points joined (both arcs when directed), weights drawn from a generator seeded
// with `seed`.
template <typename Weight>
std::unique_ptr<GrafWithPtr> completeNetwork(int n, bool directed, unsigned seed, Weight weight)
{
    auto g = MakeNetwork(directed, n);
    std::mt19937 rng(seed);
    for (int i = 1; i <= n; ++i)
        for (int j = directed ? 1 : i + 1; j <= n; ++j)
            if (i != j)
                AddWeightedEdges(*g, {{i, j, weight(rng)}});
    return g;
}

// Held-Karp: the lightest tour through every point from `source` (1.0E38 when there is none).
double heldKarpBest(const GrafWithPtr &g, int source)
{
    const int n = g.count();
    std::vector<int> points;
    for (int v = 1; v <= n; ++v)
        if (v != source)
            points.push_back(v);
    const int m = int(points.size());
    const double none = 1.0E38;
    // A missing arc costs 1.0E38, so any route over it stays no better than "none" and loses every
    // std::min() to a real one.
    auto arc = [&](int a, int b) { return EdgeExists(g, a, b) ? GetEdgeValue(kEdgeWeight, a, b, g) : none; };
    // dp[set * m + j] is the lightest route that leaves the source, visits exactly the points
    // whose bits are in set and ends at points[j]. For 16 points m is 15, which makes 32768 * 15 =
    // 491520 entries.
    std::vector<double> dp((size_t(1) << m) * size_t(m), none);
    for (int j = 0; j < m; ++j)
        dp[(size_t(1) << j) * size_t(m) + size_t(j)] = arc(source, points[size_t(j)]);
    // Rising order is enough: adding a point sets a new bit, so next is greater than set, and an
    // entry is final by the time it is extended.
    for (size_t set = 1; set < (size_t(1) << m); ++set)
        for (int j = 0; j < m; ++j) {
            const double here = dp[set * size_t(m) + size_t(j)];
            if (!(set >> j & 1) || here >= none)
                continue;
            for (int k = 0; k < m; ++k) {
                const size_t next = set | size_t(1) << k;
                if (!(set >> k & 1))
                    dp[next * size_t(m) + size_t(k)] =
                        std::min(dp[next * size_t(m) + size_t(k)], here + arc(points[size_t(j)], points[size_t(k)]));
            }
        }
    double best = none;
    // The full set holds every point but the source; adding the arc home from each possible last
    // point completes the tour.
    for (int j = 0; j < m; ++j)
        best = std::min(best, dp[((size_t(1) << m) - 1) * size_t(m) + size_t(j)] + arc(points[size_t(j)], source));
    return best;
}

TEST_F(HamiltonSearchTest, TheSalesmanOfSixteenPointsEndsWithTheOptimumInFewSteps)
{
    for (const bool directed : {false, true}) {
        const auto g = completeNetwork(16, directed, directed ? 16 : 61, [](std::mt19937 &rng) { return double(1 + rng() % 100); });
        // Trying all 15! orders, over 10^12, is far beyond this budget, so a run that ends
        // unstopped must have cut off nearly all of them.
        StepBudget budget(2'000'000);
        std::vector<double> improvements;
        const TourSearchResult r = CalcSalesmanTour(*g, 1, budget.control, [&](const std::vector<int> &, double w, quint64) {
            improvements.push_back(w);
            return 0;
        });
        EXPECT_FALSE(r.stopped) << "directed " << directed;
        EXPECT_EQ(r.weight, heldKarpBest(*g, 1)) << "directed " << directed;
        EXPECT_GT(improvements.size(), 5u);
        // Read from the back, the weights must not fall, which means that each improvement is no
        // heavier than the one before it.
        EXPECT_TRUE(std::is_sorted(improvements.rbegin(), improvements.rend()));
    }
}

// Past the completion table the path bounds (a spanning tree under penalties, and an assignment
// where arcs differ from their reverse) end a 22-point run with weights of three decimals in few
// steps; a run without them would not end within the budget.
TEST_F(HamiltonSearchTest, TheSalesmanPastItsTableEndsInFewSteps)
{
    for (const bool directed : {false, true}) {
        // Weights run from 1.000 to 100.000 in steps of 0.001. The optimum is not compared with
        // heldKarpBest() here; its table would need 2^21 * 21 entries, about 44 million doubles.
        const auto g = completeNetwork(22, directed, directed ? 22 : 220,
                                       [](std::mt19937 &rng) { return double(1000 + rng() % 99001) / 1000.0; });
        StepBudget budget(3'000'000);
        std::vector<double> improvements;
        const TourSearchResult r = CalcSalesmanTour(*g, 1, budget.control, [&](const std::vector<int> &, double w, quint64) {
            improvements.push_back(w);
            return 0;
        });
        EXPECT_FALSE(r.stopped) << "directed " << directed;
        EXPECT_GT(improvements.size(), 20u);
        EXPECT_TRUE(std::is_sorted(improvements.rbegin(), improvements.rend()));
    }
}

// A two-colourable network whose sides rule every cycle or path out answers before its first step
// (it never asks whether to stop while searching), with nothing found.
TEST_F(HamiltonSearchTest, UnevenSidesAnswerBeforeTheFirstStep)
{
    auto grid = MakeNetwork(false, 99);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 11; ++c) {
            // Points are numbered row by row, 11 to a row, so v + 1 is the right neighbour and v +
            // 11 the one below.
            const int v = 1 + r * 11 + c;
            if (c + 1 < 11)
                AddWeightedEdges(*grid, {{v, v + 1, 1.0}});
            if (r + 1 < 9)
                AddWeightedEdges(*grid, {{v, v + 11, 1.0}});
        }
    // Sides 1..19 and 20..40, every pair across joined: 2-connected, no path from either side.
    auto uneven = MakeNetwork(true, 40);
    for (int a = 1; a <= 19; ++a)
        for (int b = 20; b <= 40; ++b)
            AddWeightedEdges(*uneven, {{a, b, 1.0}, {b, a, 2.0}});
    struct Case {
        const GrafWithPtr &g;
        int source;
        HamiltonMode mode;
    };
    // In the grid, neighbours alternate between sides of 50 and 49 points. A cycle needs equal
    // sides, and a path through all 99 must start on the larger one, which holds point 1 but not
    // 2. In the other network, 19 against 21 rules out both, since a path allows a difference of
    // one at most.
    for (const Case &c : {Case{*grid, 1, HamiltonMode::Cycle}, Case{*grid, 2, HamiltonMode::Path},
                          Case{*uneven, 1, HamiltonMode::Path}, Case{*uneven, 20, HamiltonMode::Cycle}}) {
        int asked = 0;
        // Ends a search that does start stepping after a few questions, so a failure shows up as a
        // count above 1 rather than as a test that hangs.
        const SearchControl control{.pump = {}, .stopRequested = [&asked] { return ++asked > 5; }};
        const TourSearchResult r = CalcHamiltonianPaths(c.g, c.source, c.mode, control);
        EXPECT_FALSE(r.found);
        EXPECT_FALSE(r.stopped);
        EXPECT_LE(asked, 1) << c.g.count() << " points from " << c.source;
    }
    int asked = 0;
    const SearchControl control{.pump = {}, .stopRequested = [&asked] { return ++asked > 5; }};
    EXPECT_FALSE(CalcSalesmanTour(*grid, 1, control).found);
    EXPECT_LE(asked, 1);
}

// Stop pressed at the second pump of a 20-point run: the pumps of the completion table come before
// the first step, so the run ends with nothing found (a first tour is 19 steps deep, the second pump
// of the steps alone would come after 100).
TEST_F(HamiltonSearchTest, TheSalesmansTableObeysStop)
{
    auto g = MakeNetwork(false, 20);
    for (int i = 1; i <= 20; ++i)
        for (int j = i + 1; j <= 20; ++j)
            AddWeightedEdges(*g, {{i, j, double(1 + (i * 7 + j * 13) % 50)}});
    int pumps = 0;
    // The stop depends on pumps alone, so it can't arrive unless the run pumps while building its
    // table. The exact count checked at the end also shows that no pump follows the stop.
    const SearchControl control{.pump = [&pumps] { ++pumps; }, .stopRequested = [&pumps] { return pumps >= 2; }};
    quint64 finds = 0;
    const TourSearchResult r = CalcSalesmanTour(*g, 1, control, [&](const std::vector<int> &, double, quint64) {
        ++finds;
        return 0;
    });
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(finds, 0u);
    EXPECT_EQ(pumps, 2);
}

// n points of a cycle with chords, and `leaves` points hung on it by one edge each (into the leaf
// when directed).
std::unique_ptr<GrafWithPtr> ringWithLeaves(int n, int leaves, bool directed)
{
    const int ring = n - leaves;
    auto g = MakeNetwork(directed, n);
    std::mt19937 rng(unsigned(n + leaves));
    for (int v = 1; v <= ring; ++v)
        AddEdge(*g, v, v % ring + 1, TestOptions());
    // c grows only when a chord is added, so the loop ends with exactly ring / 2 chords. Both
    // directions are checked, which keeps ring edges and repeats out and gives the directed and
    // undirected networks the same pairs.
    for (int c = 0; c < ring / 2;) {
        const int a = 1 + int(rng() % unsigned(ring));
        const int b = 1 + int(rng() % unsigned(ring));
        if (a != b && !EdgeExists(*g, a, b) && !EdgeExists(*g, b, a)) {
            AddEdge(*g, a, b, TestOptions());
            ++c;
        }
    }
    // Leaves take the numbers after the ring, so point 1, the source in these tests, is on the
    // ring.
    for (int leaf = ring + 1; leaf <= n; ++leaf)
        AddEdge(*g, 1 + int(rng() % unsigned(ring)), leaf, TestOptions());
    return g;
}

// Networks of 50 and 99 points where no cycle (a leaf) or no path (three leaves, or two of them
// away from the source) can exist: the listing says so after a handful of steps.
TEST_F(HamiltonSearchTest, ListingsThatCannotFindAnythingEndAtOnce)
{
    struct Case {
        int points;
        int leaves;
        HamiltonMode mode;
    };
    // A cycle would have to leave a leaf again, which its single edge does not allow. A path can
    // end in one leaf but not pass through it, so a second leaf already makes it impossible.
    for (const Case c : {Case{50, 1, HamiltonMode::Cycle}, Case{99, 1, HamiltonMode::Cycle}, Case{99, 2, HamiltonMode::Path},
                         Case{50, 3, HamiltonMode::Path}, Case{99, 3, HamiltonMode::Path}})
        for (const bool directed : {false, true}) {
            auto g = ringWithLeaves(c.points, c.leaves, directed);
            StepBudget budget(1000);
            const TourSearchResult r = CalcHamiltonianPaths(*g, 1, c.mode, budget.control);
            EXPECT_FALSE(r.stopped) << c.points << " points, " << c.leaves << " leaves, directed " << directed;
            EXPECT_FALSE(r.found);
            // The salesman meets the same cut beyond the points of its completion table.
            if (c.mode == HamiltonMode::Cycle) {
                // A budget of its own, since the listing above may have used up part of the first
                // one.
                StepBudget salesmanBudget(1000);
                EXPECT_FALSE(CalcSalesmanTour(*g, 1, salesmanBudget.control).stopped);
            }
        }
}

// A ring of 50 points with chords: every cycle (and path) from point 1 is listed without wandering
// into the branches that cannot close.
TEST_F(HamiltonSearchTest, SparseListingsOfFiftyPointsFinish)
{
    for (const bool directed : {false, true})
        for (const HamiltonMode mode : {HamiltonMode::Cycle, HamiltonMode::Path}) {
            auto g = ringWithLeaves(50, 0, directed);
            StepBudget budget(200'000);
            std::vector<std::vector<int>> finds;
            const TourSearchResult r = CalcHamiltonianPaths(*g, 1, mode, budget.control, [&](const std::vector<int> &l, double, quint64) {
                finds.push_back(l);
                return 5;
            });
            EXPECT_FALSE(r.stopped) << "directed " << directed << " mode " << int(mode);
            ASSERT_TRUE(r.found);
            // The ring itself, 1, 2, ..., 50, is a find whatever chords were drawn, so it can be
            // demanded without knowing the full list.
            std::vector<int> around(50);
            std::iota(around.begin(), around.end(), 1);
            if (mode == HamiltonMode::Cycle)
                around.push_back(1);
            EXPECT_NE(std::find(finds.begin(), finds.end(), around), finds.end());
        }
}

} // namespace
} // namespace zelt::test
