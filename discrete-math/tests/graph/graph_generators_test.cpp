// The builders beside the circle and the grid: circle inputs, the random planar graph and its restore
// copy, random trees, degree sequences, the pruned cycle and LCF notation.

#include <algorithm>
#include <map>
#include <vector>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/boyer_myrvold_planar_test.hpp>

#include <gtest/gtest.h>

#include "framework/text_helpers.h"
#include "graph/graph_builders.h"
#include "graph/graph_generators.h"

using namespace kest;

namespace {

const TRealPoint Half{5, 5};

bool isPlanar(const GraphModel &g)
{
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    // Sized by the highest slot and not by the vertex count, because edges refer to slots and
    // there may be gaps. A gap becomes an isolated vertex, which does not affect planarity; an
    // empty graph has highestIndex -1 and gives size 0.
    Graph b(static_cast<size_t>(g.highestIndex + 1));
    for (const TSortItem &e : g.ListEdges(true))
        boost::add_edge(static_cast<size_t>(e.index), static_cast<size_t>(e.companion), b);
    return boost::boyer_myrvold_planarity_test(b);
}

std::vector<int> degreesOf(const GraphModel &g)
{
    std::vector<int> d;
    for (int v : g.ListPresentVertices())
        d.push_back(g.degrees[v].first);
    // Sorting turns the list into a multiset, so a builder may give the degrees to the vertices in
    // any order.
    std::sort(d.begin(), d.end());
    return d;
}

bool connected(const GraphModel &g)
{
    std::vector<int> labels;
    // LabelComponents returns the highest label, one less than the number of components, so 0
    // means exactly one. An empty graph gives -1 and does not count as connected.
    return g.LabelComponents(labels) == 0;
}

}  // namespace

TEST(GraphGeneratorsTest, CircleInputs)
{
    struct Case {
        int kind;
        const char *count;
        const char *jumps;
        int code;
        int edges;
    };
    // An edge count of -1 fills the rows that are refused and is not read. The bad inputs include
    // numbers too large for an int and jumps of 0 and 10, which would lead a vertex of a 10-circle
    // back to itself. One bad jump refuses the whole list.
    const Case cases[] = {
        {CircleCycle, "3", "", 0, 3},
        {CircleCycle, "287", "", 17, -1},
        {CircleCycle, "2", "", 17, -1},
        {CircleCycle, "99999999999", "", 17, -1},
        {CircleCirculant, "10", "2,3", 0, 20},
        {CircleCirculant, "10", "0", 17, -1},
        {CircleCirculant, "10", "10", 17, -1},
        {CircleCirculant, "10", "", 17, -1},
        {CircleCirculant, "10", "2,1e30", 17, -1},
        {CircleComplete, "5", "", 0, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.count) + " / " + c.jumps);
        GraphModel g;
        // Starts from an existing 4-cycle so that a refused command can be shown to leave the old
        // graph as it was.
        MakeCircle(g, Half, 4, CircleCycle);
        const GraphModel before = g;
        EXPECT_EQ(CircleCommand(g, Half, c.kind, QString::fromLatin1(c.count), QString::fromLatin1(c.jumps)), c.code);
        if (c.code != 0) {
            EXPECT_EQ(g, before);
            continue;
        }
        EXPECT_EQ(g.CountEdges(), c.edges);
        if (c.kind == CircleCirculant) {
            // Jumps 2 and 3 lead both ways round the circle: vertex 0 gets neighbours 2, 8, 3 and
            // 7. Ten vertices of degree 4 make the 20 edges.
            for (int v = 0; v < 10; ++v)
                EXPECT_EQ(g.degrees[v].first, 4);
        }
    }
}

