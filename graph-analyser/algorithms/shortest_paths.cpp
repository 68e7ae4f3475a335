#include "algorithms/shortest_paths.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/listed_arcs.h"
#include "algorithms/path_report.h"
#include "algorithms/path_search.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tavmap {

namespace {

// Rows and columns 1..n of the table in the pane and as a report table: `corner`, then a header of
// column captions (pane and report forms); one row per vertex under its name, its cells " %3d" in
// the pane or `paneUnreached` at infinity, "x" in the report. The texts grow in buffers reserved
// for the whole table: at 255 vertices it is 65,000 cells.
template <class Caption>
void WriteDistanceTable(PathReportWriter &out, const DistanceTable &t, int n, const QString &corner,
                        Caption caption, const QString &paneUnreached)
{
    HTMLReportManager &report = out.doc().Report;
    // A cell is "<td>", at most 11 characters of a number and "</td>"; names are counted as they come.
    report.Text.reserve(report.Text.size() + qsizetype(n + 1) * (n + 1) * 13 + 64);
    QString header = corner;
    header.reserve(corner.size() + qsizetype(n) * 8 + 1);
    report.BeginTable();
    report.BeginRow();
    report.AddCell(QString());
    for (int c = 1; c <= n; ++c) {
        const DualText text = caption(c);
        header += QStringLiteral("| ");
        header += text.plain;
        header += u' ';
        report.AddCell(text.html);
    }
    report.EndRow();
    out.PaneLine(header + u'|');
    const QString reportUnreached = QStringLiteral("x");
    QString line;
    QString cell;
    for (int r = 1; r <= n; ++r) {
        const int *values = t.row(r);
        line.resize(0);
        line.reserve(qsizetype(n) * 12 + 64);
        line += out.PlainName(r);
        line += u'|';
        report.BeginRow();
        report.AddCell(out.HtmlName(r));
        for (int c = 1; c <= n; ++c) {
            if (values[c] >= kInfinity) {
                line += paneUnreached;
                report.AddCell(reportUnreached);
                continue;
            }
            cell.resize(0);
            AppendCell3(cell, values[c]);
            line += u' ';
            line += cell;
            report.AddCell(cell);
        }
        report.EndRow();
        out.PaneLine(line);
    }
    report.EndTable();
}

// A path found walking back from the finish, finish first: kept start first in the document and
// counted in the result with its distance.
void KeepPath(TAllGraf &doc, std::vector<int> backwards, int distance, SearchResult &result)
{
    std::reverse(backwards.begin(), backwards.end());
    result.count = int(backwards.size());
    result.distance = distance;
    doc.PathBuffer = std::move(backwards);
}

} // namespace

DistanceTable FordBellmanSteps(const ListedArcs &arcs, int start)
{
    const int n = arcs.vertexCount();
    DistanceTable f(n + 1, n + 1); // f.at(v, k)
    // Step k + 1 from step k: min(F[.][k], least F[u][k] + weight(u, .)). Vertices still at infinity
    // lend nothing, so they are passed over.
    std::vector<int> last(size_t(n) + 1, kInfinity);
    std::vector<int> next;
    last[size_t(start)] = 0;
    f.at(start, 0) = 0;
    int filled = 0; // steps 0..filled are in the table
    while (filled < n) {
        next = last;
        bool changed = false;
        for (int v = 1; v <= n; ++v) {
            const int base = last[size_t(v)];
            if (base >= kInfinity)
                continue;
            arcs.forEachArc(v, [&](int head, int weight) {
                const int c = weight + base;
                if (c < next[size_t(head)]) {
                    next[size_t(head)] = c;
                    changed = true;
                }
            });
        }
        ++filled;
        for (int v = 1; v <= n; ++v)
            f.at(v, filled) = next[size_t(v)];
        last.swap(next);
        if (!changed)
            break;
    }
    // A step that changed nothing repeats in every later one.
    for (int v = 1; v <= n; ++v) {
        int *row = f.row(v);
        std::fill(row + filled + 1, row + n + 1, row[filled]);
    }
    return f;
}

