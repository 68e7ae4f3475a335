/*
 * Provides the base of a document window: commands, opening and saving, help texts, messages, and
 * input handling during long computations. Menu and accelerator actions run through
 * triggerCommand, which asks commandState before executeCommand does the work. Opening and saving
 * share the current path, named_ and modified_: a save changes them only after the file is
 * written, and a failed open restores the former document or leaves an untitled one. During a
 * computation an application-wide event filter holds back input and queues the window's keys,
 * which PollKey hands out one at a time.
 */
#include "framework/windows/file_msg_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <limits>
#include <utility>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initKestvruHelpResources()
{
    Q_INIT_RESOURCE(kestvru_help);
}

namespace kest {

namespace {

// The same string begins both the question about unsaved changes and the caption shown while
// saving.
constexpr int SaveQuestionTextId = 1;
constexpr int QuestionCaptionId = 2;
constexpr int OverwriteTextId = 13;
// Negative, so AskInteger's callers can tell a cancelled dialog from 0 for success and from
// FailureOutOfRange.
constexpr int InputCancelled = -12;
constexpr int StatusTextBase = 600;
// Delay before writing, so the saving caption can be seen.
constexpr int SaveCaptionDelay = 500;
// Keys a busy window keeps for PollKey; more are dropped.
constexpr std::size_t MaxQueuedKeys = 32;
constexpr int AskIntegerBufferSize = 20;
constexpr int MaxJobTitleChars = 31;

const QString HelpEnd = QStringLiteral("???");

// Keys that mean nothing on their own. Key_unknown is counted among them, so it is neither queued
// nor given a code.
bool IsModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_unknown;
}

} // namespace

// Returns 0 or a failure code, and changes text on success only.
int LoadHelpText(const QString &name, QString &text)
{
    // A static initialiser runs once, so the resources are registered at the first call and not
    // again.
    static const bool resourcesReady = [] {
        initKestvruHelpResources();
        return true;
    }();
    (void)resourcesReady;
    // A slash is refused, which limits names to entries directly under :/help/.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return FailureCannotOpen;
    QFile file(QStringLiteral(":/help/") + name);
    if (!file.exists())
        return FailureCannotOpen;
    // The size is checked before reading, so an oversized text is not loaded into memory first.
    if (file.size() > MaxHelpBytes)
        return FailureTooLarge;
    if (!file.open(QIODevice::ReadOnly))
        return FailureCannotOpen;
    text = CutHelpText(QString::fromUtf8(file.readAll()));
    return 0;
}

QString CutHelpText(QString text)
{
    const qsizetype end = text.indexOf(HelpEnd);
    if (end >= 0)
        text.truncate(end);
    text.truncate(MaxHelpChars);
    return text;
}

// Maps a Qt key to the Windows virtual key code that PollKey returns. Modifiers give 0, which
// PollKey's callers also get when no key was pressed; a key without an entry gives 255, so it
// still counts as pressed.
int WindowsKeyCode(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        || qtKey == Qt::Key_Space)
        return qtKey; // Qt uses the same codes here
    // The function keys are consecutive in both systems: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    struct KeyCode {
        int qt;
        int windows;
    };
    static constexpr KeyCode Table[] = {
        {Qt::Key_Escape, 27}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},  {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9}, {Qt::Key_Backspace, 8}, {Qt::Key_Pause, 19}, {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},  {Qt::Key_Home, 36},  {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},     {Qt::Key_Right, 39},  {Qt::Key_Down, 40},  {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
    };
    for (const KeyCode &k : Table)
        if (k.qt == qtKey)
            return k.windows;
    return IsModifierKey(qtKey) ? 0 : 255;
}

// Swallows user input while the window computes; keys meant for the window are queued for PollKey.
class BusyInputFilter : public QObject {
public:
    explicit BusyInputFilter(TFileMsgWin &window) : window_(window) {}

