/*
 * Checks the travelling-salesman commands on small graphs, against weights worked out by hand or
 * an independently computed optimum. The graph carries the state between calls: resultList1 and
 * resultText describe the last run, while bestTour and bestTourWeight hold the lightest tour so
 * far and outlive a plain clearing of results. The improving command works on that stored tour, so
 * a test must set it or run a constructing command first. SeedRandom makes the random graphs and
 * searches repeatable, and ScriptedRunHost takes the place of the user interface, logging what is
 * shown and scripting the stop.
 */
#include <algorithm>
#include <limits>
#include <set>

#include <QStringList>

#include <gtest/gtest.h>

#include "graph/algorithms/salesman.h"
#include "graph/graph_commands.h"
#include "graph_fixtures.h"

using namespace kest;
using namespace kest::testing;

namespace {

// The square 0-1-2-3 with sides 1 and diagonals 5.
GraphModel square()
{
    GraphModel g = MakeGraph(4, CycleEdges(4), 1);
    // A tour of four vertices has just three shapes: the four sides, 4 in total, or two sides with
    // both diagonals, 1 + 1 + 5 + 5 = 12 (two ways). The optimum is therefore unique up to start
    // and direction.
    g.SetEdge(0, 2, 5);
    g.SetEdge(1, 3, 5);
    return g;
}

GraphModel randomComplete(int n)
{
    GraphModel g = MakeGraph(n, {});
    // With j < i each unordered pair is set once, which makes the graph complete, and the added 1
    // keeps the weights above zero.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j)
            g.SetEdge(i, j, static_cast<int16_t>(1 + RandomMod(100)));
    return g;
}

// The optimum tour weight by dynamic programming over subsets.
int optimumTour(const GraphModel &g, int n)
{
    const int full = 1 << n;
    // best[set * n + last] is the lightest path that starts at vertex 0, visits exactly the
    // vertices in the bit mask set and ends at last. Half the int maximum marks an unreached state
    // and leaves room to add an edge weight without overflow.
    std::vector<int> best(static_cast<size_t>(full * n), std::numeric_limits<int>::max() / 2);
    best[1 * n + 0] = 0;
    // Odd masks are the ones that contain vertex 0. Adding a vertex makes the mask larger, so
    // going upwards finishes a state before it is read: from mask 1, stepping to vertex 2 writes
    // mask 5.
    for (int set = 1; set < full; set += 2)
        for (int last = 0; last < n; ++last) {
            const int here = best[set * n + last];
            if (!(set & (1 << last)) || here >= std::numeric_limits<int>::max() / 2)
                continue;
            for (int next = 0; next < n; ++next)
                if (!(set & (1 << next))) {
                    int &to = best[(set | (1 << next)) * n + next];
                    to = std::min(to, here + g.GetEdge(last, next));
                }
        }
    int result = std::numeric_limits<int>::max();
    // Closes the full paths back to vertex 0. The loop starts at 1 because a path through two or
    // more vertices cannot end where it began.
    for (int last = 1; last < n; ++last)
        result = std::min(result, best[(full - 1) * n + last] + g.GetEdge(last, 0));
    return result;
}

// Reads tour[n], so the span needs at least n + 1 entries; later ones are ignored, which lets the
// longer bestTour buffer be passed as it is. The set reaches size n only if no vertex repeats, and
// the weight is summed again from the edges instead of being taken on trust.
void expectHamiltonianTour(const GraphModel &g, std::span<const int32_t> tour, int32_t weight)
{
    const int n = g.vertexCount;
    EXPECT_EQ(tour[n], tour[0]);
    EXPECT_EQ(std::set<int32_t>(tour.begin(), tour.begin() + n).size(), static_cast<size_t>(n));
    EXPECT_EQ(TourWeight(g, tour, n), weight);
}

// Takes the first end of each edge and then the second end of the last one, so {2,0}, {0,1}, {1,2}
// becomes 2, 0, 1, 2. The list must be set, non-empty and chained end to end.
std::vector<int32_t> tourFromList(const GraphModel &g)
{
    std::vector<int32_t> tour;
    for (const TEdgePair &p : *g.resultList1)
        tour.push_back(p.a);
    tour.push_back(g.resultList1->back().b);
    return tour;
}

// The tour of the text window's second line (one-letter names), closed again.
std::vector<int32_t> tourFromText(const QString &text)
{
    std::vector<int32_t> tour;
    const QString line = text.split(QStringLiteral("\r\n")).at(1);
    // The second line names each vertex once: "ABCD" gives 0, 1, 2, 3, and the closing 0 is
    // appended below.
    for (QChar c : line)
        tour.push_back(c.unicode() - 'A');
    tour.push_back(tour.front());
    return tour;
}

}  // namespace

