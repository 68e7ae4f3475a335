#pragma once
// How a long search stays responsive and bounded: the caller passes a pump (lets the interface handle
// pending events) and a stop predicate (was Stop pressed?); the search pumps at its first step, then
// every `every` steps or after kPumpIntervalMs, whichever comes first, and asks the predicate at
// every step. A listing search also ends, exactly as at Stop, once its finds have written `lineLimit`
// lines.

#include "procedures/procedure_run.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

namespace zelt {

// The most result lines one listing run writes before it ends as if stopped.
inline constexpr quint64 kResultLineLimit = 1'000'000;
inline constexpr qint64 kPumpIntervalMs = 50;

struct SearchControl {
    std::function<void()> pump;          // empty: nothing to pump
    std::function<bool()> stopRequested; // empty: never stopped from outside
    quint64 lineLimit = kResultLineLimit;
};

// The control of a search inside a stoppable result run: the run's pump and the central stop flag.
inline SearchControl RunSearchControl(ResultRun &run, quint64 lineLimit = kResultLineLimit)
{
    return SearchControl{.pump = [&run] { run.pumpAndCheckStop(); },
                         .stopRequested = [] { return ResultRun::stopRequested(); },
                         .lineLimit = lineLimit};
}

// The step counting of one run over a SearchControl.
class SearchPacer {
public:
    SearchPacer(const SearchControl &control, int every) : control_(control), every_(every) { timer_.start(); }

    // One step of the search: pumps when due; true once the run is to end (Stop or the line limit).
    bool step()
    {
        if (steps_ == 0 || steps_ >= every_ || timer_.elapsed() >= kPumpIntervalMs) {
            if (control_.pump)
                control_.pump();
            steps_ = 0;
            timer_.restart();
        }
        ++steps_;
        return stopped();
    }

    // True once Stop was pressed or the finds reached the line limit; it stays true.
    bool stopped()
    {
        if (!stopped_ && control_.stopRequested && control_.stopRequested())
            stopped_ = true;
        return stopped_;
    }

    // Counts the lines a find wrote; reaching the limit ends the run.
    void addLines(quint64 lines)
    {
        lines_ += lines;
        if (lines_ >= control_.lineLimit)
            stopped_ = true;
    }

private:
    const SearchControl &control_;
    int every_;
    int steps_ = 0;
    bool stopped_ = false;
    quint64 lines_ = 0;
    QElapsedTimer timer_;
};

} // namespace zelt
