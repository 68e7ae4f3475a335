/*
 * Checks the binary form of a voting game against hand-written bytes, and the reader's limits from
 * both sides. Write turns a game from MakeGame into bytes, PutWord patches 32-bit words, and Read
 * returns 0 on success or 11 on refusal. The offsets used here rest on 50 header words, a weight
 * word per block, then the names with 16-bit lengths. The last test covers the repair of table
 * colours on its own.
 */
#include <gtest/gtest.h>

#include "framework/binary_io.h"
#include "topics/voting_file.h"
#include "limit_rows.h"
#include "voting_test_support.h"

#include <QBuffer>

#include <functional>

using namespace kest;
using kest::test::MakeGame;

namespace {

QByteArray Write(const VotingModel &m, const SheetColours &sheet = {34, 0, 4, 5})
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteVotingData(buffer, m, sheet));
    return bytes;
}

int Read(QByteArray bytes, VotingFileData &out, int32_t version = VotingFileVersion)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadVotingData(buffer, version, VotingModel{}, out);
}

void PutWord(QByteArray &bytes, int word, int32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[word * 4 + k] = char((uint32_t(value) >> (8 * k)) & 0xFF);
}

}  // namespace

TEST(VotingFile, GoldenBytesOfThreeBlocks)
{
    VotingModel m = MakeGame({7.5L, 7.6L, 1}, 9, {0, 2});
    m.names[0] = QStringLiteral("A");
    m.names[1] = QString::fromUtf8("Бв");
    m.names[2] = QString();
    m.sortColumn = ColWeight;
    m.ascending = false;
    m.kind = PowerIndexKind::Shapley;
    m.randomMin = 3;
    m.randomMax = 70;
    m.fieldWidth = 9;

    QByteArray want;
    {
        QBuffer b(&want);
        b.open(QIODevice::WriteOnly);
        ByteWriter w(b);
        // In order: block count, field width, sort column, ascending, kind, the pair, quota,
        // random minimum and maximum, and four sheet colours. These 14 words and the 36 zero words
        // after them make 50, so the weights start at byte 200.
        for (int32_t x : {3, 9, 0, 0, 1, 0, 2, 9, 3, 70, 34, 0, 4, 5})
            w.i32(x);
        w.zeros(4 * 36);
        for (int32_t x : {7, 8, 1})   // 7.5 rounds toward zero, 7.6 up
            w.i32(x);
        // The length comes low byte first and counts the NUL, so an empty name has length 1. The
        // literal is split because \x00A would be read as one hex escape, and the size is passed
        // because the data contains NULs.
        w.write("\x02\x00" "A\x00", 4);
        // In Windows-1251 each of these letters takes one byte, so the length is 2 + 1 = 3.
        w.write("\x03\x00" "\xC1\xE2\x00", 5);
        w.write("\x01\x00" "\x00", 3);
    }
    const QByteArray got = Write(m);
    EXPECT_EQ(got.toHex(), want.toHex());

    VotingFileData back;
    ASSERT_EQ(Read(got, back), 0);
    EXPECT_EQ(back.model.blockCount, 3);
    EXPECT_EQ(back.model.weight(0), 7);
    EXPECT_EQ(back.model.weight(1), 8);
    EXPECT_EQ(back.model.names[1], QString::fromUtf8("Бв"));
    EXPECT_EQ(back.model.quota, 9);   // kept, not recomputed
    EXPECT_EQ(back.model.pair, (BlockPair{0, 2}));
    EXPECT_EQ(back.model.sortColumn, ColWeight);
    EXPECT_FALSE(back.model.ascending);
    EXPECT_EQ(back.model.kind, PowerIndexKind::Shapley);
    EXPECT_EQ(back.model.fieldWidth, 9);
    EXPECT_EQ(back.model.totalWeight(), 16);
    // The display order is not in the bytes and has to be rebuilt on reading: weight 8 is the
    // largest and the sort is descending, so block 1 comes first.
    EXPECT_EQ(back.model.order[0], 1);
    EXPECT_FALSE(back.model.resultsValid);
    EXPECT_EQ(back.sheet, (SheetColours{34, 0, 4, 5}));
}

TEST(VotingFile, VersionFourIgnoresTheSheetColours)
{
    VotingFileData back;
    ASSERT_EQ(Read(Write(MakeGame({1, 2}, 2)), back, 4), 0);
    EXPECT_FALSE(back.sheet.has_value());
}

