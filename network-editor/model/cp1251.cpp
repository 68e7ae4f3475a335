/*
 * Converts text to and from Windows-1251 through a table of representable characters built by
 * decoding each byte value once, so encoding and cutting both work on text already reduced to what
 * 1251 can hold.
 */
#include "model/cp1251.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace zelt {

namespace {
const char *const kCodec = "windows-1251";

// The characters 1251 holds, from decoding all 256 bytes once.
const QHash<char32_t, char> &encodableCharacters()
{
    static const QHash<char32_t, char> table = [] {
        QHash<char32_t, char> t;
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        QStringDecoder decoder(kCodec);
        const QString decoded = decoder.decode(all);
        // A byte's value is read back from its position in the decoded text, which holds only if
        // each byte gave exactly one UTF-16 unit; otherwise the table stays empty and every
        // character maps to "?".
        if (decoded.size() == 256) {
            for (int b = 0; b < 256; ++b) {
                const char16_t c = decoded.at(b).unicode();
                if (c != 0xFFFD)
                    t.insert(c, static_cast<char>(b));
            }
        }
        return t;
    }();
    return table;
}
} // namespace

QString ToCp1251Safe(const QString &text)
{
    const auto &table = encodableCharacters();
    QString out;
    out.reserve(text.size());
    // The narrowing cast loses nothing: table keys come from single UTF-16 units, so a character
    // above U+FFFF is never found.
    for (const char32_t c : text.toUcs4())
        out.append(table.contains(c) ? QChar(static_cast<char16_t>(c)) : QChar(u'?'));
    return out;
}

QByteArray ToCp1251(const QString &text)
{
    QStringEncoder encoder(kCodec);
    return encoder.encode(ToCp1251Safe(text));
}

QString FromCp1251(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodec);
    return decoder.decode(bytes);
}

QString LeftCp1251(const QString &text, int count)
{
    return ToCp1251Safe(text).left(count);
}

} // namespace zelt
