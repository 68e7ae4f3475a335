/*
 * Holds three option dialogs for network analyses and the colour and percentage controls that two
 * of them share. Each dialog follows the same path: ask() runs it modally, and on OK options()
 * turns the state of the controls into a plain options structure, while a cancel gives nullopt.
 * The accessor functions at the end keep one form of each kind alive between calls, so earlier
 * choices stay in its controls. Only the scaling dialog also loads and saves part of its state
 * through GlobalOptions.
 */
#include "editor/analysis_dialogs.h"

#include "editor/program_settings.h"

#include "editor/colours.h"
#include "editor/dialog_runner.h"
#include "model/settings.h"
#include "procedures/hierarchy_ranking.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zelt {

namespace {

// Colour values carry red in the lowest byte, so kRed is 0x0000FF and not 0xFF0000 as in a QRgb.
// These three are the defaults for the top, bottom and middle bands, and a colour box can select
// them only if they occur in BasicColors16.
constexpr Colour kLime = 0x00FF00;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kSilver = 0xC0C0C0;
const QString kColourWord = QStringLiteral("Цвет");

QSpinBox *spin(QWidget *parent, const QString &name, int low, int high, int value, int step = 1)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range must come before the value: a new QSpinBox allows 0 to 99 and would cut a start
    // value of 500 down to 99.
    box->setRange(low, high);
    box->setSingleStep(step);
    box->setValue(value);
    return box;
}

QLabel *label(QWidget *parent, const QString &text, const QString &name = QString())
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// Colour rows from `row` of `grid`: caption, colour caption, box, and for the first two the percent.
BandControls addBandControls(QDialog &dialog, QGridLayout &grid, int row, const std::array<QString, 5> &captions)
{
    // Fills seven grid rows, row to row + 6, so a caller starting at 2 has rows 2 to 8 taken. The
    // captions come in the order centre, centre percent, periphery, periphery percent, middle; the
    // middle band has no percentage. The widgets belong to the dialog, and the returned structure
    // only points to them, so it can be copied freely but must not be used after the dialog is
    // gone.
    BandControls b{};
    b.centerCaption = label(&dialog, captions[0], QStringLiteral("LblCenterCap"));
    b.ColorBoxCenter = MakeColourBox(&dialog, QStringLiteral("ColorBoxCenter"), kLime);
    b.centerPercentCaption = label(&dialog, captions[1], QStringLiteral("LblCenterPrc"));
    b.SEditCenter = spin(&dialog, QStringLiteral("SEditCenter"), 1, 99, 10);
    b.periphCaption = label(&dialog, captions[2], QStringLiteral("LblPeriphCap"));
    b.ColorBoxPeriph = MakeColourBox(&dialog, QStringLiteral("ColorBoxPeriph"), kRed);
    b.periphPercentCaption = label(&dialog, captions[3], QStringLiteral("LblPeriphPrc"));
    b.SEditPeriph = spin(&dialog, QStringLiteral("SEditPeriph"), 1, 99, 10);
    b.middleCaption = label(&dialog, captions[4], QStringLiteral("LblMiddleCap"));
    b.ColorBoxMiddle = MakeColourBox(&dialog, QStringLiteral("ColorBoxMiddle"), kSilver);
    // Iterates by reference to the pointer, so that the new labels are stored in the array.
    for (QLabel *&c : b.colourCaptions)
        c = label(&dialog, QStringLiteral("Color"));
    b.BtnSetDefColors = new QPushButton(QStringLiteral("Set Default Colors"), &dialog);
    b.BtnSetDefColors->setObjectName(QStringLiteral("BtnSetDefColors"));

    grid.addWidget(b.centerCaption, row, 0, 1, 4);
    grid.addWidget(b.colourCaptions[0], row + 1, 0);
    grid.addWidget(b.ColorBoxCenter, row + 1, 1);
    grid.addWidget(b.centerPercentCaption, row + 1, 2);
    grid.addWidget(b.SEditCenter, row + 1, 3);
    grid.addWidget(b.periphCaption, row + 2, 0, 1, 4);
    grid.addWidget(b.colourCaptions[1], row + 3, 0);
    grid.addWidget(b.ColorBoxPeriph, row + 3, 1);
    grid.addWidget(b.periphPercentCaption, row + 3, 2);
    grid.addWidget(b.SEditPeriph, row + 3, 3);
    grid.addWidget(b.middleCaption, row + 4, 0, 1, 4);
    grid.addWidget(b.colourCaptions[2], row + 5, 0);
    grid.addWidget(b.ColorBoxMiddle, row + 5, 1);
    grid.addWidget(b.BtnSetDefColors, row + 6, 0, 1, 2);

    LinkPercentages(b.SEditCenter, b.SEditPeriph);
    QComboBox *center = b.ColorBoxCenter;
    QComboBox *periph = b.ColorBoxPeriph;
    QComboBox *middle = b.ColorBoxMiddle;
    // Captures the three box pointers and not b, which is a local that ends with this function.
    // The button resets the colours and leaves the percentages as they are.
    QObject::connect(b.BtnSetDefColors, &QPushButton::clicked, &dialog, [center, periph, middle] {
        SetColourBoxColour(center, kLime);
        SetColourBoxColour(periph, kRed);
        SetColourBoxColour(middle, kSilver);
    });
    return b;
}

