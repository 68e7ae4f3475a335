#pragma once
// TShowSimulForm ("Simulation Process"): a child window of the frame that plays a copy of a Petri net
// by itself, in batches of random firings on a timer or by a button, and shows the tokens of the
// places and the firings of the transitions as horizontal bar charts. The chosen chart can be saved
// as a picture or printed. The network window it came from is never changed.

#include "editor/frame_child.h"
#include "model/petri_simulation.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <random>

class QAbstractButton;
class QBarSet;
class QChart;
class QChartView;
class QCheckBox;
class QMenu;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace zelt {

inline const QString kSimulationCaption = QStringLiteral("Simulation Process");
inline const QString kTokensChartTitle = QStringLiteral("Tokens: Initial  values - Blue, Final values - Red");
inline const QString kFiringChartTitle = QStringLiteral("Transition's  Execution (number of firings)");
inline const QString kChartFilter =
    QStringLiteral("Bit Map File (BMP) (*.bmp);;Windows MetaFile (WMF) (*.wmf);;Enhanced WMF (EMF) (*.emf)");

// Category labels for the bars: a name met again gets " (n)" (its n-th occurrence), since a
// category axis keeps one label of each text.
QStringList UniqueBarNames(const QStringList &names);

class TShowSimulForm : public QWidget, public FrameChild {
    Q_OBJECT
public:
    // The window plays a copy of `net`; its caption ends with `netCaption`.
    TShowSimulForm(const GrafWithPtr &net, const QString &netCaption, QWidget *parent = nullptr);
    ~TShowSimulForm() override;

    // FrameChild
    ChildKind kind() const override { return ChildKind::Simulation; }
    std::vector<ChildMenu> menus() const override;
    bool Open(const QString &) override { return true; }
    void FormActivate() override;

    // The save dialog: the chosen path (empty for Cancel) and the index of the chosen filter.
    using SaveChooser = std::function<QString(QWidget *parent, int &filterIndex)>;
    static SaveChooser &saveChooser();
    // The random draws; tests script them.
    void setDraw(DrawInteger draw) { draw_ = std::move(draw); }

    // Buttons and events.
    void StepExecuteClick();
    void FastForwardClick();
    void PauseClick();
    void StopClick();
    void RestoreTokensClick();
    void TimerTick();
    // Reads delay and step; a text that is no number puts the focus there and answers false.
    bool ReadRunSettings();
    // One batch of firings, then the bars.
    void RunSteps();
    void UpdateChart();
    // Save As and Print of the chart chosen by "Tokens" / "Transitions".
    bool SaveChartAs();
    bool SaveChart(const QString &fileName);
    void PrintChart();
    void PrintSetupClick();

    const PetriSimulation &simulation() const { return *simulation_; }
    bool running() const { return running_; }
    bool inBatch() const { return inBatch_; }
    QTimer *timer() const { return PetriSimulTimer; }
    QSpinBox *delayEdit() const { return EditIterNumber; }
    QSpinBox *stepEdit() const { return EditStepNumber; }
    QPushButton *stepButton() const { return SBtnStepExecute; }
    QPushButton *fastForwardButton() const { return SBtnFastForward; }
    QPushButton *pauseButton() const { return SBtnPause; }
    QPushButton *stopButton() const { return SBtnStop; }
    QPushButton *restoreButton() const { return SBtnRestoreTokens; }
    QPushButton *closeButton() const { return BtnClose; }
    QCheckBox *threeDBox() const { return CBox3D; }
    QCheckBox *gradientBox() const { return CBoxGradient; }
    QRadioButton *tokensChoice() const { return RBtnTokens; }
    QRadioButton *transitionsChoice() const { return RBtnTransitions; }
    QChart *tokensChart() const { return ChartTokens; }
    QChart *firingChart() const { return ChartFiring; }
    QChartView *chosenChartView() const;
    QBarSet *initialTokensBars() const { return SeriesInitTokens; }
    QBarSet *finalTokensBars() const { return SeriesFinalTokens; }
    QBarSet *firingBars() const { return SeriesFiring; }
    QPrinter &printer();

    QSize sizeHint() const override { return {760, 520}; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void createMenus();
    void InitChart();
    void setSettingsEnabled(bool enabled);
    void apply3D(bool on);
    void applyGradient(bool on);
    // Closes the window (its frame sub-window when it has one).
    void closeWindow();

    std::unique_ptr<PetriSimulation> simulation_;
    std::mt19937 rng_;
    DrawInteger draw_;
    bool running_ = false;
    bool inBatch_ = false;
    bool stopInBatch_ = false;
    bool closeRequested_ = false;
    std::unique_ptr<QPrinter> printer_;

    QSpinBox *EditIterNumber = nullptr;
    QSpinBox *EditStepNumber = nullptr;
    QPushButton *SBtnStepExecute = nullptr;
    QPushButton *SBtnFastForward = nullptr;
    QPushButton *SBtnPause = nullptr;
    QPushButton *SBtnStop = nullptr;
    QPushButton *SBtnRestoreTokens = nullptr;
    QPushButton *BtnClose = nullptr;
    QCheckBox *CBox3D = nullptr;
    QCheckBox *CBoxGradient = nullptr;
    QRadioButton *RBtnTokens = nullptr;
    QRadioButton *RBtnTransitions = nullptr;
    QTimer *PetriSimulTimer = nullptr;
    QChart *ChartTokens = nullptr;
    QChart *ChartFiring = nullptr;
    QChartView *tokensView_ = nullptr;
    QChartView *firingView_ = nullptr;
    QBarSet *SeriesInitTokens = nullptr;
    QBarSet *SeriesFinalTokens = nullptr;
    QBarSet *SeriesFiring = nullptr;
    QMenu *fileMenu_ = nullptr;
};

} // namespace zelt
