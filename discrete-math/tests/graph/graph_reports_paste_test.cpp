/*
 * Checks that text turns into graphs and graphs into text by the same rules. Pastes run on small
 * graphs and are judged by the returned code, 0 for success, and by what the graph holds
 * afterwards. The description report is pasted back and compared with its source, which ties the
 * two halves together. Numbering from 0 or 1 is an option of the graph, so it has to match on both
 * sides of such a round trip.
 */
#include <QStringList>

#include <gtest/gtest.h>

#include "graph/graph_builders.h"
#include "graph/graph_paste.h"
#include "graph/graph_reports.h"

using namespace kest;

namespace {

const TRealPoint Half{10, 10};
const QString CrLf = QStringLiteral("\r\n");

// Numbers are written without trailing zeros, so 0 and 1 come out as "0" and "1", and the expected
// reports can be spelled out as literals.
TCoordinateFormat plainFormat()
{
    TCoordinateFormat f;
    f.formatNumber = [](long double v) { return QString::number(static_cast<double>(v)); };
    return f;
}

// The numbering option is set before the paste because the edge ends are read by it. The check is
// an EXPECT, as an ASSERT cannot be used in a function that returns a value.
GraphModel pasted(const QString &text, int expected = 0, bool fromZero = true)
{
    GraphModel g;
    g.options.numberFromZero = fromZero;
    EXPECT_EQ(PasteGraph(g, text, Half), expected) << text.toStdString();
    return g;
}

GraphModel weightedTriangle()
{
    // Reads as 3 vertices at (0,0), (1,0), (0,1), then 3 edges 0-1, 0-2, 1-2, then 3 weights 1, 0,
    // 2 in edge order. There is no direction block.
    GraphModel g = pasted(QStringLiteral("3 0 0 1 0 0 1 3 0 1 0 2 1 2 3 1 0 2"));
    return g;
}

}  // namespace

// The blocks are vertices, edges, weights and directions, each led by its count, and the later
// ones may be left out. Words between the numbers are skipped.
TEST(GraphPaste, ExamplesOfTheCoordinatesPaste)
{
    GraphModel g = pasted(QStringLiteral("3 0 0 1 0 0 1 3 0 1 1 2 2 0"));
    EXPECT_EQ(g.vertexCount, 3);
    EXPECT_EQ(g.CountEdges(), 3);
    EXPECT_EQ(g.coordinates[1].x, 1);
    EXPECT_FALSE(g.options.showEdgeWeights);
    GraphModel one = pasted(QStringLiteral("3 0 0 1 0 0 1 3 1 2 2 3 3 1"), 0, false);
    EXPECT_TRUE(one.edges == g.edges);

    // The tail "3 5 0 7 1 1" is three weights 5, 0, 7 and then one direction, 1, for the first
    // edge. A weight block turns the weights on and a direction block makes the graph directed.
    GraphModel w = pasted(QStringLiteral("вершины: 3 0 0 1 0 0 1 ребра: 3 0 1 1 2 2 0 3 5 0 7 1 1"));
    EXPECT_EQ(w.GetEdge(0, 1), 5);
    EXPECT_EQ(w.GetEdge(1, 2), 0);
    EXPECT_EQ(w.GetEdge(2, 0), 7);
    EXPECT_TRUE(w.options.showEdgeWeights);
    EXPECT_TRUE(w.options.digraph);
    EXPECT_EQ(w.GetDirection(0, 1), 1);
}

