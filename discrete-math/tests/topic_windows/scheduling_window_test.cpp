// The scheduling window: it opens on an example with its list dialog, applies lists, pastes task
// graphs, round-trips ".grs" files through the window, and the launcher opens it for its command.

#include "framework/windows/clipboard_text.h"
#include "framework/windows/emf_device.h"
#include "framework/windows/kest_frame.h"
#include "framework/windows/launcher_registry.h"
#include "framework/windows/window_factories.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "topics/windows/gantt_drawing.h"
#include "topics/windows/grs_win.h"
#include "topics/windows/scheduling_topic.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kest {
namespace {

void Pump()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

class SchedulingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        SeedRandom(3);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", keptConfig); }

    std::unique_ptr<TGrSWin> makeWindow(const QString &path = {})
    {
        auto w = std::make_unique<TGrSWin>(path.isEmpty() ? QStringLiteral("Безымянный1.grs") : path);
        w->versionWord = 6;
        w->initialFileName = path;
        w->Create();
        w->resize(800, 600);
        Pump();
        w->UpdateMapping();
        return w;
    }
    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QByteArray keptConfig;
    test::ScriptedInteraction seam;
};

TEST_F(SchedulingWindowTest, OpensOnAnExampleAndAppliesItsList)
{
    auto w = makeWindow();
    EXPECT_FALSE(w->graph.ListPresentVertices().empty());
    EXPECT_TRUE(w->graph.options.digraph);
    TGrSDlg &d = *w->listDialog();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.processors()->count(), 19);
    EXPECT_EQ(d.processors()->itemText(0), QStringLiteral("2"));
    EXPECT_FALSE(w->schedule.Exists());
    EXPECT_EQ(w->Chart().rows, 0);

    // The critical-path list fills the edit; applying it schedules and draws the chart.
    d.CmCriticalPathList();
    EXPECT_FALSE(d.controlText(GrsDlgId::List).isEmpty());
    d.processors()->setCurrentIndex(1);
    d.CmApply();
    ASSERT_TRUE(seam.failureTexts().empty());
    ASSERT_TRUE(w->schedule.Exists());
    EXPECT_EQ(w->schedule.processors.size(), 3U);
    EXPECT_EQ(w->Chart().rows, 3);
    EXPECT_TRUE(w->isModified());

    // An empty list is refused and the schedule stays.
    const TaskSchedule kept = w->schedule;
    d.setControlText(GrsDlgId::List, QString());
    d.CmApply();
    EXPECT_EQ(seam.failureTexts().size(), 1U);
    EXPECT_EQ(w->schedule, kept);
    w->setModified(false);
    w->Destroy();
}

TEST_F(SchedulingWindowTest, PastedTaskGraphsAndTheirErrors)
{
    auto w = makeWindow();
    QApplication::clipboard()->setText(QStringLiteral("2 0 0 1 1 5 5 1 1 3"));
    ASSERT_TRUE(test::FireCommand(*w, GrsCmd::PasteTasks));
    EXPECT_EQ(seam.failureTexts().size(), 1U);

    QApplication::clipboard()->setText(QStringLiteral("3  0 0  1 0  2 0  4 5 6  2  1 2  2 3"));
    ASSERT_TRUE(test::FireCommand(*w, GrsCmd::PasteTasks));
    EXPECT_EQ(seam.failureTexts().size(), 1U);
    EXPECT_EQ(w->graph.ListPresentVertices().size(), 3U);
    EXPECT_EQ(TaskDuration(w->graph, 2), 6);
    EXPECT_TRUE(IsArc(w->graph, 0, 1));
    EXPECT_EQ(w->listDialog()->controlText(GrsDlgId::List), QStringLiteral("ABC"));

    w->listDialog()->setControlText(GrsDlgId::List, QStringLiteral("a b c"));
    w->listDialog()->CmApply();
    EXPECT_EQ(w->listDialog()->controlText(GrsDlgId::List), QStringLiteral("ABC"));
    EXPECT_EQ(w->schedule.makespan, 15);
    w->setModified(false);
    w->Destroy();
}

