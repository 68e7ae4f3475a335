// The frame driven offscreen with stand-in child windows.

#include "editor/program_settings.h"
#include "editor/zelt_form.h"
#include "fake_child.h"
#include "model/procedure_guard.h"
#include "support/widget_harness.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace zelt::test {
namespace {

// Compared whole against the message the frame shows, so the \r\n between the two sentences counts
// as much as the words.
const QString kBusyText = QStringLiteral("Выполняется процедура!\r\nСначала остановите процедуру!");

// Gives a test its own frame, with a message recorder and a child log around it. Tests act on the
// frame through its menus, buttons and public handlers, then read the recorded messages and the
// log to see what reached the child windows.
class FrameTest : public ::testing::Test {
protected:
    // Registers a factory that makes the next children from `setups` in turn (the last one repeats).
    void useFactory(WindowFactory which, std::vector<FakeChildSpec> setups)
    {
        // The list and the counter are held by shared pointers because the lambda outlives this
        // call and may be copied; copies then share one position. A second call to useFactory
        // starts a new counter, so network and report windows are counted apart.
        auto queue = std::make_shared<std::vector<FakeChildSpec>>(std::move(setups));
        auto next = std::make_shared<size_t>(0);
        frame.setFactory(which, [this, queue, next]() -> QWidget * {
            // The index stops at the last entry: with three setups, four calls take 0, 1, 2 and 2.
            // An empty list ends in an exception from at(), so pass at least one setup.
            const FakeChildSpec &setup = queue->at(std::min(*next, queue->size() - 1));
            ++*next;
            return new FakeChild(setup, log);
        });
    }

    FakeChild *child(int index) const
    {
        // Null both when the index is out of range, since value() then returns a null pointer, and
        // when the widget there is not a FakeChild. Tests that depend on the window check the
        // count or the pointer first.
        return dynamic_cast<FakeChild *>(frame.childWindows().value(index));
    }

    QStringList enabledToolButtons() const
    {
        // Names come out in the order of kToolButtons, not in the order the buttons were enabled,
        // so expected lists have to follow that table.
        QStringList names;
        for (const ToolButtonSpec &button : kToolButtons)
            if (frame.toolButton(button.id)->isEnabled())
                names.append(QString::fromLatin1(button.name));
        return names;
    }

