// The elections window: what it opens with, its ballots and points dialogs, the ".vot" round trip
// through the window, saving the digraph as a graph file and the launcher's command and extension.

#include "framework/string_table.h"
#include "framework/windows/kest_frame.h"
#include "framework/windows/launcher_registry.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_factories.h"
#include "graph/gra_file.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "topics/windows/elections_topic.h"
#include "topics/windows/vot_win.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace kest {
namespace {

void Pump()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

class ElectionsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        SeedRandom(5);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", keptConfig); }

    std::unique_ptr<TVotWin> makeWindow(const QString &path = {})
    {
        auto w = std::make_unique<TVotWin>(path.isEmpty() ? QStringLiteral("Безымянный1.vot") : path);
        w->initialFileName = path;
        w->Create();
        Pump();
        return w;
    }
    // A window whose candidates were renamed A and B (the question about the changed count answered No).
    std::unique_ptr<TVotWin> makeTwoCandidateWindow()
    {
        auto w = makeWindow();
        TVotDlg &d = *w->ballotDialog();
        d.setControlText(VotDlgId::Letters, QStringLiteral("A B"));
        seam.answerBox(IdNo);
        d.CmNewNames();
        return w;
    }
    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QByteArray keptConfig;
    test::ScriptedInteraction seam;
};

TEST_F(ElectionsWindowTest, ANewWindowHoldsTenThousandBallotsAReportAndTheDialog)
{
    auto w = makeWindow();
    EXPECT_EQ(w->model.n, 5);
    EXPECT_EQ(w->model.total, 10000);
    int32_t sum = 0;
    for (int k = 0; k < w->model.orderCount; ++k)
        sum += w->model.orders[k].count;
    EXPECT_EQ(sum, 10000);
    ASSERT_NE(w->textWindow(), nullptr);
    EXPECT_TRUE(w->textWindow()->text().contains(QString::fromUtf8("большинство голосов (ранжирование)")));
    ASSERT_NE(w->ballotDialog(), nullptr);
    EXPECT_TRUE(w->ballotDialog()->isVisible());
    EXPECT_EQ(w->ballotDialog()->orders()->count(), 120);
    EXPECT_EQ(w->graph.ListPresentVertices().size(), 5U);
    // 773 is off while the graph section is.
    w->refreshCommandStates();
    EXPECT_FALSE(w->action(VotCmd::SaveGraph)->isEnabled());
    EXPECT_TRUE(seam.failureTexts().empty());
    w->Destroy();
}

TEST_F(ElectionsWindowTest, BallotsAddUndoAndRefuseANegativeCount)
{
    auto w = makeWindow();
    TVotDlg &d = *w->ballotDialog();
    const int order = d.orders()->currentIndex();
    const int32_t before = w->model.orders[order].count;
    const int32_t total = w->model.total;
    d.setControlText(VotDlgId::Amount, QString::number(-(before + 1)));
    d.CmAdd();
    EXPECT_EQ(seam.failureTexts().size(), 1U);
    EXPECT_TRUE(d.undoList().Empty());
    d.setControlText(VotDlgId::Amount, QStringLiteral("4"));
    d.CmAdd();
    EXPECT_EQ(w->model.orders[order].count, before + 4);
    EXPECT_EQ(w->model.total, total + 4);
    EXPECT_EQ(d.controlText(VotDlgId::CountLabel), QStringLiteral("%1 / %2").arg(before + 4).arg(total + 4));
    d.CmUndo();
    EXPECT_EQ(w->model.orders[order].count, before);
    EXPECT_EQ(w->model.total, total);

    // New names: "a b-C1" gives three candidates.
    d.setControlText(VotDlgId::Letters, QStringLiteral("a b-C1"));
    seam.answerBox(IdNo);
    d.CmNewNames();
    EXPECT_EQ(w->model.n, 3);
    EXPECT_EQ(w->model.Letter(2), QStringLiteral("C"));
    EXPECT_EQ(d.orders()->count(), 6);
    EXPECT_EQ(w->graph.ListPresentVertices().size(), 3U);
    w->Destroy();
}

