#include "editor/procedure_commands.h"

#include "editor/excel_import_wizard.h"
#include "editor/network_window_seams.h"
#include "editor/result_window.h"
#include "editor/zelt_form.h"
#include "model/network_ops.h"
#include "procedures/max_flow.h"
#include "procedures/shortest_paths.h"
#include "procedures/spanning_tree.h"

#include <algorithm>

namespace zelt {

namespace {

// A refusal of networks with at most one point.
std::function<std::optional<CommandRefusal>(const GrafWithPtr &)> trivialRefusal(MessageKind kind, const QString &text)
{
    return [kind, text](const GrafWithPtr &g) -> std::optional<CommandRefusal> {
        if (g.count() <= 1)
            return CommandRefusal{kind, text};
        return std::nullopt;
    };
}

std::vector<ProcedureCommand> builtInCommands()
{
    using M = MenuItem;
    return {
        {M::MinSpanningTree, PickFlow::RunsAtOnce, -1,
         [](const GrafWithPtr &g) -> std::optional<CommandRefusal> {
             if (const std::optional<QString> text = MinSpanningTreeRefusal(g))
                 return CommandRefusal{MessageKind::Warning, *text};
             return std::nullopt;
         },
         kMinSpanningTreeTitle, QString(), QString(),
         [](GrafWithPtr &g, TResultMarks &marks, const QString &fileName) {
             ShowMessages(FindMinSpanningTree(g, marks, fileName, ResultWindowFactory()).messages);
         },
         AnswerDrawing::EdgeListRed},
        {M::ShortestPath, PickFlow::SourceAndSink, kPickShortestPath,
         trivialRefusal(MessageKind::Warning, QStringLiteral("Не существует кратчайшего пути! Тривиальная сеть.")),
         QStringLiteral("Кратчайший путь: Отметьте вершину-источник "),
         QStringLiteral("Отметьте две вершины (Источник и Сток).\r\nБудет найден кратчайший путь\r\nиз источника в сток"),
         QStringLiteral("Кратчайший путь: Источник = "),
         [](GrafWithPtr &g, TResultMarks &marks, const QString &fileName) {
             const ProcedureAnswer answer =
                 FindShortestPaths(g, ShortestPathMode::SourceToSink, marks, fileName, ResultWindowFactory());
             ShowMessages(answer.messages);
         },
         AnswerDrawing::EdgeListRed},
        {M::AllShortestPaths, PickFlow::Source, kPickAllShortestPaths,
         trivialRefusal(MessageKind::Warning, kTrivialNetworkText),
         QStringLiteral("Все кратчайшие пути из источника: Отметьте вершину-источник "),
         QStringLiteral("Отметьте вершину-источник "), QString(),
         [](GrafWithPtr &g, TResultMarks &marks, const QString &fileName) {
             const ProcedureAnswer answer =
                 FindShortestPaths(g, ShortestPathMode::AllFromSource, marks, fileName, ResultWindowFactory());
             ShowMessages(answer.messages);
         },
         AnswerDrawing::SourceRedEdgeListRed},
        {M::DistanceMatrix, PickFlow::RunsAtOnce, -1,
         [](const GrafWithPtr &g) -> std::optional<CommandRefusal> {
             if (g.count() < 2 || CountEdges(g) == 0)
                 return CommandRefusal{MessageKind::Warning, kTrivialNetworkText};
             return std::nullopt;
         },
         QString(), QString(), QString(),
         [](GrafWithPtr &g, TResultMarks &, const QString &) {
             const QString path = WindowSeams().chooseExcelFile ? WindowSeams().chooseExcelFile(TZeltForm::instance())
                                                                : QString();
             if (!path.isEmpty())
                 ExportDistanceWorkbook(g, path);
         },
         AnswerDrawing::Nothing},
        {M::MaximalFlow, PickFlow::SourceAndSink, kPickMaximalFlow,
         trivialRefusal(MessageKind::Information, kTrivialNetworkText),
         QStringLiteral("Максимальный поток: Отметьте вершину-источник "),
         QStringLiteral("Отметьте две вершины, чтобы найти\r\nмакимальный поток из Источника в Сток"),
         QStringLiteral("Максимальный поток: Источник = "),
         [](GrafWithPtr &g, TResultMarks &, const QString &fileName) {
             ShowMessages(FindMaximalFlow(g, fileName, ResultWindowFactory()).messages);
         },
         AnswerDrawing::SourceRedFlowColours},
    };
}

// Every item that starts a procedure from the Property menu or the hidden Layout menu.
constexpr MenuItem kProcedureItems[] = {
    MenuItem::MinSpanningTree, MenuItem::ShortestPath, MenuItem::MaxCapacityPath, MenuItem::KShortestPaths,
    MenuItem::AllShortestPaths, MenuItem::DistanceMatrix, MenuItem::Salesman, MenuItem::MultiSalesmen,
    MenuItem::MaximalFlow, MenuItem::CriticalPath, MenuItem::QuickMetrics, MenuItem::Density,
    MenuItem::Undensity, MenuItem::PointCover, MenuItem::PointColoring, MenuItem::QuickColor1,
    MenuItem::QuickColor2, MenuItem::CheckColoring, MenuItem::EulerianPath, MenuItem::EulerianCycle,
    MenuItem::HamiltonianPath, MenuItem::HamiltonianCycle, MenuItem::CutPoints, MenuItem::Bridges,
    MenuItem::SortAutomorphism, MenuItem::UnsortAutomorphism, MenuItem::Freeman, MenuItem::SmallWorld,
    MenuItem::GetInfo, MenuItem::Circular, MenuItem::ForceDirected,
};

} // namespace

std::vector<ProcedureCommand> &ProcedureCommands()
{
    static std::vector<ProcedureCommand> commands = builtInCommands();
    return commands;
}

void AddProcedureCommand(ProcedureCommand command)
{
    std::vector<ProcedureCommand> &commands = ProcedureCommands();
    const auto same = std::find_if(commands.begin(), commands.end(),
                                   [&](const ProcedureCommand &row) { return row.item == command.item; });
    if (same != commands.end())
        *same = std::move(command);
    else
        commands.push_back(std::move(command));
}

const ProcedureCommand *FindProcedureCommand(MenuItem item)
{
    for (const ProcedureCommand &row : ProcedureCommands())
        if (row.item == item)
            return &row;
    return nullptr;
}

const ProcedureCommand *FindProcedureCommandByFlag(int flag)
{
    for (const ProcedureCommand &row : ProcedureCommands())
        if (row.flag >= 0 && row.flag == flag)
            return &row;
    return nullptr;
}

void DisableUnwiredProcedureItems(EnableState &state)
{
    for (const MenuItem item : kProcedureItems)
        if (!FindProcedureCommand(item))
            state.enabled[size_t(Index(item))] = false;
}

} // namespace zelt
