#include "algorithms/text_pane.h"

namespace tavmap {

QString PaneTextAfterAddLine(const QString &text, const QString &s)
{
    QString out = text;
    if (!out.isEmpty() && !out.endsWith(u'\n'))
        out += u'\n';
    out += s;
    out += u'\n';
    return out;
}

void StringTextPane::addLine(const QString &s)
{
    text_ = PaneTextAfterAddLine(text_, s);
}

QStringList StringTextPane::lines() const
{
    if (text_.isEmpty())
        return {};
    QStringList parts = text_.split(u'\n');
    if (text_.endsWith(u'\n'))
        parts.removeLast();
    return parts;
}

} // namespace tavmap
