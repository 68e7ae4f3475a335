// The report file behind the results browser: reportTemp.html in the cache folder, 1251 bytes, and a
// warning (not a lost report) when it cannot be written.
#include "algorithm_test_support.h"
#include "../model/infra_test_support.h"

#include "algorithms/dispatcher.h"
#include "algorithms/report_display.h"
#include "model/app_paths.h"
#include "model/encoding.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Shows reports as the window does: the file first, then the text from memory.
class WindowLikeHost : public RecordingHost {
public:
    void ShowReport(const TAllGraf &doc) override
    {
        written.append(WriteReportFile(doc));
        RecordingHost::ShowReport(doc);
    }
    QList<bool> written;
};

} // namespace

TEST(ReportDisplay, WritesReportTempInTheCacheFolderIn1251)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const ScopedAppPaths paths(AppPaths::under(root.path()));
    PathFixture g(true, true, 3, {{1, 2, 17}});
    WindowLikeHost host;
    RunAlgorithm(*g.doc, AlgorithmId::FindTraceDekctri, 1, 2, g.pane, host);
    ASSERT_EQ(host.written, QList<bool>{true});
    const QString file = root.path() + QStringLiteral("/cache/reportTemp.html");
    EXPECT_EQ(HTMLReportManager::GetFileName(), file);
    const QByteArray bytes = ReadFile(file);
    EXPECT_EQ(bytes, encodeCp1251(g.doc->Report.Text) + "\r\n");
    // "<b>" then "Алгоритм" in 1251, one byte per letter.
    EXPECT_TRUE(bytes.startsWith("<b>\xC0\xEB\xE3\xEE\xF0\xE8\xF2\xEC"));
    EXPECT_TRUE(bytes.contains("\xC2\xE5\xF0\xF8\xE8\xED\xFB 2")); // "Вершины 2"
    EXPECT_TRUE(bytes.endsWith("</table>\r\n"));
    EXPECT_TRUE(g.ui.warnings.isEmpty());
}

TEST(ReportDisplay, EscapedNameReachesTheFileAsText)
{
    QTemporaryDir root;
    const ScopedAppPaths paths(AppPaths::under(root.path()));
    PathFixture g(false, false, 0);
    g.doc->Titles().SetTitleType(TitleKind::Manual);
    g.doc->AddVertex(20, 20, QStringLiteral("<img src=x>"), 1, 10);
    g.doc->AddVertex(60, 20, QStringLiteral("B"), 2, 10);
    g.doc->AddArc(1, 2, false, 1);
    WindowLikeHost host;
    RunAlgorithm(*g.doc, AlgorithmId::FindTraceWaveFront, 1, 2, g.pane, host);
    const QByteArray bytes = ReadFile(root.path() + QStringLiteral("/cache/reportTemp.html"));
    EXPECT_FALSE(bytes.contains("<img"));
    EXPECT_TRUE(bytes.contains("&lt;img src=x&gt;"));
}

TEST(ReportDisplay, UnwritableCacheWarnsAndTheReportIsStillShown)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Two ways to fail: the cache folder is a plain file; the report file's place is a folder.
    struct Case {
        const char *what;
        std::function<void(const QString &)> spoil;
    };
    const Case cases[] = {
        {"cache is a file",
         [](const QString &r) {
             QFile f(r + QStringLiteral("/cache"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }},
        {"report is a folder",
         [](const QString &r) { ASSERT_TRUE(QDir().mkpath(r + QStringLiteral("/cache/reportTemp.html"))); }},
    };
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString r = root.path() + QStringLiteral("/case") + QString::number(k++);
        ASSERT_TRUE(QDir().mkpath(r));
        c.spoil(r);
        const ScopedAppPaths paths(AppPaths::under(r));
        PathFixture g(true, true, 3, {{1, 2, 17}});
        WindowLikeHost host;
        const DispatchResult result = RunAlgorithm(*g.doc, AlgorithmId::FindTraceDekctri, 1, 2, g.pane, host);
        EXPECT_EQ(host.written, QList<bool>{false});
        ASSERT_EQ(g.ui.warnings.size(), 1);
        EXPECT_TRUE(g.ui.warnings[0].startsWith(QString::fromUtf8("Не удалось записать файл\r")));
        EXPECT_TRUE(g.ui.warnings[0].contains(QStringLiteral("reportTemp.html")));
        EXPECT_TRUE(g.ui.errors.isEmpty());
        // The report is shown from memory and the path is marked all the same.
        ASSERT_EQ(host.shownReports.size(), 1);
        EXPECT_TRUE(host.shownReports[0].contains(QString::fromUtf8("Вершины 2 достижима из вершины 1 за 17")));
        EXPECT_EQ(result.search.count, 2);
        EXPECT_TRUE(g.doc->Vertices[2].Selected);
    }
}
