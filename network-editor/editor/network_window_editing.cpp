// The network window carries out its editing machine's answers: status texts, beeps and messages,
// drawing on the paint box, questions, the point and edge dialogs, procedure runs and decomposition
// levels.

#include "editor/network_window.h"

#include "editor/busy_warning.h"
#include "editor/edge_attributes_dialog.h"
#include "editor/messages.h"
#include "editor/network_drawing.h"
#include "editor/point_attributes_dialog.h"
#include "editor/procedure_commands.h"
#include "editor/program_settings.h"
#include "model/decomposition_ops.h"
#include "model/edit_commands.h"
#include "model/network_ops.h"

#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>

#include <array>
#include <utility>

namespace zelt {

namespace {

// The menu item whose enabling decides whether a pick command goes on after an edit.
MenuItem itemOfPick(int flag)
{
    // Ties a pick flag to the menu item whose enabled state answers the machine's CheckEnabled
    // step in carryOut.
    static constexpr std::array<std::pair<int, MenuItem>, 5> kItems{{
        {kPickAddEdge, MenuItem::AddEdge},
        {kPickMerge, MenuItem::MergePoints},
        {kPickDeleteEdge, MenuItem::DeleteEdge},
        {kPickDeletePoint, MenuItem::DeletePoint},
        {kPickDeleteComponent, MenuItem::DeleteComponent},
    }};
    for (const auto &[pick, item] : kItems)
        if (pick == flag)
            return item;
    // Flags without a row, kPickAddPoint and kPickMovePoint among them, go by the state of
    // AddPoint.
    return MenuItem::AddPoint;
}

} // namespace

// True means the edit must be dropped: callers return at once, before they change the network.
bool TMDIChild::refuseEdit() { return RefuseEditWhileBusy(*net_); }

// The level, options, font and clipboard can change between two requests, so the methods here call
// this before they ask the machine for something new. Without it the machine could go on working
// with the level shown earlier.
void TMDIChild::prepareEditing()
{
    editing_.setNetwork(net_);
    editing_.setOptions(GlobalOptions());
    editing_.setUnstoredColours(Settings().unstoredColours());
    editing_.setClipboard(&ClipboardGraph());
    editing_.setTextSizer(CanvasTextSizer(graphFont_));
}

void TMDIChild::repaintNetwork()
{
    // The own-colour marker stores nothing on the elements; a real colour here would overwrite the
    // colours they have.
    ClearPicture();
    RedrawNet(OwnColorMarker());
}

// Steps run in order, and the answer to a question is kept in next until the rest of the batch is
// done. For Status, Ask, Repaint, the text is set, the question asked and the machine resumed,
// then the picture is repainted, and after that the resumed answer is carried out. An empty answer
// ends the loop.
void TMDIChild::carryOut(EditingAnswer answer)
{
    using K = EditingStep::Kind;
    const QPointer<TMDIChild> guard(this);
    while (!answer.empty()) {
        EditingAnswer next;
        for (const EditingStep &step : answer) {
            switch (step.kind) {
            case K::Status: SetStatusText(step.text); break;
            case K::Coordinates: LabelCoord->setText(step.text); break;
            case K::ToolTip: GraphPaintBox->setToolTip(step.text); break;
            case K::ResetButton: ResetBtn->setEnabled(true); break;
            case K::UnsetCursor: GraphPaintBox->unsetCursor(); break;
            case K::CommandEnded:
                LabelStatus->clear();
                LabelCoord->setText(kReadyText);
                // Without reset the cursor and the reset button stay as they are, and just the two
                // labels change.
                if (step.reset) {
                    GraphPaintBox->unsetCursor();
                    ResetBtn->setEnabled(false);
                }
                break;
            case K::Beep: Beep(); break;
            case K::Message: ShowMessages({{step.messageKind, step.text}}); break;
            case K::Repaint: repaintNetwork(); break;
            case K::Update: GraphPaintBox->update(); break;
            case K::EnableItems: DefEnableItem(); break;
            case K::Modified: setModified(true); break;
            case K::ShowLevel: showLevel(step.level); break;
            case K::RunProcedure:
                // A flag that has no procedure command is passed over.
                if (const ProcedureCommand *command = FindProcedureCommandByFlag(step.a))
                    runProcedure(*command);
                break;
            case K::Ask: {
                const bool yes = AskConfirmation(step.title, step.text) == kAnswerYes;
                // The machine is a member of the window, so it must not be resumed once the window
                // is gone.
                if (!guard)
                    return;
                next = editing_.Resume(yes);
                break;
            }
            // Answers with the action's enabled state at this moment, so an EnableItems step has
            // to come earlier if the answer is to reflect the latest edit.
            case K::CheckEnabled: next = editing_.Resume(action(itemOfPick(step.a))->isEnabled()); break;
            // The dialog methods carry out the machine's next answer themselves, so this call ends
            // here. Steps placed after a dialog step would not run.
            case K::PointDialog: runPointDialog(step.a); return;
            case K::EdgeDialog: runEdgeDialog(step.a, step.b); return;
            }
            if (!guard)
                return;
        }
        answer = std::move(next);
    }
}

void TMDIChild::runPointDialog(int p)
{
    TPointFormDlg &dialog = PointFormDlg();
    dialog.setData(net_->points[p], net_->visual, p, editing_.manualSimulation());
    dialog.setNameLimit(80);
    dialog.setDescriptionFont(descriptionFont_);
    const QPointer<TMDIChild> guard(this);
    const int result = dialog.Execute();
    // The dialog ran an event loop: the window may be gone.
    if (!guard || result != QDialog::Accepted)
        return;
    // The level or options may have changed while the dialog was open, so the machine is set up
    // afresh.
    prepareEditing();
    carryOut(editing_.ApplyPointDialog(p, dialog.point()));
}

void TMDIChild::runEdgeDialog(int from, int to)
{
    // Stays empty unless the network is directed and also has the opposite edge.
    std::optional<TEdgeRecAttr> reverse;
    if (net_->isDirected() && EdgeExists(*net_, to, from))
        reverse = GetEdgeAttr(to, from, *net_);
    TEdgeRecAttr attr = GetEdgeAttr(from, to, *net_);
    TEdgeFormDlg &dialog = EdgeFormDlg();
    dialog.setData(from, to, net_->points[from].name, net_->points[to].name, attr, reverse);
    dialog.setNameLimit(80);
    dialog.setDescriptionFont(descriptionFont_);
    const QPointer<TMDIChild> guard(this);
    const int result = dialog.Execute();
    if (!guard)
        return;
    if (result != QDialog::Accepted) {
        dialog.descriptionMemo()->clear();
        return;
    }
    // The edge may have disappeared while the dialog was open.
    if (!EdgeExists(*net_, from, to))
        return;
    prepareEditing();
    // The reference keeps the optional alive during the call below, which takes a pointer into it,
    // or nullptr when there is no opposite edge.
    const std::optional<TEdgeRecAttr> &edited = dialog.reverseAttributes();
    carryOut(editing_.ApplyEdgeDialog(dialog.from(), dialog.to(), dialog.attributes(), edited ? &*edited : nullptr));
}

void TMDIChild::showLevel(GrafWithPtr *level)
{
    // Must precede the change of net_, so that the command ends on the level it was started on.
    // ResetSelection further down then hands the machine the new level.
    ResetCommand();
    net_ = level;
    SBtnUpLevel->setEnabled(net_->parent != nullptr);
    // This runs at each level change. Without UniqueConnection the connections would pile up, and
    // one click would call the slot several times.
    connect(SBtnUpLevel, &QToolButton::clicked, this, &TMDIChild::SBtnUpLevelClick, Qt::UniqueConnection);
    ResetSelection();
    repaintNetwork();
    setCaption(net_->header.name);
    LabelType->setText(net_->header.kindName);
    DefEnableItem();
}

void TMDIChild::SBtnUpLevelClick()
{
    if (!net_->parent) {
        SBtnUpLevel->setEnabled(false);
        return;
    }
    // The level in the result is used only when the outcome is Done; otherwise the window stays
    // where it is.
    const LevelChange change = LeaveDecomposition(*net_);
    if (WarnIfBusy(change.outcome) == EditOutcome::Done)
        showLevel(change.level);
}

// Resets the machine's selection without carrying out any steps, so callers repaint themselves.
// ClearSelection, by contrast, carries out the machine's answer.
void TMDIChild::ResetSelection()
{
    prepareEditing();
    editing_.ResetSelection();
}

void TMDIChild::ClearSelection()
{
    prepareEditing();
    carryOut(editing_.ClearSelection());
}

void TMDIChild::ClearCommand()
{
    prepareEditing();
    carryOut(editing_.EndCommand(false));
}

void TMDIChild::ResetCommand()
{
    // This only requests the stop; the command is ended below without waiting for the layout to
    // finish.
    if (layoutRunning_)
        ProcedureGuard::instance().requestStop();
    prepareEditing();
    carryOut(editing_.EndCommand(true));
}

bool TMDIChild::IsCommandActive() const { return editing_.IsCommandActive(); }

} // namespace zelt
