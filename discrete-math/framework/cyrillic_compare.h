#pragma once
// Name comparison of the topic tables: Cyrillic letters by the alphabet (Ё after Е), Latin letters,
// digits and punctuation passed over.

#include <QString>

namespace kest {

// -1, 0 or 1. Over the common length, at the first position where exactly one text has a
// blank, that text sorts first; positions where either character's Windows-1251 code is 0xA7 or below are
// skipped; other characters compare by the collation (lower case and "ё" folded to upper case unless
// exact; signs and quotes from 0xA9 up rank before the letters); when no position decides, the shorter text sorts first.
int CompareCyrillic(const QString &a, const QString &b, bool exact);

}  // namespace kest