    // Returning true ends the event here, false lets it pass. Whatever is not listed, such as
    // painting and timers, still gets through, so the window can redraw while it computes.
    bool eventFilter(QObject *target, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Accepted here, the key comes back as a plain key press instead of firing a shortcut.
            event->accept();
            return true;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Keys for other windows are swallowed as well, but not queued.
            if (belongsToWindow(target) && !IsModifierKey(key->key()) && keys.size() < MaxQueuedKeys)
                keys.push_back(key->keyCombination());
            return true;
        }
        case QEvent::Shortcut: {
            // A shortcut that got past the override still counts as the key it was.
            const auto *shortcut = static_cast<QShortcutEvent *>(event);
            auto *action = qobject_cast<QAction *>(target);
            // addActionFor makes the window the parent of its actions, which is how a shortcut of
            // this window is recognised. Of a sequence of several keys only the first is queued.
            if (action && action->parent() == &window_ && !shortcut->key().isEmpty() && keys.size() < MaxQueuedKeys)
                keys.push_back(shortcut->key()[0]);
            return true;
        }
        // Closing is refused during a computation, which would otherwise go on in a window that
        // has been closed.
        case QEvent::Close:
            event->ignore();
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

    // Oldest key first: the filter appends, PollKey takes from the front, and endBusy may empty
    // it. Keys left over stay here after the filter is removed.
    std::deque<QKeyCombination> keys;

private:
    // Keys typed in the window or in a window it owns (its tool dialogs, its text windows) are meant for it.
    bool belongsToWindow(QObject *target) const
    {
        // A key event can reach the filter at the native window before it reaches a widget. For a
        // QWindow the matching top-level widget is looked up by its handle, so both routes end in
        // the same ownership test.
        if (auto *widget = qobject_cast<QWidget *>(target))
            return ownedByWindow(widget->window());
        if (auto *window = qobject_cast<QWindow *>(target)) {
            const QWidgetList tops = QApplication::topLevelWidgets();
            const auto top = std::find_if(tops.cbegin(), tops.cend(),
                                          [window](const QWidget *w) { return w->windowHandle() == window; });
            return top != tops.cend() && ownedByWindow(*top);
        }
        return false;
    }

    // Climbs the chain of parents, so a dialog opened from one of the window's own dialogs also
    // counts.
    bool ownedByWindow(const QWidget *top) const
    {
        for (const QWidget *w = top; w; w = w->parentWidget())
            if (w == &window_)
                return true;
        return false;
    }

    TFileMsgWin &window_;
};

// The window has no Qt parent, so deleting the owner does not delete it; owner_ is kept to be
// activated again in Destroy.
TFileMsgWin::TFileMsgWin(QWidget *owner, const QString &caption) : QMainWindow(nullptr), owner_(owner)
{
    fileData_.fileName = caption;
    setWindowTitle(caption);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Used for width and height alike: an available area 900 high gives a window of 600 by 600.
    const int defaultHeight = area.height() * 2 / 3;
    const int captionAndMenu = style()->pixelMetric(QStyle::PM_TitleBarHeight) + menuBar()->sizeHint().height();
    const int y = captionAndMenu + RandomMod(30);
    const int x = RandomMod(80);
    InitPlacement(placement, x, y, defaultHeight, defaultHeight, false);
    // placement holds the position relative to the available area; the area's own offset is added
    // only for the real geometry.
    setGeometry(area.x() + x, area.y() + y, defaultHeight, defaultHeight);
}

// Takes the filter off the application if the window goes away in the middle of a computation; Qt
// ignores the request when the filter is not installed.
TFileMsgWin::~TFileMsgWin()
{
    if (busyFilter_)
        QCoreApplication::instance()->removeEventFilter(busyFilter_.get());
}

// ---------------------------------------------------------------- commands

bool TFileMsgWin::triggerCommand(int id)
{
    if (!commandState(id).enabled)
        return false;
    const bool handled = executeCommand(id);
    refreshCommandStates();
    return handled;
}

