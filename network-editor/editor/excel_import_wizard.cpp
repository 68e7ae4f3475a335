/*
 * Leads the user through importing an Excel workbook as a network, and writes adjacency and
 * distance matrices back to workbooks. The wizard takes the options on its first page, reads the
 * sheet into table_ and shows it as a grid on the second, and builds the network from table_ on
 * entering the third, where a preview draws it and the points can be laid out. The wizard and its
 * preview work on the caller's network itself, so a layout change needs only new edge handles and
 * a repaint. Finish just accepts, since the network is complete by then. The export functions
 * settle the target name with the user before they compute or write anything.
 */
#include "editor/excel_import_wizard.h"

#include "editor/colours.h"
#include "editor/dialog_runner.h"
#include "editor/network_drawing.h"
#include "editor/wait_cursor.h"
#include "editor/zelt_form.h"
#include "model/drawing_geometry.h"
#include "model/edit_primitives.h"
#include "editor/messages.h"
#include "editor/program_settings.h"
#include "model/number_text.h"
#include "model/settings.h"
#include "procedures/shortest_paths.h"
#include "model/layouts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zelt {

namespace {

// The circle of the preview and of Layout > Circular.
constexpr int kCircleRX = 250;
constexpr int kCircleRY = 150;

// Indexed by page number, so the order must match the order in which the constructor adds the
// pages to the stack.
const QString kPageNames[] = {QStringLiteral("Start"), QStringLiteral("View Data"), QStringLiteral("View Graph Layout")};

// Radio buttons with the same parent exclude each other in Qt, so the owner passed here decides
// which buttons form one choice. Names, kind and layout each use their own group box for that
// reason.
QRadioButton *addRadio(QWidget *owner, QLayout *layout, const QString &text, const char *name)
{
    auto *button = new QRadioButton(text, owner);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

} // namespace

NetworkPreview::NetworkPreview(const GrafWithPtr &network, QWidget *parent) : QWidget(parent), network_(network)
{
    setObjectName(QStringLiteral("ViewGraphPBox"));
    // Leaves space around the layout circle: 2 * 250 + 80 = 580 wide and 2 * 150 + 60 = 360 high.
    setMinimumSize(2 * kCircleRX + 80, 2 * kCircleRY + 60);
}

// Gives the identity when the drawing already fits, and otherwise shrinks it evenly and moves it
// into the widget less its margins. The extent is measured with the widget's own font, the one
// paintEvent sets on the painter, so that labels are measured as they are drawn.
QTransform NetworkPreview::drawingTransform() const
{
    const QRect drawn = PointsDrawnExtent(network_, CanvasTextSizer(font()));
    const QRect room = rect().adjusted(kLabelMargin, kLabelMargin, -kLabelMargin, -kLabelMargin);
    // An empty room, in a widget smaller than its margins, would give a zero or negative scale, so
    // it is caught here together with a drawing that has no extent.
    if (drawn.isNull() || room.contains(drawn) || room.isEmpty())
        return {};
    // The 1.0 keeps a drawing from being enlarged. With a room of 500 x 300 and a drawing of 1000
    // x 400 the factors are 0.5 and 0.75, so the scale is 0.5 and both directions fit.
    const double scale = std::min({1.0, double(room.width()) / drawn.width(), double(room.height()) / drawn.height()});
    QTransform transform;
    // QTransform applies the call made last first: the drawing's corner goes to the origin, is
    // scaled there, and then moves to the corner of the room.
    transform.translate(room.left(), room.top());
    transform.scale(scale, scale);
    transform.translate(-drawn.left(), -drawn.top());
    return transform;
}

void NetworkPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Filled before the transform is set, so that the rectangle is in widget coordinates and
    // covers the whole widget at any scale.
    painter.fillRect(rect(), ToQColor(BackgroundColor()));
    painter.setTransform(drawingTransform());
    painter.setFont(font());
    TCanvas canvas(painter);
    DrawNetOnCanvas(canvas, OwnColorMarker(), network_);
}

