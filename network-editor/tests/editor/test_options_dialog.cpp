// The options dialog: its copy of the options, the fonts, Set Default and where OK applies the point
// settings (stand-in windows, and real network windows for the load mode).

#include "dialog_test_support.h"
#include "editor/colours.h"
#include "editor/new_element_palette.h"
#include "editor/options_dialog.h"
#include "editor/program_settings.h"
#include "editor/zelt_form.h"
#include "fake_child.h"
#include "model/binary_network_file.h"
#include "model/network_ops.h"
#include "network_window_fixture.h"
#include "support/widget_harness.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

FakeChildSpec fakeSpec(ChildKind kind, const QString &name) { return {kind, name, true, false, false, {}}; }

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings().ResetToStartValues();
        // Makes the frame's dialog commands available; the first test checks that they are enabled
        // as a result.
        RegisterDialogs(frame);
    }
    void TearDown() override { Settings().ResetToStartValues(); }

    // Windows made by the frame's factories: networks for ".net", a report for ".txt".
    void openWindows(const QStringList &files)
    {
        // Each call sets the factories again, but the counter belongs to the fixture, so names go
        // on as net1, net2, net3 over several calls.
        frame.setFactory(WindowFactory::Network, [this]() -> QWidget * {
            return new FakeChild(fakeSpec(ChildKind::Network, QStringLiteral("net%1").arg(++made)), log);
        });
        frame.setFactory(WindowFactory::Report, [this]() -> QWidget * {
            return new FakeChild(fakeSpec(ChildKind::Report, QStringLiteral("report")), log);
        });
        // Opened in the given order, so the last file's window ends up as the active one.
        for (const QString &file : files)
            frame.OpenFile(file);
    }
    // File > Options... with `work` done in the shown dialog.
    void options(std::function<void(TOptionsDlg &)> work)
    {
        // The work has to be in place before the click below, because the dialog is shown, used
        // and closed within that call. This is also why the lambda can hold the parameter by
        // reference.
        script.setWork([&](QDialog &dialog) {
            // Other kinds of dialog are passed over, so the test's work runs only on an options
            // dialog.
            if (auto *options = qobject_cast<TOptionsDlg *>(&dialog))
                work(*options);
        });
        frame.Options1Click();
    }
    // The index follows the order of opening and must name a network window, since the result of
    // network() is dereferenced unchecked.
    GrafWithPtr &networkOf(int index) { return *AsFrameChild(frame.childWindows()[index])->network(); }

    ScriptedMessages messages;
    DialogScript script;
    // Declared before the frame: members are destroyed in reverse order, so the log outlives the
    // windows that write to it.
    ChildLog log;
    TZeltForm frame;
    int made = 0;
};

TEST_F(OptionsDialogTest, FrameCommandsAreEnabledAndHelpPagesAdded)
{
    EXPECT_TRUE(FindMenuAction(&frame, QStringLiteral("File > Options..."))->isEnabled());
    EXPECT_TRUE(FindMenuAction(&frame, QStringLiteral("Help > About..."))->isEnabled());
    // The dialog's Help button asks for its page by name, so the names must be found in this exact
    // spelling.
    for (const QString &page : {QStringLiteral("Ystanovutq_atrubytw"), QStringLiteral("Ystanovutq_atrubytw_rebra"),
                                QStringLiteral("Ystanovutq_opcuu")})
        EXPECT_NE(HelpBook::instance().findByName(page), nullptr) << page.toStdString();

    HelpTopics help;
    options([](TOptionsDlg &dialog) { dialog.helpButton()->click(); });
    EXPECT_EQ(help.topics, QStringList{QStringLiteral("Ystanovutq_opcuu")});
    EXPECT_EQ(script.seen, QStringList{QStringLiteral("OptionsDlg")});
}

TEST_F(OptionsDialogTest, WithoutANetworkWindowNothingIsApplied)
{
    openWindows({QStringLiteral("a.txt")});
    options([](TOptionsDlg &dialog) {
        // With only a report open there is no network to change, so No Actions is chosen and the
        // other two targets are disabled.
        EXPECT_TRUE(dialog.applyButton(ApplyTarget::NoActions)->isChecked());
        EXPECT_FALSE(dialog.applyButton(ApplyTarget::CurrentGraph)->isEnabled());
        EXPECT_FALSE(dialog.applyButton(ApplyTarget::AllGraphs)->isEnabled());
        dialog.radiusSpin()->setValue(4);
        dialog.okButton()->click();
    });
    // The new radius is still stored in the program's options; only the step that passes it on to
    // windows is left out.
    EXPECT_EQ(GlobalOptions().currentVisual.radius, 4);
    EXPECT_TRUE(log.commands.empty());
}

