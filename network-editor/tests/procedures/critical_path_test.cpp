// Critical path: the whole result text of a small project, decomposed jobs (nested texts first, a
// sub-network that does not qualify), the cycle search and its edges, the networks that used to hang
// it (cycle apart from the source, rounding in the back walk, layered networks), the Gantt data, and
// oracles for the cycle array and the event times.

#include "procedures_test_support.h"

#include "model/network_ops.h"
#include "procedures/critical_path.h"

#include <algorithm>
#include <functional>
#include <random>

namespace zelt::test {
namespace {

// Runs the critical path procedure on small directed projects and checks what a run leaves behind:
// the text in the sink pool, the reserves in the edges' flow, the marked edges, the event times
// and the Gantt bars. The helper run keeps the needed order: FindSourceAndSink stores source and
// sink in the network, FindCycleFromSource then has to find nothing, and CalcCriticalPath comes
// last. Other tests hand the checks networks they must refuse. At the end a plain search over
// simple paths and a pass in point order recompute the cycle array and the event times for
// comparison.
const QDate kStart(2026, 12, 1);

CriticalPathOptions options(int unit = 0, bool gantt = true)
{
    return CriticalPathOptions{.startDate = kStart, .unitIndex = unit, .ganttChart = gantt};
}

// The four-job project: 1->2 (3), 1->3 (2), 2->4 (4), 3->4 (1).
std::unique_ptr<GrafWithPtr> fourJobs()
{
    auto g = MakeNetwork(true, 4);
    AddWeightedEdges(*g, {{1, 2, 3}, {1, 3, 2}, {2, 4, 4}, {3, 4, 1}});
    return g;
}

// The procedure after the caller's checks.
CriticalPathResult run(GrafWithPtr &g, SinkPool &pool, TResultMarks &marks, const CriticalPathOptions &o = options())
{
    // These are EXPECT and not ASSERT because a failing ASSERT returns without a value and so
    // compiles only in a void function. A failure here is recorded and the run goes on.
    EXPECT_TRUE(FindSourceAndSink(g).found);
    CycleArray cycle{};
    EXPECT_FALSE(FindCycleFromSource(g, cycle));
    ProcedureAnswer<CriticalPathResult> answer =
        CalcCriticalPath(g, marks, QStringLiteral("p.net"), pool.factory(), o);
    EXPECT_TRUE(answer.messages.empty());
    return std::move(answer.value);
}

// A sub-network of n points held by edge (from, to) of g.
GrafWithPtr &decompose(GrafWithPtr &g, int from, int to, int n, std::initializer_list<WeightedEdge> edges)
{
    // Ownership moves from the unique_ptr to a shared_ptr that the edge holds on to, which keeps
    // the returned reference valid. The callers add edge (from, to) beforehand.
    auto sub = std::shared_ptr<GrafWithPtr>(MakeNetwork(true, n).release());
    sub->parent = &g;
    AddWeightedEdges(*sub, edges);
    SetEdgeSubGraph(from, to, sub, g);
    return *sub;
}

class CriticalPathTest : public ::testing::Test {
protected:
    FixedClock clock;
    SinkPool pool;
    TResultMarks marks;
};

TEST_F(CriticalPathTest, FourJobsGiveTheWholeText)
{
    auto g = fourJobs();
    const CriticalPathResult answer = run(*g, pool, marks);
    ASSERT_TRUE(answer.completed);
    EXPECT_EQ(answer.length, 7.0);
    // Path 1, 2, 4 takes 3 + 4 = 7 and path 1, 3, 4 takes 2 + 1 = 3, so point 3 has 4 days to
    // spare: early start 2, late start 7 - 1 = 6. The job table gives the starts of the jobs
    // themselves: (1,3) may begin at 6 - 2 = 4 at the latest.
    const QStringList expected = {
        QString(),
        QStringLiteral("    Критический путь"),
        QStringLiteral("    Время               : 09:05:03"),
        QStringLiteral("    Дата                : 17.12.2026"),
        QStringLiteral("    Сеть                : net"),
        QStringLiteral("    Тип сети            : dirNet"),
        QStringLiteral("    Число вершин        : 4"),
        QStringLiteral("    Число ребер         : 4"),
        QString(),
        QStringLiteral("    ---------------------------------------------"),
        QString(),
        QStringLiteral("    Источник = 1    Сток = 4"),
        QStringLiteral("    Дата старта проекта : 01.12.2026"),
        QStringLiteral("    Ед.изм. : День"),
        QStringLiteral("    Критический путь из 1 в 4 имеет длину : 7"),
        QStringLiteral("    Критический путь из 1 в 4 :"),
        QStringLiteral("      1,   2,   4."),
        QString(),
        QStringLiteral("                    События"),
        QStringLiteral("                     Событие     Р.Старт     П.Старт      Резерв"),
        QStringLiteral("                 No Name (1)           0           0           0"),
        QStringLiteral("                 No Name (2)           3           3           0"),
        QStringLiteral("                 No Name (3)           2           6           4"),
        QStringLiteral("                 No Name (4)           7           7           0"),
        QString(),
        QString(),
        QStringLiteral("                    Работы"),
        QStringLiteral("                        Работа       Длина     Р.Старт     П.Старт      Резерв"),
        QStringLiteral("               No Name (1,3)           2           0           4           4"),
        QStringLiteral("               No Name (1,2)           3           0           0           0"),
        QStringLiteral("               No Name (2,4)           4           3           3           0"),
        QStringLiteral("               No Name (3,4)           1           2           6           4"),
        QString(),
        QString(),
        QStringLiteral("    ---------------------------------------------"),
        QStringLiteral("    Время: 09:05:03"),
        QStringLiteral("    Процедура завершена. "),
    };
    EXPECT_EQ(pool.last().lines, expected);
    EXPECT_FALSE(pool.last().modified);

    // After a run the flow of an edge holds the reserve of its job, and the marked edges are those
    // with 0.
    EXPECT_EQ(GetEdgeValue(kEdgeFlow, 1, 2, *g), 0.0);
    EXPECT_EQ(GetEdgeValue(kEdgeFlow, 1, 3, *g), 4.0);
    EXPECT_EQ(GetEdgeValue(kEdgeFlow, 2, 4, *g), 0.0);
    EXPECT_EQ(GetEdgeValue(kEdgeFlow, 3, 4, *g), 4.0);
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{1, 2}, {2, 4}}));
    EXPECT_EQ(answer.times.early[4], 7.0);
    EXPECT_EQ(answer.times.late[3], 6.0);
}

