#pragma once
// TFileMsgWin: the first class of the document-window chain. A top-level window that knows its
// document's path and carries the document protocol (Open, Save, Save As, the question before changes
// are dropped, captions, File > Exit), the message functions (failure box, questions, input), help
// texts, the print format and the number format. Commands are numeric ids: menus and accelerators are
// data tables built into QActions; executeCommand / commandState dispatch them, overridden per class.

#include "framework/document_codec.h"
#include "framework/windows/commands.h"
#include "framework/windows/dialogs.h"
#include "framework/windows/format_dialogs.h"
#include "framework/windows/interaction.h"

#include <QHash>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QIODevice;
class QMenu;

namespace kest {

// Help texts are compiled in as ":/help/NAME" (UTF-8) and end at "???".
inline constexpr int MaxHelpChars = 64000;
// A help page longer than this (in bytes) does not fit: failure 20.
inline constexpr qint64 MaxHelpBytes = 4 * 1024 * 1024;
// Loads help text NAME cut at the first "???" and at 64000 characters: 0, 11 (missing) or 20 (too large).
int LoadHelpText(const QString &name, QString &text);
// A help text as shown: up to the first "???", at most 64000 characters.
QString CutHelpText(QString text);

// Windows key code of a Qt key (letters 65-90, digits 48-57, space 32, Esc 27, F1-F24 112-135, ...);
// 0 for a lone modifier, 255 for a key with no code of its own.
int WindowsKeyCode(int qtKey);

// What PollKey answers for Q and for any accelerator key: the caller stops.
inline constexpr int KeyQuit = 81;

class BusyInputFilter;

class TFileMsgWin : public QMainWindow {
    Q_OBJECT
public:
    TFileMsgWin(QWidget *owner, const QString &caption);
    ~TFileMsgWin() override;

    // --- commands ---
    // Runs command id when commandState says it is enabled (a shortcut may fire on a stale state).
    bool triggerCommand(int id);
    // Own ids, else the base class's; true when handled.
    virtual bool executeCommand(int id);
    virtual CommandState commandState(int id);
    // Builds the menu bar from tables (replacing any earlier one) and window-wide accelerators.
    void buildMenus(const std::vector<MenuTable> &menus);
    void addAccelerators(const std::vector<AcceleratorEntry> &accelerators);
    QAction *action(int id) const { return actions_.value(id); }
    // Recomputes enabled and checked of every action from commandState.
    void refreshCommandStates();
    void SetMenuCheck(int id, bool on);

    // --- document protocol ---
    // Reads the document named by currentPath(); 0 or a failure code, never shown here.
    virtual int LoadFile() { return 0; }
    // Writes the whole document to out; the protocol puts the file in place only when this returns
    // true (savingPath() names the target meanwhile). The base writes nothing and fails.
    virtual bool SaveFile(QIODevice &out);
    virtual bool QuerySaveChanges();
    virtual bool Save();
    virtual void ClearModified() { modified_ = false; }
    virtual bool CanOpen() { return true; }
    virtual bool CanSave() { return true; }
    virtual bool CanSaveAs() { return true; }
    virtual void UpdateCaption(bool saving, const QString &suffix = {});
    virtual void CmOpen();
    virtual int OpenDocument();
    // Empties the document (the base has none); used when a failed open leaves nothing to go back to.
    virtual void ClearDocument() {}
    virtual bool CmExit();
    virtual void Hide();
    virtual void ShowHelp(const QString &name, const QString &find);
    virtual void ResetFieldWidth() { numberFormat.width = int16_t(numberFormat.decimals + 2); }
    // Called before the window closes; the base asks to save changes.
    virtual bool CanClose() { return QuerySaveChanges(); }
    // Releases own child windows and resources when the window closes; activates the owner.
    virtual void Destroy();

    // Opens the initial file, else (when asked to) the kind's last file: 0, or 11 when nothing opened.
    // Then the window is unnamed; it carries the initial file's name no more, and why that file could
    // not be read waits in takeInitialOpenFailure.
    int OpenInitialDocument();
    // The failure code of the last initial file that could not be read (0: none), handed out once.
    int takeInitialOpenFailure();
    // Whether the initial file could not be read; the window then starts with its document cleared.
    bool initialOpenFailed() const { return initialOpenFailure_ > 0; }
    void MakeUntitledName();
    // Leaves the document unnamed; a named one goes on under its untitled name (made when missing).
    void dropName(bool wasNamed);
    bool AskSaveChanges();
    bool ConfirmOverwrite(const QString &path);
    void CmPrintFormat();
    void CmDecimals();
    // Save As: the document is named only once the new file was written.
    bool SaveAs();

