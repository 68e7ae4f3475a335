/*
 * Checks ColourCommand with its Welsh-Powell and exact methods, and the CliqueSearch function. The
 * helpers judge independently of the tested code: one looks for neighbours of equal colour,
 * another finds the chromatic number by plain backtracking, and a third builds graphs that are
 * hard for the exact search. The command leaves its colours, text and list in the graph, and the
 * tests read them there. Further tests cover deleted vertices, step mode, the stop key and the
 * empty graph.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "graph/algorithms/colouring.h"
#include "graph_fixtures.h"

using namespace kest;
using namespace kest::testing;

namespace {

// Present vertices need a colour of at least 1, so a vertex the method forgot fails as surely as
// two neighbours of equal colour. Pairs are looked at once, with j < i.
bool properColouring(const GraphModel &g)
{
    for (int i = 0; i <= g.highestIndex; ++i) {
        if (!g.IsPresent(i))
            continue;
        if (g.colour[i] <= 0)
            return false;
        for (int j = 0; j < i; ++j)
            if (g.IsPresent(j) && g.IsAdjacent(i, j) && g.colour[i] == g.colour[j])
                return false;
    }
    return true;
}

// Colours vertices in index order and checks v only against lower ones, because higher ones have
// no colour yet. It does not ask whether a vertex is present, so it is meant for graphs without
// deletions.
bool colourable(const GraphModel &g, int k, std::vector<int> &c, int v)
{
    if (v > g.highestIndex)
        return true;
    for (int col = 1; col <= k; ++col) {
        bool ok = true;
        for (int u = 0; u < v && ok; ++u)
            ok = !(g.IsAdjacent(u, v) && c[u] == col);
        if (!ok)
            continue;
        c[v] = col;
        if (colourable(g, k, c, v + 1))
            return true;
    }
    c[v] = 0;
    return false;
}

// Tries 1, 2, 3 colours and so on; the first k that works is the smallest. The loop ends at the
// latest when k equals the number of vertices. The time grows exponentially, so the graph must be
// small.
int chromaticNumber(const GraphModel &g)
{
    for (int k = 1;; ++k) {
        std::vector<int> c(static_cast<size_t>(g.highestIndex + 1), 0);
        if (colourable(g, k, c, 0))
            return k;
    }
}

// Returns the highest colour number, which is the number of colours only if the method leaves no
// gaps.
int colourCount(const GraphModel &g)
{
    int most = 0;
    for (int v = 0; v <= g.highestIndex; ++v)
        if (g.IsPresent(v))
            most = std::max(most, g.colour[v]);
    return most;
}

// The Mycielski construction applied to C5 (rounds times): triangle-free graphs of growing chromatic
// number, hard for a search whose lower bound is a clique.
Edges mycielski(int rounds, int &n)
{
    n = 5;
    Edges edges = CycleEdges(5);
    // A round keeps vertices 0..n-1, adds a copy n+i of each one, joined to the neighbours of i,
    // and joins the copies to a new vertex 2n. Sizes go 5, 11, 23, 47, and the chromatic number
    // rises by 1 each time, starting from 3. New edges go to a second list because the loop is
    // still reading the first.
    for (int r = 0; r < rounds; ++r) {
        Edges next = edges;
        for (auto [a, b] : edges) {
            next.push_back({a, n + b});
            next.push_back({b, n + a});
        }
        for (int i = 0; i < n; ++i)
            next.push_back({n + i, 2 * n});
        edges = next;
        n = 2 * n + 1;
    }
    return edges;
}

AlgorithmOutcome colour(GraphModel &g, bool welshPowell)
{
    ScriptedRunHost host;
    return ColourCommand(g, host, welshPowell);
}

}  // namespace

TEST(ColouringTest, NamedGraphsWithBothMethods)
{
    struct Case {
        const char *name;
        int n;
        Edges edges;
        int welshPowell;   // -1: not checked (Welsh-Powell may use more)
        int exact;         // negative: the code
    };
    const Edges twoTriangles{{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}};
    const Case cases[] = {
        {"K5", 5, CompleteEdges(5), 5, 5},
        {"C5", 5, CycleEdges(5), 3, 3},
        {"two triangles", 6, twoTriangles, 3, -CodeDisconnected},
        {"Petersen", 10, PetersenEdges(), -1, 3},
    };
    for (const Case &c : cases) {
        for (bool welshPowell : {true, false}) {
            // Seeding before each run makes a result independent of the runs before it.
            SeedRandom(7);
            GraphModel g = MakeGraph(c.n, c.edges);
            const AlgorithmOutcome out = colour(g, welshPowell);
            const int expected = welshPowell ? c.welshPowell : c.exact;
            // The value -1 means "proper, count unknown" and is tested before the negative codes,
            // so the table works only while CodeDisconnected is not 1.
            if (expected == -1) {
                EXPECT_EQ(out.code, 0);
                EXPECT_TRUE(properColouring(g));
                continue;
            }
            if (expected < 0) {
                EXPECT_EQ(out.code, -expected) << c.name;
                EXPECT_FALSE(g.colouringShown) << c.name;
                EXPECT_TRUE(g.resultText.isEmpty()) << c.name;
                continue;
            }
            ASSERT_EQ(out.code, 0) << c.name;
            EXPECT_TRUE(properColouring(g)) << c.name;
            EXPECT_EQ(colourCount(g), expected) << c.name;
            EXPECT_EQ(g.resultText, QStringLiteral("использованы цвета: ") + QString::number(expected)) << c.name;
            EXPECT_TRUE(g.colouringShown);
            if (welshPowell) {
                EXPECT_EQ(g.resultKind, ResultColouring);
                EXPECT_EQ(g.resultList2->size(), static_cast<size_t>(c.n));
            }
        }
    }
}

TEST(ColouringTest, ExactEqualsTheChromaticNumberAndWelshPowellIsProper)
{
    int checked = 0;
    // Seeds run on until 25 connected graphs are found. They have 3 to 8 vertices, few enough for
    // the backtracking, and the second argument of RandomEdges varies from 30 to 78.
    for (uint32_t seed = 1; checked < 25; ++seed) {
        SeedRandom(seed);
        const int n = 3 + static_cast<int>(seed % 6);
        GraphModel g = MakeGraph(n, RandomEdges(n, 30 + static_cast<int>(seed % 5) * 12));
        std::vector<int> labels;
        // The exact method refuses a disconnected graph, so such graphs are skipped and not
        // counted.
        if (g.LabelComponents(labels) != 0)
            continue;
        ++checked;
        const int chromatic = chromaticNumber(g);
        ASSERT_EQ(colour(g, false).code, 0);
        EXPECT_TRUE(properColouring(g)) << seed;
        EXPECT_EQ(colourCount(g), chromatic) << seed;
        EXPECT_EQ(g.resultText, QStringLiteral("использованы цвета: ") + QString::number(chromatic));
        // Runs on the graph that the exact method has just coloured, so old colours must not
        // affect the new result. Welsh-Powell may need more colours but can never use fewer.
        ASSERT_EQ(colour(g, true).code, 0);
        EXPECT_TRUE(properColouring(g)) << seed;
        EXPECT_GE(colourCount(g), chromatic);
    }
}

TEST(ColouringTest, WelshPowellListsOnlyThePresentVertices)
{
    SeedRandom(1);
    GraphModel g = MakeGraph(7, CycleEdges(7));
    // Deleting 3 and 5 leaves gaps in the indices: five vertices remain while the highest index is
    // still 6. The list must hold pairs of vertex and colour for those five only.
    g.DeleteVertex(3);
    g.DeleteVertex(5);
    ASSERT_EQ(colour(g, true).code, 0);
    ASSERT_EQ(g.resultList2->size(), 5u);
    for (const TEdgePair &p : *g.resultList2) {
        EXPECT_TRUE(g.IsPresent(p.a));
        EXPECT_EQ(g.colour[p.a], p.b);
        EXPECT_GE(p.b, 1);
        EXPECT_LE(p.b, colourCount(g));
    }
    EXPECT_TRUE(properColouring(g));
}

TEST(ColouringTest, StepModeWithQAtTheFirstStopRunsThrough)
{
    GraphModel g = MakeGraph(5, CycleEdges(5));
    g.options.stepByStep = true;
    ScriptedRunHost host(&g);
    // The two keys answer the two waits. After Quit the method does not wait again but still
    // colours the remaining vertices.
    host.keys = {StepKey::Next, StepKey::Quit};
    ASSERT_EQ(ColourCommand(g, host, true).code, 0);
    EXPECT_TRUE(properColouring(g));
    EXPECT_EQ(std::count(host.log.begin(), host.log.end(), QStringLiteral("wait")), 2);
    EXPECT_EQ(host.log[0], QStringLiteral("dotted 1"));
    EXPECT_TRUE(host.log[3].startsWith(QStringLiteral("vertex ")));
    EXPECT_EQ(host.log.back(), QStringLiteral("restore"));
}

TEST(ColouringTest, ExactSearchObeysTheStopKey)
{
    int n = 0;
    const Edges edges = mycielski(3, n);   // 47 vertices, 6 colours, cliques of 2
    GraphModel g = MakeGraph(n, edges);
    // Old text must be gone after a stopped run, so that it cannot be taken for a new result.
    g.resultText = QStringLiteral("before");
    g.options.stepByStep = true;
    ScriptedRunHost host(&g);
    host.stopAtPoll = 0;   // the first poll, after 1000 search nodes
    const AlgorithmOutcome out = ColourCommand(g, host, false);
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(host.polls, 1);
    EXPECT_FALSE(g.colouringShown);
    EXPECT_TRUE(g.resultText.isEmpty());
    EXPECT_FALSE(g.options.stepByStep);   // the exact method switches stepping off
    // A stopped search must not leave a partial colouring behind.
    for (int v = 0; v < n; ++v)
        EXPECT_EQ(g.colour[v], 0);
    EXPECT_EQ(host.log, (std::vector<QString>{QStringLiteral("prompt 1 0 0"), QStringLiteral("restore")}));
}

TEST(ColouringTest, ExactSearchRunsOnWithoutTheStopKey)
{
    int n = 0;
    GraphModel g = MakeGraph(0, {});
    // The size n is set by this call, so the graph can be built only afterwards. The largest
    // clique has 2 vertices, so the search has to rule out 2 and 3 colours itself.
    const Edges edges = mycielski(1, n);   // the Grötzsch graph: 11 vertices, 4 colours
    g = MakeGraph(n, edges);
    ScriptedRunHost host;
    ASSERT_EQ(ColourCommand(g, host, false).code, 0);
    EXPECT_EQ(colourCount(g), 4);
    EXPECT_TRUE(properColouring(g));
}

TEST(ColouringTest, EmptyGraphNeedsNoColour)
{
    GraphModel g;
    ASSERT_EQ(colour(g, false).code, 0);
    EXPECT_EQ(g.resultText, QStringLiteral("использованы цвета: 0"));
    ASSERT_EQ(colour(g, true).code, 0);
    EXPECT_EQ(g.resultText, QStringLiteral("использованы цвета: 0"));
}

TEST(ColouringTest, CliqueSearchFindsTheLargestCliqueAndGivesUpAfterItsSteps)
{
    GraphModel g = MakeGraph(10, PetersenEdges());
    // The Petersen graph has no triangle, so the added edges create the only clique of four.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            g.SetEdge(5 + i, 5 + j, 1);   // a K4 among 5..8
    int steps = 0;
    const CliqueResult found = CliqueSearch(g, g.ListPresentVertices(), 0, 10, steps);
    EXPECT_EQ(found.size, 4);
    // Sorted because the search promises no order of the members.
    std::vector<int> members = found.members;
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<int>{5, 6, 7, 8}));
    // The step count is passed by reference and goes on from its current value. Starting at the
    // limit makes the search give up, and size -1 sets that apart from a real clique size.
    steps = CliqueStepLimit;
    EXPECT_EQ(CliqueSearch(g, g.ListPresentVertices(), 0, 10, steps).size, -1);
}
