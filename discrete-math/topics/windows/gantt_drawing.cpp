#include "topics/windows/gantt_drawing.h"

#include <QFontMetrics>
#include <QPainter>

namespace kest {

namespace {

class GanttPass {
public:
    GanttPass(TGraphOutput &out, QPainter *painter, const ViewMapping &view, const TGanttStyle &style)
        : out_(out), painter_(painter), view_(view), style_(style)
    {
    }

    QSize measure(const QFont &font, const QString &text) const
    {
        if (style_.measure)
            return style_.measure(font, text);
        const QFontMetrics metrics(font);
        return {metrics.horizontalAdvance(text), metrics.height()};
    }

    void fill(int x1, int y1, int x2, int y2, const QColor &colour)
    {
        const QRect rect(QPoint(x1, y1), QPoint(x2, y2));
        switch (out_.Format()) {
        case GraphOutputFormat::Device:
            if (painter_)
                painter_->fillRect(rect, colour);
            break;
        case GraphOutputFormat::EPS:
        case GraphOutputFormat::SVG:
            out_.LabelBox(rect, colour);
            break;
        case GraphOutputFormat::TeX: {
            TPlotPen pen = style_.linePen;
            pen.width = 1;
            line(x1, y1, x2, y1, pen);
            line(x2, y1, x2, y2, pen);
            line(x2, y2, x1, y2, pen);
            line(x1, y2, x1, y1, pen);
            break;
        }
        }
    }

    void line(int x0, int y0, int x1, int y1, const TPlotPen &pen)
    {
        out_.Plot().Segment(PlotPart::WorldLine, view_.PixelToWorld(x0, y0), view_.PixelToWorld(x1, y1),
                            QPoint(x0, y0), QPoint(x1, y1), pen);
    }

    // A text whose anchor (x, y) is its right end, centre or top centre, as the PiCTeX anchor says.
    void text(const QString &t, int x, int y, const QFont &font, int slot, const QColor &colour, const char *anchor)
    {
        const QSize size = measure(font, t);
        const QString a = QString::fromLatin1(anchor);
        int left = x - size.width() / 2;
        if (a == QLatin1String("[br]"))
            left = x - size.width();
        const int top = a == QLatin1String("[t]") ? y : y - size.height();
        TPlotText p;
        p.text = t;
        p.rawText = t;
        p.rect = QRect(QPoint(left, top), size);
        p.world = view_.PixelToWorld(left, top);
        p.colour = colour;
        p.fontSlot = slot;
        p.font = font;
        p.texPlacement = anchor;
        out_.Plot().Text(p);
    }

    // The baseline of a row's texts and the top of the time labels differ between the screen and
    // the EPS and SVG pages.
    bool screen() const { return out_.Format() == GraphOutputFormat::Device; }

private:
    TGraphOutput &out_;
    QPainter *painter_;
    const ViewMapping &view_;
    const TGanttStyle &style_;
};

}  // namespace

QSize GanttTextUnit(const TGanttStyle &style)
{
    if (style.measure)
        return style.measure(style.resultFont, QStringLiteral("8888"));
    const QFontMetrics metrics(style.resultFont);
    return {metrics.horizontalAdvance(QStringLiteral("8888")), metrics.height()};
}

void DrawGantt(TGraphOutput &out, QPainter *painter, const ViewMapping &view, const GanttChart &chart,
               const TGanttStyle &style)
{
    if (chart.rows == 0)
        return;
    GanttPass pass(out, painter, view, style);
    const GanttGeometry &g = chart.geometry;
    const int R = g.rowHeight;
    const int rows = chart.rows;
    const int baseline = R / 2 + (pass.screen() ? R / 5 : R / 3);
    out.Plot().Comment(QStringLiteral("Gantt chart"));
    pass.fill(g.left, g.top, g.right, g.top + rows * R, style.idle);
    for (int r = 0; r < rows; ++r)
        pass.text(QString::number(r + 1), g.left - 4, g.top + r * R + baseline, style.resultFont, FontResultText,
                  style.text, "[br]");
    for (const GanttCell &c : chart.cells) {
        const int y = g.top + c.row * R;
        pass.fill(c.x1, y, c.x2, y + R, style.cell);
        pass.text(c.name, c.centreX, y + baseline, style.resultFont, FontResultText, style.text, "[b]");
    }
    for (const GanttLine &l : chart.rowLines)
        pass.line(l.x0, l.y0, l.x1, l.y1, style.linePen);
    for (const GanttLine &l : chart.timeLines)
        pass.line(l.x0, l.y0, l.x1, l.y1, style.linePen);
    const int labelTop = g.bottom + (pass.screen() ? (R / 5) / 2 : R / 5);
    for (size_t k = 0; k < chart.marks.size(); ++k)
        pass.text(QString::number(chart.marks[k]), chart.markX[k], labelTop, style.timeFont, FontTimeLabels,
                  style.timeScale, "[t]");
}

}  // namespace kest
