// TGraWin: the mouse tools. Press, move and release go to the window-free tools as one drag that ends
// on the release or when the window loses the focus; the window draws the drag's rubber band, outline
// or coordinates over its front image and does what each outcome asks. The text and picture tools
// hand the clicks the graph does not take to the free texts and pictures of the drawing base.

#include "graph/windows/gra_win.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace kest {

namespace {

// The font slot of each measured text: vertex names, weights and values, coordinates.
int FontSlotOf(MouseText text)
{
    switch (text) {
    case MouseText::Name:
        return 0;
    case MouseText::Weight:
        return 2;
    case MouseText::Coordinates:
        return 8;
    }
    return 0;
}

} // namespace

MouseContext TGraWin::MakeMouseContext(GraphRunHost *host)
{
    MouseContext c;
    c.view = &view;
    c.tool = tool;
    c.measure = [this](MouseText text, const QString &s) {
        const QFontMetrics metrics(slotFont(FontSlotOf(text)));
        return QSize(metrics.horizontalAdvance(s), metrics.height());
    };
    c.editCell = [this](const InPlaceCell &cell) -> std::optional<QString> {
        QString text = cell.text;
        if (!EditCellInPlace(text, cell.rect.x(), cell.rect.y(), slotFont(FontSlotOf(cell.font)), cell.rect.width(),
                             cell.rect.height(), cell.maxChars))
            return std::nullopt;
        return text;
    };
    c.formatNumber = [this](long double value) { return FormatNumber(value, false); };
    c.host = host;
    c.decimals = numberFormat.decimals;
    return c;
}

BackgroundFlash &TGraWin::backgroundFlash()
{
    if (!flash_)
        flash_ = std::make_unique<BackgroundFlash>(
            [this](ColorRef colour) {
                const int index = colorItems[0].index;
                if (index >= 0 && index < int(palette.size()))
                    palette[std::size_t(index)] = colour;
                updateBackground();
                RedrawWhole();
            },
            flashStepMilliseconds);
    return *flash_;
}

void TGraWin::ApplyMouseOutcome(const MouseOutcome &out)
{
    if (out.code != 0)
        ShowError(out.code);
    if (out.modified)
        setModified(true);
    highlighted_ = out.highlighted;
    if (out.redraw == GraphRedraw::Whole)
        RedrawWhole();
    else if (out.redraw == GraphRedraw::Foreground)
        RedrawForeground();
    if (out.menuChecks)
        UpdateMenuChecks(false);
    if (out.overlayChanged && plotClient())
        plotClient()->update();
    if (out.flash)
        backgroundFlash().Start(kest::PaletteColor(palette, colorItems[0].index));
    switch (out.delegate) {
    case MouseDelegate::None:
        break;
    case MouseDelegate::FreeTextDrag:
        DragText(out.at, texts);
        break;
    case MouseDelegate::FreeTextEdit:
        EditTextAt(out.at);
        RedrawForeground();
        break;
    case MouseDelegate::PictureDrag:
        DragPicture(out.at);
        break;
    case MouseDelegate::PictureClick:
        PictureClick(out.at);
        RedrawForeground();
        break;
    case MouseDelegate::CentreOnPixel:
        CentreOnPixel(out.at);
        break;
    }
}

bool TGraWin::handleMouse(QEvent *event)
{
    const auto type = event->type();
    if (type == QEvent::FocusOut) {
        if (mouseTools_.Dragging())
            ApplyMouseOutcome(mouseTools_.EndDrag(MakeMouseContext(nullptr)));
        return false;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    // A run owns the window: no edits meanwhile.
    if (running())
        return true;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
            return false;
        if (mouseTools_.Dragging())
            return true;
        const MouseButton button = mouse->button() == Qt::LeftButton ? MouseButton::Left : MouseButton::Right;
        ApplyMouseOutcome(mouseTools_.Press(button, at, MakeMouseContext(nullptr)));
        return true;
    }
    if (!mouseTools_.Dragging())
        return false;
    if (type == QEvent::MouseMove) {
        ApplyMouseOutcome(mouseTools_.Move(at, MakeMouseContext(nullptr)));
        return true;
    }
    if (mouse->button() != Qt::LeftButton)
        return true;
    // The drop of the move tool may rebuild its tree on the window's run host.
    std::unique_ptr<GraphRunHost> host = BeginRun();
    MouseContext context = MakeMouseContext(host.get());
    const MouseOutcome out = mouseTools_.Release(at, context);
    host.reset();
    ApplyMouseOutcome(out);
    return true;
}

bool TGraWin::eventFilter(QObject *watched, QEvent *event)
{
    // The drag of a free text or picture belongs to the drawing base.
    if (watched == plotClient() && !dragging() && handleMouse(event))
        return true;
    return TGra0Win::eventFilter(watched, event);
}

void TGraWin::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && mouseTools_.Dragging())
        ApplyMouseOutcome(mouseTools_.EndDrag(MakeMouseContext(nullptr)));
    TGra0Win::changeEvent(event);
}

void TGraWin::PaintBuffered(QPainter &painter, int16_t value)
{
    TGra0Win::PaintBuffered(painter, value < 0 ? int16_t(highlighted_) : value);
}

void TGraWin::PaintClient(QPainter &painter)
{
    TGra0Win::PaintClient(painter);
    if (!mouseTools_.Dragging() || printing)
        return;
    const DragDisplay display = mouseTools_.Display();
    painter.save();
    if (display.rubberBand) {
        painter.setPen(QPen(PaletteColor(0), 1));
        painter.drawLine((*display.rubberBand)[0], (*display.rubberBand)[1]);
    }
    if (display.outline) {
        painter.setPen(QPen(PaletteColor(0), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(*display.outline);
    }
    if (!display.coordinates.isEmpty()) {
        painter.setFont(slotFont(8));
        painter.setPen(ToQColor(fonts.colour[8]));
        painter.drawText(display.coordinatesAt, display.coordinates);
    }
    painter.restore();
}

} // namespace kest
