// The voting-power window driven through its commands, the grid and the scripted seam: commands and their
// refusals, cell editing with auto-feed, outputs, printing, files and the coalition sheet.

#include "framework/binary_io.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/kest_frame.h"
#include "framework/windows/launcher_registry.h"
#include "framework/windows/plot_menus.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_factories.h"
#include "support/command_helpers.h"
#include "support/file_size_cap.h"
#include "support/scripted_interaction.h"
#include "topics/windows/ban_win.h"
#include "topics/windows/pwr_win.h"
#include "topics/windows/voting_topic.h"
#include "windows/topic_test_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "support/window_test_helpers.h"

namespace kest {
namespace {

class VotingWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // An unset variable reads as empty here and is put back as empty, which the XDG rules
        // treat the same as unset.
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // A fixed seed makes the random starting weights repeat from run to run.
        SeedRandom(4);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", keptConfig); }

    // Without a path the window starts as an untitled document with random blocks. With one, the
    // file is read while the window is created, so a test can check the model as soon as this
    // returns.
    std::unique_ptr<TBanWin> makeWindow(const QString &path = {})
    {
        auto w = std::make_unique<TBanWin>(path.isEmpty() ? QStringLiteral("Безымянный1.bnz") : path);
        w->versionWord = DocumentVersion;
        // Has to be set before Create, which is where the document named here is loaded.
        w->initialFileName = path;
        w->Create();
        w->resize(900, 600);
        Pump();
        return w;
    }

    // Sets weights and quota of blocks 0..n-1 as a user would end up with them.
    static void SetGame(TBanWin &w, const std::vector<long double> &weights, int64_t quota)
    {
        SetBlockCount(w.model, int(weights.size()));
        for (std::size_t b = 0; b < weights.size(); ++b)
            w.model.table[b][ColWeight] = weights[b];
        ComputeTotals(w.model);
        SortRows(w.model);
        w.model.quota = quota;
        w.NewLayout();
    }

    // The coalition sheet of blocks of weight 1, opened with its command.
    static TPwrWin *OpenSheet(TBanWin &w, int blocks, int64_t quota)
    {
        SetGame(w, std::vector<long double>(std::size_t(blocks), 1), quota);
        test::FireCommand(w, VotingCmd::Sheet);
        return w.sheet();
    }

    // Queues the text for the first edit field, confirmed with OK. The answer must be queued
    // before the command or click that opens the dialog, because the dialog is answered while that
    // call is still running.
    void answerInput(const QString &text) { seam.answerDialog({{FirstEditId, text}}, IdOk); }
    // Queues a refusal of the next dialog, as if the user had pressed Esc.
    void cancelDialog()
    {
        seam.answerDialog([](TDlg &d) { d.reject(); });
    }

    QString file(const QString &name) const { return dir.filePath(name); }

