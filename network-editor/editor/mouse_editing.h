#pragma once
// The pick commands of the network window: the flag of each command, the prompts of their starters,
// where a dragged point label snaps to, and the hook through which clicks of the procedure picks
// reach the procedure commands.

#include "editor/gdi_adapter.h"
#include "model/network.h"

#include <QPainter>
#include <QString>
#include <QWidget>

#include <functional>

namespace zelt {

class TMDIChild;

// Indices of the window's pick-command flags. Flags 8, 18, 19 and 20 are never set; the paste flag
// does not count as an active command.
enum PickFlag : int {
    kPickAddPoint = 0,
    kPickAddEdge = 1,
    kPickDeletePoint = 2,
    kPickDeleteEdge = 3,
    kPickDeleteComponent = 4,
    kPickMovePoint = 5,
    kPickMoveComponent = 6,
    kPickSelectComponent = 7,
    kPickMerge = 9,
    kPickMaximalFlow = 10,
    kPickShortestPath = 11,
    kPickSalesman = 12,
    kPickAllShortestPaths = 13,
    kPickHamiltonianCycle = 14,
    kPickHamiltonianPath = 15,
    kPickKShortestPaths = 16,
    kPickMaxCapacityPath = 17,
    kPickPaste = 21,
};

inline bool IsProcedurePick(int flag) { return flag >= kPickMaximalFlow && flag <= kPickMaxCapacityPath; }

inline const QString kTrivialNetworkText = QStringLiteral("Тривиальная сеть.");
inline const QString kBandPrompt = QStringLiteral("Выделите указателем мыши область окна, содержащую вершины");
inline const QString kPastePrompt = QStringLiteral("Выберите положение сети из буфера обмена");
inline const QString kMovePointPrompt = QStringLiteral("Перемещение вершины: Отметьте вершину ");
inline const QString kMoveComponentPrompt = QStringLiteral("Перемещение компоненты: Отметьте вершину ");
inline const QString kAddEdgeFirstPrompt = QStringLiteral("Добавление ребра: Отметьте первую вершину ребра");
inline const QString kDeleteEdgeFirstPrompt = QStringLiteral("Удаление ребра: Отметьте первую вершину ребра");
inline const QString kMergeFirstPrompt =
    QStringLiteral("Объединение двух вершин: Отметьте первую вершину (будет объединена со второй).");

// Runs a drawing routine on the image of a paint box (anything with image() and update()) in the
// drawing font, then shows the result.
template <typename Box, typename Routine> void PaintOnImage(Box *box, const QFont &font, Routine &&routine)
{
    {
        QPainter painter(&box->image());
        TCanvas canvas(painter);
        canvas.Font.font = font;
        canvas.Font.color = kBlack;
        routine(canvas);
    }
    box->update();
}

// The label position code 0-7 (0 north, then counter-clockwise by 45 degrees) whose anchor around
// (pointX, pointY) at distance `radius` lies nearest to (x, y); ties keep the lower code.
int FindNearestLabelPosition(int pointX, int pointY, int radius, int x, int y);

// A click while a procedure pick (flags 10-17) is armed: the window, the flag and the point at the
// click (0 for none). The procedure commands install it; without one such clicks do nothing.
using ProcedurePickHandler = std::function<void(TMDIChild &window, int flag, int point)>;
// Installs the handler; returns the previous one.
ProcedurePickHandler SetProcedurePickHandler(ProcedurePickHandler handler);
const ProcedurePickHandler &CurrentProcedurePickHandler();

} // namespace zelt
