/*
 * Edits the attributes of an edge and, when there is one, of the opposite arc in the same dialog.
 * setData stores copies, Execute fills the controls from them and runs the dialog, and the
 * handlers write most user changes straight into attr_. The weight and the description are text
 * that must be converted first, which happens at the latest on switching arcs or pressing OK.
 * Since attr_ changes while the dialog is open, a caller must go by the result of Execute before
 * using it. ReverseBtnClick swaps attr_ with reverse_, so one set of controls serves both arcs.
 */
#include "editor/edge_attributes_dialog.h"

#include "editor/comma_text.h"
#include "editor/dialog_runner.h"
#include "editor/help.h"
#include "editor/messages.h"
#include "editor/zelt_form.h"
#include "model/number_text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include <utility>

namespace zelt {

namespace {

constexpr int kWeightTextLimit = 15;
constexpr int kNameTextLimit = 20;
// Widths above this draw as 1 and show as 1 with "Solid".
constexpr int kLargestDrawnWidth = 5;

struct KindButtonSpec {
    const char *name;
    const char *caption;
};
// In the order of kEdgeKindButtonCodes.
constexpr std::array<KindButtonSpec, kEdgeKindButtonCount> kKindButtons{{
    {"RBDefaultEdge", "Line"},
    {"RBLeftTrEdge", "Triangle 1"},
    {"RBRightTrEdge", "Triangle 2"},
    {"RBVHVEdge", "Vert-Hor-Vert"},
    {"RBHVHEdge", "Hor-Vert-Hor"},
    {"RBUpRectEdge", "Rectangle Up"},
    {"RBLeftRectEdge", "Rectangle Left"},
    {"RBDownRectEdge", "Rectangle Down"},
    {"RBRightRectEdge", "Rectangle Right"},
}};

// Translates a stored kind into a position in kindButtons_; -1 means that no button stands for it,
// and ShowEdgeAttributes decides what to check then.
int buttonIndexOfKind(int kind)
{
    for (size_t i = 0; i < kEdgeKindButtonCodes.size(); ++i)
        if (kEdgeKindButtonCodes[i] == kind)
            return int(i);
    return -1;
}

} // namespace

std::optional<double> ParseEdgeWeight(const QString &text)
{
    const std::optional<double> value = ParseNumberField(text);
    // The range test is written as a negated "inside" so that a NaN, for which both comparisons
    // are false, is refused too. Both ends, 0 and kMaxEdgeWeight, are allowed.
    if (!value || !(*value >= 0 && *value <= kMaxEdgeWeight))
        return std::nullopt;
    return value;
}

QIcon EdgeKindIcon(int kind)
{
    // The line of each kind on a 24 x 16 picture, from its first end to its second.
    struct KindPicture {
        int kind;
        std::vector<QPoint> line;
    };
    // y grows downwards. Kind 5, for example, goes from (3,14) up to (3,8), right to (21,8) and up
    // to (21,2). A new kind with a button needs an entry here, or its icon stays blank.
    static const std::array<KindPicture, kEdgeKindButtonCount> pictures{{
        {0, {{3, 13}, {21, 3}}},
        {3, {{3, 13}, {12, 3}, {21, 13}}},
        {4, {{3, 3}, {12, 13}, {21, 3}}},
        {5, {{3, 14}, {3, 8}, {21, 8}, {21, 2}}},
        {6, {{2, 13}, {12, 13}, {12, 3}, {22, 3}}},
        {7, {{4, 13}, {4, 3}, {20, 3}, {20, 13}}},
        {8, {{20, 2}, {4, 2}, {4, 14}, {20, 14}}},
        {9, {{4, 3}, {4, 13}, {20, 13}, {20, 3}}},
        {10, {{4, 2}, {20, 2}, {20, 14}, {4, 14}}},
    }};
    QPixmap pixmap(24, 16);
    pixmap.fill(Qt::transparent);
    for (const KindPicture &picture : pictures) {
        if (picture.kind != kind)
            continue;
        QPainter painter(&pixmap);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPolyline(picture.line.data(), int(picture.line.size()));
        painter.setBrush(Qt::black);
        // Dots mark the two ends, so the edge's points can be told from the corners of its line.
        for (const QPoint &end : {picture.line.front(), picture.line.back()})
            painter.drawEllipse(end, 1, 1);
    }
    return QIcon(pixmap);
}

TEdgeFormDlg::TEdgeFormDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EdgeFormDlg"));
    setWindowTitle(QStringLiteral("Edge Attributes"));
    createControls();
}

