// The INI layer against the one it replaced (old_ini_file.h) on a few hundred random files and
// random writes: bytes, values, numbers, key lists and sections equal, case, duplicates, quotes,
// comments, line ends, 1251 letters and characters 1251 cannot hold included. Also the 1251
// conversions against the codec itself.
#include "old_ini_file.h"

#include "doc_test_support.h"

#include "model/encoding.h"
#include "model/ini_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <random>

using namespace tavmap;

namespace {

using Rng = std::mt19937;

// Both ends are included, so Pick(rng, 0, 9) has ten outcomes, and indexes need size - 1 as the
// upper end.
int Pick(Rng &rng, int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Every entry is equally likely, so one listed twice comes up twice as often. The result refers
// into the array, which therefore has to outlive its use; the callers pass static tables.
template <class T, size_t N>
const T &OneOf(Rng &rng, const T (&items)[N])
{
    return items[size_t(Pick(rng, 0, int(N) - 1))];
}

// 1251 bytes of text from a small vocabulary, so names and values meet each other often.
QByteArray Word(Rng &rng)
{
    static const char *const words[] = {"Main", "main", "MAIN", "Matrix", "From1To2", "from1to2", "FROM1TO2",
                                        "X1", "x1", "Title1", "\xC8\xEC\xFF", "\xE8\xEC\xFF", "a b", "\x98",
                                        "\xA0", "k", "K", "Version", "42", "-7", "0x1F", "$ff", "", " "};
    return OneOf(rng, words);
}

QByteArray Value(Rng &rng)
{
    // Besides plain text there are matching, mixed and single quotes, blanks alone, hexadecimal
    // and a number too large for a 32-bit int.
    static const char *const values[] = {"1", " 2 ", "-3", "\"4\"", "'5'", "\"6'", "\"", "x=y", "\xC0\xE1\xE2",
                                         "12345678901", "  ", "\t7\t", "0x10", "'", "\"\"", "a;b", "[s]"};
    return OneOf(rng, values);
}

QByteArray RandomFile(Rng &rng)
{
    // CR LF stands here three times and so ends three lines in five. The entry with two CRs leaves
    // a stray CR at the end of a line.
    static const char *const ends[] = {"\r\n", "\n", "\r\r\n", "\r\n", "\r\n"};
    QByteArray out;
    const int lines = Pick(rng, 0, 40);
    for (int k = 0; k < lines; ++k) {
        // Ten outcomes set the mix: two give a section header, four a key with a value, and one
        // each a comment, a blank line, a word without "=" and a value without a key.
        switch (Pick(rng, 0, 9)) {
        case 0:
        case 1:
            // One header in four has blanks around its bracket, and one in six lacks the closing
            // bracket.
            out += (Pick(rng, 0, 3) == 0 ? " [ " : "[") + Word(rng) + (Pick(rng, 0, 5) == 0 ? "" : "]");
            break;
        case 2:
            out += ";" + Word(rng) + "=" + Value(rng);
            break;
        case 3:
            out += Pick(rng, 0, 1) ? "" : " \t";
            break;
        case 4:
            out += Word(rng); // no "="
            break;
        case 5:
            out += "=" + Value(rng);
            break;
        default:
            out += (Pick(rng, 0, 4) == 0 ? " " : "") + Word(rng) + (Pick(rng, 0, 3) == 0 ? " = " : "=") + Value(rng);
            break;
        }
        // The last line stays without a line end one time in three.
        if (k + 1 < lines || Pick(rng, 0, 2) != 0)
            out += OneOf(rng, ends);
    }
    return out;
}

// Unlike Word, this gives Unicode text, so names can also hold characters outside 1251, line
// breaks, an "=" or a leading ";" or "[".
QString Text(Rng &rng)
{
    static const char16_t *const texts[] = {u"Main", u"main", u"Matrix", u"From1To2", u"from1to2", u"X1", u"Title1",
                                            u"Имя", u"имя", u"k", u"K", u"中", u"a=b", u" k ", u"Version",
                                            u"\u0098", u"😀", u"Labels", u"", u";k", u"[k", u"k\t",
                                            u"\tk", u"a\nb", u"From1To2 "};
    return QString::fromUtf16(OneOf(rng, texts));
}

QString ValueText(Rng &rng)
{
    static const char16_t *const texts[] = {u"1", u" 2 ", u"\"3\"", u"'x'", u"line\nbreak", u"cr\rlf", u"Вершина",
                                            u"中文", u"😀", u"", u"  ", u"-5", u"0x7FFFFFFF", u"\"", u"a=b"};
    return QString::fromUtf16(OneOf(rng, texts));
}

// One template for both layers, so each gets the same call with the same arguments.
template <class Ini>
void Write(Ini &ini, const QString &section, const QString &key, const QString &value, int number, bool asNumber)
{
    if (asNumber)
        ini.writeInteger(section, key, number);
    else
        ini.writeString(section, key, value);
}

} // namespace

TEST(IniFileAsBefore, RandomFilesAndWrites)
{
    // The fixed seed repeats the same rounds on one build. The standard does not fix the algorithm
    // of uniform_int_distribution, so a round number may mean another file with another standard
    // library.
    Rng rng(20261217);
    int found = 0, missing = 0;
    for (int round = 0; round < 400; ++round) {
        const QByteArray bytes = RandomFile(rng);
        // Percent encoding keeps control bytes and line ends readable in the message of a failed
        // check.
        SCOPED_TRACE(::testing::Message() << "round " << round << ": " << bytes.toPercentEncoding().toStdString());
        IniFile now = IniFile::fromBytes(bytes);
        old::OldIniFile before = old::OldIniFile::fromBytes(bytes);
        ASSERT_EQ(now.toBytes(), before.toBytes());

        // Names asked for: the file's own words decoded, and texts of every kind.
        QStringList names;
        // Odd k takes a text and even k a decoded word, six of each.
        for (int k = 0; k < 12; ++k)
            names << (k % 2 ? Text(rng) : decodeCp1251(Word(rng)));
        // Each name serves as section and as key, which makes 12 * 12 = 144 lookups a call. The
        // lambda holds both objects by reference, so its second call sees the writes.
        auto compare = [&](const char *when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(now.toBytes(), before.toBytes());
            for (const QString &section : names) {
                EXPECT_EQ(now.hasSection(section), before.hasSection(section));
                EXPECT_EQ(now.keys(section), before.keys(section));
                for (const QString &key : names) {
                    const bool has = before.hasKey(section, key);
                    (has ? found : missing)++;
                    EXPECT_EQ(now.hasKey(section, key), has);
                    // "?d" is in none of the tables, so a default cannot be mistaken for a stored
                    // text.
                    EXPECT_EQ(now.readString(section, key, QStringLiteral("?d")),
                              before.readString(section, key, QStringLiteral("?d")));
                    EXPECT_EQ(now.readInteger(section, key, -99), before.readInteger(section, key, -99));
                }
            }
        };
        compare("as read");
        const int writes = Pick(rng, 0, 25);
        for (int w = 0; w < writes; ++w) {
            const QString section = names[Pick(rng, 0, int(names.size()) - 1)];
            // Three keys in four come from names and are looked up again by compare. The others
            // may be outside that list and then show only in the bytes.
            const QString key = Pick(rng, 0, 3) == 0 ? Text(rng) : names[Pick(rng, 0, int(names.size()) - 1)];
            const QString value = ValueText(rng);
            const int number = Pick(rng, -1000, 1000);
            const bool asNumber = Pick(rng, 0, 1) == 1;
            // All random values are drawn before the two writes, so both layers get the same ones.
            Write(now, section, key, value, number, asNumber);
            Write(before, section, key, value, number, asNumber);
        }
        compare("after writes");
    }
    // Guards against a test that compares nothing but defaults. The 400 rounds make 400 * 2 * 144
    // = 115200 lookups, and both outcomes must turn up often among them.
    EXPECT_GT(found, 2000);
    EXPECT_GT(missing, 2000);
}

// A whole .grafa-sized file written key by key into an empty file and over itself, as the graph
// saver does, with half the values changed and then none: same bytes and values.
TEST(IniFileAsBefore, ManyKeysWrittenAndRewritten)
{
    IniFile now;
    old::OldIniFile before;
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 1; i <= 120; ++i)
            for (int j = 1; j <= 120; ++j) {
                const QString key = QStringLiteral("From%1To%2").arg(i).arg(j);
                // Pass 0 writes i * j modulo 7. Pass 1 adds 1 where i + j is odd, which changes
                // half the cells, and pass 2 repeats the values of pass 1.
                const int value = (i * j + std::min(pass, 1) * ((i + j) % 2)) % 7;
                now.writeInteger(QStringLiteral("Matrix"), key, value);
                before.writeInteger(QStringLiteral("Matrix"), key, value);
            }
        now.writeString(QStringLiteral("GrafTitle"), QStringLiteral("Title1"), QStringLiteral("Вершина %1").arg(pass));
        before.writeString(QStringLiteral("GrafTitle"), QStringLiteral("Title1"), QStringLiteral("Вершина %1").arg(pass));
        ASSERT_EQ(now.toBytes(), before.toBytes());
        // Parsed again after each pass, so the next one replaces keys found by reading and not
        // keys the same object has just written.
        now = IniFile::fromBytes(now.toBytes());
        before = old::OldIniFile::fromBytes(before.toBytes());
    }
    EXPECT_EQ(now.keys(QStringLiteral("matrix")), before.keys(QStringLiteral("matrix")));
    EXPECT_EQ(now.readInteger(QStringLiteral("Matrix"), QStringLiteral("from7to9"), -1), (7 * 9) % 7);
    EXPECT_EQ(now.readInteger(QStringLiteral("Matrix"), QStringLiteral("from7to8"), -1), (7 * 8 + 1) % 7);
}