DistanceTable FloydDistances(const ListedArcs &arcs)
{
    const int n = arcs.vertexCount();
    DistanceTable d(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        arcs.forEachArc(i, [&](int head, int weight) { d.at(i, head) = weight; });
    // Row by row: step k improves row j through row k, both read along memory. Weights are
    // positive, so no shortest path passes a vertex twice and the order of the relaxations within a
    // step does not change the result; a row that cannot reach k has nothing to gain.
    for (int k = 1; k <= n; ++k) {
        const int *__restrict through = d.row(k);
        for (int j = 1; j <= n; ++j) {
            if (j == k)
                continue;
            int *__restrict to = d.row(j);
            const int toK = to[k];
            if (toK >= kInfinity)
                continue;
            for (int i = 1; i <= n; ++i)
                to[i] = std::min(to[i], toK + through[i]);
        }
    }
    // A vertex is at distance 0 from itself.
    for (int i = 1; i <= n; ++i)
        d.at(i, i) = 0;
    return d;
}

SearchResult FindPathFordBellman(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    SearchResult result;
    const auto arcs = BeginSearch(doc, start, finish);
    if (!arcs)
        return result;
    const int n = arcs->vertexCount();

    const DistanceTable f = FordBellmanSteps(*arcs, start);
    const int distance = f.at(finish, n);

    PathReportWriter out(doc, pane);
    out.Begin("Alg_fordBel");
    if (distance >= kInfinity) {
        out.Sentence(out.NotReached(start, finish));
        host.ShowReport(doc);
        result.distance = -1;
        return result;
    }
    out.Sentence(out.ReachedWith(start, finish, "_over_", distance) + out.Ours(QStringLiteral(".")));

    // Columns are the steps k = 1..n.
    WriteDistanceTable(out, f, n, QStringLiteral("__"), [&out](int k) { return out.Ours(QString::number(k)); },
                       QStringLiteral("  x "));

    // Walk back from the finish: where a vertex's value drops at step k, it came over an arc from a
    // vertex holding the difference at step k - 1 (the lowest-numbered such vertex).
    std::vector<int> path{finish};
    for (int k = n, v = finish; k >= 1; --k) {
        if (f.at(v, k) == f.at(v, k - 1))
            continue;
        for (int u = 1; u <= n; ++u) {
            const int w = arcs->weight(u, v);
            if (w != 0 && f.at(u, k - 1) < kInfinity && f.at(u, k - 1) + w == f.at(v, k)) {
                path.push_back(u);
                v = u;
                break;
            }
        }
    }
    KeepPath(doc, std::move(path), distance, result);
    host.ShowReport(doc);
    return result;
}

SearchResult FindPathFloyd(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    SearchResult result;
    result.distance = -1;
    const auto arcs = BeginSearch(doc, start, finish);
    if (!arcs)
        return result;
    const int n = arcs->vertexCount();

    const DistanceTable d = FloydDistances(*arcs);
    const int distance = d.at(start, finish);
    const bool reached = distance < kInfinity;

    PathReportWriter out(doc, pane);
    out.Begin("Algor_floid");
    if (reached)
        out.Sentence(out.ReachedWith(start, finish, "Length_trace", distance) + out.Ours(QStringLiteral(".")));
    else
        out.Sentence(out.NotReached(start, finish));

    // Columns are the finishes, named like the rows.
    WriteDistanceTable(out, d, n, QStringLiteral("   "), [&out](int c) { return out.Name(c); },
                       QStringLiteral("   x"));

    if (reached) {
        // Walk back from the finish over listed arcs whose weight closes the distance exactly; every
        // step lowers the distance, so the walk ends at the start.
        std::vector<int> path{finish};
        for (int v = finish; v != start && int(path.size()) <= n;) {
            int from = 0;
            for (int j = 1; j <= n && from == 0; ++j) {
                const int w = arcs->weight(j, v);
                if (w != 0 && j != v && d.at(start, j) != d.at(start, v) && d.at(start, j) < kInfinity &&
                    w + d.at(start, j) == d.at(start, v))
                    from = j;
            }
            if (from == 0)
                break;
            path.push_back(from);
            v = from;
        }
        KeepPath(doc, std::move(path), distance, result);
    }
    host.ShowReport(doc);
    return result;
}

} // namespace tavmap
