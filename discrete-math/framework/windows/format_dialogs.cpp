/*
 * Two dialogs edit a caller's struct through a reference: one a number format, the other print
 * settings. Their constructors turn the stored values into controls, choosing them by flag bits or
 * by a mode, and CanClose reads the controls back on the way out. CanClose does its checks before
 * it writes, so a refused input leaves the struct as it was. The referenced struct must therefore
 * outlive the dialog.
 */
#include "framework/windows/format_dialogs.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>

#include <limits>

namespace kest {

namespace {

constexpr int DecimalsEdit = FirstEditId;
constexpr int WidthEdit = FirstEditId + 1;
// Extra width the first option asks for (room for an exponent).
constexpr int FirstOptionExtraWidth = 9;

} // namespace

// Matches the whole flags value, not single bits: 3 gives "FWDP", while 7 has no case and falls to
// "DP". The constructor tests the bits themselves, so 7 still gets both edits and the first
// option.
QString FormatDialogTemplate(int32_t flags)
{
    switch (flags) {
    case 2:
        return QStringLiteral("FW");
    case 3:
        return QStringLiteral("FWDP");
    case 5:
        return QStringLiteral("DPSN");
    case 15:
        return QStringLiteral("FWDPSN");
    case 19:
        return QStringLiteral("FWDPTAB");
    default:
        return QStringLiteral("DP");
    }
}

TFWDlg::TFWDlg(QWidget *parent, TNumberFormat &format, DialogPosition *position)
    : TDlg(parent, FormatDialogTemplate(format.dialogFlags), position), format_(format)
{
    setWindowTitle(QStringLiteral("формат"));
    const int32_t flags = format.dialogFlags;
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    int row = 0;
    // The row counter advances only for edits that are added, so with flags 2 the width takes row
    // 0.
    if (flags & 1) {
        grid->addWidget(new QLabel(QStringLiteral("дес. разряды"), this), row, 0);
        addEdit(grid, row++, DecimalsEdit, QString::number(format.decimals), 2);
    }
    if (flags & 2) {
        grid->addWidget(new QLabel(QStringLiteral("ширина поля"), this), row, 0);
        addEdit(grid, row++, WidthEdit, QString::number(format.width), 3);
    }
    if (flags & 4)
        addCheck(FirstCheckId, QStringLiteral("вариант 1"))->setChecked(format.options[0]);
    if (flags & 8)
        addCheck(FirstCheckId + 1, QStringLiteral("вариант 2"))->setChecked(format.options[1]);
    if (flags & 16) {
        addRadio(FirstRadioId, QStringLiteral("вариант 3: нет"))->setChecked(!format.options[2]);
        addRadio(FirstRadioId + 1, QStringLiteral("вариант 3: да"))->setChecked(format.options[2]);
    }
    addOkCancel();
}

bool TFWDlg::CanClose()
{
    const int32_t flags = format_.dialogFlags;
    // Without its flag bit the edit was never created, so the stored value stands in and still
    // goes through the range check.
    const long long decimals = (flags & 1) ? LeadingInteger(controlText(DecimalsEdit)) : format_.decimals;
    if (decimals < 0 || decimals > MaxDecimals) {
        ShowFailure(this, FailureOutOfRange);
        return false;
    }
    long long width = format_.width;
    if (flags & 2) {
        width = LeadingInteger(controlText(WidthEdit));
        // The upper limit keeps the cast to int16_t below from losing digits.
        if (width < format_.minWidth || width > std::numeric_limits<int16_t>::max()) {
            ShowFailure(this, FailureOutOfRange);
            return false;
        }
        // With 5 decimals a typed width of 6 is refused and 7 passes. The test applies only if
        // both numbers were editable.
        if ((flags & 1) && width < decimals + 2) {
            ShowFailure(this, FailureIncompatible);
            return false;
        }
    }
    if (flags & 4)
        format_.options[0] = isChecked(FirstCheckId);
    if (flags & 8)
        format_.options[1] = isChecked(FirstCheckId + 1);
    if (flags & 16)
        format_.options[2] = isChecked(FirstRadioId + 1);
    // Raises a width that is too small instead of refusing it. The options must be stored first:
    // with 5 decimals and the first option on, a width of 7 becomes 5 + 9 = 14; with it off, it
    // stays 7.
    width = std::max<long long>(width, decimals + (format_.options[0] ? FirstOptionExtraWidth : 2));
    format_.width = int16_t(width);
    format_.decimals = int16_t(decimals);
    return true;
}

TPrnSpecsDlg::TPrnSpecsDlg(QWidget *parent, TPrintSpecs &print, int mode, DialogPosition *position)
    : TDlg(parent, QStringLiteral("PRNSPX2"), position), print_(print)
{
    setWindowTitle(QStringLiteral("формат печати"));
    auto *grid = new QGridLayout;
    body()->insertLayout(0, grid);
    // Drops the sign, which marks the value not in force rather than a direction: -4 inches is
    // shown as 10.16.
    const auto cm = [](long double inches) { return FormatFixed(inches < 0 ? -inches * 2.54L : inches * 2.54L, 4, 2); };
    addStatic(grid, 0, FirstStaticId, QStringLiteral("ширина, см"));
    addEdit(grid, 0, FirstEditId, cm(print.width), 12);
    addStatic(grid, 1, FirstStaticId + 1, QStringLiteral("интервал x, см"));
    addEdit(grid, 1, FirstEditId + 1, cm(print.xInterval), 12);
    grid->addWidget(new QLabel(QStringLiteral("слева, см"), this), 2, 0);
    addEdit(grid, 2, FirstEditId + 2, cm(print.left), 12);
    grid->addWidget(new QLabel(QStringLiteral("сверху, см"), this), 3, 0);
    addEdit(grid, 3, FirstEditId + 3, cm(print.top), 12);
    addRadio(FirstRadioId, QStringLiteral("ширина"))->setChecked(print.width >= 0);
    addRadio(FirstRadioId + 1, QStringLiteral("интервал x"))->setChecked(print.xInterval >= 0);
    addCheck(FirstCheckId, QStringLiteral("рамка рисунка"))->setChecked(print.frame);
    addCheck(FirstCheckId + 1, QStringLiteral("цв. принтер"))->setChecked(print.colourPrinter);
    addOkCancel();
    // Controls are hidden rather than left out, so CanClose can read the same ids in every mode;
    // hidden values are still checked and stored.
    if (mode != 2) {
        for (int id : {FirstRadioId, FirstRadioId + 1, FirstEditId + 1, FirstStaticId + 1})
            showControl(id, false);
    }
    if (mode < 1)
        showControl(FirstCheckId, false);
    if (mode < 1 || mode > 2) {
        for (int id : {FirstCheckId + 1, FirstEditId, FirstStaticId})
            showControl(id, false);
    }
}

bool TPrnSpecsDlg::CanClose()
{
    const auto inches = [this](int id) { return TextToReal(controlText(id)) * InchesPerCm; };
    const long double width = inches(FirstEditId);
    const long double xInterval = inches(FirstEditId + 1);
    const long double left = inches(FirstEditId + 2);
    const long double top = inches(FirstEditId + 3);
    // Written as a negated conjunction so that a NaN, which fails every comparison, is refused
    // too. The limit of 0.25 inches is 0.635 cm in the edits.
    if (!(width >= MinPrintInches && left >= MinPrintInches && top >= MinPrintInches && xInterval >= Epsilon)) {
        ShowFailure(this, FailureOutOfRange);
        return false;
    }
    print_.frame = isChecked(FirstCheckId);
    print_.colourPrinter = isChecked(FirstCheckId + 1);
    const bool widthInForce = isChecked(FirstRadioId);
    // The check above made both magnitudes positive, so exactly one of the two is stored negative.
    // The constructor reads these signs to set the radio buttons.
    print_.width = widthInForce ? width : -width;
    print_.xInterval = widthInForce ? -xInterval : xInterval;
    print_.left = left;
    print_.top = top;
    return true;
}

} // namespace kest
