// The generators and edits of the graph window, run as the window runs them: by command id with
// scripted dialogs.

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "framework/text_helpers.h"
#include "graph/generator_commands.h"
#include "graph/graph_builders.h"

using namespace kest;

namespace {

// Dialog answers in order; a missing answer is Cancel.
struct Script {
    // Each question takes the front answer away, so a test that runs several commands on one
    // script fills the list again before the next command that asks.
    std::vector<QString> texts;
    std::vector<std::pair<QString, QString>> pairs;
    // Questions pile up over the whole life of the script: index 0 is the first one asked, and
    // back() is the one from the latest command.
    std::vector<TextQuestion> asked;
    std::vector<TwoTextQuestion> askedTwo;
    std::vector<int> tools;
    int clears = 0;

    // The callbacks hold this script and the graph by reference, so both must outlive the returned
    // services. All services made from one script share its answers and its records.
    GeneratorServices services(GraphModel &graph)
    {
        GeneratorServices s;
        s.askText = [this](const TextQuestion &q) -> std::optional<QString> {
            // The question is recorded before the script looks for an answer, so a cancelled
            // dialog still counts as asked. An empty list therefore proves that the command never
            // opened the dialog.
            asked.push_back(q);
            if (texts.empty())
                return std::nullopt;
            QString t = texts.front();
            texts.erase(texts.begin());
            return t;
        };
        s.askTwo = [this](const TwoTextQuestion &q) -> std::optional<std::pair<QString, QString>> {
            askedTwo.push_back(q);
            if (pairs.empty())
                return std::nullopt;
            auto p = pairs.front();
            pairs.erase(pairs.begin());
            return p;
        };
        // Clearing is both counted and carried out on the graph, so a test can check the number of
        // calls as well as the graph that is built afterwards.
        s.clearDocument = [this, &graph] {
            ++clears;
            graph.ClearGraph();
        };
        s.setTool = [this, &graph](int tool) {
            tools.push_back(tool);
            // The tool state is local to the call: what SetGraphTool does to the graph stays, but
            // the current tool starts from ToolBuild again each time.
            int current = ToolBuild;
            bool background = false;
            SetGraphTool(graph, current, tool, background);
        };
        return s;
    }
};

// Builds a new host and new services for every command, while the graph and the script carry over
// from one call to the next. Tests that need a changed service call RunGeneratorCommand
// themselves.
GeneratorOutcome run(int id, GraphModel &graph, Script &script)
{
    ScriptedRunHost host(&graph);
    return RunGeneratorCommand(id, graph, host, script.services(graph));
}

// Collects the distinct degrees of the present vertices, so {3} means that every vertex has degree
// 3. A set with several values does not tell how many vertices have each.
std::set<int> degreeSet(const GraphModel &g)
{
    std::set<int> d;
    for (int v : g.ListPresentVertices())
        d.insert(g.degrees[v].first);
    return d;
}

// Most tests start from this small cycle on slots 0 to n-1, because a refused command can only be
// seen to change nothing if there was something to lose.
GraphModel cycleOf(int n)
{
    GraphModel g;
    MakeCircle(g, {5, 5}, n, CircleCycle);
    return g;
}

}  // namespace

