// The network window's procedure commands: the common prologue and refusals, arming the picks (the
// editing machine completes them by clicks), running the procedure and drawing its answer.

#include "editor/network_window.h"

#include "editor/busy_warning.h"
#include "editor/messages.h"
#include "editor/procedure_commands.h"
#include "editor/program_settings.h"
#include "model/edit_commands.h"
#include "procedures/max_flow.h"

#include <QPointer>

#include <utility>
#include <vector>

namespace zelt {

// The result says whether the item belongs to a procedure, not whether the procedure ran: refusals
// and cancelled dialogs also return true. Commands that run at once go to runProcedure from here;
// the others are armed and wait for clicks.
bool TMDIChild::ProcedureMenuItem(MenuItem item)
{
    const ProcedureCommand *found = FindProcedureCommand(item);
    if (!found)
        return false;
    const ProcedureCommand command = *found;
    ResetCommand();
    // The busy test comes before the command's own refusal, and the first of them that applies
    // ends the command, so one message at most is shown.
    if (command.busyTest && RefuseEditWhileBusy(*net_))
        return true;
    if (command.refusal)
        if (const std::optional<CommandRefusal> refusal = command.refusal(*net_)) {
            ShowMessages({{refusal->kind, refusal->text}});
            return true;
        }
    if (command.flow == PickFlow::RunsAtOnce) {
        if (!command.prompt.isEmpty())
            SetStatusText(command.prompt);
        if (command.repaintFirst)
            RepaintInCurrentColour();
        // The command state is reset before the run because the window may be gone when
        // runProcedure returns. Nothing after that call touches a member.
        ResetCommand();
        runProcedure(command);
        return true;
    }
    const QPointer<TMDIChild> alive(this);
    // beforeArming may outlive the window, so alive is tested after the call and before any member
    // is used again.
    if (command.beforeArming && (!command.beforeArming() || !alive))
        return true;
    ArmProcedurePick(command.flag, command.prompt, command.flow, command.sourcePrompt);
    // If the flag isn't set after arming, the pick didn't start and its information box must not
    // appear.
    if (!commandFlag(command.flag))
        return true;
    if (GlobalOptions().selectConfirmation && !command.information.isEmpty())
        ShowInformation(command.information);
    return true;
}

// Runs the procedure on the network, then draws its answer from the marks or from the list of red
// edges, as the command's answer kind says.
void TMDIChild::runProcedure(const ProcedureCommand &command)
{
    // A message box of the procedure runs a modal loop in which this window may be closed.
    const QPointer<TMDIChild> alive(this);
    TResultMarks marks;
    // The values are given by position and must follow the order of ProcedureCall's members. The
    // repaint callback goes through the guarded pointer, so it does nothing once the window has
    // been closed.
    ProcedureCall call{*net_, marks, fileName_, [alive] {
                           if (alive)
                               alive->RepaintInCurrentColour();
                       },
                       {},
                       shiftHeld_,
                       false,
                       true};
    if (command.call)
        command.call(call);
    // Windows refreshed during the run show their editing entries off; the active one gets them back.
    if (TMDIChild *active = ActiveNetWindow())
        active->DefEnableItem();
    // From here on members are used again, so a window closed during the run must leave now.
    if (!alive)
        return;
    // Done before the test for an answer, so the shift state is also cleared after a run that gave
    // none.
    if (call.clearShift)
        clearShiftHeld();
    if (!call.answered)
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
    case AnswerDrawing::PointColours: DrawPointColours(marks, false); break;
    case AnswerDrawing::AllPointColours: DrawPointColours(marks, true); break;
    case AnswerDrawing::MarkedSetRed:
    case AnswerDrawing::MarkedPointsRed:
        drawMarkedSet(marks, command.answer == AnswerDrawing::MarkedSetRed);
        break;
    case AnswerDrawing::SalesmenCycles:
        // The whole network is repainted first, so older colours don't mix with the cycles. The
        // edge list is read up to kMaxPoints and not up to the point count, so it may hold more
        // edges than the network has points.
        RepaintInCurrentColour();
        DrawPointColours(marks, true);
        DrawEdgeList(marks, kMaxPoints, AnswerColour::Red);
        break;
    case AnswerDrawing::EdgesRed:
        for (const auto &[from, to] : call.redEdges)
            DrawEdge(from, to, AnswerColour::Red);
        break;
    case AnswerDrawing::Nothing: break;
    }
}

void TMDIChild::RepaintInCurrentColour() { RedrawNet(GlobalOptions().currentColour); }

// The list starts at index 1 and ends at the first source of 0 or at the limit. With the sources
// 3, 5, 0 and a limit of 10, two edges are drawn. The index is tested before the array is read.
void TMDIChild::DrawEdgeList(const TResultMarks &marks, int limit, Colour colour)
{
    for (int k = 1; k <= qMin(limit, kMaxPoints) && marks.edgeSources[size_t(k)] != 0; ++k)
        DrawEdge(marks.edgeSources[size_t(k)], marks.edgeTargets[size_t(k)], colour);
}

// With withZero a mark of 0 is stored as a colour like the others; without it such points keep the
// colour they have.
void TMDIChild::DrawPointColours(const TResultMarks &marks, bool withZero)
{
    for (int v = 1; v <= net_->count(); ++v) {
        const Colour colour = Colour(marks.pointColours[size_t(v)]);
        if (colour != 0 || withZero)
            DrawPoint(v, colour);
    }
}

// Any mark other than 0 puts a point in the set. With withEdges the edges whose two ends are both
// in the set turn red too: for marked points 1, 2 and 3, edge 1-2 is drawn and edge 2-4 is not.
void TMDIChild::drawMarkedSet(const TResultMarks &marks, bool withEdges)
{
    const auto marked = [&](int v) { return marks.pointColours[size_t(v)] != 0; };
    for (int v = 1; v <= net_->count(); ++v)
        if (marked(v))
            DrawPoint(v, AnswerColour::Red);
    if (!withEdges)
        return;
    // The edges are gathered first and drawn afterwards, so the lists aren't being walked while
    // DrawEdge changes the network.
    std::vector<std::pair<int, int>> edges;
    for (int i = 1; i <= net_->count(); ++i)
        if (marked(i))
            for (const sp &node : net_->lists[size_t(i)])
                if (net_->isPoint(node.target) && marked(node.target))
                    edges.emplace_back(i, node.target);
    for (const auto &[from, to] : edges)
        DrawEdge(from, to, AnswerColour::Red);
}

void TMDIChild::DrawFlowColours()
{
    std::vector<std::pair<std::pair<int, int>, Colour>> edges;
    for (int i = 1; i <= net_->count(); ++i)
        for (const sp &node : net_->lists[size_t(i)]) {
            const int j = node.target;
            // In an undirected network an edge is taken from its lower end only: 2 to 5 is kept, 5
            // to 2 is skipped. A loop, where both ends are equal, passes.
            if (net_->isUndirected() && j < i)
                continue;
            // An edge for which FlowLoadColour gives no colour is left out and keeps its stored
            // one.
            if (const std::optional<Colour> colour = FlowLoadColour(node.attr.weight, node.attr.flow))
                edges.push_back({{i, j}, *colour});
        }
    for (const auto &[ends, colour] : edges)
        DrawEdge(ends.first, ends.second, colour);
}

} // namespace zelt
