// A save that runs out of room must fail and keep the old file: the writers see every short write.
// Every save writes through a symbolic link and leaves no temporary file behind.

#include "file_test_helpers.h"
#include "../support/file_size_cap.h"

#include "model/binary_network_file.h"
#include "model/excel_exchange.h"
#include "model/krackplot_file.h"
#include "model/save_file.h"
#include "model/xml_network_file.h"
#include "procedures/report_file.h"
#include "procedures/shortest_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>

namespace zelt::testing {
namespace {

using Writer = std::function<SaveStatus(const GrafWithPtr &, const QString &)>;

TEST_F(FileTest, ASaveThatRunsOutOfRoomFailsAndKeepsTheOldFile)
{
    // The name serves as the file name and as the trace label.
    const std::pair<const char *, Writer> writers[] = {
        {"big.net", [](const GrafWithPtr &g, const QString &f) { return SaveNetFile(g, f); }},
        {"big.next", [](const GrafWithPtr &g, const QString &f) { return SaveXMLFile(g, f); }},
        {"big.kp",
         [](const GrafWithPtr &g, const QString &f) {
             return WriteKrackPlotFile(g, f, KrackPlotSaveOptions{});
         }},
    };
    // The network must be large enough for each format to need more than the 1024 bytes allowed
    // below.
    const auto big = MakeNetwork(false, 99, {{1, 2}, {2, 3}, {50, 99}});
    const QByteArray old("old contents");
    for (const auto &[name, write] : writers) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromLatin1(name));
        writeFile(file, old);
        SaveStatus result;
        {
            // The cap lasts for this block alone, so the checks and the test's own output run
            // without it.
            FileSizeCap cap(1024);
            result = write(*big, file);
        }
        EXPECT_EQ(result.result, SaveResult::Failed);
        EXPECT_EQ(readFile(file), old);
        // Exactly one warning, naming the file the caller asked for and not a temporary one.
        EXPECT_EQ(result.messages, (Messages{{MessageKind::Warning, NetSaveFailedMessage(file)}}));
    }
}