TEST_F(CriticalPathTest, NamedPointsAndEdgesAreListedByName)
{
    auto g = fourJobs();
    for (int v = 1; v <= 4; ++v)
        g->points[v].name = QStringLiteral("E") + QString::number(v);
    SetEdgeName(1, 2, QStringLiteral("a"), *g);
    SetEdgeName(2, 4, QStringLiteral("b"), *g);
    run(*g, pool, marks);
    const QStringList &lines = pool.last().lines;
    const qsizetype at = lines.indexOf(QStringLiteral("      1,   2,   4."));
    // indexOf gives -1 for a line that is not there, and the comparison below would then read the
    // first four lines of the text.
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at + 1, 4), QStringList({QStringLiteral("    Критический путь по именам вершин"),
                                                 QStringLiteral("     E1,  E2,  E4."),
                                                 QStringLiteral("    Критический путь по именам ребер"),
                                                 QStringLiteral("      a,   b.")}));
}

TEST_F(CriticalPathTest, SourceAndSinkMustBeUniqueAndConnected)
{
    auto two = MakeNetwork(true, 3);
    AddEdges(*two, {{1, 3}, {2, 3}});
    SourceSinkSearch s = FindSourceAndSink(*two);
    EXPECT_FALSE(s.found);
    EXPECT_FALSE(s.warning);
    EXPECT_EQ(two->source, 0);

    // 1 is the only point without incoming edges and 4 the only one without outgoing edges, but 4
    // hangs below the cycle 5 <-> 6 and 1 only reaches the cycle 2 <-> 3.
    auto apart = MakeNetwork(true, 6);
    AddEdges(*apart, {{1, 2}, {2, 3}, {3, 2}, {5, 6}, {6, 5}, {5, 4}});
    s = FindSourceAndSink(*apart);
    EXPECT_FALSE(s.found);
    EXPECT_EQ(s.warning, QStringLiteral("Не существует путей из Источник 1 в Сток 4"));
    EXPECT_EQ(apart->source, 0);

    auto fine = fourJobs();
    s = FindSourceAndSink(*fine);
    EXPECT_TRUE(s.found);
    EXPECT_EQ(fine->source, 1);
    EXPECT_EQ(fine->sink, 4);
}

