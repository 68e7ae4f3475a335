#pragma once
// TGanttForm: the Gantt chart of a critical-path run in a child window of the frame. It owns a copy
// of the chart's data; a click on a bar shows the job's name, length, reserve and whether it is
// critical; the pop-up menu switches the start-date marks; File saves the chart as a bitmap or a
// metafile, prints it on the shared printer and forwards New, Open, Options and Exit to the frame.

#include "editor/frame_child.h"
#include "editor/gantt_chart.h"

#include <QWidget>

#include <optional>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QPushButton;

namespace zelt {

inline const QString kGanttCaption = QStringLiteral("Gantt Chart");
inline const QString kSaveChartTitle = QStringLiteral("Save Chart As...");

// The chart area: draws the data and reports clicks and the pop-up request to its window.
class GanttChartView : public QWidget {
    Q_OBJECT
public:
    GanttChartView(const GanttData &data, QWidget *parent);
    bool marksOn() const { return marksOn_; }
    void setMarksOn(bool on);
    // The bar under a point of the view, if any.
    std::optional<int> barAt(QPoint point);

signals:
    void barClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    const GanttData &data_;
    bool marksOn_ = true;
};

class TGanttForm : public QWidget, public FrameChild {
    Q_OBJECT
public:
    explicit TGanttForm(GanttData data, QWidget *parent = nullptr);

    // FrameChild
    ChildKind kind() const override { return ChildKind::Gantt; }
    std::vector<ChildMenu> menus() const override;
    bool Open(const QString &) override { return true; }
    void FormActivate() override;

    const GanttData &data() const { return data_; }
    GanttChartView *chart() const { return GanttChart; }

    // A click on bar `index` of the series: its details in the top panel.
    void GanttChartClickSeries(int index);
    // The pop-up's "Show &Start time": marks on or off, the item checked accordingly.
    void ShowStartTimeClick();
    // Save As: the save dialog (through the dialog runner), then the chart by the name's extension.
    // True when a file was written.
    bool SaveChartAs();
    // Print: the print dialog on the shared printer, then the chart on one page; Print Setup.
    bool PrintChart();
    void PrintSetupChart();

    QSize sizeHint() const override { return {670, 390}; }

    QLabel *LblUnitName = nullptr;
    QLabel *LblStartDate = nullptr;
    QLabel *JobNameLbl = nullptr;
    QLabel *JobLengthLbl = nullptr;
    QLabel *ReserveVLbl = nullptr;
    QLabel *CrFlagLbl = nullptr;
    QPushButton *BtnClose = nullptr;
    QMenu *PMenuChart = nullptr;
    QAction *ShowStartTime = nullptr;
    QAction *ShowJobsName = nullptr;
    QMenu *FileMenu = nullptr;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createMenus();

    GanttData data_;
    GanttChartView *GanttChart = nullptr;
};

// The save dialog of the chart: the three picture types, an empty name box, and the name's extension
// rewritten (RenameForChartType) when the type changes.
void SetUpChartSaveDialog(QFileDialog &dialog);
// The chosen type of a finished save dialog (its filter), BMP when none matches.
ChartFileType ChosenChartType(const QFileDialog &dialog);

// Makes the chart window for a run and shows it in the frame; the cannot-create warning and nullptr
// when no window can be made.
TGanttForm *OpenGanttWindow(const GanttData &data);

} // namespace zelt
