// Long runs of plain report lines split out for the results browser to draw a line at a time.
#include "algorithm_test_support.h"

#include "algorithms/report_display.h"

#include <gtest/gtest.h>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// The pieces as text: markup as it is, tables as "[table]", runs of lines as "[a|b|c]".
QStringList Describe(const std::vector<ReportPiece> &pieces)
{
    QStringList out;
    for (const ReportPiece &piece : pieces) {
        if (piece.isTable()) {
            out << QStringLiteral("[table]");
        } else if (piece.isLines()) {
            QStringList lines;
            for (size_t k = 0; k < piece.lines.size(); ++k)
                lines << PlainLine(piece, k);
            out << u'[' + lines.join(u'|') + u']';
        } else {
            out << piece.html;
        }
    }
    return out;
}

} // namespace

TEST(ReportLines, LongRunsOfPlainLinesBecomeLinePieces)
{
    struct Case {
        const char *html;
        int minLines;
        QStringList pieces;
    };
    const Case cases[] = {
        // The run starts its own paragraph: the "<br>" before it goes with it.
        {"<b>T</b><br>a<br>b &amp; c<br>d<br><b>E</b><br>", 3, Lines({"<b>T</b>", "[a|b & c|d]", "<b>E</b><br>"})},
        {"<b>T</b><br>a<br>b<br>d<br><b>E</b><br>", 4, Lines({"<b>T</b><br>a<br>b<br>d<br><b>E</b><br>"})},
        // A run from the start, empty lines in it, and text after the last "<br>".
        {"a<br><br>c<br>tail", 3, Lines({"[a||c]", "tail"})},
        // Two runs split by a line with markup; the short one stays markup.
        {"a<br>b<br>c<br><i>x</i><br>d<br>e<br>", 3, Lines({"[a|b|c]", "<i>x</i><br>d<br>e<br>"})},
        // Lines inside an open element keep its look only as markup.
        {"<b>a<br>b<br>c<br>d</b><br>", 2, Lines({"<b>a<br>b<br>c<br>d</b><br>"})},
        {"<font color=red>x</font><br>a<br>b<br>", 2, Lines({"<font color=red>x</font>", "[a|b]"})},
        // A reference HtmlEscape does not write is markup.
        {"a&nbsp;<br>b<br>c<br>", 2, Lines({"a&nbsp;", "[b|c]"})},
        // Nothing to split: the report as one piece.
        {"", 1, Lines({""})},
        {"a<br>b<br>", 0, Lines({"a<br>b<br>"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(Describe(SplitReport(U(c.html), 4, c.minLines)), c.pieces);
    }
}

TEST(ReportLines, TablesAndRunsKeepTheReportsOrder)
{
    const QString html = U("a<br>b<br><table border=1><tr><td>1</td><td>2</td></tr></table>c<br>d<br>e<br>"
                           "<table border=1><tr><td>3</td></tr></table>");
    EXPECT_EQ(Describe(SplitReport(html, 2, 2)), Lines({"[a|b]", "[table]", "[c|d|e]", "<table border=1><tr><td>3</td></tr></table>"}));
    // The lines share the report's text instead of copying it.
    const std::vector<ReportPiece> pieces = SplitReport(html, 2, 2);
    EXPECT_TRUE(pieces.front().source.isSharedWith(html));
}
