/*
 * Converts between QString and 1251 bytes, with an ASCII shortcut in both directions that needs no
 * codec object. Other text goes out in two steps: characters the code page lacks become question
 * marks, then the codec encodes the result. The set of allowed characters comes from the codec
 * itself, by decoding all 256 byte values once, so the filter and the decoder agree.
 */
#include "model/encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace tavmap {

namespace {
constexpr const char *kCodec = "windows-1251";

// The 256 characters of 1251 by byte, sorted copy for lookup.
struct Repertoire {
    std::array<char16_t, 256> sorted{};
};

const Repertoire &repertoire()
{
    static const Repertoire table = [] {
        Repertoire r;
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        QStringDecoder decoder(kCodec);
        const QString decoded = decoder.decode(all);
        // The size check keeps the read in range should the decoder return fewer than 256
        // characters; the byte value then stands in.
        for (int b = 0; b < 256; ++b)
            r.sorted[b] = b < decoded.size() ? decoded.at(b).unicode() : char16_t(b);
        std::sort(r.sorted.begin(), r.sorted.end());
        return r;
    }();
    return table;
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}
bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return (static_cast<unsigned char>(b) & 0x80) == 0; });
}
} // namespace

bool isCp1251Character(QChar c)
{
    if (c.unicode() < 0x80)
        return true; // bytes 0..127 are ASCII in 1251
    // U+FFFD is what a decoder gives for a byte it cannot map, so finding it in the table would
    // not prove a real character.
    if (c.isSurrogate() || c.unicode() == 0xFFFD)
        return false;
    const auto &sorted = repertoire().sorted;
    return std::binary_search(sorted.begin(), sorted.end(), c.unicode());
}

QString toCp1251Repertoire(const QString &text)
{
    if (isAscii(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Skipping the low half makes a pair yield one "?"; a lone surrogate also yields one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        out.append(isCp1251Character(c) ? c : QChar(u'?'));
    }
    return out;
}

QString EnteredText(const QString &text)
{
    // Replacing comes before cutting, so a surrogate pair counts once towards the limit and is not
    // split by it.
    QString out = toCp1251Repertoire(text).left(kMaxEnteredText);
    out.replace(u'\r', u' ').replace(u'\n', u' ');
    return out;
}

QByteArray encodeCp1251(const QString &text)
{
    // The lower half of 1251 is ASCII: most texts (keys, numbers) need no converter.
    if (isAscii(text))
        return text.toLatin1();
    QStringEncoder encoder(kCodec);
    return encoder.encode(toCp1251Repertoire(text));
}

QString decodeCp1251(const QByteArray &bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(kCodec);
    return decoder.decode(bytes);
}

} // namespace tavmap
