#include "algorithms/cliques.h"

#include "algorithms/algorithm_host.h"
#include "algorithms/kuratowski.h"
#include "algorithms/path_report.h"
#include "algorithms/text_pane.h"
#include "model/graph_document.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace tavmap {

namespace {

// The clique step (Bron-Kerbosch without pivoting) over vertices 1..n with R and X as bit rows:
// it takes R's highest vertex first, and calls `found` with the stack of every maximal clique.
// `adjacent` rows come as `words` 64-bit words per vertex, bit b of vertex a set when a and b are
// joined. The sets of each level live in one buffer made once.
template <class Found>
class CliqueStep {
public:
    CliqueStep(int n, std::vector<std::uint64_t> adjacent, AlgorithmHost &host, Found found)
        : n_(n), words_(size_t(n) / 64 + 1), adjacent_(std::move(adjacent)), pump_(host), found_(std::move(found)),
          sets_(2 * words_ * (size_t(n) + 2), 0)
    {
    }

    // R = 1..n, X empty.
    void Run()
    {
        std::uint64_t *r = Set(0, 0);
        for (int v = 1; v <= n_; ++v)
            r[size_t(v) / 64] |= std::uint64_t(1) << (v % 64);
        Run(0);
    }
    bool stopped() const { return pump_.stopped(); }

private:
    std::uint64_t *Set(size_t level, size_t which) { return sets_.data() + (2 * level + which) * words_; }

    int Highest(const std::uint64_t *set) const
    {
        for (size_t i = words_; i-- > 0;)
            if (set[i])
                return int(i * 64) + 63 - std::countl_zero(set[i]);
        return 0;
    }

    void Run(size_t level)
    {
        std::uint64_t *r = Set(level, 0), *x = Set(level, 1);
        std::uint64_t *r2 = Set(level + 1, 0), *x2 = Set(level + 1, 1);
        for (int v = Highest(r); v != 0 && !pump_.Step(); v = Highest(r)) {
            stack_.push_back(v);
            const std::uint64_t bit = std::uint64_t(1) << (v % 64);
            r[size_t(v) / 64] &= ~bit;
            const std::uint64_t *next = adjacent_.data() + size_t(v) * words_;
            std::uint64_t any = 0;
            for (size_t i = 0; i < words_; ++i) {
                r2[i] = r[i] & next[i];
                x2[i] = x[i] & next[i];
                any |= r2[i] | x2[i];
            }
            if (any)
                Run(level + 1);
            else
                found_(stack_);
            stack_.pop_back();
            x[size_t(v) / 64] |= bit;
        }
    }

    int n_;
    size_t words_;
    std::vector<std::uint64_t> adjacent_;
    StepPump pump_;
    Found found_;
    std::vector<std::uint64_t> sets_; // per level: R, then X
    std::vector<int> stack_;
};

// Adjacency rows for CliqueStep from a predicate over vertex pairs.
template <class Adjacent>
std::vector<std::uint64_t> AdjacencyRows(int n, Adjacent adjacent)
{
    const size_t words = size_t(n) / 64 + 1;
    std::vector<std::uint64_t> rows((size_t(n) + 1) * words, 0);
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b)
            if (adjacent(a, b))
                rows[size_t(a) * words + size_t(b) / 64] |= std::uint64_t(1) << (b % 64);
    return rows;
}

// The working graph of the planarity test: vertices 1..k as bit masks of their rows (bit b for
// column b, the diagonal set), for each cell the graph arc it stands for, and for each vertex the
// graph vertices contracted into it.
struct WorkGraph {
    int k = 0;
    std::vector<std::uint64_t> row;               // index 1..k
    std::vector<std::vector<std::pair<int, int>>> origin; // [a][b]
    std::vector<std::uint64_t> members;           // index 1..k, bit v for graph vertex v

    bool Has(int a, int b) const { return (row[a] >> b) & 1U; }
};

std::uint64_t Below(int v)
{
    return (std::uint64_t(1) << v) - 2; // bits 1..v-1
}

