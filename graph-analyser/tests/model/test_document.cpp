/*
 * Exercises the graph document through its editing calls and checks the stored vertices, arcs,
 * labels and titles afterwards. Vertices, labels and title slots count from 1, and a vertex number
 * shifts on deletion while its title slot stays. A row lists the targets of one vertex's arcs in
 * stored order, and the weight and label data of an arc are looked up by its pair of numbers, so
 * the tests check that both stay in step. Refused operations are checked for leaving the content
 * as it was. Most tests use a fixture that records error messages; the last two build documents
 * directly to check the background picture and borrowed titles.
 */
#include "doc_test_support.h"

#include "model/history.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

TEST(Document, NewGraphSetsKindStylesAndEmptiesTheGraph)
{
    // The graph starts non-oriented, with map mode on and an edge in it, so that the resets below
    // have something to change.
    DocFixture f(false, true);
    TAllGraf &d = *f.doc;
    d.MapMode = 1;
    f.addVertices(2);
    d.AddArc(1, 2, false, 4);
    d.NewGraph(true, true);
    EXPECT_EQ(d.Orient, kOriented);
    EXPECT_EQ(d.Weighted, 1);
    EXPECT_EQ(d.MapMode, 0) << "a weighted graph starts without map mode";
    EXPECT_EQ(d.VertexCount, 0);
    EXPECT_EQ(d.AdjList.count(1), 0);
    EXPECT_EQ(d.MouseMode, 1);
    EXPECT_EQ(d.NormalPointStyle.BrushColor, kColorWhite);
    EXPECT_EQ(d.NormalPointStyle.FontColor, kColorBlue);
    EXPECT_EQ(d.ActivePointStyle.BrushColor, kColorRed);
    EXPECT_EQ(d.NormalArcStyle.PenWidth, 2);
    EXPECT_EQ(d.ActiveArcStyle.PenColor, kColorGreen);
    EXPECT_EQ(d.ActiveArcStyle.PenStyle, kPenDash);
}

TEST(Document, AddVertexRaisesExtentAndHoldsTheSlot)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    ASSERT_TRUE(d.AddVertex(100, 50, QString(), 1, 10));
    // The extent reaches to the vertex's far edge: 100 + 10 and 50 + 10.
    EXPECT_EQ(d.ExtentX, 110);
    EXPECT_EQ(d.ExtentY, 60);
    EXPECT_EQ(d.FindFreeTitleSlot(), 2);
    EXPECT_EQ(d.FindVertexByTitle(1), 1);
    EXPECT_EQ(d.FindVertexByTitle(2), -1);
    EXPECT_FALSE(d.AddVertex(1, 1, QString(), 0, 10)) << "slot outside the table";
    // One vertex is there already, so this fills the table to its limit and leaves no free title
    // slot.
    f.addVertices(kMaxVertices - 1);
    EXPECT_EQ(d.VertexCount, kMaxVertices);
    EXPECT_EQ(d.FindFreeTitleSlot(), -1);
    EXPECT_FALSE(d.AddVertex(1, 1, QString(), 1, 10)) << "a 256th vertex is refused";
    EXPECT_EQ(d.VertexCount, kMaxVertices);
}

TEST(Document, DeletingAMiddleVertexRenumbersArcsWithTheirCells)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    f.addVertices(4);
    d.AddArc(1, 2, false, 5);
    d.AddArc(2, 3, false, 6);
    d.AddArc(3, 4, false, 7);
    d.Arc(3, 4).LabelX = 321;
    // Arcs 1-2 and 2-3 go with vertex 2. Arc 3-4 becomes 2-3 and has to bring along its weight 7
    // and its label position.
    d.DeleteVertex(2);
    EXPECT_EQ(d.VertexCount, 3);
    EXPECT_TRUE(f.row(1).empty());
    EXPECT_EQ(f.row(2), std::vector<int>{3});
    EXPECT_TRUE(f.row(3).empty());
    EXPECT_EQ(d.Arc(2, 3).Weight, 7);
    EXPECT_EQ(d.Arc(2, 3).LabelX, 321);
    EXPECT_EQ(d.Vertices[2].X, 100) << "former vertex 3 moved down";
}

