/*
 * Shows a small always-on-top window with a percentage gauge, shared by long searches through
 * ProgressIndicator. Callers show it, set position and caption as they go, then hide it, which
 * keeps the widget for the next run.
 */
#include "editor/progress_indicator.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace zelt {

TProgressBar::TProgressBar(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ProgressBar"));
    setWindowTitle(kProgressIndicatorCaption);
    setFixedSize(311, 45);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    QPalette blue = Gauge1->palette();
    blue.setColor(QPalette::Highlight, Qt::blue);
    Gauge1->setPalette(blue);
    layout->addWidget(Gauge1);
}

void TProgressBar::showGauge()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

void TProgressBar::hideGauge() { hide(); }

// QProgressBar ignores values outside its range, so 120 is clamped to 100 rather than lost.
void TProgressBar::setPosition(int percent) { Gauge1->setValue(qBound(0, percent, 100)); }

void TProgressBar::setCaption(const QString &caption)
{
    setWindowTitle(caption.isEmpty() ? kProgressIndicatorCaption : caption);
}

TProgressBar *ProgressIndicator()
{
    // The guarded pointer turns null if the window is destroyed, and the next call then creates a
    // new one.
    static QPointer<TProgressBar> indicator;
    if (!indicator)
        indicator = new TProgressBar;
    return indicator;
}

} // namespace zelt
