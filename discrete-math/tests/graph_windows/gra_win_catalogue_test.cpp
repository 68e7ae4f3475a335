// Catalogue browsing, named graphs, faces and catalogue files in the graph window, through its menu.

#include "graph/windows/gra_win.h"
#include "graph_windows/graph_window_fixture.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kest {
namespace {

using GraWinCatalogueTest = test::GraphWindowFixture<>;

TEST_F(GraWinCatalogueTest, RecordsStepAndWrapWithTheirTitles)
{
    // Four vertices, all of them joined in pairs, give a catalogue of one record, so this is the
    // smallest case for stepping: a step has to wrap onto the record it left.
    ASSERT_TRUE(test::FireCommand(*w, 810));   // cubic polyhedra on 4 vertices: K4 alone
    EXPECT_EQ(w->graph.vertexCount, 4);
    EXPECT_EQ(w->catalogueRecords, 1);
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(w->ShowCatalogueGraph(1), 0);   // one record: the next is the same
    EXPECT_EQ(w->catalogue.Index(), 0);

    ASSERT_TRUE(test::FireCommand(*w, 814));   // 12 vertices, 14 records
    EXPECT_EQ(w->graph.vertexCount, 12);
    EXPECT_EQ(w->catalogueRecords, 14);
    ASSERT_TRUE(test::FireCommand(*w, 825));   // back from the first is the last
    // Index() counts from 0 and the title counts from 1, so the last of 14 records is 13 here and
    // 14/14 in the text below.
    EXPECT_EQ(w->catalogue.Index(), 13);
    EXPECT_TRUE(w->graph.resultText.startsWith(QStringLiteral("12-вершин пример 14/14"))) << w->graph.resultText.toStdString();
    ASSERT_TRUE(test::FireCommand(*w, 821));
    // Ten steps forward with wrapping explain the 9: 13 + 10 = 23, and 23 - 14 = 9.
    EXPECT_EQ(w->catalogue.Index(), 9);
    EXPECT_TRUE(seam.failureTexts().empty());

    // F6 goes on through the family; from the Johnson solids back to the Platonic ones.
    ASSERT_TRUE(test::FireCommand(*w, 848));
    ASSERT_TRUE(test::FireCommand(*w, 823));
    // Code 0 is a built-in catalogue, so the number can't be read as "none open"; a catalogue read
    // from a file has code -1.
    EXPECT_EQ(w->catalogueCode, 0);
    EXPECT_EQ(w->catalogueRecords, 5);
}

TEST_F(GraWinCatalogueTest, NamedGraphsFacesAndThePolyhedralTest)
{
    ASSERT_TRUE(test::FireCommand(*w, 786));   // the dodecahedron
    EXPECT_EQ(w->graph.vertexCount, 20);
    EXPECT_EQ(w->faceCount, 12);
    EXPECT_FALSE(w->isModified());
    // The number of the first current face doesn't matter; it is kept so that the next command can
    // be seen to move away from it.
    const int face = w->faces.current;
    ASSERT_TRUE(test::FireCommand(*w, 824));
    EXPECT_NE(w->faces.current, face);
    // The result text gives the face position with the total behind it, so the 12 here has to
    // agree with faceCount.
    EXPECT_TRUE(w->graph.resultText.contains(QStringLiteral("/12)"))) << w->graph.resultText.toStdString();

    ASSERT_TRUE(test::FireCommand(*w, 883));
    EXPECT_EQ(w->graph.vertexCount, 42);
    ASSERT_TRUE(test::FireCommand(*w, 831));
    EXPECT_GT(w->faceCount, 0);
    EXPECT_TRUE(seam.failureTexts().empty());

    // A tree has no faces.
    w->graph.ClearGraph();
    // The edges added below make the path 0 - 1 - 2, which encloses nothing.
    w->graph.AddVertex(0, {0, 0});
    w->graph.AddVertex(1, {1, 0});
    w->graph.AddVertex(2, {2, 0});
    w->graph.SetEdge(0, 1, 0);
    w->graph.SetEdge(1, 2, 0);
    // The edges were set straight on the model, past the window's commands, so the degrees are
    // brought up to date by hand before the command runs.
    w->graph.UpdateDegrees();
    ASSERT_TRUE(test::FireCommand(*w, 831));
    // A refused command still counts as handled, so FireCommand returns true and the refusal shows
    // only in the failure texts. The face count found for the previous graph must also fall to 0.
    EXPECT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(w->faceCount, 0);
}

TEST_F(GraWinCatalogueTest, SchlegelLaysTheGraphOutAroundTheNamedFace)
{
    ASSERT_TRUE(test::FireCommand(*w, 810));   // K4
    // The answer is queued before the command is fired, because the command asks its question
    // while it runs.
    seam.answerDialog({{FirstEditId, QStringLiteral("ABC")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, 791));
    EXPECT_TRUE(seam.failureTexts().empty());
    // The inner vertex sits at the centre of the outer triangle.
    const GraphModel &g = w->graph;
    // In K4 the vertex D (index 3) is joined to A, B and C and to nothing else, so placing it at
    // the mean of its neighbours puts it at (A + B + C) / 3.
    EXPECT_NEAR(double(g.coordinates[3].x), double((g.coordinates[0].x + g.coordinates[1].x + g.coordinates[2].x) / 3),
                1e-9);
    EXPECT_NEAR(double(g.coordinates[3].y), double((g.coordinates[0].y + g.coordinates[1].y + g.coordinates[2].y) / 3),
                1e-9);

    seam.answerDialog({{FirstEditId, QStringLiteral("A/B/C")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, 791));
    EXPECT_EQ(seam.failureTexts().size(), 1u);
    seam.answerDialog({{FirstEditId, QStringLiteral("AB")}}, IdCancel);
    ASSERT_TRUE(test::FireCommand(*w, 791));
    // The failure list grows through the whole test, so a count that stays at 1 shows that the
    // cancelled dialog reported nothing, though its text would not name a face either.
    EXPECT_EQ(seam.failureTexts().size(), 1u);
}

TEST_F(GraWinCatalogueTest, ACatalogueFileOpensAndABadOneKeepsTheCatalogue)
{
    const QString path = dir.filePath(QStringLiteral("two.g6"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // In graph6 the first character less 63 is the vertex count and the following ones carry six
    // edge bits each. "A_" gives 2 vertices and bits 100000, one edge; "Bw" gives 3 vertices and
    // bits 111000, a triangle.
    f.write("A_\nBw\n");
    // Closing writes out the buffered bytes; the command opens the file by its path and must find
    // both records.
    f.close();
    seam.answerOpen(path);
    ASSERT_TRUE(test::FireCommand(*w, 830));
    EXPECT_TRUE(seam.failureTexts().empty());
    EXPECT_EQ(w->catalogueRecords, 2);
    EXPECT_EQ(w->catalogueCode, -1);
    EXPECT_EQ(w->graph.vertexCount, 2);
    // One step forward goes from the two-vertex record to the triangle, which proves that the
    // records keep the order of the file.
    ASSERT_TRUE(test::FireCommand(*w, 820));
    EXPECT_EQ(w->graph.vertexCount, 3);

    seam.answerOpen(dir.filePath(QStringLiteral("missing.g6")));
    ASSERT_TRUE(test::FireCommand(*w, 830));
    EXPECT_EQ(seam.failureTexts().size(), 1u);
    // The failed open must leave both the record count and the graph on show, so the old catalogue
    // is given up only after the new one has been read.
    EXPECT_EQ(w->catalogueRecords, 2);
    EXPECT_EQ(w->graph.vertexCount, 3);
}

} // namespace
} // namespace kest