TEST_F(OptionsDialogTest, AllGraphsReachesEveryNetworkWindow)
{
    openWindows({QStringLiteral("a.net"), QStringLiteral("b.net"), QStringLiteral("c.txt")});
    options([](TOptionsDlg &dialog) {
        // Current Graph is already chosen when there is a network window, even though the report
        // opened last lies in front.
        EXPECT_TRUE(dialog.applyButton(ApplyTarget::CurrentGraph)->isChecked());
        dialog.applyButton(ApplyTarget::AllGraphs)->click();
        dialog.radiusSpin()->setValue(6);
        dialog.okButton()->click();
    });
    // Command 20 repaints a window. It appears twice, once for each network; the report gets none.
    EXPECT_EQ(log.commands, (std::vector<int>{20, 20}));
    EXPECT_EQ(networkOf(0).visual.radius, 6);
    EXPECT_EQ(networkOf(1).visual.radius, 6);
}

TEST_F(OptionsDialogTest, CurrentGraphReachesOnlyTheActiveNetworkWindow)
{
    openWindows({QStringLiteral("a.net"), QStringLiteral("b.net")});
    options([](TOptionsDlg &dialog) {
        dialog.numberSizeSpin()->setValue(5);
        dialog.okButton()->click();
    });
    EXPECT_EQ(log.commands, std::vector<int>{20});
    // b.net was opened last and is active, so index 1 gets the 5 while index 0 keeps its size of
    // 8.
    EXPECT_EQ(networkOf(1).visual.numberSize, 5);
    EXPECT_EQ(networkOf(0).visual.numberSize, 8);

    // Over a report window "Current Graph " finds no network window to change.
    log.commands.clear();
    openWindows({QStringLiteral("c.txt")});
    options([](TOptionsDlg &dialog) { dialog.okButton()->click(); });
    EXPECT_TRUE(log.commands.empty());
}

TEST_F(OptionsDialogTest, CancelRestoresFontsAndKeepsTheOptions)
{
    // Copied by value, because the dialog works on the same global options that are compared
    // afterwards.
    const OptionType before = GlobalOptions();
    const FontRecord resultFont = Settings().resultFont;
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    // The answer that the script gives when a font dialog is opened.
    script.font = chosen;
    options([&](TOptionsDlg &dialog) {
        dialog.radiusSpin()->setValue(3);
        dialog.editConfirmationBox()->click();
        dialog.resultFontButton()->click();
        // A font dialog's OK changes the font at once.
        EXPECT_EQ(Settings().resultFont.size, 14);
        EXPECT_TRUE(Settings().resultFont.bold);
        dialog.cancelButton()->click();
    });
    // The font had already changed while the dialog was open, so Cancel has to put the old one
    // back. The radius and the confirmation box were changed only in the dialog's copy, which is
    // dropped.
    EXPECT_EQ(Settings().resultFont, resultFont);
    EXPECT_EQ(GlobalOptions().currentVisual, before.currentVisual);
    EXPECT_EQ(GlobalOptions().editConfirmation, before.editConfirmation);

    options([&](TOptionsDlg &dialog) {
        dialog.reportFontButton()->click();
        dialog.okButton()->click();
    });
    // Here OK keeps the font, and it goes only to the report font whose button was clicked; the
    // result font stays as restored.
    EXPECT_EQ(Settings().reportFont.size, 14);
    EXPECT_EQ(Settings().resultFont, resultFont);
}

TEST_F(OptionsDialogTest, OkStoresTheCopyAndTheColour)
{
    // Fetched before the dialog runs, so the palette already exists when OK stores the colour and
    // its swatch can be checked.
    TFormOptionsPallete &palette = NewElementPalette();
    script.colour = QColor(0, 0, 255);
    options([](TOptionsDlg &dialog) {
        dialog.selectConfirmationBox()->click();
        dialog.loadModeButton(LoadMode::Current)->click();
        dialog.edgeLabelsBox()->click();
        dialog.colourButton()->click();
        // After a new colour is picked this swatch still shows the one in force before, which is
        // black at the start.
        EXPECT_EQ(dialog.previousColourSwatch()->colour(), kBlack);
        dialog.okButton()->click();
    });
    const OptionType &options = GlobalOptions();
    // Clicks flip the boxes from their start values: the selection confirmation goes from 1 to 0,
    // the edge labels from 0 to 1.
    EXPECT_EQ(options.selectConfirmation, 0);
    EXPECT_EQ(options.loadMode, LoadMode::Current);
    EXPECT_EQ(options.showEdgeLabels, 1);
    EXPECT_EQ(options.currentColour, FromQColor(QColor(0, 0, 255)));
    // One chosen colour must arrive in three places: the options, the drawing colour and the
    // palette's swatch.
    EXPECT_EQ(Settings().foregroundColor, options.currentColour);
    EXPECT_EQ(palette.colourShape()->colour(), options.currentColour);
}

