#pragma once
// Paths between the network's source and sink: the K shortest path lengths of different value, each
// with one walk of that length (points may repeat), by repeated backward and forward sweeps of
// per-point length lists until they settle; and the path whose smallest edge weight is largest.
// Calc... compute without a window; Find... write the result window.

#include "model/network.h"
#include "model/point_sets.h"
#include "procedures/procedure_run.h"
#include "procedures/result_sink.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace zelt {

inline const QString kKShortestPathsTitle = QStringLiteral("К кратчайших путей различной длины");
inline const QString kMaxCapacityPathTitle = QStringLiteral("Путь максимальной пропускной способности");
inline const QString kCannotCreateObjectsText =
    QStringLiteral("Не могу создать необходимые для процедуры объекты.\r\nПроцедура прервана! ");
inline const QString kNotEnoughMemoryText = QStringLiteral("Недостаточно памяти.\r\nПроцедура прервана! ");
inline const QString kNoPathText = QStringLiteral("Нет пути");
inline const QString kTrivialNetworkForPathsText = QStringLiteral("Тривиальная сеть.");
inline const QString kCannotShowPathText = QStringLiteral("Не могу показать путь");
inline constexpr double kNoLength = 2.0E38;
inline constexpr int kMaxK = 99;
inline constexpr int kMinPassLimit = 100;
inline constexpr int kMaxPassLimit = 10000;

// The refusals of the two commands before their picks: a network of at most one point.
std::optional<QString> KShortestPathsRefusal(const GrafWithPtr &g);
std::optional<QString> MaxCapacityPathRefusal(const GrafWithPtr &g);

struct KPathsOptions {
    int k = 1;           // 1..99
    int passLimit = 100; // 100..10000
    int pathNumber = 1;  // the walk handed back; 0 for none
};

struct KPathsResult {
    bool limitExceeded = false; // the lists did not settle within the pass limit + 1 passes
    int passes = 0;
    std::vector<double> lengths;                    // the sink's lengths, increasing (at most K)
    std::vector<std::optional<std::vector<int>>> walks; // per length: source .. sink, nullopt when no trace
};

// The lengths and their walks from g.source to g.sink.
KPathsResult CalcKShortestPaths(const GrafWithPtr &g, const KPathsOptions &options);

// Which length's walk the caller gets: the requested one, or the last when fewer were found; 0 none.
int ChosenPathIndex(const KPathsResult &result, const KPathsOptions &options);

// The procedure: the result window; when `stack` is given it receives the chosen walk without its
// source, the sink pushed first (so the point after the source is on top); empty when none. Answers
// the result and the messages (a failure before the window among them).
ProcedureAnswer<KPathsResult> FindKShortestPaths(GrafWithPtr &g, TPointStack *stack, const QString &fileName,
                                const ResultSinkFactory &sinks, const KPathsOptions &options);

// The caller's drawing of the walk a run left in `stack`: popped from the network's source on, the
// edges (previous, popped) in order; nullopt (kCannotShowPathText) when a popped point is no point or
// no edge joins it to the previous one. The stack is emptied either way.
std::optional<std::vector<std::pair<int, int>>> WalkEdgesFromStack(const GrafWithPtr &g, TPointStack &stack);

struct MaxCapacityResult {
    double capacity = kNoLength; // kNoLength: the sink cannot be reached
    std::vector<int> path;       // source .. sink, or the source alone
};
MaxCapacityResult CalcMaxCapacityPath(const GrafWithPtr &g);

// The procedure: result window and the path's edges in the marks; answers the result and the run's
// messages.
ProcedureAnswer<MaxCapacityResult> FindMaxCapacityPath(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                                       const ResultSinkFactory &sinks);

} // namespace zelt