TEST(GraphGeneratorsTest, RandomPlanarCountsAndRange)
{
    SeedRandom(3);
    GraphModel g;
    ASSERT_EQ(MakeRandomPlanar(g, 9), 0);
    EXPECT_EQ(g.CountEdges(), 14);
    ASSERT_EQ(MakeRandomPlanar(g, 10), 0);
    EXPECT_EQ(g.CountEdges(), 15);
    EXPECT_TRUE(g.untangleActive);
    // Keeps the ten-vertex graph to show that counts just outside 6 to 286 are refused before the
    // model is touched.
    const GraphModel before = g;
    EXPECT_EQ(MakeRandomPlanar(g, 5), BuildCodeOutOfRange);
    EXPECT_EQ(MakeRandomPlanar(g, 287), BuildCodeOutOfRange);
    EXPECT_EQ(g, before);
    int n = 0;
    EXPECT_EQ(ParsePlanarCount(QStringLiteral("5"), 286, n), BuildCodeOutOfRange);
    EXPECT_EQ(ParsePlanarCount(QStringLiteral("287"), 286, n), BuildCodeOutOfRange);
    EXPECT_EQ(ParsePlanarCount(QStringLiteral("12"), 286, n), 0);
    EXPECT_EQ(n, 12);
}

TEST(GraphGeneratorsTest, RandomPlanarGraphsArePlanarAndConnected)
{
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        SeedRandom(seed);
        GraphModel g;
        // 7 and 60 have no common factor, so the 50 seeds give 50 different sizes, from 7 vertices
        // at seed 43 to 65 at seed 17.
        const int n = 6 + static_cast<int>(seed * 7 % 60);
        ASSERT_EQ(MakeRandomPlanar(g, n), 0);
        SCOPED_TRACE(seed);
        EXPECT_EQ(g.vertexCount, n);
        EXPECT_TRUE(isPlanar(g));
        EXPECT_TRUE(connected(g));
        // The vertices start on the unit circle, where edges may cross. Planarity is therefore
        // checked on the abstract graph above and not on the drawing.
        for (int v = 0; v < n; ++v)
            EXPECT_NEAR(static_cast<double>(PointDistance(g.coordinates[v], {0, 0})), 1.0, 1e-12);
    }
}

TEST(GraphGeneratorsTest, RestoreBringsBackTheTangle)
{
    SeedRandom(11);
    GraphModel g;
    ASSERT_EQ(MakeRandomPlanar(g, 20), 0);
    const std::vector<TRealPoint> coordinates = g.coordinates;
    const EdgeMatrix edges = g.edges;
    // Damages the position, the vertex set and the flag in turn. The test never saves a copy
    // itself, so the restore can only work if MakeRandomPlanar has stored one.
    g.coordinates[3] = {7, 7};
    g.DeleteVertex(19);
    g.untangleActive = false;
    g.RestoreSaved();
    EXPECT_EQ(g.coordinates, coordinates);
    EXPECT_EQ(g.edges, edges);
    EXPECT_EQ(g.vertexCount, 20);
    EXPECT_TRUE(g.untangleActive);
}

