/*
 * Shows the floating palette that sets the shape, name, line and colour used for new elements. A
 * choice goes straight into GlobalOptions(), while the Apply buttons send a command to the active
 * network window, which acts on its selection. One shared palette is built when first needed, and
 * the functions at the end that hide, query or recolour it leave it unbuilt if it doesn't exist
 * yet.
 */
#include "editor/new_element_palette.h"

#include "editor/dialog_runner.h"
#include "editor/edge_attributes_dialog.h"
#include "editor/network_window.h"
#include "editor/program_settings.h"
#include "editor/zelt_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelt {

namespace {

// Both texts are plain ASCII literals; addButton takes the hint apart at the bar.
struct ButtonSpec {
    const char *name;
    const char *hint; // "tool tip|status line text"
};
// Index = point shape code.
constexpr std::array<ButtonSpec, 8> kPointShapeButtons{{
    {"SBtnCircle", "Circle|"},
    {"SBtnSquare", "Square|"},
    {"SBtnTransV", "Transition Vert|"},
    {"SBtnTransH", "Transition Hor|"},
    {"SBtnDiamond", "Diamond|"},
    {"SBtnRndSquare", "Rounded Square|"},
    {"SBtnTrUp", "Triangle Up|"},
    {"SBtnTrDown", "Triangle Down|"},
}};
// In the order of kEdgeKindButtonCodes.
constexpr std::array<ButtonSpec, kEdgeKindButtonCount> kEdgeKindButtons{{
    {"SBtnLineEdge", "Line|"},
    {"SBtnTr1Edge", "Triangle Edge Type 1|"},
    {"SBtnTr2Edge", "Triangle Edge Type 2|"},
    {"SBtnVHVEdge", "Vert-Hor-Vert|"},
    {"SBtnHVHEdge", "Hor-Vert-Hor"},
    {"SBtnEnvUpEdge", "Up rectangle|"},
    {"SBtnEnvLeftEdge", "Left rectangle|"},
    {"SBtnEnvDownEdge", "Down rectangle|"},
    {"SBtnEnvRightEdge", "Right rectangle|"},
}};
// The order must match the radio buttons made in createControls, because colourTargetButton uses
// the index found here to pick the button.
constexpr std::array<int, 3> kColourTargets = {kColourPointsCommand, kColourEdgesCommand, kColourAllCommand};

// Draws the icon on a transparent 20 x 20 pixmap, with a margin of about 3 pixels around most
// shapes. The two transitions are filled bars, 4 x 16 and 16 x 4. A code outside the cases gives
// an empty icon.
QIcon pointShapeIcon(int shape)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    const QRect box(3, 3, 14, 14);
    switch (shape) {
    case kShapeCircle: painter.drawEllipse(box); break;
    case kShapeSquare: painter.drawRect(box); break;
    case kShapeTransV: painter.fillRect(QRect(8, 2, 4, 16), Qt::black); break;
    case kShapeTransH: painter.fillRect(QRect(2, 8, 16, 4), Qt::black); break;
    case kShapeDiamond: painter.drawPolygon(QPolygon({{10, 2}, {18, 10}, {10, 18}, {2, 10}})); break;
    case kShapeRoundSquare: painter.drawRoundedRect(box, 4, 4); break;
    case kShapeTriangleUp: painter.drawPolygon(QPolygon({{10, 3}, {17, 16}, {3, 16}})); break;
    case kShapeTriangleDown: painter.drawPolygon(QPolygon({{3, 4}, {17, 4}, {10, 17}})); break;
    default: break;
    }
    return QIcon(pixmap);
}

} // namespace

TFormOptionsPallete::TFormOptionsPallete(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormOptionsPallete"));
    setWindowTitle(QStringLiteral("Options"));
    // The widgets must exist before the lines below give them their start values.
    createControls();
    // FormCreate
    CBLineStyle->setCurrentIndex(0);
    // The name fields are already connected at this point, so a text that changes them is also
    // written to GlobalOptions().
    PointNameEdit->setText(kDefaultElementName);
    EdgeNameEdit->setText(kDefaultElementName);
    // Set by hand along with the button, because idClicked reports clicks by the user and not
    // setChecked.
    colourTarget_ = kColourPointsCommand;
    colourTargetButtons_[0]->setChecked(true);
    firstActivation_ = true;
}

