#pragma once
// The read-out of the coordinates tool (125) of the drawing topics: a text about the point under the
// mouse, shown while the left button is held and drawn over the picture by the window's foreground
// layer; the release removes it.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QEvent;
class QPainter;

namespace kest {

struct TReadOut {
    QString text;   // empty: nothing shown
    QPoint at;      // the mouse point it belongs to

    bool shown() const { return !text.isEmpty(); }
    // Where a text of this extent goes: its bottom at the mouse, centred on the mouse x but kept
    // 4 pixels inside the client's sides, and lowered by one and a half text heights when the mouse is
    // less than that plus 4 pixels below the top.
    static QRect Place(QPoint at, QSize extent, int clientWidth);
    // The text as the font shows it (display), in that font and colour, transparent, while there is one.
    void Draw(QPainter &painter, const QFont &font, const QString &display, const QColor &colour,
              int clientWidth) const;
    // The client's mouse events while the tool is on: a left press shows textAt(point), the release
    // removes it, other mouse events in between are swallowed. True when the event was used; changed
    // is set when the text appeared or went (the picture then needs its foreground again).
    bool HandleMouse(QEvent *event, const std::function<QString(QPoint)> &textAt, bool &changed);
};

}  // namespace kest
