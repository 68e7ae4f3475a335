/*
 * Works out which part of a table fits the client area and turns a point back into a cell;
 * LayoutGrid's result feeds HitGrid, and GridExtentFor reverses its size arithmetic.
 */
#include "topics/table_grid.h"

#include <algorithm>

namespace kest {

GridLayout LayoutGrid(const GridMeasures &m, int clientWidth, int clientHeight, int columns, int rows,
                      int firstRow, int firstColumn)
{
    GridLayout l;
    const int cellWidth = std::max(m.cellWidth, 1);
    const int rowHeight = std::max(m.rowHeight, 1);
    const int freeWidth = clientWidth - m.nameWidth - m.reserveWidth - m.margin - m.scrollBarThickness;
    l.visibleColumns = std::max(1, std::min(freeWidth / cellWidth, columns));
    // The 2 stands for the caption and totals rows; GridExtentFor adds the same two back.
    l.visibleRows = std::max(1, std::min((clientHeight - m.scrollBarThickness - m.margin) / rowHeight - 2, rows));
    l.x0 = m.nameWidth + m.margin;
    l.y0 = m.margin + rowHeight;
    // With 10 rows, 4 of them visible, a requested first row of 8 becomes 6. The max covers an
    // empty table.
    l.firstRow = std::max(0, std::min(firstRow, rows - l.visibleRows));
    l.firstColumn = std::max(0, std::min(firstColumn, columns - l.visibleColumns));
    l.horizontalBar = l.visibleColumns < columns;
    l.horizontalRange = std::max(0, columns - l.visibleColumns);
    l.verticalBar = l.visibleRows < rows;
    l.verticalRange = std::max(0, rows - l.visibleRows);
    return l;
}

std::optional<GridHit> HitGrid(const GridMeasures &m, const GridLayout &l, int x, int y)
{
    if (y < l.y0)
        return std::nullopt;
    GridHit hit;
    hit.row = (y - l.y0) / std::max(m.rowHeight, 1);
    if (hit.row >= l.visibleRows)
        return std::nullopt;
    // The name column is tested separately because integer division would round a small negative
    // offset to column 0.
    hit.column = x < l.x0 ? -1 : (x - l.x0) / std::max(m.cellWidth, 1);
    return hit;
}

GridExtent GridExtentFor(const GridMeasures &m, int visibleColumns, int visibleRows)
{
    return {m.nameWidth + m.reserveWidth + m.margin + m.scrollBarThickness + visibleColumns * m.cellWidth,
            (visibleRows + 2) * m.rowHeight + m.scrollBarThickness + m.margin};
}

}  // namespace kest