TEST(SalesmanTest, SortedEdgesOnTheSquareGiveItsSides)
{
    // The four sides tie in weight, so several seeds are tried: in whatever order the sides are
    // taken, three of them form a path and the fourth closes it.
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        SeedRandom(seed);
        GraphModel g = square();
        ScriptedRunHost host;
        const AlgorithmOutcome out = SortedEdgesCommand(g, host);
        ASSERT_EQ(out.code, 0);
        EXPECT_EQ(g.bestTourWeight, 4);
        EXPECT_EQ(g.resultText, QStringLiteral("цикл (сортировка ребер); общий вес = 4"));
        EXPECT_EQ(g.resultKind, ResultSortedEdgeTour);
        EXPECT_EQ(g.resultList1->size(), 4u);
        expectHamiltonianTour(g, g.bestTour, 4);
        EXPECT_TRUE(out.textWindow.startsWith(g.resultText + QStringLiteral("\r\n")));
    }
}

TEST(SalesmanTest, TwoOptUndoesTheBowTieInOneStep)
{
    GraphModel g = square();
    // The bow-tie uses both diagonals: 0-2, 2-1, 1-3 and 3-0 weigh 5 + 1 + 5 + 1 = 12.
    g.bestTour = {0, 2, 1, 3, 0};
    // The assignment leaves five entries; this brings the buffer back to one place for each slot
    // plus the closing vertex. The weight is a separate field and has to be set to match by hand.
    g.bestTour.resize(g.Capacity() + 1);
    g.bestTourWeight = 12;
    ASSERT_EQ(TourWeight(g, g.bestTour, 4), 12);
    const AlgorithmOutcome out = ImproveTourCommand(g);
    ASSERT_EQ(out.code, 0);
    EXPECT_EQ(g.bestTourWeight, 4);
    // Reversing the middle part 2, 1 replaces edges 0-2 and 1-3 by 0-1 and 2-3, a gain of 8. The
    // exact sequence is compared, so start and direction must also stay as they were.
    EXPECT_EQ(std::vector<int32_t>(g.bestTour.begin(), g.bestTour.begin() + 5), (std::vector<int32_t>{0, 1, 2, 3, 0}));
    EXPECT_EQ(g.resultKind, ResultBestTour);
    EXPECT_EQ(g.resultText, QStringLiteral("найден значительно лучший цикл; общий вес = 4"));
    EXPECT_EQ(out.textWindow, g.resultText + QStringLiteral("\r\nABCD\r\n\r\n"));
}

TEST(SalesmanTest, ImproveOnThreeVerticesOnlyShowsTheTour)
{
    GraphModel g = MakeGraph(3, CompleteEdges(3), 2);
    // Three vertices allow one cycle only, here 3 * 2 = 6, so nothing can improve. Starting at
    // vertex 2 shows that the tour is not rotated to begin at 0 either.
    g.bestTour[0] = 2;
    g.bestTour[1] = 0;
    g.bestTour[2] = 1;
    g.bestTour[3] = 2;
    g.bestTourWeight = 6;
    const std::vector<int32_t> before = g.bestTour;
    ASSERT_EQ(ImproveTourCommand(g).code, 0);
    EXPECT_EQ(g.bestTour, before);
    EXPECT_EQ(Pairs(*g.resultList1), (std::vector<std::pair<int, int>>{{2, 0}, {0, 1}, {1, 2}}));
}

