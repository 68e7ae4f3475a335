/*
 * Saves a document's report to disk and splits its HTML into pieces a window can show in different
 * ways. SplitReport looks for tables, has ParseTable read each one strictly, and passes the markup
 * between the large ones to AppendMarkup, which picks out long runs of plain lines. Whatever does
 * not match the expected form stays in a markup piece, so content is not lost when parsing fails.
 * Line pieces hold offsets into the report's text, and PlainLine decodes a line when it is asked
 * for.
 */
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
    // Keep this list equal to the one in IsPlainLine: a line accepted there but refused here would
    // come out of PlainLine as an empty string.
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
        // Steps past the whole reference, so its result is not decoded again: "&amp;lt;" gives the
        // text "&lt;", not "<".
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
    // Moves `at` forward only on a match, so a failed test leaves the position for the next one.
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
            // 5 is the length of "</td>". Text between cells or rows is not skipped, so even a
            // line break there makes the whole table count as markup.
            at = end + 5;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

namespace {

// True when the line is text and HtmlEscape's character references only.
bool IsPlainLine(QStringView line)
{
    static constexpr QStringView references[] = {u"&amp;", u"&lt;", u"&gt;", u"&quot;", u"&#39;"};
    // An empty line passes. After an accepted "&" the rest of the reference is walked as ordinary
    // characters.
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'<' || c == u'>')
            return false;
        if (c == u'&' && std::none_of(std::begin(references), std::end(references),
                                      [&](QStringView r) { return line.mid(i).startsWith(r); }))
            return false;
    }
    return true;
}

// The change in open elements the markup makes: +1 for each opening tag (other than br, hr and
// img, which enclose nothing), -1 for each closing one.
int DepthChange(QStringView markup)
{
    // For "<p><b>Title</b>" the result is +1 +1 -1 = 1: the paragraph is still open after the
    // line.
    int change = 0;
    for (qsizetype at = markup.indexOf(u'<'); at >= 0; at = markup.indexOf(u'<', at + 1)) {
        const QStringView tag = markup.mid(at + 1);
        if (tag.startsWith(u'/'))
            --change;
        else if (!tag.startsWith(u"br", Qt::CaseInsensitive) && !tag.startsWith(u"hr", Qt::CaseInsensitive) &&
                 !tag.startsWith(u"img", Qt::CaseInsensitive))
            ++change;
    }
    return change;
}

// Appends the markup html[from, to) to the pieces, its long runs of plain lines as pieces of lines.
void AppendMarkup(std::vector<ReportPiece> &pieces, const QString &html, qsizetype from, qsizetype to,
                  int minListLines)
{
    static constexpr QStringView br = u"<br>";
    qsizetype markupFrom = from;
    // Emits the markup not yet given to a piece, from markupFrom up to `end`, and adds nothing
    // when that range is empty.
    auto pushMarkup = [&](qsizetype end) {
        if (end > markupFrom)
            pieces.push_back({html.mid(markupFrom, end - markupFrom), {}, {}, {}});
    };
    std::vector<qsizetype> run;
    qsizetype runEnd = 0; // after the "<br>" of the run's last line
    int depth = 0, depthAtRun = 0;
    auto flush = [&](qsizetype runEnd) {
        // The lower bound of 1 keeps an empty run away from run.front(). The depth at the run's
        // start holds for the whole run, since plain lines contain no tags.
        if (run.size() >= size_t(std::max(minListLines, 1)) && depthAtRun == 0) {
            const qsizetype start = run.front();
            // A run that starts after `from` follows a "<br>", which is dropped here. With
            // minListLines 2, "<b>T</b><br>a<br>b<br>" has its run at offsets 12 and 17; the
            // markup piece ends at 8 and markupFrom moves to 22.
            pushMarkup(start > from ? start - br.size() : start);
            pieces.push_back({QString(), {}, html, std::move(run)});
            markupFrom = runEnd;
        }
        // Also needed after the move above, which leaves the vector in an unspecified state. A run
        // that is too short stays in the pending markup, because markupFrom has not moved.
        run.clear();
    };
    if (minListLines > 0) {
        for (qsizetype line = from;;) {
            const qsizetype end = html.indexOf(br, line);
            // A line whose "<br>" is not wholly inside the range is not examined and goes out with
            // the closing markup.
            if (end < 0 || end + br.size() > to)
                break;
            const QStringView text = QStringView(html).mid(line, end - line);
            if (IsPlainLine(text)) {
                if (run.empty())
                    depthAtRun = depth;
                run.push_back(line);
                runEnd = end + br.size();
            } else {
                flush(line);
                // Held at 0 or above, so a stray closing tag cannot make a later opening tag look
                // balanced.
                depth = std::max(depth + DepthChange(text), 0);
            }
            line = end + br.size();
        }
        // The last line of a run ends with its "<br>".
        if (!run.empty())
            flush(runEnd);
    }
    if (markupFrom < to)
        pushMarkup(to);
}

} // namespace

std::vector<ReportPiece> SplitReport(const QString &html, int minTableCells, int minListLines)
{
    static constexpr QStringView open = u"<table border=1>";
    static constexpr QStringView close = u"</table>";
    std::vector<ReportPiece> pieces;
    qsizetype markupFrom = 0;
    qsizetype at = 0;
    while ((at = html.indexOf(open, at)) >= 0) {
        const qsizetype inner = at + open.size();
        const qsizetype end = html.indexOf(close, inner);
        // A table that is never closed ends the search, and everything from markupFrom on is
        // handled as markup.
        if (end < 0)
            break;
        std::optional<std::vector<QStringList>> rows = ParseTable(QStringView(html).mid(inner, end - inner));
        qsizetype cells = 0;
        if (rows)
            for (const QStringList &row : *rows)
                cells += row.size();
        // An empty table parses to no rows and has to be refused here, since a piece without rows
        // would not count as a table. A refused table leaves markupFrom alone and so remains part
        // of the surrounding markup.
        if (rows && !rows->empty() && cells >= minTableCells) {
            AppendMarkup(pieces, html, markupFrom, at, minListLines);
            pieces.push_back({QString(), std::move(*rows), {}, {}});
            markupFrom = end + close.size();
        }
        at = end + close.size();
    }
    if (markupFrom < html.size())
        AppendMarkup(pieces, html, markupFrom, html.size(), minListLines);
    // Happens for an empty report, so the caller gets at least one piece.
    if (pieces.empty())
        pieces.push_back({html, {}, {}, {}});
    return pieces;
}

QString PlainLine(const ReportPiece &piece, size_t line)
{
    // Needs a lines piece and an index below lines.size(); neither is checked. The "<br>" searched
    // for next exists, because AppendMarkup records a line only after finding its end.
    const qsizetype from = piece.lines[line];
    const qsizetype end = piece.source.indexOf(u"<br>", from);
    return PlainCell(QStringView(piece.source).mid(from, end - from)).value_or(QString());
}

} // namespace tavmap
