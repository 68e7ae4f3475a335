#include <algorithm>

#include <gtest/gtest.h>

#include "graph/bouwkamp_code.h"
#include "graph/windows/graph_drawing.h"

using namespace kest;

namespace {

// The 33 x 32 rectangle in a 400 x 400 client; texts 40 pixels a character.
class SquaredRectangleDrawingTest : public ::testing::Test {
protected:
    SquaredRectangleDrawingTest()
    {
        const std::vector<int32_t> values{33, 32, 18, 15, 7, 8, 14, 4, 10, 1, 9};
        EXPECT_EQ(rectangle.Build(values, 9), 0);
        view.SetClient(400, 400);
        show(16.5L, 16, 18.15L);
        ctx.view = &view;
        for (size_t i = 0; i < ctx.colourItems.size(); ++i)
            ctx.colourItems[i] = static_cast<int16_t>(i + 30);
        ctx.outputColour = [](int index) { return QColor(index, 0, 0); };
        ctx.measure = [](const QFont &, const QString &text) { return QSize(40 * int(text.size()), 12); };
    }

    void show(long double cx, long double cy, long double half)
    {
        ASSERT_TRUE(view.SetViewWindow(cx, cy, half, half, false));
        view.UpdateMapping();
    }

    std::vector<QString> numbers(bool withNumbers = true)
    {
        TGraphRecordingOutput out;
        GraphDrawing(graph, ctx, out).DrawSquaredRectangle(rectangle, withNumbers);
        std::vector<QString> t = out.plot.texts();
        std::sort(t.begin(), t.end());
        return t;
    }

    BouwkampCode rectangle;
    ViewMapping view;
    TGraphDrawContext ctx;
    GraphModel graph;
};

}  // namespace

TEST_F(SquaredRectangleDrawingTest, SegmentsInTheSquaresColour)
{
    TGraphRecordingOutput out;
    GraphDrawing(graph, ctx, out).DrawSquaredRectangle(rectangle, false);
    const auto lines = out.plot.segments(PlotPart::WorldLine);
    ASSERT_EQ(lines.size(), 12u);
    // The top edge first, the right edge among the vertical ones.
    EXPECT_EQ(lines[0].a, (TRealPoint{0, 32}));
    EXPECT_EQ(lines[0].b, (TRealPoint{33, 32}));
    EXPECT_EQ(lines[8].a, (TRealPoint{33, 32}));
    EXPECT_EQ(lines[8].b, (TRealPoint{33, 0}));
    for (const auto &line : lines) {
        EXPECT_EQ(line.pen.colour, QColor(41, 0, 0));
        EXPECT_EQ(line.pen.width, 1);
        EXPECT_EQ(line.pen.style, 0);
    }
    EXPECT_TRUE(out.plot.texts().empty());

    // PiCTeX gets rules, the parts outside the view cut off.
    show(10, 16, 10);
    TGraphRecordingOutput tex(GraphOutputFormat::TeX);
    GraphDrawing(graph, ctx, tex).DrawSquaredRectangle(rectangle, false);
    ASSERT_FALSE(tex.tex.empty());
    EXPECT_TRUE(tex.tex.front().startsWith("rule 18 17 ")) << tex.tex.front().toStdString();   // the top edge is out of view
    EXPECT_TRUE(std::all_of(tex.tex.begin(), tex.tex.end(), [](const QString &s) { return s.startsWith("rule "); }));
    EXPECT_TRUE(tex.plot.calls.empty());
}

TEST_F(SquaredRectangleDrawingTest, NumbersOnlyInSquaresWideEnoughForThem)
{
    // 36.3 units over 400 pixels: one digit is 3.6 units, too wide for the unit square only.
    EXPECT_EQ(numbers(), (std::vector<QString>{"10", "14", "15", "18", "4", "7", "8", "9"}));
    EXPECT_TRUE(numbers(false).empty());
    // Zoomed in on the unit square, it gets its number; squares whose centre is out of view get none.
    show(24.5L, 9.5L, 1.5L);
    EXPECT_EQ(numbers(), std::vector<QString>{"1"});
}

TEST_F(SquaredRectangleDrawingTest, ANumberSitsOnItsBaselineBelowTheCentre)
{
    TGraphRecordingOutput out;
    ctx.colourItems[ColourSquareNumbers] = 77;
    GraphDrawing(graph, ctx, out).DrawSquaredRectangle(rectangle, true);
    const auto texts = out.plot.of(TRecordingPlotOutput::Kind::Text);
    ASSERT_FALSE(texts.empty());
    const auto &t = texts.front();   // the 18-square, centre (9, 23)
    EXPECT_EQ(t.text, "18");
    const int cx = view.WorldXToPixel(9);
    EXPECT_EQ(t.box.left(), cx - 40);
    EXPECT_EQ(t.box.width(), 80);
    EXPECT_FALSE(t.background);
    EXPECT_EQ(t.pen.colour, QColor(77, 0, 0));
}
