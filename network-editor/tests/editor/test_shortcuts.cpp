// Every key the menus give, pressed in the window that has it (the frame alone, a network window, a
// result, report and Gantt window, the simulation window): its command runs once, no other command
// runs, and Qt finds no two commands on one key.

#include "dialog_test_support.h"
#include "network_window_fixture.h"

#include "editor/gantt_window.h"
#include "editor/path_options_dialogs.h"
#include "editor/petri_simulation_window.h"
#include "editor/report_window.h"
#include "editor/result_window.h"
#include "editor/text_window.h"
#include "procedures/text_window_rules.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <map>

namespace zelt::test {
namespace {

// A Qt message handler is a plain function with no data of its own, so it reaches the running
// test's list through this pointer. SetUp points it at the fixture's `found`; while it is null,
// nothing is collected and messages go on to the previous handler.
QStringList *ambiguities = nullptr;
QtMessageHandler previousHandler = nullptr;

// Qt reports a key that matches several shortcuts only as a warning, so the test has to catch it
// by its text. A collected message is kept from the previous handler; other messages are passed on
// unchanged.
void recordAmbiguity(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (ambiguities && message.contains(QLatin1String("Ambiguous shortcut")))
        ambiguities->append(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}

// Counts the frame's Close events and refuses them, so Exit can be pressed without ending the test.
class CloseCounter : public QObject {
public:
    int closes = 0;

protected:
    // Returning true keeps the event from reaching the frame, so the frame's own close handling
    // does not run. Events of other types return false and go through untouched.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        ++closes;
        // A close event starts out accepted, so swallowing it alone would still read as consent to
        // close. Ignoring it makes the close fail and leaves the frame open for the next key.
        event->ignore();
        return true;
    }
};

// Taken as pairs of points, these form two branches from 1 to 4, through 2 and through 3. With
// directed edges there is no cycle, so the same list also serves the Critical Path command.
const std::vector<EdgeSpec> kFourJobs = {{1, 2, 3.0}, {1, 3, 2.0}, {2, 4, 4.0}, {3, 4, 1.0}};

// Runs each test against a shown, active frame whose file and printer choosers answer at once, so
// a key for Open, Save or Print passes through its command without waiting for a user.
class ShortcutTest : public EditingWindowTest {
protected:
    void SetUp() override
    {
        EditingWindowTest::SetUp();
        frame.setOpenFileChooser([] { return QString(); });
        WindowSeams().choosePrinter = [](QWidget *, QPrinter &) { return false; };
        WindowSeams().printerSetup = [](QWidget *, QPrinter &) {};
        WindowSeams().chooseExcelFile = [](QWidget *) { return QString(); };
        TextSeams().choosePrinter = [](QWidget *, QPrinter &) { return false; };
        TextSeams().chooseSaveFile = [](QWidget *) { return QString(); };
        // The filter has to be in place before a test presses Alt+F4, because it is what keeps
        // Exit from closing the frame under test.
        frame.installEventFilter(&closes);
        frame.show();
        // Qt matches window shortcuts against the active window, so without this the keys would
        // find no command.
        QApplication::setActiveWindow(&frame);
        PumpEvents();
        // The list is set before the handler is installed, so the handler has somewhere to write
        // from its first message on.
        ambiguities = &found;
        previousHandler = qInstallMessageHandler(recordAmbiguity);
    }
    void TearDown() override
    {
        // The handler goes back first and the pointer is cleared next, since `found` dies with the
        // fixture and must not be written to afterwards. The close filter is removed before the
        // windows are closed, so the frame can close normally again.
        qInstallMessageHandler(previousHandler);
        ambiguities = nullptr;
        frame.removeEventFilter(&closes);
        ResetTextSeams();
        for (QWidget *child : frame.childWindows())
            CloseChildWindow(child);
        PumpEvents();
        EditingWindowTest::TearDown();
    }

    // Puts `child` in front with the keyboard focus; the frame is the active window again (a dialog
    // the last command showed may have taken that).
    void activate(QWidget *child)
    {
        QApplication::setActiveWindow(&frame);
        // The MDI area activates the QMdiSubWindow frame, not the widget inside it, so the child's
        // parent is passed. If the parent were of another type the cast would give null, which
        // deactivates the current subwindow instead.
        frame.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(child->parentWidget()));
        // press() sends the key to the widget with the focus, so the focus must lie inside the
        // window under test.
        child->setFocus();
        PumpEvents();
    }

