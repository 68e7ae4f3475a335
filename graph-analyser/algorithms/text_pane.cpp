/*
 * Builds the pane's text in place, so that complete lines end with one break and a line added
 * after unfinished text starts on its own.
 */
#include "algorithms/text_pane.h"

namespace tavmap {

void AddPaneLine(QString &text, const QString &s)
{
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    text += s;
    text += u'\n';
}

QString PaneTextAfterAddLine(const QString &text, const QString &s)
{
    QString out = text;
    AddPaneLine(out, s);
    return out;
}

void StringTextPane::addLine(const QString &s)
{
    // In place, so a long table stays linear.
    AddPaneLine(text_, s);
}

QStringList StringTextPane::lines() const
{
    if (text_.isEmpty())
        return {};
    QStringList parts = text_.split(u'\n');
    // Only one empty part goes: "a\n\n" splits into "a", "", "" and keeps its blank line.
    if (text_.endsWith(u'\n'))
        parts.removeLast();
    return parts;
}

} // namespace tavmap