// Splits the hint at the first bar: the left part becomes the tool tip and the right part the
// status line text. "Circle|" gives the tip "Circle" and an empty status text. A hint without a
// bar, such as "Hor-Vert-Hor", is used whole as the tip.
QToolButton *TFormOptionsPallete::addButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    button->setToolTip(bar < 0 ? hint : hint.left(bar));
    button->setStatusTip(bar < 0 ? QString() : hint.mid(bar + 1));
    button->setAutoRaise(true);
    return button;
}

// Builds the three tabs (points, edges, colour) and connects the signals last, so the values set
// while building aren't written back into the options.
void TFormOptionsPallete::createControls()
{
    const OptionType &options = GlobalOptions();
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControl"));
    top->addWidget(tabs_);

    auto *pointTab = new QWidget(tabs_);
    auto *pointLayout = new QGridLayout(pointTab);
    // The group keeps one shape checked at a time. Its ids are the shape codes, which are also the
    // positions in kPointShapeButtons, so reordering that array would change the stored shape.
    auto *pointGroup = new QButtonGroup(this);
    for (size_t i = 0; i < kPointShapeButtons.size(); ++i) {
        QToolButton *button = addButton(pointTab, kPointShapeButtons[i].name,
                                        QString::fromLatin1(kPointShapeButtons[i].hint));
        button->setCheckable(true);
        button->setIcon(pointShapeIcon(int(i)));
        pointGroup->addButton(button, int(i));
        pointLayout->addWidget(button, 0, int(i));
        pointShapeButtons_[i] = button;
    }
    // For a stored shape without a button the group returns null, and no button starts checked.
    if (QAbstractButton *current = pointGroup->button(options.newPointShape))
        current->setChecked(true);
    pointLayout->addWidget(new QLabel(QStringLiteral("Point Name"), pointTab), 1, 0, 1, 3);
    PointNameEdit = new QLineEdit(pointTab);
    PointNameEdit->setObjectName(QStringLiteral("PointNameEdit"));
    PointNameEdit->setToolTip(QStringLiteral("Name for new Point"));
    pointLayout->addWidget(PointNameEdit, 1, 3, 1, 4);
    SBtnPointTypeToSel =
        addButton(pointTab, "SBtnPointTypeToSel", QStringLiteral("Apply current type to selected points|"));
    SBtnPointTypeToSel->setText(QStringLiteral("Apply"));
    SBtnPointTypeToSel->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pointLayout->addWidget(SBtnPointTypeToSel, 1, 7);
    tabs_->addTab(pointTab, QStringLiteral("Point type"));

    auto *edgeTab = new QWidget(tabs_);
    auto *edgeLayout = new QGridLayout(edgeTab);
    auto *edgeGroup = new QButtonGroup(this);
    for (size_t i = 0; i < kEdgeKindButtons.size(); ++i) {
        QToolButton *button =
            addButton(edgeTab, kEdgeKindButtons[i].name, QString::fromLatin1(kEdgeKindButtons[i].hint));
        button->setCheckable(true);
        button->setIcon(EdgeKindIcon(kEdgeKindButtonCodes[i]));
        // The id is the kind's code from kEdgeKindButtonCodes and not the position i, so the code
        // can go into the options unchanged. The column still follows i.
        edgeGroup->addButton(button, kEdgeKindButtonCodes[i]);
        edgeLayout->addWidget(button, 0, int(i));
        edgeKindButtons_[i] = button;
    }
    if (QAbstractButton *current = edgeGroup->button(options.newEdgeShape))
        current->setChecked(true);
    edgeLayout->addWidget(new QLabel(QStringLiteral("Width"), edgeTab), 1, 0, 1, 2);
    SELineWidth = new QSpinBox(edgeTab);
    SELineWidth->setObjectName(QStringLiteral("SELineWidth"));
    SELineWidth->setRange(kMinLineWidth, kMaxLineWidth);
    SELineWidth->setValue(kMinLineWidth);
    edgeLayout->addWidget(SELineWidth, 1, 2, 1, 2);
    edgeLayout->addWidget(new QLabel(QStringLiteral("Style"), edgeTab), 1, 4, 1, 2);
    CBLineStyle = new QComboBox(edgeTab);
    CBLineStyle->setObjectName(QStringLiteral("CBLineStyle"));
    // The position in the box is the value stored as newEdgePenStyle, so the items must stay in
    // the order of the style codes.
    for (int style = 0; style <= 4; ++style)
        CBLineStyle->addItem(LineStyleNames[size_t(style)]);
    edgeLayout->addWidget(CBLineStyle, 1, 6, 1, 3);
    edgeLayout->addWidget(new QLabel(QStringLiteral("Edge Name"), edgeTab), 2, 0, 1, 3);
    EdgeNameEdit = new QLineEdit(edgeTab);
    EdgeNameEdit->setObjectName(QStringLiteral("EdgeNameEdit"));
    EdgeNameEdit->setToolTip(QStringLiteral("Name for new Edge"));
    edgeLayout->addWidget(EdgeNameEdit, 2, 3, 1, 6);
    tabs_->addTab(edgeTab, QStringLiteral("EdgeType"));

    auto *colourTab = new QWidget(tabs_);
    auto *colourLayout = new QHBoxLayout(colourTab);
    auto *current = new QVBoxLayout;
    current->addWidget(new QLabel(QStringLiteral("Current Color"), colourTab));
    ShColor = new ColourSwatch(colourTab);
    ShColor->setObjectName(QStringLiteral("ShColor"));
    ShColor->setColour(options.currentColour);
    current->addWidget(ShColor);
    colourLayout->addLayout(current);
    SBtnGetColor = addButton(colourTab, "SBtnGetColor", QStringLiteral("Select color|"));
    SBtnGetColor->setText(QStringLiteral("..."));
    colourLayout->addWidget(SBtnGetColor);
    SBtnApplyColToSel = addButton(colourTab, "SBtnApplyColToSel", QStringLiteral("Apply current color to selection|"));
    SBtnApplyColToSel->setText(QStringLiteral("Apply"));
    SBtnApplyColToSel->setToolButtonStyle(Qt::ToolButtonTextOnly);
    colourLayout->addWidget(SBtnApplyColToSel);
    auto *targets = new QGroupBox(QStringLiteral("Apply to selected"), colourTab);
    auto *targetsLayout = new QVBoxLayout(targets);
    auto *targetGroup = new QButtonGroup(this);
    // Listed in the order of kColourTargets, as the loop below pairs the two arrays by index.
    const std::array<std::pair<const char *, const char *>, 3> targetButtons{{
        {"RBtnPointColor", "Points"}, {"RBtnEdgeColor", "Edges"}, {"RBtnAllColor", "All"}}};
    for (size_t i = 0; i < targetButtons.size(); ++i) {
        auto *button = new QRadioButton(QString::fromLatin1(targetButtons[i].second), targets);
        button->setObjectName(QString::fromLatin1(targetButtons[i].first));
        // The command itself serves as the button's id, so a click hands over exactly what Apply
        // will send later.
        targetGroup->addButton(button, kColourTargets[i]);
        targetsLayout->addWidget(button);
        colourTargetButtons_[i] = button;
    }
    colourLayout->addWidget(targets);
    tabs_->addTab(colourTab, QStringLiteral("Color"));

    // The options are changed by clicks only. Passing the palette as the context object ends the
    // connection when the palette is destroyed.
    connect(pointGroup, &QButtonGroup::idClicked, this, [](int shape) { GlobalOptions().newPointShape = shape; });
    connect(edgeGroup, &QButtonGroup::idClicked, this, [](int kind) { GlobalOptions().newEdgeShape = kind; });
    connect(SELineWidth, &QSpinBox::valueChanged, this, &TFormOptionsPallete::SELineWidthChange);
    connect(CBLineStyle, &QComboBox::currentIndexChanged, this,
            [](int index) { GlobalOptions().newEdgePenStyle = index; });
    connect(PointNameEdit, &QLineEdit::textChanged, this,
            [](const QString &text) { GlobalOptions().newPointName = text; });
    connect(EdgeNameEdit, &QLineEdit::textChanged, this,
            [](const QString &text) { GlobalOptions().newEdgeName = text; });
    connect(SBtnGetColor, &QToolButton::clicked, this, &TFormOptionsPallete::SBtnGetColorClick);
    connect(targetGroup, &QButtonGroup::idClicked, this, [this](int command) { colourTarget_ = command; });
    // The target is read at the moment of the click, so Apply follows the radio button chosen
    // last.
    connect(SBtnApplyColToSel, &QToolButton::clicked, this, [this] { sendToActiveNetwork(colourTarget_); });
    connect(SBtnPointTypeToSel, &QToolButton::clicked, this, [this] { sendToActiveNetwork(kShapePointsCommand); });
}

