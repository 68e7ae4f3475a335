#pragma once
// The Eulerian cycle or path of a connected network (Hierholzer's method with a walk stack and a
// result stack, each point leaving by the first edge of its list not yet walked), and the Get Info
// listing of every point and edge.

#include "model/network.h"
#include "procedures/procedure_run.h"
#include "procedures/result_sink.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace zelt {

enum class EulerMode { Cycle = 0, Path = 1 };

inline const QString kGraphInfoTitle = QStringLiteral("Information");
inline constexpr int kWalkPointsPerLine = 10;

// "Цикл" or "Путь".
QString EulerKindWord(EulerMode mode);

struct EulerResult {
    std::optional<QString> refusal; // the warning when no such walk exists; nothing is walked then
    int start = 0;
    std::vector<int> walk; // the points in output order
};

// The walk, or the refusal. When the degrees rule the walk out, the points that break it (odd degree,
// or in-degree unlike out-degree) are coloured red in the marks; else the marks are cleared.
EulerResult CalcEulerianWalk(const GrafWithPtr &g, EulerMode mode, TResultMarks &marks);
// The lines after the network header up to the footer.
QStringList EulerianWalkLines(EulerMode mode, const EulerResult &result);
// The procedure: a refusal opens no window; its warning is the answer's message, as are the run's.
ProcedureAnswer<EulerResult> FindEulerianPath(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                              const ResultSinkFactory &sinks, EulerMode mode);

// The point and edge tables of Get Info, after the network header up to the footer.
QStringList GraphInfoLines(const GrafWithPtr &g);
// The procedure: the tables in a result window; answers the run's refusals and warnings.
[[nodiscard]] Messages ShowGraphInfo(GrafWithPtr &g, const QString &fileName, const ResultSinkFactory &sinks);

} // namespace zelt
