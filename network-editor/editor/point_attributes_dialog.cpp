/*
 * Edits a private copy of one point's record in a reusable modal dialog. setData stores the
 * record, then Execute fills the controls from it and runs the dialog. User changes go straight
 * into point_ through the signal handlers, except the weight, which is parsed on leaving its edit
 * or on OK, and the description, which is converted on OK. Cancelling rolls nothing back, so a
 * caller must look at the result before taking point(). The border, number, fill and image options
 * depend on each other, and the same rules run while filling and after clicks.
 */
#include "editor/point_attributes_dialog.h"

#include "editor/comma_text.h"
#include "editor/dialog_runner.h"
#include "editor/help.h"
#include "editor/messages.h"
#include "editor/point_images.h"
#include "editor/zelt_form.h"
#include "model/number_text.h"

#include <QBitmap>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <cmath>

namespace zelt {

namespace {

constexpr int kPreviewSize = 44;
// Stored in the quint8 imageIndex when there is no image; currentImage_ uses -1 for the same
// state, so each crossing between the two converts.
constexpr quint8 kNoImage = 255;
constexpr int kWeightTextLimit = 15;

// name becomes the Qt object name and caption the visible label. The table needs as many rows as
// shapeButtons_ has slots, because createControls fills that array by the same index.
struct ShapeButtonSpec {
    const char *name;
    const char *caption;
};
// Index = shape code.
constexpr std::array<ShapeButtonSpec, 8> kShapeButtons{{
    {"Type1Btn", "Circle"},
    {"Type2Btn", "Square "},
    {"Type3Btn", "Transition V"},
    {"Type4Btn", "Transition H"},
    {"Type5Btn", "Diamond"},
    {"Type6Btn", "Rnd. Square"},
    {"Type7Btn", "Triangle Up"},
    {"Type8Btn", "Triangle Down"},
}};

} // namespace

// Shared by the weight edit's leave handling and the OK button, through MarkPointExit.
std::optional<double> ParsePointWeight(const QString &text)
{
    const std::optional<double> value = ParseNumberField(text);
    // The comparison is negated on purpose of NaN: every comparison with NaN is false, so this
    // form refuses it, while "fabs > limit" would let it through.
    if (!value || !(std::fabs(*value) <= kMaxWeightMagnitude))
        return std::nullopt;
    return value;
}

TPointFormDlg::TPointFormDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PointFormDlg"));
    setWindowTitle(QStringLiteral("Point Attributes"));
    createControls();
    // FormCreate: the list itself is loaded by its first user (working folder, data folder, built in).
    SECustomRadius->setMaximum(kMaxPointRadius);
    currentImage_ = 0;
}