    // Holds the settings as well as the files a test saves; the folder is removed together with
    // the fixture.
    QTemporaryDir dir;
    QByteArray keptConfig;
    // Answers are used up in the order they were queued. The failure texts and dialog templates
    // pile up over the whole test, so checks look at the last entry, the full list or the growth.
    test::ScriptedInteraction seam;
    test::TestPrintService printService;
};

TEST_F(VotingWindowTest, StartsWithTenRandomBlocksAndTheVotingMenu)
{
    auto w = makeWindow();
    EXPECT_EQ(w->model.blockCount, 10);
    EXPECT_EQ(w->kindId, 887);
    EXPECT_EQ(w->gridName(0), U(" название01"));
    for (int id : {VotingCmd::Exact, VotingCmd::MonteCarlo, VotingCmd::Sheet, VotingCmd::Opposition, Cmd::Save,
                   VotingCmd::WeightRange, Cmd::FirstHelp + 3})
        EXPECT_NE(w->action(id), nullptr) << id;
    QStringList submenus;
    // The voting menu is the second one in the bar. Only lines that open a submenu are collected,
    // so plain commands can be added without touching this list.
    for (QAction *line : w->menuBar()->actions()[1]->menu()->actions())
        if (line->menu())
            submenus << line->text();
    EXPECT_EQ(submenus, (QStringList{U("&Упорядочить"), U("&Цвет")}));
    ASSERT_TRUE(test::FireCommand(*w, VotingCmd::SortByWeight));
    EXPECT_EQ(w->model.sortColumn, ColWeight);
    for (int help = Cmd::FirstHelp; help <= Cmd::FirstHelp + 3; ++help) {
        test::FireCommand(*w, help);
        EXPECT_TRUE(w->helpWindow()->isVisible()) << help;
        EXPECT_FALSE(w->helpWindow()->text().isEmpty()) << help;
    }
    EXPECT_TRUE(seam.failureTexts().empty());
}

TEST_F(VotingWindowTest, BlockCountRefusesOutOfRangeAndShowsKeptSlots)
{
    auto w = makeWindow();
    // A number too small, one too large and text that is no number give the same message, and the
    // count stays at 10.
    for (const char *typed : {"1", "100", "x"}) {
        answerInput(QString::fromLatin1(typed));
        test::FireCommand(*w, VotingCmd::BlockCount);
    }
    EXPECT_EQ(seam.failureTexts(), std::vector<QString>(3, U("за пределами")));
    EXPECT_EQ(w->model.blockCount, 10);

    // The slot after the ten blocks in use already holds a weight. Growing to 12 must uncover that
    // weight and not draw a new one.
    const long double weight11 = w->model.weight(10);
    // Pair members are block indices from 0. Index 9 still exists with 12 blocks, so growing keeps
    // the pair, while shrinking to 5 has to clear it.
    w->model.pair = {1, 9};
    answerInput(QStringLiteral("12"));
    test::FireCommand(*w, VotingCmd::BlockCount);
    ASSERT_EQ(w->model.blockCount, 12);
    EXPECT_EQ(w->gridName(10), U(" название11"));
    EXPECT_EQ(w->gridName(11), U(" название12"));
    EXPECT_EQ(w->model.weight(10), weight11);
    EXPECT_EQ(w->model.pair, (BlockPair{1, 9}));

    answerInput(QStringLiteral("5"));
    test::FireCommand(*w, VotingCmd::BlockCount);
    EXPECT_FALSE(w->model.pair.isSet());   // block 9 is gone
}

TEST_F(VotingWindowTest, QuotaFieldWidthAndRowRangeRefusals)
{
    auto w = makeWindow();
    // The weights add up to 18, so a quota of 18 is the largest accepted and 19 leaves the old
    // value in place.
    SetGame(*w, {3, 4, 5, 6}, 10);
    answerInput(QStringLiteral("18"));
    test::FireCommand(*w, VotingCmd::Quota);
    EXPECT_EQ(w->model.quota, 18);
    answerInput(QStringLiteral("19"));
    test::FireCommand(*w, VotingCmd::Quota);
    EXPECT_EQ(w->model.quota, 18);

    answerInput(QStringLiteral("5"));
    test::FireCommand(*w, VotingCmd::FieldWidth);
    EXPECT_EQ(w->model.fieldWidth, DefaultFieldWidth);

    // Fields 211 and 212 take the first and last row, counted from 1. Rows 1 to 4 would remove all
    // four blocks, which is refused with a message of its own.
    seam.answerDialog({{211, QStringLiteral("1")}, {212, QStringLiteral("4")}}, IdOk);
    test::FireCommand(*w, VotingCmd::DeleteRows);
    seam.answerDialog({{211, QStringLiteral("0")}, {212, QStringLiteral("2")}}, IdOk);
    test::FireCommand(*w, VotingCmd::DeleteRows);
    seam.answerDialog({{211, QStringLiteral("3")}, {212, QStringLiteral("2")}}, IdOk);
    test::FireCommand(*w, VotingCmd::DeleteRows);   // reversed: nothing happens
    EXPECT_EQ(w->model.blockCount, 4);
    // Four messages for five refused entries: quota 19, width 5, rows 1 to 4 and rows 0 to 2. The
    // reversed range 3 to 2 is dropped without a message.
    EXPECT_EQ(seam.failureTexts(), (std::vector<QString>{U("за пределами"), U("за пределами"),
                                                          U("требуется по крайней мере один"), U("за пределами")}));

    // Deleting three of the four rows is allowed because one block remains.
    seam.answerDialog({{211, QStringLiteral("1")}, {212, QStringLiteral("3")}}, IdOk);
    test::FireCommand(*w, VotingCmd::DeleteRows);
    EXPECT_EQ(w->model.blockCount, 1);
    w->refreshCommandStates();
    EXPECT_FALSE(w->action(VotingCmd::DeleteRows)->isEnabled());
}

TEST_F(VotingWindowTest, QuotaAboveTheRoundedTotalIsRefused)
{
    // The total rounds with exactly one half going down: 12.5 gives 12.
    struct Case {
        std::vector<long double> weights;
        const char *typed;
        // The quota starts at 7, so 7 here means that the typed value was refused. None of the
        // accepted values is 7, which lets the failure check below use the same number.
        int64_t quotaAfter;
    } const cases[] = {
        {{7.5, 5}, "13", 7},
        {{7.5, 5}, "12", 12},
        {{7.5, 5.01}, "13", 13},
        {{7.5, 5.01}, "14", 7},
        {{3, 4, 5, 6}, "18", 18},
        {{3, 4, 5, 6}, "0", 7},
    };
    for (const Case &c : cases) {
        auto w = makeWindow();
        SetGame(*w, c.weights, 7);
        // Failures add up over all cases in the shared seam, so each case compares with the number
        // before its own command.
        const size_t failures = seam.failureTexts().size();
        answerInput(QString::fromLatin1(c.typed));
        test::FireCommand(*w, VotingCmd::Quota);
        EXPECT_EQ(w->model.quota, c.quotaAfter) << c.typed;
        EXPECT_EQ(seam.failureTexts().size(), failures + (c.quotaAfter == 7 ? 1 : 0)) << c.typed;
    }
}

TEST_F(VotingWindowTest, WeightRangeAndEnablersOfTheSheet)
{
    auto w = makeWindow();
    // In this dialog the same two field ids hold the smallest and largest random weight. With 9
    // above 8 the range is refused and the old maximum of 50 stays.
    seam.answerDialog({{211, QStringLiteral("9")}, {212, QStringLiteral("8")}}, IdOk);
    test::FireCommand(*w, VotingCmd::WeightRange);
    EXPECT_EQ(w->model.randomMax, 50);
    seam.answerDialog({{211, QStringLiteral("9")}, {212, QStringLiteral("90")}}, IdOk);
    test::FireCommand(*w, VotingCmd::WeightRange);
    EXPECT_EQ(w->model.randomMin, 9);
    EXPECT_EQ(w->model.randomMax, 90);

    w->refreshCommandStates();
    EXPECT_TRUE(w->action(VotingCmd::Sheet)->isEnabled());
    // One block more than the ten the window starts with is enough to disable the sheet, whose
    // rows double with each block.
    SetGame(*w, std::vector<long double>(11, 2), 12);
    w->refreshCommandStates();
    EXPECT_FALSE(w->action(VotingCmd::Sheet)->isEnabled());
    SetGame(*w, std::vector<long double>(3, 2), 4);
    w->refreshCommandStates();
    // Three blocks are already too few for the delete command to be enabled, although one deletion
    // from four rows may leave a single block.
    EXPECT_FALSE(w->action(VotingCmd::DeleteRows)->isEnabled());
}

TEST_F(VotingWindowTest, ShapleyHidesTheSheetAndRenamesTheRatioColumn)
{
    auto w = makeWindow();
    SetGame(*w, {1, 1, 1}, 2);
    test::FireCommand(*w, VotingCmd::Sheet);
    ASSERT_TRUE(w->sheet()->isVisible());
    EXPECT_TRUE(w->sheet()->windowTitle().startsWith(U("ключев. [")));
    EXPECT_TRUE(w->model.resultsValid);   // the owner ran its exact count
    // A block is key when exactly one of the other two is in, which happens in 2 ways. Each is
    // counted with the block inside and with it outside, giving 4.
    EXPECT_EQ(w->model.count(0), 4u);

    // The sheet belongs to the Banzhaf index. Switching to Shapley hides it and disables its
    // command, and switching back makes it available again.
    test::FireCommand(*w, VotingCmd::Shapley);
    EXPECT_FALSE(w->sheet()->isVisible());
    EXPECT_TRUE(w->gridCaption(ColRatio).startsWith(QLatin1Char('S')));
    w->refreshCommandStates();
    EXPECT_FALSE(w->action(VotingCmd::Sheet)->isEnabled());
    test::FireCommand(*w, VotingCmd::Banzhaf);
    EXPECT_TRUE(w->gridCaption(ColRatio).startsWith(QLatin1Char('B')));

    // A changed quota or block count makes the open sheet out of date, so either command hides it.
    // The sheet is therefore opened again at the start of each round.
    for (const auto &[id, typed] : {std::pair{VotingCmd::Quota, "3"}, std::pair{VotingCmd::BlockCount, "4"}}) {
        test::FireCommand(*w, VotingCmd::Sheet);
        ASSERT_TRUE(w->sheet()->isVisible());
        answerInput(QString::fromLatin1(typed));
        test::FireCommand(*w, id);
        EXPECT_FALSE(w->sheet()->isVisible()) << id;
    }
}

TEST_F(VotingWindowTest, OppositionSetsAndClearsThePair)
{
    auto w = makeWindow();
    SetGame(*w, {1, 1, 1}, 2);
    // The cast relies on the opposition command opening a TFeudDlg; an answer queued for another
    // dialog would make it invalid.
    seam.answerDialog([](TDlg &d) {
        static_cast<TFeudDlg &>(d).choose(0, 2);
        d.press(IdOk);
    });
    test::FireCommand(*w, VotingCmd::Opposition);
    EXPECT_EQ(w->model.pair, (BlockPair{0, 2}));
    EXPECT_TRUE(w->gridName(0).endsWith(QLatin1Char('*')));
    EXPECT_FALSE(w->gridName(1).endsWith(QLatin1Char('*')));
    EXPECT_TRUE(w->gridName(2).endsWith(QLatin1Char('*')));

    // Cancel here removes an existing pair instead of keeping it, so it is the way to clear the
    // opposition.
    seam.answerDialog([](TDlg &d) { d.press(IdCancel); });
    test::FireCommand(*w, VotingCmd::Opposition);
    EXPECT_FALSE(w->model.pair.isSet());
}

TEST_F(VotingWindowTest, ComputationsFillTheColumnsAndRestoreTheCaption)
{
    auto w = makeWindow();
    // The total weight is 17. A block of weight 4 is key in 10 ways, one of weight 2 in 6 and the
    // block of weight 1 in none, so the ways add up to 3 * 10 + 2 * 6 = 42.
    SetGame(*w, {4, 4, 4, 2, 2, 1}, 12);
    w->UpdateCaption(false);
    const QString caption = w->windowTitle();
    // Result columns and their totals stay hidden until a computation has filled them. The ratio
    // column shows no total even afterwards.
    EXPECT_FALSE(w->gridColumnShown(ColKeys));
    EXPECT_FALSE(w->gridTotalShown(ColShare));
    test::FireCommand(*w, VotingCmd::Exact);
    EXPECT_TRUE(w->gridColumnShown(ColKeyPercent));
    EXPECT_TRUE(w->gridTotalShown(ColShare));
    EXPECT_FALSE(w->gridTotalShown(ColRatio));
    // The 10 ways are counted from both sides, with the block in and out.
    EXPECT_EQ(w->model.count(0), 20u);
    EXPECT_EQ(w->windowTitle(), caption);

    int asked = 0;
    // Stands in for the user's stop key: the run asks this function whether to stop and gets a yes
    // on question 100,001.
    w->stopOverride = [&asked] { return ++asked > 100000; };
    test::FireCommand(*w, VotingCmd::MonteCarlo);
    EXPECT_TRUE(w->model.resultsValid);
    // The exact share is 10 / 42 = 23.81 percent. Sampling only comes near it, so the check allows
    // one point either way.
    EXPECT_NEAR(double(w->model.table[0][ColShare]), 23.81, 1.0);
    EXPECT_EQ(w->windowTitle(), caption);

    // Set directly because the quota command would refuse 20 against a total of 17. The
    // computation has to check the quota again for itself.
    w->model.quota = 20;
    test::FireCommand(*w, VotingCmd::Exact);
    EXPECT_EQ(seam.failureTexts().back(), U("проверить квоту"));
}

TEST_F(VotingWindowTest, LongKeyCountsNeverRunIntoTheNextColumn)
{
    auto w = makeWindow();
    // A block is key when exactly 15 of the other 29 are in, which is 77,558,760 ways. Counted
    // from both sides that is 155,117,520 per block and 4,653,525,600 for all 30.
    SetGame(*w, std::vector<long double>(30, 1), 16);
    test::FireCommand(*w, VotingCmd::Exact);
    ASSERT_TRUE(w->model.resultsValid);
    // Nine digits in every key count, ten in their total: longer than the field.
    ASSERT_GT(w->gridCellText(w->gridTotal(ColKeys), ColKeys).size(), w->gridFieldWidth());
    const QFontMetrics metrics(w->gridFont());
    const auto expectRoom = [&](const char *drawn) {
        // Read at each call, since drawing the copy and painting the screen may each measure the
        // cells anew. A text must be strictly narrower than its cell, or it would touch the next
        // column.
        const int cell = w->grid()->measures().cellWidth;
        for (int c = 0; c < TableColumns; ++c) {
            if (w->gridTotalShown(c)) {
                const QString text = w->gridCellText(w->gridTotal(c), c);
                EXPECT_LT(metrics.horizontalAdvance(text), cell) << drawn << ": " << text.toStdString();
            }
            for (int r = 0; r < w->gridRows() && w->gridColumnShown(c); ++r) {
                const QString text = w->gridCellText(w->gridValue(r, c), c);
                EXPECT_LT(metrics.horizontalAdvance(text), cell) << drawn << ": " << text.toStdString();
            }
        }
    };
    // A bitmap copy before the window was painted again, then the window's own paint.
    QImage copy(w->grid()->size(), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the widget is grabbed and before the image goes
        // away.
        QPainter painter(&copy);
        ASSERT_TRUE(w->CopyBitmapTo(painter));
    }
    expectRoom("copy");
    // Grabbing makes the grid paint itself, so the cell widths now come from the window's own
    // drawing.
    w->grid()->grab();
    expectRoom("screen");
}

TEST_F(VotingWindowTest, QStopsASamplingRunWithoutWinners)
{
    auto w = makeWindow();
    // With quota 99 a block is key only if all 98 others are in, so random samples practically
    // never find one and the run has to be stopped by hand.
    SetGame(*w, std::vector<long double>(99, 1), 99);
    w->UpdateCaption(false);
    const QString caption = w->windowTitle();
    QStringList captions;
    QTimer watch;
    // The command does not return until the run ends. This timer and the key press below get their
    // turn only because the run handles events as it goes.
    QObject::connect(&watch, &QTimer::timeout, [&] { captions << w->windowTitle(); });
    watch.start(5);
    QTimer::singleShot(150, w.get(), [&] { QTest::keyClick(w.get(), Qt::Key_Q); });
    test::FireCommand(*w, VotingCmd::MonteCarlo);
    watch.stop();
    EXPECT_EQ(w->windowTitle(), caption);
    // A run stopped by the user still counts as a result, even with no key block found.
    EXPECT_TRUE(w->model.resultsValid);
    EXPECT_EQ(w->model.count(TotalsRow), 0u);
    for (int b = 0; b < 99; ++b) {
        // The total of key counts is 0, so the percentages have to be set to 0 and not come out of
        // a division by it.
        EXPECT_EQ(w->model.table[std::size_t(b)][ColKeyPercent], 0);
        EXPECT_EQ(w->model.table[std::size_t(b)][ColShare], 0);
    }
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.front(), U("0 сделано примеров; нажмите Q, чтобы выйти"));
}

