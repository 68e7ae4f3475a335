// A long list of report lines (the maximal cliques of a dense graph) drawn by the results browser a
// line at a time: the same text as the stock rich-text page, and ink at both ends of the list.
#include "support/widget_harness.h"

#include "algorithms/cliques.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"
#include "ui/report_browser.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTextBrowser>

#include <random>

namespace tavmap::testing {
namespace {

QString CopiedText(QTextBrowser &browser)
{
    browser.selectAll();
    browser.copy();
    return QApplication::clipboard()->text();
}

// The clique report of a random graph of 60 vertices with 60% of the pairs joined: some thousands
// of cliques, one line each.
QString CliqueReport()
{
    TAllGraf doc;
    doc.NewGraph(false, false);
    for (int v = 1; v <= 60; ++v)
        doc.AddVertex(20 * v, 20, QString(), v, kDefaultVertexRadius);
    std::mt19937 rng(7);
    for (int i = 1; i <= 60; ++i)
        for (int j = i + 1; j <= 60; ++j)
            if (std::uniform_int_distribution<int>(0, 99)(rng) < 60)
                doc.AddArc(i, j, false, 1);
    StringTextPane pane;
    NullAlgorithmHost host;
    RunMaxClique(doc, 0, 0, pane, host);
    return doc.Report.Text;
}

TEST(ReportLineDrawing, ShowsTheTextOfTheRichTextPageAndDrawsBothEnds)
{
    const QString html = CliqueReport();
    ASSERT_GT(html.count(QStringLiteral("<br>")), 2 * kDrawnListLines);
    ReportBrowser browser;
    browser.resize(400, 300);
    browser.show();
    browser.ShowReport(html);
    EXPECT_EQ(browser.DrawnTables(), 1);
    QTextBrowser stock;
    stock.setHtml(html);
    // Rich text keeps one blank at a line's end, the drawn lines are simplified; the blank line the
    // last "<br>" leaves at the end of the page is not drawn.
    QString expected = CopiedText(stock);
    expected.replace(QStringLiteral(" \n"), QStringLiteral("\n"));
    ASSERT_TRUE(expected.endsWith(QStringLiteral("\n\n")));
    expected.chop(1);
    EXPECT_EQ(CopiedText(browser), expected);

    QCoreApplication::processEvents();
    const auto inked = [&browser] {
        return InkedPixels(*browser.viewport(), QPoint(browser.viewport()->width() - 1, browser.viewport()->height() - 1));
    };
    EXPECT_GT(inked(), 500);
    EXPECT_GT(browser.verticalScrollBar()->maximum(), 20000);
    browser.verticalScrollBar()->setValue(browser.verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_GT(inked(), 300);
}

} // namespace
} // namespace tavmap::testing