TEST(GraphPaste, RefusalsInOrderLeaveTheGraph)
{
    struct Case {
        const char *text;
        int code;
    };
    // Each text breaks off or goes wrong at a different stage of the reading. In "2 0 0 1 1 1 0 1
    // 2 5 6" the one edge 0-1 is followed by two weights, more than there are edges.
    const Case cases[] = {
        {"-1 0 0", PasteCodeNegative},
        {"", PasteCodeNoData},
        {"0 1 2", PasteCodeNoData},
        {"2 0 0 1", PasteCodeVertexCount},                   // count 2 with four numbers in all
        {"2 0 0 1 1 -1", PasteCodeNegative},
        {"2 0 0 1 1 2 0 1 1", PasteCodeShort},              // short edge block
        {"2 0 0 1 1 1 0 2", PasteCodeBadData},              // end outside the vertex numbers
        {"2 0 0 1 1 1 0 1 2 5 6", PasteCodeBadData},        // k > m
        {"2 0 0 1 1 1 0 1 1 -5", PasteCodeBadData},         // negative weight
        {"2 0 0 1 1 1 0 1 1 40000", PasteCodeBadData},      // weight above 32767
        {"2 0 0 1 1 1 0 1 1 5 1 3", PasteCodeBadData},      // direction code 3
        {"2 0 0 1 1 1 0 1 1 5 1", PasteCodeShort},
        {"3 0 0 1 0 0 1 1 1 1", PasteCodeBadData},          // a loop
    };
    for (const Case &c : cases) {
        GraphModel g;
        // Starts from a filled graph, so a refused paste that had already cleared or changed
        // something would show in the comparison.
        MakeCircle(g, Half, 4, CircleCycle);
        const GraphModel before = g;
        EXPECT_EQ(PasteGraph(g, QString::fromUtf8(c.text), Half), c.code) << c.text;
        EXPECT_TRUE(g == before) << c.text;
    }
    // All 2 * 287 coordinates are supplied, so the refusal is about the number of vertices and not
    // about missing data.
    QString big = QStringLiteral("287");
    for (int i = 0; i < 2 * 287; ++i)
        big += QStringLiteral(" 1");
    GraphModel g;
    EXPECT_EQ(PasteGraph(g, big, Half), PasteCodeTooMany);
}

// Each limit the pastes check: the text at the limit is taken, the one past it is refused.
TEST(GraphPaste, EachLimitHoldsAtTheEdgeAndRefusesPastIt)
{
    // Points lie on a grid 17 wide, so no two coincide. The text stops after the coordinates,
    // which is accepted as a graph without edges.
    const auto vertices = [](int n) {
        QString text = QString::number(n);
        for (int i = 0; i < n; ++i)
            text += QStringLiteral(" %1 %2").arg(i % 17).arg(i / 17);
        return text;
    };
    const struct {
        const char *what;
        QString text;
        int code;
    } rows[] = {
        {"286 vertices", vertices(GraphWindowCapacity), 0},
        {"287 vertices", vertices(GraphWindowCapacity + 1), PasteCodeTooMany},
        {"weight 32767", QStringLiteral("2 0 0 1 1 1 0 1 1 32767"), 0},
        {"weight 32768", QStringLiteral("2 0 0 1 1 1 0 1 1 32768"), PasteCodeBadData},
        {"as many weights as edges", QStringLiteral("2 0 0 1 1 1 0 1 1 5"), 0},
        {"direction -1", QStringLiteral("2 0 0 1 1 1 0 1 1 5 1 -1"), 0},
        {"direction -2", QStringLiteral("2 0 0 1 1 1 0 1 1 5 1 -2"), PasteCodeBadData},
        {"direction 2", QStringLiteral("2 0 0 1 1 1 0 1 1 5 1 2"), 0},
        {"as many directions as edges, one more", QStringLiteral("2 0 0 1 1 1 0 1 1 5 2 1 1"), PasteCodeBadData},
    };
    for (const auto &r : rows) {
        GraphModel g;
        EXPECT_EQ(PasteGraph(g, r.text, Half), r.code) << r.what;
    }
    // Unlike the weights in PasteGraph, these may be negative, down to -MaxPastedWeight. Two
    // vertices form one pair, so a single number is a complete paste.
    for (const int weight : {MaxPastedWeight, MaxPastedWeight + 1, -MaxPastedWeight, -MaxPastedWeight - 1}) {
        GraphModel w;
        MakeCircle(w, Half, 2, CirclePoints);
        const int expected = std::abs(weight) <= MaxPastedWeight ? 0 : PasteCodeBadData;
        EXPECT_EQ(PasteEdgeWeights(w, QString::number(weight)), expected) << weight;
    }
}

