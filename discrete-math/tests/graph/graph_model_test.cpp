/*
 * Tests the graph model: its matrix of weights and directions, the vertex slots, degrees,
 * components, results, labels and the restore copy. One square matrix holds both kinds of edge
 * data, with weights below the diagonal, where -1 means no edge, and directions above it. Vertices
 * sit in numbered slots that may have gaps, so several tests leave slots empty on purpose.
 * Degrees, source and sink are derived data, and the tests call UpdateDegrees after changing edges
 * or the digraph option before reading them.
 */
#include <gtest/gtest.h>

#include "framework/text_helpers.h"
#include "graph/graph_model.h"

using namespace kest;

namespace {

// Complete graph on slots 0..n-1.
void makeComplete(GraphModel &g, int n)
{
    // Vertex i is placed at (i, 0), which the restore test relies on. Weight 0 is a real edge, and
    // the inner loop visits each pair once.
    for (int i = 0; i < n; ++i)
        g.AddVertex(i, {static_cast<long double>(i), 0});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j)
            g.SetEdge(i, j, 0);
}

}  // namespace

TEST(EdgeMatrixTest, DirectionsReadFromBothEnds)
{
    GraphModel g;
    g.AddVertex(3, {});
    g.AddVertex(5, {});
    g.SetEdge(5, 3, 7);
    // Code 1 is an arc from the first argument to the second, so the same arc read from the other
    // end is -1.
    g.SetDirection(5, 3, 1);
    EXPECT_EQ(g.GetDirection(3, 5), -1);
    EXPECT_EQ(g.GetDirection(5, 3), 1);
    EXPECT_EQ(g.edges.At(3, 5), -1);   // stored relative to the lower slot

    // Code 2 stands for both directions and reads the same from either end, so its sign must not
    // be flipped.
    g.SetDirection(3, 5, 2);
    EXPECT_EQ(g.GetDirection(3, 5), 2);
    EXPECT_EQ(g.GetDirection(5, 3), 2);

    g.SetEdge(3, 5, -1);   // removing the weight keeps the direction
    EXPECT_FALSE(g.IsAdjacent(3, 5));
    EXPECT_EQ(g.GetDirection(5, 3), 2);

    g.SetEdge(3, 5, 4);
    // Unlike setting the weight to -1, DeleteEdge clears the direction as well, and it accepts the
    // ends in either order.
    g.DeleteEdge(5, 3);
    EXPECT_EQ(g.GetEdge(3, 5), -1);
    EXPECT_EQ(g.GetDirection(3, 5), 0);
}

TEST(EdgeMatrixTest, ClearedStateAndCapacity)
{
    GraphModel g(ElectionsCapacity);
    EXPECT_EQ(g.Capacity(), 12);
    // Twelve slots give 12 * 11 / 2 = 66 pairs.
    EXPECT_EQ(g.PairCount(), 66);
    EXPECT_EQ(g.priorityText.size(), 36);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            EXPECT_EQ(g.edges.At(r, c), c < r ? -1 : 0);
    EXPECT_EQ(g.colour[11], 4);
    EXPECT_EQ(g.nameLabels[7].text, "P7");
    EXPECT_EQ(g.nameLabels[7].style, 1);
    EXPECT_EQ(g.weightLabels[7].dy, -10);
}

TEST(GraphModelTest, DeleteVertex)
{
    GraphModel only;
    only.AddVertex(0, {});
    // Deleting the last vertex must bring highestIndex back to -1, the value that marks an empty
    // graph.
    only.DeleteVertex(0);
    EXPECT_EQ(only.highestIndex, -1);
    EXPECT_EQ(only.vertexCount, 0);

    GraphModel g;
    for (int v : {0, 3, 7})
        g.AddVertex(v, {});
    g.SetEdge(7, 0, 1);
    g.SetDirection(7, 3, 1);
    g.SetEdge(7, 3, 2);
    g.SetEdge(3, 0, 5);
    g.DeleteVertex(7);
    // The highest slot falls to the next one in use, 3, and not simply to 6.
    EXPECT_EQ(g.highestIndex, 3);
    EXPECT_EQ(g.vertexCount, 2);
    // Entries of the deleted slot must be wiped, or a vertex added there later would inherit its
    // old edges and directions.
    EXPECT_EQ(g.GetEdge(7, 0), -1);
    EXPECT_EQ(g.GetEdge(7, 3), -1);
    EXPECT_EQ(g.GetDirection(3, 7), 0);
    EXPECT_EQ(g.GetEdge(3, 0), 5);
    EXPECT_EQ(g.CountEdges(), 1);
}

