/*
 * Builds the grid and view dialogs of a plot window and carries values between their controls and
 * the window's view. Controls are registered under numeric ids, and the other methods reach them
 * through those ids. Loading takes a record of values from the view and spreads it over the
 * controls; applying collects such a record again, passes it to the plot-input functions and tells
 * the window only if they report a change. The grid dialog loads itself at the end of its
 * constructor, whereas the view dialog stays blank until its owner calls Fill.
 */
#include "framework/windows/grid_dialogs.h"

#include "framework/string_table.h"
#include "framework/windows/grid_win.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace kest {

namespace {

constexpr int MarkSizeTextId = 38;
constexpr int EditChars = 20;

// Radio buttons 251..254 and the axes kinds they stand for.
constexpr std::array<std::pair<int, uint16_t>, 4> AxesKindRadios{{{251, 3}, {252, 1}, {253, 2}, {254, 4}}};

// The "применить" / "закрыть" row at the top of the body of a modeless dialog: apply, then close.
std::pair<QPushButton *, QPushButton *> AddApplyCloseRow(TDlg &dialog, QBoxLayout *body)
{
    auto *row = new QHBoxLayout;
    // Callers insert their grid layout at index 0 first, so index 1 puts the buttons directly
    // below it.
    body->insertLayout(1, row);
    const auto plain = [&](const QString &text) {
        auto *button = new QPushButton(text, &dialog);
        // Push buttons in a Qt dialog are auto-default, so Enter typed in an edit could otherwise
        // press one of them.
        button->setAutoDefault(false);
        row->addWidget(button);
        return button;
    };
    QPushButton *apply = plain(QStringLiteral("применить"));
    // The apply button is made in its own statement before this one, which fixes the left-to-right
    // order in the row.
    return {apply, plain(QStringLiteral("закрыть"))};
}

} // namespace

// ---------------------------------------------------------------- grid dialog

