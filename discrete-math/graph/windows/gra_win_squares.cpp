// Squared rectangles in the graph window: the commands 833, 836, 838, 839 and 841, the squares under
// the network, the view of 703 while the rectangle is shown, and the library dialog.

#include "framework/windows/clipboard_text.h"
#include "framework/windows/text_win.h"
#include "graph/windows/bouwkamp_dialog.h"
#include "graph/windows/gra_win.h"

namespace kest {

namespace {

constexpr int CmdPasteBouwkamp = 833;
constexpr int CmdRestoreNetwork = 836;
constexpr int CmdVerticalSegments = 838;
constexpr int CmdSquaredRectangleLibrary = 839;
constexpr int CmdBouwkampNotes = 841;

} // namespace

// ---------------------------------------------------------------- the host

GraphModel &TGraWinSquaresHost::Graph()
{
    return window_.graph;
}

GraphToggleState &TGraWinSquaresHost::Toggles()
{
    return window_.toggles;
}

BouwkampCode &TGraWinSquaresHost::Rectangle()
{
    return window_.squaredRectangle;
}

void TGraWinSquaresHost::ClearDocument()
{
    // The display options outlive the document here; the dialog stays as it is.
    const GraphToggleState kept = window_.toggles;
    // The base method is named explicitly: TGraWin::ClearDocument would also synchronise the mode
    // and could hide the library dialog while it is in use.
    window_.TGra0Win::ClearDocument();
    window_.toggles.hideGraph = kept.hideGraph;
    window_.toggles.hideSquares = kept.hideSquares;
    window_.toggles.squareNumbers = kept.squareNumbers;
    window_.toggles.verticalSegments = kept.verticalSegments;
}

TRealPoint TGraWinSquaresHost::ViewHalfSizes() const
{
    return window_.view.halfSize;
}

// The commands set the mode in the toggles; the drawing reads the window's own flag.
void TGraWinSquaresHost::SetViewBox(const TFitBox &box)
{
    window_.squaredRectangleMode = window_.toggles.squaredRectangleMode;
    window_.SetViewBox(box.centre.x, box.centre.y, box.halfSizes.x, box.halfSizes.y, false);
}

void TGraWinSquaresHost::SetModified(bool modified)
{
    // The same copy is made in SetViewBox and RedrawWhole, so a command may change the toggles and
    // then call any of the three without a separate synchronising step.
    window_.squaredRectangleMode = window_.toggles.squaredRectangleMode;
    window_.setModified(modified);
}

void TGraWinSquaresHost::ShowError(int code)
{
    window_.ShowError(code);
}

bool TGraWinSquaresHost::QuerySaveChanges()
{
    return window_.QuerySaveChanges();
}

int TGraWinSquaresHost::ClipboardText(QString &text)
{
    return GetClipboardText(text);
}

void TGraWinSquaresHost::RedrawWhole()
{
    // The copy must come before the redraw, because DrawSquaredRectangle tests the window's flag
    // and would otherwise draw by the old mode.
    window_.squaredRectangleMode = window_.toggles.squaredRectangleMode;
    window_.RedrawWhole();
}

// ---------------------------------------------------------------- the window

void TGraWin::registerSquaredRectangleCommands()
{
    // Wraps a command so that the window's flag, the menu checks and the command states are
    // refreshed after it, even if it gave up early. The parameter is a plain function pointer, so
    // the lambdas passed to it cannot capture anything.
    const auto run = [](void (*f)(TGraWin &)) {
        return [f](TGraWin &w, int) {
            f(w);
            w.SyncSquaredRectangleMode();
            w.UpdateMenuChecks(false);
            w.refreshCommandStates();
        };
    };
    RegisterCommand(CmdPasteBouwkamp, run([](TGraWin &w) { PasteBouwkamp(w.squaresHost); }));
    RegisterCommand(CmdRestoreNetwork, run([](TGraWin &w) { RestoreNetwork(w.squaresHost); }));
    RegisterCommand(CmdVerticalSegments, run([](TGraWin &w) { ToggleVerticalSegments(w.squaresHost); }));
    RegisterCommand(CmdSquaredRectangleLibrary, run([](TGraWin &w) { w.CmSquaredRectangleLibrary(); }));
    RegisterCommand(CmdBouwkampNotes, run([](TGraWin &w) { w.CmBouwkampNotes(); }));
    RegisterCommand(GraCmd::AutoLayout, [](TGraWin &w, int) { w.FitSquaredRectangleView(); });
}

// Two conditions from two places: the mode comes from the window's flag, the hiding from the
// display options. Hiding the squares therefore does not leave the mode.
void TGraWin::DrawSquaredRectangle(GraphDrawing &drawing)
{
    if (squaredRectangleMode && !toggles.hideSquares)
        drawing.DrawSquaredRectangle(squaredRectangle, toggles.squareNumbers);
}

// The base may change the toggles, so the flag is taken from them afterwards; if the mode is then
// off, the library dialog is hidden too.
void TGraWin::ClearDocument()
{
    TGra0Win::ClearDocument();
    SyncSquaredRectangleMode();
}

// Copies from the toggles to the window, never back, so a change of mode has to be made in the
// toggles first. Leaving the mode hides the library dialog, but entering it does not show the
// dialog.
void TGraWin::SyncSquaredRectangleMode()
{
    squaredRectangleMode = toggles.squaredRectangleMode;
    if (!squaredRectangleMode && bouwkampDlg_)
        bouwkampDlg_->hide();
}

void TGraWin::FitSquaredRectangleView()
{
    // Here the copy goes the other way, from the window's flag to the toggles, because FitViewBox
    // chooses the box by the toggles. SetViewBox then copies the same value back.
    toggles.squaredRectangleMode = squaredRectangleMode;
    squaresHost.SetViewBox(FitViewBox(graph, toggles, squaredRectangle));
}

void TGraWin::CmSquaredRectangleLibrary()
{
    // When the preparation refuses, the caption, the catalogue fields and the dialog are left
    // alone.
    if (!PrepareSquaredRectangleLibrary(squaresHost))
        return;
    SyncSquaredRectangleMode();
    // The document takes the name the graph file dialog proposes.
    UpdateCaption(false);
    // The network replaces any catalogue graph, so the window's fields return to the values for no
    // faces and no catalogue.
    faceCount = 0;
    catalogueRecords = 0;
    catalogueCode = -1;
    // The dialog is made once and later only hidden, so it is still there when the command is
    // given again.
    if (!bouwkampDlg_)
        bouwkampDlg_ = new TBouwkampDlg(this, squaresHost, dataFiles);
    bouwkampDlg_->ShowAndApply();
}

void TGraWin::CmBouwkampNotes()
{
    TNoteWin *notes = notesWindow();
    if (!notes)
        return;
    // No value means there is nothing to write, and the notes keep their text and are not brought
    // to the front.
    const std::optional<QString> text = NotesWithBouwkampCodes(notesText(), squaredRectangle);
    if (!text)
        return;
    notes->setText(*text);
    notes->show();
    notes->raise();
}

} // namespace kest
