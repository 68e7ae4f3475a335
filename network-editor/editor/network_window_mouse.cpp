// The network window's mouse and keys: the order of press, click, double click and release, the
// rubber band, dragging a point, a selected group or a point label, the coordinates and hints, and
// Esc and Shift.

#include "editor/network_window.h"

#include "editor/mouse_editing.h"
#include "editor/network_drawing.h"
#include "model/edit_commands.h"
#include "model/network_ops.h"
#include "model/network_undo.h"
#include "model/number_text.h"
#include "editor/program_settings.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace zelt {

namespace {

TMDIChild *owningWindow(QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto *window = qobject_cast<TMDIChild *>(w))
            return window;
    return nullptr;
}

ProcedurePickHandler &procedurePickHandler()
{
    static ProcedurePickHandler handler;
    return handler;
}

// The network's selection rectangle with its corners in order.
QRect orderedFrame(const GrafWithPtr &g)
{
    return QRect(QPoint(std::min(g.selectionLeft, g.selectionRight), std::min(g.selectionTop, g.selectionBottom)),
                 QPoint(std::max(g.selectionLeft, g.selectionRight), std::max(g.selectionTop, g.selectionBottom)));
}

QString coordText(int x, int y)
{
    return QStringLiteral("(") + PadLeft(QString::number(x), 4) + QStringLiteral(",") +
           PadLeft(QString::number(y), 4) + QStringLiteral(")");
}

} // namespace

ProcedurePickHandler SetProcedurePickHandler(ProcedurePickHandler handler)
{
    ProcedurePickHandler previous = std::move(procedurePickHandler());
    procedurePickHandler() = std::move(handler);
    return previous;
}

const ProcedurePickHandler &CurrentProcedurePickHandler() { return procedurePickHandler(); }

int FindNearestLabelPosition(int pointX, int pointY, int radius, int x, int y)
{
    constexpr double kPi = 3.14159265358979323846;
    int best = 0;
    double bestDistance = 0.0;
    for (int code = 0; code < 8; ++code) {
        const double angle = (90.0 + 45.0 * code) * kPi / 180.0;
        const double ax = pointX + RoundHalfEven(radius * std::cos(angle));
        const double ay = pointY - RoundHalfEven(radius * std::sin(angle));
        const double distance = std::hypot(ax - x, ay - y);
        if (code == 0 || distance < bestDistance) {
            best = code;
            bestDistance = distance;
        }
    }
    return best;
}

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

void NetworkPaintBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    TMDIChild *window = owningWindow(this);
    if (!window || event->button() != Qt::LeftButton)
        return;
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
    if (currentTab_ != NetTab::Table) {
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

void TMDIChild::repaintNetwork()
{
    ClearPicture();
    RedrawNet(OwnColorMarker());
}

void TMDIChild::drawPointWithEdges(int n, bool erase)
{
    if (!net_->isPoint(n))
        return;
    const Colour colour = erase ? BackgroundColor() : OwnColorMarker();
    DrawPoint(n, colour);
    for (const sp &node : net_->lists[n])
        DrawEdge(n, node.target, colour);
    if (net_->isDirected())
        for (int i = 1; i <= net_->count(); ++i)
            if (i != n && EdgeExists(*net_, i, n))
                DrawEdge(i, n, colour);
}

// The dotted rubber band in not-xor mode: a second call removes it.
void TMDIChild::toggleSelectionFrame()
{
    {
        QPainter painter(&GraphPaintBox->image());
        painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(orderedFrame(*net_));
    }
    frameShown_ = !frameShown_;
    GraphPaintBox->update();
}

int TMDIChild::FindPointLabelAt(int x, int y)
{
    const GrafWithPtr &g = *net_;
    if (g.count() == 0 ||
        !(g.showFlags[kShowPointName] || g.showFlags[kShowPointTokens] || g.showFlags[kShowPointWeight]))
        return 0;
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    TCanvas canvas(painter);
    canvas.Font.font = graphFont_;
    for (int i = 1; i <= g.count(); ++i) {
        const QString text = GetPointLabelText(g, i);
        if (text.isEmpty())
            continue;
        const QPoint topLeft = GetPointLabelPos(canvas, g, i);
        const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
        if (x >= topLeft.x() && x <= topLeft.x() + w && y >= topLeft.y() && y <= topLeft.y() + h)
            return i;
    }
    return 0;
}

void TMDIChild::SelectPointsInFrame(bool shift)
{
    if (shift) {
        if (net_->selectionActive)
            DrawSelectionMarks();
    } else {
        const QRect keep(QPoint(net_->selectionLeft, net_->selectionTop),
                         QPoint(net_->selectionRight, net_->selectionBottom));
        ResetSelection();
        net_->selectionLeft = keep.left();
        net_->selectionTop = keep.top();
        net_->selectionRight = keep.right();
        net_->selectionBottom = keep.bottom();
    }
    const int left = net_->selectionLeft, right = net_->selectionRight;
    const int top = net_->selectionTop, bottom = net_->selectionBottom;
    if (left != right && top != bottom)
        for (int i = 1; i <= net_->count(); ++i) {
            const tPointRecAttr &p = net_->points[i];
            if (left < p.x && p.x < right && top < p.y && p.y < bottom)
                net_->points[i].selected = 1;
        }
    int count = 0;
    for (int i = 1; i <= net_->count(); ++i)
        count += net_->points[i].selected ? 1 : 0;
    net_->selectedCount = count;
    if (count > 0) {
        net_->selectionActive = 1;
        DrawSelectionMarks();
    } else {
        net_->selectionActive = 0;
    }
}

void TMDIChild::GraphPaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    if (button == Qt::RightButton)
        return;
    mouseDownX_ = x;
    mouseDownY_ = y;
    labelPoint_ = 0;
    const bool left = button == Qt::LeftButton;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (!left)
        return;

    if (!IsCommandActive() && !shift) {
        if (const int p = FindPointLabelAt(x, y)) {
            if (refuseEdit())
                return;
            labelDrag_ = true;
            labelPoint_ = p;
            PaintOnImage(GraphPaintBox, graphFont_, [&](TCanvas &canvas) {
                ::zelt::DrawPointLabel(canvas, *net_, p, false);
                canvas.Pen.mode = TPenMode::NotXor;
                DrawPointLabelFrame(canvas, *net_, p, true);
            });
            return;
        }
        const int near = FindPointNear(*net_, x, y);
        if (net_->selectionActive && near && net_->points[near].selected) {
            if (refuseEdit())
                return;
            grabbedPoint_ = near;
            dragOffsets_.clear();
            const tPointRecAttr &grabbed = net_->points[near];
            for (int i = 1; i <= net_->count(); ++i)
                if (i != near && net_->points[i].selected)
                    dragOffsets_.push_back({i, grabbed.x - net_->points[i].x, grabbed.y - net_->points[i].y});
            SavePositionsForUndo(*net_);
            groupDrag_ = true;
            return;
        }
    }
    if (commandFlag(kPickMovePoint)) {
        if (const int p = FindPointNear(*net_, x, y)) {
            if (refuseEdit())
                return;
            SavePositionsForUndo(*net_);
            firstPick_ = p;
            SetStatusText(QStringLiteral("Перемещение вершины: Переместите вершину ") + QString::number(p) +
                          QStringLiteral(" ") + QStringLiteral("в другую позицию."));
            pointDrag_ = true;
            return;
        }
    }
    if (!IsCommandActive()) {
        if (!shift)
            ClearSelection();
        net_->selectionLeft = net_->selectionRight = x;
        net_->selectionTop = net_->selectionBottom = y;
        rubberBand_ = true;
    }
}

