// The report file: the name rule, the header, Windows-1251 CRLF bytes, appending from a result
// window, Show/Clear Report, and loading and saving with the messages they return.

#include "procedures_test_support.h"

#include "procedures/report_file.h"
#include "procedures/text_window_rules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zelt::test {
namespace {

// The report routines are run here on real files in a temporary folder, from deriving the report's
// name out of the network's path to appending, showing, clearing, loading and saving. Each file
// routine returns a status, whose messages the fixture gathers in one list while passing the
// outcome on to the assertion. File contents are compared as raw bytes where encoding and line
// ends matter, and as decoded lines where only the text does.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened and an empty file both give an empty array, so callers compare
    // with bytes that are not empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT macros return from the enclosing function without a value, so this helper has to be
// void; a failure here marks the test as failed but does not stop the calling test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

TEST(ReportFileName, KeepsTheRuleOnTheFileNameComponentOnly)
{
    // The first dot of the last path component goes together with up to three characters after it,
    // and .TXT is added at the end. So a.next loses ".nex" and becomes at.TXT, and my.road.net
    // loses ".roa" and becomes myd.net.TXT. Dots in folder names do not count.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("ROAD.NET"), QStringLiteral("ROAD.TXT")},
        {QStringLiteral("/nets/ROAD.NET"), QStringLiteral("/nets/ROAD.TXT")},
        {QStringLiteral("a.next"), QStringLiteral("at.TXT")},
        {QStringLiteral("my.road.net"), QStringLiteral("myd.net.TXT")},
        {QStringLiteral("a.b"), QStringLiteral("a.TXT")},
        {QStringLiteral("README"), QStringLiteral("README.TXT")},
        {QStringLiteral("NoName"), QStringLiteral("NoName.TXT")},
        {QStringLiteral("my.nets/road.net"), QStringLiteral("my.nets/road.TXT")},
        {QStringLiteral(".cfg/x.net"), QStringLiteral(".cfg/x.TXT")},
        {QStringLiteral("/a.b/README"), QStringLiteral("/a.b/README.TXT")},
        {QStringLiteral("ROAD.TXT"), QStringLiteral("ROAD.TXT")},
    };
    for (const auto &[net, report] : cases)
        EXPECT_EQ(ReportFileName(net), report) << net.toStdString();
}