TEST_F(CriticalPathTest, TheCallersChecksComeInOrder)
{
    using Outcome = CriticalPathCheck::Outcome;
    struct Case {
        const char *name;
        int points;
        std::vector<std::pair<int, int>> edges;
        Outcome outcome;
        QStringList warnings;
        std::vector<std::pair<int, int>> cycleEdges;
    };
    // The second case shows the order of the checks: the cycle 2 <-> 3 can be reached from the
    // source, yet the missing path to the sink is what gets reported. In the fourth case 2 and 3
    // feed each other, so 1 is still the only point without incoming edges and a search from it
    // does not meet the cycle. A cycle that is reached comes back as edges, with no warning.
    const std::vector<Case> cases = {
        {"two sources", 3, {{1, 3}, {2, 3}}, Outcome::Refused, {kNoUniqueSourceSinkText}, {}},
        {"sink out of reach", 6, {{1, 2}, {2, 3}, {3, 2}, {5, 6}, {6, 5}, {5, 4}}, Outcome::Refused,
         {QStringLiteral("Не существует путей из Источник 1 в Сток 4"), kNoUniqueSourceSinkText}, {}},
        {"cycle from the source", 4, {{1, 2}, {2, 3}, {3, 2}, {3, 4}}, Outcome::CycleFound, {}, {{2, 3}, {3, 2}}},
        {"cycle apart", 4, {{1, 4}, {2, 4}, {2, 3}, {3, 2}}, Outcome::Refused, {kCycleApartText}, {}},
        {"project", 4, {{1, 2}, {1, 3}, {2, 4}, {3, 4}}, Outcome::Ready, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto g = MakeNetwork(true, c.points);
        for (const auto &[from, to] : c.edges)
            AddEdge(*g, from, to, TestOptions());
        const CriticalPathCheck check = CheckCriticalPathNetwork(*g);
        EXPECT_EQ(check.outcome, c.outcome);
        EXPECT_EQ(check.warnings, c.warnings);
        EXPECT_EQ(check.cycleEdges, c.cycleEdges);
    }
}

TEST_F(CriticalPathTest, AFinishedRunDrawsTheZeroReserveJobs)
{
    auto g = fourJobs();
    ASSERT_TRUE(run(*g, pool, marks).completed);
    EXPECT_EQ(ZeroReserveEdges(*g), (std::vector<std::pair<int, int>>{{1, 2}, {2, 4}}));
}

// ---- decompositions ----

TEST_F(CriticalPathTest, ADecomposedJobLastsAsLongAsItsSubNetworksCriticalPath)
{
    auto g = MakeNetwork(true, 2);
    AddWeightedEdges(*g, {{1, 2, 1}});
    // The sub-network runs 1, 3, 2 and takes 2 + 3 = 5. That length replaces the weight 1 of the
    // edge in the network itself, not just in the answer.
    GrafWithPtr &sub = decompose(*g, 1, 2, 3, {{1, 3, 2}, {3, 2, 3}});
    const CriticalPathResult answer = run(*g, pool, marks);
    EXPECT_EQ(answer.length, 5.0);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, *g), 5.0);
    EXPECT_EQ(sub.header.name, QStringLiteral("net->Edge(1,2)"));
    const QStringList &lines = pool.last().lines;
    const qsizetype at = lines.indexOf(QStringLiteral("    Инфо по декомпозиции"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines[at + 1], QStringLiteral("    Critical path in Decomposition net->Edge(1,2) has length 5."));
}

