/*
 * Checks how INI text is parsed, changed, written out, loaded and saved, with the bytes in code
 * page 1251. Most tests build an IniFile from bytes, read or write keys and compare toBytes with
 * the exact bytes expected, so order, blanks and line ends are covered along with the values. The
 * last two tests work on real files in a temporary directory, at and past the size limits and with
 * a save that fails midway. That failing save needs a lowered file size limit and an ignored
 * signal, both of which apply to the whole process and are put back before the results are
 * checked.
 */
#include "model/encoding.h"
#include "model/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace tavmap;

namespace {
// Reading and Writing both use this sample, and Writing spells its lines out again in head, body
// and other, so a change here has to be made there too.
const QByteArray kSample = "; comment line\r\n"
                           "[Graf]\r\n"
                           "Count = 3 \r\n"
                           "Name=\"  quoted  \"\r\n"
                           "single='x'\r\n"
                           "Dup=first\r\n"
                           "dup=second\r\n"
                           "Bad=12a\r\n"
                           "Hex=$1F\r\n"
                           "\r\n"
                           "[Other]\n"
                           "a=1\n";

// Each call parses the source afresh, so one case cannot influence the next.
QByteArray writeThenBytes(const QByteArray &source, const QString &section, const QString &key, const QString &value)
{
    IniFile ini = IniFile::fromBytes(source);
    ini.writeString(section, key, value);
    return ini.toBytes();
}
} // namespace

