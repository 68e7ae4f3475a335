// The frame: construction of its menus, toolbar, step box and status line, and its hint handling.

#include "editor/zelt_form.h"

#include "editor/help.h"
#include "editor/messages.h"
#include "editor/program_settings.h"
#include "model/procedure_guard.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace zelt {

namespace {

// Set first thing in the constructor. The destructor clears it only if it still points at the
// dying frame, so a frame made later is not lost.
TZeltForm *theFrame = nullptr;

constexpr int kTimerIntervalMs = 300;

// Short glyphs drawn for the document buttons (the platform has no stock icons for them).
QIcon glyphIcon(const QString &glyph)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    // Glyphs of three or more characters, such as "+XY" or "-All", get the smaller size to suit
    // the 24-pixel square.
    font.setPixelSize(glyph.size() > 2 ? 9 : 11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x30, 0x80));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

QIcon toolIcon(const ToolButtonSpec &button, const QStyle *style)
{
    // Indexed by the numeric value of ToolButton, so the entries must keep the enum's order:
    // Retype is 11 and gets "T". The first three are blank because those buttons take their icons
    // from the style.
    static constexpr const char *kGlyphs[kToolButtonCount] = {
        "", "", "", "+P", "+E", "-P", "-E", "-C", "-All", "mP", "mC", "T",
        "+XY", "+X", "+Y", "-XY", "-X", "-Y", "Fit", "Rep", "Clr"};
    switch (button.id) {
    case ToolButton::New: return style->standardIcon(QStyle::SP_FileIcon);
    case ToolButton::Open: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case ToolButton::Save: return style->standardIcon(QStyle::SP_DialogSaveButton);
    default: return glyphIcon(QString::fromLatin1(kGlyphs[static_cast<int>(button.id)]));
    }
}

} // namespace

HintParts SplitHint(const QString &hint)
{
    // "Open|" gives the tool tip "Open" and an empty status text; a hint without a bar serves as
    // both.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

TZeltForm *TZeltForm::instance() { return theFrame; }

TZeltForm::TZeltForm(QWidget *parent) : QMainWindow(parent)
{
    theFrame = this;
    // Every run starts from the default settings: nothing is kept between runs.
    Settings().ResetToStartValues();
    setObjectName(QStringLiteral("ZeltForm"));
    setWindowTitle(QStringLiteral("Zelt"));

    // The area must exist before createMenus, which calls fillWindowList, and that reads the
    // area's window list.
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TZeltForm::onSubWindowActivated);

    createMenus();
    createToolBar();
    createStatusLine();

    timer_ = new QTimer(this);
    timer_->setInterval(kTimerIntervalMs);
    connect(timer_, &QTimer::timeout, this, &TZeltForm::Timer1Timer);
    timer_->start();

    // Needs the three menus from createMenus. With no child open yet, the bar gets just the
    // frame's own.
    rebuildMenuBar();
}

TZeltForm::~TZeltForm()
{
    // Children go first, while the frame they call back into is still whole.
    disconnect(mdiArea_, nullptr, this, nullptr);
    // Closed windows waiting for their deferred delete are not listed by the area: find them all.
    QList<QPointer<QMdiSubWindow>> windows;
    for (QMdiSubWindow *window : mdiArea_->findChildren<QMdiSubWindow *>()) {
        // Cuts the destroyed signal connected in placeChild, so onChildDestroyed does not rebuild
        // the menu bar during the teardown.
        window->disconnect(this);
        windows.append(window);
    }
    // If deleting one window takes another with it, that one's QPointer reads null, and deleting
    // null does nothing.
    for (const QPointer<QMdiSubWindow> &window : windows)
        delete window.data();
    if (theFrame == this)
        theFrame = nullptr;
}