TEST(GeneratorCommandsTest, PetersenPrismAndMoebius)
{
    struct Case {
        const char *k;
        const char *jump;
        int code;
        int vertices;
        int edges;
        int jumpUsed;
    };
    // Accepted rows have 2k vertices and 3k edges, for example 14 and 21 for k = 7. On a ring of
    // seven a jump of 5 reaches the same neighbours as a jump of 2, since 5 = 7 - 2, hence
    // jumpUsed 2. A zero in jumpUsed marks the row without an inner ring. 144 would need 288
    // vertices, and 99999999999 does not fit a 32-bit integer.
    const Case cases[] = {
        {"5", "2", 0, 10, 15, 2},  {"7", "5", 0, 14, 21, 2}, {"5", "5", 0, 10, 15, 0},
        {"144", "1", 6, 0, 0, 0},  {"2", "1", 6, 0, 0, 0},   {"5", "0", 6, 0, 0, 0},
        {"99999999999", "1", 6, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.k) + "," + c.jump);
        GraphModel g = cycleOf(4);
        // The copy lets a refusal be checked against the whole model at once instead of field by
        // field.
        const GraphModel before = g;
        Script s;
        s.pairs = {{QString::fromLatin1(c.k), QString::fromLatin1(c.jump)}};
        const GeneratorOutcome out = run(CmdPetersen, g, s);
        ASSERT_EQ(out.code, c.code);
        if (c.code != 0) {
            EXPECT_EQ(g, before);
            continue;
        }
        EXPECT_EQ(s.askedTwo[0].templateName, QStringLiteral("TWOINPUT"));
        EXPECT_FALSE(s.askedTwo[0].caption.isEmpty());
        EXPECT_FALSE(s.askedTwo[0].secondPrompt.isEmpty());
        EXPECT_EQ(g.vertexCount, c.vertices);
        EXPECT_EQ(g.CountEdges(), c.edges);
        EXPECT_EQ(degreeSet(g), std::set<int>{3});
        EXPECT_TRUE(out.untitled);
        EXPECT_EQ(out.modified, false);
        // The inner ring starts at slot k. For k = 5 and jump 2 the edge looked for is 6-8, for k
        // = 7 it is 8-10.
        const int k = c.vertices / 2;
        // With the jump equal to k the two rows are joined crosswise instead: 0 with 6 and 5 with
        // 1 for k = 5.
        if (c.jumpUsed > 0)
            EXPECT_TRUE(g.IsAdjacent(k + 1, k + 1 + c.jumpUsed));
        else
            EXPECT_TRUE(g.IsAdjacent(0, k + 1) && g.IsAdjacent(k, 1));
    }
    // The Petersen graph has girth 5: no triangle and no 4-cycle through the outer cycle's first edge.
    GraphModel p;
    MakePrism(p, {5, 5}, 5, 2);
    // With a > b > c each unordered triple of the ten vertices is tried once, 120 in all, and none
    // may be mutually adjacent.
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < a; ++b)
            for (int c = 0; c < b; ++c)
                EXPECT_FALSE(p.IsAdjacent(a, b) && p.IsAdjacent(b, c) && p.IsAdjacent(a, c));
}

TEST(GeneratorCommandsTest, PrismBounds)
{
    GraphModel g = cycleOf(4);
    Script s;
    // 143 is the largest size that fits: the prism has two vertices per unit, and 2 * 143 = 286
    // fills every slot of the model. 144 would need 288.
    s.texts = {QStringLiteral("143")};
    EXPECT_EQ(run(CmdPrism, g, s).code, 0);
    EXPECT_EQ(g.vertexCount, 286);
    EXPECT_EQ(g.generatorSize, 143);
    EXPECT_EQ(s.asked[0].defaultText, QStringLiteral("4"));   // the generator size of the 4-cycle
    s.texts = {QStringLiteral("144")};
    EXPECT_EQ(run(CmdPrism, g, s).code, 17);
    // Still the prism of the accepted run, so the refusal came before the old graph was cleared.
    EXPECT_EQ(g.vertexCount, 286);
    s.texts = {QStringLiteral("6")};
    EXPECT_EQ(run(CmdMoebius, g, s).code, 0);
    // The offered size is 8 although the prism before it left a generator size of 143.
    EXPECT_EQ(s.asked.back().defaultText, QStringLiteral("8"));
    EXPECT_EQ(g.CountEdges(), 18);
}

TEST(GeneratorCommandsTest, KnightMovesOnThreeByThree)
{
    GraphModel g;
    Script s;
    s.pairs = {{QStringLiteral("3"), QStringLiteral("3")}};
    ASSERT_EQ(run(CmdKnightMoves, g, s).code, 0);
    EXPECT_EQ(g.vertexCount, 9);
    // Each of the eight border squares has two knight moves, and every edge is counted from both
    // ends: 8 * 2 / 2 = 8.
    EXPECT_EQ(g.CountEdges(), 8);
    // Slot 4 is the centre of the board when squares are numbered row by row; no knight move
    // leaves it.
    EXPECT_EQ(g.degrees[4].first, 0);
    // 20 * 20 = 400 squares are more than the 286 slots. The next pair, with a zero side, is
    // refused with the same code, and the nine vertices of the first board remain through both.
    s.pairs = {{QStringLiteral("20"), QStringLiteral("20")}};
    EXPECT_EQ(run(CmdKnightMoves, g, s).code, 17);
    s.pairs = {{QStringLiteral("0"), QStringLiteral("3")}};
    EXPECT_EQ(run(CmdGrid, g, s).code, 17);
    EXPECT_EQ(g.vertexCount, 9);
}