    // Presses the key where the keyboard focus is and answers which actions of the frame and its
    // windows ran, with how often.
    std::map<QAction *, int> press(QKeyCombination key)
    {
        std::map<QAction *, int> ran;
        QList<QMetaObject::Connection> connections;
        // The actions are collected before the key is sent, across the frame and everything below
        // it. An action that also runs in a window behind the active one is therefore counted,
        // while one created by the command itself is not watched.
        for (QAction *action : frame.findChildren<QAction *>())
            connections << QObject::connect(action, &QAction::triggered, action, [&ran, action] { ++ran[action]; });
        // With no focus widget, as when the frame has no child window, the key goes to the frame
        // itself.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &frame;
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
        PumpEvents();
        // The connected lambdas write into the local `ran`, so they must be gone before the
        // function returns.
        for (const QMetaObject::Connection &c : connections)
            QObject::disconnect(c);
        return ran;
    }

    // The key ran `expected` once and nothing else, and was not ambiguous.
    void expectRunsOnce(QKeyCombination key, QAction *expected)
    {
        const QString name = QKeySequence(key).toString();
        SCOPED_TRACE(name.toStdString());
        // A failed ASSERT leaves this helper only; the caller's loop goes on with its next key.
        ASSERT_NE(expected, nullptr);
        // A disabled action does not answer its key, so this is checked first to tell a wrong
        // state from a wrong shortcut.
        ASSERT_TRUE(expected->isEnabled());
        // Drops warnings left from opening or activating windows, so that what is found below
        // belongs to this key.
        found.clear();
        const std::map<QAction *, int> ran = press(key);
        // Comparing the whole map covers both demands at once: an empty map, {expected: 2} and
        // {expected: 1, other: 1} all differ from {expected: 1}.
        EXPECT_EQ(ran, (std::map<QAction *, int>{{expected, 1}})) << expected->text().toStdString();
        EXPECT_TRUE(found.isEmpty()) << found.join(u' ').toStdString();
    }

    // A network window in front with the points selected, the internal clipboard holding a copy of
    // them and an undo step, so every command is enabled.
    TMDIChild *network(bool directed, bool edges)
    {
        TMDIChild *w = window(4, edges ? kFourJobs : std::vector<EdgeSpec>{}, directed);
        activate(w);
        // The order matters: the copy takes the selected points, and the size change comes last to
        // leave the undo step.
        w->action(MenuItem::SelectAll)->trigger();
        w->action(MenuItem::ClipCopy)->trigger();
        w->action(MenuItem::IncXY)->trigger();
        // Called after the selection, the copy and the undo step exist, so the enabled states are
        // worked out from them.
        w->DefEnableItem();
        return w;
    }

