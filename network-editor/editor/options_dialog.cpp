/*
 * Shows the modal options dialog and carries its result into the running program.
 * ShowOptionsDialog hands the global options to the one TOptionsDlg, whose working copy copy_ is
 * shown by FormActivate and refilled by readControls when a tick box, spin box or load mode
 * changes. Only an accepted dialog writes that copy back, after which the palette's colour is
 * refreshed and the point settings can be pushed into open network windows. Fonts take another
 * path: they go into Settings() at once and are put back on cancel.
 */
#include "editor/options_dialog.h"

#include "editor/dialog_runner.h"
#include "editor/frame_child.h"
#include "editor/gdi_adapter.h"
#include "editor/help.h"
#include "editor/new_element_palette.h"
#include "editor/program_settings.h"
#include "editor/zelt_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace zelt {

namespace {

// The network code that gives a network window's drawing a fresh repaint.
constexpr int kRepaintCommand = 20;

// One tick box of the pop-up tab. choice is the box's index in both popupBoxes_ and
// copy_.popupChoices, so it must fit both and be unique in the table; edge selects the group the
// box sits in.
struct PopupBoxSpec {
    int choice;
    const char *caption;
    bool edge;
};
// Creating, connecting, filling and reading the boxes all loop over this table, so a row added
// here is picked up by each of them. Captions may repeat, as "Name" and "Weight" do, because the
// boxes are told apart by choice and not by text.
constexpr std::array<PopupBoxSpec, 8> kPopupBoxes{{
    {kPopupPointName, "Name", false},
    {kPopupPointNumber, "Number", false},
    {kPopupPointXY, "(X,Y)", false},
    {kPopupPointWeight, "Weight", false},
    {kPopupPointTokens, "Token/Level", false},
    {kPopupEdgeName, "Name", true},
    {kPopupEdgeWeight, "Weight", true},
    {kPopupEdgeFlow, "Flow/Reserve", true},
}};

// Collects the frame's child windows that hold a network, leaving out other widgets and other
// kinds of child. The pointers are borrowed from the frame, so the list is built afresh for each
// use and not kept.
std::vector<FrameChild *> networkWindows(const TZeltForm &frame)
{
    std::vector<FrameChild *> windows;
    for (QWidget *widget : frame.childWindows())
        if (FrameChild *child = AsFrameChild(widget); child && child->kind() == ChildKind::Network)
            windows.push_back(child);
    return windows;
}

// Replaces the window's whole set of point settings with the global ones, so GlobalOptions() must
// already hold the accepted values. A window without a network has nothing to change but still
// gets the repaint command.
void applyCurrentSettings(FrameChild &window)
{
    if (GrafWithPtr *network = window.network())
        network->visual = GlobalOptions().currentVisual;
    window.ExecuteCommand(kRepaintCommand);
}

} // namespace

// Builds the controls without giving them option values; those arrive with setOptions() and are
// shown by Execute().
TOptionsDlg::TOptionsDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsDlg"));
    setWindowTitle(QStringLiteral("Zelt Options"));
    createControls();
}

