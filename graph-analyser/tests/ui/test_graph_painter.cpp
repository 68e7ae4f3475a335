// Pixels of the document's drawing: straight and bent arcs, the vertex clamp, dashes, opaque text
// and the colour conversion.

#include "support/widget_harness.h"

#include "model/graph_document.h"
#include "ui/graph_painter.h"
#include "ui/hint_style.h"

#include <QPainter>

namespace tavmap::testing {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A document with two vertices joined by one arc, drawn into a fresh picture.
struct PaintFixture {
    // Declared before the document, which is given pointers to both services: members are built in
    // this order and destroyed in reverse, so the services outlive it.
    FakeUiServices ui;
    FontLabelMeasurer measurer;
    TAllGraf doc{DocumentServices{nullptr, &ui, nullptr, &measurer, nullptr}};
    QImage picture{kWidth, kHeight, QImage::Format_RGB32};
    const QImage noBackground;

    // Both vertices lie on row 150 with radius 10, so the arc between them is visible from x = 110
    // to x = 290. The tests take their pixel positions from these numbers.
    explicit PaintFixture(bool oriented = false)
    {
        doc.NewGraph(oriented, false);
        doc.NormalLabelStyle.Size = doc.ActiveLabelStyle.Size = 12;
        doc.AddVertex(100, 150, QString(), 1, 10);
        doc.AddVertex(300, 150, QString(), 2, 10);
        doc.AddArc(1, 2, false, 1);
    }
    void render() { GraphPainter(doc, noBackground).Render(picture); }
    QColor at(int x, int y) const { return picture.pixelColor(x, y); }
    QColor normalArc() const { return ToColor(doc.NormalArcStyle.PenColor); }
};

TEST(GraphPainter, ColoursHaveRedInTheLowByte)
{
    // The lowest byte 0xED is red, 0xBD green and 0x2F blue. 16711680 is 0xFF0000 and therefore
    // blue, not red.
    EXPECT_EQ(ToColor(0x2FBDED), QColor(0xED, 0xBD, 0x2F));
    EXPECT_EQ(ToColor(255), QColor(Qt::red));
    EXPECT_EQ(ToColor(16711680), QColor(Qt::blue));
}

TEST(GraphPainter, ArcWithItsLabelPointAtTheMidpointIsAStraightSegment)
{
    PaintFixture f;
    f.doc.NormalArcStyle.PenColor = 0x0000FF;
    f.render();
    // Runs from 115 to 285 to stay clear of the circles, whose outlines cross the row at 110 and
    // 290.
    for (int x = 115; x <= 285; x += 10)
        EXPECT_EQ(f.at(x, 150), f.normalArc()) << "x " << x;
    EXPECT_EQ(f.at(200, 140), QColor(Qt::white));
}

TEST(GraphPainter, LabelPointAboveTheMiddleBendsTheArcThroughIt)
{
    PaintFixture f(true);
    f.doc.Arc(1, 2).LabelX = 200;
    f.doc.Arc(1, 2).LabelY = 50;
    f.render();
    // The curve has to pass through the label point. Were the point merely the control point of a
    // quadratic curve, the middle would reach only y = 100.
    EXPECT_EQ(f.at(200, 50), f.normalArc());
    EXPECT_EQ(f.at(200, 150), QColor(Qt::white)) << "no straight chord any more";
}

TEST(GraphPainter, OrientedArcEndsInAFilledArrowheadAtTheHeadCircle)
{
    // Tip at x = 300 - 10 on the head's circle; 8 px back the triangle is wider than the 2 px line.
    for (const bool oriented : {true, false}) {
        PaintFixture f(oriented);
        f.render();
        // Rows 148 and 152 lie beside the thin line, so only the arrowhead can colour them. At x =
        // 275, 15 pixels behind the tip, the head has already ended.
        const QColor off = oriented ? f.normalArc() : QColor(Qt::white);
        EXPECT_EQ(f.at(282, 148), off) << oriented;
        EXPECT_EQ(f.at(282, 152), off) << oriented;
        EXPECT_EQ(f.at(275, 148), QColor(Qt::white)) << "the wings are 10 long";
    }
}

TEST(GraphPainter, DashedActiveArcHasGaps)
{
    PaintFixture f(true);
    // Selecting the arc switches it to the active style, whose dashes are under test.
    f.doc.Arc(1, 2).Selected = 1;
    f.render();
    const QColor active = ToColor(f.doc.ActiveArcStyle.PenColor);
    int inked = 0, gaps = 0;
    // Looks at 161 pixels and stops at 280, where the solid arrowhead begins. The limits are
    // loose, so the exact dash pattern is not fixed.
    for (int x = 120; x <= 280; ++x)
        (f.at(x, 150) == active ? inked : gaps) += 1;
    EXPECT_GT(inked, 40);
    EXPECT_GT(gaps, 20);
}

TEST(GraphPainter, VertexBeyondTheRightEdgeIsDrawnAtTheLimitAndKeepsIt)
{
    PaintFixture f;
    f.doc.Vertices[2].X = kWidth + 50;
    f.render();
    // Rendering writes the limited position back to the document: 450 becomes 400 less the radius.
    EXPECT_EQ(f.doc.Vertices[2].X, kWidth - f.doc.SizeGraf);
    // The whole outline lies inside the picture.
    const QColor pen = ToColor(f.doc.NormalPointStyle.PenColor);
    EXPECT_EQ(f.at(kWidth - 2 * f.doc.SizeGraf, 150), pen);
    bool rightEdge = false;
    // The outline may fall on any of the last three columns, so one match is enough.
    for (int x = kWidth - 3; x < kWidth; ++x)
        rightEdge = rightEdge || f.at(x, 150) == pen;
    EXPECT_TRUE(rightEdge);
}

TEST(GraphPainter, LabelTextIsOpaqueOnItsBackColour)
{
    PaintFixture f;
    f.doc.NormalLabelStyle.BackColor = 0x00FFFF; // yellow
    f.doc.NormalLabelStyle.Color = 0;
    ASSERT_TRUE(f.doc.AddLabel(QStringLiteral("Подпись"), 20, 20));
    f.render();
    const TSeeText &label = f.doc.Labels[1];
    ASSERT_GT(label.Width, 0);
    ASSERT_GT(label.Height, 0);
    int yellow = 0, black = 0;
    for (int y = label.Y; y < label.Y + label.Height; ++y)
        for (int x = label.X; x < label.X + label.Width; ++x) {
            // Each comparison adds 0 or 1. Blended pixels at the edges of the letters count as
            // neither colour, hence a majority is asked for and not the full area.
            yellow += f.at(x, y) == QColor(Qt::yellow);
            black += f.at(x, y) == QColor(Qt::black);
        }
    EXPECT_GT(yellow, label.Width * label.Height / 2);
    EXPECT_GT(black, 0);
}

TEST(GraphPainter, HintsAreOrangeAndQuick)
{
    const HintStyle style;
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, nullptr, nullptr), 300);
    EXPECT_EQ(ToColor(kHintColor), QColor(0xED, 0xBD, 0x2F));
}

TEST(GraphPainter, MeasurerFollowsTextAndFontSize)
{
    // Compares sizes only with each other, since the actual pixel values depend on the fonts
    // installed.
    const FontLabelMeasurer measurer;
    TTitle font;
    font.Size = 10;
    const QSize small = measurer.Measure(font, QStringLiteral("abc"));
    EXPECT_GT(measurer.Measure(font, QStringLiteral("abcdef")).width(), small.width());
    font.Size = 20;
    EXPECT_GT(measurer.Measure(font, QStringLiteral("abc")).height(), small.height());
}

TEST(GraphPainter, WeightIsWrittenAtTheLabelPoint)
{
    PaintFixture f;
    // The weight is written only for a weighted graph. The label point stays at the arc's middle,
    // (200, 150), on which the 30 by 30 search area is centred.
    f.doc.MakeWeighted();
    f.doc.Arc(1, 2).Weight = 88;
    f.doc.NormalArcStyle.FontColor = 0xFF0000; // blue
    f.render();
    int blue = 0;
    for (int y = 135; y < 165; ++y)
        for (int x = 185; x < 215; ++x)
            blue += f.at(x, y) == QColor(Qt::blue);
    EXPECT_GT(blue, 5);
}

} // namespace
} // namespace tavmap::testing