    QStringList found;
    CloseCounter closes;
};

TEST_F(ShortcutTest, TheFrameAloneRunsItsFileKeys)
{
    // Exit and Open come before New because New adds a network window, after which the frame would
    // no longer be alone.
    const std::pair<QKeyCombination, const char *> keys[] = {
        {Qt::ALT | Qt::Key_F4, "File > Exit"},
        {Qt::CTRL | Qt::Key_O, "File > Open"},
        {Qt::CTRL | Qt::Key_N, "File > New"},
    };
    for (const auto &[key, path] : keys)
        expectRunsOnce(key, FindMenuAction(&frame, QString::fromLatin1(path)));
    // One Close event shows that Exit reached the frame, and that neither Open nor New tried to
    // close it.
    EXPECT_EQ(closes.closes, 1);
    EXPECT_EQ(frame.childWindows().size(), 1); // the new network
}

TEST_F(ShortcutTest, EveryKeyOfTheNetworkWindowRunsItsCommandOnce)
{
    // PointsOnly gives an undirected network without edges; the other two use the four edges of
    // kFourJobs.
    enum class Net { Undirected, Directed, PointsOnly };
    struct Case {
        QKeyCombination key;
        MenuItem item;
        // Rows that leave out the third value get the undirected network with edges.
        Net net = Net::Undirected;
    };
    using M = MenuItem;
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_N, M::New},
        {Qt::CTRL | Qt::Key_O, M::Open},
        {Qt::CTRL | Qt::Key_S, M::Save},
        {Qt::CTRL | Qt::Key_P, M::Print},
        {Qt::ALT | Qt::Key_F4, M::Exit},
        {Qt::CTRL | Qt::Key_Z, M::Undo},
        {Qt::CTRL | Qt::Key_X, M::ClipCut},
        {Qt::CTRL | Qt::Key_C, M::ClipCopy},
        {Qt::CTRL | Qt::Key_V, M::ClipPaste},
        {Qt::CTRL | Qt::Key_Delete, M::ClipDelete},
        // Select All and Hide All Attributes share Ctrl+A; the Edit menu comes first and keeps it.
        {Qt::CTRL | Qt::Key_A, M::SelectAll},
        {Qt::CTRL | Qt::ALT | Qt::Key_L, M::AlignLeft},
        {Qt::CTRL | Qt::ALT | Qt::Key_R, M::AlignRight},
        {Qt::CTRL | Qt::ALT | Qt::Key_T, M::AlignTop},
        {Qt::CTRL | Qt::ALT | Qt::Key_B, M::AlignBottom},
        {Qt::CTRL | Qt::ALT | Qt::Key_H, M::SpaceHorizontally},
        {Qt::CTRL | Qt::ALT | Qt::Key_V, M::SpaceVertically},
        {Qt::CTRL | Qt::ALT | Qt::Key_E, M::FitToEllipse},
        {Qt::CTRL | Qt::Key_Left, M::MoveLeft},
        {Qt::CTRL | Qt::Key_Right, M::MoveRight},
        {Qt::CTRL | Qt::Key_Up, M::MoveUp},
        {Qt::CTRL | Qt::Key_Down, M::MoveDown},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Left, M::MoveLeft1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Right, M::MoveRight1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Up, M::MoveUp1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Down, M::MoveDown1},
        {Qt::CTRL | Qt::Key_I, M::IncXY},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_I, M::IncX},
        {Qt::CTRL | Qt::ALT | Qt::Key_I, M::IncY},
        {Qt::CTRL | Qt::Key_D, M::DecXY},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_D, M::DecX},
        {Qt::CTRL | Qt::ALT | Qt::Key_D, M::DecY},
        {Qt::CTRL | Qt::Key_F, M::FitToWindow},
        {Qt::CTRL | Qt::Key_T, M::Retype, Net::PointsOnly},
        {Qt::CTRL | Qt::Key_R, M::RefreshNet},
        {Qt::CTRL | Qt::Key_E, M::ShowEdgeName},
        {Qt::CTRL | Qt::Key_W, M::ShowEdgeWeight},
        {Qt::CTRL | Qt::Key_L, M::ShowEdgeFlow},
        {Qt::CTRL | Qt::Key_M, M::ShowPointName},
        {Qt::CTRL | Qt::Key_K, M::ShowTokens, Net::Directed},
        {Qt::CTRL | Qt::ALT | Qt::Key_C, M::Circular},
        {Qt::CTRL | Qt::ALT | Qt::Key_F, M::ForceDirected},
        {Qt::CTRL | Qt::ALT | Qt::Key_M, M::DistanceMatrix},
        {Qt::Key_F4, M::Freeman, Net::Directed},
        {Qt::Key_F5, M::SmallWorld},
        {Qt::CTRL | Qt::Key_G, M::GetInfo},
    };
    // The options dialogs of Freeman and Small-World answer Cancel.
    DialogScript script([](QDialog &dialog) { dialog.reject(); });
    for (const Case &c : cases) {
        // Each row gets a fresh window, so a cut or delete does not affect the next one. Directed
        // becomes network(true, true) and PointsOnly becomes network(false, false). Earlier
        // windows stay open behind it, so a command that also ran in one of them would show up in
        // the map.
        TMDIChild *w = network(c.net == Net::Directed, c.net != Net::PointsOnly);
        expectRunsOnce(c.key, w->action(c.item));
    }
    // The table has one Exit row; a second Close event would mean that another key had tried to
    // close the frame.
    EXPECT_EQ(closes.closes, 1);

    // Ctrl+W shows the edge weights and hides them again.
    TMDIChild *w = network(false, true);
    // The first press must set the flag to 1 and the second must bring it back to 0, with one run
    // of the command each time.
    for (const int shown : {1, 0}) {
        expectRunsOnce(Qt::CTRL | Qt::Key_W, w->action(MenuItem::ShowEdgeWeight));
        EXPECT_EQ(w->currentNetwork().showFlags[kShowEdgeWeight], shown);
    }

    // Esc ends a pick command.
    w->action(MenuItem::AddPoint)->trigger();
    // Checked before the key, so that the disabled button afterwards is the work of Esc and not
    // the state it started in.
    ASSERT_TRUE(w->resetButton()->isEnabled());
    // Esc is handled without a menu action, so the map stays empty and the effect is read from the
    // button and the flags.
    EXPECT_TRUE(press(Qt::Key_Escape).empty());
    EXPECT_FALSE(w->resetButton()->isEnabled());
    EXPECT_EQ(activeFlags(w), 0);
}

