/*
 * Converts mouse positions to main-window coordinates before passing them to the form. Painting
 * reads only the picture and source point stored by ShowPicture, so a resize asks the form to
 * repaint.
 */
#include "ui/drawing_area.h"

#include "ui/main_window.h"

#include <QMouseEvent>
#include <QPainter>

namespace tavmap {

DrawingArea::DrawingArea(TForm1 &form, QWidget *parent) : QWidget(parent), form_(form)
{
    setObjectName(QStringLiteral("DrawingArea"));
    // Qt no longer erases the background, so paintEvent must cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is held.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DrawingArea::ShowPicture(const QImage &picture, QPoint source)
{
    shown_ = picture;
    source_ = source;
    update();
}

void DrawingArea::paintEvent(QPaintEvent *)
{
    // Only the last copied picture is shown: rendering here would wipe what algorithms drew.
    QPainter painter(this);
    // White remains wherever the picture does not reach.
    painter.fillRect(rect(), Qt::white);
    if (!shown_.isNull())
        painter.drawImage(QPoint(0, 0), shown_, QRect(source_, size()));
}

namespace {
QPoint windowPoint(const QWidget &area, const TForm1 &form, const QMouseEvent &event)
{
    // The form must be an ancestor of the area: with the area at (40, 60), a click at (5, 5)
    // becomes (45, 65).
    return area.mapTo(&form, event.position().toPoint());
}
} // namespace

void DrawingArea::mousePressEvent(QMouseEvent *event)
{
    form_.RouteMouseDown(windowPoint(*this, form_, *event), event->button());
}

void DrawingArea::mouseReleaseEvent(QMouseEvent *event)
{
    form_.RouteMouseUp(windowPoint(*this, form_, *event), event->button());
}

void DrawingArea::mouseMoveEvent(QMouseEvent *event)
{
    form_.RouteMouseMove(windowPoint(*this, form_, *event));
}

void DrawingArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint at = windowPoint(*this, form_, *event);
    if (event->button() == Qt::LeftButton)
        form_.FormDblClick(at);
    // The second press of a double click is a press as well.
    form_.RouteMouseDown(at, event->button());
}

void DrawingArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize without a document, or before the window is ready, updates nothing.
    if (form_.mainWindowReady_ && form_.doc_) {
        form_.UpdateScrollBars();
        form_.Repaint();
    }
}

} // namespace tavmap
