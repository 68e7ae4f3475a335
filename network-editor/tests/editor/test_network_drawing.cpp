// Network drawing, checked on the recording metafile device (GDI-style records) and on images.

#include "editor/gdi_adapter.h"
#include "editor/metafile_device.h"
#include "editor/network_drawing.h"
#include "editor/point_images.h"
#include "model/binary_network_file.h"
#include "model/network_ops.h"
#include "editor/program_settings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace zelt {
namespace {

// Draws small networks on a device that records the calls made to it and checks the records; a few
// tests draw on an image and compare pixels. The fixture supplies an empty network, a test adds
// points and edges and sets colours, shapes and flags, and a Recording is passed to the drawing
// functions as their canvas. Expected coordinates are worked out from the point's centre and
// radius, and from text sizes measured on the same canvas where a label is involved. The last test
// draws in several colours and views and shows that the network itself does not change.
constexpr Colour kRed = 0x0000FF;
// The lowest byte of a colour is red and the highest is blue, unlike in QRgb.
constexpr Colour kGreen = 0x008000;
constexpr Colour kBlue = 0xFF0000;

using Segment = std::pair<QPoint, QPoint>;

// Records what a drawing call paints.
class Recording {
public:
    // The canvas draws through the painter and the painter onto the device, so the members have to
    // be declared in this order: they are built from top to bottom and destroyed the other way
    // round.
    Recording() : device_(600, 600), painter_(&device_), canvas_(painter_) {}
    TCanvas &canvas() { return canvas_; }
    const std::vector<GdiRecord> &records()
    {
        return device_.records();
    }
    // Returns copies in drawing order, so the result stays valid while more is drawn on the same
    // recording.
    std::vector<GdiRecord> of(GdiRecordKind kind)
    {
        std::vector<GdiRecord> found;
        for (const GdiRecord &r : device_.records())
            if (r.kind == kind)
                found.push_back(r);
        return found;
    }
    // Every line drawn, as segments in drawing order.
    std::vector<Segment> segments()
    {
        std::vector<Segment> result;
        // Follows the current position as GDI does: MoveTo sets it, LineTo draws from it and moves
        // it on. MoveTo A, LineTo B, LineTo C gives the segments A-B and B-C.
        QPoint at;
        for (const GdiRecord &r : device_.records()) {
            if (r.kind == GdiRecordKind::MoveTo)
                at = r.point;
            else if (r.kind == GdiRecordKind::LineTo) {
                result.emplace_back(at, r.point);
                at = r.point;
            }
        }
        return result;
    }
    QStringList texts()
    {
        QStringList list;
        for (const GdiRecord &r : of(GdiRecordKind::TextOut))
            list.append(r.text);
        return list;
    }
    // The pen selected when the first shape of the kind was drawn.
    std::vector<Colour> penColoursOf(GdiRecordKind kind)
    {
        std::vector<Colour> colours;
        Colour pen = 0;
        // Remembers the last pen seen and notes its colour for each shape of the kind, so the
        // result has one entry per shape in drawing order. A shape recorded before any pen counts
        // as colour 0.
        for (const GdiRecord &r : device_.records()) {
            if (r.kind == GdiRecordKind::Pen)
                pen = r.pen.colour;
            else if (r.kind == kind)
                colours.push_back(pen);
        }
        return colours;
    }

private:
    MetafileDevice device_;
    QPainter painter_;
    TCanvas canvas_;
};

class NetworkDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are global to the program, so they are reset both before a test and after
        // it; one test changes the foreground colour.
        Settings().ResetToStartValues();
        InitGraph(g);
    }
    void TearDown() override { Settings().ResetToStartValues(); }

    // Name and code of the kind are set together to keep the two header fields in step.
    void makeDirected()
    {
        g.header.kindName = kDirectedKindName;
        g.header.kindCode = kDirectedKindCode;
    }
    // Returns the number of the new point, counted from 1. The shape is written afterwards because
    // AddPoint() takes no shape.
    int point(int x, int y, int shape = kShapeCircle)
    {
        const int n = AddPoint(g, x, y, GlobalOptions());
        g.points[size_t(n)].shape = quint16(shape);
        return n;
    }

    GrafWithPtr g;
};

// ---- edges ----

struct BentCase {
    int kind;
    QPoint from, to;
    std::vector<QPoint> line; // from the start of the visible line to its end
    QPoint handle;
    // Gives the direction of the arrow head. It need not lie on the drawn line: the first case has
    // it at (200, 96), beside the rounded corner.
    QPoint arrowFrom;
};

