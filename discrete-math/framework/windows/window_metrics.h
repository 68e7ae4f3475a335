#pragma once
// Screen measures the document windows place themselves by: the primary screen's available area, the
// default window height (two thirds of its height) and the height of a caption plus a menu bar.

#include "framework/document_codec.h"

#include <QRect>

class QMainWindow;

namespace kest {

QRect ScreenArea();
int DefaultWindowHeight();
int CaptionAndMenuHeight(const QMainWindow &window);
// True when the placement lies wholly on the screen and is at least 120 x 72.
bool PlacementOnScreen(const TPlacement &p);
// Moves and sizes the window to the placement: the window's own rectangle (menu bar and client area)
// relative to the screen's available area; the frame the window system adds is not counted.
void ApplyPlacement(QMainWindow &window, const TPlacement &p);
// The window's last normal placement in the same terms (zoomed when maximised now).
TPlacement PlacementOf(const QMainWindow &window);

} // namespace kest
