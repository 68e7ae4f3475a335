/*
 * Checks the binary format of saved documents and settings: a common block of header words, fonts,
 * colours and palette, followed by strings or by settings arrays and a file name. Small helpers
 * write a look into memory, patch chosen bytes and read the result back, so a test can damage one
 * exact field and see how the reader answers. Two rules run through the tests: what was written
 * comes back, within the precision the format keeps, and a refused read leaves the caller's
 * objects as they were. Later tests take the same format through real files in a temporary
 * directory, where a new document replaces the old one on Commit.
 */
#include <cstring>
#include <functional>
#include <random>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "framework/binary_io.h"
#include "framework/document_codec.h"

using namespace kest;

namespace {

// The defaults give a valid graph document, so a test names just what it wants to differ. A failed
// write is recorded by EXPECT_TRUE, but the bytes written so far are still returned.
QByteArray writeBlock(const TDocLook &look, int32_t kind = KindGraph, int32_t version = DocumentVersion)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteDocHeader(buf, look, kind, version));
    return bytes;
}

// The offset is in bytes, so header word n is at 4 * n.
int32_t wordAt(const QByteArray &b, int offset)
{
    return qFromLittleEndian<qint32>(b.constData() + offset);
}

// The non-const data() detaches the array first, so patching a copy leaves the bytes it was copied
// from unchanged.
void setWord(QByteArray &b, int offset, int32_t v)
{
    qToLittleEndian<qint32>(v, b.data() + offset);
}

// fromHex skips characters that are not hex digits, which lets the literals use spaces to separate
// fields.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// QBuffer needs a non-const array, hence the copy. When pos is given it receives the offset where
// reading stopped, which shows whether the next item would be found.
DocHeaderResult readBlock(const QByteArray &bytes, TDocLook &look, int32_t kind = KindGraph, qint64 *pos = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    const DocHeaderResult r = ReadDocHeader(buf, kind, look);
    if (pos)
        *pos = buf.pos();
    return r;
}

// A look that differs from the default in every field the block carries.
TDocLook sentinelLook()
{
    // The values are fixed, so a test can call this again after a refused read and compare against
    // a fresh copy.
    TDocLook look;
    look.secondSet = 7;
    look.placement = TPlacement{1, 2, 3, 4, true};
    look.colourTracking = true;
    look.print.width = 9.0L;
    look.fonts.pointSize.fill(99);
    look.fonts.font[0].setFace(QStringLiteral("Sentinel"));
    look.colourItems.fill(3);
    look.palette.fill(Rgb(1, 2, 3));
    return look;
}

}  // namespace

TEST(Real80, TenByteX87Encoding)
{
    unsigned char b[Real80Size];
    // The first eight bytes are the significand with its leading 1 stored, low byte first; the
    // last two are the sign and exponent. 1.0 has significand 0x8000000000000000 and exponent
    // 0x3FFF, and -2.0 has exponent 0x4000 with the sign bit, giving 0xC000.
    EncodeReal80(1.0L, b);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(b), Real80Size), hex("0000000000000080ff3f"));
    EncodeReal80(-2.0L, b);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(b), Real80Size), hex("000000000000008000c0"));
    // 1e4000 and 1e-4900 lie far outside the range of double, and a third needs the full
    // significand, so a detour through double would fail here.
    for (long double v : {0.0L, 1.0L / 3.0L, -1e4000L, 1e-4900L}) {
        EncodeReal80(v, b);
        EXPECT_EQ(DecodeReal80(b), v);
    }
}

