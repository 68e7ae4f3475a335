/*
 * Orders two texts by their Windows-1251 bytes. Both are encoded first, then walked side by side
 * until a blank or a difference in letter rank decides, with the length as the last resort.
 */
#include "framework/cyrillic_compare.h"

#include "framework/document_codec.h"

#include <algorithm>

namespace kest {

namespace {

// Collation rank of a Windows-1251 code above 0xA7.
int Rank(unsigned char code, bool exact)
{
    // Upper-case ranks run from 0 to 62, so adding 100 puts the lower-case letters after all of
    // them in an exact comparison.
    constexpr int LowerOffset = 100;
    auto upper = [](unsigned char c) {
        // Doubling leaves odd ranks free: Е gets 10, Ё 11 and Ж 12.
        if (c == 0xA8)                       // Ё right after Е
            return (0xC5 - 0xC0) * 2 + 1;
        return (c - 0xC0) * 2;
    };
    if (code == 0xA8 || (code >= 0xC0 && code <= 0xDF))
        return upper(code);
    if (code == 0xB8)
        return upper(0xA8) + (exact ? LowerOffset : 0);
    if (code >= 0xE0)
        return upper(static_cast<unsigned char>(code - 0x20)) + (exact ? LowerOffset : 0);
    // Other codes from 0xA9 to 0xBF (signs, quotes) rank before every letter.
    return -1;
}

}  // namespace

int CompareCyrillic(const QString &a, const QString &b, bool exact)
{
    const QByteArray x = EncodeCp1251(a);
    const QByteArray y = EncodeCp1251(b);
    const qsizetype common = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < common; ++i) {
        const auto cx = static_cast<unsigned char>(x[i]);
        const auto cy = static_cast<unsigned char>(y[i]);
        const bool bx = cx == ' ';
        const bool by = cy == ' ';
        if (bx != by)
            return bx ? -1 : 1;
        if (cx <= 0xA7 || cy <= 0xA7)
            continue;
        const int d = Rank(cx, exact) - Rank(cy, exact);
        if (d != 0)
            return d < 0 ? -1 : 1;
    }
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

}  // namespace kest