void TMDIChild::GraphPaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y)
{
    const bool onlyLeft = buttons == Qt::LeftButton;
    if (IsCommandActive() || (rubberBand_ && onlyLeft))
        LabelCoord->setText(coordText(x, y));

    if (labelDrag_ && labelPoint_) {
        const tPointRecAttr &p = net_->points[labelPoint_];
        const int code = FindNearestLabelPosition(p.x, p.y, net_->visual.radius, x, y);
        if (code != p.labelPosition) {
            PaintOnImage(GraphPaintBox, graphFont_, [&](TCanvas &canvas) {
                canvas.Pen.mode = TPenMode::NotXor;
                DrawPointLabelFrame(canvas, *net_, labelPoint_, true);
                net_->points[labelPoint_].labelPosition = code;
                NoteChangeWithoutUndo(*net_);
                DrawPointLabelFrame(canvas, *net_, labelPoint_, true);
            });
        }
        return;
    }
    if (pointDrag_ && commandFlag(kPickMovePoint) && firstPick_ && onlyLeft) {
        net_->points[firstPick_].x = x;
        net_->points[firstPick_].y = y;
        repaintNetwork();
        return;
    }
    if (!IsCommandActive() && rubberBand_ && onlyLeft) {
        net_->selectionActive = 1;
        if (frameShown_)
            toggleSelectionFrame();
        net_->selectionRight = x;
        net_->selectionBottom = y;
        toggleSelectionFrame();
        SetStatusText(kBandPrompt);
        return;
    }
    if (!IsCommandActive() && groupDrag_) {
        net_->points[grabbedPoint_].x = x;
        net_->points[grabbedPoint_].y = y;
        for (const DragOffset &entry : dragOffsets_) {
            net_->points[entry.point].x = x - entry.dx;
            net_->points[entry.point].y = y - entry.dy;
        }
        repaintNetwork();
        return;
    }
    if (!net_->selectionActive && GlobalOptions().showPopupInfo && !IsCommandActive()) {
        QString hint;
        if (const int p = FindPointAt(*net_, x, y)) {
            hint = GetPointHint(*net_, p, GlobalOptions().popupChoices);
        } else {
            int from = 0, to = 0;
            FindEdgeAtHandle(*net_, from, to, x, y);
            if (from)
                hint = GetEdgeHint(*net_, from, to, GlobalOptions().popupChoices);
        }
        GraphPaintBox->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    }
}

void TMDIChild::endLabelDrag()
{
    PaintOnImage(GraphPaintBox, graphFont_, [&](TCanvas &canvas) {
        canvas.Pen.mode = TPenMode::NotXor;
        DrawPointLabelFrame(canvas, *net_, labelPoint_, true);
    });
    repaintNetwork();
    setModified(true);
}

void TMDIChild::endGroupDrag()
{
    net_->selectionLeft = net_->selectionTop = net_->selectionRight = net_->selectionBottom = 0;
    dragOffsets_.clear();
    repaintNetwork();
    setModified(true);
}

void TMDIChild::endPointDrag()
{
    repaintNetwork();
    SetStatusText(kMovePointPrompt);
    setModified(true);
    firstPick_ = 0;
}

void TMDIChild::GraphPaintBoxMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    if (button == Qt::RightButton)
        return;
    const bool afterDoubleClick = releaseAfterDoubleClick_;
    releaseAfterDoubleClick_ = false;
    constexpr Qt::KeyboardModifiers kAnyModifier =
        Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier;
    altClick_ = button == Qt::LeftButton && (modifiers & kAnyModifier) == Qt::AltModifier;
    // A release inside the drawing is a click first (not the release that ends a double click).
    if (!afterDoubleClick && button == Qt::LeftButton && GraphPaintBox->rect().contains(x, y)) {
        const QPointer<TMDIChild> guard(this);
        GraphPaintBoxClick();
        if (!guard)
            return;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    if (IsCommandActive())
        ResetSelection();

    if (labelDrag_ && !IsCommandActive()) {
        endLabelDrag();
    } else if (!IsCommandActive() && !groupDrag_) {
        if (frameShown_)
            toggleSelectionFrame();
        LabelCoord->setText(kReadyText);
        const QRect frame = orderedFrame(*net_);
        net_->selectionLeft = frame.left();
        net_->selectionTop = frame.top();
        net_->selectionRight = frame.right();
        net_->selectionBottom = frame.bottom();
        if (rubberBand_) {
            SelectPointsInFrame(shift);
            LabelStatus->clear();
        }
        if (shift) {
            if (const int p = FindPointNear(*net_, x, y)) {
                tPointRecAttr &point = net_->points[p];
                PaintOnImage(GraphPaintBox, graphFont_, [&](TCanvas &canvas) { DrawSelectionMark(canvas, p, *net_); });
                point.selected = point.selected ? 0 : 1;
                net_->selectedCount += point.selected ? 1 : -1;
                net_->selectionActive = net_->selectedCount > 0 ? 1 : 0;
            }
        }
    } else if (groupDrag_) {
        endGroupDrag();
    } else if (pointDrag_ && commandFlag(kPickMovePoint)) {
        endPointDrag();
    }
    rubberBand_ = false;
    labelDrag_ = groupDrag_ = pointDrag_ = false;
    labelPoint_ = 0;
    DefEnableItem();
}

} // namespace zelt
