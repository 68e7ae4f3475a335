#pragma once
// Integers typed by users and read from files, in the one syntax every reader accepts.

#include <QStringView>

#include <optional>

namespace tavmap {

// Optional leading blanks (spaces, tabs), an optional sign, then decimal digits, or hexadecimal
// digits after "$", "x", "X", "0x" or "0X". Nothing may follow. Decimal values must fit a 32-bit int;
// hexadecimal ones may use all 32 bits ("$FFFFFFFF" is -1). Returns nothing for anything else.
std::optional<int> ParseInteger(QStringView text);

} // namespace tavmap