TEST(CommonBlock, DefaultGoldenBytes)
{
    TDocLook look;
    look.placement = TPlacement{10, 20, 300, 400, false};
    const QByteArray b = writeBlock(look);
    // The sections add up as 80 bytes of header words, 40 of point sizes, 10 * 60 of fonts, 40 of
    // text colours, 68 reserved and 30 of colour items, which is 858. The palette adds 61 * 4 =
    // 244, for 1102.
    ASSERT_EQ(b.size(), CommonBlockSize);
    ASSERT_EQ(b.size(), 1102);

    // Words 2 to 5 are the placement and word 8 is the palette count. Word 9 is the print interval
    // in hundredths of an inch: -1/2.54 is -0.3937, stored as -39. Word 19 tells whether a second
    // set of arrays follows in a settings file.
    const int32_t words[DocHeaderWordCount] = {
        6561, 6, 10, 20, 300, 400, 0, 0, 61, -39, 300, 100, 100, 0, 0, 10, 15, 0x0128D02B, 0x01291E49, 1};
    for (int i = 0; i < DocHeaderWordCount; ++i)
        EXPECT_EQ(wordAt(b, 4 * i), words[i]) << "word " << i;

    const int32_t sizes[FontSlotCount] = {12, 10, 10, 8, 12, 10, 10, 10, 10, 10};
    for (int i = 0; i < FontSlotCount; ++i)
        EXPECT_EQ(wordAt(b, 80 + 4 * i), sizes[i]) << "point size " << i;

    // Slot 0 at 96 pixels per inch: height -16, weight 400, charset 204, precisions 8/2, quality 1, 0x31.
    EXPECT_EQ(b.mid(120, 28), hex("f0ffffff 00000000 00000000 00000000 90010000 000000cc08020131"));
    // The face name starts 28 bytes into a 60-byte font entry and is padded with NULs to 32 bytes,
    // so the bytes after the name are fixed too.
    EXPECT_EQ(b.mid(148, 32), QByteArray("Courier New").leftJustified(32, '\0'));
    // Slot 1 starts at 120 + 60 = 180.
    EXPECT_EQ(b.mid(180 + 28, 6), QByteArray("Symbol"));
    EXPECT_EQ(static_cast<uint8_t>(b[180 + 23]), 2);   // slot 1 character set

    EXPECT_EQ(b.mid(720, 40), QByteArray(40, '\0'));   // text colours
    EXPECT_EQ(b.mid(760, 68), QByteArray(68, '\0'));   // reserved
    // Colour items are 16-bit palette indices, low byte first; 0x0013 is 19.
    for (int i = 0; i < ColorItemCount; ++i)
        EXPECT_EQ(b.mid(828 + 2 * i, 2), hex("1300")) << "colour item " << i;
    // A palette entry is red, green, blue and a zero byte, so the first two are black and white.
    EXPECT_EQ(b.mid(858, 8), hex("00000000ffffff00"));
    // Entry 60 is the last of the 61 and ends exactly at byte 1102.
    EXPECT_EQ(b.mid(858 + 4 * 60, 4), hex("14641400"));
}

TEST(CommonBlock, RoundTripRestoresEverythingAndLogFontsStayByteIdentical)
{
    TDocLook look;
    look.secondSet = 1;
    look.placement = TPlacement{-5, 7, 640, 480, true};
    look.colourTracking = true;
    // These lengths are whole hundredths of an inch, so they survive the integer words exactly;
    // the default interval of -1/2.54 would not.
    look.print = TPrintSpecs{-2.5L, 0.5L, 0.75L, 1.25L, true, true};
    look.fonts = DefaultFontSlots(120);
    // A Cyrillic face name has to pass through the one-byte character set in both directions.
    look.fonts.font[3].setFace(QStringLiteral("Шрифт"));
    look.fonts.font[4].escapement = 900;
    look.fonts.colour[2] = Rgb(1, 2, 3);
    look.colourItems[0] = 0;
    // The last item takes the last valid palette index, which must not be mistaken for one out of
    // range.
    look.colourItems[14] = 60;
    look.palette[5] = Rgb(9, 8, 7);

    const QByteArray first = writeBlock(look);
    TDocLook back;
    qint64 pos = 0;
    const DocHeaderResult r = readBlock(first, back, KindGraph, &pos);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.version, DocumentVersion);
    EXPECT_EQ(pos, CommonBlockSize);
    EXPECT_EQ(back, look);
    EXPECT_EQ(back.fonts.font[3].face(), QStringLiteral("Шрифт"));
    // Encoding the decoded look again also catches font bytes that changed on the way without
    // affecting the comparison of the looks.
    EXPECT_EQ(writeBlock(back), first);
}

