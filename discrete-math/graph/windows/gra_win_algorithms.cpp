// The "&Алгоритмы" commands of the graph window: the run host, the input and save questions and the
// window's options go to RunGraphCommand; the outcome's message, text and picture come back here.

#include "framework/windows/dialogs.h"
#include "framework/windows/text_win.h"
#include "graph/algorithms/algorithm_commands.h"
#include "graph/windows/gra_win.h"

namespace kest {

void TGraWin::registerAlgorithmCommands()
{
    for (int id : {CmdHamiltonCycle, CmdHamiltonPath, CmdOrient, CmdNearestNeighbour, CmdSortedEdges, CmdKruskal,
                   CmdPrim, CmdDijkstra, CmdRandomTours, CmdEuler, CmdColour, CmdBestTour, CmdImproveTour})
        RegisterCommand(id, [](TGraWin &w, int command) { w.CmAlgorithm(command); });
}

void TGraWin::CmAlgorithm(int id)
{
    std::unique_ptr<GraphRunHost> host = BeginRun();
    if (!host)
        return;   // another run is going on

    AlgorithmServices services;
    services.askText = [this](const TextQuestion &question) -> std::optional<QString> {
        QString text = question.defaultText;
        TInpDlg dialog(this, question.caption, question.prompt, &text, question.maxChars + 1);
        if (dialog.execute() != IdOk)
            return std::nullopt;
        return text;
    };
    services.mayChangeGraph = [this] { return QuerySaveChanges(); };
    services.repaint = [this] {
        RedrawWhole();
        plotClient()->repaint();
    };
    services.decimals = numberFormat.decimals;
    services.welshPowell = toggles.welshPowell;
    services.resultPen = colorItems[ColourResultEdges].index;

    const AlgorithmOutcome outcome = RunGraphCommand(id, graph, *host, services);
    host.reset();   // the caption comes back, the window is no longer busy

    if (isDestroyed())
        return;
    if (outcome.Failed())
        ShowError(outcome.code);
    if (!outcome.textWindow.isEmpty())
        AppendToTextWindow(outcome.textWindow);
    UpdateMenuChecks(false);
    refreshCommandStates();
    RedrawWhole();
}

void TGraWin::AppendToTextWindow(const QString &text)
{
    TPreTextWin *window = textWindow();
    if (!window)
        return;
    window->setText(window->text() + text);
    window->show();
    window->raise();
}

} // namespace kest
