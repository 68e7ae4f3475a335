// The Excel Import wizard and the workbook commands of the network window: Open of a workbook,
// Save As to a workbook, "Matrix of distances".

#include "dialog_test_support.h"
#include "editor/excel_import_wizard.h"
#include "model/workbook_fixtures.h"
#include "network_window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include <random>

namespace zelt::test {
namespace {

using testing::FixtureCell;
using testing::FixtureSheet;

// A 3 x 3 sheet: 1 in (1, 2), 0 in (2, 3), "x" in (1, 3); sheets X and Y with the points' places.
std::vector<FixtureSheet> threePointBook()
{
    // Cells are row, column and value, counted from 1. A numeric 0 is an edge of weight 0, while
    // text is no edge, so the import gives edges 1-2 and 2-3. The halves in 200.5 and 70.5 test
    // the rounding of places.
    return {{QStringLiteral("Sheet1"), {{1, 2, 1.0}, {2, 3, 0.0}, {1, 3, QStringLiteral("x")}}},
            {QStringLiteral("X"), {{1, 1, 100.0}, {2, 1, 200.5}, {3, 1, 300.0}}},
            {QStringLiteral("Y"), {{1, 1, 50.0}, {2, 1, 60.0}, {3, 1, 70.5}}}};
}

// Adds workbook files and access to the wizard to the network window fixture. Tests either build a
// wizard directly on a network of their own, or go through the frame's OpenFile() with a
// DialogScript that presses the wizard's buttons.
class ExcelImportTest : public NetworkWindowTest {
protected:
    // Writes the workbook under the given name in the test's folder and returns its full path. A
    // failed write is reported here, but the test goes on.
    QString book(const QString &name, const std::vector<FixtureSheet> &sheets = threePointBook())
    {
        const QString file = path(name);
        EXPECT_TRUE(testing::WriteXlsxFixture(file, sheets));
        return file;
    }
    // The cast to a reference throws if some other dialog has opened, so a script cannot go on
    // with the wrong one.
    static TfmExcelImportVizardDLG &wizard(QDialog &dialog) { return dynamic_cast<TfmExcelImportVizardDLG &>(dialog); }
    static QString grid(const TfmExcelImportVizardDLG &w, int row, int column)
    {
        // A table has no item for a cell that was never filled; the null becomes an empty string,
        // so callers cannot tell such a cell from one with empty text.
        const QTableWidgetItem *item = w.XLGrid->item(row, column);
        return item ? item->text() : QString();
    }
};

// What the user sees of the wizard's progress. Back and Next are judged by being enabled, Finish
// by being visible.
struct ButtonState {
    int page;
    QString status;
    bool back;
    bool next;
    bool finish;
};

ButtonState stateOf(const TfmExcelImportVizardDLG &w)
{
    // isVisible() is false for the children of a hidden window, so the wizard must be shown before
    // Finish can be judged.
    return {w.page(), w.LblStatus->text(), w.BtnPred->isEnabled(), w.BtnNext->isEnabled(), w.BtnFinish->isVisible()};
}

void expectState(const TfmExcelImportVizardDLG &w, const ButtonState &want)
{
    const ButtonState got = stateOf(w);
    EXPECT_EQ(got.page, want.page);
    EXPECT_EQ(got.status, want.status);
    EXPECT_EQ(got.back, want.back) << want.page;
    EXPECT_EQ(got.next, want.next) << want.page;
    EXPECT_EQ(got.finish, want.finish) << want.page;
}

TEST_F(ExcelImportTest, PagesButtonsGridAndPreview)
{
    const QString file = book(QStringLiteral("three.xlsx"));
    GrafWithPtr g;
    // The wizard fills g by reference, so the network can be examined while the wizard is still
    // open.
    TfmExcelImportVizardDLG w(g, file);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Excel Import"));
    EXPECT_EQ(w.LblFileName->text(), file);
    expectState(w, {0, QStringLiteral("Start"), false, true, false});
    // The spin box cuts 500 down to 99, the largest number of points accepted.
    w.EditPointNumber->setValue(500);
    EXPECT_EQ(w.EditPointNumber->value(), 99);
    w.EditPointNumber->setValue(3);

    w.BtnNext->click();
    expectState(w, {1, QStringLiteral("View Data"), true, true, false});
    EXPECT_TRUE(messages.messages().empty());
    // Three points and a heading make four rows; row 0 and column 0 hold the point names, so cell
    // (1, 2) of the sheet is also (1, 2) of the grid.
    ASSERT_EQ(w.XLGrid->rowCount(), 4);
    EXPECT_EQ(grid(w, 0, 2), QStringLiteral("Point 2"));
    EXPECT_EQ(grid(w, 3, 0), QStringLiteral("Point 3"));
    EXPECT_EQ(grid(w, 1, 2), QStringLiteral("1"));
    EXPECT_EQ(grid(w, 2, 1), QStringLiteral("1")); // the mirror cell
    // A zero is shown as a value, unlike the "x" of the sheet, whose cell stays empty.
    EXPECT_EQ(grid(w, 2, 3), QStringLiteral("0"));
    EXPECT_EQ(grid(w, 1, 3), QString());

    // Back from page 1 clears the grid.
    w.BtnPred->click();
    expectState(w, {0, QStringLiteral("Start"), false, true, false});
    EXPECT_EQ(w.XLGrid->rowCount(), 0);

    // The first Next reads the book again after the grid was cleared, and the second builds the
    // network from it.
    w.BtnNext->click();
    w.BtnNext->click();
    expectState(w, {2, QStringLiteral("View Graph Layout"), true, false, true});
    ASSERT_EQ(g.count(), 3);
    EXPECT_EQ(g.visual.radius, 6);
    EXPECT_EQ(g.visual.showNumber, 0);
    EXPECT_EQ(g.visual.doubleBorder, 1);
    EXPECT_EQ(g.showFlags[kShowPointName], 1);
    EXPECT_EQ(QPoint(g.points[1].x, g.points[1].y), QPoint(285, 20)); // the 250 x 150 circle
    EXPECT_TRUE(EdgeExists(g, 1, 2));
    // The weight here is 0, so an edge's existence cannot be judged by a nonzero weight.
    EXPECT_TRUE(EdgeExists(g, 2, 3));
    EXPECT_FALSE(EdgeExists(g, 1, 3));
    EXPECT_FALSE(w.RBtnForceDirected->isVisible());
    EXPECT_FALSE(w.RBtnLevel->isEnabled());

    // The imported places, rounded halves to even; the button then disables itself.
    ASSERT_TRUE(w.SBtnGetXY->isEnabled());
    // Halves go to the even neighbour: 200.5 becomes 200 and 70.5 becomes 70, where rounding up
    // would give 201 and 71.
    w.SBtnGetXY->click();
    EXPECT_EQ(QPoint(g.points[2].x, g.points[2].y), QPoint(200, 60));
    EXPECT_EQ(QPoint(g.points[3].x, g.points[3].y), QPoint(300, 70));
    EXPECT_FALSE(w.SBtnGetXY->isEnabled());
    // Circular computes the circle anew, so point 1 returns to its first place after the imported
    // one.
    w.RBtnCircular->click();
    EXPECT_EQ(QPoint(g.points[1].x, g.points[1].y), QPoint(285, 20));

    // The hidden "Force directed": one pass inside the preview, fitted to it.
    w.RBtnForceDirectedClick();
    // The bounds include the preview's edges and apply to the points' centres, not to their
    // labels.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_GE(g.points[i].x, 0);
        EXPECT_LE(g.points[i].x, w.ViewGraphPBox->width());
        EXPECT_GE(g.points[i].y, 0);
        EXPECT_LE(g.points[i].y, w.ViewGraphPBox->height());
    }
    QImage picture(w.ViewGraphPBox->size(), QImage::Format_RGB32);
    // Rendering into an image runs the preview's painting without a screen. No pixel is compared;
    // the painting has to complete.
    w.ViewGraphPBox->render(&picture);