TEST(SalesmanTest, RefusalsOfIncompleteAndTinyGraphs)
{
    // The four vertices left in slots 0, 1, 3 and 4 are still joined pairwise, yet the commands
    // must answer CodeIncompleteGraph: an empty slot below the highest one counts as a gap.
    GraphModel gap = MakeGraph(5, CompleteEdges(5));
    gap.DeleteVertex(2);
    gap.bestTourWeight = 10;
    GraphModel two = MakeGraph(2, {{0, 1}});
    GraphModel none;
    const auto ask = [](const TextQuestion &) { return std::optional<QString>(QStringLiteral("A")); };
    struct Case {
        const char *name;
        GraphModel *graph;
        int command;
        int code;
    };
    const Case cases[] = {
        {"724 gap", &gap, CmdNearestNeighbour, CodeIncompleteGraph}, {"725 gap", &gap, CmdSortedEdges, CodeIncompleteGraph},
        {"729 gap", &gap, CmdRandomTours, CodeIncompleteGraph},      {"800 gap", &gap, CmdImproveTour, CodeIncompleteGraph},
        {"725 two", &two, CmdSortedEdges, FailureNoData},            {"724 none", &none, CmdNearestNeighbour, FailureNoData},
        {"729 none", &none, CmdRandomTours, FailureNoData},
    };
    for (const Case &c : cases) {
        ScriptedRunHost host;
        // Requests a stop at the first poll, so that a random search started in error would still
        // come to an end.
        host.stopAtPoll = 0;
        // A copy taken before the call, to show that a refusal leaves the weights untouched.
        const EdgeMatrix edges = c.graph->edges;
        AlgorithmOutcome out;
        switch (c.command) {
        case CmdNearestNeighbour:
            out = NearestNeighbourCommand(*c.graph, host, ask);
            break;
        case CmdSortedEdges:
            out = SortedEdgesCommand(*c.graph, host);
            break;
        case CmdRandomTours:
            out = RandomTourCommand(*c.graph, host);
            break;
        default:
            out = ImproveTourCommand(*c.graph);
        }
        EXPECT_EQ(out.code, c.code) << c.name;
        EXPECT_EQ(c.graph->edges, edges) << c.name;
        EXPECT_FALSE(c.graph->resultList1) << c.name;
    }
}

TEST(SalesmanTest, NearestNeighbourFromTheNamedStart)
{
    SeedRandom(2);
    GraphModel g = square();
    // Set on purpose: the command is expected to switch digraph mode off.
    g.options.digraph = true;
    ScriptedRunHost host;
    TextQuestion asked;
    // The callback keeps the question for the checks below and answers in lower case, which must
    // still name vertex B, slot 1. The proposed default is D, the last of the four vertices.
    const AlgorithmOutcome out = NearestNeighbourCommand(g, host, [&asked](const TextQuestion &q) {
        asked = q;
        return std::optional<QString>(QStringLiteral("b"));
    });
    ASSERT_EQ(out.code, 0);
    EXPECT_FALSE(g.options.digraph);
    EXPECT_EQ(asked.caption, QStringLiteral("ввод"));
    EXPECT_EQ(asked.prompt, QStringLiteral("исходные вершины"));
    EXPECT_EQ(asked.defaultText, QStringLiteral("D"));
    EXPECT_EQ(asked.maxChars, 10);
    EXPECT_EQ(g.resultList1->front().a, 1);
    EXPECT_EQ(g.bestTourWeight, 4);
    EXPECT_EQ(g.resultText, QStringLiteral("старт ближ.соседа B; общий вес = 4"));
    EXPECT_EQ(g.resultKind, ResultNearestNeighbourTour);
    // The style packs two choices into one number, the icon plus 8 times the text mode. With its
    // own text the vertex appears in the result as that text instead of its letter.
    g.nameLabels[1].style = static_cast<int16_t>(IconFilledCircle + 8 * TextOwn);
    g.nameLabels[1].text = QStringLiteral("Берлин");
    ASSERT_EQ(NearestNeighbourTour(g, host, 1).code, 0);
    EXPECT_TRUE(g.resultText.startsWith(QStringLiteral("старт ближ.соседа Берлин; ")));
}

