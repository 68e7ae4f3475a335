// The geometry a drawing reads: edge handles kept on the network, answer colours stored before a
// drawing, and label places for a text size.

#include "model/answer_colours.h"
#include "model/drawing_geometry.h"
#include "model/settings.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

TEST(DrawingGeometry, HandlesFollowTheLineOfEachDrawnEdge)
{
    auto g = MakeNet(true, {{100, 100}, {200, 180}, {105, 100}});
    AddEdges(*g, {{1, 2}, {2, 1}, {1, 3}});
    SetEdgeIntAttr(kEdgeShape, 1, 2, 7, *g); // the loop 20 above the higher end
    SetEdgeIntAttr(kEdgeHandleX, 1, 3, 7, *g);
    SetEdgeIntAttr(kEdgeHandleY, 1, 3, 8, *g);
    UpdateEdgeHandles(*g);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleX, 1, 2, *g), 150);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleY, 1, 2, *g), 70);
    const EdgeLine straight = ComputeEdgeLine(*g, 2, 1);
    ASSERT_TRUE(straight.drawn);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleX, 2, 1, *g), straight.handle.x());
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleY, 2, 1, *g), straight.handle.y());
    // Overlapping shapes draw no edge: its handle stays.
    EXPECT_FALSE(ComputeEdgeLine(*g, 1, 3).drawn);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleX, 1, 3, *g), 7);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleY, 1, 3, *g), 8);
    for (const auto &[from, to] : std::vector<std::pair<int, int>>{{0, 1}, {1, 100}, {2, 2}, {-5, 1}})
        EXPECT_FALSE(ComputeEdgeLine(*g, from, to).drawn);
}

TEST(DrawingGeometry, UndirectedEdgesTakeOneHandleFromTheLowerEnd)
{
    auto g = MakeNet(false, {{100, 100}, {300, 100}});
    AddEdges(*g, {{2, 1}});
    UpdateEdgeHandles(*g);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleX, 1, 2, *g), 200);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeHandleX, 2, 1, *g), 200);
    const EdgeLine line = ComputeEdgeLine(*g, 2, 1);
    EXPECT_EQ(line.start, QPoint(110, 100));
    EXPECT_EQ(line.points, std::vector<QPoint>{QPoint(290, 100)});
}

TEST(AnswerColours, RealColoursAreStoredMarkersAreNot)
{
    TestSettings().ResetToStartValues();
    const UnstoredColours unstored = TestSettings().unstoredColours();
    auto g = MakeNet(false, {{100, 100}, {300, 100}, {200, 300}});
    AddEdges(*g, {{1, 2}, {2, 3}});
    StoreNetworkColour(*g, 0x0000FF, unstored);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(g->points[size_t(i)].colour, 0x0000FFu);
        for (const sp &node : g->lists[size_t(i)])
            EXPECT_EQ(node.attr.colour, 0x0000FFu); // both nodes of each undirected edge
    }
    StorePointColour(*g, 2, unstored.background, unstored);
    StoreEdgeColour(*g, 3, 2, unstored.ownMarker, unstored);
    StorePointColour(*g, 7, 0x00FF00, unstored); // no such point
    StoreEdgeColour(*g, 1, 3, 0x00FF00, unstored); // no such edge
    EXPECT_EQ(g->points[2].colour, 0x0000FFu);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeColour, 2, 3, *g), 0x0000FF);
    EXPECT_FALSE(EdgeExists(*g, 1, 3));
    StoreEdgeColour(*g, 3, 2, 0x00FF00, unstored);
    EXPECT_EQ(GetEdgeIntAttr(kEdgeColour, 2, 3, *g), 0x00FF00);
    // The colours the caller names are the ones left alone: here a green background.
    StorePointColour(*g, 1, 0x00FF00, UnstoredColours{0x00FF00, unstored.ownMarker});
    EXPECT_EQ(g->points[1].colour, 0x0000FFu);
}

TEST(DrawingGeometry, LabelPlacesForATextSize)
{
    auto g = MakeNet(false, {{100, 100}, {300, 100}});
    AddEdges(*g, {{1, 2}});
    g->points[1].labelPosition = 6;
    EXPECT_EQ(PointLabelTopLeft(*g, 1, 30, 10), QPoint(116, 95));
    g->points[1].labelPosition = 2;
    EXPECT_EQ(PointLabelTopLeft(*g, 1, 30, 10), QPoint(54, 95));
    EXPECT_EQ(PointLabelTopLeft(*g, 5, 30, 10), QPoint());
    SetEdgeIntAttr(kEdgeHandleX, 1, 2, 150, *g);
    SetEdgeIntAttr(kEdgeHandleY, 1, 2, 120, *g);
    EXPECT_EQ(EdgeLabelTopLeft(*g, 1, 2, 20, 10), QPoint(140, 115)); // "Center"
}

} // namespace
} // namespace zelt::test
