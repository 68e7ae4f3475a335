/*
 * Runs GraphDrawing against a recording output and compares the recorded segments, texts, icons
 * and TeX lines with values worked out by hand. The fixture supplies a fixed view, a text measure
 * that ignores the font, and colour functions whose results show which item was asked for. A test
 * fills the model, makes a drawing step write into a recorder and reads that recorder; a new
 * picture gets a new recorder because records pile up. Drawing also writes to the model, since the
 * label boxes are stored in it when vertices are drawn for the screen. One test paints through a
 * real QPainter instead and looks at a pixel.
 */
#include <cmath>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "framework/text_helpers.h"
#include "graph/windows/graph_drawing.h"

using namespace kest;

namespace {

// Positions are products of long double factors, so they are compared within 1e-9 and not for
// equality.
bool near(long double a, long double b)
{
    return std::fabs(a - b) < 1e-9L;
}

// A 400 x 400 client showing -5..5 both ways, fixed-size texts (8 pixels a character, 12 high).
class GraphDrawingTest : public ::testing::Test {
protected:
    GraphDrawingTest()
    {
        // Ten world units over 400 pixels give 40 pixels a unit, so worldPerPixel.x is 0.025; the
        // expected positions below rest on this.
        view.SetClient(400, 400);
        view.UpdateMapping();
        // The context keeps a pointer to the fixture's view, so a later change such as
        // view.printing reaches the drawing without setting the context up again.
        ctx.view = &view;
        // Item i maps to index i + 30, and the index lands in red for an output colour and in
        // green for a contrast colour. QColor(39, 0, 0) therefore means output colour of item 9,
        // and QColor(0, 32, 0) contrast colour of item 2.
        for (size_t i = 0; i < ctx.colourItems.size(); ++i)
            ctx.colourItems[i] = static_cast<int16_t>(i + 30);
        ctx.outputColour = [](int index) { return QColor(index, 0, 0); };
        ctx.contrastColour = [](int index) { return QColor(0, index, 0); };
        ctx.measure = [](const QFont &, const QString &text) { return QSize(8 * int(text.size()), 12); };
        ctx.formatNumber = [](long double v) { return FormatFixed(v, 0, 2); };
        ctx.decimals = 2;
    }

    // Triangle 0 (-3, 0), 1 (3, 0), 2 (0, 3) with weights 3, 4, 5.
    void triangle()
    {
        graph.AddVertex(0, {-3, 0});
        graph.AddVertex(1, {3, 0});
        graph.AddVertex(2, {0, 3});
        graph.SetEdge(1, 0, 3);
        graph.SetEdge(2, 0, 4);
        graph.SetEdge(2, 1, 5);
    }

    std::vector<QString> texts(const TGraphRecordingOutput &out) const
    {
        return out.plot.texts();
    }

    ViewMapping view;
    TGraphDrawContext ctx;
    GraphModel graph;
};

}  // namespace

// The square numbers follow the second argument and the axis fonts tried here follow the third.
// Names, weights and result text redraw with both off, while the name suffixes and the text window
// stay false even with the third on.
TEST(GraphFontsTest, OnlyShownFontsRedraw)
{
    EXPECT_FALSE(FontChangeRedraws(FontNameSuffixes, false, true));
    EXPECT_FALSE(FontChangeRedraws(FontTextWindow, true, true));
    for (int slot : {FontVertexNames, FontWeights, FontResultText})
        EXPECT_TRUE(FontChangeRedraws(slot, false, false)) << slot;
    EXPECT_FALSE(FontChangeRedraws(FontSquareNumbers, false, true));
    EXPECT_TRUE(FontChangeRedraws(FontSquareNumbers, true, false));
    EXPECT_FALSE(FontChangeRedraws(FontAxisScale, false, false));
    EXPECT_TRUE(FontChangeRedraws(FontAxisNames, false, true));
}