TEST_F(NetworkDrawing, EdgeKindsDrawTheirLinesHandlesAndArrows)
{
    // Circles of radius 10; the bent kinds run from (100,100) to (200,180).
    const std::vector<BentCase> cases = {
        {3, {100, 100}, {200, 180}, {{110, 100}, {196, 100}, {200, 104}, {200, 170}}, {196, 100}, {200, 96}},
        {4, {100, 100}, {200, 180}, {{100, 110}, {100, 176}, {104, 180}, {190, 180}}, {104, 180}, {104, 180}},
        {5,
         {100, 100},
         {200, 180},
         {{100, 110}, {100, 138}, {102, 140}, {198, 140}, {200, 142}, {200, 170}},
         {150, 140},
         {200, 140}},
        {6,
         {100, 100},
         {200, 180},
         {{110, 100}, {148, 100}, {150, 102}, {150, 178}, {152, 180}, {190, 180}},
         {150, 140},
         {150, 180}},
        {7, {100, 100}, {200, 180}, {{100, 90}, {100, 70}, {200, 70}, {200, 170}}, {150, 70}, {200, 70}},
        {8, {100, 100}, {200, 180}, {{90, 100}, {70, 100}, {70, 180}, {190, 180}}, {70, 140}, {70, 180}},
        {9, {100, 100}, {200, 180}, {{100, 110}, {100, 210}, {200, 210}, {200, 190}}, {150, 210}, {200, 210}},
        {10, {100, 100}, {200, 180}, {{110, 100}, {230, 100}, {230, 180}, {210, 180}}, {230, 140}, {230, 180}},
        // Kind 7 falls back to a straight line 10 pixels apart, and loops 20 above the higher end at 30.
        {7, {100, 100}, {110, 160}, {{100, 110}, {110, 150}}, {105, 130}, {100, 110}},
        {7, {100, 100}, {130, 160}, {{100, 90}, {100, 70}, {130, 70}, {130, 150}}, {115, 70}, {130, 70}},
        // Bent kinds 3-6 closer than 24 on an axis draw straight.
        {5, {100, 100}, {120, 180}, {{100, 110}, {120, 170}}, {110, 140}, {100, 110}},
    };
    for (const BentCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " to " << c.to.x() << "," << c.to.y());
        // Starts each case from an empty network, so the two points are again numbers 1 and 2.
        InitGraph(g);
        makeDirected();
        point(c.from.x(), c.from.y());
        point(c.to.x(), c.to.y());
        AddEdge(g, 1, 2, GlobalOptions());
        SetEdgeIntAttr(kEdgeShape, 1, 2, c.kind, g);

        // The handles are worked out before drawing, and the checks at the end read them from the
        // edge.
        UpdateEdgeHandles(g);
        Recording rec;
        DrawEdgeOnCanvas(rec.canvas(), 1, 2, kBlack, g);

        // A line of n corners gives n - 1 segments, followed by two for the arrow. The first kind
        // 7 case has 4 corners and so 3 + 2 = 5 segments; its bend at y 70 is the higher end's 100
        // less the radius 10 and another 20.
        std::vector<Segment> expected;
        for (size_t i = 1; i < c.line.size(); ++i)
            expected.emplace_back(c.line[i - 1], c.line[i]);
        const QPoint tip = c.line.back();
        // The barbs come from the function that the next test checks with fixed numbers, so this
        // test is about the lines and the arrow's direction.
        const auto barbs = CalcArrowBarbs(c.arrowFrom.x(), c.arrowFrom.y(), tip.x(), tip.y());
        expected.emplace_back(tip, barbs[0]);
        expected.emplace_back(tip, barbs[1]);
        EXPECT_EQ(rec.segments(), expected);
        EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleX, 1, 2, g), c.handle.x());
        EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleY, 1, 2, g), c.handle.y());
    }
}

TEST_F(NetworkDrawing, ArrowBarbs)
{
    struct Case {
        QPoint from, to, first, second;
    };
    // For a horizontal arrow ending at (100, 0) the barbs lie 8 back and 3 to each side: (92, -3)
    // and (92, 3). The slanted cases pin down the rounding to whole pixels.
    const std::vector<Case> cases = {
        {{0, 0}, {100, 0}, {92, -3}, {92, 3}},
        {{0, 0}, {0, 100}, {-3, 92}, {3, 92}},
        {{0, 0}, {100, 50}, {94, 43}, {91, 48}},
        // 5/16 * 8 = 2.5 rounds to 2 (halves to even); the second barb is pulled by (+1, +1).
        {{0, 0}, {16, 5}, {9, 0}, {8, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x() << "," << c.to.y());
        const auto barbs = CalcArrowBarbs(c.from.x(), c.from.y(), c.to.x(), c.to.y());
        EXPECT_EQ(barbs[0], c.first);
        EXPECT_EQ(barbs[1], c.second);

        Recording rec;
        DrawArrowHead(rec.canvas(), c.from.x(), c.from.y(), c.to.x(), c.to.y());
        // Both strokes start at the tip, and their order is part of the check.
        EXPECT_EQ(rec.segments(), (std::vector<Segment>{{c.to, c.first}, {c.to, c.second}}));
    }
}

TEST_F(NetworkDrawing, UndirectedEdgesHaveNoArrowAndAreOrderedFromTheLowerEnd)
{
    point(100, 100);
    point(300, 100);
    AddEdge(g, 1, 2, GlobalOptions());
    Recording rec;
    // Asked for as 2-1, the edge is still drawn from point 1: the line starts at 100 + 10 = 110
    // and ends at 300 - 10 = 290, on the rims of the circles.
    DrawEdgeOnCanvas(rec.canvas(), 2, 1, kBlack, g);
    EXPECT_EQ(rec.segments(), (std::vector<Segment>{{{110, 100}, {290, 100}}}));
}

TEST_F(NetworkDrawing, OverlappingPointsDrawNoEdge)
{
    makeDirected();
    point(100, 100);
    // The centres are 5 pixels apart while the radius is 10, so no part of the edge lies outside
    // the circles.
    point(105, 100);
    AddEdge(g, 1, 2, GlobalOptions());
    g.showFlags[kShowEdgeName] = 1;
    // Values that no calculation would give for these points, to show that drawing leaves the
    // handle alone when it skips the edge.
    SetEdgeIntAttr(kEdgeHandleX, 1, 2, 7, g);
    SetEdgeIntAttr(kEdgeHandleY, 1, 2, 8, g);
    Recording rec;
    DrawEdgeOnCanvas(rec.canvas(), 1, 2, kRed, g);
    EXPECT_TRUE(rec.segments().empty());
    EXPECT_TRUE(rec.texts().isEmpty());
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleX, 1, 2, g), 7);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleY, 1, 2, g), 8);
}

TEST_F(NetworkDrawing, EdgeEndsOutsideTheTableDrawNothing)
{
    point(100, 100);
    point(300, 100);
    AddEdge(g, 1, 2, GlobalOptions());
    Recording rec;
    // Point numbers run from 1, so 0 and -5 are below the range and 100 is above the last point;
    // {2, 2} has two valid ends but is no edge.
    for (const auto &[from, to] : std::vector<std::pair<int, int>>{{0, 1}, {1, 100}, {2, 2}, {-5, 1}})
        DrawEdgeOnCanvas(rec.canvas(), from, to, kBlack, g);
    // Not even a pen is selected: the ends are checked before anything reaches the canvas.
    EXPECT_TRUE(rec.records().empty());
}