TEST_F(VotingWindowTest, EditorRefusalsAndLimits)
{
    auto w = makeWindow();
    SetGame(*w, {10, 20, 30}, 31);
    // The last argument of CellClick marks a right click, which starts auto-feed. A refused value
    // has to end the feed as well, or the next cell's dialog would open.
    answerInput(QStringLiteral("0.5"));
    w->CellClick(0, ColWeight, true);
    EXPECT_FALSE(w->autoFeed());
    answerInput(QStringLiteral("3e9"));
    w->CellClick(0, ColWeight, false);
    EXPECT_EQ(seam.failureTexts(), (std::vector<QString>{U("положительная величина?"), U("за пределами")}));
    EXPECT_EQ(w->model.weight(0), 10);

    // An empty entry keeps the weight, yet the quota goes back to the simple majority of the
    // total: 60 / 2 + 1 = 31.
    w->model.quota = 50;
    answerInput(QString());
    w->CellClick(1, ColWeight, false);
    EXPECT_EQ(w->model.weight(1), 20);
    EXPECT_EQ(w->model.quota, 31);   // reset all the same

    // Column -1 stands for the names. A name of 60 characters is cut to 50 without a failure
    // message.
    answerInput(QString(60, QLatin1Char('n')));
    w->CellClick(0, -1, false);
    EXPECT_EQ(w->model.names[0], QString(50, QLatin1Char('n')));

    int inner = -1;
    seam.answerDialog([&](TDlg &d) {
        // A second edit asked for while the first dialog is open must be turned away with a return
        // value and no dialog. The starting value of -1 shows that the call really took place.
        inner = w->EditCell(1, -1);
        d.reject();
    });
    w->CellClick(0, -1, false);
    EXPECT_EQ(inner, 18);
    EXPECT_EQ(seam.dialogTemplates.front().left(4), QStringLiteral("EDIT"));
    // Each edit dialog is picked from a fixed set of templates whose names carry the width and
    // height, so a size outside these lists would name no template.
    static const QRegularExpression sizes(QStringLiteral("^EDIT(60|80|100|120)X(12|14|16|18|20|22)$"));
    for (const QString &name : seam.dialogTemplates)
        EXPECT_TRUE(sizes.match(name).hasMatch()) << name.toStdString();
}

