// The result window as procedures and users see it: the sink protocol and its buttons, Stop through
// the pump, closing (busy refusal, the question, Yes then a cancelled save), Save As, Add to Report,
// printing a long text onto several pages and the edit items.

#include "text_window_fixture.h"

#include "editor/network_window.h"
#include "editor/program_settings.h"
#include "model/cp1251.h"
#include "model/network_ops.h"
#include "procedures/procedure_run.h"
#include "procedures/report_file.h"
#include "procedures/stub_search.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

#include <functional>
#include <stdexcept>
#include <memory>

namespace zelt::test {
namespace {

// Builds a network with points at 60, 120, 180 and so on along the first coordinate and 60 on the
// second. Points 1 and 2 are joined when both exist, so a one-point network has no edge. The name
// "net" turns up in captions, in the save question and in the report header, so the expected texts
// below depend on it.
std::unique_ptr<GrafWithPtr> NamedNetwork(int points)
{
    auto g = std::make_unique<GrafWithPtr>();
    InitGraph(*g);
    g->header.name = QStringLiteral("net");
    for (int i = 1; i <= points; ++i)
        AddPoint(*g, 60 * i, 60, GlobalOptions());
    if (points >= 2)
        AddEdge(*g, 1, 2, GlobalOptions());
    return g;
}

// A short procedure writing a title, the header, `body` lines and the footer.
void ShortStub(GrafWithPtr &g, const QString &fileName, const QStringList &body)
{
    ResultRun run(g, fileName, ResultWindowFactory(), RunKind::Short);
    // A failed ASSERT leaves only this helper, not the test that called it. The caller then goes
    // on and fails at its own check for the window.
    ASSERT_TRUE(run.ok());
    run.execute([&](ResultWriter &out) {
        // BeginOutput supplies the empty first line and the four-space indent of the title, so the
        // stub passes the bare title. Lines in `body` get no indent and must bring their own.
        out.BeginOutput(QStringLiteral("Заглушка"));
        out.AddNetHeader(g);
        out.AddLines(body);
        out.AddFooter();
    });
}

// A stoppable search of `steps` steps that pumps before each and ends at Stop; -1 when refused.
int StoppableStub(GrafWithPtr &g, int steps, const std::function<void(int)> &onStep)
{
    return StubSearch(g, ResultWindowFactory(), steps, onStep);
}

// isHidden() tells whether the button itself was hidden. isVisible() would also be false whenever
// a window above it is not on screen, which says nothing about the button's state.
bool shown(const QWidget *button) { return !button->isHidden(); }

using ResultWindowTest = TextWindowTest;

TEST_F(ResultWindowTest, AShortRunWritesIntoAWindowOfTheDocumentArea)
{
    auto g = NamedNetwork(3);
    ShortStub(*g, path(QStringLiteral("road.net")), {QStringLiteral("    строка")});

    TResultForm *window = lastChild<TResultForm>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(frame.mdiArea()->subWindowList().size(), 1);
    QStringList expected{QString(), QStringLiteral("    Заглушка")};
    // The header and footer are rebuilt here from ResultNow(), so the comparison holds only while
    // that gives the same text as it did during the run.
    expected << NetHeaderLines(*g, QStringLiteral("net"), ResultNow()) << QStringLiteral("    строка")
             << FooterLines(ResultNow());
    EXPECT_EQ(window->lines(), expected);
    EXPECT_EQ(window->lines().constFirst(), QString()); // the leading empty line is kept
    // Lines written by a run do not count as an edit once it has finished. This is what lets an
    // untouched result close without a question.
    EXPECT_FALSE(window->isModified());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("net Результаты"));
    EXPECT_FALSE(shown(window->stopButton()));
    EXPECT_TRUE(shown(window->appendButton()));
    EXPECT_TRUE(shown(window->closeButton()));
    EXPECT_EQ(window->memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(window->action(TextItem::Save), nullptr);
    EXPECT_TRUE(messages.messages().empty());
    // Its File and Edit menus take the frame's File place; Window and Help stay.
    EXPECT_EQ(MenuTitles(frame.menuBar()), (QStringList{QStringLiteral("File"), QStringLiteral("Edit"),
                                                        QStringLiteral("Window"), QStringLiteral("Help")}));

    // A second run clears nothing of the first window: it gets its own.
    ShortStub(*g, path(QStringLiteral("road.net")), {});
    // Each run asks the factory for a window of its own, so earlier results stay open and
    // unchanged beside the new one.
    EXPECT_EQ(frame.mdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(window->lines(), expected);
}

TEST_F(ResultWindowTest, AStopClickDeliveredThroughThePumpEndsAStoppableRun)
{
    auto g = NamedNetwork(2);
    QPointer<TResultForm> window;
    bool stopShownWhileRunning = false;
    bool appendHiddenWhileRunning = false;
    const int done = StoppableStub(*g, 10, [&](int k) {
        // The window is created by the run, so it can be looked up only from inside a step. The
        // two flags are overwritten at each step and end up holding what the last step saw, before
        // the click took effect.
        window = lastChild<TResultForm>();
        stopShownWhileRunning = window && shown(window->stopButton()) && !shown(window->closeButton());
        appendHiddenWhileRunning = window && !shown(window->appendButton());
        // The click is queued, not called, so it arrives only if the search really pumps events.
        // It is posted at step 3 and delivered before that step is counted, hence 2 steps done out
        // of 10. The lambda holds its own copy of the pointer because it runs after this callback
        // has returned.
        if (k == 3)
            QMetaObject::invokeMethod(
                window.data(), [w = window] { w->stopButton()->click(); }, Qt::QueuedConnection);
    });

    EXPECT_EQ(done, 2);
    ASSERT_TRUE(window);
    EXPECT_TRUE(stopShownWhileRunning);
    EXPECT_TRUE(appendHiddenWhileRunning);
    EXPECT_EQ(window->lines().last(), QStringLiteral("    Процедура прервана!"));
    EXPECT_FALSE(shown(window->stopButton()));
    EXPECT_TRUE(shown(window->appendButton()));
    EXPECT_TRUE(shown(window->closeButton()));
    EXPECT_FALSE(window->isModified());
    EXPECT_FALSE(ProcedureRunning());
    // The stop request is shared by all procedures. Left set, it would carry over into the next
    // stoppable run.
    EXPECT_FALSE(StopRequested());
    EXPECT_EQ(g->busy, 0);
}

// A run's lines wait in the window until the event loop runs (a stoppable run's pump) or the buttons
// change, and then arrive together and in order.
TEST_F(ResultWindowTest, LinesArriveInBatchesAtThePumpAndAtTheButtons)
{
    TResultForm window;
    window.setButtons(ResultButtons::StoppableRunning);
    // The mark is cleared after the buttons are set and before any line is added, so the change
    // seen below can come only from the waiting lines.
    window.setModified(false);
    window.appendLine(QString());
    window.appendLine(QStringLiteral("    один"));
    EXPECT_TRUE(window.memo()->toPlainText().isEmpty());
    EXPECT_TRUE(window.isModified()); // lines not yet shown still count as a change
    QCoreApplication::processEvents();
    EXPECT_EQ(window.lines(), (QStringList{QString(), QStringLiteral("    один")}));
    window.appendLine(QStringLiteral("    два"));
    // Changing the buttons delivers the waiting line at once, with no pass through the event loop.
    // A run that never pumps depends on this to get its text into the memo.
    window.setButtons(ResultButtons::Finished);
    EXPECT_EQ(window.lines(), (QStringList{QString(), QStringLiteral("    один"), QStringLiteral("    два")}));
    window.appendLine(QStringLiteral("    три"));
    // Clearing must also drop the line that is still waiting. Otherwise "три" would appear in the
    // emptied window at the next pump.
    window.clearText();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.memo()->toPlainText().isEmpty());
}

TEST_F(ResultWindowTest, AThrowKeepsTheTextWarnsAndSwitchesTheButtons)
{
    auto g = NamedNetwork(2);
    // Starts as true, so the false checked below can come only from execute().
    bool completed = true;
    {
        // The inner block destroys the run before the checks on ProcedureRunning() and busy, so
        // they see the state it leaves behind.
        ResultRun run(*g, QStringLiteral("/nets/stub.net"), ResultWindowFactory(), RunKind::Stoppable);
        ASSERT_TRUE(run.ok());
        completed = run.execute([](ResultWriter &out) {
            out.BeginOutput(QStringLiteral("Заглушка"));
            out.AddLine(QStringLiteral("    шаг 1"));
            // The exception must not leave execute(): it is turned into a false result, and its
            // text waits in the run's answer until the caller shows it.
            throw std::bad_alloc();
        });
        EXPECT_TRUE(messages.texts().isEmpty()) << "the run shows nothing itself";
        ShowMessages(run.answer(0.0).messages);
    }
    EXPECT_FALSE(completed);
    TResultForm *window = lastChild<TResultForm>();
    ASSERT_NE(window, nullptr);
    // What was written before the throw stays, and nothing is added after it: no footer and no
    // line saying that the procedure was stopped.
    EXPECT_EQ(window->lines(), (QStringList{QString(), QStringLiteral("    Заглушка"), QStringLiteral("    шаг 1")}));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Не могу записать строку в окно результатов.\r\nПроцедура прервана! ")});
    EXPECT_FALSE(shown(window->stopButton()));
    EXPECT_TRUE(shown(window->closeButton()));
    EXPECT_FALSE(ProcedureRunning());
    EXPECT_EQ(g->busy, 0);
    EXPECT_TRUE(CloseChildWindow(window));
}

TEST_F(ResultWindowTest, WhileAProcedureRunsResultWindowsAndTheBusyNetworksWindowRefuseToClose)
{
    RegisterNetworkWindow(frame);
    auto other = NamedNetwork(2);
    ShortStub(*other, path(QStringLiteral("other.net")), {});
    TResultForm *finished = lastChild<TResultForm>();
    frame.FileNewItemClick();
    auto *netWindow = lastChild<TMDIChild>();
    ASSERT_NE(netWindow, nullptr);
    // This is a reference to the window's own network, not a copy. The run below therefore marks
    // as busy the very network that this window shows.
    GrafWithPtr &g = netWindow->currentNetwork();
    AddPoint(g, 50, 50, GlobalOptions());

    std::vector<bool> closed;
    QStringList refusals;
    StoppableStub(g, 1, [&](int) {
        TResultForm *running = lastChild<TResultForm>();
        // Three kinds of window are tried during the run: its own result window, a finished one
        // that belongs to another network, and the window of the network in use. The casts give
        // the list a single element type.
        for (QWidget *window : {static_cast<QWidget *>(running), static_cast<QWidget *>(finished),
                                static_cast<QWidget *>(netWindow)}) {
            messages.clear();
            closed.push_back(CloseChildWindow(window));
            refusals << messages.texts();
            // A failed ASSERT leaves only this callback. The missing entries then show up when
            // `closed` is compared with its three values.
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.messages()[0].kind, MessageKind::Warning);
        }
    });

