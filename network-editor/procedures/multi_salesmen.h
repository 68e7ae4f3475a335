#pragma once
// Several salesmen: each leaves his own start point and returns to it, every point is visited by
// exactly one of them, and the total weight of all cycles is to be least. An exhaustive depth-first
// search in adjacency-list order, salesman after salesman, that reports every improvement.

#include "model/network.h"
#include "procedures/density_coloring.h"
#include "procedures/result_sink.h"
#include "procedures/search_control.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zelt {

inline const QString kMultiSalesmenTitle = QStringLiteral("Задача коммивояжеров");
inline constexpr int kMinSalesmen = 2;
inline constexpr int kMaxSalesmen = 10;
// Search calls between two pump places.
inline constexpr int kSalesmenCallsPerPump = 100;

// The refusal of networks with fewer than two points.
std::optional<QString> MultiSalesmenRefusal(const GrafWithPtr &g);
// The most salesmen the wizard offers for a network of n points.
int MaxSalesmen(int n);

struct SalesmanCycle {
    int start = 0;
    std::vector<int> cycle; // the start, the points visited, the start again
    double weight = 0.0;
};

struct MultiSalesmenResult {
    bool found = false;
    std::vector<SalesmanCycle> cycles; // the best split found
    double total = 0.0;
    quint64 improvements = 0;
    bool stopped = false;
};

// An improvement as it is found (the cycles so far best and their total).
using SalesmenObserver = std::function<void(const MultiSalesmenResult &best)>;

struct SalesmenSearchOptions {
    std::vector<int> starts; // one start point per salesman
    // Skip a branch when its total plus the lightest outgoing weight of each free point is not below
    // the best (only when no weight is negative), or when its total plus the lightest way to finish
    // every cycle is not (networks small enough for that table) or, past the table, a lower bound of
    // it (a spanning tree with penalties over the points left and, where some arc is lighter than the
    // arcs back, the lightest assignment of one arc out and one arc in to each point left). No
    // improvement is lost either way.
    bool prune = true;
};

MultiSalesmenResult CalcMultiSalesmen(const GrafWithPtr &g, const SalesmenSearchOptions &options,
                                      const SearchControl &control, const SalesmenObserver &onImprovement = {});

// The block of one improvement.
QStringList MultiSalesmenLines(const GrafWithPtr &g, const MultiSalesmenResult &best);

struct MultiSalesmenRunOptions {
    std::vector<int> starts;
    std::function<void()> pump; // replaces the run's pump (tests); empty: the run's own
    bool prune = true;
};

// The procedure: a stoppable result window; the start points red and the cycles' edges (up to 99)
// in the marks. The value: the search's result (found when some split was found); the messages: the
// run's warnings.
ProcedureAnswer<MultiSalesmenResult> SolveMultiSalesmenProblem(GrafWithPtr &g, TResultMarks &marks,
                                                               const QString &fileName, const ResultSinkFactory &sinks,
                                                               const MultiSalesmenRunOptions &options);

} // namespace zelt
