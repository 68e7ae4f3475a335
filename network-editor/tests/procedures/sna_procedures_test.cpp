// Hierarchy ranking and small-world properties: their texts, the weights they store, the colours and
// the refusals.

#include "search_test_support.h"

#include "procedures/hierarchy_ranking.h"
#include "procedures/small_world.h"

namespace zelt::test {
namespace {

// Runs a hierarchy ranking and a small-world calculation on tiny hand-built networks whose answers
// can be worked out on paper. A run takes the network, a marks object and the pool's window
// factory; the tests then read the text from the pool's last window, the colours from the marks,
// and the stored values from the point weights of the network itself. The value-only calls are
// checked apart from the full runs, which separates a wrong number from a wrong text. Expected
// texts are compared whole, padding included, so any change of layout shows up here.
const QString kFile = QStringLiteral("/nets/sna.net");
constexpr Colour kLime = 0x00FF00;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kSilver = 0xC0C0C0;

class SnaProceduresTest : public SearchProcedureTest {};

// A single arc never settles: the run gives up at iteration 501, one past the limit of 500, yet
// still answers true and writes its result. The limit is reported as a message beside that result,
// not as a refusal.
TEST_F(SnaProceduresTest, OneArcSwingsUntilTheLimitAndKeepsItsInitialRanks)
{
    auto g = MakeNetwork(true, 2);
    g->points[1].name = QStringLiteral("A");
    g->points[2].name = QStringLiteral("B");
    AddEdge(*g, 1, 2, TestOptions());
    TResultMarks marks;
    const ProcedureAnswer<bool> outcome = RankHierarchyBBS(*g, marks, kFile, pool.factory(), HierarchyOptions{});
    EXPECT_TRUE(outcome.value);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages.front().text, QStringLiteral("Количество итераций превысило 500\r\nПроцедура остановлена."));
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    ") + kHierarchyTitle);
    EXPECT_EQ(ResultBody(pool.last()),
              (QStringList{QStringLiteral("    Число итераций = 501"), QStringLiteral("    Точность =  0.1"), QString(),
                           QStringLiteral("    Начальные ранги вершин:"), QStringLiteral("    A (1)  1.2533    "),
                           QStringLiteral("    B (2) -1.2533   "), QString(), QStringLiteral("    Финальные ранги вершин:"),
                           QStringLiteral("    A (1)  1.2533    "), QStringLiteral("    B (2) -1.2533   "), kFooterMark}));
    // The window rounds to four decimals while the points keep the unrounded rank, hence the
    // tolerance here instead of the printed 1.2533.
    EXPECT_NEAR(g->points[1].weight, 1.253315, 1e-6);
    EXPECT_NEAR(g->points[2].weight, -1.253315, 1e-6);
    EXPECT_EQ(g->header.modified, 1);
    // The tail of the arc ranks higher and takes the top colour; its head takes the bottom one.
    EXPECT_EQ(Colour(marks.pointColours[1]), kLime);
    EXPECT_EQ(Colour(marks.pointColours[2]), kRed);
}

TEST_F(SnaProceduresTest, IsolatedPointsRankZeroAndEqualValuesTakeTheTopColour)
{
    // Points 1 and 2 point at each other with equal weight, so neither outranks the other, and
    // points 3 and 4 have no arcs. The ranks must be exactly 0.0, and this case settles within the
    // limit.
    auto g = MakeNetwork(true, 4);
    AddWeightedEdges(*g, {{1, 2, 1.0}, {2, 1, 1.0}});
    const HierarchyRanks ranks = CalcHierarchyRanks(*g, 500, 3);
    EXPECT_FALSE(ranks.exceeded);
    for (int v = 1; v <= 4; ++v)
        EXPECT_EQ(ranks.values[size_t(v)], 0.0);
    TResultMarks marks;
    HierarchyOptions options;
    options.accuracyLevel = 3;
    (void)RankHierarchyBBS(*g, marks, kFile, pool.factory(), options);
    EXPECT_EQ(ResultBody(pool.last())[1], QStringLiteral("    Точность =  0.001"));
    // With the highest and lowest rank equal there is no scale to place a point on, and the tie
    // goes to the top colour, not the bottom or middle one.
    for (int v = 1; v <= 4; ++v)
        EXPECT_EQ(Colour(marks.pointColours[size_t(v)]), kLime);
}

TEST_F(SnaProceduresTest, AccuracyLevelsAndTheirTexts)
{
    // Levels 1 and 5 give one and five decimals. The values 9 and 0 lie outside the levels and
    // fall back to 0.01 instead of failing, in both the text and the number.
    EXPECT_EQ(HierarchyAccuracyText(1), QStringLiteral("0.1"));
    EXPECT_EQ(HierarchyAccuracyText(5), QStringLiteral("0.00001"));
    EXPECT_EQ(HierarchyAccuracyText(9), QStringLiteral("0.01"));
    EXPECT_DOUBLE_EQ(HierarchyAccuracy(0), 0.01);
}

TEST_F(SnaProceduresTest, AChainRanksItsTopAndBottom)
{
    // The extra arc from 1 to 3 agrees with the chain's direction, so the order is strict: 1 above
    // 2 above 3. The middle point shows the third colour, which a two-point network cannot reach.
    auto g = MakeNetwork(true, 3);
    AddEdges(*g, {{1, 2}, {2, 3}, {1, 3}});
    TResultMarks marks;
    (void)RankHierarchyBBS(*g, marks, kFile, pool.factory(), HierarchyOptions{});
    EXPECT_GT(g->points[1].weight, g->points[2].weight);
    EXPECT_GT(g->points[2].weight, g->points[3].weight);
    EXPECT_EQ(Colour(marks.pointColours[1]), kLime);
    EXPECT_EQ(Colour(marks.pointColours[2]), kSilver);
    EXPECT_EQ(Colour(marks.pointColours[3]), kRed);
}

TEST_F(SnaProceduresTest, SmallWorldRefusalsInOrder)
{
    // This network has no edges, so it is also disconnected; getting the text about direction
    // proves that direction is checked before connectedness.
    auto directed = MakeNetwork(true, 4);
    EXPECT_EQ(SmallWorldRefusal(*directed), QStringLiteral("Только для неориентированных графов!"));
    auto two = MakeNetwork(false, 4);
    AddEdges(*two, {{1, 2}, {3, 4}});
    EXPECT_EQ(SmallWorldRefusal(*two), QStringLiteral("Только для связных графов!"));
    // Two joined points pass the checks for direction and connectedness, so only the size is left
    // to refuse them.
    auto pair = MakeNetwork(false, 2);
    AddEdge(*pair, 1, 2, TestOptions());
    EXPECT_EQ(SmallWorldRefusal(*pair), QStringLiteral("Тривиальный граф."));
    TResultMarks marks;
    const ProcedureAnswer<bool> outcome = CalcSmallWorldProperties(*pair, marks, kFile, pool.factory(), SmallWorldOptions{});
    EXPECT_FALSE(outcome.value);
    // A refused run must answer false before it asks the factory for a window.
    EXPECT_TRUE(pool.sinks.empty());
}

TEST_F(SnaProceduresTest, TriangleIsAllCentral)
{
    auto g = MakeNetwork(false, 3);
    AddEdges(*g, {{1, 2}, {2, 3}, {3, 1}});
    // Any two points are adjacent, so each mean distance is 1 and each clustering is 1, exactly
    // and without rounding.
    const SmallWorldValues values = CalcSmallWorldValues(*g);
    for (int v = 1; v <= 3; ++v) {
        EXPECT_EQ(values.clustering[size_t(v)], 1.0);
        EXPECT_EQ(values.meanDistance[size_t(v)], 1.0);
    }
    TResultMarks marks;
    // All three points tie under each measure, so the top colour is expected whichever way a
    // measure is ordered. The marks are reused between runs.
    for (const SmallWorldMeasure measure : {SmallWorldMeasure::MeanDistance, SmallWorldMeasure::Clustering,
                                            SmallWorldMeasure::Degree}) {
        SmallWorldOptions options;
        options.measure = measure;
        (void)CalcSmallWorldProperties(*g, marks, kFile, pool.factory(), options);
        for (int v = 1; v <= 3; ++v)
            EXPECT_EQ(Colour(marks.pointColours[size_t(v)]), kLime);
    }
}

TEST_F(SnaProceduresTest, PathOfThreeWithTwoDecimals)
{
    // P1 lies at distances 1 and 2 from the others, giving 1.5; P2 gives 1. The clustering of P2
    // is 2/3, its two lines over the three pairs formed by P2 and its neighbours, so the point
    // itself counts. The means are (1 + 0.67 + 1) / 3 = 0.89 and (1.5 + 1 + 1.5) / 3 = 1.33.
    auto g = MakeNetwork(false, 3);
    AddEdges(*g, {{1, 2}, {2, 3}});
    for (int v = 1; v <= 3; ++v)
        g->points[size_t(v)].name = QStringLiteral("P") + QString::number(v);
    TResultMarks marks;
    const ProcedureAnswer<bool> outcome = CalcSmallWorldProperties(*g, marks, kFile, pool.factory(), SmallWorldOptions{});
    EXPECT_TRUE(outcome.value);
    EXPECT_EQ(pool.last().lines[1], QStringLiteral("    Структурные свойства Small-World графа"));
    const QStringList body = ResultBody(pool.last());
    // P1 and P3 tie in every column, and the extremes name P1: on a tie the lower-numbered point
    // is reported.
    const QStringList expected{
        QStringLiteral("    Коэффициент кластеризации C(p) и средняя длина пути L(p)"),
        QStringLiteral("        Вершина      Степень    Коэф. Класт.    Средняя длина пути          "),
        QStringLiteral("        P1 (1)             1    1               1.5                         "),
        QStringLiteral("        P2 (2)             2    0.67            1                           "),
        QStringLiteral("        P3 (3)             1    1               1.5                         "),
        QString(),
        QStringLiteral("    Средн. коэф. клстеризации    C = 0.89"),
        QStringLiteral("    Средняя длина пути           L = 1.33"),
        QString(),
        QStringLiteral("    Макс. средних длин путей       = 1.5             Вершина: P1 (1)"),
        QStringLiteral("    Мин.  средняя длин путей       = 1               Вершина: P2 (2)"),
        QString(),
        QStringLiteral("    Макс. коэф. кластеризации      = 1               Вершина: P1 (1)"),
        QStringLiteral("    Мин.  коэф. кластеризации      = 0.67            Вершина: P2 (2)"),
        QString(),
        QStringLiteral("    Макс. Степень                  = 2               Вершина: P2 (2)"),
        QStringLiteral("    Мин.  Степень                  = 1               Вершина: P1 (1)"),
        kFooterMark};
    EXPECT_EQ(body, expected);
    // Under the default measure, mean distance, the smallest value is the most central, so P2 with
    // 1 is lime and the ends with 1.5 are red.
    EXPECT_EQ(Colour(marks.pointColours[2]), kLime);
    EXPECT_EQ(Colour(marks.pointColours[1]), kRed);
    EXPECT_EQ(Colour(marks.pointColours[3]), kRed);
    EXPECT_EQ(g->points[1].weight, 1.5);
    EXPECT_EQ(g->points[2].weight, 1.0);
    EXPECT_EQ(g->header.modified, 1);
}

TEST_F(SnaProceduresTest, HiddenResultStillColoursAndStoresDegrees)
{
    auto g = MakeNetwork(false, 4);
    AddEdges(*g, {{1, 2}, {1, 3}, {1, 4}});
    SmallWorldOptions options;
    options.hideResult = true;
    // Degree is ordered the other way from distance: the largest value, the star's centre with 3,
    // takes lime and the leaves with 1 take red.
    options.measure = SmallWorldMeasure::Degree;
    TResultMarks marks;
    const ProcedureAnswer<bool> outcome = CalcSmallWorldProperties(*g, marks, kFile, pool.factory(), options);
    EXPECT_TRUE(outcome.value);
    // Hiding the result suppresses only the window; the weights and colours below must still be
    // written.
    EXPECT_TRUE(pool.sinks.empty());
    EXPECT_EQ(g->points[1].weight, 3.0);
    EXPECT_EQ(g->points[4].weight, 1.0);
    EXPECT_EQ(Colour(marks.pointColours[1]), kLime);
    EXPECT_EQ(Colour(marks.pointColours[2]), kRed);
}

TEST_F(SnaProceduresTest, WithoutAssigningTheWeightsStayAndTheNetworkIsNotModified)
{
    auto g = MakeNetwork(false, 3);
    AddEdges(*g, {{1, 2}, {2, 3}});
    SmallWorldOptions options;
    options.assignWeights = false;
    // Cleared just before the run, so that a 0 afterwards speaks for the run and not for the
    // building of the network.
    g->header.modified = 0;
    TResultMarks marks;
    (void)CalcSmallWorldProperties(*g, marks, kFile, pool.factory(), options);
    // Point 1 is the telling one: its mean distance is 1.5, so a stored result would show. Point 2
    // would get 1 either way.
    EXPECT_EQ(g->points[1].weight, 1.0);
    EXPECT_EQ(g->header.modified, 0);
}

} // namespace
} // namespace zelt::test
