// The plot window on a test plot window: keys for zoom, moves and earlier views, the plot commands with
// their inputs, enablers and failures, the export commands' first step, the menus, the passes on a recording output
// and one render into an image.

#include "framework/string_table.h"
#include "plot_test_window.h"
#include "topic_test_window.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace kest {
namespace {

using test::FireCommand;
using test::PressKey;
using test::TTestPlotWin;

// Sends keys and commands to a shown test plot window and compares the view, the menu states and
// the recorded boxes with expected values. SetUp fixes the client at 401 x 301 pixels, and most
// pixel numbers in the tests rest on that size: the world origin falls on column 200 and row 150.
// Inputs are modal, so answerInput() must queue the answer before the command is fired. The
// derived fixture draws the same window's axes and grid into a recording output, into images or
// onto a test printer. The window is destroyed while the seam still exists.
class PlotWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = std::make_unique<TTestPlotWin>();
        test::ShowActive(*w);
        ASSERT_EQ(w->view.W, 401);
        ASSERT_EQ(w->view.H, 301);
    }
    void TearDown() override
    {
        // The window is taken down by its own Destroy() before the object is deleted, the same
        // order that the tests with a local window follow.
        w->Destroy();
        w.reset();
    }

    // Answers the next one-line input with text (nothing: Cancel).
    void answerInput(std::optional<QString> text)
    {
        if (text)
            seam.answerDialog({{FirstEditId, *text}}, IdOk);
        else
            seam.answerDialog({}, IdCancel);
    }
    std::vector<QString> failures() const { return seam.failureTexts(); }

    test::ScriptedInteraction seam;
    std::unique_ptr<TTestPlotWin> w;
};

TEST_F(PlotWindowTest, MappingFollowsTheClientArea)
{
    // The default view on a 401 x 301 client.
    EXPECT_NEAR(double(w->view.halfSize.y), 301.0 * 5 / 401, 1e-12);
    // The view is 2 * 5 = 10 units wide, and 401 pixels have 400 steps between them, so a step is
    // 10 / 400 = 0.025. The half height above uses the plain ratio of the sizes, 301 / 401.
    EXPECT_NEAR(double(w->view.worldPerPixel.x), 0.025, 1e-15);
    EXPECT_EQ(w->view.WorldXToPixel(0), 200);
    EXPECT_EQ(w->view.WorldYToPixel(0), 150);
    w->plotClient()->setFixedSize(201, 101);
    // Resizing the client does not suffice here; the new size is taken over by UpdateMapping().
    // The origin then falls on (201 - 1) / 2 = 100.
    w->UpdateMapping();
    EXPECT_EQ(w->view.W, 201);
    EXPECT_EQ(w->view.WorldXToPixel(0), 100);
}

