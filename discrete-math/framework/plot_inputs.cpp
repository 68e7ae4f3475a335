/*
 * Turns typed text into plot settings and settings back into dialog text. Single-value commands
 * parse into a local and store it only once it is accepted, returning a failure code otherwise.
 * The grid dialog works on a snapshot instead: it is taken from the window, overwritten with the
 * controls, compared, and restored into the window only if something visible differs. The view
 * dialog merely computes a result, which the caller applies. The text builders and the readers
 * share one "@" notation and one set of flag bits, so each pair must change together.
 */
#include "framework/plot_inputs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QSaveFile>

#include "framework/document_codec.h"
#include "framework/text_helpers.h"

namespace kest {

namespace {

constexpr int MinCharCode = 32;
constexpr int MaxCharCode = 255;
constexpr int MinSuffixCode = 33;
constexpr int MaxFrequency = 98;
constexpr int MinSectors = 4;
constexpr int MaxSectors = 100;
constexpr long double MinMarkPercent = 0.2L;
constexpr long double MaxMarkPercent = 98;

// A text with an optional "@": the text before it, whether there was one, and the text after it.
struct MarkedText {
    QString before;
    bool marked = false;
    QString after;
};
// Splits at the first "@" only, so "3@45" gives "3" and "45", while "3@" is marked with nothing
// after it. Without "@" the whole text is in before.
MarkedText SplitAt(const QString &text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0)
        return {text, false, {}};
    return {text.left(at), true, text.mid(at + 1)};
}

// ParseReal, then FailureNotPositive below Epsilon.
int ParsePositiveReal(const QString &text, long double &value)
{
    // A nonzero code means the text was not accepted and is passed on; the sign is looked at only
    // for a number that parsed.
    if (const int code = ParseReal(text, value))
        return code;
    return value < Epsilon ? FailureNotPositive : 0;
}

bool InRange(const std::optional<int32_t> &v, int32_t low, int32_t high)
{
    // An empty value counts as out of range, so callers may dereference v once this returns true.
    return v && *v >= low && *v <= high;
}

}  // namespace

