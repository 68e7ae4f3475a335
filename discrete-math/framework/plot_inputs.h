#pragma once
// What the plot window's input commands and its grid and view dialogs compute, without the dialogs:
// the checked conversions of typed numbers, the fields they change, the texts the dialogs show, and
// the frame list of an animation export. The window shows the dialogs, reports the failure codes
// (400 + n) and repaints; everything else happens here.

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

#include "framework/string_table.h"
#include "framework/view_mapping.h"

namespace kest {

// The one integer conversion of the dialogs: leading blanks, an optional sign, then the decimal digits
// up to the first other character ("12x" is 12, no digits is 0). Empty (out of range) when the number
// does not fit 32 bits.
std::optional<int32_t> ParseDialogInt(const QString &text);

// Width commands (100, 101, 150, 151): the typed text for a 16-bit field. A negative value gives 14, a
// value above 32767 gives 17 (the field stays then); an equal value changes nothing. With raiseToOne
// (the print widths) the field is raised to 1 afterwards, changed or not. Returns the failure code;
// changed tells whether the value was stored.
int ApplyShortInput(int16_t &field, const QString &text, bool raiseToOne, bool &changed);

// A character code typed for the minus sign or pi: 32..255, else code 17.
int ParseCharCode(const QString &text, int16_t &code);

// Command 92, the minus sign: reply is the typed text, or empty for Cancel. OK with a code in 32..255
// switches the replacement on with that code; Cancel switches it off. changed tells whether the picture
// changes (not when the same code was already in use, nor on Cancel while it was off).
int ApplyMinusSignInput(TPlotStyle &style, const std::optional<QString> &reply, bool &changed);
// Command 73, the pi character: OK with 32..255 stores it (changed); Cancel changes nothing.
int ApplyPiCharInput(TGridSettings &grid, const std::optional<QString> &reply, bool &changed);

// Command 108: the zoom factor as shown for editing (d decimals, width d + 2) and the typed reply
// (ParseReal's codes, 14 below 1e-16; the factor stays on failure).
QString ZoomFactorText(const ViewMapping &m, int decimals);
int ApplyZoomFactorInput(ViewMapping &m, const QString &text);
// Command 321: the move step in percent, shown with two decimals; the reply sets moveStep = value / 100.
QString MovePercentText(const ViewMapping &m);
int ApplyMovePercentInput(ViewMapping &m, const QString &text);

// Frame-number digits of an animation with count frames: 1 up to 9, 2 up to 99, ... 6 from 100000.
int FrameNumberDigits(int32_t count);
// The frame list "<base>ANIM.txt": for frames 0..count-1 the base's file name (no folder) followed by
// the index padded with "0" to digits, CR LF after each line, Windows-1251. Nothing is written for
// fewer than 2 frames (true). False when the file cannot be written (an old list is left as it was).
bool WriteFrameList(int32_t count, const QString &baseName, int digits);

// --- grid dialog ("координатная сетка") ---------------------------------------------------------

// The dialog's controls: check boxes, the selected radio buttons and the edit texts.
struct TGridDialogValues {
    bool axesOn = false;                 // 271
    uint16_t axesKind = 3;               // 251..254: 3, 1, 2, 4; 0 when none is selected
    bool marksOn = false;                // 272
    bool arrowsOn = false;               // 273
    bool dotsOn = false;                 // 274
    bool labelsOn = false;               // 275
    QString markSize;                    // 211, percent of the screen width
    std::array<QString, 2> interval;     // 212, 215 ("@" after x: the origin is labelled "O")
    std::array<bool, 2> numbers{};       // 276, 278
    std::array<QString, 2> digits;       // 213, 216 ("@" adds 10; "@n" also sets the suffix to n)
    std::array<QString, 2> frequency;    // 214, 217 ("@" after: numbers drawn with the axis)
    std::array<bool, 2> pi{};            // 277, 279
    bool numbersOnFrame = false;         // 256 selected (else 255)
    bool dotted = false;                 // 286
    bool polar = false;                  // 280
    QString sectors;                     // 218
    bool rectangular = false;            // 281
    std::array<bool, 4> quadrants{};     // 282..285: I..IV
};

// The controls filled from the window; horzRes is the screen width in pixels.
TGridDialogValues LoadGridControls(const ViewMapping &m, int32_t horzRes);
// The texts of the digits (213, 216), the intervals (212, 215) and frequencies (214, 217) alone, which
// the dialog refreshes after an apply or a tick-step change.
QString DigitsText(int16_t digits);
QString IntervalText(long double step, bool mark);
QString FrequencyText(int16_t frequency, bool mark);

// Overwrites snapshot s (taken from the window) with what the controls say; out-of-range values leave
// their field as it was, without a message.
void ReadGridControls(const TGridDialogValues &v, int32_t horzRes, TViewSnapshot &s);
// Whether applying s would change what the window shows.
bool GridSettingsDiffer(const TViewSnapshot &s, const ViewMapping &m);
// Apply button: when the controls differ from the window, records the view, takes them over, updates the
// mark sizes and sets gridChanged; true then (the window marks itself modified and repaints).
bool ApplyGridDialog(ViewMapping &m, const TGridDialogValues &v, int32_t horzRes);

// --- view dialog ("центр-ширина" / "установить в углу") ---------------------------------------

struct TViewDialogValues {
    bool boxForm = false;                // radio 252 (else 251)
    std::array<QString, 7> edits;        // 211 left, 212 right, 213 bottom, 214 top, 215 centre x,
                                         // 216 centre y, 217 width
};
struct TViewDialogResult {
    int code = 0;                        // failure code to show (6, 14 or ParseReal's), 0 for none
    bool changed = false;                // apply only when true and code is 0
    TRealPoint centre;
    TRealPoint halfSizes;
    bool box = false;
};
// The window's view with its decimal places d (width d + 2).
TViewDialogValues FillViewDialog(const ViewMapping &m, int decimals);
TViewDialogResult ReadViewDialog(const TViewDialogValues &v, const ViewMapping &m);

}  // namespace kest
