#pragma once
// The modeless dialogs of a grid window: TGridDlg ("SETGRID", "координатная сетка") sets axes, ticks,
// numbers and grids; TViewDlg ("VIEWCEN", "VIEWCOR", "VIEWALL") sets the visible window by centre and
// width or by its corners. Both are built in code with controls by the template ids, hide on "закрыть"
// and act on their window when "применить" is pressed. The arithmetic is in plot_inputs.h.

#include "framework/plot_inputs.h"
#include "framework/windows/dialogs.h"

class QButtonGroup;

namespace kest {

class TGridWin;

// Control ids of the two dialogs beyond the shared ones.
namespace GridCtl {
inline constexpr int Apply = 91;              // grid dialog "применить"
inline constexpr int ViewApply = 1;           // view dialog "применить"
inline constexpr int Close = 2;               // "закрыть"
inline constexpr int MarkSizeLabel = 238;     // the label (string 38) beside edit 211
inline constexpr int QuadrantLabel = 239;     // "квадранты"
} // namespace GridCtl

class TGridDlg : public TDlg {
    Q_OBJECT
public:
    TGridDlg(TGridWin &window, const QString &templateName, bool polarLocked);

    // Fills every control from the window (also on set-up, with the sector count).
    void LoadControls();
    // Refreshes the intervals and frequencies (212, 215, 214, 217) and the digits (213, 216).
    void ShowIntervals();
    void ShowDigits();
    // The controls as values.
    TGridDialogValues ReadControls() const;
    // "применить": takes the controls over when they change the window (recorded in the view history).
    void CmApply();
    // "закрыть": hides.
    void CmClose() { Hide(); }
    // Shows or hides the groups that depend on 271, 272, 280 and 281.
    void ShowDependentControls();

    int32_t horizontalResolution() const { return horzRes_; }

private:
    void setAxesKind(uint16_t kind);
    uint16_t axesKind() const;

    TGridWin &window_;
    bool polarLocked_;
    int32_t horzRes_ = 1024;
    QButtonGroup *axesGroup_ = nullptr;
};

class TViewDlg : public TDlg {
    Q_OBJECT
public:
    // kind 0 centre and width, 1 corners, 2 both with radio buttons 251 / 252.
    TViewDlg(TGridWin &window, int kind);

    int kind() const { return kind_; }
    // The window's view into the edits; select puts the focus on the centre text.
    void Fill(bool select);
    // Reads the edits; shows a failure code; true only without failure and with a change.
    bool ReadView(TViewDialogResult &result);
    // "применить".
    void CmApply();
    void CmClose() { Hide(); }

private:
    TGridWin &window_;
    int kind_;
};

} // namespace kest
