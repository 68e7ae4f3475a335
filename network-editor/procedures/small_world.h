#pragma once
// Small-world properties of a connected undirected network: each point's degree, clustering
// coefficient C and mean path length L (over the edge weights), their averages and extremes; the
// points coloured by one chosen measure into centre, middle and periphery; optionally the measure
// stored as every point's weight.

#include "model/network.h"
#include "procedures/analysis_options.h"
#include "procedures/density_coloring.h"
#include "procedures/result_sink.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace zelt {

inline const QString kSmallWorldTitle = QStringLiteral("Структурные свойства Small-World графа");
struct SmallWorldValues {
    std::vector<int> degree;       // index = point number
    std::vector<double> clustering;
    std::vector<double> meanDistance;
    double averageClustering = 0.0;
    double averageDistance = 0.0;
};

// The refusal: not "undirNet", more than one component, fewer than 3 points (in this order).
std::optional<QString> SmallWorldRefusal(const GrafWithPtr &g);

SmallWorldValues CalcSmallWorldValues(const GrafWithPtr &g);

// The lines between the network header and the footer.
QStringList SmallWorldLines(const GrafWithPtr &g, const SmallWorldValues &values, int decimals);

// The procedure: unless hidden a short result window; the colours in the marks and, when asked, the
// measure as every point's weight (the network becomes modified). `ran` is false when the window
// could not be made.
ProcedureAnswer<bool> CalcSmallWorldProperties(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                          const ResultSinkFactory &sinks, const SmallWorldOptions &options);

} // namespace zelt