TEST(Document, DeletingKeepsRowOrderAndEachCellsData)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    f.addVertices(5);
    // Row 1 is deliberately not in ascending order: {5, 4} must become {4, 3}, not a sorted row.
    // The pair (1, 4) is in use both before and after with different data, so moving (1, 5) onto
    // it before (1, 4) has moved to (1, 3) would lose the weight 3.
    d.AddArc(1, 5, false, 9);
    d.AddArc(1, 4, false, 3);
    d.Arc(1, 5).LabelY = 555;
    d.Arc(1, 4).LabelY = 444;
    d.DeleteVertex(2);
    EXPECT_EQ(f.row(1), (std::vector<int>{4, 3}));
    EXPECT_EQ(d.Arc(1, 4).Weight, 9);
    EXPECT_EQ(d.Arc(1, 3).Weight, 3);
    EXPECT_EQ(d.Arc(1, 4).LabelY, 555);
    EXPECT_EQ(d.Arc(1, 3).LabelY, 444);
}

TEST(Document, DeletingTheLastVertexLeavesOtherArcs)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    f.addVertices(3);
    d.AddArc(1, 2, false, 8);
    d.AddArc(2, 3, false, 9);
    d.AddArc(3, 1, false, 4);
    // No number shifts here; the arcs into and out of vertex 3 go, and 1-2 keeps its weight.
    d.DeleteVertex(3);
    EXPECT_EQ(f.row(1), std::vector<int>{2});
    EXPECT_TRUE(f.row(2).empty());
    EXPECT_EQ(d.Arc(1, 2).Weight, 8);
}

TEST(Document, NonOrientedEdgeIsTwoArcsAndGoesAsOne)
{
    DocFixture f(false, true);
    TAllGraf &d = *f.doc;
    f.addVertices(2);
    d.AddArc(1, 2, false, 6);
    EXPECT_EQ(f.row(1), std::vector<int>{2});
    EXPECT_EQ(f.row(2), std::vector<int>{1});
    EXPECT_EQ(d.Arc(2, 1).Weight, 6);
    // The edge is named from its other end, and both stored arcs must still go.
    d.DeleteArc(2, 1);
    EXPECT_TRUE(f.row(1).empty());
    EXPECT_TRUE(f.row(2).empty());
}

TEST(Document, AddArcOnAnExistingArcOnlySetsItsWeight)
{
    DocFixture f(false, true);
    TAllGraf &d = *f.doc;
    f.addVertices(2);
    d.AddArc(1, 2, false, 6);
    // A second entry in a row would make a double edge. The new weight has to reach both
    // directions, or the edge would weigh 6 one way and 11 the other.
    d.AddArc(1, 2, false, 11);
    EXPECT_EQ(f.row(1), std::vector<int>{2});
    EXPECT_EQ(f.row(2), std::vector<int>{1});
    EXPECT_EQ(d.Arc(1, 2).Weight, 11);
    EXPECT_EQ(d.Arc(2, 1).Weight, 11);
}

TEST(Document, FreedSlotIsReusedAndManualNameCleared)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    d.Titles().SetTitleType(TitleKind::Manual);
    for (int k = 1; k <= 5; ++k)
        d.AddVertex(10 * k, 10, QStringLiteral("v%1").arg(k), d.FindFreeTitleSlot(), 10);
    EXPECT_EQ(d.VertexName(3), QStringLiteral("v3"));
    d.DeleteVertex(3);
    // Slot 3 is free again, but vertex 3 is now the former vertex 4, which still holds slot 4.
    // That is why the title of slot 3 is empty while the name of vertex 3 is "v4".
    EXPECT_EQ(d.FindFreeTitleSlot(), 3);
    EXPECT_TRUE(d.Titles().GetTitle(3).isEmpty());
    EXPECT_EQ(d.VertexName(3), QStringLiteral("v4"));
}

