// The network window's procedure commands: the common prologue and refusals, arming the picks and
// completing them by clicks, running the procedure and drawing its answer.

#include "editor/network_window.h"

#include "editor/busy_warning.h"
#include "editor/messages.h"
#include "editor/procedure_commands.h"
#include "editor/program_settings.h"
#include "model/edit_commands.h"
#include "model/reachability.h"
#include "procedures/max_flow.h"

#include <QPointer>

#include <utility>
#include <vector>

namespace zelt {

namespace {

void showRefusal(const CommandRefusal &refusal)
{
    switch (refusal.kind) {
    case MessageKind::Information: ShowInformation(refusal.text); break;
    case MessageKind::Error: ShowError(refusal.text); break;
    default: ShowWarning(refusal.text); break;
    }
}

} // namespace

bool TMDIChild::ProcedureMenuItem(MenuItem item)
{
    const ProcedureCommand *found = FindProcedureCommand(item);
    if (!found)
        return false;
    const ProcedureCommand command = *found;
    ResetCommand();
    if (RefuseEditWhileBusy(*net_))
        return true;
    if (command.refusal)
        if (const std::optional<CommandRefusal> refusal = command.refusal(*net_)) {
            showRefusal(*refusal);
            return true;
        }
    if (command.flow == PickFlow::RunsAtOnce) {
        SetStatusText(command.prompt);
        RepaintInCurrentColour();
        ResetCommand();
        runProcedure(command);
        return true;
    }
    ArmProcedurePick(command.flag, command.prompt);
    if (!commandFlag(command.flag))
        return true;
    if (GlobalOptions().selectConfirmation && !command.information.isEmpty())
        ShowInformation(command.information);
    return true;
}

void TMDIChild::ProcedurePickClick(int flag, int point)
{
    const ProcedureCommand *found = FindProcedureCommandByFlag(flag);
    if (!found || !commandFlag(flag))
        return;
    const ProcedureCommand command = *found;
    if (!net_->isPoint(point)) {
        Beep();
        return;
    }
    if (RefuseEditWhileBusy(*net_))
        return;
    const int p = point;
    switch (command.flow) {
    case PickFlow::RunsAtOnce: break;
    case PickFlow::SinglePick:
        net_->source = quint16(p);
        RepaintInCurrentColour();
        DrawPoint(p, AnswerColour::Red);
        ResetCommand();
        runProcedure(command);
        break;
    case PickFlow::Source:
        setPicks(p, 0);
        RepaintInCurrentColour();
        DrawPoint(p, AnswerColour::Red);
        if (drawReachableGreen(p) == 0) {
            ShowWarning(NoPathsFromSourceText(p));
            ResetCommand();
            return;
        }
        net_->source = quint16(p);
        ResetCommand();
        runProcedure(command);
        break;
    case PickFlow::SourceAndSink:
        if (firstPick() == 0)
            pickProcedureSource(command, p);
        else
            pickProcedureSink(command, p);
        break;
    }
}

void TMDIChild::pickProcedureSource(const ProcedureCommand &command, int p)
{
    setPicks(p, 0);
    net_->source = quint16(p);
    SetStatusText(command.sourcePrompt + QString::number(p) + QStringLiteral(". ") + QStringLiteral("Отметьте сток."));
    DrawPoint(p, AnswerColour::Red);
    if (drawReachableGreen(p) == 0) {
        ShowWarning(NoPathsFromSourceText(p));
        ResetCommand();
        return;
    }
    if (GlobalOptions().selectConfirmation)
        ShowInformation(PickSinkConfirmationText(p));
}

void TMDIChild::pickProcedureSink(const ProcedureCommand &command, int p)
{
    const int first = firstPick();
    setPicks(first, p);
    const TPointFlags reachable = MarkReachable(*net_, first);
    // The command stays armed after either refusal: another sink may be picked.
    if (!reachable[size_t(p)]) {
        Beep();
        ShowWarning(NoPathToSinkText(first, p));
        return;
    }
    if (p == first) {
        ShowWarning(PickAnotherSinkText(first));
        Beep();
        return;
    }
    net_->sink = quint16(p);
    RepaintInCurrentColour();
    DrawPoint(p, AnswerColour::Blue);
    DrawPoint(net_->source, AnswerColour::Red);
    ResetCommand();
    runProcedure(command);
}

int TMDIChild::drawReachableGreen(int p)
{
    const TPointFlags reachable = MarkReachable(*net_, p);
    int count = 0;
    for (int v = 1; v <= net_->count(); ++v)
        if (v != p && reachable[size_t(v)]) {
            DrawPoint(v, AnswerColour::Green);
            ++count;
        }
    return count;
}

void TMDIChild::runProcedure(const ProcedureCommand &command)
{
    // A message box of the procedure runs a modal loop in which this window may be closed.
    const QPointer<TMDIChild> alive(this);
    TResultMarks marks;
    if (command.call)
        command.call(*net_, marks, fileName_);
    // Windows refreshed during the run show their editing entries off; the active one gets them back.
    if (TMDIChild *active = ActiveNetWindow())
        active->DefEnableItem();
    if (!alive)
        return;
    switch (command.answer) {
    case AnswerDrawing::EdgeListRed: DrawEdgeList(marks, net_->count(), AnswerColour::Red); break;
    case AnswerDrawing::SourceRedEdgeListRed:
        DrawPoint(net_->source, AnswerColour::Red);
        DrawEdgeList(marks, net_->count(), AnswerColour::Red);
        break;
    case AnswerDrawing::EdgeListRedSourceRed:
        DrawEdgeList(marks, net_->count(), AnswerColour::Red);
        DrawPoint(net_->source, AnswerColour::Red);
        break;
    case AnswerDrawing::SourceRedFlowColours:
        DrawPoint(net_->source, AnswerColour::Red);
        DrawFlowColours();
        break;
    }
}

void TMDIChild::RepaintInCurrentColour() { RedrawNet(GlobalOptions().currentColour); }

void TMDIChild::DrawEdgeList(const TResultMarks &marks, int limit, Colour colour)
{
    for (int k = 1; k <= qMin(limit, kMaxPoints) && marks.edgeSources[size_t(k)] != 0; ++k)
        DrawEdge(marks.edgeSources[size_t(k)], marks.edgeTargets[size_t(k)], colour);
}

void TMDIChild::DrawPointColours(const TResultMarks &marks, bool withZero)
{
    for (int v = 1; v <= net_->count(); ++v) {
        const Colour colour = Colour(marks.pointColours[size_t(v)]);
        if (colour != 0 || withZero)
            DrawPoint(v, colour);
    }
}

void TMDIChild::DrawFlowColours()
{
    std::vector<std::pair<std::pair<int, int>, Colour>> edges;
    for (int i = 1; i <= net_->count(); ++i)
        for (const sp &node : net_->lists[size_t(i)]) {
            const int j = node.target;
            if (net_->isUndirected() && j < i)
                continue;
            if (const std::optional<Colour> colour = FlowLoadColour(node.attr.weight, node.attr.flow))
                edges.push_back({{i, j}, *colour});
        }
    for (const auto &[ends, colour] : edges)
        DrawEdge(ends.first, ends.second, colour);
}

} // namespace zelt