TEST_F(PlotWindowTest, KeysZoomMoveAndCtrlLWalksBack)
{
    const TViewSnapshot start = w->view.SaveView();
    PressKey(*w, Qt::Key_PageUp);
    // Zooming in divides the half width by the factor 1.1: 5 becomes about 4.545, and about 4.132
    // after the second key.
    EXPECT_NEAR(double(w->view.halfSize.x), 5 / 1.1, 1e-12);
    PressKey(*w, Qt::Key_PageUp);
    const long double hw = w->view.halfSize.x;
    EXPECT_NEAR(double(hw), 5 / 1.21, 1e-12);
    PressKey(*w, Qt::Key_Right);
    // A move shifts the centre by 1 % of the full width, which is twice the half width. With 4.132
    // that is about 0.083, so moves get smaller as the view is zoomed in.
    EXPECT_NEAR(double(w->view.viewCentre.x), double(0.01L * 2 * hw), 1e-15);
    PressKey(*w, Qt::Key_Up);
    EXPECT_GT(w->view.viewCentre.y, 0);
    PressKey(*w, Qt::Key_PageDown);
    EXPECT_NEAR(double(w->view.halfSize.x), double(hw * 1.1L), 1e-12);
    // Five keys so far: three zooms and two moves. Each one calls the centre hook once and stores
    // one earlier view, so a zoom counts here as well.
    EXPECT_EQ(w->centreChanges, 5);
    EXPECT_TRUE(w->isModified());
    EXPECT_EQ(w->view.HistoryDepth(), 5u);

    for (int i = 0; i < 5; ++i)
        PressKey(*w, Qt::Key_L, Qt::ControlModifier);
    // Exactly the first view again, and nothing more to go back to.
    EXPECT_EQ(w->view.SaveView(), start);
    // Compared without a tolerance, because going back restores the stored view. Multiplying and
    // dividing by 1.1 in turn could leave a rounding error.
    EXPECT_EQ(w->view.halfSize.x, 5.0L);
    EXPECT_FALSE(w->view.HasHistory());
    w->refreshCommandStates();
    EXPECT_FALSE(w->action(Cmd::PreviousView)->isEnabled());
    // With an empty history the key has no effect at all, and in particular it does not store a
    // new view.
    PressKey(*w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(w->view.SaveView(), start);
}

TEST_F(PlotWindowTest, MovesAndZoomFollowTheirSwitches)
{
    w->view.moveAllowed = false;
    w->refreshCommandStates();
    for (const int id : {Cmd::MoveLeft, Cmd::MoveRight, Cmd::MoveDown, Cmd::MoveUp})
        EXPECT_FALSE(w->action(id)->isEnabled()) << id;
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        PressKey(*w, key);
    // Keys follow the switch as well as the menu does: PressKey() refreshes the command states
    // first, so the disabled actions swallow the arrows.
    EXPECT_EQ(w->view.viewCentre.x, 0);
    EXPECT_EQ(w->view.viewCentre.y, 0);
    w->view.moveAllowed = true;
    PressKey(*w, Qt::Key_Down);
    EXPECT_LT(w->view.viewCentre.y, 0);
    PressKey(*w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(w->view.viewCentre.y, 0);
    // One step back empties the history after a single permitted move, so the four refused keys
    // before it stored nothing.
    EXPECT_FALSE(w->view.HasHistory());

    // This switch sits on the window, while the one for moves belongs to the view.
    w->zoomAllowed = false;
    PressKey(*w, Qt::Key_PageUp);
    EXPECT_EQ(w->view.halfSize.x, 5.0L);
    EXPECT_FALSE(FireCommand(*w, Cmd::ZoomOut));
}

TEST_F(PlotWindowTest, WidthCommandsCheckTheirInput)
{
    struct Case {
        int id;
        QString typed;
        int16_t before;
        int16_t after;
        int failure;    // 0: none
        bool modified;
    };
    // Zero is allowed, but the print width is raised to 1 while the screen width stays 0. Typing
    // the current value leaves the document unmodified. The large numbers check the range before
    // narrowing: as int16_t, 65537 would wrap to 1 and 70000 to 4464, both of which look like
    // valid widths.
    const std::vector<Case> cases{
        {Cmd::AxisWidthScreen, QStringLiteral("0"), 1, 0, 0, true},
        {Cmd::AxisWidthPrint, QStringLiteral("0"), 2, 1, 0, true},
        {Cmd::AxisWidthScreen, QStringLiteral("-3"), 1, 1, 14, false},
        {Cmd::AxisWidthScreen, QStringLiteral("1"), 1, 1, 0, false},
        {Cmd::GridWidthScreen, QStringLiteral("70000"), 1, 1, 17, false},
        {Cmd::GridWidthPrint, QStringLiteral("65537"), 2, 2, 17, false},
        {Cmd::GridWidthScreen, QStringLiteral("3"), 1, 3, 0, true},
    };
    for (const Case &c : cases) {
        // The rows share one window, so style, modified mark and recorded boxes are reset each
        // time. The style is assigned in place, which keeps the field pointer taken below valid
        // during the command.
        w->view.style = TPlotStyle{};
        w->setModified(false);
        seam.boxes.clear();
        int16_t *field = c.id == Cmd::AxisWidthScreen  ? &w->view.style.axisWidthScreen
                         : c.id == Cmd::AxisWidthPrint ? &w->view.style.axisWidthPrint
                         : c.id == Cmd::GridWidthScreen ? &w->view.style.gridWidthScreen
                                                        : &w->view.style.gridWidthPrint;
        ASSERT_EQ(*field, c.before);
        answerInput(c.typed);
        // The command counts as handled even if its input is refused; the refusal shows only in
        // the box and the unchanged field.
        ASSERT_TRUE(FireCommand(*w, c.id));
        EXPECT_EQ(*field, c.after) << c.id << " " << c.typed.toStdString();
        EXPECT_EQ(w->isModified(), c.modified) << c.typed.toStdString();
        if (c.failure) {
            ASSERT_EQ(failures().size(), 1u) << c.typed.toStdString();
            EXPECT_EQ(failures()[0], FailureText(c.failure));
        } else {
            EXPECT_TRUE(failures().empty()) << c.typed.toStdString();
        }
    }
    EXPECT_EQ(seam.dialogTemplates.back(), QStringLiteral("ONEINPUT"));
}

TEST_F(PlotWindowTest, MinusSignReplacementAndPiCharacter)
{
    answerInput(QStringLiteral("150"));
    FireCommand(*w, Cmd::MinusSign);
    EXPECT_TRUE(w->view.style.replaceMinus);
    EXPECT_TRUE(w->action(Cmd::MinusSign)->isChecked());

    // The same code again changes nothing visible.
    w->view.backgroundCurrent = true;
    answerInput(QStringLiteral("150"));
    FireCommand(*w, Cmd::MinusSign);
    // The flag was set by hand as a probe. It would be cleared if the command asked for a new
    // background, as it is after Cancel below.
    EXPECT_TRUE(w->view.backgroundCurrent);

    // Cancel switches the replacement off and repaints.
    answerInput(std::nullopt);
    FireCommand(*w, Cmd::MinusSign);
    EXPECT_FALSE(w->view.style.replaceMinus);
    EXPECT_FALSE(w->view.backgroundCurrent);
    EXPECT_FALSE(w->action(Cmd::MinusSign)->isChecked());

    // Codes just outside the range for a character of one byte. After the refusal the replacement
    // stays off and the code accepted earlier, 150, is kept.
    for (const QString &code : {QStringLiteral("31"), QStringLiteral("256")}) {
        seam.boxes.clear();
        answerInput(code);
        FireCommand(*w, Cmd::MinusSign);
        ASSERT_EQ(failures().size(), 1u);
        EXPECT_EQ(failures()[0], FailureText(17));
        EXPECT_FALSE(w->view.style.replaceMinus);
        EXPECT_EQ(w->view.style.minusChar, 150);
    }

    // Command 73 is reachable by id only.
    seam.boxes.clear();
    answerInput(QStringLiteral("960"));
    // Sent by id because no menu action exists to fire. The result is true although 960 is
    // refused; the box and the unchanged 112 show the refusal.
    EXPECT_TRUE(w->triggerCommand(Cmd::PiChar));
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_EQ(w->view.grid.piChar, 112);
    answerInput(QStringLiteral("80"));
    w->triggerCommand(Cmd::PiChar);
    EXPECT_EQ(w->view.grid.piChar, 80);
}

TEST_F(PlotWindowTest, MovePercentAndZoomFactorInputs)
{
    answerInput(QStringLiteral("2.5"));
    FireCommand(*w, Cmd::MovePercent);
    // The input is in percent while the view keeps a fraction. From the half width 5 a move to the
    // left then shifts the centre by 0.025 * 10 = 0.25.
    EXPECT_NEAR(double(w->view.moveStep), 0.025, 1e-18);
    const long double hw = w->view.halfSize.x;
    PressKey(*w, Qt::Key_Left);
    EXPECT_NEAR(double(w->view.viewCentre.x), double(-0.025L * 2 * hw), 1e-15);

    struct Case {
        QString typed;
        int failure;
    };
    // Two kinds of failure: zero, and text without a number, give code 14; values that are not
    // finite give code 1. 1e5000 belongs to the latter, as it exceeds even an 80-bit long double,
    // whose limit is near 1.2e4932.
    for (const Case &c : {Case{QStringLiteral("0"), 14}, Case{QStringLiteral("inf"), 1},
                          Case{QStringLiteral("nan"), 1}, Case{QStringLiteral("1e5000"), 1},
                          Case{QStringLiteral("abc"), 14}}) {
        seam.boxes.clear();
        answerInput(c.typed);
        FireCommand(*w, Cmd::ZoomFactor);
        ASSERT_EQ(failures().size(), 1u) << c.typed.toStdString();
        EXPECT_EQ(failures()[0], FailureText(c.failure)) << c.typed.toStdString();
        EXPECT_EQ(w->view.zoomFactor, 1.1L);
    }
    answerInput(QStringLiteral("2"));
    FireCommand(*w, Cmd::ZoomFactor);
    EXPECT_EQ(w->view.zoomFactor, 2.0L);
    PressKey(*w, Qt::Key_PageDown);
    // Exact comparison is fine here, since doubling 5 involves no rounding.
    EXPECT_EQ(w->view.halfSize.x, 10.0L);

    // Zoom-outs that would overflow the view are refused and the view stays finite.
    answerInput(QStringLiteral("1e300"));
    FireCommand(*w, Cmd::ZoomFactor);
    // Sixty zooms by 1e300 go far beyond the range of any long double, so some of them have to be
    // refused for the view to stay finite.
    for (int i = 0; i < 60; ++i)
        FireCommand(*w, Cmd::ZoomOut);
    EXPECT_TRUE(std::isfinite(w->view.halfSize.x));
    EXPECT_TRUE(std::isfinite(w->view.worldPerPixel.x));
    // The background pass of such a view ends (marks on, axes and grid drawn).
    w->view.grid.axesOn = true;
    w->view.grid.numberFlags = 3;
    QImage image(401, 301, QImage::Format_RGB32);
    w->plotClient()->render(&image);
    // The picture pass was reached, so painting the background came to an end even for this huge
    // view.
    EXPECT_GT(w->pictures, 0);
}

TEST_F(PlotWindowTest, ExportCommandsAskForAFileAndACancelEndsSilently)
{
    for (const int id : {Cmd::ExportTeX, Cmd::ExportEPS, Cmd::ExportSVG, Cmd::ExportBMP}) {
        seam.boxes.clear();
        seam.saveDialogs = 0;
        // No file name stands for a cancelled save dialog. The counter shows that each export
        // asked exactly once, and the empty box list that cancelling is not reported as an error.
        seam.answerSave(std::nullopt);
        ASSERT_TRUE(FireCommand(*w, id)) << id;
        EXPECT_EQ(seam.saveDialogs, 1) << id;
        EXPECT_TRUE(seam.boxes.empty()) << id;
    }
    w->exportSettings.allowedTeX = false;
    w->exportSettings.allowedEPS = false;
    w->exportSettings.allowedSVG = false;
    w->refreshCommandStates();
    for (const int id : {Cmd::ExportTeX, Cmd::ExportEPS, Cmd::ExportSVG})
        EXPECT_FALSE(w->action(id)->isEnabled()) << id;
    // The three switches above don't cover the bitmap export, so its item stays enabled.
    EXPECT_TRUE(w->action(Cmd::ExportBMP)->isEnabled());
}

// The submenu that holds an action, and the menu that holds that submenu.
QMenu *MenuOf(QAction *a)
{
    // An action can sit in several widgets, so the holders are searched for the first menu. The
    // result is null for an action that is in no menu.
    const QList<QObject *> holders = a->associatedObjects();
    for (QObject *o : holders)
        if (auto *menu = qobject_cast<QMenu *>(o))
            return menu;
    return nullptr;
}

TEST_F(PlotWindowTest, MenusCarryEveryPlotCommandAndTheBmpItem)
{
    for (const int id : PlotMenuCommandIds(w->plotMenu()))
        EXPECT_NE(w->action(id), nullptr) << id;
    // "&BMP ..." went into the export submenu, line 12 of "&Файл".
    QMenu *exports = MenuOf(w->action(Cmd::ExportBMP));
    ASSERT_NE(exports, nullptr);
    EXPECT_EQ(exports, MenuOf(w->action(Cmd::ExportSVG)));
    QMenu *file = w->menuBar()->actions().at(0)->menu();
    ASSERT_NE(file, nullptr);
    // Counted from zero, so this is the thirteenth entry of the file menu. The bitmap item must
    // join the existing submenu there and not create one of its own, which the count of four top
    // menus also confirms.
    EXPECT_EQ(file->actions().at(12)->menu(), exports);
    EXPECT_EQ(exports->actions().size(), 4);
    EXPECT_EQ(w->menuBar()->actions().size(), 4);

    // Another position with no submenu there appends nothing.
    TTestPlotWin other;
    // The constructor has already added the item once, so it is part of this count. Position 3
    // exists but has no submenu and 400 lies past the end; both must leave the count alone.
    const int before = int(PlotMenuCommandIds(other.plotMenu()).size());
    other.view.style.exportMenuPosition = 3;
    other.AddBmpMenuItem();
    other.view.style.exportMenuPosition = 400;
    other.AddBmpMenuItem();
    EXPECT_EQ(int(PlotMenuCommandIds(other.plotMenu()).size()), before);
    other.Destroy();
}

TEST_F(PlotWindowTest, EveryMenuCommandHasAHandler)
{
    // Unanswered inputs cancel and no printer is offered, so every command runs to its end.
    test::TestPrintService printService;
    // The ids come from the menu itself, so an entry added later without a handler makes this fail
    // without any change to the test.
    for (const int id : PlotMenuCommandIds(w->plotMenu()))
        EXPECT_TRUE(w->executeCommand(id)) << id;
}

TEST_F(PlotWindowTest, TogglesRecordTheViewAndSetChecks)
{
    EXPECT_FALSE(w->view.grid.axesOn);
    FireCommand(*w, Cmd::ToggleAxes);
    EXPECT_TRUE(w->view.grid.axesOn);
    EXPECT_TRUE(w->action(Cmd::ToggleAxes)->isChecked());
    FireCommand(*w, Cmd::HighlightArrows);
    EXPECT_TRUE(w->view.grid.arrowsHighlighted);
    FireCommand(*w, Cmd::OpaqueLabels);
    EXPECT_FALSE(w->view.style.opaqueLabels);
    // One step back undoes the axes, although two other toggles came after them. Those two
    // therefore left no entry in the history; had they done so, the axes would still be on here.
    PressKey(*w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(w->view.grid.axesOn);
    // Highlighting is no part of a view.
    EXPECT_TRUE(w->view.grid.arrowsHighlighted);
}

TEST_F(PlotWindowTest, AxisNamesDialog)
{
    seam.answerDialog({{211, QStringLiteral("t")}, {212, QStringLiteral("s(t)")}}, IdOk);
    FireCommand(*w, Cmd::AxisLabels);
    EXPECT_EQ(seam.dialogTemplates.back(), QStringLiteral("AXVBLS"));
    EXPECT_EQ(w->view.grid.axisLabels[0], QStringLiteral("t"));
    EXPECT_EQ(w->view.grid.axisLabels[1], QStringLiteral("s(t)"));
    // The answer fills in two of the three names, and the one left alone keeps its default.
    EXPECT_EQ(w->view.grid.axisLabels[2], QStringLiteral("z"));
    seam.answerDialog({{211, QStringLiteral("u")}}, IdCancel);
    FireCommand(*w, Cmd::AxisLabels);
    EXPECT_EQ(w->view.grid.axisLabels[0], QStringLiteral("t"));
}

TEST(PlotFrameList, WritesTheListOfAnAnimation)
{
    TTestPlotWin w;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.filePath(QStringLiteral("g"));
    ASSERT_TRUE(w.WriteFrameList(12, base));
    QFile list(base + QStringLiteral("ANIM.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    QByteArray expected;
    // Twelve frames are numbered g00 to g11: counted from zero, padded to two digits, one name a
    // line with CR LF. The names carry no folder, although the base path has one.
    for (int i = 0; i < 12; ++i)
        expected += QStringLiteral("g%1\r\n").arg(i, 2, 10, QLatin1Char('0')).toLatin1();
    EXPECT_EQ(list.readAll(), expected);

    const QString single = dir.filePath(QStringLiteral("one"));
    // A single frame is no animation: the call succeeds without writing a list.
    EXPECT_TRUE(w.WriteFrameList(1, single));
    EXPECT_FALSE(QFile::exists(single + QStringLiteral("ANIM.txt")));
    // A folder in the list's place: the write fails and says so.
    const QString blocked = dir.filePath(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("ANIM.txt")));
    EXPECT_FALSE(w.WriteFrameList(3, blocked));
    w.Destroy();
}

// ---------------------------------------------------------------- the passes

class PlotPassTest : public PlotWindowTest {
protected:
    // Runs the two passes directly on a fresh recorder, without any painting. The settings in
    // w->view.grid must be set before the call, since later changes do not reach a record already
    // made.
    TRecordingPlotOutput record()
    {
        TRecordingPlotOutput r;
        w->DrawAxesAndGrid(r);
        w->DrawAxisNumbers(r);
        return r;
    }
};

TEST_F(PlotPassTest, QuadrantOneStartsAtTheOrigin)
{
    TGridSettings &g = w->view.grid;
    g.axesOn = true;
    g.numberFlags = 3;
    // 17 is 16 + 1: the grid itself and the first quadrant. The test of the quadrant table below
    // goes through the other combinations.
    g.gridFlags = 17;
    g.numberDigits = {0, 0};
    const auto r = record();
    const auto lines = r.segments(PlotPart::GridLine);
    ASSERT_FALSE(lines.empty());
    for (const auto &line : lines) {
        EXPECT_GE(line.a.x, 0) << double(line.a.x);
        EXPECT_GE(line.a.y, 0) << double(line.a.y);
    }
    const auto axes = r.segments(PlotPart::Axis);
    ASSERT_EQ(axes.size(), 2u);
    // The x axis is recorded first and begins at x = 0, the y axis second and begins at y = 0, so
    // neither has a negative half.
    EXPECT_EQ(axes[0].a.x, 0);
    EXPECT_EQ(axes[1].a.y, 0);
    const std::vector<QString> texts = r.texts();
    ASSERT_FALSE(texts.empty());
    for (const QString &t : texts)
        EXPECT_FALSE(t.startsWith(QLatin1Char('-'))) << t.toStdString();
    // The view reaches to x = 5, and zero digits give plain integers, so 4 must be among the
    // labels and appears without a decimal point.
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("4")), texts.end());
}

TEST_F(PlotPassTest, QuadrantTableDecidesTheGridLines)
{
    struct Case {
        uint16_t flags;
        bool leftHalf;     // some horizontal line reaches x < 0
        bool rightHalf;
        bool lowerHalf;    // some vertical line reaches y < 0
    };
    // 16 turns the grid on and the lower bits pick quadrants counterclockwise from the upper
    // right: 1, 2, 4 and 8. For example, 16 + 4 is the lower left, so lines reach left and down
    // but not right. 15 sets all four bits.
    for (const Case &c : {Case{16 + 1, false, true, false}, Case{16 + 2, true, false, false},
                          Case{16 + 4, true, false, true}, Case{16 + 8, false, true, true},
                          Case{16 + 15, true, true, true}}) {
        w->view.grid.gridFlags = c.flags;
        const auto lines = record().segments(PlotPart::GridLine);
        bool left = false, right = false, lower = false;
        for (const auto &l : lines) {
            // Horizontal lines tell left from right and vertical lines tell whether the lower half
            // is used. The comparisons are strict, so a line that merely starts on an axis does
            // not count for the other side.
            const bool horizontal = l.a.y == l.b.y;
            if (horizontal) {
                left = left || std::min(l.a.x, l.b.x) < 0;
                right = right || std::max(l.a.x, l.b.x) > 0;
            } else {
                lower = lower || std::min(l.a.y, l.b.y) < 0;
            }
        }
        EXPECT_EQ(left, c.leftHalf) << c.flags;
        EXPECT_EQ(right, c.rightHalf) << c.flags;
        EXPECT_EQ(lower, c.lowerHalf) << c.flags;
    }
}

TEST_F(PlotPassTest, PolarGridFullCirclesOrArcs)
{
    w->view.grid.gridFlags = 32;
    w->view.grid.axesKind = 4;
    auto r = record();
    auto circles = r.of(TRecordingPlotOutput::Kind::Circle);
    ASSERT_FALSE(circles.empty());
    for (const auto &c : circles)
        EXPECT_TRUE(c.flag);
    const auto rays = r.segments(PlotPart::Ray);
    EXPECT_GE(rays.size(), 12u);   // the whole turn, the ray along +x included (axesKind 4)

    // The origin off to the lower left: arcs over the covered angles, rays only there.
    w->SetViewCentre({20, 20}, 5);
    r = record();
    circles = r.of(TRecordingPlotOutput::Kind::Circle);
    ASSERT_FALSE(circles.empty());
    for (const auto &c : circles) {
        EXPECT_FALSE(c.flag);
        EXPECT_GT(c.from, 0);
        EXPECT_LT(c.to, GeoHalfPi);
    }
    for (const auto &ray : r.segments(PlotPart::Ray))
        EXPECT_TRUE(w->view.IsInView(ray.a) && w->view.IsInView(ray.b));
}

TEST_F(PlotPassTest, NumbersOfPiAndSuffixes)
{
    TGridSettings &g = w->view.grid;
    g.axesOn = true;
    g.axesKind = 1;
    g.gridFlags = 0;
    g.numberFlags = 1;
    // The first element belongs to the x axis, the second to the y axis. Here x is marked in
    // multiples of pi with a step of pi / 2, and numberFlags 1 asks for numbers on that axis only.
    g.piNumbers = {true, false};
    g.tickStep = {GeoPi / 2, 1};
    auto texts = record().texts();
    // 112 is the Symbol font's pi: the recorded text keeps the code, the screen shows pi.
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("p/2")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("-p/2")), texts.end());
    // The translation takes place when the text is shown, so searches in recorded texts have to
    // use the letter p.
    EXPECT_EQ(w->slotText(1, QStringLiteral("p/2")), QStringLiteral("π/2"));

    // Pi numbers are switched off and the step goes back to 1, as otherwise the degree labels
    // would be mixed with fractions of pi.
    g.piNumbers = {false, false};
    g.tickStep = {1, 1};
    // The setting 12 gives two decimals and a degree sign, so the mark at 2 reads 2.00°.
    g.numberDigits = {12, 1};
    texts = record().texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("2.00°")), texts.end());
}