TEST_F(VotingWindowTest, RightClickWalksDownTheWeightColumn)
{
    auto w = makeWindow();
    ASSERT_EQ(w->model.blockCount, 10);
    for (int k = 0; k < 10; ++k)
        answerInput(QString::number(100 + k));
    const TTableGrid *grid = w->grid();
    // A few pixels inside the cell's corner, so that the click does not land on a border.
    const QPoint weightCell = grid->CellCorner(0, ColWeight) + QPoint(3, 3);
    QTest::mouseClick(w->grid(), Qt::RightButton, {}, weightCell);
    // Checked before the events are handled: the click returns with the feed still under way, and
    // the rest of the walk happens in Pump.
    EXPECT_TRUE(w->windowTitle().contains(U("Esc отменяет автоподачу")));
    Pump();
    EXPECT_FALSE(w->autoFeed());
    for (int row = 0; row < 10; ++row)
        EXPECT_EQ(w->gridValue(row, ColWeight), 100 + row) << row;
    // Ten answers for ten rows: the walk ends after the last row and does not open another dialog.
    EXPECT_EQ(seam.unanswered, 0);
    EXPECT_FALSE(w->windowTitle().contains(U("Esc")));

    // Esc on the third row stops the walk.
    answerInput(QStringLiteral("7"));
    answerInput(QStringLiteral("8"));
    // The third dialog is cancelled, so row 2 keeps the 102 from the first walk, while the 7 and 8
    // already entered stay.
    cancelDialog();
    w->CellClick(0, ColWeight, true);
    Pump();
    EXPECT_FALSE(w->autoFeed());
    EXPECT_EQ(w->gridValue(1, ColWeight), 8);
    EXPECT_EQ(w->gridValue(2, ColWeight), 102);
    EXPECT_EQ(seam.unanswered, 0);

    // In the sort column a right click edits one cell, like a left click.
    w->model.sortColumn = ColWeight;
    // An edit in the sort column can move its row, so a walk down the rows would lose its place.
    // The other weights are 8 and 102 to 109, so 1 belongs on row 0 in ascending order.
    answerInput(QStringLiteral("1"));
    w->CellClick(0, ColWeight, true);
    Pump();
    EXPECT_EQ(w->gridValue(0, ColWeight), 1);
    EXPECT_EQ(seam.unanswered, 0);
}

