/*
 * Checks the apportionment table file by writing models into memory buffers, editing the bytes and
 * reading them back. The bytes run in a fixed order: a 200-byte block, four bytes per population,
 * the names, a ten-byte divisor and the captions. Names vary in length, so whatever lies behind
 * them is found by adding up their sizes. The patch helpers spoil one field of an otherwise whole
 * file, so that a refusal can be traced to that field. A refused file must also leave the output
 * model alone, which a marker value in n shows.
 */
#include <gtest/gtest.h>

#include "apportionment_support.h"
#include "limit_rows.h"
#include "framework/binary_io.h"
#include "framework/document_codec.h"
#include "framework/string_table.h"
#include "topics/apportionment/hor_file.h"

#include <QBuffer>

#include <cmath>
#include <limits>

using namespace kest;
using namespace kest::app;
using kest::test::CensusModel;

namespace {

QByteArray Write(const AppModel &m)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteHorData(buffer, m));
    return bytes;
}

// Takes the bytes by value because QBuffer needs a non-const array. The result is the reader's
// code, 0 when the table opens.
int Read(QByteArray bytes, AppModel &out)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadHorData(buffer, NewAppModel(), out);
}

// Stores the low byte first, so 99 becomes 63 00 00 00. Casting to unsigned before the shift turns
// -1 into four FF bytes without shifting a negative number.
void PutWord(QByteArray &bytes, int offset, int32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[offset + k] = char((uint32_t(value) >> (8 * k)) & 0xFF);
}

void PutLength(QByteArray &bytes, int offset, uint16_t value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
}

// Offset of the divisor: behind the block, the populations and the names.
int DivisorOffset(const AppModel &m)
{
    // Each name takes a two-byte length, its CP1251 bytes and a NUL. With 15 states the first name
    // starts at 200 + 4 * 15 = 260, the offset that HostileTables patches.
    int offset = 200 + 4 * m.n;
    for (int i = 0; i < m.n; ++i)
        offset += 2 + int(EncodeCp1251(m.names[std::size_t(i)]).size()) + 1;
    return offset;
}

}  // namespace

TEST(HorFile, RoundTrip)
{
    AppModel m = CensusModel(census::Latest, HuntingtonHill);
    m.orderColumn = ColDivisor;
    m.ascending = false;
    m.captions[0] = QStringLiteral("люди");
    m.captions[NameCaption] = QStringLiteral("земля");
    // Populations are stored as whole 32-bit numbers, so this one must come back as 1235.
    m.table[3][ColPopulation] = 1234.6L;
    m.d = 700000;   // not a correct divisor
    m.fieldWidth = 11;
    Apportion(m);
    SortStates(m);
    const AppModel written = m;

    AppModel back = NewAppModel();
    ASSERT_EQ(Read(Write(written), back), 0);
    EXPECT_EQ(back.n, 50);
    EXPECT_EQ(back.method, HuntingtonHill);
    EXPECT_EQ(back.orderColumn, ColDivisor);
    EXPECT_FALSE(back.ascending);
    EXPECT_EQ(back.fieldWidth, 11);
    EXPECT_EQ(back.d, 700000);
    EXPECT_FALSE(IsCorrectDivisor(back));
    EXPECT_EQ(back.population(3), 1235);
    EXPECT_EQ(back.captions[0], QStringLiteral("люди"));
    EXPECT_EQ(back.captions[NameCaption], QStringLiteral("земля"));
    EXPECT_EQ(back.names, written.names);
    EXPECT_EQ(back.low, 0.9L * back.d);
    EXPECT_EQ(back.high, 1.1L * back.d);
    for (int i = 0; i < 50; ++i) {
        // This state was apportioned from 1234.6 before writing and from 1235 after reading, so
        // its seats need not agree.
        if (i == 3)
            continue;
        EXPECT_EQ(back.seats(i), written.seats(i)) << i;
    }
    EXPECT_EQ(back.order, written.order);
}

