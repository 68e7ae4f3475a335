/*
 * Carries out three path-finding commands between the window that starts them and the procedures
 * that compute the result, and hands back the edges to highlight. The critical-path run passes a
 * busy test, a network check and a dialog before it calculates; the k-paths options are asked
 * separately and come in as an argument. An empty list means there is nothing to draw. The edges
 * come from a reported cycle, the zero-reserve jobs, a walk read off a stack, or the marks.
 */
#include "editor/path_commands.h"

#include "editor/gantt_window.h"
#include "editor/messages.h"
#include "editor/path_options_dialogs.h"
#include "editor/wait_cursor.h"
#include "model/network_ops.h"
#include "model/procedure_guard.h"
#include "procedures/critical_path.h"

namespace zelt {

namespace {

// The mark arrays are read from index 1 and a source of 0 ends the list: sources 3, 5, 0 with
// targets 5, 8 give (3,5) and (5,8).
EdgeList markedEdges(const TResultMarks &marks)
{
    EdgeList edges;
    for (int k = 1; k <= kMaxPoints && marks.edgeSources[k] != 0; ++k)
        edges.emplace_back(marks.edgeSources[k], marks.edgeTargets[k]);
    return edges;
}

} // namespace

EdgeList RunCriticalPathCommand(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                const ResultSinkFactory &sinks, const std::function<void()> &beforeRun)
{
    if (g.busy) {
        ShowWarning(kProcedureBusyText);
        return {};
    }
    const CriticalPathCheck check = CheckCriticalPathNetwork(g);
    switch (check.outcome) {
    case CriticalPathCheck::Outcome::Refused:
        for (const QString &warning : check.warnings)
            ShowWarning(warning);
        return {};
    case CriticalPathCheck::Outcome::CycleFound:
        if (AskConfirmation(kCycleQuestionTitle, kCycleQuestionText) == kAnswerYes)
            return check.cycleEdges;
        return {};
    case CriticalPathCheck::Outcome::Ready: break;
    }
    const std::optional<CriticalPathOptions> options = CrPathOptionsForm().ask(g);
    if (!options)
        return {};
    // The callback defaults to an empty std::function, and calling an empty one would throw.
    if (beforeRun)
        beforeRun();
    const ProcedureAnswer<CriticalPathResult> answer = CalcCriticalPath(g, marks, fileName, sinks, *options);
    ShowMessages(answer.messages);
    if (!answer.value.completed)
        return {};
    if (answer.value.gantt)
        OpenGanttWindow(*answer.value.gantt);
    return ZeroReserveEdges(g);
}

std::optional<KPathsOptions> AskKShortestPathsOptions() { return GetKForm().ask(); }

EdgeList RunKShortestPathsCommand(GrafWithPtr &g, const KPathsOptions &options, const QString &fileName,
                                  const ResultSinkFactory &sinks)
{
    TPointStack stack;
    ProcedureAnswer<KPathsResult> answer;
    {
        WaitCursor wait;
        answer = FindKShortestPaths(g, &stack, fileName, sinks, options);
    }
    ShowMessages(answer.messages);
    // An empty stack ends quietly, while a walk that cannot be turned into edges gets a warning
    // below.
    if (stack.IsEmpty())
        return {};
    std::optional<EdgeList> edges = WalkEdgesFromStack(g, stack);
    if (!edges) {
        ShowWarning(kCannotShowPathText);
        return {};
    }
    return *edges;
}

EdgeList RunMaxCapacityPathCommand(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                   const ResultSinkFactory &sinks)
{
    // Old marks go first, otherwise a run that writes none would hand back the edges of an earlier
    // result.
    ClearResultMarks(marks);
    Messages messages;
    {
        WaitCursor wait;
        messages = FindMaxCapacityPath(g, marks, fileName, sinks).messages;
    }
    ShowMessages(messages);
    return markedEdges(marks);
}

} // namespace zelt
