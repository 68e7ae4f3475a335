#include "editor/path_commands.h"

#include "editor/gantt_window.h"
#include "editor/path_options_dialogs.h"
#include "editor/wait_cursor.h"
#include "model/messages.h"
#include "model/network_ops.h"
#include "model/procedure_guard.h"
#include "procedures/critical_path.h"

namespace zelt {

namespace {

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
    if (beforeRun)
        beforeRun();
    const CriticalPathAnswer answer = CalcCriticalPath(g, marks, fileName, sinks, *options);
    if (!answer.completed)
        return {};
    if (answer.gantt)
        OpenGanttWindow(*answer.gantt);
    return ZeroReserveEdges(g);
}

std::optional<KPathsOptions> AskKShortestPathsOptions() { return GetKForm().ask(); }

EdgeList RunKShortestPathsCommand(GrafWithPtr &g, const KPathsOptions &options, const QString &fileName,
                                  const ResultSinkFactory &sinks)
{
    TPointStack stack;
    KPathsAnswer answer;
    {
        WaitCursor wait;
        answer = FindKShortestPaths(g, &stack, fileName, sinks, options);
    }
    if (answer.refusal) {
        ShowWarning(*answer.refusal);
        return {};
    }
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
    ClearResultMarks(marks);
    {
        WaitCursor wait;
        FindMaxCapacityPath(g, marks, fileName, sinks);
    }
    return markedEdges(marks);
}

} // namespace zelt