// Points the system's temporary folder (TMPDIR) at a folder of the test's own while it lives.
class OwnTemporaryFolder {
public:
    // Both members are ready before the body runs, so folder_ is created under the old TMPDIR. The
    // destructor puts the variable back before folder_ is removed.
    OwnTemporaryFolder() : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", folder_.path().toLocal8Bit()); }
    ~OwnTemporaryFolder() { qputenv("TMPDIR", previous_); }
    // A copy would restore the variable a second time, perhaps while another object still relies
    // on its own value.
    OwnTemporaryFolder(const OwnTemporaryFolder &) = delete;
    OwnTemporaryFolder &operator=(const OwnTemporaryFolder &) = delete;
    // Hidden entries count too, since a temporary file may have a name that starts with a dot. An
    // empty list means nothing was left.
    QStringList left() const { return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

private:
    QTemporaryDir folder_;
    QByteArray previous_;
};

// A save of each kind: nullopt when written, else its failure (the message, or "failed" where the
// routine gives only a flag).
using AnySave = std::function<std::optional<QString>(const QString &)>;

// One way of saving, with its differences in signature and error report hidden behind AnySave.
struct SaveKind {
    const char *file;
    AnySave save;
    QString failurePrefix; // what a failure message starts with ("" for a flag)
};

// The returned functions keep a reference to g, so g must outlive the vector. The local helpers
// and lines are captured by value because they end with this call.
std::vector<SaveKind> EverySaveKind(const GrafWithPtr &g)
{
    // Only Failed counts as a failure; its first message stands for it, or "failed" when there is
    // none.
    const auto status = [](const SaveStatus &s) -> std::optional<QString> {
        if (s.result == SaveResult::Failed)
            return s.messages.empty() ? QStringLiteral("failed") : s.messages.front().text;
        return std::nullopt;
    };
    const auto flag = [](bool ok) -> std::optional<QString> {
        return ok ? std::nullopt : std::optional<QString>(QStringLiteral("failed"));
    };
    // Forty lines of 58 characters make 2320 even before line endings, well past the lower limit
    // of 1024 bytes.
    const QStringList lines(40, QStringLiteral("a report line of the network, long enough to fill the file"));
    return {
        {"big.net", [&g, status](const QString &f) { return status(SaveNetFile(g, f)); }, QStringLiteral("Не могу сохранить файл \r\n")},
        {"big.next", [&g, status](const QString &f) { return status(SaveXMLFile(g, f)); }, QStringLiteral("Не могу сохранить файл \r\n")},
        {"big.kp", [&g, status](const QString &f) { return status(WriteKrackPlotFile(g, f, KrackPlotSaveOptions{})); },
         QStringLiteral("Не могу сохранить файл \r\n")},
        {"big.txt", [lines, flag](const QString &f) { return flag(WriteTextFile(f, lines)); }, QString()},
        {"append.txt", [lines, flag](const QString &f) { return flag(AppendToReportFile(f, QStringLiteral("big"), lines)); },
         QString()},
        {"adjacency.xlsx", [&g](const QString &f) { return ExportAdjacencyMatrixToExcel(g, f); },
         QStringLiteral("Не могу сохранить файл \r\n")},
        {"distances.xlsx", [&g](const QString &f) { return ExportDistanceMatrixToExcel(g, CalcDistanceMatrix(g), f); },
         QStringLiteral("Не могу сохранить файл \r\n")},
    };
}

TEST_F(FileTest, EverySavePastTheFileSizeLimitFailsKeepsTheOldFileAndLeavesNoTemporary)
{
    const auto big = MakeNetwork(false, 60, {{1, 2}, {2, 3}, {50, 60}});
    // 900 bytes stay under the lower limit of 1024, so the old file itself would always fit.
    const QByteArray old(900, 'o');
    for (const SaveKind &kind : EverySaveKind(*big)) {
        const QString file = path(QString::fromLatin1(kind.file));
        // The size the file has when the save succeeds; the limit then stops it early, or just short
        // of its end, where only the last records (a workbook's zip directory) are left to write. The
        // 40 bytes cover a workbook whose packed size differs a little from save to save.
        writeFile(file, old);
        // This measuring save starts from the same old contents as the limited ones, so a save
        // that builds on them reaches the same size.
        ASSERT_EQ(kind.save(file), std::nullopt) << kind.file;
        const qint64 whole = QFileInfo(file).size();
        for (const qint64 limit : {qint64(1024), whole - 40}) {
            SCOPED_TRACE(std::string(kind.file) + " limit " + std::to_string(limit));
            // Guards the second limit as well: a whole file of 940 bytes or fewer would put it at
            // or below the old size.
            ASSERT_GT(limit, old.size());
            writeFile(file, old);
            std::optional<QString> failure;
            // Made before the save and kept past the cap, so its folder can be inspected after the
            // failure.
            const OwnTemporaryFolder temporary;
            {
                // The braces matter: with round brackets the line would declare a function named
                // cap with a parameter named limit, and no limit would be set.
                const FileSizeCap cap{rlim_t(limit)};
                failure = kind.save(file);
            }
            // ASSERT, because the checks below dereference failure.
            ASSERT_TRUE(failure.has_value());
            // Saves that report a mere flag have an empty prefix and no text to check.
            if (!kind.failurePrefix.isEmpty()) {
                EXPECT_TRUE(failure->startsWith(kind.failurePrefix + file + QStringLiteral("\r\n"))) << failure->toStdString();
            }
            if (file.endsWith(QStringLiteral(".xlsx"))) { // the export gives the system's reason
                // EFBIG is the system's error for a write past the file size limit. Its text
                // depends on the locale, so the expected message is built with strerror instead of
                // written out.
                EXPECT_EQ(*failure, kind.failurePrefix + file + QStringLiteral("\r\nСообщение об ошибке: ") +
                                        QString::fromLocal8Bit(std::strerror(EFBIG)))
                    << failure->toStdString();
            }
            EXPECT_EQ(readFile(file), old);
            // Looks for a temporary file next to the target, where the check of TMPDIR below would
            // not find it.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{QString::fromLatin1(kind.file)});
            EXPECT_EQ(temporary.left(), QStringList());
        }
        // The next kind expects to see its own file alone in the folder.
        QFile::remove(file);
    }
}

TEST_F(FileTest, EverySaveWritesThroughASymbolicLink)
{
    const auto g = MakeNetwork(true, 3, {{1, 2}, {2, 3}});
    for (const SaveKind &kind : EverySaveKind(*g)) {
        SCOPED_TRACE(kind.file);
        const QString real = path(QStringLiteral("real-") + QString::fromLatin1(kind.file));
        const QString link = path(QString::fromLatin1(kind.file));
        writeFile(real, "old");
        ASSERT_TRUE(QFile::link(real, link));
        const OwnTemporaryFolder temporary;
        EXPECT_EQ(kind.save(link), std::nullopt);
        // A save that renamed a new file over the given path would turn the link into an ordinary
        // file and leave the real one old. So the link, its target and the target's contents are
        // each checked.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
        EXPECT_NE(readFile(real), QByteArray("old"));
        // More than the three bytes of "old", so an emptied file does not pass as a written one.
        EXPECT_GT(readFile(real).size(), 3);
        EXPECT_EQ(temporary.left(), QStringList());
        // Removes the link and not its target, which goes next. The empty listing then shows that
        // no temporary file stayed behind.
        QFile::remove(link);
        QFile::remove(real);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
    // The workbook written through the link reads back.
    const QString real = path(QStringLiteral("book.xlsx"));
    const QString link = path(QStringLiteral("link.xlsx"));
    writeFile(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_EQ(ExportAdjacencyMatrixToExcel(*g, link), std::nullopt);
    WorkbookReader book;
    // Opened under the real name, to show that the workbook reached the target; open returns an
    // empty string on success.
    EXPECT_EQ(book.open(real), QString());
    EXPECT_EQ(book.cell(1, 1, 2).asText(), QStringLiteral("P1 (1)"));
}

TEST_F(FileTest, AWriteCutShortByTheFileSizeLimitNamesItsReason)
{
    const QString file = path(QStringLiteral("cut.bin"));
    writeFile(file, "old");
    QString reason;
    {
        const FileSizeCap cap(1024);
        // Of the 4096 bytes at most 1024 can be written, so the failure comes in the middle of the
        // data.
        reason = ReplaceFileBytes(file, QByteArray(4096, 'n'));
    }
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(readFile(file), QByteArray("old"));
    // The same call without the cap succeeds, so the limit was the sole cause of the failure
    // above.
    EXPECT_EQ(ReplaceFileBytes(file, QByteArray(4096, 'n')), QString());
    EXPECT_EQ(readFile(file), QByteArray(4096, 'n'));
}

TEST(SaveFile, TheFileSizeSignalIsIgnored)
{
    // Sets the default first, so an SIG_IGN found later must come from IgnoreFileSizeSignal. By
    // default this signal ends the process; once it is ignored, the write fails with EFBIG and the
    // save can report it.
    const auto previous = std::signal(SIGXFSZ, SIG_DFL);
    IgnoreFileSizeSignal();
    // signal returns the handler it replaces, so this one call reads the current setting and
    // restores the previous one.
    EXPECT_EQ(std::signal(SIGXFSZ, previous), SIG_IGN);
}

} // namespace
} // namespace zelt::testing
