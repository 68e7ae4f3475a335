// The network window's files: captions, broken files, Save and Save As by extension, closing.

#include "network_window_fixture.h"

#include "editor/help.h"
#include "editor/krackplot_dialog.h"
#include "model/procedure_guard.h"
#include "model/xml_network_file.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>

namespace zelt::test {
namespace {

// Drives a frame and its network windows through loading, saving, exporting and closing, then
// compares captions, flags, recorded messages and the bytes on disk. The fixture stands in for the
// user: file names for Save As go into saveNames and answers to questions into messages, both
// queued before the call that needs them. With no name queued, Save As counts as cancelled, which
// tells a direct save from one that asks. Where content matters, the file is read back separately,
// so the window's memory can't hide a bad write.
const QString kBusyText = QStringLiteral("Выполняется процедура!\r\nСначала остановите процедуру!");

// An opened file shows its bare name as the caption, a new network shows a prefix with NoName, and
// Save As keeps that prefix and puts the new file name after it.
TEST_F(NetworkWindowTest, CaptionsFollowTheFileAndTheSavedName)
{
    GrafWithPtr g;
    BuildNetwork(g, 2, {{1, 2, 3.0}});
    const QString kp = path(QStringLiteral("x.kp"));
    ASSERT_EQ(SaveKrackPlotFile(g, kp, [] { return std::optional<KrackPlotSaveOptions>(KrackPlotSaveOptions{}); }),
              SaveResult::Written);

    TMDIChild *opened = open(kp);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("x.kp"));
    EXPECT_FALSE(opened->isUntitled());
    EXPECT_EQ(opened->currentNetwork().count(), 2);

    TMDIChild *fresh = newWindow();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Сеть NoName"));
    EXPECT_TRUE(fresh->isUntitled());
    EXPECT_EQ(fresh->currentNetwork().header.name, QStringLiteral("NoName"));
    EXPECT_EQ(&fresh->currentNetwork(), &fresh->rootNetwork());

    AddPoint(fresh->currentNetwork(), 50, 50, GlobalOptions());
    saveNames.push_back(path(QStringLiteral("y.net")));
    EXPECT_TRUE(fresh->SaveNet()); // untitled: Save goes through Save As
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_EQ(fresh->windowTitle(), QStringLiteral("Сеть y.net"));
    EXPECT_EQ(fresh->fileName(), path(QStringLiteral("y.net")));
    EXPECT_FALSE(fresh->isUntitled());
    EXPECT_EQ(fresh->currentNetwork().header.name, QStringLiteral("y.net"));