// Builds all controls first and connects the handlers last. Adding the first line style or setting
// the width range can already emit change signals, which would otherwise write into attr_ before
// setData has given it values.
void TEdgeFormDlg::createControls()
{
    auto *top = new QVBoxLayout(this);

    auto *header = new QGridLayout;
    header->addWidget(new QLabel(QStringLiteral("Edge:"), this), 0, 0);
    LblP1Name = new QLabel(this);
    LblP1Name->setObjectName(QStringLiteral("LblP1Name"));
    LblP2Name = new QLabel(this);
    LblP2Name->setObjectName(QStringLiteral("LblP2Name"));
    header->addWidget(LblP1Name, 0, 1);
    header->addWidget(LblP2Name, 0, 2);
    header->addWidget(new QLabel(QStringLiteral("Edge Color"), this), 1, 0);
    const ColourRow colours = AddColourRow(*this, *header, 1);
    SelColorShp = colours.chosen;
    OldColorShp = colours.opening;
    ShowColGridBtn = colours.choose;
    NameEdge = AddNamedEdit(*this, *header, 2, QStringLiteral("Name of the Edge:"), QStringLiteral("NameEdge"),
                            kNameTextLimit, 3);
    top->addLayout(header);

    EdgeAttrPageControls = new QTabWidget(this);
    EdgeAttrPageControls->setObjectName(QStringLiteral("EdgeAttrPageControls"));
    top->addWidget(EdgeAttrPageControls, 1);

    auto *attributes = new QWidget(EdgeAttrPageControls);
    auto *grid = new QGridLayout(attributes);
    auto *values = new QGroupBox(QStringLiteral("Edge Attributes"), attributes);
    auto *valuesLayout = new QGridLayout(values);
    MarkEdge = AddNamedEdit(*values, *valuesLayout, 0, QStringLiteral("Weight"), QStringLiteral("MarkEdge"),
                            kWeightTextLimit);
    // Sends the edit's focus events through eventFilter, where a changed weight is checked as the
    // user moves on.
    MarkEdge->installEventFilter(this);
    valuesLayout->addWidget(new QLabel(QStringLiteral("Width"), values), 1, 0);
    SELineWidth = new QSpinBox(values);
    SELineWidth->setObjectName(QStringLiteral("SELineWidth"));
    SELineWidth->setRange(kMinLineWidth, kMaxLineWidth);
    valuesLayout->addWidget(SELineWidth, 1, 1);
    valuesLayout->addWidget(new QLabel(QStringLiteral("Line Style"), values), 2, 0);
    CBLineStyle = new QComboBox(values);
    CBLineStyle->setObjectName(QStringLiteral("CBLineStyle"));
    // The position in the list is the pen style itself, so an index can be stored in penStyle
    // without translation; keep the order of the names.
    for (int style = 0; style <= 4; ++style)
        CBLineStyle->addItem(LineStyleNames[size_t(style)]);
    valuesLayout->addWidget(CBLineStyle, 2, 1);
    grid->addWidget(values, 0, 0);

    auto *kinds = new QGroupBox(QStringLiteral("Edge Type"), attributes);
    auto *kindsLayout = new QGridLayout(kinds);
    kindGroup_ = new QButtonGroup(this);
    for (size_t i = 0; i < kKindButtons.size(); ++i) {
        auto *button = new QRadioButton(QString::fromLatin1(kKindButtons[i].caption), kinds);
        button->setObjectName(QString::fromLatin1(kKindButtons[i].name));
        button->setIcon(EdgeKindIcon(kEdgeKindButtonCodes[i]));
        // The kind code serves as the button's id, so idClicked and checkedId() deliver a kind
        // directly and not a position.
        kindGroup_->addButton(button, kEdgeKindButtonCodes[i]);
        // Fills columns of five from top to bottom: button 7 lands in row 2 of column 1.
        kindsLayout->addWidget(button, int(i % 5), int(i / 5));
        kindButtons_[i] = button;
    }
    grid->addWidget(kinds, 0, 1);
    EdgeAttrPageControls->addTab(attributes, QStringLiteral("Attributes"));

    MemoDescr = new QPlainTextEdit(EdgeAttrPageControls);
    MemoDescr->setObjectName(QStringLiteral("MemoDescr"));
    EdgeAttrPageControls->addTab(MemoDescr, QStringLiteral("Description"));

    auto *buttons = new QHBoxLayout;
    ReverseBtn = new QPushButton(QStringLiteral("Reverse Edge"), this);
    ReverseBtn->setObjectName(QStringLiteral("ReverseBtn"));
    ReverseBtn->setToolTip(QStringLiteral("Select Reverse Arrow to Edit"));
    ReverseBtn->setAutoDefault(false);
    // Hidden until setData receives an opposite arc.
    ReverseBtn->setVisible(false);
    buttons->addWidget(ReverseBtn);
    buttons->addStretch(1);
    const DialogButtons ends = AddOkCancelHelp(*this, *buttons);
    OKBtn = ends.ok;
    CancelBtn = ends.cancel;
    BitBtn2 = ends.help;
    top->addLayout(buttons);

    // Handlers act on user changes only: filling the controls blocks their signals.
    connect(kindGroup_, &QButtonGroup::idClicked, this, [this](int kind) { attr_.shape = kind; });
    connect(ShowColGridBtn, &QPushButton::clicked, this, &TEdgeFormDlg::ShowColGridBtnClick);
    connect(NameEdge, &QLineEdit::textChanged, this, [this](const QString &text) { attr_.name = text; });
    connect(CBLineStyle, &QComboBox::currentIndexChanged, this, [this](int index) { attr_.penStyle = index; });
    connect(SELineWidth, &QSpinBox::valueChanged, this, &TEdgeFormDlg::SELineWidthChange);
    connect(ReverseBtn, &QPushButton::clicked, this, &TEdgeFormDlg::ReverseBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TEdgeFormDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, [] { HelpTopic(kEdgeHelpTopic); });
}

