// The squares of a squared rectangle, drawn under its network.
#include <QFontMetrics>

#include "graph/bouwkamp_code.h"
#include "graph/windows/graph_drawing.h"

namespace kest {

void GraphDrawing::DrawSquaredRectangle(const BouwkampCode &rectangle, bool numbers)
{
    TPenSpec pen;
    InitPenSpec(pen, ctx_.colourItems[ColourSquares], 1, 0);
    const TPlotPen linePen = plotPen(pen);
    const auto point = [&](int32_t index) {
        const BouwkampPoint p = rectangle.Points()[static_cast<size_t>(index)];
        return TRealPoint{static_cast<long double>(p.x), static_cast<long double>(p.y)};
    };
    // Segments hold indexes into Points(), not coordinates, so one loop serves both directions.
    for (const auto *segments : {&rectangle.Horizontal(), &rectangle.Vertical()}) {
        for (const BouwkampSegment &s : *segments) {
            // p0 and p1 are copies, so clipping cannot alter the rectangle's own points.
            TRealPoint p0 = point(s.first);
            TRealPoint p1 = point(s.last);
            if (!view_.ClipToWindow(p0, p1))
                continue;
            if (out_.Format() == GraphOutputFormat::TeX)
                out_.TeXRule(p0, p1);
            else
                out_.Plot().Segment(PlotPart::WorldLine, p0, p1, devicePoint(p0), devicePoint(p1), linePen);
        }
    }
    if (!numbers)
        return;
    const QColor colour = itemColour(ColourSquareNumbers);
    const QFont &font = ctx_.fonts[FontSquareNumbers];
    const int ascent = QFontMetrics(font).ascent();
    for (const BouwkampSquare &square : rectangle.Squares()) {
        // Dividing by 2.0L keeps halves: left 0 and right 33 give 16.5.
        const TRealPoint centre{(square.left + square.right) / 2.0L, (square.top + square.bottom) / 2.0L};
        if (!view_.IsInView(centre))
            continue;
        const QString shown = QString::number(square.size);
        const QSize size = measure(FontSquareNumbers, shown);
        // A number is left out unless it is narrower than its square. A text 14 pixels wide at 0.5
        // units per pixel covers 7 units, so a square of size 7 stays blank and one of size 8 is
        // numbered.
        if (size.width() * ux() >= square.size)
            continue;
        // Centred on its baseline, 4 pixels below the centre pixel.
        const QPoint c = devicePoint(centre);
        const QPoint baseline(c.x(), c.y() + 4);
        TPlotText t;
        t.text = t.rawText = shown;
        // With a centre pixel (100, 100), width 14 and ascent 11, the baseline is at y 104 and the
        // box starts at (93, 93).
        t.rect = QRect(QPoint(baseline.x() - size.width() / 2, baseline.y() - ascent), size);
        // The world point is that of the baseline, not of the centre, to agree with the PiCTeX
        // placement [B], which sets a text by its baseline.
        t.world = view_.PixelToWorld(baseline.x(), baseline.y());
        t.colour = colour;
        t.fontSlot = FontSquareNumbers;
        t.font = font;
        t.texPlacement = "[B]";
        out_.Plot().Text(t);
    }
}

}  // namespace kest
