/*
 * Simulates a Petri net in a child window and shows token counts and transition firings as
 * horizontal bar charts. One step runs a single batch of firings; fast forward repeats batches
 * from a timer until nothing can fire or the user stops it. Both go through RunSteps, which pumps
 * messages while it works, so button clicks and close requests can arrive in the middle of a
 * batch. The flags running_, inBatch_, stopInBatch_ and closeRequested_ settle what such an event
 * may do at once and what waits for the batch to end. The chosen chart can also be saved as a
 * picture or printed.
 */
#include "editor/petri_simulation_window.h"

#include "editor/messages.h"
#include "editor/metafile_device.h"
#include "editor/metafile_writer.h"
#include "editor/network_window.h"
#include "editor/network_window_seams.h"
#include "editor/program_settings.h"
#include "editor/zelt_form.h"
#include "model/binary_network_file.h"
#include "model/edit_commands.h"
#include "model/network_ops.h"
#include "model/procedure_guard.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <array>

namespace zelt {

namespace {

const QColor kInitialTokensColour(0, 128, 255);
const QColor kFinalColour(255, 0, 0);
const QString kUnknownExtensionText = QStringLiteral("Неизвестное расширение файла\r\nFile extension: ");

// The save dialog's filters with the suffix each gives a bare name.
constexpr std::array<const char *, 3> kChartSuffixes{"bmp", "wmf", "emf"};

// Builds a chart around the caller's bar sets; the series takes ownership of the sets, and they
// are later refilled through the pointers the form keeps.
QChart *makeChart(const QString &title, const QString &valueTitle, const QString &categoryTitle,
                  const std::vector<QBarSet *> &sets)
{
    auto *chart = new QChart;
    // The chart lays its title out as rich text, which would fold the double blanks.
    chart->setTitle(QStringLiteral("<span style=\"white-space:pre\">") + title.toHtmlEscaped() +
                    QStringLiteral("</span>"));
    chart->legend()->hide();
    auto *series = new QHorizontalBarSeries(chart);
    for (QBarSet *set : sets)
        series->append(set);
    chart->addSeries(series);
    auto *categories = new QBarCategoryAxis(chart);
    categories->setTitleText(categoryTitle);
    auto *values = new QValueAxis(chart);
    values->setTitleText(valueTitle);
    values->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(categories, Qt::AlignLeft);
    chart->addAxis(values, Qt::AlignBottom);
    // attachAxis needs the series and the axes to belong to the same chart already, so these calls
    // come after addSeries and addAxis.
    series->attachAxis(categories);
    series->attachAxis(values);
    return chart;
}

// The bars run sideways, so the categories sit on the vertical axis and the values on the
// horizontal one.
QBarCategoryAxis *categoryAxis(QChart *chart)
{
    const QList<QAbstractAxis *> axes = chart->axes(Qt::Vertical);
    return axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(axes.first());
}

QValueAxis *valueAxis(QChart *chart)
{
    const QList<QAbstractAxis *> axes = chart->axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis *>(axes.first());
}

// Sets every bar of `set` (one per category) and widens the value axis to the largest bar.
void fillBars(QBarSet *set, const std::vector<double> &values)
{
    // The old bars are removed first, so a bar's position in the set stays equal to its category's
    // position on the axis.
    set->remove(0, int(set->count()));
    for (const double v : values)
        set->append(v);
}

// The range starts at 1, so a chart with no bars or only zeros still gets an axis from 0 to 1.
void fitValueAxis(QChart *chart, const std::vector<QBarSet *> &sets)
{
    double top = 1.0;
    for (const QBarSet *set : sets)
        for (int i = 0; i < set->count(); ++i)
            top = std::max(top, set->at(i));
    QValueAxis *axis = valueAxis(chart);
    if (!axis)
        return;
    // Tokens and firings are whole counts: the ticks step by 1, 2 or 5 times a power of ten, at most
    // about five steps over the range, so every label is a distinct whole number.
    double step = 1.0;
    // The search takes the first step with five steps reaching the top. For a top of 12, steps 1
    // and 2 reach 5 and 10, and step 5 reaches 25, so the ticks are 0, 5 and 10. For 37 the first
    // scale ends at 5, which reaches 25; the next scale starts with 10, which reaches 50. The
    // inner break also makes the outer condition false.
    for (double scale = 1.0; step * 5.0 < top; scale *= 10.0)
        for (const double factor : {1.0, 2.0, 5.0}) {
            step = factor * scale;
            if (step * 5.0 >= top)
                break;
        }
    axis->setRange(0.0, top);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0.0);
    axis->setTickInterval(step);
}

} // namespace