    frame.OpenFile(path(QStringLiteral("a.doc")));
    // No a.doc was created, yet the complaint is about the extension, echoed in upper case.
    // Comparing the whole list also shows that the steps before it raised no message.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Неизвестное расширение файла\r\nFile extension: .DOC")});
}

// A failed load still gives a window, but one cut off from its file: empty, untitled and
// unmodified. Being untitled sends a later Save to Save As and so keeps it off the damaged file.
TEST_F(NetworkWindowTest, BrokenFilesGiveOneMessageAnEmptyUntitledNetworkAndStayUntouched)
{
    const QString good = writeNet(QStringLiteral("good.net"), 3, {{1, 2}, {2, 3}});
    const QByteArray netBytes = ReadFileBytes(good);
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The first input keeps two record lengths plus ten bytes of a valid file, the second ends
    // with Graph and Header still open, and the third starts with 120 but has a single line after
    // it.
    const Case cases[] = {
        {"cut.net", netBytes.left(kNetRecordSize * 2 + 10)},
        {"broken.nxt", QByteArrayLiteral("<?xml version=\"1.0\"?><Graph><Header>")},
        {"many.kp", QByteArrayLiteral("120\r\n   100    150  No Name\r\n")},
    };
    for (const Case &c : cases) {
        const QString file = path(QString::fromLatin1(c.name));
        WriteFileBytes(file, c.bytes);
        messages.clear();
        TMDIChild *window = open(file);
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_EQ(messages.messages().size(), 1u) << c.name;
        EXPECT_TRUE(window->isUntitled()) << c.name;
        // After a failure the caption and the network's name are the full path, whereas a file
        // that loads shows its bare name.
        EXPECT_EQ(window->windowTitle(), file) << c.name;
        EXPECT_EQ(window->currentNetwork().header.name, file) << c.name;
        EXPECT_EQ(window->currentNetwork().count(), 0) << c.name;
        EXPECT_FALSE(window->isModified()) << c.name;

        // Save asks for a new name (cancelled here) and never writes over the broken file.
        AddPoint(window->currentNetwork(), 10, 10, GlobalOptions());
        window->setModified(true);
        EXPECT_FALSE(window->SaveNet()) << c.name;
        EXPECT_EQ(ReadFileBytes(file), c.bytes) << c.name;
    }
}

// The extension of the chosen name picks the format: a window opened from a .net file turns to XML
// with b.nxt, and a plain Save afterwards keeps to that file.
TEST_F(NetworkWindowTest, SaveAsNxtWritesXmlAndSaveWritesItAgain)
{
    TMDIChild *window = open(writeNet(QStringLiteral("a.net"), 3, {{1, 2}}));
    ASSERT_NE(window, nullptr);
    window->currentNetwork().description = QStringLiteral("first");
    const QString xml = path(QStringLiteral("b.nxt"));
    saveNames.push_back(xml);
    ASSERT_TRUE(window->SaveNetAs());
    EXPECT_TRUE(ReadFileBytes(xml).startsWith("<?xml"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Сеть b.nxt"));

    GrafWithPtr back;
    ASSERT_TRUE(ShowStatus(LoadXMLFile(back, xml, GlobalOptions())));
    EXPECT_EQ(back.count(), 3);
    EXPECT_EQ(back.description, QStringLiteral("first"));
    EXPECT_TRUE(back.graphFont.isSet()); // the drawing font goes into the file

    window->currentNetwork().description = QStringLiteral("second");
    window->setModified(true);
    // No name is queued here, so a Save that asked would be cancelled and return false. Success
    // means that it went straight to b.nxt.
    ASSERT_TRUE(window->SaveNet());
    EXPECT_FALSE(window->isModified());
    GrafWithPtr again;
    ASSERT_TRUE(ShowStatus(LoadXMLFile(again, xml, GlobalOptions())));
    EXPECT_EQ(again.description, QStringLiteral("second"));
}

// An export doesn't count as a save: the picture or plot is written, yet the window stays tied to
// keep.net and still has unsaved changes.
TEST_F(NetworkWindowTest, PicturesAndKrackPlotExportsKeepTheNameAndTheModifiedFlag)
{
    const QString net = writeNet(QStringLiteral("keep.net"), 3, {{1, 2}, {2, 3}});
    TMDIChild *window = open(net);
    ASSERT_NE(window, nullptr);
    AddPoint(window->currentNetwork(), 300, 300, GlobalOptions());
    window->setModified(true);

    for (const char *name : {"pic.bmp", "pic.emf", "plot.kp"}) {
        saveNames.push_back(path(QString::fromLatin1(name)));
        // False doesn't mean failure here. The file exists and the message list is still empty
        // after the loop, so the result says that the network itself was not saved.
        EXPECT_FALSE(window->SaveNetAs()) << name;
        EXPECT_TRUE(QFileInfo::exists(path(QString::fromLatin1(name)))) << name;
        EXPECT_EQ(window->fileName(), net) << name;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("keep.net")) << name;
        EXPECT_TRUE(window->isModified()) << name;
    }
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join(QLatin1Char('|')).toStdString();

    // Save still writes the file that was opened.
    ASSERT_TRUE(window->SaveNet());
    EXPECT_FALSE(window->isModified());
    GrafWithPtr back;
    ASSERT_TRUE(ShowStatus(LoadNetFile(back, net, GlobalOptions())));
    EXPECT_EQ(back.count(), 4);
}

// An import leaves the window untitled although the caption shows the workbook's name, so Save
// asks for a new name and can't put network data over the workbook.
TEST_F(NetworkWindowTest, AnImportedWorkbookIsSavedOnlyThroughSaveAs)
{
    const QString workbook = path(QStringLiteral("book.xls"));
    WriteFileBytes(workbook, QByteArrayLiteral("not a network"));
    // A stub replaces the importer, so the workbook's bytes are not parsed and needn't be valid.
    // When it returns false, no window opens.
    WindowSeams().importExcel = [](GrafWithPtr &, const QString &) { return false; };
    frame.OpenFile(workbook);
    EXPECT_TRUE(frame.childWindows().isEmpty()); // a cancelled import

    // An imported workbook is no network file: Save goes through Save As.
    WindowSeams().importExcel = [](GrafWithPtr &g, const QString &) {
        BuildNetwork(g, 2, {{1, 2}});
        return true;
    };
    TMDIChild *imported = open(workbook);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->windowTitle(), QStringLiteral("book.xls"));
    EXPECT_TRUE(imported->isUntitled());
    const int dialogs = saveDialogs;
    EXPECT_FALSE(imported->SaveNet());
    EXPECT_EQ(saveDialogs, dialogs + 1);
    EXPECT_EQ(ReadFileBytes(workbook), QByteArrayLiteral("not a network"));
}

TEST_F(NetworkWindowTest, AFailedWriteKeepsTheFlagsAndTheOldFile)
{
    const QString net = writeNet(QStringLiteral("old.net"), 2, {{1, 2}});
    const QByteArray oldBytes = ReadFileBytes(net);
    TMDIChild *window = open(net);
    ASSERT_NE(window, nullptr);
    AddPoint(window->currentNetwork(), 200, 200, GlobalOptions());
    window->setModified(true);

    // A folder where the new file should go.
    const QString blocked = path(QStringLiteral("blocked.net"));
    // A directory under the chosen name can't be opened for writing as a file, so the write must
    // fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.net")));
    saveNames.push_back(blocked);
    EXPECT_FALSE(window->SaveNetAs());
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(window->fileName(), net);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("old.net"));
    EXPECT_FALSE(window->isUntitled());
    EXPECT_TRUE(window->isModified());
    // A successful Save As puts the new file name into the header, as y.net shows in the first
    // test. The old name here proves that the failed one left the network alone.
    EXPECT_EQ(window->currentNetwork().header.name, QStringLiteral("old"));