// Builds all the pages once and in index order; later steps only switch between them and enable or
// hide buttons. The signals are connected after the controls have their first values.
TfmExcelImportVizardDLG::TfmExcelImportVizardDLG(GrafWithPtr &network, const QString &fileName, QWidget *parent,
                                                 const WorkbookLimits &limits)
    : QDialog(parent), network_(network), fileName_(fileName), limits_(limits)
{
    setObjectName(QStringLiteral("TfmExcelImportVizardDLG"));
    setWindowTitle(QStringLiteral("Excel Import"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("File name:"), this));
    LblFileName = new QLabel(fileName, this);
    LblFileName->setObjectName(QStringLiteral("LblFileName"));
    top->addWidget(LblFileName, 1);
    LblStatus = new QLabel(this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    top->addWidget(LblStatus);
    layout->addLayout(top);

    Pages = new QStackedWidget(this);
    layout->addWidget(Pages, 1);

    // Page 0.
    auto *start = new QGroupBox(QStringLiteral("Select options for the Graph"));
    start->setObjectName(QStringLiteral("PanelStart"));
    auto *startLayout = new QGridLayout(start);
    startLayout->addWidget(new QLabel(QStringLiteral("Number of the Points"), start), 0, 0);
    EditPointNumber = new QSpinBox(start);
    EditPointNumber->setObjectName(QStringLiteral("EditPointNumber"));
    EditPointNumber->setRange(kMinImportPoints, kMaxImportPoints);
    EditPointNumber->setValue(kMinImportPoints);
    startLayout->addWidget(EditPointNumber, 0, 1);
    auto *names = new QGroupBox(QStringLiteral("Point Names"), start);
    auto *namesLayout = new QVBoxLayout(names);
    RBtnNoNames = addRadio(names, namesLayout, QStringLiteral("No Names"), "RBtnNoNames");
    RBtnRowNames = addRadio(names, namesLayout, QStringLiteral("Names in First Row"), "RBtnRowNames");
    RBtnColNames = addRadio(names, namesLayout, QStringLiteral("Names in First Column"), "RBtnColNames");
    RBtnNoNames->setChecked(true);
    CBoxColNames = new QCheckBox(QStringLiteral("One Column for Names"), names);
    CBoxColNames->setObjectName(QStringLiteral("CBoxColNames"));
    CBoxRowNames = new QCheckBox(QStringLiteral("One Row for Names"), names);
    CBoxRowNames->setObjectName(QStringLiteral("CBoxRowNames"));
    // setChecked does not emit clicked, so the state that RBtnNoNamesClick would set has to be
    // made by hand here.
    CBoxColNames->setEnabled(false);
    CBoxRowNames->setEnabled(false);
    namesLayout->addWidget(CBoxColNames);
    namesLayout->addWidget(CBoxRowNames);
    startLayout->addWidget(names, 1, 0, 1, 2);
    auto *kind = new QGroupBox(QStringLiteral("Kind of the Graph"), start);
    auto *kindLayout = new QVBoxLayout(kind);
    RBtnUndir = addRadio(kind, kindLayout, QStringLiteral("Undirected"), "RBtnUndir");
    RBtnDir = addRadio(kind, kindLayout, QStringLiteral("Directed"), "RBtnDir");
    RBtnUndir->setChecked(true);
    startLayout->addWidget(kind, 2, 0, 1, 2);
    Pages->addWidget(start);

    // Page 1.
    auto *data = new QWidget;
    data->setObjectName(QStringLiteral("PanelViewData"));
    auto *dataLayout = new QVBoxLayout(data);
    XLGrid = new QTableWidget(data);
    XLGrid->setObjectName(QStringLiteral("XLGrid"));
    // The grid is for viewing only. The network is built from table_, so text typed into a cell
    // would not reach it.
    XLGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    XLGrid->horizontalHeader()->hide();
    XLGrid->verticalHeader()->hide();
    dataLayout->addWidget(XLGrid, 1);
    auto *decimals = new QHBoxLayout;
    decimals->addWidget(new QLabel(QStringLiteral("Max number for Weight Decimal Digits"), data));
    EditDecimal = new QSpinBox(data);
    EditDecimal->setObjectName(QStringLiteral("EditDecimal"));
    EditDecimal->setRange(1, 8);
    EditDecimal->setValue(2);
    decimals->addWidget(EditDecimal);
    decimals->addStretch();
    dataLayout->addLayout(decimals);
    Pages->addWidget(data);

    // Page 2.
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("PanelViewGraph"));
    auto *viewLayout = new QHBoxLayout(view);
    ViewGraphPBox = new NetworkPreview(network_, view);
    viewLayout->addWidget(ViewGraphPBox, 1);
    auto *layoutKind = new QGroupBox(QStringLiteral("Layout Kind"), view);
    auto *kindBox = new QVBoxLayout(layoutKind);
    RBtnCircular = addRadio(layoutKind, kindBox, QStringLiteral("Circular"), "RBtnCircular");
    RBtnCircular->setChecked(true);
    SBtnGetXY = new QPushButton(QStringLiteral("Assign X and Y"), layoutKind);
    SBtnGetXY->setObjectName(QStringLiteral("SBtnGetXY"));
    // The style's own width leaves this caption no margin inside the button's frame.
    SBtnGetXY->setMinimumWidth(SBtnGetXY->sizeHint().width() + 2 * style()->pixelMetric(QStyle::PM_ButtonMargin));
    kindBox->addWidget(SBtnGetXY);
    RBtnHierarchical = addRadio(layoutKind, kindBox, QStringLiteral("Hierarchical"), "RBtnHierarchical");
    RBtnForceDirected = addRadio(layoutKind, kindBox, QStringLiteral("Force directed"), "RBtnForceDirected");
    RBtnSymmetric = addRadio(layoutKind, kindBox, QStringLiteral("Symmetric"), "RBtnSymmetric");
    RBtnLevel = addRadio(layoutKind, kindBox, QStringLiteral("Level"), "RBtnLevel");
    for (QRadioButton *hidden : {RBtnHierarchical, RBtnForceDirected, RBtnSymmetric}) {
        hidden->setEnabled(false);
        hidden->setVisible(false);
    }
    RBtnLevel->setEnabled(false);
    kindBox->addStretch();
    viewLayout->addWidget(layoutKind);
    Pages->addWidget(view);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    BtnPred = new QPushButton(QStringLiteral("<< &Back"), this);
    BtnPred->setObjectName(QStringLiteral("BtnPred"));
    BtnNext = new QPushButton(QStringLiteral("&Next >>"), this);
    BtnNext->setObjectName(QStringLiteral("BtnNext"));
    BtnFinish = new QPushButton(QStringLiteral("Finish"), this);
    BtnFinish->setObjectName(QStringLiteral("BtnFinish"));
    BtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton *button : {BtnPred, BtnNext, BtnFinish, BtnCancel}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in a spin box could
        // press one of them and turn the page or close the wizard.
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    layout->addLayout(bottom);

    connect(BtnNext, &QPushButton::clicked, this, &TfmExcelImportVizardDLG::BtnNextClick);
    connect(BtnPred, &QPushButton::clicked, this, &TfmExcelImportVizardDLG::BtnPredClick);
    connect(BtnFinish, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(RBtnNoNames, &QRadioButton::clicked, this, &TfmExcelImportVizardDLG::RBtnNoNamesClick);
    connect(RBtnRowNames, &QRadioButton::clicked, this, &TfmExcelImportVizardDLG::RBtnRowNamesClick);
    connect(RBtnColNames, &QRadioButton::clicked, this, &TfmExcelImportVizardDLG::RBtnColNamesClick);
    connect(RBtnCircular, &QRadioButton::clicked, this, &TfmExcelImportVizardDLG::RBtnCircularClick);
    connect(SBtnGetXY, &QPushButton::clicked, this, &TfmExcelImportVizardDLG::SBtnGetXYClick);
    connect(RBtnForceDirected, &QRadioButton::clicked, this, &TfmExcelImportVizardDLG::RBtnForceDirectedClick);
    // finished follows both accept and reject, so the grid and the table are dropped however the
    // dialog ends; a network that was already built is not touched.
    connect(this, &QDialog::finished, this, &TfmExcelImportVizardDLG::clearGrid);
    // Cancel, Escape or the window's close button while a workbook is read ends the read.
    connect(this, &QDialog::rejected, this, [this] { cancelled_ = reading_; });

    BtnPred->setEnabled(false);
    BtnFinish->setVisible(false);
    showPage(0);
}

int TfmExcelImportVizardDLG::page() const { return Pages->currentIndex(); }

// Collects the choices of the first page, and the decimals of the second, into one value for the
// reader. With neither of the two name buttons checked the result is None.
ImportOptions TfmExcelImportVizardDLG::options() const
{
    ImportOptions o;
    o.count = EditPointNumber->value();
    o.names = RBtnRowNames->isChecked()   ? ImportNames::FirstRow
              : RBtnColNames->isChecked() ? ImportNames::FirstColumn
                                          : ImportNames::None;
    o.oneColumnForNames = CBoxColNames->isChecked();
    o.oneRowForNames = CBoxRowNames->isChecked();
    o.undirected = RBtnUndir->isChecked();
    o.decimals = EditDecimal->value();
    return o;
}

// Expects 0, 1 or 2, as the number indexes both the stack and the page names. The navigation
// buttons are left to the callers.
void TfmExcelImportVizardDLG::showPage(int page)
{
    Pages->setCurrentIndex(page);
    LblStatus->setText(kPageNames[page]);
}

void TfmExcelImportVizardDLG::BtnNextClick()
{
    if (page() == 0) {
        // False means the user stopped the read, which also closes the dialog, so no page is
        // turned.
        if (!readWorksheet())
            return;
        showPage(1);
        BtnPred->setEnabled(true);
    } else if (page() == 1) {
        // The network is built again on each passage from page 1 to page 2, which puts the points
        // back on the circle whatever layout was applied before.
        buildNetwork();
        showPage(2);
        // Needs both coordinates from the sheet. It is set on each entry because SBtnGetXYClick
        // switches the button off after use.
        SBtnGetXY->setEnabled(table_.haveX && table_.haveY);
        BtnFinish->setVisible(true);
        BtnNext->setEnabled(false);
        ViewGraphPBox->update();
    }
}

void TfmExcelImportVizardDLG::BtnPredClick()
{
    if (page() == 1) {
        showPage(0);
        BtnPred->setEnabled(false);
        // The options may change on page 0, so the table is dropped and Next reads the workbook
        // again. Going back from page 2 keeps the table, and Next then only rebuilds the network.
        clearGrid();
    } else if (page() == 2) {
        showPage(1);
        BtnNext->setEnabled(true);
        BtnFinish->setVisible(false);
    }
}

void TfmExcelImportVizardDLG::RBtnNoNamesClick()
{
    for (QCheckBox *box : {CBoxColNames, CBoxRowNames}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
}

// Names in the first row imply a row for names, so that box is checked and locked. Whether there
// is a names column as well stays the user's choice and starts as no.
void TfmExcelImportVizardDLG::RBtnRowNamesClick()
{
    CBoxRowNames->setEnabled(false);
    CBoxRowNames->setChecked(true);
    CBoxColNames->setEnabled(true);
    CBoxColNames->setChecked(false);
}

// The mirror case of RBtnRowNamesClick: the column box is checked and locked, the row box is free.
void TfmExcelImportVizardDLG::RBtnColNamesClick()
{
    CBoxColNames->setEnabled(false);
    CBoxColNames->setChecked(true);
    CBoxRowNames->setEnabled(true);
    CBoxRowNames->setChecked(false);
}

// Returns false only when the user stopped the read. A workbook that cannot be opened shows its
// message and still returns true, with table_ left as freshly constructed, so the wizard goes on
// to the next page.
bool TfmExcelImportVizardDLG::readWorksheet()
{
    const ImportOptions o = options();
    table_ = ImportTable();
    QString reason;
    WorkbookReader book;
    {
        // Only Cancel is left to the user while the book is read; the window keeps painting.
        WaitCursor wait;
        const QList<QWidget *> held = {Pages, BtnPred, BtnNext};
        for (QWidget *w : held)
            w->setEnabled(false);
        // Between here and the reset below, the rejected handler turns a closed dialog into a
        // request to stop. cancelled_ is cleared first so that an earlier stop cannot end this
        // read.
        reading_ = true;
        cancelled_ = false;
        reason = book.open(fileName_, limits_, [this] {
            // The read runs in the GUI thread, so without this call neither painting nor a click
            // on Cancel would be handled until it ended. Returning false asks the reader to stop.
            QCoreApplication::processEvents();
            return !cancelled_;
        });
        reading_ = false;
        // Back is not enabled again here, because the wizard is still on page 0; BtnNextClick
        // enables it once page 1 is shown.
        Pages->setEnabled(true);
        BtnNext->setEnabled(true);
    }
    // Checked outside the block, so the wait cursor's scope is over before a message appears. The
    // flag counts as well as the reason, so that a cancelled read is never taken for a finished or
    // failed one.
    if (cancelled_ || reason == kWorkbookReadStopped)
        return false;
    if (reason.isEmpty())
        table_ = ReadImportTable(book, o);
    else
        ShowError(WorkbookOpenFailedMessage(fileName_, reason));
    fillGrid();
    return true;
}

// Shows table_ as a matrix with the point names in row 0 and column 0, so that point i has row i
// and column i: 3 points make a 4 x 4 grid. An empty table gives a grid without cells. The grid
// takes ownership of the items it is given.
void TfmExcelImportVizardDLG::fillGrid()
{
    const int n = table_.count();
    const int decimals = EditDecimal->value();
    XLGrid->clear();
    XLGrid->setRowCount(n == 0 ? 0 : n + 1);
    XLGrid->setColumnCount(n == 0 ? 0 : n + 1);
    int width = 0;
    for (int i = 1; i <= n; ++i) {
        XLGrid->setItem(i, 0, new QTableWidgetItem(table_.name(i)));
        XLGrid->setItem(0, i, new QTableWidgetItem(table_.name(i)));
        width = std::max(width, XLGrid->fontMetrics().horizontalAdvance(table_.name(i)));
    }
    // The diagonal is skipped and a pair without a weight gets no item, so an absent edge shows as
    // a blank cell and can be told from a weight of 0.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != j)
                if (const std::optional<double> weight = table_.weight(i, j))
                    XLGrid->setItem(i, j, new QTableWidgetItem(RealToStr(decimals, *weight)));
    // The test of n is needed because c <= n holds for column 0 even when the grid is empty. All
    // columns get the width of the longest name plus 5 pixels.
    for (int c = 0; c <= n && n > 0; ++c)
        XLGrid->setColumnWidth(c, width + 5);
}

void TfmExcelImportVizardDLG::clearGrid()
{
    XLGrid->clear();
    XLGrid->setRowCount(0);
    XLGrid->setColumnCount(0);
    table_ = ImportTable();
}

// Fills the network from table_ and gives it its first layout. The look is set after the build, so
// these values hold whatever the build leaves there, and the edge handles come last because the
// points have to be in place first.
void TfmExcelImportVizardDLG::buildNetwork()
{
    BuildImportedNetwork(network_, table_, GlobalOptions());
    PlaceCircular(network_, kCircleRX, kCircleRY);
    network_.visual.radius = 6;
    network_.visual.showNumber = 0;
    network_.visual.doubleBorder = 1;
    network_.showFlags[kShowPointName] = 1;
    UpdateEdgeHandles(network_);
}

void TfmExcelImportVizardDLG::RBtnCircularClick()
{
    PlaceCircular(network_, kCircleRX, kCircleRY);
    UpdateEdgeHandles(network_);
    ViewGraphPBox->update();
}

void TfmExcelImportVizardDLG::SBtnGetXYClick()
{
    // Points are numbered from 1, and the loop stops at the smaller count so that neither list is
    // read past its end. The coordinates are there because the button is enabled only when the
    // table has both X and Y.
    for (int i = 1; i <= network_.count() && i <= table_.count(); ++i) {
        network_.points[size_t(i)].x = table_.x[size_t(i)];
        network_.points[size_t(i)].y = table_.y[size_t(i)];
    }
    UpdateEdgeHandles(network_);
    ViewGraphPBox->update();
    SBtnGetXY->setEnabled(false);
}

void TfmExcelImportVizardDLG::RBtnForceDirectedClick()
{
    // Each click makes one relaxing step from the present positions and then fits the result to
    // the preview's size, so repeated clicks carry the layout further.
    RelaxPointsOnce(network_, ViewGraphPBox->width(), ViewGraphPBox->height());
    FitGraphToWindow(network_, ViewGraphPBox->height(), ViewGraphPBox->width(), GlobalOptions().moveStep);
    UpdateEdgeHandles(network_);
    ViewGraphPBox->update();
}

// Runs the wizard modally and returns true only for Finish. The network is filled on entering the
// last page, before Finish is pressed, so the return value and not the network's content tells
// whether the import was accepted.
bool ImportExcelFile(GrafWithPtr &network, const QString &fileName)
{
    // A new wizard for each import, gone when the import ends.
    const auto wizard = std::make_unique<TfmExcelImportVizardDLG>(network, fileName, TZeltForm::instance());
    return RunDialog(*wizard) == QDialog::Accepted;
}

QString WorkbookTargetName(const QString &fileName)
{
    // The extension is replaced whatever its case: "net1.XLS" is written as "net1.xlsx".
    if (fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return fileName.chopped(4) + QStringLiteral(".xlsx");
    // A name ending in .xlsx does not end in .xls and comes through unchanged, as does a name with
    // no extension.
    return fileName;
}

namespace {

// The workbook's final name, or empty when the user declined to write over an existing file.
QString confirmedTarget(const QString &chosenName)
{
    const QString target = WorkbookTargetName(chosenName);
    // The question is asked only when the extension was replaced: someone who chose net1.xls may
    // not know that net1.xlsx exists. A name used as chosen is not asked about here.
    if (target != chosenName && QFileInfo::exists(target) &&
        AskConfirmation(QString(), QStringLiteral("Хотите перезаписать файл \r\n") + target + u'?') != kAnswerYes)
        return QString();
    // An empty chosen name passes through as an empty target, which the callers treat just like a
    // refusal.
    return target;
}

// Turns an export's optional error text into a success flag, showing the text if there is one; no
// text means the export succeeded.
bool shown(const std::optional<QString> &failure)
{
    if (failure)
        ShowError(*failure);
    return !failure;
}

} // namespace

// False means either that the user declined, with nothing written, or that the export failed and
// its message has been shown.
bool ExportAdjacencyWorkbook(const GrafWithPtr &network, const QString &fileName)
{
    const QString target = confirmedTarget(fileName);
    if (target.isEmpty())
        return false;
    // Created after the question, so that the user does not answer it under a wait cursor.
    WaitCursor wait;
    return shown(ExportAdjacencyMatrixToExcel(network, target));
}

bool ExportDistanceWorkbook(const GrafWithPtr &network, const QString &chosenName)
{
    const QString target = confirmedTarget(chosenName);
    if (target.isEmpty())
        return false;
    WaitCursor wait;
    // The distances are calculated only now, after the target is settled, so a refusal costs no
    // computation.
    return shown(ExportDistanceMatrixToExcel(network, CalcDistanceMatrix(network), target));
}

} // namespace zelt
