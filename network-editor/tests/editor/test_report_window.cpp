// The report window: opening a .TXT from the frame, Show Report on a missing file, Save and Save As,
// and closing with its question, where a failing save keeps the window and its edits.

#include "text_window_fixture.h"

#include "editor/network_window.h"
#include "editor/network_window_seams.h"
#include "editor/program_settings.h"
#include "model/binary_network_file.h"
#include "model/cp1251.h"
#include "model/network_ops.h"
#include "procedures/report_file.h"

#include <QDir>
#include <QPointer>
#include <QTextCursor>

namespace zelt::test {
namespace {

using ReportWindowTest = TextWindowTest;

TEST_F(ReportWindowTest, TheFrameOpensTxtFilesInReportWindows)
{
    const QString file = path(QStringLiteral("road.txt"));
    // The three lines end in CR LF, in LF alone and in nothing, so the load has to accept each of
    // these endings and decode Windows-1251. The result must be exactly three strings, with no
    // stray carriage return and no empty fourth line.
    WriteFileBytes(file, "first\r\n" + ToCp1251(QStringLiteral("вторая")) + "\nthird");
    frame.OpenFile(file);

    TReportForm *window = lastChild<TReportForm>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lines(), (QStringList{QStringLiteral("first"), QStringLiteral("вторая"), QStringLiteral("third")}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Report Window : road.txt"));
    EXPECT_EQ(window->reportFileName(), file);
    // Filling the memo must look like opening, not like typing: the cursor is at the start and the
    // modified mark is off. With the mark on, closing an untouched report would raise the save
    // question.
    EXPECT_EQ(window->memo()->textCursor().position(), 0);
    EXPECT_FALSE(window->isTextModified());
    EXPECT_EQ(window->memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    // A window that lacks an item returns a null action for it. Report windows have Save, while
    // result windows have none and return null here.
    EXPECT_NE(window->action(TextItem::Save), nullptr);
    EXPECT_TRUE(messages.messages().empty());

    // The window's own File > Open goes through the frame: another report window.
    const QString other = path(QStringLiteral("OTHER.TXT"));
    WriteFileBytes(other, "x\r\n");
    frame.setOpenFileChooser([other] { return other; });
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("File > Open")));
    ASSERT_EQ(frame.childWindows().size(), 2);
    EXPECT_EQ(lastChild<TReportForm>()->lines(), QStringList{QStringLiteral("x")});
}

// A load that fails still leaves a child window in the frame. Its caption stays the bare "Report"
// without a file name, and a single error box carries the full path.
TEST_F(ReportWindowTest, AMissingFileLeavesAnEmptyWindowTitledReport)
{
    const QString file = path(QStringLiteral("gone.TXT"));
    frame.OpenFile(file);

    TReportForm *window = lastChild<TReportForm>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->lines().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Report"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Не могу загрузить текст отчета ") + file});
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Error);
}

TEST_F(ReportWindowTest, ShowReportCreatesAMissingFileWithOneHeaderLineAndOpensIt)
{
    // The expected report name is what remains when four characters are cut from the first dot of
    // the file name and .TXT is added: a.next loses ".nex", which leaves "at" and gives at.TXT. An
    // ordinary name ending in .net just swaps its extension.
    const QString net = path(QStringLiteral("a.next"));
    ShowNetworkReport(net, QStringLiteral("Дороги"));

    const QString report = path(QStringLiteral("at.TXT"));
    const QStringList header{QStringLiteral("    Отчет для сети Дороги ") + ReportBanner};
    EXPECT_EQ(ReadFileBytes(report), EncodeTextLines(header));
    TReportForm *window = lastChild<TReportForm>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lines(), header);
    EXPECT_EQ(window->reportFileName(), report);

    // An existing file is shown as it stands.
    WriteFileBytes(report, "kept\r\n");
    // The file now exists, so the call may neither rewrite it nor put a header in front. It still
    // opens a second window, although one for the same path is already open.
    ShowNetworkReport(net, QStringLiteral("Дороги"));
    EXPECT_EQ(lastChild<TReportForm>()->lines(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(frame.childWindows().size(), 2);

    // A folder that does not exist: the disk box, no window.
    const QString nowhere = path(QStringLiteral("none/x.net"));
    ShowNetworkReport(nowhere, QStringLiteral("x"));
    // The whole message list is compared, so this also proves that the two earlier calls showed no
    // box.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Ошибка работы с диском! \r\nНе могу открыть файл отчета ") +
                                            path(QStringLiteral("none/x.TXT"))});
    EXPECT_EQ(frame.childWindows().size(), 2);
}

