// PollKey and the busy guard: keys typed during a computation are taken one per call, accelerators and Q
// ask to stop, and no other input reaches the program meanwhile. Also the progress captions.

#include "framework/windows/file_msg_win.h"
#include "support/scripted_interaction.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace kest {
namespace {

// Each test gets a fresh visible window with Ctrl+S and Ctrl+O in its menu and a button as central
// widget, so a stray accelerator or click has something to hit. The window must be shown, because
// the closing test checks that it stays visible.
class PollKeyTest : public ::testing::Test {
protected:
    PollKeyTest() : window(nullptr, QStringLiteral("busy.gra"))
    {
        window.buildMenus({{QStringLiteral("&Файл"),
                            {{Cmd::Save, QStringLiteral("&Сохранить"), QStringLiteral("Ctrl+S")},
                             {Cmd::Open, QStringLiteral("&Открыть"), QStringLiteral("Ctrl+O")}}}});
        button = new QPushButton(QStringLiteral("стоп"), &window);
        window.setCentralWidget(button);
        window.show();
    }
    // Declared before the window, so it is constructed first and destroyed after it, and covers
    // the window's whole life.
    test::ScriptedInteraction seam;
    TFileMsgWin window;
    // Owned by the window through Qt's parent link, so the fixture must not delete it.
    QPushButton *button;
};

// The modifier decides between stopping and a plain code: Ctrl+S gives KeyQuit as Q does, while S
// alone gives 83. Function keys count up from 112, so F2 is 113 and F12 is 123.
TEST_F(PollKeyTest, KeysGiveTheirCodes)
{
    struct Case {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    const Case cases[] = {
        {"accelerator Ctrl+S", Qt::Key_S, Qt::ControlModifier, KeyQuit},
        {"F2", Qt::Key_F2, Qt::NoModifier, 113},
        {"q", Qt::Key_Q, Qt::NoModifier, KeyQuit},
        {"s alone is no accelerator", Qt::Key_S, Qt::NoModifier, 83},
        {"space", Qt::Key_Space, Qt::NoModifier, 32},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, 27},
        {"F12", Qt::Key_F12, Qt::NoModifier, 123},
    };
    for (const Case &c : cases) {
        // The guard must stand before the key is sent, or the key would take its normal path. One
        // guard per case keeps a wrongly queued key out of the next case.
        BusyGuard busy(window);
        QTest::keyClick(&window, c.key, c.modifiers);
        EXPECT_EQ(window.PollKey(), c.code) << c.what;
        // The second call shows that the first one removed the key.
        EXPECT_EQ(window.PollKey(), 0) << c.what;
    }
    EXPECT_EQ(seam.saveDialogs + seam.openDialogs, 0) << "an accelerator fired during the computation";
}

// Keys wait in typing order: N gives 78, P gives 80, and the third call returns 0 because the
// queue is empty.
TEST_F(PollKeyTest, TwoKeysComeOnePerCall)
{
    BusyGuard busy(window);
    QTest::keyClick(&window, Qt::Key_N);
    QTest::keyClick(&window, Qt::Key_P);
    EXPECT_EQ(window.PollKey(), 78);
    EXPECT_EQ(window.PollKey(), 80);
    EXPECT_EQ(window.PollKey(), 0);
}

// N is queued before the pause and P is typed during it. Afterwards PollKey gives 78 and then 0:
// the pause neither empties the queue nor adds to it.
TEST_F(PollKeyTest, APauseLetsInputThroughAndKeepsTheQueue)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    BusyGuard busy(window);
    QTest::keyClick(&window, Qt::Key_N);
    {
        // A question asked meanwhile gets its clicks and keys.
        const BusyPause pause(window);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(&window, Qt::Key_P);
    }
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(window.PollKey(), 78);
    EXPECT_EQ(window.PollKey(), 0);
    // The pause ended with its scope, so the guard blocks again and the count stays at the 1
    // reached during the pause.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(PollKeyTest, ClicksAndClosingReachNothingWhileBusy)
{
    QSignalSpy clicked(button, &QPushButton::clicked);
    {
        BusyGuard busy(window);
        QTest::mouseClick(button, Qt::LeftButton);
        window.close();
        // Polling must neither turn the click or the close request into a key nor deliver them
        // late, so the click count and the visibility are checked after this call.
        EXPECT_EQ(window.PollKey(), 0);
        EXPECT_EQ(clicked.count(), 0);
        EXPECT_TRUE(window.isVisible());
    }
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1) << "input must flow again once the computation ended";
}

