#pragma once
// The adjacency-matrix windows: the tool window whose grid applies every cell edit at once, and the
// dialog that edits the matrix as comma-separated text lines.

#include "model/matrix_text.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tavmap {

// The weight cells of a MatrixGrid, whose row 0 and column 0 (the vertex names) are the headers:
// the view's (row r, column c) is the grid's (column c + 1, row r + 1), the weight of the arc
// c + 1 -> r + 1. Diagonal cells are silver and cannot be selected.
class MatrixGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MatrixGridModel(MatrixGrid &grid, QObject *parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Call around a change of the grid's size or of all its cells.
    void Reset(const std::function<void()> &change);
    void CellsChanged();

private:
    MatrixGrid &grid_;
};

// Where the matrix window's frame goes beside the main window's frame: top = main top + half its
// own height, left = main left + main width - half its own width (halves rounded down); then moved
// into `available` (the free area of the screen) as far as it fits, its top-left corner kept on it.
QPoint MatrixWindowPlace(const QRect &mainFrame, const QSize &ownFrame, const QRect &available);

// The stay-on-top matrix tool window.
class TMatrixForm : public QWidget {
    Q_OBJECT
public:
    // `edited` runs after each keystroke in a cell with (column, row, text) in grid terms;
    // `shown` tells the owner when the window is shown (true) or closed (false).
    TMatrixForm(QWidget *mainWindow, std::function<void(int, int, const QString &)> edited,
                std::function<void(bool)> shown);
    ~TMatrixForm() override;

    void Translate();
    MatrixGrid &Grid() { return grid_; }
    // Refills the grid (a new size or all cells) and shows it anew; an open cell editor closes.
    void Refill(const std::function<void(MatrixGrid &)> &fill);
    // The cells changed in place (an edit normalised or mirrored): the view follows.
    void GridChanged();

    QLabel *Label1 = nullptr;
    QTableView *currentMatrixGrid = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void PlaceBesideMainWindow();

    MatrixGrid grid_;
    MatrixGridModel *model_ = nullptr;
    QWidget *mainWindow_ = nullptr;
    std::function<void(bool)> shown_;
    bool placed_ = false;
    int translateId_ = 0;
};

// The modal dialog that edits the matrix as text; Apply hands the lines to the owner and stays.
class TFormTextMatrix : public QDialog {
    Q_OBJECT
public:
    TFormTextMatrix(QWidget *parent, std::function<void(const QStringList &)> apply);
    ~TFormTextMatrix() override;

    void Translate();

    QLabel *Label1 = nullptr;
    QPlainTextEdit *MemoMatrix = nullptr;
    QPushButton *Button1 = nullptr; // Apply
    QPushButton *Button2 = nullptr; // Close

private:
    std::function<void(const QStringList &)> apply_;
    int translateId_ = 0;
};

} // namespace tavmap
