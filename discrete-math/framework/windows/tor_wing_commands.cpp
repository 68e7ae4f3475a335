// TTORWing: the plot commands (widths, axis names, toggles, minus sign and pi character, zoom factor,
// move step and moves, exports) with their enablers and check marks.

#include "framework/windows/tor_wing.h"

#include "framework/plot_inputs.h"
#include "framework/string_table.h"

namespace kest {

namespace {

// Connects the plot's menu commands to the settings they change. executeCommand sends a command id
// to its handler, commandState and UpdateMenuChecks report the resulting state back to the menus,
// and ids without a case here go on to TTORWin. The handlers edit view.style, view.grid or the
// mapping itself, mostly through an input box and an Apply function that parses the typed text.
// Each handler then decides what follows from the edit: marking the document modified, refreshing
// menu checks, or making back buffers stale.
constexpr int PrintWidthPromptId = 15;
constexpr int ScreenWidthPromptId = 16;
constexpr int ZoomPromptId = 17;
constexpr int PercentPromptId = 18;
constexpr int WidthBufferSize = 20;      // 19 characters
constexpr int CodeBufferSize = 10;       // 9 characters
constexpr int AxisLabelChars = 20;

// The width commands: their field, prompt and whether it is a print width (raised to 1, no repaint).
struct WidthCommand {
    int id;
    // A pointer to member lets CmWidth and AskShort edit whichever width of view.style the command
    // names, so a further width command needs a row here and a case in executeCommand.
    int16_t TPlotStyle::*field;
    int promptId;
    bool print;
};
constexpr std::array<WidthCommand, 4> WidthCommands{{
    {Cmd::AxisWidthScreen, &TPlotStyle::axisWidthScreen, ScreenWidthPromptId, false},
    {Cmd::AxisWidthPrint, &TPlotStyle::axisWidthPrint, PrintWidthPromptId, true},
    {Cmd::GridWidthScreen, &TPlotStyle::gridWidthScreen, ScreenWidthPromptId, false},
    {Cmd::GridWidthPrint, &TPlotStyle::gridWidthPrint, PrintWidthPromptId, true},
}};

} // namespace

// True means the id was handled, not that something changed: a cancelled input or an export that
// did not finish also returns true.
bool TTORWing::executeCommand(int id)
{
    switch (id) {
    case Cmd::ExportTeX:
    case Cmd::ExportEPS:
    case Cmd::ExportSVG:
    case Cmd::ExportBMP:
        CmExport(id);
        return true;
    case Cmd::AxisWidthScreen:
    case Cmd::AxisWidthPrint:
    case Cmd::GridWidthScreen:
    case Cmd::GridWidthPrint:
        CmWidth(id);
        return true;
    case Cmd::AxisLabels:
        CmAxisLabels();
        return true;
    case Cmd::ZoomFactor:
        CmZoomFactor();
        return true;
    case Cmd::ToggleAxes:
        ToggleAxes();
        return true;
    case Cmd::HighlightArrows:
        ToggleArrows();
        return true;
    case Cmd::OpaqueLabels:
        CmOpaqueLabels();
        return true;
    case Cmd::MinusSign:
        CmMinusSign();
        return true;
    case Cmd::PiChar:
        CmPiChar();
        return true;
    case Cmd::MovePercent:
        CmMovePercent();
        return true;
    case Cmd::MoveLeft:
        // One step size serves the four moves: left and down pass it negated, right and up as it
        // stands.
        MoveView(-view.moveStep, 0);
        return true;
    case Cmd::MoveRight:
        MoveView(view.moveStep, 0);
        return true;
    case Cmd::MoveDown:
        MoveView(0, -view.moveStep);
        return true;
    case Cmd::MoveUp:
        MoveView(0, view.moveStep);
        return true;
    default:
        return TTORWin::executeCommand(id);
    }
}

// The first value enables the command, the second is its check mark. Commands executed here
// without a case of their own, such as the widths and the BMP export, take their state from
// TTORWin.
CommandState TTORWing::commandState(int id)
{
    switch (id) {
    case Cmd::ExportTeX:
        return {exportSettings.allowedTeX, false};
    case Cmd::ExportEPS:
        return {exportSettings.allowedEPS, false};
    case Cmd::ExportSVG:
        return {exportSettings.allowedSVG, false};
    case Cmd::ToggleAxes:
        return {true, view.grid.axesOn};
    case Cmd::HighlightArrows:
        return {true, view.grid.arrowsHighlighted};
    case Cmd::OpaqueLabels:
        return {true, view.style.opaqueLabels};
    case Cmd::MinusSign:
        return {true, view.style.replaceMinus};
    case Cmd::MoveLeft:
    case Cmd::MoveRight:
    case Cmd::MoveDown:
    case Cmd::MoveUp:
        return {view.moveAllowed, false};
    default:
        return TTORWin::commandState(id);
    }
}

// These four check marks mirror the ones commandState returns, so a new toggle has to be added in
// both places.
void TTORWing::UpdateMenuChecks(bool redrawMenuBar)
{
    SetMenuCheck(Cmd::OpaqueLabels, view.style.opaqueLabels);
    SetMenuCheck(Cmd::HighlightArrows, view.grid.arrowsHighlighted);
    SetMenuCheck(Cmd::ToggleAxes, view.grid.axesOn);
    SetMenuCheck(Cmd::MinusSign, view.style.replaceMinus);
    TTORWin::UpdateMenuChecks(redrawMenuBar);
}

bool TTORWing::WriteFrameList(int32_t count, const QString &baseName)
{
    // The kest:: prefix is needed: without it the name would find this two-argument member and
    // hide the free function.
    return kest::WriteFrameList(count, baseName, FrameNumberDigits(count));
}

void TTORWing::CmWidth(int id)
{
    for (const WidthCommand &c : WidthCommands) {
        if (c.id != id)
            continue;
        // False covers both a cancelled input and an unchanged value, so neither marks the
        // document modified nor repaints.
        if (!AskShort(view.style.*c.field, c.promptId, c.print))
            return;
        setModified(true);
        // The axis width shows only while the axes are on.
        if (!c.print && (id != Cmd::AxisWidthScreen || view.grid.axesOn))
            BackgroundChanged();
        return;
    }
}

bool TTORWing::AskShort(int16_t &field, int promptId, bool raiseToOne)
{
    QString text = QString::number(field);
    bool changed = false;
    if (AskString(InputCaptionId, promptId, text, WidthBufferSize) == IdOk) {
        if (const int code = ApplyShortInput(field, text, raiseToOne, changed); code > 0)
            ShowError(code);
    } else if (raiseToOne && field < 1) {
        // Cancelling still lifts a print width below 1, for example 0 becomes 1. The result stays
        // false, so the caller treats this as no change.
        field = 1;
    }
    return changed;
}

void TTORWing::CmAxisLabels()
{
    // The dialog works on a copy, so leaving it without OK keeps the labels as they were. The copy
    // is declared before the dialog because the dialog is given pointers into it.
    std::array<QString, 3> edited = view.grid.axisLabels;
    const GenDlgLayout layout{QStringLiteral("AXVBLS"), QStringLiteral("обозначения на осях"),
                              {QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")}};
    TGenDlg dialog(this, layout, AxisLabelChars, {&edited[0], &edited[1], &edited[2]});
    if (dialog.execute() != IdOk)
        return;
    // Compare before assigning; afterwards the two arrays would be equal and the background would
    // not be redrawn.
    const bool differs = edited != view.grid.axisLabels;
    view.grid.axisLabels = edited;
    if (differs)
        BackgroundChanged();
}

// The text comes by value because the input box writes the reply into it.
void TTORWing::AskViewReal(int promptId, QString text, int (*apply)(ViewMapping &, const QString &))
{
    if (AskString(InputCaptionId, promptId, text, WidthBufferSize) != IdOk)
        return;
    // Every nonzero code is shown here, whereas AskShort and CharInputApplied show only codes
    // above 0.
    if (const int code = apply(view, text))
        ShowError(code);
    setModified(true);
}

void TTORWing::CmZoomFactor()
{
    AskViewReal(ZoomPromptId, ZoomFactorText(view, numberFormat.decimals), ApplyZoomFactorInput);
}

void TTORWing::CmMovePercent()
{
    AskViewReal(PercentPromptId, MovePercentText(view), ApplyMovePercentInput);
}

void TTORWing::CmOpaqueLabels()
{
    view.style.opaqueLabels = !view.style.opaqueLabels;
    // Both layers can depend on this toggle. Labels are drawn over the picture, and axis names
    // change passes: transparent ones are drawn with the axes, opaque ones with the numbers. The
    // background layer therefore has to be rebuilt too while the axes are on.
    InvalidateBackBuffer(PictureBuffer);
    if (view.grid.axesOn)
        InvalidateBackBuffer(BackgroundBuffer);
    setModified(true);
    UpdateMenuChecks(false);
    if (plotClient())
        plotClient()->update();
}

void TTORWing::CmMinusSign()
{
    QString text = QString::number(view.style.minusChar);
    // An empty reply stands for a cancelled input. The Apply function is called in that case as
    // well and reports through changed whether the style was altered.
    std::optional<QString> reply;
    if (AskString(MinusCaptionId, MinusPromptId, text, CodeBufferSize) == IdOk)
        reply = text;
    bool changed = false;
    const int code = ApplyMinusSignInput(view.style, reply, changed);
    CharInputApplied(code, changed);
}

void TTORWing::CmPiChar()
{
    // The string table has no texts of its own for this input.
    QString text = QString::number(view.grid.piChar);
    TInpDlg dialog(this, QStringLiteral("знак пи"), QStringLiteral("код знака пи (32 .. 255)"), &text,
                   CodeBufferSize);
    // Same protocol as CmMinusSign: empty after a cancel, and still passed on to the Apply
    // function.
    std::optional<QString> reply;
    if (dialog.execute() == IdOk)
        reply = text;
    bool changed = false;
    const int code = ApplyPiCharInput(view.grid, reply, changed);
    CharInputApplied(code, changed);
}

// The code and the change are handled independently, so an input that reports a failure but did
// alter the setting still repaints. The menu checks are refreshed because the minus sign command
// carries one.
void TTORWing::CharInputApplied(int code, bool changed)
{
    if (code > 0)
        ShowError(code);
    if (changed) {
        UpdateMenuChecks(false);
        BackgroundChanged();
    }
}

} // namespace kest
