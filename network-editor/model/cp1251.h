#pragma once
// Windows-1251 at the file edge: files hold 1251 bytes, memory holds QString.

#include <QByteArray>
#include <QString>

namespace zelt {

// The text with every character that 1251 cannot hold replaced by "?" (one "?" per character, so a
// surrogate pair becomes one "?"). The result's length counts characters as the files store them.
QString ToCp1251Safe(const QString &text);

// Encodes to 1251; characters 1251 cannot hold become "?".
QByteArray ToCp1251(const QString &text);

QString FromCp1251(const QByteArray &bytes);

// The first `count` characters (as stored in 1251) of the text, after the "?" mapping.
QString LeftCp1251(const QString &text, int count);

} // namespace zelt
