/*
 * Exercises graph construction, view fitting, coordinate text, data file lookup and the
 * step-by-step display protocol. The builders fill a GraphModel passed by reference and return a
 * code, so one model is reused to see that a refused size leaves the earlier graph standing. Fit
 * boxes computed from a graph go on to a ViewMapping that already knows its client size. The step
 * tests run a StepRun against a ScriptedRunHost, with scripted keys going in and a text log coming
 * out; destroying the StepRun is part of the logged sequence, hence the inner scopes.
 */
#include <cmath>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "framework/text_helpers.h"
#include "framework/view_mapping.h"
#include "graph/graph_builders.h"
#include "graph/graph_coordinates.h"
#include "graph/graph_data_files.h"
#include "graph/graph_run_host.h"

using namespace kest;

namespace {

bool near(long double a, long double b)
{
    return std::fabs(a - b) < 1e-12L;
}

const TRealBox StandardView{-5, 5, -5, 5};

}  // namespace

TEST(GraphBuildersTest, CircleKinds)
{
    GraphModel g;
    // Jumps 2 and 3 join vertex v to v±2 and v±3 modulo 10, four distinct neighbours, hence degree
    // 4.
    ASSERT_EQ(MakeCircle(g, {5, 4}, 10, CircleCirculant, std::vector<int>{2, 3}), 0);
    EXPECT_EQ(g.vertexCount, 10);
    EXPECT_EQ(g.generatorSize, 10);
    for (int v = 0; v < 10; ++v)
        EXPECT_EQ(g.degrees[v].first, 4);
    // The radius follows the smaller half size, 4 rather than 5. Vertex 0 lies at angle zero and
    // vertex 5 of 10 half a turn on, at -3.2.
    EXPECT_TRUE(near(g.coordinates[0].x, 3.2L));   // r = 0.8 x 4
    EXPECT_TRUE(near(g.coordinates[0].y, 0));
    EXPECT_TRUE(near(g.coordinates[5].x, -3.2L));

    ASSERT_EQ(MakeCircle(g, {5, 5}, 3, CircleCycle), 0);
    EXPECT_EQ(g.vertexCount, 3);
    EXPECT_EQ(g.CountEdges(), 3);
    EXPECT_TRUE(g.IsComplete());

    ASSERT_EQ(MakeCircle(g, {5, 5}, 6, CircleComplete), 0);
    EXPECT_EQ(g.CountEdges(), 15);
    ASSERT_EQ(MakeCircle(g, {5, 5}, 6, CirclePoints), 0);
    EXPECT_EQ(g.CountEdges(), 0);

    // A refused size must leave the model alone, so the six points built just above are still
    // there.
    EXPECT_EQ(MakeCircle(g, {5, 5}, 287, CircleCycle), BuildCodeOutOfRange);
    EXPECT_EQ(g.vertexCount, 6);
}

TEST(GraphBuildersTest, GridPlacesRowsFromTheTop)
{
    GraphModel g;
    // Three columns cut the width into 4 parts, so x runs -2.5, 0, 2.5; two rows cut the height
    // into 3 parts, so the first row lies 10/3 below the top edge.
    ASSERT_EQ(MakeGrid(g, StandardView, 2, 3, true), 0);
    EXPECT_EQ(g.vertexCount, 6);
    EXPECT_EQ(g.highestIndex, 5);
    EXPECT_EQ(g.gridRows, 2);
    EXPECT_EQ(g.gridColumns, 3);
    EXPECT_TRUE(near(g.coordinates[0].x, -2.5L));
    EXPECT_TRUE(near(g.coordinates[0].y, 5 - 10.0L / 3));
    EXPECT_TRUE(near(g.coordinates[5].x, 2.5L));
    EXPECT_EQ(g.CountEdges(), 7);   // 2 x 2 horizontal + 3 vertical
    // Numbering runs row by row: vertex 4 is row 1, column 1, with 1 above it and 3 to its left.
    // Vertices 2 and 3 are consecutive but lie on different rows, so no edge joins them.
    EXPECT_TRUE(g.IsAdjacent(4, 1));
    EXPECT_TRUE(g.IsAdjacent(4, 3));
    EXPECT_FALSE(g.IsAdjacent(3, 2));

    EXPECT_EQ(MakeGrid(g, StandardView, 20, 20, true), BuildCodeOutOfRange);
    EXPECT_EQ(g.vertexCount, 6);
    // The limit belongs to the model: one constructed with 12 refuses 3 x 5 = 15 vertices.
    GraphModel small(12);
    EXPECT_EQ(MakeGrid(small, StandardView, 3, 5, false), BuildCodeOutOfRange);
}

