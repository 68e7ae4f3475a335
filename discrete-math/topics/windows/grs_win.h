#pragma once
// The scheduling window: a graph window of at most 52 tasks (a task's duration is its vertex value,
// an arc orders two tasks) with the Gantt chart of the applied priority list across its bottom, the
// menu "GRSMENU", the list dialog "SCHED" (a tool window that stays while the window lives) and the
// ".grs" file.

#include "graph/windows/gra_win.h"
#include "topics/scheduling/gantt_chart.h"
#include "topics/scheduling/scheduling_model.h"

class QComboBox;

namespace kest {

class TGrSWin;

namespace GrsCmd {
inline constexpr int PasteTasks = 751;
} // namespace GrsCmd

namespace GrsDlgId {
inline constexpr int Processors = 296;
inline constexpr int List = 211;
inline constexpr int RespectDigraph = 271;
inline constexpr int CriticalPath = 843;
inline constexpr int DecreasingTime = 844;
inline constexpr int Apply = 91;
inline constexpr int Help = 335;
} // namespace GrsDlgId

class TGrSDlg : public TDlg {
    Q_OBJECT
public:
    explicit TGrSDlg(TGrSWin &window);
    // Processors 2..20 with the window's selected, the priority text, precedence on.
    void Fill();
    void CmApply();
    void CmCriticalPathList();
    void CmDecreasingTimeList();
    // Enter and Esc do not close the list dialog.
    void accept() override {}
    void reject() override {}
    QComboBox *processors() const { return processors_; }

private:
    TGrSWin &window_;
    QComboBox *processors_;
};

class TGrSWin : public TGraWin {
    Q_OBJECT
public:
    explicit TGrSWin(const QString &caption);
    ~TGrSWin() override;

    TaskSchedule schedule;

    const PlotMenuResource &WindowMenu() const override;
    bool IsSchedulingWindow() const override { return true; }
    void SetupWindow() override;
    void Destroy() override;
    int LoadGraDocument() override;
    void ClearDocument() override;
    // Exit hides the list dialog with the window.
    bool CmExit() override;
    void PaintBackgroundLayer(QPainter &painter) override;
    // Every exported, copied or metafile picture: the chart over the edges, under the vertices.
    void DrawOverEdges(QPainter &painter) override;

    // Command 751: the numeric task graph of the clipboard.
    void CmPasteTasks();
    // The chart as it would be drawn on the window now.
    GanttChart Chart();

    TGrSDlg *listDialog() const { return dialog_; }

private:
    void drawGantt(QPainter &painter);
    TGrSDlg *dialog_ = nullptr;
};

const PlotMenuResource &SchedulingMenu();

} // namespace kest