    EXPECT_EQ(closed, std::vector<bool>({false, false, false}));
    EXPECT_EQ(refusals, QStringList(3, QStringLiteral("Выполняется процедура!\r\nСначала остановите процедуру!")));
    // The refused closes have left all three in place: the finished result, the network window and
    // the result of the run.
    EXPECT_EQ(frame.mdiArea()->subWindowList().size(), 3);

    // The busy flag of a network alone keeps its window open; the result windows may close again.
    messages.clear();
    // No procedure runs any more, so only the network's own flag is left to refuse the close. It
    // brings a different text from the one shown during a run, and it does not concern result
    // windows.
    g.busy = 1;
    EXPECT_FALSE(CloseChildWindow(netWindow));
    EXPECT_EQ(messages.texts(), QStringList{kProcedureBusyText});
    g.busy = 0;
    EXPECT_TRUE(CloseChildWindow(finished));
}

TEST_F(ResultWindowTest, ClosingAModifiedTextAsksAndStaysUnlessTheSaveWrote)
{
    auto g = NamedNetwork(2);
    ShortStub(*g, path(QStringLiteral("road.net")), {});
    QPointer<TResultForm> window = lastChild<TResultForm>();
    ASSERT_TRUE(window);
    // Text added through the memo counts as an edit by the user, unlike the lines a run writes.
    window->memo()->appendPlainText(QStringLiteral("    правка"));
    ASSERT_TRUE(window->isModified());

    // Yes, then Cancel in the save dialog: the window stays with its text.
    messages.answerNext(kAnswerYes);
    EXPECT_FALSE(CloseChildWindow(window));
    // The question is the only message: cancelling the save dialog is not an error and raises no
    // box, yet it still keeps the window open.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(messages.messages()[0].text,
              QStringLiteral("Результаты net имеет изменения.\r\nХотите Сохранить файл?"));
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_TRUE(isOpen(window));
    EXPECT_TRUE(window->isModified());