TEST_F(GraphDrawingTest, ArrowHeadsSitAThirdOfTheWayFromTheTail)
{
    graph.AddVertex(0, {-3, 0});
    graph.AddVertex(1, {3, 0});
    graph.SetEdge(0, 1, 0);
    graph.SetDirection(0, 1, 1);
    graph.options.digraph = true;
    {
        TGraphRecordingOutput out;
        GraphDrawing(graph, ctx, out).DrawEdges();
        const auto heads = out.plot.of(TRecordingPlotOutput::Kind::Triangle);
        ASSERT_EQ(heads.size(), 1u);
        ASSERT_EQ(out.plot.segments(PlotPart::WorldLine).size(), 1u);
        // The tip is a + 0.333 (b - a).
        const long double tipX = -3 + 0.333L * 6;
        // With the tail at -3 and the other end at 3, the tip is at -3 + 1.998 = -1.002, on the
        // tail's side of the middle.
        EXPECT_TRUE(near(heads[0].a.x, tipX));
        EXPECT_TRUE(near(heads[0].a.y, 0));
        EXPECT_FALSE(heads[0].flag);
        TGraphRecordingOutput exported(GraphOutputFormat::TeX);
        GraphDrawing(graph, ctx, exported).DrawEdges();
        ASSERT_FALSE(exported.tex.empty());
        EXPECT_EQ(exported.tex.back(), QStringLiteral("arrow %1 0").arg(double(tipX)));
    }
    // Direction 2 makes the edge run both ways, so it gets two heads but still a single line.
    graph.SetDirection(1, 0, 2);
    TGraphRecordingOutput out(GraphOutputFormat::TeX);
    GraphDrawing(graph, ctx, out).DrawEdges();
    // The pair is drawn from its higher slot: the head near vertex 1 first.
    const std::vector<QString> expected{"line 3 0 -3 0", QStringLiteral("arrow %1 0").arg(double(3 - 0.333L * 6)),
                                        QStringLiteral("arrow %1 0").arg(double(-3 + 0.333L * 6))};
    // The line starts at vertex 1, and the heads follow at 3 - 1.998 = 1.002 and then at -1.002,
    // each a third of the way from its own tail.
    EXPECT_EQ(out.tex, expected);

    TGraphRecordingOutput device;
    GraphDrawing(graph, ctx, device).DrawEdges();
    EXPECT_EQ(device.plot.of(TRecordingPlotOutput::Kind::Triangle).size(), 2u);

    graph.options.digraph = false;   // directions are kept but drawn only in digraph mode
    TGraphRecordingOutput plain;
    GraphDrawing(graph, ctx, plain).DrawEdges();
    EXPECT_TRUE(plain.plot.of(TRecordingPlotOutput::Kind::Triangle).empty());
}

TEST_F(GraphDrawingTest, SolutionOnlyHidesThePlainEdgesAndTheirWeights)
{
    triangle();
    graph.options.showEdgeWeights = true;
    // The solutionOnly option is not set before this point, so the first half relies on the model
    // starting with it on. The result holds just the edge 1-0, whose weight is 3.
    graph.resultList1 = std::vector<TEdgePair>{{1, 0}};
    TGraphRecordingOutput back;
    GraphDrawing drawing(graph, ctx, back);
    drawing.PaintBackground();
    // Only the result edge, with the result pen, and its weight.
    const auto lines = back.plot.segments(PlotPart::WorldLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.width, 2);
    EXPECT_EQ(lines[0].pen.colour, QColor(39, 0, 0));
    EXPECT_EQ(texts(back), std::vector<QString>{"3"});
    EXPECT_FALSE(drawing.WeightsShown());

    TGraphRecordingOutput front;
    // The foreground pass must add no weights here, or the 3 already drawn with the background
    // would appear twice.
    GraphDrawing(graph, ctx, front).PaintForeground(-1);
    EXPECT_TRUE(texts(front).empty());

    graph.options.solutionOnly = false;
    TGraphRecordingOutput all;
    GraphDrawing both(graph, ctx, all);
    both.PaintBackground();
    both.PaintForeground(-1);
    // The result edge is drawn in addition to its plain edge, not in place of it, which makes 3 +
    // 1 segments.
    EXPECT_EQ(all.plot.segments(PlotPart::WorldLine).size(), 4u);   // three plain edges and the result edge
    EXPECT_EQ(texts(all), (std::vector<QString>{"3", "4", "5"}));   // the result edge's weight once
}

