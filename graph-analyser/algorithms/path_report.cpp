/*
 * Writes each result twice, as plain text to the pane and as HTML to the document's report.
 * DualText carries both forms through the sentence builders, so vertex names are escaped for the
 * report only. Begin, Clear and Stopped empty both outputs, and the other writers add to them.
 */
#include "algorithms/path_report.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/search_result.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"
#include "model/report.h"

#include <charconv>

namespace tavmap {

QString PathReportWriter::Text(const char *key) const
{
    return doc_.Text(QString::fromLatin1(key));
}

QString PathReportWriter::PlainName(int v) const
{
    return doc_.VertexName(v);
}

QString PathReportWriter::HtmlName(int v) const
{
    return HtmlEscape(doc_.VertexName(v));
}

DualText PathReportWriter::Name(int v) const
{
    return {PlainName(v), HtmlName(v)};
}

void PathReportWriter::Begin(const char *titleKey)
{
    const QString title = Text(titleKey);
    pane_.clear();
    doc_.Report.Clear();
    pane_.addLine(title);
    doc_.Report.AddBoldLine(title);
}

void PathReportWriter::Clear()
{
    pane_.clear();
    doc_.Report.Clear();
}

void PathReportWriter::BoldLine(const DualText &s)
{
    pane_.addLine(s.plain);
    doc_.Report.AddBoldLine(s.html);
}

DualText PathReportWriter::JoinedNames(const std::vector<int> &vertices) const
{
    DualText out;
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (i > 0)
            out += Ours(QStringLiteral(" - "));
        out += Name(vertices[i]);
    }
    return out;
}

// Report cells are written at once, while the pane's two lines are gathered in header and row and
// added at the end. Index 0 of values is not shown, so the vertex count is the size less one.
void PathReportWriter::ReachTable(int start, const std::vector<int> &values)
{
    Line(Dict("reach_graf") + Name(start));
    const int n = int(values.size()) - 1;
    QString header, row;
    HTMLReportManager &report = doc_.Report;
    report.BeginTable();
    report.BeginRow();
    for (int v = 1; v <= n; ++v) {
        header += QStringLiteral("| ") + PlainName(v) + QStringLiteral(" ");
        report.AddCell(HtmlName(v));
    }
    report.EndRow();
    report.BeginRow();
    for (int v = 1; v <= n; ++v) {
        row += u'|' + Cell3(values[v], QStringLiteral("  x"));
        report.AddCell(Cell3(values[v], QStringLiteral("x")));
    }
    report.EndRow();
    report.EndTable();
    PaneLine(header + u'|');
    PaneLine(row + u'|');
}

// Differs from Line in the pane only, where the text goes through append instead of addLine.
void PathReportWriter::Sentence(const DualText &s)
{
    pane_.append(s.plain);
    doc_.Report.AddLine(s.html);
}

void PathReportWriter::Line(const DualText &s)
{
    pane_.addLine(s.plain);
    doc_.Report.AddLine(s.html);
}

void PathReportWriter::PaneLine(const QString &s)
{
    pane_.addLine(s);
}

// The finish is named before the verb and the start after it.
DualText PathReportWriter::Reach(int start, int finish, const DualText &verb) const
{
    return Dict("Graf__") + Name(finish) + Ours(QStringLiteral(" ")) + verb + Name(start);
}

// Begin drops whatever was written so far, so the notice stands alone under the title.
void PathReportWriter::Stopped(const char *titleKey, AlgorithmHost &host)
{
    Begin(titleKey);
    Sentence(Dict("Search_stopped"));
    host.ShowReport(doc_);
}

QString Cell3(int value, const QString &unreached)
{
    if (value >= kInfinity)
        return unreached;
    QString out;
    AppendCell3(out, value);
    return out;
}

void AppendCell3(QString &out, int value)
{
    // Room enough for a 32-bit int, which takes at most 11 characters with its sign.
    char digits[16];
    const char *end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // Pads on the left to three places: 7 becomes two spaces and 7, while 1234 is written in full
    // and widens its column.
    for (auto width = end - digits; width < 3; ++width)
        out += u' ';
    out += QLatin1String(digits, end);
}

} // namespace tavmap