TEST(CommonBlock, PrintWordsAreHundredthsOfAnInch)
{
    TDocLook look;
    QByteArray b = writeBlock(look);
    // Byte 36 is word 9. A zero there ends up as the default of -1/2.54 inch, not as an interval
    // of 0, while 300 in word 10 gives exactly 3 inches.
    setWord(b, 36, 0);
    setWord(b, 40, 300);
    TDocLook back;
    ASSERT_TRUE(readBlock(b, back).ok());
    EXPECT_NEAR(static_cast<double>(back.print.xInterval), -0.3937007874, 1e-10);
    EXPECT_EQ(back.print.width, 3.0L);
}

TEST(CommonBlock, BrokenInputIsRefusedAndNothingApplied)
{
    // The six bytes of a stored string follow the block. A palette count of 70 needs 280 bytes
    // where 244 + 6 = 250 are left, so it must be refused rather than read into what follows.
    const QByteArray good = writeBlock(TDocLook{}) + hex("0400616263 00");
    struct Case {
        const char *name;
        std::function<void(QByteArray &)> damage;
        DocHeaderStatus status;
    };
    // The truncations each end in a different section: byte 40 is inside the header words, 500
    // inside the fonts and 1000 inside the palette. The huge count would overflow 32 bits when
    // multiplied by 4.
    const Case cases[] = {
        {"wrong kind", [](QByteArray &b) { setWord(b, 0, KindVotingPower); }, DocHeaderStatus::WrongKind},
        {"version 0", [](QByteArray &b) { setWord(b, 4, 0); }, DocHeaderStatus::NoVersion},
        {"palette count -5", [](QByteArray &b) { setWord(b, 32, -5); }, DocHeaderStatus::Damaged},
        {"palette count -1", [](QByteArray &b) { setWord(b, 32, -1); }, DocHeaderStatus::Damaged},
        {"palette past the end", [](QByteArray &b) { setWord(b, 32, 70); }, DocHeaderStatus::Damaged},
        {"palette count huge", [](QByteArray &b) { setWord(b, 32, 0x7FFFFFFF); }, DocHeaderStatus::Damaged},
        {"empty file", [](QByteArray &b) { b.clear(); }, DocHeaderStatus::Damaged},
        {"header cut", [](QByteArray &b) { b.truncate(40); }, DocHeaderStatus::Damaged},
        {"fonts cut", [](QByteArray &b) { b.truncate(500); }, DocHeaderStatus::Damaged},
        {"palette cut", [](QByteArray &b) { b.truncate(1000); }, DocHeaderStatus::Damaged},
    };
    for (const Case &c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        TDocLook look = sentinelLook();
        const DocHeaderResult r = readBlock(bytes, look);
        EXPECT_EQ(r.status, c.status) << c.name;
        // The version stays 0 on failure, even when the version word itself was readable.
        EXPECT_EQ(r.version, 0) << c.name;
        EXPECT_EQ(look, sentinelLook()) << c.name;
    }
    // At the limits: no palette at all, and version 1, open.
    for (const auto &[name, word, value] : {std::tuple{"palette count 0", 32, 0}, std::tuple{"version 1", 4, 1}}) {
        QByteArray bytes = writeBlock(TDocLook{});
        setWord(bytes, word, value);
        // With a count of 0 the block ends after its fixed part, so the palette bytes are cut off
        // to match.
        if (value == 0)
            bytes.truncate(CommonBlockFixedSize);
        TDocLook look = sentinelLook();
        EXPECT_TRUE(readBlock(bytes, look).ok()) << name;
    }
}

