/*
 * Builds the settings dialogs of the picture exports and carries their values back to the caller.
 * The constructors fill the controls from references and from the owner window's exportSettings,
 * and keep the references. When a dialog is about to close, CanClose reads the texts back, checks
 * them, and on failure shows a message and keeps the dialog open. The frame settings count only
 * while the animation check box is on and exportSettings.animationKind is not 0. The frame count
 * goes back through the caller's reference, while the number worked out from the animation kind
 * goes to exportSettings.frameParameter.
 */
#include "framework/windows/export_dialogs.h"

#include "framework/export/export_settings.h"
#include "framework/plot_inputs.h"
#include "framework/string_table.h"
#include "framework/windows/tor_wing.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace kest {

namespace {

constexpr int WidthEdit = 211;
constexpr int NumberBuffer = 20;
constexpr int TeXParameterChars = 40;
constexpr int SVGParameterChars = 255;
constexpr int SVGCaptionId = 41;
constexpr int SVGWidthLabelId = 27;
constexpr int SVGHeightLabelId = 28;
constexpr int SVGParameterLabelId = 60;
constexpr int SVGCountLabelId = 61;
constexpr int MinSVGSize = 10;
constexpr long double MinTeXWidth = 0.1L;

// A dialog integer: the checked conversion, failure 17 when it does not fit.
int ReadInt(const TDlg &dialog, int id, int32_t &value)
{
    // Only the first NumberBuffer characters take part in the conversion, whatever the edit holds.
    const std::optional<int32_t> v = ParseDialogInt(dialog.controlText(id).left(NumberBuffer));
    if (!v)
        return FailureOutOfRange;
    value = *v;
    return 0;
}

// A frame count of the animation box: below 1 gives 6, 1000000 or more 17.
int ReadCount(const TDlg &dialog, int id, int32_t &count)
{
    // The number is stored in count before the range tests, so after a failure count may hold the
    // refused value; callers pass a local variable for that reason.
    if (const int code = ReadInt(dialog, id, count))
        return code;
    if (count < 1)
        return FailureIncompatible;
    if (count > MaxExportFrames)
        return FailureOutOfRange;
    return 0;
}

} // namespace

// ---------------------------------------------------------------- PiCTeX

TPreTeXDlg::TPreTeXDlg(TTORWing *owner, const QString &templateName, int32_t &kind, long double &width, int mode)
    : TDlg(owner, templateName), owner_(owner), kind_(kind), width_(width), mode_(mode)
{
    QString caption = QStringLiteral("PiCTeX настройка");
    // mid(7) drops the six letters of "PiCTeX" and the space after them, so mode 1 shows "PSTricks
    // настройка".
    if (mode == 1)
        caption = QStringLiteral("PSTricks ") + caption.mid(7);
    setWindowTitle(caption);
    auto *grid = new QGridLayout;
    addStatic(grid, 0, 8, QStringLiteral("ширина (см)"));
    addEdit(grid, 0, WidthEdit, FormatFixed(width, 4, 2), NumberBuffer);
    addStatic(grid, 1, 7, QStringLiteral("рамка №"));
    addEdit(grid, 1, 212, QString(), NumberBuffer);
    addStatic(grid, 2, 231, QStringLiteral("ширина обводки"));
    addEdit(grid, 2, 213, QStringLiteral("0.0"), NumberBuffer);
    body()->insertLayout(0, grid);
    // The reduced form shortens the first two radio texts and, further down, hides radios 253 and
    // 254 and the box number with its label.
    const bool reduced = mode > 0;
    const std::array<QString, 4> kinds{reduced ? QStringLiteral("TeX") : QStringLiteral("TeX автономно"),
                                       reduced ? QStringLiteral("LaTeX") : QStringLiteral("LaTeX2e автономно"),
                                       QStringLiteral("TeX компилировать"), QStringLiteral("TeX вставить")};
    for (int k = 0; k < 4; ++k)
        addRadio(FirstRadioId + k, kinds[std::size_t(k)]);
    // The clamp makes sure that one radio is checked even for a stored kind outside 0..3: a kind
    // of 9 checks the last one, -1 the first.
    setChecked(FirstRadioId + std::clamp(int(kind), 0, 3), true);
    // The stroke width is the framework's own: always hidden.
    showControl(213, false);
    showControl(231, false);
    if (reduced)
        for (const int id : {253, 254, 7, 212})
            showControl(id, false);
    addOkCancel();
}