    // --- messages (through the interaction seam) ---
    int ShowError(int code, const QString &caption = {});
    // kind 0 OK, 1 Yes/No, 2 Yes/No/Cancel; returns 1, 6, 7 or 2.
    int MessageDialog(const QString &caption, const QString &text, int kind);
    // 1 on OK, 2 on cancel; the buffer is edited in place.
    int AskString(int captionId, int promptId, QString &buffer, int bufferSize, const QFont *font = nullptr);
    // 0, 17 (out of range; value holds the number typed) or -12 (cancelled; value unchanged).
    int AskInteger(int captionId, int promptId, int minimum, int maximum, int &value, bool showRange);

    // --- long computations ---
    // At most one key typed since the last call: 81 when it is Q or matches an accelerator, else its
    // Windows key code; 0 when none. Other user input meanwhile reaches nothing.
    int PollKey();
    void ShowStatusCaption(int kind, int a, int b);

    // --- state ---
    QString currentPath() const { return fileData_.fileName; }
    // The file being written while SaveFile runs, else the current path.
    QString savingPath() const { return savingTarget_.isEmpty() ? currentPath() : savingTarget_; }
    void setCurrentPath(const QString &path) { fileData_.fileName = path; }
    // The print job's title: the document's file name with its extension, at most 31 characters.
    QString printJobTitle() const;
    FileDialogData &fileData() { return fileData_; }
    bool isModified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    bool isNamed() const { return named_; }
    void setNamed(bool on) { named_ = on; }
    bool wasHidden() const { return hidden_; }

    int32_t kindId = 0;
    int32_t versionWord = 1;
    int32_t secondSetWord = 1;
    bool printSpecsInDocument = true;
    bool reopenLastFile = false;
    bool captionWithoutFolder = true;
    bool captionWithoutExtension = true;
    bool neverAskOverwrite = false;
    bool askingToSave = false;
    std::array<QString, 6> texts;           // texts[0]: the kind's last file name
    QString iconName;
    QString mainHelpName;
    QString settingsFileName;
    std::array<QString, 13> helpNames;
    QString initialFileName;
    QString untitledName;
    TPlacement placement;
    TPrintSpecs printSpecs;
    int16_t printFormatMode = 1;
    TNumberFormat numberFormat;
    DialogPosition dialogPosition;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class BusyGuard;
    friend class BusyPause;
    friend class BusyInputFilter;
    QString captionName(const QString &path) const;
    bool saveTo(bool askName);
    void restoreAfterFailedOpen(const QString &keptPath, bool keptNamed);
    void addActionFor(const MenuEntry &entry, QMenu *menu);
    void beginBusy();
    // Leaving the last busy scope; dropKeys discards keys nobody polled.
    void endBusy(bool dropKeys);

    QWidget *owner_;
    FileDialogData fileData_;
    bool modified_ = false;
    bool named_ = false;
    bool hidden_ = false;
    QString savingTarget_;
    QHash<int, QAction *> actions_;
    std::vector<QAction *> allActions_;
    std::vector<QAction *> menuActions_;
    std::unique_ptr<BusyInputFilter> busyFilter_;
    int busyDepth_ = 0;
    int initialOpenFailure_ = 0;
};

// Keeps user input away from the program while a computation runs on the window: keys typed for it are
// queued for PollKey, everything else (mouse, wheel, close, menus) is swallowed; painting goes on.
class BusyGuard {
public:
    explicit BusyGuard(TFileMsgWin &window) : window_(window) { window_.beginBusy(); }
    ~BusyGuard() { window_.endBusy(true); }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    TFileMsgWin &window_;
};

// Lets a question asked in the middle of a busy computation reach the user: input flows as usual while
// it lives; keys already queued for PollKey stay.
class BusyPause {
public:
    explicit BusyPause(TFileMsgWin &window);
    ~BusyPause();
    BusyPause(const BusyPause &) = delete;
    BusyPause &operator=(const BusyPause &) = delete;

private:
    TFileMsgWin &window_;
    bool paused_ = false;
};

} // namespace kest