TEST(CommonBlock, PaletteTakenOnlyWithBothCheckWords)
{
    QByteArray b = writeBlock(TDocLook{});
    // Byte 68 is header word 17, one of the check words. With it cleared the caller's palette
    // stays, while the sentinel's fonts and placement are still replaced.
    setWord(b, 68, 0);
    TDocLook look = sentinelLook();
    ASSERT_TRUE(readBlock(b, look).ok());
    EXPECT_EQ(look.palette, sentinelLook().palette);
    EXPECT_EQ(look.fonts, DefaultFontSlots(96));
    EXPECT_EQ(look.placement, TDocLook{}.placement);
}

TEST(CommonBlock, LongPaletteIsSkippedToTheNextItem)
{
    QByteArray b = writeBlock(TDocLook{});
    setWord(b, 32, 70);
    // Nine more entries after the 61 written make up the 70 that the count promises.
    for (int i = 0; i < 9; ++i)
        b += hex("11223300");
    b += hex("0300 6f6b00");
    QBuffer buf(&b);
    buf.open(QIODevice::ReadOnly);
    TDocLook look = sentinelLook();
    ASSERT_TRUE(ReadDocHeader(buf, KindGraph, look).ok());
    // The reader has to step over all 70 * 4 = 280 bytes although it has room for 61 entries.
    // Stopping after those would make the filler bytes 11 22 look like a string length.
    EXPECT_EQ(buf.pos(), CommonBlockFixedSize + 280);
    EXPECT_EQ(look.palette, BuiltInPalette());
    EXPECT_EQ(ReadString(buf, 100), QStringLiteral("ok"));
}

TEST(CommonBlock, ShortPaletteKeepsTheRest)
{
    // One entry follows the fixed part, matching the count of 1 set below; entry 1 must still hold
    // its built-in colour.
    QByteArray b = writeBlock(TDocLook{}).left(CommonBlockFixedSize) + hex("0a0b0c00");
    setWord(b, 32, 1);
    TDocLook look;
    ASSERT_TRUE(readBlock(b, look).ok());
    EXPECT_EQ(look.palette[0], Rgb(10, 11, 12));
    EXPECT_EQ(look.palette[1], BuiltInPalette()[1]);
}

TEST(CommonBlock, BadColourIndicesBecomeDefaultAndFaceNamesAreCut)
{
    QByteArray b = writeBlock(TDocLook{});
    // Valid indices run from 0 to 60, so 61 and -1 test both sides and 60 must survive. Item i is
    // at byte 828 + 2 * i.
    qToLittleEndian<qint16>(61, b.data() + 828);
    qToLittleEndian<qint16>(-1, b.data() + 830);
    qToLittleEndian<qint16>(60, b.data() + 832);
    std::memset(b.data() + 148, 'A', 32);   // slot 0's face without its NUL
    TDocLook look;
    ASSERT_TRUE(readBlock(b, look).ok());
    EXPECT_EQ(look.colourItems[0], DefaultColorIndex);
    EXPECT_EQ(look.colourItems[1], DefaultColorIndex);
    EXPECT_EQ(look.colourItems[2], 60);
    // The reader keeps 31 characters and puts a NUL in the last place, so the name is terminated
    // even when the stored one is not.
    EXPECT_EQ(look.fonts.font[0].face(), QString(31, QLatin1Char('A')));
    EXPECT_EQ(look.fonts.font[0].faceName[31], '\0');
}