TEST_F(VotingWindowTest, NamesStayEditableWhenScrolledSideways)
{
    auto w = makeWindow();
    // Narrow enough that the value columns do not all fit and the grid can scroll sideways.
    w->resize(260, 400);
    Pump();
    w->grid()->ScrollTo(0, 2);
    ASSERT_EQ(w->grid()->layout().firstColumn, 2);
    answerInput(QStringLiteral("Новое"));
    // Names are drawn from the left margin whatever the first value column is, while the values
    // start at x0.
    const QPoint name(w->grid()->measures().margin + 2, w->grid()->layout().y0 + 2);
    // Looked up before the click, because a new name may change the row order and put another
    // block on row 0.
    const int block = w->model.order[0];
    QTest::mouseClick(w->grid(), Qt::LeftButton, {}, name);
    EXPECT_EQ(w->model.names[std::size_t(block)], U("Новое"));
    // A value column that is not the weight takes no typing.
    QTest::mouseClick(w->grid(), Qt::LeftButton, {}, QPoint(w->grid()->layout().x0 + 2, w->grid()->layout().y0 + 2));
    // Still one dialog, the one for the name: the click on the value column opened none.
    EXPECT_EQ(seam.dialogTemplates.size(), 1u);
}

TEST_F(VotingWindowTest, TextTeXAndPrinting)
{
    auto w = makeWindow();
    SetGame(*w, {1, 1, 1}, 2);
    // Both characters have a meaning in TeX. Left as they are, the ampersand would start a new
    // table column and the backslash would turn the rest into an input command.
    w->model.names[1] = QStringLiteral("A&B \\input x");
    test::FireCommand(*w, VotingCmd::Text);
    ASSERT_TRUE(w->textWindow()->isVisible());
    EXPECT_EQ(w->textWindow()->windowTitle(), U("распределение"));
    EXPECT_EQ(w->textWindow()->text(), TableText(w->model, w->captions));

    const QString tex = file(QStringLiteral("table.tex"));
    seam.answerSave(tex);
    test::FireCommand(*w, VotingCmd::ExportTeX);
    const QByteArray bytes = test::ReadAll(tex);
    EXPECT_TRUE(bytes.contains("A\\&B \\hbox{$\\backslash$}input x"));
    EXPECT_EQ(seam.boxes.back().text, U("TeX файл сохранен"));

    // The folder does not exist, so the file cannot be created and the command has to report it.
    seam.answerSave(file(QStringLiteral("missing/folder/table.tex")));
    test::FireCommand(*w, VotingCmd::ExportTeX);
    EXPECT_EQ(seam.failureTexts().back(), U("нельзя сохранить файл"));

    const QString pdf = file(QStringLiteral("out.pdf"));
    // Replaces the printer by a PDF file. The path is captured by value since the function runs
    // later, when the print command asks for a device.
    printService.makeDevice = [pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return std::make_unique<TPrinterDevice>(std::move(printer));
    };
    test::FireCommand(*w, Cmd::Print);
    // The last character class keeps the page tree entry, /Pages, out of the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(test::ReadAll(pdf)).count(page), 1);
    EXPECT_FALSE(w->printing);
}