TEST(ReportFileText, LinesAreWindows1251WithCrLfAndReadBackFromCrLfOrLf)
{
    // The euro sign has a Windows-1251 code, 0x88, while the check mark has none and becomes a
    // question mark; the empty string still yields its own CRLF.
    EXPECT_EQ(EncodeTextLines({QStringLiteral("    Отчет"), QString(), QStringLiteral("x€✓")}),
              QByteArray("\x20\x20\x20\x20\xCE\xF2\xF7\xE5\xF2\r\n\r\nx\x88?\r\n"));

    // A line end closes a line and does not open another, so "a\nb\n" gives two lines, and a last
    // line without an end still counts. A CR not followed by LF stays in the text.
    const std::vector<std::pair<QByteArray, QStringList>> cases = {
        {QByteArray("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QByteArray("a\nb\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QByteArray("a\r\n\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QByteArray("\xCE\xF2\r\n"), {QStringLiteral("От")}},
        {QByteArray("a\rb\n"), {QStringLiteral("a\rb")}},
        {QByteArray(), {}},
    };
    for (const auto &[bytes, lines] : cases)
        EXPECT_EQ(DecodeTextLines(bytes), lines) << bytes.toStdString();
}

class ReportFilesTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // Records the messages a routine returns and passes its outcome on.
    bool record(const Status &status)
    {
        shown.insert(shown.end(), status.messages.begin(), status.messages.end());
        return status.ok;
    }

    // Each test gets a new folder, removed with the fixture, so no report survives into another
    // test.
    QTemporaryDir dir;
    Messages shown;
};

TEST_F(ReportFilesTest, TheFirstAppendWritesTheFourBlankHeaderAndTwoAppendsReachOneFile)
{
    ResultReportTarget target;
    target.setNetFileName(path(QStringLiteral("my.road.net")));
    const QStringList text = {QString(), QStringLiteral("    Кратчайший путь")};

    ASSERT_TRUE(record(AddResultToReport(target, QStringLiteral("Дороги"), text)));
    ASSERT_TRUE(record(AddResultToReport(target, QStringLiteral("Дороги"), text)));
    EXPECT_EQ(target.reportFileName(), path(QStringLiteral("myd.net.TXT")));
    // This is the name that would result from applying the rule twice: myd.net.TXT would lose
    // ".net" and gain a second .TXT.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("myd.TXT.TXT"))));

    const QByteArray bytes = readBytes(path(QStringLiteral("myd.net.TXT")));
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x20\x20\x20\x20\xCE\xF2\xF7\xE5\xF2")));
    const QStringList lines = DecodeTextLines(bytes);
    // The header is written only when the file is new, so two appends of two lines make 1 + 2 + 2
    // = 5 lines. This header has four blanks before the banner, where the one from
    // PrepareReportFile has a single blank.
    EXPECT_EQ(lines, QStringList({QStringLiteral("    Отчет для сети Дороги    ") + ReportBanner, QString(),
                                  QStringLiteral("    Кратчайший путь"), QString(),
                                  QStringLiteral("    Кратчайший путь")}));
    // The two counts together prove that each LF follows a CR: a bare LF would raise only the
    // second count.
    EXPECT_EQ(bytes.count("\r\n"), lines.size());
    EXPECT_EQ(bytes.count('\n'), lines.size());
    EXPECT_TRUE(shown.empty());
}

TEST_F(ReportFilesTest, AnUnsavedNetworkAppendsToNoNameInTheWorkingFolder)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ResultReportTarget target;
    target.setNetFileName(QStringLiteral("NoName"));
    // The current folder belongs to the whole process, so the outcome is kept and the folder
    // restored before anything is asserted; a failing ASSERT in between would leave later tests in
    // the temporary folder.
    const bool appended = record(AddResultToReport(target, QStringLiteral("undirNet"), {QStringLiteral("x")}));
    QDir::setCurrent(previous);
    ASSERT_TRUE(appended);
    EXPECT_EQ(ReadTextFile(path(QStringLiteral("NoName.TXT")))->size(), 2);
}

TEST_F(ReportFilesTest, ADirectoryInTheReportFilesPlaceGivesTheBox)
{
    // A directory of that name cannot be opened for writing as a file, which forces the failure
    // without relying on permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("road.TXT")));
    ResultReportTarget target;
    target.setNetFileName(path(QStringLiteral("road.net")));
    EXPECT_FALSE(record(AddResultToReport(target, QStringLiteral("road"), {QStringLiteral("x")})));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    EXPECT_EQ(shown[0].text, QStringLiteral("Не могу добавить текст результатов в ") + path(QStringLiteral("road.TXT")));
}

TEST_F(ReportFilesTest, ShowReportCreatesAMissingFileWithOneHeaderLineAndClearKeepsOnlyIt)
{
    const QString net = path(QStringLiteral("city.net"));
    QString name;
    ASSERT_TRUE(record(PrepareReportFile(net, QStringLiteral("city"), name)));
    EXPECT_EQ(name, path(QStringLiteral("city.TXT")));
    const QString header = QStringLiteral("    Отчет для сети city ") + ReportBanner;
    EXPECT_EQ(ReadTextFile(name), QStringList({header}));

    ResultReportTarget target;
    target.setNetFileName(net);
    ASSERT_TRUE(record(AddResultToReport(target, QStringLiteral("city"), {QStringLiteral("a"), QStringLiteral("b")})));
    ASSERT_TRUE(record(PrepareReportFile(net, QStringLiteral("city"), name)));
    // Three lines are the header plus a and b, so the second PrepareReportFile neither rewrote the
    // file nor added another header.
    EXPECT_EQ(ReadTextFile(name)->size(), 3) << "an existing report is left as it is";

    ASSERT_TRUE(record(ClearReportFile(net, QStringLiteral("city"))));
    EXPECT_EQ(ReadTextFile(name), QStringList({header}));
    EXPECT_TRUE(shown.empty());
}

TEST_F(ReportFilesTest, ShowAndClearReportFailuresGiveTheirBoxes)
{
    // The folder is never created, so neither routine can create the report in it, and each must
    // answer with its own text.
    const QString net = path(QStringLiteral("missing-folder/city.net"));
    const QString report = path(QStringLiteral("missing-folder/city.TXT"));
    QString name;
    EXPECT_FALSE(record(PrepareReportFile(net, QStringLiteral("city"), name)));
    EXPECT_FALSE(record(ClearReportFile(net, QStringLiteral("city"))));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    EXPECT_EQ(shown[0].text, QStringLiteral("Ошибка работы с диском! \r\nНе могу открыть файл отчета ") + report);
    EXPECT_EQ(shown[1].text, QStringLiteral("Ошибка работы с диском! \r\nНе могу очистить файл отчета ") + report);
}

TEST_F(ReportFilesTest, LoadingRefusesMissingUnreadableAndOversizedFiles)
{
    const QString good = path(QStringLiteral("good.TXT"));
    writeBytes(good, QByteArray("one\r\ntwo\n"));
    QStringList lines;
    EXPECT_TRUE(record(LoadReportText(good, lines)));
    EXPECT_EQ(lines, QStringList({QStringLiteral("one"), QStringLiteral("two")}));

    const QString big = path(QStringLiteral("big.TXT"));
    {
        // The block closes the file before it is loaded; resize gives it one byte more than the
        // limit without writing any content.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxTextFileBytes + 1));
    }
    // The three paths stand for a missing file, a directory and the oversized file; clearing shown
    // each round ties the single message to the path just tried.
    for (const QString &bad : {path(QStringLiteral("none.TXT")), dir.path(), big}) {
        shown.clear();
        EXPECT_FALSE(record(LoadReportText(bad, lines)));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, QStringLiteral("Не могу загрузить текст отчета ") + bad);
    }
}

TEST_F(ReportFilesTest, AFailedSaveNamesTheChosenFileAndKeepsTheOldOne)
{
    const QString old = path(QStringLiteral("old.TXT"));
    writeBytes(old, QByteArray("kept\r\n"));
    // Saving over an existing file replaces its text instead of adding to it, so "kept" is gone.
    ASSERT_TRUE(record(SaveTextOrFail(old, {QStringLiteral("new")})));
    EXPECT_EQ(readBytes(old), QByteArray("new\r\n"));

    const QString chosen = path(QStringLiteral("no-such-folder/as.txt"));
    // The missing folder makes this save fail; the message must name the path chosen here, and the
    // file saved earlier must keep its bytes.
    EXPECT_FALSE(record(SaveTextOrFail(chosen, {QStringLiteral("x")})));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("Не могу сохранить файл ") + chosen);
    EXPECT_EQ(readBytes(old), QByteArray("new\r\n"));
}

} // namespace
} // namespace zelt::test