// QBarCategoryAxis does not add a category name twice, so two places with the same name would
// leave fewer categories than bars. A repeat gets its running count: A, B, A becomes A, B, A (2).
// The order and the number of names stay the same.
QStringList UniqueBarNames(const QStringList &names)
{
    QStringList unique;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qsizetype seen = std::count(names.begin(), names.begin() + i, names[i]);
        unique.append(seen == 0 ? names[i] : names[i] + QStringLiteral(" (") + QString::number(seen + 1) +
                                                 QStringLiteral(")"));
    }
    return unique;
}

// The chooser is held in a static and returned by reference, so a caller can replace the file
// dialog for the whole program. It returns the path and sets filterIndex to the chosen filter's
// position, or -1 if the reported filter is not in the list.
TShowSimulForm::SaveChooser &TShowSimulForm::saveChooser()
{
    static SaveChooser chooser = [](QWidget *parent, int &filterIndex) {
        QString selected;
        const QString path =
            QFileDialog::getSaveFileName(parent, QStringLiteral("Save As"), QString(), kChartFilter, &selected);
        filterIndex = int(kChartFilter.split(QStringLiteral(";;")).indexOf(selected));
        return path;
    };
    return chooser;
}

TShowSimulForm::TShowSimulForm(const GrafWithPtr &net, const QString &netCaption, QWidget *parent)
    : QWidget(parent), simulation_(std::make_unique<PetriSimulation>(net)), rng_(std::random_device{}())
{
    setObjectName(QStringLiteral("ShowSimulForm"));
    // Gives a number from 0 to bound - 1; bound must be at least 1, since the distribution needs
    // its lower limit not to exceed the upper one.
    draw_ = [this](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(rng_); };
    createControls();
    createMenus();
    // FormCreate: the settings, the timer stopped at the delay.
    EditIterNumber->setValue(Settings().simulationDelayMs);
    EditStepNumber->setValue(Settings().simulationStep);
    // The interval is set directly because valueChanged stays silent when the stored delay equals
    // what the box already shows, for example 50, the lowest value and so the box's first one.
    PetriSimulTimer->setInterval(Settings().simulationDelayMs);
    // The initial bars must be in place before UpdateChart, which includes them when it fits the
    // token axis.
    InitChart();
    UpdateChart();
    setWindowTitle(kSimulationCaption + QStringLiteral(" ") + netCaption);
}

TShowSimulForm::~TShowSimulForm() = default;