TEST_F(CriticalPathTest, ASubNetworkWithTwoSourcesKeepsTheWeight)
{
    auto g = MakeNetwork(true, 2);
    AddWeightedEdges(*g, {{1, 2, 7}});
    // Points 1 and 3 both lack incoming edges, so the sub-network has no single source. The job
    // keeps its own weight 7, the main calculation goes on, and a line in the text tells of it.
    decompose(*g, 1, 2, 3, {{1, 2, 2}, {3, 2, 3}});
    const CriticalPathResult answer = run(*g, pool, marks);
    EXPECT_EQ(answer.length, 7.0);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, *g), 7.0);
    EXPECT_TRUE(pool.last().lines.contains(
        QStringLiteral("    Не существует критического пути in decomposition of the net->Edge(1,2).")));
}

TEST_F(CriticalPathTest, ANestedDecompositionIsReportedFirst)
{
    auto g = MakeNetwork(true, 2);
    AddWeightedEdges(*g, {{1, 2, 1}});
    // The inner length has to be known first: 4 replaces the weight 1 of (1,3), the sub-network
    // then takes 4 + 3 = 7, and that replaces the weight of the outer job. The texts appear in the
    // same order.
    GrafWithPtr &sub = decompose(*g, 1, 2, 3, {{1, 3, 1}, {3, 2, 3}});
    decompose(sub, 1, 3, 2, {{1, 2, 4}});
    EXPECT_EQ(run(*g, pool, marks).length, 7.0);
    const QStringList &lines = pool.last().lines;
    const qsizetype at = lines.indexOf(QStringLiteral("    Инфо по декомпозиции"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at + 1, 2),
              QStringList({QStringLiteral("    Critical path in Decomposition net->Edge(1,2)->Edge(1,3) has length 4."),
                           QStringLiteral("    Critical path in Decomposition net->Edge(1,2) has length 7.")}));
}

// ---- cycles and the networks that used to hang ----

TEST_F(CriticalPathTest, TheCycleArrayRunsBackFromTheClosingPoint)
{
    auto g = MakeNetwork(true, 4);
    AddEdges(*g, {{1, 2}, {2, 3}, {3, 2}, {3, 4}});
    ASSERT_TRUE(FindSourceAndSink(*g).found);
    CycleArray cycle{};
    ASSERT_TRUE(FindCycleFromSource(*g, cycle));
    // Entries start at index 1 with the point whose edge closes the cycle, here 3 with its edge
    // back to 2, and go back along the path to the point that edge leads to. A 0 ends the list.
    // CycleEdges turns it round, so the edges come out in their own direction.
    EXPECT_EQ(cycle[1], 3);
    EXPECT_EQ(cycle[2], 2);
    EXPECT_EQ(cycle[3], 0);
    EXPECT_EQ(CycleEdges(cycle), (std::vector<std::pair<int, int>>{{2, 3}, {3, 2}}));
}

TEST_F(CriticalPathTest, ACycleApartFromTheSourceIsRefusedBeforeAnyWindow)
{
    auto g = MakeNetwork(true, 4);
    AddEdges(*g, {{1, 4}, {2, 4}, {2, 3}, {3, 2}});
    ASSERT_TRUE(FindSourceAndSink(*g).found);
    CycleArray cycle{};
    // Point 1 leads only to 4, so the search from the source cannot see the cycle 2 <-> 3 and a
    // separate check has to. CalcCriticalPath refuses such a network by itself as well, before it
    // asks the pool for a sink.
    EXPECT_FALSE(FindCycleFromSource(*g, cycle));
    EXPECT_EQ(CriticalPathRefusal(*g), kCycleApartText);
    EXPECT_FALSE(CalcCriticalPath(*g, marks, QString(), pool.factory(), options()).value.completed);
    EXPECT_TRUE(pool.sinks.empty());
}

