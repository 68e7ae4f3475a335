#pragma once
// One run of a procedure that answers in a result window, as a scope:
//   ResultRun run(g, fileName, sinks, RunKind::Short);
//   if (!run.ok()) return run.answer(0.0);       // refused or no window: the warning is in the answer
//   run.execute([&](ResultWriter &out) { ... }); // running out of memory adds the "cannot write" warning
//   return run.answer(value);                    // the value and the messages, for the window to show
// A stoppable run takes the central guard (ProcedureRunning, stop flag cleared) and sets the
// network's busy flag for its whole life; both are restored on every exit, also on a throw. While a
// stoppable run is under way a second one is refused, as is any run on a busy network.

#include "model/failure.h"
#include "model/network.h"
#include "procedures/result_output.h"
#include "procedures/result_sink.h"

#include <exception>
#include <functional>

namespace zelt {

enum class RunKind { Short, Stoppable };

// What a procedure gives back: its answer (a number, or the procedure's result record) and the
// messages of the run (refusals, warnings), in order, for the window to show once the procedure has
// returned.
template <typename Value = double>
struct [[nodiscard]] ProcedureAnswer {
    Value value{};
    Messages messages;
};

class ResultRun {
public:
    // The start of a run: refusals, then the window from the factory with the network's file
    // name and name and the buttons of the kind; failures keep their warning and leave ok() false.
    ResultRun(GrafWithPtr &g, const QString &fileName, const ResultSinkFactory &sinks, RunKind kind);
    ~ResultRun();
    ResultRun(const ResultRun &) = delete;
    ResultRun &operator=(const ResultRun &) = delete;

    bool ok() const { return ok_; }
    ResultWriter &out() { return writer_; }

    // Runs the body. Running out of memory keeps the "cannot write" warning (the text written so far
    // stays) and gives false. Either way the buttons then switch to Add to Report and Close; a stoppable run
    // also clears the modified mark (ShowFinishedButtons).
    bool execute(const std::function<void(ResultWriter &)> &body);

    // For stoppable bodies: lets the interface handle pending events, then answers whether Stop
    // was pressed (the pump never clears the flag).
    bool pumpAndCheckStop();
    static bool stopRequested();

    // A warning of the run, kept in order with its other messages.
    void warn(const QString &text) { messages_.push_back({MessageKind::Warning, text}); }
    const Messages &messages() const { return messages_; }
    // The procedure's answer with the run's messages (taken out of the run).
    template <typename Value>
    ProcedureAnswer<Value> answer(Value value)
    {
        return {std::move(value), std::move(messages_)};
    }

private:
    GrafWithPtr &g_;
    RunKind kind_;
    bool ok_ = false;
    bool holdsGuard_ = false;
    quint8 previousBusy_ = 0;
    ResultWriter writer_;
    Messages messages_;
};

} // namespace zelt
