#include "ui/text_pane_widget.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace tavmap {

namespace {
QTextCursor atEnd(QPlainTextEdit &box)
{
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::End);
    return cursor;
}
} // namespace

void TextPaneWidget::clear()
{
    box_.clear();
}

void TextPaneWidget::addLine(const QString &s)
{
    // Written at the end instead of rebuilding the whole text, so a long table stays linear. The
    // text ends without a break exactly when its last block holds something.
    QTextCursor cursor = atEnd(box_);
    const bool needsBreak = !box_.document()->lastBlock().text().isEmpty();
    cursor.insertText((needsBreak ? QStringLiteral("\n") : QString()) + s + u'\n');
}

void TextPaneWidget::append(const QString &s)
{
    atEnd(box_).insertText(s);
}

void TextPaneWidget::setCaretPosition(int position)
{
    QTextCursor cursor = box_.textCursor();
    cursor.setPosition(std::clamp(position, 0, box_.document()->characterCount() - 1));
    box_.setTextCursor(cursor);
}

} // namespace tavmap