TEST(HorFile, Layout)
{
    AppModel m = CensusModel(0, Jefferson);
    m.d = 33000;
    const QByteArray bytes = Write(m);
    // 33000 is 0x80E8. In the ten-byte extended format its top bit moves to the top of the
    // mantissa and the exponent is 16383 + 15 = 0x400E, all stored low byte first.
    const QByteArray expectedD = QByteArray::fromHex("000000000000e8800e40");
    EXPECT_EQ(bytes.mid(DivisorOffset(m), 10), expectedD);
    // The caption count, 9, is followed by the check value 99 (0x63), which HostileTables changes
    // to 98.
    EXPECT_EQ(bytes.mid(24, 8), QByteArray::fromHex("0900000063000000"));
    EXPECT_EQ(bytes.mid(16, 4), QByteArray::fromHex("69000000"));   // H 105
    EXPECT_EQ(bytes.mid(32, 168), QByteArray(168, '\0'));
}

// A table of n states with populations 1000, 1001, ... and names of the given length.
AppModel Table(int n, int nameChars = 3)
{
    InitMathConstants();
    AppModel m = NewAppModel();
    m.n = n;
    for (int i = 0; i < n; ++i) {
        m.table[std::size_t(i)][ColPopulation] = 1000 + i;
        m.names[std::size_t(i)] = QString(nameChars, QLatin1Char('a' + i % 26));
    }
    m.setHouse(2 * n);
    m.d = 1000;
    return m;
}

// Each limit the reader checks: the value at the limit opens, the one past it is refused (6).
TEST(HorFile, EachLimitOpensAtTheEdgeAndRefusesPastIt)
{
    const QByteArray good = Write(Table(3));
    // The table of the most states with one state more, whole: a population and a name added.
    const AppModel most = Table(MaxStates);
    QByteArray tooMany = Write(most);
    PutWord(tooMany, 0, MaxStates + 1);
    // The name goes in before the population: inserting at the lower offset first would move the
    // end of the names by four bytes. The explicit size 4 keeps the NUL bytes of the literal,
    // which would otherwise end it early.
    tooMany.insert(DivisorOffset(most), QByteArray("\x02\x00z\x00", 4));
    tooMany.insert(200 + 4 * MaxStates, QByteArray("\x01\x02\x00\x00", 4));
    // A string one character longer than its limit, whole: a character added before its NUL.
    const auto longer = [](int at) {
        return [at](QByteArray &b) {
            // The stored length counts the NUL. A name of 50 characters has length 51, so the x
            // goes in at + 52, where the NUL stood, and the length becomes 52. The uint8_t casts
            // keep a negative char from spreading its sign into the sum.
            const uint16_t length = uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
            b.insert(at + 2 + length - 1, 'x');
            PutLength(b, at, uint16_t(length + 1));
        };
    };
    AppModel longNames = Table(3, MaxNameChars);
    longNames.captions[0] = QString(MaxCaptionChars, QLatin1Char('c'));
    const QByteArray longBytes = Write(longNames);
    const int longD = DivisorOffset(longNames);
    QByteArray tenCaptions = good;
    // Captions come last in the file, so the tenth can simply be appended once the count says 10.
    PutWord(tenCaptions, 24, CaptionCount + 1);
    tenCaptions += QByteArray("\x02\x00x\x00", 4);

    using test::LimitRow;
    const auto same = test::Unchanged;
    const auto word = [](int offset, int32_t value) { return [=](QByteArray &b) { PutWord(b, offset, value); }; };
    // The "no captions" row changes only the count. The caption bytes stay behind the divisor, and
    // the file must still open.
    const LimitRow rows[] = {
        {"99 states", Write(most), same, 0},
        {"100 states", tooMany, same, 6},
        {"2 states", Write(Table(2)), same, 0},
        {"width 1", good, word(4, 1), 0},
        {"width 32767", good, word(4, 32767), 0},
        {"width 32768", good, word(4, 32768), 6},
        {"method 0", good, word(8, 0), 0},
        {"method -1", good, word(8, -1), 6},
        {"method 9 (the last)", good, word(8, MethodCount - 1), 0},
        {"method 10", good, word(8, MethodCount), 6},
        {"order by name", good, word(12, OrderByName), 0},
        {"order -2", good, word(12, OrderByName - 1), 6},
        {"order by population", good, word(12, ColPopulation), 0},
        {"order 1", good, word(12, ColPopulation + 1), 6},
        {"order by critical divisor", good, word(12, ColCritical), 0},
        {"order 8", good, word(12, ColCritical + 1), 6},
        {"H 1", good, word(16, 1), 0},
        {"no captions", good, word(24, 0), 0},
        {"10 captions", tenCaptions, same, 6},
        {"population 1", good, word(200, 1), 0},
        {"name of 50 characters", longBytes, same, 0},
        {"name of 51 characters", longBytes, longer(200 + 4 * 3), 6},
        {"caption of 15 characters", longBytes, same, 0},
        {"caption of 16 characters", longBytes, longer(longD + 10), 6},
    };
    for (const LimitRow &r : rows) {
        QByteArray bytes = r.bytes;
        r.change(bytes);
        AppModel out = NewAppModel();
        // The tables here have 2, 3, 99 or 100 states, so a 7 left in n means that the reader did
        // not touch the output.
        out.n = 7;
        EXPECT_EQ(Read(bytes, out), r.code) << r.what;
        EXPECT_EQ(out.n == 7, r.code != 0) << r.what;
    }
}

