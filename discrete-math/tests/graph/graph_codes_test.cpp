/*
 * Checks reading and writing of graph6, its directed variant and sparse6, and the notes text that
 * collects written codes. Reading decodes a whole code before it replaces the model: a refused
 * code leaves the graph as it was, while a dropped loop is reported with the graph still read.
 * Writing numbers the vertices by rank, so deleted slots vanish from the code. Most checks pair
 * the two directions, either against fixed strings or by comparing edge lists after a round trip
 * with seeded random graphs.
 */
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "graph/graph_builders.h"
#include "graph/graph_codes.h"

using namespace kest;

namespace {

const TRealPoint Half{10, 10};

// A mismatch is recorded but the graph is still returned, so a caller may go on with an empty
// model after a failure.
GraphModel graphFromCode(const std::string &code, int expected = 0)
{
    GraphModel g;
    EXPECT_EQ(ReadGraphCode(g, code, Half), expected) << code;
    return g;
}

// A fixed triangle, so a refused code shows the graph unchanged.
GraphModel triangle()
{
    GraphModel g;
    MakeCircle(g, Half, 3, CircleCycle);
    return g;
}

}  // namespace

TEST(GraphCodes, ReadCodesAndRefusals)
{
    struct Case {
        std::string text;
        int code;
        int n;       // vertices after a successful read
        int edges;
    };
    // A character carries its code minus 63. In "Bw", B is 3 vertices and w is 56, bits 111000:
    // three edges and padding. After "~" three characters hold the count: "?D_" is 0, 5, 32, so 5
    // x 64 + 32 = 352. CodeTooShort also answers a body that is too long, as in "B !!". The
    // 287-vertex code has its full body, so its refusal can come from the count alone.
    const Case cases[] = {
        {"@", CodeTooShort, 0, 0},
        {"?", CodeTooShort, 0, 0},
        {":@", CodeTooShort, 0, 0},
        {":?", CodeTooShort, 0, 0},
        {":", CodeTooShort, 0, 0},
        {":~", CodeTooShort, 0, 0},          // a long count needs its three characters
        {":A", 0, 2, 0},                     // the count alone: the edgeless graph
        {":B", 0, 3, 0},
        {":}", 0, 62, 0},
        {":A\n", CodeBadData, 0, 0},        // only the count alone, nothing behind it
        {"A_", 0, 2, 1},
        {"A?", 0, 2, 0},
        {"A_\n", CodeTooShort, 0, 0},       // the clipboard text is read as it stands
        {"\x7f?", CodeBadData, 0, 0},        // count character above "~"
        {">?", CodeNoVertices, 0, 0},
        {"B !!", CodeTooShort, 0, 0},        // the body length is checked first
        {"Bw", 0, 3, 3},
        {"B ", CodeBadData, 0, 0},           // bad body character
        {"~~??", CodeNotUnderstood, 0, 0},
        {"~?D_", CodeTooManyVertices, 0, 0}, // 352 vertices
        // The edgeless graphs of 286 vertices (every slot) and of 287, whole.
        {"~?C]" + std::string((286 * 285 / 2 + 5) / 6, '?'), 0, 286, 0},
        {"~?C^" + std::string((287 * 286 / 2 + 5) / 6, '?'), CodeTooManyVertices, 0, 0},
        {":~?C]", 0, 286, 0},
        {":~?C^", CodeTooManyVertices, 0, 0},
        {"C~", 0, 4, 6},
    };
    for (const Case &c : cases) {
        GraphModel g = triangle();
        const GraphModel before = g;
        // The prefix keeps failure messages readable, as the longest codes here run to several
        // thousand characters.
        EXPECT_EQ(ReadGraphCode(g, c.text, Half), c.code) << c.text.substr(0, 8);
        if (c.code == 0) {
            EXPECT_EQ(g.vertexCount, c.n) << c.text.substr(0, 8);
            EXPECT_EQ(g.CountEdges(), c.edges) << c.text.substr(0, 8);
        } else {
            EXPECT_TRUE(g == before) << c.text.substr(0, 8);
        }
    }
}

