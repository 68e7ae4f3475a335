// Spanning tree, shortest paths and distances: known cases with their exact texts, the
// decomposition recursion, an oracle check against Bellman-Ford and a brute-force tree, and the
// search held to its former version on random networks.

#include "former_shortest_paths.h"
#include "procedures_test_support.h"
#include "random_networks.h"

#include "model/network_ops.h"
#include "procedures/shortest_paths.h"
#include "procedures/spanning_tree.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace zelt::test {
namespace {

// The lines a procedure wrote after the network header (title, header and separator skipped).
QStringList bodyLines(const BufferSink &sink)
{
    // The separator is found by its exact text, four spaces and 45 dashes. The result starts two
    // lines on, past the separator and the line after it; without a separator all lines come back,
    // so that a failed comparison shows what was written.
    const qsizetype start = sink.lines.indexOf(QStringLiteral("    ") + QString(45, u'-'));
    return start < 0 ? sink.lines : sink.lines.mid(start + 2);
}

// The footer is taken to be the last four lines, so this is meant for the output of a run that
// wrote one.
QStringList withoutFooter(const QStringList &lines) { return lines.mid(0, lines.size() - 4); }

// The tests hand the same marks and pool to each run they make. They therefore read marks and
// pool.last() after the run they belong to and before the next one.
class PathsTest : public ::testing::Test {
protected:
    FixedClock clock;
    SinkPool pool;
    TResultMarks marks;
};

// ---- spanning tree ----

TEST_F(PathsTest, AnEqualWeightTriangleTakesTheHigherPointFirst)
{
    auto g = MakeNetwork(false, 3);
    AddWeightedEdges(*g, {{1, 2, 1}, {2, 3, 1}, {1, 3, 1}});
    // From point 1 both other points cost 1. Point 3 joins first, and point 2 then keeps partner 1
    // because edge (2, 3), also 1, is no cheaper. The tree is (1, 3), (1, 2) with weight 2.
    EXPECT_EQ(FindMinSpanningTree(*g, marks, QStringLiteral("t.net"), pool.factory()).value, 2.0);
    const BufferSink &sink = pool.last();
    EXPECT_EQ(sink.lines.mid(0, 2), QStringList({QString(), QStringLiteral("    Минимальное стягивающее дерево")}));
    EXPECT_EQ(withoutFooter(bodyLines(sink)),
              QStringList({QStringLiteral("    Вес минимального стягивающего дерева = 2"),
                           QStringLiteral("    Ребра минимального стягивающего дерева: "),
                           QStringLiteral("      (  1,  3),  (  1,  2).")}));
    EXPECT_EQ(sink.lines.last(), QStringLiteral("    Процедура завершена. "));
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{1, 3}, {1, 2}}));
    EXPECT_EQ(sink.buttons.back(), ResultButtons::Finished);
}

TEST_F(PathsTest, TreeEdgesGoEightToALineWithFractionalWeight)
{
    // The chain has nine edges of 0.125, which add up to exactly 1.125 in binary, so the weight
    // can be compared with plain equality.
    auto g = MakeNetwork(false, 10);
    for (int i = 1; i < 10; ++i)
        AddWeightedEdges(*g, {{i, i + 1, 0.125}});
    EXPECT_EQ(FindMinSpanningTree(*g, marks, QString(), pool.factory()).value, 1.125);
    const QStringList body = withoutFooter(bodyLines(pool.last()));
    // Weight line, heading, a line of eight edges and a line with the ninth make four.
    ASSERT_EQ(body.size(), 4);
    EXPECT_EQ(body[0], QStringLiteral("    Вес минимального стягивающего дерева = 1.125"));
    EXPECT_EQ(body[3], QStringLiteral("      (  9, 10)."));
}