TEST(GraphBuildersTest, RandomStartIsAGridOrAnOddCycle)
{
    bool sawGrid = false;
    bool sawCycle = false;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandom(seed);
        GraphModel g;
        g.resultText = "old";
        MakeRandomStart(g, StandardView);
        std::vector<int> labels;
        EXPECT_EQ(g.LabelComponents(labels), 0);
        EXPECT_TRUE(g.resultText.isEmpty());
        EXPECT_EQ(g.resultKind, ResultNone);
        // Equal edge and vertex counts mark the cycle. A linked r x c grid has 2rc - r - c edges,
        // which equals rc only for 2 x 2; the smallest grid expected here, 3 x 4, has 17 edges for
        // 12 vertices.
        if (g.CountEdges() == g.vertexCount) {
            sawCycle = true;
            EXPECT_TRUE(g.vertexCount == 5 || g.vertexCount == 7 || g.vertexCount == 9) << g.vertexCount;
        } else {
            sawGrid = true;
            EXPECT_GE(g.gridRows, 3);
            EXPECT_LE(g.gridRows, 5);
            EXPECT_GE(g.gridColumns, 4);
            EXPECT_LE(g.gridColumns, 7);
            EXPECT_EQ(g.vertexCount, g.gridRows * g.gridColumns);
        }
    }
    EXPECT_TRUE(sawGrid);
    EXPECT_TRUE(sawCycle);
}

TEST(GraphFitTest, BoxesAndCentreModeView)
{
    struct Case {
        std::vector<TRealPoint> points;
        TRealPoint centre, half;
    };
    for (const Case &c : {Case{{{3, 4}}, {3, 4}, {0.13L, 0.13L}}, Case{{{0, 0}, {10, 0}}, {5, 0}, {6.5L, 0.13L}}}) {
        GraphModel g;
        for (size_t i = 0; i < c.points.size(); ++i)
            g.AddVertex(static_cast<int>(2 * i), c.points[i]);
        // Each half size is 1.3 times half the extent, so a width of 10 gives 6.5. An axis without
        // extent gets 0.13, which keeps the view from collapsing to zero size.
        const TFitBox box = FitGraphBox(g);
        EXPECT_TRUE(near(box.centre.x, c.centre.x) && near(box.centre.y, c.centre.y));
        EXPECT_TRUE(near(box.halfSizes.x, c.half.x)) << static_cast<double>(box.halfSizes.x);
        EXPECT_TRUE(near(box.halfSizes.y, c.half.y)) << static_cast<double>(box.halfSizes.y);
    }
    // Squared rectangles get a narrower margin, 1.1 times the half size: 16.5 becomes 18.15 and 16
    // becomes 17.6.
    const TFitBox squares = FitSquaredRectangleBox(33, 32);
    EXPECT_TRUE(near(squares.centre.x, 16.5L) && near(squares.centre.y, 16));
    EXPECT_TRUE(near(squares.halfSizes.x, 18.15L) && near(squares.halfSizes.y, 17.6L));

    // Centre mode: equal scales, the whole box visible.
    ViewMapping view;
    view.SetClient(400, 300);
    view.UpdateMapping();
    GraphModel g;
    g.AddVertex(0, {0, 0});
    g.AddVertex(1, {10, 0});
    const TFitBox box = FitGraphBox(g);
    // The box is flat, 6.5 by 0.13, so equal scales in a 400 x 300 client are reached by enlarging
    // the vertical half size, not by cutting the horizontal one.
    ASSERT_TRUE(view.SetViewBox(box.centre.x, box.centre.y, box.halfSizes.x, box.halfSizes.y, false));
    EXPECT_TRUE(near(view.viewCentre.x, 5));
    EXPECT_TRUE(near(view.halfSize.x, 6.5L));
    EXPECT_GE(view.halfSize.y, 0.13L);
    EXPECT_NEAR(static_cast<double>(view.worldPerPixel.x / view.worldPerPixel.y), 1.0, 0.01);
    GraphModel tall;
    tall.AddVertex(0, {0, -20});
    tall.AddVertex(1, {0, 20});
    const TFitBox tallBox = FitGraphBox(tall);
    ASSERT_TRUE(view.SetViewBox(tallBox.centre.x, tallBox.centre.y, tallBox.halfSizes.x, tallBox.halfSizes.y, false));
    EXPECT_GE(view.halfSize.y, 26 - 1e-9L);
}