QDialogButtonBox *addOkCancel(QDialog &dialog, QVBoxLayout &layout)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtnOK"));
    layout.addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

// Creates the form on the first call and returns the same one afterwards. The slot becomes null by
// itself when the main window deletes its child form, and the next call then builds a new one.
// While a form exists, mainWindow is ignored.
template <typename Form>
Form *oneForm(QPointer<Form> &slot, QWidget *mainWindow)
{
    if (!slot)
        slot = new Form(mainWindow);
    return slot;
}

} // namespace

QComboBox *MakeColourBox(QWidget *parent, const QString &objectName, Colour initial)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(objectName);
    for (const Colour c : BasicColors16) {
        QPixmap swatch(16, 16);
        swatch.fill(ToQColor(c));
        // The entry has no text; its colour is kept as user data. It is stored as quint32 because
        // SetColourBoxColour searches for, and ColourBoxColour reads, exactly that type.
        box->addItem(QIcon(swatch), QString(), QVariant::fromValue<quint32>(c));
    }
    // If the initial colour is not in the list, the box stays on its first entry, which Qt selects
    // when an item is added to an empty box.
    SetColourBoxColour(box, initial);
    return box;
}

Colour ColourBoxColour(const QComboBox *box) { return box->currentData().value<quint32>(); }

// Selects the entry with this colour; a colour outside the list leaves the current choice
// unchanged.
void SetColourBoxColour(QComboBox *box, Colour colour)
{
    const int index = box->findData(QVariant::fromValue<quint32>(colour));
    if (index >= 0)
        box->setCurrentIndex(index);
}

// Keeps the sum of the two percentages at 100 or less by cutting back the box that was just
// changed. With 10 in the second box, setting the first to 95 gives 105, so the first is set to
// 90. That emits valueChanged again, but 90 + 10 is not above 100 and the chain stops. With both
// ranges at 1 to 99 the corrected value is at least 1 and always fits.
void LinkPercentages(QSpinBox *first, QSpinBox *second)
{
    const auto giveWay = [](QSpinBox *changed, QSpinBox *other) {
        // The pointers are captured by value, as the parameters of giveWay are gone when the
        // signal arrives.
        return [changed, other](int value) {
            if (value + other->value() > 100)
                changed->setValue(100 - other->value());
        };
    };
    QObject::connect(first, &QSpinBox::valueChanged, first, giveWay(first, second));
    QObject::connect(second, &QSpinBox::valueChanged, second, giveWay(second, first));
}

// Translates the control names into band names: centre is top and periphery is bottom, whichever
// dialog owns the controls.
BandColours BandControls::colours() const
{
    BandColours c;
    c.top = ColourBoxColour(ColorBoxCenter);
    c.bottom = ColourBoxColour(ColorBoxPeriph);
    c.middle = ColourBoxColour(ColorBoxMiddle);
    c.topPercent = SEditCenter->value();
    c.bottomPercent = SEditPeriph->value();
    return c;
}

