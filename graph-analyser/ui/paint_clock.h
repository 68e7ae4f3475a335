#pragma once
// The millisecond clock of the picture-copy throttle; tests inject a clock they step by hand.

#include <QElapsedTimer>

namespace tavmap {

class PaintClock {
public:
    virtual ~PaintClock() = default;
    // Milliseconds since some fixed start.
    virtual qint64 NowMs() const = 0;
};

class ElapsedPaintClock final : public PaintClock {
public:
    ElapsedPaintClock() { timer_.start(); }
    qint64 NowMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};

} // namespace tavmap