// Falls back to kind 0 when no radio is checked, so the result is always within 0..3.
int TPreTeXDlg::checkedKind() const
{
    for (int k = 0; k < 4; ++k)
        if (isChecked(FirstRadioId + k))
            return k;
    return 0;
}

// Writes both references only after the width has passed, so a refused dialog leaves the caller's
// kind and width as they were.
bool TPreTeXDlg::CanClose()
{
    const long double width = TextToReal(controlText(WidthEdit));
    // Written as a negated comparison so that a NaN is refused too; a width of 0.05 fails and 0.1
    // passes.
    if (!(width >= MinTeXWidth)) {
        ShowFailure(this, FailureIncompatible);
        return false;
    }
    kind_ = checkedKind();
    width_ = width;
    return true;
}

// Passes mode 0 to the base, which gives the full form with four kinds and the box number, then
// adds the animation controls.
TTeXDlg::TTeXDlg(TTORWing *owner, int32_t &kind, int32_t &box, int32_t &count, long double &width,
                 long double &stroke, QString &parameter)
    : TPreTeXDlg(owner, QStringLiteral("PICTEX"), kind, width, 0), box_(box), count_(count), parameter_(parameter)
{
    (void)stroke;
    // The base creates edit 212 empty, as it does not know the box number.
    setControlText(212, QString::number(box));
    auto *grid = new QGridLayout;
    addEdit(grid, 0, 214, QString::number(count), NumberBuffer);
    addStatic(grid, 1, 232, QStringLiteral("параметры"));
    addEdit(grid, 1, 215, parameter, TeXParameterChars);
    QCheckBox *animation = addCheck(FirstCheckId, QStringLiteral("стр."));
    // Inserted before the last item of the body, which keeps the OK and Cancel buttons added by
    // the base constructor at the bottom.
    body()->insertLayout(body()->count() - 1, grid);
    showControl(FirstCheckId, owner->exportSettings.animationKind != 0);
    connect(animation, &QCheckBox::toggled, this, [this] { AnimationToggled(); });
    // Called once by hand because connecting sends no signal; it gives the count and parameter
    // controls their first visibility.
    AnimationToggled();
}

void TTeXDlg::AnimationToggled()
{
    const bool on = isChecked(FirstCheckId);
    showControl(214, on);
    // Animation kind 2 takes its number from DefaultFrameCount, so it has no parameter text to ask
    // for.
    const bool parameter = on && owner_->exportSettings.animationKind != 2;
    showControl(232, parameter);
    showControl(215, parameter);
}

// Checks its own fields first, then lets the base check the width and store kind and width, and
// stores box and count last. A width refused by the base therefore leaves box_ and count_
// unchanged, though frameParameter is already set by then.
bool TTeXDlg::CanClose()
{
    TExportSettings &s = owner_->exportSettings;
    const int kind = checkedKind();
    int32_t box = 0;
    int failure = ReadInt(*this, 212, box);
    // The 0..255 limit holds for kinds 0 and 1 only: box 256 is refused there but accepted for
    // kinds 2 and 3.
    if (!failure && kind <= 1 && (box < 0 || box > 255))
        failure = FailureOutOfRange;
    // Without animation the caller gets a count of 1 and frameParameter becomes 0.
    int32_t count = 1;
    int32_t result = 0;
    if (!failure && s.animationKind != 0 && isChecked(FirstCheckId)) {
        failure = ReadCount(*this, 214, count);
        if (!failure && s.animationKind == 1) {
            // The typed text goes back to the caller even if a later check refuses it, and the
            // lookup works on this shortened text.
            parameter_ = controlText(215).left(TeXParameterChars);
            result = owner_->FrameCountFromText(parameter_);
            if (result == 0)
                failure = FailureNotFound;
        } else if (!failure && s.animationKind == 2) {
            result = owner_->DefaultFrameCount();
        }
    }
    // Reset to 0 on failure, so no number from a refused attempt stays in the settings.
    s.frameParameter = failure ? 0 : result;
    if (failure) {
        ShowFailure(this, failure);
        return false;
    }
    if (!TPreTeXDlg::CanClose())
        return false;
    box_ = box;
    count_ = count;
    return true;
}

