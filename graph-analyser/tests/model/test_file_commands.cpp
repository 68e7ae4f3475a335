// File names and filters of the file commands, and reading a graph file into the open document
// with its undo step and recent-files entry.

#include "model/file_commands.h"
#include "model/history.h"
#include "model/translation.h"

#include "model/ini_file.h"
#include "model/report.h"
#include "model/settings.h"

#include "doc_test_support.h"
#include "infra_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace tavmap::testing {
namespace {

TEST(FileNames, FiltersSuffixesAndTheOneQtForm)
{
    // Semicolons between masks become spaces and the filters are joined with ;; as Qt expects. The
    // mask *.* becomes *, because Qt would otherwise match only names that contain a dot.
    EXPECT_EQ(ToQtFilter(QStringLiteral("Файлы графа(*.txt;*.grafa)|*.txt;*.grafa|Все файлы(*.*)|*.*")),
              QStringLiteral("Файлы графа (*.txt *.grafa);;Все файлы (*)"));
    EXPECT_EQ(ToQtFilter(QStringLiteral("Bitmaps (*.bmp)|*.bmp")), QStringLiteral("Bitmaps (*.bmp)"));

    struct Case {
        const char *chosen;
        const char *graph;
        const char *image;
    };
    // The graph suffix is compared with its case: graph.grafa stays as it is, while graph.GRAFA
    // gets a second suffix. The image name gets .bmp appended even when it already ends so, as
    // pic.bmp shows.
    const Case cases[] = {
        {"graph", "graph.grafa", "graph.bmp"},
        {"graph.grafa", "graph.grafa", "graph.grafa.bmp"},
        {"graph.GRAFA", "graph.GRAFA.grafa", "graph.GRAFA.bmp"},
        {"pic.bmp", "pic.bmp.grafa", "pic.bmp.bmp"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GraphSaveName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.graph)) << c.chosen;
        EXPECT_EQ(ImageSaveName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.image)) << c.chosen;
    }
}

// One way of saving: save returns false on failure and puts the reason into its second argument,
// and what names the writer in the messages of a failed check.
struct Writer {
    const char *what;
    std::function<bool(const QString &, QString *)> save;
};

// Every writer of the program, each with content of a few kilobytes.
class EveryWriter {
public:
    EveryWriter()
    {
        // The graph file holds one line per matrix cell, so 30 vertices give 900 lines. That is
        // far above both the 1024-byte limit and the 1000-byte minimum that the tests using this
        // class rely on.
        graph.addVertices(30);
        report.AddLine(QString(3000, u'r'));
        ini.writeString(QStringLiteral("S"), QStringLiteral("k"), QString(3000, u'x'));
        settings.backgroundImage = QString(3000, u'n');
    }
    // All lambdas except the first capture this, so the EveryWriter must outlive the returned
    // vector. That is why both tests keep it in a named local and do not call writers() on a
    // temporary.
    std::vector<Writer> writers()
    {
        return {
            {"bytes", [](const QString &path, QString *error) { return SaveBytes(path, QByteArray(3000, 'b'), error); }},
            {"ini file", [this](const QString &path, QString *error) { return ini.save(path, error); }},
            {"graph", [this](const QString &path, QString *error) { return graph.doc->SaveToFile(path, error); }},
            {"report", [this](const QString &path, QString *error) { return report.SaveToFile(path, error); }},
            {"settings", [this](const QString &path, QString *error) { return SaveSettingsFile(path, settings, error); }},
        };
    }

private:
    DocFixture graph;
    HTMLReportManager report;
    IniFile ini;
    Settings settings;
};

// Every writer of the program past the file-size limit: false with the system's reason, the old
// file as it was and no temporary file left beside it.
TEST(SavePastTheFileSizeLimit, FailsWithItsReasonAndKeepsTheOldFile)
{
    EveryWriter every;
    const std::vector<Writer> cases = every.writers();
    // The expected text is asked from the system, not written out, so the comparison holds
    // whatever wording or language strerror uses here.
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    for (const Writer &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.file"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        QString error;
        bool saved = true;
        {
            // The inner block confines the limit to the save itself. The checks after it and the
            // second save must run without it. The limit of 1024 bytes lies above the three bytes
            // of the old file and below what each writer produces.
            const ScopedFileSizeLimit limit(1024);
            saved = c.save(path, &error);
        }
        EXPECT_FALSE(saved) << c.what;
        EXPECT_EQ(error, tooLarge) << c.what;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("old")) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.file")}) << c.what;

        // Without the limit the same save goes through.
        EXPECT_TRUE(c.save(path, &error)) << c.what << ": " << error.toStdString();
    }
}

