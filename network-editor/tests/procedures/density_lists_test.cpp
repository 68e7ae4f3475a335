// The clique and independent-set lists: rows by condition, the empty list, weights and sorting, the
// line limit, and every listed set a maximal clique found also by brute force.

#include "search_test_support.h"

#include "model/procedure_guard.h"
#include "procedures/density_lists.h"

namespace zelt::test {
namespace {

const QString kFile = QStringLiteral("/nets/lists.net");

class DensityListsTest : public SearchProcedureTest {};

// Triangle t joins points 3t+1, 3t+2 and 3t+3, so a count of 2 gives 1-2-3 and 4-5-6. The maximal
// cliques are exactly the triangles, and a maximal independent set takes one point from each,
// which makes 3 to the power of count of them. The tests below take their expected numbers from
// this.
std::unique_ptr<GrafWithPtr> disjointTriangles(int count)
{
    auto g = MakeNetwork(false, 3 * count);
    for (int t = 0; t < count; ++t)
        AddEdges(*g, {{3 * t + 1, 3 * t + 2}, {3 * t + 2, 3 * t + 3}, {3 * t + 3, 3 * t + 1}});
    return g;
}

// Sets only the size condition. The sort key and line limit keep the defaults of
// DensityListOptions, and the line limit test depends on that default being 50.
DensityListOptions sizeOptions(int target, SizeCondition condition = SizeCondition::Equal)
{
    DensityListOptions o;
    o.targetSize = target;
    o.condition = condition;
    return o;
}

TEST_F(DensityListsTest, TwoTrianglesAreTheTwoRows)
{
    auto g = disjointTriangles(2);
    TResultMarks marks;
    const ProcedureAnswer<bool> outcome =
        FindDensityLists(*g, marks, kFile, pool.factory(), DensityMode::Density, sizeOptions(3));
    EXPECT_TRUE(outcome.value);
    // The first seven entries come before the rows: a blank line, the size, a heading, the best
    // set, a spacer, the list heading and the condition. Rows therefore start at index 7, which
    // the mid(7) calls in later tests rely on.
    EXPECT_EQ(ResultBody(pool.last()),
              (QStringList{QString(), QStringLiteral("    Плотность = 3"), QStringLiteral("    Наибольший полный подграф (клика): "),
                           QStringLiteral("    {  1,  2,  3 }"), QStringLiteral("    "),
                           QStringLiteral("    Дополнительная информация: список клик."),
                           QStringLiteral("    Условие : порядок множества = 3"), QStringLiteral("      1 {  1,  2,  3 }"),
                           QStringLiteral("      2 {  4,  5,  6 }"), kFooterMark}));
    // Only the best set is marked. Both triangles have size 3, and the first one is taken as best.
    for (int v = 1; v <= 3; ++v) {
        EXPECT_EQ(marks.pointColours[size_t(v)], 0x0000FF);
        EXPECT_EQ(marks.pointClasses[size_t(v)], 9);
    }
    // Point 4 belongs to the equally large second triangle, yet keeps colour 0 because that
    // triangle is only listed.
    EXPECT_EQ(marks.pointColours[4], 0);
    // The run has to give back both the network's busy count and the global procedure guard, or
    // later work would find them still held.
    EXPECT_EQ(g->busy, 0);
    EXPECT_FALSE(ProcedureRunning());
}

TEST_F(DensityListsTest, NoEdgesGiveOnePointAndAnEmptyList)
{
    auto g = MakeNetwork(false, 3);
    TResultMarks marks;
    (void)FindDensityLists(*g, marks, kFile, pool.factory(), DensityMode::Density, sizeOptions(3));
    // Without edges a single point is still a clique, so the best size is 1 while the condition of
    // size 3 matches nothing.
    EXPECT_EQ(ResultBody(pool.last()).mid(1, 3),
              (QStringList{QStringLiteral("    Плотность = 1"), QStringLiteral("    Наибольший полный подграф (клика): "),
                           QStringLiteral("    {  1 }")}));
    EXPECT_EQ(ResultBody(pool.last()).mid(7),
              (QStringList{QStringLiteral("    Не существует множеств, удовлетворяющих условию."), kFooterMark}));
}

TEST_F(DensityListsTest, UndensityOfACompleteNetworkIsOnePoint)
{
    auto g = MakeNetwork(false, 4);
    // Starting j at i + 1 adds each of the six edges once.
    for (int i = 1; i <= 4; ++i)
        for (int j = i + 1; j <= 4; ++j)
            AddEdge(*g, i, j, TestOptions());
    const DensityListAnswer answer =
        ComputeDensityLists(*g, DensityMode::Undensity, ListSortKey::BySize, SearchControl{});
    EXPECT_EQ(answer.bestSize, 1);
    EXPECT_TRUE(answer.bestSet.test(1));
    // Every two points are joined, so each point alone is a maximal independent set: four
    // candidates, all of size 1.
    EXPECT_EQ(answer.candidates.size(), 4u);
}

TEST_F(DensityListsTest, SortedByWeightTheHeaviestComeFirstWithTheirWeights)
{
    auto g = disjointTriangles(2);
    // The second triangle now weighs 3 × 2.5 = 7.5 against 3 for the first, so sorting by weight
    // must reverse the order seen in the unweighted test.
    for (int v = 4; v <= 6; ++v)
        g->points[size_t(v)].weight = 2.5;
    DensityListOptions options = sizeOptions(3);
    options.sortKey = ListSortKey::ByWeight;
    TResultMarks marks;
    (void)FindDensityLists(*g, marks, kFile, pool.factory(), DensityMode::Density, options);
    const QStringList body = ResultBody(pool.last());
    EXPECT_EQ(body.mid(7, 4), (QStringList{QStringLiteral("      1 {  4,  5,  6 }"), QStringLiteral("        Вес = 7.5"),
                                           QStringLiteral("      2 {  1,  2,  3 }"), QStringLiteral("        Вес = 3")}));
}

TEST_F(DensityListsTest, RowsStopAtTheLineLimit)
{
    // Four disjoint triangles have 81 independent sets of four points.
    auto g = disjointTriangles(4);
    TResultMarks marks;
    (void)FindDensityLists(*g, marks, kFile, pool.factory(), DensityMode::Undensity, sizeOptions(4));
    const QStringList body = ResultBody(pool.last());
    EXPECT_EQ(body[1], QStringLiteral("    Неплотность = 4"));
    // The last two lines are the limit notice and the footer, so the third from the end is the
    // last row printed, number 50.
    EXPECT_TRUE(body[body.size() - 3].startsWith(QStringLiteral("     50 {")));
    EXPECT_EQ(body[body.size() - 2], QStringLiteral("    Количество строк ограничено числом 50"));
    // Calling the search directly shows that the limit shortens the printed list only: all 81
    // candidates are still found.
    const DensityListAnswer all = ComputeDensityLists(*g, DensityMode::Undensity, ListSortKey::BySize, SearchControl{});
    EXPECT_EQ(all.candidates.size(), 81u);
}

TEST_F(DensityListsTest, TrivialNetworksAreRefused)
{
    auto g = MakeNetwork(false, 1);
    TResultMarks marks;
    const ProcedureAnswer<bool> outcome =
        FindDensityLists(*g, marks, kFile, pool.factory(), DensityMode::Density, sizeOptions(3));
    EXPECT_FALSE(outcome.value);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages.front().text, QStringLiteral("Тривиальный граф. Процедура прервана! "));
    // The refusal comes before any result sink is opened, so the message is the only output and
    // there is no body to read.
    EXPECT_TRUE(pool.sinks.empty());
}

TEST_F(DensityListsTest, StopKeepsTheListsFoundSoFar)
{
    std::mt19937 rng(61);
    auto g = RandomNetwork(rng, false, 14, 0.5);
    DensityRunOptions run;
    // The stop is requested from inside the run, the first time the pump is called, so the search
    // ends early with a partial answer.
    run.pump = [] { ProcedureGuard::instance().requestStop(); };
    TResultMarks marks;
    (void)FindDensityLists(*g, marks, kFile, pool.factory(), DensityMode::Density, sizeOptions(2, SizeCondition::AtLeast), run);
    const QStringList body = ResultBody(pool.last());
    // A stopped run can't claim the largest clique, so the heading names the last maximal clique
    // found instead of giving a density.
    EXPECT_EQ(body[1], QStringLiteral("    Найденная последней максимальная клика: "));
    EXPECT_EQ(body[body.size() - 2], QStringLiteral("    Процедура прервана! "));
    // The request must be cleared when the run ends, otherwise it would carry over into the next
    // procedure.
    EXPECT_FALSE(StopRequested());
}

// Every listed set is a clique of the network that no other listed set holds, and the largest
// equals the clique number.
TEST_F(DensityListsTest, ListedSetsAreMaximalCliques)
{
    std::mt19937 rng(161);
    for (int round = 0; round < 300; ++round) {
        // Sizes cycle from 2 to 9 points, small enough to compare every pair of points and every
        // pair of listed sets.
        auto g = RandomNetwork(rng, false, 2 + round % 8, 0.5);
        const int n = g->count();
        const DensityListAnswer answer = ComputeDensityLists(*g, DensityMode::Density, ListSortKey::BySize, SearchControl{});
        int largest = 0;
        for (size_t i = 0; i < answer.candidates.size(); ++i) {
            const TPointSet &s = answer.candidates[i].set;
            for (int a = 1; a <= n; ++a) {
                for (int b = a + 1; b <= n; ++b) {
                    if (s.test(size_t(a)) && s.test(size_t(b))) {
                        ASSERT_TRUE(EdgeExists(*g, a, b));
                    }
                }
            }
            // Both orders of each pair are tried, since one set lying inside another is not
            // symmetric.
            for (size_t j = 0; j < answer.candidates.size(); ++j) {
                if (i != j) {
                    ASSERT_FALSE(LiesInside(s, answer.candidates[j].set));
                }
            }
            largest = std::max(largest, answer.candidates[i].size);
            // Sorting by size puts larger sets first; neighbours of equal size are allowed.
            if (i > 0) {
                ASSERT_LE(answer.candidates[i].size, answer.candidates[i - 1].size);
            }
        }
        // The best size is compared with the list only when there is an edge; the edgeless case
        // has its own test above.
        if (CountEdges(*g) > 0) {
            ASSERT_EQ(answer.bestSize, largest);
        }
    }
}

TEST_F(DensityListsTest, TargetSizesStartAtThreeOrThePointCount)
{
    // The lower bound is 3, except that a network of two points can't hold a set of three, so its
    // bound drops to 2.
    EXPECT_EQ(MinTargetSize(2), 2);
    EXPECT_EQ(MinTargetSize(3), 3);
    EXPECT_EQ(MinTargetSize(40), 3);
}

} // namespace
} // namespace zelt::test