// ---------------------------------------------------------------- SVG, EPS, BMP, EMF

TSVGDlg::TSVGDlg(TTORWing *owner, int mode, int32_t &count, QString &parameter)
    : TDlg(owner, QStringLiteral("SVG")), owner_(owner), mode_(mode), count_(count), parameter_(parameter)
{
    QString caption = LoadString(SVGCaptionId);
    static const std::array<const char *, 4> prefixes{"EMF", "BMP", "", "EPS"};
    // Mode 2 keeps the loaded caption; the other modes replace its first three characters with
    // their own prefix. A mode outside 0..3 also keeps it, which guards the array index.
    if (mode != 2 && mode >= 0 && mode <= 3)
        caption = QLatin1String(prefixes[std::size_t(mode)]) + caption.mid(3);
    setWindowTitle(caption);
    const TExportSettings &s = owner->exportSettings;
    auto *grid = new QGridLayout;
    addStatic(grid, 0, 231, LoadString(SVGWidthLabelId));
    addEdit(grid, 0, 211, QString::number(s.svgWidth), NumberBuffer);
    addStatic(grid, 1, 232, LoadString(SVGHeightLabelId));
    addEdit(grid, 1, 212, QString::number(s.svgHeight), NumberBuffer);
    addEdit(grid, 2, 213, QString::number(s.animationKind == 2 ? s.offeredAnimationCount() : count), NumberBuffer);
    addStatic(grid, 3, 234, LoadString(SVGParameterLabelId));
    addEdit(grid, 3, 214, parameter, SVGParameterChars);
    body()->insertLayout(0, grid);
    QCheckBox *animation = addCheck(FirstCheckId, LoadString(SVGCountLabelId));
    // The size fields appear in mode 2 only, the same mode in which CanClose reads and stores
    // them.
    for (const int id : {211, 212, 231, 232})
        showControl(id, mode == 2);
    // The animation fields start hidden to match the unchecked box; AnimationToggled brings them
    // up.
    showControl(214, false);
    showControl(234, false);
    showControl(FirstCheckId, s.animationKind != 0);
    showControl(213, false);
    connect(animation, &QCheckBox::toggled, this, [this] { AnimationToggled(); });
    addOkCancel();
}

void TSVGDlg::AnimationToggled()
{
    const bool on = isChecked(FirstCheckId) && owner_->exportSettings.animationKind != 0;
    showControl(213, on);
    const bool parameter = on && owner_->exportSettings.animationKind != 2;
    showControl(214, parameter);
    showControl(234, parameter);
}

// Works on local copies and stores the count and the sizes after all checks have passed. The
// parameter text and frameParameter are written earlier.
bool TSVGDlg::CanClose()
{
    TExportSettings &s = owner_->exportSettings;
    int failure = 0;
    int32_t width = s.svgWidth;
    int32_t height = s.svgHeight;
    if (mode_ == 2) {
        failure = ReadInt(*this, 211, width);
        if (!failure)
            failure = ReadInt(*this, 212, height);
        // Either side below the minimum refuses the pair: 10 by 10 passes, 9 by 500 does not.
        if (!failure && (width < MinSVGSize || height < MinSVGSize))
            failure = FailureOutOfRange;
    }
    int32_t count = 1;
    int32_t result = 0;
    if (!failure && s.animationKind != 0 && isChecked(FirstCheckId)) {
        failure = ReadCount(*this, 213, count);
        if (!failure && s.animationKind == 1) {
            parameter_ = controlText(214).left(SVGParameterChars);
            result = owner_->FrameCountFromText(parameter_);
            // A parameter that yields no frames matters only for several frames: count 5 with
            // result 0 is refused, count 1 with result 0 is accepted. The PiCTeX dialog refuses a
            // 0 result for any count.
            if (count > 1 && result < 1)
                failure = FailureNotFound;
        } else if (!failure && s.animationKind == 2) {
            result = owner_->DefaultFrameCount();
        }
    }
    s.frameParameter = failure ? 0 : result;
    if (failure) {
        ShowFailure(this, failure);
        return false;
    }
    count_ = count;
    if (mode_ == 2) {
        s.svgWidth = width;
        s.svgHeight = height;
    }
    return true;
}

} // namespace kest
