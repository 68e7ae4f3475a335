#pragma once
// TGridWin: the plot window with its grid and view dialogs, the zoom, previous-view, grid-reset and
// equal-scales commands and the automatic tick-step adjustment. Every drawing topic derives from it.

#include "framework/windows/grid_dialogs.h"
#include "framework/windows/tor_wing.h"

namespace kest {

class TGridWin : public TTORWing {
    Q_OBJECT
public:
    TGridWin(QWidget *owner, const QString &caption);
    ~TGridWin() override;

    // Creates the grid dialog once and shows it.
    virtual void ShowGridDialog();
    // The grid reset's defaults (axes, marks, arrows, names and numbers on, no decimals, view (0, 0)
    // +- 5 in centre mode), an empty history; an open grid dialog is refilled.
    virtual void ResetGrid();

    void UpdateMapping() override;
    int PrepareGrid() override;
    void Destroy() override;
    bool executeCommand(int id) override;
    CommandState commandState(int id) override;

    void CmView();
    void CmResetGrid();
    void CmEqualScales();
    TRealPoint RandomPointInView() const { return view.RandomPointInView(); }

    // Screen width in pixels that mark sizes are given in percent of.
    virtual int32_t ScreenWidthPixels() const;

    TGridDlg *gridDialog() const { return gridDialog_; }
    TViewDlg *viewDialog() const { return viewDialog_; }

    QString gridTemplate = QStringLiteral("SETGRID");
    int32_t viewDialogKind = 2;
    bool polarLocked = false;
    bool zoomAllowed = true;
    // Where the two dialogs were last left.
    DialogPosition gridDialogPosition;
    DialogPosition viewDialogPosition;

private:
    TGridDlg *gridDialog_ = nullptr;
    TViewDlg *viewDialog_ = nullptr;
};

} // namespace kest