// The 1251 conversions take shortcuts for ASCII; every text still converts as the codec does it.
TEST(IniFileAsBefore, EncodingAsTheCodec)
{
    Rng rng(1251);
    for (int round = 0; round < 500; ++round) {
        QString text;
        QByteArray bytes;
        // Even rounds draw pure ASCII, the case with the shortcut; odd rounds mix in other
        // characters and bytes.
        const bool ascii = round % 2 == 0;
        // The length is drawn once, from 0 to 12, so empty input is covered too.
        for (int k = Pick(rng, 0, 12); k > 0; --k) {
            // In odd rounds one character in four comes from the Cyrillic block. 1251 lacks some
            // of that range, such as U+0400, so replacement is tested as well.
            text += QChar(char16_t(ascii ? Pick(rng, 0, 0x7F) : Pick(rng, 0, 3) == 0 ? Pick(rng, 0x400, 0x45F)
                                                                                       : Pick(rng, 0, 0x7F)));
            bytes += char(ascii ? Pick(rng, 0, 0x7F) : Pick(rng, 0, 0xFF));
        }
        // Appends characters 1251 cannot hold, the second of them a surrogate pair. Round 14 is an
        // even one, so the foreign characters also follow pure ASCII there.
        if (round % 7 == 0)
            text += QString::fromUtf16(u"中😀");
        EXPECT_EQ(encodeCp1251(text), old::oldEncode(text));
        EXPECT_EQ(toCp1251Repertoire(text), old::oldRepertoire(text));
        EXPECT_EQ(decodeCp1251(bytes), old::oldDecode(bytes));
    }
}

