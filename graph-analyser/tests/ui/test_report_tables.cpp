// Large report tables drawn by the results browser instead of laid out as rich text: the split of a
// report against the stock rich-text reading of the same page on random reports, the shown text
// against the stock page's, and the drawing of the part in view.
#include "support/widget_harness.h"

#include "algorithms/report_display.h"
#include "model/report.h"
#include "ui/report_browser.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <memory>
#include <random>

namespace tavmap::testing {
namespace {

using Rng = std::mt19937;

int Pick(Rng &rng, int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

QString Cell(Rng &rng)
{
    static const char16_t *const cells[] = {u"  0", u" 17", u"123", u"x", u"", u"A&B", u"<img src=x>", u"\"q\"",
                                            u"it's", u"Вершина 5", u"a  b", u"  "};
    const int k = Pick(rng, 0, 12);
    return k == 12 ? QString::asprintf("%3d", Pick(rng, 0, 50000)) : QString::fromUtf16(cells[k]);
}

struct RandomReport {
    QString html;
    std::vector<std::vector<QStringList>> tables; // every table's cells as written, before escaping
};

// A report as the algorithms write one: bold and plain lines, tables of any size, names escaped.
RandomReport MakeReport(Rng &rng)
{
    HTMLReportManager report;
    RandomReport made;
    for (int part = Pick(rng, 1, 5); part > 0; --part) {
        switch (Pick(rng, 0, 3)) {
        case 0:
            report.AddBoldLine(HtmlEscape(Cell(rng)));
            break;
        case 1:
            report.AddLine(QStringLiteral("Вершины ") + HtmlEscape(Cell(rng)) + QStringLiteral(" достижима"));
            break;
        default: {
            const int rows = Pick(rng, 1, 45), columns = Pick(rng, 1, 45);
            std::vector<QStringList> cells;
            report.BeginTable();
            for (int r = 0; r < rows; ++r) {
                QStringList row;
                report.BeginRow();
                for (int c = 0; c < columns; ++c) {
                    row << Cell(rng);
                    report.AddCell(HtmlEscape(row.back()));
                }
                report.EndRow();
                cells.push_back(row);
            }
            report.EndTable();
            made.tables.push_back(cells);
        }
        }
    }
    made.html = report.Text;
    return made;
}

// The cells of every table of a rich-text document, in document order.
std::vector<std::vector<QStringList>> RichTextTables(const QTextDocument &document)
{
    std::vector<std::vector<QStringList>> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        std::vector<QStringList> rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList row;
            for (int c = 0; c < table->columns(); ++c) {
                QTextCursor from = table->cellAt(r, c).firstCursorPosition();
                from.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                row << from.selectedText();
            }
            rows.push_back(row);
        }
        tables.push_back(rows);
    }
    return tables;
}

// The text a browser's select-all copy gives.
QString CopiedText(QTextBrowser &browser)
{
    browser.selectAll();
    browser.copy();
    return QApplication::clipboard()->text();
}

TEST(ReportTables, SplitMatchesTheRichTextReadingOfRandomReports)
{
    Rng rng(1217);
    int drawn = 0, kept = 0;
    for (int round = 0; round < 300; ++round) {
        const RandomReport made = MakeReport(rng);
        SCOPED_TRACE(made.html.left(300).toStdString());
        const int threshold = Pick(rng, 1, 600);
        const std::vector<ReportPiece> pieces = SplitReport(made.html, threshold);

        QTextDocument stock;
        stock.setHtml(made.html);
        const auto shown = RichTextTables(stock);
        ASSERT_EQ(shown.size(), made.tables.size());

        // The pieces put back together, tables written again, are the report; each drawn table
        // holds the cells as written, and, blanks collapsed, as rich text shows them.
        QString rebuilt;
        size_t table = 0;
        for (const ReportPiece &piece : pieces) {
            if (!piece.isTable()) {
                rebuilt += piece.html;
                table += size_t(piece.html.count(QStringLiteral("<table border=1>")));
                continue;
            }
            ASSERT_LT(table, made.tables.size());
            EXPECT_EQ(piece.rows, made.tables[table]);
            qsizetype cells = 0;
            HTMLReportManager again;
            again.BeginTable();
            for (size_t r = 0; r < piece.rows.size(); ++r) {
                cells += piece.rows[r].size();
                again.BeginRow();
                for (qsizetype c = 0; c < piece.rows[r].size(); ++c) {
                    again.AddCell(HtmlEscape(piece.rows[r][c]));
                    EXPECT_EQ(piece.rows[r][c].simplified(), shown[table][r][c].simplified());
                }
                again.EndRow();
            }
            again.EndTable();
            EXPECT_GE(cells, threshold);
            rebuilt += again.Text;
            ++table;
            ++drawn;
        }
        kept += int(made.tables.size()) - drawn;
        EXPECT_EQ(rebuilt, made.html);
    }
    EXPECT_GT(drawn, 100);
}

TEST(ReportTables, MarkupThatIsNotTheReportsOwnStaysMarkup)
{
    const QString tables[] = {
        QStringLiteral("<table border=1><tr><td><b>1</b></td></tr></table>"),
        QStringLiteral("<table border=1><tr><td>&nbsp;</td></tr></table>"),
        QStringLiteral("<table border=1><tr><th>1</th></tr></table>"),
        QStringLiteral("<table border=1><tr><td>1</td></tr>"),
        QStringLiteral("<table border=1><tr><td>1</tr></table>"),
        QStringLiteral("<table><tr><td>1</td></tr></table>"),
    };
    for (const QString &html : tables) {
        SCOPED_TRACE(html.toStdString());
        const std::vector<ReportPiece> pieces = SplitReport(QStringLiteral("<b>t</b><br>") + html, 1);
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_FALSE(pieces[0].isTable());
    }
}

// A distance matrix well above the drawing threshold: shown with the same text as the rich-text
// page, and drawn.
constexpr int kSide = 150;

class LargeReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        Rng rng(255);
        HTMLReportManager report;
        report.AddBoldLine(QStringLiteral("Алгоритм Флойда-Уоршолла:"));
        report.AddLine(QStringLiteral("Вершины 2 достижима из вершины 1 длинна пути 17."));
        report.BeginTable();
        report.BeginRow();
        report.AddCell(QString());
        for (int c = 1; c <= kSide; ++c)
            report.AddCell(HtmlEscape(c == 7 ? QStringLiteral("<&>") : QString::number(c)));
        report.EndRow();
        for (int r = 1; r <= kSide; ++r) {
            report.BeginRow();
            report.AddCell(QString::number(r));
            for (int c = 1; c <= kSide; ++c)
                report.AddCell(Pick(rng, 0, 9) == 0 ? QStringLiteral("x") : QString::asprintf("%3d", Pick(rng, 0, 999)));
            report.EndRow();
        }
        report.EndTable();
        report.AddLine(QStringLiteral("после таблицы"));
        html = report.Text;
    }
    QString html;
};

