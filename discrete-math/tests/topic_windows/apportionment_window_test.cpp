// The apportionment window driven through its commands, the grid and the scripted seam: census loads,
// cell editing, state count and row deletion, methods with the divisor dialog and the divisor plot, files
// and outputs.

#include "framework/binary_io.h"
#include "framework/emf_format.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/kest_frame.h"
#include "framework/windows/launcher_registry.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_factories.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"
#include "topics/apportionment/census.h"
#include "topics/apportionment/hor_file.h"
#include "topics/windows/apportionment_topic.h"
#include "topics/windows/app_win.h"
#include "topics/windows/ban_win.h"
#include "topics/windows/div_win.h"
#include "windows/topic_test_window.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "support/window_test_helpers.h"

namespace kest {
namespace {

using namespace app;


// Drives a TAppWin through commands and mouse clicks, with settings in a temporary folder and a
// fixed random seed. Answers go into the seam before the action that needs them, since the dialogs
// run inside that action.
class AppWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        InitMathConstants();
        SeedRandom(4);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", keptConfig); }

    // Without a path the window starts unnamed on the 2010 census; with one it starts on that
    // file, which must exist already.
    std::unique_ptr<TAppWin> makeWindow(const QString &path = {})
    {
        auto w = std::make_unique<TAppWin>(path.isEmpty() ? QStringLiteral("Безымянный1.hor") : path);
        w->versionWord = DocumentVersion;
        w->loadSettings = false;
        w->initialFileName = path;
        w->Create();
        // A fixed size makes the number of visible rows and columns repeatable, and Pump lets the
        // layout settle before a test clicks.
        w->resize(900, 600);
        Pump();
        return w;
    }

    // Queues one dialog run: the text goes into the first edit, then OK is pressed. Call it before
    // the command or click that opens the dialog.
    void answerInput(const QString &text) { seam.answerDialog({{FirstEditId, text}}, IdOk); }
    QString file(const QString &name) const { return dir.filePath(name); }
    int row(const TAppWin &w, const char *code) const
    {
        for (int p = 0; p < w.model.n; ++p)
            if (w.model.names[std::size_t(w.model.order[std::size_t(p)])].startsWith(QLatin1String(code) + QLatin1Char(' ')))
                return p;
        return -1;
    }

    // What the window shows, painted through its layers.
    static QImage Paint(TBasWin &w)
    {
        // The image has the size of the client area, so a pixel column from the view mapping is
        // the same column in the picture.
        QImage image(w.clientWidth, w.clientHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        w.RedrawNow(painter);
        return image;
    }
    // Pixels near a colour (smoothed text has few of the exact one) between columns x0 and x1.
    static int CountColour(const QImage &image, const QColor &colour, int x0 = 0, int x1 = -1)
    {
        // Both end columns are included, and a negative x1 means up to the last one. The columns
        // are not clipped to the image.
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = x0; x <= (x1 < 0 ? image.width() - 1 : x1); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The sum of the three channel differences, from 0 to 765. Against (255, 0, 0) a
                // pixel (230, 40, 20) gives 25 + 40 + 20 = 85 and counts, while (225, 40, 20)
                // gives 90 and does not.
                const int distance = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                     std::abs(c.blue() - colour.blue());
                count += distance < 90 ? 1 : 0;
            }
        return count;
    }

    QTemporaryDir dir;
    QByteArray keptConfig;
    // Outlives the windows, which are locals of the test bodies, so a box shown while a window
    // closes is still answered here.
    test::ScriptedInteraction seam;
    test::TestPrintService printService;
};

TEST_F(AppWindowTest, StartsWithTheLatestCensusAndItsMenus)
{
    auto w = makeWindow();
    EXPECT_EQ(w->kindId, 1331);
    EXPECT_EQ(w->model.n, 50);
    EXPECT_EQ(w->currentPath(), QStringLiteral("usa2010.hor"));
    EXPECT_FALSE(w->isNamed());
    EXPECT_FALSE(w->isModified());
    EXPECT_TRUE(w->windowTitle().contains(U("[Гамильтон]"))) << w->windowTitle().toStdString();
    // A value this far beyond the bound is shown as a word instead of digits.
    EXPECT_EQ(w->gridCellText(2 * BigValue, ColDivisor), U("бесконечн."));
    // Census submenu inside "Новый" of "Файл", with 2010 last.
    QMenu *file = w->menuBar()->actions()[0]->menu();
    QMenu *fresh = nullptr;
    for (QAction *a : file->actions())
        if (a->menu() && a->text() == U("&Новый"))
            fresh = a->menu();
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->actions().size(), 2);
    // Compares the action itself, not its text: the last line of the submenu and the command are
    // one and the same QAction.
    EXPECT_EQ(fresh->actions()[0]->menu()->actions().back(), w->action(AppCmd::LatestCensus));
    // One line for each census from 1790 to 2010, ten years apart: (2010 - 1790) / 10 + 1 = 23.
    EXPECT_EQ(fresh->actions()[0]->menu()->actions().size(), 23);
    // FireCommand refreshes the states itself; a test that reads isEnabled directly has to do it
    // first.
    w->refreshCommandStates();
    EXPECT_FALSE(w->action(AppCmd::PicTeX)->isEnabled());
    EXPECT_FALSE(w->action(AppCmd::DivisorDialog)->isEnabled());
    for (int help = Cmd::FirstHelp; help <= Cmd::FirstHelp + 3; ++help) {
        test::FireCommand(*w, help);
        EXPECT_FALSE(w->helpWindow()->text().isEmpty()) << help;
    }
    EXPECT_TRUE(seam.failureTexts().empty());
}