// Builds the widgets first and connects them last, so that setting ranges and limits here cannot
// reach a handler. Check boxes are connected through clicked, which setChecked does not emit;
// textChanged and valueChanged also fire on changes made by code and need a signal blocker while
// filling.
void TPointFormDlg::createControls()
{
    auto *top = new QVBoxLayout(this);

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Point Number:"), this), 0, 0);
    NumberText = new QLabel(this);
    NumberText->setObjectName(QStringLiteral("NumberText"));
    header->addWidget(NumberText, 0, 1);
    LabelX = new QLabel(QStringLiteral("X = "), this);
    LabelX->setObjectName(QStringLiteral("LabelX"));
    header->addWidget(LabelX, 0, 2);
    LabelY = new QLabel(QStringLiteral("Y = "), this);
    LabelY->setObjectName(QStringLiteral("LabelY"));
    header->addWidget(LabelY, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("Point Color"), this), 1, 0);
    const ColourRow colours = AddColourRow(*this, *header, 1);
    SelColorShp = colours.chosen;
    OldColorShp = colours.opening;
    ShowColGridBtn = colours.choose;
    NamePoint = AddNamedEdit(*this, *header, 2, QStringLiteral("Name of the Point:"), QStringLiteral("NamePoint"),
                             kDefaultNameLimit, 3);
    top->addLayout(header);

    PageControlPointAttr = new QTabWidget(this);
    PageControlPointAttr->setObjectName(QStringLiteral("PageControlPointAttr"));
    top->addWidget(PageControlPointAttr, 1);

    auto *attributes = new QWidget(PageControlPointAttr);
    auto *grid = new QGridLayout(attributes);
    auto *values = new QGroupBox(QStringLiteral("Point Attributes"), attributes);
    auto *valuesLayout = new QGridLayout(values);
    MarkPoint = AddNamedEdit(*values, *valuesLayout, 0, QStringLiteral("Weight"), QStringLiteral("MarkPoint"),
                             kWeightTextLimit);
    // Lets eventFilter see the focus leave this edit. The weight has no change handler, since
    // half-typed text need not be a number.
    MarkPoint->installEventFilter(this);
    LTokens = new QLabel(kTokensCaption, values);
    LTokens->setObjectName(QStringLiteral("LTokens"));
    valuesLayout->addWidget(LTokens, 1, 0);
    SETokens = new QSpinBox(values);
    SETokens->setObjectName(QStringLiteral("SETokens"));
    SETokens->setRange(0, kMaxTokensInDialog);
    valuesLayout->addWidget(SETokens, 1, 1);
    grid->addWidget(values, 0, 0);

    auto *shapes = new QGroupBox(QStringLiteral("Point Type"), attributes);
    auto *shapesLayout = new QGridLayout(shapes);
    shapeGroup_ = new QButtonGroup(this);
    for (size_t i = 0; i < kShapeButtons.size(); ++i) {
        auto *button = new QRadioButton(QString::fromLatin1(kShapeButtons[i].caption), shapes);
        button->setObjectName(QString::fromLatin1(kShapeButtons[i].name));
        // The button id is the shape code, which idClicked later hands to ShapeBtnClick unchanged.
        shapeGroup_->addButton(button, int(i));
        // Fills two columns of four from top to bottom: code 5 goes to row 5 % 4 = 1, column 5 / 4
        // = 1.
        shapesLayout->addWidget(button, int(i % 4), int(i / 4));
        shapeButtons_[i] = button;
    }
    grid->addWidget(shapes, 1, 0);

    auto *custom = new QGroupBox(attributes);
    auto *customLayout = new QGridLayout(custom);
    CBCusomPointOptions = new QCheckBox(QStringLiteral("Custom Point Visual Options"), custom);
    CBCusomPointOptions->setObjectName(QStringLiteral("CBCusomPointOptions"));
    customLayout->addWidget(CBCusomPointOptions, 0, 0, 1, 3);
    LblRadius = new QLabel(QStringLiteral("Radius"), custom);
    LblRadius->setObjectName(QStringLiteral("LblRadius"));
    customLayout->addWidget(LblRadius, 1, 0);
    SECustomRadius = new QSpinBox(custom);
    SECustomRadius->setObjectName(QStringLiteral("SECustomRadius"));
    SECustomRadius->setRange(0, kMaxPointRadius);
    customLayout->addWidget(SECustomRadius, 1, 1);
    CBShowNumber = new QCheckBox(QStringLiteral("Show Number"), custom);
    CBShowNumber->setObjectName(QStringLiteral("CBShowNumber"));
    CBShowBorder = new QCheckBox(QStringLiteral("Show Border"), custom);
    CBShowBorder->setObjectName(QStringLiteral("CBShowBorder"));
    CBFillPoint = new QCheckBox(QStringLiteral("Fill point"), custom);
    CBFillPoint->setObjectName(QStringLiteral("CBFillPoint"));
    CBDoubleBorder = new QCheckBox(QStringLiteral("Double Border"), custom);
    CBDoubleBorder->setObjectName(QStringLiteral("CBDoubleBorder"));
    CBoxUseImage = new QCheckBox(QStringLiteral("Use Image"), custom);
    CBoxUseImage->setObjectName(QStringLiteral("CBoxUseImage"));
    customLayout->addWidget(CBShowNumber, 2, 0);
    customLayout->addWidget(CBShowBorder, 3, 0);
    customLayout->addWidget(CBFillPoint, 4, 0);
    customLayout->addWidget(CBDoubleBorder, 5, 0);
    customLayout->addWidget(CBoxUseImage, 2, 1);
    ImagePoint = new QLabel(custom);
    ImagePoint->setObjectName(QStringLiteral("ImagePoint"));
    ImagePoint->setFixedSize(kPreviewSize, kPreviewSize);
    customLayout->addWidget(ImagePoint, 3, 1, 3, 1);
    auto *spin = new QVBoxLayout;
    SpinBtnSelectImageUp = new QToolButton(custom);
    SpinBtnSelectImageUp->setObjectName(QStringLiteral("SpinBtnSelectImageUp"));
    SpinBtnSelectImageUp->setArrowType(Qt::UpArrow);
    SpinBtnSelectImageDown = new QToolButton(custom);
    SpinBtnSelectImageDown->setObjectName(QStringLiteral("SpinBtnSelectImageDown"));
    SpinBtnSelectImageDown->setArrowType(Qt::DownArrow);
    spin->addWidget(SpinBtnSelectImageUp);
    spin->addWidget(SpinBtnSelectImageDown);
    customLayout->addLayout(spin, 3, 2, 3, 1);
    grid->addWidget(custom, 0, 1, 2, 1);
    PageControlPointAttr->addTab(attributes, QStringLiteral("Attributes"));

    MemoDescr = new QPlainTextEdit(PageControlPointAttr);
    MemoDescr->setObjectName(QStringLiteral("MemoDescr"));
    PageControlPointAttr->addTab(MemoDescr, QStringLiteral("Description"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const DialogButtons ends = AddOkCancelHelp(*this, *buttons);
    OKBtn = ends.ok;
    CancelBtn = ends.cancel;
    BitBtn2 = ends.help;
    top->addLayout(buttons);

    // Handlers act on user changes only: filling the controls blocks their signals.
    connect(shapeGroup_, &QButtonGroup::idClicked, this, &TPointFormDlg::ShapeBtnClick);
    connect(ShowColGridBtn, &QPushButton::clicked, this, &TPointFormDlg::ShowColGridBtnClick);
    connect(NamePoint, &QLineEdit::textChanged, this, [this](const QString &text) { point_.name = text; });
    // The cast cannot lose anything, because the spin box range ends at kMaxTokensInDialog, 10000,
    // well inside quint16.
    connect(SETokens, &QSpinBox::valueChanged, this, [this](int value) { point_.tokens = quint16(value); });
    connect(SECustomRadius, &QSpinBox::valueChanged, this,
            [this](int value) { point_.visual.radius = quint16(value); });
    connect(CBCusomPointOptions, &QCheckBox::clicked, this,
            [this](bool checked) { SetCustomOptionsEnabled(checked); });
    connect(CBShowNumber, &QCheckBox::clicked, this, &TPointFormDlg::CBShowNumberClick);
    connect(CBShowBorder, &QCheckBox::clicked, this, &TPointFormDlg::CBShowBorderClick);
    connect(CBFillPoint, &QCheckBox::clicked, this,
            [this](bool checked) { point_.visual.fillByColour = checked ? 1 : 0; });
    connect(CBDoubleBorder, &QCheckBox::clicked, this,
            [this](bool checked) { point_.visual.doubleBorder = checked ? 1 : 0; });
    connect(CBoxUseImage, &QCheckBox::clicked, this, &TPointFormDlg::CBoxUseImageClick);
    connect(SpinBtnSelectImageUp, &QToolButton::clicked, this, &TPointFormDlg::SpinBtnSelectImageUpClick);
    connect(SpinBtnSelectImageDown, &QToolButton::clicked, this, &TPointFormDlg::SpinBtnSelectImageDownClick);
    connect(OKBtn, &QPushButton::clicked, this, &TPointFormDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPointFormDlg::reject);
    connect(BitBtn2, &QPushButton::clicked, this, [] { HelpTopic(kPointHelpTopic); });
}

// Only stores the data; the controls keep their former contents until Execute calls FormActivate.
void TPointFormDlg::setData(const tPointRecAttr &point, const TVisualPointOptions &networkOptions, int number,
                            bool manualSimulation)
{
    point_ = point;
    networkOptions_ = networkOptions;
    if (!point_.ownOptions)
        point_.visual = networkOptions;
    number_ = number;
    manualSimulation_ = manualSimulation;
}

void TPointFormDlg::setNameLimit(int characters) { NamePoint->setMaxLength(characters); }

void TPointFormDlg::setDescriptionFont(const QFont &font) { MemoDescr->setFont(font); }

// The controls still hold the previous point when the dialog is reused, so they are refilled
// before each run.
int TPointFormDlg::Execute()
{
    FormActivate();
    return RunDialog(*this);
}

void TPointFormDlg::FormActivate()
{
    // These blockers last to the end of the function and keep the filling from writing back into
    // point_. A stored count of 20000 is shown as 10000, the spin box maximum, yet stays 20000 in
    // the record unless the user edits it; a name cut by the length limit is kept whole in the
    // same way.
    const QSignalBlocker blockName(NamePoint);
    const QSignalBlocker blockTokens(SETokens);
    const QSignalBlocker blockCustom(CBCusomPointOptions);

    // The limit is for typing: a long stored value is shown whole.
    const QString weightText = RealToStr(4, point_.weight);
    // Must come before setText, which would cut the text at the old limit. A text of 18 characters
    // raises the limit to 18; the next point with a short weight brings it back to 15.
    MarkPoint->setMaxLength(std::max(kWeightTextLimit, int(weightText.size())));
    MarkPoint->setText(weightText);
    // The modified flag decides whether the text is parsed at all, so an untouched weight keeps
    // its stored value instead of being read back from its formatted text.
    MarkPoint->setModified(false);
    // The tab widget is reused as well and may still show the description page, where the weight
    // edit is hidden.
    if (PageControlPointAttr->currentIndex() == 0)
        MarkPoint->setFocus();
    cancelled_ = false;
    NamePoint->setText(point_.name);
    NumberText->setText(QString::number(number_));
    LabelX->setText(QStringLiteral("X = ") + QString::number(point_.x));
    LabelY->setText(QStringLiteral("Y = ") + QString::number(point_.y));
    const bool own = point_.ownOptions != 0;
    CBCusomPointOptions->setChecked(own);
    // Has to run before SetCustomOptionsEnabled, which reads the border and number boxes set here.
    // The rules applied inside ignore whether custom options are on, so the second call also
    // corrects the enabled states.
    ShowVisualOptions(own ? point_.visual : networkOptions_);
    SetCustomOptionsEnabled(own);
    SelColorShp->setColour(point_.colour);
    OldColorShp->setColour(point_.colour);
    SETokens->setValue(point_.tokens);
    showTokensCaption();
    // A stored shape code of 8 or more has no button; the test prevents an access beyond the array
    // and the record keeps its code.
    if (point_.shape < shapeButtons_.size())
        shapeButtons_[point_.shape]->setChecked(true);
    SetRoundSquareEnabled(!manualSimulation_);
    MemoDescr->setPlainText(MemoText(FromCommaText(point_.description)));
}

// For a point with own options the argument is point_.visual itself, so the boxes are read from it
// before the two rules at the end, which may clear its fill and double border fields.
void TPointFormDlg::ShowVisualOptions(const TVisualPointOptions &options)
{
    // Without this, a stored radius above the spin box maximum would be clamped and written back
    // to point_ just by opening the dialog.
    const QSignalBlocker blockRadius(SECustomRadius);
    SECustomRadius->setValue(options.radius);
    CBShowNumber->setChecked(options.showNumber != 0);
    CBShowBorder->setChecked(options.showBorder != 0);
    CBFillPoint->setChecked(options.fillByColour != 0);
    CBDoubleBorder->setChecked(options.doubleBorder != 0);
    // An image is shown only for a point with its own options; one that follows the network's
    // options starts without any, even if those name an image.
    if (point_.ownOptions && options.useImage) {
        currentImage_ = options.imageIndex == kNoImage ? -1 : options.imageIndex;
        CBoxUseImage->setChecked(true);
    } else {
        currentImage_ = -1;
        CBoxUseImage->setChecked(false);
    }
    applyShowNumberRule();
    applyShowBorderRule();
}

// Runs both while filling and when the user clicks the custom box. Switching off marks the record
// as following the network but leaves values such as the radius in point_.visual, so ticking the
// box again finds them; the image index is the exception.
void TPointFormDlg::SetCustomOptionsEnabled(bool on)
{
    for (QWidget *control : std::initializer_list<QWidget *>{CBShowNumber, CBShowBorder, CBDoubleBorder,
                                                             SECustomRadius, LblRadius, CBoxUseImage,
                                                             SpinBtnSelectImageUp, SpinBtnSelectImageDown})
        control->setEnabled(on);
    TVisualPointOptions &own = point_.visual;
    // Switching off resets the index to 255, so switching on again with useImage still set gives
    // -1 and an empty preview until the user picks an image anew.
    if (on && own.useImage) {
        currentImage_ = own.imageIndex == kNoImage ? -1 : own.imageIndex;
    } else {
        currentImage_ = -1;
        own.imageIndex = kNoImage;
    }
    ShowPointImage(currentImage_);
    const bool border = CBShowBorder->isChecked();
    // Fill needs a border and no number, and double border needs a border. This comes after the
    // loop, which enables the double border box by the custom state alone.
    CBFillPoint->setEnabled(on && border && !CBShowNumber->isChecked());
    CBDoubleBorder->setEnabled(on && border);
    if (border) {
        CBDoubleBorder->setChecked(own.doubleBorder != 0);
        CBFillPoint->setChecked(own.fillByColour != 0);
    } else {
        // Without a border both fields are cleared in the record too, so it never keeps a setting
        // whose box is shown unticked and disabled.
        own.doubleBorder = 0;
        own.fillByColour = 0;
        CBFillPoint->setChecked(false);
        CBDoubleBorder->setChecked(false);
    }
    point_.ownOptions = on ? 1 : 0;
}

// Changes only whether the button can be clicked; a point that already has this shape keeps it
// during a manual simulation.
void TPointFormDlg::SetRoundSquareEnabled(bool on) { shapeButtons_[kShapeRoundSquare]->setEnabled(on); }

// Draws the image over the window colour, or leaves the plain square for none. The test reads
// currentImage_ while the lookup uses index, so callers update currentImage_ first and pass it in.
void TPointFormDlg::ShowPointImage(int index)
{
    QPixmap preview(kPreviewSize, kPreviewSize);
    preview.fill(palette().color(QPalette::Window));
    if (currentImage_ >= 0) {
        QImage image = PointImages().image(index);
        if (!image.isNull()) {
            // White is the list's mask colour: those pixels show the face behind.
            image = image.convertToFormat(QImage::Format_ARGB32);
            // Only exact opaque white is masked out; a pixel of 254, 255, 255 is still painted.
            const QImage mask = image.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor);
            QPixmap picture = QPixmap::fromImage(image);
            picture.setMask(QBitmap::fromImage(mask));
            QPainter painter(&preview);
            // Stretches the picture to the whole square, without keeping its proportions.
            painter.drawPixmap(QRect(0, 0, kPreviewSize, kPreviewSize), picture);
        }
    }
    ImagePoint->setPixmap(preview);
}

