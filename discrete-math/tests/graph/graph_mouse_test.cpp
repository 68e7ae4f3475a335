// The mouse tools of the graph window driven with device points on a mapped view, and the rules of
// the labels dialog and the tool palette.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "framework/text_helpers.h"
#include "graph/algorithms/spanning_trees.h"
#include "graph/graph_dialog_rules.h"
#include "graph/graph_generators.h"
#include "graph/graph_mouse.h"

using namespace kest;

namespace {

// A 401 x 401 client on -5..5 both ways: 40 pixels a unit.
ViewMapping squareView()
{
    // UpdateMapping comes after SetClient because it works out the scale from the client size.
    // With 401 pixels for 10 units, one pixel is 0.025 units, which sets how closely a clicked
    // point can match a world coordinate.
    ViewMapping m;
    m.SetClient(401, 401);
    m.UpdateMapping();
    return m;
}

// Fixture that stands in for the window. Tests give pixel positions to the tools through drag and
// rightClick or by direct calls, then read the outcome, the graph and what the tools display. The
// edit callback records each cell it is offered in cells and returns whatever answer holds at that
// moment, so a test sets answer before it clicks.
class MouseTest : public ::testing::Test {
protected:
    MouseTest()
    {
        context.view = &view;
        // A fixed measure of 8 pixels a character and 12 pixels of height keeps label sizes
        // independent of the fonts installed.
        context.measure = [](MouseText, const QString &text) { return QSize(8 * static_cast<int>(text.size()), 12); };
        // An empty answer is passed on as an empty optional, which means no text was entered. The
        // cell is stored before the answer is returned, so even an edit that is later refused can
        // be inspected.
        context.editCell = [this](const InPlaceCell &cell) -> std::optional<QString> {
            cells.push_back(cell);
            return answer;
        };
        context.formatNumber = [](long double v) { return FormatFixed(v, 4, 2); };
    }

    QPoint at(TRealPoint p) const
    {
        int32_t x = 0;
        int32_t y = 0;
        view.WorldToPixel(p, x, y);
        return {x, y};
    }
    QPoint atVertex(int v) const { return at(graph.coordinates[v]); }

    // Slots are numbered from 0 in list order, so atVertex(k) finds the k-th point of the list.
    // The degrees are brought up to date once, after the last vertex.
    void addVertices(std::initializer_list<TRealPoint> points)
    {
        int v = 0;
        for (TRealPoint p : points)
            graph.AddVertex(v++, p);
        graph.UpdateDegrees();
    }

    // Plays a whole left drag with a halfway stop, so a tool that works step by step sees two
    // moves. Just the outcome of the release is returned; a test that needs the outcome of the
    // press calls Press itself.
    MouseOutcome drag(QPoint from, QPoint to, int tool)
    {
        context.tool = tool;
        tools.Press(MouseButton::Left, from, context);
        tools.Move((from + to) / 2, context);
        tools.Move(to, context);
        return tools.Release(to, context);
    }

    MouseOutcome rightClick(QPoint p, int tool)
    {
        context.tool = tool;
        return tools.Press(MouseButton::Right, p, context);
    }

    // Plants a marker result to show whether an action keeps or drops results. The pair 0-1 need
    // not be an edge of the graph.
    void giveResult()
    {
        graph.resultList1 = std::vector<TEdgePair>{{0, 1}};
        graph.SetResultKind(ResultKruskalTree);
    }

    // Declaration order matters: tools is bound to graph, so graph has to be constructed first.
    // The constructor body points context at view once all members exist.
    ViewMapping view = squareView();
    GraphModel graph;
    GraphMouseTools tools{graph};
    MouseContext context;
    std::optional<QString> answer;
    std::vector<InPlaceCell> cells;
};

// Computes the expected length independently of the program's own tree code. It needs at least one
// present vertex, because best[0] is written without a check. For (0,0), (2,0) and (0,2) the
// rounds add 0, 2 and 2, giving 4.
long double euclideanTreeLength(const GraphModel &g)
{
    // Prim's method on all pairs.
    const std::vector<int> v = g.ListPresentVertices();
    std::vector<long double> best(v.size(), std::numeric_limits<long double>::infinity());
    std::vector<bool> in(v.size(), false);
    best[0] = 0;
    long double total = 0;
    for (size_t round = 0; round < v.size(); ++round) {
        // The value v.size() means nothing chosen yet, so the first vertex outside the tree is
        // taken whatever its distance, and a nearer one then replaces it. One vertex joins in each
        // round, so a candidate is always left.
        size_t u = v.size();
        for (size_t k = 0; k < v.size(); ++k)
            if (!in[k] && (u == v.size() || best[k] < best[u]))
                u = k;
        in[u] = true;
        total += best[u];
        for (size_t k = 0; k < v.size(); ++k)
            best[k] = std::min(best[k], PointDistance(g.coordinates[v[u]], g.coordinates[v[k]]));
    }
    return total;
}

}  // namespace