TEST_F(CriticalPathTest, InexactSumsStillEndTheBackWalk)
{
    auto g = MakeNetwork(true, 4);
    // In doubles 0.1 + 0.2 is 0.30000000000000004, but adding 0.3 and taking it off again gives
    // 0.3000000000000001. Forward and backward sums at point 3 thus differ in the last digits, and
    // a back walk that asked for exact equality would not get past it.
    AddWeightedEdges(*g, {{1, 2, 0.1}, {2, 3, 0.2}, {3, 4, 0.3}});
    const CriticalPathResult answer = run(*g, pool, marks);
    EXPECT_EQ(answer.times.path, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(pool.last().lines.contains(QStringLiteral("    Критический путь из 1 в 4 имеет длину : 0.6")));
}

TEST_F(CriticalPathTest, LayeredNetworksAreSearchedOncePerPoint)
{
    // Source 1, then 60 points in layers of two (both points of a layer joined to both of the next),
    // then sink 62: 2^30 source-to-sink paths.
    auto g = MakeNetwork(true, 62);
    AddWeightedEdges(*g, {{1, 2, 1}, {1, 3, 1}, {60, 62, 1}, {61, 62, 1}});
    // Layer k holds points 2 + 2k and 3 + 2k, so the last join leads from layer 28 to points 60
    // and 61. A path has one edge into the first layer, 29 between layers and one to the sink: 31
    // edges of length 1 and 32 points.
    for (int layer = 0; layer + 1 < 30; ++layer)
        for (int a = 0; a < 2; ++a)
            for (int b = 0; b < 2; ++b)
                AddWeightedEdges(*g, {{2 + 2 * layer + a, 4 + 2 * layer + b, 1.0}});
    const CriticalPathResult answer = run(*g, pool, marks);
    EXPECT_EQ(answer.length, 31.0);
    EXPECT_EQ(answer.times.path.size(), 32u);
}

// ---- the Gantt data ----

std::unique_ptr<GrafWithPtr> namedFourJobs()
{
    auto g = fourJobs();
    SetEdgeName(1, 2, QStringLiteral("A"), *g);
    SetEdgeName(1, 3, QStringLiteral("B"), *g);
    SetEdgeName(2, 4, QStringLiteral("C"), *g);
    SetEdgeName(3, 4, QStringLiteral("D"), *g);
    return g;
}

TEST_F(CriticalPathTest, GanttBarsRunByStartDescendingWithTheirReserves)
{
    auto g = namedFourJobs();
    const CriticalPathResult answer = run(*g, pool, marks);
    ASSERT_TRUE(answer.gantt);
    const GanttData &data = *answer.gantt;
    EXPECT_EQ(data.unitName, QStringLiteral("День"));
    EXPECT_EQ(data.startDate, kStart);
    // Bars are placed on Julian day numbers, so the times of a job are offsets from the day the
    // project starts.
    const double day = static_cast<double>(kStart.toJulianDay());
    struct Expected {
        const char *label;
        double start, end;
        int row;
        bool critical;
        double reserve;
    };
    // Bars come by start, latest first: 3, 2, 0, 0. The row is the job's place in the job table,
    // where (1,3) stands before (1,2), so B has row 0 and A row 1. D is drawn at its early start
    // 2, although its reserve of 4 would let it begin at 6.
    const std::vector<Expected> expected = {
        {"C", 3, 7, 2, true, 0}, {"D", 2, 3, 3, false, 4}, {"B", 0, 2, 0, false, 4}, {"A", 0, 3, 1, true, 0}};
    ASSERT_EQ(data.jobs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data.jobs[i].label, QString::fromLatin1(expected[i].label));
        EXPECT_EQ(data.jobs[i].start, day + expected[i].start);
        EXPECT_EQ(data.jobs[i].end, day + expected[i].end);
        EXPECT_EQ(data.jobs[i].row, expected[i].row);
        EXPECT_EQ(data.jobs[i].critical, expected[i].critical);
        EXPECT_EQ(data.jobs[i].reserve, expected[i].reserve);
    }
}

