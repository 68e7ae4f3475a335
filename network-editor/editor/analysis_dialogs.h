#pragma once
// The long-lived option dialogs of the analysis procedures: "Out results Options" (the clique and
// independent-set lists), "Options for Scaling" (hierarchy ranking) and "Small - World Options".
// Each is made once, keeps its choices between runs and is shown through RunDialog; the procedures
// get what they need as an option record.

#include "model/network.h"
#include "procedures/analysis_options.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zelt {

// A drop-down of the 16 basic colours as swatches (item data: the colour); `initial` is selected.
QComboBox *MakeColourBox(QWidget *parent, const QString &objectName, Colour initial);
Colour ColourBoxColour(const QComboBox *box);
void SetColourBoxColour(QComboBox *box, Colour colour);
// Two percentages that together stay at most 100: the one just changed gives way to the other.
void LinkPercentages(QSpinBox *first, QSpinBox *second);

// The top, bottom and middle colours with their two percentages and "Set Default Colors".
struct BandControls {
    QLabel *centerCaption;
    QComboBox *ColorBoxCenter;
    QLabel *centerPercentCaption;
    QSpinBox *SEditCenter;
    QLabel *periphCaption;
    QComboBox *ColorBoxPeriph;
    QLabel *periphPercentCaption;
    QSpinBox *SEditPeriph;
    QLabel *middleCaption;
    QComboBox *ColorBoxMiddle;
    std::array<QLabel *, 3> colourCaptions;
    QPushButton *BtnSetDefColors;

    BandColours colours() const;
};

class TfmDensOrCoverOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmDensOrCoverOptions(QWidget *parent = nullptr);

    // Before a run: the target size's range becomes min(3, n)..n and its value at most n.
    void prepare(int n);
    DensityListOptions options() const;
    // prepare, then the dialog; nullopt unless OK.
    std::optional<DensityListOptions> ask(int n);

    QSpinBox *EditOrdNum = nullptr;
    QSpinBox *EditMaxLinesNum = nullptr;
    QCheckBox *ChBoxSort = nullptr;
    QRadioButton *RBtnSortBySize = nullptr;
    QRadioButton *RBtnSortByWeight = nullptr;
    QRadioButton *RBtnSortByNothing = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;

private:
    void ChBoxSortClick();
};

class TFormOptFreeman : public QDialog {
    Q_OBJECT
public:
    explicit TFormOptFreeman(QWidget *parent = nullptr);

    // Shows the stored iteration limit and accuracy level, runs the dialog and on OK stores them back
    // into the options; nullopt unless OK.
    std::optional<HierarchyOptions> ask();
    HierarchyOptions options() const;

    QSpinBox *EdLblMaxNumOfIter = nullptr;
    QLineEdit *EPrecision = nullptr;
    QSpinBox *UpDown = nullptr;
    BandControls bands{};
};

class TfmSmallWorldOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfmSmallWorldOptions(QWidget *parent = nullptr);

    std::optional<SmallWorldOptions> ask();
    SmallWorldOptions options() const;

    QComboBox *CBoxAlts = nullptr;
    QCheckBox *CBoxAssignWeight = nullptr;
    QSpinBox *SEditDigitNum = nullptr;
    QCheckBox *CBoxHideResWin = nullptr;
    BandControls bands{};

private:
    void CBoxAltsChange(int index);
};

// The run's one dialog of each kind, made on first use as a child of `mainWindow`.
TfmDensOrCoverOptions *DensityListOptionsForm(QWidget *mainWindow);
TFormOptFreeman *FreemanOptionsForm(QWidget *mainWindow);
TfmSmallWorldOptions *SmallWorldOptionsForm(QWidget *mainWindow);

} // namespace zelt
