/*
 * Checks which vertex, arc or label a pointer position picks, and what the description of a
 * drawing contains. Hits are reported as numbers counted from 1, with 0, or a pair of zeros for an
 * arc, as a miss. The render tests put objects into a document, ask for the scene of an 800 by 600
 * area and compare positions, styles and texts. Describing a scene also writes limited vertex
 * positions back to the document, so hit tests made afterwards see the moved vertices.
 */
#include "doc_test_support.h"
#include "geometry_test_support.h"

#include "model/hit_tests.h"
#include "model/render_scene.h"

#include <gtest/gtest.h>

#include <utility>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

using ArcHit = std::pair<int, int>;

// Adds vertices at the given centres with radius 10.
void place(TAllGraf &d, std::initializer_list<QPoint> centres)
{
    for (QPoint c : centres)
        d.AddVertex(c.x(), c.y(), QString(), d.FindFreeTitleSlot(), 10);
}

TEST(ArcContains, PointerWithinPenWidthOfTheCurveStrictlyBetweenTheEnds)
{
    TDuga a;
    a.PenWidth = 2;
    // Both ends and the label point lie on y = 200, so the curve is straight and the distance to
    // it is just the difference in y.
    a.SetArc(100, 200, 300, 200, 200, 200, 10, 1, 0, 0);
    struct Case {
        int x, y;
        bool hit;
    };
    // With pen width 2 a pointer 2 away hits and one 3 away misses. The ends at x = 100 and x =
    // 300 miss even though they lie on the curve, while x = 101 and x = 299 hit.
    for (const Case c : {Case{200, 200, true}, Case{200, 202, true}, Case{200, 197, false}, Case{101, 200, true},
                         Case{100, 200, false}, Case{300, 200, false}, Case{299, 198, true}, Case{350, 200, false}})
        EXPECT_EQ(a.Contains(c.x, c.y), c.hit) << c.x << "," << c.y;

    a.SetArc(100, 200, 300, 200, 200, 100, 10, 1, 0, 0);
    EXPECT_TRUE(a.Contains(200, 100)) << "the bent curve passes through its label point";
    // The parabola through the three points has y = 100 + (x - 200)^2 / 100, which gives 125 at x
    // = 150.
    EXPECT_TRUE(a.Contains(150, 125));
    EXPECT_FALSE(a.Contains(200, 200)) << "the chord is no longer on the curve";
}

TEST(ArcContains, VerticalArcCannotBeHit)
{
    DocFixture f(true, true);
    TAllGraf &d = *f.doc;
    place(d, {QPoint(100, 100), QPoint(100, 300)});
    d.AddArc(1, 2, false, 1);
    // The pointer is exactly halfway between the two centres, and both the arc itself and the
    // search over the document report a miss.
    EXPECT_FALSE(PlaceArc(d, 1, 2, d.NormalArcStyle).Contains(100, 200));
    EXPECT_EQ(d.ArcAt(100, 200), ArcHit(0, 0));
}

TEST(ArcAt, NonOrientedEdgeIsPickedFromItsHigherNumberedEnd)
{
    DocFixture f(false, true);
    TAllGraf &d = *f.doc;
    f.addVertices(5); // vertex 2 at (60, 50), vertex 5 at (180, 110)
    d.AddArc(2, 5, false, 3);
    // The middle of the edge: (60 + 180) / 2 = 120 and (50 + 110) / 2 = 80. The pair comes back as
    // 5, 2 although the edge was added as 2, 5.
    EXPECT_EQ(d.ArcAt(120, 80), ArcHit(5, 2));
    EXPECT_EQ(d.ArcAt(120, 70), ArcHit(0, 0));

    DocFixture o(true, true);
    o.addVertices(5);
    o.doc->AddArc(2, 5, false, 3);
    EXPECT_EQ(o.doc->ArcAt(120, 80), ArcHit(2, 5)) << "oriented: the one arc";
}

TEST(VertexAt, CircleWithPenWidthAsToleranceFirstVertexWins)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    place(d, {QPoint(100, 100), QPoint(105, 100), QPoint(300, 300)});
    // This point is inside the circles of both vertex 1 and vertex 2, so the lower number has to
    // win.
    EXPECT_EQ(d.VertexAt(100, 100), 1);
    // 14 away from the first centre but only 9 from the second.
    EXPECT_EQ(d.VertexAt(114, 100), 2);
    EXPECT_EQ(d.VertexAt(300, 311), 3) << "radius 10 + pen 1";
    EXPECT_EQ(d.VertexAt(300, 312), 0);
    EXPECT_EQ(d.VertexAt(500, 500), 0);
}