    // Yes, then a file that cannot be written (a folder in its place): the box, and it stays.
    const QString blocked = path(QStringLiteral("blocked.txt"));
    ASSERT_TRUE(QDir().mkdir(blocked));
    messages.clear();
    messages.answerNext(kAnswerYes);
    saveNames.push_back(blocked);
    EXPECT_FALSE(CloseChildWindow(window));
    // The question comes first in the list, so the box about the failed save is the last entry.
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Не могу сохранить файл ") + blocked);
    EXPECT_TRUE(isOpen(window));

    // Yes and a good file: written, closed.
    const QString saved = path(QStringLiteral("saved.txt"));
    messages.clear();
    messages.answerNext(kAnswerYes);
    saveNames.push_back(saved);
    // The same Yes was refused twice above. What lets the window close this time is that the file
    // was really written, not the answer itself.
    EXPECT_TRUE(CloseChildWindow(window));
    EXPECT_TRUE(ReadFileBytes(saved).endsWith(ToCp1251(QStringLiteral("    правка")) + "\r\n"));
    PumpEvents();
    EXPECT_FALSE(window);
}

TEST_F(ResultWindowTest, NoClosesWithoutSavingAndAnUnmodifiedTextAsksNothing)
{
    auto g = NamedNetwork(2);
    ShortStub(*g, path(QStringLiteral("road.net")), {});
    TResultForm *plain = lastChild<TResultForm>();
    ShortStub(*g, path(QStringLiteral("road.net")), {});
    TResultForm *edited = lastChild<TResultForm>();
    edited->memo()->appendPlainText(QStringLiteral("x"));

    EXPECT_TRUE(CloseChildWindow(plain));
    EXPECT_TRUE(messages.messages().empty());
    messages.answerNext(kAnswerNo);
    EXPECT_TRUE(CloseChildWindow(edited));
    // The count covers both closes, so the untouched window asked nothing and the edited one asked
    // once. No opened no save dialog either.
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(saveDialogs, 0);
    PumpEvents();
    EXPECT_TRUE(frame.childWindows().isEmpty());
}