TEST(Document, LabelsStopAt1024)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    for (int k = 0; k < kMaxLabels; ++k)
        ASSERT_TRUE(d.AddLabel(QStringLiteral("t"), k, 0));
    // A copy, so that the refused label can be shown not to have overwritten the last one.
    const TSeeText last = d.Labels[kMaxLabels];
    EXPECT_FALSE(d.AddLabel(QStringLiteral("one too many"), 5, 5));
    EXPECT_EQ(d.LabelCount, kMaxLabels);
    EXPECT_EQ(d.Labels[kMaxLabels], last);
    d.DeleteLabel(1);
    EXPECT_EQ(d.LabelCount, kMaxLabels - 1);
    // Labels were added with X from 0 upwards, so the former label 2, with X = 1, has moved down.
    EXPECT_EQ(d.Labels[1].X, 1);
    // A number beyond the last label is ignored.
    d.DeleteLabel(5000);
    EXPECT_EQ(d.LabelCount, kMaxLabels - 1);
}

TEST(Document, LabelIsMeasuredInBothFonts)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    d.NormalLabelStyle.Size = 10;
    d.ActiveLabelStyle.Size = 20;
    d.AddLabel(QStringLiteral("abc"), 0, 0);
    EXPECT_GT(d.Labels[1].Width, 0);
    // Width and ActiveWidth are kept side by side; the active font is twice the size here, so
    // mixing up the two styles would show.
    EXPECT_GT(d.Labels[1].ActiveWidth, d.Labels[1].Width);
}

TEST(Document, ClearMarksUnselectsEverything)
{
    DocFixture f;
    TAllGraf &d = *f.doc;
    f.addVertices(2);
    d.AddArc(1, 2, false, 3);
    d.AddLabel(QStringLiteral("x"), 0, 0);
    d.Vertices[1].Selected = 1;
    d.Arc(1, 2).Selected = 1;
    d.Arc(1, 2).ArrowMode = 1;
    d.Labels[1].Selected = 1;
    d.SelectedVertex = 1;
    d.SelectedArcFrom = 1;
    d.ClearMarks();
    EXPECT_EQ(d.SelectedVertex, -1);
    EXPECT_EQ(d.FinishVertex, -1);
    EXPECT_EQ(d.SelectedLabel, -1);
    // The arc's own Selected flag is cleared below, yet the document still remembers which vertex
    // the selected arc starts from.
    EXPECT_EQ(d.SelectedArcFrom, 1) << "the arc selection stays";
    EXPECT_EQ(d.Vertices[1].Selected, 0);
    EXPECT_EQ(d.Arc(1, 2).Selected, 0);
    EXPECT_EQ(d.Arc(1, 2).ArrowMode, 0);
    EXPECT_EQ(d.Labels[1].Selected, 0);
}

TEST(Document, MakeNonOrientedMirrorsArcsInAscendingRows)
{
    DocFixture f(true, true);
    TAllGraf &d = *f.doc;
    f.addVertices(3);
    d.AddArc(1, 2, false, 5);
    d.AddArc(2, 3, false, 7);
    d.Arc(1, 2).LabelX = 999; // a bent arc is straightened
    ASSERT_TRUE(d.MakeNonOriented());
    EXPECT_TRUE(f.ui.errors.isEmpty());
    EXPECT_EQ(d.Orient, kNonOriented);
    EXPECT_EQ(f.row(1), std::vector<int>{2});
    // Vertex 2 had its arc to 3 before the mirrored arc to 1 was made, so appending alone would
    // give {3, 1}.
    EXPECT_EQ(f.row(2), (std::vector<int>{1, 3}));
    EXPECT_EQ(f.row(3), std::vector<int>{2});
    EXPECT_EQ(d.Arc(2, 1).Weight, 5);
    EXPECT_EQ(d.Arc(3, 2).Weight, 7);
    // The label returns to the middle of the chord, in whole-number division, instead of staying
    // at 999.
    EXPECT_EQ(d.Arc(1, 2).LabelX, (d.Vertices[1].X + d.Vertices[2].X) / 2);
}