// A graph file saved and saved again over itself reads, through the old layer, as the keys the
// format names in their order, each with its cell: From{i}To{j} holds the arc j -> i.
TEST(IniFileAsBefore, GraphFileKeysInTheirOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("g.grafa"));
    Rng rng(42);
    tavmap::testing::DocFixture f(true, true);
    f.addVertices(40);
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < 300; ++k) {
            const int i = Pick(rng, 1, 40), j = Pick(rng, 1, 40);
            // Loops and arcs already present are skipped, so a pass adds at most 300 arcs, and the
            // second pass adds to those of the first.
            if (i != j && !f.doc->HasArc(i, j))
                f.doc->AddArc(i, j, false, Pick(rng, 1, kMaxWeight));
        }
        // The second pass saves to the same path, so the order of the keys must also hold when the
        // file already exists.
        ASSERT_TRUE(f.doc->SaveToFile(file));
        old::OldIniFile saved;
        ASSERT_EQ(saved.load(file), IniLoad::Read);
        QStringList expected;
        for (int i = 1; i <= 40; ++i)
            for (int j = 1; j <= 40; ++j) {
                expected << QStringLiteral("From%1To%2").arg(i).arg(j);
                // The default -1 is not a weight used here, so a missing key cannot pass for a
                // cell without an arc.
                EXPECT_EQ(saved.readInteger(QStringLiteral("Matrix"), expected.back(), -1), f.doc->MatrixWeight(j, i));
            }
        // All 40 * 40 = 1600 cells must be listed row by row, those without an arc included.
        EXPECT_EQ(saved.keys(QStringLiteral("Matrix")), expected);
    }
}
