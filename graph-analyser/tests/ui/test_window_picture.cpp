// The main window's picture through its canvas: Load graph draws the graph once, an algorithm's
// marks are drawn over the kept picture, and both give the pixels of a full drawing.

#include "support/widget_harness.h"
#include "ui/former_graph_painter.h"

#include "model/graph_document.h"

#include <QAction>
#include <QApplication>

#include <cmath>

namespace tavmap::testing {
namespace {

class WindowPictureTest : public WindowTest {
protected:
    // A weighted graph in a file: a ring of vertices with chords, loaded through Load graph.
    void LoadRing(int n)
    {
        StartWindow(NewGraph{false, true});
        for (int v = 0; v < n; ++v)
            AddVertexAt(300 + int(220 * std::cos(v * 6.283 / n)), 300 + int(220 * std::sin(v * 6.283 / n)));
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if ((i * 7 + j * 3) % 4 != 0)
                    doc_->AddArc(i, j, false, (i * 31 + j * 17) % 50 + 1);
        const QString file = dir_.filePath(QStringLiteral("ring.grafa"));
        ASSERT_TRUE(doc_->SaveToFile(file));
        doc_->DeleteAllVertices();
        ui_.openFileAnswers = {file};
        form_->N4->trigger();
        ASSERT_EQ(doc_->VertexCount, n);
    }

    // The picture a full drawing of the document gives.
    QImage FullPicture()
    {
        QImage picture(form_->Picture().size(), QImage::Format_RGB32);
        former::Render(*doc_, QImage(), picture);
        return picture;
    }
};

TEST_F(WindowPictureTest, LoadGraphDrawsOnceAndAnAlgorithmDrawsItsMarksOverTheKeptPicture)
{
    LoadRing(14);
    // Loading draws the graph; the window's repaint after it finds nothing changed.
    EXPECT_EQ(form_->Canvas().LastPass(), GraphCanvas::Pass::Nothing);
    EXPECT_EQ(form_->Picture(), FullPicture());

    form_->RunAlgorithm(AlgorithmId::FindTraceDekctri, 1, 8);
    EXPECT_EQ(form_->Canvas().LastPass(), GraphCanvas::Pass::Tiles);
    int arcs = 0;
    for (int i = 1; i <= doc_->VertexCount; ++i)
        arcs += int(doc_->AdjList.row(i).size());
    EXPECT_LT(form_->Canvas().LastDrawnArcs(), arcs) << "only the arcs near the marks";
    EXPECT_EQ(form_->Picture(), FullPicture());

    // Another path: the old marks go, the new ones come, over the same picture.
    form_->RunAlgorithm(AlgorithmId::FindTraceDekctri, 3, 11);
    EXPECT_EQ(form_->Canvas().LastPass(), GraphCanvas::Pass::Tiles);
    EXPECT_EQ(form_->Picture(), FullPicture());
}

// A graph whose picture takes a while (in a test build, longer than the quarter of a second after
// which the wait cursor shows): the cursor is back when the picture is, and the picture is whole.
TEST_F(WindowPictureTest, ALongDrawingLeavesNoWaitCursor)
{
    LoadRing(70);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form_->Picture(), FullPicture());
    form_->RunAlgorithm(AlgorithmId::FindMinBasic, 0, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form_->Picture(), FullPicture());
}

} // namespace
} // namespace tavmap::testing