TEST_F(GraphDrawingTest, DegreeLabelsInDigraphMode)
{
    triangle();
    graph.SetDirection(0, 1, 1);
    graph.SetDirection(0, 2, 1);
    graph.SetDirection(1, 2, 2);   // 0: out 2, in 0; 1: out 1, in 2; 2: out 1, in 2
    graph.options.digraph = true;
    // A style is the icon plus 8 times the text kind, so this asks for the degree as text and no
    // icon.
    for (VertexLabel &label : graph.nameLabels)
        label.style = IconNone + 8 * TextDegree;
    TGraphRecordingOutput out;
    GraphDrawing(graph, ctx, out).DrawVertices(-1, 4);
    // Each text is out-degree, comma, in-degree. The two-way edge 1-2 counts once in both numbers
    // at both of its ends, so vertex 1 has 1 out and, with the edge from 0, 2 in.
    EXPECT_EQ(texts(out), (std::vector<QString>{"2,0", "1,2", "1,2"}));
    // Without digraph mode the stored directions are ignored, and each corner of the triangle
    // simply has degree 2.
    graph.options.digraph = false;
    TGraphRecordingOutput plain;
    GraphDrawing(graph, ctx, plain).DrawVertices(-1, 4);
    EXPECT_EQ(texts(plain), (std::vector<QString>{"2", "2", "2"}));
}

TEST_F(GraphDrawingTest, DistanceGraphShowsLengths)
{
    triangle();
    graph.options.showEdgeWeights = true;
    // The flag makes the weights 3, 4 and 5 give way to the distances between the end points: 6
    // for edge 1-0, and sqrt(3 * 3 + 3 * 3) for the two edges at vertex 2.
    graph.distanceGraphBuilt = true;
    TGraphRecordingOutput out;
    GraphDrawing(graph, ctx, out).DrawWeights(-1, -1);
    // sqrt(18) = 4.2426..., 6, sqrt(18), with 2 decimals in width 4.
    EXPECT_EQ(texts(out), (std::vector<QString>{"6.00", "4.24", "4.24"}));
}

TEST_F(GraphDrawingTest, LabelsNamesAndBoxesOnTheScreenOnly)
{
    graph.AddVertex(0, {0, 0});
    // Slot 27 lies past the 26 letters, so its name wraps round to B and takes a suffix, which
    // covers the two-part label.
    graph.AddVertex(27, {1, 1});
    for (VertexLabel &label : graph.nameLabels)
        label.style = IconFilledCircle + 8 * TextName;
    graph.nameLabels[27].dx = 10;
    TGraphRecordingOutput out;
    GraphDrawing(graph, ctx, out).DrawVertices(-1, 4);
    // "B" then its suffix "0" in the suffix font, lowered by 15/32 of the label height.
    EXPECT_EQ(texts(out), (std::vector<QString>{"A", "B", "0"}));
    const auto calls = out.plot.of(TRecordingPlotOutput::Kind::Text);
    // Integer arithmetic is meant here: 180 / 32 gives 5 whole pixels.
    EXPECT_EQ(calls[2].box.top() - calls[1].box.top(), 12 * 15 / 32);
    // The suffix starts where the letter ends, one 8-pixel character further right.
    EXPECT_EQ(calls[2].box.left() - calls[1].box.left(), 8);
    const VertexLabel &b = graph.nameLabels[27];
    EXPECT_EQ(b.boxWidth, 16);   // letter and one suffix digit
    EXPECT_EQ(b.boxHeight, 12);
    // The box is centred on the label's offset: dx 10 less half of the width 16 gives 2, and an
    // offset of 0 less half of the height 12 gives -6.
    EXPECT_EQ(b.boxX, 10 - 8);
    EXPECT_EQ(b.boxY, -6);
    ASSERT_EQ(out.icons.size(), 2u);
    EXPECT_EQ(out.icons[0].shape, IconShape::Circle);
    EXPECT_EQ(out.icons[0].fill, QColor(0, 32, 0));   // the contrast colour of the icon item

    // 99 is a marker no layout here would produce. If it survives the printed drawing, printing
    // has left the screen's label box alone.
    graph.nameLabels[27].boxX = 99;
    view.printing = true;
    TGraphRecordingOutput printed;
    GraphDrawing(graph, ctx, printed).DrawVertices(-1, 4);
    EXPECT_EQ(graph.nameLabels[27].boxX, 99);
}