// A save through a symbolic link writes the file it points to and keeps the link, also when that
// file does not exist yet.
TEST(SaveThroughASymbolicLink, WritesTheTargetAndKeepsTheLink)
{
    EveryWriter every;
    for (const Writer &c : every.writers()) {
        for (const bool dangling : {true, false}) {
            QTemporaryDir dir;
            const QString target = dir.filePath(QStringLiteral("target.file"));
            const QString link = dir.filePath(QStringLiteral("link.file"));
            // The target is created only for the second pass. In the first one the link points to
            // nothing, and the save has to create the file at the far end.
            if (!dangling) {
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("old");
            }
            ASSERT_TRUE(QFile::link(target, link));
            QString error;
            EXPECT_TRUE(c.save(link, &error)) << c.what << " dangling " << dangling << ": " << error.toStdString();
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << c.what;
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.what << " dangling " << dangling;
            // The old content was three bytes long, so a size above 1000 shows that the new
            // content arrived in the target and not in a file that replaced the link.
            EXPECT_GT(f.size(), 1000) << c.what;
            // QDir::System also lists broken links, which QDir::Files alone leaves out. The two
            // entries are the link and its target, so a third one would be a leftover of the save.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2) << c.what;
        }
    }
}

// A small document with an empty history and one recent entry, the state a refused open has to
// leave alone. The numbers in expectUnchanged mirror what the constructor builds, so the two must
// be changed together.
struct OpenFixture : DocFixture {
    CHistoryManager history;
    QTemporaryDir dir;

