// Several salesmen: the split of two triangles, a shared start, impossible splits, Stop, and brute
// force on small networks (improvements fall strictly, the last is optimal, the same with and
// without pruning).

#include "search_test_support.h"

#include "model/procedure_guard.h"
#include "procedures/multi_salesmen.h"

#include <limits>

namespace zelt::test {
namespace {

const QString kFile = QStringLiteral("/nets/salesmen.net");

class MultiSalesmenTest : public SearchProcedureTest {};

// The triangles weigh 1+2+3 = 6 and 4+5+6 = 15. The edge 3-4 joins them but lies on no cycle, so
// with one start in each triangle there is a single way to split the points, apart from the
// direction of each cycle.
std::unique_ptr<GrafWithPtr> twoTriangles()
{
    auto g = MakeNetwork(false, 6);
    AddWeightedEdges(*g, {{1, 2, 1}, {2, 3, 2}, {3, 1, 3}, {4, 5, 4}, {5, 6, 5}, {6, 4, 6}, {3, 4, 1}});
    return g;
}

TEST_F(MultiSalesmenTest, EachSalesmanKeepsToHisTriangle)
{
    auto g = twoTriangles();
    // One start is given a name and the other keeps its default, so the listing can be checked for
    // showing the name.
    g->points[5].name = QStringLiteral("Depot");
    TResultMarks marks;
    MultiSalesmenRunOptions options;
    options.starts = {1, 5};
    const ProcedureAnswer<MultiSalesmenResult> answer = SolveMultiSalesmenProblem(*g, marks, kFile, pool.factory(), options);
    EXPECT_TRUE(answer.messages.empty());
    const MultiSalesmenResult &result = answer.value;
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.total, 21.0);
    ASSERT_EQ(result.cycles.size(), 2u);
    EXPECT_EQ(result.cycles[0].cycle.front(), 1);
    EXPECT_EQ(result.cycles[0].cycle.back(), 1);
    EXPECT_EQ(result.cycles[0].weight, 6.0);
    EXPECT_EQ(result.cycles[1].weight, 15.0);
    const QStringList body = ResultBody(pool.last());
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Задача коммивояжеров"));
    EXPECT_TRUE(body.contains(QStringLiteral("    Имя стартовой вершины: Depot")));
    EXPECT_TRUE(body.contains(QStringLiteral("    Вес всех циклов = 21")));
    EXPECT_TRUE(body.contains(QStringLiteral("    Финальный результат (последние найденные циклы мин. суммарного веса): ")));
    // The starts are coloured and the other points left alone. Of the seven edges six are marked,
    // the joining edge 3-4 being the one left out.
    EXPECT_EQ(marks.pointColours[1], 0x0000FF);
    EXPECT_EQ(marks.pointColours[5], 0x0000FF);
    EXPECT_EQ(marks.pointColours[2], 0);
    EXPECT_EQ(MarkedEdges(marks).size(), 6u);
    // The run must release the network and the running state when it ends, or later procedures
    // would find them taken.
    EXPECT_EQ(g->busy, 0);
    EXPECT_FALSE(ProcedureRunning());
}

// Both salesmen start at point 1, the one point two cycles may have in common. Each cycle lists
// its start again at the end, so a triangle has four entries, and six edges of weight 1 give the
// total.
TEST_F(MultiSalesmenTest, TwoSalesmenMayShareTheirStart)
{
    auto g = MakeNetwork(false, 5);
    AddEdges(*g, {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 5}, {5, 1}});
    const MultiSalesmenResult r = CalcMultiSalesmen(*g, SalesmenSearchOptions{{1, 1}, true}, SearchControl{});
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.total, 6.0);
    for (const SalesmanCycle &s : r.cycles) {
        EXPECT_EQ(s.cycle.front(), 1);
        EXPECT_EQ(s.cycle.back(), 1);
        EXPECT_EQ(s.cycle.size(), 4u);
    }
}

