#pragma once
// Hierarchy ranking by Batchelder-Bershad-Simpson scaling: an edge u->v of weight w counts as w wins
// of u over v; the scale values are iterated until no point moves by more than the accuracy, then
// listed, stored as the points' weights and coloured by top, middle and bottom of their range.

#include "model/network.h"
#include "procedures/analysis_options.h"
#include "procedures/density_coloring.h"
#include "procedures/result_sink.h"

#include <QStringList>

#include <vector>

namespace zelt {

inline const QString kHierarchyTitle = QStringLiteral("Метод построения иерархии Batchelder-Bershad-Simpson (BBC)");

// The accuracy of a level 1..5 (any other level counts as 2) and its text.
double HierarchyAccuracy(int level);
QString HierarchyAccuracyText(int level);

struct RankEntry {
    int point = 0;
    double value = 0.0;
};

struct HierarchyRanks {
    std::vector<RankEntry> initial; // largest first, ties in point order
    std::vector<RankEntry> final;
    std::vector<double> values;     // index = point number: the final (stored) values
    int iterations = 0;             // unsettled steps, at most the limit + 1
    bool exceeded = false;          // the limit was passed: values centred on 0
};

HierarchyRanks CalcHierarchyRanks(const GrafWithPtr &g, int iterationLimit, int accuracyLevel);

// The lines between the network header and the footer.
QStringList HierarchyLines(const GrafWithPtr &g, const HierarchyRanks &ranks, int accuracyLevel);

// The procedure: stores the final values as weights (the network becomes modified), a short result
// window, the band colours in the marks. The warning: the iteration limit was passed, or no window.
ProcedureAnswer<bool> RankHierarchyBBS(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                  const ResultSinkFactory &sinks, const HierarchyOptions &options);

} // namespace zelt
