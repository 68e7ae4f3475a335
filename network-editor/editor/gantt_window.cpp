/*
 * Shows one critical-path run in a child window, with job details above the chart. OpenGanttWindow
 * builds the form and hands it to the frame. A left press on a bar travels from the view through
 * GanttBarAt to barClicked, and the form fills its labels from the job with that index. The view
 * holds the setting of the start-date marks; the menu check, saving and printing read it there.
 * Saving and printing draw the chart anew instead of copying the screen.
 */
#include "editor/gantt_window.h"

#include "editor/dialog_runner.h"
#include "editor/messages.h"
#include "editor/text_window.h"
#include "editor/zelt_form.h"
#include "model/number_text.h"
#include "procedures/result_output.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <new>

namespace zelt {

namespace {

// A pair takes two grid columns, so the pairs of a row start at columns 0, 2 and 4. The minimum
// width keeps the place of a value that is still empty.
QLabel *addPair(QWidget &owner, QGridLayout &grid, int row, int column, const QString &caption, const QString &name)
{
    grid.addWidget(new QLabel(caption, &owner), row, column);
    auto *value = new QLabel(&owner);
    value->setObjectName(name);
    value->setMinimumWidth(90);
    grid.addWidget(value, row, column + 1);
    return value;
}

} // namespace

GanttChartView::GanttChartView(const GanttData &data, QWidget *parent) : QWidget(parent), data_(data)
{
    setObjectName(QStringLiteral("GanttChart"));
    // Qt then does not erase the widget before painting. This relies on DrawGantt filling the
    // whole rectangle first; otherwise old pixels would remain.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GanttChartView::setMarksOn(bool on)
{
    marksOn_ = on;
    update();
}

// Passes the rectangle and device that paintEvent draws with, so the tested boxes are the painted
// ones.
std::optional<int> GanttChartView::barAt(QPoint point) { return GanttBarAt(*this, rect(), data_, point); }

void GanttChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawGantt(painter, rect(), data_, marksOn_);
}

void GanttChartView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        if (const std::optional<int> index = barAt(event->position().toPoint()))
            emit barClicked(*index);
    QWidget::mousePressEvent(event);
}

// The parameter is moved into the member, so from the body's first line on only data_ may be read.
TGanttForm::TGanttForm(GanttData data, QWidget *parent) : QWidget(parent), data_(std::move(data))
{
    setWindowTitle(kGanttCaption + u' ' + data_.networkName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("TopPanel"));
    auto *grid = new QGridLayout(top);
    LblUnitName = addPair(*top, *grid, 0, 0, QStringLiteral("Unit:"), QStringLiteral("LblUnitName"));
    LblStartDate = addPair(*top, *grid, 1, 0, QStringLiteral("Start Date:"), QStringLiteral("LblStartDate"));
    JobNameLbl = addPair(*top, *grid, 0, 2, QStringLiteral("Job Name: "), QStringLiteral("JobNameLbl"));
    JobLengthLbl = addPair(*top, *grid, 1, 2, QStringLiteral("Length (Unit):"), QStringLiteral("JobLengthLbl"));
    ReserveVLbl = addPair(*top, *grid, 0, 4, QStringLiteral("Reserve (Unit): "), QStringLiteral("ReserveVLbl"));
    CrFlagLbl = addPair(*top, *grid, 1, 4, QStringLiteral("Critical Job:"), QStringLiteral("CrFlagLbl"));
    layout->addWidget(top);

    GanttChart = new GanttChartView(data_, this);
    layout->addWidget(GanttChart, 1);

    auto *bottom = new QWidget(this);
    auto *row = new QHBoxLayout(bottom);
    row->addStretch(1);
    BtnClose = new QPushButton(QStringLiteral("Close"), bottom);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    row->addWidget(BtnClose);
    layout->addWidget(bottom);

    // These two hold for the whole run; the other four values stay empty until a bar is clicked.
    LblUnitName->setText(data_.unitName);
    LblStartDate->setText(QLocale().toString(data_.startDate, QLocale::ShortFormat));
    connect(GanttChart, &GanttChartView::barClicked, this, &TGanttForm::GanttChartClickSeries);
    connect(BtnClose, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });
    createMenus();
}

