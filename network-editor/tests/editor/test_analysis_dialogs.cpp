// The option dialogs of the analysis procedures, the several-salesmen wizard and the progress
// indicator: their controls, the rules between them and what they hand to the procedures.

#include "dialog_test_support.h"

#include "editor/analysis_dialogs.h"
#include "editor/program_settings.h"
#include "editor/progress_indicator.h"
#include "editor/salesmen_wizard.h"
#include "model/network_ops.h"
#include "model/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <memory>

namespace zelt {
namespace {

using test::DialogScript;

// Works the option dialogs through their public controls and compares what the controls show with
// the options handed back. Dialogs that are asked for a result run under a DialogScript, whose
// work function fills in the controls and then accepts or rejects; an empty optional means Cancel.
// The Freeman dialog also writes to the global settings, so its storing test resets them before
// and after. The progress indicator is one shared window that a scoped ShownGauge shows and puts
// back.
TEST(DensityListDialog, ClearingSortBySelectsDontSort)
{
    TfmDensOrCoverOptions d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Out results Options"));
    EXPECT_EQ(d.options().sortKey, ListSortKey::BySize);
    d.RBtnSortByWeight->setChecked(true);
    EXPECT_EQ(d.options().sortKey, ListSortKey::ByWeight);
    // The box starts ticked, so this click clears it. Weight was chosen just before, which shows
    // that clearing replaces a choice other than the initial one.
    d.ChBoxSort->click();
    EXPECT_TRUE(d.RBtnSortByNothing->isChecked());
    EXPECT_FALSE(d.RBtnSortBySize->isEnabled());
    EXPECT_FALSE(d.RBtnSortByWeight->isEnabled());
    EXPECT_EQ(d.options().sortKey, ListSortKey::None);
    d.ChBoxSort->click();
    EXPECT_TRUE(d.RBtnSortBySize->isEnabled());
    EXPECT_TRUE(d.RBtnSortByWeight->isEnabled());
}

TEST(DensityListDialog, TargetSizeFollowsThePointCountAndTheChoicesStay)
{
    TfmDensOrCoverOptions d;
    EXPECT_EQ(d.EditOrdNum->value(), 10);
    EXPECT_EQ(d.EditMaxLinesNum->singleStep(), 50);
    EXPECT_EQ(d.EditMaxLinesNum->minimum(), 50);
    EXPECT_EQ(d.EditMaxLinesNum->maximum(), 600);
    // With 2 points the range shrinks to 2..2, which pulls the initial 10 down to 2. The same
    // dialog is asked again below with 40 points, where the range is 3..40.
    d.prepare(2);
    EXPECT_EQ(d.EditOrdNum->minimum(), 2);
    EXPECT_EQ(d.EditOrdNum->maximum(), 2);
    EXPECT_EQ(d.EditOrdNum->value(), 2);
    DialogScript script([](QDialog &dialog) {
        auto &o = static_cast<TfmDensOrCoverOptions &>(dialog);
        o.RadioButton2->setChecked(true);
        o.EditMaxLinesNum->setValue(100);
        o.accept();
    });
    const std::optional<DensityListOptions> chosen = d.ask(40);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->targetSize, 3); // lowered to 2 before, the smallest target now
    EXPECT_EQ(chosen->condition, SizeCondition::AtLeast);
    EXPECT_EQ(chosen->lineLimit, 100);
    EXPECT_EQ(d.EditOrdNum->minimum(), 3);
    EXPECT_EQ(d.EditOrdNum->maximum(), 40);
    // Cancel yields no options, yet the dialog object keeps its controls as the last OK left them,
    // so the AtLeast button is still checked.
    script.setWork([](QDialog &dialog) { dialog.reject(); });
    EXPECT_FALSE(d.ask(40).has_value());
    EXPECT_TRUE(d.RadioButton2->isChecked());
}

TEST(FreemanDialog, PercentagesGiveWayAndTheLevelShowsItsAccuracy)
{
    TFormOptFreeman d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Options for Scaling"));
    // The two percentages share 100. The centre takes 60, so the 60 then asked for the periphery
    // is cut to 100 - 60 = 40: the value set last gives way and the earlier one stays.
    d.bands.SEditCenter->setValue(60);
    d.bands.SEditPeriph->setValue(60);
    EXPECT_EQ(d.bands.SEditCenter->value(), 60);
    EXPECT_EQ(d.bands.SEditPeriph->value(), 40);
    // The level is the number of decimal places in the accuracy shown: 3 gives 0.001, and the
    // start level 1 gives 0.1 in the next test.
    d.UpDown->setValue(3);
    EXPECT_EQ(d.EPrecision->text(), QStringLiteral("0.001"));
    EXPECT_TRUE(d.EPrecision->isReadOnly());
    // These are model colours, 0x00BBGGRR, so the centre is green and 0x0000FF for the periphery
    // is red, not blue.
    EXPECT_EQ(ColourBoxColour(d.bands.ColorBoxCenter), 0x00FF00u);
    EXPECT_EQ(ColourBoxColour(d.bands.ColorBoxPeriph), 0x0000FFu);
    EXPECT_EQ(ColourBoxColour(d.bands.ColorBoxMiddle), 0xC0C0C0u);
    SetColourBoxColour(d.bands.ColorBoxCenter, BasicColors16[12]);
    d.bands.BtnSetDefColors->click();
    EXPECT_EQ(ColourBoxColour(d.bands.ColorBoxCenter), 0x00FF00u);
    EXPECT_EQ(d.bands.ColorBoxCenter->count(), 16);
}

TEST(FreemanDialog, OkStoresTheLimitAndLevelCancelKeepsThem)
{
    // The dialog takes its starting values from the global options, so an earlier test's changes
    // would break the 500 and 0.1 expected below.
    Settings().ResetToStartValues();
    TFormOptFreeman d;
    DialogScript script([](QDialog &dialog) {
        auto &o = static_cast<TFormOptFreeman &>(dialog);
        EXPECT_EQ(o.EdLblMaxNumOfIter->value(), 500);
        EXPECT_EQ(o.EPrecision->text(), QStringLiteral("0.1"));
        o.EdLblMaxNumOfIter->setValue(1000);
        o.UpDown->setValue(4);
        // The controls are changed before the rejection, so the checks after it prove that edits
        // alone do not reach the global options.
        o.reject();
    });
    EXPECT_FALSE(d.ask().has_value());
    EXPECT_EQ(GlobalOptions().hierarchyIterationLimit, 500);
    EXPECT_EQ(GlobalOptions().hierarchyAccuracyIndex, 1);
    script.setWork([](QDialog &dialog) {
        auto &o = static_cast<TFormOptFreeman &>(dialog);
        o.EdLblMaxNumOfIter->setValue(1000);
        o.UpDown->setValue(4);
        o.bands.SEditCenter->setValue(20);
        o.accept();
    });
    const std::optional<HierarchyOptions> chosen = d.ask();
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->iterationLimit, 1000);
    EXPECT_EQ(chosen->accuracyLevel, 4);
    EXPECT_EQ(chosen->colours.topPercent, 20);
    EXPECT_EQ(GlobalOptions().hierarchyIterationLimit, 1000);
    EXPECT_EQ(GlobalOptions().hierarchyAccuracyIndex, 4);
    // The accepted run left 1000 and 4 in the global options, which outlive this test.
    Settings().ResetToStartValues();
}