bool TFileMsgWin::executeCommand(int id)
{
    switch (id) {
    case Cmd::Open:
        CmOpen();
        return true;
    case Cmd::Save:
        // A document without a name may be saved even when CanSave says no; Save then asks for a
        // file name.
        if (CanSave() || !named_)
            Save();
        return true;
    case Cmd::SaveAs:
        SaveAs();
        return true;
    case Cmd::PrintFormat:
        CmPrintFormat();
        return true;
    case Cmd::Decimals:
        CmDecimals();
        return true;
    // Close only hides the window and asks nothing, whereas Exit first offers to save.
    case Cmd::Close:
        Hide();
        return true;
    case Cmd::Exit:
        CmExit();
        return true;
    case Cmd::MainHelp:
        ShowHelp(mainHelpName, {});
        return true;
    default:
        break;
    }
    // Help commands have consecutive ids, and the distance from FirstHelp is the index into
    // helpNames.
    if (id >= Cmd::FirstHelp && id <= Cmd::LastHelp) {
        ShowHelp(helpNames[std::size_t(id - Cmd::FirstHelp)], {});
        return true;
    }
    return false;
}

CommandState TFileMsgWin::commandState(int id)
{
    switch (id) {
    case Cmd::Open:
        return {CanOpen(), false};
    case Cmd::Save:
        return {CanSave(), false};
    case Cmd::SaveAs:
        return {CanSaveAs(), false};
    // Ids without a rule of their own are enabled, and an id without an action counts as
    // unchecked.
    default: {
        // Check marks set with SetMenuCheck stay as they are.
        const QAction *a = action(id);
        return {true, a && a->isChecked()};
    }
    }
}

// Creates the action for a menu line, or for an accelerator when menu is null; the latter is
// attached to the window so that its shortcut works without a menu entry. Several actions can
// share an id: actions_ keeps the first, allActions_ holds them all.
void TFileMsgWin::addActionFor(const MenuEntry &entry, QMenu *menu)
{
    auto *a = new QAction(entry.text, this);
    a->setData(entry.id);
    if (!entry.shortcut.isEmpty())
        a->setShortcut(QKeySequence(entry.shortcut));
    a->setCheckable(entry.checkable);
    // The lambda needs its own copy of the id, since entry is a reference that does not outlive
    // the building of the menus.
    const int id = entry.id;
    connect(a, &QAction::triggered, this, [this, id] { triggerCommand(id); });
    if (menu) {
        menu->addAction(a);
        menuActions_.push_back(a);
    } else {
        addAction(a);
    }
    if (!actions_.contains(id))
        actions_.insert(id, a);
    allActions_.push_back(a);
}

void TFileMsgWin::buildMenus(const std::vector<MenuTable> &menus)
{
    // The lines of an earlier menu bar go; accelerators stay.
    for (QAction *old : menuActions_) {
        // The pointer leaves both containers before the action is deleted, so neither keeps a
        // dangling entry.
        std::erase(allActions_, old);
        for (auto it = actions_.begin(); it != actions_.end();)
            it = it.value() == old ? actions_.erase(it) : std::next(it);
        delete old;
    }
    menuActions_.clear();
    // An id whose menu action was just deleted may still have an accelerator. That one takes its
    // place in actions_, unless the new menus are not reached first: lines added below find the id
    // taken and go only into allActions_.
    for (QAction *a : allActions_)
        if (!actions_.contains(a->data().toInt()))
            actions_.insert(a->data().toInt(), a);
    menuBar()->clear();
    for (const MenuTable &table : menus) {
        QMenu *menu = menuBar()->addMenu(table.title);
        // States are brought up to date each time a menu is about to open.
        connect(menu, &QMenu::aboutToShow, this, &TFileMsgWin::refreshCommandStates);
        for (const MenuEntry &entry : table.entries) {
            // An id of 0 in the table stands for a separator line.
            if (entry.id == 0)
                menu->addSeparator();
            else
                addActionFor(entry, menu);
        }
    }
}

void TFileMsgWin::addAccelerators(const std::vector<AcceleratorEntry> &accelerators)
{
    for (const AcceleratorEntry &accelerator : accelerators)
        addActionFor(MenuEntry{accelerator.id, QString(), accelerator.shortcut, false}, nullptr);
}