TEST(GraphModelTest, UpdateDegreesByDirectionCode)
{
    struct Case {
        int code;
        TDegreePair zero, one;
    };
    // An edge 0-1 with each stored code; digraph mode counts arcs, an edge with code 0 nothing.
    for (const Case &c : {Case{1, {1, 0}, {0, 1}}, Case{-1, {0, 1}, {1, 0}}, Case{2, {1, 1}, {1, 1}},
                          Case{0, {0, 0}, {0, 0}}}) {
        GraphModel g;
        g.AddVertex(0, {});
        g.AddVertex(1, {});
        g.SetEdge(0, 1, 0);
        g.SetDirection(0, 1, c.code);
        g.options.digraph = true;
        g.UpdateDegrees();
        // The pair is out-degree then in-degree. With code 1 the arc runs from 0 to 1, so vertex 0
        // gets {1, 0} and vertex 1 gets {0, 1}.
        EXPECT_EQ(g.degrees[0], c.zero) << c.code;
        EXPECT_EQ(g.degrees[1], c.one) << c.code;
        g.options.digraph = false;
        g.UpdateDegrees();
        // Without digraph mode the direction code is ignored: the edge counts once in the first
        // number and the second stays 0.
        EXPECT_EQ(g.degrees[0], (TDegreePair{1, 0})) << c.code;
    }
}

TEST(GraphModelTest, SourceAndSinkLastWins)
{
    // Arcs 0 -> 1 and 2 -> 3: sources 0 and 2, sinks 1 and 3; the last of each wins.
    GraphModel g;
    for (int v = 0; v < 4; ++v)
        g.AddVertex(v, {});
    g.SetEdge(0, 1, 0);
    g.SetDirection(0, 1, 1);
    g.SetEdge(2, 3, 0);
    g.SetDirection(2, 3, 1);
    g.options.digraph = true;
    g.UpdateDegrees();
    EXPECT_EQ(g.source, 2);
    EXPECT_EQ(g.sink, 3);
    EXPECT_EQ(g.maxOutDegree, 1);
    EXPECT_EQ(g.maxInDegree, 1);
    g.options.digraph = false;
    g.UpdateDegrees();
    // Source and sink have no meaning without directions, so the old values 2 and 3 must not
    // survive the change of mode.
    EXPECT_EQ(g.source, -1);
    EXPECT_EQ(g.sink, -1);
}

TEST(GraphModelTest, ComponentsTreesAndCompleteness)
{
    GraphModel empty;
    std::vector<int> labels;
    EXPECT_EQ(empty.LabelComponents(labels), -1);

    GraphModel g;
    for (int v : {0, 2, 4, 5})
        g.AddVertex(v, {});
    g.SetEdge(0, 4, 0);
    // The return value is the highest label, here 2 for three components. Labels follow the lowest
    // slot of each component, and the absent slot 1 gets -1.
    EXPECT_EQ(g.LabelComponents(labels), 2);   // {0, 4}, {2}, {5}
    EXPECT_EQ(labels[0], 0);
    EXPECT_EQ(labels[4], 0);
    EXPECT_EQ(labels[2], 1);
    EXPECT_EQ(labels[5], 2);
    EXPECT_EQ(labels[1], -1);
    EXPECT_FALSE(g.IsTree());

    // The same routine on a copy of the matrix, as the builders use it.
    EdgeMatrix copy = g.edges;
    copy.SetEdge(2, 5, 0);
    copy.SetEdge(5, 0, 0);
    // The free function writes into a vector sized by the caller, whereas the member call above
    // was given an empty one.
    std::vector<int> copyLabels(g.Capacity());
    EXPECT_EQ(LabelComponents(copy, g.present, g.highestIndex, copyLabels), 0);
    EXPECT_EQ(g.LabelComponents(labels), 2);   // the model's own matrix is untouched
    // With the copy in place there are four vertices joined by three edges, which makes a tree
    // until 2-0 closes the cycle 2-5-0.
    g.edges = copy;
    EXPECT_TRUE(g.IsTree());
    EXPECT_EQ(g.BfsDepth(2), 3);   // 2 - 5 - 0 - 4
    g.SetEdge(2, 0, 0);
    EXPECT_FALSE(g.IsTree());

    GraphModel k;
    makeComplete(k, 4);
    EXPECT_TRUE(k.IsComplete());
    k.DeleteVertex(1);
    // Vertices 0, 2 and 3 are still joined to each other, but the gap at slot 1 is enough for the
    // graph not to count as complete.
    EXPECT_FALSE(k.IsComplete());
}