TfmDensOrCoverOptions::TfmDensOrCoverOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDensOrCoverOptions"));
    setWindowTitle(QStringLiteral("Out results Options"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    EditOrdNum = spin(this, QStringLiteral("EditOrdNum"), kMinTargetSize, kMaxTargetSize, 10);
    EditMaxLinesNum = spin(this, QStringLiteral("EditMaxLinesNum"), kMinListLines, kMaxListLines, kMinListLines, kListLineStep);
    grid->addWidget(label(this, QStringLiteral("Target Size ")), 0, 0);
    grid->addWidget(EditOrdNum, 0, 1);
    grid->addWidget(label(this, QStringLiteral("Max. Number of Lines")), 1, 0);
    grid->addWidget(EditMaxLinesNum, 1, 1);
    layout->addLayout(grid);

    ChBoxSort = new QCheckBox(QStringLiteral("Sort By"), this);
    ChBoxSort->setObjectName(QStringLiteral("ChBoxSort"));
    ChBoxSort->setChecked(true);
    RBtnSortBySize = new QRadioButton(QStringLiteral("Size"), this);
    RBtnSortByWeight = new QRadioButton(QStringLiteral("Weight"), this);
    RBtnSortByNothing = new QRadioButton(QStringLiteral("Dont Sort"), this);
    RBtnSortBySize->setChecked(true);
    // These three buttons have the dialog as parent and share this group. The condition buttons
    // below are children of the group box, so choosing in one set does not clear the other.
    auto *sortGroup = new QButtonGroup(this);
    sortGroup->addButton(RBtnSortBySize, int(ListSortKey::BySize));
    sortGroup->addButton(RBtnSortByWeight, int(ListSortKey::ByWeight));
    sortGroup->addButton(RBtnSortByNothing, int(ListSortKey::None));
    layout->addWidget(ChBoxSort);
    for (QRadioButton *b : {RBtnSortBySize, RBtnSortByWeight, RBtnSortByNothing})
        layout->addWidget(b);

    auto *condition = new QGroupBox(QStringLiteral("Condition (N - number of elements)"), this);
    auto *conditionLayout = new QVBoxLayout(condition);
    RadioButton1 = new QRadioButton(QStringLiteral("N=Size"), condition);
    RadioButton2 = new QRadioButton(QStringLiteral("N>=Size"), condition);
    RadioButton3 = new QRadioButton(QStringLiteral("N<=Size"), condition);
    RadioButton1->setChecked(true);
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3})
        conditionLayout->addWidget(b);
    layout->addWidget(condition);
    addOkCancel(*this, *layout);
    // Connected to clicked and not toggled, so the slot runs on a user's click but not when code
    // calls setChecked.
    connect(ChBoxSort, &QCheckBox::clicked, this, &TfmDensOrCoverOptions::ChBoxSortClick);
}

// Clearing the check box disables Size and Weight and moves the choice to Dont Sort. Checking it
// again only enables the two buttons; the choice stays on Dont Sort, and options() gives None
// until the user picks a key.
void TfmDensOrCoverOptions::ChBoxSortClick()
{
    const bool sorted = ChBoxSort->isChecked();
    RBtnSortBySize->setEnabled(sorted);
    RBtnSortByWeight->setEnabled(sorted);
    if (!sorted)
        RBtnSortByNothing->setChecked(true);
}

// Fits the target size to n. The upper limit is at least 1, so n = 0 still gives a usable range.
// QSpinBox pulls the current value into the new range, and as the form is kept, a value lowered
// for a small n does not rise again for a later, larger one.
void TfmDensOrCoverOptions::prepare(int n)
{
    const int high = qBound(1, n, kMaxTargetSize);
    EditOrdNum->setRange(MinTargetSize(high), high);
}

DensityListOptions TfmDensOrCoverOptions::options() const
{
    DensityListOptions o;
    o.targetSize = EditOrdNum->value();
    o.lineLimit = EditMaxLinesNum->value();
    o.condition = RadioButton2->isChecked()   ? SizeCondition::AtLeast
                  : RadioButton3->isChecked() ? SizeCondition::AtMost
                                              : SizeCondition::Equal;
    // None wins when the check box is clear, whatever radio button is set. Size is what remains
    // when neither of the other two is chosen, just as Equal is for the condition above.
    o.sortKey = !ChBoxSort->isChecked() || RBtnSortByNothing->isChecked() ? ListSortKey::None
                : RBtnSortByWeight->isChecked()                           ? ListSortKey::ByWeight
                                                                          : ListSortKey::BySize;
    return o;
}