TEST(SmallWorldDialog, ChoosingAMeasureRenamesTheGroups)
{
    TfmSmallWorldOptions d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Small - World Options"));
    ASSERT_EQ(d.CBoxAlts->count(), 3);
    EXPECT_EQ(d.CBoxAlts->itemText(1), QStringLiteral("Коэф. кластеризации"));
    EXPECT_EQ(d.bands.centerCaption->text(), QStringLiteral("Center Points (Minimal average distance)"));
    EXPECT_EQ(d.bands.colourCaptions[0]->text(), QStringLiteral("Color"));
    const SmallWorldOptions start = d.options();
    EXPECT_EQ(start.measure, SmallWorldMeasure::MeanDistance);
    EXPECT_TRUE(start.assignWeights);
    EXPECT_FALSE(start.hideResult);
    EXPECT_EQ(start.decimals, 2);
    d.CBoxAlts->setCurrentIndex(2);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand to complete the imitation of one.
    emit d.CBoxAlts->activated(2);
    EXPECT_EQ(d.bands.centerCaption->text(), QStringLiteral("Вершины максимальной степени"));
    EXPECT_EQ(d.bands.periphPercentCaption->text(), QStringLiteral("От мин. степени (%)"));
    EXPECT_EQ(d.bands.middleCaption->text(), QStringLiteral("Срединные степени"));
    EXPECT_EQ(d.bands.colourCaptions[2]->text(), QStringLiteral("Цвет"));
    EXPECT_EQ(d.options().measure, SmallWorldMeasure::Degree);
    d.bands.SEditPeriph->setValue(95);
    EXPECT_EQ(d.bands.SEditPeriph->value(), 90);
}