TEST(VotingFile, HostileDataIsRefused)
{
    const QByteArray good = Write(MakeGame({4, 5, 6}, 8));
    struct Case {
        const char *what;
        std::function<void(QByteArray &)> damage;
    };
    // The first name length sits at byte 212 = 4 * (50 + 3 weights). 40000 is 0x9C40, stored as 40
    // 9C; 52 is one more than 50 characters and the NUL. The half pair sets word 5 and leaves word
    // 6 as written for an unset pair.
    const Case cases[] = {
        {"no blocks", [](QByteArray &b) { PutWord(b, 0, 0); }},
        {"150 blocks", [](QByteArray &b) { PutWord(b, 0, 150); }},
        {"field width 0", [](QByteArray &b) { PutWord(b, 1, 0); }},
        {"sort column 9", [](QByteArray &b) { PutWord(b, 2, 9); }},
        {"sort column -2", [](QByteArray &b) { PutWord(b, 2, -2); }},
        {"kind 2", [](QByteArray &b) { PutWord(b, 4, 2); }},
        {"pair (200, 1)", [](QByteArray &b) { PutWord(b, 5, 200); PutWord(b, 6, 1); }},
        {"pair (1, 1)", [](QByteArray &b) { PutWord(b, 5, 1); PutWord(b, 6, 1); }},
        {"half a pair", [](QByteArray &b) { PutWord(b, 5, 1); }},
        {"min > max", [](QByteArray &b) { PutWord(b, 8, 60); PutWord(b, 9, 50); }},
        {"min 0", [](QByteArray &b) { PutWord(b, 8, 0); }},
        {"weight 0", [](QByteArray &b) { PutWord(b, 51, 0); }},
        {"name of 40000 bytes", [](QByteArray &b) { b[212] = char(0x40); b[213] = char(0x9C); }},
        {"name of 52 bytes", [](QByteArray &b) { b[212] = 52; b[213] = 0; }},
        {"name length 0", [](QByteArray &b) { b[212] = 0; b[213] = 0; }},
    };
    for (const Case &c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        VotingFileData back;
        // No file here has 77 blocks, so finding that number afterwards shows that a refused read
        // left the block count alone.
        back.model.blockCount = 77;
        EXPECT_EQ(Read(bytes, back), 11) << c.what;
        EXPECT_EQ(back.model.blockCount, 77) << c.what;
    }
    // Trying each length from 0 to size - 1 shows that no missing byte is tolerated, not even the
    // last one.
    for (qsizetype cut = 0; cut < good.size(); ++cut) {
        VotingFileData back;
        EXPECT_EQ(Read(good.left(cut), back), 11) << cut;
    }
}

// Each limit the reader checks: the value at the limit opens, the one past it is refused.
TEST(VotingFile, EachLimitOpensAtTheEdgeAndRefusesPastIt)
{
    const QByteArray three = Write(MakeGame({4, 5, 6}, 8));
    constexpr int WeightsAt = 4 * VotingBlockWords;
    // Parentheses select the count-and-value constructor; braces would make a vector of just two
    // weights.
    const QByteArray most = Write(MakeGame(std::vector<long double>(MaxBlocks, 2), 100));
    // The file of the most blocks with one block more, whole: a weight and a name added.
    QByteArray tooMany = most;
    PutWord(tooMany, 0, MaxBlocks + 1);
    // Goes in after the last weight and before the first name, at 200 + 4 * 99 = 596. With the
    // empty name added at the end the file is complete, so the refusal tests the block count and
    // not missing data.
    tooMany.insert(WeightsAt + 4 * MaxBlocks, QByteArray("\x02\x00\x00\x00", 4));
    tooMany += QByteArray("\x01\x00\x00", 3);
    VotingModel longName = MakeGame({4, 5, 6}, 8);
    longName.names[1] = QString(MaxBlockNameChars, QLatin1Char('n'));

    using test::LimitRow;
    const auto same = test::Unchanged;
    const LimitRow rows[] = {
        {"99 blocks", most, same, 0},
        {"100 blocks", tooMany, same, 11},
        {"field width 1", three, [](QByteArray &b) { PutWord(b, 1, 1); }, 0},
        {"sort column -1 (by name)", three, [](QByteArray &b) { PutWord(b, 2, SortByName); }, 0},
        {"sort column 5 (the last)", three, [](QByteArray &b) { PutWord(b, 2, TableColumns - 1); }, 0},
        {"sort column 6", three, [](QByteArray &b) { PutWord(b, 2, TableColumns); }, 11},
        {"kind 1", three, [](QByteArray &b) { PutWord(b, 4, 1); }, 0},
        {"kind -1", three, [](QByteArray &b) { PutWord(b, 4, -1); }, 11},
        {"pair (2, 0)", three, [](QByteArray &b) { PutWord(b, 5, 2); PutWord(b, 6, 0); }, 0},
        {"pair (3, 0)", three, [](QByteArray &b) { PutWord(b, 5, 3); PutWord(b, 6, 0); }, 11},
        {"pair (0, 3)", three, [](QByteArray &b) { PutWord(b, 5, 0); PutWord(b, 6, 3); }, 11},
        {"min 1", three, [](QByteArray &b) { PutWord(b, 8, 1); }, 0},
        {"min = max", three, [](QByteArray &b) { PutWord(b, 8, 50); PutWord(b, 9, 50); }, 0},
        {"min = max + 1", three, [](QByteArray &b) { PutWord(b, 8, 51); PutWord(b, 9, 50); }, 11},
        {"weight 1", three, [](QByteArray &b) { PutWord(b, VotingBlockWords, 1); }, 0},
        {"name of 50 characters", Write(longName), same, 0},
    };
    for (const LimitRow &r : rows) {
        QByteArray bytes = r.bytes;
        r.change(bytes);
        VotingFileData back;
        back.model.blockCount = 77;
        EXPECT_EQ(Read(bytes, back), r.code) << r.what;
        // The block count must change exactly when the file opens, which also catches a reader
        // that returns 0 without filling the output.
        EXPECT_EQ(back.model.blockCount == 77, r.code != 0) << r.what;
    }
}

TEST(VotingFile, ClashingTableColoursAreReset)
{
    // One clash, b equal to c, resets three colours to 0, 4 and 5, even d, which was distinct,
    // while a keeps its 19. Four different colours give false.
    int16_t a = 19, b = 3, c = 3, d = 7;
    EXPECT_TRUE(RepairTableColours({&a, &b, &c, &d}));
    EXPECT_EQ(a, 19);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(d, 5);
    a = 1, b = 2, c = 3, d = 4;
    EXPECT_FALSE(RepairTableColours({&a, &b, &c, &d}));
    EXPECT_EQ(a, 1);
}
