// The network window's Layout menu and the manual Petri-net simulation: the layouts move the points
// through the model routines with one positions undo snapshot each; the simulation's clicks and blink
// live in the editing machine.

#include "editor/network_window.h"

#include "editor/network_drawing.h"
#include "editor/program_settings.h"
#include "model/edit_commands.h"
#include "model/edit_primitives.h"
#include "model/layouts.h"
#include "model/network_undo.h"
#include "model/procedure_guard.h"

#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

namespace zelt {

void TMDIChild::CircularLayoutClick()
{
    if (refuseEdit())
        return;
    ClearCommand();
    SavePositionsForUndo(*net_);
    PlaceCircular(*net_, ScrollBox->width() / 3, ScrollBox->height() / 3);
    keepPointLabelsInView(true);
    setModified(true);
    repaintNetwork();
}

void TMDIChild::ForceDirectedLayoutClick()
{
    if (refuseEdit())
        return;
    ClearCommand();
    // The run scope: edits, other procedures and closing the window are refused while it moves.
    const ProcedureRun run;
    if (!run.ok())
        return;
    SavePositionsForUndo(*net_);
    layoutRunning_ = true;
    ResetBtn->setEnabled(true);
    const QPointer<TMDIChild> alive(this);
    ForceDirectedLayout(*net_, [] {
        ProcessOneMessage();
        return StopRequested();
    });
    if (!alive)
        return;
    layoutRunning_ = false;
    ResetBtn->setEnabled(false);
    FitGraphToWindow(*net_, ScrollBox->height(), ScrollBox->width(), GlobalOptions().moveStep);
    keepPointLabelsInView(true);
    setModified(true);
    repaintNetwork();
}

void TMDIChild::keepPointLabelsInView(bool shrink, QSize view)
{
    if (!view.isValid()) {
        // The scroll box's own size, as the layouts take it, less its frame and the scroll bars the
        // larger paint box brings (the viewport's size may lag behind while the window is hidden).
        view = ScrollBox->maximumViewportSize();
        const int bar = ScrollBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScrollBox);
        if (view.width() < kPaintBoxSize)
            view.rheight() -= bar;
        if (view.height() < kPaintBoxSize)
            view.rwidth() -= bar;
    }
    KeepPointLabelsInView(*net_, CanvasTextSizer(graphFont_), view, shrink, GlobalOptions().moveStep);
}

void TMDIChild::OrdinaryNet1Click()
{
    prepareEditing();
    carryOut(editing_.StartManualSimulation());
}

void TMDIChild::OnGeneralTimer()
{
    prepareEditing();
    carryOut(editing_.BlinkTick());
}

} // namespace zelt