TEST(GraphGeneratorsTest, SegmentsCrossing)
{
    EXPECT_TRUE(SegmentsCross({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_FALSE(SegmentsCross({0, 0}, {1, 1}, {2, 0}, {3, 1}));   // parallel
    // The line of the second segment is x = 2, while the first ends at x = 1, so the crossing of
    // the lines lies outside it.
    EXPECT_FALSE(SegmentsCross({0, 0}, {1, 0}, {2, -1}, {2, 1}));  // the lines meet beyond the first
    // Edges that share an end are never tested against each other.
    GraphModel g;
    g.AddVertex(0, {0, 0});
    g.AddVertex(1, {1, 0});
    g.AddVertex(2, {0, 1});
    g.AddVertex(3, {1, 1});
    const std::vector<TSortItem> star{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    EXPECT_TRUE(NoEdgesCross(g, star));
    // These are the diagonals of the unit square, meeting at (0.5, 0.5). No edge was set in the
    // graph, so the answer has to come from the list passed in and the coordinates alone.
    const std::vector<TSortItem> cross{{3, 0, 0}, {2, 1, 0}};
    EXPECT_FALSE(NoEdgesCross(g, cross));
}

TEST(GraphGeneratorsTest, RandomTreesAreDrawnWithoutCrossings)
{
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        SCOPED_TRACE(seed);
        GraphModel g;
        // Sizes run from 2, at seeds 8 and 16, to 37, at seeds 7 and 15, so the smallest tree with
        // a single edge is covered.
        const int n = 2 + static_cast<int>(seed * 5 % 40);
        ASSERT_EQ(MakeRandomTree(g, Half, n), 0);
        EXPECT_EQ(g.vertexCount, n);
        EXPECT_EQ(g.CountEdges(), n - 1);
        EXPECT_TRUE(g.IsTree());
        EXPECT_TRUE(NoEdgesCross(g, g.ListEdges(true)));
    }
}

TEST(GraphGeneratorsTest, RandomTreeKeepsDigraphModeWithDirections)
{
    SeedRandom(5);
    GraphModel g;
    g.options.digraph = true;
    ASSERT_EQ(MakeRandomTree(g, Half, 12), 0);
    EXPECT_TRUE(g.options.digraph);
    for (const TSortItem &e : g.ListEdges(true)) {
        const int c = g.GetDirection(e.companion, e.index);
        // Each tree edge must be an arc one way: 0 would leave it without a direction and 2 would
        // make it run both ways.
        EXPECT_TRUE(c == 1 || c == -1);
    }
}

TEST(GraphGeneratorsTest, DegreeSequences)
{
    struct Case {
        const char *text;
        int code;
    };
    // 3 3 1 1 has an even sum, but each 3 must be joined to all the others, which would give the
    // ones degree 2. In 2 2 a vertex would need two neighbours where only one exists, and 1 1 1
    // has an odd sum. A single number or none has a code of its own.
    const Case cases[] = {
        {"3 3 3 3", 0}, {"3 3 1 1", 110}, {"2 2", 6}, {"1 1 1", 6}, {"4", 105}, {"", 105}, {"-1 1", 6},
        {"1e30 1", 6},  {"2 2 2", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SeedRandom(7);
        GraphModel g;
        EXPECT_EQ(BuildFromDegrees(g, Half, QString::fromLatin1(c.text), false), c.code);
    }
    // Four vertices of degree 3 allow only the complete graph, so here the result can be checked
    // exactly.
    GraphModel k4;
    ASSERT_EQ(BuildFromDegrees(k4, Half, QStringLiteral("3 3 3 3"), false), 0);
    EXPECT_TRUE(k4.IsComplete());
}

TEST(GraphGeneratorsTest, DegreeMultisetIsKept)
{
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        // A tree's degrees: graphic, so both the plain and the connected build realise them.
        std::vector<int> wanted(12, 1);
        // Twelve ones and ten increments add up to 22, twice the 11 edges of a tree on 12
        // vertices, and no degree falls below 1.
        for (int k = 0; k < 10; ++k)
            ++wanted[static_cast<size_t>(RandomMod(12))];
        QString text;
        for (int d : wanted)
            text += QString::number(d) + QLatin1Char(' ');
        std::sort(wanted.begin(), wanted.end());
        for (const bool connect : {false, true}) {
            SCOPED_TRACE(text.toStdString());
            GraphModel g;
            ASSERT_EQ(BuildFromDegrees(g, Half, text, connect), 0);
            EXPECT_EQ(degreesOf(g), wanted);
            // A connected graph with 12 vertices and 11 edges must be a tree. The plain build may
            // fall into parts with a cycle in one of them, so only its degrees are checked.
            if (connect) {
                EXPECT_TRUE(g.IsTree());
            }
        }
    }
}

TEST(GraphGeneratorsTest, ConnectedOptionSwitchesTrianglesIntoAHexagon)
{
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        GraphModel g;
        // Two separate triangles have the same degrees. The connected build must end in the one
        // other possibility, a single cycle through all six vertices.
        ASSERT_EQ(BuildFromDegrees(g, Half, QStringLiteral("2 2 2 2 2 2"), true), 0);
        EXPECT_EQ(g.CountEdges(), 6);
        EXPECT_TRUE(connected(g));
        EXPECT_EQ(degreesOf(g), std::vector<int>(6, 2));
    }
}

TEST(GraphGeneratorsTest, PrunedCycleLeavesTheGraph)
{
    GraphModel g;
    // A triangle 1-2-3 with a tail 0-1 and a pendant 4 on 3.
    for (int v = 0; v < 5; ++v)
        g.AddVertex(v, {static_cast<long double>(v), 0});
    for (auto [a, b] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {3, 1}, {3, 4}})
        g.SetEdge(a, b, 0);
    // Degrees are brought up to date before the copy is taken, so the final comparison with the
    // copy covers them too.
    g.UpdateDegrees();
    const GraphModel before = g;
    std::vector<int> cycle;
    ASSERT_EQ(FindCycleAfterPruning(g, cycle), 0);
    // The cycle may start at any of its vertices and run either way, so it is compared as a sorted
    // set.
    std::vector<int> sorted = cycle;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g, before);

    GraphModel path;
    for (int v = 0; v < 3; ++v)
        path.AddVertex(v, {static_cast<long double>(v), 0});
    path.SetEdge(0, 1, 0);
    path.SetEdge(1, 2, 0);
    const EdgeMatrix edges = path.edges;
    // Removing ends of degree 1 uses up a path completely, so no cycle is left; the edges must
    // still be there afterwards.
    EXPECT_EQ(FindCycleAfterPruning(path, cycle), BuildCodeIncompatible);
    EXPECT_EQ(path.edges, edges);
}