TEST_F(NetworkDrawing, ExtremeCoordinatesFromFilesDrawWithoutOverflow)
{
    makeDirected();
    // The smallest int is written as a difference because 2147483648 does not fit an int before
    // the minus sign is applied.
    point(2147483647, -2147483647 - 1);
    point(-2147483647 - 1, 2147483647);
    point(100, 100, kShapeTriangleUp);
    AddEdge(g, 1, 2, GlobalOptions());
    AddEdge(g, 2, 1, GlobalOptions());
    AddEdge(g, 3, 1, GlobalOptions());
    // Kind 10 bends 30 pixels to the right of the farther end, which here would lie beyond the
    // largest int.
    SetEdgeIntAttr(kEdgeShape, 1, 2, 10, g);
    SetEdgeIntAttr(kEdgeHandleX, 3, 1, -2147483647 - 1, g);
    for (ShowFlagIndex flag : {kShowPointName, kShowEdgeName, kShowEdgeWeight})
        g.showFlags[size_t(flag)] = 1;
    // Position 7 adds to x and subtracts from y, and point 1 already has the largest x and the
    // smallest y.
    g.points[1].labelPosition = 7;
    Recording rec;
    DrawNetOnCanvas(rec.canvas(), OwnColorMarker(), g);
    DrawEdgeLabels(rec.canvas(), g, false);
    for (int i = 1; i <= 3; ++i)
        DrawSelectionMark(rec.canvas(), i, g);
    // No exact coordinates are expected; the test asks that the drawing gets this far and produces
    // lines.
    EXPECT_FALSE(rec.segments().empty());
}

TEST_F(NetworkDrawing, EdgePenFollowsWidthAndStyle)
{
    point(100, 100);
    point(300, 100);
    AddEdge(g, 1, 2, GlobalOptions());
    struct Case {
        int width, style, penStyle, penWidth;
    };
    // The style counts for width 1 only: width 3 with style 2 is solid. Style 9 is unknown and
    // becomes solid, and width 6 is out of range and falls back to 1.
    for (const Case &c : std::vector<Case>{{1, 1, kPsDash, 1}, {1, 4, kPsDashDotDot, 1}, {1, 9, kPsSolid, 1},
                                           {3, 2, kPsSolid, 3}, {5, 0, kPsSolid, 5}, {6, 0, kPsSolid, 1}}) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " style " << c.style);
        // Reads the whole record, changes two fields and writes it back, so the other attributes
        // of the edge stay as they were.
        TEdgeRecAttr attr = GetEdgeAttr(1, 2, g);
        attr.width = quint8(c.width);
        attr.penStyle = c.style;
        SetEdgeAttr(1, 2, g, attr);
        Recording rec;
        DrawEdgeOnCanvas(rec.canvas(), 1, 2, kBlack, g);
        const auto pens = rec.of(GdiRecordKind::Pen);
        ASSERT_FALSE(pens.empty());
        // The edge is drawn alone, so the first pen recorded is the edge's own.
        EXPECT_EQ(pens.front().pen.style, c.penStyle);
        EXPECT_EQ(pens.front().pen.width, c.penWidth);
    }
}

// ---- colour modes ----

TEST_F(NetworkDrawing, ColourModesDrawWithoutStoring)
{
    point(100, 100);
    point(300, 100);
    point(200, 300);
    AddEdge(g, 1, 2, GlobalOptions());
    AddEdge(g, 2, 3, GlobalOptions());
    g.points[1].colour = kGreen;
    g.points[2].colour = kBlue;
    g.points[3].colour = kBlack;
    SetEdgeIntAttr(kEdgeColour, 1, 2, int(kBlue), g);
    SetEdgeIntAttr(kEdgeColour, 2, 3, int(kGreen), g);

    {
        Recording rec;
        DrawNetOnCanvas(rec.canvas(), OwnColorMarker(), g);
        // The circles come in point order, and each has the colour stored in its own point.
        EXPECT_EQ(rec.penColoursOf(GdiRecordKind::Ellipse), (std::vector<Colour>{kGreen, kBlue, kBlack}));
        EXPECT_EQ(g.points[1].colour, kGreen);
        EXPECT_EQ(g.points[2].colour, kBlue);
        // An undirected edge is kept in the lists of both its ends: edge 1-2 is read here from
        // point 1, and edge 2-3 below from point 3.
        EXPECT_EQ(g.lists[1].front().attr.colour, kBlue);
        EXPECT_EQ(g.lists[3].front().attr.colour, kGreen);
    }
    {
        // Erasing paints everything in the background colour and keeps the stored colours.
        Recording rec;
        DrawNetOnCanvas(rec.canvas(), BackgroundColor(), g);
        for (Colour c : rec.penColoursOf(GdiRecordKind::Ellipse))
            EXPECT_EQ(c, BackgroundColor());
        // The edges are checked through their lines; the records keep the colours apart from what
        // was stored.
        for (Colour c : rec.penColoursOf(GdiRecordKind::LineTo))
            EXPECT_EQ(c, BackgroundColor());
        EXPECT_EQ(g.points[1].colour, kGreen);
        EXPECT_EQ(GetEdgeIntAttr(kEdgeColour, 1, 2, g), int(kBlue));
    }
    {
        // A real colour paints everything in it; the stored colours stay.
        Recording rec;
        DrawNetOnCanvas(rec.canvas(), kRed, g);
        // The colour passed in replaces the three different stored ones.
        EXPECT_EQ(rec.penColoursOf(GdiRecordKind::Ellipse), (std::vector<Colour>{kRed, kRed, kRed}));
        for (Colour c : rec.penColoursOf(GdiRecordKind::LineTo))
            EXPECT_EQ(c, kRed);
        EXPECT_EQ(g.points[1].colour, kGreen);
        EXPECT_EQ(GetEdgeIntAttr(kEdgeColour, 2, 3, g), int(kGreen));
    }
}

TEST_F(NetworkDrawing, BorderByColourOutlinesInTheBorderColour)
{
    point(100, 100);
    g.visual.borderByColour = 1;
    g.visual.borderColour = kGreen;
    Recording rec;
    // Red is passed in, but with borderByColour set the outline takes the border colour of the
    // network.
    DrawPointOnCanvas(rec.canvas(), 1, kRed, g);
    EXPECT_EQ(rec.penColoursOf(GdiRecordKind::Ellipse), std::vector<Colour>{kGreen});
}