TEST_F(CriticalPathTest, WeeksScaleTheChartButNotTheTables)
{
    auto days = namedFourJobs();
    const CriticalPathResult inDays = run(*days, pool, marks);
    auto weeks = namedFourJobs();
    const CriticalPathResult inWeeks = run(*weeks, pool, marks, options(1));
    ASSERT_TRUE(inWeeks.gantt);
    const double day = static_cast<double>(kStart.toJulianDay());
    EXPECT_EQ(inWeeks.gantt->unitName, QStringLiteral("Неделя"));
    EXPECT_EQ(inWeeks.gantt->jobs[0].start, day + 21);
    EXPECT_EQ(inWeeks.gantt->jobs[0].end, day + 49);
    // The pool keeps one sink per run in the order of the runs: index 0 is the run in days, index
    // 1 the run in weeks. The line with the unit is the one line allowed to differ.
    QStringList dayLines = pool.sinks[0]->lines, weekLines = pool.sinks[1]->lines;
    ASSERT_EQ(dayLines.size(), weekLines.size());
    for (qsizetype i = 0; i < dayLines.size(); ++i) {
        if (!dayLines[i].startsWith(QStringLiteral("    Ед.изм."))) {
            EXPECT_EQ(dayLines[i], weekLines[i]);
        }
    }
    EXPECT_TRUE(weekLines.contains(QStringLiteral("    Ед.изм. : Неделя")));
    EXPECT_FALSE(run(*namedFourJobs(), pool, marks, options(0, false)).gantt);
}

TEST_F(CriticalPathTest, AZeroLengthJobIsListedButGetsNoBar)
{
    auto g = MakeNetwork(true, 3);
    // Job (1,2) starts and ends at 0, so its bar would have no width; the chart keeps only (2,3).
    AddWeightedEdges(*g, {{1, 2, 0}, {2, 3, 2}});
    const CriticalPathResult answer = run(*g, pool, marks);
    ASSERT_TRUE(answer.gantt);
    ASSERT_EQ(answer.gantt->jobs.size(), 1u);
    EXPECT_EQ(answer.gantt->jobs[0].end - answer.gantt->jobs[0].start, 2.0);
    EXPECT_TRUE(pool.last().lines.contains(
        QStringLiteral("               No Name (1,2)           0           0           0           0")));
}

// The sink need not be the highest-numbered point: here the highest lies on the path before it.
TEST_F(CriticalPathTest, TheSinkIsFoundWhereverItIsNumbered)
{
    struct Case {
        int points;
        std::vector<WeightedEdge> edges;
        int sink;
        QString pathLine;
        double length;
        std::vector<double> early, late;
    };
    // early and late are indexed by point number, so their first entry is a filler. In the second
    // case point 5 is reached directly at 2 but by way of 4 at 1 + 2 = 3; the later time counts,
    // and 3 + 7 = 10 puts 4 on the path. Point 3 has early time 4 and late time 10 - 1 = 9.
    const std::vector<Case> cases = {
        {4, {{1, 4, 5}, {4, 3, 5}, {1, 2, 1}, {2, 3, 1}}, 3, QStringLiteral("      1,   4,   3."), 10,
         {0, 0, 1, 10, 5}, {0, 0, 9, 10, 5}},
        {5, {{1, 5, 2}, {5, 2, 7}, {1, 3, 4}, {3, 2, 1}, {1, 4, 1}, {4, 5, 2}}, 2,
         QStringLiteral("      1,   4,   5,   2."), 10, {0, 0, 10, 4, 1, 3}, {0, 0, 10, 9, 1, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pathLine.toStdString());
        auto g = MakeNetwork(true, c.points);
        for (const WeightedEdge &e : c.edges)
            AddWeightedEdges(*g, {e});
        SinkPool runs;
        TResultMarks shown;
        const CriticalPathResult answer = run(*g, runs, shown);
        ASSERT_TRUE(answer.completed);
        EXPECT_EQ(g->sink, c.sink);
        EXPECT_EQ(answer.length, c.length);
        const QString route = QStringLiteral("1 в ") + QString::number(c.sink);
        EXPECT_TRUE(runs.last().lines.contains(QStringLiteral("    Критический путь из ") + route
                                               + QStringLiteral(" имеет длину : ") + QString::number(c.length)));
        EXPECT_TRUE(runs.last().lines.contains(c.pathLine));
        for (int v = 1; v <= c.points; ++v) {
            EXPECT_EQ(answer.times.early[v], c.early[size_t(v)]) << v;
            EXPECT_EQ(answer.times.late[v], c.late[size_t(v)]) << v;
        }
    }
}

// ---- oracles ----

// The cycle search as first written: every simple path from the source, a point leaving the path
// when the search backs out of it; the first edge back onto the path closes the cycle. `reentries`
// counts the points entered again after the search backed out of them: the points today's search
// does not enter twice.
bool enumerateSimplePaths(const GrafWithPtr &g, int v, std::vector<int> &path, std::vector<bool> &onPath,
                          std::vector<bool> &left, int &reentries, CycleArray &cycle)
{
    // Counts an entry into a point that was left before. The marks in left are never taken back,
    // unlike those in onPath.
    reentries += left[size_t(v)] ? 1 : 0;
    path.push_back(v);
    onPath[size_t(v)] = true;
    for (const sp &node : g.lists[v]) {
        const int t = node.target;
        if (onPath[size_t(t)]) {
            // Walks back from v to t. For the path 1, 2, 3 and an edge 3 -> 2 it writes 3 and 2 at
            // indexes 1 and 2; an edge from v to itself writes v alone. No end mark is written, so
            // cycle has to come in filled with zeros.
            int k = 1;
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                cycle[size_t(k++)] = static_cast<quint16>(*it);
                if (*it == t)
                    break;
            }
            return true;
        }
        if (enumerateSimplePaths(g, t, path, onPath, left, reentries, cycle))
            return true;
    }
    // Taking v off the path lets other paths go through it again, so the work can grow
    // exponentially and this search suits only small networks.
    path.pop_back();
    onPath[size_t(v)] = false;
    left[size_t(v)] = true;
    return false;
}