TEST(LabelAt, SelectedLabelIsTestedWithItsActiveSize)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    ASSERT_TRUE(d.AddLabel(QStringLiteral("first"), 100, 100));
    ASSERT_TRUE(d.AddLabel(QStringLiteral("second"), 100, 100));
    for (int k : {1, 2}) {
        // From the corner (100, 100) the plain size reaches (140, 115) and the active size (160,
        // 120), so (150, 110) is inside the active one alone. The last argument of LabelAt is the
        // number of the selected label, 0 for none.
        d.Labels[k].Width = 40;
        d.Labels[k].Height = 15;
        d.Labels[k].ActiveWidth = 60;
        d.Labels[k].ActiveHeight = 20;
    }
    EXPECT_EQ(d.LabelAt(100, 100, 0), 1) << "corner included";
    EXPECT_EQ(d.LabelAt(140, 115, 0), 1) << "far corner included";
    EXPECT_EQ(d.LabelAt(150, 110, 0), 0);
    EXPECT_EQ(d.LabelAt(150, 110, 1), 1);
    EXPECT_EQ(d.LabelAt(150, 110, 2), 2) << "only the selected one grows";
    EXPECT_EQ(d.LabelAt(99, 100, 1), 0);
}

TEST(RenderScene, VertexPastTheLimitIsDrawnThereAndKeepsTheLimitedPosition)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    place(d, {QPoint(795, 300), QPoint(400, 700)});
    // A radius above the 10 used for the limit separates the two positions: the stored x becomes
    // 800 - 10 = 790, the drawn one 800 - 15 = 785.
    d.Vertices[1].Radius = 15;
    const RenderScene scene = DescribeRender(d, 800, 600);
    EXPECT_EQ(d.Vertices[1].X, 790) << "limited to width - SizeGraf and kept";
    EXPECT_EQ(d.Vertices[2].Y, 590);
    ASSERT_EQ(scene.vertices.size(), 2u);
    EXPECT_EQ(scene.vertices[0].centre, QPoint(785, 300)) << "drawn inside by its own radius";
    // The square around the drawn centre: 785 - 15 = 770 and 300 - 15 = 285, with sides of 2 * 15.
    EXPECT_EQ(scene.vertices[0].bounds, QRect(770, 285, 30, 30));
    EXPECT_EQ(scene.vertices[1].centre, QPoint(400, 590));
    EXPECT_EQ(d.VertexAt(790, 300), 1) << "hit where it is now";
}

TEST(RenderScene, ArcsCarryArrowheadPathArrowAndText)
{
    DocFixture f(true, true);
    TAllGraf &d = *f.doc;
    place(d, {QPoint(100, 100), QPoint(200, 100), QPoint(300, 100)});
    d.AddArc(1, 2, false, 7);
    d.AddArc(2, 3, false, 9);
    d.Arc(2, 3).Selected = 1;
    d.Arc(2, 3).ArrowMode = 1;
    d.Arc(1, 2).ArrowMode = 1; // not selected: no path arrow

    RenderScene scene = DescribeRender(d, 800, 600);
    ASSERT_EQ(scene.arcs.size(), 2u);
    const ArcPicture &plain = scene.arcs[0];
    EXPECT_EQ(plain.style.PenColor, kColorBlack);
    ASSERT_TRUE(plain.arrowHead.has_value());
    // The tip touches the rim of the target vertex: 200 - 10 = 190. The polyline below still runs
    // from centre to centre.
    EXPECT_EQ((*plain.arrowHead)[0], QPoint(190, 100));
    EXPECT_FALSE(plain.pathArrow.has_value());
    EXPECT_EQ(plain.text, QStringLiteral("7"));
    EXPECT_EQ(plain.textCentre, QPoint(150, 100));
    EXPECT_EQ(plain.polyline.front(), QPoint(100, 100));
    EXPECT_EQ(plain.polyline.back(), QPoint(200, 100));

    const ArcPicture &marked = scene.arcs[1];
    EXPECT_EQ(marked.style.PenColor, kColorGreen);
    EXPECT_EQ(marked.style.PenStyle, kPenDash);
    ASSERT_TRUE(marked.pathArrow.has_value());
    // The path arrow sits in the middle of the arc, between x = 200 and x = 300, and needs both
    // Selected and ArrowMode.
    EXPECT_EQ((*marked.pathArrow)[0], QPoint(250, 100));

    EXPECT_EQ(DescribeArc(d, 1, 2, QStringLiteral("3/5"), 800, 600).text, QStringLiteral("3/5")) << "caption wins";
    // The document itself changes from here on, so these checks have to stay after those that need
    // the weight text and the arrowhead.
    d.MakeUnweighted();
    EXPECT_TRUE(DescribeArc(d, 1, 2, QString(), 800, 600).text.isEmpty());
    d.MakeNonOriented();
    EXPECT_FALSE(DescribeArc(d, 1, 2, QString(), 800, 600).arrowHead.has_value());
}

TEST(RenderScene, VertexStyleFollowsSelectionAndOverride)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    place(d, {QPoint(100, 100), QPoint(200, 100)});
    d.Vertices[2].Selected = 1;
    const RenderScene scene = DescribeRender(d, 800, 600);
    EXPECT_EQ(scene.vertices[0].style.BrushColor, kColorWhite);
    // The vertex was added with an empty name and is captioned with a number instead.
    EXPECT_EQ(scene.vertices[0].style.Caption, QStringLiteral("1"));
    EXPECT_EQ(scene.vertices[1].style.BrushColor, kColorRed);
    EXPECT_EQ(DescribeVertex(d, 1, QStringLiteral("x"), 0x00FF00, 800, 600).style.BrushColor, 0x00FF00);
    EXPECT_EQ(d.NormalPointStyle.BrushColor, kColorWhite) << "the override is for one drawing";
}

} // namespace