TEST_F(LargeReport, ShowsTheTextOfTheRichTextPage)
{
    ReportBrowser browser;
    browser.ShowReport(html);
    EXPECT_EQ(browser.DrawnTables(), 1);
    EXPECT_EQ(browser.ResourceRequests(), 0);
    QTextBrowser stock;
    stock.setHtml(html);
    // The stock page copies a table cell per line; the drawn table a row per line, tab-separated.
    EXPECT_EQ(CopiedText(browser).replace(u'\t', u'\n'), CopiedText(stock));
    EXPECT_TRUE(browser.toPlainText().startsWith(QStringLiteral("Алгоритм Флойда-Уоршолла:\nВершины 2")));
    EXPECT_TRUE(browser.toPlainText().endsWith(QStringLiteral("после таблицы\n")));

    // A small report afterwards is rich text again, with nothing drawn.
    browser.ShowReport(QStringLiteral("<b>a</b><br><table border=1><tr><td>1</td></tr></table>"));
    EXPECT_EQ(browser.DrawnTables(), 0);
    stock.setHtml(QStringLiteral("<b>a</b><br><table border=1><tr><td>1</td></tr></table>"));
    EXPECT_EQ(browser.toPlainText(), stock.toPlainText());
}

// Ink in the viewport other than the background, at the top left and scrolled to the bottom right.
TEST_F(LargeReport, DrawsThePartInView)
{
    ReportBrowser browser;
    browser.resize(400, 300);
    browser.show();
    browser.ShowReport(html);
    QCoreApplication::processEvents();
    const auto inked = [&browser] {
        return InkedPixels(*browser.viewport(), QPoint(browser.viewport()->width() - 1, 0));
    };
    EXPECT_GT(inked(), 500);
    // The page is as large as the table: both scroll bars reach far.
    EXPECT_GT(browser.horizontalScrollBar()->maximum(), 2000);
    EXPECT_GT(browser.verticalScrollBar()->maximum(), 2000);
    browser.horizontalScrollBar()->setValue(browser.horizontalScrollBar()->maximum());
    browser.verticalScrollBar()->setValue(browser.verticalScrollBar()->maximum() - 200);
    QCoreApplication::processEvents();
    EXPECT_GT(inked(), 500);
}

} // namespace
} // namespace tavmap::testing