TEST(GraphModelTest, BfsAndNeighboursFollowArcsInDigraphMode)
{
    GraphModel g;
    for (int v = 0; v < 3; ++v)
        g.AddVertex(v, {});
    g.SetEdge(0, 1, 0);
    g.SetDirection(1, 0, 1);   // arc 1 -> 0
    g.SetEdge(1, 2, 0);
    g.SetDirection(1, 2, 1);
    EXPECT_EQ(g.BfsDepth(0), 2);
    EXPECT_EQ(g.FirstNeighbour(0), 1);
    g.options.digraph = true;
    // In digraph mode no arc leaves 0, so the search gets nowhere and gives -1. From 1 both other
    // vertices are one step away.
    EXPECT_EQ(g.BfsDepth(0), -1);
    EXPECT_EQ(g.BfsDepth(1), 1);
    EXPECT_EQ(g.FirstNeighbour(0), -1);
    EXPECT_EQ(g.FirstNeighbour(1), 0);
    EXPECT_EQ(g.FindFreeSlot(), 3);
    EXPECT_TRUE(g.IsBadVertexNumber(3));
    EXPECT_FALSE(g.IsBadVertexNumber(2));
}

TEST(GraphModelTest, ListEdgesDoesNotSkipAbsentSlots)
{
    GraphModel g;
    g.AddVertex(0, {});
    g.AddVertex(2, {});
    g.SetEdge(2, 0, 9);
    const auto items = g.ListEdges(false);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], (TSortItem{2, 0, 9}));
    // With true the key is 0 in place of the weight, which suits callers that only need the ends.
    EXPECT_EQ(g.ListEdges(true)[0].key, 0);
}

TEST(GraphModelTest, ResultKindFrameCounts)
{
    GraphModel g;
    makeComplete(g, 4);   // highestIndex 3, 6 edges
    struct Case {
        int kind, frames, mode;
    };
    for (const Case &c : {Case{8, 8, 2}, Case{9, 8, 2}, Case{0, 6, 2}, Case{1, 6, 2}, Case{5, 6, 2}, Case{7, 6, 2},
                          Case{10, 6, 2}, Case{2, 5, 2}, Case{3, 5, 2}, Case{4, 5, 2}, Case{6, 5, 2}, Case{-1, 1, 0},
                          Case{11, 1, 2}}) {
        // One graph serves all the cases, so each kind must overwrite what the previous one set.
        // Both -1 and 11 give a single frame, but only -1 also gives mode 0.
        g.SetResultKind(c.kind);
        EXPECT_EQ(g.frameCount, c.frames) << c.kind;
        EXPECT_EQ(g.exportAnimationMode, c.mode) << c.kind;
    }
}

TEST(GraphModelTest, ClearResultsKeepsOrResetsTheBestTour)
{
    GraphModel g;
    makeComplete(g, 3);
    g.resultList1 = std::vector<TEdgePair>{{1, 0}};
    // An empty list still counts as a result that is present, so clearing must remove the list
    // itself and not just its contents.
    g.resultList2 = std::vector<TEdgePair>{};
    g.SetResultKind(ResultBestTour);
    g.bestTourWeight = 12;
    // One entry more than the capacity leaves room for the return to the start.
    g.bestTour = std::vector<int32_t>(g.Capacity() + 1, 0);
    g.bestTour[1] = 2;
    g.resultText = "tour";
    g.ClearResults(false);
    EXPECT_FALSE(g.resultList1);
    EXPECT_FALSE(g.resultList2);
    EXPECT_EQ(g.resultKind, -1);
    EXPECT_TRUE(g.resultText.isEmpty());
    EXPECT_EQ(g.bestTourWeight, 12);
    EXPECT_EQ(g.bestTour[1], 2);
    // The reset tour takes the three vertices in slot order and returns to 0.
    g.ClearResults(true);
    EXPECT_EQ(g.bestTourWeight, NoTourWeight);
    EXPECT_EQ((std::vector<int32_t>(g.bestTour.begin(), g.bestTour.begin() + 4)), (std::vector<int32_t>{0, 1, 2, 0}));
}

