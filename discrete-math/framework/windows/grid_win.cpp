/*
 * Adds the grid and view dialogs and their commands to the base window. Each dialog is made on
 * first use, then reused and refreshed when the view changes, and is deleted in Destroy before the
 * base class is torn down.
 */
#include "framework/windows/grid_win.h"

#include <QGuiApplication>
#include <QScreen>

namespace kest {

TGridWin::TGridWin(QWidget *owner, const QString &caption) : TTORWing(owner, caption) {}

TGridWin::~TGridWin() = default;

int32_t TGridWin::ScreenWidthPixels() const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The result is at least 1, with 1024 used when no screen is known.
    return screen ? std::max(1, screen->geometry().width()) : 1024;
}

void TGridWin::ShowGridDialog()
{
    // Filled once, when made: typing not yet applied survives closing and showing it again.
    if (!gridDialog_)
        gridDialog_ = new TGridDlg(*this, gridTemplate, polarLocked);
    gridDialog_->show();
    gridDialog_->raise();
}

void TGridWin::ResetGrid()
{
    view.ResetGrid();
    UpdateMapping();
    // Comes after the view reset so that the controls show the new defaults; a hidden dialog is
    // reloaded too, dropping unapplied typing.
    if (gridDialog_)
        gridDialog_->LoadControls();
    UpdateMenuChecks(false);
}

void TGridWin::UpdateMapping()
{
    TTORWing::UpdateMapping();
    // Passing false leaves the focus alone. A hidden dialog can be skipped because CmView fills it
    // before showing it.
    if (viewDialog_ && viewDialog_->isVisible())
        viewDialog_->Fill(false);
}

int TGridWin::PrepareGrid()
{
    const int result = view.PrepareGrid();
    // The result is a set of bits, so the step flag is tested by mask.
    if ((result & GridStepChanged) != 0 && gridDialog_ && gridDialog_->isVisible())
        gridDialog_->ShowIntervals();
    return result;
}

void TGridWin::Destroy()
{
    if (isDestroyed())
        return;
    // Both dialogs hold a reference to this window, so they go first; the null pointers keep later
    // calls from touching them.
    delete gridDialog_;
    gridDialog_ = nullptr;
    delete viewDialog_;
    viewDialog_ = nullptr;
    TTORWing::Destroy();
}

bool TGridWin::executeCommand(int id)
{
    switch (id) {
    case Cmd::ZoomOut:
        Zoom(true);
        return true;
    case Cmd::ZoomIn:
        Zoom(false);
        return true;
    case Cmd::PreviousView:
        PreviousView();
        return true;
    case Cmd::GridDialog:
        ShowGridDialog();
        return true;
    case Cmd::ViewDialog:
        CmView();
        return true;
    case Cmd::ResetGrid:
        CmResetGrid();
        return true;
    case Cmd::EqualScales:
        CmEqualScales();
        return true;
    default:
        return TTORWing::executeCommand(id);
    }
}

CommandState TGridWin::commandState(int id)
{
    switch (id) {
    case Cmd::ZoomOut:
    case Cmd::ZoomIn:
        return {zoomAllowed, false};
    case Cmd::PreviousView:
        return {view.HasHistory(), false};
    case Cmd::EqualScales:
        return {view.boxMode, false};
    default:
        return TTORWing::commandState(id);
    }
}

void TGridWin::CmView()
{
    // The kind is read at creation only, so changing viewDialogKind later has no effect on an
    // existing dialog.
    if (!viewDialog_)
        viewDialog_ = new TViewDlg(*this, std::clamp(viewDialogKind, 0, 2));
    viewDialog_->Fill(true);
    viewDialog_->show();
    viewDialog_->raise();
}

void TGridWin::CmResetGrid()
{
    ResetGrid();
    BackgroundChanged();
    setModified(true);
}

void TGridWin::CmEqualScales()
{
    if (view.boxMode)
        afterViewChange(view.EqualScales());
}

} // namespace kest
