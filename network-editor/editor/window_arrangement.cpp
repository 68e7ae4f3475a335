/*
 * Pure geometry for arranging windows: both functions turn an area and a count into positions by
 * integer division and leave moving the windows to the caller.
 */
#include "editor/window_arrangement.h"

#include <algorithm>

namespace zelt {

std::vector<QRect> TileRects(const QSize &area, int count, Qt::Orientation strips)
{
    std::vector<QRect> rects;
    if (count <= 0 || area.isEmpty())
        return rects;
    const bool horizontal = strips == Qt::Horizontal;
    const int length = horizontal ? area.height() : area.width();
    const int step = std::max(1, length / count);
    rects.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Height 100 for 3 strips gives step 33 and starts 0, 33 and 66, the last 34 high. With
        // more strips than pixels, the surplus ones share the last pixel.
        const int start = std::min(i * step, length - 1);
        const int size = i == count - 1 ? std::max(1, length - start) : step;
        rects.push_back(horizontal ? QRect(0, start, area.width(), size) : QRect(start, 0, size, area.height()));
    }
    return rects;
}

std::vector<QPoint> IconPositions(const QSize &area, const QSize &iconSize, int count)
{
    std::vector<QPoint> positions;
    if (count <= 0 || iconSize.isEmpty())
        return positions;
    const int perRow = std::max(1, area.width() / iconSize.width());
    positions.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        // With an area of 500x300 and icons of 160x30, perRow is 3, so index 4 lands at (160,
        // 240).
        positions.emplace_back(column * iconSize.width(), area.height() - (row + 1) * iconSize.height());
    }
    return positions;
}

} // namespace zelt