TEST_F(AppWindowTest, TheLauncherOpensApportionmentWindowsForItsCommandAndHorFiles)
{
    const QString path = file(QStringLiteral("usa1790.hor"));
    {
        // This block only makes the file. Its window is gone before the launcher part starts, so
        // the second part really reads from disk.
        auto w = makeWindow();
        test::FireCommand(*w, AppCmd::FirstCensus);
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::Save));   // unnamed: Save asks for the name
        EXPECT_EQ(seam.saveDialogs, 1);
    }
    // The slot table is shared by the whole process. It is emptied so that the frame numbers its
    // windows from 0, and emptied again at the end for the tests that follow.
    WindowSlotTable().fill(SlotFree);
    // The frame can open this topic only once its factory is registered; the matching call at the
    // end takes it out again.
    RegisterApportionmentTopic();
    {
        TKestFrame frame;
        EXPECT_TRUE(frame.executeCommand(TopicKindOf(TopicKind::Apportionment).command));
        auto *fresh = dynamic_cast<TAppWin *>(frame.window(0));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->model.n, 50);
        // The extension alone selects the window kind. The 15 states checked below show that the
        // file was loaded and not the default census with its 50.
        frame.OpenFileByExtension(path);
        auto *opened = dynamic_cast<TAppWin *>(frame.window(1));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->model.n, 15);
        EXPECT_TRUE(opened->isNamed());
        EXPECT_TRUE(seam.failureTexts().empty());
        for (TAppWin *w : {fresh, opened}) {
            // With nothing left to save, closing needs no scripted answer.
            w->setModified(false);
            w->close();
        }
        // No event loop is running here, so deferred deletes are delivered by name, while the
        // frame still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    UnregisterTopicFactory(TopicKind::Apportionment);
    WindowSlotTable().fill(SlotFree);
}

TEST_F(AppWindowTest, CensusLoadNamesTheDocumentAndKeepsSettings)
{
    auto w = makeWindow();
    // The method is chosen before the load to show that a census replaces the states and seats but
    // leaves the method as it was.
    test::FireCommand(*w, AppCmd::FirstMethod + Jefferson);
    ASSERT_TRUE(test::FireCommand(*w, AppCmd::FirstCensus));
    EXPECT_EQ(w->model.n, 15);
    EXPECT_EQ(w->model.house(), 105);
    EXPECT_EQ(w->currentPath(), QStringLiteral("usa1790.hor"));
    EXPECT_FALSE(w->isNamed());
    EXPECT_FALSE(w->isModified());
    EXPECT_EQ(w->model.method, Jefferson);
    ASSERT_TRUE(test::FireCommand(*w, AppCmd::FirstSpecial + 2));
    EXPECT_EQ(w->currentPath(), QStringLiteral("usa1984b.hor"));
    EXPECT_EQ(w->model.n, 50);

    // Records go only when the state count changes.
    answerInput(QStringLiteral("a"));
    test::FireCommand(*w, AppCmd::Record);
    // Both this census and the document before it have 50 states, so the record still has a seat
    // number for every state and stays.
    test::FireCommand(*w, AppCmd::LatestCensus);
    EXPECT_EQ(w->distributions.size(), 1u);
    // The census commands follow each other in steps of ten years: 1790 + 16 * 10 = 1950. Going
    // from 50 states to 48 drops the record.
    test::FireCommand(*w, AppCmd::FirstCensus + 16);   // 1950, 48 states
    EXPECT_TRUE(w->distributions.empty());
}