void TFileMsgWin::refreshCommandStates()
{
    for (QAction *a : allActions_) {
        const CommandState state = commandState(a->data().toInt());
        a->setEnabled(state.enabled);
        if (a->isCheckable())
            a->setChecked(state.checked);
    }
}

// Goes through allActions_ because several actions may carry the id. It makes them checkable,
// after which commandState reads the mark back and refreshCommandStates preserves it.
void TFileMsgWin::SetMenuCheck(int id, bool on)
{
    for (QAction *a : allActions_) {
        if (a->data().toInt() != id)
            continue;
        a->setCheckable(true);
        a->setChecked(on);
    }
}

// ---------------------------------------------------------------- document protocol

bool TFileMsgWin::SaveFile(QIODevice &)
{
    return false;
}

// True means that the caller may discard or replace the document; askingToSave is set only while
// the question is being handled.
bool TFileMsgWin::QuerySaveChanges()
{
    if (!modified_)
        return true;
    askingToSave = true;
    const bool answer = AskSaveChanges();
    askingToSave = false;
    return answer;
}

bool TFileMsgWin::AskSaveChanges()
{
    const QString text = LoadString(SaveQuestionTextId) + FileNamePart(currentPath(), captionWithoutExtension)
        + QLatin1Char('?');
    switch (MessageDialog(LoadString(QuestionCaptionId), text, 2)) {
    case IdYes:
        // Choosing Yes allows the caller to go on only if the save succeeds; a cancelled file
        // dialog or a write error stops it as well.
        return Save();
    case IdNo:
        // After No the changes count as given up, so a second query does not ask again.
        ClearModified();
        return true;
    default:
        return false;
    }
}

// Asks only about a file that can be opened for reading; both No and Cancel refuse.
bool TFileMsgWin::ConfirmOverwrite(const QString &path)
{
    if (neverAskOverwrite)
        return true;
    QFile existing(path);
    if (!existing.open(QIODevice::ReadOnly))
        return true;
    existing.close();
    return MessageDialog(LoadString(QuestionCaptionId), LoadString(OverwriteTextId), 2) == IdYes;
}

bool TFileMsgWin::Save()
{
    return saveTo(false);
}

bool TFileMsgWin::SaveAs()
{
    return saveTo(true);
}

// Serves Save and Save As. Path, name and modified flag change only after a successful commit, so
// a failed or cancelled save leaves the document as unsaved as it was.
bool TFileMsgWin::saveTo(bool askName)
{
    QString target = currentPath();
    if (askName || !named_) {
        const std::optional<QString> chosen = CurrentInteraction().saveFileName(this, fileData_);
        if (!chosen || chosen->isEmpty() || !ConfirmOverwrite(*chosen))
            return false;
        target = *chosen;
    }
    // Keeps the chosen path for the duration of the write, as the current path does not change
    // until the write has succeeded.
    savingTarget_ = target;
    UpdateCaption(true);
    Delay(SaveCaptionDelay);
    // The old file stays untouched unless the whole document was written. Unbuffered, so a failed
    // write is seen by commit() instead of being lost in a late flush.
    QSaveFile file(target);
    // The order matters: SaveFile runs only on an open file, and commit only after a complete
    // write. Without commit, QSaveFile discards what was written and the old file remains.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && SaveFile(file) && file.commit();
    savingTarget_.clear();
    if (!written) {
        ShowError(FailureNotSaved);
        UpdateCaption(false);
        return false;
    }
    setCurrentPath(target);
    named_ = true;
    UpdateCaption(false);
    ClearModified();
    return true;
}

QString TFileMsgWin::printJobTitle() const
{
    return FileNamePart(currentPath(), false).left(MaxJobTitleChars);
}

QString TFileMsgWin::captionName(const QString &path) const
{
    return captionWithoutFolder ? FileNamePart(path, captionWithoutExtension) : path;
}