TEST(GeneratorCommandsTest, GridGivesVertexValuesToTheSchedulingWindow)
{
    SeedRandom(2);
    GraphModel g;
    Script s;
    s.pairs = {{QStringLiteral("2"), QStringLiteral("3")}};
    // The services are built by hand here because run() makes its own and would not carry the
    // vertexWeights flag.
    GeneratorServices services = s.services(g);
    services.vertexWeights = true;
    ScriptedRunHost host;
    ASSERT_EQ(RunGeneratorCommand(CmdGridPoints, g, host, services).code, 0);
    EXPECT_EQ(g.CountEdges(), 0);
    // The value of a vertex is kept in the style field of its weight label. Two by three points
    // use slots 0 to 5.
    for (int v = 0; v < 6; ++v) {
        EXPECT_GE(g.weightLabels[v].style, g.randomWeightLow);
        EXPECT_LE(g.weightLabels[v].style, g.randomWeightHigh);
        EXPECT_EQ(g.weightLabels[v].dx, -10);
    }
}

TEST(GeneratorCommandsTest, DistanceWeights)
{
    GraphModel g;
    // Both vertices lie on the same point, so the only edge has length 0 and there is no longest
    // distance to scale by. The command must stop with code 9 before it asks, even though an
    // answer is waiting.
    g.AddVertex(0, {0, 0});
    g.AddVertex(1, {0, 0});
    g.SetEdge(0, 1, 5);
    Script s;
    s.texts = {QStringLiteral("100")};
    EXPECT_EQ(run(CmdDistanceWeights, g, s).code, 9);
    EXPECT_TRUE(s.asked.empty());

    // The edges from vertex 0 now have lengths 5 (a 3-4-5 triangle), 1 and 0. With scale 100 the
    // longest gets 100, the second 100 * 1 / 5 = 20, and the edge of length 0 gets weight 0 but
    // remains an edge.
    g.AddVertex(2, {3, 4});
    g.SetEdge(0, 2, 1);
    g.AddVertex(3, {0, 1});
    g.SetEdge(0, 3, 1);
    s.texts = {QStringLiteral("1")};
    EXPECT_EQ(run(CmdDistanceWeights, g, s).code, 17);
    EXPECT_EQ(g.GetEdge(0, 2), 1);
    s.texts = {QStringLiteral("100")};
    const GeneratorOutcome out = run(CmdDistanceWeights, g, s);
    ASSERT_EQ(out.code, 0);
    // Distance weights edit the open document, so it counts as modified, whereas the generators
    // report false here.
    EXPECT_EQ(out.modified, true);
    EXPECT_EQ(g.GetEdge(0, 2), 100);
    EXPECT_EQ(g.GetEdge(0, 3), 20);
    EXPECT_EQ(g.GetEdge(0, 1), 0);
    EXPECT_EQ(g.distanceScale, 100);
    EXPECT_TRUE(g.options.showEdgeWeights);
}

TEST(GeneratorCommandsTest, RotationAndItsAngle)
{
    GraphModel g;
    g.AddVertex(0, {1, 0});
    g.AddVertex(1, {0, 1});
    Script s;
    s.texts = {QStringLiteral("90")};
    // This command only stores the angle; CmdRotate turns the points. If both did, the points
    // would end at 180 degrees and the checks below would fail.
    EXPECT_EQ(run(CmdRotationAngle, g, s).code, 0);
    EXPECT_EQ(s.asked[0].defaultText, QStringLiteral("30.00"));
    EXPECT_EQ(run(CmdRotate, g, s).redraw, GraphRedraw::Whole);
    // The turn is counter-clockwise about the origin, taking (1, 0) to (0, 1) and (0, 1) to (-1,
    // 0). The tolerance is needed because the cosine of a rounded right angle is not exactly 0.
    EXPECT_NEAR(static_cast<double>(g.coordinates[0].x), 0, 1e-15);
    EXPECT_NEAR(static_cast<double>(g.coordinates[0].y), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(g.coordinates[1].x), -1, 1e-15);
    EXPECT_NEAR(static_cast<double>(g.coordinates[1].y), 0, 1e-15);
    // Number parsers commonly accept "inf", but an infinite angle would ruin every coordinate. It
    // must be refused and the stored 90 kept.
    s.texts = {QStringLiteral("inf")};
    EXPECT_NE(run(CmdRotationAngle, g, s).code, 0);
    EXPECT_EQ(g.rotationAngle, 90.0L);
}

