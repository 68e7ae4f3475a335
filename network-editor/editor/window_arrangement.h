#pragma once
// Geometry of the Window menu's arrangements, kept apart from the widgets so it is tested directly.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace zelt {

// `count` equal strips filling `area`: Qt::Horizontal gives full-width strips stacked from the top,
// Qt::Vertical full-height strips from the left. The last strip takes the pixels left by the division.
std::vector<QRect> TileRects(const QSize &area, int count, Qt::Orientation strips);

// Top-left corners for `count` minimised windows of `iconSize`: left to right along the bottom of
// `area`, the next row above when a row is full.
std::vector<QPoint> IconPositions(const QSize &area, const QSize &iconSize, int count);

} // namespace zelt