// The suffix is used in the normal caption only and ignored while saving.
void TFileMsgWin::UpdateCaption(bool saving, const QString &suffix)
{
    if (saving)
        setWindowTitle(LoadString(SaveQuestionTextId) + QLatin1Char(' ') + captionName(savingPath()));
    else
        setWindowTitle(captionName(currentPath()) + suffix);
}

// Loads from the current path, which the caller must set first. The document is cleared before
// loading, so after a failure the old content is gone and the caller has to restore it; named_ and
// the caption change only on success.
int TFileMsgWin::OpenDocument()
{
    ClearDocument();
    const int code = LoadFile();
    if (code == 0) {
        named_ = true;
        ClearModified();
        UpdateCaption(false);
    }
    return code;
}

void TFileMsgWin::CmOpen()
{
    if (!QuerySaveChanges())
        return;
    // Path and flag are noted before the dialog's choice replaces them, so that
    // restoreAfterFailedOpen can go back.
    const QString keptPath = currentPath();
    const bool keptNamed = named_;
    const std::optional<QString> chosen = CurrentInteraction().openFileName(this, fileData_);
    if (!chosen || chosen->isEmpty())
        return;
    setCurrentPath(*chosen);
    const int code = OpenDocument();
    if (code > 0) {
        ShowError(code);
        restoreAfterFailedOpen(keptPath, keptNamed);
    }
}

void TFileMsgWin::restoreAfterFailedOpen(const QString &keptPath, bool keptNamed)
{
    // A failed load may have cleared or half-filled the document: it must not stay under the old name,
    // where the next Save would overwrite the good file with it.
    setCurrentPath(keptPath);
    // Loads the former file from disk again. If there was none, or it cannot be read either, the
    // window ends with an empty untitled document.
    if (keptNamed && !keptPath.isEmpty() && OpenDocument() == 0)
        return;
    ClearDocument();
    dropName(keptNamed);
    ClearModified();
    UpdateCaption(false);
}

// Replaces the file's name with an untitled one. A document that had no name keeps its current
// path, as that was not a loaded file.
void TFileMsgWin::dropName(bool wasNamed)
{
    if (wasNamed) {
        // MakeUntitledName takes folder and extension from the current path, so it must run before
        // that path is replaced.
        if (untitledName.isEmpty())
            MakeUntitledName();
        setCurrentPath(untitledName);
    }
    named_ = false;
}

// Tries initialFileName first and then, if reopenLastFile is set, the path in texts[0]. The
// failure of the first stays recorded even when the second loads, so it can still be reported
// through takeInitialOpenFailure.
int TFileMsgWin::OpenInitialDocument()
{
    const QString kept = currentPath();
    initialOpenFailure_ = 0;
    if (!initialFileName.isEmpty()) {
        setCurrentPath(initialFileName);
        const int code = OpenDocument();
        if (code == 0)
            return 0;
        initialOpenFailure_ = code > 0 ? code : FailureCannotOpen;
    }
    if (reopenLastFile && !texts[0].isEmpty()) {
        setCurrentPath(texts[0]);
        if (OpenDocument() == 0)
            return 0;
    }
    setCurrentPath(kept);
    // The window starts without a document: it must not carry the name of the file it could not read,
    // where a later Save would put whatever the window starts with in place of that file.
    if (initialOpenFailure_ > 0) {
        // Only a window that already carried the unreadable file's name loses it; any other former
        // name stays.
        if (kept == initialFileName)
            dropName(true);
        UpdateCaption(false);
    }
    return FailureCannotOpen;
}

// Reading also resets the value, so a failure is handed out once and the next call gives 0.
int TFileMsgWin::takeInitialOpenFailure()
{
    return std::exchange(initialOpenFailure_, 0);
}

// Keeps folder and extension and replaces the name between them: "docs/graph.kst" yields "docs/",
// the untitled text and ".kst". Without a slash both searches give -1 and the folder is empty. The
// dot is looked for in the name alone, so a dot in a folder name is not taken for an extension.
void TFileMsgWin::MakeUntitledName()
{
    const QString path = currentPath();
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    untitledName = folder + LoadString(UntitledTextId, 29) + extension;
}

