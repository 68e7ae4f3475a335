#pragma once
// How the exact solvers give up at Stop: they count their steps and ask `interrupted` every
// kStepsPerCheck steps once kSolverCheckMs have passed since they started or last asked.

#include <QElapsedTimer>
#include <QtGlobal>

#include <cstdint>
#include <functional>

namespace zelt {

inline constexpr qint64 kSolverCheckMs = 20;

// Stays true once `interrupted` said so.
class Interruption {
public:
    explicit Interruption(const std::function<bool()> &interrupted) : interrupted_(interrupted) { timer_.start(); }

    bool step()
    {
        if (given_)
            return true;
        if (++steps_ % kStepsPerCheck != 0 || timer_.elapsed() < kSolverCheckMs)
            return false;
        timer_.restart();
        given_ = interrupted_ && interrupted_();
        return given_;
    }

private:
    static constexpr std::uint64_t kStepsPerCheck = 1024;
    const std::function<bool()> &interrupted_;
    QElapsedTimer timer_;
    std::uint64_t steps_ = 0;
    bool given_ = false;
};

} // namespace zelt