TEST_F(NetworkDrawing, EmptyNetworkDrawsNothing)
{
    Recording rec;
    // Setting the colour alone records nothing, so the list can still be empty below; the pen then
    // shows whether drawing touched the canvas.
    rec.canvas().Pen.color = kRed;
    DrawNetOnCanvas(rec.canvas(), OwnColorMarker(), g);
    EXPECT_TRUE(rec.records().empty());
    EXPECT_EQ(rec.canvas().Pen.color, kRed);
}

// ---- points ----

TEST_F(NetworkDrawing, ShapesAndDoubleBorders)
{
    // The last field is the number of figures of that kind expected: two when the inner border is
    // drawn, one when it is not.
    struct Case {
        int shape, radius;
        bool doubleBorder;
        GdiRecordKind kind;
        int figures;
    };
    // A circle of radius 5 gets its inner border and one of radius 3 is too small for it. The
    // transition bar stays single even with doubleBorder set.
    const std::vector<Case> cases = {
        {kShapeCircle, 5, true, GdiRecordKind::Ellipse, 2},
        {kShapeCircle, 3, true, GdiRecordKind::Ellipse, 1},
        {kShapeSquare, 10, true, GdiRecordKind::Rectangle, 2},
        {kShapeTransV, 10, true, GdiRecordKind::Rectangle, 1},
        {kShapeDiamond, 10, true, GdiRecordKind::Polygon, 2},
        {kShapeRoundSquare, 10, true, GdiRecordKind::RoundRect, 2},
        {kShapeTriangleUp, 9, true, GdiRecordKind::Polygon, 2},
        {kShapeTriangleDown, 9, false, GdiRecordKind::Polygon, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " radius " << c.radius);
        InitGraph(g);
        point(100, 100, c.shape);
        // Set on the network and not on the point, which has no options of its own here.
        g.visual.radius = quint16(c.radius);
        g.visual.doubleBorder = c.doubleBorder;
        Recording rec;
        DrawPointOnCanvas(rec.canvas(), 1, kBlack, g);
        EXPECT_EQ(rec.of(c.kind).size(), size_t(c.figures));
    }

    // The figures' coordinates for radius 9 (rr = 12).
    InitGraph(g);
    g.visual.radius = 9;
    g.visual.doubleBorder = 1;
    point(100, 100, kShapeTriangleUp);
    point(200, 100, kShapeRoundSquare);
    point(300, 100, kShapeTransH);
    Recording rec;
    for (int i = 1; i <= 3; ++i)
        DrawPointOnCanvas(rec.canvas(), i, kBlack, g);
    const auto polygons = rec.of(GdiRecordKind::Polygon);
    ASSERT_EQ(polygons.size(), 2u);
    // The tip lies 9 above the centre and the base 9 below it, with 12 to each side: 100 - 12 = 88
    // and 100 + 12 = 112.
    EXPECT_EQ(polygons[0].points, (std::vector<QPoint>{{100, 91}, {88, 109}, {112, 109}}));
    // The inner triangle has its tip 3 lower, its base 2 higher and its sides 3 further in.
    EXPECT_EQ(polygons[1].points, (std::vector<QPoint>{{100, 94}, {91, 107}, {109, 107}}));
    const auto rounds = rec.of(GdiRecordKind::RoundRect);
    ASSERT_EQ(rounds.size(), 2u);
    // The outer box is the centre (200, 100) plus and minus the radius 9; the inner one below is 2
    // smaller on each side.
    EXPECT_EQ(rounds[0].box, (std::array<int, 4>{191, 91, 209, 109}));
    EXPECT_EQ(rounds[0].corner, QSize(8, 8));
    EXPECT_EQ(rounds[1].box, (std::array<int, 4>{193, 93, 207, 107}));
    const auto bars = rec.of(GdiRecordKind::Rectangle);
    ASSERT_EQ(bars.size(), 1u);
    // The horizontal bar is 18 wide and 2 high, and it is a single figure although the double
    // border is on.
    EXPECT_EQ(bars[0].box, (std::array<int, 4>{291, 99, 309, 101}));
}

TEST_F(NetworkDrawing, NumbersAndFill)
{
    point(100, 100);
    point(200, 100, kShapeTriangleUp);
    Recording rec;
    DrawPointOnCanvas(rec.canvas(), 1, kBlack, g);
    DrawPointOnCanvas(rec.canvas(), 2, kBlack, g);
    const auto texts = rec.of(GdiRecordKind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    // The height is measured at the size the numbers are drawn in; any other size would shift the
    // expected positions.
    rec.canvas().Font.setSize(g.visual.numberSize);
    const int h = rec.canvas().TextHeight(QStringLiteral("1"));
    EXPECT_EQ(texts[0].text, QStringLiteral("1"));
    // The recorded point is the top of the text, so half the height above the centre puts the
    // number in the middle.
    EXPECT_EQ(texts[0].point.y(), 100 - h / 2);
    EXPECT_EQ(texts[1].text, QStringLiteral("2"));
    EXPECT_EQ(texts[1].point.y(), 100 + 10 - h); // triangle up: number at the base

    // Fill only when the number is hidden.
    InitGraph(g);
    point(100, 100);
    g.visual.showNumber = 0;
    g.visual.fillByColour = 1;
    Recording filled;
    DrawPointOnCanvas(filled.canvas(), 1, kRed, g);
    const auto brushes = filled.of(GdiRecordKind::Brush);
    ASSERT_FALSE(brushes.empty());
    // The last brush selected is the one the figure is filled with.
    EXPECT_EQ(brushes.back().brush, (GdiBrush{kBsSolid, kRed}));
    EXPECT_TRUE(filled.texts().isEmpty());
}

TEST_F(NetworkDrawing, TransitionShowsNoNumberOrTokens)
{
    point(100, 100, kShapeTransV);
    g.points[1].name = QStringLiteral("T");
    g.points[1].tokens = 5;
    g.showFlags[kShowPointName] = 1;
    g.showFlags[kShowPointTokens] = 1;
    Recording rec;
    DrawPointOnCanvas(rec.canvas(), 1, kBlack, g);
    // A single text means that the point number 1 is missing as well as the tokens.
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("T")});
    EXPECT_EQ(GetPointLabelText(g, 1), QStringLiteral("T"));

    // The same point as a circle shows its tokens again, so the shape alone decides.
    g.points[1].shape = kShapeCircle;
    EXPECT_EQ(GetPointLabelText(g, 1), QStringLiteral("T/5"));
    g.showFlags[kShowPointWeight] = 1;
    g.points[1].weight = 2.5;
    // The parts are joined by a slash in a fixed order: name, weight, tokens.
    EXPECT_EQ(GetPointLabelText(g, 1), QStringLiteral("T/2.5/5"));
}

