#pragma once
// The window-free half of showing an algorithm's report.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace tavmap {

class TAllGraf;

// Writes doc.Report as reportTemp.html (HTMLReportManager::GetFileName(), the user's cache folder):
// the text, one CR LF, Windows-1251. A failed write is a warning through the document's message seam
// and returns false; the report text stays, so the window still shows it from memory.
bool WriteReportFile(const TAllGraf &doc);

// A report split for display: runs of markup as they are, and the large tables as their cells'
// plain texts, so a window can show those through a view made for tables. A table qualifies when
// it is written exactly as HTMLReportManager writes one ("<table border=1>", rows of "<tr>", cells of
// "<td>" text "</td>") and its cells hold only text and the character references of HtmlEscape;
// anything else stays markup.
struct ReportPiece {
    QString html;                  // markup to show as it is, when rows and lines are empty
    std::vector<QStringList> rows; // a table's cells, row by row, as plain text
    // A long run of plain lines: each line as where it starts in `source`, the report's text shared
    // (not copied), still escaped and ended by "<br>"; PlainLine gives its text.
    QString source;
    std::vector<qsizetype> lines;
    bool isTable() const { return !rows.empty(); }
    bool isLines() const { return !lines.empty(); }
};

// Tables with fewer than minTableCells cells stay markup; the pieces keep the report's order. With
// minListLines > 0, a run of at least that many lines of plain text (each ended by "<br>", holding
// only text and the character references of HtmlEscape, outside any open element) becomes a piece
// of lines; the "<br>" before the run goes with it, since the run starts a paragraph of its own.
std::vector<ReportPiece> SplitReport(const QString &html, int minTableCells, int minListLines = 0);

// The text of a line of a lines piece, its character references resolved.
QString PlainLine(const ReportPiece &piece, size_t line);

} // namespace tavmap