    w.BtnPred->click();
    // Back from the last page keeps the data page usable: Next is enabled again and Finish is
    // gone.
    expectState(w, {1, QStringLiteral("View Data"), true, true, false});
}

TEST_F(ExcelImportTest, NameRadios)
{
    GrafWithPtr g;
    // No workbook of this name is written; the test stays on page 0 and never presses Next.
    TfmExcelImportVizardDLG w(g, path(QStringLiteral("none.xlsx")));
    struct State {
        bool colEnabled, colChecked, rowEnabled, rowChecked;
    };
    // Reads both check boxes at once, so each step below compares the whole group and also catches
    // a change in the box that was not clicked.
    const auto state = [&] {
        return State{w.CBoxColNames->isEnabled(), w.CBoxColNames->isChecked(), w.CBoxRowNames->isEnabled(),
                     w.CBoxRowNames->isChecked()};
    };
    const auto expect = [&](State want, const char *what) {
        const State got = state();
        EXPECT_EQ(got.colEnabled, want.colEnabled) << what;
        EXPECT_EQ(got.colChecked, want.colChecked) << what;
        EXPECT_EQ(got.rowEnabled, want.rowEnabled) << what;
        EXPECT_EQ(got.rowChecked, want.rowChecked) << what;
    };
    expect({false, false, false, false}, "start");
    w.RBtnRowNames->click();
    // The box belonging to the chosen radio is ticked and locked, while the other becomes free to
    // add names from the other direction.
    expect({true, false, false, true}, "row");
    w.CBoxColNames->click();
    expect({true, true, false, true}, "row and a column too");
    // The radio decides where the names come from; the extra tick only adds the column and does
    // not change the source.
    EXPECT_EQ(w.options().names, ImportNames::FirstRow);
    EXPECT_TRUE(w.options().oneColumnForNames);
    w.RBtnColNames->click();
    // The roles swap and the row box starts unticked, so the earlier choice of both is not carried
    // over.
    expect({false, true, true, false}, "column");
    w.RBtnNoNames->click();
    expect({false, false, false, false}, "none");
    w.RBtnDir->click();
    // Undirected is the default, which is why the grid in the previous test had mirror cells.
    EXPECT_FALSE(w.options().undirected);
}

TEST_F(ExcelImportTest, AnUnreadableBookShowsTheMessageAndAnEmptyDataPage)
{
    const QString file = path(QStringLiteral("text.xls"));
    // The name ends in .xls but the content is plain text; the error speaks of an unknown format,
    // so the ending alone does not make a workbook.
    WriteFileBytes(file, QByteArrayLiteral("plain text"));
    GrafWithPtr g;
    TfmExcelImportVizardDLG w(g, file);
    w.BtnNext->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Не могу открыть файл \r\n") + file +
                                            QStringLiteral("\r\nСообщение об ошибке: неизвестный формат книги")});
    EXPECT_EQ(messages.messages().at(0).kind, MessageKind::Error);
    // A failed read still moves on to the data page, with nothing in the grid. A cancelled read,
    // tested next, stays on page 0.
    EXPECT_EQ(w.page(), 1);
    EXPECT_EQ(w.XLGrid->rowCount(), 0);
}