TEST_F(PathsTest, TheTreeCommandRefusesWhatHasNoTree)
{
    auto one = MakeNetwork(false, 1);
    auto noEdge = MakeNetwork(false, 3);
    auto twoParts = MakeNetwork(false, 4);
    AddEdges(*twoParts, {{1, 2}, {3, 4}});
    // Connected if directions are ignored, but no edge leads into point 2, so a tree grown from
    // point 1 cannot reach it. The network after this one reaches 2 by way of 3 and is accepted.
    auto notFromOne = MakeNetwork(true, 3);
    AddEdges(*notFromOne, {{1, 3}, {2, 1}});
    auto fine = MakeNetwork(true, 3);
    AddEdges(*fine, {{1, 3}, {3, 2}});

    EXPECT_EQ(MinSpanningTreeRefusal(*one), kNoSpanningTreeText);
    EXPECT_EQ(MinSpanningTreeRefusal(*noEdge), kNoSpanningTreeText);
    EXPECT_EQ(MinSpanningTreeRefusal(*twoParts),
              QStringLiteral("Сеть не является связной.\r\n    Процедура прервана! "));
    EXPECT_EQ(MinSpanningTreeRefusal(*notFromOne), kNotConnectedText);
    EXPECT_EQ(MinSpanningTreeRefusal(*fine), std::nullopt);

    // Run anyway, the growth stops at the unreachable point and never writes partner 0.
    EXPECT_TRUE(FindMinSpanningTree(*notFromOne, marks, QString(), pool.factory()).messages.empty());
    // Point 3 is joined and point 2 is left out. The text and the marks must both end there,
    // without an edge for the point that was not reached.
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(withoutFooter(bodyLines(pool.last())).last(), QStringLiteral("      (  1,  3)."));
}

// ---- shortest path ----

TEST_F(PathsTest, ShortestPathTextAndTheLowerPointWinningTies)
{
    auto g = MakeNetwork(true, 4);
    // Both routes from 1 to 4 cost 1 + 1.5 = 2.5, so the expected path through point 2 depends on
    // the tie rule alone.
    AddWeightedEdges(*g, {{1, 2, 1}, {1, 3, 1}, {2, 4, 1.5}, {3, 4, 1.5}});
    // The flow is put on an edge that the chosen path does not use, which shows that the clearing
    // is not limited to the path.
    SetEdgeValue(kEdgeFlow, 1, 3, 4.0, *g);
    g->source = 1;
    g->sink = 4;
    EXPECT_EQ(FindShortestPaths(*g, ShortestPathMode::SourceToSink, marks, QStringLiteral("a.net"), pool.factory()).value,
              2.5);
    const BufferSink &sink = pool.last();
    EXPECT_EQ(sink.lines[1], QStringLiteral("    Кратчайший путь"));
    EXPECT_EQ(withoutFooter(bodyLines(sink)),
              QStringList({QStringLiteral("    Источник = 1    Сток = 4"),
                           QStringLiteral("    Кратчайший путь из Источника (1) в Сток (4) имеет длину 2.5"),
                           QStringLiteral("    Путь из 1 в 4 :"), QStringLiteral("     (  1,  2)  (  2,  4) ")}));
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{1, 2}, {2, 4}}));
    EXPECT_EQ(GetEdgeValue(kEdgeFlow, 1, 3, *g), 0.0) << "the run clears every flow";
    EXPECT_FALSE(sink.modified);
}

TEST_F(PathsTest, TenPathEdgesFillOneLineAndTheEleventhStartsAnother)
{
    // The two lengths sit on either side of the line break. With 10 edges a single full line is
    // expected, with 11 a second line that holds just the last edge.
    for (const int edges : {10, 11}) {
        auto g = MakeNetwork(false, edges + 1);
        for (int i = 1; i <= edges; ++i)
            AddEdge(*g, i, i + 1, TestOptions());
        g->source = 1;
        g->sink = edges + 1;
        EXPECT_EQ(FindShortestPaths(*g, ShortestPathMode::SourceToSink, marks, QString(), pool.factory()).value, edges);
        const QStringList body = withoutFooter(bodyLines(pool.last()));
        // Three lines come before the edges: source and sink, the length, and the heading of the
        // path.
        EXPECT_EQ(body.size(), 3 + (edges == 10 ? 1 : 2)) << edges;
        if (edges == 10) {
            EXPECT_TRUE(body.last().startsWith(QStringLiteral("     (  1,  2)  (  2,  3) ")));
            EXPECT_TRUE(body.last().endsWith(QStringLiteral("  ( 10, 11) ")));
        } else {
            EXPECT_EQ(body.last(), QStringLiteral("     ( 11, 12) "));
        }
    }
}

