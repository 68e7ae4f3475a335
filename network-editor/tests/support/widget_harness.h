#pragma once
// Helpers for widget tests: a scripted message seam that records the boxes and answers them, and
// ways to trigger menu actions by their texts and to click, drag and type at points.

#include "editor/messages.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

namespace zelt::test {

struct RecordedMessage {
    MessageKind kind;
    QString caption;
    QString text;
};

// Installed for its lifetime (the previous seam comes back after). Confirmations take the queued
// answers in order, then No; other boxes answer OK.
class ScriptedMessages final : public MessageSeam {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    ScriptedMessages(const ScriptedMessages &) = delete;
    ScriptedMessages &operator=(const ScriptedMessages &) = delete;

    void answerNext(int answer) { answers_.push_back(answer); }
    // Runs while a box is "open", e.g. to press a Stop button from a nested loop.
    void setOnShow(std::function<void(const RecordedMessage &)> onShow) { onShow_ = std::move(onShow); }

    const std::vector<RecordedMessage> &messages() const { return messages_; }
    QStringList texts() const;
    int beeps() const { return beeps_; }
    void clear();

    int show(MessageKind kind, const QString &caption, const QString &text) override;
    void beep() override { ++beeps_; }

private:
    MessageSeam *previous_;
    std::deque<int> answers_;
    std::vector<RecordedMessage> messages_;
    std::function<void(const RecordedMessage &)> onShow_;
    int beeps_ = 0;
};

// Menu text without mnemonics: "&File" and "File" both read "File"; "&&" reads "&".
QString StripMnemonic(const QString &text);
// The titles of the menu bar's menus as shown, mnemonics stripped.
QStringList MenuTitles(const QMenuBar *bar);
// The action at a path of menu texts such as "File > Save As..." (mnemonics and outer blanks of
// each text ignored), searched in the window's menu bar; nullptr when not there.
QAction *FindMenuAction(QWidget *window, const QString &path);
// Opens each menu on the path (its aboutToShow runs) and triggers the action. false when the
// action is missing or disabled.
bool TriggerMenuAction(QWidget *window, const QString &path);

void ClickAt(QWidget *widget, QPoint point, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClickAt(QWidget *widget, QPoint point, Qt::MouseButton button = Qt::LeftButton,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Press at `from`, move to `to` with the button held, release there.
void DragFromTo(QWidget *widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void PressKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Handles pending events, deferred deletes included (closed windows are gone afterwards).
void PumpEvents();
// Deletes every parentless top-level window (end of the test program).
void DeleteTopLevelWindows();

} // namespace zelt::test