// The first 5-subset in co-lexicographic order whose members are pairwise adjacent.
std::vector<int> FindK5(const WorkGraph &g)
{
    for (int s5 = 5; s5 <= g.k; ++s5) {
        const std::uint64_t c5 = g.row[s5] & Below(s5);
        for (std::uint64_t m4 = c5; m4; m4 &= m4 - 1) {
            const int s4 = std::countr_zero(m4);
            const std::uint64_t c4 = c5 & g.row[s4] & Below(s4);
            for (std::uint64_t m3 = c4; m3; m3 &= m3 - 1) {
                const int s3 = std::countr_zero(m3);
                const std::uint64_t c3 = c4 & g.row[s3] & Below(s3);
                for (std::uint64_t m2 = c3; m2; m2 &= m2 - 1) {
                    const int s2 = std::countr_zero(m2);
                    const std::uint64_t c2 = c3 & g.row[s2] & Below(s2);
                    if (c2)
                        return {std::countr_zero(c2), s2, s3, s4, s5};
                }
            }
        }
    }
    return {};
}

// The first pair (P, Q) of 3-subsets, P and then Q in co-lexicographic order, with every p adjacent
// to every q and no vertex in both: for a P the first such Q is the three lowest common neighbours.
std::pair<std::vector<int>, std::vector<int>> FindK33(const WorkGraph &g)
{
    for (int p3 = 3; p3 <= g.k; ++p3)
        for (int p2 = 2; p2 < p3; ++p2)
            for (int p1 = 1; p1 < p2; ++p1) {
                const std::uint64_t p = (std::uint64_t(1) << p1) | (std::uint64_t(1) << p2) | (std::uint64_t(1) << p3);
                std::uint64_t common = g.row[p1] & g.row[p2] & g.row[p3] & ~p;
                if (std::popcount(common) < 3)
                    continue;
                std::vector<int> q;
                for (; q.size() < 3; common &= common - 1)
                    q.push_back(std::countr_zero(common));
                return {{p1, p2, p3}, q};
            }
    return {};
}

// One contracted vertex of a K5 or K3,3 found: the tree of graph arcs inside it that joins the ends
// of its arcs to the others (a path from the first end to each other one, over vertices taken in
// increasing order), and its centre, the tree vertex with the most tree arcs and arcs out of it.
class BranchTree {
public:
    BranchTree(const std::vector<std::uint64_t> &joined, std::uint64_t members, const std::vector<int> &ends)
        : parent_(joined.size(), 0)
    {
        const int root = ends.front();
        std::vector<int> queue{root};
        std::uint64_t seen = std::uint64_t(1) << root;
        for (size_t i = 0; i < queue.size(); ++i)
            for (std::uint64_t fresh = joined[size_t(queue[i])] & members & ~seen; fresh; fresh &= fresh - 1) {
                const int v = std::countr_zero(fresh);
                seen |= std::uint64_t(1) << v;
                parent_[size_t(v)] = queue[i];
                queue.push_back(v);
            }
        std::vector<int> degree(joined.size(), 0);
        std::uint64_t tree = std::uint64_t(1) << root;
        for (int end : ends) {
            ++degree[size_t(end)];
            for (int v = end; v != root && !((tree >> v) & 1U); v = parent_[size_t(v)]) {
                tree |= std::uint64_t(1) << v;
                ++degree[size_t(v)];
                ++degree[size_t(parent_[size_t(v)])];
            }
        }
        centre_ = root;
        for (std::uint64_t m = tree; m; m &= m - 1) {
            const int v = std::countr_zero(m);
            if (degree[size_t(v)] > degree[size_t(centre_)])
                centre_ = v;
        }
    }

    // The tree path from the centre to `end` (both included).
    std::vector<int> FromCentre(int end) const
    {
        std::vector<int> up = ToRoot(centre_), down = ToRoot(end);
        while (up.size() > 1 && down.size() > 1 && up[up.size() - 2] == down[down.size() - 2]) {
            up.pop_back();
            down.pop_back();
        }
        up.insert(up.end(), down.rbegin() + 1, down.rend());
        return up;
    }

private:
    std::vector<int> ToRoot(int v) const
    {
        std::vector<int> path{v};
        for (; parent_[size_t(v)] != 0; v = parent_[size_t(v)])
            path.push_back(parent_[size_t(v)]);
        return path;
    }