TEST(GraphCodes, DirectedVariantAndDroppedLoop)
{
    // 3 vertices, arcs 0 -> 1 and 2 -> 1 and the loop 2 -> 2: bits 010 000 011 + pad.
    const std::string bits = "010000011000";
    std::string code = "B";
    // The groups 010000 and 011000 are 16 and 24, giving "BOW". Two body characters mark it as
    // directed: 9 matrix bits need two, while the 3 bits of an undirected graph need one.
    for (size_t i = 0; i < bits.size(); i += 6)
        code.push_back(static_cast<char>(63 + std::stoi(bits.substr(i, 6), nullptr, 2)));
    GraphModel g = graphFromCode(code, CodeLoopDropped);
    EXPECT_TRUE(g.options.digraph);
    EXPECT_EQ(g.CountEdges(), 2);
    EXPECT_EQ(g.GetDirection(0, 1), 1);
    EXPECT_EQ(g.GetDirection(2, 1), 1);
    // Both ways.
    g.SetDirection(0, 1, 2);
    // S and O are 20 and 16, bits 010 100 010 and padding: rows 0 -> 1, 1 -> 0 and 2 -> 1. The
    // dropped loop does not come back.
    EXPECT_EQ(EncodeGraph6(g), "BSO");
    GraphModel back = graphFromCode(EncodeGraph6(g));
    EXPECT_EQ(back.GetDirection(0, 1), 2);
    EXPECT_EQ(back.GetDirection(2, 1), 1);
}

TEST(GraphCodes, TwoVertexDigraphReadsBackUndirected)
{
    GraphModel g = graphFromCode("A_");
    g.options.digraph = true;
    g.SetDirection(0, 1, 1);
    // With 2 vertices the directed 4 bits and the undirected 1 bit both take one character, so
    // length cannot tell them apart and the undirected reading wins. The matrix 01 00 begins with
    // 0, which then reads as no edge.
    GraphModel back = graphFromCode(EncodeGraph6(g));
    EXPECT_FALSE(back.options.digraph);
    EXPECT_EQ(back.vertexCount, 2);
    EXPECT_EQ(back.CountEdges(), 0);
}

TEST(GraphCodes, WritersNumberPresentSlotsByRank)
{
    GraphModel g;
    MakeCircle(g, Half, 5, CirclePoints);
    g.SetEdge(0, 1, 0);   // A-B
    g.SetEdge(3, 4, 0);   // D-E
    g.SetEdge(1, 3, 0);   // B-D
    g.DeleteVertex(2);    // C
    // 4 vertices: 0-1, 1-2, 2-3.
    EXPECT_EQ(EncodeGraph6(g), "Ch");
    // Slots 0, 1, 3, 4 become 0 to 3. The characters d and v hold 100 101 110 111: a leading 1
    // moves to the next vertex and two bits name its neighbour, giving 0-1, 1-2 and 2-3; the last
    // 111 is padding.
    EXPECT_EQ(EncodeSparse6(g), ":Cdv");
    for (const std::string &code : {EncodeGraph6(g), EncodeSparse6(g)}) {
        GraphModel back = graphFromCode(code);
        EXPECT_EQ(back.vertexCount, 4);
        EXPECT_TRUE(back.IsAdjacent(0, 1) && back.IsAdjacent(1, 2) && back.IsAdjacent(2, 3)) << code;
        EXPECT_EQ(back.CountEdges(), 3) << code;
    }
}

TEST(GraphCodes, LongVertexCount)
{
    GraphModel g;
    MakeCircle(g, Half, 63, CirclePoints);
    // 63 is the first count that no longer fits one character, so it is written as "~" and the
    // 18-bit number 0, 0, 63.
    EXPECT_EQ(EncodeGraph6(g).substr(0, 4), "~??~");
    EXPECT_EQ(graphFromCode(EncodeGraph6(g)).vertexCount, 63);
    EXPECT_EQ(graphFromCode(EncodeSparse6(g)).vertexCount, 63);
}

TEST(GraphCodes, Sparse6GoldenCodes)
{
    // The published example: 7 vertices, edges 0-1 0-2 1-2 5-6.
    GraphModel g = graphFromCode(":Fa@x^");
    EXPECT_EQ(g.vertexCount, 7);
    EXPECT_EQ(g.CountEdges(), 4);
    EXPECT_TRUE(g.IsAdjacent(0, 1) && g.IsAdjacent(0, 2) && g.IsAdjacent(1, 2) && g.IsAdjacent(5, 6));
    EXPECT_EQ(EncodeSparse6(g), ":Fa@x^");

    // n = 2^k with vertex n-2 the last one having an edge: when k + 1 or more bits are padded, the
    // padding starts with a 0 bit. The sparse6 codes were checked against nauty's copyg -s.
    struct Case {
        std::string graph6;
        std::string sparse6;
    };
    // In ":CoJ" the bits are 110 000 001 and padding 011, with edges 0-2 and 1-2. Padding of 111
    // would step to vertex 3 and read as the loop 3-3; the leading 0 merely moves to vertex 3 and
    // adds nothing.
    const Case cases[] = {
        {"A_", ":An"}, {"CW", ":CoJ"}, {"G??C??", ":GwF"}, {"O???????????????]????", ":O{?G`n"}, {"Fw??G", ":Fa@x^"}};
    for (const Case &c : cases) {
        const GraphModel h = graphFromCode(c.graph6);
        EXPECT_EQ(EncodeSparse6(h), c.sparse6);
        EXPECT_TRUE(graphFromCode(c.sparse6).edges == h.edges) << c.sparse6;
    }
}

