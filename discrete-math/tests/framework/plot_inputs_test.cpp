/*
 * Checks how typed text becomes plot settings and when it is refused. The single-value helpers
 * return 0 or a failure code, and several also report through a flag whether anything changed. The
 * dialogs work in a round: values are loaded from a ViewMapping, edited as text and flags, and
 * compared with the same mapping on the way back. ApplyGridDialog then alters the mapping itself,
 * while ReadViewDialog only returns a result that has to be handed to ApplyViewDialog. Accepted
 * dialog changes go into the mapping's history, so the previous view can undo them.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "framework/document_codec.h"
#include "framework/plot_inputs.h"
#include "standard_mapping.h"

using namespace kest;

namespace {

// Screen width in pixels, against which the grid's mark size is given in percent: 10 pixels of
// 1280 are 0.78 %, shown as "0.8".
constexpr int32_t Screen = 1280;

}  // namespace

TEST(PlotInputs, DialogIntegersAreChecked)
{
    struct Case {
        const char *text;
        std::optional<int32_t> expected;
    };
    // Text after the digits is ignored and text without a number gives 0, but a value outside 32
    // bits gives no result at all. The smallest value is written as -2147483647 - 1 because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"12", 12},           {" -3", -3},          {"+7", 7},
        {"12x", 12},          {"abc", 0},           {"", 0},
        {"2147483647", 2147483647},                 {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},               {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseDialogInt(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(PlotInputs, WidthInput)
{
    // One call of ApplyShortInput: the field before, the typed text and whether values below 1 are
    // raised, then the expected code, changed flag and field afterwards.
    struct Case {
        int16_t field;
        const char *text;
        bool raiseToOne;
        int code;
        bool changed;
        int16_t after;
    };
    // The field is 16 bits wide, so the range has to be checked before storing. Cut to 16 bits,
    // 65537 would become 1, equal the old value and pass as "no change".
    const Case cases[] = {
        {1, "0", false, 0, true, 0},        // the screen width has no lower bound
        {2, "0", true, 0, true, 1},         // a print width stores 0, then becomes 1
        {1, "-3", false, FailureNotPositive, false, 1},
        {1, "1", false, 0, false, 1},       // equal: no change
        {1, "70000", false, FailureOutOfRange, false, 1},
        {1, "65537", false, FailureOutOfRange, false, 1},   // not cut to 16 bits
        {1, "99999999999", false, FailureOutOfRange, false, 1},
        {1, "32767", false, 0, true, 32767},
        {0, "-1", true, FailureNotPositive, false, 1},   // raised even when refused
    };
    for (const Case &c : cases) {
        int16_t field = c.field;
        // Starts as true so that a refused or equal input has to clear it; a helper that left the
        // flag alone would fail.
        bool changed = true;
        EXPECT_EQ(ApplyShortInput(field, QString::fromLatin1(c.text), c.raiseToOne, changed), c.code) << c.text;
        EXPECT_EQ(changed, c.changed) << c.text;
        EXPECT_EQ(field, c.after) << c.text;
    }
}

TEST(PlotInputs, MinusSignAndPiCharacter)
{
    TPlotStyle style;
    bool changed = false;
    EXPECT_EQ(ApplyMinusSignInput(style, QStringLiteral("150"), changed), 0);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(style.replaceMinus);
    EXPECT_EQ(ApplyMinusSignInput(style, QStringLiteral("150"), changed), 0);
    EXPECT_FALSE(changed);   // same code, already on
    // No text stands for Cancel. It clears replaceMinus but keeps the code, which is why minusChar
    // is still 150 in the loop below.
    EXPECT_EQ(ApplyMinusSignInput(style, std::nullopt, changed), 0);
    EXPECT_TRUE(changed);    // Cancel switches it off and repaints
    EXPECT_FALSE(style.replaceMinus);
    EXPECT_EQ(ApplyMinusSignInput(style, std::nullopt, changed), 0);
    EXPECT_FALSE(changed);
    // A refused entry must leave the whole style alone: replacement stays off and the code stays
    // 150, even though a valid code would switch replacement on.
    for (const char *bad : {"31", "256", "abc", "99999999999"}) {
        EXPECT_EQ(ApplyMinusSignInput(style, QString::fromLatin1(bad), changed), FailureOutOfRange) << bad;
        EXPECT_FALSE(changed);
        EXPECT_FALSE(style.replaceMinus);
        EXPECT_EQ(style.minusChar, 150);
    }
    EXPECT_EQ(ApplyMinusSignInput(style, QStringLiteral("45"), changed), 0);
    EXPECT_EQ(style.minusChar, 45);

    TGridSettings grid;
    EXPECT_EQ(ApplyPiCharInput(grid, QStringLiteral("960"), changed), FailureOutOfRange);
    EXPECT_EQ(grid.piChar, 112);
    // Cancel leaves the pi character as it is, unlike the minus sign input, where Cancel switches
    // a setting off.
    EXPECT_EQ(ApplyPiCharInput(grid, std::nullopt, changed), 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(ApplyPiCharInput(grid, QStringLiteral("80"), changed), 0);
    EXPECT_TRUE(changed);
    EXPECT_EQ(grid.piChar, 80);
}

TEST(PlotInputs, ZoomFactorAndMovePercent)
{
    ViewMapping m = Standard();
    // The second argument is the number of decimals, so the default factor 1.1 shows as 1.10000.
    EXPECT_EQ(ZoomFactorText(m, 5), QStringLiteral("1.10000"));
    struct Case {
        const char *text;
        int code;
    };
    // Text without a number reads as 0 and is refused as not positive. Values that are not finite
    // get code 1, and so does 1e5000, which is too large for a long double and becomes infinite.
    const Case zoomCases[] = {{"0", FailureNotPositive}, {"abc", FailureNotPositive}, {"inf", 1}, {"nan", 1},
                              {"1e5000", 1}, {"-2", FailureNotPositive}};
    for (const Case &c : zoomCases) {
        EXPECT_EQ(ApplyZoomFactorInput(m, QString::fromLatin1(c.text)), c.code) << c.text;
        // The exact comparison holds because a refused input never writes to the field.
        EXPECT_EQ(m.zoomFactor, 1.1L);
    }
    EXPECT_EQ(ApplyZoomFactorInput(m, QStringLiteral("2")), 0);
    EXPECT_EQ(m.zoomFactor, 2);

    // The dialog shows percent while moveStep holds a fraction: 0.01 is shown as 1.00, and a typed
    // 2.5 is stored as 0.025.
    EXPECT_EQ(MovePercentText(m), QStringLiteral("1.00"));
    EXPECT_EQ(ApplyMovePercentInput(m, QStringLiteral("0")), FailureNotPositive);
    EXPECT_EQ(ApplyMovePercentInput(m, QStringLiteral("inf")), 1);
    EXPECT_EQ(m.moveStep, 0.01L);
    EXPECT_EQ(ApplyMovePercentInput(m, QStringLiteral("2.5")), 0);
    // An arrow-key move now shifts the view by 2.5 % of its width.
    m.MoveView(m.moveStep, 0);
    // The default view is 10 units wide and centred on 0, so the centre moves to 0.025 * 10 =
    // 0.25.
    EXPECT_NEAR(static_cast<double>(m.viewCentre.x), 0.025 * 10, 1e-15);
}

TEST(PlotInputs, FrameList)
{
    struct Digits {
        int32_t count;
        int digits;
    };
    // The width follows the count, not the last frame number: 10 frames are numbered 0 to 9 but
    // get two digits. It stops at six, so 5000000 also gives 6.
    for (const Digits d : {Digits{1, 1}, Digits{9, 1}, Digits{10, 2}, Digits{99, 2}, Digits{100, 3},
                           Digits{99999, 5}, Digits{100000, 6}, Digits{5000000, 6}})
        EXPECT_EQ(FrameNumberDigits(d.count), d.digits) << d.count;

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("g"));
    ASSERT_TRUE(WriteFrameList(12, base, FrameNumberDigits(12)));
    QFile list(base + QStringLiteral("ANIM.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QByteArray expected;
    // Each line holds the bare name without its folder, then the frame number from 0 padded with
    // zeros to the given width, and a CR LF: g00 to g11 for twelve frames.
    for (int i = 0; i < 12; ++i)
        expected += QStringLiteral("g%1\r\n").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
    EXPECT_EQ(list.readAll(), expected);

    const QString single = dir.filePath(QStringLiteral("one"));
    // A single frame needs no list: the call succeeds but must not create the file.
    EXPECT_TRUE(WriteFrameList(1, single, 1));
    EXPECT_FALSE(QFile::exists(single + QStringLiteral("ANIM.txt")));

    const QString cyrillic = dir.filePath(QString::fromUtf8("Безымянный"));
    ASSERT_TRUE(WriteFrameList(2, cyrillic, 1));
    QFile named(cyrillic + QStringLiteral("ANIM.txt"));
    ASSERT_TRUE(named.open(QIODevice::ReadOnly));
    // The list is written in code page 1251, one byte for each Cyrillic letter, so the bytes are
    // compared with EncodeCp1251 and not with UTF-8.
    EXPECT_EQ(named.readAll(), EncodeCp1251(QString::fromUtf8("Безымянный0\r\nБезымянный1\r\n")));

    // Unlike WriteLauncherSettings, this writer does not create missing folders; it reports
    // failure.
    EXPECT_FALSE(WriteFrameList(12, dir.filePath(QStringLiteral("missing/folder/g")), 2));
}

TEST(GridDialog, ApplyWithoutChangeRecordsNothing)
{
    ViewMapping m = Standard();
    m.ResetGrid();
    // The texts are rounded, so loading and applying must not drift. The mark size of 10 pixels
    // shows as 0.8 %, and 0.8 % of 1280 is 10.24, which goes back to 10.
    const TGridDialogValues v = LoadGridControls(m, Screen);
    EXPECT_EQ(v.markSize, QStringLiteral("0.8"));
    EXPECT_EQ(v.interval[0], QStringLiteral("1.000000"));
    EXPECT_EQ(v.digits[0], QStringLiteral("0"));
    EXPECT_TRUE(v.axesOn && v.marksOn && v.rectangular == false);
    EXPECT_FALSE(ApplyGridDialog(m, v, Screen));
    // An apply without a change must not add a history step, or the previous view would seem to do
    // nothing.
    EXPECT_FALSE(m.HasHistory());
    EXPECT_FALSE(m.gridChanged);
}

TEST(GridDialog, TypedValues)
{
    // The edit changes the loaded controls and the check looks at the mapping afterwards. The
    // applied flag is expected in three places: the return value, the history and gridChanged.
    // Lambdas without captures convert to these plain function pointers.
    struct Case {
        const char *name;
        void (*edit)(TGridDialogValues &);
        void (*check)(const ViewMapping &);
        bool applied;
    };
    // Each field is judged by itself: a refused one keeps its old value and does not stop the
    // others. That is why "sectors 3 ignored" still counts as applied, since the same edit also
    // turns on the polar grid.
    const Case cases[] = {
        {"interval with mark",
         [](TGridDialogValues &v) { v.interval[0] = QStringLiteral("0.5@"); },
         [](const ViewMapping &m) {
             // The number is read up to the "@", and the sign itself sets a separate flag.
             EXPECT_EQ(m.grid.tickStep.x, 0.5L);
             EXPECT_TRUE(m.grid.intervalMark);
         },
         true},
        {"step 0 ignored",
         [](TGridDialogValues &v) { v.interval[0] = QStringLiteral("0"); v.interval[1] = QStringLiteral("inf"); },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.tickStep, (TRealPoint{1, 1})); },
         false},
        {"digits with suffix",
         [](TGridDialogValues &v) { v.digits[0] = QStringLiteral("2@176"); },
         [](const ViewMapping &m) {
             // An "@" adds 10 to the stored digit count, so "2@176" gives 12, and the number after
             // the sign becomes the suffix character.
             EXPECT_EQ(m.grid.numberDigits[0], 12);
             EXPECT_EQ(m.grid.suffixChar, 176);
         },
         true},
        {"digits with mark keep the suffix",
         [](TGridDialogValues &v) { v.digits[0] = QStringLiteral("3@"); },
         [](const ViewMapping &m) {
             EXPECT_EQ(m.grid.numberDigits[0], 13);
             EXPECT_EQ(m.grid.suffixChar, 37);
         },
         true},
        {"suffix out of range falls back",
         [](TGridDialogValues &v) { v.digits[0] = QStringLiteral("2@20"); },
         [](const ViewMapping &m) {
             // Only the suffix part of "2@20" is refused. The digit count is still taken, and the
             // suffix stays at 37.
             EXPECT_EQ(m.grid.numberDigits[0], 12);
             EXPECT_EQ(m.grid.suffixChar, 37);
         },
         true},
        {"the y suffix wins",
         [](TGridDialogValues &v) {
             v.digits[0] = QStringLiteral("2@176");
             v.digits[1] = QStringLiteral("1@177");
         },
         [](const ViewMapping &m) {
             // Both axes share one suffix character and y is handled after x, so 177 replaces the
             // 176 typed for x.
             EXPECT_EQ(m.grid.numberDigits[1], 11);
             EXPECT_EQ(m.grid.suffixChar, 177);
         },
         true},
        {"digits out of range",
         [](TGridDialogValues &v) { v.digits[0] = QStringLiteral("10"); },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.numberDigits[0], 0); },
         false},
        {"frequency with mark",
         [](TGridDialogValues &v) { v.frequency[0] = QStringLiteral("2@"); },
         [](const ViewMapping &m) {
             // Here the "@" goes into a flag kept per axis; the frequency does not get the 10 that
             // is added to digit counts.
             EXPECT_EQ(m.grid.labelFrequency[0], 2);
             EXPECT_TRUE(m.grid.frequencyMarks[0]);
         },
         true},
        {"frequency out of range",
         [](TGridDialogValues &v) { v.frequency[1] = QStringLiteral("99"); },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.labelFrequency[1], 1); },
         false},
        {"mark size in percent",
         [](TGridDialogValues &v) { v.markSize = QStringLiteral("1.5"); },
         [](const ViewMapping &m) {
             // 1.5 % of the 1280 pixel screen is 19.2, which becomes 19 whole pixels.
             EXPECT_EQ(m.grid.markSize, 19);
             EXPECT_EQ(m.grid.minorMarkSize, 13);
             // The extent is half the mark in plot units. A view 10 units wide on a 401 pixel
             // client has 10 / 400 = 0.025 units per pixel, so it is 9.5 * 0.025 = 0.2375.
             EXPECT_NEAR(static_cast<double>(m.grid.markExtent.x), 19 * 0.5 * 0.025, 1e-15);
         },
         true},
        {"mark size out of range",
         [](TGridDialogValues &v) { v.markSize = QStringLiteral("0.2"); },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.markSize, 10); },
         false},
        {"sectors 3 ignored",
         [](TGridDialogValues &v) { v.polar = true; v.sectors = QStringLiteral("3"); },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.polarSectors, 12); },
         true},
        {"sectors 101 ignored",
         [](TGridDialogValues &v) { v.sectors = QStringLiteral("101"); },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.polarSectors, 12); },
         false},
        {"sectors 4 taken",
         [](TGridDialogValues &v) { v.sectors = QStringLiteral("4"); },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.polarSectors, 4); },
         true},
        {"sectors 100 taken",
         [](TGridDialogValues &v) { v.sectors = QStringLiteral("100"); },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.polarSectors, 100); },
         true},
        {"grid flags",
         [](TGridDialogValues &v) {
             // Three settings are switched on, and gridFlags holds them as separate bits: 1 + 16 +
             // 64 = 81.
             v.rectangular = true;
             v.quadrants = {true, false, false, false};
             v.dotted = true;
         },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.gridFlags, 1 + 16 + 64); },
         true},
        {"numbers on the frame",
         [](TGridDialogValues &v) { v.numbersOnFrame = true; v.numbers[0] = false; },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.numberFlags, 2 + 4); },
         true},
        {"axes kind none",
         [](TGridDialogValues &v) { v.axesKind = 0; },
         [](const ViewMapping &m) { EXPECT_EQ(m.grid.axesKind, 0); },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ViewMapping m = Standard();
        m.ResetGrid();
        // Differs from the 176 that ResetGrid leaves, so the cases that keep the suffix cannot
        // pass on the reset value. It must be set before the controls are loaded, so that they
        // match the mapping.
        m.grid.suffixChar = 37;
        TGridDialogValues v = LoadGridControls(m, Screen);
        c.edit(v);
        EXPECT_EQ(ApplyGridDialog(m, v, Screen), c.applied);
        EXPECT_EQ(m.HasHistory(), c.applied);
        EXPECT_EQ(m.gridChanged, c.applied);
        c.check(m);
    }
}

TEST(GridDialog, ANewSuffixAloneIsApplied)
{
    ViewMapping m = Standard();
    m.ResetGrid();
    // A stored 12 means two digits with the suffix. The control shows it as "2@" without the
    // character's number, so typing "2@37" leaves the digits equal and changes the suffix alone.
    m.grid.numberDigits = {12, 0};
    TGridDialogValues v = LoadGridControls(m, Screen);
    EXPECT_EQ(v.digits[0], QStringLiteral("2@"));
    v.digits[0] = QStringLiteral("2@37");
    EXPECT_TRUE(ApplyGridDialog(m, v, Screen));
    EXPECT_EQ(m.grid.suffixChar, 37);
    // Undone by the previous view.
    EXPECT_TRUE(m.PreviousView());
    EXPECT_EQ(m.grid.suffixChar, 176);
}

TEST(ViewDialog, ReadsAndRefuses)
{
    ViewMapping m = Standard();
    // Edits 0 to 3 are left, right, bottom and top; 4 to 6 are the centre's x and y and the full
    // width. The default view from -5 to 5 therefore shows 10.00000 in edit 6. The argument 5 is
    // the number of decimals.
    TViewDialogValues v = FillViewDialog(m, 5);
    EXPECT_FALSE(v.boxForm);
    EXPECT_EQ(v.edits[4], QStringLiteral("0.00000"));
    EXPECT_EQ(v.edits[6], QStringLiteral("10.00000"));
    EXPECT_EQ(v.edits[0], QStringLiteral("-5.00000"));

    // The window's own values: nothing to apply.
    TViewDialogResult r = ReadViewDialog(v, m);
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.changed);

    struct Case {
        bool boxForm;
        std::array<const char *, 7> edits;
        int code;
    };
    // The box form needs left < right and bottom < top, the centre form a width above 0. A value
    // that is not finite gives code 1 in either form.
    const Case cases[] = {
        {true, {"1", "1", "0", "2", "", "", ""}, FailureIncompatible},  // right = left
        {true, {"1", "2", "3", "2", "", "", ""}, FailureIncompatible},  // top below bottom
        {true, {"1", "x", "0", "2", "", "", ""}, FailureIncompatible},  // "x" reads 0
        {true, {"1", "inf", "0", "2", "", "", ""}, 1},
        {false, {"", "", "", "", "0", "0", "0"}, FailureNotPositive},
        {false, {"", "", "", "", "0", "0", "-1"}, FailureNotPositive},
        {false, {"", "", "", "", "nan", "0", "1"}, 1},
    };
    for (const Case &c : cases) {
        TViewDialogValues t;
        t.boxForm = c.boxForm;
        for (int i = 0; i < 7; ++i)
            t.edits[i] = QString::fromLatin1(c.edits[i]);
        const TViewDialogResult res = ReadViewDialog(t, m);
        EXPECT_EQ(res.code, c.code) << c.edits[0] << " " << c.edits[1] << " " << c.edits[6];
        EXPECT_FALSE(res.changed);
    }

    // The corner form on a centre-mode window always changes it.
    v.boxForm = true;
    v.edits = {QStringLiteral("-2"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("3"),
               {}, {}, {}};
    r = ReadViewDialog(v, m);
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.box);
    // The middle of -2 and 4 is 1 and that of 1 and 3 is 2. The half sizes are (4 + 2) / 2 = 3 and
    // (3 - 1) / 2 = 1.
    EXPECT_EQ(r.centre, (TRealPoint{1, 2}));
    EXPECT_EQ(r.halfSizes, (TRealPoint{3, 1}));
    // ReadViewDialog left the mapping alone; this call moves the view, switches to box mode and
    // adds the history step checked next.
    ASSERT_EQ(m.ApplyViewDialog(r.centre, r.halfSizes, r.box), ViewChange::Box);
    EXPECT_EQ(m.HistoryDepth(), 1u);
    // Read back: the same box is no change.
    r = ReadViewDialog(FillViewDialog(m, 5), m);
    EXPECT_FALSE(r.changed);

    // Centre form on a box-mode window: a change even with the same centre.
    TViewDialogValues centre = FillViewDialog(m, 5);
    // Only the form is switched; the edits still describe the current view. The change found below
    // therefore comes from the mode alone.
    centre.boxForm = false;
    r = ReadViewDialog(centre, m);
    EXPECT_TRUE(r.changed);
    // The width edit holds the full 6 units from -2 to 4, and the result carries half of it.
    EXPECT_EQ(r.halfSizes.x, 3);
    ASSERT_EQ(m.ApplyViewDialog(r.centre, r.halfSizes, r.box), ViewChange::Centre);
    EXPECT_FALSE(m.boxMode);
}