TEST_F(NetworkDrawing, SubNetworkEndsAreDotted)
{
    GrafWithPtr parent;
    InitGraph(parent);
    // A network with a parent counts as the decomposition of an edge, whose ends are its points 1
    // and 2.
    g.parent = &parent;
    point(100, 100);
    point(200, 100);
    point(300, 100);
    Recording rec;
    DrawNetOnCanvas(rec.canvas(), OwnColorMarker(), g);
    std::vector<int> styles;
    // Notes the pen style in force at each circle, in point order; -1 would mean that no pen had
    // been selected.
    int style = -1;
    for (const GdiRecord &r : rec.records()) {
        if (r.kind == GdiRecordKind::Pen)
            style = r.pen.style;
        else if (r.kind == GdiRecordKind::Ellipse)
            styles.push_back(style);
    }
    EXPECT_EQ(styles, (std::vector<int>{kPsDot, kPsDot, kPsSolid}));
    // The parent is a local of this test and is destroyed before the fixture, so the pointer is
    // taken back first.
    g.parent = nullptr;
}

TEST_F(NetworkDrawing, PointImagesAndIndicesOutsideTheList)
{
    ASSERT_GT(PointImages().count(), 0);
    point(100, 100);
    // Makes the point use its own visual settings instead of those of the network.
    g.points[1].ownOptions = 1;
    g.points[1].visual.useImage = 1;
    g.points[1].visual.radius = 12;

    struct Case {
        int index;
        bool image;
    };
    // Indices count from 0, so count() is the first one outside the list. Such a point falls back
    // to its ordinary circle.
    for (const Case &c : std::vector<Case>{{0, true}, {PointImages().count(), false}, {200, false}, {255, false}}) {
        SCOPED_TRACE(c.index);
        g.points[1].visual.imageIndex = quint8(c.index);
        Recording rec;
        DrawPointOnCanvas(rec.canvas(), 1, kBlack, g);
        const auto dibs = rec.of(GdiRecordKind::StretchDib);
        EXPECT_EQ(rec.of(GdiRecordKind::Ellipse).size(), c.image ? 0u : 1u);
        if (c.image) {
            // White is transparent: mask, then the image.
            ASSERT_EQ(dibs.size(), 2u);
            // The AND with the mask blackens the pixels under the picture and keeps those under
            // its white parts; the OR then adds the picture to the black area.
            EXPECT_EQ(dibs[0].rasterOp, kRopSrcAnd);
            EXPECT_EQ(dibs[1].rasterOp, kRopSrcPaint);
            // The image fills the square of the radius around the point: 100 - 12 = 88 to 100 + 12
            // = 112.
            EXPECT_EQ(dibs[1].box, (std::array<int, 4>{88, 88, 112, 112}));
        } else {
            EXPECT_TRUE(dibs.empty());
        }
    }

    // Erasing an image point clears its box.
    g.points[1].visual.imageIndex = 0;
    Recording erase;
    // An image has no outline to draw over, so the whole square is painted in the background
    // colour.
    DrawPointOnCanvas(erase.canvas(), 1, BackgroundColor(), g);
    const auto boxes = erase.of(GdiRecordKind::Rectangle);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().box, (std::array<int, 4>{88, 88, 112, 112}));
}

