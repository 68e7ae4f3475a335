// The launcher with test factories: the 28-entry registry, untitled names, drops, second starts, the
// command line, "ks.ini", the two options, standard settings against a topic's settings file, the
// question round before the program ends, and every command of its menu.

#include "launcher_fixture.h"

#include "framework/ks_ini.h"
#include "framework/shared_helpers.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/single_instance.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_metrics.h"
#include "support/command_helpers.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include <future>

namespace kest::test {
namespace {

// Runs a launcher frame whose topic windows come from test factories. A test first writes a
// settings file or registers the factories if it needs them, then constructs the TKestFrame,
// because the constructor already takes over the stored settings. Results are read from three
// places: the log of constructed windows, the scripted seam that answers and records boxes and
// dialogs, and the settings file that closing the frame writes. Opening the command line file and
// maximising wait for show() and a turn of the event loop. BoundMs limits the wait for a hand-off
// from a second start.
constexpr int BoundMs = 5000;

TEST_F(LauncherTest, TwentyEightWindowsThenCode27)
{
    registerAll();
    TKestFrame frame;
    for (int i = 0; i < WindowSlotCount; ++i)
        ASSERT_NE(frame.OpenGraphWindow(QString()), nullptr) << i;
    EXPECT_EQ(CountFreeWindowSlots(), 0);
    EXPECT_TRUE(seam.failureTexts().empty());

    // A different topic from the 28 graph windows, so this shows that all topics draw on one
    // table. The log staying at 28 proves that the free entry is looked for before the factory
    // runs.
    EXPECT_EQ(frame.OpenApportionmentWindow(QString()), nullptr);
    EXPECT_EQ(log.made.size(), std::size_t(WindowSlotCount)) << "the 29th window is not even constructed";
    EXPECT_EQ(seam.failureTexts(), std::vector<QString>{QStringLiteral("слишком много открытых окон")});

    // File > Exit hides a window and keeps its entry.
    LauncherTestWindow *hidden = log.made[3].window;
    ASSERT_TRUE(FireCommand(*hidden, Cmd::Exit));
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(WindowSlotTable()[3], SlotOpen);
    EXPECT_EQ(frame.window(3), hidden);
    // The hidden window still holds entry 3, so no entry is free and this open is refused just
    // like the one before it.
    EXPECT_EQ(frame.OpenGraphWindow(QString()), nullptr);

    // Closing one frees its entry, and the window object goes.
    QPointer<LauncherTestWindow> closing = log.made[5].window;
    EXPECT_TRUE(closing->close());
    // The entry is free as soon as close() returns, while the object itself lives on until
    // flushDeletes() runs. The QPointer becomes null at destruction, so it can be tested
    // afterwards without touching a dead window.
    EXPECT_EQ(WindowSlotTable()[5], SlotFree);
    EXPECT_EQ(frame.window(5), nullptr);
    flushDeletes();
    EXPECT_FALSE(closing);
    // The other 27 entries are still taken, hidden window included, so the new window can land in
    // entry 5 only, whatever the order of the search.
    TTORWin *again = frame.OpenBinPackingWindow(QString());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->registryIndex, 5);
    EXPECT_EQ(frame.window(5), again);
}

TEST_F(LauncherTest, UntitledNamesShareOneCounter)
{
    registerAll();
    TKestFrame frame;
    const std::vector<QString> expected = {QStringLiteral("Безымянный1.gra"), QStringLiteral("Безымянный2.gra"),
                                           QStringLiteral("Безымянный3.hor")};
    std::vector<QString> names;
    // A braced list is evaluated left to right, so the numbers follow the order written here. The
    // apportionment window gets 3 and not 1, because the counter runs on across topics and only
    // the extension changes.
    for (TTORWin *w : {frame.OpenGraphWindow({}), frame.OpenGraphWindow({}), frame.OpenApportionmentWindow({})}) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle().isEmpty(), false);
        names.push_back(w->currentPath());
    }
    EXPECT_EQ(names, expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log.made[i].window->constructedCaption, expected[i]);
        // The made-up name reaches the caption and currentPath(), but initialFileName stays empty,
        // which tells a window opened without a file from one that was given a name.
        EXPECT_TRUE(log.made[i].window->initialFileName.isEmpty());
        EXPECT_EQ(log.made[i].window->registryIndex, int(i));
    }
}

