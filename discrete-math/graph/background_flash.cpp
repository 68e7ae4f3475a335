/*
 * Steps a palette colour through a fixed list on a timer; next_ is the position in steps_, and
 * next_ at the end of steps_ means idle. Start ends a running flash, then shows the first step
 * itself without waiting for a tick.
 */
#include "graph/background_flash.h"

#include <utility>

#include "graph/graph_mouse.h"

namespace kest {

BackgroundFlash::BackgroundFlash(std::function<void(ColorRef)> set, int stepMilliseconds) : set_(std::move(set))
{
    timer_.setInterval(stepMilliseconds);
    QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
}

BackgroundFlash::~BackgroundFlash()
{
    Finish();
}

void BackgroundFlash::Start(ColorRef background)
{
    Finish();
    background_ = background;
    steps_ = FlashColours(background);
    next_ = 0;
    step();
    if (Running())
        timer_.start();
}

void BackgroundFlash::Finish()
{
    timer_.stop();
    // An idle flash returns before set_, so destroying it stores nothing.
    if (!Running())
        return;
    next_ = static_cast<int>(steps_.size());
    if (set_)
        set_(background_);
}

void BackgroundFlash::step()
{
    if (!Running()) {
        timer_.stop();
        return;
    }
    const ColorRef colour = steps_[static_cast<size_t>(next_++)];
    if (set_)
        set_(colour);
    if (!Running())
        timer_.stop();
}

}  // namespace kest