TEST_F(ShortcutTest, TheResultReportAndGanttWindowsRunTheirFileKeysOnce)
{
    // Ticking the Gantt box makes the one Critical Path command open both the result window and
    // the Gantt window. The cast to a reference throws if a different dialog appears, rather than
    // clicking in the wrong one.
    DialogScript script([](QDialog &dialog) {
        auto &options = dynamic_cast<TfmCrPathOptions &>(dialog);
        options.ChBoxShowGanttChart->setChecked(true);
        options.OKBtn->click();
    });
    TMDIChild *net = window(4, kFourJobs, true);
    activate(net);
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Property > NetWork > Critical Path")));
    PumpEvents();
    // Registered before OpenFile, so that the text file opens as a report window.
    RegisterReportWindow(frame);
    const QString reportFile = path(QStringLiteral("plan.txt"));
    ASSERT_TRUE(SaveTextOrFail(reportFile, {QStringLiteral("line")}).ok);
    frame.OpenFile(reportFile);
    PumpEvents();

    struct Case {
        const std::type_info *window;
        QKeyCombination key;
        const char *path;
    };
    // The paths follow each window's own menu texts: the Gantt window writes "Open..." and
    // "Print..." with dots, the other two without.
    const Case cases[] = {
        {&typeid(TResultForm), Qt::CTRL | Qt::Key_N, "File > New"},
        {&typeid(TResultForm), Qt::CTRL | Qt::Key_O, "File > Open"},
        {&typeid(TResultForm), Qt::CTRL | Qt::Key_P, "File > Print"},
        {&typeid(TResultForm), Qt::ALT | Qt::Key_F4, "File > Exit"},
        {&typeid(TReportForm), Qt::CTRL | Qt::Key_N, "File > New"},
        {&typeid(TReportForm), Qt::CTRL | Qt::Key_O, "File > Open"},
        {&typeid(TReportForm), Qt::CTRL | Qt::Key_S, "File > Save"},
        {&typeid(TReportForm), Qt::CTRL | Qt::Key_P, "File > Print"},
        {&typeid(TReportForm), Qt::ALT | Qt::Key_F4, "File > Exit"},
        {&typeid(TGanttForm), Qt::CTRL | Qt::Key_N, "File > New"},
        {&typeid(TGanttForm), Qt::CTRL | Qt::Key_O, "File > Open..."},
        {&typeid(TGanttForm), Qt::CTRL | Qt::Key_P, "File > Print..."},
    };
    int exits = 0;
    for (const Case &c : cases) {
        // The window is looked up again for each row by its exact type, and the first match is
        // taken. New adds windows as the rows go on, so a position in the list would not be a
        // dependable way to find it.
        QWidget *target = nullptr;
        for (QWidget *child : frame.childWindows())
            if (typeid(*child) == *c.window && !target)
                target = child;
        ASSERT_NE(target, nullptr) << c.window->name();
        // Activation comes before FindMenuAction, so the path is looked up in the menus as they
        // stand with this window in front.
        activate(target);
        SCOPED_TRACE(c.window->name());
        expectRunsOnce(c.key, FindMenuAction(&frame, QString::fromLatin1(c.path)));
        exits += QString::fromLatin1(c.path) == QLatin1String("File > Exit") ? 1 : 0;
    }
    // The table holds two Exit rows, for the result and the report window, so two Close events are
    // expected.
    EXPECT_EQ(closes.closes, exits);
}

