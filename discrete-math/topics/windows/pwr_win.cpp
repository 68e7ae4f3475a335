/*
 * Shows a coalition table in a window of its own: one row per coalition with its sum, one column
 * per name, and the key counts along the bottom. LoadBlocks builds sheet_ from the owner's model,
 * MeasureSheet turns the font and the contents into measures_, and ScrollTo derives layout_ from
 * those and the client size. DrawSheet only reads these three, so they must be brought up to date
 * in that order before a repaint. Scroll bars, keys, wheel and resizing all end in ScrollTo, while
 * PrintPage swaps in printer measures for one drawing and then puts the screen's back.
 */
#include "topics/windows/pwr_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/plot_menus.h"
#include "framework/windows/text_win.h"
#include "framework/windows/window_metrics.h"
#include "topics/windows/ban_win.h"
#include "topics/windows/table_grid_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

namespace kest {

namespace {

// Positions in colorItems; position 0, the background, has no name here. applySheetColours relies
// on the order background, table, winning, key.
constexpr int ItemTable = 7;
constexpr int ItemWinning = 8;
constexpr int ItemKey = 9;

// The sheet's client: it paints through the window.
class SheetClient : public QWidget {
public:
    explicit SheetClient(TPwrWin *window) : QWidget(window), window_(window)
    {
        setMinimumHeight(MinClientHeight);
        // Qt no longer clears the widget before painting, so DrawSheet has to fill the background
        // itself or old cells would remain visible.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        window_->DrawSheet(painter, size());
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Keeps the first row and column but recomputes how many cells fit and whether the bars
        // are needed.
        window_->LayoutSheet();
    }
    void wheelEvent(QWheelEvent *event) override
    {
        window_->TurnWheel(event->angleDelta());
        event->accept();
    }

private:
    TPwrWin *window_;
};

}  // namespace

TPwrWin::TPwrWin(TBanWin *owner) : TTORWin(owner, LoadString(162)), owner_(owner)
{
    // Qt::Window keeps this a separate top-level window although the owner is its parent, so Qt
    // deletes it together with the owner.
    setParent(owner, Qt::Window);
    settingsFileName = QStringLiteral("kpiv.ini");
    loadSettings = false;
    saveSettings = false;
    const std::array<std::pair<int, int16_t>, 4> items{{{0, 34}, {ItemTable, 0}, {ItemWinning, 4}, {ItemKey, 5}}};
    const int captionIds[] = {0, 330, 380, 162};
    for (std::size_t k = 0; k < items.size(); ++k) {
        TColorItem &item = colorItems[std::size_t(items[k].first)];
        item.index = items[k].second;
        item.notify = items[k].first;
        if (k > 0)
            item.captionId = captionIds[k];
    }
    auto *client = new SheetClient(this);
    setCentralWidget(client);
    // The bars are children of the client and not of the window, so they lie on the painted sheet;
    // DrawSheet leaves their thickness free at the bottom.
    horizontal_ = new QScrollBar(Qt::Horizontal, client);
    vertical_ = new QScrollBar(Qt::Vertical, client);
    horizontal_->hide();
    vertical_->hide();
    connect(horizontal_, &QScrollBar::valueChanged, this, [this](int v) {
        // PlaceGridScrollBars may set the bar's value and so raise this signal. Without the
        // placing_ test ScrollTo would call itself again in the middle of its own work.
        if (!placing_)
            ScrollTo(layout_.firstRow, v);
    });
    connect(vertical_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!placing_)
            ScrollTo(v, layout_.firstColumn);
    });
    const QScreen *screen = QGuiApplication::primaryScreen();
    // One seventieth of the screen width, but at least 8 pixels: 1920 gives 27, and the fallback
    // of 1024 without a screen gives 14.
    measures_.scrollBarThickness = std::max(8, (screen ? screen->geometry().width() : 1024) / 70);
    buildMenus({{QStringLiteral("&Файл"),
                 {{VotingCmd::Text, QStringLiteral("&Текст (исходящий) ...")},
                  {VotingCmd::ExportTeX, QStringLiteral("Te&X (вывести) ...")}}},
                {QStringLiteral("&Редактор"),
                 {{Cmd::FirstFont, QStringLiteral("&Шрифт ...")},
                  {},
                  {Cmd::FirstItemColour, QStringLiteral("&фон ...")},
                  {Cmd::FirstItemColour + ItemTable, QStringLiteral("&таблица ...")},
                  {Cmd::FirstItemColour + ItemWinning, QStringLiteral("&победы ...")},
                  {Cmd::FirstItemColour + ItemKey, QStringLiteral("&ключевые ...")}}},
                {QStringLiteral("&Закрыть"), {{Cmd::Close, QStringLiteral("&Закрыть")}}}});
    // The arrow keys move one column or one row.
    addAccelerators({{Cmd::MoveLeft, QStringLiteral("Left")},
                     {Cmd::MoveRight, QStringLiteral("Right")},
                     {Cmd::MoveDown, QStringLiteral("Down")},
                     {Cmd::MoveUp, QStringLiteral("Up")}});
    const int height = DefaultWindowHeight();
    InitPlacement(placement, RandomMod(80), CaptionAndMenuHeight(*this) + RandomMod(30), height * 4 / 5, height / 2,
                  false);
    Create(false);
    updateBackground();
}