// Covers drags that must leave no trace, then one good drag taken step by step to watch the rubber
// band between press and release.
TEST_F(MouseTest, BuildToolDrawsArcsAndKeepsTheResults)
{
    addVertices({{0, 0}, {2, 0}, {0, 2}});
    giveResult();
    const GraphModel before = graph;
    // Onto itself and into empty space: nothing.
    EXPECT_FALSE(drag(atVertex(0), atVertex(0) + QPoint(3, 0), ToolBuild).modified);
    EXPECT_FALSE(drag(atVertex(0), at({4, 4}), ToolBuild).modified);
    EXPECT_FALSE(drag(at({-3, -3}), atVertex(1), ToolBuild).modified);
    EXPECT_EQ(graph, before);

    context.tool = ToolBuild;
    tools.Press(MouseButton::Left, atVertex(0), context);
    EXPECT_TRUE(tools.Dragging());
    tools.Move(QPoint(300, 100), context);
    ASSERT_TRUE(tools.Display().rubberBand);
    EXPECT_EQ((*tools.Display().rubberBand)[0], atVertex(0));
    EXPECT_EQ((*tools.Display().rubberBand)[1], QPoint(300, 100));
    // Released 4 pixels off in both directions, the arc still reaches vertex 1.
    const MouseOutcome out = tools.Release(atVertex(1) + QPoint(4, -4), context);
    EXPECT_FALSE(tools.Display().rubberBand);
    EXPECT_TRUE(out.modified);
    EXPECT_EQ(out.redraw, GraphRedraw::Whole);
    // Weight 0 belongs to a real edge, so a zero here does not mean that the edge is absent.
    EXPECT_EQ(graph.GetEdge(0, 1), 0);
    // Direction 1 runs from the first vertex asked for to the second, here from 0 to 1, the way
    // the mouse was dragged.
    EXPECT_EQ(graph.GetDirection(0, 1), 1);
    EXPECT_EQ(graph.degrees[0].first, 1);
    EXPECT_EQ(graph.resultKind, ResultKruskalTree);   // adding an edge keeps the results
    ASSERT_TRUE(graph.resultList1);
}

// Repeats one drag over an existing edge with erase mode off and then on. The first must leave the
// edge and the result alone; the second removes both, since a stored result may rest on the edge
// that went.
TEST_F(MouseTest, BuildToolRemovesEdgesOnlyInEraseMode)
{
    addVertices({{0, 0}, {2, 0}});
    graph.SetEdge(0, 1, 5);
    giveResult();
    const EdgeMatrix edges = graph.edges;
    drag(atVertex(1), atVertex(0), ToolBuild);
    EXPECT_EQ(graph.edges, edges);
    EXPECT_EQ(graph.resultKind, ResultKruskalTree);

    graph.options.eraseMode = true;
    drag(atVertex(1), atVertex(0), ToolBuild);
    EXPECT_FALSE(graph.IsAdjacent(0, 1));
    EXPECT_EQ(graph.resultKind, ResultNone);
    EXPECT_FALSE(graph.resultList1);
}

