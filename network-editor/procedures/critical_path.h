#pragma once
// The critical path of a directed project network: points are events, edges jobs whose durations are
// the edge weights (a decomposed edge lasts as long as the critical path of its sub-network). The
// caller checks the network (FindSourceAndSink, FindCycleFromSource, CriticalPathRefusal) and asks
// the options; CalcCriticalPathTimes computes without a window, CalcCriticalPath writes the result
// window, the reserves into the edge flows, the path into the marks and hands back the Gantt data.

#include "model/network.h"
#include "procedures/decomposition_text.h"
#include "procedures/procedure_run.h"
#include "procedures/result_sink.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace zelt {

inline const QString kCriticalPathTitle = QStringLiteral("Критический путь");
inline const QString kNoUniqueSourceSinkText =
    QStringLiteral("Должен существовать только один источник и один сток.\r\nНе существует критического пути");
inline const QString kCycleQuestionTitle = QStringLiteral("Предупреждение");
inline const QString kCycleQuestionText =
    QStringLiteral("Сеть имеет цикл.\r\nНе существует критического пути\r\nХотите Показать цикл?");
inline const QString kCycleApartText = QStringLiteral("Сеть имеет цикл.\r\nНе существует критического пути");
inline constexpr std::array<int, 3> kTimeUnitFactors = {1, 7, 30};

// Found source and sink (set into the network only when found), or why not: no warning when the
// counts are not one and one, the no-path warning when the sink cannot be reached from the source.
struct SourceSinkSearch {
    bool found = false;
    int source = 0;
    int sink = 0;
    std::optional<QString> warning;
};
SourceSinkSearch FindSourceAndSink(GrafWithPtr &g);

// A cycle reachable from the network's source: entry 1 is the point whose edge closes it, then the
// points before it on the search path back to the edge's target; zeros after. All zero when none.
using CycleArray = std::array<quint16, kPointSlots>;
bool FindCycleFromSource(const GrafWithPtr &g, CycleArray &cycle);
// The cycle's edges: (cycle[k + 1], cycle[k]) for the filled k, and (cycle[1], last filled entry).
std::vector<std::pair<int, int>> CycleEdges(const CycleArray &cycle);

// Event ranks (topological numbers from the source, 0 = unranked) and the points in rank order.
struct EventRanks {
    std::array<int, kPointSlots> rank{};
    std::vector<int> order; // order[r - 1] has rank r
};
EventRanks RankEvents(const GrafWithPtr &g, int source);
// The warning of a network with a point that the ranking from the source cannot reach (a cycle apart
// from the source); nullopt when every point is ranked.
std::optional<QString> CriticalPathRefusal(const GrafWithPtr &g);

// The caller's checks before the options dialog, in order: a unique source and sink that reaches it
// (its no-path warning, then kNoUniqueSourceSinkText), a cycle reachable from the source (the caller
// asks kCycleQuestionText and on Yes draws `cycleEdges`), a point the ranking cannot reach
// (kCycleApartText). Ready: the network's source and sink are set.
struct CriticalPathCheck {
    enum class Outcome { Refused, CycleFound, Ready };
    Outcome outcome = Outcome::Refused;
    QStringList warnings; // Refused: the warnings to show, in order
    std::vector<std::pair<int, int>> cycleEdges;
};
CriticalPathCheck CheckCriticalPathNetwork(GrafWithPtr &g);

// The edges a finished run draws red: every adjacency node whose reserve (flow) is 0.
std::vector<std::pair<int, int>> ZeroReserveEdges(const GrafWithPtr &g);

struct CriticalPathOptions {
    QDate startDate;
    int unitIndex = 0; // into TimeUnitNames and kTimeUnitFactors
    bool ganttChart = true;
};

// The times of one network level (source and sink set, every point ranked). The edges' saved lengths
// (decomposition values) are set; decomposed edges are computed recursively, their texts in `texts`.
struct CriticalPathTimes {
    EventRanks ranks;
    std::array<double, kPointSlots> early{};
    std::array<double, kPointSlots> late{};
    std::vector<int> path; // source .. sink
    double length = 0.0;
};
CriticalPathTimes CalcCriticalPathTimes(GrafWithPtr &g, DecompositionText &texts);

// The recursive run on a sub-network: its critical-path length from point 1 to point 2, or -1 when
// it does not qualify (source and sink not unique or not 1 and 2, a cycle, an unranked point).
double CalcCriticalPathInDecomposition(GrafWithPtr &g, DecompositionText &texts);

// One bar of the Gantt chart. Start and end are day numbers (Julian days); the row is the job's
// running index, row 0 lowest.
struct GanttJob {
    double start = 0.0;
    double end = 0.0;
    int row = 0;
    QString label;
    bool critical = false;
    double reserve = 0.0;
};
struct GanttData {
    QString networkName;
    QString unitName;
    QDate startDate;
    std::vector<GanttJob> jobs; // series order: start descending, ties in insertion order
};
// The chart's bars from a run's times (reserves read from the edge flows).
GanttData BuildGanttData(const GrafWithPtr &g, const CriticalPathTimes &times, const CriticalPathOptions &options);

struct CriticalPathResult {
    bool completed = false; // the result window was written
    double length = 0.0;
    CriticalPathTimes times;
    std::optional<GanttData> gantt; // when the options ask for it
};

// The procedure on a checked network: result window from `sinks`, reserves into the flows, the path
// edges into the marks, decomposition lengths into the weights; answers the result and the run's
// messages.
ProcedureAnswer<CriticalPathResult> CalcCriticalPath(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                    const ResultSinkFactory &sinks, const CriticalPathOptions &options);

// The report lines between the header and the footer (tables and blocks), for a finished run.
QStringList CriticalPathLines(const GrafWithPtr &g, const CriticalPathTimes &times, const DecompositionText &texts,
                              const CriticalPathOptions &options);

} // namespace zelt
