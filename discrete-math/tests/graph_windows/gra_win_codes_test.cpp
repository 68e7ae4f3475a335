// The graph window's clipboard commands, the codes and description it writes into the notes and its
// network data box, driven through the menu.

#include "framework/windows/text_win.h"
#include "graph/windows/gra_win.h"
#include "graph_windows/graph_window_fixture.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kest {
namespace {

// The fixture supplies the window and the scripted seam; this class adds the paste step that the
// tests below share.
class GraWinCodesTest : public test::GraphWindowFixture<> {
protected:
    // Pastes into an unmodified window (no save question).
    bool paste(int id, const QString &text)
    {
        w->ClearModified();
        // The paste commands take their input from the clipboard, so the text has to be there
        // before the command is fired.
        QGuiApplication::clipboard()->setText(text);
        return test::FireCommand(*w, id);
    }
};

TEST_F(GraWinCodesTest, Graph6PastesAndGoesBackIntoTheNotes)
{
    ASSERT_TRUE(paste(793, QStringLiteral("A_")));
    EXPECT_TRUE(seam.failureTexts().empty());
    EXPECT_EQ(w->graph.vertexCount, 2);
    // An edge of weight 0 is a real edge; a missing one reads as -1, as the pasted edge list
    // further down shows.
    EXPECT_EQ(w->graph.GetEdge(0, 1), 0);
    EXPECT_FALSE(w->isModified());

    // A refused code leaves the graph as it was.
    ASSERT_TRUE(paste(793, QStringLiteral("@")));
    EXPECT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(w->graph.vertexCount, 2);

    ASSERT_TRUE(test::FireCommand(*w, 794));
    ASSERT_TRUE(test::FireCommand(*w, 795));
    const QString notes = w->notesText();
    EXPECT_TRUE(notes.contains(QStringLiteral(": A_"))) << notes.toStdString();
    // Two codes and a single line break mean that the second was added to the first on a new line,
    // and that no break trails after the last one.
    EXPECT_EQ(notes.count(QStringLiteral("\r\n")), 1) << notes.toStdString();
}

TEST_F(GraWinCodesTest, TheDescriptionInTheNotesPastesBackAsTheSameGraph)
{
    // The text holds the vertex count, three coordinate pairs, the edge count, three vertex pairs,
    // then the weight count and the weights in the order of the edges: 5 for 0-1, 0 for 1-2 and 7
    // for 0-2.
    ASSERT_TRUE(paste(751, QStringLiteral("3  0 0  2 0  1 1.5  3  0 1  1 2  0 2  3  5 0 7")));
    ASSERT_TRUE(seam.failureTexts().empty());
    ASSERT_EQ(w->graph.vertexCount, 3);
    EXPECT_EQ(w->graph.GetEdge(0, 1), 5);
    EXPECT_EQ(w->graph.GetEdge(1, 2), 0);
    EXPECT_EQ(w->graph.GetEdge(0, 2), 7);
    EXPECT_TRUE(w->graph.options.showEdgeWeights);
    EXPECT_TRUE(w->isModified());
    // A modified document asks first; cancelling changes nothing.
    seam.answerBox(IdCancel);
    ASSERT_TRUE(test::FireCommand(*w, 751));
    EXPECT_EQ(w->graph.GetEdge(0, 2), 7);

    ASSERT_TRUE(test::FireCommand(*w, 747));
    const QString description = w->notesText();
    // This is a copy of the whole model, so clearing the window's graph on the next line leaves it
    // untouched for the comparison.
    const GraphModel before = w->graph;
    w->graph.ClearGraph();
    ASSERT_TRUE(paste(751, description));
    EXPECT_TRUE(seam.failureTexts().empty());
    // A stop is needed here rather than a plain failure, since the loop and the coordinate check
    // index the vertices up to 2.
    ASSERT_EQ(w->graph.vertexCount, 3);
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_EQ(w->graph.GetEdge(a, b), before.GetEdge(a, b)) << a << b;
    // Equality is exact: the 1.5 must come through the text of the notes without loss.
    EXPECT_EQ(w->graph.coordinates[2].y, before.coordinates[2].y);

    // The network data box.
    ASSERT_TRUE(test::FireCommand(*w, 732));
    // back() on an empty list is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(seam.boxes.empty());
    EXPECT_EQ(seam.boxes.back().caption, QStringLiteral("данные сети"));
    EXPECT_TRUE(seam.boxes.back().text.contains(QStringLiteral(": 3"))) << seam.boxes.back().text.toStdString();
}

TEST_F(GraWinCodesTest, EdgesWeightsDegreesAndLCF)
{
    // With numbering from zero the vertex numbers in the pasted lists are the same as the model's
    // indices.
    w->graph.options.numberFromZero = true;
    ASSERT_TRUE(paste(751, QStringLiteral("4  0 0  1 0  1 1  0 1")));
    // Each group names a vertex and then its neighbours: "0 1 2" joins 0 to 1 and to 2, "1 2"
    // joins 1 to 2, and "3" alone leaves vertex 3 without edges.
    ASSERT_TRUE(paste(762, QStringLiteral("0 1 2; 1 2; 3")));
    EXPECT_EQ(w->graph.GetEdge(0, 1), 0);
    EXPECT_EQ(w->graph.GetEdge(0, 2), 0);
    EXPECT_EQ(w->graph.GetEdge(1, 2), 0);
    EXPECT_EQ(w->graph.GetEdge(0, 3), -1);

    // Four vertices have 4 * 3 / 2 = 6 pairs, so five weights are refused as a whole and the pair
    // 0-3 stays unjoined.
    ASSERT_TRUE(paste(750, QStringLiteral("1 2 3 4 5")));
    EXPECT_EQ(seam.failureTexts().size(), 1u);   // too few
    EXPECT_EQ(w->graph.GetEdge(0, 3), -1);
    // The weights run along the rows above the diagonal: 0-1, 0-2, 0-3, 1-2, 1-3, 2-3. So 0-3 gets
    // 3 and 2-3 gets 6, and reading a pair either way round gives the same weight.
    ASSERT_TRUE(paste(750, QStringLiteral("1 2 3 4 5 6")));
    EXPECT_EQ(w->graph.GetEdge(1, 0), 1);
    EXPECT_EQ(w->graph.GetEdge(3, 0), 3);
    EXPECT_EQ(w->graph.GetEdge(3, 2), 6);

    // LCF notation: a cycle of six vertices, each one also joined to the vertex three places on.
    // The failure count is still the 1 left by the short weight list.
    ASSERT_TRUE(paste(863, QStringLiteral("[3]^6")));
    EXPECT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(w->graph.vertexCount, 6);

    // A refused degree sequence leaves a small odd cycle and shows its code.
    ASSERT_TRUE(paste(752, QStringLiteral("3 3")));
    EXPECT_EQ(seam.failureTexts().size(), 2u);
    EXPECT_TRUE(w->graph.vertexCount == 5 || w->graph.vertexCount == 7 || w->graph.vertexCount == 9);
}

} // namespace
} // namespace kest