TEST_F(NetworkDrawing, ImageListReadsSquareCells)
{
    PointImageList list;
    // A null image is refused and the return value says so.
    EXPECT_FALSE(list.setStrip(QImage()));
    // The height gives the cell size: 50 / 16 makes 3 cells and leaves 2 columns over.
    QImage strip(50, 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    // Column 17 is column 1 of the second cell, as the cells start at 0, 16 and 32.
    strip.setPixel(17, 0, qRgb(255, 0, 0));
    ASSERT_TRUE(list.setStrip(strip));
    EXPECT_EQ(list.count(), 3); // the partial last cell is dropped
    EXPECT_EQ(list.image(1).size(), QSize(16, 16));
    EXPECT_EQ(list.image(1).pixel(1, 0), qRgb(255, 0, 0));
    // An index past the end or below 0 gives a null image.
    EXPECT_TRUE(list.image(3).isNull());
    EXPECT_TRUE(list.image(-1).isNull());
    // One pixel higher than a cell may be: the strip is refused, and the 3 cells loaded before
    // stay.
    EXPECT_FALSE(list.setStrip(QImage(kMaxPointImageCell * 2, kMaxPointImageCell + 1, QImage::Format_RGB32)));
    EXPECT_EQ(list.count(), 3);
    // A file that cannot be read leaves the list as it was, too.
    EXPECT_FALSE(list.loadFile(QStringLiteral("/nonexistent/ImagesForPoints.bmp")));
    EXPECT_EQ(list.count(), 3);
}

TEST_F(NetworkDrawing, ImageListPrefersTheWorkingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // At 40 by 20 the strip has two cells of 20 by 20, which tells it apart from the compiled-in
    // one with at least 8.
    QImage strip(40, 20, QImage::Format_RGB32);
    strip.fill(Qt::white);
    ASSERT_TRUE(strip.save(dir.filePath(kPointImagesFileName), "BMP"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    PointImageList list;
    list.loadDefault();
    // The working folder belongs to the whole process, so it is set back before any check and
    // before the temporary folder is removed.
    QDir::setCurrent(previous);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.image(0).size(), QSize(20, 20));

    // Elsewhere the compiled-in strip is used.
    PointImageList builtIn;
    builtIn.loadDefault();
    EXPECT_GE(builtIn.count(), 8);
}

TEST_F(NetworkDrawing, PointWithoutBorderShowsNumberAndLabelOnly)
{
    point(100, 100);
    g.visual.showBorder = 0;
    g.showFlags[kShowPointName] = 1;
    g.points[1].name = QStringLiteral("N");
    Recording rec;
    DrawPointOnCanvas(rec.canvas(), 1, kRed, g);
    EXPECT_TRUE(rec.of(GdiRecordKind::Ellipse).empty());
    // Number first, then label: without a border just the figure is left out.
    EXPECT_EQ(rec.texts(), (QStringList{QStringLiteral("1"), QStringLiteral("N")}));
}

TEST_F(NetworkDrawing, LabelFrameAndPaintBoxClearing)
{
    point(100, 100);
    g.showFlags[kShowPointName] = 1;
    g.points[1].name = QStringLiteral("Frame");
    Recording rec;
    // Measured on the canvas that draws the frame, so both use the same font.
    const QPoint pos = GetPointLabelPos(rec.canvas(), g, 1);
    const int w = rec.canvas().TextWidth(QStringLiteral("Frame")), h = rec.canvas().TextHeight(QStringLiteral("Frame"));
    DrawPointLabelFrame(rec.canvas(), g, 1, true);
    // Set after the frame, so that the pen colour checked at the end can only come from
    // ClearPaintBox().
    Settings().foregroundColor = kGreen;
    ClearPaintBox(rec.canvas(), 2000, 2000);
    const auto boxes = rec.of(GdiRecordKind::Rectangle);
    ASSERT_EQ(boxes.size(), 2u);
    // The frame encloses the text exactly, without a margin.
    EXPECT_EQ(boxes[0].box, (std::array<int, 4>{pos.x(), pos.y(), pos.x() + w, pos.y() + h}));
    EXPECT_EQ(boxes[1].box, (std::array<int, 4>{0, 0, 2000, 2000}));
    const auto brushes = rec.of(GdiRecordKind::Brush);
    ASSERT_EQ(brushes.size(), 2u);
    // The frame has an empty brush so that the label inside stays visible, while clearing fills
    // the box with the background.
    EXPECT_EQ(brushes[0].brush.style, kBsNull);
    EXPECT_EQ(brushes[1].brush, (GdiBrush{kBsSolid, BackgroundColor()}));
    EXPECT_EQ(rec.canvas().Pen.color, kGreen);
}

TEST_F(NetworkDrawing, DraggingLeavesOutLabelsNumbersFillsAndArrows)
{
    makeDirected();
    point(100, 100);
    point(300, 100);
    AddEdge(g, 1, 2, GlobalOptions());
    g.showFlags[kShowPointName] = 1;
    g.showFlags[kShowEdgeName] = 1;
    NetworkView dragged;
    dragged.dragging = true;
    Recording rec;
    DrawNetOnCanvas(rec.canvas(), OwnColorMarker(), g, dragged);
    EXPECT_TRUE(rec.texts().isEmpty());
    // The edge is an arc, so a full drawing would add two barbs; one segment means the line alone.
    EXPECT_EQ(rec.segments().size(), 1u);
}

// ---- labels ----

TEST_F(NetworkDrawing, PointLabelPositions)
{
    const QString name = QStringLiteral("Abcdefgh");
    Recording rec;
    const int w = rec.canvas().TextWidth(name), h = rec.canvas().TextHeight(name);
    // Whole-number division: half is 9 / 2 = 4, and third depends on the measured text width.
    const int X = 200, Y = 200, r = 9, half = r / 2, third = w / 3;
    struct Case {
        int code, shape;
        QPoint pos;
    };
    // The codes go round the point counterclockwise from the top: 0 above, 2 left, 4 below, 6
    // right, with the odd ones at the corners; 8 gives the same place as 0. Beside the narrow end
    // of a triangle the label moves closer by half, beside the wide end it moves away by a third
    // of its width.
    const std::vector<Case> cases = {
        {0, kShapeCircle, {X - w / 2, Y - r - h}},
        {8, kShapeCircle, {X - w / 2, Y - r - h}},
        {1, kShapeCircle, {X - r - w - 4, Y - r - h / 2 - 4}},
        {1, kShapeTriangleUp, {X - r - w - 4 + half, Y - r - h / 2 - 4}},
        {1, kShapeTriangleDown, {X - r - w - 4 - third, Y - r - h / 2 - 4}},
        {2, kShapeTriangleUp, {X - r - w - 6, Y - h / 2}},
        {3, kShapeCircle, {X - r - w - 4, Y + r - h / 2 + 4}},
        {3, kShapeTriangleDown, {X - r - w - 4 + half, Y + r - h / 2 + 4}},
        {3, kShapeTriangleUp, {X - r - w - 4 - third, Y + r - h / 2 + 4}},
        {4, kShapeCircle, {X - w / 2, Y + r}},
        {5, kShapeCircle, {X + r + 4, Y + r - h / 2 + 4}},
        {5, kShapeTriangleDown, {X + r - half + 4, Y + r - h / 2 + 4}},
        {5, kShapeTriangleUp, {X + r + 4 + third, Y + r - h / 2 + 4}},
        {6, kShapeCircle, {X + r + 6, Y - h / 2}},
        {7, kShapeCircle, {X + r + 4, Y - r - h / 2 - 4}},
        {7, kShapeTriangleUp, {X + r - half + 4, Y - r - h / 2 - 4}},
        {7, kShapeTriangleDown, {X + r + 4 + third, Y - r - h / 2 - 4}},
    };
    g.visual.radius = quint16(r);
    g.showFlags[kShowPointName] = 1;
    point(X, Y);
    g.points[1].name = name;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " shape " << c.shape);
        g.points[1].labelPosition = c.code;
        g.points[1].shape = quint16(c.shape);
        EXPECT_EQ(GetPointLabelPos(rec.canvas(), g, 1), c.pos);
    }

    // The label is written there, in black, and erased in the background colour.
    g.points[1].labelPosition = 6;
    g.points[1].shape = kShapeCircle;
    Recording draw;
    // The last argument chooses between writing and erasing; both calls have to use the same place
    // for the erasing to work.
    DrawPointLabel(draw.canvas(), g, 1, true);
    DrawPointLabel(draw.canvas(), g, 1, false);
    const auto texts = draw.of(GdiRecordKind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].point, QPoint(X + r + 6, Y - h / 2));
    EXPECT_EQ(texts[0].text, name);
    const auto colours = draw.of(GdiRecordKind::TextColour);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].colour, kBlack);
    EXPECT_EQ(colours[1].colour, BackgroundColor());
}