TEST_F(OptionsDialogTest, SpinsClampLargerValuesAsTheControlsDo)
{
    // Values outside the controls' ranges: the radius of 20 is cut to 15, the number size of 0 is
    // raised to 1, and load mode 7, which has no button, is shown as Own.
    GlobalOptions().currentVisual.radius = 20;
    GlobalOptions().currentVisual.numberSize = 0;
    GlobalOptions().loadMode = LoadMode(7);
    options([](TOptionsDlg &dialog) {
        EXPECT_EQ(dialog.radiusSpin()->value(), 15);
        EXPECT_EQ(dialog.numberSizeSpin()->value(), 1);
        EXPECT_TRUE(dialog.loadModeButton(LoadMode::Own)->isChecked());
        dialog.okButton()->click();
    });
    // OK writes back what the controls hold, so out-of-range options are corrected even if the
    // user touches nothing.
    EXPECT_EQ(GlobalOptions().currentVisual.radius, 15);
    EXPECT_EQ(GlobalOptions().currentVisual.numberSize, 1);
    EXPECT_EQ(GlobalOptions().loadMode, LoadMode::Own);
}

TEST_F(OptionsDialogTest, PointBoxRules)
{
    // Filling by colour is offered only while the number is hidden and the border is shown, so the
    // number is switched off to start with the box enabled.
    GlobalOptions().currentVisual.showNumber = 0;
    GlobalOptions().currentVisual.fillByColour = 1;
    GlobalOptions().currentVisual.borderByColour = 1;
    GlobalOptions().currentVisual.doubleBorder = 1;
    options([](TOptionsDlg &dialog) {
        EXPECT_TRUE(dialog.fillBox()->isEnabled());
        EXPECT_TRUE(dialog.fillBox()->isChecked());
        // Turning the border off clears and disables the three boxes that depend on it.
        dialog.showBorderBox()->click();
        for (QCheckBox *box : {dialog.fillBox(), dialog.doubleBorderBox(), dialog.borderByColourBox()}) {
            EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
            EXPECT_FALSE(box->isEnabled()) << box->text().toStdString();
        }
        // Turning it on again enables the three boxes but doesn't bring back their marks. That is
        // why the double border and the border by colour, both 1 at the start, end as 0.
        dialog.showBorderBox()->click();
        EXPECT_TRUE(dialog.doubleBorderBox()->isEnabled());
        EXPECT_TRUE(dialog.borderByColourBox()->isEnabled());
        EXPECT_TRUE(dialog.fillBox()->isEnabled());
        // Checked again first, so that showing the number has a mark to remove.
        dialog.fillBox()->click();
        dialog.showNumberBox()->click();
        EXPECT_FALSE(dialog.fillBox()->isEnabled());
        EXPECT_FALSE(dialog.fillBox()->isChecked());
        dialog.okButton()->click();
    });
    const TVisualPointOptions &visual = GlobalOptions().currentVisual;
    EXPECT_EQ(visual.showBorder, 1);
    EXPECT_EQ(visual.showNumber, 1);
    EXPECT_EQ(visual.fillByColour, 0);
    EXPECT_EQ(visual.borderByColour, 0);
    EXPECT_EQ(visual.doubleBorder, 0);
}

TEST_F(OptionsDialogTest, PopUpTabShowsOnlyWhilePopUpInfoIsOn)
{
    options([](TOptionsDlg &dialog) {
        QTabWidget *tabs = dialog.tabs();
        EXPECT_FALSE(tabs->isTabVisible(1));
        // Pop-up information is off at the start; this click brings the second tab into view at
        // once, without waiting for OK.
        dialog.showPopupInfoBox()->click();
        EXPECT_TRUE(tabs->isTabVisible(1));
        EXPECT_FALSE(dialog.edgeDescriptionBox()->isEnabled());
        dialog.popupBox(kPopupPointXY)->click();
        dialog.popupBox(kPopupEdgeWeight)->click();
        dialog.okButton()->click();
    });
    EXPECT_EQ(GlobalOptions().showPopupInfo, 1);
    // The whole array is compared, so a click that reached the wrong entry would show as well.
    EXPECT_EQ(GlobalOptions().popupChoices, (PopupChoices{1, 0, 1, 0, 1, 0, 1, 0, 0, 0}));
}

