#pragma once
// The pump points of a stoppable search that pumps at fixed places of its steps (every colour-search
// call, every tenth candidate step...): each place pumps unless the last pump was less than
// kPumpThrottleMs ago, so a fast search does not spend its time in the event loop. The stop predicate
// is asked at every check.

#include "procedures/search_control.h"

#include <QElapsedTimer>

namespace zelt {

inline constexpr qint64 kPumpThrottleMs = 20;

class PumpThrottle {
public:
    explicit PumpThrottle(const SearchControl &control) : control_(control) {}

    // A pump place: the first one always pumps, later ones once the interval has passed.
    void pump()
    {
        if (!control_.pump)
            return;
        if (timer_.isValid() && timer_.elapsed() < kPumpThrottleMs)
            return;
        control_.pump();
        timer_.start();
    }
    // Counts a step of a shared counter and pumps at every `every`-th.
    void tick(int every)
    {
        if (++steps_ % every == 0)
            pump();
    }
    bool stopped() const { return control_.stopRequested && control_.stopRequested(); }

private:
    const SearchControl &control_;
    QElapsedTimer timer_;
    quint64 steps_ = 0;
};

} // namespace zelt
