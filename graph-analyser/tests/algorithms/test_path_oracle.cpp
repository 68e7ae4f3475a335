// The five searches against brute force over every simple path, on random small graphs with stale
// cells of deleted arcs.
#include "algorithm_test_support.h"

#include "algorithms/path_search.h"
#include "algorithms/shortest_paths.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// Cannot be mistaken for a result, because the weights drawn in this test are 1 to 20 and arc
// counts are not negative.
constexpr int kNoPath = -1;

// Least weight and fewest arcs over all simple paths, following only listed arcs.
struct BruteForce {
    // The two minima are independent and may come from different paths: with 1 -> 2 -> 3 of weight
    // 4 + 5 and a direct arc of 20, they are 9 and 1.
    int minWeight = kNoPath;
    int minArcs = kNoPath;
};

void Walk(const TAllGraf &doc, int v, int finish, std::vector<bool> &onPath, int weight, int arcs, BruteForce &best)
{
    // Returning before the vertex is flagged leaves onPath as it was, so other branches can still
    // reach the finish.
    if (v == finish) {
        if (best.minWeight == kNoPath || weight < best.minWeight)
            best.minWeight = weight;
        if (best.minArcs == kNoPath || arcs < best.minArcs)
            best.minArcs = arcs;
        return;
    }
    onPath[v] = true;
    // HasArc decides whether a step exists. The weight cell cannot, since a deleted arc may leave
    // its weight there.
    for (int w = 1; w <= doc.VertexCount; ++w)
        if (!onPath[w] && doc.HasArc(v, w))
            Walk(doc, w, finish, onPath, weight + doc.Arc(v, w).Weight, arcs + 1, best);
    // Backtracking: v becomes free again for paths that reach it by another way.
    onPath[v] = false;
}

BruteForce Solve(const TAllGraf &doc, int start, int finish)
{
    BruteForce best;
    // One element more than there are vertices, because they are numbered from 1.
    std::vector<bool> onPath(size_t(doc.VertexCount) + 1, false);
    Walk(doc, start, finish, onPath, 0, 0, best);
    return best;
}

// Tarry's recursive step exactly as the search is defined (the tested one is iterative).
bool TarryStep(const TAllGraf &doc, int v, int finish, std::vector<bool> &allowed, std::vector<int> &path)
{
    path.push_back(v);
    // Success returns without popping, so path keeps the whole route from start to finish.
    if (v == finish)
        return true;
    // The order of the row decides which path is found first, and the test compares paths vertex
    // by vertex.
    for (int w : doc.AdjList.row(v)) {
        if (!allowed[w])
            continue;
        // v is barred only while the search is below it, which keeps the path simple; it is
        // allowed again when that branch fails.
        allowed[v] = false;
        if (TarryStep(doc, w, finish, allowed, path))
            return true;
        allowed[v] = true;
    }
    path.pop_back();
    return false;
}

// Returns an empty path when the finish is out of reach, since each failed step pops what it
// pushed. That matches the empty PathBuffer expected of the tested search.
std::vector<int> ReferenceTarry(const TAllGraf &doc, int start, int finish)
{
    std::vector<bool> allowed(size_t(doc.VertexCount) + 1, true);
    std::vector<int> path;
    TarryStep(doc, start, finish, allowed, path);
    return path;
}

// Empty when the path is a simple start..finish path along listed arcs; else what is wrong. Adds its
// weight to *weight.
std::string CheckPath(const TAllGraf &doc, const std::vector<int> &path, int start, int finish, int *weight)
{
    // The empty test comes first because front() and back() need at least one element.
    if (path.empty() || path.front() != start || path.back() != finish)
        return "does not run from start to finish";
    std::vector<bool> seen(size_t(doc.VertexCount) + 1, false);
    *weight = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        // The range is tested before seen is indexed, so a bad vertex number is reported instead
        // of read out of bounds.
        if (path[i] < 1 || path[i] > doc.VertexCount || seen[path[i]])
            return "not a simple path of vertices";
        seen[path[i]] = true;
        if (i > 0) {
            // Checked before the weight is added, as a stale cell would otherwise supply a
            // plausible number.
            if (!doc.HasArc(path[i - 1], path[i]))
                return "uses an arc that is not listed";
            *weight += doc.Arc(path[i - 1], path[i]).Weight;
        }
    }
    return {};
}

// Serves as the trace of a round, so a failure prints the whole graph and can be rebuilt by hand.
std::string Describe(const TAllGraf &doc, int start, int finish)
{
    std::ostringstream s;
    s << (doc.Orient == kOriented ? "oriented" : "non-oriented") << " n=" << doc.VertexCount << " " << start << "->"
      << finish << " arcs:";
    for (int i = 1; i <= doc.VertexCount; ++i)
        for (int j : doc.AdjList.row(i))
            s << " " << i << ">" << j << "(" << doc.Arc(i, j).Weight << ")";
    return s.str();
}

} // namespace