void TPwrWin::applySheetColours()
{
    const std::array<int, SheetColourCount> items{0, ItemTable, ItemWinning, ItemKey};
    for (std::size_t k = 0; k < items.size(); ++k)
        colorItems[std::size_t(items[k])].index = owner_->sheetColours[k];
    updateBackground();
    centralWidget()->update();
}

bool TPwrWin::LoadBlocks()
{
    if (!BuildCoalitionSheet(owner_->model, sheet_)) {
        // A failed build may leave the sheet partly filled, so it is replaced by an empty one; the
        // row count then keeps the text and TeX commands disabled.
        sheet_ = CoalitionSheet{};
        return false;
    }
    // New contents start at the top left, since the old position may lie outside the new table.
    layout_.firstRow = 0;
    layout_.firstColumn = 0;
    MeasureSheet();
    LayoutSheet();
    return true;
}

void TPwrWin::MeasureSheet()
{
    const QFontMetrics metrics(slotFont(0));
    int labelWidth = metrics.horizontalAdvance(LoadString(SheetTotalTextId));
    int64_t largest = 0;
    // The left column must hold both the heading and the sums. Measuring the largest sum stands in
    // for measuring them all, as it has the most digits.
    for (int64_t s : sheet_.sums)
        largest = std::max(largest, s);
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(QString::number(largest)));
    QString longest;
    for (const QString &name : sheet_.names)
        if (name.size() > longest.size())
            longest = name;
    measures_.nameWidth = labelWidth;
    measures_.cellWidth = std::max(1, metrics.horizontalAdvance(longest + QStringLiteral("00")));
    // The same two extra places in characters: a longest name of 5 gives a width of 7.
    numberFormat.width = int16_t(longest.size() + 2);
    const int h = metrics.height();
    // A quarter of the font height is added as line spacing, so a height of 16 gives rows of 20.
    measures_.rowHeight = std::max(1, h + h / 4);
    measures_.margin = 4;
    // The "/n" of the bottom line keeps a margin from the vertical bar, as the table does from the left edge.
    measures_.reserveWidth = metrics.horizontalAdvance(QString::number(sheet_.n) + QLatin1Char('/')) + measures_.margin;
}

void TPwrWin::LayoutSheet()
{
    ScrollTo(layout_.firstRow, layout_.firstColumn);
}

void TPwrWin::ScrollTo(int firstRow, int firstColumn)
{
    const QSize client = centralWidget()->size();
    // Counts are raised to at least 1 so that an empty sheet still gets a layout, as happens when
    // the client is resized before LoadBlocks. Callers pass positions unchecked, such as -1 after
    // Up on the first row, so only the start returned in layout_ may be used for drawing.
    layout_ = LayoutGrid(measures_, client.width(), client.height(), std::max(sheet_.n, 1),
                         std::max(sheet_.rows(), 1), firstRow, firstColumn);
    // These compare with the true counts and not the raised ones, so an empty sheet shows no bars.
    layout_.horizontalBar = layout_.visibleColumns < sheet_.n;
    layout_.verticalBar = layout_.visibleRows < sheet_.rows();
    placing_ = true;
    PlaceGridScrollBars(horizontal_, vertical_, layout_, client, measures_.scrollBarThickness);
    placing_ = false;
    centralWidget()->update();
}