    // Members are built in this order and destroyed in reverse, so the frame goes first, while the
    // recorder and the log that its children were given still exist. Keep the frame last.
    ScriptedMessages messages;
    ChildLog log;
    TZeltForm frame;
};

// A network window that opens, closes when asked and does not simulate; tests copy it and change
// one field for other behaviour. Its menus cover three groups, with File and Edit sharing the
// first and View and Layout the second.
FakeChildSpec networkSpec(const QString &name)
{
    return {ChildKind::Network, name, true, false, false,
            {{QStringLiteral("&File"), MenuGroup::File},
             {QStringLiteral("&Edit"), MenuGroup::File},
             {QStringLiteral("&View"), MenuGroup::View},
             {QStringLiteral("&Layout"), MenuGroup::View},
             {QStringLiteral("&Property"), MenuGroup::Property}}};
}

// Has menus in the File group alone, so bringing a report window to the front shows whether the
// View and Property menus of a network window are taken off the bar again.
FakeChildSpec reportSpec(const QString &name)
{
    return {ChildKind::Report, name, true, false, false,
            {{QStringLiteral("&File"), MenuGroup::File}, {QStringLiteral("&Edit"), MenuGroup::File}}};
}

TEST_F(FrameTest, StartsCaptionedWithItsMenusAndOnlyNewAndOpenEnabled)
{
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Zelt"));
    EXPECT_EQ(MenuTitles(frame.menuBar()),
              (QStringList{QStringLiteral("File"), QStringLiteral("Window"), QStringLiteral("Help")}));
    // With no child window there is nothing to arrange or list, so the whole menu is off; opening
    // a child turns it on and closing the last one turns it off again.
    EXPECT_FALSE(frame.windowMenu()->menuAction()->isEnabled());
    EXPECT_FALSE(FindMenuAction(&frame, QStringLiteral("File > Options..."))->isEnabled());
    EXPECT_FALSE(FindMenuAction(&frame, QStringLiteral("Help > About..."))->isEnabled());
    EXPECT_EQ(FindMenuAction(&frame, QStringLiteral("File > New"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(FindMenuAction(&frame, QStringLiteral("File > Open"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

    auto *toolBar = frame.findChild<QToolBar *>(QStringLiteral("ToolBar"));
    ASSERT_NE(toolBar, nullptr);
    int buttons = 0;
    // Counts by object name, so anything on the toolbar whose name does not end in Btn is left out
    // of the comparison with the button table.
    for (QAction *action : toolBar->actions())
        buttons += action->objectName().endsWith(QLatin1String("Btn")) ? 1 : 0;
    EXPECT_EQ(buttons, kToolButtonCount);
    EXPECT_EQ(enabledToolButtons(), (QStringList{QStringLiteral("NewBtn"), QStringLiteral("OpenBtn")}));

    EXPECT_EQ(frame.sizeStepBox()->minimum(), 1);
    EXPECT_EQ(frame.sizeStepBox()->maximum(), 30);
    EXPECT_EQ(frame.sizeStepBox()->value(), 10);
    EXPECT_EQ(frame.generalTimer()->interval(), 300);
    EXPECT_TRUE(frame.generalTimer()->isActive());
    EXPECT_TRUE(frame.childWindows().isEmpty());
}

TEST_F(FrameTest, HintsSplitIntoToolTipAndStatusLineTextWithBlanksKept)
{
    struct Case {
        const char *hint;
        const char *toolTip;
        const char *statusTip;
    };
    // The first bar is the one that splits: "Step|for|size" gives "Step" and "for|size". Neither
    // part is trimmed, so a lone blank after the bar stays a blank and differs from an empty
    // status text.
    const Case cases[] = {
        {"Increase X and  Y Size| ", "Increase X and  Y Size", " "},
        {"Decrease  X and  Y Size|", "Decrease  X and  Y Size", ""},
        {"|Reset Command", "", "Reset Command"},
        {"Step|for|size", "Step", "for|size"},
    };
    for (const Case &c : cases) {
        const HintParts parts = SplitHint(QString::fromLatin1(c.hint));
        EXPECT_EQ(parts.toolTip, QString::fromLatin1(c.toolTip)) << c.hint;
        EXPECT_EQ(parts.statusTip, QString::fromLatin1(c.statusTip)) << c.hint;
    }

    // The same rule seen on a real button: the trailing blank of its hint survives as the status
    // tip.
    QAction *incXY = frame.toolButton(ToolButton::IncSizeXY);
    EXPECT_EQ(incXY->toolTip(), QStringLiteral("Increase X and  Y Size"));
    EXPECT_EQ(incXY->statusTip(), QStringLiteral(" "));
    EXPECT_EQ(frame.toolButton(ToolButton::New)->toolTip(), QStringLiteral("New Net"));

    // The status line shows the long hint of what the pointer is over.
    frame.ShowApplicationHint(QStringLiteral("old"));
    QAction *retype = frame.toolButton(ToolButton::Retype);
    retype->setStatusTip(QStringLiteral("long hint"));
    // Sends the status tip to the toolbar as an event, which Qt passes up the parent chain to the
    // frame. The line held "old" just before, so a tip that got lost on the way would show.
    ASSERT_TRUE(retype->showStatusText(frame.findChild<QToolBar *>(QStringLiteral("ToolBar"))));
    EXPECT_EQ(frame.statusLine()->text(), QStringLiteral("long hint"));
}

// The box is limited to 1 through 30 and Qt clamps what is set beyond that, so 40 is stored as 30
// and 0 as 1. The option therefore receives the clamped number, not the requested one.
TEST_F(FrameTest, SizeStepBoxWritesTheStepIntoTheOptions)
{
    frame.sizeStepBox()->setValue(25);
    EXPECT_EQ(GlobalOptions().moveStep, 25);
    frame.sizeStepBox()->setValue(40);
    EXPECT_EQ(GlobalOptions().moveStep, 30);
    frame.sizeStepBox()->setValue(0);
    EXPECT_EQ(GlobalOptions().moveStep, 1);
}

TEST(FileExtensionTest, TakesTheLastDotOfTheFileNameUpperCased)
{
    // The dot belongs to the result, so "trailing." gives "." while "noext" gives an empty string.
    // A dot in a directory name does not count, with either slash as separator: "my.dir/README"
    // has no extension. A leading dot does count, which makes ".hidden" an extension of its own.
    const std::pair<const char *, const char *> cases[] = {
        {"x.Next", ".NEXT"},     {"/data/y.next", ".NEXT"}, {"z.NEXT", ".NEXT"},
        {"a.b.txt", ".TXT"},     {"my.dir/README", ""},     {"C:\\my.dir\\README", ""},
        {"noext", ""},           {"a.doc", ".DOC"},         {"trailing.", "."},
        {"/home/u/.hidden", ".HIDDEN"},
    };
    for (const auto &[path, extension] : cases)
        EXPECT_EQ(FileExtension(QString::fromLatin1(path)), QString::fromLatin1(extension)) << path;
}

TEST_F(FrameTest, OpenDispatchesByExtensionToTheRegisteredFactory)
{
    useFactory(WindowFactory::Network, {networkSpec(QStringLiteral("net"))});
    useFactory(WindowFactory::Report, {reportSpec(QStringLiteral("report"))});
    // Mixed case on purpose: the extension is compared in upper case, so "x.Next" and "x.NEXT"
    // must reach the same factory. The path itself is passed on unchanged, as the log comparison
    // below requires.
    const QStringList networks{QStringLiteral("x.Next"), QStringLiteral("x.next"), QStringLiteral("x.NEXT"),
                               QStringLiteral("a.net"),  QStringLiteral("b.KP"),   QStringLiteral("c.nxt"),
                               QStringLiteral("d.xls"),  QStringLiteral("e.XLSX")};
    for (const QString &path : networks)
        frame.OpenFile(path);
    frame.OpenFile(QStringLiteral("x.txt"));

    EXPECT_EQ(log.opened, networks + QStringList{QStringLiteral("x.txt")});
    const QList<QWidget *> children = frame.childWindows();
    // Stops the test on a wrong count, because the loop below indexes the list by the position of
    // the path.
    ASSERT_EQ(children.size(), networks.size() + 1);
    for (qsizetype i = 0; i < networks.size(); ++i)
        EXPECT_EQ(AsFrameChild(children[i])->kind(), ChildKind::Network) << networks[i].toStdString();
    EXPECT_EQ(AsFrameChild(children.last())->kind(), ChildKind::Report);
    // The parent is the subwindow that wraps the child. isHidden() is asked rather than
    // isVisible() because the frame itself was never shown, which makes isVisible() false for
    // everything inside it.
    EXPECT_FALSE(children.last()->parentWidget()->isHidden());
    EXPECT_TRUE(frame.windowMenu()->menuAction()->isEnabled());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(FrameTest, UnknownExtensionsAreRefusedWithTheExtensionNamed)
{
    useFactory(WindowFactory::Network, {networkSpec(QStringLiteral("net"))});
    useFactory(WindowFactory::Report, {reportSpec(QStringLiteral("report"))});
    frame.OpenFile(QStringLiteral("a.doc"));
    frame.OpenFile(QStringLiteral("my.dir/README"));

    // The indexing below needs both messages to exist, hence the assertion instead of an
    // expectation.
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.messages()[0].caption, QStringLiteral("Error"));
    // A path without an extension is refused in the same way, leaving the text after the colon
    // empty. Both refusals come before a factory is used, so the log and the child list stay
    // empty.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Неизвестное расширение файла\r\nFile extension: .DOC"),
                                             QStringLiteral("Неизвестное расширение файла\r\nFile extension: ")}));
    EXPECT_TRUE(log.opened.isEmpty());
    EXPECT_TRUE(frame.childWindows().isEmpty());
}

TEST_F(FrameTest, RefusedOpenFreesTheWindowAndDisablesTheDocumentButtons)
{
    FakeChildSpec cancelled = networkSpec(QStringLiteral("xls"));
    // The window is made and asked to open the file, then answers no, as when the user backs out
    // of a further question.
    cancelled.openResult = false;
    useFactory(WindowFactory::Network, {cancelled});
    // Switched on by hand so that the final list proves the refused open switched them off;
    // without this they would be off from the start.
    frame.setToolButtonEnabled(ToolButton::Save, true);
    frame.setToolButtonEnabled(ToolButton::AddPoint, true);

    frame.OpenFile(QStringLiteral("book.xls"));
    // Lets pending events run before the lists are read, so that a window whose removal is
    // deferred is really gone.
    PumpEvents();

    EXPECT_EQ(log.opened, QStringList{QStringLiteral("book.xls")});
    EXPECT_TRUE(frame.childWindows().isEmpty());
    EXPECT_TRUE(frame.mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(enabledToolButtons(), (QStringList{QStringLiteral("NewBtn"), QStringLiteral("OpenBtn")}));
    EXPECT_FALSE(frame.windowMenu()->menuAction()->isEnabled());
    // A refusal is the child's own decision and not an error, so the frame adds no message, unlike
    // for a window that cannot be created.
    EXPECT_TRUE(messages.messages().empty());
}

// A window whose set-up fails after it was made.
class ThrowingOpen : public FakeChild {
public:
    // An empty setup will do, since Open throws before any of it matters.
    explicit ThrowingOpen(ChildLog &log) : FakeChild({}, log) {}
    bool Open(const QString &) override { throw std::bad_alloc(); }
};

// Four ways to fail that must look alike from outside: the factory throws, returns null, returns a
// widget that is no child window, or returns a window whose Open throws. In the last two a widget
// already exists, and no subwindow may remain for it.
TEST_F(FrameTest, FailingFactoryShowsTheCreationErrorAndLeavesNoWindow)
{
    const std::vector<ChildFactory> failing{
        [] () -> QWidget * { throw std::bad_alloc(); },
        [] () -> QWidget * { return nullptr; },
        [] () -> QWidget * { return new QWidget; }, // not a child window
        [this] () -> QWidget * { return new ThrowingOpen(log); },
    };
    for (const ChildFactory &factory : failing) {
        // Cleared in each round so that the comparison below sees the single message of the
        // factory under test.
        messages.clear();
        frame.setFactory(WindowFactory::Network, factory);
        frame.OpenFile(QStringLiteral("a.net"));
        PumpEvents();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Не могу создать окно.")});
        EXPECT_TRUE(frame.mdiArea()->subWindowList().isEmpty());
    }
}

// An unregistered factory is passed over silently, while a registered one that fails reports an
// error. The known extensions matter here, as an unknown one would bring up its own message.
TEST_F(FrameTest, WithoutFactoriesNewAndOpenDoNothing)
{
    frame.FileNewItemClick();
    frame.OpenFile(QStringLiteral("a.net"));
    frame.OpenFile(QStringLiteral("a.txt"));
    // The chooser does supply a path, so it is the missing factory, and not a cancelled dialog,
    // that keeps the window list empty.
    frame.setOpenFileChooser([] { return QStringLiteral("b.kp"); });
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("File > Open")));
    frame.toolButton(ToolButton::New)->trigger();
    EXPECT_TRUE(frame.childWindows().isEmpty());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(FrameTest, OpenCommandOpensTheChosenFileAndCancelOpensNothing)
{
    // A window without menus leaves the frame's File menu in place.
    useFactory(WindowFactory::Network, {{ChildKind::Network, QStringLiteral("net"), true, false, false, {}}});
    QString chosen = QStringLiteral("/tmp/CITY.NET");
    // Captures the variable by reference, so emptying it later turns the same chooser into one
    // that was cancelled: an empty path means nothing was chosen.
    frame.setOpenFileChooser([&chosen] { return chosen; });
    frame.toolButton(ToolButton::Open)->trigger();
    chosen.clear();
    // Goes through the frame's own File menu, which is still on the bar because the opened child
    // brought no menu of its own to replace it.
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("File > Open")));
    EXPECT_EQ(log.opened, QStringList{QStringLiteral("/tmp/CITY.NET")});
    EXPECT_EQ(frame.childWindows().size(), 1);
}

// The open dialog hands the activation back to the frame, which gives the keys to the window it had
// focused before: the opened window in front must be that window, with its menus.
TEST_F(FrameTest, TheOpenedWindowTakesTheKeysAndTheMenusFromTheOneThatHadThem)
{
    useFactory(WindowFactory::Network, {networkSpec(QStringLiteral("net"))});
    useFactory(WindowFactory::Report, {reportSpec(QStringLiteral("report"))});
    frame.show();
    frame.activateWindow();
    // Keyboard focus exists only in an active window, so the focus checks below mean nothing until
    // the frame has really been activated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.OpenFile(QStringLiteral("a.txt"));
    // Belongs to the report window and takes the focus there, which makes it the widget the frame
    // would return to when it is activated again.
    auto *text = new QLineEdit(child(0));
    text->show();
    text->setFocus();
    PumpEvents();
    ASSERT_EQ(QApplication::focusWidget(), text);

    // Runs a real modal dialog, because the change of activation it causes is what the test is
    // about; returning a path straight away would never take the focus from the frame.
    frame.setOpenFileChooser([this] {
        QDialog dialog(&frame);
        // Queued before exec() and delivered once the dialog's own event loop runs, so the dialog
        // closes by itself.
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        dialog.exec();
        return QStringLiteral("b.net");
    });
    frame.toolButton(ToolButton::Open)->trigger();
    PumpEvents();
    // The window manager gives the activation back to the frame.
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    PumpEvents();

    // Children are indexed in the order they were opened, so 1 is the network window and 0 the
    // report with the text field.
    ASSERT_NE(child(1), nullptr);
    EXPECT_EQ(frame.mdiArea()->activeSubWindow()->widget(), child(1));
    EXPECT_EQ(QApplication::focusWidget(), child(1));
    EXPECT_FALSE(text->hasFocus());
    // The full network set, not the report's File and Edit alone, shows that the menus followed
    // the focus.
    EXPECT_EQ(MenuTitles(frame.menuBar()),
              (QStringList{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
                           QStringLiteral("Layout"), QStringLiteral("Property"), QStringLiteral("Window"),
                           QStringLiteral("Help")}));
}

// QDir::match ignores case, so lower-case patterns are enough to find "CITY.NET". The patterns are
// written out again below and have to be kept in step with the first filter.
TEST(OpenDialogTest, FiltersMatchTheNetworkFilesWhateverTheirCase)
{
    const QStringList filters = OpenDialogFilters();
    ASSERT_EQ(filters.size(), 6);
    EXPECT_EQ(filters[0], QStringLiteral("Zelt Net files (*.net *.nxt *.next)"));
    const QStringList patterns{QStringLiteral("*.net"), QStringLiteral("*.nxt"), QStringLiteral("*.next")};
    EXPECT_TRUE(QDir::match(patterns, QStringLiteral("CITY.NET")));
    EXPECT_TRUE(QDir::match(patterns, QStringLiteral("city.Next")));
    EXPECT_FALSE(QDir::match(patterns, QStringLiteral("city.txt")));
    EXPECT_EQ(filters[5], QStringLiteral("MS Excel (*.xls *.xlsx)"));
}

TEST_F(FrameTest, NewOpensAnEmptyNetworkSetUpFromTheOptions)
{
    useFactory(WindowFactory::Network, {networkSpec(QStringLiteral("new"))});
    GlobalOptions().loadMode = LoadMode::Default;
    // Chosen to differ from the built-in 10 and 8 expected below, so that a window set up from the
    // wrong source is noticed. In Default mode these values are ignored; in Current mode the
    // radius of 4 is used.
    GlobalOptions().currentVisual.radius = 4;
    GlobalOptions().currentVisual.numberSize = 3;
    // Show flags come from the options in Default mode too, unlike the radius and the number size.
    GlobalOptions().defaultShowFlags[kShowPointName] = 1;

    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("File > New")));
    ASSERT_EQ(frame.childWindows().size(), 1);
    EXPECT_EQ(log.opened, QStringList{QStringLiteral("NoName")});
    const GrafWithPtr *network = child(0)->network();
    EXPECT_EQ(network->header.name, QStringLiteral("NoName"));
    EXPECT_EQ(network->header.kindName, QStringLiteral("undirNet"));
    EXPECT_EQ(network->visual.radius, 10);
    EXPECT_EQ(network->visual.numberSize, 8);
    EXPECT_EQ(network->showFlags[kShowPointName], 1);

