/*
 * Measures, lays out, paints and hit-tests a scrollable table whose contents come from a
 * TableGridSource. Relayout measures the source's texts into measures_, turns them into layout_
 * with LayoutGrid and places the scroll bars; ScrollTo does the same with the measures it already
 * has. Painting, cell corners, the edit box and mouse presses all read these two members, so they
 * must belong together. The bars feed back into ScrollTo, with placing_ breaking the loop, and
 * presses end as calls on the source.
 */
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

// The edit box's width class and its offset from the right edge of a value cell.
struct EditWidth {
    // Exclusive upper bound for half the cell's width: half 59 takes the first entry, 60 the
    // second. The INT32_MAX entry ends the search in EditBox.
    int limit;
    int templateWidth;
    int offset;
};
constexpr EditWidth EditWidths[] = {{60, 60, 88}, {80, 80, 118}, {100, 100, 147}, {INT32_MAX, 120, 177}};

}  // namespace

QString TableGridSource::gridCellText(long double value, int column) const
{
    return FormatFixed(value, gridFieldWidth(), gridDecimals(column));
}

void TableGridSource::gridHeaderPressed(int, bool) {}

void TableGridSource::gridTotalPressed(int, bool) {}

void DrawLeftText(QPainter &painter, int x, int y, const QString &text, const QColor &colour, const QColor &back)
{
    // The metrics come from the painter, so its font must be set before the call. y is the top of
    // the text, while drawText wants the baseline, hence the ascent added below.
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
    // The range is set before the value because QScrollBar clamps a value to its current range; in
    // the other order a grown table could lose its scroll position.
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
        // placeBars changes range and value, which emits valueChanged. Without this test the
        // handler would start a new layout while the bars are only half placed.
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
    // At least 8 digits wide: field widths 5 and 6 both give 8, and 10 gives 12.
    const int fieldPixels = metrics.horizontalAdvance(QString(fieldWidth < 6 ? 8 : fieldWidth + 2, QLatin1Char('8')));
    // A value longer than the field widens every cell, so that it never runs into the next column.
    const int gap = metrics.horizontalAdvance(QStringLiteral("88"));
    int widest = 0;
    for (int c = 0; c < source_.gridColumns(); ++c) {
        if (source_.gridTotalShown(c))
            widest = std::max(widest, metrics.horizontalAdvance(source_.gridCellText(source_.gridTotal(c), c)));
        // Rows scrolled out of view are measured too, so the cell width does not change while
        // scrolling. The cost grows with rows times columns.
        if (source_.gridColumnShown(c))
            for (int r = 0; r < source_.gridRows(); ++r)
                widest = std::max(widest, metrics.horizontalAdvance(source_.gridCellText(source_.gridValue(r, c), c)));
    }
    measures_.cellWidth = std::max({1, fieldPixels, widest + gap});
    const int h = metrics.height();
    // A quarter of the text height, rounded down, goes above and below: height 18 gives 18 + 2 * 4
    // = 26.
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
    // Measuring comes first because LayoutGrid works from measures_. The old first row and column
    // are passed on to keep the scroll position where the new size allows it.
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
    // Rows and columns outside the visible part are not rejected: a row before firstRow gets a y
    // above y0. With y0 30, row height 26 and firstRow 2, row 4 is at 82.
    const int y = (row - layout_.firstRow) * measures_.rowHeight + layout_.y0;
    if (column < 0)
        return {measures_.margin, y};
    return {layout_.x0 + (column - layout_.firstColumn) * measures_.cellWidth, y};
}

GridEditBox TTableGrid::EditBox(int y, int column) const
{
    const bool isName = column < 0;
    // Half the width picks the template class: a cell 170 wide gives 85, which passes 60 and 80
    // and stops at limit 100. The height comes from the row in steps of 4, so row height 26 gives
    // 16, and 36 gives 24, cut to 22.
    const int half = (isName ? measures_.nameWidth : measures_.cellWidth) / 2;
    const EditWidth *width = &EditWidths[0];
    while (half >= width->limit)
        ++width;
    // Templates exist for heights 12 to 22.
    const int height = std::min(std::clamp(4 * (measures_.rowHeight / 6), 12, 24), 22);
    // A value editor is placed back from the cell's right edge by the class offset. Only x is used
    // from CellCorner, so any row would do; y comes from the caller.
    const int x = isName ? measures_.margin / 2 : CellCorner(layout_.firstRow, column).x() + measures_.cellWidth - width->offset;
    const QPoint screen = mapToGlobal(QPoint(x, y));
    return {QStringLiteral("EDIT%1X%2").arg(width->templateWidth).arg(height), DialogPosition{screen.x(), screen.y()}};
}