TEST_F(SchedulingWindowTest, TheChartGoesIntoThePictureExports)
{
    auto w = makeWindow();
    QApplication::clipboard()->setText(QStringLiteral("3  0 0  1 0  2 0  4 5 6  2  1 2  2 3"));
    ASSERT_TRUE(test::FireCommand(*w, GrsCmd::PasteTasks));
    const auto exported = [&](const QString &name) {
        seam.answerSave(file(name));
        seam.answerDialog({}, IdOk);
        EXPECT_TRUE(test::FireCommand(*w, Cmd::ExportSVG));
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = exported(QStringLiteral("before.svg"));
    w->listDialog()->CmApply();
    ASSERT_EQ(w->schedule.makespan, 15);
    const QByteArray after = exported(QStringLiteral("after.svg"));
    // The time marks 0, 4, 9 and 15 and the cells come with the chart.
    EXPECT_FALSE(before.contains("> 15 <"));
    EXPECT_TRUE(after.contains("> 15 <"));
    EXPECT_GT(after.count("<rect"), before.count("<rect"));
    EXPECT_TRUE(seam.failureTexts().empty());
    w->setModified(false);
    w->Destroy();
}

// Pixels of one colour in a picture.
int PixelsOf(const QImage &picture, QColor colour)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            count += rgb.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

TEST_F(SchedulingWindowTest, TheChartGoesIntoTheMetafileCopyAndExportAndTheBitmap)
{
    auto w = makeWindow();
    QApplication::clipboard()->setText(QStringLiteral("3  0 0  1 0  2 0  4 5 6  2  1 2  2 3"));
    ASSERT_TRUE(test::FireCommand(*w, GrsCmd::PasteTasks));
    w->listDialog()->CmApply();
    ASSERT_EQ(w->schedule.makespan, 15);
    w->RedrawWhole();
    w->plotClient()->repaint();
    Pump();
    const QColor cell = w->PaletteColor(w->colorItems[ColourTaskCells].index);
    const QColor idle = w->PaletteColor(w->colorItems[ColourIdleTime].index);
    const QImage screen = w->FrontBuffer().copy();
    const int screenCells = PixelsOf(screen, cell);
    const int screenIdle = PixelsOf(screen, idle);
    ASSERT_GT(screenCells, 1000);
    ASSERT_GT(screenIdle, 100);
    // The graph may cover a little of the chart in one picture and lie under it in the other.
    const auto nearScreen = [](int pixels, int onScreen) { return std::abs(pixels - onScreen) * 50 <= onScreen; };

    // The metafile, exported and copied, played back through the program's own player: the cells and
    // the idle time in their colours, the time marks as texts.
    seam.answerSave(file(QStringLiteral("chart.emf")));
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportEMF));
    ASSERT_TRUE(test::FireCommand(*w, Cmd::CopyToClipboard));
    const QByteArray copied = QApplication::clipboard()->mimeData()->data(QStringLiteral("image/x-emf"));
    QFile exported(file(QStringLiteral("chart.emf")));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    for (const QByteArray &emf : {exported.readAll(), copied}) {
        ASSERT_FALSE(emf.isEmpty());
        QImage played(screen.size(), QImage::Format_RGB32);
        played.fill(Qt::white);
        {
            QPainter painter(&played);
            ASSERT_TRUE(PlayEmf(painter, emf, QRectF(QPointF(0, 0), QSizeF(screen.size()))));
        }
        EXPECT_TRUE(nearScreen(PixelsOf(played, cell), screenCells)) << PixelsOf(played, cell) << " " << screenCells;
        EXPECT_TRUE(nearScreen(PixelsOf(played, idle), screenIdle)) << PixelsOf(played, idle) << " " << screenIdle;
        // The last time mark, in the metafile's UTF-16 text records.
        EXPECT_TRUE(emf.contains(QByteArray("1\0" "5\0", 4)));
    }

    // The bitmap export.
    seam.answerSave(file(QStringLiteral("chart.bmp")));
    ASSERT_TRUE(test::FireCommand(*w, Cmd::ExportBMP));
    const QImage bitmap(file(QStringLiteral("chart.bmp")));
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_TRUE(nearScreen(PixelsOf(bitmap, cell), screenCells)) << PixelsOf(bitmap, cell) << " " << screenCells;
    EXPECT_TRUE(nearScreen(PixelsOf(bitmap, idle), screenIdle)) << PixelsOf(bitmap, idle) << " " << screenIdle;
    EXPECT_TRUE(seam.failureTexts().empty());
    w->setModified(false);
    w->Destroy();
}