// There may be as many salesmen as points, up to ten. The refusal concerns networks of no point or
// one; two points are accepted even though an undirected cycle cannot be made of them.
TEST_F(MultiSalesmenTest, TheCountOfSalesmenFollowsThePoints)
{
    EXPECT_EQ(MaxSalesmen(5), 5);
    EXPECT_EQ(MaxSalesmen(2), 2);
    EXPECT_EQ(MaxSalesmen(40), 10);
    for (const int n : {0, 1}) {
        auto g = MakeNetwork(false, n);
        EXPECT_EQ(MultiSalesmenRefusal(*g), QStringLiteral("Тривиальная сеть."));
    }
    auto two = MakeNetwork(false, 2);
    EXPECT_FALSE(MultiSalesmenRefusal(*two).has_value());
}

// Four points less two starts leave one for each salesman. Undirected, 1-3-1 would use the same
// edge twice and is no cycle, so even the complete network has no answer.
TEST_F(MultiSalesmenTest, AnUndirectedSalesmanNeedsTwoOtherPoints)
{
    auto g = MakeNetwork(false, 4);
    for (int i = 1; i <= 4; ++i)
        for (int j = i + 1; j <= 4; ++j)
            AddEdge(*g, i, j, TestOptions());
    TResultMarks marks;
    MultiSalesmenRunOptions options;
    options.starts = {1, 2};
    EXPECT_FALSE(SolveMultiSalesmenProblem(*g, marks, kFile, pool.factory(), options).value.found);
    const QStringList body = ResultBody(pool.last());
    EXPECT_EQ(body.mid(body.size() - 3),
              (QStringList{QStringLiteral("    Цикл в задаче коммивояжеране найден"),
                           QStringLiteral("    Процедура завершена. Цикл не найден"), kFooterMark}));
    EXPECT_TRUE(MarkedEdges(marks).empty());

    // Directed, one other point is enough.
    auto d = MakeNetwork(true, 4);
    AddEdges(*d, {{1, 3}, {3, 1}, {2, 4}, {4, 2}});
    // Going out and back uses two different arcs here, 1-3 and 3-1, so each salesman's cycle
    // weighs 2 and the total is 4.
    const MultiSalesmenResult r = CalcMultiSalesmen(*d, SalesmenSearchOptions{{1, 2}, true}, SearchControl{});
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.total, 4.0);
}

// The stop is tied to the line of the first count, so one split exists by then. It must be
// reported, drawn and told apart in the last line from a run that ended by itself.
TEST_F(MultiSalesmenTest, StopAfterTheFirstSplitKeepsIt)
{
    auto g = twoTriangles();
    StoppingSinkPool stopping(QStringLiteral("    Счетчик = 1"));
    TResultMarks marks;
    MultiSalesmenRunOptions options;
    options.starts = {1, 5};
    EXPECT_TRUE(SolveMultiSalesmenProblem(*g, marks, kFile, stopping.factory(), options).value.found);
    const QStringList body = ResultBody(stopping.last());
    EXPECT_EQ(body.mid(body.size() - 2), (QStringList{QStringLiteral("    Процедура прервана! Цикл найден."), kFooterMark}));
    EXPECT_EQ(MarkedEdges(marks).size(), 6u);
    // The request must not outlast the run, otherwise the next procedure would stop at once.
    EXPECT_FALSE(StopRequested());
    EXPECT_EQ(g->busy, 0);
}

