// The planarity test against a reference table (tests/data/planarity_reference.txt, written by
// make_planarity_reference.py beside it): every verdict agrees with the table, and the arcs listed
// for a graph that is not planar are listed arcs of it that form a subdivided K5 or K3,3, on the
// graphs as they are and with their edges given directions.
#include "algorithm_test_support.h"

#include "algorithms/cliques.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// True when the arcs form a subdivided K5 or K3,3: smoothing away the vertices of degree 2 leaves
// 5 vertices joined pairwise, or 3 + 3 vertices with every one of a side joined to every one of the
// other, with no arc twice.
bool IsKuratowskiSubdivision(const std::vector<std::pair<int, int>> &arcs)
{
    std::map<int, std::vector<int>> next;
    for (auto [u, w] : arcs) {
        next[u].push_back(w);
        next[w].push_back(u);
    }
    std::vector<int> branch;
    for (const auto &[v, around] : next) {
        if (around.size() != 2 && around.size() != 3 && around.size() != 4)
            return false;
        if (around.size() > 2)
            branch.push_back(v);
    }
    std::set<std::pair<int, int>> joined;
    size_t walks = 0, walked = 0; // every chain is walked from both ends
    for (int b : branch)
        for (int first : next[b]) {
            // Walk the chain of degree-2 vertices to the next branch vertex.
            int from = b, at = first;
            for (++walked; next[at].size() == 2; ++walked) {
                if (walked > 2 * arcs.size())
                    return false;
                const int to = next[at][0] == from ? next[at][1] : next[at][0];
                from = at;
                at = to;
            }
            if (at == b)
                return false;
            joined.insert(std::minmax(b, at));
            ++walks;
        }
    const size_t edges = joined.size();
    if (walks != 2 * edges || walked != 2 * arcs.size())
        return false;
    if (branch.size() == 5)
        return edges == 10;
    if (branch.size() != 6 || edges != 9)
        return false;
    // Bipartite with sides of three: the first branch vertex and its non-neighbours form a side.
    std::vector<int> side{branch[0]};
    for (int v : branch)
        if (v != branch[0] && !joined.count(std::minmax(branch[0], v)))
            side.push_back(v);
    if (side.size() != 3)
        return false;
    for (size_t a = 0; a < side.size(); ++a)
        for (size_t b = a + 1; b < side.size(); ++b)
            if (joined.count(std::minmax(side[a], side[b])))
                return false;
    return true;
}

// Each line of the table: vertex count, 1 (planar) or 0, then the edges as a-b.
struct TableGraph {
    int n = 0;
    bool planar = false;
    std::vector<std::pair<int, int>> edges;
    std::string text;
};

std::vector<TableGraph> ReadTable()
{
    std::vector<TableGraph> graphs;
    QFile file(QStringLiteral(TEST_DATA_DIR "/planarity_reference.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        TableGraph g{fields[0].toInt(), fields[1] == QStringLiteral("1"), {}, fields.join(u' ').toStdString()};
        for (qsizetype k = 2; k < fields.size(); ++k) {
            const QStringList ends = fields[k].split(u'-');
            g.edges.push_back({ends[0].toInt(), ends[1].toInt()});
        }
        graphs.push_back(std::move(g));
    }
    return graphs;
}

// A non-planar answer: every arc is listed so in the document, once, and together they are a
// subdivided K5 or K3,3.
void ExpectSubdivisionOfListedArcs(const TAllGraf &doc, const Planarity &result)
{
    ASSERT_EQ(result.verdict, Planarity::Verdict::NotPlanar);
    const ListedArcs arcs(doc);
    std::set<std::pair<int, int>> pairs;
    for (auto [u, w] : result.arcs) {
        EXPECT_GT(std::ranges::count(arcs.heads(u), w), 0) << u << "-" << w;
        EXPECT_TRUE(pairs.insert(std::minmax(u, w)).second) << u << "-" << w;
    }
    EXPECT_TRUE(IsKuratowskiSubdivision(result.arcs));
}

} // namespace

TEST(PlanarityReference, VerdictsAgreeWithTheTable)
{
    NullAlgorithmHost host;
    int graphs = 0, notPlanar = 0, planar = 0, nonPlanarInTable = 0, beyondTheMinor = 0;
    for (const TableGraph &t : ReadTable()) {
        ++graphs;
        nonPlanarInTable += !t.planar;
        PathFixture g(false, false, t.n);
        for (auto [a, b] : t.edges)
            g.doc->AddArc(a, b, false, 1);
        SCOPED_TRACE(t.text);
        const Planarity result = TestPlanarity(ListedArcs(*g.doc), host);
        switch (result.verdict) {
        case Planarity::Verdict::NotPlanar:
            ++notPlanar;
            EXPECT_FALSE(t.planar);
            ExpectSubdivisionOfListedArcs(*g.doc, result);
            beyondTheMinor += result.arcs.size() > 10;
            break;
        case Planarity::Verdict::Planar:
            ++planar;
            EXPECT_TRUE(t.planar);
            break;
        default:
            ADD_FAILURE() << "unexpected verdict";
        }
    }
    EXPECT_EQ(graphs, 1552);
    // The table holds both kinds in numbers; every one is decided.
    EXPECT_GT(nonPlanarInTable, 400);
    EXPECT_EQ(notPlanar, nonPlanarInTable);
    EXPECT_EQ(planar, graphs - nonPlanarInTable);
    EXPECT_GT(beyondTheMinor, 50);
}

// The non-planar graphs of the table with every edge given a seeded direction (some both ways):
// the answer names listed arcs only, each once, as a subdivision, whichever way they are listed.
TEST(PlanarityReference, OrientedGraphsAreAnsweredByListedArcs)
{
    NullAlgorithmHost host;
    std::mt19937 rng(20261220);
    int answered = 0, reversed = 0;
    for (const TableGraph &t : ReadTable()) {
        if (t.planar)
            continue;
        PathFixture g(true, false, t.n);
        for (auto [a, b] : t.edges) {
            const int way = std::uniform_int_distribution<int>(0, 4)(rng);
            if (way != 1)
                g.doc->AddArc(a, b, false, 1);
            if (way <= 1)
                g.doc->AddArc(b, a, false, 1);
        }
        SCOPED_TRACE(t.text);
        const Planarity result = TestPlanarity(ListedArcs(*g.doc), host);
        ExpectSubdivisionOfListedArcs(*g.doc, result);
        ++answered;
        reversed += std::ranges::count_if(result.arcs, [](auto arc) { return arc.first > arc.second; });
    }
    EXPECT_GT(answered, 400);
    EXPECT_GT(reversed, 400);
}
