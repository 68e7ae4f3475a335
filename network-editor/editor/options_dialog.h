#pragma once
// TOptionsDlg ("Zelt Options"): edits a copy of the program's options and the result and report
// fonts. OK stores the copy and gives the current point settings to the current network, to every
// network, or to none; Cancel puts the fonts back as they were and keeps the options.

#include "model/settings.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace zelt {

class ColourSwatch;

// The ranges of the two spin boxes; a larger stored value shows (and is kept) clamped.
inline constexpr int kOptionsMaxRadius = 15;
inline constexpr int kOptionsMinNumberSize = 1;
inline constexpr int kOptionsMaxNumberSize = 10;

// Where OK applies the current point settings.
enum class ApplyTarget { CurrentGraph, AllGraphs, NoActions };

class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsDlg(QWidget *parent = nullptr);

    // The dialog's copy, filled from `options` when it opens.
    void setOptions(const OptionType &options) { copy_ = options; }
    const OptionType &options() const { return copy_; }
    // With no network window the apply choices are fixed to "No Actions".
    void setNetworkWindowsOpen(bool open);
    ApplyTarget applyTarget() const;
    // Fills the controls from the copy and shows the dialog through the dialog runner.
    int Execute();
    // The copy's start settings (pop-up choices, colours and fonts stay).
    void BtnSetDefaultClick();

    // Controls, for tests.
    QTabWidget *tabs() const { return tabs_; }
    QCheckBox *editConfirmationBox() const { return EditConfCheck; }
    QCheckBox *selectConfirmationBox() const { return SelConfCheck; }
    QCheckBox *showPopupInfoBox() const { return CheckShowPopUpInfo; }
    // Pop-up choice boxes by choice index (nullptr for the two indices without a box).
    QCheckBox *popupBox(int choice) const { return popupBoxes_[size_t(choice)]; }
    QCheckBox *edgeDescriptionBox() const { return edgeDescription_; }
    QSpinBox *radiusSpin() const { return RadiusPoint; }
    QSpinBox *numberSizeSpin() const { return SizePointFont; }
    QCheckBox *showNumberBox() const { return CBShowNumber; }
    QCheckBox *showBorderBox() const { return CBShowBorder; }
    QCheckBox *fillBox() const { return CBFillPoint; }
    QCheckBox *borderByColourBox() const { return CBColBorder; }
    QCheckBox *doubleBorderBox() const { return CBDoubleBorder; }
    QPushButton *borderColourButton() const { return borderColourButton_; }
    QRadioButton *loadModeButton(LoadMode mode) const { return loadModeButtons_[size_t(mode)]; }
    QCheckBox *edgeLabelsBox() const { return EdgeMarkCheck; }
    ColourSwatch *currentColourSwatch() const { return currentColour_; }
    ColourSwatch *previousColourSwatch() const { return previousColour_; }
    QPushButton *colourButton() const { return colourButton_; }
    QRadioButton *applyButton(ApplyTarget target) const { return applyButtons_[size_t(target)]; }
    QPushButton *okButton() const { return okButton_; }
    QPushButton *cancelButton() const { return cancelButton_; }
    QPushButton *resultFontButton() const { return BtnResultFont; }
    QPushButton *reportFontButton() const { return BtnReportFont; }
    QPushButton *setDefaultButton() const { return BtnSetDefault; }
    QPushButton *helpButton() const { return BtnHelp; }

private:
    void createControls();
    void FormActivate();
    // Controls -> copy, after the rules between the point boxes.
    void readControls();
    void applyPointBoxRules();
    void showPopupTab();
    void chooseFont(FontRecord &font);

    OptionType copy_;
    Colour openingColour_ = 0;

    QTabWidget *tabs_ = nullptr;
    QWidget *popupTab_ = nullptr;
    QCheckBox *EditConfCheck = nullptr;
    QCheckBox *SelConfCheck = nullptr;
    QCheckBox *CheckShowPopUpInfo = nullptr;
    std::array<QCheckBox *, kPopupChoiceCount> popupBoxes_{};
    QCheckBox *edgeDescription_ = nullptr;
    QSpinBox *RadiusPoint = nullptr;
    QSpinBox *SizePointFont = nullptr;
    QCheckBox *CBShowNumber = nullptr;
    QCheckBox *CBShowBorder = nullptr;
    QCheckBox *CBFillPoint = nullptr;
    QCheckBox *CBColBorder = nullptr;
    QCheckBox *CBDoubleBorder = nullptr;
    ColourSwatch *borderColour_ = nullptr;
    QPushButton *borderColourButton_ = nullptr;
    QButtonGroup *loadModeGroup_ = nullptr;
    std::array<QRadioButton *, 3> loadModeButtons_{};
    QCheckBox *EdgeMarkCheck = nullptr;
    ColourSwatch *currentColour_ = nullptr;
    ColourSwatch *previousColour_ = nullptr;
    QPushButton *colourButton_ = nullptr;
    std::array<QRadioButton *, 3> applyButtons_{};
    QPushButton *okButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QPushButton *BtnResultFont = nullptr;
    QPushButton *BtnReportFont = nullptr;
    QPushButton *BtnSetDefault = nullptr;
    QPushButton *BtnHelp = nullptr;
};

// The program's one options dialog, made on first use (owned by the frame when there is one).
TOptionsDlg &OptionsDlg();

// File > Options...: opens the dialog on GlobalOptions and, on OK, stores and applies it.
void ShowOptionsDialog();

} // namespace zelt