// A vertex lying on the chart: every picture draws the chart over the edges and under the vertices, as
// the screen does, so the vertex's disc is whole in the metafile copy and export, the bitmap, SVG and EPS
// (played back or rendered), and PiCTeX writes the chart before the vertex.
TEST_F(SchedulingWindowTest, AVertexOnTheChartIsWholeInEveryPicture)
{
    auto w = makeWindow();
    QApplication::clipboard()->setText(QStringLiteral("3  0 0  1 0  2 0  4 5 6  2  1 2  2 3"));
    ASSERT_TRUE(test::FireCommand(*w, GrsCmd::PasteTasks));
    w->listDialog()->CmApply();
    ASSERT_EQ(w->schedule.makespan, 15);
    const GanttGeometry chart = w->Chart().geometry;
    const QPoint centre((chart.left + chart.right) / 2, chart.top + chart.rowHeight / 2);
    w->graph.coordinates[0] = w->view.PixelToWorld(centre.x(), centre.y());
    w->graph.SetLabelStyle(IconFilledCircle, TextNone);
    w->iconSize = 8;
    w->RedrawWhole();
    w->plotClient()->repaint();
    Pump();
    const QImage screen = w->FrontBuffer().copy();
    const QColor disc = screen.pixelColor(centre);
    ASSERT_NE(disc, w->PaletteColor(w->colorItems[ColourTaskCells].index));
    ASSERT_NE(disc, w->PaletteColor(w->colorItems[ColourIdleTime].index));
    // The disc at its centre and half its radius around.
    const auto whole = [&](const QImage &picture, double scale = 1) {
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
        int inDisc = 0;
        for (const QPoint d : {QPoint(0, 0), QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4), QPoint(0, -4)}) {
            const QPointF p = QPointF(centre + d) * scale;
            const QColor c = rgb.pixelColor(p.toPoint());
            const int distance = std::abs(c.red() - disc.red()) + std::abs(c.green() - disc.green()) +
                                 std::abs(c.blue() - disc.blue());
            inDisc += distance < 24 ? 1 : 0;
        }
        return inDisc == 5;
    };
    ASSERT_TRUE(whole(screen));
    const auto read = [&](const QString &name) {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto exported = [&](int command, const QString &name) {
        seam.answerSave(file(name));
        seam.answerDialog({}, IdOk);
        EXPECT_TRUE(test::FireCommand(*w, command)) << name.toStdString();
        return read(name);
    };

    ASSERT_TRUE(test::FireCommand(*w, Cmd::CopyToClipboard));
    const QByteArray copied = QApplication::clipboard()->mimeData()->data(QStringLiteral("image/x-emf"));
    for (const QByteArray &emf : {exported(Cmd::ExportEMF, QStringLiteral("v.emf")), copied}) {
        QImage played(screen.size(), QImage::Format_RGB32);
        played.fill(Qt::white);
        {
            QPainter painter(&played);
            ASSERT_TRUE(PlayEmf(painter, emf, QRectF(QPointF(0, 0), QSizeF(screen.size()))));
        }
        EXPECT_TRUE(whole(played)) << "metafile";
    }

    exported(Cmd::ExportBMP, QStringLiteral("v.bmp"));
    EXPECT_TRUE(whole(QImage(file(QStringLiteral("v.bmp"))))) << "bitmap";

    QSvgRenderer svg(exported(Cmd::ExportSVG, QStringLiteral("v.svg")));
    ASSERT_TRUE(svg.isValid());
    QImage drawn(screen.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(screen.size())));
    }
    EXPECT_TRUE(whole(drawn)) << "SVG";

    // The EPS (three quarters of a point per pixel) rendered by Ghostscript at the screen's pixel size.
    exported(Cmd::ExportEPS, QStringLiteral("v.eps"));
    QProcess gs;
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                    QStringLiteral("-dNOPAUSE"), QStringLiteral("-dEPSCrop"), QStringLiteral("-r96"),
                                    QStringLiteral("-sDEVICE=png16m"),
                                    QStringLiteral("-sOutputFile=") + file(QStringLiteral("eps.png")),
                                    file(QStringLiteral("v.eps"))});
    ASSERT_TRUE(gs.waitForFinished(-1));
    const QImage rendered(file(QStringLiteral("eps.png")));
    ASSERT_FALSE(rendered.isNull());
    EXPECT_TRUE(whole(rendered, double(rendered.width()) / screen.width())) << "EPS";

    // PiCTeX draws no fills: the chart comes after the edges and before the vertices.
    const QByteArray tex = exported(Cmd::ExportTeX, QStringLiteral("v.tex"));
    const qsizetype chartAt = tex.indexOf("% Gantt chart");
    ASSERT_GE(chartAt, 0);
    EXPECT_LT(tex.indexOf("\\arrow"), chartAt);
    EXPECT_GT(tex.indexOf("bullet"), chartAt);
    EXPECT_TRUE(seam.failureTexts().empty());
    w->setModified(false);
    w->Destroy();
}