// A legacy book whose reader hangs: the wizard goes on processing events under the wait cursor with
// only Cancel left to the user, and Cancel ends the reader, what the reader started, and the wizard.
TEST_F(ExcelImportTest, CancelWhileALegacyBookIsReadEndsTheReaderAndTheWizard)
{
    const QString file = path(QStringLiteral("slow.xls"));
    // The length is given explicitly because the bytes are raw data; with 56 zeros after the first
    // 8, the file is 64 bytes long.
    WriteFileBytes(file, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(56, '\0'));
    const QString folder = path(QStringLiteral("processes"));
    WorkbookLimits limits;
    // A script that never finishes takes the place of the legacy reader. It and its child leave
    // their process numbers in the folder, where the test finds them.
    limits.legacyReader = testing::WriteHangingReader(path(QStringLiteral("hanging.sh")), folder);
    ASSERT_FALSE(limits.legacyReader.isEmpty());
    GrafWithPtr g;
    // The limits are passed to this wizard alone, so the hanging reader does not affect other
    // tests.
    TfmExcelImportVizardDLG w(g, file, nullptr, limits);
    w.show();

    // The two flags that must hold throughout start true and are and-ed at each tick, so one bad
    // moment leaves them false. They would also stay true without a tick, hence the check on ticks
    // after the run.
    struct Seen {
        int ticks = 0;
        bool waitCursor = true;
        bool onlyCancel = true;
        bool painted = false;
    } seen;
    // Painting the wizard while the book is read shows the window is alive.
    class PaintSpy : public QObject {
    public:
        // The spy keeps a reference to a field of seen, which is declared before it and so
        // outlives it.
        explicit PaintSpy(bool &painted) : painted_(painted) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Once set, the flag stays set whatever events follow. Returning false lets the button
            // handle the event as usual.
            painted_ = painted_ || event->type() == QEvent::Paint;
            return false;
        }

    private:
        bool &painted_;
    } spy(seen.painted);
    QTimer poll;
    poll.setInterval(10);
    // Naming the wizard as context ends the connection with it, so the lambda is not called on a
    // destroyed wizard.
    QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        // Ticks outside the reading are ignored, as the cursor and buttons are in their normal
        // state then.
        if (!w.reading())
            return;
        ++seen.ticks;
        const QCursor *cursor = QApplication::overrideCursor();
        seen.waitCursor = seen.waitCursor && cursor && cursor->shape() == Qt::WaitCursor;
        seen.onlyCancel = seen.onlyCancel && w.BtnCancel->isEnabled() && !w.BtnNext->isEnabled() &&
                          !w.BtnPred->isEnabled() && !w.Pages->isEnabled();
        // The spy is installed once the reading is under way, and update() asks for a new paint.
        // The paint it sees therefore comes from events handled during the read, not from the
        // first show().
        if (seen.ticks == 2) {
            w.BtnCancel->installEventFilter(&spy);
            w.BtnCancel->update();
        }
        // Cancel once the reader has started its child and the wizard has painted.
        if (seen.painted && testing::RecordedProcess(folder, QStringLiteral("child-")) != 0)
            w.BtnCancel->click();
    });
    poll.start();
    // The click returns when the reading is over. The timer can fire, and press Cancel, because
    // the wizard handles events inside this call; if it blocked, the test would hang here.
    w.BtnNext->click();
    poll.stop();

    EXPECT_GT(seen.ticks, 0);
    EXPECT_TRUE(seen.waitCursor);
    EXPECT_TRUE(seen.onlyCancel);
    EXPECT_TRUE(seen.painted);
    // Everything set up for the reading has to be undone on the cancelled path too, including the
    // wait cursor, which would otherwise stay for the whole application.
    EXPECT_FALSE(w.reading());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.page(), 0);
    // Cancelling is the user's wish and no failure, so no message appears.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    for (const QString &prefix : {QStringLiteral("reader-"), QStringLiteral("child-")}) {
        const pid_t pid = testing::RecordedProcess(folder, prefix);
        // RecordedProcess() gives 0 when nothing was recorded; the check keeps such a number from
        // reaching ProcessEnds().
        ASSERT_GT(pid, 1) << prefix.toStdString();
        EXPECT_TRUE(testing::ProcessEnds(pid)) << prefix.toStdString() << pid;
    }
}