TEST_F(PathsTest, AllShortestPathsListThreeEntriesToALine)
{
    auto g = MakeNetwork(true, 5);
    // The direct edge from 3 to 2 costs 1, but the way through 4 costs 0.25 + 0.25 = 0.5 and wins.
    // Point 1 then costs 0.5 + 1.5 = 2, and point 5 has no edge at all.
    AddWeightedEdges(*g, {{3, 2, 1}, {2, 1, 1.5}, {3, 4, 0.25}, {4, 2, 0.25}});
    g->source = 3;
    EXPECT_TRUE(
        FindShortestPaths(*g, ShortestPathMode::AllFromSource, marks, QString(), pool.factory()).messages.empty());
    const BufferSink &sink = pool.last();
    EXPECT_EQ(sink.lines[1], QStringLiteral("    Все кратчайшие пути из источника"));
    EXPECT_EQ(withoutFooter(bodyLines(sink)),
              QStringList({QStringLiteral("    Источник = 3"),
                           QStringLiteral("    Длина кратчайших путей из 3 в другие вершины :"),
                           QStringLiteral("     (  1) 2               (  2) 0.5             (  4) 0.25           "),
                           QStringLiteral("     (  5) Нет пути       ")}));
    // There is one mark for each reached point, in the order of the targets 1, 2, 4, each paired
    // with its predecessor. Point 5 gets none.
    EXPECT_EQ(MarkedEdges(marks), (std::vector<std::pair<int, int>>{{2, 1}, {4, 2}, {3, 4}}));
}

TEST_F(PathsTest, AllShortestPathsFromAPointThatReachesNothingWarns)
{
    auto g = MakeNetwork(true, 3);
    // The single edge leads into the source, so nothing can be reached from point 1. The answer
    // carries a warning, and no text is written, not even a header.
    AddEdges(*g, {{2, 1}});
    g->source = 1;
    const ProcedureAnswer answer =
        FindShortestPaths(*g, ShortestPathMode::AllFromSource, marks, QString(), pool.factory());
    EXPECT_EQ(answer.messages, (Messages{{MessageKind::Warning, QStringLiteral("Не существует путей из 1")}}));
    EXPECT_TRUE(pool.last().lines.isEmpty());
}

// ---- decompositions ----

// A sub-network of n points with the given edges, owned by edge (from, to) of g.
GrafWithPtr &decompose(GrafWithPtr &g, int from, int to, int n, std::initializer_list<WeightedEdge> edges)
{
    // The sub-network is undirected whatever g is. Its parent is a plain pointer, so g must
    // outlive it, and the returned reference is good only while the edge still holds the
    // sub-network.
    auto sub = std::shared_ptr<GrafWithPtr>(MakeNetwork(false, n).release());
    sub->header.name = QStringLiteral("Edge Decomposition");
    sub->parent = &g;
    AddWeightedEdges(*sub, edges);
    SetEdgeSubGraph(from, to, sub, g);
    return *sub;
}