TEST_F(SchedulingWindowTest, GrsFilesRoundTripThroughTheWindow)
{
    const QString path = file(QStringLiteral("t.grs"));
    QString list;
    int tasks = 0;
    {
        auto w = makeWindow();
        TGrSDlg &d = *w->listDialog();
        d.CmDecreasingTimeList();
        d.processors()->setCurrentIndex(2);
        d.CmApply();
        ASSERT_TRUE(seam.failureTexts().empty());
        list = d.controlText(GrsDlgId::List);
        tasks = int(w->graph.ListPresentVertices().size());
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
        w->Destroy();
    }
    auto w = makeWindow(path);
    EXPECT_EQ(int(w->graph.ListPresentVertices().size()), tasks);
    EXPECT_EQ(w->graph.processorCount, 4);
    EXPECT_EQ(w->listDialog()->processors()->currentText(), QStringLiteral("4"));
    EXPECT_EQ(w->listDialog()->controlText(GrsDlgId::List), list);
    // A loaded document has no chart until a list is applied.
    EXPECT_FALSE(w->schedule.Exists());
    EXPECT_TRUE(seam.failureTexts().empty());
    w->Destroy();
}

TEST_F(SchedulingWindowTest, ExitHidesTheListDialogAndThePaletteDisablesRotationAndCoordinates)
{
    auto w = makeWindow();
    w->show();
    ASSERT_TRUE(test::FireCommand(*w, 840));
    ASSERT_NE(w->toolPalette(), nullptr);
    EXPECT_FALSE(w->toolPalette()->control(ToolRotate)->isEnabled());
    EXPECT_FALSE(w->toolPalette()->control(ToolCoordinates)->isEnabled());
    w->setModified(false);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::Exit));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->listDialog()->isVisible());
    w->Destroy();
}

TEST_F(SchedulingWindowTest, TheMenuKeepsOnlyWhatTheWindowServes)
{
    const std::vector<int> ids = PlotMenuCommandIds(SchedulingMenu());
    for (int id : {751, 798, 718, 840, 120, 736, 59, 361})
        EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), id)) << id;
    for (int id : {796, 712, 721, 126, 127, 810})
        EXPECT_FALSE(std::binary_search(ids.begin(), ids.end(), id)) << id;
}

TEST_F(SchedulingWindowTest, TheLauncherOpensSchedulingWindowsForItsCommand)
{
    WindowSlotTable().fill(SlotFree);
    RegisterSchedulingTopic();
    {
        TKestFrame frame;
        EXPECT_TRUE(frame.executeCommand(TopicKindOf(TopicKind::Scheduling).command));
        auto *w = dynamic_cast<TGrSWin *>(frame.window(0));
        ASSERT_NE(w, nullptr);
        EXPECT_NE(w->listDialog(), nullptr);
        EXPECT_TRUE(seam.failureTexts().empty());
        w->setModified(false);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    UnregisterTopicFactory(TopicKind::Scheduling);
    WindowSlotTable().fill(SlotFree);
}

} // namespace
} // namespace kest
