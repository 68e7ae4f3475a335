// The analysis algorithms against brute force on seeded random graphs of at most 8 vertices, both
// kinds, weights 1..20, with stale cells of deleted arcs; and the speed-ups against literal copies
// of the slow procedures.
#include "analysis_oracles.h"

#include "algorithms/cliques.h"
#include "algorithms/colouring.h"
#include "algorithms/connectivity.h"
#include "algorithms/euler_hamilton.h"
#include "algorithms/long_paths.h"
#include "algorithms/max_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// Some of the minimum counts at the ends of the tests are fractions of this and others are fixed
// numbers, so a change here means looking at those again.
constexpr int kRounds = 300;

// A new fixture object is made for each test, so every test starts from the same seed whatever ran
// before it. Within a test all draws share one generator, and an extra draw changes each graph
// that follows.
class AnalysisOracle : public ::testing::Test {
protected:
    // Both ends are included, and lo must not exceed hi.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // A fresh random graph of the kind asked (a random kind when not given).
    PathFixture &Make(int minN, int maxN, int oriented = -1, bool weighted = true, int percent = 35, bool dag = false)
    {
        // Only a negative value draws the kind, so fixing the kind also shifts the later random
        // numbers.
        const bool o = oriented < 0 ? Pick(0, 1) == 1 : oriented == 1;
        // The previous fixture is destroyed here, so a reference from an earlier call must not be
        // used after this.
        g_ = std::make_unique<PathFixture>(o, weighted, Pick(minN, maxN));
        FillRandom(*g_, rng_, percent, dag);
        return *g_;
    }

    std::mt19937 rng_{20261218};
    std::unique_ptr<PathFixture> g_;
    NullAlgorithmHost host_;
};

// Empty when every step of `walk` is a listed arc and each arc is used at most once.
std::string CheckArcs(const SmallGraph &g, const std::vector<int> &walk, bool onceEach)
{
    // Non-oriented steps are stored with the smaller vertex first, so 1-2 and 2-1 count as the
    // same edge.
    std::multiset<std::pair<int, int>> used;
    for (size_t i = 1; i < walk.size(); ++i) {
        // The range test comes before the table lookup, so a wrong vertex number gives a message
        // and no read outside the table.
        const int a = walk[i - 1], b = walk[i];
        if (a < 1 || a > g.n || b < 1 || b > g.n || !g.w[a][b])
            return "not a listed arc";
        used.insert(g.oriented ? std::pair{a, b} : std::pair{std::min(a, b), std::max(a, b)});
    }
    if (onceEach)
        for (const auto &arc : used)
            if (used.count(arc) > 1)
                return "an arc used twice";
    return {};
}

// A step without an arc adds 0 unnoticed, so this is meaningful only along with CheckArcs.
int WalkWeight(const SmallGraph &g, const std::vector<int> &walk)
{
    int sum = 0;
    for (size_t i = 1; i < walk.size(); ++i)
        sum += g.w[walk[i - 1]][walk[i]];
    return sum;
}

// A set drops repeats, so the sizes differ as soon as one vertex occurs twice.
bool Simple(const std::vector<int> &vertices)
{
    return std::set<int>(vertices.begin(), vertices.end()).size() == vertices.size();
}

} // namespace

// Existence is held to the brute-force answer, and the cycle itself to the plain search, which
// makes the choice of the first cycle part of what is tested.
TEST_F(AnalysisOracle, CyclesFoundExactlyWhenTheyExist)
{
    int withCycle = 0;
    for (int round = 0; round < kRounds; ++round) {
        PathFixture &f = Make(1, 8, -1, true, 25);
        const SmallGraph g(*f.doc);
        SCOPED_TRACE(Describe(*f.doc));
        const std::vector<int> cycle = FindCycle(ListedArcs(*f.doc), g.oriented);
        EXPECT_EQ(!cycle.empty(), HasCycle(g));
        EXPECT_EQ(cycle, NaiveFindCycle(g)) << "the skip changed the first cycle";
        if (cycle.empty())
            continue;
        ++withCycle;
        EXPECT_EQ(cycle.front(), cycle.back());
        // The closing vertex is left out here, since it repeats the first one.
        EXPECT_TRUE(Simple({cycle.begin(), cycle.end() - 1}));
        // The closing vertex is counted: a->b->a has 3 entries and is a cycle only when oriented,
        // while a triangle has 4.
        EXPECT_GE(cycle.size(), g.oriented ? 3U : 4U);
        EXPECT_EQ(CheckArcs(g, cycle, true), "");
    }
    // Guards against an empty test: if hardly any graph had a cycle, the checks above would pass
    // without looking at one.
    EXPECT_GT(withCycle, kRounds / 4);
}