TEST_F(NetworkDrawing, EdgeLabelPositions)
{
    point(100, 100);
    point(300, 100);
    AddEdge(g, 1, 2, GlobalOptions());
    g.showFlags[kShowEdgeName] = 1;
    g.showFlags[kShowEdgeWeight] = 1;
    SetEdgeName(1, 2, QStringLiteral("e"), g);
    SetEdgeValue(kEdgeWeight, 1, 2, 1.25, g);
    // The handle is put at (150, 120), away from the line at y 100, so the positions show that the
    // label follows the handle and not the edge.
    SetEdgeIntAttr(kEdgeHandleX, 1, 2, 150, g);
    SetEdgeIntAttr(kEdgeHandleY, 1, 2, 120, g);
    const QString text = QStringLiteral("e/1.25");
    ASSERT_EQ(GetEdgeLabelText(g, 1, 2), text);
    Recording rec;
    const int w = rec.canvas().TextWidth(text), h = rec.canvas().TextHeight(text);
    const int hx = 150, hy = 120, cx = hx - w / 2, cy = hy - h / 2;
    // The same round as for points, measured from the handle: code 0 lies 3 above it and code 4
    // lies 3 below, while code 8 puts the label right on it.
    const std::vector<QPoint> expected = {{cx, hy - h - 3}, {hx - w - 5, cy - 5}, {hx - w - 7, cy},
                                          {hx - w - 5, cy + 5}, {cx, hy + 3},       {hx + 5, cy + 5},
                                          {hx + 7, cy},         {hx + 5, cy - 5},   {cx, cy}};
    for (int code = 0; code <= 8; ++code) {
        SCOPED_TRACE(code);
        // The position is changed through a copy of the record, which keeps the name, weight and
        // handle set above.
        TEdgeRecAttr attr = GetEdgeAttr(1, 2, g);
        attr.labelPosition = quint8(code);
        SetEdgeAttr(1, 2, g, attr);
        EXPECT_EQ(GetEdgeLabelPos(rec.canvas(), g, 1, 2), expected[size_t(code)]);
    }
}

TEST_F(NetworkDrawing, StackedReverseArcLabelsAreWrittenOnce)
{
    makeDirected();
    point(100, 100);
    point(300, 100);
    AddEdge(g, 1, 2, GlobalOptions());
    AddEdge(g, 2, 1, GlobalOptions());
    SetEdgeName(1, 2, QStringLiteral("ab"), g);
    SetEdgeName(2, 1, QStringLiteral("ba"), g);
    g.showFlags[kShowEdgeName] = 1;

    Recording rec;
    DrawNetOnCanvas(rec.canvas(), OwnColorMarker(), g);
    const auto texts = rec.of(GdiRecordKind::TextOut);
    // The two arcs have the same straight line and so the same handle, and their labels would
    // cover each other if each were written at its own position.
    ASSERT_EQ(texts.size(), 4u); // two numbers, then one stacked pair
    EXPECT_EQ(texts[2].text, QStringLiteral("ba"));
    EXPECT_EQ(texts[3].text, QStringLiteral("ab"));
    const int hx = GetEdgeIntAttr(kEdgeHandleX, 2, 1, g), hy = GetEdgeIntAttr(kEdgeHandleY, 2, 1, g);
    const int h = rec.canvas().TextHeight(QStringLiteral("ba"));
    // The pair meets at the handle: the label of arc 2-1 ends there and the label of arc 1-2
    // starts there, each centred by its own width.
    EXPECT_EQ(texts[2].point, QPoint(hx - rec.canvas().TextWidth(QStringLiteral("ba")) / 2, hy - h));
    EXPECT_EQ(texts[3].point, QPoint(hx - rec.canvas().TextWidth(QStringLiteral("ab")) / 2, hy));

    // Moved apart, each arc writes its own label.
    SetEdgeIntAttr(kEdgeHandleY, 1, 2, 150, g);
    Recording apart;
    // Draws the labels alone, so the point numbers do not appear in the list.
    DrawEdgeLabels(apart.canvas(), g, true);
    EXPECT_EQ(apart.texts(), (QStringList{QStringLiteral("ab"), QStringLiteral("ba")}));
}

TEST_F(NetworkDrawing, EdgeMarksShowSubNetworks)
{
    point(100, 100);
    point(300, 100);
    point(100, 300);
    AddEdge(g, 1, 2, GlobalOptions());
    AddEdge(g, 1, 3, GlobalOptions());
    SetEdgeIntAttr(kEdgeColour, 1, 2, int(kRed), g);
    // An empty network is enough: the mark asks whether the edge has a decomposition, not what is
    // in it.
    SetEdgeSubGraph(1, 3, std::make_shared<GrafWithPtr>(), g);
    SetEdgeIntAttr(kEdgeColour, 1, 3, int(kGreen), g);
    g.showFlags[kShowEdgeMarks] = 1;
    Recording rec;
    DrawEdgeLabel(g, rec.canvas(), 1, 2, true);
    DrawEdgeLabel(g, rec.canvas(), 1, 3, true);
    DrawEdgeLabel(g, rec.canvas(), 3, 1, true); // undirected: only from the lower end
    const auto marks = rec.of(GdiRecordKind::Ellipse);
    // Three calls give two marks, as the call for 3-1 repeats an undirected edge and is skipped.
    ASSERT_EQ(marks.size(), 2u);
    const int hx = GetEdgeIntAttr(kEdgeHandleX, 1, 2, g), hy = GetEdgeIntAttr(kEdgeHandleY, 1, 2, g);
    // The mark is a circle of radius 3 around the handle.
    EXPECT_EQ(marks[0].box, (std::array<int, 4>{hx - 3, hy - 3, hx + 3, hy + 3}));
    std::vector<GdiBrush> brushes;
    for (const GdiRecord &r : rec.of(GdiRecordKind::Brush))
        brushes.push_back(r.brush);
    // A plain edge has a hollow mark filled with the background; an edge with a decomposition has
    // it filled with the edge's colour.
    EXPECT_EQ(brushes, (std::vector<GdiBrush>{{kBsSolid, BackgroundColor()}, {kBsSolid, kGreen}}));
    EXPECT_EQ(rec.penColoursOf(GdiRecordKind::Ellipse), (std::vector<Colour>{kRed, kGreen}));
}

