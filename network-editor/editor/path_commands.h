#pragma once
// The steps of the Critical Path, k Shortest Paths and Max Capacity Path commands that lie between a
// network window's command row and the procedures: checks and questions, the options dialogs, the run
// and the edges the window then draws red. Messages go through the message seam, dialogs through the
// dialog runner.

#include "model/network.h"
#include "procedures/k_paths.h"
#include "procedures/result_sink.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zelt {

using EdgeList = std::vector<std::pair<int, int>>;

// Critical Path on the window's network: the checks (warnings; the cycle question, whose Yes gives the
// cycle's edges), the options dialog (Cancel: nothing more), `beforeRun` (the window repaints), the
// procedure and its Gantt window. Gives the edges to draw red: the cycle's, or after a finished run
// every job without reserve; none otherwise.
EdgeList RunCriticalPathCommand(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                const ResultSinkFactory &sinks, const std::function<void()> &beforeRun = {});

// k Shortest Paths on arming: the options dialog; nullopt for Cancel (nothing is armed).
std::optional<KPathsOptions> AskKShortestPathsOptions();
// After the picks (source and sink set): the procedure under the hourglass, then the chosen walk's
// edges; "Не могу показать путь" and none when the walk cannot be shown.
EdgeList RunKShortestPathsCommand(GrafWithPtr &g, const KPathsOptions &options, const QString &fileName,
                                  const ResultSinkFactory &sinks);
// Max Capacity Path after the picks: the procedure, then the path's edges from the marks.
EdgeList RunMaxCapacityPathCommand(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                   const ResultSinkFactory &sinks);

} // namespace zelt