TGridDlg::TGridDlg(TGridWin &window, const QString &templateName, bool polarLocked)
    : TDlg(&window, templateName, &window.gridDialogPosition), window_(window), polarLocked_(polarLocked)
{
    setWindowTitle(QStringLiteral("координатная сетка"));
    setModal(false);
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    // Registering the box under its id is what lets isChecked, setChecked and showControl find it
    // later; the layout only places it.
    const auto check = [&](int id, const QString &text, int row, int column) {
        auto *box = new QCheckBox(text, this);
        registerControl(id, box);
        grid->addWidget(box, row, column);
        return box;
    };
    const auto edit = [&](int id, int row, int column) {
        auto *line = new QLineEdit(this);
        line->setMaxLength(EditChars);
        registerControl(id, line);
        grid->addWidget(line, row, column);
        return line;
    };
    // An id of 0 leaves the label unregistered, so it can't be shown or hidden by id. Only labels
    // that depend on a check box need one.
    const auto label = [&](const QString &text, int row, int column, int id = 0) {
        auto *l = new QLabel(text, this);
        if (id != 0)
            registerControl(id, l);
        grid->addWidget(l, row, column);
        return l;
    };

    int row = 0;
    check(271, QStringLiteral("оси"), row, 0);
    axesGroup_ = new QButtonGroup(this);
    const std::array<QString, 4> kinds{QStringLiteral("обе"), QStringLiteral("x"), QStringLiteral("y"),
                                       QStringLiteral("поляр.")};
    // The button id in the group equals the control id. Column 0 holds the axes check box, hence
    // the shift by one.
    for (std::size_t i = 0; i < AxesKindRadios.size(); ++i) {
        auto *radio = new QRadioButton(kinds[i], this);
        registerControl(AxesKindRadios[i].first, radio);
        axesGroup_->addButton(radio, AxesKindRadios[i].first);
        grid->addWidget(radio, row, int(i) + 1);
    }
    ++row;
    check(272, QStringLiteral("метки"), row, 0);
    check(273, QStringLiteral("стрелки"), row, 1);
    check(274, QStringLiteral("тчк"), row, 2);
    check(275, QStringLiteral("обозн."), row, 3);
    ++row;
    label(LoadString(MarkSizeTextId), row, 0, GridCtl::MarkSizeLabel);
    edit(211, row, 1);
    ++row;
    label(QStringLiteral("интервал"), row, 1);
    label(QStringLiteral("шкала"), row, 2);
    label(QStringLiteral("разр."), row, 3);
    label(QStringLiteral("част."), row, 4);
    label(QStringLiteral("pi"), row, 5);
    // Rows x and y: interval, numbers, digits, frequency, pi.
    const std::array<std::array<int, 5>, 2> axisIds{{{212, 276, 213, 214, 277}, {215, 278, 216, 217, 279}}};
    // The id table drives both rows: for axis 1 the interval is edit 215, the numbers box 278, the
    // digits 216, the frequency 217 and the pi box 279. ReadControls and the Show methods use the
    // same ids as literals, so a change here must be made there too.
    for (std::size_t axis = 0; axis < 2; ++axis) {
        ++row;
        label(axis == 0 ? QStringLiteral("x") : QStringLiteral("y"), row, 0);
        edit(axisIds[axis][0], row, 1);
        check(axisIds[axis][1], QString(), row, 2);
        edit(axisIds[axis][2], row, 3);
        edit(axisIds[axis][3], row, 4);
        check(axisIds[axis][4], QString(), row, 5);
    }
    ++row;
    label(QStringLiteral("отметить шкалу на :"), row, 0);
    // A group of its own keeps the choice between 255 and 256 independent of the axes radio
    // buttons, which share the same parent widget.
    auto *frameGroup = new QButtonGroup(this);
    for (const auto &[id, text] : {std::pair{255, QStringLiteral("оси")}, std::pair{256, QStringLiteral("рамке")}}) {
        auto *radio = new QRadioButton(text, this);
        registerControl(id, radio);
        frameGroup->addButton(radio, id);
        grid->addWidget(radio, row, id == 255 ? 1 : 2);
    }
    ++row;
    check(286, QStringLiteral("пунктирная"), row, 0);
    check(280, QStringLiteral("поляр. сект."), row, 1);
    edit(218, row, 2);
    check(281, QStringLiteral("прямоугольная"), row, 3);
    ++row;
    label(QStringLiteral("квадранты"), row, 0, GridCtl::QuadrantLabel);
    const std::array<QString, 4> quadrants{QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                                           QStringLiteral("IV")};
    for (int q = 0; q < 4; ++q)
        check(282 + q, quadrants[std::size_t(q)], row, q + 1);

    const auto [apply, close] = AddApplyCloseRow(*this, body());
    registerControl(GridCtl::Apply, apply);
    connect(apply, &QPushButton::clicked, this, [this] { CmApply(); });
    registerControl(GridCtl::Close, close);
    connect(close, &QPushButton::clicked, this, [this] { CmClose(); });

    // These four boxes decide which other controls are visible. The cast needs them to be
    // registered as check boxes, which the helper above has done.
    for (const int id : {271, 272, 280, 281})
        connect(qobject_cast<QCheckBox *>(control(id)), &QCheckBox::toggled, this,
                [this] { ShowDependentControls(); });
    // Has to come last, since it sets controls by id and all of them must be registered by now.
    LoadControls();
}

// Checks the radio button whose table entry equals the kind: 3 checks 251 and 1 checks 252. A kind
// outside the table, such as 0, leaves all four clear, because an exclusive group would refuse to
// uncheck its current button.
void TGridDlg::setAxesKind(uint16_t kind)
{
    // "none selected" needs the group open for a moment.
    axesGroup_->setExclusive(false);
    for (const auto &[id, k] : AxesKindRadios)
        setChecked(id, k == kind);
    axesGroup_->setExclusive(true);
}

// The inverse of setAxesKind: 0 when no button is checked, otherwise the kind paired with the
// checked one.
uint16_t TGridDlg::axesKind() const
{
    for (const auto &[id, k] : AxesKindRadios)
        if (isChecked(id))
            return k;
    return 0;
}