// Bad values take the incompatible-data path (6), data that end early give 11; nothing crashes and the
// output model is untouched.
TEST(HorFile, HostileTables)
{
    const AppModel m = CensusModel(0);
    const QByteArray good = Write(m);
    const int d = DivisorOffset(m);
    struct Case {
        const char *what;
        std::function<void(QByteArray &)> spoil;
        int code;
    };
    // The divisor -1 has the sign bit set in its exponent word (BFFF), and the NaN has all
    // exponent bits set (7FFF). A NaN fails every ordered comparison, so a test such as d <= 0
    // alone would let it through. The cuts fall inside each section in turn: byte 230, for
    // example, lies within the populations, which fill 200 to 259.
    const Case cases[] = {
        {"check value", [](QByteArray &b) { PutWord(b, 28, 98); }, 6},
        {"n 500", [](QByteArray &b) { PutWord(b, 0, 500); }, 6},
        {"n 1", [](QByteArray &b) { PutWord(b, 0, 1); }, 6},
        {"40 captions", [](QByteArray &b) { PutWord(b, 24, 40); }, 6},
        {"negative captions", [](QByteArray &b) { PutWord(b, 24, -1); }, 6},
        {"method 12", [](QByteArray &b) { PutWord(b, 8, 12); }, 6},
        {"order 3", [](QByteArray &b) { PutWord(b, 12, 3); }, 6},
        {"H 0", [](QByteArray &b) { PutWord(b, 16, 0); }, 6},
        {"width 0", [](QByteArray &b) { PutWord(b, 4, 0); }, 6},
        {"population 0", [](QByteArray &b) { PutWord(b, 200, 0); }, 6},
        {"name length 1000", [](QByteArray &b) { PutLength(b, 260, 1000); }, 6},
        {"d 0", [d](QByteArray &b) { b.replace(d, 10, QByteArray(10, '\0')); }, 6},
        {"d -1", [d](QByteArray &b) { b.replace(d, 10, QByteArray::fromHex("0000000000000080ffbf")); }, 6},
        {"d NaN", [d](QByteArray &b) { b.replace(d, 10, QByteArray::fromHex("00000000000000c0ff7f")); }, 6},
        {"caption length 40", [d](QByteArray &b) { PutLength(b, d + 10, 40); }, 6},
        {"block cut", [](QByteArray &b) { b.truncate(100); }, 11},
        {"populations cut", [](QByteArray &b) { b.truncate(230); }, 11},
        {"names cut", [d](QByteArray &b) { b.truncate(d - 3); }, 11},
        {"divisor cut", [d](QByteArray &b) { b.truncate(d + 4); }, 11},
        {"captions cut", [d](QByteArray &b) { b.truncate(d + 14); }, 11},
    };
    for (const Case &c : cases) {
        QByteArray bytes = good;
        c.spoil(bytes);
        AppModel out = NewAppModel();
        out.n = 7;
        EXPECT_EQ(Read(bytes, out), c.code) << c.what;
        EXPECT_EQ(out.n, 7) << c.what;
    }
    AppModel out;
    EXPECT_EQ(Read(good, out), 0);
}