TEST(Strings, LengthCountsTheNulAndTextsAreWindows1251)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteNotes(buf, QStringLiteral("Привет, мир!")));   // 12 characters
    // The length is 12 + 1 = 13, or 0x000D, and each Cyrillic letter takes one byte.
    EXPECT_EQ(bytes, hex("0d00cff0e8e2e5f22c20ece8f02100"));
    // Clearing the array does not move the device, so the position is reset as well before the
    // next write.
    bytes.clear();
    buf.seek(0);
    ASSERT_TRUE(WriteString(buf, QStringLiteral("a中€😀b")));
    // The Chinese character and the emoji have no Windows-1251 code and become one question mark
    // each, although the emoji is two QChars. The euro sign is 0x88, and five bytes plus the NUL
    // give length 6.
    EXPECT_EQ(bytes, hex("0600613f883f6200"));
    bytes.clear();
    buf.seek(0);
    ASSERT_TRUE(WriteString(buf, QString()));
    // An empty text still stores its NUL, so the smallest valid length is 1.
    EXPECT_EQ(bytes, hex("010000"));
}

TEST(Strings, BadLengthsAreRefused)
{
    struct Case {
        const char *name;
        const char *bytes;
        int capacity;
    };
    // The capacity is compared with the stored length, NUL included. "abcd" has length 5, so it is
    // refused for 4 here and accepted for 5 below.
    const Case cases[] = {
        {"length 0", "0000", 100},
        {"longer than the destination", "0500616263640000", 4},
        {"past the end of the file", "0a00616263", 100},
        {"no length at all", "05", 100},
        {"nothing", "", 100},
    };
    for (const Case &c : cases) {
        QByteArray b = hex(c.bytes);
        QBuffer buf(&b);
        buf.open(QIODevice::ReadOnly);
        EXPECT_FALSE(ReadString(buf, c.capacity).has_value()) << c.name;
    }
    QByteArray b = hex("0500616263640000");
    QBuffer buf(&b);
    buf.open(QIODevice::ReadOnly);
    EXPECT_EQ(ReadString(buf, 5), QStringLiteral("abcd"));
}

TEST(Notes, LongNotesUseTheUnsignedLength)
{
    // Both letters take one byte, so the length is 40001. That is above 32767 and would turn
    // negative if read as a signed 16-bit value.
    QString notes;
    for (int i = 0; i < 40000; ++i)
        notes += QChar(i % 2 ? u'ж' : u'q');
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadWrite);
    ASSERT_TRUE(WriteNotes(buf, notes));
    EXPECT_EQ(bytes.size(), 2 + 40001);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData()), 40001);
    buf.seek(0);
    EXPECT_EQ(ReadNotes(buf), notes);

    bytes.clear();
    buf.seek(0);
    ASSERT_TRUE(WriteNotes(buf, QString(70000, QLatin1Char('x'))));
    buf.seek(0);
    // Text that is too long is cut when written, so the file can still be read back.
    EXPECT_EQ(ReadNotes(buf), QString(NotesMaxChars, QLatin1Char('x')));

    // The 65535 bytes the length promises are all there, so this refusal does not come from
    // running out of data.
    QByteArray huge = hex("ffff") + QByteArray(65535, 'y');
    QBuffer hb(&huge);
    hb.open(QIODevice::ReadOnly);
    EXPECT_FALSE(ReadNotes(hb).has_value());

    // The longest notes' length (the characters and the NUL) opens; one more is refused, its bytes there.
    for (const int length : {NotesMaxChars + 1, NotesMaxChars + 2}) {
        QByteArray stored = QByteArray(2, '\0') + QByteArray(length - 1, 'z') + QByteArray(1, '\0');
        qToLittleEndian<quint16>(quint16(length), stored.data());
        QBuffer sb(&stored);
        sb.open(QIODevice::ReadOnly);
        const std::optional<QString> read = ReadNotes(sb);
        ASSERT_EQ(read.has_value(), length == NotesMaxChars + 1) << length;
        if (read) {
            EXPECT_EQ(read->size(), NotesMaxChars);
        }
    }
}