void TZeltForm::createMenus()
{
    fileMenu_ = new QMenu(QStringLiteral("&File"), this);
    QAction *newAction = fileMenu_->addAction(QStringLiteral("&New"), this, &TZeltForm::FileNewItemClick);
    newAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction *openAction = fileMenu_->addAction(QStringLiteral("&Open"), this, &TZeltForm::FileOpenItemClick);
    openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    fileMenu_->addSeparator();
    // Enabled once the options dialog installs its command.
    optionsAction_ = fileMenu_->addAction(QStringLiteral("Options..."), this, &TZeltForm::Options1Click);
    optionsAction_->setEnabled(false);
    fileMenu_->addSeparator();
    QAction *exitAction = fileMenu_->addAction(QStringLiteral("E&xit"), this, &TZeltForm::Exit1Click);
    exitAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    windowMenu_ = new QMenu(QStringLiteral("&Window"), this);
    // The list is rebuilt at each opening, so titles, numbers and the check mark match the windows
    // open at that moment.
    connect(windowMenu_, &QMenu::aboutToShow, this, &TZeltForm::fillWindowList);
    fillWindowList();
    // Stays disabled until bringForward or addChildWindow shows a child and calls
    // EnableWindowMenu.
    windowMenu_->menuAction()->setEnabled(false);

    helpMenu_ = new QMenu(QStringLiteral("&Help"), this);
    helpMenu_->addAction(QStringLiteral("&Contents"), this, [] { HelpContents(); });
    helpMenu_->addAction(QStringLiteral("&Search for Help On..."), this, [] { HelpSearch(QString()); });
    helpMenu_->addSeparator();
    // Enabled once the about box installs its command.
    aboutAction_ = helpMenu_->addAction(QStringLiteral("&About..."), this, &TZeltForm::About1Click);
    aboutAction_->setEnabled(false);
}

void TZeltForm::createToolBar()
{
    toolBar_ = new QToolBar(QStringLiteral("ToolBar"), this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, toolBar_);

    for (const ToolButtonSpec &button : kToolButtons) {
        const HintParts hint = SplitHint(QString::fromLatin1(button.hint));
        auto *action = new QAction(toolIcon(button, style()), hint.toolTip, this);
        action->setObjectName(QString::fromLatin1(button.name));
        action->setToolTip(hint.toolTip);
        action->setStatusTip(hint.statusTip);
        switch (button.id) {
        case ToolButton::New: connect(action, &QAction::triggered, this, &TZeltForm::FileNewItemClick); break;
        case ToolButton::Open: connect(action, &QAction::triggered, this, &TZeltForm::FileOpenItemClick); break;
        case ToolButton::Save: connect(action, &QAction::triggered, this, &TZeltForm::SaveBtnClick); break;
        default: {
            // Copied by value into the lambda, which runs long after the loop. Every button of
            // this branch shares AddPointBtnClick, so Delete Edge arrives there as 3.
            const int command = button.command;
            connect(action, &QAction::triggered, this, [this, command] { AddPointBtnClick(command); });
        }
        }
        // Each ToolButton value needs a row in kToolButtons: a slot without one stays null, and
        // setToolButtonEnabled would call through it.
        toolActions_[static_cast<size_t>(button.id)] = action;
        toolBar_->addAction(action);
        if (button.id == ToolButton::Save || button.id == ToolButton::Retype || button.id == ToolButton::AutoSize)
            toolBar_->addSeparator();
    }

    sizeStep_ = new QSpinBox(this);
    sizeStep_->setObjectName(QStringLiteral("SizeStepEdit"));
    // The range goes in before the value, because a spin box clamps its value to the range in
    // force at that moment.
    sizeStep_->setRange(kMinMoveStep, kMaxMoveStep);
    sizeStep_->setValue(GlobalOptions().moveStep);
    const HintParts stepHint = SplitHint(QStringLiteral("Step for size operations|"));
    sizeStep_->setToolTip(stepHint.toolTip);
    sizeStep_->setStatusTip(stepHint.statusTip);
    // Connected after setValue, so filling the box does not write the step back to the options.
    connect(sizeStep_, &QSpinBox::valueChanged, this, &TZeltForm::UpDownSizeClick);
    toolBar_->addSeparator();
    toolBar_->addWidget(sizeStep_);

    // Must follow the loop, since it goes through the filled toolActions_. Save and the editing
    // buttons start disabled.
    DisableToolButtons();
}

void TZeltForm::createStatusLine()
{
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    auto *rightPanel = new QLabel(this);
    rightPanel->setMinimumWidth(60);
    // The stretch of 1 gives the hint label the spare width, while the right panel keeps at least
    // 60 pixels.
    statusBar()->addWidget(statusLine_, 1);
    statusBar()->addPermanentWidget(rightPanel);
}

QAction *TZeltForm::toolButton(ToolButton button) const { return toolActions_[static_cast<size_t>(button)]; }