TEST_F(PathsTest, ADecomposedEdgeTakesItsPathLengthAsWeightAlsoThroughItsTwin)
{
    auto g = MakeNetwork(false, 3);
    g->header.name = QStringLiteral("Город");
    AddWeightedEdges(*g, {{1, 2, 1}, {2, 3, 1}});
    // Inside the decomposition the way 1, 3, 2 costs 3 + 4 = 7 and beats the direct 9. Edge (1, 2)
    // therefore weighs 7 instead of 1, and the whole path is 7 + 1 = 8.
    GrafWithPtr &sub = decompose(*g, 1, 2, 3, {{1, 3, 3}, {3, 2, 4}, {1, 2, 9}});
    g->source = 1;
    g->sink = 3;
    // Building the network may have set the flag, so it is cleared here; the check after the run
    // then shows that the new weight did not count as a user's change.
    g->header.modified = 0;
    EXPECT_EQ(FindShortestPaths(*g, ShortestPathMode::SourceToSink, marks, QString(), pool.factory()).value, 8.0);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, *g), 7.0);
    EXPECT_EQ(FindEdgeNode(*g, 2, 1)->attr.weight, 7.0) << "both nodes of the edge";
    // The run renames the sub-network after its parent and edge, and sets its source and sink to 1
    // and 2.
    EXPECT_EQ(sub.header.name, QStringLiteral("Город->Ребро(1,2)"));
    EXPECT_EQ(sub.source, 1);
    EXPECT_EQ(sub.sink, 2);
    EXPECT_EQ(g->header.modified, 0);
    EXPECT_EQ(withoutFooter(bodyLines(pool.last())),
              QStringList({QStringLiteral("    Источник = 1    Сток = 3"),
                           QStringLiteral("    Кратчайший путь из Источника (1) в Сток (3) имеет длину 8"),
                           QStringLiteral("    Путь из 1 в 3 :"), QStringLiteral("    "),
                           QStringLiteral("    Инфо по декомпозиции"),
                           QStringLiteral("    Кратчайший путь в декомпозиции Город->Ребро(1,2) имеет длину 7."),
                           QStringLiteral("    "), QStringLiteral("     (  1,  2)  (  2,  3) ")}));
}

TEST_F(PathsTest, AOnePointDecompositionKeepsTheWeightAndNestedTextsComeFirst)
{
    auto g = MakeNetwork(false, 3);
    AddWeightedEdges(*g, {{1, 2, 2}, {2, 3, 5}});
    // A single point leaves no path to measure, so edge (1, 2) stays at 2.
    decompose(*g, 1, 2, 1, {});
    GrafWithPtr &outer = decompose(*g, 2, 3, 2, {{1, 2, 6}});
    // The inner 0.5 replaces the 6 in the middle network, whose path length then replaces the 5 on
    // edge (2, 3). The whole path is 2 + 0.5 = 2.5.
    decompose(outer, 1, 2, 2, {{1, 2, 0.5}});
    g->source = 1;
    g->sink = 3;
    EXPECT_EQ(FindShortestPaths(*g, ShortestPathMode::SourceToSink, marks, QString(), pool.factory()).value, 2.5);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 1, 2, *g), 2.0);
    EXPECT_EQ(GetEdgeValue(kEdgeWeight, 2, 3, *g), 0.5);
    const QStringList body = bodyLines(pool.last());
    const QStringList expected = {
        QStringLiteral("    Не существует пути в декомпозиции net->Ребро(1,2)."),
        QStringLiteral("    Кратчайший путь в декомпозиции net->Ребро(2,3)->Ребро(1,2) имеет длину 0.5."),
        QStringLiteral("    Кратчайший путь в декомпозиции net->Ребро(2,3) имеет длину 0.5.")};
    // The three lines are looked up by the first one and must follow each other directly. This
    // pins the order, with the inner decomposition reported before the one that contains it.
    const qsizetype at = body.indexOf(expected[0]);
    ASSERT_GE(at, 0);
    EXPECT_EQ(body.mid(at, 3), expected);
}

// ---- oracle ----

using Matrix = std::vector<std::vector<double>>;