TEST(GraphGeneratorsTest, LcfNotation)
{
    GraphModel cube;
    // Two jumps repeated 4 times give 8 vertices: a ring of 8 edges plus 4 chords. Vertex 0 jumps
    // to 3, and vertex 1 to 1 - 3 = -2, which is 6 modulo 8. Each chord is named from both ends,
    // as 3 jumps back to 0.
    ASSERT_EQ(BuildFromLCF(cube, Half, QStringLiteral("[3, -3]^4")), 0);
    EXPECT_EQ(cube.vertexCount, 8);
    EXPECT_EQ(cube.CountEdges(), 12);
    for (auto [a, b] : std::vector<std::pair<int, int>>{{0, 3}, {1, 6}, {2, 5}, {4, 7}})
        EXPECT_TRUE(cube.IsAdjacent(a, b));
    EXPECT_EQ(degreesOf(cube), std::vector<int>(8, 3));

    struct Case {
        const char *text;
        int code;
    };
    // In [2]^6 vertex 0 jumps to 2 but 2 jumps on to 4, so the jumps do not pair up into chords. A
    // missing bracket gives 2, and a repeat count of 0 or one that makes too many vertices gives
    // 17.
    const Case cases[] = {
        {"[2]^6", 6},  {"[1]", 6},       {"3,-3]^4", 2},  {"[3,-3", 2}, {"[3,-3]^200", 17}, {"[3,x]", 6},
        {"[3,-3]x", 6}, {"[3,-3]^", 6}, {"[3,-3]^12345678901234567890", 17}, {"[3,-3]^0", 17}, {"[]", 6},
        {"[3,,-3]^4", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        GraphModel g;
        EXPECT_EQ(BuildFromLCF(g, Half, QString::fromLatin1(c.text)), c.code);
    }
    GraphModel heawood;
    ASSERT_EQ(BuildFromLCF(heawood, Half, QStringLiteral("[5,-5]^7")), 0);
    EXPECT_EQ(heawood.CountEdges(), 21);
}

TEST(GraphGeneratorsTest, DepthFirstOrderIsPreorder)
{
    GraphModel g;
    for (int v = 0; v < 5; ++v)
        g.AddVertex(v, {static_cast<long double>(v), 0});
    g.SetEdge(0, 3, 0);
    g.SetEdge(3, 1, 0);
    g.SetEdge(0, 2, 0);
    // The result is indexed by vertex and holds the position in the visit. Neighbours are taken
    // lowest first, so 2 comes before 3 although 0-3 was added earlier; 1 follows 3, and the
    // unreached 4 keeps -1.
    const std::vector<int> number = DepthFirstOrder(g, 0);
    EXPECT_EQ(number[0], 0);
    EXPECT_EQ(number[2], 1);
    EXPECT_EQ(number[3], 2);
    EXPECT_EQ(number[1], 3);
    EXPECT_EQ(number[4], -1);
    EXPECT_EQ(g.bestTour, GraphModel().bestTour);
}