TEST_F(PlotPassTest, TicksArrowsAndOriginLabel)
{
    TGridSettings &g = w->view.grid;
    g.axesOn = true;
    g.arrowsOn = true;
    g.intervalMark = true;
    g.numberFlags = 3;
    const auto r = record();
    // One arrowhead for each of the two axes.
    EXPECT_EQ(r.of(TRecordingPlotOutput::Kind::Triangle).size(), 2u);
    const auto ticks = r.of(TRecordingPlotOutput::Kind::Tick);
    ASSERT_FALSE(ticks.empty());
    for (const auto &t : ticks)
        if (t.axis == PlotAxis::X) {
            // A column crossing the axis row 150.
            EXPECT_EQ(t.d0.x(), t.d1.x());
            EXPECT_LT(t.d0.y(), 150);
            EXPECT_GT(t.d1.y(), 150);
        }
    const auto texts = r.texts();
    // unused
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("O")), texts.end());
    // The origin carries no number while both axes are marked.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), QStringLiteral("0.0")), texts.end());
    std::vector<QString> comments;
    for (const auto &c : r.of(TRecordingPlotOutput::Kind::Comment))
        comments.push_back(c.text);
    EXPECT_EQ(comments.front(), QStringLiteral("x axis begin"));
}

TEST_F(PlotPassTest, RendersTheAxesIntoAnImage)
{
    TGridSettings &g = w->view.grid;
    g.axesOn = true;
    g.gridFlags = 0;
    // Without marks no tick or number can cover the sampled pixels.
    g.marksOn = false;
    QImage image(401, 301, QImage::Format_RGB32);
    // A colour that the passes are not expected to use, so a spot that nobody painted would match
    // neither the axis nor the background.
    image.fill(Qt::magenta);
    w->plotClient()->render(&image);
    EXPECT_GT(w->pictures, 0);
    const QRgb axis = w->AxisColour().rgb();
    const QRgb background = w->backgroundColor().rgb();
    // If the two colours were equal, the pixel checks below would hold without any axis being
    // drawn.
    ASSERT_NE(axis, background);
    // The x axis on row 150, the y axis in column 200; elsewhere the background.
    for (const int x : {30, 120, 330})
        EXPECT_EQ(image.pixel(x, 150), axis) << x;
    for (const int y : {30, 100, 260})
        EXPECT_EQ(image.pixel(200, y), axis) << y;
    EXPECT_EQ(image.pixel(30, 30), background);
    EXPECT_EQ(image.pixel(300, 250), background);
}

