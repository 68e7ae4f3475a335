/*
 * Shortens the wait before a tooltip by answering that one style question itself and passing the
 * others to the base proxy style. The tooltip colours are set separately, through the tooltip
 * palette, once the style is installed.
 */
#include "ui/hint_style.h"

#include "ui/graph_painter.h"

#include <QApplication>
#include <QToolTip>

namespace tavmap {

int HintStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                         QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return kHintPauseMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ApplyHintSettings(QApplication &app)
{
    app.setStyle(new HintStyle); // the application owns its style
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, ToColor(kHintColor));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(palette);
}

} // namespace tavmap