void TShowSimulForm::createControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *controls = new QHBoxLayout;
    layout->addLayout(controls);

    auto *settings = new QGridLayout;
    controls->addLayout(settings);
    EditIterNumber = new QSpinBox(this);
    EditIterNumber->setObjectName(QStringLiteral("EditIterNumber"));
    EditIterNumber->setRange(50, 10000);
    EditStepNumber = new QSpinBox(this);
    EditStepNumber->setObjectName(QStringLiteral("EditStepNumber"));
    EditStepNumber->setRange(1, 10000);
    settings->addWidget(new QLabel(QStringLiteral("Delay (ms)"), this), 0, 0);
    settings->addWidget(EditIterNumber, 0, 1);
    settings->addWidget(new QLabel(QStringLiteral("Step"), this), 1, 0);
    settings->addWidget(EditStepNumber, 1, 1);

    const auto makeButton = [this, controls](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        controls->addWidget(button);
        return button;
    };
    SBtnStepExecute = makeButton("SBtnStepExecute", QStringLiteral("One step"));
    SBtnFastForward = makeButton("SBtnFastForward", QStringLiteral("Fast forward"));
    SBtnPause = makeButton("SBtnPause", QStringLiteral("Pause"));
    SBtnPause->setCheckable(true);
    SBtnStop = makeButton("SBtnStop", QStringLiteral("Stop"));
    SBtnRestoreTokens = makeButton("SBtnRestoreTokens", QStringLiteral("Restore initial tokens distribution"));
    SBtnPause->setEnabled(false);
    SBtnStop->setEnabled(false);

    auto *options = new QVBoxLayout;
    controls->addLayout(options);
    CBox3D = new QCheckBox(QStringLiteral("3D"), this);
    CBoxGradient = new QCheckBox(QStringLiteral("Grad."), this);
    options->addWidget(CBox3D);
    options->addWidget(CBoxGradient);
    auto *choice = new QVBoxLayout;
    controls->addLayout(choice);
    RBtnTokens = new QRadioButton(QStringLiteral("Tokens"), this);
    RBtnTransitions = new QRadioButton(QStringLiteral("Transitions"), this);
    RBtnTokens->setChecked(true);
    choice->addWidget(RBtnTokens);
    choice->addWidget(RBtnTransitions);
    // makeButton appends to the end of the row, so Close is made only now to stand to the right of
    // the option columns.
    BtnClose = makeButton("BtnClose", QStringLiteral("&Close"));

    SeriesInitTokens = new QBarSet(QStringLiteral("Initial"), this);
    SeriesFinalTokens = new QBarSet(QStringLiteral("Final"), this);
    SeriesFiring = new QBarSet(QStringLiteral("Firings"), this);
    SeriesInitTokens->setColor(kInitialTokensColour);
    SeriesFinalTokens->setColor(kFinalColour);
    SeriesFiring->setColor(kFinalColour);
    ChartTokens = makeChart(kTokensChartTitle, QStringLiteral("Tokens"), QStringLiteral("Places"),
                            {SeriesInitTokens, SeriesFinalTokens});
    ChartFiring = makeChart(kFiringChartTitle, QStringLiteral("Number of firings"), QStringLiteral("Transitions"),
                            {SeriesFiring});
    // Needs both charts and the three bar sets, so it cannot move further up. It brings shadows
    // and borders in line with the unticked 3D box, whose toggled signal has not fired.
    apply3D(false);
    tokensView_ = new QChartView(ChartTokens, this);
    firingView_ = new QChartView(ChartFiring, this);
    auto *charts = new QHBoxLayout;
    charts->addWidget(tokensView_);
    charts->addWidget(firingView_);
    layout->addLayout(charts, 1);

    PetriSimulTimer = new QTimer(this);
    connect(PetriSimulTimer, &QTimer::timeout, this, &TShowSimulForm::TimerTick);
    connect(SBtnStepExecute, &QPushButton::clicked, this, &TShowSimulForm::StepExecuteClick);
    connect(SBtnFastForward, &QPushButton::clicked, this, &TShowSimulForm::FastForwardClick);
    connect(SBtnPause, &QPushButton::clicked, this, &TShowSimulForm::PauseClick);
    connect(SBtnStop, &QPushButton::clicked, this, &TShowSimulForm::StopClick);
    connect(SBtnRestoreTokens, &QPushButton::clicked, this, &TShowSimulForm::RestoreTokensClick);
    connect(BtnClose, &QPushButton::clicked, this, &TShowSimulForm::closeWindow);
    connect(CBox3D, &QCheckBox::toggled, this, &TShowSimulForm::apply3D);
    connect(CBoxGradient, &QCheckBox::toggled, this, &TShowSimulForm::applyGradient);
    // The settings are the program's: a change here is the start value of the next window.
    connect(EditIterNumber, &QSpinBox::valueChanged, this, [this](int delay) {
        Settings().simulationDelayMs = delay;
        PetriSimulTimer->setInterval(delay);
    });
    connect(EditStepNumber, &QSpinBox::valueChanged, this, [](int step) { Settings().simulationStep = step; });
}

void TShowSimulForm::createMenus()
{
    fileMenu_ = new QMenu(QStringLiteral("&File"), this);
    // The frame is looked up when the menu item is triggered, not when the menu is built, so
    // without a frame the item simply does nothing.
    const auto forward = [this](const QString &caption, void (TZeltForm::*command)()) {
        connect(fileMenu_->addAction(caption), &QAction::triggered, this, [command] {
            if (TZeltForm *frame = TZeltForm::instance())
                (frame->*command)();
        });
    };
    forward(QStringLiteral("&New"), &TZeltForm::FileNewItemClick);
    forward(QStringLiteral("&Open..."), &TZeltForm::FileOpenItemClick);
    fileMenu_->addSeparator();
    connect(fileMenu_->addAction(QStringLiteral("Save &As...")), &QAction::triggered, this,
            &TShowSimulForm::SaveChartAs);
    connect(fileMenu_->addAction(QStringLiteral("&Print...")), &QAction::triggered, this, &TShowSimulForm::PrintChart);
    connect(fileMenu_->addAction(QStringLiteral("P&rint Setup...")), &QAction::triggered, this,
            &TShowSimulForm::PrintSetupClick);
    fileMenu_->addSeparator();
    forward(QStringLiteral("Options..."), &TZeltForm::Options1Click);
    fileMenu_->addSeparator();
    forward(QStringLiteral("E&xit"), &TZeltForm::Exit1Click);
}