TEST_F(MouseTest, RightClickAddsAndErasesVertices)
{
    addVertices({{0, 0}, {1, 0}, {2, 0}});
    // Frees slot 1 in the middle, so the test can tell that a new vertex fills the gap instead of
    // taking slot 3. The count goes 3, 2 and back to 3.
    graph.DeleteVertex(1);
    giveResult();
    MouseOutcome out = rightClick(at({3, 3}), ToolBuild);
    EXPECT_TRUE(out.modified);
    EXPECT_TRUE(graph.IsPresent(1));
    // The click passes through whole pixels, so the position is exact to about a pixel, 0.025
    // units; 0.05 allows two.
    EXPECT_NEAR(static_cast<double>(graph.coordinates[1].x), 3, 0.05);
    EXPECT_NEAR(static_cast<double>(graph.coordinates[1].y), 3, 0.05);
    EXPECT_EQ(graph.vertexCount, 3);
    // A new vertex drops the results, whereas a new edge in the build test keeps them.
    EXPECT_EQ(graph.resultKind, ResultNone);

    // On a vertex (inside the 4-pixel box) outside erase mode: nothing.
    const GraphModel before = graph;
    out = rightClick(atVertex(2) + QPoint(3, -3), ToolBuild);
    EXPECT_FALSE(out.modified);
    EXPECT_EQ(graph, before);
    graph.options.eraseMode = true;
    out = rightClick(atVertex(2) + QPoint(3, -3), ToolBuild);
    EXPECT_TRUE(out.modified);
    EXPECT_FALSE(graph.IsPresent(2));
    EXPECT_EQ(graph.vertexCount, 2);
}

// Fills every slot on a grid of 17 columns a quarter unit apart. Columns end at x = 0, so the
// click at x = 4.5 is clear of all vertices and the refusal can come only from the lack of a slot.
TEST_F(MouseTest, TheVertexAfterTheLastSlotIsRefused)
{
    for (int v = 0; v < graph.Capacity(); ++v)
        graph.AddVertex(v, {static_cast<long double>(v % 17) / 4 - 4, static_cast<long double>(v / 17) / 4 - 4});
    const GraphModel before = graph;
    const MouseOutcome out = rightClick(at({4.5L, 4.5L}), ToolBuild);
    EXPECT_EQ(out.code, CodeTooManyVertices);
    EXPECT_FALSE(out.modified);
    EXPECT_EQ(graph, before);
}

TEST_F(MouseTest, ArrowsToolCyclesDirections)
{
    addVertices({{0, 0}, {2, 0}});
    graph.SetEdge(1, 0, 3);
    graph.options.showEdgeWeights = true;
    int tool = ToolBuild;
    bool background = false;
    // Choosing the arrows tool changes options too: it turns the digraph on, hides the weights and
    // raises the background flag. Weights are switched on beforehand so that the change shows.
    ASSERT_TRUE(SetGraphTool(graph, tool, ToolArrows, background));
    EXPECT_TRUE(graph.options.digraph);
    EXPECT_FALSE(graph.options.showEdgeWeights);
    EXPECT_TRUE(background);

    // The arrow is picked near the middle of the edge, with the horizontal and vertical offsets
    // added: 3 + 4 = 7 pixels is a hit, while 4 + 4 = 8 further down is a miss.
    const QPoint middle = at({1, 0}) + QPoint(3, 4);
    std::vector<int> seen;
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(rightClick(middle, ToolArrows).modified);
        seen.push_back(graph.GetDirection(0, 1));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 2, 0}));
    EXPECT_FALSE(rightClick(at({1, 0}) + QPoint(4, 4), ToolArrows).modified);   // 8 pixels away

    // With arcsOnlyReversed a click swaps 1 and -1, leaving out the codes 2 and 0 of the full
    // cycle.
    graph.options.arcsOnlyReversed = true;
    graph.SetDirection(0, 1, 1);
    rightClick(middle, ToolArrows);
    EXPECT_EQ(graph.GetDirection(0, 1), -1);
    rightClick(middle, ToolArrows);
    EXPECT_EQ(graph.GetDirection(0, 1), 1);
}

// Moves a vertex after a Euclidean tree was built and expects the tree to be rebuilt for the new
// place. Vertex 4 starts nearest to vertex 1 at (1,3) and ends nearest to vertex 0 at (-3,-2), so
// a list left as it was would be too long.
TEST_F(MouseTest, MovedVertexCarriesTheEuclideanTree)
{
    SeedRandom(3);
    addVertices({{-3, -2}, {1, 3}, {2, -1}, {-1, 1}, {4, 4}, {-4, 3}});
    ScriptedRunHost host(&graph);
    SpanningTreeCommand(graph, host, false, 5);
    ASSERT_TRUE(graph.distanceGraphBuilt);
    // Switched off so that finding it on after the drag proves the move set it.
    graph.options.solutionOnly = false;

    const MouseOutcome out = drag(atVertex(4), at({-2, -4}), ToolMove);
    EXPECT_TRUE(out.modified);
    EXPECT_TRUE(graph.options.solutionOnly);
    EXPECT_EQ(graph.resultKind, ResultKruskalTree);
    ASSERT_TRUE(graph.resultList1);
    EXPECT_EQ(graph.resultList1->size(), 5u);
    // Lengths are compared, not pairs, so equally short trees would pass as well. Six vertices
    // give five edges.
    long double length = 0;
    for (const TEdgePair &e : *graph.resultList1)
        length += PointDistance(graph.coordinates[e.a], graph.coordinates[e.b]);
    EXPECT_NEAR(static_cast<double>(length), static_cast<double>(euclideanTreeLength(graph)), 1e-9);
    EXPECT_EQ(graph.nameLabels[4].style, graph.defaultIconKind + 8 * graph.defaultTextKind);
}