// A plain reference that shares nothing with the tested search. Row s holds the distances from s;
// row and column 0 are unused, to match point numbers that start at 1.
Matrix bellmanFord(const GrafWithPtr &g)
{
    const int n = g.count();
    Matrix d(n + 1, std::vector<double>(n + 1, kNoPathDistance));
    for (int s = 1; s <= n; ++s) {
        d[s][s] = 0.0;
        // A shortest path has at most n - 1 edges when no weight is negative, so n rounds are
        // enough whatever order the edges are met in.
        for (int round = 0; round < n; ++round)
            for (int u = 1; u <= n; ++u)
                for (const sp &node : g.lists[u])
                    if (d[s][u] < kNoPathDistance)
                        d[s][node.target] = std::min(d[s][node.target], d[s][u] + node.attr.weight);
    }
    return d;
}

// Quarter-unit weights including 0, so every sum is exact.
std::unique_ptr<GrafWithPtr> randomNetwork(std::mt19937 &rng, bool directed, int n)
{
    auto g = MakeNetwork(directed, n);
    for (int i = 1; i <= n; ++i)
        for (int j = directed ? 1 : i + 1; j <= n; ++j)
            if (i != j && rng() % 100 < 40)
                AddWeightedEdges(*g, {{i, j, static_cast<double>(rng() % 13) / 4.0}});
    return g;
}

// The smallest total weight of N - 1 edges joining all points (undirected), by trying every subset.
double bruteForceTreeWeight(const GrafWithPtr &g)
{
    // An undirected edge has a node in the lists of both its ends; the test on i keeps one of
    // them.
    std::vector<WeightedEdge> edges;
    for (int i = 1; i <= g.count(); ++i)
        for (const sp &node : g.lists[i])
            if (i < node.target)
                edges.push_back({i, node.target, node.attr.weight});
    const int n = g.count();
    double best = kNoPathDistance;
    std::vector<bool> pick(edges.size(), false);
    // With the n - 1 chosen marks at the end the sequence is the lowest in order, so
    // next_permutation visits each choice exactly once. There must be at least n - 1 edges, or the
    // fill would start before the beginning; the caller makes sure by asking for a refusal first.
    std::fill(pick.end() - (n - 1), pick.end(), true);
    do {
        std::vector<int> parent(n + 1);
        std::iota(parent.begin(), parent.end(), 0);
        const auto root = [&](int v) {
            while (parent[v] != v)
                v = parent[v];
            return v;
        };
        double weight = 0.0;
        bool tree = true;
        for (size_t k = 0; k < edges.size() && tree; ++k) {
            if (!pick[k])
                continue;
            const int a = root(edges[k].from);
            const int b = root(edges[k].to);
            // Two ends with the same root would close a cycle. n - 1 edges without a cycle on n
            // points always join them all, so no separate check of connection is needed.
            tree = a != b;
            parent[a] = b;
            weight += edges[k].weight;
        }
        if (tree)
            best = std::min(best, weight);
    } while (std::next_permutation(pick.begin(), pick.end()));
    return best;
}