std::vector<ChildMenu> TShowSimulForm::menus() const { return {{fileMenu_, MenuGroup::File}}; }

void TShowSimulForm::FormActivate()
{
    if (TZeltForm *frame = TZeltForm::instance())
        frame->DisableToolButtons();
}

// Sets what stays fixed during a simulation: the category names and the initial token bars. Bars
// and names are matched by position alone, so the names here and the values in UpdateChart must
// follow the same order of places() and transitions().
void TShowSimulForm::InitChart()
{
    const GrafWithPtr &g = simulation_->network();
    QStringList places, transitions;
    for (const int p : simulation_->places())
        places.append(g.points[size_t(p)].name);
    for (const int t : simulation_->transitions())
        transitions.append(g.points[size_t(t)].name);
    categoryAxis(ChartTokens)->setCategories(UniqueBarNames(places));
    categoryAxis(ChartFiring)->setCategories(UniqueBarNames(transitions));
    std::vector<double> initial;
    for (const int p : simulation_->places())
        initial.push_back(simulation_->initialTokens(p));
    fillBars(SeriesInitTokens, initial);
}

// Redraws the current tokens and the firing counts from the simulation, then refits both axes. The
// initial bars are left alone, but they count towards the token axis, so both sets share a scale
// that fits the larger one.
void TShowSimulForm::UpdateChart()
{
    const GrafWithPtr &g = simulation_->network();
    std::vector<double> tokens, firings;
    for (const int p : simulation_->places())
        tokens.push_back(g.points[size_t(p)].tokens);
    for (const int t : simulation_->transitions())
        firings.push_back(double(simulation_->firings(t)));
    fillBars(SeriesFinalTokens, tokens);
    fillBars(SeriesFiring, firings);
    fitValueAxis(ChartTokens, {SeriesInitTokens, SeriesFinalTokens});
    fitValueAxis(ChartFiring, {SeriesFiring});
}

void TShowSimulForm::setSettingsEnabled(bool enabled)
{
    EditIterNumber->setEnabled(enabled);
    EditStepNumber->setEnabled(enabled);
}

// Checks both boxes before storing either value. Text that is unfinished or out of range, such as
// 7 for a delay of at least 50, puts the focus in that box and returns false, and the callers then
// start nothing.
bool TShowSimulForm::ReadRunSettings()
{
    for (QSpinBox *edit : {EditIterNumber, EditStepNumber})
        if (!edit->hasAcceptableInput()) {
            edit->setFocus();
            return false;
        }
    // Accepted text is the value (the box may not have interpreted it yet).
    EditIterNumber->interpretText();
    EditStepNumber->interpretText();
    Settings().simulationDelayMs = EditIterNumber->value();
    PetriSimulTimer->setInterval(EditIterNumber->value());
    Settings().simulationStep = EditStepNumber->value();
    return true;
}

// Runs one batch, as many steps as the step box asks for, and then redraws once. Pumped messages
// can lead back here through a click, so a call during a batch returns at once.
void TShowSimulForm::RunSteps()
{
    if (inBatch_)
        return;
    // The timer rests during the batch and starts again afterwards, so the delay counts from the
    // end of one batch to the start of the next.
    PetriSimulTimer->stop();
    inBatch_ = true;
    // The callback handles a pending message and then tells the batch whether to go on. Close and
    // Stop make it answer false; Pause does not, so a paused run still finishes its current batch.
    simulation_->RunBatch(EditStepNumber->value(), draw_, [this] {
        ProcessOneMessage();
        return !closeRequested_ && !stopInBatch_;
    });
    inBatch_ = false;
    // Cleared once the batch is over, or the stop request would also cut short the next one.
    stopInBatch_ = false;
    UpdateChart();
    // Carries out a close that closeEvent put off. inBatch_ is already false here, so this time
    // closeEvent accepts.
    if (closeRequested_) {
        closeWindow();
        return;
    }
    // Stop clears running_ and Pause checks its button, possibly during the batch, so both are
    // looked at again before the timer starts.
    if (running_ && !SBtnPause->isChecked())
        PetriSimulTimer->start();
}

