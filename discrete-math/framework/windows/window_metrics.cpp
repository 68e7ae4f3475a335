/*
 * Converts window placements between screen coordinates and offsets from the primary screen's
 * available area. Saving subtracts the area's origin and applying adds it back, so a placement
 * keeps its distance from a taskbar or panel at the top or left.
 */
#include "framework/windows/window_metrics.h"

#include "framework/ks_ini.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace kest {

QRect ScreenArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

int DefaultWindowHeight()
{
    return ScreenArea().height() * 2 / 3;
}

int CaptionAndMenuHeight(const QMainWindow &window)
{
    return window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + window.menuBar()->sizeHint().height();
}

bool PlacementOnScreen(const TPlacement &p)
{
    const QRect area = ScreenArea();
    return PlacementFits(p, area.width(), area.height());
}

void ApplyPlacement(QMainWindow &window, const TPlacement &p)
{
    const QRect area = ScreenArea();
    // A width or height of zero or less becomes 1.
    window.setGeometry(area.x() + p.x, area.y() + p.y, std::max(p.width, 1), std::max(p.height, 1));
}

TPlacement PlacementOf(const QMainWindow &window)
{
    const QRect area = ScreenArea();
    // A maximized or minimized window reports its restored geometry, so its ordinary size is not
    // lost.
    const QRect normal = window.isMaximized() || window.isMinimized() ? window.normalGeometry() : window.geometry();
    return TPlacement{normal.x() - area.x(), normal.y() - area.y(), normal.width(), normal.height(),
                      window.isMaximized()};
}

} // namespace kest