TEST_F(PathsTest, OracleAgreesWithBellmanFordAndABruteForceTree)
{
    // The fixed seed gives the same networks on each run, so the round in a failure message is
    // enough to find the case again.
    std::mt19937 rng(20261217);
    int trees = 0;
    int paths = 0;
    for (int round = 0; round < 60; ++round) {
        const bool directed = round % 2 == 1;
        // n runs from 2 to 9 and has the opposite parity pattern to the direction: even rounds are
        // undirected with 2, 4, 6 or 8 points, odd ones directed with 3, 5, 7 or 9.
        const int n = 2 + round % 8;
        auto g = randomNetwork(rng, directed, n);
        const Matrix expected = bellmanFord(*g);
        const RealMatrixTMP matrix = CalcDistanceMatrix(*g);
        for (int s = 1; s <= n; ++s) {
            const TPointDistances dist = CalcDistancesFromPoint(*g, s);
            for (int v = 1; v <= n; ++v) {
                ASSERT_EQ(dist[v], expected[s][v]) << "round " << round << " from " << s << " to " << v;
                ASSERT_EQ(matrix(s, v), expected[s][v]) << "round " << round;
            }
        }

        const int s = 1 + static_cast<int>(rng() % n);
        const int t = 1 + static_cast<int>(rng() % n);
        g->source = s;
        g->sink = t;
        // A source equal to its sink or an unreachable sink gives no path to check here; paths
        // counts the rounds that did.
        if (t != s && expected[s][t] < kNoPathDistance) {
            ++paths;
            ASSERT_EQ(FindShortestPaths(*g, ShortestPathMode::SourceToSink, marks, QString(), pool.factory()).value,
                      expected[s][t]);
            double length = 0.0;
            int at = s;
            // The marks must form a chain: each edge starts where the last one ended, exists in
            // the network, and the weights add up to the reported length. Any path of the shortest
            // length passes, so ties do no harm.
            for (const auto &[from, to] : MarkedEdges(marks)) {
                ASSERT_EQ(from, at);
                ASSERT_TRUE(EdgeExists(*g, from, to));
                length += GetEdgeValue(kEdgeWeight, from, to, *g);
                at = to;
            }
            EXPECT_EQ(at, t);
            EXPECT_EQ(length, expected[s][t]);
        }

        const ProcedureAnswer all =
            FindShortestPaths(*g, ShortestPathMode::AllFromSource, marks, QString(), pool.factory());
        const auto tree = MarkedEdges(marks);
        // Each reachable point other than the source must have exactly one tree edge, hence the
        // count of marks.
        int reachable = 0;
        for (int v = 1; v <= n; ++v)
            reachable += v != s && expected[s][v] < kNoPathDistance;
        EXPECT_EQ(static_cast<int>(tree.size()), reachable);
        EXPECT_EQ(all.messages.empty(), reachable > 0) << "a point that reaches nothing is warned of";
        // The edge into v must close the gap between the two distances exactly, which shows that
        // the predecessor lies on a shortest path to v.
        for (const auto &[pred, v] : tree)
            EXPECT_EQ(expected[s][pred] + GetEdgeValue(kEdgeWeight, pred, v, *g), expected[s][v]);

        // The subsets grow fast with the points. Undirected rounds have even n, so the limit
        // admits at most 6 points and 15 edges, which is 3003 choices of 5.
        if (!directed && n <= 7 && !MinSpanningTreeRefusal(*g)) {
            ++trees;
            EXPECT_EQ(FindMinSpanningTree(*g, marks, QString(), pool.factory()).value, bruteForceTreeWeight(*g))
                << "round " << round;
            EXPECT_EQ(static_cast<int>(MarkedEdges(marks).size()), n - 1);
        }
    }
    // Random networks may have no path or no tree, so these bounds make sure that enough rounds
    // really reached the comparisons.
    EXPECT_GT(paths, 10);
    EXPECT_GT(trees, 5);
}

// ---- the former search ----

::testing::AssertionResult sameMarks(const TResultMarks &a, const TResultMarks &b)
{
    // The edges are compared as ordered lists, so the same path marked in another order counts as
    // a difference.
    if (a.edgeSources == b.edgeSources && a.edgeTargets == b.edgeTargets && a.pointColours == b.pointColours
        && a.pointClasses == b.pointClasses)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "marks differ";
}