    GlobalOptions().loadMode = LoadMode::Current;
    // Uses the button because the open network window has put its own File menu in place of the
    // frame's, where New was found the first time.
    frame.toolButton(ToolButton::New)->trigger();
    ASSERT_EQ(frame.childWindows().size(), 2);
    EXPECT_EQ(child(1)->network()->visual.radius, 4);
    EXPECT_TRUE(frame.windowMenu()->menuAction()->isEnabled());
}

TEST_F(FrameTest, CommandLineFilesOpenInOrderOnTheFirstActivationOnly)
{
    useFactory(WindowFactory::Network, {networkSpec(QStringLiteral("net"))});
    useFactory(WindowFactory::Report, {reportSpec(QStringLiteral("report"))});
    frame.setCommandLineFiles({QStringLiteral("b.net"), QStringLiteral("a.txt")});

    // Handing over the files just stores them; nothing opens until the frame is activated or
    // shown.
    EXPECT_TRUE(log.opened.isEmpty());
    QEvent activate(QEvent::WindowActivate);
    // Delivered straight to the frame, so the test does not depend on the window system granting
    // activation.
    QApplication::sendEvent(&frame, &activate);
    EXPECT_EQ(log.opened, (QStringList{QStringLiteral("b.net"), QStringLiteral("a.txt")}));

    // Later activations, and the first showing, open nothing more.
    QApplication::sendEvent(&frame, &activate);
    frame.show();
    PumpEvents();
    // Even a direct call opens nothing more, so the files are used up by the first activation
    // however the later ones arrive.
    frame.FormActivate();
    EXPECT_EQ(log.opened, (QStringList{QStringLiteral("b.net"), QStringLiteral("a.txt")}));
    EXPECT_EQ(frame.childWindows().size(), 2);
}

