#pragma once
// The client area of the table topics (voting power, apportionment): a name column, a few value columns
// with their captions and a totals row, scroll bars 293 and 294 placed by hand. What is shown comes from a
// TableGridSource the window implements; the widget measures, lays out, paints (screen, bitmap or printer)
// and turns clicks into cell hits.

#include "framework/windows/dialogs.h"
#include "topics/table_grid.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;
class QScrollBar;

namespace kest {

inline constexpr int HorizontalBarId = 293;
inline constexpr int VerticalBarId = 294;

enum class GridColour { Background, Caption, Value, Name, Total };

class TableGridSource {
public:
    virtual ~TableGridSource() = default;
    virtual int gridRows() const = 0;
    virtual int gridColumns() const = 0;
    virtual int gridDecimals(int column) const = 0;
    virtual int gridFieldWidth() const = 0;
    virtual QString gridCaption(int column) const = 0;
    virtual QString gridNameCaption() const = 0;
    // The name column of a display row as shown (numbering, marks).
    virtual QString gridName(int row) const = 0;
    virtual bool gridColumnShown(int column) const = 0;
    virtual bool gridTotalShown(int column) const = 0;
    virtual long double gridValue(int row, int column) const = 0;
    virtual long double gridTotal(int column) const = 0;
    // Whether a table column (or -1, the name) takes typed values.
    virtual bool gridEditable(int column) const = 0;
    virtual QFont gridFont() const = 0;
    virtual QColor gridColour(GridColour which) const = 0;
    virtual bool gridFillsBackground() const = 0;
    // A press on a cell: display row, table column (-1 the name), right button.
    virtual void gridCellPressed(int row, int column, bool rightButton) = 0;
    // The text of a value or totals cell; the base formats it with the column's decimals in the field width.
    virtual QString gridCellText(long double value, int column) const;
    // A press on a caption (-1 the name column's) or on a totals cell; the base ignores both.
    virtual void gridHeaderPressed(int column, bool rightButton);
    virtual void gridTotalPressed(int column, bool rightButton);
};

// Where the in-place editor of a cell opens: the "EDIT<w>X<h>" template and the screen position.
struct GridEditBox {
    QString templateName;
    DialogPosition position;
};

// Opaque text in the painter's font whose right end (or left end) is at x, its top at y.
void DrawRightText(QPainter &painter, int x, int y, const QString &text, const QColor &colour, const QColor &back);
void DrawLeftText(QPainter &painter, int x, int y, const QString &text, const QColor &colour, const QColor &back);

// Places the two bars of a layout along the bottom and the right edge of a client area.
void PlaceGridScrollBars(QScrollBar *horizontal, QScrollBar *vertical, const GridLayout &layout, QSize client,
                         int thickness);

class TTableGrid : public QWidget {
    Q_OBJECT
public:
    TTableGrid(QWidget *parent, TableGridSource &source);

    // Measures the font and the names; lays the table out for the client size.
    void Relayout();
    // Paints the table. On the screen or a bitmap the cells first widen to the longest value shown; printing
    // measures in the current (printer) fonts and lays the table out on the area from the first row and
    // column the window shows.
    void DrawTable(QPainter &painter, QSize area, bool printing);
    // The printed table's size: the area, grown to hold the columns and rows the window shows, measured in
    // the current (printer) fonts.
    QSize PrintedSize(QSize area);

    const GridMeasures &measures() const { return measures_; }
    const GridLayout &layout() const { return layout_; }
    // Sets the first visible row and column (pulled back into range) and repaints.
    void ScrollTo(int firstRow, int firstColumn);
    // The top-left corner of a display row's cell of a table column (-1 the name column), in widget pixels.
    QPoint CellCorner(int row, int column) const;
    // Tops of the caption row and of the totals row, in widget pixels.
    int HeaderTop() const { return measures_.margin; }
    int TotalsTop() const { return layout_.visibleRows * measures_.rowHeight + layout_.y0; }
    // The editor of the cell whose top is at y in a table column (-1 the name column).
    GridEditBox EditBox(int y, int column) const;
    QScrollBar *horizontalBar() const { return horizontal_; }
    QScrollBar *verticalBar() const { return vertical_; }
    int scrollBarThickness = 12;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void measure();
    void placeBars();

    TableGridSource &source_;
    GridMeasures measures_;
    GridLayout layout_;
    QScrollBar *horizontal_;
    QScrollBar *vertical_;
    bool placing_ = false;
};

}  // namespace kest
