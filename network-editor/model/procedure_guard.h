#pragma once
// The one guard over running procedures: while a stoppable procedure runs, no second one starts,
// edits and closing are refused (the window shows kProcedureBusyText), and the Stop buttons raise the
// stop flag that the run polls.

#include <QString>

namespace zelt {

inline const QString kProcedureBusyText =
    QStringLiteral("Выполняется процедура!\r\nСначала остановите процедуру!");

class ProcedureGuard {
public:
    static ProcedureGuard &instance();

    // Starts a stoppable run: refused (false) while another runs. Clears the stop flag.
    bool begin();
    // Ends the run begun last; clears the stop flag.
    void end();

    bool running() const { return running_; }
    bool stopRequested() const { return stopRequested_; }
    void requestStop() { stopRequested_ = true; }
    void clearStop() { stopRequested_ = false; }

private:
    bool running_ = false;
    bool stopRequested_ = false;
};

// A run scope: begins on construction (check ok()) and ends on destruction when it began.
class ProcedureRun {
public:
    ProcedureRun() : ok_(ProcedureGuard::instance().begin()) {}
    ~ProcedureRun()
    {
        if (ok_)
            ProcedureGuard::instance().end();
    }
    ProcedureRun(const ProcedureRun &) = delete;
    ProcedureRun &operator=(const ProcedureRun &) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

inline bool ProcedureRunning() { return ProcedureGuard::instance().running(); }
inline bool StopRequested() { return ProcedureGuard::instance().stopRequested(); }

// Lets the interface handle pending events between steps of a long procedure. It never clears the
// stop flag, so a Stop pressed in a nested loop (a message box, say) is not lost.
void ProcessOneMessage();

} // namespace zelt