TEST(GraphCoordinatesTest, Forms)
{
    GraphModel g;
    g.AddVertex(2, {1.5L, -2});
    g.nameLabels[2].dx = 10;
    g.nameLabels[2].dy = 4;
    TCoordinateFormat f;
    f.worldPerPixel = {0.1L, 0.5L};
    f.formatNumber = [](long double v) { return FormatFixed(v, 0, 2); };
    EXPECT_EQ(FormatVertexCoordinates(g, 2, true, false, false, f), "(1.50,-2.00)");
    // The label offset is in pixels and is scaled per axis: 1.5 + 10 x 0.1 = 2.5, and -2 - 4 x 0.5
    // = -4, subtracted because pixel rows count downwards while world y grows upwards.
    EXPECT_EQ(FormatVertexCoordinates(g, 2, false, true, false, f), "2.50 -4.00");
    f.exportMapping = [](TRealPoint p) { return TRealPoint{p.x * 2, p.y * 2}; };
    EXPECT_EQ(FormatVertexCoordinates(g, 2, false, false, true, f), "3.00 -4.00");
    // The export mapping is still set here but is not applied unless its flag asks for it.
    EXPECT_EQ(FormatVertexCoordinates(g, 2, false, false, false, f), "1.50 -2.00");
}

TEST(GraphDataFilesTest, ProbedInFolderOrder)
{
    QTemporaryDir first;
    QTemporaryDir second;
    // A failed ASSERT inside this lambda returns from the lambda alone, and the test carries on.
    // The files stay empty, so probing must go by existence and not by content.
    const auto touch = [](const QString &path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(QDir(second.path()).filePath("ksgpol18.g6"));
    touch(QDir(first.path()).filePath("ksgcps29.bou"));
    touch(QDir(second.path()).filePath("ksgcps29.bou"));
    QDir(first.path()).mkdir("ksgsnr26.g6");   // a folder of that name is no data file
    // Results keep the positions of GraphDataFileNames, with an empty string where nothing was
    // found. For a name present in both folders the earlier folder wins, as index 16 shows.
    const auto paths = ProbeGraphDataFiles({first.path(), second.path()});
    EXPECT_EQ(GraphDataFileNames()[4], "ksgspr13.bou");
    EXPECT_EQ(GraphDataFileNames()[13], "ksgsps29.bou");
    EXPECT_EQ(paths[0], QDir(second.path()).filePath("ksgpol18.g6"));
    EXPECT_EQ(paths[16], QDir(first.path()).filePath("ksgcps29.bou"));
    EXPECT_TRUE(paths[2].isEmpty());
    EXPECT_TRUE(paths[5].isEmpty());
    EXPECT_EQ(GraphDataFolders().front(), QDir::currentPath());
}

TEST(StepRunTest, ProtocolWithSpaceThenQ)
{
    GraphModel g;
    g.options.stepByStep = true;
    ScriptedRunHost host(&g);
    host.keys = {StepKey::Next, StepKey::Next, StepKey::Quit};
    {
        StepRun run(g, host);
        run.Begin();
        run.AcceptEdge(1, 0);
        // Begin used the first Next and the edge 1-0 the second, so this stop receives Quit. The
        // run itself goes on, but edge 3-2 leaves no trace in the log.
        run.AcceptEdge(2, 1);   // Q here: no stops after it
        EXPECT_FALSE(run.Stepping());
        run.AcceptEdge(3, 2);
    }
    EXPECT_FALSE(g.plainEdgesDotted);
    const std::vector<QString> expected{"dotted 1", "prompt 10 0 0", "wait", "edge 1 0", "weight 1 0", "wait",
                                        "edge 2 1",  "weight 2 1",    "wait", "restore"};
    EXPECT_EQ(host.log, expected);
}

TEST(StepRunTest, WithoutSteppingNothingIsShown)
{
    GraphModel g;
    ScriptedRunHost host;
    // Polls count from zero, so the third StopRequested call is the first to answer true.
    host.stopAtPoll = 2;
    {
        StepRun run(g, host);
        run.Begin();
        run.AcceptEdge(1, 0);
        EXPECT_FALSE(run.StopRequested());
        EXPECT_FALSE(run.StopRequested());
        EXPECT_TRUE(run.StopRequested());
    }
    // Nothing was shown, so destroying the run logs no "restore" either. The second run does show
    // a prompt and therefore has something to restore.
    EXPECT_TRUE(host.log.empty());
    {
        StepRun run(g, host);
        run.ShowProgress(40, 100);
    }
    EXPECT_EQ(host.log, (std::vector<QString>{"prompt 1 40 100", "restore"}));
}
