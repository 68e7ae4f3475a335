// The critical-path and k-shortest-paths options dialogs worked through the dialog runner.

#include "dialog_test_support.h"

#include "editor/path_options_dialogs.h"
#include "editor/program_settings.h"
#include "model/network_ops.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

// Each test scripts the user's clicks, calls ask() and checks the options it returns, or that
// Cancel returns none. The critical-path form is one shared instance that holds its date and unit
// even after Cancel. The k-paths form is made afresh for each test, and its kept options drop to
// zero on Cancel. Calling setWork between two ask() calls lets the second run start from what the
// first left in the controls.
TEST(CrPathOptionsDialog, StartsWithTodayDaysAndTheChartAndKeepsTheLastChoices)
{
    TfmCrPathOptions &form = CrPathOptionsForm();
    EXPECT_EQ(&form, &CrPathOptionsForm());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Critical Path Options"));
    // The start values have to be checked before the first ask(), since the shared form keeps
    // whatever is chosen later.
    EXPECT_EQ(form.DateStartPicker->date(), QDate::currentDate());
    EXPECT_TRUE(form.DateStartPicker->calendarPopup());
    EXPECT_EQ(form.CBoxUnitKind->currentText(), QStringLiteral("День"));
    EXPECT_EQ(form.CBoxUnitKind->count(), 3);
    EXPECT_TRUE(form.ChBoxShowGanttChart->isChecked());

    GrafWithPtr g;
    InitGraph(g);
    AddPoint(g, 10, 10, GlobalOptions());
    AddPoint(g, 50, 10, GlobalOptions());
    g.points[1].name = QStringLiteral("Начало");
    g.points[2].name = QStringLiteral("Конец");
    // The dialog's labels take both numbers and names from the source and sink, so these must be
    // set before ask().
    g.source = 1;
    g.sink = 2;

    DialogScript script([](QDialog &dialog) {
        auto &f = dynamic_cast<TfmCrPathOptions &>(dialog);
        EXPECT_EQ(f.LblSourceId->text(), QStringLiteral("1"));
        EXPECT_EQ(f.LblSinkId->text(), QStringLiteral("2"));
        EXPECT_EQ(f.LblSourceName->text(), QStringLiteral("Начало"));
        EXPECT_EQ(f.LblSinkName->text(), QStringLiteral("Конец"));
        // Date, unit and chart all move away from their start values, so the checks after ask()
        // cannot pass on untouched defaults.
        f.DateStartPicker->setDate(QDate(2027, 3, 4));
        f.CBoxUnitKind->setCurrentIndex(2);
        f.ChBoxShowGanttChart->setChecked(false);
        f.OKBtn->click();
    });
    const std::optional<CriticalPathOptions> chosen = form.ask(g);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->startDate, QDate(2027, 3, 4));
    EXPECT_EQ(chosen->unitIndex, 2);
    EXPECT_FALSE(chosen->ganttChart);

    // Cancel gives nothing; the choices stay for the next run.
    script.setWork([](QDialog &dialog) { dynamic_cast<TfmCrPathOptions &>(dialog).CancelBtn->click(); });
    EXPECT_FALSE(form.ask(g));
    EXPECT_EQ(form.options().startDate, QDate(2027, 3, 4));
    EXPECT_EQ(form.options().unitIndex, 2);
}

// A new form for each test means no choice carries over, and K starts at 1 each time.
class GetKFormTest : public ::testing::Test {
protected:
    TGetKForm form;
};

TEST_F(GetKFormTest, RangesStepsAndStartValues)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("K shortest paths Options"));
    EXPECT_EQ(form.SEGetKShort->minimum(), 1);
    EXPECT_EQ(form.SEGetKShort->maximum(), 99);
    EXPECT_EQ(form.SEGetKShort->value(), 1);
    // The edit inside the spin box has no accessor and is looked up as a child. Being read-only,
    // it does not let K be typed in.
    auto *kEdit = form.SEGetKShort->findChild<QLineEdit *>();
    ASSERT_NE(kEdit, nullptr);
    EXPECT_TRUE(kEdit->isReadOnly());
    EXPECT_EQ(form.SEGetNumIter->minimum(), 100);
    EXPECT_EQ(form.SEGetNumIter->maximum(), 10000);
    EXPECT_EQ(form.SEGetNumIter->singleStep(), 50);
    EXPECT_EQ(form.SEGetNumIter->value(), 100);
    EXPECT_TRUE(form.CBShowPath->isChecked());
    EXPECT_EQ(form.SEShowPathN->value(), 1);
}

TEST_F(GetKFormTest, LoweringKLowersTheNumberAndUntickingGivesZero)
{
    DialogScript script([](QDialog &dialog) {
        auto &f = dynamic_cast<TGetKForm &>(dialog);
        // The path number may not exceed K, and this already holds when the dialog opens.
        EXPECT_EQ(f.SEShowPathN->maximum(), f.SEGetKShort->value());
        // K must rise to 10 before the number can be 8. Lowering K to 5 then pulls the maximum
        // down to 5, and the value 8 with it.
        f.SEGetKShort->setValue(10);
        f.SEShowPathN->setValue(8);
        f.SEGetKShort->setValue(5);
        EXPECT_EQ(f.SEShowPathN->value(), 5);
        EXPECT_EQ(f.SEShowPathN->maximum(), 5);
        // Two steps of 50 from the start value 100 give the pass limit 200.
        f.SEGetNumIter->stepBy(2);
        f.OKBtn->click();
    });
    std::optional<KPathsOptions> chosen = form.ask();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->k, 5);
    EXPECT_EQ(chosen->passLimit, 200);
    EXPECT_EQ(chosen->pathNumber, 5);

    script.setWork([](QDialog &dialog) {
        auto &f = dynamic_cast<TGetKForm &>(dialog);
        // The box is still ticked from the first run of this form, so one click clears it. K also
        // stays at 5, and only the path number turns into 0.
        f.CBShowPath->click();
        EXPECT_FALSE(f.SEShowPathN->isEnabled());
        f.OKBtn->click();
    });
    chosen = form.ask();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->pathNumber, 0);
    EXPECT_EQ(chosen->k, 5);
}

TEST_F(GetKFormTest, CancelArmsNothing)
{
    // An accepted run comes first so that the kept K is 1; the zeros checked later can then only
    // come from Cancel.
    DialogScript script([](QDialog &dialog) { dynamic_cast<TGetKForm &>(dialog).OKBtn->click(); });
    ASSERT_TRUE(form.ask());
    EXPECT_EQ(form.kept().k, 1);
    script.setWork([](QDialog &dialog) {
        auto &f = dynamic_cast<TGetKForm &>(dialog);
        // The 7 must not reach the kept options, although it was set before Cancel.
        f.SEGetKShort->setValue(7);
        f.CancelBtn->click();
    });
    EXPECT_FALSE(form.ask());
    EXPECT_EQ(form.kept().k, 0);
    EXPECT_EQ(form.kept().passLimit, 0);
    EXPECT_EQ(form.kept().pathNumber, 0);
}

} // namespace
} // namespace zelt::test
