#pragma once
// "Progress indicator": a small stay-on-top tool window with one blue gauge of 0..100, shown while the
// clique searches and the colouring run. One instance for the whole run, made on first use.

#include "procedures/progress_gauge.h"

#include <QWidget>

class QProgressBar;

namespace zelt {

inline const QString kProgressIndicatorCaption = QStringLiteral("Progress indicator");

class TProgressBar : public QWidget, public ProgressGauge {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget *parent = nullptr);

    void showGauge() override;
    void hideGauge() override;
    void setPosition(int percent) override;
    void setCaption(const QString &caption) override;

    QProgressBar *Gauge1 = nullptr;
};

// The run's one indicator, made on first use.
TProgressBar *ProgressIndicator();

} // namespace zelt