TEST_F(VotingWindowTest, FilesRoundTripAndRefuseDamage)
{
    const QString path = file(QStringLiteral("game.bnz"));
    {
        auto w = makeWindow();
        // Weights are stored as whole numbers with an exact half going down, so 7.5 comes back as
        // 7 and 7.6 as 8.
        SetGame(*w, {7.5L, 7.6L, 3, 9}, 14);
        w->model.sortColumn = ColWeight;
        w->model.ascending = false;
        w->model.kind = PowerIndexKind::Shapley;
        w->model.pair = {1, 3};
        w->sheetColours = {30, 1, 2, 3};
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
        ASSERT_EQ(w->currentPath(), path);
    }
    auto w = makeWindow(path);
    EXPECT_EQ(w->model.blockCount, 4);
    EXPECT_EQ(w->model.weight(0), 7);
    EXPECT_EQ(w->model.weight(1), 8);
    EXPECT_EQ(w->model.quota, 14);
    EXPECT_EQ(w->model.sortColumn, ColWeight);
    EXPECT_FALSE(w->model.ascending);
    EXPECT_EQ(w->model.kind, PowerIndexKind::Shapley);
    EXPECT_EQ(w->model.pair, (BlockPair{1, 3}));
    EXPECT_EQ(w->sheetColours, (SheetColours{30, 1, 2, 3}));
    // Results are not taken over from the file; they have to be computed again after loading.
    EXPECT_FALSE(w->model.resultsValid);

    const QByteArray good = test::ReadAll(path);
    struct Case {
        const char *what;
        qsizetype offset;   // byte after the common block, or -1: word 1 (version)
        int32_t value;
    };
    // The common block holds the document kind at byte 0 and the version at byte 4. The voting
    // data after it begins with the block count, and the pair starts 20 bytes further on.
    const qsizetype data = CommonBlockSize;
    const Case cases[] = {{"version 7", 4, 7}, {"another kind", 0, 1331}, {"150 blocks", data, 150},
                          {"pair (200,1)", data + 20, 200}};
    for (const Case &c : cases) {
        // Each case starts from the intact bytes and changes one 32-bit word, low byte first. For
        // example 1331 is 0x533 and becomes 33 05 00 00.
        QByteArray bytes = good;
        for (int k = 0; k < 4; ++k)
            bytes[c.offset + k] = char((uint32_t(c.value) >> (8 * k)) & 0xFF);
        const QString bad = file(QStringLiteral("bad.bnz"));
        test::WriteAll(bad, bytes);
        const VotingModel before = w->model;
        seam.answerOpen(bad);
        test::FireCommand(*w, Cmd::Open);
        EXPECT_EQ(seam.failureTexts().back(), U("нельзя открыть файл")) << c.what;
        // The blocks in use are as before (the slots beyond them are refilled when the good file is read again).
        ASSERT_EQ(w->model.blockCount, 4) << c.what;
        // A refused file must leave the open document as it was, so weights, names, quota and pair
        // are compared with the copy taken before the command.
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(w->model.table[std::size_t(b)], before.table[std::size_t(b)]) << c.what;
            EXPECT_EQ(w->model.names[std::size_t(b)], before.names[std::size_t(b)]) << c.what;
        }
        EXPECT_EQ(w->model.quota, before.quota);
        EXPECT_EQ(w->model.pair, before.pair);
    }
    {
        const QString cut = file(QStringLiteral("cut.bnz"));
        // With five bytes missing the last value read is incomplete, which has to be refused like
        // a bad value.
        test::WriteAll(cut, good.left(good.size() - 5));
        seam.answerOpen(cut);
        test::FireCommand(*w, Cmd::Open);
        EXPECT_EQ(seam.failureTexts().back(), U("нельзя открыть файл"));
    }
}