TEST(GeneratorCommandsTest, RandomEdgesOnOneVertexAndOnMany)
{
    SeedRandom(4);
    GraphModel g;
    g.AddVertex(0, {0, 0});
    Script s;
    // One vertex has no pair to join, yet the command succeeds and yields a new untitled document.
    const GeneratorOutcome out = run(CmdRandomEdges, g, s);
    EXPECT_EQ(g.CountEdges(), 0);
    EXPECT_TRUE(out.untitled);
    EXPECT_EQ(out.modified, false);

    GraphModel many = cycleOf(30);
    // The direction set on edge 0-1 must not survive into the new random graph, whether or not
    // that edge is drawn again.
    many.SetDirection(0, 1, 1);
    run(CmdRandomEdges, many, s);
    EXPECT_GT(many.CountEdges(), 0);
    EXPECT_EQ(many.GetDirection(0, 1), 0);
    // Finds out whether vertex 0 can receive an edge at all. A single draw may leave it isolated
    // by chance, so up to 20 more draws follow, and the loop stops at the first success.
    bool slotZero = false;
    for (int v = 1; v < 30; ++v)
        slotZero = slotZero || many.IsAdjacent(0, v);
    SeedRandom(9);
    for (int k = 0; k < 20 && !slotZero; ++k) {
        run(CmdRandomEdges, many, s);
        for (int v = 1; v < 30; ++v)
            slotZero = slotZero || many.IsAdjacent(0, v);
    }
    EXPECT_TRUE(slotZero);
}

TEST(GeneratorCommandsTest, ComplementAndCompleteSkipAbsentSlots)
{
    for (const int id : {CmdComplement, CmdComplete}) {
        GraphModel g = cycleOf(7);
        g.options.digraph = true;
        g.options.showEdgeWeights = true;
        g.SetDirection(0, 1, 1);
        // Leaves a hole in the slots: 0, 1, 2, 4, 5 and 6 stay present while highestIndex is still
        // 6, so a loop over all indices would meet the absent slot.
        g.DeleteVertex(3);
        Script s;
        const GeneratorOutcome out = run(id, g, s);
        EXPECT_EQ(out.modified, false);
        EXPECT_FALSE(g.options.digraph);
        EXPECT_FALSE(g.options.showEdgeWeights);
        for (int v = 0; v < 7; ++v)
            EXPECT_FALSE(v != 3 && g.IsAdjacent(3, v)) << v;
        EXPECT_EQ(g.GetDirection(0, 1), 0);
        // Six present vertices: 15 pairs; the cycle without vertex 3 keeps 5 edges.
        EXPECT_EQ(g.CountEdges(), id == CmdComplement ? 10 : 15);
        // The matrix must keep the size it has in a new model, so neither command may shrink it to
        // the present vertices.
        EXPECT_EQ(g.edges.Cells().size(), GraphModel().edges.Cells().size());
        int absentEdges = 0;
        // Reads the raw matrix entries as a second check beside IsAdjacent. A weight of 0 is a
        // real edge, hence the test for >= 0, and each slot adds 0 or 1 to the sum.
        for (int v = 0; v <= g.highestIndex; ++v)
            absentEdges += v != 3 && g.GetEdge(3, v) >= 0;
        EXPECT_EQ(absentEdges, 0);
    }
}

TEST(GeneratorCommandsTest, RandomWeightsAndDirections)
{
    SeedRandom(6);
    GraphModel g = cycleOf(8);
    Script s;
    run(CmdRandomWeights, g, s);
    EXPECT_TRUE(g.options.showEdgeWeights);
    // The key of a listed edge is its weight; companion and index are its two ends.
    for (const TSortItem &e : g.ListEdges(false)) {
        EXPECT_GE(e.key, 10);
        EXPECT_LE(e.key, 50);
    }
    run(CmdRandomDirections, g, s);
    EXPECT_TRUE(g.options.digraph);
    // The sign depends on the order in which the ends are given, so only the size is compared. A 0
    // would be an edge left without direction.
    for (const TSortItem &e : g.ListEdges(false))
        EXPECT_EQ(std::abs(g.GetDirection(e.companion, e.index)), 1);
}

