// Squared rectangles in the graph window: a Bouwkamp code pasted from the clipboard, the rebuilt
// networks, the codes in the notes, the library dialog and the options a ".gra" file keeps.

#include "framework/windows/text_win.h"
#include "graph/windows/bouwkamp_dialog.h"
#include "graph/windows/gra_win.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kest {
namespace {

// Nine squares, bracket by bracket from the top, left to right. The first bracket spans the width,
// 18 + 15 = 33, and the left side gives the height, 18 + 14 = 32; the checks below rest on these
// two sums.
const QString Code = QStringLiteral("(18,15)(7,8)(14,4)(10,1)(9)");

void Pump()
{
    // Handling one event may post others, so the queue is run a fixed number of times instead of
    // once.
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
}

class GraWinSquaresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        // The settings path is moved into the temporary directory before a window exists, so the
        // tests neither read nor overwrite the user's own settings.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        SeedRandom(7);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", keptConfig); }

    std::unique_ptr<TGraWin> makeWindow(const QString &path = {})
    {
        auto w = std::make_unique<TGraWin>(path.isEmpty() ? QStringLiteral("Безымянный1.gra") : path);
        w->versionWord = DocumentVersion;
        // The file to open is named before Create(), as the window loads it while it is being
        // created. An empty path leaves a new, untitled document.
        w->initialFileName = path;
        w->Create();
        w->resize(800, 500);
        Pump();
        w->UpdateMapping();
        w->ClearModified();
        return w;
    }

    static void Close(TGraWin &w)
    {
        // The modified mark goes first, so that closing raises no save question the seam has no
        // answer for.
        w.ClearModified();
        w.close();
        Pump();
    }

    // Counts pairs whose weight is at least minimum. The default 1 suits the squares' networks,
    // whose weights are side lengths; 0 also takes in edges without a weight. Missing edges read
    // -1 and are left out by both.
    static int EdgeCount(const GraphModel &g, int minimum = 1)
    {
        int edges = 0;
        for (int a = 0; a <= g.highestIndex; ++a)
            for (int b = a + 1; b <= g.highestIndex; ++b)
                edges += g.GetEdge(a, b) >= minimum ? 1 : 0;
        return edges;
    }

    // Pixels of the square colour in the window's picture.
    static int SquarePixels(TGraWin &w)
    {
        // The order matters: the picture is marked for a full redraw, painted, and only then read
        // from the front buffer. Reading earlier would count the previous picture.
        w.RedrawWhole();
        w.plotClient()->repaint();
        Pump();
        const QImage picture = w.FrontBuffer();
        const QRgb colour = w.PaletteColor(w.colorItems[ColourSquares].index).rgb();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                count += picture.pixel(x, y) == colour ? 1 : 0;
        return count;
    }

    QTemporaryDir dir;
    QByteArray keptConfig;
    test::ScriptedInteraction seam;
};

TEST_F(GraWinSquaresTest, APastedCodeDrawsTheRectangleUnderItsNetwork)
{
    auto w = makeWindow();
    // The start picture may hold pixels of the same colour, so later counts are compared with this
    // one and not with 0.
    const int before = SquarePixels(*w);
    QGuiApplication::clipboard()->setText(Code);
    ASSERT_TRUE(test::FireCommand(*w, 833));
    EXPECT_TRUE(seam.failureTexts().empty());
    EXPECT_TRUE(w->squaredRectangleMode);
    // The vertices are the horizontal segments: one above each of the five brackets and the bottom
    // side, 6 in all. The edges are the nine squares.
    EXPECT_EQ(w->graph.vertexCount, 6);
    EXPECT_EQ(EdgeCount(w->graph), 9);
    EXPECT_TRUE(w->graph.options.showEdgeWeights);
    // The centre of the rectangle: 33 / 2 = 16.5 across and 32 / 2 = 16 up.
    EXPECT_EQ(w->view.viewCentre.x, 16.5L);
    EXPECT_EQ(w->view.viewCentre.y, 16.0L);
    EXPECT_FALSE(w->isModified());
    EXPECT_GT(SquarePixels(*w), before + 100);
    EXPECT_TRUE(w->commandState(841).enabled);
    EXPECT_TRUE(w->commandState(836).enabled);

    // 835 hides the squares; 836 and 838 then leave the network alone.
    ASSERT_TRUE(test::FireCommand(*w, 835));
    EXPECT_TRUE(w->commandState(835).checked);
    EXPECT_LT(SquarePixels(*w), before + 100);
    // An edge is taken out so that a rebuild would show: if 836 acted while the squares are
    // hidden, the edge count taken next would rise.
    w->graph.SetEdge(0, 1, -1);
    const int edges = EdgeCount(w->graph);
    ASSERT_TRUE(test::FireCommand(*w, 836));
    EXPECT_EQ(EdgeCount(w->graph), edges);
    // The squares must be shown again first, as 838 and 836 do nothing while they are hidden.
    ASSERT_TRUE(test::FireCommand(*w, 835));

    // 838 builds the network of the vertical segments; 836 rebuilds it after a change.
    ASSERT_TRUE(test::FireCommand(*w, 838));
    EXPECT_TRUE(w->commandState(838).checked);
    EXPECT_TRUE(w->squaredRectangleMode);
    EXPECT_EQ(w->graph.vertexCount, 6);
    // In this network the vertices are vertical segments, so one of them lies at x = 33, the right
    // side of the rectangle.
    EXPECT_EQ(w->graph.coordinates[2].x, 33.0L);
    w->graph.SetEdge(0, 1, -1);
    ASSERT_TRUE(test::FireCommand(*w, 836));
    EXPECT_EQ(EdgeCount(w->graph), 9);

    // 703 fits the rectangle, not the network.
    w->SetViewBox(0, 0, 100, 100, false);
    // The view was just moved to a box far from the rectangle, so a fit that did nothing would
    // fail the two checks.
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::AutoLayout));
    EXPECT_EQ(w->view.viewCentre.x, 16.5L);
    EXPECT_EQ(w->view.viewCentre.y, 16.0L);

    // 841 writes both codes into the notes.
    ASSERT_TRUE(test::FireCommand(*w, 841));
    const QString notes = w->notesText();
    EXPECT_TRUE(notes.contains(QStringLiteral("гор.: ") + Code)) << notes.toStdString();
    // The same nine squares read along the other direction: the first bracket now spans the
    // height, 15 + 8 + 9 = 32.
    EXPECT_TRUE(notes.contains(QStringLiteral("верт.: (15,8,9)(7,1)(10)(18,4)(14)"))) << notes.toStdString();

    // A new single point ends the mode.
    ASSERT_TRUE(test::FireCommand(*w, GraCmd::SinglePoint));
    EXPECT_FALSE(w->squaredRectangleMode);
    EXPECT_FALSE(w->commandState(841).enabled);
    Close(*w);
}

