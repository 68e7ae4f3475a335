/*
 * Runs one algorithm at a time on a document, driven by a constant table with one row per
 * algorithm. Both RunAlgorithm overloads turn their argument into a row, or null for an unknown
 * name, and hand it to Dispatch, which prepares the document, refuses an unsuitable graph kind,
 * calls the row's runner and finishes the display if the row asks for it. The applicability test
 * that refuses a run also answers the menu queries, so the two can't disagree. A single file-wide
 * flag turns away a call made while another is still in progress.
 */
#include "algorithms/dispatcher.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/cliques.h"
#include "algorithms/colouring.h"
#include "algorithms/connectivity.h"
#include "algorithms/euler_hamilton.h"
#include "algorithms/long_paths.h"
#include "algorithms/mark_path.h"
#include "algorithms/max_flow.h"
#include "algorithms/path_search.h"
#include "algorithms/shortest_paths.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"
#include "model/ui_services.h"

namespace tavmap {

namespace {

enum class Applies { Always, Weighted, NonOriented, WeightedOriented };

// Tail marks the path found, repaints and moves the caret once the runner returns; Stop leaves
// pane and picture as the runner left them.
enum class After { Tail, Stop };

// What a refusal clears first: nothing, the pane (connectivity), or the pane and the report page
// (radius and diameter).
enum class Before { Nothing, ClearPane, ClearPaneAndReport };

using Runner = SearchResult (*)(TAllGraf &, int start, int finish, TextPane &, AlgorithmHost &);

struct Entry {
    AlgorithmId id;
    // Both the text AlgorithmName returns and the one AlgorithmFromName matches, so changing it
    // changes which names callers can pass.
    const char *name;
    Applies applies;
    // Has to agree with applies: a row with a restriction but a null key would run on graphs it
    // does not fit, because Dispatch tests the key first.
    const char *refusalKey; // nullptr: never refused
    bool warnWhenWeighted;  // the searches that ignore weights say so first
    Runner run;
    After after;
    Before before = Before::Nothing;
};

// In AlgorithmId order.
constexpr std::array<Entry, kAlgorithmCount> MakeTable()
{
    using enum AlgorithmId;
    using enum Applies;
    using enum After;
    constexpr const char *weightedOnly = "Not_load_graph";
    constexpr const char *notOriented = "Not_ortgraf";
    constexpr const char *forWeightedOriented = "algoritm_not_for_load_orgraf";
    return {{
        {FindTraceDekctri, "FindTraceDekctri", Weighted, weightedOnly, false, FindPathDijkstra, Tail},
        {FindMaxTraceDekctri, "FindMaxTraceDekctri", Weighted, weightedOnly, false, RunLongestPath, Tail},
        {IsThree, "IsThree", NonOriented, notOriented, false, RunTreeTest, Tail},
        {FindTraceFloid, "FindTraceFloid", Weighted, weightedOnly, false, FindPathFloyd, Tail},
        {FindTraceFordBellama, "FindTraceFordBellama", Weighted, weightedOnly, false, FindPathFordBellman, Tail},
        {FindTraceWaveFront, "FindTraceWaveFront", Always, nullptr, true, FindPathWaveFront, Tail},
        {FindTraceAlgTerry, "FindTraceAlgTerry", Always, nullptr, true, FindPathTarry, Tail},
        {FindElersCep, "FindElersCep", Always, nullptr, false, RunEulerChain, Tail},
        {FindElersLoop, "FindElersLoop", Always, nullptr, false, RunEulerCycle, Tail},
        {FindGameltosCep, "FindGameltosCep", NonOriented, notOriented, false, RunHamiltonChain, Tail},
        {FindGameltosLoop, "FindGameltosLoop", NonOriented, notOriented, false, RunHamiltonCycle, Tail},
        {FindMinBasic, "FindMinBasic", NonOriented, notOriented, false, RunMinSpanningTree, Tail},
        {FindColors, "FindColors", NonOriented, notOriented, false, RunColours, Stop},
        {FindColorsAlternativ, "FindColorsAlternativ", NonOriented, notOriented, false, RunColoursByDegree, Stop},
        {MonolitIs, "MonolitIs", NonOriented, notOriented, false, RunConnectivity, Tail, Before::ClearPane},
        {FindExcentrisetet, "FindExcentrisetet", Always, nullptr, false, RunEccentricity, Stop},
        {FindRadiusAndDiametr, "FindRadiusAndDiametr", NonOriented, notOriented, false, RunRadiusAndDiameter, Stop,
         Before::ClearPaneAndReport},
        {FindStreamMax, "FindStreamMax", WeightedOriented, forWeightedOriented, false, RunMaxFlow, Stop},
        {FindStreamMaxSuper, "FindStreamMaxSuper", WeightedOriented, forWeightedOriented, false, RunMaxFlowMulti,
         Stop},
        {IsPlanar, "IsPlanar", NonOriented, notOriented, false, RunPlanarity, Stop},
        {FindMaxClickBronKerbosch, "FindMaxClickBronKerbosch", NonOriented, notOriented, false, RunMaxClique, Tail},
        {IsGrafAloop, "IsGrafAloop", Always, nullptr, false, RunAcyclicity, Tail},
        {FindCriticalPath, "FindCriticalPath", WeightedOriented, "algorint_only_for_load_orgraf", false,
         RunCriticalPath, Tail},
    }};
}
constexpr std::array<Entry, kAlgorithmCount> kTable = MakeTable();

// Lets EntryOf index the table by id. It also catches a forgotten row: with 22 rows the last entry
// is zero-filled, its id is 0, and 0 differs from index 22, so the build fails.
constexpr bool TableInIdOrder()
{
    for (int i = 0; i < kAlgorithmCount; ++i)
        if (int(kTable[i].id) != i)
            return false;
    return true;
}
static_assert(TableInIdOrder());

const Entry &EntryOf(AlgorithmId id)
{
    return kTable[size_t(id)];
}

// Shared by all documents, so a run on one makes a call for another return Busy. The call that
// matters is a nested one, made from events handled during a long search.
bool running = false;

// Holds the busy flag for one dispatch.
class BusyScope {
public:
    BusyScope() { running = true; }
    // Clears the flag on every way out of Dispatch, early returns and exceptions included. It does
    // not restore an earlier value, so a scope may be created only after running was found false.
    ~BusyScope() { running = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

// Steps 1 and 2 of every dispatch: fresh marks; an empty graph or a negative vertex ends it silently.
bool Prepare(TAllGraf &doc, const Entry *entry, int start, int finish, AlgorithmHost &host)
{
    host.ResizePicture();
    doc.ClearMarks();
    if (doc.VertexCount <= 0)
        return false;
    // The eccentricity reports a missing vertex itself.
    const bool ownVertexCheck = entry && entry->id == AlgorithmId::FindExcentrisetet;
    // With start = -1 the eccentricity still goes ahead, while any other algorithm, or an unknown
    // name, ends here. An empty graph has already ended them all.
    return ownVertexCheck || (start >= 0 && finish >= 0);
}

// With count 0 nothing is marked, but the repaint still shows that Prepare cleared the old marks.
void Tail(TAllGraf &doc, int count, TextPane &pane, AlgorithmHost &host)
{
    if (count > 0)
        MarkPath(doc, count);
    host.RepaintAfterRun();
    pane.setCaretPosition(1);
}

// The order matters: the busy test precedes anything that touches the document, and the marks are
// cleared before a refusal, so a refused run still loses the old ones. Until Prepare succeeds the
// outcome keeps its default, Skipped.
DispatchResult Dispatch(TAllGraf &doc, const Entry *entry, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    DispatchResult result;
    if (running) {
        result.outcome = DispatchOutcome::Busy;
        return result;
    }
    // Held until return, so the messages and the final repaint are covered as well as the runner.
    const BusyScope busy;
    if (!Prepare(doc, entry, start, finish, host))
        return result;
    result.outcome = DispatchOutcome::Ran;
    result.search.count = 0;
    if (!entry) {
        Tail(doc, 0, pane, host);
        return result;
    }
    // Comes before the applicability test, so the pane is emptied for these rows even when the run
    // is accepted.
    if (entry->before != Before::Nothing)
        pane.clear();
    if (entry->refusalKey && !IsAlgorithmApplicable(entry->id, KindOf(doc))) {
        if (entry->before == Before::ClearPaneAndReport) {
            doc.Report.Clear();
            host.ShowReport(doc);
        }
        doc.ShowError(QString::fromLatin1(entry->refusalKey));
        result.outcome = DispatchOutcome::Refused;
        return result;
    }
    // Only a notice: the search then runs and ignores the weights.
    if (entry->warnWhenWeighted && doc.Weighted)
        doc.Messages().ShowError(JoinMessage(doc.Text(QStringLiteral("Algor_not_for_load")),
                                             doc.Text(QStringLiteral("Find_trace_ignory_load"))));
    result.search = entry->run(doc, start, finish, pane, host);
    if (result.search.stopped)
        result.outcome = DispatchOutcome::Stopped;
    // A stopped search may carry a count, so 0 is passed in its place to keep a partial path from
    // being marked.
    if (entry->after == After::Tail)
        Tail(doc, result.search.stopped ? 0 : result.search.count, pane, host);
    return result;
}

} // namespace

std::array<AlgorithmId, kAlgorithmCount> AllAlgorithms()
{
    std::array<AlgorithmId, kAlgorithmCount> ids{};
    for (int i = 0; i < kAlgorithmCount; ++i)
        ids[i] = kTable[i].id;
    return ids;
}

GraphKind KindOf(const TAllGraf &doc)
{
    return {doc.Orient == kOriented, doc.Weighted != 0};
}

QString AlgorithmName(AlgorithmId id)
{
    return QString::fromLatin1(EntryOf(id).name);
}

std::optional<AlgorithmId> AlgorithmFromName(const QString &name)
{
    for (const Entry &e : kTable)
        if (name == QLatin1String(e.name))
            return e.id;
    return std::nullopt;
}

bool IsAlgorithmApplicable(AlgorithmId id, GraphKind kind)
{
    switch (EntryOf(id).applies) {
    case Applies::Always:
        return true;
    case Applies::Weighted:
        return kind.weighted;
    case Applies::NonOriented:
        return !kind.oriented;
    case Applies::WeightedOriented:
        return kind.weighted && kind.oriented;
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return false;
}

bool IsAlgorithmApplicable(const QString &name, const TAllGraf &doc)
{
    const auto id = AlgorithmFromName(name);
    // An unknown name gives an empty optional, and the short circuit keeps it from being
    // dereferenced.
    return id && IsAlgorithmApplicable(*id, KindOf(doc));
}

DispatchResult RunAlgorithm(TAllGraf &doc, AlgorithmId id, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    return Dispatch(doc, &EntryOf(id), start, finish, pane, host);
}

DispatchResult RunAlgorithm(TAllGraf &doc, const QString &name, int start, int finish, TextPane &pane,
                            AlgorithmHost &host)
{
    const auto id = AlgorithmFromName(name);
    return Dispatch(doc, id ? &EntryOf(*id) : nullptr, start, finish, pane, host);
}

bool IsAlgorithmRunning()
{
    return running;
}

} // namespace tavmap