namespace {

// Each entry depends on its set and index, so swapped or shifted arrays show up in a comparison.
// The sevenths in R need the full 80-bit precision, and the largest B value, 50 + 20 = 70, fits in
// a byte.
TKindSettings sampleSettings()
{
    TKindSettings s;
    for (int k = 0; k < SettingsArraySets; ++k)
        for (int i = 0; i < SettingsArrayLength; ++i) {
            s.A[k][i] = 1000 * k + i;
            s.R[k][i] = k + i / 7.0L;
            s.B[k][i] = static_cast<uint8_t>(10 * k + i);
        }
    s.lastFileName = QByteArrayLiteral("/home/user/graphs/k5.gra");
    return s;
}

QByteArray writeSettings(const TDocLook &look, const TKindSettings &s, int32_t kind = KindApportionment)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WriteKindSettings(buf, look, kind, DocumentVersion, s));
    return bytes;
}

// Both look and s are passed through as the caller filled them, so tests can see what a refused or
// partial read left alone.
bool readSettings(const QByteArray &bytes, TDocLook &look, TKindSettings &s, int32_t kind = KindApportionment)
{
    QByteArray copy = bytes;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    return ReadKindSettings(buf, kind, look, s);
}

}  // namespace

TEST(KindSettings, RoundTripWithBothSets)
{
    const QByteArray bytes = writeSettings(TDocLook{}, sampleSettings());
    // An array of 21 entries takes 84 bytes in A, 210 in R and 21 in B. Three of each make a set
    // of 945 bytes, so the file has 1102 + 1890 + 256 = 3248.
    EXPECT_EQ(bytes.size(), 1102 + 2 * (3 * 84 + 3 * 210 + 3 * 21) + 256);
    TDocLook look = sentinelLook();
    TKindSettings s;
    ASSERT_TRUE(readSettings(bytes, look, s));
    EXPECT_EQ(s, sampleSettings());
    // The print words keep hundredths of an inch: -1/2.54 comes back as -0.39.
    EXPECT_NEAR(static_cast<double>(look.print.xInterval), -0.39, 1e-15);
    // With the one rounded field put back, the rest of the look can be compared as a whole.
    look.print.xInterval = TDocLook{}.print.xInterval;
    EXPECT_EQ(look, TDocLook{});
}

TEST(KindSettings, WordNineteenZeroReadsTheNameRightAfterB2)
{
    TDocLook writer;
    writer.secondSet = 0;
    const QByteArray bytes = writeSettings(writer, sampleSettings());
    ASSERT_EQ(bytes.size(), 1102 + (3 * 84 + 3 * 210 + 3 * 21) + 256);
    // One set ends at 1102 + 945 = 2047, and the name starts right there, with no gap for the
    // absent set.
    EXPECT_EQ(bytes.mid(1102 + 945, 24), QByteArrayLiteral("/home/user/graphs/k5.gra"));

    TDocLook look;
    TKindSettings s;   // second set stays as it was
    // A[4] belongs to the second set, which this file does not hold, so the marker has to survive
    // the read.
    s.A[4][3] = -77;
    ASSERT_TRUE(readSettings(bytes, look, s));
    EXPECT_EQ(look.secondSet, 0);
    EXPECT_EQ(s.lastFileName, QByteArrayLiteral("/home/user/graphs/k5.gra"));
    EXPECT_EQ(s.A[0], sampleSettings().A[0]);
    EXPECT_EQ(s.B[2], sampleSettings().B[2]);
    EXPECT_EQ(s.A[4][3], -77);
}

TEST(KindSettings, RefusedFilesChangeNothing)
{
    const QByteArray good = writeSettings(TDocLook{}, sampleSettings());
    struct Case {
        const char *name;
        std::function<void(QByteArray &)> damage;
    };
    // Byte 1500 falls inside the first set of arrays, after a complete common block. Losing one
    // byte of the 256-byte name field is also enough to refuse the file, so nothing may be applied
    // until the name has been read.
    const Case cases[] = {
        {"another kind", [](QByteArray &b) { setWord(b, 0, KindBinPacking); }},
        {"version 0", [](QByteArray &b) { setWord(b, 4, 0); }},
        {"arrays cut", [](QByteArray &b) { b.truncate(1500); }},
        {"name cut", [](QByteArray &b) { b.chop(1); }},
    };
    for (const Case &c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        TDocLook look = sentinelLook();
        TKindSettings s;
        s.A[0][0] = 123;
        TKindSettings before = s;
        EXPECT_FALSE(readSettings(bytes, look, s)) << c.name;
        EXPECT_EQ(look, sentinelLook()) << c.name;
        EXPECT_EQ(s, before) << c.name;
    }
}

