/*
 * Builds the table that ties Property menu items to the procedures they start, and answers lookups
 * in it by item or by pick flag. A row carries texts, an optional refusal and a lambda that works
 * on the ProcedureCall handed to it, leaving its result in the marks, in redEdges or in the
 * answered flag. Small factories fill in the fields that similar rows share, and builtInCommands
 * gathers all rows on the first use of ProcedureCommands. Later changes go through
 * AddProcedureCommand or the returned reference, and the finders always scan the table as it
 * stands at that moment.
 */
#include "editor/procedure_commands.h"

#include "editor/analysis_dialogs.h"
#include "editor/excel_import_wizard.h"
#include "editor/network_window_seams.h"
#include "editor/program_settings.h"
#include "editor/progress_indicator.h"
#include "editor/result_window.h"
#include "editor/salesmen_wizard.h"
#include "editor/zelt_form.h"
#include "model/network_ops.h"
#include "procedures/automorphisms.h"
#include "procedures/density_coloring.h"
#include "procedures/density_lists.h"
#include "procedures/euler_info.h"
#include "procedures/hamilton_search.h"
#include "procedures/hierarchy_ranking.h"
#include "procedures/max_flow.h"
#include "procedures/multi_salesmen.h"
#include "procedures/quick_metrics.h"
#include "procedures/shortest_paths.h"
#include "procedures/small_world.h"
#include "procedures/spanning_tree.h"

#include <algorithm>
#include <memory>

