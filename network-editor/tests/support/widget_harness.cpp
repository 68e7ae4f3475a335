/*
 * Drives widgets from test code and stands in for message boxes. While a ScriptedMessages object
 * lives it is the installed message seam, so a box is recorded and answered at once instead of
 * waiting for a user. Menu helpers share one path walk that compares stripped texts, and the mouse
 * and key helpers forward to QTest. PumpEvents and DeleteTopLevelWindows handle the cleanup of
 * windows.
 */
#include "support/widget_harness.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

namespace zelt::test {

// Instances nest like a stack: each keeps the seam it replaced, so they must be destroyed in
// reverse order of creation.
ScriptedMessages::ScriptedMessages() : previous_(SetMessageSeam(this)) {}

ScriptedMessages::~ScriptedMessages() { SetMessageSeam(previous_); }

QStringList ScriptedMessages::texts() const
{
    QStringList texts;
    for (const RecordedMessage &message : messages_)
        texts.append(message.text);
    return texts;
}

void ScriptedMessages::clear()
{
    // The onShow_ callback is not reset here and keeps running for later boxes.
    messages_.clear();
    answers_.clear();
    beeps_ = 0;
}

int ScriptedMessages::show(MessageKind kind, const QString &caption, const QString &text)
{
    messages_.push_back({kind, caption, text});
    // The box is recorded first, so the callback already finds it in messages(). Its argument
    // refers into messages_ and holds only until another box is recorded or the list is cleared.
    if (onShow_)
        onShow_(messages_.back());
    // Returns before the queue is touched, so other boxes do not use up an answer meant for a
    // confirmation.
    if (kind != MessageKind::Confirmation)
        return kAnswerOk;
    if (answers_.empty())
        return kAnswerNo;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

QString StripMnemonic(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    // An ampersand is skipped and the character after it copied unexamined: "A && &B" gives "A &
    // B". A lone one at the end is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        else if (text[i] == QLatin1Char('&'))
            continue;
        plain.append(text[i]);
    }
    return plain;
}

QStringList MenuTitles(const QMenuBar *bar)
{
    QStringList titles;
    for (const QAction *action : bar->actions())
        if (action->menu() && action->isVisible())
            titles.append(StripMnemonic(action->text()));
    return titles;
}

namespace {

bool sameText(const QString &actionText, const QString &wanted)
{
    return StripMnemonic(actionText).trimmed() == StripMnemonic(wanted).trimmed();
}

QMenuBar *menuBarOf(QWidget *window)
{
    if (auto *bar = qobject_cast<QMenuBar *>(window))
        return bar;
    // Direct children only, so a menu bar inside a nested widget is not taken for the window's
    // own.
    return window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
}

// Follows the path; each menu on the way is announced as about to show when `open` is set.
// `enabled` tells whether the action and every menu on the way are enabled.
QAction *walk(QWidget *window, const QString &path, bool open, bool *enabled = nullptr)
{
    bool allEnabled = true;
    QMenuBar *bar = menuBarOf(window);
    if (!bar)
        return nullptr;
    const QStringList steps = path.split(QLatin1Char('>'));
    QList<QAction *> actions = bar->actions();
    QAction *found = nullptr;
    for (const QString &step : steps) {
        found = nullptr;
        for (QAction *action : actions)
            if (!action->isSeparator() && sameText(action->text(), step)) {
                found = action;
                break;
            }
        if (!found)
            return nullptr;
        allEnabled = allEnabled && found->isEnabled();
        if (QMenu *menu = found->menu()) {
            if (open)
                emit menu->aboutToShow();
            // Read after aboutToShow, so entries that a handler fills in are found.
            actions = menu->actions();
        } else {
            // A path that goes on past a plain action finds nothing and yields nullptr.
            actions.clear();
        }
    }
    if (enabled)
        *enabled = allEnabled;
    return found;
}

} // namespace

// Sends no aboutToShow, so menus are searched as they currently stand.
QAction *FindMenuAction(QWidget *window, const QString &path) { return walk(window, path, false); }

bool TriggerMenuAction(QWidget *window, const QString &path)
{
    bool enabled = false;
    QPointer<QAction> action = walk(window, path, true, &enabled);
    // A disabled menu on the way disables everything in it, as for the user.
    if (!action || !enabled)
        return false;
    action->trigger();
    return true;
}

void ClickAt(QWidget *widget, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(widget, button, modifiers, point);
}

void DoubleClickAt(QWidget *widget, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The order the platform delivers: press, release, double click, release.
    QTest::mousePress(widget, button, modifiers, point);
    QTest::mouseRelease(widget, button, modifiers, point);
    QTest::mouseDClick(widget, button, modifiers, point);
    QTest::mouseRelease(widget, button, modifiers, point);
}

void DragFromTo(QWidget *widget, QPoint from, QPoint to, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTest::mousePress(widget, button, modifiers, from);
    // With the button held QTest sends a real move event carrying it.
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, button, modifiers, to);
}

void PressKey(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
}

void PumpEvents()
{
    QCoreApplication::processEvents();
    // processEvents does not deliver deferred deletes posted at this loop level, so they are sent
    // explicitly; the last pass handles what the deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void DeleteTopLevelWindows()
{
    // Deleting one window may destroy another in the list; its QPointer then reads null, and
    // deleting null does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (!window->parentWidget())
            windows.append(window);
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}

} // namespace zelt::test