// Runs a single batch of the set step count, and is ignored while a fast-forward run or another
// batch is under way. The Close button and the settings are disabled meanwhile; if the window was
// asked to close during the batch, they stay that way.
void TShowSimulForm::StepExecuteClick()
{
    if (running_ || inBatch_ || !ReadRunSettings())
        return;
    BtnClose->setEnabled(false);
    setSettingsEnabled(false);
    RunSteps();
    if (closeRequested_)
        return;
    BtnClose->setEnabled(true);
    setSettingsEnabled(true);
}

// Starts the repeated run without firing anything itself; the first batch comes with the first
// timer tick. During a batch the timer is left alone, because RunSteps starts it at the end when
// it sees running_. A checked Pause button also holds it back.
void TShowSimulForm::FastForwardClick()
{
    if (!ReadRunSettings())
        return;
    setSettingsEnabled(false);
    running_ = true;
    if (!SBtnPause->isChecked() && !inBatch_)
        PetriSimulTimer->start();
    SBtnStop->setEnabled(true);
    SBtnPause->setEnabled(true);
}

void TShowSimulForm::TimerTick()
{
    if (!running_ || inBatch_)
        return;
    // When no transition can fire the run ends as if Stop had been clicked, which also resets the
    // buttons.
    if (simulation_->CanFire())
        RunSteps();
    else
        StopClick();
}

// Outside a run the button springs back to unchecked. Releasing it during a batch starts no timer,
// since RunSteps does that when the batch ends.
void TShowSimulForm::PauseClick()
{
    if (!running_) {
        SBtnPause->setChecked(false);
        return;
    }
    if (SBtnPause->isChecked())
        PetriSimulTimer->stop();
    else if (!inBatch_)
        PetriSimulTimer->start();
}

void TShowSimulForm::StopClick()
{
    setSettingsEnabled(true);
    PetriSimulTimer->stop();
    SBtnStop->setEnabled(false);
    SBtnPause->setEnabled(false);
    SBtnPause->setChecked(false);
    // Must come before running_ is cleared, because the test reads it. A batch of a fast-forward
    // run then ends at its next callback, while a One step batch with running_ false is not cut
    // short here.
    if (running_ && inBatch_)
        stopInBatch_ = true;
    running_ = false;
}

// Restore acts on the simulation alone, so the bars have to be redrawn afterwards.
void TShowSimulForm::RestoreTokensClick()
{
    simulation_->Restore();
    UpdateChart();
}

// The bars stay flat: the 3D look is a drop shadow on each chart and a border darker than the bar
// colour. darker(160) divides the brightness by 1.6.
void TShowSimulForm::apply3D(bool on)
{
    for (QChart *chart : {ChartTokens, ChartFiring})
        chart->setDropShadowEnabled(on);
    for (QBarSet *set : {SeriesInitTokens, SeriesFinalTokens, SeriesFiring})
        set->setBorderColor(on ? set->color().darker(160) : set->color());
}

void TShowSimulForm::applyGradient(bool on)
{
    for (QBarSet *set : {SeriesInitTokens, SeriesFinalTokens, SeriesFiring}) {
        // The base colour comes from the constants rather than from the set, whose brush may be a
        // gradient by now, so switching the gradient off brings back the exact plain colour.
        const QColor colour = set == SeriesInitTokens ? kInitialTokensColour : kFinalColour;
        if (on) {
            QLinearGradient gradient(0.0, 0.0, 0.0, 1.0);
            // In object mode the coordinates run from 0 to 1 across the painted shape, so the
            // shading goes from light at the top to dark at the bottom whatever the bar's size.
            gradient.setCoordinateMode(QGradient::ObjectMode);
            gradient.setColorAt(0.0, colour.lighter(170));
            gradient.setColorAt(1.0, colour.darker(130));
            set->setBrush(gradient);
        } else {
            set->setBrush(colour);
        }
    }
    apply3D(CBox3D->isChecked());
}