// A draw of two billion voters over two candidates (one or two voters a step once the chunks grow
// small) shows how many are placed and stops on Q: "нельзя найти", the electorate before it and its
// total stay, the caption comes back. Q is pressed when the first progress caption appears.
TEST_F(ElectionsWindowTest, ALongDrawFromTheDialogShowsItsProgressAndStopsOnQ)
{
    auto w = makeTwoCandidateWindow();
    ASSERT_EQ(w->model.n, 2);
    TVotDlg &d = *w->ballotDialog();
    const std::vector<int32_t> before{w->model.orders[0].count, w->model.orders[1].count};
    const int32_t total = w->model.total;
    const QString caption = w->windowTitle();

    for (const bool search : {false, true}) {
        QStringList progress;
        const QMetaObject::Connection watch =
            QObject::connect(w.get(), &QWidget::windowTitleChanged, w.get(), [&](const QString &title) {
                if (!title.endsWith(QStringLiteral("/2000000000")))
                    return;
                if (progress.isEmpty())
                    QTest::keyClick(w.get(), Qt::Key_Q);
                progress << title;
            });
        seam.answerDialog({{FirstEditId, QStringLiteral("2000000000")}}, IdOk);
        d.setChecked(VotDlgId::Search, search);
        d.CmRandom();
        QObject::disconnect(watch);
        ASSERT_EQ(progress.size(), 1) << search;
        EXPECT_TRUE(progress[0].startsWith(LoadString(601))) << progress[0].toStdString();
        EXPECT_EQ(seam.failureTexts().back(), QStringLiteral("нельзя найти"));
        EXPECT_EQ(w->model.orders[0].count, before[0]);
        EXPECT_EQ(w->model.orders[1].count, before[1]);
        EXPECT_EQ(w->model.total, total);
        EXPECT_EQ(w->windowTitle(), caption);
    }
    w->Destroy();
}

// Every change of the electorate or of a section shows the report: the text window is visible, holds the
// model's report under its caption and counts as unmodified, even after the user closed it.
TEST_F(ElectionsWindowTest, EveryChangeShowsTheReport)
{
    auto w = makeWindow();
    w->show();
    TVotDlg &d = *w->ballotDialog();
    TPreTextWin *text = w->textWindow();
    ASSERT_NE(text, nullptr);
    const auto click = [&d](int id) { static_cast<QPushButton *>(d.control(id))->click(); };
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"opened", [] {}},
        {"random", [&] {
             seam.answerDialog({{FirstEditId, QStringLiteral("500")}}, IdOk);
             d.setChecked(VotDlgId::Search, false);
             click(VotDlgId::Random);
         }},
        {"add", [&] { click(VotDlgId::Add); }},
        {"undo", [&] { click(VotDlgId::Undo); }},
        {"agenda", [&] { d.orders()->setCurrentIndex((d.orders()->currentIndex() + 1) % d.orders()->count()); }},
        {"plurality off", [&] { ASSERT_TRUE(test::FireCommand(*w, VotCmd::Plurality)); }},
        {"Condorcet on", [&] { ASSERT_TRUE(test::FireCommand(*w, VotCmd::Condorcet)); }},
        {"points", [&] {
             seam.answerDialog([](TDlg &points) { points.press(IdOk); });
             ASSERT_TRUE(test::FireCommand(*w, VotCmd::PointsDialog));
         }},
        {"drop", [&] { click(VotDlgId::Drop); }},
        {"restore", [&] { click(VotDlgId::Restore); }},
        {"names", [&] {
             d.setControlText(VotDlgId::Letters, QStringLiteral("PQR"));
             seam.answerBox(IdNo);
             click(VotDlgId::NewNames);
         }},
        {"clear", [&] {
             seam.answerBox(IdNo);
             click(VotDlgId::Clear);
         }},
    };
    for (const auto &[what, change] : changes) {
        if (std::string(what) != "opened") {
            text->editor()->appendPlainText(QStringLiteral("typed"));
            text->hide();
        }
        change();
        EXPECT_TRUE(text->isVisible()) << what;
        EXPECT_EQ(text->text(), w->model.Report()) << what;
        EXPECT_EQ(text->windowTitle(), w->model.ReportCaption()) << what;
        EXPECT_FALSE(text->isModified()) << what;
        EXPECT_FALSE(text->editor()->document()->isModified()) << what;
    }
    EXPECT_EQ(w->model.n, 3);
    EXPECT_EQ(w->model.total, 0);
    EXPECT_TRUE(seam.failureTexts().empty());
    w->Destroy();
}