TEST(SalesmanTest, StartVertexAnswers)
{
    GraphModel g = MakeGraph(4, CompleteEdges(4));
    g.DeleteVertex(2);
    struct Case {
        // A slot of -2 goes with an error code to report, while -1 with code 0 means the user
        // cancelled and nothing should be shown.
        std::optional<QString> typed;
        int slot;
        int code;
    };
    const Case cases[] = {
        {QStringLiteral("B"), 1, 0},
        {QStringLiteral("1"), -2, FailureNotUnderstood},
        {QStringLiteral("C"), -2, FailureNotFound},   // absent
        {QStringLiteral("E"), -2, FailureNotFound},   // above the highest slot
        {std::nullopt, -1, 0},                        // Cancel: silent
    };
    for (const Case &c : cases) {
        // Starts at a value other than 0, so the rows expecting 0 prove that the function writes
        // the code even on success and on Cancel.
        int code = -5;
        const int slot = AskStartVertex(g, [&c](const TextQuestion &) { return c.typed; }, code);
        EXPECT_EQ(slot, c.slot) << c.typed.value_or(QStringLiteral("cancel")).toStdString();
        EXPECT_EQ(code, c.code) << c.typed.value_or(QStringLiteral("cancel")).toStdString();
    }
}

TEST(SalesmanTest, EqualWeightsKeepTheFirstBestTour)
{
    SeedRandom(9);
    // Every tour weighs 6 * 3 = 18, so no later run can beat the first.
    GraphModel g = MakeGraph(6, CompleteEdges(6), 3);
    ScriptedRunHost host;
    ASSERT_EQ(NearestNeighbourTour(g, host, 0).code, 0);
    const std::vector<int32_t> first = g.bestTour;
    std::set<std::vector<int32_t>> tours;
    for (int start = 0; start < 6; ++start) {
        ASSERT_EQ(NearestNeighbourTour(g, host, start).code, 0);
        tours.insert(tourFromList(g));
        EXPECT_EQ(g.resultText.right(2), QStringLiteral("18"));
    }
    // Different sequences did come up, yet the stored tour is still the first: an equal weight
    // must not replace it.
    EXPECT_GT(tours.size(), 1u);
    EXPECT_EQ(g.bestTour, first);
    EXPECT_EQ(g.bestTourWeight, 18);
}

TEST(SalesmanTest, BestTourSurvivesClearingTheResultOnlyAndEnablesItsCommands)
{
    GraphModel g = square();
    ScriptedRunHost host;
    EXPECT_FALSE(*GraphCommandEnabled(734, EnableStateOf(g)));
    EXPECT_FALSE(*GraphCommandEnabled(800, EnableStateOf(g)));
    ASSERT_EQ(SortedEdgesCommand(g, host).code, 0);
    // With false the shown result goes but the best tour stays, so BestTourCommand can rebuild its
    // list of edges; with true, further down, the tour goes as well and the same command has no
    // data.
    g.ClearResults(false);
    EXPECT_EQ(g.bestTourWeight, 4);
    EXPECT_TRUE(*GraphCommandEnabled(734, EnableStateOf(g)));
    EXPECT_TRUE(*GraphCommandEnabled(800, EnableStateOf(g)));
    ASSERT_EQ(BestTourCommand(g).code, 0);
    EXPECT_EQ(g.resultList1->size(), 4u);
    g.ClearResults(true);
    EXPECT_EQ(g.bestTourWeight, NoTourWeight);
    EXPECT_EQ(BestTourCommand(g).code, FailureNoData);
}

