#pragma once
// The clique and independent-set lists: a list-building search over all points (no blocks) that keeps
// every maximal candidate it meets; the candidates are then compressed (no set inside another),
// optionally sorted by size or weight, and those of the chosen size condition are listed.

#include "model/network.h"
#include "model/point_sets.h"
#include "procedures/analysis_options.h"
#include "procedures/search/clique_candidates.h"
#include "procedures/density_coloring.h"
#include "procedures/progress_gauge.h"
#include "procedures/result_sink.h"
#include "procedures/search_control.h"

#include <QStringList>

#include <vector>

namespace zelt {

inline const QString kTrivialGraphListText = QStringLiteral("Тривиальный граф. Процедура прервана! ");
inline const QString kCompressingCaption = QStringLiteral("Сжатие списка");
inline const QString kSortingCaption = QStringLiteral("Сортировка списка");

struct DensityListAnswer {
    int bestSize = 0;
    TPointSet bestSet;
    std::vector<CliqueCandidate> candidates; // compressed and sorted, in list order
    bool stopped = false;
};

// The search, the compression and the sort (mode Density or Undensity) without a window.
DensityListAnswer ComputeDensityLists(const GrafWithPtr &g, DensityMode mode, ListSortKey sortKey,
                                      const SearchControl &control, ProgressGauge *gauge = nullptr);

// The listing lines after the answer: the heading, the condition and the rows.
QStringList DensityListLines(DensityMode mode, const DensityListAnswer &answer, int n, const DensityListOptions &options);

// The procedure: a stoppable result window; the best set red (class 9) in the marks. Fewer than two
// points: the refusal, no window.
ProcedureAnswer<bool> FindDensityLists(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                  const ResultSinkFactory &sinks, DensityMode mode, const DensityListOptions &options,
                                  const DensityRunOptions &run = {});

} // namespace zelt
