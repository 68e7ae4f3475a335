#pragma once
// The flash of a solved untangling: the background palette entry goes through FlashColours' six
// steps, one per timer tick, and is back at its own colour at the end, also when the flash is cut
// short (a new flash, the window closing).

#include <array>
#include <functional>

#include <QTimer>

#include "framework/palette.h"

namespace kest {

class BackgroundFlash {
public:
    // set: stores the background palette entry and repaints the window.
    explicit BackgroundFlash(std::function<void(ColorRef)> set, int stepMilliseconds = 150);
    ~BackgroundFlash();
    BackgroundFlash(const BackgroundFlash &) = delete;
    BackgroundFlash &operator=(const BackgroundFlash &) = delete;

    // Shows the first step at once and the others on the timer; a running flash ends first.
    void Start(ColorRef background);
    // Puts the background back at once.
    void Finish();
    bool Running() const { return next_ < static_cast<int>(steps_.size()); }

private:
    void step();

    std::function<void(ColorRef)> set_;
    QTimer timer_;
    std::array<ColorRef, 6> steps_{};
    int next_ = 6;
    ColorRef background_ = 0;
};

}  // namespace kest
