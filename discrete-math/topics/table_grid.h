#pragma once
// Layout arithmetic of the topic tables (a name column, a few value columns with a caption row and a
// totals row, scroll bars placed by hand): what is visible, where the table starts, and which cell a point
// hits. Pure integers; the windows measure fonts and paint.

#include <optional>

namespace kest {

struct GridMeasures {
    int cellWidth = 1;
    int rowHeight = 1;
    int nameWidth = 0;        // the name (or row-label) column
    int reserveWidth = 0;     // kept free at the right: the row-number width, or the sheet's "/n"
    int margin = 4;
    int scrollBarThickness = 0;
    bool operator==(const GridMeasures &) const = default;
};

struct GridLayout {
    int visibleColumns = 1;
    int visibleRows = 1;
    int x0 = 0;               // left edge of the first value column
    int y0 = 0;               // top of the first row
    int firstRow = 0;
    int firstColumn = 0;
    bool horizontalBar = false;
    int horizontalRange = 0;  // 0..range
    bool verticalBar = false;
    int verticalRange = 0;
};

// Visible columns (at most columns) and rows (at most rows), both at least 1; the first visible row and
// column pulled back so the view does not pass the end; the bars shown when not everything fits.
GridLayout LayoutGrid(const GridMeasures &m, int clientWidth, int clientHeight, int columns, int rows,
                      int firstRow, int firstColumn);

// The client width and height a layout needs to show the given numbers of columns and rows.
struct GridExtent {
    int width = 0;
    int height = 0;
};
GridExtent GridExtentFor(const GridMeasures &m, int visibleColumns, int visibleRows);

struct GridHit {
    int row = 0;              // visible row (add firstRow for the display row)
    int column = -1;          // -1: the name column; else a visible column (add firstColumn)
};
// The cell under a point of the client area, or nothing above the first row or below the visible rows.
std::optional<GridHit> HitGrid(const GridMeasures &m, const GridLayout &l, int x, int y);

}  // namespace kest
