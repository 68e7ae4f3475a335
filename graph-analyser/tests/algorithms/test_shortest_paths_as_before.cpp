// Ford-Bellman and Floyd-Warshall against the routines they replaced, kept here as they were (column
// by column Floyd-Warshall, every Ford-Bellman step computed, texts through asprintf): pane, report,
// path and result equal on a few hundred random graphs of every kind, with many equal distances.
#include "algorithm_test_support.h"

#include "algorithms/listed_arcs.h"
#include "algorithms/path_report.h"
#include "algorithms/path_search.h"
#include "algorithms/shortest_paths.h"
#include "model/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace tavmap::old {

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
            report.AddCell(t.at(r, c) >= kInfinity ? QStringLiteral("x") : QString::asprintf("%3d", t.at(r, c)));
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

SearchResult OldFordBellman(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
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

SearchResult OldFloyd(TAllGraf &doc, int start, int finish, TextPane &pane, AlgorithmHost &host)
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


} // namespace tavmap::old

using namespace tavmap;
using namespace tavmap::testing;

namespace {

using Search = SearchResult (*)(TAllGraf &, int, int, TextPane &, AlgorithmHost &);

// Everything a search leaves behind.
struct Outcome {
    SearchResult result;
    QString pane;
    QString report;
    std::vector<int> path;
    QStringList shown;
};

Outcome RunSearch(Search search, TAllGraf &doc, int start, int finish)
{
    StringTextPane pane;
    RecordingHost host;
    Outcome o;
    o.result = search(doc, start, finish, pane, host);
    o.pane = pane.text();
    o.report = doc.Report.Text;
    o.path = doc.PathBuffer;
    o.shown = host.shownReports;
    return o;
}

} // namespace

TEST(ShortestPathsAsBefore, RandomGraphsOfEveryKind)
{
    std::mt19937 rng(1712);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int reached = 0, unreached = 0;
    for (int round = 0; round < 400; ++round) {
        const bool oriented = round % 2 == 0;
        const bool weighted = round % 4 < 2;
        const int n = round < 20 ? 1 + round % 3 : pick(2, round % 10 == 0 ? 40 : 12);
        const int built = pick(0, 4) == 0 ? n + 1 : n;
        PathFixture g(oriented, weighted, built);
        TAllGraf &doc = *g.doc;
        // Weights 1..3 make equal distances and equal step values common.
        const int density = pick(5, 70);
        const int maxWeight = pick(0, 3) == 0 ? kMaxWeight : 3;
        for (int i = 1; i <= built; ++i)
            for (int j = 1; j <= built; ++j)
                if (i != j && (oriented || i < j) && pick(0, 99) < density)
                    doc.AddArc(i, j, false, weighted ? pick(1, maxWeight) : 1);
        // Deleted arcs leave stale cells behind; a deleted vertex moves them.
        for (int d = pick(0, 3); d > 0; --d) {
            const int i = pick(1, built), j = pick(1, built);
            if (doc.HasArc(i, j))
                doc.DeleteArc(i, j);
        }
        if (built > n)
            doc.DeleteVertex(pick(1, built));
        ASSERT_EQ(doc.VertexCount, n);
        // Some equal and out-of-range pairs too: both write nothing.
        const int start = pick(0, 30) == 0 ? n + 1 : pick(1, n);
        const int finish = pick(0, 30) == 0 ? start : pick(1, n);
        SCOPED_TRACE(::testing::Message() << "round " << round << " n=" << n << " " << start << "->" << finish);

        const std::pair<Search, Search> pairs[] = {{FindPathFordBellman, old::OldFordBellman},
                                                   {FindPathFloyd, old::OldFloyd}};
        for (const auto &[now, before] : pairs) {
            const Outcome a = RunSearch(now, doc, start, finish);
            const Outcome b = RunSearch(before, doc, start, finish);
            EXPECT_EQ(a.result.count, b.result.count);
            EXPECT_EQ(a.result.distance, b.result.distance);
            EXPECT_EQ(a.result.stopped, b.result.stopped);
            EXPECT_EQ(a.path, b.path);
            EXPECT_EQ(a.pane, b.pane);
            EXPECT_EQ(a.report, b.report);
            EXPECT_EQ(a.shown, b.shown);
            (b.result.count > 0 ? reached : unreached)++;
        }
    }
    EXPECT_GT(reached, 200);
    EXPECT_GT(unreached, 100);
}

// The step table stops being computed once a step changes nothing; the columns after it must still
// show every step, so a long chain (many changing steps) and a star (one) are checked whole.
TEST(ShortestPathsAsBefore, ChainAndStarAtTheLimit)
{
    for (bool chain : {true, false}) {
        PathFixture g(true, true, kMaxVertices);
        for (int v = 1; v < kMaxVertices; ++v)
            g.doc->AddArc(chain ? v : 1, v + 1, false, 1 + v % 2);
        for (Search now : {FindPathFordBellman, FindPathFloyd}) {
            const Search before = now == FindPathFloyd ? old::OldFloyd : old::OldFordBellman;
            const Outcome a = RunSearch(now, *g.doc, 1, kMaxVertices);
            const Outcome b = RunSearch(before, *g.doc, 1, kMaxVertices);
            EXPECT_EQ(a.path, b.path);
            EXPECT_EQ(a.result.distance, b.result.distance);
            EXPECT_TRUE(a.pane == b.pane);
            EXPECT_TRUE(a.report == b.report);
        }
    }
}