TEST_F(MouseTest, MoveToolRightClickCyclesTheStyle)
{
    addVertices({{0, 0}});
    graph.nameLabels[0].style = 0;
    std::vector<int> styles;
    for (int k = 0; k < 6; ++k) {
        const MouseOutcome out = rightClick(atVertex(0) + QPoint(3, -3), ToolMove);
        EXPECT_FALSE(out.modified);
        EXPECT_EQ(out.redraw, GraphRedraw::Foreground);
        styles.push_back(graph.nameLabels[0].style);
    }
    // A style is an icon kind plus 8 times a text kind. The icon runs from 0 to 4, then returns to
    // 0 as the text kind goes up by one, hence the step from 4 to 8. The last combination, 4 + 8 *
    // 3 = 28, wraps to 0.
    EXPECT_EQ(styles, (std::vector<int>{1, 2, 3, 4, 8, 9}));
    graph.nameLabels[0].style = 4 + 8 * 3;
    rightClick(atVertex(0), ToolMove);
    EXPECT_EQ(graph.nameLabels[0].style, 0);
    // The pick box ends before 4 pixels, so this click changes nothing, though 3 pixels off in
    // both directions was a hit.
    EXPECT_EQ(rightClick(atVertex(0) + QPoint(4, 0), ToolMove).redraw, GraphRedraw::None);
}

// The edges are the diagonals of a square and cross at (1,1). SaveForRestore starts the
// untangling; the move that removes the last crossing reports the flash and ends it.
TEST_F(MouseTest, UntanglingEndsInAFlash)
{
    addVertices({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    graph.SetEdge(0, 1, 0);
    graph.SetEdge(2, 3, 0);
    graph.SaveForRestore();
    ASSERT_TRUE(graph.untangleActive);
    const int16_t style = graph.nameLabels[3].style;
    // A move that keeps the crossing: no flash.
    MouseOutcome out = drag(atVertex(3), at({0.5L, 2}), ToolMove);
    EXPECT_FALSE(out.flash);
    EXPECT_TRUE(graph.untangleActive);
    // Edge 2-3 now lies on the axis from (2,0) to (3,0), clear of the diagonal from (0,0) to
    // (2,2).
    out = drag(atVertex(3), at({3, 0}), ToolMove);
    EXPECT_TRUE(out.flash);
    EXPECT_FALSE(graph.untangleActive);
    EXPECT_EQ(graph.nameLabels[3].style, style);

    const ColorRef b = Rgb(210, 100, 255);
    // The steps alternate between a contrasting colour and the given one and finish on the given
    // one.
    const std::array<ColorRef, 6> steps = FlashColours(b);
    EXPECT_EQ(steps[0], Rgb(160, 240, 160));
    EXPECT_EQ(steps[1], b);
    EXPECT_EQ(steps[4], steps[0]);
    EXPECT_EQ(steps[5], b);
}

// Takes one weight through a refused, a stored and a removing answer. Once the edge is gone, the
// same click finds no weight and is handed to the free texts with its position.
TEST_F(MouseTest, InPlaceWeightEdits)
{
    addVertices({{-2, 0}, {2, 0}});
    graph.SetEdge(0, 1, 12);
    graph.options.showEdgeWeights = true;
    giveResult();
    const QPoint weight = at({0, 0});

    answer = QStringLiteral("40000");
    // Taken after giveResult, so the comparison also shows that a refused number keeps the
    // results.
    const GraphModel before = graph;
    EXPECT_EQ(rightClick(weight, ToolText).code, 17);
    EXPECT_EQ(graph, before);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].text, QStringLiteral("12"));
    EXPECT_EQ(cells[0].maxChars, 11);

    answer = QStringLiteral("7");
    EXPECT_TRUE(rightClick(weight, ToolText).modified);
    EXPECT_EQ(graph.GetEdge(0, 1), 7);
    EXPECT_EQ(graph.resultKind, ResultNone);

    answer = QStringLiteral("-1");
    EXPECT_EQ(rightClick(weight, ToolText).redraw, GraphRedraw::Whole);
    EXPECT_FALSE(graph.IsAdjacent(0, 1));

    answer.reset();
    const MouseOutcome free = rightClick(weight, ToolText);
    EXPECT_EQ(free.delegate, MouseDelegate::FreeTextEdit);
    EXPECT_EQ(free.at, weight);
}