    std::vector<int> parent_; // 0 at the root and outside the tree
    int centre_ = 0;
};

// The K5 or K3,3 found among the working vertices stands for a subdivided K5 or K3,3 of the graph:
// each of its arcs, in the order recorded, becomes the path from the centre of the tree inside its
// first end through the arc to the centre of the tree inside its second end, each graph arc
// written once, in walking order. When the arcs of the minor are themselves not planar, or the
// trees join into no subdivision (two tree vertices of a K5 side with three arcs each), what is
// left once every arc that can go, in list order, is dropped. Each arc is written as it is listed.
std::vector<std::pair<int, int>> Subdivision(const ListedArcs &arcs, const WorkGraph &g,
                                             const std::vector<std::pair<int, int>> &pairs)
{
    const int n = arcs.vertexCount();
    std::vector<std::uint64_t> joined(size_t(n) + 1, 0);
    for (int v = 1; v <= n; ++v)
        for (int w : arcs.heads(v))
            if (v != w) {
                joined[size_t(v)] |= std::uint64_t(1) << w;
                joined[size_t(w)] |= std::uint64_t(1) << v;
            }
    std::vector<std::pair<int, int>> minor;
    std::vector<std::vector<int>> ends(size_t(g.k) + 1);
    for (auto [a, b] : pairs) {
        const auto [u, w] = g.origin[a][b];
        minor.push_back({u, w});
        ends[size_t(a)].push_back(u);
        ends[size_t(b)].push_back(w);
    }
    std::vector<std::pair<int, int>> found = MinimalNonPlanarArcs(n, minor);
    if (found.empty()) {
        std::vector<std::optional<BranchTree>> trees(size_t(g.k) + 1);
        for (int a = 1; a <= g.k; ++a)
            if (!ends[size_t(a)].empty())
                trees[size_t(a)].emplace(joined, g.members[size_t(a)], ends[size_t(a)]);
        std::vector<std::pair<int, int>> walked;
        std::array<std::uint64_t, kMaxPlanarityVertices + 1> written{};
        auto walk = [&](int x, int y) {
            if (!((written[size_t(x)] >> y) & 1U)) {
                written[size_t(x)] |= std::uint64_t(1) << y;
                written[size_t(y)] |= std::uint64_t(1) << x;
                walked.push_back({x, y});
            }
        };
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto [a, b] = pairs[i];
            std::vector<int> chain = trees[size_t(a)]->FromCentre(minor[i].first);
            const std::vector<int> back = trees[size_t(b)]->FromCentre(minor[i].second);
            chain.insert(chain.end(), back.rbegin(), back.rend());
            for (size_t k = 1; k < chain.size(); ++k)
                walk(chain[k - 1], chain[k]);
        }
        found = MinimalNonPlanarArcs(n, std::move(walked));
    }
    for (auto &[x, y] : found)
        if (std::ranges::find(arcs.heads(x), y) == arcs.heads(x).end())
            std::swap(x, y);
    return found;
}

} // namespace

namespace {

// Calls found(clique) with every maximal clique of the listed graph in the order FindCliques lists
// them; true when stopped.
template <class Found>
bool ListCliques(const ListedArcs &arcs, AlgorithmHost &host, Found found)
{
    const int n = arcs.vertexCount();
    const auto joined = [&arcs](int a, int b) { return arcs.weight(a, b) > 0 || arcs.weight(b, a) > 0; };
    CliqueStep step(n, AdjacencyRows(n, joined), host, std::move(found));
    step.Run();
    return step.stopped();
}

} // namespace

Cliques FindCliques(const ListedArcs &arcs, AlgorithmHost &host)
{
    Cliques result;
    result.stopped = ListCliques(arcs, host, [&result](const std::vector<int> &clique) {
        if (clique.size() > result.best.size())
            result.best = clique;
        result.all.push_back(clique);
    });
    return result;
}