// "падение канд." is enabled while more than two candidates are left, also after a drop; "восстановить"
// while a candidate is dropped.
TEST_F(ElectionsWindowTest, TheDropButtonFollowsTheCandidateCount)
{
    auto w = makeWindow();
    TVotDlg &d = *w->ballotDialog();
    QWidget *drop = d.control(VotDlgId::Drop);
    QWidget *restore = d.control(VotDlgId::Restore);
    EXPECT_TRUE(drop->isEnabled());
    EXPECT_FALSE(restore->isEnabled());
    for (const int left : {4, 3, 2}) {
        static_cast<QPushButton *>(drop)->click();
        EXPECT_EQ(w->model.n, left);
        EXPECT_EQ(d.candidates()->count(), left);
        EXPECT_EQ(drop->isEnabled(), left > 2) << left;
        EXPECT_TRUE(restore->isEnabled()) << left;
    }
    static_cast<QPushButton *>(restore)->click();
    EXPECT_EQ(w->model.n, 3);
    EXPECT_TRUE(drop->isEnabled());
    EXPECT_FALSE(restore->isEnabled());
    int32_t sum = 0;
    for (int k = 0; k < w->model.orderCount; ++k)
        sum += w->model.orders[k].count;
    EXPECT_EQ(sum, w->model.total);
    EXPECT_TRUE(seam.failureTexts().empty());
    w->Destroy();
}

// In search mode the window takes the focus from the ballots dialog, and a Q that still reaches the dialog
// stops the search: it ends after its first draw (two candidates never give the paradox, so without the
// stop it would draw a thousand electorates).
TEST_F(ElectionsWindowTest, ASearchTakesTheFocusAndQInTheBallotsDialogStopsIt)
{
    auto w = makeTwoCandidateWindow();
    ASSERT_EQ(w->model.n, 2);
    TVotDlg &d = *w->ballotDialog();
    w->show();
    d.activateWindow();
    Pump();
    ASSERT_EQ(QApplication::activeWindow(), &d);

    ElectionsModel firstDraw = w->model;
    firstDraw.total = 1000;
    SeedRandom(11);
    ASSERT_TRUE(firstDraw.RandomElectorate());

    // Seeded once the total was asked (placing the question draws from the same source).
    seam.answerDialog([](TDlg &total) {
        total.setControlText(FirstEditId, QStringLiteral("1000"));
        SeedRandom(11);
        total.press(IdOk);
    });
    d.setChecked(VotDlgId::Search, true);
    QCoreApplication::postEvent(&d, new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier));
    static_cast<QPushButton *>(d.control(VotDlgId::Random))->click();
    EXPECT_EQ(QApplication::activeWindow(), w.get());
    ASSERT_EQ(seam.failureTexts().size(), 1U);
    EXPECT_EQ(seam.failureTexts().back(), QStringLiteral("нельзя найти"));
    for (int k = 0; k < w->model.orderCount; ++k)
        EXPECT_EQ(w->model.orders[k].count, firstDraw.orders[k].count) << k;
    w->Destroy();
}

TEST_F(ElectionsWindowTest, PointsAreCheckedAndAcceptedInTheDialog)
{
    auto w = makeWindow();
    seam.answerDialog([](TDlg &d) {
        d.setControlText(211, QStringLiteral("10"));
        d.setControlText(212, QStringLiteral("10"));
        d.setControlText(213, QStringLiteral("5"));
        EXPECT_FALSE(d.press(1));
        d.setControlText(211, QStringLiteral("10"));
        d.setControlText(212, QStringLiteral("5"));
        d.setControlText(213, QStringLiteral("3"));
        d.setControlText(214, QStringLiteral("1"));
        d.setControlText(215, QStringLiteral("0"));
        EXPECT_TRUE(d.press(1));
    });
    ASSERT_TRUE(test::FireCommand(*w, VotCmd::PointsDialog));
    EXPECT_EQ(seam.failureTexts().size(), 1U);
    EXPECT_EQ(w->model.points[0], 10);
    EXPECT_EQ(w->model.points[2], 3);
    EXPECT_TRUE(w->model.dataChanged);
    w->Destroy();
}