TEST(GraphCodes, SeededRoundTrips)
{
    std::mt19937 random(20261218);
    for (int trial = 0; trial < 60; ++trial) {
        const int n = 1 + static_cast<int>(random() % 40);
        GraphModel g;
        MakeCircle(g, Half, n, CirclePoints);
        for (int j = 1; j < n; ++j)
            for (int i = 0; i < j; ++i)
                if (random() % 3 == 0)
                    g.SetEdge(i, j, 0);
        g.UpdateDegrees();
        // A one-vertex graph can be written, but its code is refused on reading, so it has no
        // round trip.
        if (n >= 2) {
            const GraphModel a = graphFromCode(EncodeGraph6(g));
            EXPECT_TRUE(a.edges == g.edges) << EncodeGraph6(g);
            const GraphModel b = graphFromCode(EncodeSparse6(g));
            EXPECT_TRUE(b.edges == g.edges) << EncodeSparse6(g);
        }
        // Directed round trips start at 3 vertices, since a 2-vertex digraph reads back
        // undirected.
        if (n >= 3) {
            GraphModel d = g;
            d.options.digraph = true;
            // A draw of 1 out of 0 to 2 makes the edge run both ways (2); otherwise a second draw
            // picks 1 or -1, one way.
            for (int j = 1; j < n; ++j)
                for (int i = 0; i < j; ++i)
                    if (d.IsAdjacent(i, j))
                        d.SetDirection(i, j, static_cast<int>(random() % 3) - 1 == 0 ? 2 : (random() % 2 ? 1 : -1));
            const GraphModel back = graphFromCode(EncodeGraph6(d));
            EXPECT_TRUE(back.options.digraph);
            EXPECT_TRUE(back.edges == d.edges) << EncodeGraph6(d);
        }
    }
}

TEST(GraphCodes, NotesAppendAndLimit)
{
    QString notes;
    EXPECT_EQ(AppendCodeToNotes(notes, QStringLiteral("граф6 описание"), QStringLiteral("C~")), 0);
    EXPECT_EQ(AppendCodeToNotes(notes, QStringLiteral("редкий граф6 описание"), QStringLiteral(":Cdv")), 0);
    EXPECT_EQ(notes, QStringLiteral("граф6 описание: C~\r\nредкий граф6 описание: :Cdv"));
    QString written;
    GraphModel g = graphFromCode("C~");
    EXPECT_EQ(WriteCodeToNotes(g, written, false), 0);
    g.options.digraph = true;
    EXPECT_EQ(WriteCodeToNotes(g, written, false), 0);
    EXPECT_EQ(WriteCodeToNotes(g, written, true), 0);
    EXPECT_EQ(written, QStringLiteral("граф6 описание: C~\r\nорграф6 описание: C???\r\nредкий граф6 описание: :CcKI"));
    QString full(63890, QLatin1Char('x'));
    const QString before = full;
    EXPECT_EQ(AppendCodeToNotes(full, QStringLiteral("граф6 описание"), QString(20, QLatin1Char('?'))), CodeNotesFull);
    EXPECT_EQ(full, before);
    // Notes and code within 100 characters of the notes' limit still take the code; one more does not.
    const QString code(20, QLatin1Char('?'));
    // The test is notes + code + 100 against the limit: this text comes to limit - 1 and passes,
    // the next to exactly the limit and is refused. The reserve covers the label, the colon and
    // the line break, 18 characters here.
    QString nearly(NotesTextLimit - 100 - 20 - 1, QLatin1Char('x'));
    EXPECT_EQ(AppendCodeToNotes(nearly, QStringLiteral("граф6 описание"), code), 0);
    QString atLimit(NotesTextLimit - 100 - 20, QLatin1Char('x'));
    EXPECT_EQ(AppendCodeToNotes(atLimit, QStringLiteral("граф6 описание"), code), CodeNotesFull);
}