    // The arguments stand for oriented and weighted, in that order. The undo test relies on this
    // start being non-oriented, since the file it loads is oriented.
    OpenFixture() : DocFixture(false, false)
    {
        addVertices(2);
        doc->AddArc(1, 2, false, 1);
        doc->AddLabel(QStringLiteral("keep"), 5, 5);
        doc->RecentFiles.Add(QStringLiteral("/old/one.grafa"));
    }
    // The file lies in the fixture's temporary directory and disappears with it, so the returned
    // path is useful only while the fixture lives. The local QFile closes on return, which flushes
    // the bytes before anyone reads them.
    QString write(const char *name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a string.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The document, the history and the recent list as they were set up.
    void expectUnchanged()
    {
        EXPECT_EQ(doc->VertexCount, 2);
        EXPECT_TRUE(doc->HasArc(1, 2));
        EXPECT_EQ(doc->LabelCount, 1);
        EXPECT_EQ(history.Count(), 0);
        EXPECT_EQ(doc->RecentFiles.Names(), std::vector<QString>{QStringLiteral("/old/one.grafa")});
    }
};

TEST(OpenGraphFile, OlderFixtureLoadsWithUndoStepAndKeepsItsFirstPlaceInTheList)
{
    OpenFixture f;
    const QString file = QStringLiteral(TEST_DATA_DIR "/older_graph.txt");
    ASSERT_EQ(OpenGraphFile(*f.doc, f.history, file, OlderFileNaming::NumbersFromOne), GraphOpen::Read);
    EXPECT_EQ(f.doc->Orient, kOriented);
    EXPECT_EQ(f.doc->Weighted, 1);
    EXPECT_EQ(f.doc->VertexCount, 3);
    EXPECT_EQ(f.doc->Vertices[2].X, 200);
    EXPECT_EQ(f.doc->LabelCount, 2);
    EXPECT_EQ(f.history.Count(), 1);

    // A newer entry goes in front so that the second open can show whether it moves the file. The
    // order stays newer, file, old: reopening a listed file neither moves it up nor lists it
    // twice.
    f.doc->RecentFiles.Add(QStringLiteral("/newer.grafa"));
    ASSERT_EQ(OpenGraphFile(*f.doc, f.history, file, OlderFileNaming::Keep), GraphOpen::Read);
    EXPECT_EQ(f.doc->RecentFiles.Names(),
              (std::vector<QString>{QStringLiteral("/newer.grafa"), file, QStringLiteral("/old/one.grafa")}));

    // Undo goes back to the graph before the first load.
    f.history.AddCurrentState(CaptureState(*f.doc));
    // Two loads have left two steps. The first Undo goes back over the second load and the next
    // one over the first, to the two-vertex graph of the fixture.
    f.history.Undo();
    const CStateDump *before = f.history.Undo();
    ASSERT_NE(before, nullptr);
    // Undo only hands out the stored state. The document changes when RestoreState applies it.
    RestoreState(*f.doc, *before);
    EXPECT_EQ(f.doc->VertexCount, 2);
    EXPECT_EQ(f.doc->Orient, kNonOriented);
    EXPECT_EQ(f.doc->Labels[1].Text.text(), QStringLiteral("keep"));
}

TEST(OpenGraphFile, RefusedFilesChangeNothing)
{
    struct Case {
        const char *what;
        const char *name;
        QByteArray bytes;
        const char *messageKey;
    };
    // The cases fail at different depths: on the version, on a matrix cell, and on a position that
    // follows a good matrix. In the last kind nothing of the part already parsed may have reached
    // the document.
    const Case cases[] = {
        {"newer version", "v2.grafa", "[Main]\r\nVersion=2\r\nPointCount=1\r\n", "Newer_file_version"},
        {"malformed older matrix", "bad.txt", "0,1\r\n1,x\r\nXYposition\r\n1 1\r\n2 2\r\n", "Matrix_have_not_correct_value"},
        {"older matrix with a bad position", "pos.txt", "0,1\r\n1,0\r\nXYposition\r\n1 1\r\nx 2\r\n", "File_read_error"},
        {"only the older header", "header.txt", "Graf1.0", "Matrix_have_not_correct_value"},
        {"only the older header and a break", "header.txt", "Graf1.0\r\n", "Matrix_have_not_correct_value"},
    };
    for (const Case &c : cases) {
        // A fresh fixture for each case keeps the error list and the document free of what an
        // earlier case did, so exactly one error can be expected.
        OpenFixture f;
        const QString path = f.write(c.name, c.bytes);
        EXPECT_EQ(OpenGraphFile(*f.doc, f.history, path, OlderFileNaming::NumbersFromOne), GraphOpen::Refused) << c.what;
        ASSERT_EQ(f.ui.errors.size(), 1) << c.what;
        EXPECT_TRUE(f.ui.errors[0].startsWith(TranslateKey(c.messageKey))) << c.what << ": " << f.ui.errors[0].toStdString();
        f.expectUnchanged();
    }
    OpenFixture f;
    EXPECT_EQ(OpenGraphFile(*f.doc, f.history, f.dir.filePath(QStringLiteral("missing.grafa")),
                            OlderFileNaming::NumbersFromOne),
              GraphOpen::Refused);
    // A directory exists but cannot be read as a graph, so it is refused like the missing file
    // before it. Each of the two adds its own error.
    EXPECT_EQ(OpenGraphFile(*f.doc, f.history, f.dir.path(), OlderFileNaming::NumbersFromOne), GraphOpen::Refused);
    ASSERT_EQ(f.ui.errors.size(), 2);
    EXPECT_TRUE(f.ui.errors[0].startsWith(TranslateKey("File_not_accessible")));
    f.expectUnchanged();
}

TEST(OpenGraphFile, AMatrixTheKindRefusesLeavesItsEmptyGraphOneUndoStepBackAndNoRecentEntry)
{
    OpenFixture f;
    // Non-oriented, but only 2 -> 1 is listed: the kind refuses the asymmetric matrix.
    const QString path = f.write("asym.grafa", "[Main]\r\nVersion=1\r\nIsOrint=0\r\nPointCount=2\r\n"
                                               "[Matrix]\r\nFrom1To2=1\r\n");
    // Emptied differs from Refused in that the old graph is gone. An undo step is therefore
    // recorded although nothing was read, and the user can get the two vertices back.
    EXPECT_EQ(OpenGraphFile(*f.doc, f.history, path, OlderFileNaming::NumbersFromOne), GraphOpen::Emptied);
    EXPECT_EQ(f.doc->VertexCount, 0);
    EXPECT_EQ(f.history.Count(), 1);
    // The one entry is the fixture's own, so the file that failed was not added.
    EXPECT_EQ(f.doc->RecentFiles.Names().size(), 1u);
}

} // namespace
} // namespace tavmap::testing