TEST_F(FrameTest, CommandLineFilesOpenWhenTheFrameIsFirstShownEvenWithoutActivation)
{
    useFactory(WindowFactory::Network, {networkSpec(QStringLiteral("net"))});
    frame.setCommandLineFiles({QStringLiteral("one.net"), QStringLiteral("two.net")});
    frame.show();
    PumpEvents();
    // Hiding and showing again must not open the two files a second time.
    frame.hide();
    frame.show();
    PumpEvents();
    EXPECT_EQ(log.opened, (QStringList{QStringLiteral("one.net"), QStringLiteral("two.net")}));
}

TEST_F(FrameTest, CloseIsRefusedWhileAProcedureRuns)
{
    useFactory(WindowFactory::Network, {networkSpec(QStringLiteral("net"))});
    frame.OpenFile(QStringLiteral("a.net"));
    frame.show();
    {
        // Marks a procedure as running for as long as this object lives. The block ends it, which
        // is why the close after the block succeeds.
        ProcedureRun run;
        ASSERT_TRUE(run.ok());
        EXPECT_FALSE(frame.close());
        EXPECT_EQ(messages.texts(), QStringList{kBusyText});
        EXPECT_EQ(messages.messages()[0].kind, MessageKind::Warning);
        // The check for a running procedure comes before the children are asked, so none of them
        // has closed or prompted when the frame refuses.
        EXPECT_TRUE(log.closeAsked.isEmpty());
        EXPECT_TRUE(frame.isVisible());
    }
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(log.closeAsked, QStringList{QStringLiteral("net")});
}