// Finds the radio button of a colour command; a command that isn't one of the three gives nullptr.
QRadioButton *TFormOptionsPallete::colourTargetButton(int command) const
{
    for (size_t i = 0; i < kColourTargets.size(); ++i)
        if (kColourTargets[i] == command)
            return colourTargetButtons_[i];
    return nullptr;
}

void TFormOptionsPallete::showCurrentColour() { ShColor->setColour(GlobalOptions().currentColour); }

// Places the palette near the bottom of the screen the first time it is shown. Later shows leave
// it where the user has moved it.
void TFormOptionsPallete::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    // The horizontal position is kept and only the height changes: on a screen 1080 high, a frame
    // of 200 gets its top at 880 less kPaletteBottomGap.
    if (const QScreen *where = screen())
        move(x(), where->geometry().height() - frameGeometry().height() - kPaletteBottomGap);
}

// Line styles can be chosen only for a width below 2. From 2 on the style goes back to the first
// one and the box is locked; returning to 1 unlocks it but doesn't bring the earlier style back.
void TFormOptionsPallete::SELineWidthChange(int width)
{
    if (width < 2) {
        CBLineStyle->setEnabled(true);
    } else {
        // If this changes the index, the box's own connection also stores 0 as newEdgePenStyle, so
        // the options agree with what is shown.
        CBLineStyle->setCurrentIndex(0);
        CBLineStyle->setEnabled(false);
    }
    GlobalOptions().newEdgeWidth = width;
}

