#pragma once
// The program's frame: menus, document toolbar, size-step box, status line and the document area
// holding network, report, result, Gantt and simulation windows.

#include "editor/frame_child.h"
#include "editor/tool_buttons.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QColorDialog;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSpinBox;
class QTimer;
class QToolBar;

namespace zelt {

// Which factory opens a file, chosen by its extension.
enum class WindowFactory { Network, Report };

// Returns a new window that implements FrameChild (the frame takes ownership); nullptr or an
// exception means it could not be made.
using ChildFactory = std::function<QWidget *()>;

// Upper-cased extension of the file-name component, from its last "." (dot included); empty if none.
QString FileExtension(const QString &path);
// The factory that opens files of this (upper-cased) extension; nullopt for unknown extensions.
std::optional<WindowFactory> FactoryForExtension(const QString &extension);

// Qt name filters of the Open dialog, in the dialog's order.
QStringList OpenDialogFilters();

class TZeltForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TZeltForm(QWidget *parent = nullptr);
    ~TZeltForm() override;

    // The frame of the running program (nullptr before it is made and after it is gone).
    static TZeltForm *instance();

    // The window modules register their factories (RegisterNetworkWindow, RegisterReportWindow);
    // without one, New and those opens do nothing.
    void setFactory(WindowFactory which, ChildFactory factory);
    // Files from the command line, opened in order on the first activation.
    void setCommandLineFiles(const QStringList &files);
    // The options dialog and the about box install their commands; their menu items are enabled then.
    void setOptionsCommand(std::function<void()> command);
    void setAboutCommand(std::function<void()> command);
    // Replaces the Open dialog (tests): returns the chosen path, empty for Cancel.
    void setOpenFileChooser(std::function<QString()> chooser);

    // Commands of the frame, also forwarded to by the children's File menus.
    void FileNewItemClick();
    void FileOpenItemClick();
    void OpenFile(const QString &path);
    void Exit1Click();
    void Options1Click();
    void About1Click();

    void DisableToolButtons();
    void DisableDocumentCommands();
    void EnableWindowMenu();
    // Network windows enable the document buttons from their state.
    void setToolButtonEnabled(ToolButton button, bool enabled);
    QAction *toolButton(ToolButton button) const;

    // The active child window (nullptr when none) and, if it is one, the active network window.
    QWidget *activeChild() const;
    FrameChild *activeNetworkChild() const;
    // Child windows in creation order.
    QList<QWidget *> childWindows() const;
    // Adds a window to the document area (shown); for result, Gantt, simulation and report windows
    // opened by a network window's command: the window belongs to that network window.
    QMdiSubWindow *addChildWindow(QWidget *child);

    void FormActivate();
    void Timer1Timer();
    void Cascade();
    void TileHorizontally();
    void TileVertically();
    void ArrangeIcons();

    // Menus for the merge: the frame's own and the menu bar's current order.
    QMenu *fileMenu() const { return fileMenu_; }
    QMenu *windowMenu() const { return windowMenu_; }
    QMenu *helpMenu() const { return helpMenu_; }
    QMdiArea *mdiArea() const { return mdiArea_; }
    QSpinBox *sizeStepBox() const { return sizeStep_; }
    QLabel *statusLine() const { return statusLine_; }
    QTimer *generalTimer() const { return timer_; }
    // The colour dialog shared by the palette and the attribute dialogs.
    QColorDialog *selectColorDialog();

    // Shows a long hint in the status line.
    void ShowApplicationHint(const QString &hint);

    void rebuildMenuBar();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void createToolBar();
    void createStatusLine();
    void fillWindowList();
    void onSubWindowActivated(QMdiSubWindow *window);
    void onChildDestroyed();
    void AddPointBtnClick(int command);
    void SaveBtnClick();
    void UpDownSizeClick(int step);
    QWidget *createChild(WindowFactory which, const QString &fileName);
    // Puts a child into the document area (not shown yet); `network` is the network window it belongs
    // to, if any.
    QMdiSubWindow *placeChild(QWidget *child, QWidget *network);
    // Shows a new child in front as the active window with the keyboard focus: the focus is set even
    // while a closing dialog still holds the activation, so the frame gives it to this child.
    void bringForward(QWidget *child);
    bool closeChildren();

    QMdiArea *mdiArea_ = nullptr;
    QMenu *fileMenu_ = nullptr;
    QMenu *windowMenu_ = nullptr;
    QMenu *helpMenu_ = nullptr;
    QAction *optionsAction_ = nullptr;
    QAction *aboutAction_ = nullptr;
    QToolBar *toolBar_ = nullptr;
    std::array<QAction *, kToolButtonCount> toolActions_{};
    QSpinBox *sizeStep_ = nullptr;
    QLabel *statusLine_ = nullptr;
    QTimer *timer_ = nullptr;
    QPointer<QColorDialog> colorDialog_;

    std::array<ChildFactory, 2> factories_;
    std::function<QString()> openChooser_;
    std::function<void()> optionsCommand_;
    std::function<void()> aboutCommand_;
    QStringList commandLineFiles_;
    bool firstActivation_ = true;
};

} // namespace zelt
