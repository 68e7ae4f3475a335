#pragma once
// Windows-1251 at the file edge: every file holds 1251 bytes, memory holds QString.

#include <QByteArray>
#include <QString>

namespace tavmap {

// The text with every character 1251 cannot hold replaced by one "?" (a surrogate pair is one
// character).
QString toCp1251Repertoire(const QString &text);

// The longest vertex name or label text an input dialog takes.
inline constexpr qsizetype kMaxEnteredText = 255;

// What an input dialog hands over as a vertex name, a label text or a number: the first
// kMaxEnteredText characters, each line break (CR, LF) as a blank, in the 1251 repertoire. A graph
// file stores such a text exactly, so the name the user sees is the name the file gives back.
QString EnteredText(const QString &text);

// Encodes to 1251 after toCp1251Repertoire (the codec itself would write 0x1A).
QByteArray encodeCp1251(const QString &text);

// Decodes 1251; every one of the 256 bytes maps to a character (0x98 to U+0098), so a decode and
// encode round trip gives the same bytes back.
QString decodeCp1251(const QByteArray &bytes);

// True when the character (a UTF-16 code unit outside the surrogate range) has a 1251 byte.
bool isCp1251Character(QChar c);

} // namespace tavmap
