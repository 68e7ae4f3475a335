#include "topics/windows/table_grid_widget.h"

#include "framework/text_helpers.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace kest {

namespace {

constexpr int Margin = 4;

}  // namespace

void DrawLeftText(QPainter &painter, int x, int y, const QString &text, const QColor &colour, const QColor &back)
{
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(), back);
    painter.setPen(colour);
    painter.drawText(x, y + metrics.ascent(), text);
}

void DrawRightText(QPainter &painter, int x, int y, const QString &text, const QColor &colour, const QColor &back)
{
    DrawLeftText(painter, x - painter.fontMetrics().horizontalAdvance(text), y, text, colour, back);
}

void PlaceGridScrollBars(QScrollBar *horizontal, QScrollBar *vertical, const GridLayout &layout, QSize client,
                         int thickness)
{
    horizontal->setGeometry(0, client.height() - thickness, std::max(client.width() - thickness, 1), thickness);
    horizontal->setRange(0, layout.horizontalRange);
    horizontal->setValue(std::clamp(layout.firstColumn, 0, layout.horizontalRange));
    horizontal->setVisible(layout.horizontalBar);
    vertical->setGeometry(client.width() - thickness, 0, thickness, std::max(client.height() - thickness, 1));
    vertical->setRange(0, layout.verticalRange);
    vertical->setValue(std::clamp(layout.firstRow, 0, layout.verticalRange));
    vertical->setVisible(layout.verticalBar);
}

TTableGrid::TTableGrid(QWidget *parent, TableGridSource &source)
    : QWidget(parent), source_(source), horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this))
{
    horizontal_->setObjectName(QString::number(HorizontalBarId));
    vertical_->setObjectName(QString::number(VerticalBarId));
    horizontal_->hide();
    vertical_->hide();
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(horizontal_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!placing_)
            ScrollTo(layout_.firstRow, v);
    });
    connect(vertical_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!placing_)
            ScrollTo(v, layout_.firstColumn);
    });
}

void TTableGrid::measure()
{
    const QFontMetrics metrics(source_.gridFont());
    const int fieldWidth = source_.gridFieldWidth();
    measures_.cellWidth = std::max(1, metrics.horizontalAdvance(QString(fieldWidth < 6 ? 8 : fieldWidth + 2, QLatin1Char('8'))));
    const int h = metrics.height();
    measures_.rowHeight = std::max(1, h + 2 * (h / 4));
    measures_.reserveWidth = metrics.horizontalAdvance(QStringLiteral("88"));
    int nameWidth = 0;
    for (int r = 0; r < source_.gridRows(); ++r)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(source_.gridName(r)));
    measures_.nameWidth = nameWidth;
    measures_.margin = Margin;
    measures_.scrollBarThickness = scrollBarThickness;
}

void TTableGrid::Relayout()
{
    measure();
    layout_ = LayoutGrid(measures_, width(), height(), source_.gridColumns(), source_.gridRows(), layout_.firstRow,
                         layout_.firstColumn);
    placeBars();
    update();
}

void TTableGrid::ScrollTo(int firstRow, int firstColumn)
{
    layout_ = LayoutGrid(measures_, width(), height(), source_.gridColumns(), source_.gridRows(), firstRow, firstColumn);
    placeBars();
    update();
}

void TTableGrid::placeBars()
{
    placing_ = true;
    PlaceGridScrollBars(horizontal_, vertical_, layout_, size(), scrollBarThickness);
    placing_ = false;
}

QPoint TTableGrid::CellCorner(int row, int column) const
{
    const int y = (row - layout_.firstRow) * measures_.rowHeight + layout_.y0;
    if (column < 0)
        return {measures_.margin, y};
    return {layout_.x0 + (column - layout_.firstColumn) * measures_.cellWidth, y};
}

void TTableGrid::DrawTable(QPainter &painter, QSize area, bool printing)
{
    GridLayout l = layout_;
    if (printing) {
        // Measured again in the printer's font.
        measure();
        l = LayoutGrid(measures_, area.width(), area.height(), source_.gridColumns(), source_.gridRows(),
                       layout_.firstRow, layout_.firstColumn);
    }
    const QColor back = source_.gridColour(GridColour::Background);
    if (source_.gridFillsBackground())
        painter.fillRect(QRect(QPoint(0, 0), area), back);
    painter.setFont(source_.gridFont());
    const int fieldWidth = source_.gridFieldWidth();
    const QColor captionColour = source_.gridColour(GridColour::Caption);
    const QColor valueColour = source_.gridColour(GridColour::Value);
    const QColor nameColour = source_.gridColour(GridColour::Name);
    const int columns = source_.gridColumns();
    const int rows = source_.gridRows();
    for (int k = 0; k < l.visibleColumns; ++k) {
        const int c = l.firstColumn + k;
        if (c >= columns)
            break;
        const int x = (k + 1) * measures_.cellWidth + l.x0;
        const int decimals = source_.gridDecimals(c);
        DrawRightText(painter, x, measures_.margin, source_.gridCaption(c).left(fieldWidth), captionColour, back);
        if (source_.gridTotalShown(c))
            DrawRightText(painter, x, l.visibleRows * measures_.rowHeight + l.y0,
                      FormatFixed(source_.gridTotal(c), fieldWidth, decimals), valueColour, back);
        for (int r = 0; r < l.visibleRows && l.firstRow + r < rows; ++r) {
            const int y = r * measures_.rowHeight + l.y0;
            if (source_.gridColumnShown(c))
                DrawRightText(painter, x, y, FormatFixed(source_.gridValue(l.firstRow + r, c), fieldWidth, decimals),
                          valueColour, back);
            if (k == 0)
                DrawLeftText(painter, measures_.margin, y, source_.gridName(l.firstRow + r), nameColour, back);
        }
    }
    DrawLeftText(painter, measures_.margin, measures_.margin, source_.gridNameCaption(), captionColour, back);
}

void TTableGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawTable(painter, size(), false);
}

void TTableGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void TTableGrid::mousePressEvent(QMouseEvent *event)
{
    const bool right = event->button() == Qt::RightButton;
    if (!right && event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    const std::optional<GridHit> hit = HitGrid(measures_, layout_, p.x(), p.y());
    if (!hit)
        return;
    const int column = hit->column < 0 ? -1 : layout_.firstColumn + hit->column;
    // Names stay editable whatever the horizontal scroll; of the value columns only the editable ones.
    if (!source_.gridEditable(column) || layout_.firstRow + hit->row >= source_.gridRows())
        return;
    source_.gridCellPressed(layout_.firstRow + hit->row, column, right);
}

}  // namespace kest