TEST(KindSettings, LastFileNameLimits)
{
    TKindSettings s;
    // 255 characters and the NUL just fill the field. A name of 256 is stored as empty rather than
    // cut, since a shortened path would name another file.
    s.lastFileName = QByteArray(255, 'n');
    TKindSettings back;
    TDocLook look;
    ASSERT_TRUE(readSettings(writeSettings(TDocLook{}, s), look, back));
    EXPECT_EQ(back.lastFileName, s.lastFileName);

    s.lastFileName = QByteArray(256, 'n');
    ASSERT_TRUE(readSettings(writeSettings(TDocLook{}, s), look, back));
    EXPECT_TRUE(back.lastFileName.isEmpty());

    QByteArray bytes = writeSettings(TDocLook{}, TKindSettings{});
    // A name field without a NUL gives an empty name, but the file as a whole is still accepted.
    bytes.replace(bytes.size() - 256, 256, QByteArray(256, 'z'));   // no NUL
    ASSERT_TRUE(readSettings(bytes, look, back));
    EXPECT_TRUE(back.lastFileName.isEmpty());
}

TEST(KindSettings, FrameworkWordsOfA0)
{
    TKindSettings s;
    std::array<int16_t, ColorSequenceLength> seq{4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // A[0][0] holds the delay, A[0][1] the number of colours and the entries from A[0][2] the
    // colours themselves, so the tenth colour lands in A[0][11].
    StoreFrameworkWords(s, 250, seq);
    EXPECT_EQ(s.A[0][0], 250);
    EXPECT_EQ(s.A[0][1], 10);
    EXPECT_EQ(s.A[0][11], 13);

    // The count is limited to the ten places of the sequence, and the bad index 99 is replaced by
    // the default while the remaining entries are kept.
    s.A[0][1] = 50;   // more entries than the sequence has
    s.A[0][2] = 99;   // not a palette index
    int32_t delay = 0;
    std::array<int16_t, ColorSequenceLength> got{};
    ApplyFrameworkWords(s, delay, got);
    EXPECT_EQ(delay, 250);
    EXPECT_EQ(got[0], DefaultColorIndex);
    EXPECT_EQ(got[9], 13);

    // With a count of 2 the first two places are overwritten, and the 1 in the third shows that
    // the rest is left alone.
    s.A[0][1] = 2;
    got.fill(1);
    ApplyFrameworkWords(s, delay, got);
    EXPECT_EQ(got[1], 5);
    EXPECT_EQ(got[2], 1);
}

TEST(DocFile, UncommittedWritesLeaveTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.gra"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    // The file is opened anew on each call, so this sees what is on disk at that moment.
    auto contents = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };

    {
        TDocFile file;
        ASSERT_TRUE(file.Create(path, TDocLook{}, KindGraph, DocumentVersion));
        ASSERT_TRUE(file.IsWriting());
        WriteNotes(*file.Device(), QStringLiteral("half"));
        // Discard closes the document and drops what was written, so the old file is still there
        // although Create succeeded.
        file.Discard();
        EXPECT_FALSE(file.IsOpen());
    }
    EXPECT_EQ(contents(), QByteArray("old contents"));
    {
        TDocFile file;
        ASSERT_TRUE(file.Create(path, TDocLook{}, KindGraph, DocumentVersion));
    }   // leaving without committing
    EXPECT_EQ(contents(), QByteArray("old contents"));

    {
        TDocFile file;
        ASSERT_TRUE(file.Create(path, TDocLook{}, KindGraph, DocumentVersion));
        WriteNotes(*file.Device(), QStringLiteral("notes"));
        EXPECT_TRUE(file.Commit());
    }
    // After the common block come two length bytes and "notes" with its NUL, 6 bytes.
    EXPECT_EQ(contents().size(), CommonBlockSize + 2 + 6);

    TDocFile reader;
    TDocLook look = sentinelLook();
    // A refused Open leaves the reader closed and reusable, as the next Open on the same object
    // shows.
    EXPECT_EQ(reader.Open(path, KindVotingPower, look).status, DocHeaderStatus::WrongKind);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(look, sentinelLook());
    const DocHeaderResult r = reader.Open(path, KindGraph, look);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.version, DocumentVersion);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(ReadNotes(*reader.Device()), QStringLiteral("notes"));
    // Commit also succeeds on a document opened for reading.
    EXPECT_TRUE(reader.Commit());
    EXPECT_EQ(reader.Open(dir.filePath(QStringLiteral("missing.gra")), KindGraph, look).status,
              DocHeaderStatus::CannotOpen);

    EXPECT_FALSE(TDocFile().Create(dir.filePath(QStringLiteral("no/such/dir/x.gra")), TDocLook{}, KindGraph, 6));
}