// ---- selection marks and the paint box ----

TEST_F(NetworkDrawing, SelectionMarkDrawnTwiceRestoresTheImage)
{
    point(100, 100, kShapeSquare);
    point(160, 120, kShapeTransH);
    AddEdge(g, 1, 2, GlobalOptions());
    QImage image(300, 300, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is read or another painter is opened
        // on it.
        QPainter painter(&image);
        TCanvas canvas(painter);
        ClearPaintBox(canvas, image.width(), image.height());
        DrawNetOnCanvas(canvas, OwnColorMarker(), g);
    }
    const QImage before = image.copy();
    // Covers both a square and a flat bar, whose figures leave different pixels under the mark.
    for (int n : {1, 2}) {
        {
            QPainter painter(&image);
            TCanvas canvas(painter);
            DrawSelectionMark(canvas, n, g);
        }
        EXPECT_NE(image, before);
        {
            QPainter painter(&image);
            TCanvas canvas(painter);
            // The mark is drawn with a NOT XOR pen, which undoes itself, so the second drawing
            // removes it without a redraw of the network.
            DrawSelectionMark(canvas, n, g);
        }
        EXPECT_EQ(image, before);
    }

    Recording rec;
    DrawSelectionMark(rec.canvas(), 1, g);
    const auto squares = rec.of(GdiRecordKind::Rectangle);
    ASSERT_EQ(squares.size(), 4u);
    // Four squares of 5 pixels sit outside the corners of the point's box: with radius 10 the box
    // starts at 90, so the first one goes from 85 to 90.
    EXPECT_EQ(squares[0].box, (std::array<int, 4>{85, 85, 90, 90}));
    EXPECT_EQ(squares[1].box, (std::array<int, 4>{110, 110, 115, 115}));
    const auto rops = rec.of(GdiRecordKind::Rop2);
    ASSERT_FALSE(rops.empty());
    EXPECT_EQ(rops.front().rop2, kR2NotXorPen);
}

TEST_F(NetworkDrawing, DrawingOnAnImagePaintsTheStoredColours)
{
    point(50, 50);
    g.points[1].colour = kRed;
    // The fill appears only while the number is hidden.
    g.visual.showNumber = 0;
    g.visual.fillByColour = 1;
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    DrawNetOnDevice(image, OwnColorMarker(), g, QFont());
    // The middle of the point is read, which also shows that the colour's bytes reach the image in
    // the right order.
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));
}

TEST_F(NetworkDrawing, DrawingLeavesTheNetworkByteIdentical)
{
    // A directed network with every kind of edge, labels and marks shown, colours, a selection and a
    // decomposed edge, saved before and after every way of drawing it.
    makeDirected();
    // Twelve points in 3 rows of 4, going through the shapes in turn: i = 5 lands on (150, 170).
    for (int i = 0; i < 12; ++i)
        point(60 + 90 * (i % 4), 60 + 110 * (i / 4), i % kPointShapeCount);
    // Edge k+1 to k+2 gets kind k, so the eleven edges cover the kinds 0 to 10, in alternating
    // colours.
    for (int k = 0; k <= 10; ++k) {
        AddEdge(g, k + 1, k + 2, GlobalOptions());
        SetEdgeIntAttr(kEdgeShape, k + 1, k + 2, k, g);
        SetEdgeIntAttr(kEdgeColour, k + 1, k + 2, int(k % 2 ? kRed : kGreen), g);
    }
    // The reverse of arc 1-2 adds a second arc between the same two points.
    AddEdge(g, 2, 1, GlobalOptions());
    SetEdgeSubGraph(3, 4, std::make_shared<GrafWithPtr>(), g);
    for (int f = 0; f < kShowFlagCount; ++f)
        g.showFlags[size_t(f)] = 1;
    g.points[5].colour = kBlue;
    g.points[5].labelPosition = 3;
    g.points[2].selected = 1;
    g.selectionActive = 1;
    // The handles are settled before the first save, so that file holds the values worked out for
    // this layout.
    UpdateEdgeHandles(g);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Saves the network under the given name and returns the bytes of the file, so that whatever
    // the format stores is compared.
    const auto saved = [&](const QString &name) {
        const QString file = dir.filePath(name);
        EXPECT_EQ(SaveNetFile(g, file).result, SaveResult::Written);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    const QByteArray before = saved(QStringLiteral("before.net"));

    NetworkView exported;
    exported.exportDrawing = true;
    NetworkView dragged;
    dragged.dragging = true;
    // Leaves out the label of point 5, the one with its own colour and label position.
    dragged.hiddenLabel = 5;
    // Three colours by three views make nine rounds, each drawn on the recording device and on an
    // image.
    for (const Colour colour : {OwnColorMarker(), BackgroundColor(), kRed})
        for (const NetworkView &view : {NetworkView{}, exported, dragged}) {
            Recording rec;
            DrawNetOnCanvas(rec.canvas(), colour, g, view);
            DrawPointLabels(rec.canvas(), g, true);
            DrawEdgeLabels(rec.canvas(), g, false);
            // The marks are drawn for all points, selected or not, as drawing a mark must not
            // select a point either.
            for (int i = 1; i <= g.count(); ++i)
                DrawSelectionMark(rec.canvas(), i, g);
            QImage image(500, 400, QImage::Format_RGB32);
            DrawNetOnDevice(image, colour, g, QFont(), view);
        }
    // One comparison after the nine rounds is enough: a change made in any of them would still be
    // in the network.
    EXPECT_EQ(saved(QStringLiteral("after.net")), before);
}

} // namespace
} // namespace zelt