// A legacy workbook that crashes the library, cut copies of it (all refused) and bit-flipped ones
// (refused with the same message, or read): the open network stays as it was.
TEST_F(ExcelImportTest, ADamagedLegacyBookLeavesTheOpenNetworksAsTheyWere)
{
    // A network with known weights is opened first, so that damage to it from a failed import can
    // be seen.
    TMDIChild *window = open(writeNet(QStringLiteral("m.net"), 3, {{1, 2, 2.5}, {2, 3, 1.0}}));
    ASSERT_NE(window, nullptr);
    const QByteArray crash = ReadFileBytes(QStringLiteral(TEST_DATA_DIR "/workbook-legacy-crash.xls"));
    ASSERT_FALSE(crash.isEmpty());
    struct Copy {
        QByteArray bytes;
        bool refused;
    };
    // The whole file, its first half and its first 4096 bytes must all be refused.
    std::vector<Copy> copies = {{crash, true}, {crash.left(crash.size() / 2), true}, {crash.left(4096), true}};
    // The fixed seed gives the same sequence of numbers in each run, so a failure can be repeated.
    std::mt19937 random(38);
    for (int k = 0; k < 6; ++k) {
        QByteArray flipped = crash;
        // Each round flips one bit of one byte; a copy thus differs from the original in three
        // bits at most.
        for (int n = 0; n < 3; ++n)
            flipped[qsizetype(random() % quint32(flipped.size()))] ^= char(1 << (random() % 8));
        // False means that both outcomes are allowed, since a flipped bit may fall where the
        // reader does not notice it.
        copies.push_back({flipped, false});
    }
    for (size_t k = 0; k < copies.size(); ++k) {
        SCOPED_TRACE(k);
        const QString file = path(QStringLiteral("crash.xls"));
        WriteFileBytes(file, copies[k].bytes);
        messages.clear();
        // Next attempts the read and shows the message if it fails; Cancel then closes the wizard
        // in either case, so no network is imported.
        DialogScript cancel([](QDialog &dialog) {
            auto &w = wizard(dialog);
            w.BtnNext->click();
            w.BtnCancel->click();
        });
        frame.OpenFile(file);
        EXPECT_EQ(cancel.runs, 1);
        const QStringList refused{QStringLiteral("Не могу открыть файл \r\n") + file +
                                  QStringLiteral("\r\nСообщение об ошибке: файл книги повреждён")};
        // A flipped copy may be read without a message, but if there is one it must be this one
        // and the only one.
        if (copies[k].refused || !messages.texts().isEmpty()) {
            EXPECT_EQ(messages.texts(), refused);
        }
        // The one window left is the network opened at the start; the cancelled wizard has added
        // none.
        ASSERT_EQ(frame.childWindows().size(), 1);
        const GrafWithPtr &g = window->currentNetwork();
        EXPECT_EQ(g.count(), 3);
        EXPECT_EQ(CountEdges(g), 2);
        EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, g), 2.5);
        EXPECT_FALSE(window->isModified());
    }
}