TEST_F(GraWinSquaresTest, ABadCodeLeavesACycleAndTheModeOff)
{
    auto w = makeWindow();
    // The good code with its last side 9 changed to 0, so the text still parses as brackets but is
    // no squared rectangle.
    QGuiApplication::clipboard()->setText(QStringLiteral("(18,15)(7,8)(14,4)(10,1)(0)"));
    ASSERT_TRUE(test::FireCommand(*w, 833));
    ASSERT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_FALSE(w->squaredRectangleMode);
    // The minimum is 0 here because edges of weight 0 must count too; a cycle has as many edges as
    // vertices.
    EXPECT_EQ(EdgeCount(w->graph, 0), w->graph.vertexCount);   // the fallback cycle
    // Nothing of the refused code may stay behind in the rectangle.
    EXPECT_TRUE(w->squaredRectangle.HorizontalCode().empty());
    Close(*w);
}

TEST_F(GraWinSquaresTest, TheLibraryBuildsItsFirstEntryAndHidesWhenTheModeEnds)
{
    auto w = makeWindow();
    ASSERT_TRUE(test::FireCommand(*w, 839));
    TBouwkampDlg *dialog = w->bouwkampDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(w->squaredRectangleMode);
    EXPECT_GT(w->graph.vertexCount, 0);
    EXPECT_FALSE(w->squaredRectangle.HorizontalCode().empty());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("67 квадр.прямоуг-ки (соверш., прост.)"));

    // Another entry builds at once and keeps the dialog open.
    dialog->List()->setCurrentRow(1);
    // Choosing the row only moves the list's selection; the build is asked for by this call.
    dialog->ApplySelection();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(w->squaredRectangleMode);

    ASSERT_TRUE(test::FireCommand(*w, GraCmd::SinglePoint));
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(test::FireCommand(*w, 839));
    // The pointer must be the same one: ending the mode hides the dialog and does not destroy it,
    // so the window can show it again.
    EXPECT_EQ(w->bouwkampDialog(), dialog);   // made once
    EXPECT_TRUE(dialog->isVisible());
    Close(*w);
}

TEST_F(GraWinSquaresTest, AGraphFileKeepsTheThreeDisplayOptions)
{
    auto w = makeWindow();
    QGuiApplication::clipboard()->setText(Code);
    // The code is pasted first, because the options that follow are set on an open squared
    // rectangle.
    ASSERT_TRUE(test::FireCommand(*w, 833));
    ASSERT_TRUE(test::FireCommand(*w, 838));
    ASSERT_TRUE(test::FireCommand(*w, 837));
    ASSERT_TRUE(test::FireCommand(*w, 834));
    const QString path = dir.filePath(QStringLiteral("squares.gra"));
    seam.answerSave(path);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
    Close(*w);

    auto reopened = makeWindow(path);
    EXPECT_TRUE(reopened->toggles.verticalSegments);
    EXPECT_TRUE(reopened->toggles.squareNumbers);
    // 835 was not fired, so this option must come back off; it guards against a reader that mixes
    // up the flags.
    EXPECT_FALSE(reopened->toggles.hideSquares);
    EXPECT_FALSE(reopened->toggles.hideGraph);   // not kept in the file
    Close(*reopened);
}

} // namespace
} // namespace kest
