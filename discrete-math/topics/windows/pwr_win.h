#pragma once
// TPwrWin: the coalition sheet of the voting-power window: every coalition of at most 10 blocks with the
// members' weights, its sum, whether it wins and which blocks are key in it, and each block's number of key
// appearances. It reads the owner's blocks each time it is loaded and lives as long as the owner.

#include "framework/windows/tor_win.h"
#include "topics/table_grid.h"
#include "topics/voting_reports.h"

class QScrollBar;

namespace kest {

class TBanWin;

class TPwrWin : public TTORWin {
    Q_OBJECT
public:
    explicit TPwrWin(TBanWin *owner);

    // False when the owner has more than 10 blocks; else takes its blocks and builds the sheet.
    bool LoadBlocks();
    // Takes the colour indices the owner's file carried.
    void applySheetColours();

    bool executeCommand(int id) override;
    CommandState commandState(int id) override;
    void FontChanged(int slot) override;
    void ColorChanged(int notify) override;
    bool PrintPage(QPainter &painter) override;

    void DrawSheet(QPainter &painter, QSize area);
    void LayoutSheet();
    const CoalitionSheet &sheet() const { return sheet_; }
    const GridLayout &layout() const { return layout_; }
    const GridMeasures &measures() const { return measures_; }
    void ScrollTo(int firstRow, int firstColumn);
    // A turn of the wheel in eighths of a degree: wheel-scroll-lines rows a notch (y), one column a notch
    // (x); parts of a notch add up.
    void TurnWheel(QPoint angle);

protected:
    // Page Down and Page Up move a page of rows.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void MeasureSheet();

    TBanWin *owner_;
    CoalitionSheet sheet_;
    GridMeasures measures_;
    GridLayout layout_;
    QScrollBar *horizontal_ = nullptr;
    QScrollBar *vertical_ = nullptr;
    bool placing_ = false;
    QPoint wheelAngle_;
};

}  // namespace kest
