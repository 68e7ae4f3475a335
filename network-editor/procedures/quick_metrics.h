#pragma once
// Short procedures over the structure of a network: the quick metrics (components, radius and
// diameter with centre and periphery, regularity, the degree table and the sorted degree counts), and
// the cut points or bridges found by one depth-first low-link search.

#include "model/network.h"
#include "model/network_ops.h"
#include "model/reachability.h"
#include "procedures/procedure_run.h"
#include "procedures/result_sink.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace zelt {

inline const QString kQuickMetricsTitle = QStringLiteral("Метрические характеристики графа");
inline const QString kCutPointsTitle = QStringLiteral("Точки сочленения");
inline const QString kBridgesTitle = QStringLiteral("Мосты");
// Points of one block of the degree table; entries of one line of the sorted degree counts.
inline constexpr int kDegreeTableBlock = 10;
inline constexpr int kDegreeCountsPerLine = 10;
inline constexpr int kCutPointsPerLine = 20;
inline constexpr int kBridgesPerLine = 8;
// Basic colours 9 (red) and 10 (lime) and their class numbers in the marks.
inline constexpr int kRedClass = 9;
inline constexpr int kLimeClass = 10;

struct QuickMetrics {
    int components = 0;
    bool hasRadius = false; // one component of "undirNet"
    RadiusDiameter radiusDiameter;
    Degrees degrees;
};

QuickMetrics CalcQuickMetricsData(const GrafWithPtr &g);
// The lines between the network header and the footer.
QStringList QuickMetricsLines(const GrafWithPtr &g, const QuickMetrics &metrics);
// The centre points lime and the periphery red (a point of both is lime); nothing without a radius.
void MarkCentreAndPeriphery(const GrafWithPtr &g, const QuickMetrics &metrics, TResultMarks &marks);
// The procedure: lines in a result window, centre and periphery in the marks; the answer carries the
// run's refusals and warnings.
ProcedureAnswer<QuickMetrics> CalcQuickMetrics(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                               const ResultSinkFactory &sinks);

enum class CutMode { CutPoints = 0, Bridges = 1 };

// The answer in output order: cut points last found first; bridges as (later-visited end,
// earlier-visited end), last found first.
struct CutSearchResult {
    std::vector<int> cutPoints;
    std::vector<std::pair<int, int>> bridges;
    int found() const { return static_cast<int>(cutPoints.size() + bridges.size()); }
};

// The refusal of the cut points and bridges commands: at most one point or no edge.
std::optional<QString> TrivialNetworkRefusal(const GrafWithPtr &g);

CutSearchResult CalcCutPointsOrBridges(const GrafWithPtr &g, CutMode mode);
QStringList CutPointsOrBridgesLines(CutMode mode, const CutSearchResult &result);
// The procedure: lines in a result window; cut points red in the marks, bridges in its edge list.
ProcedureAnswer<CutSearchResult> FindCutPointsOrBridges(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                                        const ResultSinkFactory &sinks, CutMode mode);

} // namespace zelt