TEST_F(AppWindowTest, CellEditing)
{
    auto w = makeWindow();
    // Small enough that the grid has to scroll both ways; the two assertions after ScrollTo make
    // sure it did, or the clicks below would not test scrolling.
    w->resize(300, 250);
    Pump();
    w->grid()->ScrollTo(10, 3);
    ASSERT_GT(w->grid()->layout().firstColumn, 0);
    ASSERT_EQ(w->grid()->layout().firstRow, 10);
    const TTableGrid *grid = w->grid();

    // Header of the name column, a name, both while scrolled.
    answerInput(QStringLiteral("земля"));
    // The points lie a pixel or two inside the wanted cell and are built from the grid's own
    // measures, so they hold for any font size.
    QTest::mouseClick(w->grid(), Qt::LeftButton, {}, QPoint(grid->measures().margin + 1, grid->HeaderTop() + 1));
    EXPECT_EQ(w->model.captions[NameCaption], U("земля"));
    // Turns a row into a state: row 10 is the first one visible, and order gives the state shown
    // there. The index is read before the edit and stays with the state even if the new name were
    // to move its row.
    const int state = w->model.order[10];
    answerInput(QStringLiteral("Новый штат"));
    QTest::mouseClick(w->grid(), Qt::LeftButton, {}, QPoint(grid->measures().margin + 1, grid->layout().y0 + 1));
    EXPECT_EQ(w->model.names[std::size_t(state)], U("Новый штат"));
    // A value cell other than the population and a totals cell other than H take nothing.
    const int before = int(seam.dialogTemplates.size());
    // The seam records a dialog before it looks for an answer, so an unchanged number of templates
    // proves that neither click opened one.
    QTest::mouseClick(w->grid(), Qt::LeftButton, {}, QPoint(grid->layout().x0 + 2, grid->layout().y0 + 2));
    QTest::mouseClick(w->grid(), Qt::LeftButton, {}, QPoint(grid->layout().x0 + 2, grid->TotalsTop() + 2));
    EXPECT_EQ(int(seam.dialogTemplates.size()), before);

    // H in the totals row.
    w->grid()->ScrollTo(0, ColStandardQuota);
    answerInput(QStringLiteral("436.4"));
    QTest::mouseClick(w->grid(), Qt::LeftButton, {}, QPoint(grid->layout().x0 + 2, grid->TotalsTop() + 2));
    // Seats are whole, so 436.4 becomes 436, and the seats are handed out again to match at once.
    EXPECT_EQ(w->model.house(), 436);
    EXPECT_EQ(w->model.handedOut(), 436);
    EXPECT_TRUE(w->isModified());

    // Populations: refusals leave the value.
    const long double kept = w->model.population(w->model.order[0]);
    answerInput(QStringLiteral("0.5"));
    w->CellClick(0, ColPopulation, false);
    answerInput(QStringLiteral("3e9"));
    w->CellClick(0, ColPopulation, false);
    answerInput(QStringLiteral("1e5000"));
    w->CellClick(0, ColPopulation, false);
    // The texts come in the order typed: 0.5 is refused as not positive, 3e9 as out of range, and
    // 1e5000, beyond the range of an 80-bit long double, as not readable.
    EXPECT_EQ(seam.failureTexts(), (std::vector<QString>{U("положительная величина?"), U("за пределами"), U("не понятно")}));
    EXPECT_EQ(w->model.population(w->model.order[0]), kept);
    answerInput(QStringLiteral("1234.6"));
    w->CellClick(0, ColPopulation, false);
    // Unlike H, a population keeps its fraction. The totals row must agree with a sum made afresh
    // from the model.
    EXPECT_EQ(w->model.population(w->model.order[0]), 1234.6L);
    EXPECT_EQ(w->model.table[app::TotalsRow][ColPopulation], TotalPopulation(w->model));
}

TEST_F(AppWindowTest, RightClickWalksDownThePopulationColumn)
{
    auto w = makeWindow();
    test::FireCommand(*w, AppCmd::FirstCensus);   // 15 states, ordered by name
    // One answer for each of the 15 states. The single right click below opens the dialogs one
    // after another, and each takes the next number; a dialog too many would show up in
    // seam.unanswered.
    for (int k = 0; k < 15; ++k)
        answerInput(QString::number(1000 + k));
    QTest::mouseClick(w->grid(), Qt::RightButton, {}, w->grid()->CellCorner(0, ColPopulation) + QPoint(3, 3));
    Pump();
    // The walk has switched itself off after the last row.
    EXPECT_FALSE(w->autoFeed());
    // The order is by name, so changed populations do not move the rows and row k holds the k-th
    // answer.
    for (int row = 0; row < 15; ++row)
        EXPECT_EQ(w->gridValue(row, ColPopulation), 1000 + row) << row;
    EXPECT_EQ(seam.unanswered, 0);
    // The numbers added to 1000 run from 0 to 14 and sum to 105, so the total is 15000 + 105 =
    // 15105.
    EXPECT_EQ(w->model.table[app::TotalsRow][ColPopulation], 15 * 1000 + 105);

    // New decimal places reach the quota columns.
    w->numberFormat.decimals = 1;
    // Carries the new number format into the model's columns. The percentage column keeps its own
    // two places, as the last check shows.
    w->ResetFieldWidth();
    EXPECT_EQ(w->model.decimals[ColStandardQuota], 1);
    EXPECT_EQ(w->model.decimals[ColCritical], 1);
    EXPECT_EQ(w->model.decimals[ColPopulationPercent], 2);
}