TEST_F(VotingWindowTest, ClashingColoursAndVersionFourFiles)
{
    const QString path = file(QStringLiteral("c.bnz"));
    {
        auto w = makeWindow();
        // Two items share colour 12, and the file is then marked as version 4 to see how such a
        // document is loaded.
        w->colorItems[7].index = 12;
        w->colorItems[8].index = 12;
        w->sheetColours = {30, 1, 2, 3};
        w->versionWord = 4;
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
    }
    QByteArray bytes = test::ReadAll(path);
    // Only the low byte of the word is changed, so the load sees version 4 whatever version the
    // save wrote.
    bytes[4] = 4;   // version word of the common block
    test::WriteAll(path, bytes);
    auto w = makeWindow(path);
    EXPECT_EQ(w->colorItems[0].index, 19);
    EXPECT_EQ(w->colorItems[7].index, 0);
    EXPECT_EQ(w->colorItems[8].index, 4);
    EXPECT_EQ(w->colorItems[9].index, 5);
    // Neither the clashing 12s nor the saved sheet colours survive. The last three sheet colours
    // match items 7, 8 and 9 of the window: 0, 4 and 5.
    EXPECT_EQ(w->sheetColours, (SheetColours{34, 0, 4, 5}));
}

TEST_F(VotingWindowTest, SheetCommandsAndText)
{
    auto w = makeWindow();
    TPwrWin *sheet = OpenSheet(*w, 9, 5);
    ASSERT_TRUE(sheet->isVisible());
    // One row for each subset of the 9 blocks: 2 to the 9th is 512. At this size the text and TeX
    // commands are disabled.
    EXPECT_EQ(sheet->sheet().rows(), 512);
    sheet->refreshCommandStates();
    EXPECT_FALSE(sheet->action(VotingCmd::Text)->isEnabled());
    EXPECT_FALSE(sheet->action(VotingCmd::ExportTeX)->isEnabled());

    SetGame(*w, {1, 1, 2.7L}, 2);
    test::FireCommand(*w, VotingCmd::Sheet);
    // The sheet drops the fraction of a weight, so 2.7 counts as 2 here, whereas a saved file
    // would round it to 3.
    EXPECT_EQ(sheet->sheet().weights[2], 2);
    test::FireCommand(*sheet, VotingCmd::Text);
    EXPECT_EQ(sheet->textWindow()->text(), SheetText(sheet->sheet()));
    EXPECT_EQ(sheet->textWindow()->windowTitle(), sheet->windowTitle());
    test::FireCommand(*sheet, Cmd::MoveDown);
    // Close only hides the sheet. The owner keeps the object, which is why the pointer can still
    // be asked afterwards.
    test::FireCommand(*sheet, Cmd::Close);
    EXPECT_FALSE(sheet->isVisible());
}

