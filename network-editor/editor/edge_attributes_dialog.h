#pragma once
// TEdgeFormDlg ("Edge Attributes"): the modal dialog that edits one edge: weight, name, colour, kind,
// line width and style, and a description. In a directed network with arcs both ways it switches to
// the reverse arc (Reverse Edge) and OK keeps the edits of both. Made once and reused: the network
// window fills it (setData), runs it (Execute) and on OK writes attributes() to from() -> to() and,
// when there is one, reverseAttributes() to to() -> from().

#include "model/network.h"

#include <QDialog>
#include <QIcon>

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace zelt {

class ColourSwatch;

inline constexpr double kMaxEdgeWeight = kMaxWeight;
inline constexpr int kMinLineWidth = 1;
inline constexpr int kMaxLineWidth = kMaxEdgeWidth;
inline constexpr int kEdgeKindButtonCount = 9;

// The text of an edge weight as a number in 0..1.0E38 (blanks around it allowed); nullopt else.
std::optional<double> ParseEdgeWeight(const QString &text);

// The kind codes of the kind buttons, in their order; kinds 1 and 2 have none.
inline constexpr std::array<int, kEdgeKindButtonCount> kEdgeKindButtonCodes = {0, 3, 4, 5, 6, 7, 8, 9, 10};
// A small picture of an edge kind, for the kind buttons of this dialog and of the palette.
QIcon EdgeKindIcon(int kind);

class TEdgeFormDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEdgeFormDlg(QWidget *parent = nullptr);

    // The arc From -> To with the names of its ends, and the reverse arc's attributes when a directed
    // network has it (the Reverse Edge button shows only then).
    void setData(int from, int to, const QString &fromName, const QString &toName, const TEdgeRecAttr &attr,
                 const std::optional<TEdgeRecAttr> &reverse = std::nullopt);
    // Fills the controls and shows the dialog through the dialog runner; QDialog::Accepted for OK.
    int Execute();

    // After OK: the arc shown last and its attributes, and the other arc's (when there is one).
    int from() const { return from_; }
    int to() const { return to_; }
    const TEdgeRecAttr &attributes() const { return attr_; }
    const std::optional<TEdgeRecAttr> &reverseAttributes() const { return reverse_; }
    void setNameLimit(int characters);
    void setDescriptionFont(const QFont &font);

    // Controls, for the network window and tests.
    QLineEdit *weightEdit() const { return MarkEdge; }
    QLineEdit *nameEdit() const { return NameEdge; }
    QSpinBox *widthSpin() const { return SELineWidth; }
    QComboBox *styleBox() const { return CBLineStyle; }
    QRadioButton *kindButton(int index) const { return kindButtons_[size_t(index)]; }
    // The kind button that is checked, as a kind code; -1 when none is.
    int checkedKind() const;
    QLabel *fromLabel() const { return LblP1Name; }
    QLabel *toLabel() const { return LblP2Name; }
    ColourSwatch *newColourSwatch() const { return SelColorShp; }
    ColourSwatch *oldColourSwatch() const { return OldColorShp; }
    QPushButton *colourButton() const { return ShowColGridBtn; }
    QPlainTextEdit *descriptionMemo() const { return MemoDescr; }
    QPushButton *okButton() const { return OKBtn; }
    QPushButton *cancelButton() const { return CancelBtn; }
    QPushButton *helpButton() const { return BitBtn2; }
    QPushButton *reverseButton() const { return ReverseBtn; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void FormActivate();
    void ShowEdgeAttributes();
    // Converts the weight text; false (message shown, text selected) when it is refused.
    bool MarkEdgeExit();
    void MemoDescrExit();
    void showWidthRule(int width);

    void ReverseBtnClick();
    void ShowColGridBtnClick();
    void OKBtnClick();
    void SELineWidthChange(int width);

    int from_ = 0;
    int to_ = 0;
    QString fromName_;
    QString toName_;
    TEdgeRecAttr attr_;
    std::optional<TEdgeRecAttr> reverse_;
    Colour openingColour_ = 0;
    Colour reverseOpeningColour_ = 0;

    QLabel *LblP1Name = nullptr;
    QLabel *LblP2Name = nullptr;
    ColourSwatch *SelColorShp = nullptr;
    ColourSwatch *OldColorShp = nullptr;
    QPushButton *ShowColGridBtn = nullptr;
    QTabWidget *EdgeAttrPageControls = nullptr;
    QPlainTextEdit *MemoDescr = nullptr;
    QLineEdit *MarkEdge = nullptr;
    QLineEdit *NameEdge = nullptr;
    QSpinBox *SELineWidth = nullptr;
    QComboBox *CBLineStyle = nullptr;
    QButtonGroup *kindGroup_ = nullptr;
    std::array<QRadioButton *, kEdgeKindButtonCount> kindButtons_{};
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *ReverseBtn = nullptr;
};

// The program's one edge dialog, made on first use (owned by the frame when there is one).
TEdgeFormDlg &EdgeFormDlg();

} // namespace zelt