TEST_F(AnalysisOracle, LongestPathIsTheHeaviestSimplePath)
{
    int reached = 0;
    for (int round = 0; round < kRounds; ++round) {
        PathFixture &f = Make(2, 8);
        const SmallGraph g(*f.doc);
        const int s = Pick(1, g.n);
        // Draws a vertex other than s without a retry. With n = 4 and s = 2, the draws 1, 2, 3
        // become 1, 3, 4. This needs two vertices, which the minimum given to Make ensures, as a
        // deletion never goes below two.
        int t = Pick(1, g.n - 1);
        t += t >= s;
        SCOPED_TRACE(Describe(*f.doc) + " " + std::to_string(s) + "->" + std::to_string(t));
        const LongestPath found = FindLongestPath(ListedArcs(*f.doc), s, t, host_);
        const int truth = HeaviestPath(g, s, t);
        // The whole table is compared before the early exit, so it is also tested when t cannot be
        // reached.
        EXPECT_EQ(found.best, HeaviestTable(g, s, t));
        if (truth < 0) {
            EXPECT_TRUE(found.path.empty());
            continue;
        }
        ++reached;
        EXPECT_EQ(found.weight, truth);
        ASSERT_FALSE(found.path.empty());
        EXPECT_EQ(found.path.front(), s);
        EXPECT_EQ(found.path.back(), t);
        EXPECT_TRUE(Simple(found.path));
        EXPECT_EQ(CheckArcs(g, found.path, true), "");
        // The weight is added up again along the path, so a right number with a wrong path still
        // fails.
        EXPECT_EQ(WalkWeight(g, found.path), truth);
    }
    EXPECT_GT(reached, kRounds / 3);
}

// The graphs are acyclic by construction, which the queue labelling of NaiveCriticalPath needs in
// order to end.
TEST_F(AnalysisOracle, CriticalPathIsTheHeaviestSourceToSinkPath)
{
    int found = 0;
    for (int round = 0; round < kRounds; ++round) {
        PathFixture &f = Make(1, 8, 1, true, 35, true);
        const SmallGraph g(*f.doc);
        SCOPED_TRACE(Describe(*f.doc));
        const CriticalPath path = FindCriticalPath(ListedArcs(*f.doc));
        const int truth = HeaviestSourceToSink(g);
        EXPECT_EQ(path.path, NaiveCriticalPath(g)) << "the topological pass changed the path";
        // An acyclic graph with at least one arc has both a source and a sink, so this is the only
        // case that may fail.
        if (g.arcCount() == 0) {
            EXPECT_EQ(path.failure, CriticalPath::Failure::NoSink);
            continue;
        }
        ASSERT_EQ(path.failure, CriticalPath::Failure::None);
        ++found;
        // The expected length is the sum of the document's own arcs; the helper arcs of the naive
        // labelling are not in it.
        EXPECT_EQ(path.length, truth);
        EXPECT_EQ(WalkWeight(g, path.path), truth);
        EXPECT_EQ(CheckArcs(g, path.path, true), "");
    }
    EXPECT_GT(found, kRounds / 2);
}

