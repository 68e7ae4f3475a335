/*
 * Checks the HTML text that HTMLReportManager builds up in Text and the bytes it writes to disk.
 * Calls append fragments in order, callers escape names themselves, and saving encodes a copy
 * without changing Text.
 */
#include "infra_test_support.h"

#include "model/app_paths.h"
#include "model/encoding.h"
#include "model/report.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavmap;

namespace {
// The marker text keeps a failed open distinct from a file that is empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
} // namespace

TEST(HtmlReport, FragmentsJoinWithoutSeparators)
{
    HTMLReportManager report;
    report.AddBoldLine(QStringLiteral("A"));
    report.AddLine(QStringLiteral("B"));
    EXPECT_EQ(report.Text, QStringLiteral("<b>A</b><br>B<br>"));

    report.Clear();
    report.BeginTable();
    report.BeginRow();
    report.AddCell(QStringLiteral("5"));
    report.BeginCell();
    report.AddText(QStringLiteral("6"));
    report.EndCell();
    report.EndRow();
    report.EndTable();
    EXPECT_EQ(report.Text, QStringLiteral("<table border=1><tr><td>5</td><td>6</td></tr></table>"));
}

// AddBoldLine and AddCell insert their argument as markup, so text that comes from files has to
// pass through HtmlEscape first.
TEST(HtmlReport, NamesFromFilesAreEscapedMarkupIsNot)
{
    HTMLReportManager report;
    report.AddBoldLine(HtmlEscape(QStringLiteral("<b>x")));
    report.AddCell(HtmlEscape(QStringLiteral("a&b \"q\" 'r'")));
    EXPECT_EQ(report.Text, QStringLiteral("<b>&lt;b&gt;x</b><br><td>a&amp;b &quot;q&quot; &#39;r&#39;</td>"));
}

TEST(HtmlReport, SavedAs1251WithOneLineBreak)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Points the application paths into the temporary folder, so GetFileName leads there; it must
    // be in place before the path is asked for.
    const tavmap::testing::ScopedAppPaths paths(AppPaths::under(dir.path()));
    const QString path = HTMLReportManager::GetFileName();
    EXPECT_EQ(path, dir.path() + QStringLiteral("/cache/reportTemp.html"));

    HTMLReportManager report;
    QString error;
    ASSERT_TRUE(report.SaveToFile(&error)) << error.toStdString(); // the cache folder is created
    // An empty report still gets the closing line break, which is added on saving and is not part
    // of Text.
    EXPECT_EQ(readFile(path), QByteArray("\r\n"));

    // The Chinese character has no place in code page 1251 and is written as a question mark. The
    // second save replaces the first content instead of appending to it.
    report.AddLine(QStringLiteral("Граф 中"));
    ASSERT_TRUE(report.SaveToFile(&error));
    EXPECT_EQ(readFile(path), encodeCp1251(QStringLiteral("Граф ?<br>")) + "\r\n");

    // reportTemp.html is already a file, so it can't serve as the folder of x.html; the save
    // returns false and fills in the error.
    EXPECT_FALSE(report.SaveToFile(dir.filePath(QStringLiteral("cache/reportTemp.html/x.html")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(report.Text, QStringLiteral("Граф 中<br>"));
}
