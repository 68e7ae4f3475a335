#pragma once
// Lines of a memo kept in one text field (descriptions and macros): lines joined by ",", a line that
// is empty or holds a blank or control character, "," or '"' written in quotes with inner quotes
// doubled. The point and edge dialogs use the same codec for their description memos.

#include <QString>
#include <QStringList>

namespace zelt {

QString ToCommaText(const QStringList &lines);
// Splits at commas outside quotes; quoted parts lose their quotes and "" reads as ". An empty text
// gives no lines.
QStringList FromCommaText(const QString &text);

// The lines of a memo's plain text ("\n" separated; an empty text has no lines), and back.
QStringList MemoLines(const QString &plainText);
QString MemoText(const QStringList &lines);

} // namespace zelt