QSize TTableGrid::PrintedSize(QSize area)
{
    // This overwrites measures_ with the printer font's values but leaves layout_ alone. The next
    // screen paint measures again, sees the difference and lays out anew.
    measure();
    const GridExtent needed = GridExtentFor(measures_, layout_.visibleColumns, layout_.visibleRows);
    return area.expandedTo(QSize(needed.width, needed.height));
}

void TTableGrid::DrawTable(QPainter &painter, QSize area, bool printing)
{
    if (!printing) {
        // Values change without a new layout (a computation, an edit): the cells follow the widest text.
        const GridMeasures before = measures_;
        measure();
        if (!(measures_ == before)) {
            // The layout uses the widget's own size, not area, since layout_ also serves the
            // scroll bars and the mouse.
            layout_ = LayoutGrid(measures_, width(), height(), source_.gridColumns(), source_.gridRows(),
                                 layout_.firstRow, layout_.firstColumn);
            placeBars();
        }
    }
    // Copied after the possible new layout above. Printing replaces only this copy, so the
    // window's scroll position survives a print.
    GridLayout l = layout_;
    painter.save();
    if (printing) {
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
    const QColor totalColour = source_.gridColour(GridColour::Total);
    const int columns = source_.gridColumns();
    const int rows = source_.gridRows();
    for (int k = 0; k < l.visibleColumns; ++k) {
        const int c = l.firstColumn + k;
        if (c >= columns)
            break;
        // The right edge of the cell, since values are right-aligned: with x0 100 and cell width
        // 80, column k = 0 ends at 180.
        const int x = (k + 1) * measures_.cellWidth + l.x0;
        DrawRightText(painter, x, measures_.margin, source_.gridCaption(c).left(fieldWidth), captionColour, back);
        // The totals stand right below the last visible row slot, even when fewer rows are left to
        // fill the slots. mousePressEvent relies on the same position.
        if (source_.gridTotalShown(c))
            DrawRightText(painter, x, l.visibleRows * measures_.rowHeight + l.y0,
                      source_.gridCellText(source_.gridTotal(c), c), totalColour, back);
        for (int r = 0; r < l.visibleRows && l.firstRow + r < rows; ++r) {
            const int y = r * measures_.rowHeight + l.y0;
            if (source_.gridColumnShown(c))
                DrawRightText(painter, x, y, source_.gridCellText(source_.gridValue(l.firstRow + r, c), c),
                          valueColour, back);
            // Names do not depend on the column, so they are drawn once per row, in the pass of
            // the first visible column.
            if (k == 0)
                DrawLeftText(painter, measures_.margin, y, source_.gridName(l.firstRow + r), nameColour, back);
        }
    }
    DrawLeftText(painter, measures_.margin, measures_.margin, source_.gridNameCaption(), captionColour, back);
    painter.restore();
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
    // Points left of x0 are sorted out before the division, which truncates toward zero and would
    // turn a small negative distance into column 0. With x0 100, cell width 80 and firstColumn 2,
    // x 270 gives 2 + 170 / 80 = 4.
    const int column0 = p.x() < layout_.x0 ? -1 : layout_.firstColumn + (p.x() - layout_.x0) / std::max(measures_.cellWidth, 1);
    if (p.y() < layout_.y0) {
        source_.gridHeaderPressed(column0, right);
        return;
    }
    // With y0 30, row height 26 and 5 visible rows, the totals row takes y 160 to 185. It is
    // tested before HitGrid, so such a press never reaches gridCellPressed.
    if ((p.y() - layout_.y0) / std::max(measures_.rowHeight, 1) == layout_.visibleRows) {
        source_.gridTotalPressed(column0, right);
        return;
    }
    const std::optional<GridHit> hit = HitGrid(measures_, layout_, p.x(), p.y());
    if (!hit)
        return;
    // HitGrid counts from the first visible column, so the scroll offset is added; a name hit
    // stays -1 and must not be shifted.
    const int column = hit->column < 0 ? -1 : layout_.firstColumn + hit->column;
    // Names stay editable whatever the horizontal scroll; of the value columns only the editable ones.
    if (!source_.gridEditable(column) || layout_.firstRow + hit->row >= source_.gridRows())
        return;
    source_.gridCellPressed(layout_.firstRow + hit->row, column, right);
}

}  // namespace kest