TEST(GraphPaste, AdjacencyListsAndWeights)
{
    GraphModel g;
    MakeCircle(g, Half, 3, CirclePoints);
    // The first number of a group is a vertex and the rest are its neighbours. The groups name
    // 0-1, 0-2, 1-2 and 0-1 again; the repeat adds no edge, leaving 3.
    EXPECT_EQ(PasteAdjacencyLists(g, QStringLiteral("0 1 2; 1 2; 0 1")), 0);
    EXPECT_EQ(g.CountEdges(), 3);
    // The new lists replace the old edges. 0-1 is stored, then the group of 2 names the absent
    // vertex 7 and reading stops, so 1-2 is never reached.
    EXPECT_EQ(PasteAdjacencyLists(g, QStringLiteral("0 1; 2 7; 1 2;")), PasteCodeBadData);
    EXPECT_EQ(g.CountEdges(), 1);   // the group before the bad one stays

    GraphModel w;
    MakeCircle(w, Half, 4, CirclePoints);
    // Four vertices have 4 * 3 / 2 = 6 pairs, so five numbers fall short. The order is vertex 0
    // with 1, 2, 3, then 1 with 2, 3, then 2 with 3.
    EXPECT_EQ(PasteEdgeWeights(w, QStringLiteral("1 2 3 4 5")), PasteCodeShort);
    EXPECT_EQ(w.CountEdges(), 0);
    EXPECT_EQ(PasteEdgeWeights(w, QStringLiteral("1 2 3 4 5 6")), 0);
    EXPECT_EQ(w.GetEdge(1, 0), 1);
    EXPECT_EQ(w.GetEdge(2, 0), 2);
    EXPECT_EQ(w.GetEdge(3, 0), 3);
    EXPECT_EQ(w.GetEdge(2, 1), 4);
    EXPECT_EQ(w.GetEdge(3, 1), 5);
    EXPECT_EQ(w.GetEdge(3, 2), 6);
    EXPECT_TRUE(w.options.showEdgeWeights);

    // A deleted slot: the pairs are those of the present vertices.
    GraphModel d;
    MakeCircle(d, Half, 4, CirclePoints);
    d.DeleteVertex(1);
    EXPECT_EQ(PasteEdgeWeights(d, QStringLiteral("7 8 9")), 0);
    EXPECT_EQ(d.GetEdge(2, 0), 7);
    EXPECT_EQ(d.GetEdge(3, 0), 8);
    EXPECT_EQ(d.GetEdge(3, 2), 9);
    EXPECT_FALSE(d.IsAdjacent(1, 0));
    const GraphModel before = d;
    // The bad number comes second, yet the 7 before it is not stored: weights are taken all
    // together or not at all, unlike adjacency lists.
    EXPECT_EQ(PasteEdgeWeights(d, QStringLiteral("7 -40000 9")), PasteCodeBadData);
    EXPECT_TRUE(d == before);
}

// When a builder is absent or refuses, the paste returns a nonzero code and leaves a cycle of 5, 7
// or 9 vertices. A cycle has as many edges as vertices, which is what the counts check.
TEST(GraphPaste, BuildersFailToASmallCycle)
{
    GraphModel g;
    const BuilderJoins none{};
    EXPECT_EQ(PasteDegrees(g, QStringLiteral("3 3 3 3"), Half, none), 2);
    EXPECT_TRUE(g.vertexCount == 5 || g.vertexCount == 7 || g.vertexCount == 9);
    EXPECT_EQ(g.CountEdges(), g.vertexCount);
    BuilderJoins refusing{};
    // The builder's own code, 6, must reach the caller unchanged.
    refusing.buildFromLCF = [](GraphModel &, TRealPoint, const QString &) { return 6; };
    EXPECT_EQ(PasteLCF(g, QStringLiteral("[5,-5]^4"), Half, refusing), 6);
    EXPECT_EQ(g.CountEdges(), g.vertexCount);
}

// Four vertices of degree 3 have a degree sum of 12, hence 6 edges. In [3,-3]^4 two jumps repeated
// four times give 8 vertices: 8 edges round the cycle plus 4 chords make 12.
TEST(GraphPaste, TheProgramsBuildersRealiseDegreesAndLCF)
{
    GraphModel g;
    EXPECT_EQ(PasteDegrees(g, QStringLiteral("3 3 3 3"), Half, ProgramBuilderJoins()), 0);
    EXPECT_EQ(g.vertexCount, 4);
    EXPECT_EQ(g.CountEdges(), 6);
    EXPECT_EQ(PasteLCF(g, QStringLiteral("[3,-3]^4"), Half, ProgramBuilderJoins()), 0);
    EXPECT_EQ(g.vertexCount, 8);
    EXPECT_EQ(g.CountEdges(), 12);
}