TEST(GraphModelTest, ClearResultDisplayRemovesTheDistanceGraph)
{
    GraphModel g;
    makeComplete(g, 3);
    // The flag marks the edges as made by a result, so clearing the display removes them all. The
    // second graph lacks the flag and must keep its three edges.
    g.distanceGraphBuilt = true;
    g.weightsShownByResult = true;
    g.options.showEdgeWeights = true;
    g.options.showVertexValues = true;
    g.colouringShown = true;
    g.ClearResultDisplay();
    EXPECT_EQ(g.CountEdges(), 0);
    EXPECT_FALSE(g.distanceGraphBuilt);
    EXPECT_FALSE(g.options.showEdgeWeights);
    EXPECT_FALSE(g.options.showVertexValues);
    EXPECT_FALSE(g.colouringShown);

    GraphModel kept;
    makeComplete(kept, 3);
    kept.ClearResultDisplay();
    EXPECT_EQ(kept.CountEdges(), 3);
}

TEST(GraphModelTest, LabelStylesAndOffsets)
{
    GraphModel g(4);
    // A style packs two numbers, icon + 8 * text, so this label has icon 2 and text kind 3, stored
    // as 26.
    g.nameLabels[2].style = 2 + 8 * 3;
    g.resultText = "x";
    g.colouringShown = true;
    // An argument of -1 leaves that half of each style alone: label 2 goes from 26 to 18, and
    // label 0, which had icon 1, becomes 17. Changing only the text kind keeps the result text,
    // whereas the icon change below clears it and the shown colouring.
    g.SetLabelStyle(-1, 2);
    EXPECT_EQ(g.nameLabels[2].style, 2 + 8 * 2);
    EXPECT_EQ(g.nameLabels[0].style, 1 + 8 * 2);
    EXPECT_EQ(g.resultText, "x");
    EXPECT_EQ(g.defaultTextKind, 2);
    g.SetLabelStyle(4, -1);
    EXPECT_EQ(g.nameLabels[2].style, 4 + 8 * 2);
    EXPECT_FALSE(g.colouringShown);
    EXPECT_TRUE(g.resultText.isEmpty());
    EXPECT_EQ(g.defaultIconKind, 4);
    g.SetLabelOffsets(g.nameLabels, 10);
    EXPECT_EQ(g.nameLabels[3].dx, 10);
    EXPECT_EQ(g.nameLabels[3].dy, 10);

    VertexLabel negative;
    // C++ division truncates toward zero: -9 / 8 is -1 and -9 % 8 is -1. Rounding down would give
    // -2 and 7.
    negative.style = -9;   // truncated remainder and quotient
    EXPECT_EQ(negative.Icon(), -1);
    EXPECT_EQ(negative.Text(), -1);
}

TEST(GraphModelTest, InitVertexLabelKeepsTheBox)
{
    VertexLabel label;
    // These values differ from the defaults so that the test can tell fields that are reset, such
    // as dx, from the box fields, which must survive.
    label.boxX = 5;
    label.boxHeight = 9;
    label.dx = 3;
    InitVertexLabel(label, 12, 17);
    EXPECT_EQ(label.text, "P12");
    EXPECT_EQ(label.number, 12);
    EXPECT_EQ(label.style, 17);
    EXPECT_EQ(label.boxX, 5);
    EXPECT_EQ(label.boxHeight, 9);
    EXPECT_EQ(label.dx, 0);
}

TEST(GraphModelTest, TourTextAndRestoreCopy)
{
    GraphModel g;
    makeComplete(g, 3);
    g.resultText = "t";
    // Slots print as letters, so 2, 0, 1 become CAB. The closing return to 2 is not printed, and
    // the earlier result text stays in front.
    const std::vector<int32_t> tour{2, 0, 1, 2};
    EXPECT_EQ(g.TourText(tour), "t\r\nCAB\r\n\r\n");

    g.SaveForRestore();
    EXPECT_TRUE(g.untangleActive);
    EXPECT_EQ(g.restoreCopy->edgeList.size(), 3u);
    g.coordinates[1] = {9, 9};
    g.DeleteEdge(1, 0);
    // Switched off by hand to show that the restore turns it on again together with the positions
    // and edges.
    g.untangleActive = false;
    g.RestoreSaved();
    EXPECT_TRUE(g.untangleActive);
    EXPECT_EQ(g.coordinates[1], (TRealPoint{1, 0}));
    EXPECT_EQ(g.CountEdges(), 3);
    EXPECT_EQ(g.vertexCount, 3);
}

TEST(GraphModelTest, ShuffleKeepsTheValues)
{
    SeedRandom(7);
    std::vector<int32_t> v{1, 2, 3, 4, 5, 6};
    ShuffleValues(v);
    // Sorting removes the effect of the order, so the test fails only if a value was lost, changed
    // or repeated.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}
