/*
 * Checks that the Windows-1251 conversion keeps every byte value through a round trip and that
 * text the code page cannot hold degrades to question marks, one per character.
 */
#include "model/encoding.h"

#include <gtest/gtest.h>

using namespace tavmap;

TEST(Encoding, AllBytesRoundTrip)
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QString text = decodeCp1251(all);
    ASSERT_EQ(text.size(), 256);
    // Windows-1251 assigns no character to 0x98, so it decodes to the control character of the
    // same number. Without that the byte could not be encoded back.
    EXPECT_EQ(text.at(0x98), QChar(0x0098));
    EXPECT_EQ(toCp1251Repertoire(text), text);
    EXPECT_EQ(encodeCp1251(text), all);
}

TEST(Encoding, CyrillicLetters)
{
    struct Case {
        char16_t character;
        unsigned char byte;
    };
    for (const Case c : {Case{u'Я', 0xDF}, Case{u'Ё', 0xA8}, Case{u'а', 0xE0}, Case{u'ё', 0xB8}}) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(encodeCp1251(QString(QChar(c.character))), QByteArray(1, static_cast<char>(c.byte)));
        EXPECT_EQ(decodeCp1251(QByteArray(1, static_cast<char>(c.byte))), QString(QChar(c.character)));
    }
}

TEST(Encoding, UnmappableCharactersBecomeOneQuestionMarkEach)
{
    // U+1F600 takes two UTF-16 units in a QString, yet a single question mark must come out, so
    // the conversion has to step by character, not by unit.
    const QString text = QString::fromUtf8("a中b\U0001F600c");
    EXPECT_EQ(toCp1251Repertoire(text), QStringLiteral("a?b?c"));
    EXPECT_EQ(encodeCp1251(text), QByteArray("a?b?c"));
    // A lone surrogate is no character 1251 holds either.
    EXPECT_EQ(toCp1251Repertoire(QString(QChar(0xD800))), QStringLiteral("?"));
    EXPECT_FALSE(isCp1251Character(QChar(0xFFFD)));
}
