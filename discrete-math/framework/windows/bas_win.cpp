// TBasWin: the double-buffered paint, whole-picture output for printers and metafiles, the tool
// commands and the helpers of the interactive topics.

#include "framework/windows/bas_win.h"

#include "framework/windows/window_metrics.h"

#include <QLineEdit>

#include <algorithm>

namespace kest {

namespace {

// One row per template width: halfBelow is the exclusive upper limit for half the cell width,
// offset is what placement subtracts from the cell's middle. Rows must stay in ascending order,
// and the INT32_MAX row ends the search, since half of an int32_t never reaches it.
struct EditWidthClass {
    int32_t halfBelow;
    int templateWidth;
    int32_t offset;
};
constexpr EditWidthClass EditWidthClasses[] = {{60, 60, 88}, {80, 80, 118}, {100, 100, 147}, {INT32_MAX, 120, 177}};

constexpr int ToolCommands[] = {Cmd::ToolBuild,       Cmd::ToolMoveVertices, Cmd::ToolText, Cmd::ToolPictures,
                                Cmd::ToolCoordinates, Cmd::ToolRotate,       Cmd::ToolArrows};

bool IsToolCommand(int id)
{
    return std::find(std::begin(ToolCommands), std::end(ToolCommands), id) != std::end(ToolCommands);
}

} // namespace

// Example: cellX 200, width 130, height 25 gives height 24, then 22 after the clamp. Half is 65,
// which skips the row for 60 and takes the one for 80, so x = 200 + 65 - 118 = 147, y = cellY - 11
// and the template is "EDIT80X22".
TCellEditPlacement CellEditPlacement(int32_t cellX, int32_t cellY, int32_t width, int32_t height)
{
    // Odd heights drop to the even number below. As both clamp limits are even, the template name
    // gets an even height from 12 to 22, also for a zero or negative cell height.
    if (height > 0 && height % 2 == 1)
        --height;
    height = std::clamp(height, 12, 22);
    const int32_t half = width / 2;
    const EditWidthClass *c = &EditWidthClasses[0];
    while (half >= c->halfBelow)
        ++c;
    TCellEditPlacement placement;
    // Summed in 64 bits so that a large cellX cannot overflow before the clamp.
    placement.x = int32_t(std::clamp<int64_t>(int64_t(cellX) + half - c->offset, 1, INT32_MAX));
    placement.y = cellY - height / 2;
    placement.templateName = QStringLiteral("EDIT%1X%2").arg(c->templateWidth).arg(height);
    return placement;
}

TBasWin::TBasWin(QWidget *owner, const QString &caption) : TTORWinm(owner, caption) {}

TBasWin::~TBasWin() = default;

// ---------------------------------------------------------------- painting

void TBasWin::PaintClient(QPainter &painter)
{
    Redraw(painter);
}

// PaintBuffered needs a painter for its final copy, so a throwaway 1x1 image takes it; the result
// wanted here is the front layer itself. The background layer is repainted only when it is stale
// as well.
void TBasWin::RenderFrontBuffer()
{
    InvalidateBackBuffer(FrontLayer);
    QImage nowhere(1, 1, QImage::Format_RGB32);
    QPainter painter(&nowhere);
    PaintBuffered(painter, -1);
}

bool TBasWin::CopyBitmapTo(QPainter &painter)
{
    if (!painter.isActive())
        return false;
    UpdateMapping();
    RenderFrontBuffer();
    painter.drawImage(0, 0, backBuffers[FrontLayer]);
    return true;
}

void TBasWin::Redraw(QPainter &painter)
{
    if (printing)
        return;
    RedrawNow(painter);
    UpdateCaption(false);
}

// The half sizes are saved before UpdateMapping overwrites them, because RescaleTexts needs both
// the new and the former ones. The recorded views are cleared along with the old client size.
void TBasWin::RedrawNow(QPainter &painter)
{
    const QSize layerSize(std::max(clientWidth, 1), std::max(clientHeight, 1));
    if (CheckClientResize() || backBuffers[FrontLayer].size() != layerSize) {
        const TRealPoint kept = view.halfSize;
        UpdateMapping();
        ViewHistory(0);
        if (!skipTextRescale)
            RescaleTexts(view.halfSize, kept);
        MakeBackBuffers(BackgroundLayer);
    }
    PaintBuffered(painter, -1);
    UpdateMenuChecks(false);
    skipTextRescale = false;
}

// Takes the cheapest path that is still correct: with both layers valid it only copies the front
// one, with a valid background it redraws just the foreground over it, else it paints both.
// Subclasses' layer methods therefore must not count on being called at every repaint.
void TBasWin::PaintBuffered(QPainter &painter, int16_t value)
{
    const QSize layerSize(std::max(clientWidth, 1), std::max(clientHeight, 1));
    if (backBuffers[FrontLayer].size() != layerSize || backBuffers[BackgroundLayer].size() != layerSize)
        MakeBackBuffers(BackgroundLayer);
    if (view.gridChanged || !view.backgroundCurrent)
        InvalidateBackBuffer(BackgroundLayer);
    if (backBufferValid[BackgroundLayer] && backBufferValid[FrontLayer]) {
        painter.drawImage(0, 0, backBuffers[FrontLayer]);
        return;
    }
    {
        // The inner blocks end each QPainter before its image is used as a source: background is
        // finished before it is copied to front, and front before it is copied to the window.
        QPainter front(&backBuffers[FrontLayer]);
        if (!backBufferValid[BackgroundLayer]) {
            QPainter background(&backBuffers[BackgroundLayer]);
            PaintBackground(background);
            // Sets the brush that opaque text and the gaps of dashed lines are filled with, so
            // that they match colour item 0.
            background.setBackground(PaletteColor(colorItems[0].index));
            ++backgroundPasses;
            PaintBackgroundLayer(background);
            backBufferValid[BackgroundLayer] = true;
        }
        front.drawImage(0, 0, backBuffers[BackgroundLayer]);
        ++foregroundPasses;
        PaintForegroundLayer(front, value);
    }
    backBufferValid[FrontLayer] = true;
    view.backgroundCurrent = true;
    painter.drawImage(0, 0, backBuffers[FrontLayer]);
    highestBuffer = 1;
}

// ---------------------------------------------------------------- commands

bool TBasWin::executeCommand(int id)
{
    if (IsToolCommand(id)) {
        // The command id doubles as the tool number, which is why commandState can compare tool
        // with id to set the check mark.
        SetTool(int16_t(id));
        return true;
    }
    return TTORWinm::executeCommand(id);
}

CommandState TBasWin::commandState(int id)
{
    if (IsToolCommand(id))
        return {true, tool == id};
    return TTORWinm::commandState(id);
}

// ---------------------------------------------------------------- output

void TBasWin::RestoreClientSize()
{
    TTORWinm::RestoreClientSize();
    UpdateMapping();
}

// The client fields hold the page area at this point. Only the scales are recomputed, which leaves
// the world window as it was, while UpdateMapping could derive a new one. The clip is undone by
// restore, and the second ScaleFontsForDevice call ends the font scaling.
bool TBasWin::PrintPage(QPainter &painter)
{
    view.UpdateScales();
    ScaleFontsForDevice(true, devicePixelsPerInchY);
    painter.save();
    painter.setClipRect(QRect(originX, originY, clientWidth, clientHeight));
    PaintWhole(painter);
    painter.restore();
    ScaleFontsForDevice(false, 0);
    return true;
}

// Enlarges the client by a whole factor, draws, then returns to screen size: 640 x 480 at scale 4
// is drawn as 2560 x 1920. The ratio of the sides stays the same, so centre mode shows the same
// world window.
bool TBasWin::RenderMetafile(QPainter &painter)
{
    const int scale = std::max(1, metafileScale);
    clientWidth *= scale;
    clientHeight *= scale;
    ApplyClientSize();
    view.scaledOutput = true;
    view.outputScale = scale;
    view.UpdateMapping();
    if (printWithBackground)
        PaintBackground(painter);
    PaintWhole(painter);
    // Reset before RestoreClientSize, because that call recomputes the mapping and must find the
    // screen's output state.
    view.scaledOutput = false;
    view.outputScale = 1;
    RestoreClientSize();
    return true;
}

// ---------------------------------------------------------------- helpers

void TBasWin::CentreOnPixel(QPoint p)
{
    // The order matters: the old view is recorded before its centre is replaced, and PixelToWorld
    // still has to read the old mapping before UpdateMapping changes it.
    ViewHistory(1);
    view.viewCentre = view.PixelToWorld(p.x(), p.y());
    UpdateMapping();
    BackgroundChanged();
    setModified(true);
    plotClient()->repaint();
}

void TBasWin::DrawClippedSegment(QPainter &painter, TRealPoint p, TRealPoint q, const TPenSpec &pen)
{
    const TRealBox &w = view.worldWindow;
    const TRealPoint u = view.worldPerPixel;
    if (!ViewMapping::ClipSegmentToBox(w.a + u.x, w.b - u.x, w.c + u.y, w.d - u.y, p, q, false))
        return;
    // Clipping can leave a single point, for instance where a segment just touches a corner;
    // nothing is drawn for it.
    if (ManhattanDistance(p, q) <= 1e-13L)
        return;
    // An active export output takes the place of the painter. With one that is neither SVG nor EPS
    // nothing is drawn here. The pen argument goes to the export writers only; DrawWorldLine does
    // not receive it.
    if (TSVGWriter *svg = SVGWriter())
        svg->WorldLine(p, q, PackedColourWidth(pen), pen.style);
    else if (TEPSWriter *eps = EPSWriter())
        eps->Line(p, q, PackedColourWidth(pen), pen.style);
    else if (!ActiveExportOutput())
        DrawWorldLine(painter, p, q, false);
}

bool TBasWin::EditCellInPlace(QString &text, int32_t cellX, int32_t cellY, const QFont &font, int32_t cellWidth,
                              int32_t cellHeight, int lengthLimit)
{
    const TCellEditPlacement placement = CellEditPlacement(cellX, cellY, cellWidth, cellHeight);
    const QPoint screen = plotClient()->mapToGlobal(QPoint(placement.x, placement.y));
    cellEditPosition = DialogPosition{screen.x(), screen.y()};
    // The dialog works on a copy, so cancelling leaves the caller's text untouched.
    QString edited = text;
    TEditDlg dialog(this, &edited, lengthLimit, &cellEditPosition, &font, placement.templateName);
    if (auto *edit = qobject_cast<QLineEdit *>(dialog.control(FirstEditId)))
        edit->setAlignment(Qt::AlignRight);
    if (dialog.execute() != IdOk)
        return false;
    text = edited;
    setModified(true);
    // Only the front layer is marked here, so a background layer that is still valid can be reused
    // by the next paint.
    InvalidateBackBuffer(FrontLayer);
    plotClient()->update();
    return true;
}

} // namespace kest