TEST_F(ShortcutTest, TheTextWindowsEditKeysActOnceOnTheText)
{
    RegisterReportWindow(frame);
    const QString reportFile = path(QStringLiteral("notes.txt"));
    ASSERT_TRUE(SaveTextOrFail(reportFile, {QStringLiteral("line")}).ok);
    frame.OpenFile(reportFile);
    ResultSinkFactory make = ResultWindowFactory();
    // Adds a result window beside the report window, so the loop below covers both kinds of text
    // window.
    ASSERT_NE(make(), nullptr);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A key handled by both the text area and the menu would copy the same text twice and leave
    // the clipboard looking right; the number of changes reveals it.
    int clipboardChanges = 0;
    QObject::connect(clipboard, &QClipboard::dataChanged, &frame, [&clipboardChanges] { ++clipboardChanges; });

    struct Case {
        QKeyCombination key;
        int selectFrom, selectTo; // the selection before the key (equal: the caret)
        const char *text;         // the text afterwards
        const char *clipboard;    // the clipboard afterwards
        int clipboardChanges;
        int selectedAfter;        // characters selected afterwards
    };
    // The text has 10 characters: 5, a line break, then 4. Ctrl+A therefore selects 10, cutting 0
    // to 5 leaves the line break and "beta", and pasting at 10 appends "zz". A double paste would
    // end in "zzzz".
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_A, 0, 0, "alpha\nbeta", "zz", 0, 10},
        {Qt::CTRL | Qt::Key_C, 0, 5, "alpha\nbeta", "alpha", 1, 5},
        {Qt::CTRL | Qt::Key_X, 0, 5, "\nbeta", "alpha", 1, 0},
        {Qt::CTRL | Qt::Key_V, 10, 10, "alpha\nbetazz", "zz", 0, 0},
        {QKeyCombination(Qt::Key_Delete), 0, 5, "\nbeta", "zz", 0, 0},
    };
    for (QWidget *child : frame.childWindows()) {
        auto *window = dynamic_cast<TextChildWindow *>(child);
        ASSERT_NE(window, nullptr);
        SCOPED_TRACE(typeid(*window).name());
        QPlainTextEdit *memo = window->memo();
        for (const Case &c : cases) {
            SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
            memo->setPlainText(QStringLiteral("alpha\nbeta"));
            QTextCursor cursor(memo->document());
            cursor.setPosition(c.selectFrom);
            cursor.setPosition(c.selectTo, QTextCursor::KeepAnchor);
            memo->setTextCursor(cursor);
            clipboard->setText(QStringLiteral("zz"));
            PumpEvents();
            // Reset after the events are pumped, because seeding the clipboard with "zz" is itself
            // a change and must not be counted.
            clipboardChanges = 0;
            activate(window);
            // activate() focuses the window; the focus then has to move to the text area, where
            // the editing keys act.
            memo->setFocus();
            found.clear();
            const std::map<QAction *, int> ran = press(c.key);
            // The text area takes its editing keys itself; the menu item does the same where it gets one.
            int runs = 0;
            for (const auto &[action, count] : ran)
                runs += count;
            // Zero runs means that the text area took the key itself, one that the menu command
            // did. Either is right as long as the checks below see the edit once.
            EXPECT_LE(runs, 1);
            EXPECT_EQ(memo->toPlainText(), QString::fromLatin1(c.text));
            EXPECT_EQ(clipboard->text(), QString::fromLatin1(c.clipboard));
            EXPECT_EQ(clipboardChanges, c.clipboardChanges);
            // selectedText() gives a paragraph separator in place of each line break, still one
            // character, so the size matches the 10 of the plain text.
            EXPECT_EQ(memo->textCursor().selectedText().size(), c.selectedAfter);
            EXPECT_TRUE(found.isEmpty()) << found.join(u' ').toStdString();
        }
        // The cases have edited the text; clearing the mark lets TearDown close the window as an
        // unmodified one.
        window->setTextModified(false);
    }
}

TEST_F(ShortcutTest, EscStopsTheSimulationWindowsRun)
{
    TMDIChild *net = window(3, {{1, 2}, {2, 3}}, true);
    // The middle point's shape is changed before DefEnableItem, so the commands are enabled for
    // the network as it is simulated.
    net->currentNetwork().points[2].shape = 2;
    net->DefEnableItem();
    activate(net);
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("Property > Simulation > Ordinary Petri Net Simulation (Auto mode)")));
    PumpEvents();
    auto *simulation = dynamic_cast<TShowSimulForm *>(frame.activeChild());
    ASSERT_NE(simulation, nullptr);
    simulation->FastForwardClick();
    // Makes sure that a run is under way, otherwise the check after Esc would pass without the key
    // doing anything.
    ASSERT_TRUE(simulation->running());
    simulation->setFocus();
    found.clear();
    EXPECT_TRUE(press(Qt::Key_Escape).empty());
    EXPECT_FALSE(simulation->running());
    EXPECT_TRUE(found.isEmpty());
}

} // namespace
} // namespace zelt::test