// Only stores the values; the controls still show the previous edge until Execute runs, so call
// this first.
void TEdgeFormDlg::setData(int from, int to, const QString &fromName, const QString &toName,
                           const TEdgeRecAttr &attr, const std::optional<TEdgeRecAttr> &reverse)
{
    from_ = from;
    to_ = to;
    fromName_ = fromName;
    toName_ = toName;
    attr_ = attr;
    reverse_ = reverse;
    // The opening colours are kept apart because attr_.colour follows each choice, while the "old"
    // swatch must go on showing the colour from before the edit, also after switching to the other
    // arc and back.
    openingColour_ = attr.colour;
    reverseOpeningColour_ = reverse ? reverse->colour : 0;
    ReverseBtn->setVisible(reverse.has_value());
}

void TEdgeFormDlg::setNameLimit(int characters) { NameEdge->setMaxLength(characters); }

void TEdgeFormDlg::setDescriptionFont(const QFont &font) { MemoDescr->setFont(font); }

int TEdgeFormDlg::checkedKind() const { return kindGroup_->checkedId(); }

int TEdgeFormDlg::Execute()
{
    FormActivate();
    return RunDialog(*this);
}

void TEdgeFormDlg::FormActivate()
{
    SelColorShp->setColour(attr_.colour);
    OldColorShp->setColour(attr_.colour);
    ShowEdgeAttributes();
    // The dialog stays on the tab used last. With the description in front, the weight edit is
    // hidden and should not be given the focus.
    if (EdgeAttrPageControls->currentIndex() == 0)
        MarkEdge->setFocus();
}

// Fills the controls from attr_ and the opening colour, for the first display and again after each
// switch of arcs. With the signals blocked, filling does not write back: a name cut to the edit's
// limit, for example, leaves attr_.name whole unless the user types.
void TEdgeFormDlg::ShowEdgeAttributes()
{
    const QSignalBlocker blockName(NameEdge);
    const QSignalBlocker blockWidth(SELineWidth);
    const QSignalBlocker blockStyle(CBLineStyle);

    LblP1Name->setText(fromName_ + QStringLiteral(" (") + QString::number(from_) + QStringLiteral(")"));
    LblP2Name->setText(toName_ + QStringLiteral(" (") + QString::number(to_) + QStringLiteral(")"));
    NameEdge->setText(attr_.name);
    NameEdge->setModified(false);
    MemoDescr->setPlainText(MemoText(FromCommaText(attr_.description)));
    // The limit is for typing: a long stored value is shown whole.
    const QString weightText = RealToStr(4, attr_.weight);
    // A stored weight that prints as 20 characters raises the limit to 20, while one of 6 puts it
    // back to 15. This must come before setText, which would cut the text.
    MarkEdge->setMaxLength(std::max(kWeightTextLimit, int(weightText.size())));
    MarkEdge->setText(weightText);
    MarkEdge->setModified(false);
    SelColorShp->setColour(attr_.colour);
    OldColorShp->setColour(openingColour_);
    // Only the display falls back. A stored width of 6 shows as 1, but attr_.width stays 6 until
    // the user changes the spin box.
    if (attr_.width > kLargestDrawnWidth) {
        SELineWidth->setValue(1);
        CBLineStyle->setCurrentIndex(0);
    } else {
        SELineWidth->setValue(attr_.width);
        CBLineStyle->setCurrentIndex(attr_.penStyle >= 0 && attr_.penStyle <= 4 ? attr_.penStyle : 0);
    }
    showWidthRule(SELineWidth->value());
    // Kinds 1 and 2 have no button: the button of the previous edit stays checked.
    const int button = buttonIndexOfKind(attr_.shape);
    // Checking a button leaves attr_.shape untouched, so a kind without a button survives OK
    // unless the user clicks another one.
    if (button >= 0)
        kindButtons_[size_t(button)]->setChecked(true);
    else if (attr_.shape != 1 && attr_.shape != 2)
        kindButtons_[0]->setChecked(true);
}