TEST_F(ExcelImportTest, OpenImportsCancelLeavesNoWindowAndSaveNeverWritesTheBook)
{
    const QString file = book(QStringLiteral("three.xlsx"));
    const QByteArray bytes = ReadFileBytes(file);

    DialogScript cancel([](QDialog &dialog) {
        auto &w = wizard(dialog);
        w.BtnNext->click();
        // The second Next has already built the network, so Cancel is tested at the point where
        // there is something to throw away.
        w.BtnNext->click();
        w.BtnCancel->click();
    });
    frame.OpenFile(file);
    EXPECT_EQ(cancel.runs, 1);
    EXPECT_TRUE(frame.childWindows().isEmpty());

    DialogScript finish([](QDialog &dialog) {
        auto &w = wizard(dialog);
        w.RBtnDir->click();
        w.BtnNext->click();
        w.BtnNext->click();
        w.BtnFinish->click();
    });
    TMDIChild *window = open(file);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("three.xlsx"));
    // The title carries the workbook's name, yet the window counts as untitled. This is what sends
    // Save to the Save As dialog and keeps it from writing over the book.
    EXPECT_TRUE(window->isUntitled());
    EXPECT_EQ(window->currentNetwork().count(), 3);
    EXPECT_TRUE(window->currentNetwork().isDirected());

    // Edit, Ctrl+S: Save As is asked (and cancelled); the workbook is untouched.
    AddPoint(window->currentNetwork(), 40, 40, GlobalOptions());
    window->setModified(true);
    // The counter is compared with its earlier value, so dialogs from previous steps do not
    // matter.
    const int dialogs = saveDialogs;
    window->action(MenuItem::Save)->trigger();
    EXPECT_EQ(saveDialogs, dialogs + 1);
    EXPECT_EQ(ReadFileBytes(file), bytes);
    // A cancelled Save As is reported as not saved, which the closing below depends on to keep the
    // window.
    EXPECT_FALSE(window->SaveNetToFile());
    EXPECT_EQ(ReadFileBytes(file), bytes);

    // Close -> Yes -> Save As cancelled keeps the window.
    messages.answerNext(kAnswerYes);
    // The guarded pointer turns null if the window is deleted. Events are pumped before it is
    // checked, so that a deletion put off to the event loop would show.
    QPointer<TMDIChild> guard(window);
    EXPECT_FALSE(closeWindow(window));
    PumpEvents();
    EXPECT_FALSE(guard.isNull());
    EXPECT_EQ(ReadFileBytes(file), bytes);
    // With the change mark removed, closing the window later has nothing to ask.
    guard->setModified(false);
}