TEST_F(PlotPassTest, PrintingDrawsAtThePageOriginAndGivesTheViewBack)
{
    test::TestPrintService printService;
    TImageDevice device(QSize(1000, 1400), 100, 100);
    // The print code receives a wrapper that forwards to the device above, so the wrapper can be
    // deleted after the job while the pages stay here to be examined. The device must outlive the
    // command.
    printService.makeDevice = [&] { return std::make_unique<test::ForwardingDevice>(device); };
    w->view.grid.axesOn = true;
    w->view.grid.gridFlags = 0;
    w->view.grid.marksOn = false;
    // At 100 dots per inch a width of 3 gives 300 pixels, and the margins of 1 put the corner at
    // (100, 100). The height follows the shape of the window: 300 * 301 / 401 is about 225.
    w->printSpecs.width = 3;
    w->printSpecs.left = 1;
    w->printSpecs.top = 1;
    const TViewSnapshot before = w->view.SaveView();
    ASSERT_TRUE(FireCommand(*w, Cmd::Print));
    ASSERT_EQ(device.pages().size(), 1u);
    const QImage &page = device.pages()[0];
    // A 300 x 225 picture at (100, 100): the y axis in its middle column, black on a white page.
    // (The print pen is two pixels wide: look a pixel either side.)
    const auto blackNear = [&](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            if (page.pixel(x + dx, y) == qRgb(0, 0, 0))
                return true;
        return false;
    };
    // The middle of a picture 300 pixels wide that starts at 100. It ends at row 100 + 225 = 325,
    // so row 300 is still inside and row 340 is not.
    const int column = 100 + 150;
    EXPECT_TRUE(blackNear(column, 120));
    EXPECT_TRUE(blackNear(column, 300));
    EXPECT_FALSE(blackNear(column, 340));   // below the picture
    EXPECT_EQ(page.pixel(60, 60), qRgb(255, 255, 255));
    // The screen mapping is back.
    EXPECT_FALSE(w->view.printing);
    // Printing shifts the pixel origin and changes the size for the page. Both must be put back,
    // or the next screen painting and mouse positions would use the page's mapping.
    EXPECT_EQ(w->view.Ox, 0);
    EXPECT_EQ(w->view.W, 401);
    EXPECT_EQ(w->view.WorldXToPixel(0), 200);
    EXPECT_EQ(w->view.SaveView(), before);
}