std::optional<DensityListOptions> TfmDensOrCoverOptions::ask(int n)
{
    // The range has to be set before the dialog opens, so that the user cannot pick a size that n
    // does not allow.
    prepare(n);
    if (RunDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    return options();
}

TFormOptFreeman::TFormOptFreeman(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormOptFreeman"));
    setWindowTitle(QStringLiteral("Options for Scaling"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    EdLblMaxNumOfIter = spin(this, QStringLiteral("EdLblMaxNumOfIter"), kMinHierarchyIterations,
                             kMaxHierarchyIterations, 500, kHierarchyIterationStep);
    // Read-only is set on the inner line edit: it blocks typing, while the same flag on the spin
    // box itself would stop its arrows too.
    EdLblMaxNumOfIter->findChild<QLineEdit *>()->setReadOnly(true);
    EPrecision = new QLineEdit(this);
    EPrecision->setObjectName(QStringLiteral("EPrecision"));
    EPrecision->setReadOnly(true);
    UpDown = spin(this, QStringLiteral("UpDown"), 1, kHierarchyAccuracyLevels, 1);
    UpDown->findChild<QLineEdit *>()->setReadOnly(true);
    grid->addWidget(label(this, QStringLiteral("Max. N of Iterations")), 0, 0);
    grid->addWidget(EdLblMaxNumOfIter, 0, 1);
    grid->addWidget(label(this, QStringLiteral("Precision")), 1, 0);
    grid->addWidget(EPrecision, 1, 1);
    grid->addWidget(UpDown, 1, 2);
    bands = addBandControls(*this, *grid, 2,
                            {QStringLiteral("Top Hierarchy Points"), QStringLiteral("Close to Top (%)"),
                             QStringLiteral("Bottom Hierarchy Points "), QStringLiteral("Close to Bottom (%)"),
                             QStringLiteral("Middle Hierarchy Points")});
    layout->addLayout(grid);
    addOkCancel(*this, *layout);
    connect(UpDown, &QSpinBox::valueChanged, this, [this](int level) { EPrecision->setText(HierarchyAccuracyText(level)); });
    // The spin box got its value before the connection was made, so the text for level 1 has to be
    // set here.
    EPrecision->setText(HierarchyAccuracyText(1));
}

HierarchyOptions TFormOptFreeman::options() const
{
    HierarchyOptions o;
    o.iterationLimit = EdLblMaxNumOfIter->value();
    o.accuracyLevel = UpDown->value();
    o.colours = bands.colours();
    return o;
}

// Loads the iteration limit and accuracy level from GlobalOptions before each run and writes them
// back only on OK, so a cancel leaves the stored settings untouched. Colours and percentages are
// not stored there; they keep the state of the controls, even after a cancel.
std::optional<HierarchyOptions> TFormOptFreeman::ask()
{
    OptionType &stored = GlobalOptions();
    EdLblMaxNumOfIter->setValue(stored.hierarchyIterationLimit);
    // The stored level is brought into the valid range, for example 0 becomes 1, and that
    // corrected level is what OK saves.
    UpDown->setValue(qBound(1, int(stored.hierarchyAccuracyIndex), kHierarchyAccuracyLevels));
    // Set directly because setValue emits valueChanged only on a real change; reloading the level
    // already shown would send no signal.
    EPrecision->setText(HierarchyAccuracyText(UpDown->value()));
    if (RunDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    stored.hierarchyIterationLimit = EdLblMaxNumOfIter->value();
    stored.hierarchyAccuracyIndex = UpDown->value();
    return options();
}

TfmSmallWorldOptions::TfmSmallWorldOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmSmallWorldOptions"));
    setWindowTitle(QStringLiteral("Small - World Options"));
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    CBoxAlts = new QComboBox(this);
    CBoxAlts->setObjectName(QStringLiteral("CBoxAlts"));
    // Row 0 of the table holds the names of the measures; rows 1 to 5 hold the captions that
    // CBoxAltsChange shows for them, with the column as the measure.
    for (const QString &name : SmallWorldModeNames[0])
        CBoxAlts->addItem(name);
    CBoxAssignWeight = new QCheckBox(QStringLiteral("Assign value to Weight"), this);
    CBoxAssignWeight->setObjectName(QStringLiteral("CBoxAssignWeight"));
    CBoxAssignWeight->setChecked(true);
    SEditDigitNum = spin(this, QStringLiteral("SEditDigitNum"), kMinSmallWorldDecimals, kMaxSmallWorldDecimals, 2);
    CBoxHideResWin = new QCheckBox(QStringLiteral("Hide Result window"), this);
    CBoxHideResWin->setObjectName(QStringLiteral("CBoxHideResWin"));
    grid->addWidget(label(this, QStringLiteral("Use to color Points")), 0, 0);
    grid->addWidget(CBoxAlts, 0, 1, 1, 3);
    grid->addWidget(CBoxAssignWeight, 1, 0, 1, 2);
    grid->addWidget(label(this, QStringLiteral("Decimal Digits")), 2, 0);
    grid->addWidget(SEditDigitNum, 2, 1);
    grid->addWidget(CBoxHideResWin, 2, 2, 1, 2);
    bands = addBandControls(*this, *grid, 3,
                            {QStringLiteral("Center Points (Minimal average distance)"), QStringLiteral("Close to Center (%)"),
                             QStringLiteral("Peripheral Points (Maximal average distance)"),
                             QStringLiteral("Close to Periphery (%)"), QStringLiteral("Middle Points")});
    layout->addLayout(grid);
    addOkCancel(*this, *layout);
    // activated fires on a user's choice and not on a change made by code, so the captions set in
    // the constructor stay until the user picks an entry.
    connect(CBoxAlts, &QComboBox::activated, this, &TfmSmallWorldOptions::CBoxAltsChange);
}

void TfmSmallWorldOptions::CBoxAltsChange(int index)
{
    // The table has a column for entries 0 to 2 only; another index, such as -1 for no selection,
    // must not reach it.
    if (index < 0 || index > 2)
        return;
    const auto caption = [index](int row) { return SmallWorldModeNames[size_t(row)][size_t(index)]; };
    bands.centerCaption->setText(caption(1));
    bands.centerPercentCaption->setText(caption(2));
    bands.periphCaption->setText(caption(3));
    bands.periphPercentCaption->setText(caption(4));
    bands.middleCaption->setText(caption(5));
    for (QLabel *c : bands.colourCaptions)
        c->setText(kColourWord);
}

SmallWorldOptions TfmSmallWorldOptions::options() const
{
    SmallWorldOptions o;
    // The measures are numbered from 1 and the entries from 0: the first entry gives 1 and the
    // third gives 3. With nothing selected, -1 is raised to 0 and also gives 1.
    o.measure = SmallWorldMeasure(qBound(0, CBoxAlts->currentIndex(), 2) + 1);
    o.colours = bands.colours();
    o.hideResult = CBoxHideResWin->isChecked();
    o.decimals = SEditDigitNum->value();
    o.assignWeights = CBoxAssignWeight->isChecked();
    return o;
}

// Neither loads nor saves settings: the dialog opens with whatever its controls last held,
// including edits from a cancelled run.
std::optional<SmallWorldOptions> TfmSmallWorldOptions::ask()
{
    if (RunDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    return options();
}

TfmDensOrCoverOptions *DensityListOptionsForm(QWidget *mainWindow)
{
    static QPointer<TfmDensOrCoverOptions> form;
    return oneForm(form, mainWindow);
}

// A form rebuilt after the main window is gone gets its iteration limit and accuracy back from
// GlobalOptions in ask(), but its colours and percentages start from the defaults.
TFormOptFreeman *FreemanOptionsForm(QWidget *mainWindow)
{
    static QPointer<TFormOptFreeman> form;
    return oneForm(form, mainWindow);
}

// The choices live only in the controls here, so a rebuilt form starts from the constructor's
// defaults.
TfmSmallWorldOptions *SmallWorldOptionsForm(QWidget *mainWindow)
{
    static QPointer<TfmSmallWorldOptions> form;
    return oneForm(form, mainWindow);
}

} // namespace zelt
