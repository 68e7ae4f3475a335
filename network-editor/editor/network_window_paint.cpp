// The network window's drawing: the paint box paints the whole picture from the network on every
// paint event (the background, the network in its stored colours, the selection marks), then what
// the mouse is doing over it (the rubber band, a dragged label's frame). Drawing in a colour stores
// the colour on the elements and asks for a paint.

#include "editor/network_window.h"

#include "editor/colours.h"
#include "editor/network_drawing.h"
#include "model/answer_colours.h"
#include "model/drawing_geometry.h"
#include "editor/program_settings.h"

#include <QPaintEvent>
#include <QPainter>

namespace zelt {

NetworkPaintBox::NetworkPaintBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GraphPaintBox"));
    setFixedSize(kPaintBoxSize, kPaintBoxSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NetworkPaintBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    if (render_)
        render_(painter);
    else
        painter.fillRect(event->rect(), Qt::white);
}

QImage NetworkPaintBox::image() const
{
    QImage picture(kPaintBoxSize, kPaintBoxSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (render_) {
        QPainter painter(&picture);
        render_(painter);
    }
    return picture;
}

void TMDIChild::renderDrawing(QPainter &painter) const
{
    const auto canvasOn = [&](auto &&routine) {
        TCanvas canvas(painter);
        canvas.Font.font = graphFont_;
        canvas.Font.color = kBlack;
        routine(canvas);
    };
    canvasOn([&](TCanvas &canvas) { ClearPaintBox(canvas, kPaintBoxSize, kPaintBoxSize); });
    NetworkView view;
    view.hiddenLabel = editing_.labelDragPoint();
    canvasOn([&](TCanvas &canvas) {
        DrawNetOnCanvas(canvas, OwnColorMarker(), *net_, view);
        // The blink phase of the manual simulation covers the enabled transitions.
        if (editing_.blinkHidden())
            for (const int t : editing_.enabledTransitions())
                if (net_->isPoint(t)) {
                    const tPointRecAttr &p = net_->points[size_t(t)];
                    const int r = net_->pointRadius(t) + 1;
                    painter.fillRect(QRect(p.x - r, p.y - r, 2 * r + 1, 2 * r + 1), ToQColor(BackgroundColor()));
                }
        if (net_->selectionActive)
            for (int i = 1; i <= net_->count(); ++i)
                if (net_->points[i].selected)
                    DrawSelectionMark(canvas, i, *net_);
    });
    if (const QRect frame = editing_.labelFrame(); !frame.isNull())
        canvasOn([&](TCanvas &canvas) {
            canvas.Pen.mode = TPenMode::NotXor;
            canvas.Pen.color = kBlack;
            canvas.Brush.style = TBrushStyle::Clear;
            canvas.Rectangle(frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height());
        });
    if (editing_.bandShown()) {
        // The dotted rubber band in not-xor mode.
        painter.save();
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(editing_.bandRect());
        painter.restore();
    }
}

void TMDIChild::DrawEdge(int from, int to, Colour colour)
{
    StoreEdgeColour(*net_, from, to, colour, Settings().unstoredColours());
    UpdateEdgeHandles(*net_);
    GraphPaintBox->update();
}

void TMDIChild::DrawPoint(int n, Colour colour)
{
    StorePointColour(*net_, n, colour, Settings().unstoredColours());
    GraphPaintBox->update();
}

void TMDIChild::RedrawNet(Colour colour)
{
    ++redrawCount_;
    StoreNetworkColour(*net_, colour, Settings().unstoredColours());
    UpdateEdgeHandles(*net_);
    GraphPaintBox->update();
}

void TMDIChild::ClearPicture() { GraphPaintBox->update(); }

void TMDIChild::DrawSelectionMarks() { GraphPaintBox->update(); }

} // namespace zelt