// Creates all controls first and connects them last. The order matters because readControls
// touches nearly every control: a signal sent during set-up, such as a spin box moving its value
// into a new range, would otherwise reach pointers that are not set yet.
void TOptionsDlg::createControls()
{
    auto *top = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    top->addLayout(columns, 1);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl"));
    auto *confirm = new QWidget(tabs_);
    auto *confirmLayout = new QVBoxLayout(confirm);
    EditConfCheck = new QCheckBox(QStringLiteral("Edit Confirmation"), confirm);
    EditConfCheck->setObjectName(QStringLiteral("EditConfCheck"));
    SelConfCheck = new QCheckBox(QStringLiteral("Select Confirmation"), confirm);
    SelConfCheck->setObjectName(QStringLiteral("SelConfCheck"));
    CheckShowPopUpInfo = new QCheckBox(QStringLiteral("Show Pop Up info"), confirm);
    CheckShowPopUpInfo->setObjectName(QStringLiteral("CheckShowPopUpInfo"));
    confirmLayout->addWidget(EditConfCheck);
    confirmLayout->addWidget(SelConfCheck);
    confirmLayout->addWidget(CheckShowPopUpInfo);
    confirmLayout->addStretch(1);
    tabs_->addTab(confirm, QStringLiteral("Confirm Options"));

    popupTab_ = new QWidget(tabs_);
    auto *popupLayout = new QHBoxLayout(popupTab_);
    auto *pointChoices = new QGroupBox(QStringLiteral("Point"), popupTab_);
    auto *pointLayout = new QVBoxLayout(pointChoices);
    auto *edgeChoices = new QGroupBox(QStringLiteral("Edge"), popupTab_);
    auto *edgeLayout = new QVBoxLayout(edgeChoices);
    for (const PopupBoxSpec &entry : kPopupBoxes) {
        QGroupBox *group = entry.edge ? edgeChoices : pointChoices;
        auto *box = new QCheckBox(QString::fromLatin1(entry.caption), group);
        // The object name carries the choice number, so a choice of 3 gives "PopUp3", which stays
        // unique where captions do not.
        box->setObjectName(QStringLiteral("PopUp") + QString::number(entry.choice));
        (entry.edge ? edgeLayout : pointLayout)->addWidget(box);
        popupBoxes_[size_t(entry.choice)] = box;
    }
    edgeDescription_ = new QCheckBox(QStringLiteral("Description"), edgeChoices);
    edgeDescription_->setEnabled(false);
    edgeLayout->addWidget(edgeDescription_);
    popupLayout->addWidget(pointChoices);
    popupLayout->addWidget(edgeChoices);
    tabs_->addTab(popupTab_, QStringLiteral("Pop Up Info"));
    columns->addWidget(tabs_, 1);

    auto *current = new QGroupBox(QStringLiteral("Current Settings"), this);
    auto *currentLayout = new QGridLayout(current);
    currentLayout->addWidget(new QLabel(QStringLiteral("Radius"), current), 0, 0);
    RadiusPoint = new QSpinBox(current);
    RadiusPoint->setObjectName(QStringLiteral("RadiusPoint"));
    RadiusPoint->setRange(0, kOptionsMaxRadius);
    currentLayout->addWidget(RadiusPoint, 0, 1);
    currentLayout->addWidget(new QLabel(QStringLiteral("Number Size"), current), 1, 0);
    SizePointFont = new QSpinBox(current);
    SizePointFont->setObjectName(QStringLiteral("SizePointFont"));
    SizePointFont->setRange(kOptionsMinNumberSize, kOptionsMaxNumberSize);
    currentLayout->addWidget(SizePointFont, 1, 1);
    CBShowNumber = new QCheckBox(QStringLiteral("Show Number"), current);
    CBShowNumber->setObjectName(QStringLiteral("CBShowNumber"));
    CBShowBorder = new QCheckBox(QStringLiteral("Show Border"), current);
    CBShowBorder->setObjectName(QStringLiteral("CBShowBorder"));
    CBFillPoint = new QCheckBox(QStringLiteral("Fill point"), current);
    CBFillPoint->setObjectName(QStringLiteral("CBFillPoint"));
    CBColBorder = new QCheckBox(QStringLiteral("Border by Color"), current);
    CBColBorder->setObjectName(QStringLiteral("CBColBorder"));
    CBDoubleBorder = new QCheckBox(QStringLiteral("Double Border"), current);
    CBDoubleBorder->setObjectName(QStringLiteral("CBDoubleBorder"));
    currentLayout->addWidget(CBShowNumber, 2, 0, 1, 2);
    currentLayout->addWidget(CBShowBorder, 3, 0, 1, 2);
    currentLayout->addWidget(CBFillPoint, 4, 0, 1, 2);
    currentLayout->addWidget(CBColBorder, 5, 0);
    borderColour_ = new ColourSwatch(current);
    borderColour_->setObjectName(QStringLiteral("BorderColorShape"));
    borderColourButton_ = new QPushButton(QStringLiteral("..."), current);
    borderColourButton_->setObjectName(QStringLiteral("BorderColorBtn"));
    // Push buttons in a dialog are auto-default, so Enter could open the colour chooser while this
    // one has the focus. Switching that off leaves Enter to OK.
    borderColourButton_->setAutoDefault(false);
    auto *borderColourRow = new QHBoxLayout;
    borderColourRow->addWidget(borderColour_);
    borderColourRow->addWidget(borderColourButton_);
    currentLayout->addLayout(borderColourRow, 5, 1);
    currentLayout->addWidget(CBDoubleBorder, 6, 0, 1, 2);
    columns->addWidget(current);

    auto *lower = new QHBoxLayout;
    top->addLayout(lower);
    auto *load = new QGroupBox(QStringLiteral("Load Graph with Settings:"), this);
    auto *loadLayout = new QVBoxLayout(load);
    loadModeGroup_ = new QButtonGroup(this);
    // Row order is significant: the row index becomes the button's group id and is cast straight
    // to LoadMode in readControls, so the rows must stay in the order of that enum.
    const std::array<std::pair<const char *, const char *>, 3> loadModes{{
        {"RBDefSet", "Default (R=10, Size=8)"}, {"RBOwnSet", "Own"}, {"RBCurSet", "Current"}}};
    for (size_t i = 0; i < loadModes.size(); ++i) {
        auto *button = new QRadioButton(QString::fromLatin1(loadModes[i].second), load);
        button->setObjectName(QString::fromLatin1(loadModes[i].first));
        loadModeGroup_->addButton(button, int(i));
        loadLayout->addWidget(button);
        loadModeButtons_[i] = button;
    }
    EdgeMarkCheck = new QCheckBox(QStringLiteral("Show Edge Labels"), load);
    EdgeMarkCheck->setObjectName(QStringLiteral("EdgeMarkCheck"));
    loadLayout->addWidget(EdgeMarkCheck);
    lower->addWidget(load);

    auto *colour = new QGroupBox(QStringLiteral("Fore Default Color"), this);
    auto *colourLayout = new QHBoxLayout(colour);
    currentColour_ = new ColourSwatch(colour);
    currentColour_->setObjectName(QStringLiteral("CurColorShape"));
    previousColour_ = new ColourSwatch(colour);
    previousColour_->setObjectName(QStringLiteral("PrevColorShape"));
    colourButton_ = new QPushButton(QStringLiteral("..."), colour);
    colourButton_->setObjectName(QStringLiteral("ColorBtn"));
    colourButton_->setAutoDefault(false);
    colourLayout->addWidget(currentColour_);
    colourLayout->addWidget(previousColour_);
    colourLayout->addWidget(colourButton_);
    lower->addWidget(colour);

    auto *apply = new QGroupBox(QStringLiteral("Apply current Settings to:"), this);
    auto *applyLayout = new QVBoxLayout(apply);
    // These rows follow the order of ApplyTarget, since applyTarget() turns a button's index into
    // that type. The choice is not connected to readControls because it belongs to one closing of
    // the dialog and not to the stored options.
    const std::array<std::pair<const char *, const char *>, 3> targets{{
        {"RBToCurrent", "Current Graph "}, {"RBToAll", "All Graphs "}, {"RBNoActions", "No Actions"}}};
    auto *applyGroup = new QButtonGroup(this);
    for (size_t i = 0; i < targets.size(); ++i) {
        auto *button = new QRadioButton(QString::fromLatin1(targets[i].second), apply);
        button->setObjectName(QString::fromLatin1(targets[i].first));
        applyGroup->addButton(button, int(i));
        applyLayout->addWidget(button);
        applyButtons_[i] = button;
    }
    lower->addWidget(apply);

    auto *buttons = new QHBoxLayout;
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKBtn"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelBtn"));
    BtnResultFont = new QPushButton(QStringLiteral("Result Font"), this);
    BtnResultFont->setObjectName(QStringLiteral("BtnResultFont"));
    BtnReportFont = new QPushButton(QStringLiteral("Report Font"), this);
    BtnReportFont->setObjectName(QStringLiteral("BtnReportFont"));
    BtnSetDefault = new QPushButton(QStringLiteral("Set Default"), this);
    BtnSetDefault->setObjectName(QStringLiteral("BtnSetDefault"));
    BtnHelp = new QPushButton(QStringLiteral("Help"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    for (QPushButton *button : {okButton_, cancelButton_, BtnResultFont, BtnReportFont, BtnSetDefault, BtnHelp}) {
        if (button != okButton_)
            button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    top->addLayout(buttons);

    // Each of these signals leads to a full reread of the controls instead of an update of one
    // field, because one box can enable, disable or clear others.
    for (QCheckBox *box : {EditConfCheck, SelConfCheck, CheckShowPopUpInfo, CBShowNumber, CBShowBorder,
                           CBFillPoint, CBColBorder, CBDoubleBorder, EdgeMarkCheck})
        connect(box, &QCheckBox::toggled, this, &TOptionsDlg::readControls);
    for (const PopupBoxSpec &entry : kPopupBoxes)
        connect(popupBoxes_[size_t(entry.choice)], &QCheckBox::toggled, this, &TOptionsDlg::readControls);
    connect(RadiusPoint, &QSpinBox::valueChanged, this, &TOptionsDlg::readControls);
    connect(SizePointFont, &QSpinBox::valueChanged, this, &TOptionsDlg::readControls);
    // Changing the mode toggles one button off and another on, so readControls can run twice for
    // one click; that does no harm, as it just reads the same state again.
    connect(loadModeGroup_, &QButtonGroup::idToggled, this, &TOptionsDlg::readControls);
    // A colour swatch is not among the controls readControls reads, so the chosen colour has to be
    // stored in copy_ here as well as shown. An empty result leaves both as they were, and the
    // previous-colour swatch is not touched in either case.
    connect(colourButton_, &QPushButton::clicked, this, [this] {
        if (const std::optional<Colour> colour = ChooseColour(copy_.currentColour)) {
            copy_.currentColour = *colour;
            currentColour_->setColour(*colour);
        }
    });
    connect(borderColourButton_, &QPushButton::clicked, this, [this] {
        if (const std::optional<Colour> colour = ChooseColour(copy_.currentVisual.borderColour)) {
            copy_.currentVisual.borderColour = *colour;
            borderColour_->setColour(*colour);
        }
    });
    // The font is passed by reference into Settings(), so a choice takes effect there before OK is
    // pressed. ShowOptionsDialog keeps the old fonts in order to undo it.
    connect(BtnResultFont, &QPushButton::clicked, this, [this] { chooseFont(Settings().resultFont); });
    connect(BtnReportFont, &QPushButton::clicked, this, [this] { chooseFont(Settings().reportFont); });
    connect(BtnSetDefault, &QPushButton::clicked, this, &TOptionsDlg::BtnSetDefaultClick);
    connect(BtnHelp, &QPushButton::clicked, this, [] { HelpTopic(kOptionsHelpTopic); });
    // Reads the controls once more before closing, so that options() returns what was on screen
    // when OK was pressed.
    connect(okButton_, &QPushButton::clicked, this, [this] {
        readControls();
        accept();
    });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Prepares the "apply to" choice for one opening of the dialog. With network windows open it
// starts at the current graph; with none it starts at no actions and the two graph choices are
// disabled. An earlier choice is not remembered, since the call checks a button each time.
void TOptionsDlg::setNetworkWindowsOpen(bool open)
{
    applyButtons_[size_t(open ? ApplyTarget::CurrentGraph : ApplyTarget::NoActions)]->setChecked(true);
    applyButtons_[size_t(ApplyTarget::CurrentGraph)]->setEnabled(open);
    applyButtons_[size_t(ApplyTarget::AllGraphs)]->setEnabled(open);
}

// Index of the checked button as an ApplyTarget. A checked but disabled button does not count, so
// a graph target is never reported while no network window is open, and the fallback is to do
// nothing.
ApplyTarget TOptionsDlg::applyTarget() const
{
    for (size_t i = 0; i < applyButtons_.size(); ++i)
        if (applyButtons_[i]->isChecked() && applyButtons_[i]->isEnabled())
            return ApplyTarget(i);
    return ApplyTarget::NoActions;
}

// Needs setOptions() first, as it shows whatever copy_ holds. The opening colour is taken here and
// not in FormActivate, because FormActivate also runs after "Set Default" and would then replace
// the previous colour with one picked in this session.
int TOptionsDlg::Execute()
{
    openingColour_ = copy_.currentColour;
    FormActivate();
    return RunDialog(*this);
}

// Moves copy_ into the controls, then reads it back so that limits and box rules are reflected in
// the copy.
void TOptionsDlg::FormActivate()
{
    {
        // Signals are blocked while filling, because the first changed box would call readControls
        // and overwrite copy_ with controls not yet filled. For example, with a stored radius of
        // 15 and a spin box still at 10, toggling a box would store 10 before the 15 was ever
        // shown. The blockers live until the end of this inner block.
        const QList<QObject *> controls{EditConfCheck, SelConfCheck, CheckShowPopUpInfo, CBShowNumber,
                                        CBShowBorder,  CBFillPoint,  CBColBorder,        CBDoubleBorder,
                                        EdgeMarkCheck, RadiusPoint,  SizePointFont,      loadModeGroup_};
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (QObject *control : controls)
            blockers.push_back(std::make_unique<QSignalBlocker>(control));
        for (const PopupBoxSpec &entry : kPopupBoxes)
            blockers.push_back(std::make_unique<QSignalBlocker>(popupBoxes_[size_t(entry.choice)]));

        currentColour_->setColour(copy_.currentColour);
        previousColour_->setColour(openingColour_);
        CheckShowPopUpInfo->setChecked(copy_.showPopupInfo != 0);
        // A mode other than Default or Current is treated as Own, which also keeps an unexpected
        // stored number from being used as an index into the buttons.
        const LoadMode mode = copy_.loadMode == LoadMode::Default || copy_.loadMode == LoadMode::Current
                                  ? copy_.loadMode
                                  : LoadMode::Own;
        loadModeButtons_[size_t(mode)]->setChecked(true);
        EditConfCheck->setChecked(copy_.editConfirmation != 0);
        SelConfCheck->setChecked(copy_.selectConfirmation != 0);
        EdgeMarkCheck->setChecked(copy_.showEdgeLabels != 0);
        for (const PopupBoxSpec &entry : kPopupBoxes)
            popupBoxes_[size_t(entry.choice)]->setChecked(copy_.popupChoices[size_t(entry.choice)] != 0);
        const TVisualPointOptions &visual = copy_.currentVisual;
        RadiusPoint->setValue(visual.radius);
        // A number size outside the spin box's range is moved to the nearer limit, and the
        // readControls call below then stores that limit in the copy.
        SizePointFont->setValue(visual.numberSize);
        CBShowNumber->setChecked(visual.showNumber != 0);
        CBShowBorder->setChecked(visual.showBorder != 0);
        CBFillPoint->setChecked(visual.fillByColour != 0);
        CBColBorder->setChecked(visual.borderByColour != 0);
        CBDoubleBorder->setChecked(visual.doubleBorder != 0);
        borderColour_->setColour(visual.borderColour);
    }
    // The copy now holds what the controls show (a radius above the spin's range is clamped).
    readControls();
}

// Keeps the point boxes consistent: double border and border by colour need a border, and fill
// needs a border and no number. With border and number both ticked, fill is disabled and cleared;
// unticking the number makes fill available again but does not bring its tick back.
void TOptionsDlg::applyPointBoxRules()
{
    // The boxes changed below are connected to readControls, which calls this method, so without
    // the blockers clearing a tick would start a nested read.
    const QSignalBlocker blockFill(CBFillPoint);
    const QSignalBlocker blockDouble(CBDoubleBorder);
    const QSignalBlocker blockColour(CBColBorder);
    const bool border = CBShowBorder->isChecked();
    CBDoubleBorder->setEnabled(border);
    CBColBorder->setEnabled(border);
    CBFillPoint->setEnabled(border && !CBShowNumber->isChecked());
    if (!border) {
        CBDoubleBorder->setChecked(false);
        CBColBorder->setChecked(false);
    }
    // Runs after the enabling above, so it covers both reasons for a disabled fill box: no border,
    // or the number being shown.
    if (!CBFillPoint->isEnabled())
        CBFillPoint->setChecked(false);
}

// Hides or shows the pop-up page without removing it, so indexOf still finds it and its ticks
// survive; readControls goes on storing them while the page is hidden.
void TOptionsDlg::showPopupTab() { tabs_->setTabVisible(tabs_->indexOf(popupTab_), CheckShowPopUpInfo->isChecked()); }

// Copies the controls into copy_, apart from the colours, which their buttons store directly. It
// can be called at any time after createControls, since it rebuilds each field from the current
// state.
void TOptionsDlg::readControls()
{
    // Must come before the reads: a box cleared by the rules is then stored as 0 in the same pass.
    // Unticking the border, for instance, also stores 0 for double border, border by colour and
    // fill.
    applyPointBoxRules();
    showPopupTab();
    copy_.editConfirmation = EditConfCheck->isChecked() ? 1 : 0;
    copy_.selectConfirmation = SelConfCheck->isChecked() ? 1 : 0;
    copy_.showPopupInfo = CheckShowPopUpInfo->isChecked() ? 1 : 0;
    copy_.showEdgeLabels = EdgeMarkCheck->isChecked() ? 1 : 0;
    for (const PopupBoxSpec &entry : kPopupBoxes)
        copy_.popupChoices[size_t(entry.choice)] = popupBoxes_[size_t(entry.choice)]->isChecked() ? 1 : 0;
    // checkedId() is -1 when no button is checked, which would not be a valid mode, so that case
    // is stored as Own.
    copy_.loadMode = LoadMode(loadModeGroup_->checkedId() < 0 ? int(LoadMode::Own) : loadModeGroup_->checkedId());
    TVisualPointOptions &visual = copy_.currentVisual;
    visual.radius = quint16(RadiusPoint->value());
    visual.numberSize = quint16(SizePointFont->value());
    visual.showNumber = CBShowNumber->isChecked() ? 1 : 0;
    visual.showBorder = CBShowBorder->isChecked() ? 1 : 0;
    visual.fillByColour = CBFillPoint->isChecked() ? 1 : 0;
    visual.borderByColour = CBColBorder->isChecked() ? 1 : 0;
    visual.doubleBorder = CBDoubleBorder->isChecked() ? 1 : 0;
}

// Resets the point settings and some of the general ones in the working copy, then shows them.
// Colours, fonts and the pop-up choices keep their values, and nothing reaches the global options
// until OK.
void TOptionsDlg::BtnSetDefaultClick()
{
    TVisualPointOptions &visual = copy_.currentVisual;
    visual.numberSize = 8;
    visual.radius = 10;
    // Number and border on with fill off agrees with applyPointBoxRules, so the read at the end of
    // FormActivate leaves these values unchanged.
    visual.showNumber = 1;
    visual.showBorder = 1;
    visual.fillByColour = 0;
    visual.borderByColour = 0;
    visual.doubleBorder = 0;
    copy_.editConfirmation = 0;
    copy_.selectConfirmation = 1;
    copy_.showEdgeLabels = 0;
    copy_.loadMode = LoadMode::Own;
    FormActivate();
}

// Changes the given record in place, or leaves it alone when no font is chosen. A QFont has no
// colour, so the record's old colour is passed along to be kept.
void TOptionsDlg::chooseFont(FontRecord &font)
{
    if (const std::optional<QFont> chosen = ChooseFont(this, ToQFont(font)))
        font = FromQFont(*chosen, font.colour);
}

// Makes the dialog on first use and reuses it afterwards. The frame, when there is one, is its
// parent and deletes it; QPointer then becomes null, so a later call makes a new dialog instead of
// returning a dangling one.
TOptionsDlg &OptionsDlg()
{
    static QPointer<TOptionsDlg> dialog;
    if (!dialog)
        dialog = new TOptionsDlg(TZeltForm::instance());
    return *dialog;
}

// Runs one session with the dialog. The dialog object outlives the session, so the window state
// and the options are set again on each call, which also discards edits left in its copy by an
// earlier cancel.
void ShowOptionsDialog()
{
    TZeltForm *frame = TZeltForm::instance();
    TOptionsDlg &dialog = OptionsDlg();
    dialog.setNetworkWindowsOpen(frame && !networkWindows(*frame).empty());
    dialog.setOptions(GlobalOptions());
    // Taken by value before the dialog runs, because its font buttons write to Settings() directly
    // and a cancel has to bring these back.
    const FontRecord resultFont = Settings().resultFont;
    const FontRecord reportFont = Settings().reportFont;
    if (dialog.Execute() != QDialog::Accepted) {
        Settings().resultFont = resultFont;
        Settings().reportFont = reportFont;
        return;
    }
    // Comes before the palette refresh and the switch below, since applyCurrentSettings reads the
    // global options and would otherwise hand out the old point settings.
    GlobalOptions() = dialog.options();
    // The current colour is held in the program settings too, so both places are updated together.
    Settings().foregroundColor = GlobalOptions().currentColour;
    SyncPaletteColour();
    if (!frame)
        return;
    switch (dialog.applyTarget()) {
    case ApplyTarget::AllGraphs:
        for (FrameChild *window : networkWindows(*frame))
            applyCurrentSettings(*window);
        break;
    // The choice is enabled when some network window is open, yet the active child may be of
    // another kind. The pointer is then null and no window is changed.
    case ApplyTarget::CurrentGraph:
        if (FrameChild *window = frame->activeNetworkChild())
            applyCurrentSettings(*window);
        break;
    // The new options are already stored at this point; the open networks simply keep the point
    // settings they have.
    case ApplyTarget::NoActions: break;
    }
}

} // namespace zelt