// Returns false when the user cancels or the save fails; otherwise the window is hidden, not
// destroyed.
bool TFileMsgWin::CmExit()
{
    if (!QuerySaveChanges())
        return false;
    ClearModified();
    Hide();
    return true;
}

void TFileMsgWin::Hide()
{
    hide();
    hidden_ = true;
}

void TFileMsgWin::ShowHelp(const QString &, const QString &) {}

void TFileMsgWin::Destroy()
{
    if (owner_)
        owner_->activateWindow();
}

// CanClose may veto. Only after it agrees does Destroy bring the owner window to the front.
void TFileMsgWin::closeEvent(QCloseEvent *event)
{
    if (!CanClose()) {
        event->ignore();
        return;
    }
    Destroy();
    event->accept();
}

void TFileMsgWin::changeEvent(QEvent *event)
{
    // The states may have become outdated while another window was active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshCommandStates();
    QMainWindow::changeEvent(event);
}

void TFileMsgWin::CmPrintFormat()
{
    // The dialog edits printSpecs in place, so a copy is needed to undo its changes on cancel.
    const TPrintSpecs kept = printSpecs;
    TPrnSpecsDlg dialog(this, printSpecs, printFormatMode, &dialogPosition);
    if (dialog.execute() != IdOk) {
        printSpecs = kept;
        return;
    }
    // Print settings count as a document change only when they are stored with the document.
    if (printSpecsInDocument)
        modified_ = true;
}

void TFileMsgWin::CmDecimals()
{
    TFWDlg dialog(this, numberFormat, &dialogPosition);
    if (dialog.execute() != IdOk)
        return;
    // The rounding step follows from the number of decimals: 0 gives 1, 3 gives about 0.001. It
    // must be set again whenever decimals changes.
    long double step = 1.0L;
    for (int i = 0; i < numberFormat.decimals; ++i)
        step *= 0.1L;
    numberFormat.roundingStep = step;
    ResetFieldWidth();
}

// ---------------------------------------------------------------- messages

int TFileMsgWin::ShowError(int code, const QString &caption)
{
    return ShowFailure(BoxOwner(this), code, caption);
}

// Kind 1 offers Yes and No, kind 2 adds Cancel, and any other value shows a plain OK box.
int TFileMsgWin::MessageDialog(const QString &caption, const QString &text, int kind)
{
    const BoxKind box = kind == 1 ? BoxKind::YesNo : kind == 2 ? BoxKind::YesNoCancel : BoxKind::Ok;
    return CurrentInteraction().messageBox(BoxOwner(this), box, caption, text);
}

int TFileMsgWin::AskString(int captionId, int promptId, QString &buffer, int bufferSize, const QFont *font)
{
    constexpr int MaxTextChars = 79;
    TInpDlg dialog(BoxOwner(this), LoadString(captionId, MaxTextChars), LoadString(promptId, MaxTextChars), &buffer,
                   bufferSize, font);
    return dialog.execute() == IdOk ? IdOk : IdCancel;
}

