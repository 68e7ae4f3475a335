/*
 * Checks the numbered text table and the functions built on it. LoadString gives a text by its
 * number, optionally cut to a length, and HasString tells whether the number exists. FailureText
 * supplies the messages for failure codes, and the about box joins several table entries with
 * blank lines between them.
 */
#include <gtest/gtest.h>

#include "framework/shared_helpers.h"
#include "framework/string_table.h"

using namespace kest;

TEST(StringTable, TextsAreVerbatim)
{
    struct Case {
        int id;
        const char *text;
    };
    const Case cases[] = {
        {1, "сохранить изменения в:  "},   // two blanks at the end
        {2, "осторожно!"},
        {29, "Безымянный"},
        {38, "размер метки (% от шир. экрана)"},
        {62, "хмм ..."},
        {64, "Text файлы (*.TXT)|*.txt|"},
        {166, " название"},                // leading blank
        {401, "не понятно"},
        {421, "исходный файл с ошибкой"},
        {430, "пока не доступно"},
        {517, "путь не существует"},
        {601, "нажмите Q, чтобы выйти"},
        {607, "слайд #"},
        {999, "KESTICON"},
    };
    // The comparison covers blanks at both ends, so trimming or tidying an entry fails here.
    for (const Case &c : cases)
        EXPECT_EQ(LoadString(c.id), QString::fromUtf8(c.text)) << c.id;
}

TEST(StringTable, FailureCodesThatABoxShowsHaveTexts)
{
    for (int code = 1; code <= 30; ++code)
        EXPECT_FALSE(FailureText(code).isEmpty()) << code;
    for (int code = 101; code <= 117; ++code)
        EXPECT_FALSE(FailureText(code).isEmpty()) << code;
    EXPECT_EQ(FailureText(27), QStringLiteral("слишком много открытых окон"));
}

TEST(StringTable, EmptyAndMissingEntriesAndCuts)
{
    EXPECT_TRUE(HasString(614));
    // An entry may exist and be empty. LoadString gives an empty text for 614 and for the absent
    // 31999 alike; only HasString tells them apart.
    EXPECT_TRUE(LoadString(614).isEmpty());
    EXPECT_FALSE(HasString(31999));
    EXPECT_TRUE(LoadString(31999).isEmpty());
    // The limit counts characters, not bytes: the ten Cyrillic letters would take 20 bytes in
    // UTF-8.
    EXPECT_EQ(LoadString(606, 10), QStringLiteral("подготовка"));
    EXPECT_EQ(LoadString(606, 0), QString());
}

TEST(AboutBox, CaptionAndTextFromTheTable)
{
    EXPECT_EQ(AboutCaption(6), QStringLiteral("о программе Kestrov [v 1.6]"));
    const QString text = AboutText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("\r\nWindows 95/98/ME/2K/XP/Vista/7\r\nверсия компилирована 11. 09. 2012\r\n\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\nКомментарии и предложения принимаются")));
    // Fixes the order of neighbouring entries, which is not always by number: 309 comes after 311.
    EXPECT_TRUE(text.contains(LoadString(303) + QStringLiteral("\r\n\r\n") + LoadString(304)));
    EXPECT_TRUE(text.contains(LoadString(311) + QStringLiteral("\r\n\r\n") + LoadString(309)));
    EXPECT_LE(text.size(), 2000);
}
