#pragma once
// "Excel Import": the wizard that builds a network from a workbook's first sheet (page 0 the options,
// page 1 the names and weights read, page 2 a layout preview), and the window layer of the workbook
// exchange: the import and the two matrix exports with their messages.

#include "model/excel_exchange.h"
#include "model/network.h"

#include <QDialog>
#include <QTransform>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace zelt {

// The preview of page 2: the network drawn in its own colours on the background colour, moved and, if
// it must be, shrunk so that its points and their labels show whole.
class NetworkPreview : public QWidget {
    Q_OBJECT
public:
    NetworkPreview(const GrafWithPtr &network, QWidget *parent);

    // From the network's coordinates to the preview's.
    QTransform drawingTransform() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const GrafWithPtr &network_;
};

class TfmExcelImportVizardDLG : public QDialog {
    Q_OBJECT
public:
    // Builds into `network` from the workbook `fileName`, read within `limits`.
    TfmExcelImportVizardDLG(GrafWithPtr &network, const QString &fileName, QWidget *parent = nullptr,
                            const WorkbookLimits &limits = {});

    int page() const;
    // What page 0 asks for.
    ImportOptions options() const;

    QLabel *LblFileName = nullptr;
    QLabel *LblStatus = nullptr;
    QStackedWidget *Pages = nullptr;
    QPushButton *BtnPred = nullptr;
    QPushButton *BtnNext = nullptr;
    QPushButton *BtnFinish = nullptr;
    QPushButton *BtnCancel = nullptr;
    // Page 0.
    QSpinBox *EditPointNumber = nullptr;
    QRadioButton *RBtnNoNames = nullptr;
    QRadioButton *RBtnRowNames = nullptr;
    QRadioButton *RBtnColNames = nullptr;
    QCheckBox *CBoxColNames = nullptr;
    QCheckBox *CBoxRowNames = nullptr;
    QRadioButton *RBtnUndir = nullptr;
    QRadioButton *RBtnDir = nullptr;
    // Page 1.
    QTableWidget *XLGrid = nullptr;
    QSpinBox *EditDecimal = nullptr;
    // Page 2.
    NetworkPreview *ViewGraphPBox = nullptr;
    QRadioButton *RBtnCircular = nullptr;
    QPushButton *SBtnGetXY = nullptr;
    QRadioButton *RBtnHierarchical = nullptr;
    QRadioButton *RBtnForceDirected = nullptr;
    QRadioButton *RBtnSymmetric = nullptr;
    QRadioButton *RBtnLevel = nullptr;

    void BtnNextClick();
    void BtnPredClick();
    void RBtnNoNamesClick();
    void RBtnRowNamesClick();
    void RBtnColNamesClick();
    void RBtnCircularClick();
    void SBtnGetXYClick();
    void RBtnForceDirectedClick();

    // The table read by the last Next on page 0 (empty after Back to page 0 or a failed read).
    const ImportTable &table() const { return table_; }
    // Whether a workbook is being read (a legacy one takes a while; the window stays alive meanwhile
    // and Cancel ends the read).
    bool reading() const { return reading_; }

private:
    void showPage(int page);
    // False when the read was stopped by Cancel.
    bool readWorksheet();
    void fillGrid();
    void clearGrid();
    void buildNetwork();

    GrafWithPtr &network_;
    QString fileName_;
    WorkbookLimits limits_;
    ImportTable table_;
    bool reading_ = false;
    bool cancelled_ = false;
};

// Runs the wizard modally on `fileName`; true unless it ended with Cancel. `network` is rebuilt.
bool ImportExcelFile(GrafWithPtr &network, const QString &fileName);

// The name a workbook is written under: a ".xls" name (in any case) becomes ".xlsx" (only .xlsx is
// written).
QString WorkbookTargetName(const QString &fileName);
// Save As to a workbook: the adjacency matrix. Asks before writing over a file the save dialog did not
// ask about; shows the failure. True when written.
bool ExportAdjacencyWorkbook(const GrafWithPtr &network, const QString &fileName);
// "Matrix of distances": the file chosen in `chosenName` gets the distance matrix. Shows the failure.
bool ExportDistanceWorkbook(const GrafWithPtr &network, const QString &chosenName);

} // namespace zelt
