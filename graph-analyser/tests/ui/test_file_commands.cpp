// File > Load, Save, Recent files and Save image, View > Load and Clear background, driven through
// the menus with the dialogs answered by the scripted seam.

#include "support/widget_harness.h"

#include "model/history.h"
#include "model/translation.h"
#include "ui/drawing_area.h"
#include "ui/graph_painter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>

#include <cerrno>
#include <cstring>

namespace tavmap::testing {
namespace {

class FileCommandsTest : public WindowTest {
protected:
    QString path(const char *name) const { return dir_.filePath(QString::fromLatin1(name)); }
    // A file that cannot be opened reads as empty, so a comparison with known content also fails
    // when the file has vanished.
    QByteArray read(const QString &file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FileCommandsTest, SaveWritesTheSuffixedNameAsksBeforeReplacingAndListsIt)
{
    StartWindow(NewGraph{true, true});
    AddVertexAt(50, 60);
    // The answer has no suffix; the save adds ".grafa", and the list of recent files holds the
    // completed name.
    ui_.saveFileAnswers = {path("graph")};
    form_->N5->trigger();
    EXPECT_TRUE(QFile::exists(path("graph.grafa")));
    EXPECT_EQ(doc_->RecentFiles.Names().front(), path("graph.grafa"));
    EXPECT_TRUE(form_->N110->menuAction()->isVisible());
    EXPECT_TRUE(ui_.filters.front().contains(QStringLiteral("(*.txt *.grafa)")));

    // The existing file is named in the question; No keeps it.
    AddVertexAt(90, 60);
    const QByteArray old = read(path("graph.grafa"));
    ui_.saveFileAnswers = {path("graph.grafa")};
    ui_.yesNoAnswers = {false};
    form_->N5->trigger();
    ASSERT_EQ(ui_.questions.size(), 1);
    EXPECT_TRUE(ui_.questions[0].startsWith(path("graph.grafa")));
    EXPECT_EQ(read(path("graph.grafa")), old);

    // The suffix check is case-sensitive: "graph.GRAFA" does not count as suffixed and becomes
    // "graph.GRAFA.grafa". That is a new file, so no question is asked.
    ui_.saveFileAnswers = {path("graph.GRAFA")};
    form_->N5->trigger();
    EXPECT_TRUE(QFile::exists(path("graph.GRAFA.grafa")));

    // Cancel: nothing asked, nothing written.
    const auto recent = doc_->RecentFiles.Names();
    // The scripted answers are used up by now, which the seam treats as a cancelled dialog.
    form_->N5->trigger();
    EXPECT_EQ(doc_->RecentFiles.Names(), recent);
    // The single question is still the one answered with No above.
    EXPECT_EQ(ui_.questions.size(), 1);
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheOldFileAndTheList)
{
    StartWindow();
    AddVertexAt(50, 60);
    const auto recent = doc_->RecentFiles.Names();
    ui_.saveFileAnswers = {path("no/such/folder/graph")};
    form_->N5->trigger();
    ASSERT_EQ(ui_.errors.size(), 1);
    EXPECT_TRUE(ui_.errors[0].startsWith(TranslateKey("File_not_accessible")));
    EXPECT_EQ(doc_->RecentFiles.Names(), recent);

    // A folder that is a regular file cannot hold the new file, whoever runs the program.
    const QString notAFolder = path("plain");
    {
        // The inner scope closes the file, so its bytes are on disk before the save is tried.
        QFile f(notAFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ui_.saveFileAnswers = {notAFolder + QStringLiteral("/g")};
    form_->N5->trigger();
    ASSERT_EQ(ui_.errors.size(), 2);
    EXPECT_TRUE(ui_.errors[1].startsWith(TranslateKey("File_not_accessible")));
    // The target does not exist, so there is nothing to replace and the failure comes without a
    // question.
    EXPECT_TRUE(ui_.questions.isEmpty());
    EXPECT_EQ(read(notAFolder), QByteArray("old"));
    EXPECT_EQ(doc_->RecentFiles.Names(), recent);
}

TEST_F(FileCommandsTest, SavesPastTheFileSizeLimitNameTheReasonAndKeepTheOldFiles)
{
    StartWindow();
    // Forty vertices, at x from 20 to 410, make the graph file outgrow the 4096 bytes allowed
    // below; with fewer the save might succeed.
    for (int k = 0; k < 40; ++k)
        AddVertexAt(20 + 10 * k, 60);
    const QString graph = path("g.grafa");
    const QString image = path("g.bmp");
    // Both targets exist beforehand, so each save asks about replacing, and the old bytes can show
    // whether a failed write touched them.
    for (const QString &file : {graph, image}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const auto recent = doc_->RecentFiles.Names();
    ui_.saveFileAnswers = {graph, path("g")};
    ui_.yesNoAnswers = {true, true};
    {
        // The limit covers just the two saves and ends with this scope, before the checks read
        // files or write messages.
        const ScopedFileSizeLimit limit(4096);
        form_->N5->trigger();
        form_->N24->trigger();
    }
    // The expected reason is taken from the system at run time, so the comparison does not depend
    // on one fixed wording.
    const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
    ASSERT_EQ(ui_.errors.size(), 2);
    EXPECT_EQ(ui_.errors[0], JoinMessage(JoinMessage(TranslateKey("File_not_accessible"), graph), reason));
    EXPECT_EQ(ui_.errors[1], JoinMessage(JoinMessage(TranslateKey("File_not_accessible"), image), reason));
    EXPECT_EQ(read(graph), QByteArray("old"));
    EXPECT_EQ(read(image), QByteArray("old"));
    // The pattern would also catch a partly written or temporary file whose name starts with "g";
    // just the two original files may remain.
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("g*")}, QDir::Files),
              (QStringList{QStringLiteral("g.bmp"), QStringLiteral("g.grafa")}));
    EXPECT_EQ(doc_->RecentFiles.Names(), recent);
}

TEST_F(FileCommandsTest, LoadReadsTheOlderFixtureOnceListedAndUndoRestoresTheGraphBefore)
{
    StartWindow();
    AddVertexAt(50, 60);
    const QString fixture = QStringLiteral(TEST_DATA_DIR "/older_graph.txt");
    ui_.openFileAnswers = {fixture};
    form_->N4->trigger();
    EXPECT_TRUE(ui_.errors.isEmpty()) << ui_.errors.join(u'|').toStdString();
    EXPECT_EQ(doc_->Orient, kOriented);
    EXPECT_EQ(doc_->Weighted, 1);
    EXPECT_EQ(doc_->VertexCount, 3);
    EXPECT_EQ(doc_->Vertices[3].X, 300);
    EXPECT_EQ(doc_->LabelCount, 2);
    ASSERT_TRUE(form_->N110->menuAction()->isVisible());
    QAction *first = form_->N110->actions().at(0);
    EXPECT_TRUE(first->isVisible());
    // The tooltip carries the full path of the entry.
    EXPECT_EQ(first->toolTip(), fixture);

    // Reopened from the list: still one entry.
    first->trigger();
    EXPECT_EQ(doc_->RecentFiles.Names().size(), 1u);
    EXPECT_EQ(doc_->VertexCount, 3);

    // Each of the two loads added one undo step: the first undo goes from the reopened fixture
    // back to the fixture as first loaded, the second to the single-vertex graph.
    form_->N100->trigger();
    form_->N100->trigger();
    EXPECT_EQ(doc_->VertexCount, 1);
    EXPECT_EQ(doc_->Orient, kNonOriented);
}

// Marks belong to the graph they were found on: a loaded or reopened graph starts with none, and
// the report pane keeps what it shows.
TEST_F(FileCommandsTest, ALoadedGraphStartsWithoutTheMarksOfTheGraphBefore)
{
    StartWindow(NewGraph{false, true});
    for (int v = 0; v < 5; ++v)
        AddVertexAt(60 + 80 * v, 100 + 40 * (v % 2));
    for (int v = 1; v < 5; ++v)
        doc_->AddArc(v, v + 1, false, 1);
    // Closes the chain 1-2-3-4-5 into a ring.
    doc_->AddArc(1, 5, false, 1);
    const QString saved = path("ring.grafa");
    ASSERT_TRUE(doc_->SaveToFile(saved));
    const QString older = QStringLiteral(TEST_DATA_DIR "/older_graph.txt");

    // True if any kind of mark is left: a selected vertex, finish vertex or label, whose numbers
    // count from 1, or a flag on a vertex or an arc. Arcs are looked up only for pairs in the
    // adjacency list.
    const auto marked = [this] {
        bool any = doc_->SelectedVertex >= 1 || doc_->FinishVertex >= 1 || doc_->SelectedLabel >= 1;
        for (int v = 1; v <= doc_->VertexCount; ++v) {
            any = any || doc_->Vertices[v].Selected != 0;
            for (int w : doc_->AdjList.row(v))
                any = any || doc_->Arc(v, w).Selected != 0 || doc_->Arc(v, w).ArrowMode != 0;
        }
        return any;
    };
    // The first pass loads the ring over itself, so marks cannot vanish merely because the graph
    // differs; the second loads another graph over it.
    for (const QString &file : {saved, older}) {
        SCOPED_TRACE(file.toStdString());
        form_->RunAlgorithm(AlgorithmId::FindMinBasic, 2, 0);
        // Without marks at this point the check after the load would prove nothing.
        ASSERT_TRUE(marked());
        const QString pane = form_->outp->toPlainText();
        ui_.openFileAnswers = {file};
        form_->N4->trigger();
        ASSERT_TRUE(ui_.errors.isEmpty()) << ui_.errors.join(u'|').toStdString();
        EXPECT_FALSE(marked());
        EXPECT_EQ(form_->outp->toPlainText(), pane);
        // Reopened through the list of recent files.
        form_->RunAlgorithm(AlgorithmId::FindTraceDekctri, 1, 2);
        // The newest file heads the list, so this reopens the file loaded a few lines above, now
        // over fresh marks.
        form_->N110->actions().at(0)->trigger();
        EXPECT_FALSE(marked());
    }
}

TEST_F(FileCommandsTest, RefusedLoadsAndCancelChangeNothing)
{
    StartWindow();
    AddVertexAt(50, 60);
    form_->SaveUndoState();
    const int snapshots = form_->History().Count();
    const QString newer = path("newer.grafa");
    {
        QFile f(newer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The version line alone is enough for the file to be refused as newer.
        f.write("[Main]\r\nVersion=2\r\n");
    }
    // One answer for each trigger: a newer version, a missing file, and an empty name, which
    // stands for Cancel. Only the first two report an error.
    ui_.openFileAnswers = {newer, path("missing.grafa"), QString()};
    for (int k = 0; k < 3; ++k)
        form_->N4->trigger();
    EXPECT_EQ(ui_.errors.size(), 2);
    EXPECT_TRUE(ui_.errors[0].startsWith(TranslateKey("Newer_file_version")));
    EXPECT_EQ(doc_->VertexCount, 1);
    // A refused load must not leave an undo step behind, or the next undo would appear to do
    // nothing.
    EXPECT_EQ(form_->History().Count(), snapshots);
    EXPECT_TRUE(doc_->RecentFiles.Names().empty());
    EXPECT_FALSE(form_->N110->menuAction()->isVisible());
}

TEST_F(FileCommandsTest, SaveImageWritesTheWholeCanvasAsShownColouringsIncluded)
{
    StartWindow();
    // A vertex far beyond the view makes the canvas larger than the drawing area.
    AddVertexAt(50, 60);
    AddVertexAt(form_->GetDrawWidth() + 300, form_->GetDrawHeight() + 200);
    // Drawing and the deferred copy are completed first, so the canvas size read next already
    // takes in the far vertex.
    form_->Repaint();
    form_->FlushDeferredCopy();
    const QSize canvas(doc_->GetCanvasWidth(), doc_->GetCanvasHeight());
    ASSERT_GT(canvas.width(), form_->GetDrawWidth());

    // Image saves append ".bmp" even when the name already ends with it, hence "pic.bmp.bmp"
    // below.
    ui_.saveFileAnswers = {path("pic.bmp")};
    form_->N24->trigger();
    const QImage saved(path("pic.bmp.bmp"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), canvas);
    QImage rendered(canvas, QImage::Format_RGB32);
    GraphPainter(*doc_, QImage()).Render(rendered);
    // QImage treats pictures of different formats as unequal, so the loaded file is first
    // converted to the format of the rendered one.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), rendered);

    // What an algorithm painted into the picture (a colouring's fill) is saved too.
    form_->ResizePicture();
    form_->RenderPicture();
    {
        // The painter must end with this scope before the picture is handed on for display.
        QPainter painter(&form_->Picture());
        painter.fillRect(QRect(400, 5, 20, 20), Qt::magenta);
    }
    form_->PaintBitmap(form_->Picture(), true);
    ui_.saveFileAnswers = {path("fill")};
    form_->N24->trigger();
    const QImage filled(path("fill.bmp"));
    // The point (410, 15) lies well inside the filled square, which spans 400 to 419 across and 5
    // to 24 down.
    EXPECT_EQ(filled.pixelColor(410, 15), QColor(Qt::magenta));
}

TEST_F(FileCommandsTest, BackgroundLoadsUnderTheGraphIsStoredAndRefusesNonImages)
{
    StartWindow();
    QImage green(40, 40, QImage::Format_RGB32);
    green.fill(Qt::green);
    const QString picture = path("map.bmp");
    ASSERT_TRUE(green.save(picture, "BMP"));
    // The vertex stands far outside the 40 by 40 picture, so the pixel checked at (10, 10) shows
    // bare background.
    AddVertexAt(300, 300);
    ui_.openFileAnswers = {picture};
    form_->N27->trigger();
    form_->FlushDeferredCopy();
    EXPECT_EQ(doc_->BackgroundFile, picture);
    EXPECT_EQ(form_->DrawingWidget()->ShownPicture().pixelColor(10, 10), QColor(Qt::green));
    EXPECT_EQ(LoadSettingsFile(SettingsFile(), {}).backgroundImage, picture);

    const QString text = path("notes.bmp");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The name ends in ".bmp" but the content is text, so the refusal rests on the content.
        f.write("not a picture");
    }
    ui_.openFileAnswers = {text};
    form_->N27->trigger();
    EXPECT_EQ(ui_.errors.size(), 1);
    // A refused picture also drops the one loaded before; the document does not fall back to it.
    EXPECT_TRUE(doc_->BackgroundFile.isEmpty());

    // Loaded again because the refusal emptied the background, and clearing needs one to remove.
    ui_.openFileAnswers = {picture};
    form_->N27->trigger();
    form_->N31->trigger();
    EXPECT_TRUE(doc_->BackgroundFile.isEmpty());
    // Clearing reaches the settings file as well, so the old picture does not return at the next
    // start.
    EXPECT_TRUE(LoadSettingsFile(SettingsFile(), {}).backgroundImage.isEmpty());
}

} // namespace
} // namespace tavmap::testing