// Stop pressed at the first pump of a 14-point run: it comes while the completion tables are built,
// before the first split (the pumps of the search come every 100 calls).
TEST_F(MultiSalesmenTest, TheCompletionTablesObeyStop)
{
    auto g = MakeNetwork(false, 14);
    for (int i = 1; i <= 14; ++i)
        for (int j = i + 1; j <= 14; ++j)
            AddWeightedEdges(*g, {{i, j, double(1 + (i * 5 + j * 11) % 40)}});
    bool stop = false;
    // The first pump sets the flag that stopRequested reads, so the stop comes at the earliest
    // moment the search can notice it. Both functions refer to the local stop, which has to
    // outlive the call.
    const SearchControl control{.pump = [&stop] { stop = true; }, .stopRequested = [&stop] { return stop; }};
    const MultiSalesmenResult r = CalcMultiSalesmen(*g, SalesmenSearchOptions{{1, 2}, true}, control);
    EXPECT_TRUE(r.stopped);
    EXPECT_FALSE(r.found);
    // No improvements shows that the stop took hold before any split was finished; a stop noticed
    // later could leave one found.
    EXPECT_EQ(r.improvements, 0u);
}

// Salesman 2 reaches point 7 with the same points free twice: first after salesman 1 took 4, 5, 6
// (2 -> 7, his cycle too short to close there), then after salesman 1 took 4, 5 only (2 -> 6 -> 7,
// free to close), from the same total. Only the second may close at once, and it gives the lightest
// split, found in that cycle's direction before its reverse. Salesman 3 passes a chain of twelve
// points more, so that no completion table is built.
TEST_F(MultiSalesmenTest, AStateWhereTheCycleMayCloseIsNotTakenForOneWhereItMayNot)
{
    auto g = MakeNetwork(false, 22);
    // Each line goes to the front of its ends' lists: 2 lists 6, 7, 8 and 6 lists 5, 1, 2, 7.
    std::vector<WeightedEdge> lines{{9, 10, 1}, {8, 9, 1}, {3, 9, 1}};
    for (int p = 10; p < 22; ++p)
        lines.push_back({p, p + 1, 1});
    lines.push_back({22, 3, 1});
    // The order of these entries is part of the case, since it decides which neighbour is tried
    // first. Sorting them would change which split is met first and could leave the test passing
    // without reaching the state in question.
    for (const WeightedEdge &line : std::vector<WeightedEdge>{{3, 8, 1}, {8, 2, 10}, {7, 8, 10}, {6, 7, 1}, {2, 7, 1},
                                                              {2, 6, 1}, {5, 1, 1}, {6, 1, 1}, {1, 4, 1}, {5, 6, 1}, {4, 5, 1}})
        lines.push_back(line);
    AddWeightedEdges(*g, lines);
    std::vector<std::vector<std::vector<int>>> pruned;
    std::vector<std::vector<std::vector<int>>> plain;
    // Gives a callback that stores the cycles of each improvement as it is reported. The callback
    // keeps a reference, so the vector must live until the search returns.
    auto record = [](std::vector<std::vector<std::vector<int>>> &into) {
        return [&into](const MultiSalesmenResult &r) {
            into.emplace_back();
            for (const SalesmanCycle &c : r.cycles)
                into.back().push_back(c.cycle);
        };
    };
    CalcMultiSalesmen(*g, SalesmenSearchOptions{{1, 2, 3}, true}, SearchControl{}, record(pruned));
    CalcMultiSalesmen(*g, SalesmenSearchOptions{{1, 2, 3}, false}, SearchControl{}, record(plain));
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain.back()[1], (std::vector<int>{2, 6, 7, 2}));
    // Compares every improvement with its cycles, not just the last total: pruning may save work
    // but must not change what the user sees along the way.
    EXPECT_EQ(pruned, plain);
}