// Today's search against the first one on `g` from point 1; the points entered again by the first.
int compareCycleSearches(GrafWithPtr &g)
{
    const int n = g.count();
    g.source = 1;
    CycleArray fast{}, reference{};
    std::vector<int> path;
    std::vector<bool> onPath(size_t(n + 1), false), left(size_t(n + 1), false);
    int reentries = 0;
    const bool expected = enumerateSimplePaths(g, 1, path, onPath, left, reentries, reference);
    EXPECT_EQ(FindCycleFromSource(g, fast), expected);
    // Whole arrays are compared: the entries behind the cycle must be 0, and all of them when
    // there is no cycle.
    EXPECT_EQ(fast, reference);
    return reentries;
}

// A node of `from`'s list repeated at its end (files never hold one; the search takes it as before).
void repeatNode(GrafWithPtr &g, int from, size_t index)
{
    g.lists[from].push_back(g.lists[from][index]);
}

TEST(CriticalPathOracle, TheCycleArrayEqualsTheSimplePathEnumeration)
{
    // Two points, their lists as written (node order kept, repeats and loops included): the smallest
    // networks where a point is reached again, by a repeated node.
    struct TwoPoints {
        std::vector<int> first;  // the targets of point 1's list
        std::vector<int> second; // those of point 2's
        bool cutFires;
    };
    // cutFires says whether a point is entered again. With {2, 2} and an empty second list the
    // search enters 2, leaves it and enters it once more. With {2, 2} and {1} the first entry
    // already closes a cycle through 1, so the repeat is not reached. With {2, 2, 1} the second
    // entry comes before the loop at 1 ends the search.
    const TwoPoints twoPoints[] = {
        {{}, {}, false},          {{2}, {}, false},        {{2, 2}, {}, true},   {{2, 2}, {1}, false},
        {{2, 2}, {2}, false},     {{2, 2, 1}, {}, true},   {{1, 2}, {}, false},  {{2}, {1}, false},
    };
    for (const TwoPoints &c : twoPoints) {
        SCOPED_TRACE(::testing::PrintToString(c.first) + " / " + ::testing::PrintToString(c.second));
        auto g = MakeNetwork(true, 2);
        for (const int point : {1, 2})
            for (const int target : point == 1 ? c.first : c.second) {
                sp node;
                node.target = quint8(target);
                g->lists[point].push_back(node);
            }
        EXPECT_EQ(compareCycleSearches(*g) > 0, c.cutFires);
    }

    std::mt19937 rng(146);
    int cutRounds = 0;
    for (int round = 0; round < 400; ++round) {
        const int n = 2 + int(rng() % 8);
        auto g = MakeNetwork(true, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                if (i != j && rng() % 4 == 0)
                    AddEdge(*g, i, j, TestOptions());
        // Now and then a repeated node.
        const int i = 1 + int(rng() % unsigned(n));
        // The list must be known to hold something before the remainder by its size is taken,
        // which would otherwise divide by zero.
        if (rng() % 4 == 0 && !g->lists[i].empty())
            repeatNode(*g, i, rng() % g->lists[i].size());
        SCOPED_TRACE(round);
        cutRounds += compareCycleSearches(*g) > 0 ? 1 : 0;
    }
    // More than a tenth of the 400 rounds must enter some point again, or the comparison would say
    // little about where the two searches differ. Another seed or edge density may need another
    // bound.
    EXPECT_GT(cutRounds, 40);
}

TEST(CriticalPathOracle, EventTimesAreTheLongestPathTimes)
{
    FixedClock clock;
    std::mt19937 rng(12);
    for (int round = 0; round < 150; ++round) {
        const int n = 2 + int(rng() % 11);
        auto g = MakeNetwork(true, n);
        // -1 stands for no edge, because 0 is a length that can be drawn. Whole lengths from 0 to
        // 9 keep the sums exact, so the times can be compared with EXPECT_EQ.
        RealMatrixTMP w(n, -1.0);
        auto join = [&](int i, int j) {
            const double d = double(rng() % 10);
            AddWeightedEdges(*g, {{i, j, d}});
            w(i, j) = d;
        };
        // Edges go only from a lower to a higher number, so there is no cycle and the times can be
        // computed in number order.
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (rng() % 3 == 0)
                    join(i, j);
        // Each later point without an incoming edge gets one from 1, which makes 1 the only
        // source. The loop after this one does the same for the sink with edges to n; it only adds
        // edges, so the first result still holds.
        for (int v = 2; v <= n; ++v) {
            bool in = false;
            for (int u = 1; u < v; ++u)
                in = in || w(u, v) >= 0;
            if (!in)
                join(1, v);
        }
        for (int v = 1; v < n; ++v) {
            bool out = false;
            for (int t = v + 1; t <= n; ++t)
                out = out || w(v, t) >= 0;
            if (!out)
                join(v, n);
        }
        std::vector<double> early(size_t(n + 1), 0.0), late(size_t(n + 1), 0.0);
        for (int v = 2; v <= n; ++v)
            for (int u = 1; u < v; ++u)
                if (w(u, v) >= 0)
                    early[size_t(v)] = std::max(early[size_t(v)], early[size_t(u)] + w(u, v));
        late[size_t(n)] = early[size_t(n)];
        for (int v = n - 1; v >= 1; --v) {
            // 1e300 stands in for infinity. Every point before n has an outgoing edge by now, so
            // the minimum replaces it.
            late[size_t(v)] = 1e300;
            for (int t = v + 1; t <= n; ++t)
                if (w(v, t) >= 0)
                    late[size_t(v)] = std::min(late[size_t(v)], late[size_t(t)] - w(v, t));
        }

        SinkPool pool;
        TResultMarks marks;
        const CriticalPathResult answer = run(*g, pool, marks);
        SCOPED_TRACE(round);
        ASSERT_TRUE(answer.completed);
        for (int v = 1; v <= n; ++v) {
            EXPECT_EQ(answer.times.early[v], early[size_t(v)]);
            EXPECT_EQ(answer.times.late[v], late[size_t(v)]);
        }
        const std::vector<int> &path = answer.times.path;
        ASSERT_GE(path.size(), 1u);
        EXPECT_EQ(path.front(), 1);
        EXPECT_EQ(path.back(), n);
        double length = 0.0;
        for (size_t k = 1; k < path.size(); ++k) {
            // Longest paths can tie, so the path is not compared with a fixed one: its jobs must
            // have reserve 0 and its lengths must add up to the project's length. A step along a
            // missing edge would add -1 and spoil the sum.
            length += w(path[k - 1], path[k]);
            EXPECT_EQ(GetEdgeValue(kEdgeFlow, path[k - 1], path[k], *g), 0.0);
        }
        EXPECT_EQ(length, early[size_t(n)]);
        for (int v = 1; v <= n; ++v)
            for (const sp &node : g->lists[v])
                EXPECT_GE(node.attr.flow, 0.0);
    }
}

} // namespace
} // namespace zelt::test