// A shown number excludes the fill. Hiding the number again only makes the fill box available, if
// there is a border; the fill cleared earlier does not come back.
void TPointFormDlg::applyShowNumberRule()
{
    if (CBShowNumber->isChecked()) {
        CBFillPoint->setChecked(false);
        CBFillPoint->setEnabled(false);
        point_.visual.fillByColour = 0;
    } else {
        CBFillPoint->setEnabled(CBShowBorder->isChecked());
    }
}

// Fill and double border both depend on the border. Turning it off clears them in the boxes and in
// the record, so turning it on again starts with both unticked.
void TPointFormDlg::applyShowBorderRule()
{
    if (CBShowBorder->isChecked()) {
        CBFillPoint->setEnabled(!CBShowNumber->isChecked());
        CBDoubleBorder->setEnabled(true);
    } else {
        CBFillPoint->setChecked(false);
        CBDoubleBorder->setChecked(false);
        CBFillPoint->setEnabled(false);
        CBDoubleBorder->setEnabled(false);
        point_.visual.fillByColour = 0;
        point_.visual.doubleBorder = 0;
    }
}

// The same tokens field and spin box serve as the priority when the shape is a transition; only
// the caption changes, not the value.
void TPointFormDlg::showTokensCaption()
{
    LTokens->setText(IsTransitionShape(point_.shape) ? kPriorityCaption : kTokensCaption);
}