TEST(IniFile, Reading)
{
    const IniFile ini = IniFile::fromBytes(kSample);
    struct Case {
        const char *section;
        const char *key;
        const char *value;
    };
    const Case cases[] = {
        {"Graf", "Count", "3"},          // trimmed
        {"graf", "COUNT", "3"},          // names fold ASCII case
        {"Graf", "Name", "  quoted  "},  // one pair of quotes stripped, blanks inside kept
        {"Graf", "single", "x"},
        {"Graf", "Dup", "first"},        // the first of duplicates wins, whatever its case
        {"Other", "a", "1"},             // LF-only lines
        {"Graf", "missing", "default"},
        {"Nowhere", "a", "default"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.readString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QStringLiteral("default")),
                  QString::fromLatin1(c.value));
    }
    EXPECT_EQ(ini.readInteger(QStringLiteral("Graf"), QStringLiteral("Count"), -1), 3);
    // "12a" is refused as a whole and gives the default; it is not read as 12.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Graf"), QStringLiteral("Bad"), -1), -1);
    // The dollar sign marks hexadecimal: 1 * 16 + 15 = 31.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Graf"), QStringLiteral("Hex"), -1), 31);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Graf"), QStringLiteral("Name"), 5), 5);
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Graf"), QStringLiteral("; comment line")));

    // Only spaces and tabs are trimmed; a no-break space (0xA0) belongs to the text.
    const IniFile nbsp = IniFile::fromBytes("[S]\r\nk=\t\xA0v \r\n");
    // The tab before the no-break space and the blank after the v are gone.
    EXPECT_EQ(nbsp.readString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("\u00A0v"));

    // Of two sections with one name the first answers and takes new keys.
    IniFile twice = IniFile::fromBytes("[A]\r\nk=1\r\n[a]\r\nk=2\r\nj=3\r\n");
    EXPECT_EQ(twice.readString(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    // The key j stands only in the second section, which a lookup by name does not reach.
    EXPECT_FALSE(twice.hasKey(QStringLiteral("a"), QStringLiteral("j")));
    twice.writeString(QStringLiteral("a"), QStringLiteral("j"), QStringLiteral("4"));
    // The write adds j=4 to the first section, and the j=3 of the second stays as it was.
    EXPECT_EQ(twice.toBytes(), QByteArray("[A]\r\nk=1\r\nj=4\r\n[a]\r\nk=2\r\nj=3\r\n"));
    // Names come in file order with the spelling of the file, and a duplicate is listed once,
    // under its first spelling.
    EXPECT_EQ(ini.keys(QStringLiteral("GRAF")),
              (QStringList{"Count", "Name", "single", "Dup", "Bad", "Hex"}));
}

TEST(IniFile, Writing)
{
    struct Case {
        const char *what;
        const char *section;
        const char *key;
        const char *value;
        QByteArray expected;
    };
    const QByteArray head = "; comment line\r\n[Graf]\r\n";
    const QByteArray body = "Name=\"  quoted  \"\r\nsingle='x'\r\nDup=first\r\ndup=second\r\nBad=12a\r\nHex=$1F\r\n";
    const QByteArray other = "[Other]\na=1\n";
    // A replaced line takes the spelling and spacing of the write, so "Count = 3 " turns into
    // "count=7" in the same place. Added lines end in CR LF even where the lines before them end
    // in LF alone, as b=2 after a=1 shows.
    const Case cases[] = {
        {"in place keeps the position", "GRAF", "count", "7", head + "count=7\r\n" + body + "\r\n" + other},
        {"new key ends its section, before the blank", "Graf", "New", "v", head + "Count = 3 \r\n" + body + "New=v\r\n\r\n" + other},
        {"new key in the last section", "Other", "b", "2", head + "Count = 3 \r\n" + body + "\r\n[Other]\na=1\nb=2\r\n"},
        {"new section ends the file", "Fresh", "k", "Ъ", head + "Count = 3 \r\n" + body + "\r\n" + other + "[Fresh]\r\nk=\xDA\r\n"},
        {"the first duplicate is the one replaced", "Graf", "DUP", "z", head + "Count = 3 \r\n" + "Name=\"  quoted  \"\r\nsingle='x'\r\nDUP=z\r\ndup=second\r\nBad=12a\r\nHex=$1F\r\n" + "\r\n" + other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The value is decoded as UTF-8 because one case holds a Cyrillic letter; the section and
        // key names are plain ASCII.
        EXPECT_EQ(writeThenBytes(kSample, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                 QString::fromUtf8(c.value)),
                  c.expected);
    }
}

TEST(IniFile, WrittenValuesReadBackAndStayOnTheirLine)
{
    // The last line has no line end, so the write has to supply one before adding its own line.
    IniFile ini = IniFile::fromBytes("[S]\r\nlast=unended");
    // CR and LF each turn into a blank, which gives two blanks before [Injected] and one after it.
    // The last character does not exist in 1251 and becomes a question mark.
    ini.writeString(QStringLiteral("S"), QStringLiteral("text"), QStringLiteral("a, b\r\n[Injected]\nx=1 中"));
    ini.writeInteger(QStringLiteral("T"), QStringLiteral("n"), -42);
    EXPECT_EQ(ini.toBytes(), QByteArray("[S]\r\nlast=unended\r\ntext=a, b  [Injected] x=1 ?\r\n[T]\r\nn=-42\r\n"));
    const IniFile again = IniFile::fromBytes(ini.toBytes());
    // A line break kept in the value would have opened this section when the bytes were parsed
    // again.
    EXPECT_FALSE(again.hasSection(QStringLiteral("Injected")));
    // The object that was written to must already give the converted text, not the original one,
    // or memory and file would disagree.
    EXPECT_EQ(again.readString(QStringLiteral("S"), QStringLiteral("text")), ini.readString(QStringLiteral("S"), QStringLiteral("text")));
    EXPECT_EQ(again.readInteger(QStringLiteral("t"), QStringLiteral("N"), 0), -42);
}

TEST(IniFile, ValuesThatReadingWouldChangeAreQuoted)
{
    struct Case {
        QString value;
        QByteArray line;
    };
    // Quotes are added just where reading would strip something: blanks at either end, or a
    // matching pair of quotes around the value. A single opening quote has no partner, so "half is
    // written as it is, while two quotes alone grow to four.
    const Case cases[] = {
        {QStringLiteral("plain text"), "k=plain text\r\n"},
        {QStringLiteral("a=b;c[d]"), "k=a=b;c[d]\r\n"},
        {QStringLiteral("\"quoted\""), "k=\"\"quoted\"\"\r\n"},
        {QStringLiteral("'single'"), "k=\"'single'\"\r\n"},
        {QStringLiteral("  blanks  "), "k=\"  blanks  \"\r\n"},
        {QStringLiteral("tab\t"), "k=\"tab\t\"\r\n"},
        {QStringLiteral("\"half"), "k=\"half\r\n"},
        {QStringLiteral("\"\""), "k=\"\"\"\"\r\n"},
        {QString(), "k=\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        IniFile ini;
        ini.writeString(QStringLiteral("S"), QStringLiteral("k"), c.value);
        EXPECT_EQ(ini.toBytes(), "[S]\r\n" + c.line);
        // Read once from the object written to and once from its parsed bytes, since both ways
        // must give the value back unchanged.
        EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("k")), c.value);
        EXPECT_EQ(IniFile::fromBytes(ini.toBytes()).readString(QStringLiteral("S"), QStringLiteral("k")), c.value);
    }
}

TEST(IniFile, UntouchedBytesSurviveARoundTrip)
{
    // Every byte value, odd line ends, blanks and lines that are neither keys nor sections.
    QByteArray odd = "garbage before sections\n[S]\r\n  key =  v \r\nno equals sign\n=empty key\r\n;c\r\n";
    // The values go into one long line, so CR and LF are left out; either could end it early.
    for (int b = 1; b < 256; ++b) {
        if (b != '\n' && b != '\r')
            odd += static_cast<char>(b);
    }
    odd += "\r\n";
    IniFile ini = IniFile::fromBytes(odd);
    EXPECT_EQ(ini.toBytes(), odd);
    ini.writeString(QStringLiteral("S"), QStringLiteral("KEY"), QStringLiteral("w"));
    QByteArray expected = odd;
    // The blanks around the old key and value go with the replaced line; every other byte must
    // stay.
    expected.replace("  key =  v \r\n", "KEY=w\r\n");
    EXPECT_EQ(ini.toBytes(), expected);
}

TEST(IniFile, ManyKeysAreIndexed)
{
    IniFile ini;
    for (int i = 1; i <= 255; ++i) {
        // This makes 255 * 255 = 65025 keys. Scanning the earlier keys on each write would add up
        // to about two thousand million comparisons, so a lost index shows as a very slow test. As
        // j stays below 1000, each pair has its own value and a mix-up of keys would be seen.
        for (int j = 1; j <= 255; ++j)
            ini.writeInteger(QStringLiteral("Graf"), QStringLiteral("From%1To%2").arg(i).arg(j), i * 1000 + j);
    }
    const IniFile read = IniFile::fromBytes(ini.toBytes());
    EXPECT_EQ(read.readInteger(QStringLiteral("graf"), QStringLiteral("from255to1"), 0), 255001);
    EXPECT_EQ(read.keys(QStringLiteral("Graf")).size(), 255 * 255);
}

TEST(IniFile, FilesLoadAndSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    IniFile ini;
    // A file that does not exist is reported apart from one that cannot be read, and the object
    // can be written to and saved afterwards.
    EXPECT_EQ(ini.load(path), IniLoad::Missing);
    ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("Я"));
    QString error;
    ASSERT_TRUE(ini.save(path, &error)) << error.toStdString();
    IniFile back;
    ASSERT_EQ(back.load(path), IniLoad::Read);
    EXPECT_EQ(back.readString(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("Я"));

    // The path exists but is a directory, so the answer is Failed and not Missing.
    EXPECT_EQ(back.load(dir.path()), IniLoad::Failed);

    // Sizes at the limits are read: one line fewer than the most, the most bytes.
    for (const QByteArray &largest : {QByteArray(kMaxIniLines - 1, '\n'), QByteArray(kMaxIniFileBytes, 'x')}) {
        QFile f(dir.filePath(QStringLiteral("largest.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(largest);
        // Closing writes out what QFile still buffers; the load below would otherwise see a
        // shorter file.
        f.close();
        IniFile read;
        EXPECT_EQ(read.load(f.fileName(), &error), IniLoad::Read) << largest.size() << ": " << error.toStdString();
    }
    // Hostile sizes are refused before parsing: too many lines, too many bytes.
    for (const QByteArray &hostile : {QByteArray(kMaxIniLines, '\n'), QByteArray(kMaxIniFileBytes + 1, 'x')}) {
        // Each content is one step past what was just accepted: one more line end, or one more
        // byte.
        QFile f(dir.filePath(QStringLiteral("big.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(hostile);
        f.close();
        // Emptied so that the check below cannot pass on a message left by an earlier call.
        error.clear();
        IniFile big;
        // A key set beforehand shows that a refused load also clears what the object held.
        big.writeString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        EXPECT_EQ(big.load(f.fileName(), &error), IniLoad::Failed);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(big.hasSection(QStringLiteral("S")));
    }
    // a.ini is an ordinary file, so nothing can be created below it, whatever rights the test runs
    // with.
    EXPECT_FALSE(ini.save(dir.filePath(QStringLiteral("a.ini/below.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(IniFile, FailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("old.ini"));
    const QByteArray old = "[S]\r\nk=old\r\n";
    {
        // The block closes the file, so the old content is on disk before the save is tried.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    IniFile big = IniFile::fromBytes(old);
    // Each x takes one byte in 1251, so the 8192 of them are far over the 1024 byte limit set
    // below.
    big.writeString(QStringLiteral("S"), QStringLiteral("k"), QString(8192, u'x'));

    // A disk that fills up during the write: the file size limit makes the write fail.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. While it is
    // ignored, the write just returns an error.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool saved_ok = big.save(path, &error);
    // Put back before any check, since the limit would also hit later tests and output that goes
    // to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_FALSE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old file must be whole, neither cut short nor partly overwritten.
    EXPECT_EQ(f.readAll(), old);
}
