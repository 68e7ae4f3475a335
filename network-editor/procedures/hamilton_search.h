#pragma once
// Exhaustive depth-first searches for closed tours and Hamiltonian paths from a source point, along
// the edges' directions in adjacency-list order: the travelling salesman (branch and bound, every
// improved tour reported) and the listing of every Hamiltonian cycle or path. Both prune a step to t
// when some unvisited point other than t cannot be reached from t through unvisited points, and
// when the points left can no longer be threaded (a point without a predecessor or successor left,
// a cut point the path cannot pass, lines forced into a ring), and answer at once when the network is
// two-colourable with sides that rule every cycle or path out (the listings judge the points left
// the same way at every step of other networks). The salesman also skips a step whose lightest
// completion (networks of up to 20 points) or a lower bound of it (larger ones: a spanning tree under
// penalties, and an assignment where arcs differ from their reverse) cannot beat the best tour held.
//
// Each search computes without a window (Calc...) and reports each find through an observer; the
// procedures (Solve.../Find...) write the finds into a result window and run stoppably.

#include "model/network.h"
#include "procedures/result_sink.h"
#include "procedures/search_control.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zelt {

inline const QString kSalesmanTitle = QStringLiteral("Задача коммивояжера");
inline const QString kHamiltonCycleTitle = QStringLiteral("Гамильтонов цикл");
inline const QString kHamiltonPathTitle = QStringLiteral("Гамильтонов путь");
inline const QString kTrivialNoHamiltonCycleText = QStringLiteral("Тривиальная сеть.Не существует гамильтонова цикла!");
inline const QString kNoHamiltonCycleText = QStringLiteral("Не существует гамильтонова цикла!\r\nПроцедура прервана! ");
inline const QString kNetNotConnectedText = QStringLiteral("Сеть не является связной.\r\n    Процедура прервана! ");
inline const QString kSalesmanNotFoundLine = QStringLiteral("    Цикл в задаче коммивояжера не найден");
inline const QString kSalesmanStoppedLine = QStringLiteral("    Процедура прервана! Цикл найден.");
// Tour entries on one line of a find's block.
inline constexpr int kTourEntriesPerLine = 10;
// Extension steps between two pumps.
inline constexpr int kTourStepsPerPump = 100;

enum class HamiltonMode { Cycle = 0, Path = 1 };

// The warning that refuses a cycle search (salesman, Hamiltonian cycle): fewer than 2 points, or some
// point that does not reach every other one; nullopt when a cycle may exist.
std::optional<QString> HamiltonCycleRefusal(const GrafWithPtr &g);
// The warning that refuses a Hamiltonian path search: the network is not one component.
std::optional<QString> HamiltonPathRefusal(const GrafWithPtr &g);

// A find as it is listed: the points in visit order, a cycle closed by its source again. Answers how
// many result lines it wrote (the Hamiltonian listing ends at the control's line limit).
using TourFindObserver = std::function<int(const std::vector<int> &listed, double weight, quint64 counter)>;

struct TourSearchResult {
    bool found = false;
    std::vector<int> listed; // the best tour (salesman) or the last find (Hamiltonian), as listed
    double weight = 0.0;     // its weight
    quint64 finds = 0;       // improvements (salesman) or finds (Hamiltonian)
    bool stopped = false;    // ended by Stop or by the line limit
};

// The salesman's best tour from `source`. The bound of a step to t over edge weight w is
// curLen + w + the sum of the smallest out-weights of the unvisited points (t included): a lower
// bound of every tour completing the partial one, so the improvements are exactly those an unpruned
// search reports. The search ends early at a tour of the sum of all smallest out-weights. Tours of
// weight 1.0E38 or more are never found.
TourSearchResult CalcSalesmanTour(const GrafWithPtr &g, int source, const SearchControl &control,
                                  const TourFindObserver &onImprovement = {});

// Every Hamiltonian cycle or path from `source` (a path only in "undirNet" and "dirNet" networks).
TourSearchResult CalcHamiltonianPaths(const GrafWithPtr &g, int source, HamiltonMode mode,
                                      const SearchControl &control, const TourFindObserver &onFind = {});

// The block of one find: an empty line, the counter, the label line, the entries and the weight line.
QStringList TourFindLines(const QString &label, const QString &weightLabel, const std::vector<int> &listed,
                          double weight, quint64 counter);

// The procedures: the search from g.source in a stoppable result window; the best tour, or the last
// find, goes to the marks' edge list. `lineLimit` bounds the listing of the Hamiltonian finds. The
// answer carries the run's refusals and warnings for the window to show.
ProcedureAnswer<TourSearchResult> SolveSalesmanProblem(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                                       const ResultSinkFactory &sinks);
ProcedureAnswer<TourSearchResult> FindHamiltonianPath(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                                      const ResultSinkFactory &sinks, HamiltonMode mode,
                                                      quint64 lineLimit = kResultLineLimit);

} // namespace zelt
