#pragma once
// The one way the window runs an algorithm: RunAlgorithm clears the marks, checks that the
// algorithm fits the graph kind (refusing with its message), runs it on the document, shows its
// report through the host and marks the found path. IsAlgorithmApplicable drives the menu enabling.
//
//   if (SelectStartFinish(start, finish))
//       RunAlgorithm(*doc, AlgorithmId::FindTraceDekctri, start, finish, pane, host);
//   action->setEnabled(IsAlgorithmApplicable(AlgorithmId::FindTraceDekctri, KindOf(*doc)));

#include "algorithms/search_result.h"

#include <QString>

#include <array>
#include <optional>

namespace tavmap {

class AlgorithmHost;
class TAllGraf;
class TextPane;

// The algorithms by their internal names (AlgorithmName gives the exact string).
enum class AlgorithmId {
    FindTraceDekctri,
    FindMaxTraceDekctri,
    IsThree,
    FindTraceFloid,
    FindTraceFordBellama,
    FindTraceWaveFront,
    FindTraceAlgTerry,
    FindElersCep,
    FindElersLoop,
    FindGameltosCep,
    FindGameltosLoop,
    FindMinBasic,
    FindColors,
    FindColorsAlternativ,
    MonolitIs,
    FindExcentrisetet,
    FindRadiusAndDiametr,
    FindStreamMax,
    FindStreamMaxSuper,
    IsPlanar,
    FindMaxClickBronKerbosch,
    IsGrafAloop,
    FindCriticalPath,
};
inline constexpr int kAlgorithmCount = 23;
// Every id in table order.
std::array<AlgorithmId, kAlgorithmCount> AllAlgorithms();

struct GraphKind {
    bool oriented = false;
    bool weighted = false;
};
GraphKind KindOf(const TAllGraf &doc);

QString AlgorithmName(AlgorithmId id);
// Exact, case-sensitive; nullopt for any other name.
std::optional<AlgorithmId> AlgorithmFromName(const QString &name);

// Whether the algorithm applies to a graph of this kind (enables its menu items).
bool IsAlgorithmApplicable(AlgorithmId id, GraphKind kind);
// By name for the current document; false for an unknown name.
bool IsAlgorithmApplicable(const QString &name, const TAllGraf &doc);

enum class DispatchOutcome {
    Ran,     // the algorithm ran (an unknown name: the marks were cleared and repainted)
    Stopped, // the user stopped it; nothing marked
    Refused, // not for this graph kind: its message shown, only the marks cleared
    Skipped, // empty graph or a negative vertex: marks cleared, nothing shown
    Busy,    // another algorithm is running; nothing touched
};

struct DispatchResult {
    DispatchOutcome outcome = DispatchOutcome::Skipped;
    SearchResult search; // count and distance of the algorithm
};

// Runs one algorithm on the document. start and finish are vertex numbers (0 when the algorithm
// needs none). Messages go through the document's message seam.
DispatchResult RunAlgorithm(TAllGraf &doc, AlgorithmId id, int start, int finish, TextPane &pane, AlgorithmHost &host);
// By internal name; an unknown name only clears the marks and repaints.
DispatchResult RunAlgorithm(TAllGraf &doc, const QString &name, int start, int finish, TextPane &pane,
                            AlgorithmHost &host);

// True while RunAlgorithm runs (a long search pumps events): the window then refuses graph edits,
// a second algorithm and closing.
bool IsAlgorithmRunning();

} // namespace tavmap