TEST_F(AppWindowTest, StateCountDeletionAndOrder)
{
    auto w = makeWindow();
    // Raises the count from 50 to 52. The two added states are named after their position, start
    // with 5000 people, and change the total, so the divisor must be the new standard one.
    answerInput(QStringLiteral("52"));
    test::FireCommand(*w, AppCmd::StateCount);
    ASSERT_EQ(w->model.n, 52);
    EXPECT_EQ(w->model.names[50], U(" название 51"));
    EXPECT_EQ(w->model.names[51], U(" название 52"));
    EXPECT_EQ(w->model.population(51), 5000);
    EXPECT_EQ(w->model.d, StandardDivisor(w->model));
    // Above the largest count allowed; the Outputs test goes up to 99.
    answerInput(QStringLiteral("100"));
    test::FireCommand(*w, AppCmd::StateCount);
    EXPECT_EQ(seam.failureTexts().back(), U("за пределами"));

    seam.answerBox(IdNo);   // the question before the edited document goes
    test::FireCommand(*w, AppCmd::LatestCensus);
    EXPECT_EQ(seam.boxes.back().kind, BoxKind::YesNoCancel);
    // Edits 211 and 212 take the first and last row to delete, both included: rows 3 to 5 are
    // three states, so 50 - 3 = 47 remain. The house size is not touched.
    seam.answerDialog({{211, QStringLiteral("3")}, {212, QStringLiteral("5")}}, IdOk);
    test::FireCommand(*w, AppCmd::DeleteRows);
    EXPECT_EQ(w->model.n, 47);
    EXPECT_EQ(w->model.house(), 435);
    // Rows 1 to 47 would be the whole table, and at least one state has to stay, so the request is
    // refused.
    seam.answerDialog({{211, QStringLiteral("1")}, {212, QStringLiteral("47")}}, IdOk);
    test::FireCommand(*w, AppCmd::DeleteRows);
    EXPECT_EQ(seam.failureTexts().back(), U("требуется по крайней мере один"));

    // A copy, since the command rewrites the model's own order. With 47 states the new first row
    // must be the former row 46, counted from 0.
    const auto ascending = w->model.order;
    test::FireCommand(*w, AppCmd::Ascending);
    for (int k = 0; k < w->model.n; ++k)
        EXPECT_EQ(w->model.order[std::size_t(k)], ascending[std::size_t(w->model.n - 1 - k)]);
}

// Follows the divisor d through its three faces: the model, the slider and edit of the dialog, and
// the window title. A change made in one has to reach the others.
TEST_F(AppWindowTest, MethodsAndTheDivisorDialog)
{
    auto w = makeWindow();
    test::FireCommand(*w, AppCmd::FirstMethod + Webster);
    ASSERT_NE(w->divisorDialog(), nullptr);
    EXPECT_TRUE(w->divisorDialog()->isVisible());
    EXPECT_FALSE(w->isModified());   // showing and syncing the slider changes nothing
    EXPECT_TRUE(w->windowTitle().contains(U("Вебстер; "))) << w->windowTitle().toStdString();
    test::FireCommand(*w, AppCmd::Priority);
    EXPECT_TRUE(w->listWindow()->isVisible());
    EXPECT_EQ(w->listWindow()->windowTitle(), U("Вебстер приоритет"));

    // Hamilton's method works without a divisor, so the dialog and the priority list are hidden.
    // Going back to a divisor method shows the same dialog again without a further command.
    test::FireCommand(*w, AppCmd::FirstMethod + Hamilton);
    EXPECT_FALSE(w->divisorDialog()->isVisible());
    EXPECT_FALSE(w->listWindow()->isVisible());
    test::FireCommand(*w, AppCmd::FirstMethod + Webster);
    EXPECT_TRUE(w->divisorDialog()->isVisible());

    // The slider walks d from low to high in 100 steps, the table following.
    TDivDlg *dlg = w->divisorDialog();
    // The bounds are kept as values because the checks further down move them.
    const long double low = w->model.low;
    const long double high = w->model.high;
    dlg->bar()->setValue(0);
    EXPECT_EQ(w->model.d, low);
    EXPECT_TRUE(w->isModified());
    dlg->bar()->setValue(100);
    EXPECT_NEAR(double(w->model.d), double(high), 1e-6);
    // Goes both ways: the slider sets d, and SliderPosition must find the same step again from d.
    // The title carries its warning exactly when the divisor does not hand out the right number of
    // seats.
    for (int p = 0; p <= 100; p += 25) {
        dlg->bar()->setValue(p);
        EXPECT_EQ(SliderPosition(w->model), p);
        EXPECT_EQ(w->windowTitle().contains(U("неправильный делитель")), !IsCorrectDivisor(w->model));
    }

    // OK above high extends it; bad texts are refused.
    dlg->edit()->setText(FormatFixed(high * 2, 4, 2));
    // A typed divisor above the range is accepted and pulls high up to itself, which puts the
    // slider at its end, 100.
    dlg->Apply();
    EXPECT_EQ(w->model.high, w->model.d);
    EXPECT_EQ(dlg->bar()->value(), 100);
    dlg->edit()->setText(QStringLiteral("0.5"));
    dlg->Apply();
    dlg->edit()->setText(QStringLiteral("inf"));
    dlg->Apply();
    // 0.5 is a number but too small, while "inf" is not taken as a number at all; the two give
    // different messages.
    EXPECT_EQ(seam.failureTexts(), (std::vector<QString>{U("за пределами"), U("не понятно")}));
    // 804 above high does nothing; inside, it becomes low and d.
    const long double d = w->model.d;
    dlg->edit()->setText(FormatFixed(w->model.high * 2, 4, 2));
    // The left bound may not pass high, so the call leaves d where it was.
    dlg->CmLeftBound();
    EXPECT_EQ(w->model.d, d);
    dlg->edit()->setText(QStringLiteral("600000"));
    // 600000 lies inside the range, so it becomes both the lower bound and the divisor, and the
    // slider drops to 0. The right bound below is the mirror case and ends at 100.
    dlg->CmLeftBound();
    EXPECT_EQ(w->model.low, 600000);
    EXPECT_EQ(w->model.d, 600000);
    EXPECT_EQ(dlg->bar()->value(), 0);
    dlg->edit()->setText(QStringLiteral("800000"));
    dlg->CmRightBound();
    EXPECT_EQ(w->model.high, 800000);
    EXPECT_EQ(dlg->bar()->value(), 100);

    // After a census load the slider stands for the new d: the next arrow click moves one step.
    w->setModified(false);
    test::FireCommand(*w, AppCmd::FirstCensus);
    EXPECT_EQ(dlg->bar()->value(), SliderPosition(w->model));
    EXPECT_FALSE(w->isModified());
    const long double fresh = w->model.d;
    const int position = dlg->bar()->value();
    // Acts like a click on the slider's arrow, going through the control and not through setValue.
    dlg->bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(w->model.d, DivisorAtPosition(w->model, position + 1));
    // The fresh d lies a little above the slider's whole step, so the move to the next one is
    // shorter than a step. With a range of 100 to 200 and d = 150.4 the slider stands at 50, the
    // next step is 151, and d moves by 0.6 instead of 1.
    EXPECT_LT(w->model.d - fresh, (w->model.high - w->model.low) / 100);
}