TEST_F(FrameTest, CloseStopsAtTheFirstChildThatStaysOpen)
{
    FakeChildSpec refusing = networkSpec(QStringLiteral("second"));
    refusing.refuseClose = true;
    useFactory(WindowFactory::Network,
               {networkSpec(QStringLiteral("first")), refusing, networkSpec(QStringLiteral("third"))});
    for (const char *path : {"1.net", "2.net", "3.net"})
        frame.OpenFile(QString::fromLatin1(path));
    frame.show();

    EXPECT_FALSE(frame.close());
    PumpEvents();
    // Asked from the last to the first; the first was never asked.
    EXPECT_EQ(log.closeAsked, (QStringList{QStringLiteral("third"), QStringLiteral("second")}));
    EXPECT_TRUE(frame.isVisible());
    // The third window has already closed by the time the second refuses; it is not brought back.
    // That leaves "first" and "second", so index 1 below is the one that refused.
    ASSERT_EQ(frame.childWindows().size(), 2);

    // With the refusal lifted, the same close goes through, which shows that the earlier attempt
    // left the frame able to close.
    dynamic_cast<FakeChild *>(frame.childWindows()[1])->setRefuseClose(false);
    EXPECT_TRUE(frame.close());
}

TEST_F(FrameTest, ChildMenusMergeByGroup)
{
    useFactory(WindowFactory::Network, {networkSpec(QStringLiteral("net"))});
    useFactory(WindowFactory::Report, {reportSpec(QStringLiteral("report"))});

    frame.OpenFile(QStringLiteral("a.net"));
    // The child's File group stands in place of the frame's File menu, and its View and Property
    // groups come before Window and Help, which stay the frame's.
    EXPECT_EQ(MenuTitles(frame.menuBar()),
              (QStringList{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("View"),
                           QStringLiteral("Layout"), QStringLiteral("Property"), QStringLiteral("Window"),
                           QStringLiteral("Help")}));
    // Both menus are titled "File", so the titles cannot tell them apart; the actions are compared
    // instead.
    EXPECT_NE(frame.menuBar()->actions().first(), frame.fileMenu()->menuAction()) << "the child's File replaces the frame's";

    frame.OpenFile(QStringLiteral("a.txt"));
    EXPECT_EQ(MenuTitles(frame.menuBar()),
              (QStringList{QStringLiteral("File"), QStringLiteral("Edit"), QStringLiteral("Window"),
                           QStringLiteral("Help")}));

    // subWindowList() returns a list of its own, so closing windows inside the loop does not
    // disturb the iteration.
    for (QMdiSubWindow *window : frame.mdiArea()->subWindowList())
        window->close();
    PumpEvents();
    EXPECT_EQ(MenuTitles(frame.menuBar()),
              (QStringList{QStringLiteral("File"), QStringLiteral("Window"), QStringLiteral("Help")}));
    EXPECT_EQ(frame.menuBar()->actions().first(), frame.fileMenu()->menuAction());
    EXPECT_FALSE(frame.windowMenu()->menuAction()->isEnabled());
}