// Every network kind, ties, zero and negative weights, repeated and one-sided nodes, nested
// decompositions: Shortest Path and All Shortest Path give the texts, answers, marks and network
// changes of the former search, and the distances from every point are the same to the bit.
TEST(ShortestPathsAgainstFormer, SameTextsMarksDistancesAndNetworkChanges)
{
    FixedClock clock;
    SinkPool pool;
    const RandomNetworkRules rules{.maxPoints = 20, .negativeWeights = true, .decompositions = true};
    // After the random rounds, one network whose point 1 lists 300 repeated nodes to point 2 before
    // its edge to point 3 (an edge found far down its list).
    constexpr unsigned kLongList = 300;
    // The network depends on the round alone, so two calls give equal but separate copies. Each
    // search needs its own, because a run changes flows and decomposed weights.
    const auto make = [&](unsigned round) {
        if (round != kLongList)
            return RandomNetwork(round, rules);
        auto g = MakeNetwork(false, 4);
        AddWeightedEdges(*g, {{1, 3, 1}, {3, 4, 1}, {2, 4, 5}});
        AddWeightedEdges(*g, {{1, 2, 1}});
        // 299 copies join the node already at the front, which makes 300. They go into point 1's
        // list only, so point 2 has no matching nodes for them. kLongList is the number of the
        // round that gets this network, not the count of copies.
        g->lists[1].insert(g->lists[1].begin() + 1, 299, g->lists[1].front());
        return g;
    };
    int paths = 0;
    int expanded = 0;
    for (unsigned round = 0; round <= kLongList; ++round) {
        auto now = make(round);
        auto before = make(round);
        // If the copies differed from the start, every later difference would say nothing about
        // the searches.
        ASSERT_TRUE(SameNetworks(*now, *before));
        const int n = now->count();
        std::mt19937 rng(round);
        // The modes alternate on the same pair of networks, so changes left by one run are the
        // input of the next, and a small difference would carry on into later steps.
        for (int step = 0; step < 4; ++step) {
            const auto mode = step % 2 == 0 ? ShortestPathMode::SourceToSink : ShortestPathMode::AllFromSource;
            const int s = 1 + static_cast<int>(rng() % n);
            const int t = 1 + static_cast<int>(rng() % n);
            for (GrafWithPtr *g : {now.get(), before.get()}) {
                g->source = static_cast<quint16>(s);
                g->sink = static_cast<quint16>(t);
            }
            TResultMarks nowMarks;
            TResultMarks beforeMarks;
            const ProcedureAnswer nowAnswer = FindShortestPaths(*now, mode, nowMarks, QString(), pool.factory());
            // The lines are copied before the other search runs, because that run makes its own
            // sink in the same pool and last() then means that one.
            const QStringList nowLines = pool.last().lines;
            const ProcedureAnswer beforeAnswer =
                former::FindShortestPaths(*before, mode, beforeMarks, QString(), pool.factory());
            const QStringList beforeLines = pool.last().lines;
            const auto where = ::testing::Message() << "round " << round << " step " << step << " " << s << "->" << t;
            ASSERT_TRUE(SameBits(nowAnswer.value, beforeAnswer.value)) << where;
            ASSERT_EQ(nowAnswer.messages, beforeAnswer.messages) << where;
            ASSERT_EQ(nowLines, beforeLines) << where;
            ASSERT_TRUE(sameMarks(nowMarks, beforeMarks)) << where;
            // Compared after each step, so a wrong weight or flow is reported at the run that
            // caused it.
            ASSERT_TRUE(SameNetworks(*now, *before)) << where;
            paths += nowAnswer.value > 0.0;
            expanded += static_cast<int>(nowLines.filter(QStringLiteral("в декомпозиции")).size());
        }
        // The starts 0 and n + 1 lie just outside the network's points; the two versions must
        // agree there too.
        for (int start = 0; start <= n + 1; ++start) {
            const TPointDistances a = CalcDistancesFromPoint(*now, start);
            const TPointDistances b = former::CalcDistancesFromPoint(*before, start);
            // The whole array is compared, including slot 0 and the slots past n, so the values
            // given to unused slots are held equal as well.
            for (int v = 0; v < kPointSlots; ++v)
                ASSERT_TRUE(SameBits(a[v], b[v])) << "round " << round << " from " << start << " to " << v;
        }
    }
    // These bounds keep the test from passing on networks where no path was found or no
    // decomposition was reported.
    EXPECT_GT(paths, 150);
    EXPECT_GT(expanded, 50);
}

} // namespace
} // namespace zelt::test
