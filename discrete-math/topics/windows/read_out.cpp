/*
 * Places, paints and tracks a text that lasts as long as a left press. HandleMouse fills text and
 * at on the press and empties text on the release; Draw paints only while text is non-empty, in
 * the box that Place computes.
 */
#include "topics/windows/read_out.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kest {

namespace {

constexpr int Margin = 4;

}  // namespace

QRect TReadOut::Place(QPoint at, QSize extent, int clientWidth)
{
    const int w = extent.width();
    const int h = extent.height();
    // The left margin is applied last, so it wins when the text is wider than the client. With w
    // 60 and x 10, -20 becomes 4.
    int left = std::min(at.x() - w / 2, clientWidth - w - Margin);
    left = std::max(left, Margin);
    int bottom = at.y();
    // With h 16 the limit is 28: a mouse at y 20 gives bottom 44 and top 28, below the pointer.
    if (at.y() < h * 3 / 2 + Margin)
        bottom += h * 3 / 2;
    return QRect(left, bottom - h, w, h);
}

void TReadOut::Draw(QPainter &painter, const QFont &font, const QString &display, const QColor &colour,
                    int clientWidth) const
{
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(font);
    const QRect box = Place(at, QSize(metrics.horizontalAdvance(display), metrics.height()), clientWidth);
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, display);
    painter.restore();
}

bool TReadOut::HandleMouse(QEvent *event, const std::function<QString(QPoint)> &textAt, bool &changed)
{
    changed = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return shown();
        at = mouse->position().toPoint();
        text = textAt(at);
        changed = true;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!shown())
            return false;
        // Releasing another button is swallowed, but the text stays until the left one goes up.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return true;
        text.clear();
        changed = true;
        return true;
    }
    case QEvent::MouseMove:
        return shown();
    default:
        return false;
    }
}

}  // namespace kest