TEST_F(AnalysisOracle, NonOrientedEulerWalks)
{
    std::map<Walk::Outcome, int> outcomes;
    for (int round = 0; round < kRounds; ++round) {
        PathFixture &f = Make(1, 8, 0, false, Pick(20, 70));
        const SmallGraph g(*f.doc);
        SCOPED_TRACE(Describe(*f.doc));
        const ListedArcs arcs(*f.doc);
        // A vertex's list length is its degree. A closed walk needs every degree even, an open one
        // exactly two odd.
        std::vector<int> odd;
        for (int v = 1; v <= g.n; ++v)
            if (g.lists[v].size() % 2)
                odd.push_back(v);
        // A vertex without arcs also makes the graph not connected here, although a walk over all
        // arcs could pass it by.
        bool connected = true;
        for (int v = 2; v <= g.n; ++v)
            connected = connected && Reaches(g, 1, v);
        for (bool cycle : {true, false}) {
            const Walk walk = FindEulerWalkNonOriented(arcs, cycle);
            ++outcomes[walk.outcome];
            // The order of these cases is part of the expected answer. Two separate edges have
            // four odd vertices and give NotFound, while two separate triangles pass the degree
            // test and give NotConnected. Three vertices without arcs give NoArcs before
            // connection is asked about.
            Walk::Outcome expected = Walk::Outcome::Found;
            if (cycle ? !odd.empty() : (odd.size() != 0 && odd.size() != 2))
                expected = Walk::Outcome::NotFound;
            else if (g.arcCount() == 0)
                expected = Walk::Outcome::NoArcs;
            else if (!connected)
                expected = Walk::Outcome::NotConnected;
            ASSERT_EQ(walk.outcome, expected) << (cycle ? "cycle" : "chain");
            if (expected != Walk::Outcome::Found)
                continue;
            EXPECT_EQ(int(walk.vertices.size()), g.arcCount() + 1);
            EXPECT_EQ(CheckArcs(g, walk.vertices, true), "");
            // With no odd vertex the chain closes too, so the ends must agree for both questions.
            if (odd.empty()) {
                EXPECT_EQ(walk.vertices.front(), walk.vertices.back());
            } else {
                // The walk may start at either odd vertex, so the two ends are compared without
                // regard to order.
                EXPECT_EQ(std::minmax(walk.vertices.front(), walk.vertices.back()), std::minmax(odd[0], odd[1]));
            }
        }
    }
    EXPECT_GT(outcomes[Walk::Outcome::Found], 30);
    EXPECT_GT(outcomes[Walk::Outcome::NotConnected], 10);
}

// The result must be the very walk the backtracking meets first, not just a valid one. The graphs
// stop at 6 vertices because the backtracking may try very many arc orders.
TEST_F(AnalysisOracle, OrientedEulerIsTheBacktrackingsWalk)
{
    int found = 0;
    for (int round = 0; round < kRounds; ++round) {
        PathFixture &f = Make(1, 6, 1, false, Pick(20, 60));
        const SmallGraph g(*f.doc);
        SCOPED_TRACE(Describe(*f.doc));
        for (bool cycle : {true, false}) {
            const Walk walk = FindEulerWalkOriented(ListedArcs(*f.doc), cycle, host_);
            const std::vector<int> truth = NaiveOrientedEuler(g, cycle);
            // A graph without arcs counts as found here, because the backtracking returns the
            // single vertex 1. This differs from the NoArcs answer expected of the non-oriented
            // search.
            EXPECT_EQ(walk.outcome, truth.empty() ? Walk::Outcome::NotFound : Walk::Outcome::Found);
            EXPECT_EQ(walk.vertices, truth) << (cycle ? "cycle" : "chain");
            if (truth.empty())
                continue;
            ++found;
            EXPECT_EQ(int(walk.vertices.size()), g.arcCount() + 1);
            EXPECT_EQ(CheckArcs(g, walk.vertices, true), "");
            if (cycle) {
                EXPECT_EQ(walk.vertices.front(), walk.vertices.back());
            }
        }
    }
    EXPECT_GT(found, 60);
}

// Only existence is taken from the permutations. Which walk is returned is left open, and it is
// checked by its own properties instead.
TEST_F(AnalysisOracle, HamiltonWalksExistExactlyWhenAPermutationDoes)
{
    int found = 0;
    for (int round = 0; round < kRounds; ++round) {
        PathFixture &f = Make(1, 8, 0, false, Pick(25, 75));
        const SmallGraph g(*f.doc);
        SCOPED_TRACE(Describe(*f.doc));
        for (bool cycle : {true, false}) {
            const Walk walk = FindHamiltonWalk(ListedArcs(*f.doc), cycle, host_);
            const bool exists = HamiltonExists(g, cycle);
            ASSERT_EQ(walk.outcome == Walk::Outcome::Found, exists) << (cycle ? "cycle" : "chain");
            if (!exists)
                continue;
            ++found;
            // Reuse of an edge is allowed, since with two vertices the cycle 1, 2, 1 uses its only
            // edge twice.
            EXPECT_EQ(CheckArcs(g, walk.vertices, false), "");
            if (cycle) {
                EXPECT_EQ(int(walk.vertices.size()), g.n + 1);
                EXPECT_EQ(walk.vertices.front(), walk.vertices.back());
                // Without the closing vertex each vertex must occur once; together with the size n
                // + 1 this means that all are visited.
                EXPECT_TRUE(Simple({walk.vertices.begin(), walk.vertices.end() - 1}));
            } else {
                EXPECT_EQ(int(walk.vertices.size()), g.n);
                EXPECT_TRUE(Simple(walk.vertices));
            }
        }
    }
    EXPECT_GT(found, 100);
}

