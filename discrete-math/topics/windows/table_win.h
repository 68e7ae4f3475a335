#pragma once
// TTableWin: the base of the table topics (voting power, apportionment): a topic window whose client
// area is a TTableGrid. It owns the grid, its colours (items 7 captions, 8 values, 9 names), printing and
// the bitmap copy, the in-place cell editor with auto-feed down a column, and the row-range and
// column-width questions the tables share.

#include "framework/windows/tor_win.h"
#include "topics/windows/table_grid_widget.h"

#include <QPoint>

namespace kest {

// Failure codes of the table windows.
inline constexpr int FailureCannotEdit = 18;      // "нельзя это редактировать"
inline constexpr int FailureNeedOne = 25;         // "требуется по крайней мере один"

// Colour items of the table: captions, values and names.
inline constexpr int ItemCaption = 7;
inline constexpr int ItemValues = 8;
inline constexpr int ItemNames = 9;

class TTableWin : public TTORWin, public TableGridSource {
    Q_OBJECT
public:
    TTableWin(QWidget *owner, const QString &caption);
    ~TTableWin() override;

    bool PrintPage(QPainter &painter) override;
    bool CopyBitmapTo(QPainter &painter) override;

    // Edits a cell of a display row (the table's own rows and columns): 0 or a failure code.
    virtual int EditCell(int row, int column) = 0;
    bool autoFeed() const { return autoFeed_; }
    QPoint pendingCell() const { return pending_; }
    TTableGrid *grid() const { return grid_; }

    // TableGridSource (the totals row in the value colour unless a table says otherwise)
    QFont gridFont() const override { return slotFont(0); }
    QColor gridColour(GridColour which) const override;
    bool gridFillsBackground() const override { return !printing || printWithBackground; }

protected:
    // The editor over the cell whose top is at y in a table column (-1 the name column), on text of at
    // most limit characters; true on OK. While it is open a further edit is refused (code 18).
    bool RunCellEditor(int y, int column, QString &text, int limit);
    bool editing() const { return editing_; }
    // After an accepted edit with auto-feed on: the editor opens on the next row of the column once the
    // table was repainted; auto-feed ends after the last of rows.
    void AdvanceEdit(int row, int column, int rows);
    // "DELROW": display rows from..to of n. 0 with the range (from > to deletes nothing), 17 (outside
    // 1..n), 25 (every row), or -1 when cancelled.
    int AskRowRange(int n, int &from, int &to);
    // Column width 6..200: 0 with the new width, 17, or -1 when cancelled or unchanged.
    int AskColumnWidth(int &width);

    void ResetAutoFeed()
    {
        autoFeed_ = false;
        pending_ = {0, 0};
    }
    bool autoFeed_ = false;

private:
    void continueAutoFeed();

    TTableGrid *grid_;
    bool editing_ = false;
    bool feedQueued_ = false;
    QPoint pending_{0, 0};   // x column, y row
};

}  // namespace kest