TEST_F(ReportWindowTest, TheNetworkWindowsReportCommandsShowAndClearItsReportFile)
{
    ResetWindowSeams();
    // The frame opens a .net file in a TMDIChild only after this registration, and the lookup
    // below depends on getting one.
    RegisterNetworkWindow(frame);
    GrafWithPtr g;
    InitGraph(g);
    AddPoint(g, 50, 50, GlobalOptions());
    const QString net = path(QStringLiteral("roads.net"));
    ASSERT_EQ(ShowStatus(SaveNetFile(g, net)), SaveResult::Written);
    frame.OpenFile(net);
    auto *netWindow = lastChild<TMDIChild>();
    ASSERT_NE(netWindow, nullptr);
    // The name is read back from the opened window, because the report header is built from the
    // network as loaded, not from a name this test chose.
    const QString name = netWindow->currentNetwork().header.name;
    const QString report = path(QStringLiteral("roads.TXT"));
    const QByteArray header = EncodeTextLines({ReportHeaderLine(name, ReportHeaderGap::NetworkWindow)});

    // Command 17 finds no report file yet, so it creates one that holds the header alone and opens
    // it in a report window.
    netWindow->ExecuteCommand(17);
    TReportForm *window = lastChild<TReportForm>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->reportFileName(), report);
    EXPECT_EQ(ReadFileBytes(report), header);
    // The header above came from ReportHeaderLine itself, so this check spells the start out by
    // hand: four spaces, the words, the name, then one space before the bracket.
    EXPECT_TRUE(header.startsWith("    " + ToCp1251(QStringLiteral("Отчет для сети ") + name + QStringLiteral(" ("))));

    // The extra line is written straight to disk. Command 18 must therefore cut the file itself
    // back to its header, whatever the open report window shows, and do so without a message.
    WriteFileBytes(report, header + "result\r\n");
    netWindow->ExecuteCommand(18);
    EXPECT_EQ(ReadFileBytes(report), header);
    EXPECT_TRUE(messages.messages().empty());
    ResetWindowSeams();
}

