#pragma once
// TPointFormDlg ("Point Attributes"): the modal dialog that edits one point: name, weight, tokens or
// priority, colour, shape, the point's own visual options with an optional image, and a description.
// It is made once and reused: the network window fills it (setData), runs it (Execute) and on OK
// stores point() back.

#include "model/network.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace zelt {

class ColourSwatch;

inline const QString kTokensCaption = QStringLiteral("Фишки : ");
inline const QString kPriorityCaption = QStringLiteral("Приоритет : ");
inline constexpr double kMaxWeightMagnitude = kMaxWeight;
inline constexpr int kMaxTokensInDialog = 10000;
inline constexpr int kDefaultNameLimit = 20;

// The text of a point weight as a number: blanks around it allowed, |value| <= 1.0E38; nullopt else.
std::optional<double> ParsePointWeight(const QString &text);

class TPointFormDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPointFormDlg(QWidget *parent = nullptr);

    // The point to edit (its description as comma text), the network's visual options, the point
    // number and whether a manual Petri-net simulation runs. A point without own options starts
    // from the network's options, so ticking "Custom" begins from what the point shows.
    void setData(const tPointRecAttr &point, const TVisualPointOptions &networkOptions, int number,
                 bool manualSimulation);
    // Fills the controls and shows the dialog through the dialog runner; QDialog::Accepted for OK.
    int Execute();
    // The edited record; after OK its description is the memo as comma text.
    const tPointRecAttr &point() const { return point_; }
    bool cancelled() const { return cancelled_; }
    // The image shown in the preview; -1 for none.
    int currentImageIndex() const { return currentImage_; }
    // The network window allows longer names than the dialog's own 20 characters.
    void setNameLimit(int characters);
    void setDescriptionFont(const QFont &font);

    // Controls, for the network window and tests.
    QLineEdit *weightEdit() const { return MarkPoint; }
    QLineEdit *nameEdit() const { return NamePoint; }
    QSpinBox *tokensSpin() const { return SETokens; }
    QLabel *tokensLabel() const { return LTokens; }
    QRadioButton *shapeButton(int shape) const { return shapeButtons_[size_t(shape)]; }
    QCheckBox *customOptionsBox() const { return CBCusomPointOptions; }
    QSpinBox *radiusSpin() const { return SECustomRadius; }
    QCheckBox *showNumberBox() const { return CBShowNumber; }
    QCheckBox *showBorderBox() const { return CBShowBorder; }
    QCheckBox *fillBox() const { return CBFillPoint; }
    QCheckBox *doubleBorderBox() const { return CBDoubleBorder; }
    QCheckBox *useImageBox() const { return CBoxUseImage; }
    QToolButton *imageUpButton() const { return SpinBtnSelectImageUp; }
    QToolButton *imageDownButton() const { return SpinBtnSelectImageDown; }
    QLabel *imagePreview() const { return ImagePoint; }
    QPushButton *colourButton() const { return ShowColGridBtn; }
    ColourSwatch *newColourSwatch() const { return SelColorShp; }
    ColourSwatch *oldColourSwatch() const { return OldColorShp; }
    QPlainTextEdit *descriptionMemo() const { return MemoDescr; }
    QPushButton *okButton() const { return OKBtn; }
    QPushButton *cancelButton() const { return CancelBtn; }
    QPushButton *helpButton() const { return BitBtn2; }
    QLabel *numberLabel() const { return NumberText; }

    // Cancel, Esc and the close box all count as cancelled.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void FormActivate();
    void ShowVisualOptions(const TVisualPointOptions &options);
    void SetCustomOptionsEnabled(bool on);
    void SetRoundSquareEnabled(bool on);
    void ShowPointImage(int index);
    void applyShowNumberRule();
    void applyShowBorderRule();
    void showTokensCaption();
    // Converts the weight text; false (message shown, text selected) when it is refused.
    bool MarkPointExit();

    void ShapeBtnClick(int shape);
    void ShowColGridBtnClick();
    void OKBtnClick();
    void CBShowNumberClick();
    void CBShowBorderClick();
    void CBoxUseImageClick();
    void SpinBtnSelectImageUpClick();
    void SpinBtnSelectImageDownClick();

    tPointRecAttr point_;
    TVisualPointOptions networkOptions_;
    int number_ = 0;
    bool manualSimulation_ = false;
    int currentImage_ = 0;
    bool cancelled_ = false;

    QLabel *NumberText = nullptr;
    QLabel *LabelX = nullptr;
    QLabel *LabelY = nullptr;
    ColourSwatch *SelColorShp = nullptr;
    ColourSwatch *OldColorShp = nullptr;
    QPushButton *ShowColGridBtn = nullptr;
    QTabWidget *PageControlPointAttr = nullptr;
    QPlainTextEdit *MemoDescr = nullptr;
    QLineEdit *MarkPoint = nullptr;
    QLineEdit *NamePoint = nullptr;
    QSpinBox *SETokens = nullptr;
    QLabel *LTokens = nullptr;
    QButtonGroup *shapeGroup_ = nullptr;
    std::array<QRadioButton *, 8> shapeButtons_{};
    QCheckBox *CBCusomPointOptions = nullptr;
    QSpinBox *SECustomRadius = nullptr;
    QLabel *LblRadius = nullptr;
    QCheckBox *CBShowNumber = nullptr;
    QCheckBox *CBShowBorder = nullptr;
    QCheckBox *CBFillPoint = nullptr;
    QCheckBox *CBDoubleBorder = nullptr;
    QCheckBox *CBoxUseImage = nullptr;
    QToolButton *SpinBtnSelectImageUp = nullptr;
    QToolButton *SpinBtnSelectImageDown = nullptr;
    QLabel *ImagePoint = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *BitBtn2 = nullptr;
};

// The program's one point dialog, made on first use (owned by the frame when there is one).
TPointFormDlg &PointFormDlg();

} // namespace zelt