// Allows a line style only at width 1; from 2 up the box goes to the first style and is disabled.
// Its signal is blocked, so attr_.penStyle does not follow by itself.
void TEdgeFormDlg::showWidthRule(int width)
{
    const QSignalBlocker blockStyle(CBLineStyle);
    if (width < 2) {
        CBLineStyle->setEnabled(true);
    } else {
        CBLineStyle->setCurrentIndex(0);
        CBLineStyle->setEnabled(false);
    }
}

void TEdgeFormDlg::SELineWidthChange(int width)
{
    attr_.width = quint8(width);
    showWidthRule(width);
    // Copies the style that showWidthRule may just have forced. Going from a dashed line of width
    // 1 to width 3 stores style 0, and returning to 1 does not bring the dashes back.
    attr_.penStyle = CBLineStyle->currentIndex();
}

void TEdgeFormDlg::ShowColGridBtnClick()
{
    // Cancel gives nullopt and leaves both the stored colour and the swatch as they were.
    if (const std::optional<Colour> colour = ChooseColour(SelColorShp->colour())) {
        attr_.colour = *colour;
        SelColorShp->setColour(*colour);
    }
}

// False means the text was refused: attr_.weight keeps its last good value, the user has been
// told, and the caller must not go on to switch arcs or close.
bool TEdgeFormDlg::MarkEdgeExit()
{
    const std::optional<double> weight = TakeWeightEdit(*this, *MarkEdge, ParseEdgeWeight);
    if (!weight)
        return false;
    attr_.weight = *weight;
    return true;
}

// Rewrites the description even when it was not edited, which can change its form but not its
// lines: a stored a b without quotes comes back as "a b" in quotes.
void TEdgeFormDlg::MemoDescrExit() { attr_.description = ToCommaText(MemoLines(MemoDescr->toPlainText())); }

// Everything that belongs to an arc is swapped together: ends, names, opening colour and
// attributes. from_ and to_ therefore keep telling which arc attr_ holds, and a second click
// returns to the first arc with its edits.
void TEdgeFormDlg::ReverseBtnClick()
{
    if (!reverse_)
        return;
    // The edits so far go with their own arc; a weight that cannot be kept stops the switch.
    if (MarkEdge->isModified() && !MarkEdgeExit())
        return;
    // Must run before the swap, while attr_ is still the arc whose text the memo shows; afterwards
    // the text would land on the opposite arc.
    MemoDescrExit();
    std::swap(from_, to_);
    std::swap(fromName_, toName_);
    std::swap(openingColour_, reverseOpeningColour_);
    std::swap(attr_, *reverse_);
    ShowEdgeAttributes();
    MarkEdge->setFocus();
}

void TEdgeFormDlg::OKBtnClick()
{
    // Only a changed weight is parsed. An untouched one keeps its stored value instead of being
    // read back from the text shown for it. A refused weight returns before accept(), so the
    // dialog stays open.
    if (MarkEdge->isModified() && !MarkEdgeExit())
        return;
    MemoDescrExit();
    accept();
}

bool TEdgeFormDlg::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the weight edit converts it, unless the user is on the way to Cancel (nothing to keep)
    // or to a button that converts it itself.
    if (watched == MarkEdge && isVisible() && MarkEdge->isModified() &&
        IsUserLeavingFor(event, {CancelBtn, OKBtn, ReverseBtn}))
        MarkEdgeExit();
    // The event is passed on in either case, so the edit still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

// Made on first use and reused, so choices such as the open tab carry over between edges. With a
// frame as parent, the dialog is deleted along with it; the QPointer then reads as null and the
// next call makes a new one.
TEdgeFormDlg &EdgeFormDlg()
{
    static QPointer<TEdgeFormDlg> dialog;
    if (!dialog)
        dialog = new TEdgeFormDlg(TZeltForm::instance());
    return *dialog;
}

} // namespace zelt