TEST_F(ResultWindowTest, SaveAsWritesCrLfWindows1251AndNamesTheFileInTheCaption)
{
    auto g = NamedNetwork(2);
    ShortStub(*g, path(QStringLiteral("road.net")), {QStringLiteral("    Путь: 1 - 2")});
    TResultForm *window = lastChild<TResultForm>();
    window->memo()->appendPlainText(QStringLiteral("ü"));
    const QString target = path(QStringLiteral("answer.txt"));
    saveNames.push_back(target);

    EXPECT_TRUE(window->SaveAs());
    const QByteArray bytes = ReadFileBytes(target);
    // This compares the file with the program's own encoder. The two checks after it spell out
    // bytes by hand, so that a mistake in the encoder could not hide in both sides.
    EXPECT_EQ(bytes, EncodeTextLines(window->lines()));
    EXPECT_TRUE(bytes.startsWith("\r\n    " + ToCp1251(QStringLiteral("Заглушка")) + "\r\n"));
    EXPECT_TRUE(bytes.endsWith("?\r\n")); // outside Windows-1251
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Окно результатов: answer.txt"));
    EXPECT_TRUE(window->isModified()); // Save As leaves the mark alone

    // The frame's Save button runs Save As; Cancel writes nothing.
    window->SaveFromToolbar();
    // The one queued file name was used by the first save, so this second dialog counts as
    // cancelled. The caption must go on naming answer.txt.
    EXPECT_EQ(saveDialogs, 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Окно результатов: answer.txt"));
    // Activation names the network again.
    window->FormActivate();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("net Результаты"));
}

TEST_F(ResultWindowTest, AddToReportAppendsToOneFileDerivedOnceAndKeepsTheMarkOnFailure)
{
    auto g = NamedNetwork(2);
    ShortStub(*g, path(QStringLiteral("my.road.net")), {QStringLiteral("    строка")});
    TResultForm *window = lastChild<TResultForm>();
    // Four characters are cut from the first dot, not from the extension: my.road.net loses
    // ".roa", which leaves "myd.net", and .TXT is added to that.
    const QString report = path(QStringLiteral("myd.net.TXT"));
    window->memo()->appendPlainText(QStringLiteral("x"));

    window->appendButton()->click();
    EXPECT_FALSE(window->isModified());
    // A second click adds the text again without a second header. The file therefore holds one
    // header followed by the window's lines twice.
    window->appendButton()->click();
    EXPECT_EQ(window->reportFileName(), report);
    QStringList expected{ReportHeaderLine(QStringLiteral("net"), ReportHeaderGap::AddToReport)};
    expected << window->lines() << window->lines();
    EXPECT_EQ(ReadFileBytes(report), EncodeTextLines(expected));
    // The bytes are given raw, so the encoding on disk is checked without relying on the encoder
    // used in the line above.
    EXPECT_TRUE(ReadFileBytes(report).startsWith(QByteArray::fromHex("20202020CEF2F7E5F2")));
    EXPECT_TRUE(messages.messages().empty());

    // A folder in the report file's place: the box names it, the mark stays.
    ShortStub(*g, path(QStringLiteral("blocked.net")), {});
    TResultForm *second = lastChild<TResultForm>();
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("blocked.TXT"))));
    // A finished run leaves the mark off, so it is set by hand. Only then can the test see that a
    // failed append does not clear it.
    second->setModified(true);
    // The handler is called directly because it returns whether the append worked, which a button
    // click cannot report.
    EXPECT_FALSE(second->AppendBtnClick());
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Не могу добавить текст результатов в ") + path(QStringLiteral("blocked.TXT"))});
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(second->isModified());
}

