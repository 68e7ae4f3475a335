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

// A rows x columns table of distances for one call, filled with infinity.
class DistanceTable {
public:
    DistanceTable(int rows, int columns) : columns_(columns), cells_(size_t(rows) * columns, kInfinity) {}
    int &at(int r, int c) { return cells_[size_t(r) * columns_ + c]; }
    int at(int r, int c) const { return cells_[size_t(r) * columns_ + c]; }
    int *data() { return cells_.data(); }

private:
    int columns_;
    std::vector<int> cells_;
};

// Rows and columns 1..n of the table in the pane and as a report table: `corner`, then a header of
// column captions (pane and report forms); one row per vertex under its name, its cells " %3d" in
// the pane or `paneUnreached` at infinity, "x" in the report.
template <class Caption>
void WriteDistanceTable(PathReportWriter &out, const DistanceTable &t, int n, const QString &corner,
                        Caption caption, const QString &paneUnreached)
{
    HTMLReportManager &report = out.doc().Report;
    QString header = corner;
    report.BeginTable();
    report.BeginRow();
    report.AddCell(QString());
    for (int c = 1; c <= n; ++c) {
        const DualText text = caption(c);
        header += QStringLiteral("| ") + text.plain + QStringLiteral(" ");
        report.AddCell(text.html);
    }
    report.EndRow();
    out.PaneLine(header + u'|');
    for (int r = 1; r <= n; ++r) {
        QString line = out.PlainName(r) + u'|';
        report.BeginRow();
        report.AddCell(out.HtmlName(r));
        for (int c = 1; c <= n; ++c) {
            line += t.at(r, c) >= kInfinity ? paneUnreached : QString::asprintf(" %3d", t.at(r, c));
            report.AddCell(Cell3(t.at(r, c), QStringLiteral("x")));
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

void RelaxFloyd(int *cell, int n)
{
    // Loop order k, then column i, then row j; the diagonal ends at 0. The cells are walked through
    // a plain pointer: this loop is the whole cost of the search.
    const int side = n + 1;
    for (int k = 1; k <= n; ++k)
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                int &ji = cell[j * side + i];
                const int via = cell[j * side + k] + cell[k * side + i];
                if (via < ji)
                    ji = via;
                else if (j == i)
                    ji = 0;
            }
        }
}

SearchResult FindPathFordBellman(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    SearchResult result;
    const auto arcs = BeginSearch(doc, start, finish);
    if (!arcs)
        return result;
    const int n = arcs->vertexCount();

    DistanceTable f(n + 1, n + 1); // f.at(v, k)
    f.at(start, 0) = 0;
    for (int k = 0; k < n; ++k) {
        for (int v = 1; v <= n; ++v) {
            arcs->forEachArc(v, [&](int head, int weight) {
                const int c = weight + f.at(v, k);
                if (c < f.at(head, k + 1))
                    f.at(head, k + 1) = c;
            });
            f.at(v, k + 1) = std::min(f.at(v, k), f.at(v, k + 1));
        }
    }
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

    DistanceTable d(n + 1, n + 1);
    for (int i = 1; i <= n; ++i)
        arcs->forEachArc(i, [&](int head, int weight) { d.at(i, head) = weight; });
    RelaxFloyd(d.data(), n);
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