// Builds n points in a row, named "P1" to "Pn". Points are numbered from 1, so the loop starts
// there and index 0 gets no name. The caller owns the network and must keep it alive while a
// wizard built on it is in use.
std::unique_ptr<GrafWithPtr> pointsNamed(int n)
{
    auto g = std::make_unique<GrafWithPtr>();
    InitGraph(*g);
    for (int v = 1; v <= n; ++v) {
        AddPoint(*g, 20 * v, 20, GlobalOptions());
        g->points[size_t(v)].name = QStringLiteral("P") + QString::number(v);
    }
    return g;
}

TEST(SalesmenWizard, PagesAndTheStartPointsChosen)
{
    auto g = pointsNamed(5);
    g->points[3].name = QStringLiteral("Depot");
    TfmSalesmenMultiVizard w(*g);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Salesman problem (multi) Options"));
    EXPECT_EQ(w.EditDecimal->minimum(), 2);
    EXPECT_EQ(w.EditDecimal->maximum(), 5);
    // Rows count from 0 and points from 1, so point 3 sits in row 2. The item data carries the
    // point number, which spares callers the conversion.
    EXPECT_EQ(w.ComboBox[0]->itemText(2), QStringLiteral("Depot [3]"));
    EXPECT_EQ(w.ComboBox[0]->itemData(2).toInt(), 3);
    EXPECT_FALSE(w.BtnBack->isEnabled());
    EXPECT_FALSE(w.BtnOK->isEnabled());
    EXPECT_FALSE(w.ChBoxSort->isEnabled());
    // A child widget counts as visible only when its window is shown, so the isVisible checks on
    // the second page need this.
    w.show();
    // Three salesmen mean three start boxes: indexes 0 to 2 appear on the next page and index 3
    // stays hidden.
    w.EditDecimal->setValue(3);
    w.BtnNext->click();
    EXPECT_EQ(w.pages->currentIndex(), 1);
    EXPECT_TRUE(w.ComboBox[2]->isVisible());
    EXPECT_FALSE(w.ComboBox[3]->isVisible());
    EXPECT_FALSE(w.BtnNext->isEnabled());
    EXPECT_TRUE(w.BtnOK->isEnabled());
    // The first box stays on row 0; rows 0, 2 and 4 give points 1, 3 and 5.
    w.ComboBox[1]->setCurrentIndex(2);
    w.ComboBox[2]->setCurrentIndex(4);
    EXPECT_EQ(w.starts(), (std::vector<int>{1, 3, 5}));
    w.BtnBack->click();
    EXPECT_EQ(w.pages->currentIndex(), 0);
    EXPECT_TRUE(w.BtnNext->isEnabled());
    EXPECT_FALSE(w.BtnOK->isEnabled());
    w.hide();
}

TEST(SalesmenWizard, CancelGivesNothingAndOkTheStarts)
{
    auto g = pointsNamed(20);
    DialogScript script([](QDialog &dialog) { dialog.reject(); });
    EXPECT_FALSE(AskSalesmenStarts(*g, nullptr).has_value());
    script.setWork([](QDialog &dialog) {
        auto &w = static_cast<TfmSalesmenMultiVizard &>(dialog);
        // The salesmen limit is 10 for 20 points, whereas the 5-point network above allowed 5. The
        // count is left untouched here, and two starts come back: row 0 is point 1 and row 19 is
        // point 20.
        EXPECT_EQ(w.EditDecimal->maximum(), 10);
        w.BtnNext->click();
        w.ComboBox[1]->setCurrentIndex(19);
        w.BtnOK->click();
    });
    EXPECT_EQ(AskSalesmenStarts(*g, nullptr), (std::vector<int>{1, 20}));
}

TEST(ProgressIndicatorWindow, OneGaugeThatSwitchesItsCaption)
{
    TProgressBar *bar = ProgressIndicator();
    ASSERT_NE(bar, nullptr);
    // A second call returns the same window, so whatever one user leaves in it would be seen by
    // the next.
    EXPECT_EQ(bar, ProgressIndicator());
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Progress indicator"));
    EXPECT_EQ(bar->size(), QSize(311, 45));
    EXPECT_TRUE(bar->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(bar->Gauge1->maximum(), 100);
    {
        // The guard shows the window for the length of this block. When it goes out of scope the
        // window is hidden, the gauge returns to 0 and the caption to its usual text, as checked
        // after the block.
        ShownGauge shown(bar);
        EXPECT_TRUE(bar->isVisible());
        bar->setCaption(QStringLiteral("Сжатие списка"));
        EXPECT_EQ(bar->windowTitle(), QStringLiteral("Сжатие списка"));
        // A position beyond the gauge's maximum of 100 is held at 100.
        bar->setPosition(140);
        EXPECT_EQ(bar->Gauge1->value(), 100);
    }
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->Gauge1->value(), 0);
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("Progress indicator"));
}

} // namespace
} // namespace zelt
