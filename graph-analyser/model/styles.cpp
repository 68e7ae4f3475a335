/*
 * Refreshes the per-drawing part of vertex and arc styles without touching their colours or pens,
 * hit-tests a vertex and copies labels whole.
 */
#include "model/styles.h"

namespace tavmap {

void TGrafPoint::SetPoint(int x, int y, const QString &caption, int radius)
{
    X = x;
    Y = y;
    Caption = caption;
    Radius = radius;
}

bool TGrafPoint::Contains(int x, int y) const
{
    const qint64 dx = qint64(x) - X;
    const qint64 dy = qint64(y) - Y;
    const qint64 reach = qint64(Radius) + PenWidth;
    // A negative reach would square to a positive bound, hence the sign test. Radius 10 with
    // PenWidth 2 accepts offset (12, 0) but not (9, 8), as 145 > 144.
    return reach >= 0 && dx * dx + dy * dy <= reach * reach;
}

void TDuga::SetArc(int x1, int y1, int x2, int y2, int labelX, int labelY, int endRadius, int weight,
                   std::uint8_t arrowhead, std::uint8_t showWeight)
{
    X1 = x1;
    Y1 = y1;
    X2 = x2;
    Y2 = y2;
    LabelX = labelX;
    LabelY = labelY;
    EndRadius = endRadius;
    Weight = weight;
    Arrowhead = arrowhead;
    ShowWeight = showWeight;
}

void CopyTextLabel(TSeeText &target, const TSeeText &source)
{
    target = source;
}

} // namespace tavmap
