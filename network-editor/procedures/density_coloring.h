#pragma once
// Density, undensity, point cover and point colouring: one exhaustive search over the blocks (the
// two-connected pieces) of a working graph (the network for density and colouring, its complement
// for undensity and cover), with a list-based clique search per block and, for the colouring, a
// depth-first colour search per block whose colourings are matched at the cut points. Also the
// quick (greedy) colourings and the check of the colours the user gave the points.
//
// Adjacency is one-way in a directed network for the clique modes; the colourings take two points of
// a directed network as adjacent when an arc runs either way.

#include "model/network.h"
#include "model/point_sets.h"
#include "procedures/procedure_run.h"
#include "procedures/progress_gauge.h"
#include "procedures/result_sink.h"
#include "procedures/search_control.h"

#include <QStringList>

#include <array>
#include <optional>

namespace zelt {

enum class DensityMode { Density = 1, Undensity = 2, PointCover = 3, Coloring = 4 };

inline const QString kTrivialGraphText = QStringLiteral("Тривиальный граф.\r\nПроцедура прервана! ");
inline const QString kTooManyColoursText =
    QStringLiteral("Слишком много цветов (число цветов > 15)!\r\nНе могу показать раскраску!");
inline const QString kProcedureStoppedLine = QStringLiteral("    Процедура прервана! ");
// The most colour classes the drawing can show.
inline constexpr int kMaxShownColours = 15;
// Points of one block of the colour table.
inline constexpr int kColourTableBlock = 10;
// The red of a marked set and its class.
inline constexpr Colour kMarkedSetColour = 0x0000FF;
inline constexpr quint16 kMarkedSetClass = 9;

using PointColourNumbers = std::array<quint16, kPointSlots>;

// The answer of the exhaustive search.
struct DensityAnswer {
    int value = 0;  // best size (cover: N minus the independent set) or number of colours
    TPointSet set;  // clique or independent set (cover: the independent set); colouring: the last clique
    PointColourNumbers colours{}; // colouring: each point's colour number (0 = none)
    bool stopped = false;
    // Colouring: the block searched last held every point and a complete colouring of it was found.
    bool wholeColouringFound = false;
};

// The refusal of networks with fewer than two points.
std::optional<QString> TrivialGraphRefusal(const GrafWithPtr &g);

// How often the colour search passed over a state below which nothing changes, by the reason, and
// how often the clique search started a candidate of one point for a point that met none.
struct ColourCutCounts {
    quint64 everyBestColourHeld = 0; // every colour of the best colouring is in use
    quint64 freePointBlocked = 0;    // an uncoloured point sees every colour it could take
    quint64 noBetterColouring = 0;   // no colour missing, and the rest takes no fewer colours
    quint64 noBetterAfterBetter = 0; // the same, checked again in a loop after a better colouring
    quint64 memoRecalls = 0;         // the state was met before
    // A point met no candidate and started one of its own; where the best is worked out without the
    // list, a point that may have.
    quint64 lonePointStarts = 0;
};

// The search without a window. `gauge` (may be null) shows the progress; the search pumps through
// `control` at every tenth candidate step and every colour-search call, at most every 20 ms.
// `counts` (may be null) counts the colour search's passes and the clique search's lone starts.
DensityAnswer ComputeDensityCoverColoring(const GrafWithPtr &g, DensityMode mode, const SearchControl &control,
                                          ProgressGauge *gauge = nullptr, ColourCutCounts *counts = nullptr);

// The colour table: per ten points a row of numbers, a row of colours and a line of two blanks.
QStringList ColourTableLines(const PointColourNumbers &colours, int n);

struct DensityRunOptions {
    ProgressGauge *gauge = nullptr;
    // Replaces the run's pump (tests press Stop from it); empty: the run's own.
    std::function<void()> pump;
};

// A refused run's answer: false and the one warning.
inline ProcedureAnswer<bool> RefusedAnswer(const QString &warning) { return {false, {{MessageKind::Warning, warning}}}; }

// The procedure: a stoppable result window; the set red (class 9) or the colouring (palette colours)
// in the marks. Fewer than two points: the refusal, no window. The value: a result window was written;
// the messages: refusals and warnings (too many colours...) for the window to show.
ProcedureAnswer<bool> CalcDensityCoverColoring(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                                          const ResultSinkFactory &sinks, DensityMode mode,
                                          const DensityRunOptions &options = {});

// Greedy colourings: variant 1 once in point order, variant 2 in repeated passes.
PointColourNumbers CalcQuickColours(const GrafWithPtr &g, int variant);
// The number of passes of variant 2 (a negative root argument counts as 0).
int QuickColoringPasses(int edges, int points);
// The procedure: a short result window, the colours (palette colour and class) in the marks.
ProcedureAnswer<bool> QuickColoring(GrafWithPtr &g, TResultMarks &marks, const QString &fileName,
                               const ResultSinkFactory &sinks, int variant);

// The palette colour of a colour number 1..15 (class k is entry k - 1).
Colour ColourClassColour(int colourNumber);

// Judges the points' stored colours; the text for an information box. Reads only.
QString CheckPointColoring(const GrafWithPtr &g);

} // namespace zelt