TEST_F(AnalysisOracle, ColouringsAreProperAndTreesAreConnectedWithNMinusOneEdges)
{
    for (int round = 0; round < kRounds; ++round) {
        PathFixture &f = Make(1, 8, 0, false, Pick(10, 60));
        const SmallGraph g(*f.doc);
        SCOPED_TRACE(Describe(*f.doc));
        const ListedArcs arcs(*f.doc);
        for (const Colouring &c : {ColourBreadthFirst(arcs), ColourByDegree(arcs)}) {
            // Entry 0 is unused, which is also why the maximum below starts one place later.
            ASSERT_EQ(int(c.colour.size()), g.n + 1);
            // Colours are numbered from 1, so the count must equal the largest one in use. Nothing
            // here asks for the fewest possible colours.
            EXPECT_EQ(c.count, *std::max_element(c.colour.begin() + 1, c.colour.end()));
            for (int v = 1; v <= g.n; ++v) {
                EXPECT_GE(c.colour[v], 1);
                for (int w : g.lists[v])
                    EXPECT_NE(c.colour[v], c.colour[w]) << v << "-" << w;
            }
        }
        bool connected = true;
        for (int v = 2; v <= g.n; ++v)
            connected = connected && Reaches(g, 1, v);
        // A single vertex is a tree: it is connected and has 0 edges.
        EXPECT_EQ(TestTree(arcs) == TreeVerdict::Tree, connected && g.arcCount() == g.n - 1);
    }
}

// By the max-flow min-cut theorem the value must equal the least cut, which is found without
// computing any flow. The naive copy then fixes how that value is spread over the arcs.
TEST_F(AnalysisOracle, FlowsEqualTheMinimumCut)
{
    int flows = 0;
    for (int round = 0; round < kRounds; ++round) {
        PathFixture &f = Make(2, 8, 1, true, Pick(20, 50));
        const SmallGraph g(*f.doc);
        SCOPED_TRACE(Describe(*f.doc));
        std::vector<int> in(size_t(g.n) + 1, 0), sources, sinks;
        for (int a = 1; a <= g.n; ++a)
            for (int b : g.lists[a])
                ++in[b];
        // Set when some pair of vertices has arcs in both directions.
        bool antiparallel = false;
        for (int v = 1; v <= g.n; ++v) {
            if (g.lists[v].empty() && in[v] > 0)
                sinks.push_back(v);
            if (!g.lists[v].empty() && in[v] == 0)
                sources.push_back(v);
            for (int w : g.lists[v])
                antiparallel = antiparallel || g.w[w][v];
        }
        for (bool several : {false, true}) {
            const MaxFlow flow = FindMaxFlow(ListedArcs(*f.doc), several, host_);
            // A missing source or sink fails in both modes, more than one of either only when
            // `several` is false. The exact reason is not compared.
            if (sinks.empty() || sources.empty() || (!several && (sinks.size() > 1 || sources.size() > 1))) {
                EXPECT_NE(flow.failure, MaxFlow::Failure::None);
                continue;
            }
            ASSERT_EQ(flow.failure, MaxFlow::Failure::None);
            ++flows;
            EXPECT_EQ(flow.value, MinCut(g, sources, sinks));
            const NaiveFlowResult naive = NaiveMaxFlow(g, sources, sinks);
            EXPECT_EQ(flow.value, naive.value);
            // Asserted, not just expected, because the loop below indexes both lists with the same
            // k.
            ASSERT_EQ(flow.arcs.size(), naive.arcs.size());
            for (size_t k = 0; k < flow.arcs.size(); ++k) {
                EXPECT_EQ(flow.arcs[k].tail, naive.arcs[k].tail);
                EXPECT_EQ(flow.arcs[k].head, naive.arcs[k].head);
                EXPECT_EQ(flow.arcs[k].caption, naive.arcs[k].caption);
                EXPECT_EQ(flow.arcs[k].active, naive.arcs[k].active);
            }
            // Opposite arcs share their residual cells, so the captions show the net amount
            // between two vertices. Such graphs have been held to the cut and to the naive
            // captions by now, and skip the balance below.
            if (antiparallel)
                continue;
            // The captions form a flow: within the capacities, conserved inside.
            std::vector<long long> balance(size_t(g.n) + 1, 0);
            for (const ArcCaption &arc : flow.arcs) {
                // The part before the slash is the flow: "3/7" gives 3.
                const long long f = arc.caption.section(u'/', 0, 0).toLongLong();
                EXPECT_LE(f, g.w[arc.tail][arc.head]);
                balance[arc.tail] -= f;
                balance[arc.head] += f;
            }
            long long intoSinks = 0;
            for (int v = 1; v <= g.n; ++v) {
                // Only sources and sinks may gain or lose flow; every other vertex must pass on
                // what it receives.
                const bool end = std::count(sources.begin(), sources.end(), v) || std::count(sinks.begin(), sinks.end(), v);
                if (!end) {
                    EXPECT_EQ(balance[v], 0) << "vertex " << v;
                }
                if (std::count(sinks.begin(), sinks.end(), v))
                    intoSinks += balance[v];
            }
            // What remains in the sinks, added over all of them, is the flow value, also when
            // there are several.
            EXPECT_EQ(intoSinks, flow.value);
        }
    }
    EXPECT_GT(flows, 60);
}