// The A is never polled under the first guard. A second guard on the same window must start with
// an empty queue, or an old key could stop a new computation.
TEST_F(PollKeyTest, KeysLeftOverAreDroppedWhenTheComputationEnds)
{
    {
        BusyGuard busy(window);
        QTest::keyClick(&window, Qt::Key_A);
    }
    BusyGuard again(window);
    EXPECT_EQ(window.PollKey(), 0);
}

// Keys typed in a window the busy window owns (a tool dialog it was started from) are its own, whether
// they reach the dialog's widget or its platform window; keys typed in any other window are swallowed.
TEST_F(PollKeyTest, KeysTypedInAWindowItOwnsAreItsOwn)
{
    // Qt::Tool makes this a separate top-level window, yet the parent link still ties it to the
    // busy one. The stranger has no parent and so no such tie.
    QWidget owned(&window, Qt::Tool);
    QWidget stranger;
    // Both must be shown before windowHandle() is used, since a widget has no platform window
    // until one is created.
    owned.show();
    stranger.show();
    BusyGuard busy(window);
    QTest::keyClick(&owned, Qt::Key_Q);
    EXPECT_EQ(window.PollKey(), KeyQuit);
    QTest::keyClick(owned.windowHandle(), Qt::Key_N);
    EXPECT_EQ(window.PollKey(), 78);
    QTest::keyClick(&stranger, Qt::Key_Q);
    QTest::keyClick(stranger.windowHandle(), Qt::Key_Q);
    EXPECT_EQ(window.PollKey(), 0);
}

// Letters and digits keep their ASCII codes and F1 starts the function keys at 112. Shift maps to
// 0, the value PollKey also returns when no key waits, while É maps to 255.
TEST(WindowsKeyCodeTest, Table)
{
    EXPECT_EQ(WindowsKeyCode(Qt::Key_A), 65);
    EXPECT_EQ(WindowsKeyCode(Qt::Key_Z), 90);
    EXPECT_EQ(WindowsKeyCode(Qt::Key_5), 53);
    EXPECT_EQ(WindowsKeyCode(Qt::Key_F1), 112);
    EXPECT_EQ(WindowsKeyCode(Qt::Key_Return), 13);
    EXPECT_EQ(WindowsKeyCode(Qt::Key_Shift), 0);
    EXPECT_EQ(WindowsKeyCode(Qt::Key_Eacute), 255);
}

TEST(StatusCaptionTest, ProgressPrompts)
{
    TFileMsgWin window(nullptr, QStringLiteral("a.gra"));
    struct Case {
        int kind, a, b;
        QString caption;
    };
    // The rows of kind 11 show when numbers drop out: 5 with 9 gives "5/9", 5 with 1 gives just
    // "5", and -1 gives no number even with 9 behind it.
    const Case cases[] = {
        {12, 3, 10, QStringLiteral("слайд # 3/10")},
        {7, 4, 0, QStringLiteral("слайд #4; нажмите любую клавишу")},
        {6, 2, 0, QStringLiteral("подготовка слайдов -- пожалуйста подождите2; нажмите Q, чтобы выйти")},
        {11, 5, 9, QStringLiteral("Esc отменяет автоподачу5/9")},
        {11, 5, 1, QStringLiteral("Esc отменяет автоподачу5")},
        {11, -1, 9, QStringLiteral("Esc отменяет автоподачу")},
        {1, 0, 0, QStringLiteral("нажмите Q, чтобы выйти")},
        {10, 0, 0, QStringLiteral("пробел для продвижения, Q для выхода")},
    };
    for (const Case &c : cases) {
        window.ShowStatusCaption(c.kind, c.a, c.b);
        EXPECT_EQ(window.windowTitle(), c.caption) << c.kind;
    }
}

} // namespace
} // namespace kest