namespace zelt {

namespace {

// A refusal of networks with at most one point.
std::function<std::optional<CommandRefusal>(const GrafWithPtr &)> trivialRefusal(MessageKind kind, const QString &text)
{
    // Kind and text are captured by value because the returned function is stored in the table and
    // outlives this call.
    return [kind, text](const GrafWithPtr &g) -> std::optional<CommandRefusal> {
        // An empty network and a single point are both refused; two points pass, even with no edge
        // between them.
        if (g.count() <= 1)
            return CommandRefusal{kind, text};
        // An empty optional means no objection, so the command may go on.
        return std::nullopt;
    };
}

// A refusal given by a procedure's own check, as a warning.
std::function<std::optional<CommandRefusal>(const GrafWithPtr &)>
warningRefusal(std::optional<QString> (*check)(const GrafWithPtr &))
{
    // Only the function pointer is captured, so the check runs afresh on the network as it is when
    // the command starts, not when the table is built.
    return [check](const GrafWithPtr &g) -> std::optional<CommandRefusal> {
        // The check speaks by returning a text: a present text becomes the warning, an absent one
        // lets the command through.
        if (const std::optional<QString> text = check(g))
            return CommandRefusal{MessageKind::Warning, *text};
        return std::nullopt;
    };
}

// Shows the messages of a procedure's answer.
template <typename Value>
void show(const ProcedureAnswer<Value> &answer)
{
    ShowMessages(answer.messages);
}

const QString kPickSourcePrompt = QStringLiteral("Отметьте вершину-источник ");

// The single-pick searches (flags 12, 14, 15): refused first, then the start point, then the run.
ProcedureCommand singlePickSearch(MenuItem item, int flag, std::optional<QString> (*refusal)(const GrafWithPtr &),
                                  const QString &title, std::function<void(ProcedureCall &)> call)
{
    // The fields follow the declaration order of ProcedureCommand. The status line is the title, a
    // colon and the prompt, while the confirmation text is the prompt alone; the text shown after
    // a source stays empty because no second pick follows.
    return {item, PickFlow::SinglePick, flag, warningRefusal(refusal), title + QStringLiteral(": ") + kPickSourcePrompt,
            kPickSourcePrompt, QString(), std::move(call), AnswerDrawing::EdgeListRedSourceRed, true, nullptr, true};
}

// A command that runs at once on the whole network.
ProcedureCommand atOnce(MenuItem item, const QString &prompt, std::function<void(ProcedureCall &)> call,
                        AnswerDrawing answer, bool repaintFirst,
                        std::function<std::optional<CommandRefusal>(const GrafWithPtr &)> refusal = nullptr)
{
    // The flag -1 marks a row that arms no pick, and FindProcedureCommandByFlag skips such rows.
    // There is no confirmation text and no step before arming, and busyTest starts as true, so a
    // row that may run while the network is busy has to clear it afterwards.
    return {item, PickFlow::RunsAtOnce, -1, std::move(refusal), prompt, QString(), QString(), std::move(call),
            answer, repaintFirst, nullptr, true};
}

// Both automorphism items run the same search and differ only in the order they ask for. They have
// no refusal, and since the answer is Nothing the result is seen in the result window and
// messages, not on the drawing.
ProcedureCommand automorphisms(MenuItem item, bool sorted)
{
    return atOnce(
        item, QString(),
        [sorted](ProcedureCall &c) {
            // The choice is written to the program settings before the search, so it remains there
            // as the last order used after the command ends; the call below reads it back from the
            // same place.
            Settings().sortAutomorphisms = sorted;
            show(FindAutomorphismGroup(c.g, c.fileName, ResultWindowFactory(),
                                       Settings().sortAutomorphisms ? AutomorphismOrder::Sorted
                                                                    : AutomorphismOrder::Unsorted));
        },
        AnswerDrawing::Nothing, false);
}

// The caller passes the drawing together with the mode because the two must agree: cut points come
// back as point colours, bridges as an edge list. Both modes share one refusal.
ProcedureCommand cutSearch(MenuItem item, CutMode mode, AnswerDrawing answer)
{
    return atOnce(
        item, QStringLiteral("    "),
        [mode](ProcedureCall &c) { show(FindCutPointsOrBridges(c.g, c.marks, c.fileName, ResultWindowFactory(), mode)); },
        answer, true, warningRefusal(TrivialNetworkRefusal));
}

// No refusal is given, so the row's refusal function is empty and FindEulerianPath is reached for
// any network, including an empty one.
ProcedureCommand eulerian(MenuItem item, EulerMode mode)
{
    return atOnce(
        item, QString(),
        [mode](ProcedureCall &c) { show(FindEulerianPath(c.g, c.marks, c.fileName, ResultWindowFactory(), mode)); },
        AnswerDrawing::PointColours, false);
}

// The refusal of the ranking commands: fewer than two points or no edge.
std::optional<CommandRefusal> trivialOrEdgelessRefusal(const GrafWithPtr &g)
{
    // Two points without an edge are refused here, although trivialRefusal would let them pass.
    // The point count is tested first, so edges are counted only when there are at least two
    // points.
    if (g.count() < 2 || CountEdges(g) == 0)
        return CommandRefusal{MessageKind::Warning, kTrivialNetworkText};
    return std::nullopt;
}

// Shows the messages of an answer whose value says whether the answer is drawn.
void showAndKeep(ProcedureCall &c, const ProcedureAnswer<bool> &answer)
{
    // Messages are shown whatever the value is, so a run that returns false still tells the user
    // why when it has something to say, and merely leaves the drawing without an answer.
    show(answer);
    c.answered = answer.value;
}

// A ranking command's run on the options its dialog gave; Cancel (no options) draws nothing.
template <typename Options>
void runAsked(ProcedureCall &c, const std::optional<Options> &options,
              ProcedureAnswer<bool> (*run)(GrafWithPtr &, TResultMarks &, const QString &, const ResultSinkFactory &,
                                           const Options &))
{
    // This settles the cancelled case, where nothing below runs. With options present, showAndKeep
    // overwrites the flag with the run's own result, so a run that returns false also ends with
    // nothing drawn.
    c.answered = options.has_value();
    if (options)
        showAndKeep(c, run(c.g, c.marks, c.fileName, ResultWindowFactory(), *options));
}

// Density, undensity and point cover: the search in a result window with the progress indicator;
// with Shift held, density and undensity list their sets of a size asked first. The Shift-held flag
// is cleared afterwards.
ProcedureCommand densityCommand(MenuItem item, DensityMode mode, AnswerDrawing answer)
{
    // The mode is captured in the lambda, while the Shift state is read from the call, so one row
    // serves both the plain search and the listing.
    return atOnce(
        item, QString(),
        [mode](ProcedureCall &c) {
            // Set before any branch, so the window's flag is cleared on each way out, including a
            // cancelled dialog and a plain search.
            c.clearShift = true;
            const DensityRunOptions run{ProgressIndicator(), {}};
            // Point cover ignores Shift and always takes the plain search below.
            if (c.shiftHeld && mode != DensityMode::PointCover) {
                const std::optional<DensityListOptions> options =
                    DensityListOptionsForm(TZeltForm::instance())->ask(c.g.count());
                // A cancelled dialog leaves this false, so nothing is drawn; otherwise the
                // listing's own value replaces it.
                c.answered = options.has_value();
                if (options)
                    showAndKeep(c, FindDensityLists(c.g, c.marks, c.fileName, ResultWindowFactory(), mode, *options, run));
                // Leaves even after a cancelled dialog, so that cancelling the listing does not
                // start the plain search instead.
                return;
            }
            showAndKeep(c, CalcDensityCoverColoring(c.g, c.marks, c.fileName, ResultWindowFactory(), mode, run));
        },
        answer, true);
}

ProcedureCommand quickColoring(MenuItem item, int variant)
{
    // The variant number goes to QuickColoring unchanged, and the points are coloured only when
    // its value is true.
    return atOnce(
        item, QString(),
        [variant](ProcedureCall &c) {
            showAndKeep(c, QuickColoring(c.g, c.marks, c.fileName, ResultWindowFactory(), variant));
        },
        AnswerDrawing::PointColours, true);
}

std::vector<ProcedureCommand> densityAndRankingCommands()
{
    using M = MenuItem;
    // Built apart from the list because one field has to differ from what atOnce sets, and it must
    // be changed before the row goes into the table.
    ProcedureCommand checkColoring = atOnce(
        M::CheckColoring, QString(),
        [](ProcedureCall &c) { ShowMessages({{MessageKind::Information, CheckPointColoring(c.g)}}); },
        AnswerDrawing::Nothing, false);
    checkColoring.busyTest = false; // it only reads
    std::vector<ProcedureCommand> rows{
        densityCommand(M::Density, DensityMode::Density, AnswerDrawing::MarkedSetRed),
        densityCommand(M::Undensity, DensityMode::Undensity, AnswerDrawing::MarkedSetRed),
        densityCommand(M::PointCover, DensityMode::PointCover, AnswerDrawing::MarkedPointsRed),
        atOnce(
            M::PointColoring, QString(),
            [](ProcedureCall &c) {
                // Point coloring is the fourth mode of the density search, but it has its own row
                // because it takes no notice of Shift and does not ask for it to be cleared.
                showAndKeep(c, CalcDensityCoverColoring(c.g, c.marks, c.fileName, ResultWindowFactory(),
                                                        DensityMode::Coloring, {ProgressIndicator(), {}}));
            },
            AnswerDrawing::PointColours, true),
        quickColoring(M::QuickColor1, 1),
        quickColoring(M::QuickColor2, 2),
        std::move(checkColoring),
        atOnce(
            M::Freeman, QString(),
            [](ProcedureCall &c) { runAsked(c, FreemanOptionsForm(TZeltForm::instance())->ask(), RankHierarchyBBS); },
            AnswerDrawing::AllPointColours, false, trivialOrEdgelessRefusal),
        atOnce(
            M::SmallWorld, QString(),
            [](ProcedureCall &c) {
                runAsked(c, SmallWorldOptionsForm(TZeltForm::instance())->ask(), CalcSmallWorldProperties);
            },
            AnswerDrawing::AllPointColours, false,
            [](const GrafWithPtr &g) -> std::optional<CommandRefusal> {
                // The shared check comes first, so SmallWorldRefusal is consulted only for a
                // network with at least two points and one edge.
                if (std::optional<CommandRefusal> trivial = trivialOrEdgelessRefusal(g))
                    return trivial;
                // Wraps the check and calls the wrapper at once, which turns its text into the
                // same kind of warning as elsewhere.
                return warningRefusal(SmallWorldRefusal)(g);
            }),
        atOnce(
            M::MultiSalesmen, QString(),
            [](ProcedureCall &c) {
                const std::optional<std::vector<int>> starts = AskSalesmenStarts(c.g, TZeltForm::instance());
                // Cleared before the test, so a cancelled question returns with nothing to draw.
                c.answered = false;
                if (!starts)
                    return;
                MultiSalesmenRunOptions options;
                options.starts = *starts;
                const ProcedureAnswer<MultiSalesmenResult> answer =
                    SolveMultiSalesmenProblem(c.g, c.marks, c.fileName, ResultWindowFactory(), options);
                show(answer);
                // The messages are shown either way, but the cycles are drawn only when a solution
                // was found.
                c.answered = answer.value.found;
            },
            AnswerDrawing::SalesmenCycles, false, warningRefusal(MultiSalesmenRefusal)),
    };
    return rows;
}

std::vector<ProcedureCommand> builtInCommands()
{
    using M = MenuItem;
    // The k shortest paths options chosen on arming, read when the sink is picked.
    const auto kPathsOptions = std::make_shared<KPathsOptions>();
    // The vector copies its rows from this list, closures included. The two k shortest paths
    // closures hold a shared pointer, so their copies still refer to one options object.
    std::vector<ProcedureCommand> commands{
        atOnce(
            M::MinSpanningTree, kMinSpanningTreeTitle,
            [](ProcedureCall &c) { show(FindMinSpanningTree(c.g, c.marks, c.fileName, ResultWindowFactory())); },
            AnswerDrawing::EdgeListRed, true, warningRefusal(MinSpanningTreeRefusal)),
        {M::ShortestPath, PickFlow::SourceAndSink, kPickShortestPath,
         trivialRefusal(MessageKind::Warning, QStringLiteral("Не существует кратчайшего пути! Тривиальная сеть.")),
         QStringLiteral("Кратчайший путь: Отметьте вершину-источник "),
         QStringLiteral("Отметьте две вершины (Источник и Сток).\r\nБудет найден кратчайший путь\r\nиз источника в сток"),
         QStringLiteral("Кратчайший путь: Источник = "),
         [](ProcedureCall &c) {
             show(FindShortestPaths(c.g, ShortestPathMode::SourceToSink, c.marks, c.fileName, ResultWindowFactory()));
         },
         AnswerDrawing::EdgeListRed, true, nullptr, true},
        {M::AllShortestPaths, PickFlow::Source, kPickAllShortestPaths,
         trivialRefusal(MessageKind::Warning, kTrivialNetworkText),
         QStringLiteral("Все кратчайшие пути из источника: Отметьте вершину-источник "), kPickSourcePrompt, QString(),
         [](ProcedureCall &c) {
             show(FindShortestPaths(c.g, ShortestPathMode::AllFromSource, c.marks, c.fileName, ResultWindowFactory()));
         },
         AnswerDrawing::SourceRedEdgeListRed, true, nullptr, true},
        {M::DistanceMatrix, PickFlow::RunsAtOnce, -1,
         [](const GrafWithPtr &g) -> std::optional<CommandRefusal> {
             // Five points without edges are refused just like a single point.
             if (g.count() < 2 || CountEdges(g) == 0)
                 return CommandRefusal{MessageKind::Warning, kTrivialNetworkText};
             return std::nullopt;
         },
         QString(), QString(), QString(),
         [](ProcedureCall &c) {
             // The file chooser is a replaceable function that may be unset. An unset chooser
             // gives an empty path, which is handled like a cancelled choice: no workbook is
             // written.
             const QString path = WindowSeams().chooseExcelFile ? WindowSeams().chooseExcelFile(TZeltForm::instance())
                                                                : QString();
             if (!path.isEmpty())
                 ExportDistanceWorkbook(c.g, path);
         },
         AnswerDrawing::Nothing, true, nullptr, true},
        {M::MaximalFlow, PickFlow::SourceAndSink, kPickMaximalFlow,
         trivialRefusal(MessageKind::Information, kTrivialNetworkText),
         QStringLiteral("Максимальный поток: Отметьте вершину-источник "),
         QStringLiteral("Отметьте две вершины, чтобы найти\r\nмакимальный поток из Источника в Сток"),
         QStringLiteral("Максимальный поток: Источник = "),
         [](ProcedureCall &c) { show(FindMaximalFlow(c.g, c.fileName, ResultWindowFactory())); },
         AnswerDrawing::SourceRedFlowColours, true, nullptr, true},
        // Critical Path checks, asks and repaints by itself; a cycle's edges come back without a run.
        atOnce(
            M::CriticalPath, QString(),
            [](ProcedureCall &c) {
                c.redEdges = RunCriticalPathCommand(c.g, c.marks, c.fileName, ResultWindowFactory(), c.repaint);
            },
            AnswerDrawing::EdgesRed, false),
        {M::KShortestPaths, PickFlow::SourceAndSink, kPickKShortestPaths, warningRefusal(KShortestPathsRefusal),
         QStringLiteral("k кратчайших путей: Отметьте вершину-источник "),
         QStringLiteral("Отметьте две вершины, чтобы определить k кратчайших путей\r\nиз источника в сток."),
         QStringLiteral("k кратчайших путей: Источник = "),
         [kPathsOptions](ProcedureCall &c) {
             // Reads the options stored by the step before arming, so that step must have
             // succeeded before the sink is picked.
             c.redEdges = RunKShortestPathsCommand(c.g, *kPathsOptions, c.fileName, ResultWindowFactory());
         },
         AnswerDrawing::EdgesRed, true,
         [kPathsOptions] {
             // Cancel returns false, which arms nothing and leaves the previously stored options
             // untouched; an accepted choice replaces them.
             const std::optional<KPathsOptions> chosen = AskKShortestPathsOptions();
             if (chosen)
                 *kPathsOptions = *chosen;
             return chosen.has_value();
         },
         true},
        {M::MaxCapacityPath, PickFlow::SourceAndSink, kPickMaxCapacityPath, warningRefusal(MaxCapacityPathRefusal),
         QStringLiteral("Путь максимальной пропускной способности : Отметьте вершину-источник "),
         QStringLiteral("Отметьте две вершины (Источник и Сток).\r\nБудет найден путь макс. пропускной "
                        "способности\r\nиз источника в сток"),
         QStringLiteral("Путь максимальной пропускной способности: Источник = "),
         [](ProcedureCall &c) { RunMaxCapacityPathCommand(c.g, c.marks, c.fileName, ResultWindowFactory()); },
         AnswerDrawing::EdgeListRed, true, nullptr, true},
        singlePickSearch(M::Salesman, kPickSalesman, HamiltonCycleRefusal, kSalesmanTitle,
                         [](ProcedureCall &c) {
                             show(SolveSalesmanProblem(c.g, c.marks, c.fileName, ResultWindowFactory()));
                         }),
        singlePickSearch(M::HamiltonianCycle, kPickHamiltonianCycle, HamiltonCycleRefusal, kHamiltonCycleTitle,
                         [](ProcedureCall &c) {
                             show(FindHamiltonianPath(c.g, c.marks, c.fileName, ResultWindowFactory(),
                                                      HamiltonMode::Cycle));
                         }),
        singlePickSearch(M::HamiltonianPath, kPickHamiltonianPath, HamiltonPathRefusal, kHamiltonPathTitle,
                         [](ProcedureCall &c) {
                             show(FindHamiltonianPath(c.g, c.marks, c.fileName, ResultWindowFactory(),
                                                      HamiltonMode::Path));
                         }),
        atOnce(
            M::QuickMetrics, QString(),
            [](ProcedureCall &c) { show(CalcQuickMetrics(c.g, c.marks, c.fileName, ResultWindowFactory())); },
            AnswerDrawing::PointColours, true),
        cutSearch(M::CutPoints, CutMode::CutPoints, AnswerDrawing::PointColours),
        cutSearch(M::Bridges, CutMode::Bridges, AnswerDrawing::EdgeListRed),
        automorphisms(M::SortAutomorphism, true),
        automorphisms(M::UnsortAutomorphism, false),
        eulerian(M::EulerianPath, EulerMode::Path),
        eulerian(M::EulerianCycle, EulerMode::Cycle),
        atOnce(
            M::GetInfo, QString(),
            [](ProcedureCall &c) { ShowMessages(ShowGraphInfo(c.g, c.fileName, ResultWindowFactory())); },
            AnswerDrawing::Nothing, false),
    };
    // The loop keeps the returned vector alive until it ends, so its rows can be moved out instead
    // of copied.
    for (ProcedureCommand &row : densityAndRankingCommands())
        commands.push_back(std::move(row));
    return commands;
}

// Every item that starts a procedure from the Property menu.
constexpr MenuItem kProcedureItems[] = {
    MenuItem::MinSpanningTree, MenuItem::ShortestPath, MenuItem::MaxCapacityPath, MenuItem::KShortestPaths,
    MenuItem::AllShortestPaths, MenuItem::DistanceMatrix, MenuItem::Salesman, MenuItem::MultiSalesmen,
    MenuItem::MaximalFlow, MenuItem::CriticalPath, MenuItem::QuickMetrics, MenuItem::Density,
    MenuItem::Undensity, MenuItem::PointCover, MenuItem::PointColoring, MenuItem::QuickColor1,
    MenuItem::QuickColor2, MenuItem::CheckColoring, MenuItem::EulerianPath, MenuItem::EulerianCycle,
    MenuItem::HamiltonianPath, MenuItem::HamiltonianCycle, MenuItem::CutPoints, MenuItem::Bridges,
    MenuItem::SortAutomorphism, MenuItem::UnsortAutomorphism, MenuItem::Freeman, MenuItem::SmallWorld,
    MenuItem::GetInfo,
};

} // namespace

// The reference is to the live table, so changes made through it are seen by the finders below.
std::vector<ProcedureCommand> &ProcedureCommands()
{
    // Built once, on the first call from whichever function needs it.
    static std::vector<ProcedureCommand> commands = builtInCommands();
    return commands;
}

// Keeps one row per item, which matters because the finders return the first match and would never
// reach a later duplicate.
void AddProcedureCommand(ProcedureCommand command)
{
    std::vector<ProcedureCommand> &commands = ProcedureCommands();
    const auto same = std::find_if(commands.begin(), commands.end(),
                                   [&](const ProcedureCommand &row) { return row.item == command.item; });
    // Replacing keeps the row's place but changes what earlier pointers to it see. Appending may
    // move the whole vector, so pointers obtained from the finders must not be held across this
    // call.
    if (same != commands.end())
        *same = std::move(command);
    else
        commands.push_back(std::move(command));
}

// The pointer leads into the table itself and is null for an item without a row; it stays valid
// only until the table grows or loses rows.
const ProcedureCommand *FindProcedureCommand(MenuItem item)
{
    for (const ProcedureCommand &row : ProcedureCommands())
        if (row.item == item)
            return &row;
    return nullptr;
}

const ProcedureCommand *FindProcedureCommandByFlag(int flag)
{
    // Without the sign test, a lookup of -1 would return the first command that runs at once, the
    // minimum spanning tree row of the built-in table.
    for (const ProcedureCommand &row : ProcedureCommands())
        if (row.flag >= 0 && row.flag == flag)
            return &row;
    return nullptr;
}

void DisableUnwiredProcedureItems(EnableState &state)
{
    // Entries are only ever switched off here, so an item already disabled for another reason
    // stays disabled. Each listed item has a built-in row, so one is disabled only after its row
    // has been taken out of the table. A new procedure item must be added to the list to be
    // covered.
    for (const MenuItem item : kProcedureItems)
        if (!FindProcedureCommand(item))
            state.enabled[size_t(Index(item))] = false;
}

} // namespace zelt