TEST_F(PlotPassTest, FrameGoesToWritersOnly)
{
    TRecordingPlotOutput device;
    w->printSpecs.frame = true;
    w->DrawFrame(device);
    // A recorder acts as a device unless told otherwise, and devices get no frame even if the
    // setting is on.
    EXPECT_TRUE(device.calls.empty());
    TRecordingPlotOutput writer;
    writer.device = false;
    w->DrawFrame(writer);
    const auto sides = writer.segments(PlotPart::Frame);
    ASSERT_EQ(sides.size(), 4u);
    // One pixel outside the world window on every side.
    EXPECT_EQ(sides[0].a.x, w->view.worldWindow.a - w->view.worldPerPixel.x);
    EXPECT_EQ(sides[0].a.y, w->view.worldWindow.c - w->view.worldPerPixel.y);
    EXPECT_EQ(sides[2].a.x, w->view.worldWindow.b + w->view.worldPerPixel.x);
    EXPECT_EQ(sides[0].pen.width, 1);
}

TEST_F(PlotPassTest, PointSymbolsKeepExclusiveRightAndBottomEdges)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // The brush is black on purpose: symbol 7 must leave its inside white all the same, while
    // symbol 0 is filled.
    painter.setBrush(Qt::black);
    w->DrawPointSymbol(painter, 10, 10, 0, 2);   // square: 8..12 both ways
    w->DrawPointSymbol(painter, 30, 30, 7, 3);   // outline only: 27..33
    painter.end();
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // With radius 2 around 10 the square covers columns and rows 8 to 12, five pixels each way.
    // Column 13 and row 13 staying white shows that the far edge is not drawn one pixel too wide.
    EXPECT_EQ(image.pixel(8, 8), black);
    EXPECT_EQ(image.pixel(12, 12), black);
    EXPECT_EQ(image.pixel(10, 10), black);
    EXPECT_EQ(image.pixel(13, 12), white);
    EXPECT_EQ(image.pixel(12, 13), white);
    EXPECT_EQ(image.pixel(7, 8), white);
    EXPECT_EQ(image.pixel(33, 33), black);
    EXPECT_EQ(image.pixel(27, 27), black);
    EXPECT_EQ(image.pixel(30, 30), white);
    EXPECT_EQ(image.pixel(34, 33), white);
}

TEST_F(PlotPassTest, NothingToDrawWhenEverythingIsOff)
{
    w->view.grid.gridFlags = 0;
    // The axes are off by default, so clearing the grid flags is enough for a record without a
    // single call.
    EXPECT_TRUE(record().calls.empty());
    // Dotted grids and grid nodes.
    w->view.grid.gridFlags = 16 + 15 + 64;
    w->view.grid.dotsOn = true;
    const auto r = record();
    const auto lines = r.segments(PlotPart::GridLine);
    ASSERT_FALSE(lines.empty());
    // Dots are a property of the pen, style 1, so the lines are still recorded as segments. The
    // extra 64 in the flags is what adds the crosses at the grid nodes.
    EXPECT_EQ(lines[0].pen.style, 1);
    EXPECT_FALSE(r.of(TRecordingPlotOutput::Kind::GridCross).empty());
}

} // namespace
} // namespace kest