void TPointFormDlg::ShapeBtnClick(int shape)
{
    point_.shape = quint16(shape);
    showTokensCaption();
}

void TPointFormDlg::ShowColGridBtnClick()
{
    // An empty result leaves both the record and the swatch alone. OldColorShp is not touched
    // here, so the opening colour stays visible for comparison.
    if (const std::optional<Colour> colour = ChooseColour(SelColorShp->colour())) {
        point_.colour = *colour;
        SelColorShp->setColour(*colour);
    }
}

// The rule reads the boxes, not the record, and may clear the fill field in addition to the one
// stored here.
void TPointFormDlg::CBShowNumberClick()
{
    point_.visual.showNumber = CBShowNumber->isChecked() ? 1 : 0;
    applyShowNumberRule();
}

void TPointFormDlg::CBShowBorderClick()
{
    point_.visual.showBorder = CBShowBorder->isChecked() ? 1 : 0;
    applyShowBorderRule();
}

void TPointFormDlg::CBoxUseImageClick()
{
    TVisualPointOptions &own = point_.visual;
    own.useImage = CBoxUseImage->isChecked() ? 1 : 0;
    // With an image shown, say 3, ticking stores 3. With none, quint8(-1) is 255, equal to
    // kNoImage, and the next line turns it back into -1. Unticking stores 255 as well.
    own.imageIndex = own.useImage ? quint8(currentImage_) : kNoImage;
    currentImage_ = own.imageIndex == kNoImage ? -1 : own.imageIndex;
    ShowPointImage(currentImage_);
}

