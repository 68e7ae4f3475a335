/*
 * Binds a topic window to the table grid in its client area: the grid takes its fonts and colours
 * from the window, and the window drives the grid's scrolling, layout and painting. A cell edit
 * runs a modal editor placed over the cell. With auto-feed on, an accepted edit records the next
 * row in pending_ and queues continueAutoFeed, which calls the derived table's EditCell from the
 * event loop. Printing borrows the same fonts at device scale and has to put them back.
 */
#include "topics/windows/table_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/window_metrics.h"

#include <QTimer>

namespace kest {

namespace {

constexpr int FieldWidthPromptId = 340;
constexpr int MinFieldWidth = 6;
constexpr int MaxFieldWidth = 200;

}  // namespace

TTableWin::TTableWin(QWidget *owner, const QString &caption) : TTORWin(owner, caption), grid_(new TTableGrid(this, *this))
{
    // Pairs are item and colour index. Caption ids run on from 329 in item order, so ItemNames (9)
    // gets 329 + 2 = 331.
    const std::array<std::pair<int, int16_t>, 3> items{{{ItemCaption, 4}, {ItemValues, 0}, {ItemNames, 6}}};
    for (const auto &[item, index] : items) {
        colorItems[std::size_t(item)].index = index;
        colorItems[std::size_t(item)].notify = item;
        colorItems[std::size_t(item)].captionId = 329 + (item - ItemCaption);
    }
    grid_->setMinimumHeight(MinClientHeight);
    setCentralWidget(grid_);
}

TTableWin::~TTableWin() = default;

QColor TTableWin::gridColour(GridColour which) const
{
    switch (which) {
    case GridColour::Background:
        // White stands in when a page is printed without its background.
        return gridFillsBackground() ? backgroundColor() : QColor(Qt::white);
    case GridColour::Caption:
        return OutputColor(colorItems[ItemCaption].index, true);
    case GridColour::Value:
    case GridColour::Total:
        return OutputColor(colorItems[ItemValues].index, true);
    case GridColour::Name:
        return OutputColor(colorItems[ItemNames].index, false);
    }
    return Qt::black;
}

bool TTableWin::RunCellEditor(int y, int column, QString &text, int limit)
{
    // Raised for as long as the dialog runs, so a queued continueAutoFeed that fires meanwhile
    // returns at once.
    editing_ = true;
    GridEditBox box = grid_->EditBox(y, column);
    const QFont font = slotFont(0);
    TEditDlg dialog(this, &text, limit, &box.position, &font, box.templateName);
    const bool accepted = dialog.execute() == IdOk;
    editing_ = false;
    return accepted;
}

void TTableWin::AdvanceEdit(int row, int column, int rows)
{
    if (!autoFeed_)
        return;
    pending_ = {column, row + 1};
    // With 10 rows, an edit of row 9 makes row 10 pending, which does not exist, so the feed ends.
    if (row + 1 >= rows) {
        autoFeed_ = false;
        return;
    }
    // Going down scrolls a full page, but not past the last one: with 5 visible of 12 rows,
    // leaving row 4 scrolls to 5, and leaving row 9 to min(10, 7) = 7.
    const GridLayout &l = grid_->layout();
    if (pending_.y() >= l.firstRow + l.visibleRows)
        grid_->ScrollTo(std::min(l.firstRow + l.visibleRows, rows - l.visibleRows), l.firstColumn);
    else if (pending_.y() < l.firstRow)
        grid_->ScrollTo(pending_.y(), l.firstColumn);
    // At most one call is queued. The zero timer lets this edit return before the next editor
    // opens.
    if (!feedQueued_) {
        feedQueued_ = true;
        QTimer::singleShot(0, this, &TTableWin::continueAutoFeed);
    }
}

void TTableWin::continueAutoFeed()
{
    feedQueued_ = false;
    // Auto-feed, the editor or the window itself may have changed state since the call was queued.
    if (!autoFeed_ || editing_ || isDestroyed())
        return;
    if (const int code = EditCell(pending_.y(), pending_.x()))
        ShowError(code);
    UpdateCaption(false);
}

int TTableWin::AskRowRange(int n, int &from, int &to)
{
    QString first = QStringLiteral("1");
    QString last = QStringLiteral("2");
    TGenDlg dialog(this, {QStringLiteral("DELROW"), QStringLiteral("удаление"), {QStringLiteral("от строки"), QStringLiteral("вплоть до строки")}},
                   29, {&first, &last});
    if (dialog.execute() != IdOk)
        return -1;
    const long long a = LeadingInteger(first);
    const long long b = LeadingInteger(last);
    if (a < 1 || b < 1 || a > n || b > n)
        return FailureOutOfRange;
    // The distance is absolute, so 1..5 and 5..1 of five rows are both refused. A shorter reversed
    // range is passed on as typed.
    if (std::llabs(a - b) + 1 == n)
        return FailureNeedOne;
    from = int(a);
    to = int(b);
    return 0;
}

int TTableWin::AskColumnWidth(int &width)
{
    // Works on a copy, so width keeps its value unless the answer is accepted.
    int typed = width;
    const int code = AskInteger(InputCaptionId, FieldWidthPromptId, MinFieldWidth, MaxFieldWidth, typed, false);
    if (code != 0)
        return code > 0 ? code : -1;
    width = typed;
    return 0;
}

bool TTableWin::PrintPage(QPainter &painter)
{
    if (!painter.isActive())
        return false;
    // Has to come before PrintedSize, which measures the cells with the printer's font heights.
    ScaleFontsForDevice(true, devicePixelsPerInchY);
    // The page holds every cell the window shows at the printer's font heights, scaled down only where
    // the paper has no room for it; the frame drawn after the page goes around all of it.
    const QSize page = grid_->PrintedSize(QSize(clientWidth, clientHeight));
    const qreal scale = PageFitScale(page);
    clientWidth = int(std::ceil(page.width() * scale));
    clientHeight = int(std::ceil(page.height() * scale));
    painter.save();
    // Translating before scaling keeps the origin in device units.
    painter.translate(originX, originY);
    painter.scale(scale, scale);
    grid_->DrawTable(painter, page, true);
    painter.restore();
    ScaleFontsForDevice(false, 0);
    // The layout is made again with the window's font heights, which the line above restored.
    grid_->Relayout();
    return true;
}

bool TTableWin::CopyBitmapTo(QPainter &painter)
{
    if (!painter.isActive())
        return false;
    grid_->DrawTable(painter, grid_->size(), false);
    return true;
}

}  // namespace kest