    // The opened file turned read-only in a read-only folder: Save fails and changes nothing.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // The folder has lost write permission as well, because on POSIX systems a new file can
    // replace a read-only one when its folder is writable.
    QFile::setPermissions(net, QFile::ReadOwner);
    // Accounts such as root pass over permission bits. The file then still counts as writable, and
    // the checks are skipped because Save could succeed.
    const bool cannotWrite = !QFileInfo(net).isWritable();
    if (cannotWrite) {
        EXPECT_FALSE(window->SaveNet());
        EXPECT_TRUE(window->isModified());
        EXPECT_EQ(ReadFileBytes(net), oldBytes);
    }
    // Write access comes back whether or not the checks ran, so that the test folder can be
    // cleared afterwards.
    QFile::setPermissions(net, QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The question needs both the modified flag and at least one point. Yes closes the window if the
// save goes through, No closes it without saving, and a dismissed question keeps it open.
TEST_F(NetworkWindowTest, ClosingAsksOnlyForAModifiedNetworkWithPointsAndStaysUnlessSaved)
{
    struct Case {
        const char *what;
        bool modified;
        int points;
        std::vector<int> answers; // to the question; saveName empty = Save As cancelled
        bool closes;
        int questions;
    };
    // The first two rows each lack one of the two conditions and so expect no question. In the
    // third the answer is Yes, but no file name is queued, so Save As is cancelled and the close
    // is called off.
    const Case cases[] = {
        {"unmodified", false, 2, {}, true, 0},
        {"no points", true, 0, {}, true, 0},
        {"yes, save as cancelled", true, 2, {kAnswerYes}, false, 1},
        {"no", true, 2, {kAnswerNo}, true, 1},
        {"dismissed", true, 2, {2}, false, 1},
    };
    for (const Case &c : cases) {
        messages.clear();
        TMDIChild *window = newWindow();
        ASSERT_NE(window, nullptr) << c.what;
        for (int i = 0; i < c.points; ++i)
            AddPoint(window->currentNetwork(), 30 + 40 * i, 30, GlobalOptions());
        // Set after the points are added, so that the row's value holds whatever adding does to
        // the flag.
        window->setModified(c.modified);
        for (const int answer : c.answers)
            messages.answerNext(answer);
        // QPointer turns null when the window is destroyed, not when it is merely hidden. Events
        // are processed before it is read, since a closed window may be deleted later from the
        // event loop.
        QPointer<TMDIChild> guard(window);
        EXPECT_EQ(closeWindow(window), c.closes) << c.what;
        PumpEvents();
        EXPECT_EQ(guard.isNull(), c.closes) << c.what;
        int questions = 0;
        for (const RecordedMessage &m : messages.messages())
            questions += m.kind == MessageKind::Confirmation ? 1 : 0;
        EXPECT_EQ(questions, c.questions) << c.what;
        if (c.questions) {
            EXPECT_EQ(messages.messages().front().text,
                      QStringLiteral("Хотите сохранить NoName?\r\nСеть была изменена!"))
                << c.what;
        }
        // A window that stayed open must not be left over for the next row. With the flag cleared
        // it closes without a question, so no answer has to be queued.
        if (guard) {
            guard->setModified(false);
            closeWindow(guard);
            PumpEvents();
        }
    }

    // Yes with a successful save closes.
    TMDIChild *window = newWindow();
    AddPoint(window->currentNetwork(), 30, 30, GlobalOptions());
    window->setModified(true);
    messages.answerNext(kAnswerYes);
    saveNames.push_back(path(QStringLiteral("closing.net")));
    EXPECT_TRUE(closeWindow(window));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("closing.net"))));
}