void TPwrWin::TurnWheel(QPoint angle)
{
    constexpr int Notch = 120;
    // Fine-grained devices send less than a notch at a time, so the angle is summed and the
    // remainder kept: three turns of 50 make 150, which moves one notch and leaves 30. Division
    // cuts toward zero, so turning the other way behaves the same.
    wheelAngle_ += angle;
    const int rows = wheelAngle_.y() / Notch;
    const int columns = wheelAngle_.x() / Notch;
    wheelAngle_ -= QPoint(columns * Notch, rows * Notch);
    if (rows != 0 || columns != 0)
        ScrollTo(layout_.firstRow - rows * QApplication::wheelScrollLines(), layout_.firstColumn - columns);
}

void TPwrWin::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        ScrollTo(layout_.firstRow + layout_.visibleRows, layout_.firstColumn);
        break;
    case Qt::Key_PageUp:
        ScrollTo(layout_.firstRow - layout_.visibleRows, layout_.firstColumn);
        break;
    default:
        TTORWin::keyPressEvent(event);
        // Returns before accept, so the base class alone decides what becomes of the other keys.
        return;
    }
    event->accept();
}

void TPwrWin::DrawSheet(QPainter &painter, QSize area)
{
    if (area.width() <= 10 || area.height() <= 10)
        return;
    const QColor back = PaletteColor(colorItems[0].index);
    if (!printing || printWithBackground)
        painter.fillRect(QRect(QPoint(0, 0), area), back);
    painter.setFont(slotFont(0));
    const QColor table = OutputColor(colorItems[ItemTable].index, true);
    const QColor winning = OutputColor(colorItems[ItemWinning].index, true);
    const QColor key = OutputColor(colorItems[ItemKey].index, true);
    const GridLayout &l = layout_;
    const int h = measures_.rowHeight;
    const int bottom = area.height() - measures_.scrollBarThickness - h;
    DrawRightText(painter, l.x0, measures_.margin, LoadString(SheetTotalTextId), table, back);
    // Both limits are needed: the layout may have room for more rows than the sheet holds, and
    // firstRow + r must stay inside it.
    for (int r = 0; r < l.visibleRows && l.firstRow + r < sheet_.rows(); ++r) {
        const int row = l.firstRow + r;
        DrawRightText(painter, l.x0, r * h + l.y0, QString::number(sheet_.sums[std::size_t(row)]),
                  sheet_.wins(row) ? winning : table, back);
    }
    for (int k = 0; k < l.visibleColumns && l.firstColumn + k < sheet_.n; ++k) {
        const int j = l.firstColumn + k;
        // This is the right edge of the column, because the texts are right-aligned: with x0 = 60
        // and cells of 40 the first column ends at 100, the second at 140.
        const int x = (k + 1) * measures_.cellWidth + l.x0;
        DrawRightText(painter, x, measures_.margin, sheet_.names[std::size_t(j)], Qt::black, back);
        for (int r = 0; r < l.visibleRows && l.firstRow + r < sheet_.rows(); ++r) {
            const int row = l.firstRow + r;
            DrawRightText(painter, x, r * h + l.y0, QString::number(sheet_.cells[std::size_t(row)][std::size_t(j)]),
                      sheet_.key[std::size_t(row)][std::size_t(j)] ? key : table, back);
        }
        DrawRightText(painter, x, bottom, QString::number(sheet_.keyCounts[std::size_t(j)]), table, back);
    }
    // The totals after a slash appear only where part of the table is out of view, telling how
    // many columns or rows there are altogether.
    if (l.visibleColumns < sheet_.n)
        DrawRightText(painter, area.width() - measures_.scrollBarThickness - measures_.margin, bottom,
                      QLatin1Char('/') + QString::number(sheet_.n), table, back);
    if (l.visibleRows < sheet_.rows())
        DrawRightText(painter, measures_.nameWidth, bottom, QLatin1Char('/') + QString::number(sheet_.rows()), table, back);
    painter.setPen(Qt::black);
    // Lies slightly above the bottom line of counts: for rows of 21 the offset is 24, three pixels
    // higher than the line's own 21.
    const int lineY = area.height() - measures_.scrollBarThickness - h * 8 / 7;
    painter.drawLine(l.x0 * 8 / 5, lineY, area.width(), lineY);
}