TEST_F(ResultWindowTest, ALongTextPrintsOnSeveralPagesOfTheSharedPrinter)
{
    auto g = NamedNetwork(2);
    QStringList body;
    for (int i = 1; i <= 400; ++i)
        body << QStringLiteral("    строка %1").arg(i);
    ShortStub(*g, path(QStringLiteral("road.net")), body);
    TResultForm *window = lastChild<TResultForm>();

    QPrinter &printer = SharedTextPrinter();
    ASSERT_TRUE(window->action(TextItem::Print)->isEnabled());
    window->action(TextItem::Print)->trigger();
    const int pdfPages = PdfPageCount(ReadFileBytes(path(QStringLiteral("print.pdf"))));

    // As many lines to a page as the font's line spacing lets the page hold.
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The probe below opens a print job of its own, so it gets another file and leaves print.pdf
    // alone.
    printer.setOutputFileName(path(QStringLiteral("count.pdf")));
    // Font metrics taken through a painter on the printer are in the printer's resolution, the
    // same units as its height. Screen metrics would give a wrong number of lines to a page.
    QPainter probe(&printer);
    probe.setFont(window->memo()->font());
    const int perPage = printer.height() / probe.fontMetrics().lineSpacing();
    // The painter must be ended before PrintTextLines uses the printer, since a paint device takes
    // one painter at a time.
    probe.end();
    ASSERT_GT(perPage, 10);
    const int lines = int(window->lines().size());
    EXPECT_GT(pdfPages, 1);
    // Rounds up, so a part-filled last page counts as a page. With 60 lines to a page, 410 lines
    // give (410 + 59) / 60 = 7.
    EXPECT_EQ(pdfPages, (lines + perPage - 1) / perPage);
    EXPECT_EQ(PrintTextLines(printer, window->memo()->font(), window->lines()), pdfPages);
    EXPECT_EQ(&SharedTextPrinter(), &printer);

    // Cancelling the print dialog prints nothing.
    TextSeams().choosePrinter = [](QWidget *, QPrinter &) { return false; };
    QFile::remove(path(QStringLiteral("print.pdf")));
    window->Print();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("print.pdf"))));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ResultWindowTest, EditItemsFollowTheSelectionAndTheText)
{
    auto g = NamedNetwork(2);
    ShortStub(*g, path(QStringLiteral("road.net")), {});
    TResultForm *window = lastChild<TResultForm>();
    window->FormActivate();
    for (const TextItem item : {TextItem::Cut, TextItem::Copy, TextItem::Delete})
        EXPECT_FALSE(window->action(item)->isEnabled());
    EXPECT_TRUE(window->action(TextItem::SelectAll)->isEnabled());

    window->SelectAll();
    for (const TextItem item : {TextItem::Cut, TextItem::Copy, TextItem::Delete})
        EXPECT_TRUE(window->action(item)->isEnabled());
    window->DeleteSelection();
    // An emptied memo gives an empty list, not a list with one empty string, although the text
    // widget itself still holds one empty block.
    EXPECT_TRUE(window->lines().isEmpty());
    EXPECT_TRUE(window->isModified());
    EXPECT_FALSE(window->action(TextItem::SelectAll)->isEnabled());
    EXPECT_FALSE(window->action(TextItem::Copy)->isEnabled());
    // The frame's Save button follows the text and not the modified mark: the window counts as
    // changed, but there is no text left to save.
    EXPECT_FALSE(frame.toolButton(ToolButton::Save)->isEnabled());
}

} // namespace
} // namespace zelt::test