TEST_F(GraphDrawingTest, ColouringAndEulerEndsOverrideTheStyle)
{
    triangle();
    // The colour list is sized by the model's capacity and not by its three vertices, since it is
    // indexed by slot.
    graph.colour = std::vector<int32_t>(graph.Capacity(), 1);
    graph.colour[2] = 24;
    graph.colouringShown = true;
    TGraphRecordingOutput squares;
    GraphDrawing(graph, ctx, squares).DrawVertices(-1, 4);
    ASSERT_EQ(squares.icons.size(), 3u);
    EXPECT_EQ(squares.icons[0].shape, IconShape::Square);
    // Colour 1 becomes (1 + 2) mod 25 = 3 and goes straight to the output colour function. Had it
    // passed through the colour items, the red value would be 30 or more.
    EXPECT_EQ(squares.icons[0].fill, QColor(3, 0, 0));
    EXPECT_EQ(squares.icons[2].fill, QColor(1, 0, 0));   // (24 + 2) mod 25
    EXPECT_TRUE(texts(squares).empty());

    graph.options.numbersForColourings = true;
    TGraphRecordingOutput numbers;
    GraphDrawing(graph, ctx, numbers).DrawVertices(-1, 4);
    EXPECT_TRUE(numbers.icons.empty());
    // As numbers, the colours appear unshifted: 24 stays 24 although its square is filled with
    // index 1.
    EXPECT_EQ(texts(numbers), (std::vector<QString>{"1", "1", "24"}));

    // The colouring has to be switched off first so that the trail's ends can show. Vertices 0 and
    // 2 get the highlight, while vertex 1 keeps its circle.
    graph.colouringShown = false;
    graph.weightsShownByResult = true;
    graph.trailFirst = 0;
    graph.trailLast = 2;
    TGraphRecordingOutput trail;
    GraphDrawing(graph, ctx, trail).DrawVertices(-1, 4);
    ASSERT_EQ(trail.icons.size(), 3u);
    EXPECT_EQ(trail.icons[0].fill, QColor(40, 0, 0));   // highlight item 10
    EXPECT_EQ(trail.icons[1].shape, IconShape::Circle);
    EXPECT_EQ(trail.icons[2].fill, QColor(40, 0, 0));
}

TEST_F(GraphDrawingTest, PiCTeXLinesOfATriangle)
{
    triangle();
    graph.options.showEdgeWeights = true;
    graph.nameLabels[0].style = IconRing;
    graph.nameLabels[1].style = IconFilledSquare;
    graph.nameLabels[2].style = IconOpenSquare;
    ctx.iconSize = 4;
    TGraphRecordingOutput out(GraphOutputFormat::TeX);
    GraphDrawing drawing(graph, ctx, out);
    drawing.DrawWeights(-1, -1);
    drawing.DrawVertices(-1, 4);
    const QString square = QStringLiteral("square %1 %2 %3");
    // The icon size of 4 pixels becomes 4 * 0.025 = 0.1 world units, because TeX output is written
    // in world coordinates.
    const double half = double(4 * view.worldPerPixel.x);
    // Weights come first only because DrawWeights is called first. Each sits at the middle of its
    // edge, for example (-3, 0) and (0, 3) give (-1.50, 1.50). The filled and the open square give
    // the same kind of line.
    const std::vector<QString> expected{
        "\\put {$3$} at 0.00 0.00",    "\\put {$4$} at -1.50 1.50", "\\put {$5$} at 1.50 1.50",
        "mark open 2 at -3.00 0.00",   square.arg(3).arg(0).arg(half), square.arg(0).arg(3).arg(half)};
    EXPECT_EQ(out.tex, expected);
    EXPECT_TRUE(out.icons.empty());

    // The edges are written in two pieces around the weight's box.
    TGraphRecordingOutput edges(GraphOutputFormat::TeX);
    // Both pieces start at an end point, 3 and then -3, and run inwards, leaving the gap for the
    // weight between them.
    GraphDrawing(graph, ctx, edges).DrawEdge(1, 0, {0, 1, 0});
    ASSERT_EQ(edges.tex.size(), 2u);
    EXPECT_TRUE(edges.tex[0].startsWith("line 3 0 "));
    EXPECT_TRUE(edges.tex[1].startsWith("line -3 0 "));
}

