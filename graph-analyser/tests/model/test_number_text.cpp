/*
 * Pins down which texts ParseInteger reads as a 32-bit integer, in decimal or hexadecimal, and
 * which it refuses with nullopt.
 */
#include "model/number_text.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

using namespace tavmap;

TEST(ParseInteger, Accepted)
{
    struct Case {
        const char *text;
        int value;
    };
    // Hexadecimal may fill all 32 bits, so $FFFFFFFF wraps to -1, while decimal stops at
    // 2147483647. The smallest int is written as a difference because 2147483648 is no int
    // literal.
    const Case cases[] = {
        {"0", 0},           {"12", 12},          {" -12", -12},        {"\t+7", 7},
        {"$1F", 31},        {"0x1F", 31},        {"x1F", 31},          {"0X1f", 31},
        {"-$10", -16},      {"2147483647", 2147483647},               {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},  {"00012", 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInteger(QString::fromLatin1(c.text)), std::optional<int>(c.value));
    }
}

TEST(ParseInteger, Refused)
{
    // Blanks are accepted in front but not behind, and a prefix or sign needs digits after it.
    // $100000000 would take 33 bits.
    for (const char *text : {"12a", "", " ", "2147483648", "-2147483649", "$", "0x", "x", "-", "+", "12 ", "1 2",
                             "$1G", "$100000000", "1.0", "1e3", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseInteger(QString::fromLatin1(text)), std::nullopt);
    }
}