TEST_F(ExcelImportTest, SaveAsWritesTheAdjacencyMatrixAsXlsx)
{
    TMDIChild *window = open(writeNet(QStringLiteral("m.net"), 2, {{1, 2, 2.5}}));
    ASSERT_NE(window, nullptr);
    window->setModified(true);
    // The queued name is what the Save As dialog will answer; its .xls ending is to be replaced by
    // .xlsx.
    saveNames.push_back(path(QStringLiteral("m.xls")));
    window->SaveNetAs();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("m.xls"))));
    const QStringList dump = testing::OpenpyxlDump(path(QStringLiteral("m.xlsx")));
    // The dump reads sheet!row,column=type:value. Headings take the first row and column, so the
    // edge from point 1 to point 2 is in row 2, column 3.
    EXPECT_TRUE(dump.contains(QStringLiteral("Adjacency matrix!2,3=float:2.5"))) << dump.join(u'|').toStdString();
    // Saving to a workbook is an export: the window keeps its own file, title and unsaved state.
    EXPECT_EQ(window->fileName(), path(QStringLiteral("m.net")));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("m.net"));
    EXPECT_TRUE(window->isModified());

    // Over an existing m.xlsx the question comes first; No writes nothing.
    const QByteArray before = ReadFileBytes(path(QStringLiteral("m.xlsx")));
    // The added point would change the matrix, so equal bytes afterwards prove that nothing was
    // written, not just that the same was written again.
    AddPoint(window->currentNetwork(), 300, 300, GlobalOptions());
    messages.answerNext(kAnswerNo);
    saveNames.push_back(path(QStringLiteral("m.xls")));
    window->SaveNetAs();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Хотите перезаписать файл \r\n") + path(QStringLiteral("m.xlsx")) +
                                            QStringLiteral("?")});
    EXPECT_EQ(ReadFileBytes(path(QStringLiteral("m.xlsx"))), before);

    // The typed extension is replaced whatever its case.
    messages.clear();
    saveNames.push_back(path(QStringLiteral("net1.XLS")));
    window->SaveNetAs();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    // The pattern would also list a net1.XLS, so this shows that the new ending replaced the typed
    // one and no second file was left.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("net1*")}, QDir::Files), QStringList{QStringLiteral("net1.xlsx")});
    EXPECT_TRUE(testing::OpenpyxlDump(path(QStringLiteral("net1.xlsx"))).contains(QStringLiteral("Adjacency matrix!2,3=float:2.5")));
    for (const char *typed : {"a.xls", "a.Xls", "a.XLS", "a.xLs"})
        EXPECT_EQ(WorkbookTargetName(QString::fromLatin1(typed)), QStringLiteral("a.xlsx")) << typed;
    // A name already ending in .xlsx keeps its spelling, capitals included. The bare name "xls"
    // has no dot, hence no ending to replace.
    EXPECT_EQ(WorkbookTargetName(QStringLiteral("a.XLSX")), QStringLiteral("a.XLSX"));
    EXPECT_EQ(WorkbookTargetName(QStringLiteral("xls")), QStringLiteral("xls"));
}

