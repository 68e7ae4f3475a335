/*
 * Lets the user pick a palette entry for a colour item and change that entry's RGB values. A click
 * on the grid is turned into an entry number, written through the pointer given to editItem and
 * reported to the owner window. The modeless RGB dialog writes into this window's own copy of the
 * palette, and ApplyColor then passes the entry on to the owner. Drawing goes through back buffer
 * 0, so whatever changes the colours or the selection must mark it invalid before asking for an
 * update.
 */
#include "framework/windows/col_win.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"
#include "framework/windows/menus.h"
#include "framework/windows/window_metrics.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

namespace kest {

namespace {

constexpr int Columns = 6;
constexpr int Rows = 10;
// The client area is divided into 8 by 14 cells. Paint and the click handlers both derive
// positions from these steps, so a change of layout has to be made in all of them.
constexpr int GridDivX = 8;
constexpr int GridDivY = 14;
constexpr int MaxComponent = 255;
constexpr int ComponentChars = 3;

// The picker's client area: paints through the window and hands it the mouse.
class ColourGrid : public QWidget {
public:
    explicit ColourGrid(TColWin *window) : QWidget(window), window_(window) { setMinimumSize(GridDivX, GridDivY); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        window_->Paint(painter);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            window_->leftClick(event->position().toPoint());
        else if (event->button() == Qt::RightButton)
            window_->rightClick(event->position().toPoint());
    }

private:
    TColWin *window_;
};

// Entries 0 and 1 can be selected, but clicks do not open the RGB dialog for them.
bool IsFixedEntry(int entry)
{
    return entry == 0 || entry == 1;
}

} // namespace

// ---------------------------------------------------------------- RGB dialog

TEditRGBDlg::TEditRGBDlg(TColWin *colourWindow) : TDlg(colourWindow, QStringLiteral("RGB")), colourWindow_(colourWindow)
{
    setWindowTitle(QStringLiteral("RGB значения"));
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    const QString labels[] = {QStringLiteral("красный"), QStringLiteral("зеленый"), QStringLiteral("синий")};
    // The ids run in the order red, green, blue; showEntry and Apply address the fields by the
    // same offsets.
    for (int i = 0; i < 3; ++i) {
        addStatic(grid, i, FirstStaticId + i, labels[i]);
        addEdit(grid, i, FirstEditId + i, {}, ComponentChars);
    }
    addButton(ApplyButtonId, QStringLiteral("применить"), ApplyButtonId)->setDefault(true);
    addButton(CloseButtonId, QStringLiteral("закрыть"), CloseButtonId);
}

void TEditRGBDlg::showEntry()
{
    // The clamp keeps the array access in range even when the edited entry is not a valid palette
    // index.
    const ColorRef c = colourWindow_->palette[std::size_t(std::clamp(colourWindow_->editedEntry(), 0, PaletteSize - 1))];
    setControlText(FirstEditId, QString::number(RedOf(c)));
    setControlText(FirstEditId + 1, QString::number(GreenOf(c)));
    setControlText(FirstEditId + 2, QString::number(BlueOf(c)));
    show();
}

// All three fields are checked before anything is written, so a value such as 300 reports an error
// and leaves the whole colour as it was.
bool TEditRGBDlg::Apply()
{
    std::array<int, 3> rgb{};
    for (int i = 0; i < 3; ++i) {
        const long long v = LeadingInteger(controlText(FirstEditId + i));
        if (v < 0 || v > MaxComponent) {
            colourWindow_->ShowError(FailureOutOfRange);
            return false;
        }
        rgb[std::size_t(i)] = int(v);
    }
    const int entry = colourWindow_->editedEntry();
    if (!IsPaletteIndex(entry))
        return false;
    colourWindow_->palette[std::size_t(entry)] = Rgb(rgb[0], rgb[1], rgb[2]);
    colourWindow_->ApplyColor();
    return true;
}

// Apply and close return without reaching the base class, so the dialog object stays usable and
// showEntry can show it again. Cancelling is treated like closing.
void TEditRGBDlg::done(int result)
{
    // The dialog stays open while the user tries colours; "закрыть" only hides it.
    if (result == ApplyButtonId) {
        Apply();
        return;
    }
    if (result == CloseButtonId || result == IdCancel) {
        Hide();
        return;
    }
    TDlg::done(result);
    Hide();
}

// ---------------------------------------------------------------- colour window

TColWin::TColWin(TPreWin *owner, int captionId)
    : TPreWin(owner, LoadString(captionId)), owner_(owner), captionId_(captionId), rgb_(new TEditRGBDlg(this))
{
    // As a tool window with a parent it stays above the owner.
    if (owner)
        setParent(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setCentralWidget(new ColourGrid(this));
    const MenuResource &menu = ColwMenu();
    buildMenus(menu.menus);
    addAccelerators(menu.accelerators);
    const int defaultHeight = DefaultWindowHeight();
    InitPlacement(placement, defaultHeight / 2, CaptionAndMenuHeight(*this) + 40, defaultHeight / 3,
                  defaultHeight * 72 / 108, false);
    ApplyPlacement(*this, placement);
    if (owner)
        palette = owner->palette;
    rgb_->setModal(false);
    rgb_->hide();
    updateCaption();
}

TColWin::~TColWin() = default;

bool TColWin::executeCommand(int id)
{
    if (id == Cmd::Close) {
        rgb_->Hide();
        Hide();
        return true;
    }
    return TPreWin::executeCommand(id);
}

int TColWin::gridStepX() const
{
    return std::max(centralWidget()->width() / GridDivX, 1);
}

int TColWin::gridStepY() const
{
    return std::max(centralWidget()->height() / GridDivY, 1);
}

// Keeps the pointer, not the value: later clicks write through it, so it must stay valid as long
// as this item is being edited. A null index is allowed, and clicks then store nothing. The
// palette is copied again because the owner's may have changed since the last call.
void TColWin::editItem(int captionId, int16_t *index, int notify, const QString &captionText)
{
    captionId_ = captionId;
    captionText_ = captionText;
    index_ = index;
    notify_ = notify;
    if (owner_)
        palette = owner_->palette;
    backBufferValid[0] = false;
    updateCaption();
    centralWidget()->update();
}

void TColWin::updateCaption()
{
    // A negative id selects the text passed to editItem instead of a string-table entry.
    setWindowTitle(captionId_ < 0 ? captionText_ : LoadString(captionId_));
}

void TColWin::Paint(QPainter &painter)
{
    const QSize size = centralWidget()->size();
    if (size != paintedSize_) {
        UpdateClientSize();
        MakeBackBuffers(0);
        paintedSize_ = size;
    }
    if (!backBufferValid[0]) {
        QPainter buffer(&backBuffers[0]);
        PaintBackground(buffer);
        const int sx = gridStepX();
        const int sy = gridStepY();
        // Entries 1 to 60 fill rows of six starting at cell row 3. With steps of 30 pixels, entry
        // 9 (i = 3, j = 2) spans x 90 to 121 and y 120 to 151. The extra pixel makes neighbouring
        // boxes overlap by one, so they share a border.
        for (int i = 1; i <= Columns; ++i)
            for (int j = 1; j <= Rows; ++j)
                FillBox(buffer, i * sx, (j + 2) * sy, (i + 1) * sx + 1, (j + 3) * sy + 1, Columns * (j - 1) + i, false);
        FillBox(buffer, sx, 2 * sy, 2 * sx + 1, 3 * sy + 1, 0, false);
        FillBox(buffer, 3 * sx, sy, 5 * sx, 2 * sy, editedEntry(), true);
        backBufferValid[0] = true;
    }
    BlitBackBuffer(0, painter);
    updateCaption();
}

// Inverse of the layout in Paint. With steps of 30, a click at (100, 130) gives column 3 and row 4
// - 2 = 2, hence entry 6 * 1 + 3 = 9. Row 0 holds just entry 0 in column 1; clicks elsewhere are
// ignored.
void TColWin::leftClick(QPoint at)
{
    const int column = at.x() / gridStepX();
    const int row = at.y() / gridStepY() - 2;
    if (column < 1 || column > Columns || row < 0 || row > Rows)
        return;
    if (row == 0 && column != 1)
        return;
    const int entry = row == 0 ? 0 : Columns * (row - 1) + column;
    if (index_)
        *index_ = int16_t(entry);
    backBufferValid[0] = false;
    centralWidget()->update();
    if (owner_) {
        // Runs after the new index is stored, so the owner sees the new choice when it is
        // notified.
        owner_->ColorChanged(notify_);
        owner_->updateBackground();
    }
    if (IsFixedEntry(entry))
        rgb_->Hide();
    else
        rgb_->showEntry();
}

void TColWin::rightClick(QPoint at)
{
    const int column = at.x() / gridStepX();
    // Cell row 1 holds the sample of the edited entry. The accepted columns 1 to 5 reach beyond
    // the sample, which covers columns 3 and 4.
    if (at.y() / gridStepY() == 1 && column >= 1 && column <= 5 && !IsFixedEntry(editedEntry()))
        rgb_->showEntry();
}

void TColWin::ApplyColor()
{
    const int entry = editedEntry();
    if (owner_ && IsPaletteIndex(entry)) {
        // Only the edited entry is copied, leaving the owner's other colours alone. It must be in
        // place before the grey table is rebuilt and the owner is notified.
        owner_->palette[std::size_t(entry)] = palette[std::size_t(entry)];
        owner_->BuildGreyTable();
        owner_->ColorChanged(notify_);
        owner_->updateBackground();
    }
    backBufferValid[0] = false;
    centralWidget()->update();
}

} // namespace kest
