#include "algorithms/shortest_paths.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/listed_arcs.h"
#include "algorithms/path_report.h"
#include "algorithms/path_search.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"

#include <algorithm>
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

} // namespace

SearchResult FindPathFordBellman(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    doc.PathBuffer.clear();
    SearchResult result;
    if (!IsSearchPair(doc, start, finish))
        return result;
    const ListedArcs arcs(doc);
    const int n = arcs.vertexCount();

    DistanceTable f(n + 1, n + 1); // f.at(v, k)
    f.at(start, 0) = 0;
    for (int k = 0; k < n; ++k) {
        for (int v = 1; v <= n; ++v) {
            const auto heads = arcs.heads(v);
            const auto weights = arcs.weights(v);
            for (size_t a = 0; a < heads.size(); ++a) {
                const int c = weights[a] + f.at(v, k);
                if (c < f.at(heads[a], k + 1))
                    f.at(heads[a], k + 1) = c;
            }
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
    out.Sentence(out.Reach(start, finish, out.Dict("reach")) + out.Dict("_over_") +
                 out.Ours(QString::number(distance)) + out.Ours(QStringLiteral(".")));

    HTMLReportManager &report = doc.Report;
    QString header = QStringLiteral("__");
    report.BeginTable();
    report.BeginRow();
    report.AddCell(QString());
    for (int k = 1; k <= n; ++k) {
        header += QStringLiteral("| ") + QString::number(k) + QStringLiteral(" ");
        report.AddCell(QString::number(k));
    }
    report.EndRow();
    out.PaneLine(header + u'|');
    for (int v = 1; v <= n; ++v) {
        QString line = out.PlainName(v) + u'|';
        report.BeginRow();
        report.AddCell(out.HtmlName(v));
        for (int k = 1; k <= n; ++k) {
            line += f.at(v, k) >= kInfinity ? QStringLiteral("  x ") : QString::asprintf(" %3d", f.at(v, k));
            report.AddCell(Cell3(f.at(v, k), QStringLiteral("x")));
        }
        report.EndRow();
        out.PaneLine(line);
    }
    report.EndTable();

    // Walk back from the finish: where a vertex's value drops at step k, it came over an arc from a
    // vertex holding the difference at step k - 1 (the lowest-numbered such vertex).
    std::vector<int> path{finish};
    for (int k = n, v = finish; k >= 1; --k) {
        if (f.at(v, k) == f.at(v, k - 1))
            continue;
        for (int u = 1; u <= n; ++u) {
            const int w = arcs.weight(u, v);
            if (w != 0 && f.at(u, k - 1) < kInfinity && f.at(u, k - 1) + w == f.at(v, k)) {
                path.push_back(u);
                v = u;
                break;
            }
        }
    }
    std::reverse(path.begin(), path.end());
    doc.PathBuffer = path;
    result.count = int(path.size());
    result.distance = distance;
    host.ShowReport(doc);
    return result;
}

SearchResult FindPathFloyd(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
{
    doc.PathBuffer.clear();
    SearchResult result;
    result.distance = -1;
    if (!IsSearchPair(doc, start, finish))
        return result;
    const ListedArcs arcs(doc);
    const int n = arcs.vertexCount();

    DistanceTable d(n + 1, n + 1);
    for (int i = 1; i <= n; ++i) {
        const auto heads = arcs.heads(i);
        const auto weights = arcs.weights(i);
        for (size_t a = 0; a < heads.size(); ++a)
            d.at(i, heads[a]) = weights[a];
    }
    // Loop order k, then column i, then row j; the diagonal ends at 0. The cells are walked through
    // a plain pointer: this loop is the whole cost of the search.
    int *cell = d.data();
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
    const int distance = d.at(start, finish);
    const bool reached = distance < kInfinity;

    PathReportWriter out(doc, pane);
    out.Begin("Algor_floid");
    if (reached)
        out.Sentence(out.Reach(start, finish, out.Dict("reach")) + out.Dict("Length_trace") +
                     out.Ours(QString::number(distance)) + out.Ours(QStringLiteral(".")));
    else
        out.Sentence(out.NotReached(start, finish));

    HTMLReportManager &report = doc.Report;
    QString header = QStringLiteral("   ");
    report.BeginTable();
    report.BeginRow();
    report.AddCell(QString());
    for (int c = 1; c <= n; ++c) {
        header += QStringLiteral("| ") + out.PlainName(c) + QStringLiteral(" ");
        report.AddCell(out.HtmlName(c));
    }
    report.EndRow();
    out.PaneLine(header + u'|');
    for (int r = 1; r <= n; ++r) {
        QString line = out.PlainName(r) + u'|';
        report.BeginRow();
        report.AddCell(out.HtmlName(r));
        for (int c = 1; c <= n; ++c) {
            line += u' ' + Cell3(d.at(r, c), QStringLiteral("  x"));
            report.AddCell(Cell3(d.at(r, c), QStringLiteral("x")));
        }
        report.EndRow();
        out.PaneLine(line);
    }
    report.EndTable();

    if (reached) {
        // Walk back from the finish over listed arcs whose weight closes the distance exactly; every
        // step lowers the distance, so the walk ends at the start.
        std::vector<int> path{finish};
        for (int v = finish; v != start && int(path.size()) <= n;) {
            int from = 0;
            for (int j = 1; j <= n && from == 0; ++j) {
                const int w = arcs.weight(j, v);
                if (w != 0 && j != v && d.at(start, j) != d.at(start, v) && d.at(start, j) < kInfinity &&
                    w + d.at(start, j) == d.at(start, v))
                    from = j;
            }
            if (from == 0)
                break;
            path.push_back(from);
            v = from;
        }
        std::reverse(path.begin(), path.end());
        doc.PathBuffer = path;
        result.count = int(path.size());
        result.distance = distance;
    }
    host.ShowReport(doc);
    return result;
}

} // namespace tavmap