// A busy mark on the network and a running procedure each block closing. They are set one at a
// time, so that neither can cover for the other, and the inner block ends the run before the last
// close.
TEST_F(NetworkWindowTest, ClosingIsRefusedWhileAProcedureRunsOrTheNetworkIsBusy)
{
    TMDIChild *window = newWindow();
    ASSERT_NE(window, nullptr);
    window->currentNetwork().busy = 1;
    EXPECT_FALSE(closeWindow(window));
    window->currentNetwork().busy = 0;
    {
        ProcedureRun run;
        ASSERT_TRUE(run.ok());
        EXPECT_FALSE(closeWindow(window));
    }
    EXPECT_EQ(messages.texts(), (QStringList{kBusyText, kBusyText}));
    EXPECT_TRUE(closeWindow(window));
    PumpEvents();
    EXPECT_TRUE(frame.childWindows().isEmpty());
    EXPECT_EQ(ActiveNetWindow(), nullptr);
}

// The second activation checks that the list is used up: two windows must be open afterwards, not
// four.
TEST_F(NetworkWindowTest, CommandLineFilesOpenInOrderOnTheFirstActivationOnly)
{
    const QString first = writeNet(QStringLiteral("first.net"), 2, {{1, 2}});
    const QString second = writeNet(QStringLiteral("second.net"), 3, {});
    frame.setCommandLineFiles({first, second});
    frame.FormActivate();
    frame.FormActivate();
    const QList<QWidget *> children = frame.childWindows();
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0]->windowTitle(), QStringLiteral("first.net"));
    EXPECT_EQ(children[1]->windowTitle(), QStringLiteral("second.net"));
}

