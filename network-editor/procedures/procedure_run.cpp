#include "procedures/procedure_run.h"

#include "model/procedure_guard.h"

#include <new>

namespace zelt {

namespace {

// The result window; none when there is no factory or no memory left to make one.
ResultSink *makeSink(const ResultSinkFactory &sinks)
{
    if (!sinks)
        return nullptr;
    try {
        return sinks();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

} // namespace

ResultRun::ResultRun(GrafWithPtr &g, const QString &fileName, const ResultSinkFactory &sinks, RunKind kind)
    : g_(g), kind_(kind)
{
    if (g.busy) {
        warn(kProcedureBusyText);
        return;
    }
    if (kind == RunKind::Stoppable) {
        if (!ProcedureGuard::instance().begin()) {
            warn(kProcedureBusyText);
            return;
        }
        holdsGuard_ = true;
    }

    ResultSink *sink = makeSink(sinks);
    if (!sink) {
        if (holdsGuard_) {
            ProcedureGuard::instance().end();
            holdsGuard_ = false;
        }
        warn(kCannotCreateWindowText);
        return;
    }

    sink->setNetwork(fileName, g.header.name);
    sink->setButtons(kind == RunKind::Stoppable ? ResultButtons::StoppableRunning : ResultButtons::ShortRunning);
    writer_ = ResultWriter(SinkRef(sink), g.header.name);
    if (kind == RunKind::Stoppable) {
        previousBusy_ = g.busy;
        g.busy = 1;
    }
    ok_ = true;
}

ResultRun::~ResultRun()
{
    if (holdsGuard_) {
        g_.busy = previousBusy_;
        ProcedureGuard::instance().end();
    }
}

bool ResultRun::execute(const std::function<void(ResultWriter &)> &body)
{
    if (!ok_)
        return false;
    // Only running out of memory (while a text grows) ends a procedure with the warning; any other
    // exception is a fault and goes on to the caller.
    bool completed = true;
    try {
        body(writer_);
    } catch (const std::bad_alloc &) {
        completed = false;
    }
    if (!completed) {
        // Release the flags at once: the window shows the warning later, and its modal loop may
        // deliver a close of this window.
        if (holdsGuard_) {
            g_.busy = previousBusy_;
            ProcedureGuard::instance().end();
            holdsGuard_ = false;
        }
        warn(kCannotWriteLineText);
    }
    if (kind_ == RunKind::Stoppable)
        writer_.ShowFinishedButtons();
    else
        writer_.setButtons(ResultButtons::Finished);
    return completed;
}

bool ResultRun::pumpAndCheckStop()
{
    ProcessOneMessage();
    return stopRequested();
}

bool ResultRun::stopRequested() { return ProcedureGuard::instance().stopRequested(); }

} // namespace zelt