TEST(Document, MakeNonOrientedRefusalLeavesTheGraphAsItWas)
{
    DocFixture f(true, true);
    TAllGraf &d = *f.doc;
    f.addVertices(3);
    d.AddArc(1, 2, false, 5);
    // Arcs 1-2 and 2-1 carry weights 5 and 6, which one edge cannot hold. An arc without a
    // counterpart, such as 2-3, is no obstacle, as it would just be mirrored.
    d.AddArc(2, 1, false, 6);
    d.AddArc(2, 3, false, 7);
    d.Arc(1, 2).LabelX = 999;
    // Taken before the call, so a conversion that stops halfway would show as a difference.
    const auto before = CaptureState(d);
    EXPECT_FALSE(d.MakeNonOriented());
    EXPECT_EQ(f.ui.errors, (QStringList{QStringLiteral("У не орграфа матрица смежностей должна быть симметричная"),
                                        QStringLiteral("Произошла ошибка")}));
    EXPECT_TRUE(CaptureState(d)->Equals(*before));
    EXPECT_EQ(d.Orient, kOriented);
    EXPECT_EQ(f.row(2), (std::vector<int>{1, 3}));
}

TEST(Document, MakeNonOrientedOfANonOrientedGraphIsRefused)
{
    DocFixture f(false, false);
    EXPECT_FALSE(f.doc->MakeNonOriented());
    EXPECT_EQ(f.ui.errors, QStringList{QStringLiteral("Граф не является ориентированным")});
}

TEST(Document, WeightingBackAndForthKeepsTheArcs)
{
    DocFixture f(true, false);
    TAllGraf &d = *f.doc;
    f.addVertices(3);
    d.AddArc(1, 2, false, 1);
    d.AddArc(3, 1, false, 1);
    d.MakeWeighted();
    EXPECT_EQ(d.Weighted, 1);
    EXPECT_EQ(d.Arc(1, 2).Weight, 1);
    // A weight other than 1 shows that dropping the weights resets it to 1: the arcs survive the
    // round trip, their weights do not.
    d.Arc(1, 2).Weight = 40;
    d.MakeUnweighted();
    EXPECT_EQ(d.Weighted, 0);
    EXPECT_EQ(d.Arc(1, 2).Weight, 1);
    EXPECT_EQ(f.row(1), std::vector<int>{2});
    EXPECT_EQ(f.row(3), std::vector<int>{1});
    d.MakeOriented();
    EXPECT_EQ(d.Orient, kOriented);
}

// A host whose pictures load only from existing files it was told about.
class PictureHost : public NullDocumentHost {
public:
    // The answer ignores the path, so a missing file has to be noticed by the document itself.
    bool LoadBackgroundPicture(const QString &) override { return loads; }
    void ClearBackgroundPicture() override { ++clears; }
    bool loads = true;
    int clears = 0;
};

TEST(Document, MissingBackgroundFileClearsTheName)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("map.bmp"));
    // An empty file is enough, since the host never reads it.
    QFile(existing).open(QIODevice::WriteOnly);
    PictureHost host;
    TAllGraf d(DocumentServices{&host, nullptr, nullptr, nullptr, nullptr});
    d.LoadBackground(existing);
    EXPECT_EQ(d.BackgroundFile, existing);
    d.LoadBackground(dir.filePath(QStringLiteral("missing.bmp")));
    EXPECT_TRUE(d.BackgroundFile.isEmpty());
    EXPECT_EQ(host.clears, 2) << "the shown picture is released first";
    host.loads = false;
    d.LoadBackground(existing);
    EXPECT_TRUE(d.BackgroundFile.isEmpty()) << "an unreadable picture leaves no background";
    d.ClearBackground();
    EXPECT_TRUE(d.BackgroundFile.isEmpty());
}

TEST(Document, SharedTitlesAreUsedNotOwned)
{
    auto shared = std::make_unique<CTitleGraf>();
    shared->SetTitleType(TitleKind::Letters);
    // Letters start at A, so slot 2 reads "B", while the document's own table gives numbers.
    shared->SetLetters('A', true);
    {
        // The inner scope destroys the document before its borrowed table is used again. A
        // document that deleted the table would leave the pointer dangling and the table freed
        // twice.
        TAllGraf d;
        EXPECT_EQ(d.Titles().GetTitle(1), QStringLiteral("1"));
        d.UseSharedTitles(shared.get());
        EXPECT_EQ(&d.Titles(), shared.get());
    }
    EXPECT_EQ(shared->GetTitle(2), QStringLiteral("B")) << "the borrowed table outlives the document";
}

} // namespace