TEST(KindSettingsFile, SavedThroughATemporaryAndLoadedBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cfg/hor.ini"));
    // The cfg directory does not exist yet, so saving has to create it. TDocFile::Create, by
    // contrast, fails when the directory is absent.
    ASSERT_TRUE(SaveKindSettingsFile(path, TDocLook{}, KindApportionment, DocumentVersion, sampleSettings()));
    TDocLook look;
    TKindSettings s;
    ASSERT_TRUE(LoadKindSettingsFile(path, KindApportionment, look, s));
    EXPECT_EQ(s, sampleSettings());
    EXPECT_FALSE(LoadKindSettingsFile(dir.filePath(QStringLiteral("none.ini")), KindApportionment, look, s));
    EXPECT_TRUE(KindSettingsPath(QStringLiteral("hor.ini")).endsWith(QStringLiteral("/hor.ini")));
}

// Random damage to a settings file: every read either succeeds or leaves everything as it was.
TEST(KindSettings, RandomlyDamagedFilesNeverHalfApply)
{
    const QByteArray good = writeSettings(TDocLook{}, sampleSettings());
    // The fixed seed gives the same damage on each run, so the round number in a message is enough
    // to repeat a failure.
    std::mt19937 gen(7);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = good;
        const int flips = 1 + static_cast<int>(gen() % 8);
        for (int i = 0; i < flips; ++i) {
            // Most damage goes to the header and string-length words, where it matters.
            const qsizetype at = gen() % 2 ? static_cast<qsizetype>(gen() % 80) : static_cast<qsizetype>(gen() % bytes.size());
            bytes[at] = static_cast<char>(gen());
        }
        // About one round in four is also cut short, possibly to nothing.
        if (gen() % 4 == 0)
            bytes.truncate(static_cast<qsizetype>(gen() % bytes.size()));
        TDocLook look = sentinelLook();
        TKindSettings s;
        s.A[0][0] = 5;
        const TKindSettings before = s;
        if (!readSettings(bytes, look, s)) {
            EXPECT_EQ(look, sentinelLook()) << round;
            EXPECT_EQ(s, before) << round;
        } else {
            // Damage may go unnoticed and the read succeed, but the values must still be in range:
            // a name short enough for its field with the NUL, and colour indices within the
            // palette.
            EXPECT_LT(s.lastFileName.size(), LastFileNameSize);
            for (int16_t index : look.colourItems)
                EXPECT_TRUE(IsPaletteIndex(index));
        }
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        // The cut may have removed part of the common block, so the start is limited to what is
        // left.
        buf.seek(std::min<qint64>(CommonBlockSize, bytes.size()));
        // The result does not matter here; the read just has to cope with whatever length it
        // finds.
        ReadString(buf, 300);
    }
}