// Connection and eccentricity are tested on both kinds of graph, the rest on non-oriented ones
// only. The kind is therefore drawn here and not left to Make.
TEST_F(AnalysisOracle, ConnectivityDistancesSpanningTreesAndCliques)
{
    for (int round = 0; round < kRounds; ++round) {
        const bool oriented = Pick(0, 1) == 1;
        PathFixture &f = Make(1, 8, oriented, Pick(0, 1) == 1, Pick(15, 60));
        const SmallGraph g(*f.doc);
        SCOPED_TRACE(Describe(*f.doc));
        const ListedArcs arcs(*f.doc);
        // For an oriented graph this asks only whether vertex 1 reaches all others, not whether
        // each pair is joined both ways.
        bool connected = true;
        for (int v = 1; v <= g.n; ++v)
            connected = connected && Reaches(g, 1, v);
        EXPECT_EQ(IsConnected(arcs), connected);

        const auto hops = AllDistances(g, true);
        for (int v = 1; v <= g.n; ++v) {
            // Index 0 is never a vertex and stays at kInfinity, so including it would make every
            // vertex seem cut off from some other. A real kInfinity corresponds to the answer -1.
            const int worst = *std::max_element(hops[v].begin() + 1, hops[v].end());
            EXPECT_EQ(FindEccentricity(arcs, v), worst >= kInfinity ? -1 : worst) << "vertex " << v;
        }
        if (oriented)
            continue;
        // Without connection some distances are kInfinity, and a radius would mean nothing.
        if (connected) {
            const auto d = AllDistances(g, false);
            int radius = kInfinity, diameter = 0;
            // For the path 1-2-3 with weights 2 and 3, the greatest distances are 5, 3 and 5, so
            // the radius is 3 and the diameter 5.
            for (int v = 1; v <= g.n; ++v) {
                int e = 0;
                for (int u = 1; u <= g.n; ++u) {
                    e = std::max(e, d[u][v]);
                    diameter = std::max(diameter, d[u][v]);
                }
                radius = std::min(radius, e);
            }
            const RadiusDiameter rd = FindRadiusAndDiameter(arcs);
            EXPECT_EQ(rd.radius, radius);
            EXPECT_EQ(rd.diameter, diameter);
        }
        bool spans = false;
        const int kruskal = KruskalTotal(g, &spans);
        const SpanningTree tree = FindMinSpanningTree(arcs);
        EXPECT_EQ(tree.spans, spans);
        // With equal weights several trees can be minimal, so the total and the number of arcs are
        // compared, but not the arcs themselves.
        if (spans) {
            EXPECT_EQ(tree.total, kruskal);
            EXPECT_EQ(int(tree.arcs.size()), g.n - 1);
        }

        const Cliques cliques = FindCliques(arcs, host_);
        std::vector<std::vector<int>> listed;
        size_t largest = 0;
        // Each clique is copied, because sorting it in place would disturb the comparison with
        // `best` at the end.
        for (std::vector<int> c : cliques.all) {
            largest = std::max(largest, c.size());
            std::sort(c.begin(), c.end());
            listed.push_back(c);
        }
        std::sort(listed.begin(), listed.end());
        std::vector<std::vector<int>> truth = MaximalCliques(g);
        std::sort(truth.begin(), truth.end());
        // With the members and the lists sorted, order no longer matters, while a missing, extra
        // or repeated clique still shows.
        EXPECT_EQ(listed, truth);
        EXPECT_EQ(cliques.best.size(), largest);
        // Among cliques of equal size the first one listed must be kept, with its members in the
        // order in which they were listed.
        EXPECT_EQ(cliques.best,
                  *std::find_if(cliques.all.begin(), cliques.all.end(), [&](const auto &c) { return c.size() == largest; }));
    }
}