std::vector<std::vector<int>> MakeCombination(int k, int n)
{
    std::vector<std::vector<int>> out;
    if (k < 1 || k > n)
        return out;
    // The subset as the string the listing builds: position i holds whether i + 1 is in it.
    std::vector<char> bits(size_t(n), 0);
    std::fill(bits.begin(), bits.begin() + k, 1);
    auto write = [&] {
        std::vector<int> subset;
        for (int i = 0; i < n; ++i)
            if (bits[i])
                subset.push_back(i + 1);
        out.push_back(std::move(subset));
    };
    write();
    for (;;) {
        int ones = 0, i = 0;
        for (; i < n; ++i) {
            if (bits[i])
                ++ones;
            else if (ones > 0)
                break;
        }
        if (i == n)
            return out;
        bits[i] = 1;
        std::fill(bits.begin(), bits.begin() + i, 0);
        std::fill(bits.begin(), bits.begin() + (ones - 1), 1);
        write();
    }
}

Planarity TestPlanarity(const ListedArcs &arcs, AlgorithmHost &host)
{
    const int n = arcs.vertexCount();
    Planarity result;
    if (n > kMaxPlanarityVertices) {
        result.verdict = Planarity::Verdict::TooLarge;
        return result;
    }
    WorkGraph g;
    g.k = n;
    g.row.assign(size_t(n) + 1, 0);
    g.origin.assign(size_t(n) + 1, std::vector<std::pair<int, int>>(size_t(n) + 1));
    g.members.assign(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        g.row[i] |= std::uint64_t(1) << i;
        g.members[i] = std::uint64_t(1) << i;
        for (int j = 1; j <= n; ++j)
            g.origin[i][j] = {i, j};
        for (int w : arcs.heads(i)) {
            g.row[i] |= std::uint64_t(1) << w;
            g.row[w] |= std::uint64_t(1) << i;
        }
    }
    std::vector<std::pair<int, int>> pairs; // of working vertices
    while (n >= 5 && g.k >= 5) {
        int d3 = 0, d2 = 0;
        for (int v = 1; v <= g.k; ++v) {
            const int entries = std::popcount(g.row[v]);
            d3 += entries > 3;
            d2 += entries > 2;
        }
        const bool dense = d3 >= 5 || d2 >= 6;
        if (dense) {
            const std::vector<int> s = FindK5(g);
            for (size_t a = 0; a < s.size(); ++a)
                for (size_t b = a + 1; b < s.size(); ++b)
                    pairs.push_back({s[a], s[b]});
        }
        if (pairs.empty() && g.k >= 6 && dense) {
            const auto [p, q] = FindK33(g);
            for (int qi : q)
                for (int pi : p)
                    pairs.push_back({pi, qi});
        }
        if (!pairs.empty() || n < 6 || !dense)
            break;

        // Contract the first largest clique of the working graph into its first member.
        std::vector<int> clique;
        CliqueStep step(g.k, AdjacencyRows(g.k, [&g](int a, int b) { return g.Has(a, b); }), host,
                        [&clique](const std::vector<int> &c) {
                            if (c.size() > clique.size())
                                clique = c;
                        });
        step.Run();
        if (step.stopped()) {
            result.verdict = Planarity::Verdict::Stopped;
            return result;
        }
        if (clique.size() < 2)
            break;
        const int c = clique.front();
        std::vector<std::uint8_t> merged(size_t(g.k) + 1, 0);
        for (size_t i = 1; i < clique.size(); ++i) {
            const int b = clique[i];
            merged[b] = 1;
            g.members[c] |= g.members[b];
            for (int m = 1; m <= g.k; ++m) {
                if (m == c)
                    continue;
                if (g.Has(b, m)) {
                    g.row[c] |= std::uint64_t(1) << m;
                    g.origin[c][m] = g.origin[b][m];
                }
                if (g.Has(m, b)) {
                    g.row[m] |= std::uint64_t(1) << c;
                    g.origin[m][c] = g.origin[m][b];
                }
            }
        }
        // Drop the merged rows and columns; the others keep their order.
        std::vector<int> kept{0};
        for (int v = 1; v <= g.k; ++v)
            if (!merged[v])
                kept.push_back(v);
        WorkGraph next;
        next.k = int(kept.size()) - 1;
        next.row.assign(kept.size(), 0);
        next.origin.assign(kept.size(), std::vector<std::pair<int, int>>(kept.size()));
        next.members.assign(kept.size(), 0);
        for (int a = 1; a <= next.k; ++a)
            for (int b = 1; b <= next.k; ++b) {
                next.members[a] = g.members[kept[a]];
                if (g.Has(kept[a], kept[b]))
                    next.row[a] |= std::uint64_t(1) << b;
                next.origin[a][b] = g.origin[kept[a]][kept[b]];
            }
        g = std::move(next);
    }
    if (!pairs.empty()) {
        result.verdict = Planarity::Verdict::NotPlanar;
        result.arcs = Subdivision(arcs, g, pairs);
    } else {
        result.arcs = KuratowskiArcs(arcs);
        if (!result.arcs.empty())
            result.verdict = Planarity::Verdict::NotPlanar;
    }
    return result;
}