std::optional<int32_t> ParseDialogInt(const QString &text)
{
    // Any white space may lead here, not only the blanks and tabs LeadingInteger skips.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const long long value = LeadingInteger(text.mid(i));
    // Tested on the wide value, because narrowing first would turn a too large number into a
    // different valid one.
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

int ApplyShortInput(int16_t &field, const QString &text, bool raiseToOne, bool &changed)
{
    changed = false;
    int code = 0;
    const std::optional<int32_t> v = ParseDialogInt(text);
    // Negative numbers are caught by the next branch, however low, so the value that reaches the
    // cast lies in 0..32767. Zero is accepted here; raiseToOne deals with it afterwards.
    if (!v || *v > std::numeric_limits<int16_t>::max())
        code = FailureOutOfRange;
    else if (*v < 0)
        code = FailureNotPositive;
    else if (*v != field) {
        field = static_cast<int16_t>(*v);
        changed = true;
    }
    // Runs after failures too: a field holding 0 becomes 1 even if the typed text was refused.
    if (raiseToOne && field < 1)
        field = 1;
    return code;
}

int ParseCharCode(const QString &text, int16_t &code)
{
    const std::optional<int32_t> v = ParseDialogInt(text);
    if (!InRange(v, MinCharCode, MaxCharCode))
        return FailureOutOfRange;
    code = static_cast<int16_t>(*v);
    return 0;
}

int ApplyMinusSignInput(TPlotStyle &style, const std::optional<QString> &reply, bool &changed)
{
    changed = false;
    if (!reply) {
        // Takes the old state before clearing it, so a cancel counts as a change only when the
        // replacement was on. minusChar keeps its code.
        changed = style.replaceMinus;
        style.replaceMinus = false;
        return 0;
    }
    int16_t code = 0;
    if (const int failure = ParseCharCode(*reply, code))
        return failure;
    // Has to be worked out before the two assignments below. Typing 45 while 45 is in use gives
    // false; typing 45 while the replacement is off gives true.
    changed = !(style.replaceMinus && style.minusChar == code);
    style.replaceMinus = true;
    style.minusChar = code;
    return 0;
}

int ApplyPiCharInput(TGridSettings &grid, const std::optional<QString> &reply, bool &changed)
{
    changed = false;
    if (!reply)
        return 0;
    int16_t code = 0;
    if (const int failure = ParseCharCode(*reply, code))
        return failure;
    grid.piChar = code;
    // Unlike the minus sign, the same code typed again is also reported as a change.
    changed = true;
    return 0;
}

QString ZoomFactorText(const ViewMapping &m, int decimals)
{
    return FormatFixed(m.zoomFactor, decimals + 2, decimals);
}

int ApplyZoomFactorInput(ViewMapping &m, const QString &text)
{
    long double v = 0;
    if (const int code = ParsePositiveReal(text, v))
        return code;
    // Reached only with a value of at least Epsilon, so a factor of zero or below cannot get in
    // this way.
    m.zoomFactor = v;
    return 0;
}

QString MovePercentText(const ViewMapping &m)
{
    return FormatFixed(100 * m.moveStep, 4, 2);
}

int ApplyMovePercentInput(ViewMapping &m, const QString &text)
{
    long double v = 0;
    if (const int code = ParsePositiveReal(text, v))
        return code;
    // The limit was tested on the percentage, before scaling. A reply of 12.5 stores 0.125, which
    // MovePercentText shows as 12.50 again.
    m.moveStep = v * 0.01L;
    return 0;
}

int FrameNumberDigits(int32_t count)
{
    int digits = 1;
    // Counts the digits of count itself, not of the last index: 10 frames give 2 although the last
    // index is 9. Stopping at 6 digits also keeps limit at 1000000 or less, far from overflow.
    for (int32_t limit = 10; digits < 6 && count >= limit; limit *= 10)
        ++digits;
    return digits;
}

bool WriteFrameList(int32_t count, const QString &baseName, int digits)
{
    if (count < 2)
        return true;
    const QString name = FileNamePart(baseName, false);
    QByteArray bytes;
    for (int32_t i = 0; i < count; ++i) {
        // With the name "wave" and 3 digits, frame 7 becomes "wave007".
        bytes += EncodeCp1251(name + StrPadLeft(digits, QString::number(i), QLatin1Char('0')));
        bytes += "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target in commit, which is what keeps
    // an old list intact after a failure.
    QSaveFile file(baseName + QStringLiteral("ANIM.txt"));
    // Unbuffered, so that a failed or short write shows in the result of write below.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString DigitsText(int16_t digits)
{
    // The tens carry the "@" mark: 3 gives "3", 13 gives "3@" and 10 gives "0@". ReadGridControls
    // adds the 10 back.
    QString text = QString::number(digits % 10);
    if (digits >= 10)
        text += QLatin1Char('@');
    return text;
}

QString IntervalText(long double step, bool mark)
{
    QString text = FormatFixed(step, 8, 6);
    if (mark)
        text += QLatin1Char('@');
    return text;
}

QString FrequencyText(int16_t frequency, bool mark)
{
    QString text = QString::number(frequency);
    if (mark)
        text += QLatin1Char('@');
    return text;
}

TGridDialogValues LoadGridControls(const ViewMapping &m, int32_t horzRes)
{
    const TGridSettings &g = m.grid;
    TGridDialogValues v;
    v.axesOn = g.axesOn;
    v.axesKind = g.axesKind;
    v.marksOn = g.marksOn;
    v.arrowsOn = g.arrowsOn;
    v.dotsOn = g.dotsOn;
    v.labelsOn = g.labelsOn;
    // Pixels become a percentage of the screen width: 19 of 1920 is shown as 1.0. The lower bound
    // of 1 avoids a division by zero when the width is unknown.
    v.markSize = FormatFixed(g.markSize * 100.0L / std::max(1, horzRes), 3, 1);
    // Only the x interval carries a mark, so the y text is built without one.
    v.interval = {IntervalText(g.tickStep.x, g.intervalMark), IntervalText(g.tickStep.y, false)};
    v.numbers = {(g.numberFlags & 1) != 0, (g.numberFlags & 2) != 0};
    v.digits = {DigitsText(g.numberDigits[0]), DigitsText(g.numberDigits[1])};
    v.frequency = {FrequencyText(g.labelFrequency[0], g.frequencyMarks[0]),
                   FrequencyText(g.labelFrequency[1], g.frequencyMarks[1])};
    v.pi = g.piNumbers;
    v.numbersOnFrame = (g.numberFlags & 4) != 0;
    v.dotted = (g.gridFlags & 64) != 0;
    v.polar = (g.gridFlags & 32) != 0;
    v.sectors = QString::number(g.polarSectors);
    v.rectangular = (g.gridFlags & 16) != 0;
    // Bits 0 to 3 of gridFlags hold the quadrants; 16, 32 and 64 hold the rectangular, polar and
    // dotted switches read above.
    for (int q = 0; q < 4; ++q)
        v.quadrants[q] = (g.gridFlags & (1 << q)) != 0;
    return v;
}

void ReadGridControls(const TGridDialogValues &v, int32_t horzRes, TViewSnapshot &s)
{
    // Kept as the value to fall back on when a typed suffix is refused.
    const int16_t windowSuffix = s.suffixChar;
    s.axesOn = v.axesOn;
    s.axesKind = v.axesKind;
    s.marksOn = v.marksOn;

    for (int axis = 0; axis < 2; ++axis) {
        const MarkedText interval = SplitAt(v.interval[axis]);
        // An "@" typed in the y interval is cut off before parsing but otherwise has no effect.
        if (axis == 0)
            s.intervalMark = interval.marked;
        long double step = 0;
        // An unreadable or non-positive step leaves the snapshot's own step in place, so one bad
        // edit does not stop the others from being read.
        if (ParseReal(interval.before, step) == 0 && step > Epsilon)
            (axis == 0 ? s.tickStep.x : s.tickStep.y) = step;
    }
    s.numberFlags = static_cast<uint16_t>((v.numbers[0] ? 1 : 0) | (v.numbers[1] ? 2 : 0) | (v.numbersOnFrame ? 4 : 0));
    s.piNumbers = v.pi;
    for (int axis = 0; axis < 2; ++axis) {
        const MarkedText frequency = SplitAt(v.frequency[axis]);
        s.frequencyMarks[axis] = frequency.marked;
        const std::optional<int32_t> f = ParseDialogInt(frequency.before);
        if (InRange(f, 1, MaxFrequency))
            s.labelFrequency[axis] = static_cast<int16_t>(*f);
    }
    long double percent = 0;
    // Both limits are exclusive: 0.2 and 98 themselves are refused, and then both mark sizes stay.
    if (ParseReal(v.markSize, percent) == 0 && percent > MinMarkPercent && percent < MaxMarkPercent) {
        const int32_t size = RoundToInt(percent * 0.01L * horzRes);
        s.markSize = static_cast<int16_t>(std::clamp<int32_t>(size, 0, std::numeric_limits<int16_t>::max()));
        // Follows the new size at seven tenths, rounded down: 1.0 percent of 1920 pixels gives 19,
        // and the minor marks get 13.
        s.minorMarkSize = static_cast<int16_t>(s.markSize * 7 / 10);
    }
    s.arrowsOn = v.arrowsOn;
    s.dotsOn = v.dotsOn;
    // Built from zero, so a bit without a control here does not survive an apply.
    uint16_t flags = 0;
    for (int q = 0; q < 4; ++q)
        flags |= v.quadrants[q] ? (1 << q) : 0;
    flags |= (v.rectangular ? 16 : 0) | (v.polar ? 32 : 0) | (v.dotted ? 64 : 0);
    s.gridFlags = flags;
    s.labelsOn = v.labelsOn;

    // Both axes share one suffix. The y text is read second, so its "@n" replaces the one from x;
    // "@" with nothing after it leaves the suffix alone.
    int32_t suffix = windowSuffix;
    for (int axis = 0; axis < 2; ++axis) {
        const MarkedText digits = SplitAt(v.digits[axis]);
        const std::optional<int32_t> d = ParseDialogInt(digits.before);
        // A number too big for 32 bits becomes 0, which the range test after the loop refuses.
        if (digits.marked && !digits.after.trimmed().isEmpty())
            suffix = ParseDialogInt(digits.after).value_or(0);
        // "3@45" stores 13 here and suffix 45 below, whereas "12@45" leaves the digits as they
        // were but still sets the suffix.
        if (InRange(d, 0, 9))
            s.numberDigits[axis] = static_cast<int16_t>(digits.marked ? *d + 10 : *d);
    }
    // A refused suffix brings back the window's own: "3@5" changes the digits only, as 5 is below
    // 33.
    s.suffixChar = suffix >= MinSuffixCode && suffix <= MaxCharCode ? static_cast<int16_t>(suffix) : windowSuffix;

    const std::optional<int32_t> sectors = ParseDialogInt(v.sectors);
    if (InRange(sectors, MinSectors, MaxSectors))
        s.polarSectors = static_cast<uint16_t>(*sectors);
}

bool GridSettingsDiffer(const TViewSnapshot &s, const ViewMapping &m)
{
    const TGridSettings &g = m.grid;
    if (s.axesOn != g.axesOn || s.marksOn != g.marksOn || s.frequencyMarks != g.frequencyMarks)
        return true;
    for (int axis = 0; axis < 2; ++axis) {
        // Number settings of an axis without numbers are not visible and so do not count.
        // Switching the numbers on or off is still noticed, through numberFlags at the end.
        if ((s.numberFlags & (axis == 0 ? 1 : 2)) == 0)
            continue;
        if (s.labelFrequency[axis] != g.labelFrequency[axis] || s.piNumbers[axis] != g.piNumbers[axis] ||
            s.numberDigits[axis] != g.numberDigits[axis])
            return true;
        // A new suffix alone must show too, else "@n" on unchanged digits would be dropped.
        if (s.numberDigits[axis] >= 10 && s.suffixChar != g.suffixChar)
            return true;
    }
    // These matter only while axes are drawn, and the mark size only if marks are drawn too. A new
    // setting for something hidden is therefore not a difference by itself.
    if (s.axesOn && (s.axesKind != g.axesKind || s.intervalMark != g.intervalMark || s.arrowsOn != g.arrowsOn ||
                     s.labelsOn != g.labelsOn || (s.marksOn && s.markSize != g.markSize)))
        return true;
    return s.tickStep != g.tickStep || s.numberFlags != g.numberFlags || s.dotsOn != g.dotsOn ||
           s.gridFlags != g.gridFlags || s.polarSectors != g.polarSectors;
}

bool ApplyGridDialog(ViewMapping &m, const TGridDialogValues &v, int32_t horzRes)
{
    TViewSnapshot s = m.SaveView();
    ReadGridControls(v, horzRes, s);
    if (!GridSettingsDiffer(s, m))
        return false;
    // Must precede RestoreView, or the recorded view would already be the new one. Returning
    // earlier when nothing differs keeps needless entries out of the history.
    m.ViewHistory(1);
    m.RestoreView(s);
    m.UpdateMarkSizes();
    m.gridChanged = true;
    return true;
}

TViewDialogValues FillViewDialog(const ViewMapping &m, int decimals)
{
    const auto text = [decimals](long double v) { return FormatFixed(v, decimals + 2, decimals); };
    TViewDialogValues v;
    v.boxForm = m.boxMode;
    // The order is fixed by ReadViewDialog, which reads the box from edits 0 to 3 and the centre
    // and width from 4 to 6. The width is shown in full, hence twice the half size.
    v.edits = {text(m.worldWindow.a), text(m.worldWindow.b), text(m.worldWindow.c), text(m.worldWindow.d),
               text(m.viewCentre.x),  text(m.viewCentre.y),  text(2 * m.halfSize.x)};
    return v;
}

TViewDialogResult ReadViewDialog(const TViewDialogValues &v, const ViewMapping &m)
{
    TViewDialogResult r;
    // Reads n edits starting at first and stops at the first one that fails, returning its code;
    // callers leave without using the values.
    const auto read = [&](int first, int n, long double *out) {
        for (int i = 0; i < n; ++i) {
            if (const int code = ParseReal(v.edits[first + i], out[i]))
                return code;
        }
        return 0;
    };
    const auto differs = [](long double a, long double b) { return std::fabs(a - b) > Epsilon; };
    if (v.boxForm) {
        long double e[4] = {};   // left, right, bottom, top
        r.code = read(0, 4, e);
        if (r.code)
            return r;
        // Rejects equal edges as well as swapped ones: left 2 and right 2 fail, because the right
        // edge must exceed the left by at least Epsilon.
        if (e[1] < e[0] + Epsilon || e[3] < e[2] + Epsilon) {
            r.code = FailureIncompatible;
            return r;
        }
        r.box = true;
        // Left -1 and right 5 give centre 2 and half size 3.
        r.centre = {(e[0] + e[1]) * 0.5L, (e[2] + e[3]) * 0.5L};
        r.halfSizes = {(e[1] - e[0]) * 0.5L, (e[3] - e[2]) * 0.5L};
        const TRealBox &w = m.worldWindow;
        // Changing from the centre form to the box form counts as a change even with equal edges;
        // the other branch does the same in reverse.
        r.changed = differs(e[0], w.a) || differs(e[1], w.b) || differs(e[2], w.c) || differs(e[3], w.d) ||
                    !m.boxMode;
        return r;
    }
    long double e[3] = {};   // centre x, centre y, width
    r.code = read(4, 3, e);
    if (r.code)
        return r;
    if (e[2] < Epsilon) {
        r.code = FailureNotPositive;
        return r;
    }
    r.centre = {e[0], e[1]};
    // This form has no height edit, so the vertical half size is carried over from the window. A
    // width of 10 gives a horizontal half size of 5.
    r.halfSizes = {e[2] * 0.5L, m.halfSize.y};
    r.changed = differs(e[0], m.viewCentre.x) || differs(e[1], m.viewCentre.y) ||
                differs(r.halfSizes.x, m.halfSize.x) || m.boxMode;
    return r;
}

}  // namespace kest