TEST_F(OptionsDialogTest, SetDefaultKeepsPopUpChoicesColoursAndFonts)
{
    script.colour = QColor(255, 0, 0);
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(12);
    script.font = chosen;
    GlobalOptions().loadMode = LoadMode::Default;
    GlobalOptions().editConfirmation = 1;
    GlobalOptions().selectConfirmation = 0;
    GlobalOptions().showEdgeLabels = 1;
    // The first seven values all differ from the defaults expected below, such as 3 against 10 for
    // the radius and 4 against 8 for the number size, so a field that isn't reset is noticed.
    GlobalOptions().currentVisual = {3, 4, 0, 1, 1, 0, 1, 0, 0, 0};
    options([](TOptionsDlg &dialog) {
        dialog.showPopupInfoBox()->click();
        dialog.popupBox(kPopupPointName)->click();
        dialog.colourButton()->click();
        dialog.resultFontButton()->click();
        // Clicked after the pop-up, colour and font changes, so their survival shows that Set
        // Default passes over them.
        dialog.setDefaultButton()->click();
        // The controls show the defaults straight away; the options themselves change only with
        // OK.
        EXPECT_EQ(dialog.radiusSpin()->value(), 10);
        EXPECT_TRUE(dialog.loadModeButton(LoadMode::Own)->isChecked());
        dialog.okButton()->click();
    });
    const OptionType &options = GlobalOptions();
    const TVisualPointOptions expected{10, 8, 1, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(options.currentVisual, expected);
    EXPECT_EQ(options.editConfirmation, 0);
    EXPECT_EQ(options.selectConfirmation, 1);
    EXPECT_EQ(options.showEdgeLabels, 0);
    EXPECT_EQ(options.loadMode, LoadMode::Own);
    EXPECT_EQ(options.showPopupInfo, 1);
    // The choice was switched off before Set Default and stays off.
    EXPECT_EQ(options.popupChoices[kPopupPointName], 0);
    EXPECT_EQ(options.currentColour, FromQColor(QColor(255, 0, 0)));
    EXPECT_EQ(Settings().resultFont.size, 12);
}

class OptionsLoadModeTest : public NetworkWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, taken down last, so the reset of the
        // settings lies inside its lifetime.
        NetworkWindowTest::SetUp();
        Settings().ResetToStartValues();
        RegisterDialogs(frame);
    }
    void TearDown() override
    {
        Settings().ResetToStartValues();
        NetworkWindowTest::TearDown();
    }
    QString writeNetWithRadius(const QString &name)
    {
        GrafWithPtr g;
        BuildNetwork(g, 3, {{1, 2}});
        // Neither 5 nor 6 equals the defaults of 10 and 8, so a test can tell the file's own
        // values from replaced ones.
        g.visual.radius = 5;
        g.visual.numberSize = 6;
        const QString file = path(name);
        EXPECT_EQ(ShowStatus(SaveNetFile(g, file)), SaveResult::Written);
        return file;
    }
};

TEST_F(OptionsLoadModeTest, DefaultLoadModeGivesOpenedNetworksRadiusTenAndSizeEight)
{
    const QString file = writeNetWithRadius(QStringLiteral("own.net"));
    TMDIChild *own = open(file);
    ASSERT_NE(own, nullptr);
    // The load mode starts as Own, so the radius stored in the file is kept.
    EXPECT_EQ(own->currentNetwork().visual.radius, 5);

    DialogScript script([](QDialog &dialog) {
        if (auto *options = qobject_cast<TOptionsDlg *>(&dialog)) {
            options->radiusSpin()->setValue(3);
            // Current Graph would otherwise be chosen, as a network window is open, and the radius
            // of 3 would reach that window.
            options->applyButton(ApplyTarget::NoActions)->click();
            options->loadModeButton(LoadMode::Default)->click();
            options->okButton()->click();
        }
    });
    frame.Options1Click();
    EXPECT_EQ(GlobalOptions().loadMode, LoadMode::Default);
    EXPECT_EQ(own->currentNetwork().visual.radius, 5) << "No Actions leaves open windows alone";

    TMDIChild *reread = open(file);
    ASSERT_NE(reread, nullptr);
    // The result is 10 and not the 3 just stored: the Default mode takes the fixed default values,
    // not the current options.
    EXPECT_EQ(reread->currentNetwork().visual.radius, 10);
    EXPECT_EQ(reread->currentNetwork().visual.numberSize, 8);
}

TEST_F(OptionsLoadModeTest, CurrentGraphRepaintsARealNetworkWindow)
{
    TMDIChild *window = open(writeNetWithRadius(QStringLiteral("a.net")));
    ASSERT_NE(window, nullptr);
    const int redraws = window->redrawCount();
    DialogScript script([](QDialog &dialog) {
        if (auto *options = qobject_cast<TOptionsDlg *>(&dialog)) {
            // No target is clicked here, so this relies on Current Graph being chosen beforehand.
            options->radiusSpin()->setValue(12);
            options->okButton()->click();
        }
    });
    ASSERT_TRUE(TriggerMenuAction(&frame, QStringLiteral("File > Options...")));
    EXPECT_EQ(window->currentNetwork().visual.radius, 12);
    // Only requires at least one repaint, since the exact number isn't the point here.
    EXPECT_GT(window->redrawCount(), redraws);
}

} // namespace
} // namespace zelt::test