TEST(PathOracle, RandomGraphsAgainstBruteForce)
{
    // The fixed seed makes a failing round repeatable.
    std::mt19937 rng(20261217);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int reachedCases = 0, unreachedCases = 0;
    for (int round = 0; round < 400; ++round) {
        const bool oriented = pick(0, 1) == 1;
        const int n = pick(2, 8);
        // Sometimes one vertex more, deleted at the end: its removal moves cells, stale ones too.
        const int built = pick(0, 4) == 0 ? n + 1 : n;
        PathFixture g(oriented, true, built);
        TAllGraf &doc = *g.doc;
        for (int i = 1; i <= built; ++i)
            for (int j = 1; j <= built; ++j)
                if (i != j && (oriented || i < j) && pick(0, 99) < 35)
                    doc.AddArc(i, j, false, pick(1, 20));
        // Deleted arcs leave their weights behind in cells that are no longer listed.
        for (int d = pick(0, 3); d > 0; --d) {
            // A pair without an arc is passed over, so a round deletes at most three arcs and
            // possibly none.
            const int i = pick(1, built), j = pick(1, built);
            if (doc.HasArc(i, j))
                doc.DeleteArc(i, j);
        }
        // Any vertex may go, not just the last, so the remaining ones can be renumbered; either
        // way n are left.
        if (built > n)
            doc.DeleteVertex(pick(1, built));
        ASSERT_EQ(doc.VertexCount, n);
        const int start = pick(1, n);
        // Draws a finish other than start without retrying: with n = 5 and start = 3, draws 1 and
        // 2 stay, while 3 and 4 become 4 and 5.
        int finish = pick(1, n - 1);
        if (finish >= start)
            ++finish;
        const BruteForce truth = Solve(doc, start, finish);
        const bool reachable = truth.minWeight != kNoPath;
        (reachable ? reachedCases : unreachedCases)++;
        SCOPED_TRACE(Describe(doc, start, finish));

        struct Weighted {
            const char *name;
            SearchResult (*search)(TAllGraf &, int, int, TextPane &, AlgorithmHost &);
            // The searches differ in the distance they report when there is no path: 0 for
            // Dijkstra, -1 for the other two.
            int distanceWhenNone;
        };
        const Weighted weighted[] = {
            {"Dijkstra", FindPathDijkstra, 0}, {"Ford-Bellman", FindPathFordBellman, -1}, {"Floyd", FindPathFloyd, -1}};
        for (const Weighted &w : weighted) {
            SCOPED_TRACE(w.name);
            const SearchResult r = w.search(doc, start, finish, g.pane, g.host);
            if (!reachable) {
                EXPECT_EQ(r.count, -1);
                EXPECT_EQ(r.distance, w.distanceWhenNone);
                EXPECT_TRUE(doc.PathBuffer.empty());
                continue;
            }
            // Several paths can share the least weight, so the distance and the path's own weight
            // are compared, not its vertices.
            EXPECT_EQ(r.distance, truth.minWeight);
            EXPECT_EQ(r.count, int(doc.PathBuffer.size()));
            int weight = 0;
            EXPECT_EQ(CheckPath(doc, doc.PathBuffer, start, finish, &weight), "");
            EXPECT_EQ(weight, truth.minWeight);
        }

        const SearchResult wave = FindPathWaveFront(doc, start, finish, g.pane, g.host);
        int weight = 0;
        if (reachable) {
            // Weights are ignored here, and the count is of vertices: a path of 2 arcs gives 3.
            EXPECT_EQ(wave.count, truth.minArcs + 1);
            EXPECT_EQ(int(doc.PathBuffer.size()), wave.count);
            EXPECT_EQ(CheckPath(doc, doc.PathBuffer, start, finish, &weight), "") << "wave front";
        } else {
            EXPECT_EQ(wave.count, -1);
            EXPECT_TRUE(doc.PathBuffer.empty());
        }

        const SearchResult tarry = FindPathTarry(doc, start, finish, g.pane, g.host);
        EXPECT_EQ(tarry.count > 0, reachable);
        // Tarry's path need be neither lightest nor shortest, so it is held against the recursive
        // reference exactly.
        EXPECT_EQ(doc.PathBuffer, ReferenceTarry(doc, start, finish));
        if (reachable) {
            EXPECT_EQ(int(doc.PathBuffer.size()), tarry.count);
            EXPECT_EQ(CheckPath(doc, doc.PathBuffer, start, finish, &weight), "") << "Tarry";
        } else {
            EXPECT_EQ(tarry.count, -1);
        }
    }
    // The seed gives both kinds of case in numbers.
    EXPECT_GT(reachedCases, 100);
    EXPECT_GT(unreachedCases, 50);
}
