#pragma once
// The number-format dialog (TFWDlg) and the print-format dialog (TPrnSpecsDlg) of document windows.

#include "framework/document_codec.h"
#include "framework/windows/dialogs.h"

#include <array>
#include <cstdint>

namespace kest {

// Number format of a window: decimal places 0..15 and the field width the topics print numbers in.
inline constexpr int MaxDecimals = 15;
struct TNumberFormat {
    int32_t dialogFlags = 1; // bits: 1 decimals, 2 width, 4 / 8 / 16 the three options
    std::array<bool, 3> options{};
    int16_t decimals = 5;
    int16_t width = 7;
    int16_t minWidth = 3;
    long double roundingStep = 1e-5L;
};

// Template name of the number-format dialog for the flags ("DP" unless another layout is asked for).
QString FormatDialogTemplate(int32_t flags);

// Edits the format in place on OK. Decimal places outside 0..15 give failure 17, a width below the
// minimum 17, a width below decimals + 2 failure 6; the dialog then stays open.
class TFWDlg : public TDlg {
    Q_OBJECT
public:
    TFWDlg(QWidget *parent, TNumberFormat &format, DialogPosition *position = nullptr);
    bool CanClose() override;

private:
    TNumberFormat &format_;
};

// Print format in centimetres over the print settings in inches. The mode picks the controls: 1 width,
// corner, frame and colour printer; 2 adds the choice between width and x-interval.
inline constexpr long double CmPerInch = 2.54L;
inline constexpr long double InchesPerCm = 1.0L / CmPerInch;
// Smallest print width and page edges, in inches.
inline constexpr long double MinPrintInches = 0.25L;

class TPrnSpecsDlg : public TDlg {
    Q_OBJECT
public:
    TPrnSpecsDlg(QWidget *parent, TPrintSpecs &print, int mode, DialogPosition *position = nullptr);
    bool CanClose() override;

private:
    TPrintSpecs &print_;
};

} // namespace kest
