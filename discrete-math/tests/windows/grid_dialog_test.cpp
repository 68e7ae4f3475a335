// The grid dialog (Ctrl+G) and the view dialog on a test plot window, driven through their controls and
// buttons; the grid reset and equal scales by command id.

#include "framework/string_table.h"
#include "plot_test_window.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>

namespace kest {
namespace {

using test::FireCommand;
using test::PressKey;
using test::TTestPlotWin;

// Drives the grid and view dialogs as a user would, by typing into controls and clicking real
// buttons. What is typed stays in the dialog until the apply button is clicked; then it is
// checked, written to the window's view and, if it changed something, recorded as history. In the
// other direction a grid reset, a step adjustment while painting or a view change refills the open
// dialog. The tests look at both ends, and refusals show up as failure boxes in the seam. The view
// dialog tests build on the grid fixture, so the grid dialog is open in them too.
void Click(TDlg &dialog, int id)
{
    auto *button = qobject_cast<QAbstractButton *>(dialog.control(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

class GridDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = std::make_unique<TTestPlotWin>();
        test::ShowActive(*w);
        // Goes through the keyboard shortcut, so each test also depends on Ctrl+G reaching the
        // window. The pointer to the dialog is fetched only afterwards.
        PressKey(*w, Qt::Key_G, Qt::ControlModifier);
        ASSERT_NE(w->gridDialog(), nullptr);
        dialog = w->gridDialog();
        // Cleared after opening, so a test sees only the changes it makes itself.
        w->setModified(false);
    }
    void TearDown() override
    {
        w->Destroy();
        w.reset();
    }

    // Types the texts, sets the checks and presses "применить".
    void apply(const std::map<int, QString> &texts, const std::map<int, bool> &checks = {})
    {
        for (const auto &[id, text] : texts)
            dialog->setControlText(id, text);
        for (const auto &[id, on] : checks)
            dialog->setChecked(id, on);
        Click(*dialog, GridCtl::Apply);
    }

    test::ScriptedInteraction seam;
    std::unique_ptr<TTestPlotWin> w;
    // Fetched from the window and not deleted here; it is of no use once TearDown has destroyed
    // the window.
    TGridDlg *dialog = nullptr;
};

TEST_F(GridDialogTest, OpensModelessFilledFromTheWindow)
{
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->templateName(), QStringLiteral("SETGRID"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("координатная сетка"));
    EXPECT_TRUE(seam.dialogTemplates.empty());   // no modal loop
    EXPECT_FALSE(dialog->isChecked(271));
    EXPECT_TRUE(dialog->isChecked(251));
    EXPECT_EQ(dialog->controlText(218), QStringLiteral("12"));
    // Axis controls hide with the axes; quadrants show with the rectangular grid.
    EXPECT_FALSE(dialog->isControlShown(273));
    // Changing a check box updates the visible controls at once, without an apply: 271 brings out
    // the axis controls and 281 the quadrants.
    dialog->setChecked(271, true);
    EXPECT_TRUE(dialog->isControlShown(273));
    EXPECT_FALSE(dialog->isControlShown(282));
    dialog->setChecked(281, true);
    EXPECT_TRUE(dialog->isControlShown(282));
    Click(*dialog, GridCtl::Close);
    EXPECT_FALSE(dialog->isVisible());
    PressKey(*w, Qt::Key_G, Qt::ControlModifier);
    // Closing only hides the dialog, and the shortcut brings back the same object. The pointer
    // kept by the fixture therefore stays good.
    EXPECT_EQ(w->gridDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    // The label beside the mark size is string 38.
    EXPECT_EQ(dialog->controlText(GridCtl::MarkSizeLabel), QStringLiteral("размер метки (% от шир. экрана)"));
}

// The dialog is filled when it is made (and by a grid reset), not each time it is shown.
TEST_F(GridDialogTest, ShowingAgainKeepsTypingNotYetApplied)
{
    // The text as first filled in, kept to compare with what the reset puts back.
    const QString step = dialog->controlText(212);
    dialog->setControlText(212, QStringLiteral("0.25"));
    dialog->setChecked(271, true);
    Click(*dialog, GridCtl::Close);
    PressKey(*w, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(w->gridDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->controlText(212), QStringLiteral("0.25"));
    EXPECT_TRUE(dialog->isChecked(271));
    EXPECT_EQ(w->view.grid.tickStep.x, 1.0L) << "nothing applied yet";
    EXPECT_FALSE(w->view.grid.axesOn);
    w->ResetGrid();
    EXPECT_EQ(dialog->controlText(212), step);
}

TEST_F(GridDialogTest, ApplyWithoutChangeRecordsNothing)
{
    // Applies the texts the dialog wrote itself. They must read back as the same settings, or an
    // apply without any edits would leave a history entry and a modified document.
    apply({});
    EXPECT_FALSE(w->view.HasHistory());
    EXPECT_FALSE(w->isModified());
    EXPECT_FALSE(w->view.gridChanged);
}

TEST_F(GridDialogTest, TypedValuesTable)
{
    struct Case {
        const char *what;
        std::map<int, QString> texts;
        std::map<int, bool> checks;
        std::function<void(const TGridSettings &)> check;
    };
    // An @ after a number sets a mark or introduces a suffix character. "2@176" stores 10 + 2 = 12
    // digits and suffix 176, "3@" stores 13 and leaves the suffix alone, and the 20 in "2@20" is
    // refused while its digits still count. Sectors are taken from 4 to 100; 3 and 101 leave the
    // default 12. A step of 0 leaves the old step. None of these cases stops the rest of the
    // apply.
    const std::vector<Case> cases{
        {"interval with mark", {{212, QStringLiteral("0.5@")}}, {}, [](const TGridSettings &g) {
             EXPECT_EQ(g.tickStep.x, 0.5L);
             EXPECT_TRUE(g.intervalMark);
         }},
        {"digits with suffix", {{213, QStringLiteral("2@176")}}, {{276, true}}, [](const TGridSettings &g) {
             EXPECT_EQ(g.numberDigits[0], 12);
             EXPECT_EQ(g.suffixChar, 176);
         }},
        {"digits keeping the suffix", {{216, QStringLiteral("3@")}}, {{278, true}}, [](const TGridSettings &g) {
             EXPECT_EQ(g.numberDigits[1], 13);
             EXPECT_EQ(g.suffixChar, 176);
         }},
        {"suffix out of range", {{213, QStringLiteral("2@20")}}, {{276, true}}, [](const TGridSettings &g) {
             EXPECT_EQ(g.numberDigits[0], 12);
             EXPECT_EQ(g.suffixChar, 176);
         }},
        {"frequency with mark", {{214, QStringLiteral("2@")}}, {{276, true}}, [](const TGridSettings &g) {
             EXPECT_EQ(g.labelFrequency[0], 2);
             EXPECT_TRUE(g.frequencyMarks[0]);
         }},
        {"mark size", {{211, QStringLiteral("1.5")}}, {{271, true}}, [](const TGridSettings &g) {
             EXPECT_EQ(g.markSize, 19);
             EXPECT_EQ(g.minorMarkSize, 13);
         }},
        {"sectors 3", {{218, QStringLiteral("3")}}, {{280, true}}, [](const TGridSettings &g) {
             EXPECT_EQ(g.polarSectors, 12);
         }},
        {"sectors 101", {{218, QStringLiteral("101")}}, {{280, true}}, [](const TGridSettings &g) {
             EXPECT_EQ(g.polarSectors, 12);
         }},
        {"sectors 4", {{218, QStringLiteral("4")}}, {}, [](const TGridSettings &g) { EXPECT_EQ(g.polarSectors, 4); }},
        {"sectors 100", {{218, QStringLiteral("100")}}, {}, [](const TGridSettings &g) {
             EXPECT_EQ(g.polarSectors, 100);
         }},
        {"step 0", {{212, QStringLiteral("0")}}, {{271, true}}, [](const TGridSettings &g) {
             EXPECT_EQ(g.tickStep.x, 1.0L);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        w->ResetGrid();
        // Puts the default settings back over what ResetGrid has set, so that each case starts
        // from the same values.
        w->view.grid = TGridSettings{};
        // Assigning view.grid directly does not reach the controls. Without this call, apply would
        // send back the texts of the previous case.
        dialog->LoadControls();
        apply(c.texts, c.checks);
        c.check(w->view.grid);
    }
}

TEST_F(GridDialogTest, EffectiveApplyIsOneStepOfHistory)
{
    apply({{212, QStringLiteral("0.5@")}}, {{271, true}, {276, true}, {278, true}});
    // One text and three check boxes changed, but the apply makes a single entry, so one step back
    // undoes them all.
    EXPECT_EQ(w->view.HistoryDepth(), 1u);
    EXPECT_TRUE(w->isModified());
    EXPECT_TRUE(w->view.gridChanged);
    EXPECT_TRUE(w->view.grid.axesOn);
    // The origin is labelled "O" and carries no number.
    TRecordingPlotOutput r;
    // The recorder collects the texts instead of painting them, so the labels can be searched for
    // by content.
    w->DrawAxesAndGrid(r);
    w->DrawAxisNumbers(r);
    const std::vector<QString> texts = r.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("O")), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("0.5")), texts.end());
    // The flag set by the apply is down again after the drawing calls.
    EXPECT_FALSE(w->view.gridChanged);
    // Ctrl+L takes the whole grid setting back.
    PressKey(*w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(w->view.grid.axesOn);
    EXPECT_EQ(w->view.grid.tickStep.x, 1.0L);
}

TEST_F(GridDialogTest, StepAdjustmentRefreshesTheOpenDialog)
{
    // With this factor one Page Down takes the half width from 5 to 500.
    w->view.zoomFactor = 100;
    PressKey(*w, Qt::Key_PageDown);
    ASSERT_EQ(w->view.halfSize.x, 500.0L);
    QImage image(401, 301, QImage::Format_RGB32);
    // The step is adjusted while painting. At the old step of 1 a width of 1000 units would need
    // about a thousand ticks on 401 pixels, so the step has to grow, and the open dialog must show
    // the new one.
    w->plotClient()->render(&image);
    EXPECT_GT(w->view.grid.tickStep.x, 1.0L);
    EXPECT_EQ(dialog->controlText(212), IntervalText(w->view.grid.tickStep.x, false));
}

// ---------------------------------------------------------------- view dialog

class ViewDialogTest : public GridDialogTest {
protected:
    // The kind chooses the template, 0 for the centre form, 1 for the corner form and 2 for both,
    // and must be set before the command is fired.
    TViewDlg &open(int kind)
    {
        w->viewDialogKind = kind;
        FireCommand(*w, Cmd::ViewDialog);
        return *w->viewDialog();
    }
};

TEST_F(ViewDialogTest, CornerFormChecksItsBox)
{
    TViewDlg &v = open(1);
    EXPECT_EQ(v.templateName(), QStringLiteral("VIEWCOR"));
    EXPECT_FALSE(v.isControlShown(251));
    EXPECT_FALSE(v.isControlShown(215));
    // Left and right edge are both 2, so the box has no width and is refused before the view is
    // touched.
    v.setControlText(211, QStringLiteral("2"));
    v.setControlText(212, QStringLiteral("2"));
    Click(v, GridCtl::ViewApply);
    ASSERT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(seam.failureTexts()[0], QStringLiteral("несовместимые данные"));
    EXPECT_FALSE(w->view.HasHistory());

    // A proper box, read as a box although the window was in centre mode.
    v.setControlText(211, QStringLiteral("0"));
    v.setControlText(212, QStringLiteral("10"));
    v.setControlText(213, QStringLiteral("0"));
    v.setControlText(214, QStringLiteral("5"));
    Click(v, GridCtl::ViewApply);
    EXPECT_TRUE(w->view.boxMode);
    EXPECT_EQ(w->view.worldWindow.a, 0.0L);
    EXPECT_EQ(w->view.worldWindow.b, 10.0L);
    // Only the second apply counts; the refused one must not report a change.
    EXPECT_EQ(w->boxChanges, 1);
    EXPECT_TRUE(w->action(Cmd::PreviousView)->isEnabled() || w->commandState(Cmd::PreviousView).enabled);
}

TEST_F(ViewDialogTest, CentreFormAndOwnValues)
{
    TViewDlg &v = open(0);
    EXPECT_EQ(v.templateName(), QStringLiteral("VIEWCEN"));
    EXPECT_FALSE(v.isControlShown(211));
    // The window's own values change nothing.
    Click(v, GridCtl::ViewApply);
    EXPECT_TRUE(seam.failureTexts().empty());
    EXPECT_FALSE(w->view.HasHistory());
    EXPECT_FALSE(w->isModified());

    v.setControlText(217, QStringLiteral("0"));
    Click(v, GridCtl::ViewApply);
    ASSERT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(seam.failureTexts()[0], QStringLiteral("положительная величина?"));
    // "inf" is refused as not understood, with a different message from the one for a width of 0.
    v.setControlText(217, QStringLiteral("inf"));
    Click(v, GridCtl::ViewApply);
    ASSERT_EQ(seam.failureTexts().size(), 2u);
    EXPECT_EQ(seam.failureTexts()[1], QStringLiteral("не понятно"));
    EXPECT_FALSE(w->view.HasHistory());

    v.setControlText(215, QStringLiteral("1"));
    v.setControlText(217, QStringLiteral("4"));
    // Painting the picture meanwhile leaves the typed texts alone.
    QImage image(401, 301, QImage::Format_RGB32);
    w->plotClient()->render(&image);
    EXPECT_EQ(v.controlText(215), QStringLiteral("1"));
    Click(v, GridCtl::ViewApply);
    EXPECT_EQ(w->view.viewCentre.x, 1.0L);
    // Edit 217 holds the whole width, so a typed 4 gives a half width of 2.
    EXPECT_EQ(w->view.halfSize.x, 2.0L);
    EXPECT_EQ(w->centreChanges, 1);
    // The open dialog follows later view changes.
    PressKey(*w, Qt::Key_PageUp);
    // The edits are numbered from control 211, so control 217 is edits[6].
    EXPECT_EQ(v.controlText(217), FillViewDialog(w->view, w->numberFormat.decimals).edits[6]);
}

TEST_F(ViewDialogTest, BothFormsWithTheirRadioButtons)
{
    TViewDlg &v = open(2);
    EXPECT_EQ(v.templateName(), QStringLiteral("VIEWALL"));
    EXPECT_TRUE(v.isControlShown(251));
    EXPECT_TRUE(v.isControlShown(211));
    EXPECT_TRUE(v.isControlShown(217));
    EXPECT_TRUE(v.isChecked(251));
    // The window starts in centre mode, so button 251 is checked. Choosing 252 makes the apply
    // read the corner edits, and -1 to 1 gives a half width of 1.
    v.setChecked(252, true);
    v.setControlText(211, QStringLiteral("-1"));
    v.setControlText(212, QStringLiteral("1"));
    Click(v, GridCtl::ViewApply);
    EXPECT_TRUE(w->view.boxMode);
    EXPECT_EQ(w->view.halfSize.x, 1.0L);
}

TEST_F(ViewDialogTest, EqualScalesAndGridReset)
{
    // A box 1 wide and 10 high: one pixel covers far more of the world vertically than
    // horizontally.
    w->SetViewBox(0, 0, 1, 10, true);
    ASSERT_TRUE(w->view.boxMode);
    const long double ux = w->view.worldPerPixel.x;
    const long double uy = w->view.worldPerPixel.y;
    ASSERT_GT(uy, ux);
    const long double hw = w->view.halfSize.x;
    EXPECT_TRUE(w->triggerCommand(Cmd::EqualScales));
    EXPECT_FALSE(w->view.boxMode);
    EXPECT_EQ(w->view.aspect, 1.0L);
    // The horizontal scale is raised to the coarser vertical one, so the half width grows by uy /
    // ux and nothing visible before is cut off.
    EXPECT_NEAR(double(w->view.halfSize.x), double(hw * uy / ux), 1e-9);
    // Centre mode: the command is disabled.
    EXPECT_FALSE(w->triggerCommand(Cmd::EqualScales));

    // An edit not yet applied; the reset has to refill the dialog over it.
    dialog->setChecked(271, true);
    EXPECT_TRUE(w->triggerCommand(Cmd::ResetGrid));
    EXPECT_FALSE(w->view.HasHistory());
    EXPECT_TRUE(w->isModified());
    const TGridSettings &g = w->view.grid;
    EXPECT_TRUE(g.axesOn && g.arrowsOn && g.marksOn && g.labelsOn);
    EXPECT_EQ(g.numberFlags, 3);
    EXPECT_EQ(g.numberDigits[0], 0);
    // The reset also brings the view back to its starting half width of 5, not just the grid
    // settings.
    EXPECT_EQ(w->view.halfSize.x, 5.0L);
    // The open grid dialog shows the reset.
    EXPECT_TRUE(dialog->isChecked(271));
    EXPECT_EQ(dialog->controlText(213), QStringLiteral("0"));
}

} // namespace
} // namespace kest
