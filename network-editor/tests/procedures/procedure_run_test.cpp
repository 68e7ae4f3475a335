// The procedure protocol through a stub stoppable procedure: Stop delivered by the pump, a second
// start refused, a throw, a window that cannot be made or goes away, and the flags on every exit.
// The runs show nothing: their warnings come back with them.

#include "procedures_test_support.h"
#include "stub_search.h"

#include "model/procedure_guard.h"
#include "procedures/procedure_run.h"

#include <QCoreApplication>

#include <new>
#include <stdexcept>

namespace zelt::test {
namespace {

// These tests run a stub search and a bare ResultRun on small networks and compare four things:
// the value returned, the messages handed back, what the buffer sink received, and the running,
// stop and busy flags. The step callback acts from inside the run, before the step counts as done,
// and from there it posts a stop, starts a second run, throws or destroys the sink. The running
// and stop flags belong to a process-wide guard while busy belongs to one network, so nearly every
// test ends by checking that all of them are released.
class ProtocolTest : public ::testing::Test {
protected:
    ProtocolTest() : app_(argc_, argv_) {}
    // The guard outlives the fixture, so a stop left by a failed test would otherwise carry over
    // into the next one.
    ~ProtocolTest() override { ProcedureGuard::instance().clearStop(); }

    static void expectIdle(const GrafWithPtr &g)
    {
        EXPECT_FALSE(ProcedureRunning());
        EXPECT_FALSE(StopRequested());
        EXPECT_EQ(g.busy, 0);
    }

    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so these three
    // members must stay declared before app_: members are built in this order and destroyed in
    // reverse.
    int argc_ = 1;
    char name_[24] = "zelt_procedures_tests";
    char *argv_[2] = {name_, nullptr};
    QCoreApplication app_;
    Messages shown; // the messages the runs answered, in order
    SinkPool pool;
};

TEST_F(ProtocolTest, AStopClickDeliveredThroughThePumpEndsTheRun)
{
    auto g = MakeNetwork(true, 3);
    ProcedureGuard::instance().requestStop(); // left over from before: the run clears it at its start
    bool flagsDuringRun = false;
    const int done = StubSearch(
        *g, pool.factory(), 10,
        [&](int k) {
            // Rewritten at each step, so the value checked below comes from the last step reached,
            // step 3, read before that step posts its stop.
            flagsDuringRun = ProcedureRunning() && g->busy == 1 && !StopRequested();
            // Queued, so the request runs only when the search lets Qt process events; a direct
            // call would set the flag without exercising the pump.
            if (k == 3)
                QMetaObject::invokeMethod(
                    &app_, [] { ProcedureGuard::instance().requestStop(); }, Qt::QueuedConnection);
        },
        &shown);
    EXPECT_TRUE(flagsDuringRun);
    // The stop posted in step 3 takes effect before that step counts, which leaves 2 of the 10
    // steps.
    EXPECT_EQ(done, 2);
    BufferSink &sink = pool.last();
    EXPECT_EQ(sink.netFileName, QStringLiteral("/nets/stub.net"));
    EXPECT_EQ(sink.netName, QStringLiteral("net"));
    EXPECT_EQ(sink.lines.last(), QStringLiteral("    Процедура прервана!"));
    EXPECT_EQ(sink.buttons, std::vector<ResultButtons>({ResultButtons::StoppableRunning, ResultButtons::Finished}));
    EXPECT_FALSE(sink.modified);
    EXPECT_TRUE(shown.empty());
    expectIdle(*g);
}

TEST_F(ProtocolTest, ASecondStartIsRefusedWhileARunSearches)
{
    auto first = MakeNetwork(true, 3);
    // A network of its own, so this refusal cannot come from the first network's busy count.
    auto second = MakeNetwork(false, 3);
    int secondResult = 0;
    bool shortOnBusyRefused = false;
    bool runningForTheClose = false;
    const int done = StubSearch(
        *first, pool.factory(), 4,
        [&](int k) {
            if (k != 2)
                return;
            secondResult = StubSearch(*second, pool.factory(), 4, {}, &shown);
            // Unlike StubSearch, which adds to shown itself, a bare ResultRun holds its own
            // messages, so they are copied over below.
            ResultRun onBusy(*first, QString(), pool.factory(), RunKind::Short);
            shortOnBusyRefused = !onBusy.ok();
            shown.insert(shown.end(), onBusy.messages().begin(), onBusy.messages().end());
            // What the result window's close consults (it refuses while this holds).
            runningForTheClose = ProcedureRunning();
        },
        &shown);
    EXPECT_EQ(done, 4) << "the first run goes on";
    EXPECT_EQ(secondResult, -1);
    EXPECT_TRUE(shortOnBusyRefused);
    EXPECT_TRUE(runningForTheClose);
    EXPECT_EQ(pool.sinks.size(), 1u) << "no window for a refused run";
    ASSERT_EQ(shown.size(), 2u);
    for (const Message &box : shown) {
        EXPECT_EQ(box.kind, MessageKind::Warning);
        EXPECT_EQ(box.text, QStringLiteral("Выполняется процедура!\r\nСначала остановите процедуру!"));
    }
    expectIdle(*first);
    // A refused start must not leave its own network marked busy.
    EXPECT_EQ(second->busy, 0);
}

TEST_F(ProtocolTest, AThrowWarnsClearsTheFlagsAndKeepsTheText)
{
    auto g = MakeNetwork(true, 3);
    const int done = StubSearch(
        *g, pool.factory(), 5,
        [](int k) {
            if (k == 3)
                throw std::bad_alloc();
        },
        &shown);
    // The throw comes in step 3 before its line is written, so two steps count and the last line
    // kept is that of step 2.
    EXPECT_EQ(done, 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(shown[0].text, QStringLiteral("Не могу записать строку в окно результатов.\r\nПроцедура прервана! "));
    BufferSink &sink = pool.last();
    EXPECT_EQ(sink.lines.last(), QStringLiteral("    шаг 2"));
    EXPECT_EQ(sink.buttons.back(), ResultButtons::Finished);
    expectIdle(*g);
}

TEST_F(ProtocolTest, AFaultInAProcedureIsNotHiddenAndStillReleasesTheFlags)
{
    auto g = MakeNetwork(true, 3);
    // Only the failed allocation of the test above becomes a warning; a logic_error reaches the
    // caller with no message, and the flags must be released while the stack unwinds.
    EXPECT_THROW(StubSearch(
                     *g, pool.factory(), 5,
                     [](int k) {
                         if (k == 2)
                             throw std::logic_error("a fault");
                     },
                     &shown),
                 std::logic_error);
    EXPECT_TRUE(shown.empty());
    expectIdle(*g);
}

TEST_F(ProtocolTest, AWindowThatCannotBeMadeEndsTheRunWithItsWarning)
{
    auto g = MakeNetwork(true, 3);
    // A factory can fail in two ways, by returning null or by throwing bad_alloc, and both must
    // give -1 and the same warning.
    pool.failCreate = true;
    EXPECT_EQ(StubSearch(*g, pool.factory(), 3, {}, &shown), -1);
    const ResultSinkFactory throwing = []() -> ResultSink * { throw std::bad_alloc(); };
    EXPECT_EQ(StubSearch(*g, throwing, 3, {}, &shown), -1);
    ASSERT_EQ(shown.size(), 2u);
    for (const Message &box : shown)
        EXPECT_EQ(box.text, QStringLiteral("Не могу создать окно.\r\nПроцедура прервана! "));
    expectIdle(*g);
    pool.failCreate = false;
    EXPECT_EQ(StubSearch(*g, pool.factory(), 3), 3) << "a later run starts";
}

TEST_F(ProtocolTest, AWindowDestroyedDuringTheRunIsNoLongerWritten)
{
    auto g = MakeNetwork(true, 3);
    const int done = StubSearch(
        *g, pool.factory(), 4,
        [&](int k) {
            // Clearing the pool deletes the sink in the middle of step 2; the run still counts all
            // 4 steps, and pool.last() may not be called afterwards because the pool is empty.
            if (k == 2)
                pool.sinks.clear();
        },
        &shown);
    EXPECT_EQ(done, 4);
    EXPECT_TRUE(shown.empty());
    expectIdle(*g);
}

TEST_F(ProtocolTest, AShortRunLeavesTheSharedFlagsAlone)
{
    auto g = MakeNetwork(false, 2);
    {
        // The inner block destroys the run before the sink's buttons and modified mark are
        // checked.
        ResultRun run(*g, QStringLiteral("a.net"), pool.factory(), RunKind::Short);
        ASSERT_TRUE(run.ok());
        EXPECT_FALSE(ProcedureRunning());
        EXPECT_EQ(g->busy, 0);
        EXPECT_TRUE(run.execute([](ResultWriter &out) { out.AddLine(QStringLiteral("x")); }));
    }
    EXPECT_EQ(pool.last().buttons, std::vector<ResultButtons>({ResultButtons::ShortRunning, ResultButtons::Finished}));
    EXPECT_TRUE(pool.last().modified) << "a short procedure's footer clears the mark, not the run";
}

} // namespace
} // namespace zelt::test
