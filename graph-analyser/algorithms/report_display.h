#pragma once
// The window-free half of showing an algorithm's report.

#include <QString>
#include <QStringList>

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
    QString html;                 // markup to show as it is, when rows is empty
    std::vector<QStringList> rows; // a table's cells, row by row, as plain text
    bool isTable() const { return !rows.empty(); }
};

// Tables with fewer than minTableCells cells stay markup; the pieces keep the report's order.
std::vector<ReportPiece> SplitReport(const QString &html, int minTableCells);

} // namespace tavmap
