/*
 * Pins the values that settings start with, how a new network takes its look from them, and how a
 * running procedure is guarded. The settings tests change the shared test options in place, then
 * reset them or start a network from them. The guard tests work on one shared guard through
 * short-lived run objects: a run claims the guard when constructed and gives it up when destroyed,
 * and the guard holds a stop flag that events may set meanwhile.
 */
#include "model/network_ops.h"
#include "model/new_network.h"
#include "model/procedure_guard.h"
#include "model/settings.h"
#include "model_test_support.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

namespace zelt::test {
namespace {

using ProgramSettingsTest = ModelTest;

TEST_F(ProgramSettingsTest, StartValues)
{
    const ProgramSettings &s = TestSettings();
    const OptionType &o = s.globalOptions;
    EXPECT_EQ(o.selectConfirmation, 1);
    EXPECT_EQ(o.loadMode, LoadMode::Own);
    EXPECT_EQ(o.moveStep, 10);
    EXPECT_EQ(o.newEdgeWidth, 1);
    EXPECT_EQ(o.newPointName, QStringLiteral("No Name"));
    EXPECT_EQ(o.popupChoices, (PopupChoices{1, 0, 0, 0, 1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(o.defaultVisual, kDefaultVisualOptions);
    EXPECT_EQ(o.currentVisual.radius, 10);
    EXPECT_EQ(o.currentVisual.numberSize, 8);
    EXPECT_EQ(o.hierarchyIterationLimit, 500);
    EXPECT_EQ(o.hierarchyAccuracyIndex, 1);
    EXPECT_EQ(s.backgroundColor, 0xFFFFFFu);
    EXPECT_EQ(s.ownColorMarker, 1u);
    EXPECT_EQ(s.resultFont.family, QStringLiteral("Courier New"));
    EXPECT_EQ(s.resultFont.size, 10);
    EXPECT_EQ(s.reportFont, s.resultFont);
    EXPECT_EQ(s.simulationDelayMs, 500);
    EXPECT_EQ(s.simulationStep, 10);
    EXPECT_EQ(s.clipboardGraph.count(), 0);
    EXPECT_EQ(s.clipboardGraph.parent, nullptr);
}

TEST_F(ProgramSettingsTest, ResetEmptiesTheClipboardAndRestoresOptions)
{
    // An option is changed and a clipboard point added first, so a reset that did nothing would
    // fail.
    TestOptions().moveStep = 30;
    AddPoint(TestSettings().clipboardGraph, 1, 1, TestOptions());
    TestSettings().ResetToStartValues();
    EXPECT_EQ(TestOptions().moveStep, 10);
    EXPECT_EQ(TestSettings().clipboardGraph.count(), 0);
}

struct NewNetworkCase {
    const char *name;
    LoadMode mode;
    int radius;
    int numberSize;
};

TEST_F(ProgramSettingsTest, NewNetworkTakesVisualOptionsByLoadMode)
{
    // Default ignores the current look of 15 and 4 and gives 10 and 8, while Own and Current both
    // take the current one. The show flags come from the options in each mode.
    const NewNetworkCase cases[] = {
        {"Default", LoadMode::Default, 10, 8},
        {"Own", LoadMode::Own, 15, 4},
        {"Current", LoadMode::Current, 15, 4},
    };
    for (const NewNetworkCase &c : cases) {
        SCOPED_TRACE(c.name);
        OptionType &o = TestOptions();
        o.loadMode = c.mode;
        o.currentVisual.radius = 15;
        o.currentVisual.numberSize = 4;
        o.defaultShowFlags[kShowPointName] = 1;
        GrafWithPtr g;
        // A point and an undo snapshot are put in first, so the checks show that starting anew
        // also empties a used network.
        AddPoint(g, 1, 1, TestOptions());
        g.undoSnapshot = std::make_unique<GrafWithPtr>();
        InitNewNetwork(g, TestOptions());
        EXPECT_EQ(g.visual.radius, c.radius);
        EXPECT_EQ(g.visual.numberSize, c.numberSize);
        EXPECT_EQ(g.showFlags[kShowPointName], 1);
        EXPECT_EQ(g.showFlags[kShowEdgeWeight], 0);
        EXPECT_EQ(g.count(), 0);
        EXPECT_EQ(g.header.kindName, QStringLiteral("undirNet"));
        EXPECT_EQ(g.header.name, QStringLiteral("NoName"));
        EXPECT_EQ(g.header.modified, 0);
        EXPECT_EQ(g.undoSnapshot, nullptr);
    }
}

TEST(ProcedureGuardTest, ASecondBeginIsRefusedUntilTheFirstEnds)
{
    {
        ProcedureRun first;
        ASSERT_TRUE(first.ok());
        EXPECT_TRUE(ProcedureRunning());
        // A refused run is still an object, so callers must ask ok() before they work. Locals are
        // destroyed in reverse order, so second goes before first, and the guard is checked as
        // free only after both.
        ProcedureRun second;
        EXPECT_FALSE(second.ok());
        EXPECT_TRUE(ProcedureRunning());
    }
    EXPECT_FALSE(ProcedureRunning());
    ProcedureRun again;
    EXPECT_TRUE(again.ok());
    EXPECT_EQ(kProcedureBusyText, QStringLiteral("Выполняется процедура!\r\nСначала остановите процедуру!"));
}

TEST(ProcedureGuardTest, TheStopFlagSurvivesThePump)
{
    // Qt refers to argc and argv for as long as the application object lives, so they must outlive
    // it. The queued call below needs that object as its receiver.
    int argc = 1;
    char name[] = "zelt_model_tests";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ProcedureRun run;
    ASSERT_TRUE(run.ok());
    EXPECT_FALSE(StopRequested());

    // Stop pressed before the pump (say, while a message box was open) is kept.
    ProcedureGuard::instance().requestStop();
    ProcessOneMessage();
    EXPECT_TRUE(StopRequested());

    // Stop pressed by an event the pump dispatches is seen afterwards.
    ProcedureGuard::instance().clearStop();
    // A queued call runs only when events are dispatched, so the flag stays clear until the pump
    // runs; a direct call would set it at once.
    QMetaObject::invokeMethod(&app, [] { ProcedureGuard::instance().requestStop(); }, Qt::QueuedConnection);
    EXPECT_FALSE(StopRequested());
    ProcessOneMessage();
    EXPECT_TRUE(StopRequested());
}

TEST(ProcedureGuardTest, ARunClearsTheStopFlagAtItsStartAndEnd)
{
    // The flag is set while no run is active, as a leftover request would be; it must not stop the
    // next run before it begins.
    ProcedureGuard::instance().requestStop();
    {
        ProcedureRun run;
        ASSERT_TRUE(run.ok());
        EXPECT_FALSE(StopRequested());
        ProcedureGuard::instance().requestStop();
    }
    EXPECT_FALSE(StopRequested());
}

} // namespace
} // namespace zelt::test