TEST_F(ExcelImportTest, FailedWorkbookSavesShowTheMessageAndKeepTheFolderClean)
{
    TMDIChild *window = open(writeNet(QStringLiteral("m.net"), 2, {{1, 2}}));
    ASSERT_NE(window, nullptr);
    // A folder in the place of the target file makes the write fail, as does the missing parent
    // folder of the other target.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.xlsx")));
    for (const QString &target : {path(QStringLiteral("no/such/folder.xlsx")), path(QStringLiteral("taken.xlsx"))}) {
        messages.clear();
        saveNames.push_back(target);
        window->SaveNetAs();
        ASSERT_EQ(messages.messages().size(), 1u) << target.toStdString();
        EXPECT_EQ(messages.messages()[0].kind, MessageKind::Error);
        // Only the beginning is compared, because the reason that follows depends on where the
        // save failed.
        EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("Не могу сохранить файл \r\n") + target +
                                                   QStringLiteral("\r\nСообщение об ошибке: ")))
            << messages.texts()[0].toStdString();
    }
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("taken.xlsx"))).isDir());
    // Hidden files are listed too, so a temporary file left by a failed save would be found. The
    // folder taken.xlsx is not a file and does not appear.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("m.net")});
}

TEST_F(ExcelImportTest, MatrixOfDistances)
{
    int asked = 0;
    QString chosen;
    // Takes the place of the file dialog, counts the questions and answers with the current value
    // of chosen; an empty name stands for a cancelled dialog.
    WindowSeams().chooseExcelFile = [&](QWidget *) {
        ++asked;
        return chosen;
    };
    TMDIChild *single = open(writeNet(QStringLiteral("one.net"), 1, {}));
    ASSERT_NE(single, nullptr);
    single->action(MenuItem::DistanceMatrix)->trigger();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Тривиальная сеть.")});
    // The single point is refused before a file name is asked for.
    EXPECT_EQ(asked, 0);

    messages.clear();
    TMDIChild *window = open(writeNet(QStringLiteral("d.net"), 3, {{1, 2, 4.0}}));
    ASSERT_NE(window, nullptr);
    window->action(MenuItem::DistanceMatrix)->trigger(); // cancelled
    EXPECT_EQ(asked, 1);
    // The chosen name ends in .xls, and the matrix is read back below from dist.xlsx, so the
    // ending is replaced as in Save As.
    chosen = path(QStringLiteral("dist.xls"));
    window->action(MenuItem::DistanceMatrix)->trigger();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
    const QStringList dump = testing::OpenpyxlDump(path(QStringLiteral("dist.xlsx")));
    // Row 2 is point 1. Column 3 is point 2 at distance 4, and column 4 is point 3, which no edge
    // reaches, so the cell holds the text NA and not a number.
    EXPECT_TRUE(dump.contains(QStringLiteral("Матрица расстояний!2,3=int:4"))) << dump.join(u'|').toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("Матрица расстояний!2,4=str:NA")));
}

} // namespace
} // namespace zelt::test