void TGanttForm::createMenus()
{
    PMenuChart = new QMenu(this);
    PMenuChart->setObjectName(QStringLiteral("PMenuChart"));
    ShowStartTime = PMenuChart->addAction(QStringLiteral("Show &Start time"));
    ShowStartTime->setCheckable(true);
    ShowStartTime->setChecked(true);
    // Connected to triggered, which setChecked does not emit, so the handler cannot call itself.
    connect(ShowStartTime, &QAction::triggered, this, &TGanttForm::ShowStartTimeClick);
    ShowJobsName = PMenuChart->addAction(QStringLiteral("Show Job's Name"));
    ShowJobsName->setVisible(false);

    FileMenu = new QMenu(QStringLiteral("&File"), this);
    // Wraps a frame method as a menu command. The frame is looked up when the command runs, and
    // without one the command does nothing.
    const auto frameCommand = [](void (TZeltForm::*command)()) {
        return [command] {
            if (TZeltForm *frame = TZeltForm::instance())
                (frame->*command)();
        };
    };
    struct Item {
        const char *caption;
        QKeySequence shortcut;
        std::function<void()> run;
        bool separatorBefore;
    };
    // This menu replaces the frame's File menu, so New, Open, Options and Exit are offered again
    // here and passed on to the frame.
    const std::vector<Item> items = {
        {"&New", QKeySequence(Qt::CTRL | Qt::Key_N), frameCommand(&TZeltForm::FileNewItemClick), false},
        {"&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), frameCommand(&TZeltForm::FileOpenItemClick), false},
        {"Save &As...", QKeySequence(), [this] { SaveChartAs(); }, false},
        {"&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintChart(); }, true},
        {"P&rint Setup...", QKeySequence(), [this] { PrintSetupChart(); }, false},
        {"Options...", QKeySequence(), frameCommand(&TZeltForm::Options1Click), true},
        {"E&xit", QKeySequence(), frameCommand(&TZeltForm::Exit1Click), true},
    };
    for (const Item &item : items) {
        if (item.separatorBefore)
            FileMenu->addSeparator();
        QAction *action = FileMenu->addAction(QString::fromLatin1(item.caption));
        action->setShortcut(item.shortcut);
        // The connection keeps its own copy of item.run, so the local table may go; with `this` as
        // context it ends with the form.
        connect(action, &QAction::triggered, this, item.run);
    }
}

std::vector<ChildMenu> TGanttForm::menus() const { return {{FileMenu, MenuGroup::File}}; }

void TGanttForm::FormActivate()
{
    if (TZeltForm *frame = TZeltForm::instance())
        frame->DisableToolButtons();
}

void TGanttForm::GanttChartClickSeries(int index)
{
    if (index < 0 || index >= static_cast<int>(data_.jobs.size()))
        return;
    const GanttJob &job = data_.jobs[size_t(index)];
    JobNameLbl->setText(job.label);
    JobLengthLbl->setText(RealToStr(2, job.end - job.start));
    ReserveVLbl->setText(RealToStr(2, job.reserve));
    // Decided by a reserve of exactly 0, not by the critical flag that colours the bar.
    CrFlagLbl->setText(job.reserve == 0.0 ? QStringLiteral("Да") : QStringLiteral("Нет"));
}

void TGanttForm::ShowStartTimeClick()
{
    // The view is switched first and the check mark copied from it, so the two cannot drift apart.
    GanttChart->setMarksOn(!GanttChart->marksOn());
    ShowStartTime->setChecked(GanttChart->marksOn());
}

void TGanttForm::contextMenuEvent(QContextMenuEvent *event)
{
    if (GanttChart->geometry().contains(event->pos()))
        PMenuChart->popup(event->globalPos());
}

void SetUpChartSaveDialog(QFileDialog &dialog)
{
    dialog.setObjectName(QStringLiteral("SaveChartDialog"));
    dialog.setWindowTitle(kSaveChartTitle);
    // Needed by the handler below, which finds the line edit of Qt's own dialog by name; a native
    // dialog has none.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(kChartSaveFilters);
    dialog.selectFile(QString());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        // Filters and ChartFileType share one order, shifted by one: index 1 is Wmf = 2.
        const qsizetype index = kChartSaveFilters.indexOf(filter);
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // An empty name would otherwise turn into a bare ".WMF".
        if (index < 0 || !edit || edit->text().isEmpty())
            return;
        edit->setText(RenameForChartType(edit->text(), static_cast<ChartFileType>(index + 1)));
    });
}

ChartFileType ChosenChartType(const QFileDialog &dialog)
{
    const qsizetype index = kChartSaveFilters.indexOf(dialog.selectedNameFilter());
    return index < 0 ? ChartFileType::Bmp : static_cast<ChartFileType>(index + 1);
}

bool TGanttForm::SaveChartAs()
{
    QFileDialog dialog(this);
    SetUpChartSaveDialog(dialog);
    if (RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return false;
    // Only a name without an extension takes one from the filter: plan under the EMF filter
    // becomes plan.EMF, while plan.wmf is written as WMF under any filter.
    if (QFileInfo(name).suffix().isEmpty())
        name = RenameForChartType(name, ChosenChartType(dialog));
    // Saved at the chart's size on the screen. Only the unknown extension gets its message here;
    // SaveGanttChart handles the report of a failure itself.
    switch (SaveGanttChart(data_, GanttChart->marksOn(), GanttChart->size(), name)) {
    case ChartSaveResult::Written: return true;
    case ChartSaveResult::Failed: return false;
    case ChartSaveResult::UnknownExtension:
        ShowWarning(kUnknownExtensionText + u'.' + QFileInfo(name).suffix().toUpper());
        return false;
    }
    return false;
}

bool TGanttForm::PrintChart()
{
    QPrinter &printer = SharedTextPrinter();
    // A chooser that is not set and a choice that is refused end alike, without a message.
    if (!TextSeams().choosePrinter || !TextSeams().choosePrinter(this, printer))
        return false;
    QPainter painter;
    // Begun by hand because begin tells whether the printer can be drawn on.
    if (!painter.begin(&printer)) {
        ShowError(kPrinterNotReadyText);
        return false;
    }
    // The window's picture, as large as the page allows at the chart's proportions.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Example: a chart of 800 by 400 on a page area of 4000 by 6000 prints at 4000 by 2000. The
    // font is set in points, so DrawGantt works out the layout again for the printer's resolution.
    const QSize size = GanttChart->size().scaled(page.size(), Qt::KeepAspectRatio);
    DrawGantt(painter, QRect(QPoint(0, 0), size), data_, GanttChart->marksOn());
    painter.end();
    return true;
}

void TGanttForm::PrintSetupChart()
{
    if (TextSeams().printerSetup)
        TextSeams().printerSetup(this, SharedTextPrinter());
}

TGanttForm *OpenGanttWindow(const GanttData &data)
{
    TGanttForm *window = nullptr;
    try {
        // The form gets its own copy of `data`, so the caller's object need not outlive the
        // window. When memory runs out the caller receives nullptr, after the warning.
        window = new TGanttForm(data);
    } catch (const std::bad_alloc &) {
        ShowWarning(kCannotCreateWindowText);
        return nullptr;
    }
    ShowInFrame(window);
    return window;
}

} // namespace zelt