TEST_F(ReportWindowTest, SaveAsWritesACopyAndALaterSaveWritesTheOpenedFile)
{
    const QString file = path(QStringLiteral("road.TXT"));
    WriteFileBytes(file, "one\r\n");
    frame.OpenFile(file);
    TReportForm *window = lastChild<TReportForm>();
    window->memo()->appendPlainText(QStringLiteral("two"));
    ASSERT_TRUE(window->isTextModified());

    const QString copy = path(QStringLiteral("copy.txt"));
    saveNames.push_back(copy);
    // Save As writes the full text to the copy and changes the caption, nothing else. The modified
    // mark and reportFileName() still belong to the opened file, which is why a later Save goes to
    // road.TXT and not to copy.txt.
    EXPECT_TRUE(window->SaveAs());
    EXPECT_EQ(ReadFileBytes(copy), QByteArray("one\r\ntwo\r\n"));
    EXPECT_EQ(ReadFileBytes(file), QByteArray("one\r\n"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Окно отчета: copy.txt"));
    EXPECT_TRUE(window->isTextModified());
    EXPECT_EQ(window->reportFileName(), file);

    window->memo()->appendPlainText(QStringLiteral("three"));
    window->SaveFromToolbar(); // the frame's Save button saves a report window
    EXPECT_EQ(ReadFileBytes(file), QByteArray("one\r\ntwo\r\nthree\r\n"));
    EXPECT_FALSE(window->isTextModified());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Окно отчета: copy.txt"));

    // A failed Save As names the chosen file, not the opened one.
    const QString blocked = path(QStringLiteral("blocked.txt"));
    // A folder at the chosen path makes opening it for writing fail for every user, which file
    // permissions would not do for root.
    ASSERT_TRUE(QDir().mkdir(blocked));
    saveNames.push_back(blocked);
    EXPECT_FALSE(window->SaveAs());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Не могу сохранить файл ") + blocked});
}

TEST_F(ReportWindowTest, TwoReportWindowsSaveEachToItsOwnFile)
{
    const QString first = path(QStringLiteral("a.TXT"));
    const QString second = path(QStringLiteral("b.TXT"));
    WriteFileBytes(first, "a\r\n");
    WriteFileBytes(second, "b\r\n");
    frame.OpenFile(first);
    TReportForm *windowA = lastChild<TReportForm>();
    frame.OpenFile(second);
    TReportForm *windowB = lastChild<TReportForm>();
    windowA->memo()->appendPlainText(QStringLiteral("A"));
    windowB->memo()->appendPlainText(QStringLiteral("B"));

    // The first window is saved after the second was opened. If the file name were shared between
    // windows instead of kept in each, this text would land in b.TXT.
    EXPECT_TRUE(windowA->Save());
    EXPECT_TRUE(windowB->Save());
    EXPECT_EQ(ReadFileBytes(first), QByteArray("a\r\nA\r\n"));
    EXPECT_EQ(ReadFileBytes(second), QByteArray("b\r\nB\r\n"));
}

TEST_F(ReportWindowTest, AFailingSaveOnCloseKeepsTheWindowAndItsEdits)
{
    const QString file = path(QStringLiteral("road.TXT"));
    WriteFileBytes(file, "one\r\n");
    frame.OpenFile(file);
    // The window may be destroyed when it closes. QPointer turns null at that moment, so the test
    // can ask whether the window still exists without touching a dead object.
    QPointer<TReportForm> window = lastChild<TReportForm>();
    window->memo()->appendPlainText(QStringLiteral("edit"));
    // The file turns into a folder behind the window's back: saving must fail.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkdir(file));

    // Yes leads to a save, the save fails on the folder, and the close is refused. That gives two
    // messages in this order: the question, then the error box.
    messages.answerNext(kAnswerYes);
    EXPECT_FALSE(CloseChildWindow(window));
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Confirmation);
    EXPECT_EQ(messages.messages()[0].text,
              QStringLiteral("Отчет\r\n") + file + QStringLiteral(" имеет изменения.\r\nХотите Сохранить файл?"));
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("Не могу сохранить файл ") + file);
    // A deletion put off to the event loop would happen here, so the window is checked only after
    // the events have run.
    PumpEvents();
    ASSERT_TRUE(window);
    EXPECT_TRUE(isOpen(window));
    EXPECT_TRUE(window->isTextModified());
    EXPECT_EQ(window->lines(), (QStringList{QStringLiteral("one"), QStringLiteral("edit")}));

    // Once the file can be written again, Yes saves and closes.
    ASSERT_TRUE(QDir().rmdir(file));
    messages.clear();
    messages.answerNext(kAnswerYes);
    EXPECT_TRUE(window->closeButton() != nullptr);
    // The first attempt went through CloseChildWindow, this one goes through the window's own
    // button. Both must ask the same question and take the queued answer.
    window->closeButton()->click();
    PumpEvents();
    EXPECT_FALSE(window);
    EXPECT_EQ(ReadFileBytes(file), QByteArray("one\r\nedit\r\n"));
}

TEST_F(ReportWindowTest, ClosingWithNoWritesNothing)
{
    const QString file = path(QStringLiteral("road.TXT"));
    WriteFileBytes(file, "one\r\n");
    frame.OpenFile(file);
    TReportForm *window = lastChild<TReportForm>();
    window->memo()->appendPlainText(QStringLiteral("edit"));

    messages.answerNext(kAnswerNo);
    EXPECT_TRUE(CloseChildWindow(window));
    EXPECT_EQ(ReadFileBytes(file), QByteArray("one\r\n"));
    PumpEvents();
    EXPECT_TRUE(frame.childWindows().isEmpty());
    // With the last child window gone the frame has nothing to save, so its Save button must be
    // off.
    EXPECT_FALSE(frame.toolButton(ToolButton::Save)->isEnabled());
}

} // namespace
} // namespace zelt::test