void TGridDlg::LoadControls()
{
    // The width is remembered because CmApply must interpret the mark size with the same
    // resolution it was shown with, even if the window has since moved to another screen.
    horzRes_ = window_.ScreenWidthPixels();
    const TGridDialogValues v = LoadGridControls(window_.view, horzRes_);
    setChecked(271, v.axesOn);
    setAxesKind(v.axesKind);
    setChecked(272, v.marksOn);
    setChecked(273, v.arrowsOn);
    setChecked(274, v.dotsOn);
    setChecked(275, v.labelsOn);
    setControlText(211, v.markSize);
    setChecked(276, v.numbers[0]);
    setChecked(278, v.numbers[1]);
    setChecked(277, v.pi[0]);
    setChecked(279, v.pi[1]);
    // Only the wanted button is set; its exclusive group clears the other one.
    setChecked(v.numbersOnFrame ? 256 : 255, true);
    setChecked(286, v.dotted);
    setChecked(280, v.polar);
    setControlText(218, v.sectors);
    setChecked(281, v.rectangular);
    for (int q = 0; q < 4; ++q)
        setChecked(282 + q, v.quadrants[std::size_t(q)]);
    // Digits, intervals and frequencies are not taken from v but read from the grid settings,
    // through the methods that also refresh them separately.
    ShowDigits();
    ShowIntervals();
    // The toggled signal fires only when a box changes, so this call is needed for a load that
    // leaves the four boxes as they were, and to apply polarLocked_ the first time.
    ShowDependentControls();
}

// Reads the window's settings directly, so it shows tick steps the window has adjusted itself.
// Anything typed but not applied in these four edits is overwritten.
void TGridDlg::ShowIntervals()
{
    const TGridSettings &g = window_.view.grid;
    setControlText(212, IntervalText(g.tickStep.x, g.intervalMark));
    // The interval mark belongs to the x step alone, so y passes false.
    setControlText(215, IntervalText(g.tickStep.y, false));
    setControlText(214, FrequencyText(g.labelFrequency[0], g.frequencyMarks[0]));
    setControlText(217, FrequencyText(g.labelFrequency[1], g.frequencyMarks[1]));
}

void TGridDlg::ShowDigits()
{
    const TGridSettings &g = window_.view.grid;
    setControlText(213, DigitsText(g.numberDigits[0]));
    setControlText(216, DigitsText(g.numberDigits[1]));
}

void TGridDlg::ShowDependentControls()
{
    const bool axes = isChecked(271);
    const bool marks = isChecked(272);
    for (const int id : {251, 252, 253, 254, 272, 273, 275})
        showControl(id, axes);
    // The marks box is hidden while the axes are off, but its state still counts: axes off with
    // marks on keeps the mark size visible.
    showControl(GridCtl::MarkSizeLabel, axes || marks);
    showControl(211, axes || marks);
    const bool rectangular = isChecked(281);
    for (const int id : {282, 283, 284, 285, GridCtl::QuadrantLabel})
        showControl(id, rectangular);
    const bool polar = isChecked(280);
    // A locked polar setting hides both the box and the sector count, while the box keeps its
    // state and is still read on apply.
    showControl(218, polar && !polarLocked_);
    showControl(280, !polarLocked_);
    // The dotted style is offered as soon as either the polar or the rectangular grid is on.
    showControl(286, polar || rectangular);
}

// Collects hidden controls as well as visible ones, and passes edit texts on unparsed. In each
// pair the x value comes first, matching the index used by the loading code.
TGridDialogValues TGridDlg::ReadControls() const
{
    TGridDialogValues v;
    v.axesOn = isChecked(271);
    v.axesKind = axesKind();
    v.marksOn = isChecked(272);
    v.arrowsOn = isChecked(273);
    v.dotsOn = isChecked(274);
    v.labelsOn = isChecked(275);
    v.markSize = controlText(211);
    v.interval = {controlText(212), controlText(215)};
    v.numbers = {isChecked(276), isChecked(278)};
    v.digits = {controlText(213), controlText(216)};
    v.frequency = {controlText(214), controlText(217)};
    v.pi = {isChecked(277), isChecked(279)};
    v.numbersOnFrame = isChecked(256);
    v.dotted = isChecked(286);
    v.polar = isChecked(280);
    v.sectors = controlText(218);
    v.rectangular = isChecked(281);
    for (int q = 0; q < 4; ++q)
        v.quadrants[std::size_t(q)] = isChecked(282 + q);
    return v;
}

void TGridDlg::CmApply()
{
    // On a change the window is notified first, then the digits are rewritten from the settings.
    // Without a change the digit edits keep what was typed.
    if (ApplyGridDialog(window_.view, ReadControls(), horzRes_)) {
        window_.GridSettingsChanged();
        window_.UpdateMenuChecks(false);
        ShowDigits();
    }
    // Runs in either case, so the interval and frequency edits end up showing the settings in
    // force, not the typed text.
    ShowIntervals();
}

// ---------------------------------------------------------------- view dialog

