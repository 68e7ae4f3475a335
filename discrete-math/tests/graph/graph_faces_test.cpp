/*
 * Checks the search for a peripheral cycle, the Schlegel layout around it, the tracing of faces
 * and the display of catalogue records. Each graph is read from a text code, taken from a
 * catalogue or built edge by edge, then laid out or searched, and the returned code, the
 * coordinates and the face list are compared with values worked out from the graph. The crossing
 * test written here is handed to the search through TestJoins and also serves to check finished
 * drawings. Tests that search seed the random generator first, so a failure can be repeated.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "framework/text_helpers.h"
#include "graph/catalogue_display.h"
#include "graph/graph_builders.h"
#include "graph/graph_codes.h"
#include "graph/graph_faces.h"

using namespace kest;

namespace {

const TRealPoint Half{10, 10};

GraphModel fromCode(const std::string &code)
{
    // A function that returns a value cannot use ASSERT, so a code that fails to read is reported
    // and the graph is still returned. Callers that depend on its size assert the vertex count
    // themselves.
    GraphModel g;
    EXPECT_EQ(ReadGraphCode(g, code, Half), 0) << code;
    return g;
}

// The crossing test the search is given here: proper crossings of edges without a common end.
bool segmentsCross(TRealPoint p1, TRealPoint p2, TRealPoint p3, TRealPoint p4)
{
    const auto cross = [](long double ax, long double ay, long double bx, long double by) { return ax * by - ay * bx; };
    // The crossing point is p1 + s(p2 - p1) = p3 + t(p4 - p3). For (0,0)-(2,2) and (0,2)-(2,0), d
    // is -8 and both s and t are -4 / -8 = 0.5, so the segments cross at their middles.
    const long double d = cross(p2.x - p1.x, p2.y - p1.y, p4.x - p3.x, p4.y - p3.y);
    // Parallel segments have no single crossing point, and dividing by a d this small would give
    // meaningless s and t. Segments that overlap on one line therefore also count as not crossing.
    if (std::fabs(d) < 1e-16L)
        return false;
    const long double s = cross(p3.x - p1.x, p3.y - p1.y, p4.x - p3.x, p4.y - p3.y) / d;
    const long double t = cross(p3.x - p1.x, p3.y - p1.y, p2.x - p1.x, p2.y - p1.y) / d;
    const long double e = 1e-16L;
    return e <= s && s <= 1 + e && e <= t && t <= 1 + e;
}
bool noEdgesCross(const GraphModel &g, std::span<const TSortItem> edges)
{
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j) {
            // The index and companion fields are the two ends of an edge. Edges with a common end
            // meet there in any drawing, so such a pair is skipped instead of being reported as a
            // crossing.
            const TSortItem &a = edges[i];
            const TSortItem &b = edges[j];
            if (a.index == b.index || a.index == b.companion || a.companion == b.index || a.companion == b.companion)
                continue;
            if (segmentsCross(g.coordinates[a.index], g.coordinates[a.companion], g.coordinates[b.index],
                              g.coordinates[b.companion]))
                return false;
        }
    return true;
}
// Only the crossing test is supplied; the other three joins stay null for all the tests below.
const BuilderJoins TestJoins{&noEdgesCross, nullptr, nullptr, nullptr};

GraphModel cube()
{
    GraphCatalogue c;
    EXPECT_EQ(c.LoadResource(CatalogueSourceOf(0).resource), 0);
    return fromCode(c.Record(2).toStdString());   // Platonic record 3: the cube
}

long double distance(const GraphModel &g, int a, int b)
{
    return std::hypot(g.coordinates[a].x - g.coordinates[b].x, g.coordinates[a].y - g.coordinates[b].y);
}

}  // namespace

TEST(SchlegelLayout, CubeAroundAFourCycle)
{
    GraphModel g = cube();
    ASSERT_EQ(g.vertexCount, 8);
    ScriptedRunHost host(&g);
    SeedRandom(7);
    std::vector<int> cycle;
    // On success the return value is the length of the cycle. The assertion must stop the test on
    // any other value, because the loops below index cycle[0] to cycle[3].
    ASSERT_EQ(FindPeripheralCycle(g, cycle, host, TestJoins), 4);
    ASSERT_EQ(SchlegelLayout(g, cycle), 0);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(static_cast<double>(distance(g, cycle[k], cycle[(k + 1) % 4])), 1.0, 1e-12);
    // Four sides of length 1 would also fit a rhombus; the diagonal of √2 makes the outer face a
    // square.
    EXPECT_NEAR(static_cast<double>(distance(g, cycle[0], cycle[2])), std::sqrt(2.0), 1e-12);
    // The inner square is concentric and smaller.
    TRealPoint centre{0.5, 0.5};
    std::vector<long double> radii;
    for (int v = 0; v < 8; ++v)
        if (std::find(cycle.begin(), cycle.end(), v) == cycle.end())
            radii.push_back(std::hypot(g.coordinates[v].x - centre.x, g.coordinates[v].y - centre.y));
    ASSERT_EQ(radii.size(), 4u);
    // The corners of the unit square lie √0.5, about 0.707, from its centre. Each inner vertex
    // must be nearer than that, and all four equally far.
    for (long double r : radii) {
        EXPECT_NEAR(static_cast<double>(r), static_cast<double>(radii[0]), 1e-12);
        EXPECT_LT(r, std::sqrt(0.5L));
    }
}

TEST(SchlegelLayout, Refusals)
{
    GraphModel g = cube();
    const GraphModel before = g;
    // Two letters name only two vertices, and a cycle needs at least three.
    EXPECT_EQ(SchlegelFromText(g, QStringLiteral("AB")), FaceCodeFewOuter);
    EXPECT_EQ(SchlegelFromText(g, QStringLiteral("A/B/C")), 1);
    // Find a path a-b-c with c, e not joined: any 4 vertices that do not form a cycle.
    std::vector<int> notCycle{0, 1, 2, 4};
    bool isCycle = true;
    for (int k = 0; k < 4; ++k)
        isCycle = isCycle && g.IsAdjacent(notCycle[k], notCycle[(k + 1) % 4]);
    // Guards the test data: if 0-1-2-4 were a cycle of this cube, the refusal expected next would
    // prove nothing.
    ASSERT_FALSE(isCycle);
    EXPECT_EQ(SchlegelLayout(g, notCycle), FaceCodeNotCycle);
    EXPECT_TRUE(g.coordinates == before.coordinates);

    // A triangle with a pendant vertex: degree 1 inside.
    GraphModel t = fromCode("Cx");   // 0-1, 0-2, 1-2, 2-3
    const auto tBefore = t.coordinates;
    // The outer triangle itself is a valid cycle, so the refusal comes from vertex 3, which has a
    // single neighbour. The layout has to notice this before it moves anything.
    EXPECT_EQ(SchlegelLayout(t, std::vector<int>{0, 1, 2}), FaceCodeLowDegree);
    EXPECT_TRUE(t.coordinates == tBefore);

    // K(2,3) plus the outer triangle edges: inner twins 3 and 4 meet at one point.
    GraphModel twins;
    MakeCircle(twins, Half, 5, CirclePoints);
    for (auto [a, b] : {std::pair{0, 1}, {1, 2}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}})
        twins.SetEdge(a, b, 0);
    // Unlike the refusals above, this code comes back with the new layout in place: the outer side
    // already has length 1. Vertices 3 and 4 have the same neighbours 0, 1 and 2, which is why
    // they coincide.
    EXPECT_EQ(SchlegelLayout(twins, std::vector<int>{0, 1, 2}), FaceCodeDuplicate);
    EXPECT_NEAR(static_cast<double>(distance(twins, 3, 4)), 0.0, 1e-13);
    EXPECT_NEAR(static_cast<double>(distance(twins, 0, 1)), 1.0, 1e-15);
}

TEST(PeripheralCycle, SearchOutcomes)
{
    SeedRandom(11);
    ScriptedRunHost host;
    std::vector<int> cycle;
    GraphModel tree;
    MakeCircle(tree, Half, 4, CirclePoints);
    tree.SetEdge(0, 1, 0);
    tree.SetEdge(1, 2, 0);
    tree.SetEdge(1, 3, 0);
    // Failures come back as negated codes, so they cannot be mistaken for a cycle length. This
    // star is connected but has no cycle.
    EXPECT_EQ(FindPeripheralCycle(tree, cycle, host, TestJoins), -FaceCodeNotCycle);
    GraphModel sparse;
    MakeCircle(sparse, Half, 4, CirclePoints);
    sparse.SetEdge(0, 1, 0);
    EXPECT_EQ(FindPeripheralCycle(sparse, cycle, host, TestJoins), -FaceCodeDisconnected);
    // Two disjoint K4: enough edges, yet not connected.
    GraphModel two;
    MakeCircle(two, Half, 8, CirclePoints);
    for (int base : {0, 4})
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < i; ++j)
                two.SetEdge(base + i, base + j, 0);
    // Each K4 has 6 edges, 12 in all, while 8 vertices need only 7 to be connected. The edge count
    // cannot settle the matter, so the components must be examined.
    EXPECT_EQ(FindPeripheralCycle(two, cycle, host, TestJoins), -FaceCodeDisconnected);

    // K4: every triangle is accepted, so the first try ends the search (a stop from the second poll
    // on would show as a failure).
    GraphModel k4 = fromCode("C~");
    host.stopAtPoll = 1;
    for (int run = 0; run < 20; ++run) {
        // The host keeps its poll count between calls, so it is reset to give each run the same
        // allowance. The generator is not seeded again, which lets the runs draw different
        // triangles.
        host.polls = 0;
        EXPECT_EQ(FindPeripheralCycle(k4, cycle, host, TestJoins), 3);
    }
}

TEST(TraceFaces, DodecahedronHasTwelvePentagons)
{
    SeedRandom(3);
    GraphModel g = fromCode("Shc?G_G@??oOOaGA?A??@@?C@@_B?_@GO");
    ASSERT_EQ(g.vertexCount, 20);
    const auto before = g.coordinates;
    ScriptedRunHost host(&g);
    FaceList faces;
    // A leftover face that the trace must drop; if it were kept, the list would hold 13 faces.
    faces.faces.push_back({1, 2, 3});
    ASSERT_EQ(TraceFaces(g, faces, host, TestJoins), 0);
    // With 20 vertices of degree 3 there are 30 edges, and Euler's formula gives 30 - 20 + 2 = 12
    // faces. Twelve pentagons have 60 sides, two for each edge.
    EXPECT_EQ(faces.faces.size(), 12u);
    for (const auto &face : faces.faces)
        EXPECT_EQ(face.size(), 5u);
    EXPECT_EQ(faces.largest, 5);
    EXPECT_EQ(faces.current, 0);
    EXPECT_EQ(faces.Advance().size(), 5u);
    EXPECT_EQ(faces.current, 1);
    EXPECT_TRUE(g.coordinates != before);   // laid out around the first cycle found
}

TEST(TraceFaces, RunawayWalkIsDiscarded)
{
    // Crossing drawing of K4 with a pendant vertex: walks get stuck or run long and end.
    GraphModel g;
    MakeCircle(g, Half, 5, CircleComplete);
    std::vector<int> walk{0, 2};
    // The edges of this drawing cross, so the walk that starts along 0-2 need not close. Whatever
    // the outcome, the limit of 20 must keep the list to 21 entries.
    const bool closed = FaceWalk(g, walk, 1, 20);
    EXPECT_TRUE(closed || walk.size() <= 21u);
    EXPECT_LE(static_cast<int>(walk.size()), 21);
}

TEST(CatalogueDisplay, PolyhedraGetCrossingFreeSchlegelDiagrams)
{
    SeedRandom(2026);
    GraphModel g;
    FaceList faces;
    ScriptedRunHost host(&g);
    CatalogueContext context{g, faces, TRealBox{-10, 10, -10, 10}, host, TestJoins};
    const std::array<QString, GraphDataFileCount> paths{};
    for (int code : {0, 1, 2, 100, 101, 102, 103, 104, 105, 106}) {
        GraphCatalogue c;
        ASSERT_EQ(OpenCatalogue(c, code, paths), 0);
        for (int r = 0; r < c.Count(); ++r) {
            ASSERT_EQ(ShowCatalogueRecord(c, r, context), 0) << code << " " << r;
            ASSERT_FALSE(faces.Empty()) << code << " " << r;
            // Euler's formula for a connected plane graph: the cube gives 12 - 8 + 2 = 6 faces,
            // the outer one included. A face that was missed or traced twice breaks the equality.
            EXPECT_EQ(static_cast<int>(faces.faces.size()), g.CountEdges() - g.vertexCount + 2) << code << " " << r;
            EXPECT_TRUE(noEdgesCross(g, g.ListEdges(true))) << code << " " << r;
        }
    }
}

TEST(CatalogueDisplay, NamedGraphs)
{
    SeedRandom(5);
    GraphModel g;
    FaceList faces;
    ScriptedRunHost host(&g);
    CatalogueContext context{g, faces, TRealBox{-10, 10, -10, 10}, host, TestJoins};
    GraphCatalogue none;
    const struct {
        int id;
        int n;
    } named[] = {{1008, 20}, {1009, 42}, {1010, 44}, {1011, 94}, {1012, 46},
                 {1013, 11}, {1014, 42}, {1015, 44}, {1016, 46}, {1017, 38}};
    // The same graph and face list serve all the entries, so each load has to replace what the
    // previous one left.
    for (const auto &entry : named) {
        ASSERT_EQ(LoadStringGraph(entry.id, none, context), 0) << entry.id;
        EXPECT_EQ(g.vertexCount, entry.n) << entry.id;
    }
    // 1009 and 1010: the named eleven-vertex face is the outer one (C is slot 2, at the origin).
    for (int id : {1009, 1010}) {
        ASSERT_EQ(LoadStringGraph(id, none, context), 0);
        EXPECT_NEAR(static_cast<double>(g.coordinates[2].x), 0.0, 1e-12);
        EXPECT_NEAR(static_cast<double>(g.coordinates[2].y), 0.0, 1e-12);
        EXPECT_NEAR(static_cast<double>(distance(g, 2, 6)), 1.0, 1e-12);   // C-G, a side of the face
        EXPECT_FALSE(faces.Empty());
        EXPECT_TRUE(g.resultText.contains(QStringLiteral("(вид"))) << g.resultText.toStdString();
    }
}