TEST_F(ElectionsWindowTest, BoxesAskedWhileTheTopmostBallotsDialogShowsComeInFrontOfIt)
{
    auto w = makeWindow();
    TVotDlg *ballots = w->ballotDialog();
    ASSERT_TRUE(ballots->isVisible());
    ASSERT_TRUE(ballots->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const auto inFront = [ballots](const TDlg &d) {
        return d.parentWidget() == ballots && d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    };
    // "случайн." asks for the number of voters; a number below 1 is refused with a failure box.
    bool askedInFront = false;
    seam.answerDialog([&](TDlg &d) {
        askedInFront = inFront(d);
        d.setControlText(FirstEditId, QStringLiteral("0"));
        d.press(IdOk);
    });
    static_cast<QPushButton *>(ballots->control(VotDlgId::Random))->click();
    EXPECT_TRUE(askedInFront);
    ASSERT_EQ(seam.failureTexts().size(), 1U);
    EXPECT_EQ(seam.boxes.back().owner, ballots);
    // A dialog of the window's own menu stays on top too.
    bool pointsInFront = false;
    seam.answerDialog([&](TDlg &d) {
        pointsInFront = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        d.reject();
    });
    ASSERT_TRUE(test::FireCommand(*w, VotCmd::PointsDialog));
    EXPECT_TRUE(pointsInFront);
    // Once the dialog is hidden the boxes are the window's own again.
    ballots->hide();
    w->ShowError(17);
    EXPECT_EQ(seam.boxes.back().owner, w.get());
    w->Destroy();
}

TEST_F(ElectionsWindowTest, VotFilesRoundTripAndTheDigraphSavesAsAGraphFile)
{
    const QString path = file(QStringLiteral("e.vot"));
    std::vector<int32_t> counts;
    {
        auto w = makeWindow();
        ASSERT_TRUE(test::FireCommand(*w, VotCmd::Graph));
        ASSERT_TRUE(w->model.sections.graph);
        w->notesWindow()->setText(QStringLiteral("notes"));
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
        for (int k = 0; k < w->model.orderCount; ++k)
            counts.push_back(w->model.orders[k].count);
        const QByteArray stored = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        // The digraph as a graph file; the elections file and the window's flags stay.
        const QString graPath = file(QStringLiteral("d.gra"));
        w->setModified(true);
        seam.answerSave(graPath);
        ASSERT_TRUE(test::FireCommand(*w, VotCmd::SaveGraph));
        EXPECT_TRUE(QFile::exists(graPath));
        EXPECT_EQ(w->currentPath(), path);
        EXPECT_TRUE(w->isModified());
        EXPECT_TRUE(w->KeepsTopicFormat());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), stored);
        // Cancelled: the same.
        seam.answerSave(std::nullopt);
        ASSERT_TRUE(test::FireCommand(*w, VotCmd::SaveGraph));
        EXPECT_TRUE(w->KeepsTopicFormat());
        EXPECT_TRUE(w->isModified());
        w->setModified(false);
        w->Destroy();
    }
    auto w = makeWindow(path);
    ASSERT_EQ(w->model.orderCount, int(counts.size()));
    for (int k = 0; k < w->model.orderCount; ++k)
        EXPECT_EQ(w->model.orders[k].count, counts[std::size_t(k)]) << k;
    EXPECT_TRUE(w->model.sections.graph);
    EXPECT_EQ(w->notesText(), QStringLiteral("notes"));
    EXPECT_TRUE(seam.failureTexts().empty());
    w->Destroy();

    // The graph file is no elections file: refused (silently at start-up), the window starts on its
    // own electorate.
    auto refused = makeWindow(file(QStringLiteral("d.gra")));
    EXPECT_FALSE(refused->isNamed());
    EXPECT_EQ(refused->model.n, 5);
    EXPECT_EQ(refused->model.total, 10000);
    refused->Destroy();
}

TEST_F(ElectionsWindowTest, ExitAsksAboutChangedBallotsAndHidesTheDialogAndReport)
{
    auto w = makeWindow();
    w->show();
    ASSERT_TRUE(w->model.dataChanged);
    ASSERT_TRUE(w->textWindow()->isVisible());
    seam.answerBox(IdCancel);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::Exit));
    EXPECT_EQ(seam.boxes.size(), 1U);
    EXPECT_TRUE(w->ballotDialog()->isVisible());
    EXPECT_TRUE(w->textWindow()->isVisible());
    seam.answerBox(IdNo);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::Exit));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->ballotDialog()->isVisible());
    EXPECT_FALSE(w->textWindow()->isVisible());
    w->Destroy();
}

TEST_F(ElectionsWindowTest, TheLauncherOpensElectionWindowsForItsCommand)
{
    WindowSlotTable().fill(SlotFree);
    RegisterElectionsTopic();
    {
        TKestFrame frame;
        EXPECT_TRUE(frame.executeCommand(TopicKindOf(TopicKind::Elections).command));
        auto *w = dynamic_cast<TVotWin *>(frame.window(0));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->model.total, 10000);
        EXPECT_TRUE(seam.failureTexts().empty());
        w->model.dataChanged = false;
        w->setModified(false);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    UnregisterTopicFactory(TopicKind::Elections);
    WindowSlotTable().fill(SlotFree);
}

} // namespace
} // namespace kest