TEST_F(LauncherTest, DroppedFilesOpenInDropOrder)
{
    registerAll();
    TKestFrame frame;
    frame.show();
    // The names are deliberately not in alphabetical order (b, a, c), so sorting them anywhere on
    // the way would show up in the order of the windows.
    const QStringList paths = {config.filePath(QStringLiteral("b.vot")), config.filePath(QStringLiteral("a.gra")),
                               config.filePath(QStringLiteral("c.bpa"))};
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &p : paths)
        urls << QUrl::fromLocalFile(p);
    urls.insert(1, QUrl(QStringLiteral("https://example.org/remote.gra")));   // not a local file: skipped
    data.setUrls(urls);
    // Qt delivers a drop only after the drag was accepted on entering, so a real drop depends on
    // this event. Here both events are sent by hand and the acceptance is checked separately.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &drop);

    // The extension selects the topic: .vot, .gra and .bpa give three kinds. The remote address
    // also ends in .gra, so a check of the extension alone would have made a fourth window.
    EXPECT_EQ(log.kinds(), (std::vector<TopicKind>{TopicKind::Elections, TopicKind::Graphs, TopicKind::BinPacking}));
    ASSERT_EQ(log.made.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(log.made[i].window->constructedCaption, paths[int(i)]);
}

TEST_F(LauncherTest, HandedOverNamesRaiseTheFrameAndAreRouted)
{
    registerAll();
    TKestFrame frame;
    frame.show();
    frame.showMinimized();
    frame.EvOpenRequest(QStringLiteral("x"));
    EXPECT_FALSE(frame.isMinimized());
    EXPECT_TRUE(log.made.empty()) << "one character only raises the frame";

    // Through the real server, as a second start delivers it.
    const QString name = config.filePath(QStringLiteral("sqrruprev-launcher"));
    auto server = std::make_unique<InstanceServer>();
    ASSERT_TRUE(server->listen(name));
    // The frame takes ownership here and the local pointer is empty from now on, which is why the
    // server is reached through frame.handOffServer() further down.
    frame.AdoptHandOffServer(std::move(server));
    frame.showMinimized();
    // The sender runs on a second thread because this one has to keep its event loop turning for
    // the frame's server to take the connection and route the name.
    auto result = std::async(std::launch::async, [&] { return HandOff(name, QStringLiteral("x.gra"), BoundMs); });
    QElapsedTimer timer;
    timer.start();
    // Polls without blocking and handles events for up to 20 ms at a time. The elapsed time ends
    // the loop if no answer comes; the sender was given the same bound, and result.get() then
    // collects its outcome.
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && timer.elapsed() < BoundMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(result.get());
    EXPECT_FALSE(frame.isMinimized());
    ASSERT_EQ(log.kinds(), std::vector<TopicKind>{TopicKind::Graphs});
    EXPECT_EQ(log.made[0].window->constructedCaption, QStringLiteral("x.gra"));

    // Closing the launcher stops listening.
    EXPECT_TRUE(frame.close());
    // The server object outlives the close and has merely stopped listening, so it can still be
    // asked. The probe then confirms from the client side that nobody accepts connections under
    // the name.
    ASSERT_NE(frame.handOffServer(), nullptr);
    EXPECT_FALSE(frame.handOffServer()->isListening());
    QLocalSocket probe;
    probe.connectToServer(name);
    EXPECT_FALSE(probe.waitForConnected(500));
}

TEST_F(LauncherTest, CommandLineFileOpensOnceAfterTheFrameIsShown)
{
    registerAll();
    TKestFrame frame;
    frame.SetCommandLineFile(QStringLiteral("/tmp/start.hor"));
    // Gives an opening that was queued too early the chance to run, so that the empty log really
    // means that the file waits for the frame.
    QCoreApplication::processEvents();
    EXPECT_TRUE(log.made.empty()) << "nothing before the frame shows";
    frame.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(log.kinds(), std::vector<TopicKind>{TopicKind::Apportionment});
    // A second show must not open the file again: the name is used up by the first one, so the log
    // stays at one window.
    frame.hide();
    frame.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.made.size(), 1u);
}

// ---------------------------------------------------------------- ks.ini