TEST(SalesmanTest, ToursAreHamiltonianAndTwoOptLeavesNoImprovingPair)
{
    // Twelve vertices keep the subset table at 4096 * 12 entries and the vertex names at one
    // letter, which tourFromText relies on.
    for (int n = 3; n <= 12; ++n) {
        SeedRandom(static_cast<uint32_t>(100 + n));
        GraphModel g = randomComplete(n);
        const int optimum = optimumTour(g, n);
        ScriptedRunHost host;
        ASSERT_EQ(NearestNeighbourTour(g, host, RandomMod(n)).code, 0);
        expectHamiltonianTour(g, tourFromList(g), g.bestTourWeight);
        const int32_t nearest = g.bestTourWeight;
        const AlgorithmOutcome out = SortedEdgeTour(g, host);
        ASSERT_EQ(out.code, 0);
        // Read from the text because a sorted-edge tour heavier than the nearest-neighbour one
        // does not become bestTour.
        const std::vector<int32_t> sorted = tourFromText(out.textWindow);
        expectHamiltonianTour(g, sorted, TourWeight(g, sorted, n));
        EXPECT_GE(TourWeight(g, sorted, n), optimum);
        EXPECT_GE(nearest, optimum);
        EXPECT_LE(g.bestTourWeight, nearest);

        ASSERT_EQ(ImproveTourCommand(g).code, 0);
        expectHamiltonianTour(g, g.bestTour, g.bestTourWeight);
        EXPECT_GE(g.bestTourWeight, optimum) << n;
        // Writes the tour twice in a row, 2n + 1 entries, so that positions running past the end
        // need no wrapping.
        std::vector<int32_t> w(g.bestTour.begin(), g.bestTour.begin() + n);
        w.insert(w.end(), g.bestTour.begin(), g.bestTour.begin() + n + 1);
        // The bounds cover the pairs of tour edges that share no vertex. For n = 5 they give 2 + 2
        // + 1 = 5 pairs, and for n = 3 there are none. A positive gain would mean the improvement
        // stopped too early.
        for (int i = 0; n > 3 && i <= n - 3; ++i)
            for (int j = i + 1; j <= (i == 0 ? n - 3 : n - 2); ++j)
                EXPECT_LE(TwoOptGain(g, w, i, j), 0) << n << " " << i << " " << j;
    }
}

TEST(SalesmanTest, RandomSearchStoppedKeepsTheBestTourAndTheTextLength)
{
    SeedRandom(4);
    GraphModel g = randomComplete(8);
    ScriptedRunHost host(&g);
    // The stop ends the search at poll 200; it is not a failure, so the code is still 0 and the
    // tour found by then is kept.
    host.stopAtPoll = 200;
    const AlgorithmOutcome out = RandomTourCommand(g, host);
    ASSERT_EQ(out.code, 0);
    const int optimum = optimumTour(g, 8);
    EXPECT_GE(g.bestTourWeight, optimum);
    expectHamiltonianTour(g, g.bestTour, g.bestTourWeight);
    // No best tour at the start: the text was the prefix and 2147483647; every better tour keeps that length.
    const QString start = QStringLiteral("найден значительно лучший цикл; общий вес = 2147483647");
    int shown = 0;
    for (const QString &line : host.log)
        if (line.startsWith(QStringLiteral("text "))) {
            ++shown;
            // The 5 characters taken off are the log's "text " prefix. Eight edges of at most 100
            // weigh no more than 800, so the shown number has to be padded to ten places, whereas
            // resultText below carries it unpadded.
            EXPECT_EQ(line.size() - 5, start.size()) << line.toStdString();
        }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(g.resultKind, ResultBestTour);
    EXPECT_EQ(g.resultText, QStringLiteral("найден значительно лучший цикл; общий вес = ") + QString::number(g.bestTourWeight));
    EXPECT_EQ(host.log.front(), QStringLiteral("prompt 1 0 0"));
    EXPECT_EQ(host.log.back(), QStringLiteral("restore"));

    // A second search starts from the best tour found: never worse, and its text shown at once.
    const int32_t before = g.bestTourWeight;
    host.log.clear();
    // The poll count is reset so that the stop at poll 200 applies afresh to the second search.
    host.polls = 0;
    ASSERT_EQ(RandomTourCommand(g, host).code, 0);
    EXPECT_LE(g.bestTourWeight, before);
    EXPECT_EQ(host.log[1], QStringLiteral("text найден значительно лучший цикл; общий вес = ") + QString::number(before));
}
