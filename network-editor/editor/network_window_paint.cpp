// The network window's drawing: the paint box image and the window's draw, erase and selection-mark
// operations on it.

#include "editor/network_window.h"

#include "editor/network_drawing.h"
#include "model/settings.h"

#include <QPaintEvent>
#include <QPainter>

namespace zelt {

NetworkPaintBox::NetworkPaintBox(QWidget *parent)
    : QWidget(parent), image_(kPaintBoxSize, kPaintBoxSize, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("GraphPaintBox"));
    setFixedSize(kPaintBoxSize, kPaintBoxSize);
    image_.fill(Qt::white);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void NetworkPaintBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

// Runs a drawing routine on the paint box image with the drawing font, then shows the result.
void TMDIChild::paint(const std::function<void(TCanvas &)> &routine)
{
    {
        QPainter painter(&GraphPaintBox->image());
        TCanvas canvas(painter);
        canvas.Font.font = graphFont_;
        canvas.Font.color = kBlack;
        routine(canvas);
    }
    GraphPaintBox->update();
}

void TMDIChild::DrawEdge(int from, int to, Colour colour)
{
    paint([&](TCanvas &canvas) { DrawEdgeOnCanvas(canvas, from, to, colour, *net_); });
}

void TMDIChild::DrawPoint(int n, Colour colour)
{
    paint([&](TCanvas &canvas) { DrawPointOnCanvas(canvas, n, colour, *net_); });
}

void TMDIChild::RedrawNet(Colour colour)
{
    ++redrawCount_;
    paint([&](TCanvas &canvas) {
        DrawNetOnCanvas(canvas, colour, *net_);
        if (net_->selectionActive)
            for (int i = 1; i <= net_->count(); ++i)
                if (net_->points[i].selected)
                    DrawSelectionMark(canvas, i, *net_);
    });
}

void TMDIChild::ClearPicture()
{
    paint([&](TCanvas &canvas) { ClearPaintBox(canvas, kPaintBoxSize, kPaintBoxSize); });
}

void TMDIChild::DrawSelectionMarks()
{
    paint([&](TCanvas &canvas) {
        for (int i = 1; i <= net_->count(); ++i)
            if (net_->points[i].selected)
                DrawSelectionMark(canvas, i, *net_);
    });
}

void TMDIChild::DrawPointLabels(bool draw)
{
    paint([&](TCanvas &canvas) { ::zelt::DrawPointLabels(canvas, *net_, draw); });
}

void TMDIChild::DrawEdgeLabels(bool draw)
{
    paint([&](TCanvas &canvas) { ::zelt::DrawEdgeLabels(canvas, *net_, draw); });
}

} // namespace zelt