void TFormOptionsPallete::SBtnGetColorClick()
{
    // Without a chosen colour nothing changes. Otherwise the options, the settings and the swatch
    // are all updated together so that they agree.
    if (const std::optional<Colour> colour = ChooseColour(ShColor->colour())) {
        GlobalOptions().currentColour = *colour;
        Settings().foregroundColor = *colour;
        ShColor->setColour(*colour);
    }
}

// The command goes out only if the active network window is also the main form's active child. In
// any other case, such as no open network or another kind of window in front, the click does
// nothing.
void TFormOptionsPallete::sendToActiveNetwork(int command)
{
    TMDIChild *network = ActiveNetWindow();
    const TZeltForm *frame = TZeltForm::instance();
    if (network && frame && frame->activeChild() == network)
        network->ExecuteCommand(command);
}

namespace {
// The QPointer turns null when the palette is destroyed, for instance together with its parent, so
// the functions below never reach a deleted widget through it.
QPointer<TFormOptionsPallete> &paletteInstance()
{
    static QPointer<TFormOptionsPallete> palette;
    return palette;
}
} // namespace

// Makes the palette on the first call, and again if the earlier one has been destroyed. The main
// form becomes its parent and so deletes it when it goes.
TFormOptionsPallete &NewElementPalette()
{
    QPointer<TFormOptionsPallete> &palette = paletteInstance();
    if (!palette)
        palette = new TFormOptionsPallete(TZeltForm::instance());
    return *palette;
}

// Showing may create the palette; hiding one that was never made does nothing.
void ShowNewElementPalette(bool visible)
{
    if (visible)
        NewElementPalette().show();
    else if (paletteInstance())
        paletteInstance()->hide();
}

// Asking doesn't create the palette: without one the answer is false.
bool IsNewElementPaletteVisible() { return paletteInstance() && paletteInstance()->isVisible(); }

// Brings the swatch up to date after the current colour was changed elsewhere. Without a palette
// there is nothing to do, because createControls reads the colour when one is built.
void SyncPaletteColour()
{
    if (paletteInstance())
        paletteInstance()->showCurrentColour();
}

} // namespace zelt