// Buttons follow the network in the active window. Three points allow 3 * 2 / 2 = 3 undirected
// edges and all three exist, so an edge can be deleted but none added.
TEST_F(NetworkWindowTest, ActivationDrivesTheDocumentButtons)
{
    TMDIChild *window = open(writeNet(QStringLiteral("buttons.net"), 3, {{1, 2}, {1, 3}, {2, 3}}));
    ASSERT_NE(window, nullptr);
    window->FormActivate();
    EXPECT_EQ(ActiveNetWindow(), window);
    EXPECT_TRUE(frame.toolButton(ToolButton::Save)->isEnabled());
    EXPECT_TRUE(frame.toolButton(ToolButton::DelEdge)->isEnabled());
    EXPECT_FALSE(frame.toolButton(ToolButton::AddEdge)->isEnabled()); // 3 of 3 undirected edges
    EXPECT_FALSE(frame.toolButton(ToolButton::Retype)->isEnabled());
    EXPECT_FALSE(window->action(MenuItem::AddEdge)->isEnabled());
    EXPECT_TRUE(window->isTabVisible(NetTab::Table));
    EXPECT_FALSE(window->isTabVisible(NetTab::Macro));

    // The toolbar's Save reaches the window as command 19.
    AddPoint(window->currentNetwork(), 400, 400, GlobalOptions());
    window->setModified(true);
    frame.toolButton(ToolButton::Save)->trigger();
    EXPECT_FALSE(window->isModified());
}

TEST_F(NetworkWindowTest, MenusCarryTheirCaptionsShortcutsAndHelpContexts)
{
    TMDIChild *window = newWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(MenuTitles(frame.menuBar()),
              (QStringList{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
                           QStringLiteral("Property"), QStringLiteral("Window"), QStringLiteral("Help")}));
    struct Case {
        const char *path;
        const char *shortcut;
        int context;
    };
    const Case cases[] = {
        {"File > Save", "Ctrl+S", 1},
        {"File > Print", "Ctrl+P", 1},
        {"File > Options...", "", 10},
        {"Edit > Zelt Clipboard > Select All", "Ctrl+A", 0},
        {"Edit > Zelt Clipboard > Delete", "Ctrl+Del", 0},
        {"Edit > Add > Add Edge", "", 2},
        {"Edit > Delete > Delete Component", "", 3},
        {"Edit > Move > Move Point", "", 4},
        {"Edit > Change Size > Increment Y", "Ctrl+Alt+I", 5},
        {"Edit > Retype", "Ctrl+T", 6},
        {"View > Hide All Attributes", "", 9},
        {"View > Show  Edge Flow (Reserve)", "Ctrl+L", 9},
        {"View > Refresh Net", "Ctrl+R", 9},
        {"Property > NetWork > Min. Spanning Tree", "", 8},
        {"Property > Graph > Bridges", "", 7},
        {"Property > SNA Procedures > Small - World Properties", "F5", 0},
        {"Property > Report > Clear Report", "", 9},
    };
    for (const Case &c : cases) {
        QAction *item = FindMenuAction(&frame, QString::fromLatin1(c.path));
        ASSERT_NE(item, nullptr) << c.path;
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut))) << c.path;
        // A missing property also reads as 0, so the rows with context 0 accept an item that has
        // no help context set.
        EXPECT_EQ(item->property("helpContext").toInt(), c.context) << c.path;
    }
    // Hidden items keep their shortcuts as window actions.
    for (const MenuItem hidden : {MenuItem::Undo, MenuItem::MoveLeft1, MenuItem::Circular, MenuItem::DistanceMatrix}) {
        QAction *item = window->action(hidden);
        // Qt triggers a shortcut only for an action that has been added to a widget, so a hidden
        // item must be among the window's own actions.
        EXPECT_TRUE(window->actions().contains(item));
        EXPECT_FALSE(item->shortcut().isEmpty());
    }
    EXPECT_EQ(window->action(MenuItem::MoveLeft1)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Left")));
    EXPECT_FALSE(window->action(MenuItem::ColouredPetriNet)->isEnabled());
    EXPECT_FALSE(window->action(MenuItem::MacroFont)->isEnabled());
}

// The menu table above uses contexts 1 to 10, and each needs a page to open; 0 is left out.
TEST_F(NetworkWindowTest, MenuHelpPagesExistForEveryContext)
{
    for (int context = 1; context <= 10; ++context)
        EXPECT_NE(HelpBook::instance().findByContext(context), nullptr) << context;
}

} // namespace
} // namespace zelt::test