QChartView *TShowSimulForm::chosenChartView() const { return RBtnTransitions->isChecked() ? firingView_ : tokensView_; }

// An empty path means the dialog was cancelled. A name without a suffix gets the one at the chosen
// filter's position, so index 1 turns tokens into tokens.wmf, while tokens.bmp is kept as typed.
// The filters in kChartFilter must therefore stay in the order of kChartSuffixes.
bool TShowSimulForm::SaveChartAs()
{
    int filterIndex = 0;
    QString path = saveChooser()(this, filterIndex);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty() && filterIndex >= 0 && filterIndex < int(kChartSuffixes.size()))
        path += QLatin1Char('.') + QLatin1String(kChartSuffixes[size_t(filterIndex)]);
    return SaveChart(path);
}

// The suffix of the name decides the format, in upper or lower case. BMP stores the pixels of the
// view as shown, while WMF and EMF record the drawing calls and write them out as a metafile. Any
// other suffix, or none, brings an error message and writes nothing. The result is true only when
// the file was written.
bool TShowSimulForm::SaveChart(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    QChartView *view = chosenChartView();
    QByteArray bytes;
    if (suffix == QLatin1String("BMP")) {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !view->grab().toImage().save(&buffer, "BMP")) {
            ShowWarning(NetSaveFailedMessage(fileName));
            return false;
        }
    } else if (suffix == QLatin1String("WMF") || suffix == QLatin1String("EMF")) {
        const int width = view->width(), height = view->height();
        MetafileDevice device(width, height);
        {
            // The inner block destroys the painter, which ends painting on the device before its
            // records are read.
            QPainter painter(&device);
            view->render(&painter);
        }
        bytes = suffix == QLatin1String("WMF") ? WriteWmf(device.records(), width, height)
                                                : WriteEmf(device.records(), width, height);
    } else {
        ShowError(kUnknownExtensionText + (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix));
        return false;
    }
    return ShowStatus(SaveBytesOrFail(fileName, bytes)) == SaveResult::Written;
}

// The printer is made on first use and then kept, so what is chosen in the printer setup still
// holds when the chart is printed.
QPrinter &TShowSimulForm::printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TShowSimulForm::PrintChart()
{
    // Without an installed printer chooser, or when it answers false, nothing is printed.
    if (!WindowSeams().choosePrinter || !WindowSeams().choosePrinter(this, printer()))
        return;
    QChartView *view = chosenChartView();
    QPainter painter;
    if (!painter.begin(&printer()))
        return;
    const QRect page = painter.viewport();
    QSize size = view->size();
    // The chart becomes as large as the page allows without distortion: a view of 800 by 400 on a
    // page of 4000 by 6000 is drawn at 4000 by 2000, from the top left corner.
    size.scale(page.size(), Qt::KeepAspectRatio);
    view->render(&painter, QRectF(QPointF(page.topLeft()), QSizeF(size)));
    painter.end();
}

void TShowSimulForm::PrintSetupClick()
{
    if (WindowSeams().printerSetup)
        WindowSeams().printerSetup(this, printer());
}

// Escape works as the Stop button and goes no further; other keys get the default handling.
void TShowSimulForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        StopClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Inside an MDI area the surrounding subwindow is the one to close. It passes the request on to
// this widget, so closeEvent can still refuse it during a batch.
void TShowSimulForm::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void TShowSimulForm::closeEvent(QCloseEvent *event)
{
    // A batch in progress holds the copy: it ends at its next pump and closes the window then.
    if (inBatch_) {
        closeRequested_ = true;
        event->ignore();
        return;
    }
    // With the timer stopped and running_ cleared, no further batch starts while the closed window
    // waits to be deleted.
    PetriSimulTimer->stop();
    running_ = false;
    event->accept();
}

// ---- the network window's command

void TMDIChild::AutoOrdinaryPetriNet1Click()
{
    if (refuseEdit())
        return;
    ClearCommand();
    if (!IsPetriNet(*net_)) {
        ShowWarning(kNotBipartiteText);
        return;
    }
    auto *window = new TShowSimulForm(*net_, windowTitle());
    if (TZeltForm *frame = TZeltForm::instance()) {
        frame->addChildWindow(window);
    } else {
        // Without a frame the window has no parent to delete it, so it deletes itself when closed.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
}

} // namespace zelt