void TZeltForm::setToolButtonEnabled(ToolButton button, bool enabled)
{
    // New and Open stay available whatever the active window.
    if (button == ToolButton::New || button == ToolButton::Open)
        return;
    toolButton(button)->setEnabled(enabled);
}

void TZeltForm::DisableToolButtons()
{
    // Sets the actions directly, since setToolButtonEnabled ignores New and Open and could not
    // switch them on here.
    for (const ToolButtonSpec &button : kToolButtons)
        toolButton(button.id)->setEnabled(button.id == ToolButton::New || button.id == ToolButton::Open);
}

void TZeltForm::DisableDocumentCommands()
{
    windowMenu_->menuAction()->setEnabled(false);
    DisableToolButtons();
}

void TZeltForm::EnableWindowMenu() { windowMenu_->menuAction()->setEnabled(true); }

void TZeltForm::ShowApplicationHint(const QString &hint) { statusLine_->setText(hint); }

void TZeltForm::UpDownSizeClick(int step)
{
    // The clamp comes before the narrowing to quint16, so a step outside the limits cannot wrap
    // round.
    GlobalOptions().moveStep = quint16(std::clamp(step, kMinMoveStep, kMaxMoveStep));
}

void TZeltForm::AddPointBtnClick(int command)
{
    // If the active window is not a network, or there is none, the command is dropped.
    if (FrameChild *network = activeNetworkChild())
        network->ExecuteCommand(command);
}

void TZeltForm::SaveBtnClick()
{
    // Unlike the editing commands, saving goes to the active child of whatever kind; the child
    // decides how to save.
    if (FrameChild *child = AsFrameChild(activeChild()))
        child->SaveFromToolbar();
}

void TZeltForm::setOptionsCommand(std::function<void()> command)
{
    optionsCommand_ = std::move(command);
    // An empty function disables the item again, so a command can also be withdrawn.
    optionsAction_->setEnabled(bool(optionsCommand_));
}

void TZeltForm::setAboutCommand(std::function<void()> command)
{
    aboutCommand_ = std::move(command);
    aboutAction_->setEnabled(bool(aboutCommand_));
}

void TZeltForm::Options1Click()
{
    // Options1Click is public and can be called without the menu item, so the disabled item alone
    // does not rule out an empty command.
    if (optionsCommand_)
        optionsCommand_();
}

void TZeltForm::About1Click()
{
    if (aboutCommand_)
        aboutCommand_();
}

// Goes through closeEvent, so a running procedure or a child that refuses to close can still stop
// the exit.
void TZeltForm::Exit1Click() { close(); }

QColorDialog *TZeltForm::selectColorDialog()
{
    // Made on first use and then shared. If the dialog is ever deleted, the QPointer turns null
    // and the next call makes a new one.
    if (!colorDialog_) {
        colorDialog_ = new QColorDialog(this);
        colorDialog_->setObjectName(QStringLiteral("SelectColorDlg"));
    }
    return colorDialog_;
}

bool TZeltForm::event(QEvent *event)
{
    switch (event->type()) {
    // Returning true keeps the tip from QMainWindow, which would show it as a temporary status bar
    // message and hide the hint label. An empty tip clears the label.
    case QEvent::StatusTip:
        ShowApplicationHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    // Arrives at every activation; FormActivate itself acts on the first one and returns at once
    // on later ones.
    case QEvent::WindowActivate:
        FormActivate();
        break;
    // The call is queued so that command-line files open after the show event has been handled. If
    // an activation gets there first, the queued call finds firstActivation_ false and does
    // nothing.
    case QEvent::Show:
        // Without a window manager the frame may never be activated; its first showing counts too.
        if (firstActivation_)
            QMetaObject::invokeMethod(this, &TZeltForm::FormActivate, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TZeltForm::closeEvent(QCloseEvent *event)
{
    // Checked before closeChildren, so no window is closed while a procedure is running.
    if (ProcedureRunning()) {
        ShowWarning(kProcedureBusyText);
        event->ignore();
        return;
    }
    // Children close newest first until one refuses. Those closed before the refusal stay closed
    // although the frame remains.
    if (!closeChildren()) {
        event->ignore();
        return;
    }
    // Stopped only once the close is certain; after a refused close, manual simulations go on
    // receiving their ticks.
    timer_->stop();
    event->accept();
}

} // namespace zelt
