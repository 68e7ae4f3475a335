// The network window's mouse and keys: the paint box hands its mouse events to the window, the
// window to its editing machine (editing/editing_machine.h); Esc ends a command and Shift is noted.

#include "editor/network_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace zelt {

namespace {

// Climbs from the widget's parent to the nearest network window, however many containers lie
// between. Gives null for a null widget or one outside such a window; the mouse handlers then drop
// the event.
TMDIChild *owningWindow(QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *window = qobject_cast<TMDIChild *>(w))
            return window;
    return nullptr;
}

} // namespace

// The paint box hands its mouse events to the window, in drawing coordinates.
void NetworkPaintBox::mousePressEvent(QMouseEvent *event)
{
    if (TMDIChild *window = owningWindow(this))
        window->GraphPaintBoxMouseDown(event->button(), event->modifiers(), event->position().toPoint().x(),
                                       event->position().toPoint().y());
}

void NetworkPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    if (TMDIChild *window = owningWindow(this))
        window->GraphPaintBoxMouseMove(event->buttons(), event->position().toPoint().x(),
                                       event->position().toPoint().y());
}

void NetworkPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (TMDIChild *window = owningWindow(this))
        window->GraphPaintBoxMouseUp(event->button(), event->modifiers(), event->position().toPoint().x(),
                                     event->position().toPoint().y());
}

// Qt reports the second press of a double click as this event and sends no ordinary press for it.
// The handler therefore runs the double-click action and then passes on a mouse down itself, so
// the release that follows has its matching press.
void NetworkPaintBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    TMDIChild *window = owningWindow(this);
    if (!window || event->button() != Qt::LeftButton)
        return;
    // The double-click action may end with the window destroyed; the guarded pointer turns null in
    // that case and the mouse down is left out.
    const QPointer<TMDIChild> guard(window);
    window->GraphPaintBoxDblClick();
    if (guard)
        guard->GraphPaintBoxMouseDown(event->button(), event->modifiers(), event->position().toPoint().x(),
                                      event->position().toPoint().y());
}

void NetworkPaintBox::enterEvent(QEnterEvent *event)
{
    // Coordinates and hints follow the mouse without a button held.
    setMouseTracking(true);
    QWidget::enterEvent(event);
}

void TMDIChild::keyPressEvent(QKeyEvent *event)
{
    // On the Table tab Esc and Shift are left to the default handling, so neither ends a command
    // or is noted here.
    if (currentTab_ != NetTab::Table) {
        // Both tests are needed: the press of Shift itself may arrive without the modifier set,
        // while other keys report it only as a modifier.
        if (event->modifiers() & Qt::ShiftModifier || event->key() == Qt::Key_Shift)
            shiftHeld_ = true;
        if (event->key() == Qt::Key_Escape) {
            ResetCommand();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void TMDIChild::keyReleaseEvent(QKeyEvent *event)
{
    if (currentTab_ != NetTab::Table)
        shiftHeld_ = false;
    QWidget::keyReleaseEvent(event);
}

// The pattern of all the mouse entries: prepareEditing first, then the editing machine handles the
// event, and carryOut acts on what it returned.
void TMDIChild::GraphPaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    prepareEditing();
    carryOut(editing_.MouseDown(button, modifiers, x, y));
}

void TMDIChild::GraphPaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y)
{
    prepareEditing();
    carryOut(editing_.MouseMove(buttons, x, y));
}

void TMDIChild::GraphPaintBoxMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    prepareEditing();
    // Qt keeps sending events to the widget where the button went down, so a release can lie
    // outside the paint box; the last argument tells the machine which it was.
    carryOut(editing_.MouseUp(button, modifiers, x, y, GraphPaintBox->rect().contains(x, y)));
}

void TMDIChild::GraphPaintBoxDblClick()
{
    prepareEditing();
    carryOut(editing_.DoubleClick());
}

int TMDIChild::FindPointLabelAt(int x, int y) { return editing_.FindPointLabelAt(x, y); }

void TMDIChild::SelectPointsInFrame(bool shift) { carryOut(editing_.SelectPointsInFrame(shift)); }

} // namespace zelt
