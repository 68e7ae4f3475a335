#include "algorithms/report_display.h"

#include "model/graph_document.h"
#include "model/report.h"
#include "model/ui_services.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace tavmap {

bool WriteReportFile(const TAllGraf &doc)
{
    const QString file = HTMLReportManager::GetFileName();
    QString error;
    if (doc.Report.SaveToFile(file, &error))
        return true;
    doc.Messages().ShowWarning(
        JoinMessage(doc.Text(QStringLiteral("File_write_error")), file + QStringLiteral(": ") + error));
    return false;
}

namespace {

// The cell text of HtmlEscape's output, or nothing when the cell holds markup or another reference.
std::optional<QString> PlainCell(QStringView cell)
{
    static const std::pair<QStringView, QChar> references[] = {
        {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&#39;", u'\''}};
    QString out;
    out.reserve(cell.size());
    for (qsizetype i = 0; i < cell.size();) {
        const QChar c = cell[i];
        if (c == u'<' || c == u'>')
            return std::nullopt;
        if (c != u'&') {
            out += c;
            ++i;
            continue;
        }
        const auto known = std::find_if(std::begin(references), std::end(references),
                                        [&](const auto &r) { return cell.mid(i).startsWith(r.first); });
        if (known == std::end(references))
            return std::nullopt;
        out += known->second;
        i += known->first.size();
    }
    return out;
}

// The rows of a table's inner markup (between "<table border=1>" and "</table>"), or nothing when
// it is not written as the report writes tables.
std::optional<std::vector<QStringList>> ParseTable(QStringView inner)
{
    std::vector<QStringList> rows;
    qsizetype at = 0;
    auto take = [&](QStringView tag) {
        if (!inner.mid(at).startsWith(tag))
            return false;
        at += tag.size();
        return true;
    };
    while (at < inner.size()) {
        if (!take(u"<tr>"))
            return std::nullopt;
        QStringList row;
        while (!take(u"</tr>")) {
            if (!take(u"<td>"))
                return std::nullopt;
            const qsizetype end = inner.indexOf(u"</td>", at);
            if (end < 0)
                return std::nullopt;
            std::optional<QString> cell = PlainCell(inner.mid(at, end - at));
            if (!cell)
                return std::nullopt;
            row.append(std::move(*cell));
            at = end + 5;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

std::vector<ReportPiece> SplitReport(const QString &html, int minTableCells)
{
    static constexpr QStringView open = u"<table border=1>";
    static constexpr QStringView close = u"</table>";
    std::vector<ReportPiece> pieces;
    qsizetype markupFrom = 0;
    qsizetype at = 0;
    while ((at = html.indexOf(open, at)) >= 0) {
        const qsizetype inner = at + open.size();
        const qsizetype end = html.indexOf(close, inner);
        if (end < 0)
            break;
        std::optional<std::vector<QStringList>> rows = ParseTable(QStringView(html).mid(inner, end - inner));
        qsizetype cells = 0;
        if (rows)
            for (const QStringList &row : *rows)
                cells += row.size();
        if (rows && !rows->empty() && cells >= minTableCells) {
            if (at > markupFrom)
                pieces.push_back({html.mid(markupFrom, at - markupFrom), {}});
            pieces.push_back({QString(), std::move(*rows)});
            markupFrom = end + close.size();
        }
        at = end + close.size();
    }
    if (markupFrom < html.size() || pieces.empty())
        pieces.push_back({html.mid(markupFrom), {}});
    return pieces;
}

} // namespace tavmap