bool TPwrWin::PrintPage(QPainter &painter)
{
    if (!painter.isActive())
        return false;
    // The page holds every cell the window shows at the printer's font heights, scaled down only where
    // the paper has no room for it; the frame drawn after the page goes around all of it.
    const GridMeasures screenMeasures = measures_;
    const GridLayout screenLayout = layout_;
    ScaleFontsForDevice(true, devicePixelsPerInchY);
    // Must follow the font scaling, because all cell sizes come from the font in use at that
    // moment.
    MeasureSheet();
    const GridExtent needed = GridExtentFor(measures_, screenLayout.visibleColumns, screenLayout.visibleRows);
    // The drawing area grows to what the cells need but never shrinks below the printable area.
    const QSize page = QSize(clientWidth, clientHeight).expandedTo(QSize(needed.width, needed.height));
    layout_ = LayoutGrid(measures_, page.width(), page.height(), std::max(sheet_.n, 1), std::max(sheet_.rows(), 1),
                         screenLayout.firstRow, screenLayout.firstColumn);
    const qreal scale = PageFitScale(page);
    // Left changed on return, so that the frame uses the scaled size; rounding up keeps the last
    // partial pixel inside it.
    clientWidth = int(std::ceil(page.width() * scale));
    clientHeight = int(std::ceil(page.height() * scale));
    painter.save();
    // Moving before scaling keeps the origin in device pixels; the other way round it would be
    // scaled as well.
    painter.translate(originX, originY);
    painter.scale(scale, scale);
    DrawSheet(painter, page);
    painter.restore();
    // Fonts, measures and layout all go back to the screen's values, otherwise the next repaint
    // would place screen text on the printer's grid.
    ScaleFontsForDevice(false, 0);
    measures_ = screenMeasures;
    layout_ = screenLayout;
    return true;
}

bool TPwrWin::executeCommand(int id)
{
    switch (id) {
    case VotingCmd::Text:
        // Without a text window the command does nothing but still counts as handled.
        if (TPreTextWin *text = textWindow()) {
            text->setText(SheetText(sheet_));
            text->setWindowTitle(windowTitle());
            text->show();
            text->raise();
        }
        return true;
    case VotingCmd::ExportTeX:
        SaveTeXFile(*this, SheetTeX(sheet_));
        return true;
    case Cmd::MoveLeft:
    case Cmd::MoveRight:
        ScrollTo(layout_.firstRow, layout_.firstColumn + (id == Cmd::MoveRight ? 1 : -1));
        return true;
    case Cmd::MoveDown:
    case Cmd::MoveUp:
        ScrollTo(layout_.firstRow + (id == Cmd::MoveDown ? 1 : -1), layout_.firstColumn);
        return true;
    default:
        return TTORWin::executeCommand(id);
    }
}

CommandState TPwrWin::commandState(int id)
{
    if (id == VotingCmd::Text || id == VotingCmd::ExportTeX)
        return {sheet_.rows() > 0 && sheet_.rows() <= MaxSheetTextRows, false};
    return TTORWin::commandState(id);
}

void TPwrWin::FontChanged(int)
{
    // Measuring comes first, since the layout is computed from the new cell sizes.
    MeasureSheet();
    LayoutSheet();
}

void TPwrWin::ColorChanged(int notify)
{
    if (notify == 0)
        updateBackground();
    centralWidget()->update();
}

}  // namespace kest