// The sheet of 1,024 coalitions scrolls with the wheel (a notch is the desktop's wheel-scroll lines, a
// sideways notch one block, parts of a notch add up) and with Page Down and Page Up, the vertical bar
// following; the last text of its bottom line ("/10", the blocks not all shown) ends clear of the bar.
TEST_F(VotingWindowTest, TheSheetScrollsWithTheWheelAndThePageKeysAndItsBottomLineShowsWhole)
{
    auto w = makeWindow();
    TPwrWin *sheet = OpenSheet(*w, 10, 6);
    ASSERT_TRUE(sheet->isVisible());
    Pump();
    ASSERT_EQ(sheet->sheet().rows(), 1024);
    QWidget *client = sheet->centralWidget();
    QScrollBar *vertical = nullptr;
    for (QScrollBar *bar : client->findChildren<QScrollBar *>())
        if (bar->orientation() == Qt::Vertical)
            vertical = bar;
    ASSERT_NE(vertical, nullptr);
    ASSERT_TRUE(vertical->isVisible());
    const int page = sheet->layout().visibleRows;
    ASSERT_LT(page, 1024);
    ASSERT_LT(sheet->layout().visibleColumns, 10);
    const auto firstRow = [sheet] { return sheet->layout().firstRow; };

    // Sends a wheel event straight to the sheet's client area. Angles are in eighths of a degree,
    // so 120 is one notch, and a negative value moves down or to the right.
    const auto turn = [client](int angle, int sideways = 0) {
        const QPointF at(client->width() / 2, client->height() / 2);
        QWheelEvent wheel(at, client->mapToGlobal(at), QPoint(), QPoint(sideways, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(client, &wheel);
    };
    const int lines = QApplication::wheelScrollLines();
    turn(-120);
    EXPECT_EQ(firstRow(), lines);
    EXPECT_EQ(vertical->value(), lines);
    // Half a notch moves nothing but is remembered; the second half completes it and scrolls by a
    // full step.
    turn(-60);
    EXPECT_EQ(firstRow(), lines);
    turn(-60);
    EXPECT_EQ(firstRow(), 2 * lines);
    // Three notches up from two notches down would pass the top, so the position stops at 0.
    turn(3 * 120);
    EXPECT_EQ(firstRow(), 0);
    // A sideways notch moves one block.
    turn(0, -120);
    EXPECT_EQ(sheet->layout().firstColumn, 1);
    EXPECT_EQ(firstRow(), 0);

    QTest::keyClick(sheet, Qt::Key_PageDown);
    EXPECT_EQ(firstRow(), page);
    QTest::keyClick(sheet, Qt::Key_PageDown);
    EXPECT_EQ(firstRow(), 2 * page);
    EXPECT_EQ(vertical->value(), 2 * page);
    QTest::keyClick(sheet, Qt::Key_PageUp);
    EXPECT_EQ(firstRow(), page);
    // More presses than there are pages, so the last ones run into the end. The sheet stops with
    // its final page full and not with one row at the top.
    for (int i = 0; i < 1024 / page + 1; ++i)
        QTest::keyClick(sheet, Qt::Key_PageDown);
    EXPECT_EQ(firstRow(), 1024 - page);

    // The bottom line's last text: ink left of the margin before the bar, none within it.
    sheet->ScrollTo(0, 0);
    Pump();
    const QImage shown = client->grab().toImage();
    const int margin = sheet->measures().margin;
    // Leaves out the horizontal scroll bar, so the lowest row scanned belongs to the bottom line.
    const int bottom = client->height() - sheet->measures().scrollBarThickness;
    const QColor back = sheet->backgroundColor();
    // Looks for a pixel that differs from the background between two x positions, within the
    // height of one row.
    const auto inked = [&](int left, int right) {
        for (int y = bottom - sheet->measures().rowHeight; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (shown.pixelColor(x, y) != back)
                    return true;
        return false;
    };
    const int barLeft = vertical->geometry().left();
    EXPECT_TRUE(inked(barLeft - margin - sheet->measures().reserveWidth, barLeft - margin));
    EXPECT_FALSE(inked(barLeft - margin, barLeft));
}

TEST_F(VotingWindowTest, ElectoralWindowKeepsNoSettingsAndHasItsOwnMenu)
{
    TPowWin w(nullptr, QStringLiteral("power"));
    w.Create(false);
    // A null action means that the command is absent from this window's menus, not merely
    // disabled.
    EXPECT_EQ(w.action(VotingCmd::WeightRange), nullptr);
    EXPECT_EQ(w.action(VotingCmd::Sheet), nullptr);
    EXPECT_NE(w.action(Cmd::Close), nullptr);
    EXPECT_EQ(w.action(VotingCmd::SortByName)->text(), U("&имя"));
    w.Destroy();
    // Destroying the window is the point at which settings would have been written.
    EXPECT_FALSE(QFile::exists(w.settingsPath()));
}

// A save past the file-size limit fails with 12 and leaves the old file byte for byte; the window keeps
// its document and can save it once there is room.
TEST_F(VotingWindowTest, ASavePastTheFileSizeLimitFailsAndKeepsTheOldFile)
{
    const QString path = file(QStringLiteral("limited.bnz"));
    auto w = makeWindow();
    SetGame(*w, {5, 6, 7}, 10);
    seam.answerSave(path);
    ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
    const QByteArray old = test::ReadAll(path);
    ASSERT_FALSE(old.isEmpty());

    std::vector<long double> weights;
    for (int i = 1; i <= 30; ++i)
        weights.push_back(i);
    SetGame(*w, weights, 200);
    w->setModified(true);
    {
        // The limit equals the size of the old file, so the larger document of 30 blocks cannot be
        // written in full. It is lifted at the end of this block, before files are read or saved
        // again.
        const test::FileSizeCap cap(rlim_t(old.size()));
        test::FireCommand(*w, Cmd::Save);
    }
    EXPECT_EQ(seam.failureTexts().back(), U("нельзя сохранить файл"));
    // This holds only if a save leaves the old file alone until the new content is complete.
    EXPECT_EQ(test::ReadAll(path), old);
    // The changed mark must survive a failed save, or the user could close the window and lose the
    // work.
    EXPECT_TRUE(w->isModified());
    EXPECT_EQ(w->model.blockCount, 30);

    test::FireCommand(*w, Cmd::Save);
    EXPECT_FALSE(w->isModified());
    EXPECT_GT(test::ReadAll(path).size(), old.size());
}

TEST_F(VotingWindowTest, TheLauncherOpensVotingWindowsForItsCommandAndBnzFiles)
{
    const QString path = file(QStringLiteral("saved.bnz"));
    {
        auto w = makeWindow();
        SetGame(*w, {5, 6, 7}, 10);
        seam.answerSave(path);
        ASSERT_TRUE(test::FireCommand(*w, Cmd::SaveAs));
    }
    // The slots are shared by the whole process. Clearing them first makes the new windows land in
    // slots 0 and 1, and clearing them at the end leaves nothing for later tests.
    WindowSlotTable().fill(SlotFree);
    RegisterVotingTopic();
    {
        TKestFrame frame;
        // The command comes from the topic's own entry, so the topic has to be registered before
        // the frame is used.
        EXPECT_TRUE(frame.executeCommand(TopicKindOf(TopicKind::VotingPower).command));
        auto *fresh = dynamic_cast<TBanWin *>(frame.window(0));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->model.blockCount, 10);
        frame.OpenFileByExtension(path);
        auto *opened = dynamic_cast<TBanWin *>(frame.window(1));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->model.blockCount, 3);
        EXPECT_EQ(opened->model.quota, 10);
        EXPECT_TRUE(seam.failureTexts().empty());
        for (TBanWin *w : {fresh, opened}) {
            // An unchanged document closes without asking to be saved, a question for which no
            // answer is queued.
            w->setModified(false);
            w->close();
        }
        // Closed windows are deleted through a posted event. It is delivered here, while the frame
        // still exists and the topic is still registered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    UnregisterTopicFactory(TopicKind::VotingPower);
    WindowSlotTable().fill(SlotFree);
}

}  // namespace
}  // namespace kest