TEST_F(FrameTest, WindowMenuListsTheChildren)
{
    useFactory(WindowFactory::Network, {networkSpec(QStringLiteral("Alpha")), networkSpec(QStringLiteral("Beta"))});
    frame.OpenFile(QStringLiteral("a.net"));
    frame.OpenFile(QStringLiteral("b.net"));
    // Sends the signal a menu gives before it opens, without popping it up, so that entries
    // refreshed at that moment are current.
    emit frame.windowMenu()->aboutToShow();
    QStringList items;
    for (QAction *action : frame.windowMenu()->actions())
        if (!action->isSeparator())
            items.append(StripMnemonic(action->text()));
    EXPECT_EQ(items, (QStringList{QStringLiteral("Cascade"), QStringLiteral("Tile Horizontally"),
                                  QStringLiteral("Tile Vertically"), QStringLiteral("Arrange Icons"),
                                  QStringLiteral("1 Alpha"), QStringLiteral("2 Beta")}));
    // Beta was opened last and is therefore the active window, the one that carries the check
    // mark.
    EXPECT_TRUE(FindMenuAction(&frame, QStringLiteral("Window > 2 Beta"))->isChecked());

    // Drops the activations recorded while the windows were opened, so what follows is the effect
    // of the menu command alone.
    log.activated.clear();
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Window > 1 Alpha")));
    EXPECT_EQ(frame.activeChild(), frame.childWindows().first());
    EXPECT_EQ(log.activated, QStringList{QStringLiteral("Alpha")});
}