// A short file gives what it holds; the constructor's values stay for the rest.
TEST_F(LauncherTest, MissingOrShortKsIniKeepsTheDefaultsForWhatIsMissing)
{
    // Every stored value differs from what a first start gives: zoomed on, reopening on, standard
    // settings off. Any field taken from the file can therefore be told from one that kept its
    // default.
    const TPlacement stored{1, 1, 300, 200, true};
    const QByteArray whole = EncodeLauncherSettings(TLauncherSettings{stored, true, false});
    struct Case {
        std::optional<QByteArray> bytes;
        bool placementRead;   // the first 16 bytes are there
        bool zoomed;
        bool reopenLast;
        bool standard;
    };
    // The rows grow along the file: 16 bytes give position and size, byte 17 the zoomed flag, and
    // the last byte the standard settings. With that byte cut off, reopening is read as on while
    // the standard settings keep their default, so both are on, a pair that the menu commands
    // don't produce.
    const std::vector<Case> cases = {
        {std::nullopt, false, false, false, true},
        {QByteArray(), false, false, false, true},
        {whole.left(16), true, false, false, true},
        {whole.left(17), true, true, false, true},
        {whole.left(KsIniSize - 1), true, true, true, true},
        {whole, true, true, true, false},
    };
    for (const Case &c : cases) {
        // The file of the previous row must go first, since the first row means no file at all,
        // which is a different case from the empty file of the second.
        QFile::remove(LauncherSettingsPath());
        if (c.bytes) {
            QDir().mkpath(QFileInfo(LauncherSettingsPath()).absolutePath());
            // The QFile is local to this block, so it is closed and its bytes are on disk before
            // the frame is constructed and reads them.
            QFile file(LauncherSettingsPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.bytes);
        }
        // Repeats the constructor's draws in advance: seed, draw y and then x, and seed again with
        // the same number so that the frame gets the same sequence. Swapping the two draws would
        // give other numbers.
        SeedRandom(77);
        const int32_t y = 20 + RandomMod(40);
        const int32_t x = 100 + RandomMod(200);
        SeedRandom(77);
        TKestFrame frame;
        // In the failure messages -1 stands for a missing file and 0 for an empty one.
        const int size = c.bytes ? int(c.bytes->size()) : -1;
        const TPlacement expected =
            c.placementRead ? TPlacement{1, 1, 300, 200, c.zoomed} : TPlacement{x, y, 200, 120, false};
        EXPECT_EQ(frame.placement(), expected) << size;
        EXPECT_EQ(frame.reopenLastFile(), c.reopenLast) << size;
        EXPECT_EQ(frame.standardSettings(), c.standard) << size;
        EXPECT_EQ(frame.action(Cmd::StandardSettings)->isChecked(), c.standard) << size;
        EXPECT_EQ(frame.action(Cmd::LastFile)->isChecked(), c.reopenLast) << size;
        frame.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame.isMaximized(), c.zoomed) << size;
    }
}

TEST_F(LauncherTest, StoredPlacementAndOptionsAreUsedAndWrittenBack)
{
    const TLauncherSettings stored{TPlacement{30, 40, 250, 150, false}, true, false};
    ASSERT_TRUE(WriteLauncherSettings(LauncherSettingsPath(), stored));
    {
        TKestFrame frame;
        EXPECT_EQ(frame.placement(), stored.placement);
        EXPECT_TRUE(frame.reopenLastFile());
        EXPECT_FALSE(frame.standardSettings());
        EXPECT_TRUE(frame.action(Cmd::LastFile)->isChecked());
        frame.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(frame.isMaximized());
        // Starting from reopening on and standard settings off, this turns the second on and
        // thereby the first off, so the file has to come back as (false, true) and not merely as
        // it was read.
        ASSERT_TRUE(frame.executeCommand(Cmd::StandardSettings));
        EXPECT_TRUE(frame.close());
    }
    QFile file(LauncherSettingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.size(), KsIniSize);
    // The placement is expected unchanged although the frame was shown in between, so showing and
    // closing must not shift the stored rectangle.
    const TLauncherSettings expected{stored.placement, false, true};
    EXPECT_EQ(bytes, EncodeLauncherSettings(expected));
}

TEST_F(LauncherTest, PlacementOffTheScreenIsReplacedNearTheCorner)
{
    const QRect area = ScreenArea();
    // Each row has its own reason to be refused: too narrow, too low, starting left of the screen,
    // and reaching past its right edge (width - 100 + 200 is 100 too far). The last row is also
    // zoomed, and the replacement drops that flag too.
    const std::vector<TPlacement> bad = {{10, 10, 100, 150, false},
                                         {10, 10, 200, 60, false},
                                         {-5, 10, 200, 150, false},
                                         {area.width() - 100, 10, 200, 150, true}};
    uint32_t seed = 5;
    for (const TPlacement &p : bad) {
        ASSERT_TRUE(WriteLauncherSettings(LauncherSettingsPath(), TLauncherSettings{p, false, true}));
        SeedRandom(seed);
        // These two results are thrown away on purpose. The constructor draws a default placement
        // before it looks at the stored one, so the replacement comes from the third and fourth
        // numbers of the sequence.
        RandomMod(40);   // the constructor's placement draws first
        RandomMod(200);
        const int32_t y = RandomMod(30);
        const int32_t x = RandomMod(30);
        // Seeds with the number used for the prediction above and only then moves on, so the next
        // row runs with a different one.
        SeedRandom(seed++);
        TKestFrame frame;
        EXPECT_EQ(frame.placement(), (TPlacement{x, y, 120, 72, false})) << p.x << "," << p.y << " " << p.width;
    }
}

