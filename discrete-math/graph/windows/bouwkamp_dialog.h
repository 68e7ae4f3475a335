#pragma once
// The squared-rectangle library dialog "SQRECTLIB" of a graph window: 24 family buttons (251..274) in
// three groups, the entry list 296, the code field 211 and the close button 2. Choosing a family fills
// the list; selecting an entry builds it in the window at once. Modeless: closing only hides it, and
// the window keeps it (with its family and entries) until the window goes.

#include <array>

#include "framework/windows/dialogs.h"
#include "graph/squares_library.h"

class QButtonGroup;
class QListWidget;

namespace kest {

inline constexpr int SquareListId = 296;
inline constexpr int SquareCodeEditId = 211;
inline constexpr int SquareCloseId = 2;

class TBouwkampDlg : public TDlg {
    Q_OBJECT
public:
    // paths: the window's data-file paths; the buttons of families whose file was not found are hidden.
    // The dialog starts with family 3 loaded and its first entry selected (not yet built).
    TBouwkampDlg(QWidget *parent, SquaredRectangleHost &window, const std::array<QString, GraphDataFileCount> &paths,
                 DialogPosition *position = nullptr);

    // Command 839's end: shows the dialog and builds the selected entry.
    void ShowAndApply();
    // A family button was clicked.
    void CmFamily(int family);
    // Builds the selected entry in the window and shows its code (or "?") in field 211.
    void ApplySelection();
    // Button 2, Esc and the window's close box: hide.
    void CloseDialog();
    void reject() override { CloseDialog(); }

    const SquaresLibrary &Library() const { return library_; }
    QListWidget *List() const { return list_; }

private:
    // The loaded family's entries, the first one selected (without building it), and its caption.
    void showList();

    SquaredRectangleHost &window_;
    SquaresLibrary library_;
    QButtonGroup *buttons_;
    QListWidget *list_;
};

}  // namespace kest