SearchResult RunMaxClique(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    SearchResult result;
    // The cliques one after another in one array (a list can hold millions of them), with the first
    // of the largest size as FindCliques picks it.
    std::vector<int> members;
    std::vector<size_t> ends;
    std::vector<int> best;
    const bool stopped = ListCliques(ListedArcs(doc), host, [&](const std::vector<int> &clique) {
        if (clique.size() > best.size())
            best = clique;
        members.insert(members.end(), clique.begin(), clique.end());
        ends.push_back(members.size());
    });
    PathReportWriter out(doc, pane);
    if (stopped) {
        out.Stopped("MaxClick", host);
        result.stopped = true;
        return result;
    }
    out.Clear();
    auto numbers = [&members](size_t from, size_t to, QString &s) {
        for (size_t i = from; i < to; ++i) {
            s += QString::number(members[i]);
            s += u' ';
        }
    };
    out.BoldLine(out.Dict("Max_click_is") + out.Ours(u' ' + QString::number(best.size())));
    out.Line(out.Dict("Graf_of_max_click") + out.Ours(QStringLiteral(":")));
    QString bestText;
    for (int v : best)
        bestText += QString::number(v) + u' ';
    out.Line(out.Ours(bestText));
    doc.Report.AddLine(out.Text("All_click"));
    const QString found = out.Text("Found_click") + QStringLiteral(": ");
    QString &list = doc.Report.Text;
    for (size_t k = 0; k < ends.size(); ++k) {
        list += found;
        numbers(k == 0 ? 0 : ends[k - 1], ends[k], list);
        list += QStringLiteral("<br>");
    }
    doc.Report.AddLine(QString());
    host.ShowReport(doc);
    for (int a : best) {
        doc.Vertices[a].Selected = 1;
        for (int b : best)
            if (a != b)
                doc.Arc(a, b).Selected = 1;
    }
    result.count = 0;
    return result;
}

SearchResult RunPlanarity(TAllGraf &doc, int, int, TextPane &pane, AlgorithmHost &host)
{
    SearchResult result;
    const Planarity planarity = TestPlanarity(ListedArcs(doc), host);
    PathReportWriter out(doc, pane);
    switch (planarity.verdict) {
    case Planarity::Verdict::TooLarge:
        doc.ShowError(QStringLiteral("Graf_have_more32"));
        return result;
    case Planarity::Verdict::Stopped:
        out.Stopped("DeterminPlanar", host);
        result.stopped = true;
        return result;
    case Planarity::Verdict::Planar:
        out.Clear();
        out.BoldLine(out.Dict("Graf_is_planar"));
        break;
    case Planarity::Verdict::NotPlanar:
        out.Clear();
        out.PaneLine(out.Text("Graf_is_not_planar"));
        out.PaneLine(out.Text("Do_planar_delete"));
        doc.Report.AddBoldLine(out.Text("Graf_is_not_planar"));
        doc.Report.AddLine(out.Text("Do_planar_delete"));
        for (auto [u, w] : planarity.arcs) {
            out.Line(out.JoinedNames({u, w}));
            doc.Arc(u, w).Selected = 1;
            doc.Arc(w, u).Selected = 1;
        }
        break;
    }
    host.RepaintAfterRun();
    host.ShowReport(doc);
    return result;
}

} // namespace tavmap