TEST_F(LauncherTest, ZoomedLauncherIsMaximisedOnceShown)
{
    ASSERT_TRUE(WriteLauncherSettings(LauncherSettingsPath(),
                                      TLauncherSettings{TPlacement{10, 10, 300, 200, true}, false, true}));
    TKestFrame frame;
    // The constructor only remembers the flag; the window becomes maximised after show() and a
    // round of events.
    EXPECT_FALSE(frame.isMaximized());
    frame.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(ReadLauncherSettings(LauncherSettingsPath(), {})->placement.zoomed, true);
}

// ---------------------------------------------------------------- options

TEST_F(LauncherTest, OptionsAreNeverBothOn)
{
    TKestFrame frame;
    struct Step {
        int command;
        bool reopenLast;
        bool standard;
    };
    // From the first start's (off, on).
    const std::vector<Step> steps = {
        {Cmd::LastFile, true, false},          {Cmd::StandardSettings, false, true},
        {Cmd::StandardSettings, false, false}, {Cmd::LastFile, true, false},
        {Cmd::LastFile, false, false},         {Cmd::StandardSettings, false, true},
        {Cmd::LastFile, true, false},
    };
    // The state carries over from step to step, so the order of the rows matters. The third step,
    // for example, turns the standard settings off when they are already the only option on, which
    // leaves both off.
    for (const Step &s : steps) {
        frame.action(s.command)->trigger();
        EXPECT_EQ(frame.reopenLastFile(), s.reopenLast);
        EXPECT_EQ(frame.standardSettings(), s.standard);
        EXPECT_EQ(frame.action(Cmd::LastFile)->isChecked(), s.reopenLast);
        EXPECT_EQ(frame.action(Cmd::StandardSettings)->isChecked(), s.standard);
    }
}

TEST_F(LauncherTest, StandardSettingsDecideWhetherTheKindSettingsAreRead)
{
    registerAll();
    // A settings file has to exist, otherwise settingsRead could stay false simply because there
    // was nothing to read.
    ASSERT_TRUE(SaveKindSettingsFile(KindSettingsPath(LauncherTestSettings), TDocLook{}, LauncherTestKind, 6,
                                     TKindSettings{}));
    TKestFrame frame;
    ASSERT_TRUE(frame.standardSettings());
    TTORWin *on = frame.OpenGraphWindow({});
    ASSERT_NE(on, nullptr);
    EXPECT_FALSE(on->loadSettings);
    EXPECT_FALSE(on->settingsRead);

    // Affects windows opened from now on: the three below read the stored settings, and only the
    // apportionment window still refuses.
    frame.CmStandardSettings();
    ASSERT_FALSE(frame.standardSettings());
    for (TTORWin *w : {frame.OpenGraphWindow({}), frame.OpenVotingWindow({}), frame.OpenBinPackingWindow({})}) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->settingsRead);
    }
    TTORWin *apportionment = frame.OpenApportionmentWindow({});
    ASSERT_NE(apportionment, nullptr);
    EXPECT_FALSE(apportionment->loadSettings) << "apportionment windows never read their settings";
    EXPECT_FALSE(apportionment->settingsRead);

    frame.CmLastFile();
    TTORWin *last = frame.OpenSchedulingWindow({});
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->reopenLastFile);
}

// ---------------------------------------------------------------- closing

TEST_F(LauncherTest, CloseStopsAtTheFirstRefusal)
{
    registerAll();
    TKestFrame frame;
    frame.show();
    std::vector<TTORWin *> windows;
    for (int i = 0; i < 3; ++i) {
        windows.push_back(frame.OpenGraphWindow({}));
        ASSERT_NE(windows.back(), nullptr);
        windows.back()->setModified(true);
    }
    // The answers are used in the order they are queued, one for each question, and the windows
    // are asked in the order of their entries.
    seam.answerBox(IdNo);       // first: drop the changes
    seam.answerBox(IdCancel);   // second: stay
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(seam.boxes.size(), 2u) << "the third window is not asked";
    // The first window gave up its changes before the second refused, and it does not get them
    // back when the closing is called off. That is why two answers are enough for the next round
    // and the total is 2 + 2 = 4 boxes.
    EXPECT_FALSE(windows[0]->isModified());
    EXPECT_TRUE(windows[1]->isModified());
    EXPECT_TRUE(windows[2]->isModified());
    EXPECT_FALSE(QFile::exists(LauncherSettingsPath())) << "nothing is written while the program stays";

    // All agree: the launcher closes and says so; the topic windows write nothing then.
    seam.answerBox(IdNo);
    seam.answerBox(IdNo);
    bool closedSignal = false;
    QObject::connect(&frame, &TKestFrame::closed, [&] { closedSignal = true; });
    EXPECT_TRUE(frame.close());
    EXPECT_TRUE(closedSignal);
    EXPECT_EQ(seam.boxes.size(), 4u);
    EXPECT_TRUE(QFile::exists(LauncherSettingsPath()));
    EXPECT_FALSE(QFile::exists(KindSettingsPath(LauncherTestSettings)));
}

