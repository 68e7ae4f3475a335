#pragma once
// The automorphism group of a network: the permutations of the points that map every edge onto an
// edge. Points are split into classes of equal invariants (degrees, eccentricity, the degrees of their
// neighbours); only permutations inside classes are tried, class by class like the digits of an
// odometer (the last class turns fastest), each class in lexicographic (sorted) or plain-changes
// (unsorted) order. Each automorphism but the identity is listed, numbered from 2.
//
// Both orders give up a partial mapping as soon as an edge among the points placed so far is lost
// (points outside classes stay fixed): the sorted order backtracks over the class positions, the
// unsorted order turns a class on at once, the later classes left at identity. The listing is that of
// the full odometer, in the same order.

#include "model/network.h"
#include "procedures/big_natural.h"
#include "procedures/result_sink.h"
#include "procedures/search_control.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace zelt {

inline const QString kAutomorphismTitle = QStringLiteral("Группа автоморфизмов");
inline const QString kTrivialGroupLine = QStringLiteral("    Тривиальная группа автоморфизмов!");
inline const QString kAutomorphismStoppedLine = QStringLiteral("    Процедура прервана! ");
inline constexpr int kMappingEntriesPerLine = 15;
// Advance steps between two pumps.
inline constexpr int kAutomorphismStepsPerPump = 25;

enum class AutomorphismOrder { Unsorted = 0, Sorted = 1 };

// The classes of two or more points (the groups), each in increasing point order, in the order of
// their lowest points.
std::vector<std::vector<int>> CalcAutomorphismGroups(const GrafWithPtr &g);
// The number of mappings the classes allow, the product of the factorials of their sizes.
BigNatural CountClassMappings(const std::vector<std::vector<int>> &groups);

// An automorphism found: mapping[v] is the image of v (index 0 unused); `number` counts from 2.
// Answers how many result lines it wrote.
using MappingObserver = std::function<int(const std::vector<int> &mapping, quint64 number)>;

struct AutomorphismResult {
    quint64 lastNumber = 1; // the number of the last automorphism listed; 1 when none
    bool stopped = false;   // ended by Stop or by the line limit
};

AutomorphismResult CalcAutomorphisms(const GrafWithPtr &g, AutomorphismOrder order, const SearchControl &control,
                                     const MappingObserver &onFound = {});

// The listing lines of one automorphism of n points.
QStringList AutomorphismLines(const std::vector<int> &mapping, int n, quint64 number);

// The procedure: the listing in a stoppable result window; no marks. The answer carries the run's
// refusals and warnings.
ProcedureAnswer<AutomorphismResult> FindAutomorphismGroup(GrafWithPtr &g, const QString &fileName,
                                                          const ResultSinkFactory &sinks, AutomorphismOrder order,
                                                          quint64 lineLimit = kResultLineLimit);

} // namespace zelt