// The least total over every split of the free points into the salesmen's cycles, by brute force.
double bruteForceTotal(const GrafWithPtr &g, const std::vector<int> &starts)
{
    const int n = g.count();
    const int k = int(starts.size());
    const int closeAt = g.isDirected() ? 1 : 2; // other points a cycle needs
    std::vector<int> others;
    for (int v = 1; v <= n; ++v)
        if (std::find(starts.begin(), starts.end(), v) == starts.end())
            others.push_back(v);
    // A missing edge counts as infinite, so any split using one stays infinite and never becomes
    // the best; if none is possible, the result is infinity.
    const auto edge = [&](int a, int b) {
        return EdgeExists(g, a, b) ? GetEdgeValue(kEdgeWeight, a, b, g) : std::numeric_limits<double>::infinity();
    };
    double best = std::numeric_limits<double>::infinity();
    // next_permutation visits all orders only when it starts from the sorted one.
    std::sort(others.begin(), others.end());
    const int m = int(others.size());
    do {
        // Cut points: group i gets others[cut[i]..cut[i+1]).
        std::vector<int> cut(size_t(k + 1), 0);
        cut[size_t(k)] = m;
        // Chooses the cut points one after another and, once all are set, weighs the split. With
        // others 2, 3, 4, 5, two salesmen and cut[1] = 2, the first gets 2, 3 and the second 4, 5.
        // Together with all the orders this covers each split and each direction.
        std::function<void(int)> place = [&](int i) {
            if (i == k) {
                double total = 0.0;
                for (int s = 0; s < k; ++s) {
                    const int from = cut[size_t(s)];
                    const int to = cut[size_t(s + 1)];
                    // A group too small for a cycle rules out the whole split, so the return comes
                    // before best is touched.
                    if (to - from < closeAt)
                        return;
                    int at = starts[size_t(s)];
                    for (int p = from; p < to; ++p) {
                        total += edge(at, others[size_t(p)]);
                        at = others[size_t(p)];
                    }
                    total += edge(at, starts[size_t(s)]);
                }
                best = std::min(best, total);
                return;
            }
            // Starting at the previous cut keeps the groups from overlapping; groups left empty
            // are rejected when the split is weighed.
            for (int c = cut[size_t(i - 1)]; c <= m; ++c) {
                cut[size_t(i)] = c;
                place(i + 1);
            }
        };
        place(1);
    } while (std::next_permutation(others.begin(), others.end()));
    return best;
}

TEST_F(MultiSalesmenTest, AgreesWithBruteForceWithAndWithoutPruning)
{
    std::mt19937 rng(164);
    std::uniform_int_distribution<int> size(4, 7);
    std::uniform_int_distribution<int> weight(1, 9);
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        const bool directed = round % 3 == 0;
        auto g = RandomNetwork(rng, directed, size(rng), 0.7);
        for (int v = 1; v <= g->count(); ++v)
            for (const sp &node : g->lists[size_t(v)])
                if (directed || v < node.target)
                    SetEdgeValue(kEdgeWeight, v, node.target, weight(rng), *g);
        const int n = g->count();
        std::vector<int> starts{1, n};
        if (round % 2 == 0 && n >= 6)
            starts.push_back(n / 2);
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<double> pruned;
        std::vector<double> plain;
        const MultiSalesmenResult a = CalcMultiSalesmen(*g, SalesmenSearchOptions{starts, true}, SearchControl{},
                                                        [&](const MultiSalesmenResult &r) { pruned.push_back(r.total); });
        const MultiSalesmenResult b = CalcMultiSalesmen(*g, SalesmenSearchOptions{starts, false}, SearchControl{},
                                                        [&](const MultiSalesmenResult &r) { plain.push_back(r.total); });
        ASSERT_EQ(pruned, plain);
        for (size_t i = 1; i < pruned.size(); ++i)
            ASSERT_LT(pruned[i], pruned[i - 1]);
        const double best = bruteForceTotal(*g, starts);
        // Finding nothing is checked as strictly as the total: the search has to fail exactly when
        // the brute force has no finite split.
        ASSERT_EQ(a.found, best != std::numeric_limits<double>::infinity());
        if (a.found) {
            ++found;
            ASSERT_EQ(a.total, best);
            ASSERT_EQ(b.total, best);
        }
    }
    // Guards against a run in which nearly all the networks have no split and the totals are
    // hardly ever compared.
    EXPECT_GT(found, 100);
}

} // namespace
} // namespace zelt::test