// Returns 0, InputCancelled or FailureOutOfRange. On cancel value is unchanged, but an
// out-of-range number is stored all the same, so callers must look at the result first.
int TFileMsgWin::AskInteger(int captionId, int promptId, int minimum, int maximum, int &value, bool showRange)
{
    const QString caption = LoadString(captionId, 49);
    QString prompt = LoadString(promptId, 29);
    if (showRange)
        prompt = QStringLiteral("%1 .. %2 .. %3").arg(minimum).arg(prompt).arg(maximum);
    QString text = QString::number(value);
    TInpDlg dialog(BoxOwner(this), caption, prompt, &text, AskIntegerBufferSize);
    if (dialog.execute() != IdOk)
        return InputCancelled;
    const long long typed = LeadingInteger(text);
    // The clamp keeps the conversion to int from overflowing: 3000000000 is stored as 2147483647.
    // The range test uses the unclamped number.
    value = int(std::clamp<long long>(typed, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return (typed < minimum || typed > maximum) ? FailureOutOfRange : 0;
}

// ---------------------------------------------------------------- long computations

void TFileMsgWin::beginBusy()
{
    // Calls nest: only the outermost one installs the filter. The filter object is created once
    // and reused, so keys queued earlier survive between computations.
    if (busyDepth_++ == 0) {
        if (!busyFilter_)
            busyFilter_ = std::make_unique<BusyInputFilter>(*this);
        QCoreApplication::instance()->installEventFilter(busyFilter_.get());
    }
}

// Each call must match an earlier beginBusy. The queue is emptied only when the outermost level
// ends and dropKeys is set.
void TFileMsgWin::endBusy(bool dropKeys)
{
    if (--busyDepth_ == 0 && busyFilter_) {
        QCoreApplication::instance()->removeEventFilter(busyFilter_.get());
        if (dropKeys)
            busyFilter_->keys.clear();
    }
}

// Lifts the filter for the lifetime of the object so that the user can answer a dialog during a
// computation. Outside a computation it does nothing.
BusyPause::BusyPause(TFileMsgWin &window) : window_(window)
{
    if (window_.busyDepth_ > 0 && window_.busyFilter_) {
        QCoreApplication::instance()->removeEventFilter(window_.busyFilter_.get());
        paused_ = true;
    }
}

BusyPause::~BusyPause()
{
    // The depth is checked again because the computation may have ended during the pause; the
    // filter must not come back then.
    if (paused_ && window_.busyDepth_ > 0 && window_.busyFilter_)
        QCoreApplication::instance()->installEventFilter(window_.busyFilter_.get());
}

// Returns the code of the oldest queued key, or 0 when there is none. The calls to beginBusy and
// endBusy make sure the filter exists and is installed while events are processed, even if the
// caller did not start a busy phase.
int TFileMsgWin::PollKey()
{
    beginBusy();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    int code = 0;
    if (!busyFilter_->keys.empty()) {
        const QKeyCombination key = busyFilter_->keys.front();
        busyFilter_->keys.pop_front();
        const QKeySequence pressed(key);
        code = WindowsKeyCode(key.key());
        // A key that equals one of the window's shortcuts is reported as KeyQuit instead of its
        // own code, whichever command the shortcut belongs to.
        for (const QAction *a : allActions_) {
            for (const QKeySequence &shortcut : a->shortcuts())
                if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                    code = KeyQuit;
        }
    }
    // Keys not yet taken stay for the next call.
    endBusy(false);
    return code;
}

// Builds the progress caption for a kind of computation; a and b are its numbers. Kinds without a
// case show their string alone, and kind 12 borrows the string of kind 7.
void TFileMsgWin::ShowStatusCaption(int kind, int a, int b)
{
    constexpr int MaxShortChars = 49;
    const auto entry = [](int n, int maxChars = 254) { return LoadString(StatusTextBase + n, maxChars); };
    const QString na = QString::number(a);
    QString caption;
    switch (kind) {
    case 6:
        caption = entry(6) + na + QStringLiteral("; ") + entry(1, MaxShortChars);
        break;
    case 7:
        caption = entry(7) + na + QStringLiteral("; ") + entry(8, MaxShortChars);
        break;
    case 11:
        caption = entry(11);
        // A negative a leaves the numbers out. With a = 3 and b = 8 the caption ends in "3/8",
        // with b = 1 just in "3".
        if (a >= 0) {
            caption += na;
            if (b > 1)
                caption += QLatin1Char('/') + QString::number(b);
        }
        break;
    case 12:
        caption = entry(7) + QLatin1Char(' ') + na + QLatin1Char('/') + QString::number(b);
        break;
    case 14:
        caption = entry(7) + na + QStringLiteral("; ") + entry(14);
        break;
    default:
        caption = entry(kind);
        break;
    }
    setWindowTitle(caption);
}

} // namespace kest