TEST(GraphReports, DescriptionOfAWeightedTriangle)
{
    GraphModel g = weightedTriangle();
    ASSERT_TRUE(g.options.showEdgeWeights);
    // Starts as true so that the check for false proves the report wrote it.
    bool tooMany = true;
    const QString text = GraphDescriptionText(g, plainFormat(), tooMany);
    EXPECT_FALSE(tooMany);
    EXPECT_EQ(text, QStringLiteral("вершины: 3\r\n0 0\r\n1 0\r\n0 1\r\n"
                                   "\r\nребра: 3\r\n0 1\r\n0 2\r\n1 2\r\n"
                                   "\r\nвеса: 3\r\n1 0 2 \r\n"
                                   "\r\nнаправления: 0\r\n"));
    // The description pastes back to the same graph.
    GraphModel back = pasted(text);
    EXPECT_TRUE(back.edges == g.edges);
    EXPECT_TRUE(back.coordinates == g.coordinates);

    // Direction -1 on the edge 1-2 appears third in the direction block, matching the third edge
    // line. Numbering from 1 turns the edge 0 1 into 1 2, so the paste back must count from 1 too.
    g.options.digraph = true;
    g.SetDirection(1, 2, -1);
    g.options.numberFromZero = false;
    const QString directed = GraphDescriptionText(g, plainFormat(), tooMany);
    EXPECT_TRUE(directed.contains(QStringLiteral("1 2\r\n1 3\r\n2 3\r\n")));
    EXPECT_TRUE(directed.endsWith(QStringLiteral("направления: 3\r\n0 0 -1 \r\n")));
    GraphModel backDirected = pasted(directed, 0, false);
    EXPECT_TRUE(backDirected.edges == g.edges);
    EXPECT_TRUE(backDirected.options.digraph);
}

TEST(GraphReports, NotesAppend)
{
    QString notes = QStringLiteral("x");
    AppendDescriptionToNotes(notes, QStringLiteral("abc"), false);
    EXPECT_EQ(notes, QStringLiteral("x\r\nabc"));
    // The expected size is 63899 + 2 for a line break plus the remark, so none of the letters of
    // abc fit, while the remark is still added.
    QString full(63899, QLatin1Char('y'));
    AppendDescriptionToNotes(full, QStringLiteral("abc"), true);
    EXPECT_EQ(full.size(), 63901 + QStringLiteral("\r\nнет номера больше").size());
}

TEST(GraphReports, DegreeDistributions)
{
    GraphModel cycle;
    MakeCircle(cycle, Half, 5, CircleCycle);
    EXPECT_EQ(DegreeDistributionText(cycle), QStringLiteral("2(5)"));
    GraphModel star;
    MakeCircle(star, Half, 5, CirclePoints);
    for (int leaf = 1; leaf < 5; ++leaf)
        star.SetEdge(0, leaf, 0);
    // Degrees are listed from high to low, each with the number of vertices that have it. Deleting
    // a leaf lowers the centre from 4 to 3 and leaves three leaves.
    EXPECT_EQ(DegreeDistributionText(star), QStringLiteral("4(1), 1(4)"));
    star.DeleteVertex(2);   // absent slots are not counted
    EXPECT_EQ(DegreeDistributionText(star), QStringLiteral("3(1), 1(3)"));

    GraphModel empty;
    EXPECT_EQ(NetworkDataText(empty), QStringLiteral("вершины: 0\r\nребра: 0\r\nкомпоненты: 0\r\n: "));

    // Degrees 0..20, each once (a long distribution): lines break at a comma within 40 characters.
    GraphModel wide;
    MakeCircle(wide, Half, 60, CirclePoints);
    // Vertex v gets v edges to the 39 vertices 21 to 59, taken in turn so that no pair repeats.
    // Their 210 ends spread as degree 6 on 15 of them and 5 on the other 24.
    int next = 21;
    for (int v = 1; v <= 20; ++v)
        for (int k = 0; k < v; ++k) {
            wide.SetEdge(v, next, 0);
            next = next + 1 < 60 ? next + 1 : 21;
        }
    const QString text = DegreeDistributionText(wide);
    // A line may end with its comma but not with the blank that follows it.
    for (const QString &line : text.split(CrLf)) {
        EXPECT_LE(line.size(), 41) << line.toStdString();
        EXPECT_FALSE(line.endsWith(QStringLiteral(", ")));
    }
    // Without this check the loop would also pass on a text that was never broken.
    EXPECT_TRUE(text.contains(CrLf));
}