TEST_F(FrameTest, ToolbarTagsReachOnlyTheActiveNetworkWindow)
{
    useFactory(WindowFactory::Network, {networkSpec(QStringLiteral("net"))});
    useFactory(WindowFactory::Report, {reportSpec(QStringLiteral("report"))});
    frame.OpenFile(QStringLiteral("a.net"));
    // A disabled QAction ignores trigger(), so all buttons are enabled first; otherwise an empty
    // log would prove nothing about where the commands go.
    for (const ToolButtonSpec &button : kToolButtons)
        frame.setToolButtonEnabled(button.id, true);

    frame.show();
    auto *toolBar = frame.findChild<QToolBar *>(QStringLiteral("ToolBar"));
    // The widget behind the action, so that one press is a real mouse click; the others trigger
    // their actions directly.
    QWidget *addPoint = toolBar->widgetForAction(frame.toolButton(ToolButton::AddPoint));
    ASSERT_NE(addPoint, nullptr);
    ClickAt(addPoint, addPoint->rect().center());
    frame.toolButton(ToolButton::ShowReport)->trigger();
    frame.toolButton(ToolButton::AutoSize)->trigger();
    frame.toolButton(ToolButton::Save)->trigger();
    // The tags arrive in the order of the presses: 0 from AddPoint, 17 from ShowReport, 15 from
    // AutoSize. Save sends no tag and is counted separately.
    EXPECT_EQ(log.commands, (std::vector<int>{0, 17, 15}));
    EXPECT_EQ(log.saves, 1);

    // A report window coming to the front disables the document buttons.
    frame.OpenFile(QStringLiteral("a.txt"));
    EXPECT_FALSE(frame.toolButton(ToolButton::AddPoint)->isEnabled());
    // Even with a button enabled by an earlier window, a tag reaches no report window.
    frame.setToolButtonEnabled(ToolButton::AddEdge, true);
    frame.setToolButtonEnabled(ToolButton::Save, true);
    frame.toolButton(ToolButton::AddEdge)->trigger();
    frame.toolButton(ToolButton::Save)->trigger();
    // Unchanged although AddEdge was enabled and triggered, so the kind of the active window
    // decides and not the state of the button.
    EXPECT_EQ(log.commands, (std::vector<int>{0, 17, 15}));
    EXPECT_EQ(log.saves, 2) << "the report window saves through the same button";
}