// Stops at the last image: with 5 images, index 4 stays 4. From -1 the first press gives 0.
// useImage is not changed, so the user can look through images before ticking the box, which then
// takes up the one shown.
void TPointFormDlg::SpinBtnSelectImageUpClick()
{
    if (currentImage_ < PointImages().count() - 1) {
        ++currentImage_;
        point_.visual.imageIndex = quint8(currentImage_);
    }
    ShowPointImage(currentImage_);
}

// Stops at image 0 and does nothing from -1, so stepping down never returns to "no image";
// unticking Use Image does that.
void TPointFormDlg::SpinBtnSelectImageDownClick()
{
    if (currentImage_ > 0) {
        --currentImage_;
        point_.visual.imageIndex = quint8(currentImage_);
    }
    ShowPointImage(currentImage_);
}

// On refusal point_.weight keeps its last accepted value. OKBtnClick uses the answer to stay open,
// while the event filter ignores it.
bool TPointFormDlg::MarkPointExit()
{
    const std::optional<double> weight = TakeWeightEdit(*this, *MarkPoint, ParsePointWeight);
    if (!weight)
        return false;
    point_.weight = *weight;
    return true;
}

void TPointFormDlg::OKBtnClick()
{
    if (MarkPoint->isModified() && !MarkPointExit())
        return;
    // The memo has no change handler, so its text enters the record only here; after a cancel the
    // description is still the one given to setData.
    point_.description = ToCommaText(MemoLines(MemoDescr->toPlainText()));
    accept();
}

// Sets the flag before the base call ends the dialog, so it is already right for whoever reacts to
// the closing. FormActivate clears it for the next run.
void TPointFormDlg::reject()
{
    cancelled_ = true;
    QDialog::reject();
}

bool TPointFormDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the weight edit converts it, unless the user is on the way to Cancel (nothing to keep)
    // or to OK (which converts it itself).
    if (watched == MarkPoint && isVisible() && MarkPoint->isModified() && IsUserLeavingFor(event, {CancelBtn, OKBtn}))
        MarkPointExit();
    // The event is passed on even after a refused weight, so the edit still gets its normal focus
    // handling.
    return QDialog::eventFilter(watched, event);
}

TPointFormDlg &PointFormDlg()
{
    // QPointer turns null when the parent frame deletes the dialog, so a later call makes a new
    // one instead of returning a dangling reference. Callers should ask again rather than keep the
    // reference beyond the frame's life.
    static QPointer<TPointFormDlg> dialog;
    if (!dialog)
        dialog = new TPointFormDlg(TZeltForm::instance());
    return *dialog;
}

} // namespace zelt
