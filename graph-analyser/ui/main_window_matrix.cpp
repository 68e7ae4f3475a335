// The adjacency-matrix windows from the main window: refresh, visibility and the View item, cell
// edits of the tool window and the text dialog of Graph > Edit adjacency matrix.
#include "ui/main_window.h"

#include "model/translation.h"
#include "ui/matrix_window.h"
#include "ui/window_stacking.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

namespace tavmap {

// The visibility callback uses N68, which CreateGraphItems makes, so N68 must exist before the
// window first reports being shown or hidden.
void TForm1::CreateMatrixWindows()
{
    MatrixForm = new TMatrixForm(
        this, [this](int column, int row, const QString &text) { MatrixCellEdited(column, row, text); },
        [this](bool shown) { N68->setText(TranslateKey(shown ? "Hide_matrix" : "Show_matrix")); });
    FormTextMatrix = new TFormTextMatrix(this, [this](const QStringList &lines) { ApplyTextMatrixLines(lines); });
}

void TForm1::RefreshMatrix()
{
    // The grid is filled through a callback, so the matrix window controls when its grid is
    // written and the document supplies the contents.
    if (doc_)
        MatrixForm->Refill([this](MatrixGrid &grid) { doc_->MatrixToGrid(grid); });
}

bool TForm1::IsMatrixVisible() const
{
    return MatrixForm->isVisible();
}

void TForm1::SetMatrixVisible(bool visible)
{
    MatrixForm->setVisible(visible);
    N68->setText(TranslateKey(visible ? "Hide_matrix" : "Show_matrix"));
}

void TForm1::SetMatrixCaption(const QString &text)
{
    MatrixForm->Label1->setText(text);
}

QString TForm1::MatrixCaption() const
{
    return MatrixForm->Label1->text();
}

void TForm1::N68Click()
{
    SetMatrixVisible(!IsMatrixVisible());
}

void TForm1::MatrixCellEdited(int column, int row, const QString &text)
{
    if (!doc_ || IsBusy())
        return;
    // Taken before LoadFromGrid, so undo returns to the graph as it was before the cell edit.
    SaveUndoState();
    MatrixGrid &grid = MatrixForm->Grid();
    // The edit needs to know the graph's kind, since it passes through the orientation and
    // weighting before the whole grid is read back.
    EditGridCell(grid, column, row, text, doc_->Orient == kOriented, doc_->Weighted != 0);
    MatrixForm->GridChanged();
    // The caption is the only sign of a grid the document did not accept; no message box
    // interrupts the typing.
    const bool applied = doc_->LoadFromGrid(grid);
    SetMatrixCaption(TranslateKey(applied ? "Matrix_smg" : "Matrix_smg_uncorrect"));
}

void TForm1::N61Click()
{
    if (!ReadyToEdit())
        return;
    FormTextMatrix->MemoMatrix->clear();
    FormTextMatrix->MemoMatrix->setPlainText(doc_->MatrixToMemo().join(u'\n'));
    // The undo state is saved here because ApplyTextMatrixLines, which the dialog calls with the
    // edited lines, saves none itself.
    SaveUndoState();
    ExecInFront(*FormTextMatrix);
}

// Refreshes the grid, scroll limits, picture and menus together, as all of them are derived from
// the graph just read.
void TForm1::ApplyTextMatrixLines(const QStringList &lines)
{
    if (!doc_ || IsBusy())
        return;
    doc_->LoadFromMatrixText(lines);
    MatrixRefresh();
    UpdateScrollBars();
    Repaint();
    UpdateMenus();
}

} // namespace tavmap
