#pragma once
// The progress indicator a long procedure drives: one gauge of 0..100 in a small window with a
// caption. The window layer implements it; procedures take it as a nullable pointer.

#include <QString>

namespace zelt {

class ProgressGauge {
public:
    virtual ~ProgressGauge() = default;
    virtual void showGauge() = 0;
    virtual void hideGauge() = 0;
    // 0..100.
    virtual void setPosition(int percent) = 0;
    // A caption for one step of the run; an empty text restores the window's own caption.
    virtual void setCaption(const QString &caption) = 0;
};

// Shows the gauge at 0 for its lifetime; on every exit the gauge goes back to 0 and is hidden.
class ShownGauge {
public:
    explicit ShownGauge(ProgressGauge *gauge) : gauge_(gauge)
    {
        if (gauge_) {
            gauge_->setPosition(0);
            gauge_->showGauge();
        }
    }
    ~ShownGauge()
    {
        if (gauge_) {
            gauge_->setCaption(QString());
            gauge_->setPosition(0);
            gauge_->hideGauge();
        }
    }
    ShownGauge(const ShownGauge &) = delete;
    ShownGauge &operator=(const ShownGauge &) = delete;

    void setPosition(int percent)
    {
        if (gauge_)
            gauge_->setPosition(percent);
    }
    void setCaption(const QString &caption)
    {
        if (gauge_)
            gauge_->setCaption(caption);
    }

private:
    ProgressGauge *gauge_;
};

} // namespace zelt