// ---------------------------------------------------------------- commands

TEST_F(LauncherTest, EveryMenuCommandHasAHandler)
{
    registerAll();
    TKestFrame frame;
    frame.show();
    std::vector<int> ids;
    for (const MenuTable &menu : KestMenu())
        for (const MenuEntry &entry : menu.entries)
            if (entry.id != 0)
                ids.push_back(entry.id);
    // The ids are compared in menu order, so a moved, added or removed entry fails here and not
    // just one without a handler.
    EXPECT_EQ(ids, (std::vector<int>{402, 401, 403, 404, 406, 405, 48, 49, 24310, 354, 355}));
    for (int id : ids) {
        ASSERT_NE(frame.action(id), nullptr) << id;
        // Running this one inside the loop would close the frame before the remaining commands had
        // their turn, so it is triggered at the very end.
        if (id != Cmd::FrameExit) {
            EXPECT_TRUE(frame.executeCommand(id)) << id;
        }
    }
    EXPECT_EQ(log.kinds(), (std::vector<TopicKind>{TopicKind::Graphs, TopicKind::Apportionment,
                                                   TopicKind::VotingPower, TopicKind::Elections,
                                                   TopicKind::Scheduling, TopicKind::BinPacking}));
    EXPECT_EQ(seam.dialogTemplates, std::vector<QString>{QStringLiteral("ABOUTBOX")});
    EXPECT_EQ(seam.dialogCaptions, std::vector<QString>{AboutCaption(6)});
    EXPECT_FALSE(frame.executeCommand(12345));
    frame.action(Cmd::FrameExit)->trigger();
    EXPECT_FALSE(frame.isVisible());
}

TEST_F(LauncherTest, AboutTextIsInAReadOnlyMultiLineEdit)
{
    TKestFrame frame;
    bool inspected = false;
    // The function runs while the dialog is open. A failed ASSERT inside it leaves only the
    // function and not the test, and if no dialog appeared it would not run at all; the inspected
    // flag catches that second case.
    seam.answerDialog([&](TDlg &dialog) {
        inspected = true;
        auto *edit = qobject_cast<QPlainTextEdit *>(dialog.control(FirstEditId));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(dialog.controlText(FirstEditId), AboutText());
        EXPECT_GT(edit->document()->blockCount(), 10);
        // The text can be selected (and so copied).
        edit->selectAll();
        EXPECT_FALSE(edit->textCursor().selectedText().isEmpty());
        EXPECT_TRUE(dialog.press(IdOk));
    });
    frame.executeCommand(Cmd::About);
    EXPECT_TRUE(inspected);
    EXPECT_EQ(seam.dialogTemplates, std::vector<QString>{QStringLiteral("ABOUTBOX")});
}

TEST_F(LauncherTest, HelpShowsTheProgramHelpThroughTheServiceWindow)
{
    TKestFrame frame;
    TTORWin *service = frame.serviceWindow();
    ASSERT_NE(service, nullptr);
    EXPECT_FALSE(service->isVisible());
    EXPECT_EQ(service->versionWord, 6);
    EXPECT_EQ(service->windowTitle(), QStringLiteral("name.ext"));
    frame.CmHelp();
    ASSERT_NE(service->helpWindow(), nullptr);
    EXPECT_TRUE(service->helpWindow()->isVisible());
    EXPECT_TRUE(seam.failureTexts().empty());
    EXPECT_FALSE(service->isVisible());
    // An unknown topic name is reported as failure 11, which shows that the empty failure list
    // after CmHelp() meant something.
    service->ShowHelp(QStringLiteral("NO_SUCH_HELP"), {});
    EXPECT_EQ(seam.failureTexts(), std::vector<QString>{FailureText(11)});
    // The service window keeps no settings file.
    EXPECT_FALSE(service->settingsRead);
    EXPECT_TRUE(service->settingsPath().isEmpty());
}

} // namespace
} // namespace kest::test