TEST_F(FrameTest, TimerTicksSimulatingNetworksFromLastToFirst)
{
    FakeChildSpec one = networkSpec(QStringLiteral("one"));
    FakeChildSpec two = networkSpec(QStringLiteral("two"));
    FakeChildSpec three = networkSpec(QStringLiteral("three"));
    one.simulating = three.simulating = true;
    FakeChildSpec report = reportSpec(QStringLiteral("report"));
    report.simulating = true; // only networks simulate by hand
    useFactory(WindowFactory::Network, {one, two, three});
    useFactory(WindowFactory::Report, {report});
    frame.OpenFile(QStringLiteral("1.net"));
    frame.OpenFile(QStringLiteral("2.net"));
    frame.OpenFile(QStringLiteral("r.txt"));
    frame.OpenFile(QStringLiteral("3.net"));
    // Brings the oldest window to the front so that order of opening and order of activation
    // differ. Going backwards by activation would tick "one" first; the expected "three", "one"
    // follows the order of opening.
    frame.mdiArea()->setActiveSubWindow(frame.mdiArea()->subWindowList().first());

    // Called directly instead of waiting for a timer. The loop passes over "two", which is not
    // simulating, and over the report, which is a different kind of window.
    frame.Timer1Timer();
    EXPECT_EQ(log.ticks, (QStringList{QStringLiteral("three"), QStringLiteral("one")}));

    log.ticks.clear();
    // Index 0 is "one", the first opened; once it stops simulating, the next tick leaves it out.
    child(0)->setSimulating(false);
    frame.Timer1Timer();
    EXPECT_EQ(log.ticks, QStringList{QStringLiteral("three")});
}

TEST_F(FrameTest, OptionsAndAboutAreEnabledWhenTheirCommandsAreInstalled)
{
    // Both commands write here through a reference, so the list shows that each ran once and in
    // the order triggered. Until they are installed, the two menu items are disabled.
    QStringList calls;
    frame.setOptionsCommand([&calls] { calls.append(QStringLiteral("options")); });
    frame.setAboutCommand([&calls] { calls.append(QStringLiteral("about")); });
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("File > Options...")));
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Help > About...")));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("options"), QStringLiteral("about")}));
}

TEST_F(FrameTest, ExitClosesTheFrame)
{
    // Shown first so that being invisible afterwards is the result of Exit. There are no children
    // here that could refuse the close.
    frame.show();
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("File > Exit")));
    EXPECT_FALSE(frame.isVisible());
}

} // namespace
} // namespace zelt::test