// The plot belongs to the apportionment window and shows its model. The checks run in sequence on
// one plot, each starting from the divisor and view the previous ones left.
TEST_F(AppWindowTest, DivisorPlotFollowsTheModel)
{
    auto w = makeWindow();
    w->refreshCommandStates();
    // Hamilton's method is still selected here and has no divisor to plot.
    EXPECT_FALSE(w->action(AppCmd::Observation)->isEnabled());
    test::FireCommand(*w, AppCmd::FirstMethod + HuntingtonHill);
    w->refreshCommandStates();
    ASSERT_TRUE(w->action(AppCmd::Observation)->isEnabled());
    ASSERT_TRUE(test::FireCommand(*w, AppCmd::Observation));
    TDivWin *plot = w->divisorPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_EQ(plot->kindId, 1332);
    EXPECT_EQ(plot->settingsPath().section(QLatin1Char('/'), -1), QStringLiteral("ksapp.ini"));
    EXPECT_FALSE(w->isModified());
    plot->resize(700, 500);
    Pump();
    Paint(*plot);

    // A fresh view: 2/3 to 7/6 of the standard divisor, the rows from y = 1.2 down as far as they fit.
    const long double D = StandardDivisor(w->model);
    const TRealBox &box = plot->view.worldWindow;
    // The view is half a standard divisor wide. With D = 600000 it runs from 400000 to 700000, so
    // D itself stands two thirds of the way across.
    EXPECT_NEAR(double(box.a), double(D * 2 / 3), 1e-6);
    EXPECT_NEAR(double(box.b), double(D * 7 / 6), 1e-6);
    EXPECT_NEAR(double(box.d), 1.2, 1e-12);
    // The lower edge depends on the height of the client: 500 pixels with rows of 20 give 1 - 25 =
    // -24.
    EXPECT_NEAR(double(box.c), 1.0 - double(plot->clientHeight) / plot->rowHeight(), 1e-9);
    // The title carries d and the seats handed out; the slider's moves reach it.
    EXPECT_EQ(plot->windowTitle(), U("делитель") + DivisorTitleSuffix(w->model, 1, plot->numberFormat.width));
    // Moved in the dialog, not in the plot, so the new title shows that the change travels through
    // the model.
    w->divisorDialog()->bar()->setValue(0);
    EXPECT_TRUE(plot->windowTitle().endsWith(U("представители = ") + QString::number(RoundToInt(w->model.handedOut()))));
    EXPECT_TRUE(plot->windowTitle().contains(FormatFixed(w->model.d, plot->numberFormat.width, 1)));

    // The divisor line (dotted, colour item 10) and the seat numbers (item 9) beside it; item 12 draws
    // nothing, so its own colour shows nowhere else.
    const int column = plot->view.WorldXToPixel(w->model.d);
    // Seat numbers and the spare item get palette colours of their own, so that their pixels can
    // be told from the rest of the picture.
    plot->colorItems[DivSeatsItem].index = 2;
    plot->colorItems[DivSpareItem].index = 3;
    plot->ColorChanged(DivSeatsItem);
    QImage picture = Paint(*plot);
    const QColor divisorColour = plot->PaletteColor(plot->colorItems[DivDivisorItem].index);
    // The line is dotted and fills only part of its column, so more than a quarter of the height
    // is enough.
    EXPECT_GT(CountColour(picture, divisorColour, column, column), plot->clientHeight / 4);
    // The numbers are looked for in the 40 columns to the right of the line, leaving out the line
    // itself.
    EXPECT_GT(CountColour(picture, plot->PaletteColor(2), column + 1, column + 40), 0);
    EXPECT_EQ(CountColour(picture, plot->PaletteColor(3)), 0);
    // A divisor left of the view: neither the line nor the numbers.
    w->divisorDialog()->edit()->setText(FormatFixed(D / 2, 12, 2));
    w->divisorDialog()->Apply();
    picture = Paint(*plot);
    EXPECT_EQ(CountColour(picture, divisorColour), 0);
    EXPECT_EQ(CountColour(picture, plot->PaletteColor(2)), 0);
    w->divisorDialog()->bar()->setValue(50);

    // Zooming stretches the divisor axis only; the last view comes back.
    const TRealBox before = plot->view.worldWindow;
    ASSERT_TRUE(test::FireCommand(*plot, Cmd::ZoomIn));
    const TRealBox &zoomed = plot->view.worldWindow;
    // One zoom step divides the width by 1.1: a view 330000 wide becomes 300000 wide. The centre
    // stays, and so do the vertical bounds, which keeps the rows in place.
    EXPECT_NEAR(double(zoomed.b - zoomed.a), double((before.b - before.a) / 1.1L), 1e-6);
    EXPECT_NEAR(double(plot->view.viewCentre.x), double((before.a + before.b) / 2), 1e-6);
    EXPECT_EQ(plot->view.worldWindow.c, before.c);
    EXPECT_EQ(plot->view.worldWindow.d, before.d);
    ASSERT_TRUE(test::FireCommand(*plot, Cmd::PreviousView));
    EXPECT_EQ(plot->view.worldWindow.a, before.a);

    // The read-out shows the divisor under the mouse while the left button is held.
    QTest::mousePress(plot->plotClient(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(plot->readOut().text, FormatFixed(plot->view.PixelToWorldX(200), 3, 1).trimmed());
    // With the read-out showing, one paint must draw the foreground layer once, not more.
    const int passes = plot->foregroundPasses;
    Paint(*plot);
    EXPECT_EQ(plot->foregroundPasses, passes + 1);
    QTest::mouseRelease(plot->plotClient(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_TRUE(plot->readOut().text.isEmpty());

    // The metafile copy and export carry the names and the seat numbers.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(test::FireCommand(*plot, Cmd::CopyToClipboard));
    const QByteArray emf = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/x-emf"));
    const TEmfCheck check = CheckEmf(emf);
    ASSERT_TRUE(check.ok) << check.error.toStdString();
    EXPECT_TRUE(check.description.startsWith(QStringLiteral("kesapp")));
    const auto utf16 = [](const QString &text) {
        // Metafile text is stored as UTF-16, so the search uses the raw bytes of the string, two
        // for each unit.
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    const int first = w->model.order[0];
    // (The writer puts the Latin code and the Russian name into runs of their own.)
    EXPECT_TRUE(emf.contains(utf16(w->model.names[std::size_t(first)].trimmed().section(QLatin1Char(' '), -1))));
    EXPECT_TRUE(emf.contains(utf16(QString::number(SeatsAtDivisor(w->model, first)))));
    const QString path = file(QStringLiteral("plot.emf"));
    seam.answerSave(path);
    ASSERT_TRUE(test::FireCommand(*plot, Cmd::ExportEMF));
    EXPECT_TRUE(CheckEmf(test::ReadAll(path)).ok);
    EXPECT_EQ(seam.boxes.back().text.contains(LoadString(40)), true);

    // One printed page.
    const QString pdf = file(QStringLiteral("plot.pdf"));
    // The lambda runs later, when the print command asks for a device, so it holds the path by
    // value.
    printService.makeDevice = [pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return std::make_unique<TPrinterDevice>(std::move(printer));
    };
    test::FireCommand(*plot, Cmd::Print);
    // The last character class keeps out the page tree, whose type is /Pages; what remains is one
    // match for each page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(test::ReadAll(pdf)).count(page), 1);

    // Another census moves the marks: the view follows the new standard divisor.
    w->setModified(false);
    test::FireCommand(*w, AppCmd::FirstCensus);
    EXPECT_NEAR(double(plot->view.worldWindow.a), double(StandardDivisor(w->model) * 2 / 3), 1e-6);
    EXPECT_TRUE(plot->windowTitle().contains(FormatFixed(w->model.d, plot->numberFormat.width, 1)));

    // The close box and a non-divisor method hide it; it comes back as it was.
    plot->close();
    EXPECT_TRUE(plot->isHidden());
    EXPECT_FALSE(plot->isDestroyed());
    test::FireCommand(*w, AppCmd::Observation);
    EXPECT_TRUE(plot->isVisible());
    test::FireCommand(*w, AppCmd::FirstMethod + Hamilton);
    EXPECT_TRUE(plot->isHidden());
    // A divisor method brings back the dialog by itself, but the plot waits for its own command.
    test::FireCommand(*w, AppCmd::FirstMethod + Webster);
    EXPECT_TRUE(w->divisorDialog()->isVisible());
    EXPECT_TRUE(plot->isHidden());
    test::FireCommand(*w, AppCmd::Observation);
    EXPECT_EQ(w->divisorPlot(), plot);
    EXPECT_TRUE(seam.failureTexts().empty());
    // Destroying the owner takes the plot with it, so the local pointer must not be used from here
    // on.
    w->Destroy();
    EXPECT_EQ(w->divisorPlot(), nullptr);
}

TEST_F(AppWindowTest, TotalsRowInTheCaptionColour)
{
    auto w = makeWindow();
    // Captions and values get two different colours, so the pixels tell which item a piece of text
    // was drawn with.
    w->colorItems[ItemCaption].index = 2;
    w->colorItems[ItemValues].index = 3;
    QImage image(w->grid()->size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        w->grid()->DrawTable(painter, image.size(), false);
    }
    const int top = w->grid()->TotalsTop();
    // Cuts out the one row of totals. It must hold the caption colour and none of the value
    // colour.
    const QImage totals = image.copy(0, top, image.width(), w->grid()->measures().rowHeight);
    EXPECT_GT(CountColour(totals, w->PaletteColor(2)), 0);
    EXPECT_EQ(CountColour(totals, w->PaletteColor(3)), 0);
    // The counter-check: the value colour does appear above the totals, so the zero before it
    // means something.
    EXPECT_GT(CountColour(image.copy(0, 0, image.width(), top), w->PaletteColor(3)), 0);
}

TEST_F(AppWindowTest, FilesRoundTripAndFailures)
{
    const QString path = file(QStringLiteral("usa.hor"));
    {
        auto w = makeWindow();
        test::FireCommand(*w, AppCmd::FirstMethod + HuntingtonHill);
        test::FireCommand(*w, AppCmd::OrderDivisor);
        // The command toggles, so the order saved is descending.
        test::FireCommand(*w, AppCmd::Ascending);
        // Set by hand to a divisor that does not hand out the right number of seats. The file must
        // bring it back as it is, with the warning in the title, and not replace it by the
        // standard one.
        w->model.d = 700000;
        w->Recompute();
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
        EXPECT_TRUE(w->isNamed());
    }
    auto w = makeWindow(path);
    EXPECT_EQ(w->model.method, HuntingtonHill);
    EXPECT_EQ(w->model.orderColumn, ColDivisor);
    EXPECT_FALSE(w->model.ascending);
    EXPECT_EQ(w->model.d, 700000);
    EXPECT_TRUE(w->windowTitle().contains(U("неправильный делитель")));

    // Foreign data: the 2010 census, unnamed.
    QByteArray bytes = test::ReadAll(path);
    const int check = CommonBlockSize + 28;
    // Changing this single byte, 28 past the common block, is enough for the file to be refused.
    bytes[check] = 98;
    const QString foreign = file(QStringLiteral("foreign.hor"));
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    seam.answerOpen(foreign);
    test::FireCommand(*w, Cmd::Open);
    EXPECT_EQ(seam.failureTexts().back(), U("несовместимые данные"));
    // After the refusal the window falls back to the default census, without a file name and with
    // the standard divisor.
    EXPECT_EQ(w->currentPath(), QStringLiteral("usa2010.hor"));
    EXPECT_FALSE(w->isNamed());
    EXPECT_EQ(w->model.n, 50);
    EXPECT_EQ(w->model.d, StandardDivisor(w->model));

    // A newer version: 11, the named document comes back.
    test::FireCommand(*w, AppCmd::FirstCensus);
    seam.answerOpen(path);
    test::FireCommand(*w, Cmd::Open);
    ASSERT_TRUE(w->isNamed());
    // Read again from disk, because the array still holds the byte changed for the foreign file.
    bytes = test::ReadAll(path);
    bytes[4] = 7;
    const QString newer = file(QStringLiteral("newer.hor"));
    {
        QFile f(newer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    seam.answerOpen(newer);
    test::FireCommand(*w, Cmd::Open);
    EXPECT_EQ(seam.failureTexts().back(), U("нельзя открыть файл"));
    // Here the earlier document returns with its name and divisor, unlike the foreign file above,
    // which led to the default census.
    EXPECT_EQ(w->currentPath(), path);
    EXPECT_EQ(w->model.d, 700000);
}

TEST_F(AppWindowTest, Outputs)
{
    auto w = makeWindow();
    test::FireCommand(*w, AppCmd::Text);
    ASSERT_TRUE(w->textWindow()->isVisible());
    EXPECT_EQ(w->textWindow()->text(), AppTableText(w->model));
    EXPECT_EQ(w->textWindow()->windowTitle(), U("распределение"));

    const QString tex = file(QStringLiteral("t.tex"));
    seam.answerSave(tex);
    test::FireCommand(*w, AppCmd::ExportTeX);
    // The file is written in code page 1251, so the comparison is made on encoded bytes.
    EXPECT_EQ(test::ReadAll(tex), EncodeCp1251(AppTableTeX(w->model)));
    // The folder does not exist, so the file cannot be created and the failure is reported.
    seam.answerSave(file(QStringLiteral("missing/folder/t.tex")));
    test::FireCommand(*w, AppCmd::ExportTeX);
    EXPECT_EQ(seam.failureTexts().back(), U("нельзя сохранить файл"));

    // Two records compared.
    test::FireCommand(*w, AppCmd::FirstMethod + HuntingtonHill);
    // A script in place of plain texts: it checks the number in the caption and the name offered,
    // then accepts them.
    seam.answerDialog([](TDlg &d) {
        EXPECT_EQ(d.windowTitle(), U("распределение #1"));
        EXPECT_EQ(d.controlText(FirstEditId), U("Хилл"));
        d.press(IdOk);
    });
    test::FireCommand(*w, AppCmd::Record);
    test::FireCommand(*w, AppCmd::FirstMethod + Webster);
    // No texts, just OK: the offered name is taken as it stands.
    seam.answerDialog({}, IdOk);
    test::FireCommand(*w, AppCmd::Record);
    ASSERT_EQ(w->distributions.size(), 2u);
    EXPECT_EQ(w->distributions[1].name, U(" Веб"));
    test::FireCommand(*w, AppCmd::Compare);
    EXPECT_EQ(w->textWindow()->windowTitle(), U("сравнение распределений"));
    EXPECT_TRUE(w->textWindow()->text().contains(U("всего")));

    // The electoral college: 51 blocks, 538 votes, quota 270; 99 states do not fit.
    test::FireCommand(*w, AppCmd::FirstMethod + HuntingtonHill);
    // A divisor that hands out 435 seats. Each of the 50 states adds two votes for its senators
    // and the capital district has three: 435 + 100 + 3 = 538, in 51 blocks. A majority is 538 / 2
    // + 1 = 270.
    w->model.d = 710000;
    w->Recompute();
    test::FireCommand(*w, AppCmd::Electoral);
    ASSERT_NE(w->powerWindow(), nullptr);
    EXPECT_TRUE(w->powerWindow()->isVisible());
    EXPECT_EQ(w->powerWindow()->model.blockCount, 51);
    EXPECT_EQ(w->powerWindow()->model.totalWeight(), 538);
    EXPECT_EQ(w->powerWindow()->model.quota, 270);
    // So many states are allowed in the table but are refused by the electoral command, and the
    // power window keeps its former 51 blocks.
    answerInput(QStringLiteral("99"));
    test::FireCommand(*w, AppCmd::StateCount);
    test::FireCommand(*w, AppCmd::Electoral);
    EXPECT_EQ(seam.failureTexts().back(), U("за пределами"));
    EXPECT_EQ(w->powerWindow()->model.blockCount, 51);
}

// Text of a PDF as Ghostscript extracts it, without any white space.
QString PdfText(const QString &pdf)
{
    QProcess gs;
    // The text goes to standard output, and -q keeps Ghostscript's own messages out of it.
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                     QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=txtwrite"),
                                     QStringLiteral("-sOutputFile=-"), pdf});
    // Waits without a time limit. A missing program or an error code gives an empty string, which
    // the caller asserts against.
    if (!gs.waitForFinished(-1) || gs.exitCode() != 0)
        return {};
    // The extractor sets spaces by the position of the glyphs, so they need not match the source;
    // without them a search depends on the characters alone.
    return QString::fromUtf8(gs.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

TEST_F(AppWindowTest, ThePrintedPageHoldsEveryCellTheWindowShows)
{
    auto w = makeWindow();
    ASSERT_TRUE(test::FireCommand(*w, AppCmd::FirstCensus));
    test::FireCommand(*w, AppCmd::FirstMethod);
    // Renders the grid once, which brings its layout up to date before it is read.
    w->grid()->grab();
    // A copy, because printing lays the grid out anew; the last check compares the window's layout
    // with it.
    const GridLayout shown = w->grid()->layout();
    ASSERT_GE(shown.visibleColumns, 3);
    ASSERT_EQ(shown.visibleRows, w->gridRows()) << "the census of 1790 fits the window";

    // Collects what the window shows, by the grid's own rules: captions cut to the field width,
    // totals and cells only for columns that show them, and the state names once, with the first
    // column.
    std::vector<QString> texts{w->gridNameCaption()};
    for (int k = 0; k < shown.visibleColumns; ++k) {
        const int c = shown.firstColumn + k;
        texts.push_back(w->gridCaption(c).left(w->gridFieldWidth()));
        if (w->gridTotalShown(c))
            texts.push_back(w->gridCellText(w->gridTotal(c), c));
        for (int r = 0; r < shown.visibleRows; ++r) {
            if (k == 0)
                texts.push_back(w->gridName(shown.firstRow + r));
            if (w->gridColumnShown(c))
                texts.push_back(w->gridCellText(w->gridValue(shown.firstRow + r, c), c));
        }
    }

    const QString pdf = file(QStringLiteral("table.pdf"));
    printService.printToPdf(pdf);
    test::FireCommand(*w, Cmd::Print);
    const QString printed = PdfText(pdf);
    ASSERT_FALSE(printed.isEmpty());
    // Ghostscript reads back the Latin letters, digits and signs; Cyrillic ones come out as other letters.
    int checked = 0;
    for (const QString &text : texts) {
        // Matches runs of printable ASCII without the space. A state name gives its Latin code, a
        // number cell gives the number, and a purely Cyrillic caption gives nothing to check.
        static const QRegularExpression latinRun(QStringLiteral("[!-~]+"));
        for (const QRegularExpressionMatch &run : latinRun.globalMatch(text)) {
            ++checked;
            EXPECT_TRUE(printed.contains(run.captured())) << run.captured().toStdString();
        }
    }
    // Guards against a loop that found next to nothing: with 15 rows, more than 45 runs must have
    // been compared.
    EXPECT_GT(checked, 3 * shown.visibleRows);
    // The window's own layout is back after the page.
    EXPECT_EQ(w->grid()->layout().visibleColumns, shown.visibleColumns);
}

}  // namespace
}  // namespace kest