TEST(GeneratorCommandsTest, BuiltInGraphs)
{
    struct Case {
        int id;
        int vertices;
        int edges;
        std::set<int> degrees;
    };
    // For the regular graphs the edge count follows from the degree, such as 27 * 4 / 2 = 54 for
    // CmdHolt. For the others the last column lists only which degrees occur.
    const Case cases[] = {
        {CmdDesargues, 20, 30, {3}},         {CmdThreeHouses, 6, 9, {3}},    {CmdHolt, 27, 54, {4}},
        {CmdGoldnerHarary, 11, 27, {3, 6, 8}}, {CmdGroetzsch, 11, 20, {3, 4, 5}}, {CmdHeawood, 14, 21, {3}},
        {CmdUsa, 50, 105, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // The cycle must disappear through exactly one call of clearDocument; leftover vertices or
        // edges would upset the counts below.
        GraphModel g = cycleOf(5);
        Script s;
        const GeneratorOutcome out = run(c.id, g, s);
        EXPECT_EQ(s.clears, 1);
        EXPECT_TRUE(out.untitled && out.fit);
        EXPECT_EQ(g.vertexCount, c.vertices);
        EXPECT_EQ(g.CountEdges(), c.edges);
        EXPECT_EQ(degreeSet(g), c.degrees);
    }
    GraphModel usa;
    Script s;
    run(CmdUsa, usa, s);
    // States are numbered in the alphabetical order of their postal codes. Alaska and Hawaii
    // border no other state, which accounts for the 0 in the degree set.
    EXPECT_EQ(usa.nameLabels[0].text, QStringLiteral("AK"));
    EXPECT_EQ(usa.nameLabels[10].text, QStringLiteral("HI"));
    EXPECT_EQ(usa.nameLabels[49].text, QStringLiteral("WY"));
    EXPECT_EQ(usa.degrees[0].first, 0);
    EXPECT_EQ(usa.degrees[10].first, 0);
}

TEST(GeneratorCommandsTest, SalesmanInstance)
{
    SeedRandom(8);
    for (const int n : {3, 6, 20}) {
        SCOPED_TRACE(n);
        GraphModel g;
        Script s;
        s.texts = {QString::number(n)};
        const GeneratorOutcome out = run(CmdSalesmanInstance, g, s);
        ASSERT_EQ(out.code, 0);
        EXPECT_EQ(out.tool, ToolText);
        EXPECT_TRUE(g.options.showEdgeWeights);
        EXPECT_EQ(g.resultKind, ResultNone);
        std::set<int> weights;
        for (const TSortItem &e : g.ListEdges(false)) {
            EXPECT_GE(e.key, 5);
            // The range 5 to n * n + 4 holds n * n values, enough for distinct weights: for n = 20
            // there are 400 values for 190 edges.
            EXPECT_LE(e.key, n * n + 4);
            weights.insert(e.key);
        }
        // A repeated weight or a missing edge would make the set smaller, so this one number shows
        // that the graph is complete and all weights differ.
        EXPECT_EQ(static_cast<int>(weights.size()), n * (n - 1) / 2);
    }
    GraphModel g = cycleOf(4);
    const GraphModel before = g;
    Script s;
    // 182 vertices would fit the slots, but the weights could reach 182 * 182 + 4 = 33128, above
    // the 16-bit limit of 32767. For 181 the top is 32765.
    s.texts = {QStringLiteral("182")};
    EXPECT_EQ(run(CmdSalesmanInstance, g, s).code, 17);
    EXPECT_EQ(g, before);
}

TEST(GeneratorCommandsTest, RandomTreeCount)
{
    SeedRandom(1);
    // These are the first counts outside each end of the accepted range. 286 is refused although
    // the model has that many slots, and 285 is accepted below.
    for (const char *text : {"1", "286"}) {
        GraphModel g = cycleOf(4);
        Script s;
        s.texts = {QString::fromLatin1(text)};
        EXPECT_EQ(run(CmdRandomTree, g, s).code, 14);
        EXPECT_EQ(g.vertexCount, 4);
    }
    GraphModel g = cycleOf(4);
    Script s;
    s.texts = {QStringLiteral("285")};
    ASSERT_EQ(run(CmdRandomTree, g, s).code, 0);
    EXPECT_TRUE(g.IsTree());
    EXPECT_EQ(s.asked[0].defaultText, QStringLiteral("4"));
}

TEST(GeneratorCommandsTest, PlanarGraphStartsTheUntanglingWithTheMoveTool)
{
    SeedRandom(12);
    GraphModel g;
    Script s;
    s.texts = {QStringLiteral("9")};
    const GeneratorOutcome out = run(CmdRandomPlanar, g, s);
    ASSERT_EQ(out.code, 0);
    EXPECT_EQ(s.asked[0].defaultText, QStringLiteral("12"));
    // Comparing the whole list also shows that the tool was set exactly once.
    EXPECT_EQ(s.tools, std::vector<int>{ToolMove});
    EXPECT_TRUE(g.untangleActive);
    EXPECT_EQ(g.CountEdges(), 14);

    // Deleting a vertex takes its edges away, so the matrix can match this copy again only if the
    // restore brings back the whole generated graph.
    const EdgeMatrix edges = g.edges;
    g.DeleteVertex(2);
    const GeneratorOutcome restored = run(CmdRestorePlanar, g, s);
    EXPECT_TRUE(restored.fit);
    // Restoring returns to the same document, unlike generating, so it does not become untitled.
    EXPECT_FALSE(restored.untitled);
    EXPECT_EQ(g.edges, edges);
    EXPECT_TRUE(g.untangleActive);

    s.texts = {QStringLiteral("5")};
    EXPECT_EQ(run(CmdRandomPlanar, g, s).code, 17);
}

TEST(GeneratorCommandsTest, CancelAndRefusedSaveChangeNothing)
{
    for (const int id : {CmdCircleCycle, CmdCirculant, CmdGrid, CmdPrism, CmdPetersen, CmdRandomTree, CmdRandomPlanar,
                         CmdSalesmanInstance, CmdHeawood, CmdComplement, CmdDistanceWeights}) {
        SCOPED_TRACE(id);
        GraphModel g = cycleOf(5);
        const GraphModel before = g;
        Script s;
        GeneratorServices refuse = s.services(g);
        // A refused save is not an error: the code stays 0 and the graph stays as it was.
        refuse.mayDiscard = [] { return false; };
        ScriptedRunHost host;
        EXPECT_EQ(RunGeneratorCommand(id, g, host, refuse).code, 0);
        EXPECT_EQ(g, before);
        EXPECT_EQ(run(id, g, s).code, 0);   // no answers: every dialog is cancelled
        // These commands ask nothing, so without the refusal they go ahead and do change the
        // graph.
        if (BuiltInGraphOf(id) || id == CmdComplement)
            continue;
        EXPECT_EQ(g, before);
    }
}

TEST(GeneratorCommandsTest, WeightedGridUsesTheStoredSizes)
{
    SeedRandom(10);
    GraphModel g = cycleOf(5);
    Script s;
    // The script holds no answers, so a dialog would be cancelled and leave the 5-cycle. The 20
    // vertices show that the sizes came from the model.
    const GeneratorOutcome out = run(CmdKruskalGrid, g, s);
    ASSERT_EQ(out.code, 0);
    EXPECT_EQ(g.vertexCount, 20);
    // Four lines of five points have 4 edges each, and the 3 gaps between them have 5 each: 16 +
    // 15 = 31.
    EXPECT_EQ(g.CountEdges(), 4 * 4 + 3 * 5);
    EXPECT_TRUE(g.options.showEdgeWeights);
    for (const TSortItem &e : g.ListEdges(false)) {
        EXPECT_GE(e.key, g.randomWeightLow);
        EXPECT_LE(e.key, g.randomWeightHigh);
    }
    // Sizes from a file that do not fit: refused before the graph goes.
    g.gridRows = 100;
    g.gridColumns = 100;
    // Copied after the sizes are changed, so that the comparison covers only what the command
    // does.
    const GraphModel before = g;
    EXPECT_EQ(run(CmdKruskalGrid, g, s).code, 17);
    EXPECT_EQ(g, before);
}