TEST_F(GraphDrawingTest, ResultTextAtTheBottomLeft)
{
    graph.resultText = QString::fromUtf8("остов");
    TGraphRecordingOutput out;
    GraphDrawing(graph, ctx, out).DrawResultText();
    const auto calls = out.plot.of(TRecordingPlotOutput::Kind::Text);
    ASSERT_EQ(calls.size(), 1u);
    // The text is 12 high and keeps 10 pixels from the left and bottom edges, so its top is at
    // 378.
    EXPECT_EQ(calls[0].box.topLeft(), QPoint(10, 400 - 12 - 10));
    EXPECT_FALSE(calls[0].background);
    EXPECT_EQ(calls[0].pen.colour, QColor(37, 0, 0));
}

TEST_F(GraphDrawingTest, PainterOutputDrawsOnAnImage)
{
    triangle();
    graph.options.showEdgeWeights = true;
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TGraphPainterOutput out(painter);
    GraphDrawing drawing(graph, ctx, out);
    drawing.PaintBackground();
    drawing.PaintForeground(-1);
    // The painter must be ended before the image is read, so that painting on it is finished.
    painter.end();
    // The filled icon of vertex 0 at device (80, 200).
    EXPECT_EQ(image.pixelColor(80, 200), QColor(0, 32, 0));
}

TEST_F(GraphDrawingTest, CompletePictureFrameInPiCTeX)
{
    triangle();
    graph.options.showEdgeWeights = true;
    graph.resultText = "K3";
    int textsDrawn = 0;
    TGraphRecordingOutput out(GraphOutputFormat::TeX);
    std::vector<QString> beforeVertices;
    // The first callback copies the TeX lines at the moment it runs, because out.tex goes on
    // growing afterwards. The second only counts its calls, and it must be called once.
    GraphDrawing(graph, ctx, out).DrawCompletePicture([&] { beforeVertices = out.tex; }, [&] { ++textsDrawn; });
    EXPECT_EQ(textsDrawn, 1);
    // The window's own drawing comes over all the edges and under every vertex.
    EXPECT_EQ(std::count_if(beforeVertices.begin(), beforeVertices.end(),
                            [](const QString &l) { return l.startsWith("line "); }),
              6);
    EXPECT_EQ(std::count_if(beforeVertices.begin(), beforeVertices.end(),
                            [](const QString &l) { return l.startsWith("mark "); }),
              0);
    // Three edges in two pieces each, three filled point marks, three weights.
    EXPECT_EQ(std::count_if(out.tex.begin(), out.tex.end(), [](const QString &l) { return l.startsWith("line "); }),
              6);
    EXPECT_EQ(std::count_if(out.tex.begin(), out.tex.end(),
                            [](const QString &l) { return l.startsWith("mark filled 2 at "); }),
              3);
    // The weights are written after the vertices, so the last line is the weight of edge 2-1, at
    // the middle of (0, 3) and (3, 0).
    EXPECT_EQ(out.tex.back(), "\\put {$5$} at 1.50 1.50");
    const auto texts = out.plot.of(TRecordingPlotOutput::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "K3");
    // The result text reaches the plot recorder even in TeX format, placed in world units: 10
    // pixels from the left edge is -5 + 0.25 = -4.75.
    EXPECT_TRUE(near(texts[0].a.x, -5 + 10 * view.worldPerPixel.x));
}