TEST_F(MouseTest, InPlaceNamesAndValues)
{
    addVertices({{-2, 0}, {2, 0}});
    graph.SetEdge(0, 1, 12);
    graph.options.showEdgeWeights = true;
    graph.nameLabels[0].style = 8 * TextOwn;
    graph.nameLabels[0].text = QStringLiteral("Kiev");
    // An answer of 24 characters is cut to its first 20.
    answer = QStringLiteral("123456789012345678901234");
    rightClick(atVertex(0), ToolText);
    EXPECT_EQ(graph.nameLabels[0].text, QStringLiteral("12345678901234567890"));

    // A value box over the weight: a negative value is not stored and the click goes on to the weight.
    graph.options.showVertexValues = true;
    // In weightLabels the style field holds the vertex value itself, which is why the cell offers
    // "4". The reference lets the later checks read the stored value directly.
    VertexLabel &value = graph.weightLabels[1];
    value.style = 4;
    const QPoint mid = at({0, 0});
    const QPoint v1 = atVertex(1);
    // Box offsets count from the pixel of the vertex. Vertex 1 is 80 pixels right of the middle,
    // so boxX is -80 - 10 = -90 and the 20-pixel box is centred on the weight.
    value.boxX = static_cast<int16_t>(mid.x() - v1.x() - 10);
    value.boxY = static_cast<int16_t>(mid.y() - v1.y() - 10);
    value.boxWidth = value.boxHeight = 20;
    cells.clear();
    answer = QStringLiteral("-5");
    rightClick(mid, ToolText);
    // One click opens two cells, the value first and then the weight. The answer -5 leaves the
    // value at 4 but removes the edge, so the later clicks meet the value alone.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].text, QStringLiteral("4"));
    EXPECT_EQ(value.style, 4);
    EXPECT_FALSE(graph.IsAdjacent(0, 1));
    answer = QStringLiteral("40000");
    EXPECT_EQ(rightClick(mid, ToolText).code, 17);
    EXPECT_EQ(value.style, 4);
    answer = QStringLiteral("9");
    rightClick(mid, ToolText);
    EXPECT_EQ(value.style, 9);
}

// The box covers 5 to 15 across and -6 to 6 down from the vertex, so a press at (8,0) takes hold
// of it. The shift (20,5) moves the outline corner to (25,-1) and turns the offset (10,0) into
// (30,5).
TEST_F(MouseTest, LabelsAreDraggedByTheirBoxes)
{
    addVertices({{0, 0}});
    VertexLabel &label = graph.nameLabels[0];
    label.style = 8 * TextName;
    label.dx = 10;
    label.dy = 0;
    label.boxX = 5;
    label.boxY = -6;
    label.boxWidth = 10;
    label.boxHeight = 12;
    const QPoint inside = atVertex(0) + QPoint(8, 0);
    context.tool = ToolText;
    tools.Press(MouseButton::Left, inside, context);
    tools.Move(inside + QPoint(20, 5), context);
    ASSERT_TRUE(tools.Display().outline);
    EXPECT_EQ(tools.Display().outline->topLeft(), atVertex(0) + QPoint(25, -1));
    // EndDrag gets no position, so the label lands where the last Move left it.
    const MouseOutcome out = tools.EndDrag(context);   // focus lost: ends like a release
    EXPECT_FALSE(tools.Dragging());
    EXPECT_TRUE(out.modified);
    EXPECT_EQ(label.dx, 30);
    EXPECT_EQ(label.dy, 5);
    // Outside every label: the free texts get the drag.
    EXPECT_EQ(drag(at({3, 3}), at({4, 4}), ToolText).delegate, MouseDelegate::None);
    context.tool = ToolText;
    EXPECT_EQ(tools.Press(MouseButton::Left, at({3, 3}), context).delegate, MouseDelegate::FreeTextDrag);
}

