// The widget-test helpers deliver what the platform would: event order, buttons held, texts.

#include "support/widget_harness.h"

#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Writes down each mouse event as one line of text, so a test can compare a whole sequence, its
// positions and its button state in one go.
class MouseRecorder : public QWidget {
public:
    QStringList events;

protected:
    void mousePressEvent(QMouseEvent *e) override { record(QStringLiteral("press"), e); }
    void mouseReleaseEvent(QMouseEvent *e) override { record(QStringLiteral("release"), e); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { record(QStringLiteral("double"), e); }
    void mouseMoveEvent(QMouseEvent *e) override { record(QStringLiteral("move"), e); }

private:
    void record(const QString &what, QMouseEvent *e)
    {
        // Gives lines such as "press 10,20 held". Qt reports the buttons as they are after the
        // event, so a release of the left button reads "up".
        events.append(QStringLiteral("%1 %2,%3 %4")
                          .arg(what)
                          .arg(e->position().toPoint().x())
                          .arg(e->position().toPoint().y())
                          .arg(e->buttons() & Qt::LeftButton ? QStringLiteral("held") : QStringLiteral("up")));
    }
};

TEST(HarnessTest, MouseHelpersDeliverThePlatformsOrder)
{
    MouseRecorder widget;
    widget.resize(200, 200);
    // Without tracking, Qt delivers moves only while a button is down, so the drag below has to
    // hold the button to be like a real one.
    widget.setMouseTracking(false);

    ClickAt(&widget, {10, 20});
    EXPECT_EQ(widget.events, (QStringList{QStringLiteral("press 10,20 held"), QStringLiteral("release 10,20 up")}));

    widget.events.clear();
    DoubleClickAt(&widget, {5, 6});
    // The second press arrives as a double-click event in place of a press, so the sequence has
    // four events and only one "press".
    EXPECT_EQ(widget.events, (QStringList{QStringLiteral("press 5,6 held"), QStringLiteral("release 5,6 up"),
                                          QStringLiteral("double 5,6 held"), QStringLiteral("release 5,6 up")}));

    widget.events.clear();
    DragFromTo(&widget, {1, 1}, {50, 60});
    // The drag makes a single move straight to the end point; a widget that needs steps in between
    // will not see them.
    EXPECT_EQ(widget.events, (QStringList{QStringLiteral("press 1,1 held"), QStringLiteral("move 50,60 held"),
                                          QStringLiteral("release 50,60 up")}));
}

TEST(HarnessTest, MenuPathsIgnoreMnemonicsAndRespectDisabledMenus)
{
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    int saved = 0;
    file->addAction(QStringLiteral("Save &As..."), [&saved] { ++saved; });
    QMenu *sub = file->addMenu(QStringLiteral("&Zelt Clipboard"));
    QAction *copy = sub->addAction(QStringLiteral("&Copy"));
    QMenu *disabled = window.menuBar()->addMenu(QStringLiteral("&Tools"));
    disabled->addAction(QStringLiteral("Run"));
    // Only the menu's own entry is disabled, while Run keeps its enabled state. A helper that
    // looked at Run alone would trigger it.
    disabled->menuAction()->setEnabled(false);

    // A doubled ampersand stands for a real one and stays as a single character; a lone one only
    // marks the shortcut letter and is dropped.
    EXPECT_EQ(StripMnemonic(QStringLiteral("Fish && &Chips")), QStringLiteral("Fish & Chips"));
    EXPECT_EQ(MenuTitles(window.menuBar()), (QStringList{QStringLiteral("File"), QStringLiteral("Tools")}));
    EXPECT_EQ(FindMenuAction(&window, QStringLiteral("File > Zelt Clipboard > Copy")), copy);
    EXPECT_EQ(FindMenuAction(&window, QStringLiteral("File > Paste")), nullptr);
    // The path may carry mnemonics too: here they are in the path for File and in the menu for
    // Save As, and both still match.
    EXPECT_TRUE(TriggerMenuAction(&window, QStringLiteral("&File > Save As...")));
    EXPECT_EQ(saved, 1);
    // Finding an action ignores whether it can be used; only triggering refuses, and returns
    // false.
    EXPECT_NE(FindMenuAction(&window, QStringLiteral("Tools > Run")), nullptr);
    EXPECT_FALSE(TriggerMenuAction(&window, QStringLiteral("Tools > Run")));
}

TEST(HarnessTest, ScriptedMessagesRecordAndAnswerInOrder)
{
    ScriptedMessages messages;
    // Just one answer is queued, so the first question gets Yes and the second falls back to No.
    messages.answerNext(kAnswerYes);
    EXPECT_EQ(AskConfirmation(QStringLiteral("title"), QStringLiteral("first?")), kAnswerYes);
    EXPECT_EQ(AskConfirmation(QStringLiteral("title"), QStringLiteral("second?")), kAnswerNo);
    ShowWarning(QStringLiteral("careful"));
    Beep();
    // Two questions and one warning; the beep is counted separately. The size is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(messages.messages()[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(messages.messages()[2].kind, MessageKind::Warning);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("careful"));
    EXPECT_EQ(messages.beeps(), 1);
    {
        // The inner script takes over while it lives and hands back to the outer one at the end of
        // the block. Scripts therefore have to end in the reverse order of their creation.
        ScriptedMessages inner;
        ShowError(QStringLiteral("inner"));
        EXPECT_EQ(inner.texts(), QStringList{QStringLiteral("inner")});
    }
    ShowError(QStringLiteral("outer again"));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("outer again"));
}

} // namespace
} // namespace zelt::test