TViewDlg::TViewDlg(TGridWin &window, int kind)
    : TDlg(&window, kind == 0 ? QStringLiteral("VIEWCEN") : kind == 1 ? QStringLiteral("VIEWCOR")
                                                                       : QStringLiteral("VIEWALL"),
           &window.viewDialogPosition),
      window_(window), kind_(kind)
{
    setWindowTitle(kind == 0 ? QStringLiteral("центр-ширина")
                   : kind == 1 ? QStringLiteral("установить в углу")
                               : QStringLiteral("вид"));
    setModal(false);
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    const std::array<QString, 7> labels{QStringLiteral("слева"),  QStringLiteral("справа"), QStringLiteral("снизу"),
                                        QStringLiteral("сверху"), QStringLiteral("гор."),   QStringLiteral("верт."),
                                        QStringLiteral("ширина")};
    auto *group = new QButtonGroup(this);
    for (const auto &[id, text] :
         {std::pair{251, QStringLiteral("центр-ширина")}, std::pair{252, QStringLiteral("углы")}}) {
        auto *radio = new QRadioButton(text, this);
        registerControl(id, radio);
        group->addButton(radio, id);
        grid->addWidget(radio, 0, id - 251);
    }
    // Edits 0 to 3 are the four borders, 4 and 5 the centre and 6 the width. Row 0 holds the radio
    // buttons, so edit i sits in row i + 1, with its label under the static id offset by 10.
    for (int i = 0; i < 7; ++i) {
        addStatic(grid, i + 1, FirstStaticId + 10 + i, labels[std::size_t(i)]);
        addEdit(grid, i + 1, FirstEditId + i, QString(), EditChars);
    }
    // Kinds 0 and 1 show one form only.
    const bool centreForm = kind != 1;
    // Kind 0 hides edits 0 to 3, kind 1 hides 4 to 6, and any other kind shows all seven. The
    // hidden ones still exist, so Fill and ReadView can loop over all of them.
    const bool boxForm = kind != 0;
    for (int i = 0; i < 7; ++i) {
        const bool shown = i < 4 ? boxForm : centreForm;
        showControl(FirstEditId + i, shown);
        showControl(FirstStaticId + 10 + i, shown);
    }
    showControl(251, kind == 2);
    showControl(252, kind == 2);

    const auto [apply, close] = AddApplyCloseRow(*this, body());
    registerControl(GridCtl::ViewApply, apply);
    connect(apply, &QPushButton::clicked, this, [this] { CmApply(); });
    registerControl(GridCtl::Close, close);
    connect(close, &QPushButton::clicked, this, [this] { CmClose(); });
}

// Writes all seven edits from the view, replacing whatever was typed, and sets the form radio
// button even where it is hidden.
void TViewDlg::Fill(bool select)
{
    const TViewDialogValues v = FillViewDialog(window_.view, window_.numberFormat.decimals);
    setChecked(v.boxForm ? 252 : 251, true);
    for (int i = 0; i < 7; ++i)
        setControlText(FirstEditId + i, v.edits[std::size_t(i)]);
    if (select) {
        // Picks an edit that is visible for the kind: the left border for corners only, otherwise
        // the horizontal centre.
        const int id = kind_ == 1 ? FirstEditId : FirstEditId + 4;
        if (auto *edit = qobject_cast<QLineEdit *>(control(id))) {
            edit->setFocus();
            edit->selectAll();
        }
    }
}

// False covers both a failure and an unchanged view; result.code tells them apart, being nonzero
// only after a failure.
bool TViewDlg::ReadView(TViewDialogResult &result)
{
    TViewDialogValues v;
    // A dialog of one form reads that form, whatever mode the window is in.
    v.boxForm = kind_ == 1 || (kind_ == 2 && isChecked(252));
    for (int i = 0; i < 7; ++i)
        v.edits[std::size_t(i)] = controlText(FirstEditId + i);
    // The current view goes in with the texts, and the outcome comes back in result; nothing in
    // the window is altered here.
    result = ReadViewDialog(v, window_.view);
    if (result.code != 0) {
        window_.ShowError(result.code);
        return false;
    }
    return result.changed;
}

void TViewDlg::CmApply()
{
    TViewDialogResult result;
    // The view is touched only after a successful read with a change, so a reported failure leaves
    // the window as it was and the typed text in place.
    if (ReadView(result))
        window_.ApplyViewDialog(result.centre, result.halfSizes, result.box);
}

} // namespace kest