TEST_F(MouseTest, RotationKeepsDistancesAndCoordinatesShowUntilRelease)
{
    addVertices({{1, 0}, {3, 1}, {-2, 2}});
    // A centre away from every vertex makes each of them move, so the distance check says
    // something about all three.
    graph.rotationCentre = {0.5L, 0.5L};
    std::vector<long double> before;
    for (int v = 0; v < 3; ++v)
        before.push_back(PointDistance(graph.coordinates[v], graph.rotationCentre));
    context.tool = ToolRotate;
    tools.Press(MouseButton::Left, atVertex(1), context);
    // While the drag lasts the grabbed vertex has the temporary style 8, which must be gone after
    // the release.
    EXPECT_EQ(graph.nameLabels[1].style, 8);
    tools.Move(at({0, 3}), context);
    const MouseOutcome out = tools.Release(at({-1, 3}), context);
    EXPECT_TRUE(out.modified);
    for (int v = 0; v < 3; ++v)
        EXPECT_NEAR(static_cast<double>(PointDistance(graph.coordinates[v], graph.rotationCentre)),
                    static_cast<double>(before[v]), 1e-12);
    // The dragged vertex lies on the ray from the centre to the mouse.
    const TRealPoint m = view.PixelToWorld(at({-1, 3}).x(), at({-1, 3}).y());
    // The target is read back from the pixel, because (-1,3) itself may not survive rounding to
    // whole pixels. An angle of zero puts vertex and mouse on the same ray.
    EXPECT_NEAR(static_cast<double>(SignedAngle(graph.coordinates[1], graph.rotationCentre, m)), 0, 1e-12);
    EXPECT_NE(graph.nameLabels[1].style, 8);

    rightClick(at({4, -4}), ToolRotate);
    EXPECT_NEAR(static_cast<double>(graph.rotationCentre.x), 4, 0.05);
    // A click on a vertex takes its exact coordinates as the centre, hence equality here and a
    // tolerance for the click in empty space.
    rightClick(atVertex(0), ToolRotate);
    EXPECT_EQ(graph.rotationCentre, graph.coordinates[0]);

    context.tool = ToolCoordinates;
    tools.Press(MouseButton::Left, atVertex(2), context);
    EXPECT_FALSE(tools.Display().coordinates.isEmpty());
    EXPECT_TRUE(tools.Display().coordinates.startsWith(QLatin1Char('(')));
    // Checks that the text starts no closer than 4 pixels to the left border.
    EXPECT_GE(tools.Display().coordinatesAt.x(), 4);
    EXPECT_EQ(tools.Release(atVertex(2), context).redraw, GraphRedraw::Whole);
    EXPECT_TRUE(tools.Display().coordinates.isEmpty());
    EXPECT_EQ(rightClick(at({1, 1}), ToolCoordinates).delegate, MouseDelegate::CentreOnPixel);
}

// Letters stand for slots counted from A, in either case, so b-d means slots 1 to 3. The style is
// 3 + 8 * 2 = 19. The return value tells whether a present vertex was changed.
TEST(GraphDialogRulesTest, LabelsDialog)
{
    GraphModel g;
    for (int v = 0; v < 11; ++v)
        g.AddVertex(v, {static_cast<long double>(v), 0});
    EXPECT_EQ(DefaultLabelList(g), QStringLiteral("A-K"));
    // A copy, since ApplyLabelList writes into the labels of g.
    const std::vector<VertexLabel> before = g.nameLabels;
    EXPECT_TRUE(ApplyLabelList(g, QStringLiteral("b-d"), 3, 2));
    for (int v = 0; v < 11; ++v)
        EXPECT_EQ(g.nameLabels[v].style, v >= 1 && v <= 3 ? 19 : before[v].style) << v;
    // Listed slots without a vertex take the style, but nothing asks for a redraw.
    EXPECT_FALSE(ApplyLabelList(g, QStringLiteral("M / N"), 1, 1));
    EXPECT_EQ(g.nameLabels[12].style, 9);
    EXPECT_FALSE(ApplyLabelList(g, QStringLiteral("?"), 1, 1));

    EXPECT_FALSE(ToolButtonEnabled(ToolRotate, true));
    EXPECT_FALSE(ToolButtonEnabled(ToolCoordinates, true));
    EXPECT_TRUE(ToolButtonEnabled(ToolRotate, false));
    EXPECT_TRUE(ToolButtonEnabled(ToolArrows, true));
}
