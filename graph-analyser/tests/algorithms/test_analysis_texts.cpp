// Exact texts, marks and pictures of the analysis algorithms as the dispatcher runs them, and the
// faults they no longer have.
#include "algorithm_test_support.h"

#include "algorithms/cliques.h"
#include "algorithms/colouring.h"
#include "algorithms/dispatcher.h"
#include "algorithms/long_paths.h"
#include "algorithms/max_flow.h"
#include "model/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// Runs one algorithm through the dispatcher on the fixture's own document, pane and host, so a
// test reads the outcome from those afterwards. Start and finish stay 0 for algorithms that need
// no vertex; where one is needed, 0 counts as no vertex chosen.
DispatchResult Dispatch(PathFixture &g, AlgorithmId id, int start = 0, int finish = 0)
{
    return RunAlgorithm(*g.doc, id, start, finish, g.pane, g.host);
}

// Selected arc cells (i, j) of listed arcs.
std::vector<std::pair<int, int>> SelectedArcs(const TAllGraf &doc)
{
    // The walk goes through AdjList and not through all cells, because the cell of a deleted arc
    // can keep old data. An edge of a non-oriented graph is listed at both ends and so counts
    // twice: a marked triangle gives 6 pairs. Pairs come out by rising i, then in row order.
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i <= doc.VertexCount; ++i)
        for (int j : doc.AdjList.row(i))
            if (doc.Arc(i, j).Selected)
                out.push_back({i, j});
    return out;
}

// Looks at vertices first and then at listed arcs, so false means that neither kind carries a
// mark. Tests use it after a refusal, where marks of an earlier run on the same document would
// show up.
bool AnythingMarked(const TAllGraf &doc)
{
    for (int v = 1; v <= doc.VertexCount; ++v)
        if (doc.Vertices[v].Selected)
            return true;
    return !SelectedArcs(doc).empty();
}

// Joins every pair in from..to once, with the lower number first, at weight 1. For k vertices that
// is k(k-1)/2 edges, so 1..25 gives 300. In a non-oriented document each edge fills two cells.
void Complete(PathFixture &g, int from, int to)
{
    for (int i = from; i <= to; ++i)
        for (int j = i + 1; j <= to; ++j)
            g.doc->AddArc(i, j, false, 1);
}

// What the document holds that an algorithm must leave as it was.
struct DocumentState {
    int count;
    ArcRows rows;
    std::vector<TArcCell> arcs;
    std::vector<TVertexRec> vertices;
    // Everything is copied by value, so the snapshot stays as it was while the document goes on
    // changing. Take it after the graph is built and before the first run.
    explicit DocumentState(const TAllGraf &doc)
        : count(doc.VertexCount), rows(doc.AdjList), arcs(doc.Arcs), vertices(doc.Vertices)
    {
    }
    // Compares member by member, so the types held in the vectors need their own equality.
    // PathBuffer and Report are not part of the state, and an algorithm may write them without
    // failing the comparison.
    bool operator==(const DocumentState &) const = default;
};

} // namespace

TEST(EulerTexts, TriangleCycleAndPathChain)
{
    PathFixture triangle(false, false, 3, {{1, 2, 1}, {1, 3, 1}, {2, 3, 1}});
    const DispatchResult r = Dispatch(triangle, AlgorithmId::FindElersLoop);
    // The closed walk over 3 edges repeats its first vertex at the end, which makes 4 entries.
    EXPECT_EQ(r.search.count, 4);
    EXPECT_EQ(triangle.pane.lines(), Lines({"Граф имеет эйлеров цикл", "Цикл", "3 - 1 - 2 - 3"}));
    // The pane has a caption line between the heading and the cycle, while the report leaves it
    // out. The chain below has its caption in both, so the two texts cannot be derived from one
    // another.
    EXPECT_EQ(triangle.doc->Report.Text, U("<b>Граф имеет эйлеров цикл</b><br>3 - 1 - 2 - 3<br>"));
    EXPECT_EQ(SelectedArcs(*triangle.doc).size(), 6U);

    // Vertices 1 and 3 have odd degree, which allows a chain between them but no cycle.
    PathFixture path(false, false, 3, {{1, 2, 1}, {2, 3, 1}});
    Dispatch(path, AlgorithmId::FindElersCep);
    EXPECT_EQ(path.pane.lines(), Lines({"Граф имеет эйлерову цепь", "Цепь", "3 - 2 - 1"}));
    EXPECT_EQ(path.doc->Report.Text, U("<b>Граф имеет эйлерову цепь</b><br>Цепь<br>3 - 2 - 1<br>"));
    // The second run uses the same document, so the refusal must also leave none of the chain's
    // marks behind.
    Dispatch(path, AlgorithmId::FindElersLoop);
    EXPECT_EQ(path.pane.lines(), Lines({"Граф не имеет эйлерового цикла"}));
    EXPECT_FALSE(AnythingMarked(*path.doc));
}

TEST(EulerTexts, RefusalsAndTheOrientedWalks)
{
    // The triangle alone has a cycle, but vertex 4 has no arcs, and that is enough for the graph
    // to be refused as not connected.
    PathFixture isolated(false, false, 4, {{1, 2, 1}, {1, 3, 1}, {2, 3, 1}});
    Dispatch(isolated, AlgorithmId::FindElersLoop);
    EXPECT_EQ(isolated.pane.lines(), Lines({"Граф не является связанным"}));
    PathFixture none(false, false, 2);
    Dispatch(none, AlgorithmId::FindElersCep);
    EXPECT_EQ(none.pane.lines(), Lines({"Граф не имеет дуг"}));

    // An oriented graph without arcs is answered differently from the non-oriented one above: it
    // has a cycle made of vertex 1 alone, so the count is 1 and not a refusal.
    PathFixture noArcs(true, false, 3);
    EXPECT_EQ(Dispatch(noArcs, AlgorithmId::FindElersLoop).search.count, 1);
    EXPECT_EQ(noArcs.pane.lines(), Lines({"Граф имеет эйлеров цикл", "Цикл", "1"}));
    // The two opposite arcs are separate and each is walked once. On an oriented graph the caption
    // of the chain is "Путь" where the non-oriented one has "Цепь".
    PathFixture twoWay(true, false, 2, {{1, 2, 1}, {2, 1, 1}});
    Dispatch(twoWay, AlgorithmId::FindElersCep);
    EXPECT_EQ(twoWay.pane.lines(), Lines({"Граф имеет эйлерову цепь", "Путь", "1 - 2 - 1"}));
}

TEST(EulerTexts, K25CycleOf301EntriesIsMarkedWhole)
{
    // Every vertex of K25 has the even degree 24, so a cycle exists. It uses 25 * 24 / 2 = 300
    // edges and has 301 entries, more than a single byte can count.
    PathFixture g(false, false, 25);
    Complete(g, 1, 25);
    const DispatchResult r = Dispatch(g, AlgorithmId::FindElersLoop);
    EXPECT_EQ(r.search.count, 301);
    EXPECT_EQ(g.doc->PathBuffer.size(), 301U);
    EXPECT_EQ(SelectedArcs(*g.doc).size(), 600U); // both cells of all 300 edges
}

TEST(HamiltonTexts, OneEdgeOneVertexAndK4)
{
    PathFixture edge(false, false, 2, {{1, 2, 1}});
    // With letter titles starting at 'a', vertices 1 and 2 are written as a and b, so the expected
    // line also shows that the path is printed by title and not by number.
    edge.doc->Titles().SetTitleType(TitleKind::Letters);
    edge.doc->Titles().SetLetters('a', false);
    // With two vertices the one edge is walked there and back, and this is accepted as a cycle of
    // 3 entries.
    EXPECT_EQ(Dispatch(edge, AlgorithmId::FindGameltosLoop).search.count, 3);
    EXPECT_EQ(edge.pane.lines(), Lines({"Граф имеет гамильтонов цикл", "Путь", "a - b - a"}));

    // A single vertex gives no Hamilton cycle but does give a chain, so the two searches must
    // treat it differently.
    PathFixture one(false, false, 1);
    Dispatch(one, AlgorithmId::FindGameltosLoop);
    EXPECT_EQ(one.pane.lines(), Lines({"Граф не имеет гамильтонова цикла"}));
    Dispatch(one, AlgorithmId::FindGameltosCep);
    // The two spaces after the first word belong to the text; the lines are compared character by
    // character.
    EXPECT_EQ(one.pane.lines(), Lines({"Граф  имеет гамильтонову цепь", "Путь", "1"}));

    // Each of the three leaves has one neighbour and could only be an end of the chain, but a
    // chain has just two ends.
    PathFixture star(false, false, 4, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}});
    Dispatch(star, AlgorithmId::FindGameltosCep);
    EXPECT_EQ(star.pane.lines(), Lines({"Граф не имеет гамильтоновой цепи"}));
}

// K6,8 with an arc inside the larger side: no Hamilton cycle (it would need two such arcs), though
// nothing the search checks before a branch shows it, so the search is long.
TEST(HamiltonTexts, StoppedSearchOnK6_8WithAnInnerArcMarksNothing)
{
    PathFixture g(false, false, 14);
    for (int a = 1; a <= 6; ++a)
        for (int b = 7; b <= 14; ++b)
            g.doc->AddArc(a, b, false, 1);
    g.doc->AddArc(7, 8, false, 1);
    // The host breaks off the search while it is still under way. The value has to stay low enough
    // to be reached before the search finishes by itself, or the outcome would not be Stopped.
    g.host.stopAtPump = 3;
    const DispatchResult r = Dispatch(g, AlgorithmId::FindGameltosLoop);
    EXPECT_EQ(r.outcome, DispatchOutcome::Stopped);
    // A stopped search leaves a heading and the notice in the pane, and no half-built route in the
    // marks or pictures.
    EXPECT_EQ(g.pane.lines(), Lines({"Гамильтоновы маршруты", "Поиск прерван"}));
    EXPECT_FALSE(AnythingMarked(*g.doc));
    EXPECT_TRUE(g.host.pictures.empty());
    // This state is asked for without a document or host, so it outlives the fixture. The stopped
    // path has to reset it just as a finished run does.
    EXPECT_FALSE(IsAlgorithmRunning());
}

TEST(CycleTexts, AcyclicityAndTheCriticalPathGuard)
{
    PathFixture triangle(false, false, 3, {{1, 2, 1}, {1, 3, 1}, {2, 3, 1}});
    // The cycle is written with its first vertex repeated, so three vertices give 4 entries.
    EXPECT_EQ(Dispatch(triangle, AlgorithmId::IsGrafAloop).search.count, 4);
    EXPECT_EQ(triangle.pane.lines(),
              Lines({"Граф содержит циклы. Один из них представлен ниже:", "1 - 2 - 3 - 1"}));
    EXPECT_EQ(triangle.doc->Report.Text,
              U("<b>Граф содержит циклы. Один из них представлен ниже:</b><br>1 - 2 - 3 - 1<br>"));
    EXPECT_TRUE(triangle.doc->Vertices[3].Selected);

    // Each edge is listed at both of its ends, yet going back along the same edge must not count
    // as a cycle here.
    PathFixture tree(false, false, 3, {{1, 2, 1}, {2, 3, 1}});
    Dispatch(tree, AlgorithmId::IsGrafAloop);
    EXPECT_EQ(tree.pane.lines(), Lines({"Граф не содержит циклов"}));

    // In an oriented graph 1 -> 2 and 2 -> 1 are two arcs and do form a cycle, the shortest one in
    // these tests with two different vertices.
    PathFixture twoWay(true, true, 3, {{1, 2, 1}, {2, 1, 1}, {2, 3, 1}});
    Dispatch(twoWay, AlgorithmId::IsGrafAloop);
    EXPECT_EQ(twoWay.pane.lines().last(), U("1 - 2 - 1"));
    // Runs on the document in which a cycle has just been found. The refusal goes to the error
    // list and sets the count to -1, and no mark of that cycle may remain.
    const DispatchResult r = Dispatch(twoWay, AlgorithmId::FindCriticalPath);
    EXPECT_EQ(twoWay.ui.errors, QStringList{U("Граф содержит циклы. Поиск критического пути не возможен")});
    EXPECT_EQ(r.search.count, -1);
    EXPECT_FALSE(AnythingMarked(*twoWay.doc));
}

TEST(CriticalPathTexts, HeaviestPathAndStaleCells)
{
    // Two sources, two sinks: 1 -> 3 -> 4 is the heaviest.
    PathFixture g(true, true, 5, {{1, 3, 2}, {2, 3, 1}, {3, 4, 9}, {3, 5, 4}});
    // The candidates are 1-3-4 with 2 + 9 = 11, 2-3-4 with 10, 1-3-5 with 6 and 2-3-5 with 5. The
    // count is of vertices on the path, not of arcs.
    EXPECT_EQ(Dispatch(g, AlgorithmId::FindCriticalPath).search.count, 3);
    EXPECT_EQ(g.pane.lines(), Lines({"Критический путь равен 11", "Путь", "1 - 3 - 4"}));
    EXPECT_EQ(g.doc->Report.Text, U("<b>Критический путь равен 11</b><br>Путь<br>1 - 3 - 4<br>"));

    // The deleted arc 1 -> 3 keeps its weight in its cell; it is no arc.
    PathFixture stale(true, true, 3, {{1, 2, 5}, {2, 3, 5}, {1, 3, 10}});
    stale.doc->DeleteArc(1, 3);
    Dispatch(stale, AlgorithmId::FindCriticalPath);
    // Only 1 -> 2 -> 3 is left, 5 + 5 = 10. The stale cell also holds 10, so it is the path line
    // and not the total that tells the two apart.
    EXPECT_EQ(stale.pane.lines(), Lines({"Критический путь равен 10", "Путь", "1 - 2 - 3"}));
}

TEST(CriticalPathTexts, MissingSinkOrSourceNamesWhatIsMissing)
{
    // A vertex without any arcs is not accepted as a sink, and the missing sink is what gets
    // named. The refusal comes before a report is shown.
    PathFixture noArcs(true, true, 2);
    Dispatch(noArcs, AlgorithmId::FindCriticalPath);
    EXPECT_EQ(noArcs.ui.errors, QStringList{U("У орграфа должен быть сток")});
    EXPECT_TRUE(noArcs.host.shownReports.isEmpty());
    // Every vertex has an arc in; vertex 3 is a sink, no vertex a source (only a graph with a cycle,
    // which the critical path refuses before it looks).
    PathFixture noSource(true, true, 3, {{1, 2, 1}, {2, 1, 1}, {2, 3, 1}});
    // Calls the search directly, because the dispatched algorithm would stop at the cycle 1 -> 2
    // -> 1 and never get to the missing source.
    EXPECT_EQ(FindCriticalPath(ListedArcs(*noSource.doc)).failure, CriticalPath::Failure::NoSource);
    Dispatch(noSource, AlgorithmId::FindStreamMaxSuper);
    Dispatch(noSource, AlgorithmId::FindStreamMax);
    // The error list keeps growing over both runs, so the same text is expected twice, once for
    // each flow algorithm.
    EXPECT_EQ(noSource.ui.errors, (QStringList{U("У орграфа должен быть исток"), U("У орграфа должен быть исток")}));
    EXPECT_TRUE(noSource.host.shownReports.isEmpty());
    EXPECT_TRUE(noSource.host.pictures.empty());
}

TEST(CriticalPathTexts, WorkCopyLeavesA254And255VertexDocumentAsItWas)
{
    // Two helper vertices on top of these sizes would make 256 and 257, which no longer fit in one
    // byte.
    for (int n : {254, 255}) {
        PathFixture g(true, true, n);
        for (int v = 1; v < n; ++v)
            g.doc->AddArc(v, v + 1, false, 50000);
        // The extra arc does not change the longest path, which still follows the whole chain, but
        // it adds a second route for the flow: 50000 along the chain and 7 directly make 50007.
        g.doc->AddArc(1, n, false, 7);
        const DocumentState before(*g.doc);
        // The Run functions are called without the dispatcher, so the comparison at the end covers
        // what the algorithms themselves do to the document.
        const SearchResult critical = RunCriticalPath(*g.doc, 0, 0, g.pane, g.host);
        EXPECT_EQ(critical.count, n);
        // For 254 vertices this is 253 * 50000 = 12650000, and for 255 it is 12700000.
        EXPECT_EQ(critical.distance, (n - 1) * 50000);
        RunMaxFlowMulti(*g.doc, 0, 0, g.pane, g.host);
        EXPECT_EQ(g.pane.lines(), Lines({"Максимальный поток равен 50007"}));
        RunMaxFlow(*g.doc, 0, 0, g.pane, g.host);
        EXPECT_EQ(g.pane.lines(), Lines({"Максимальный поток равен 50007"}));
        EXPECT_TRUE(DocumentState(*g.doc) == before) << n;
    }
}

TEST(LongestPathTexts, HeaviestPathWithItsOwnWeightAndReport)
{
    // s=1, b=2, a=3, f=4: s->b 5, b->a 5, s->a 1, a->f 1.
    PathFixture g(true, true, 4, {{1, 2, 5}, {2, 3, 5}, {1, 3, 1}, {3, 4, 1}});
    const DispatchResult r = Dispatch(g, AlgorithmId::FindMaxTraceDekctri, 1, 4);
    EXPECT_EQ(r.search.count, 4);
    // The path 1-2-3-4 weighs 5 + 5 + 1 = 11, against 2 for 1-3-4, so the direct arc to vertex 3
    // must not win by being shorter.
    EXPECT_EQ(r.search.distance, 11);
    EXPECT_EQ(g.doc->PathBuffer, (std::vector<int>{1, 2, 3, 4}));
    // The last line gives the heaviest distance found for each vertex, padded to three places.
    // Vertex 3 shows 10, reached through 2, and not the 1 of its direct arc. The report keeps the
    // same padding inside its table cells.
    EXPECT_EQ(g.pane.lines(), Lines({"Самый длинный путь без зацикливаний", "Вершины 4 достижима из вершины 1 за 11",
                                     "Достижимость вершин из вершины 1", "| 1 | 2 | 3 | 4 |", "|  0|  5| 10| 11|"}));
    EXPECT_EQ(g.doc->Report.Text,
              U("<b>Самый длинный путь без зацикливаний</b><br>Вершины 4 достижима из вершины 1 за 11<br>"
                "Достижимость вершин из вершины 1<br><table border=1><tr><td>1</td><td>2</td><td>3</td><td>4</td></tr>"
                "<tr><td>  0</td><td>  5</td><td> 10</td><td> 11</td></tr></table>"));
    EXPECT_EQ(g.host.shownReports.size(), 1);

    // Arcs into the start and out of the finish are never used: 3 -> 1 and 2 -> 3 stay out.
    PathFixture h(true, true, 3, {{1, 2, 5}, {1, 3, 1}, {3, 2, 10}, {2, 3, 40}, {3, 1, 30}});
    Dispatch(h, AlgorithmId::FindMaxTraceDekctri, 1, 2);
    // 1-3-2 weighs 1 + 10 = 11 and beats the direct arc of 5. The heavier arcs 3 -> 1 and 2 -> 3
    // could only be used by coming back to the start or going on past the finish.
    EXPECT_EQ(h.doc->PathBuffer, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(h.pane.lines()[1], U("Вершины 2 достижима из вершины 1 за 11"));

    // Two paths of weight 6 from 1 to 4: the one found first, in list order, is kept.
    struct Tie {
        // An initializer_list does not own its elements. They live as long as the array below that
        // is initialised with them, so a Tie must not be copied out to outlive it.
        std::initializer_list<Arc> arcs;
        std::vector<int> path;
    };
    // Both graphs have the same arcs; only the order of the two arcs out of vertex 1 differs. Each
    // path weighs 5 + 1 = 6, so the expected path changes with the order alone.
    const Tie ties[] = {
        {{{1, 2, 5}, {1, 3, 5}, {2, 4, 1}, {3, 4, 1}}, {1, 2, 4}},
        {{{1, 3, 5}, {1, 2, 5}, {2, 4, 1}, {3, 4, 1}}, {1, 3, 4}},
    };
    for (const Tie &t : ties) {
        PathFixture tie(true, true, 4, t.arcs);
        EXPECT_EQ(Dispatch(tie, AlgorithmId::FindMaxTraceDekctri, 1, 4).search.distance, 6);
        EXPECT_EQ(tie.doc->PathBuffer, t.path);
    }

    PathFixture none(true, true, 3, {{1, 2, 5}});
    Dispatch(none, AlgorithmId::FindMaxTraceDekctri, 1, 3);
    // The whole pane text is compared, which also fixes that no distance table follows when the
    // finish is not reached.
    EXPECT_EQ(none.pane.text(), U("Самый длинный путь без зацикливаний\nВершины 3 не достижима из вершины 1."));
    EXPECT_FALSE(AnythingMarked(*none.doc));
}

TEST(ColouringTexts, StepsPictureAndPalette)
{
    PathFixture g(false, false, 3, {{1, 2, 1}, {2, 3, 1}});
    const DispatchResult r = Dispatch(g, AlgorithmId::FindColors);
    EXPECT_EQ(r.outcome, DispatchOutcome::Ran);
    EXPECT_EQ(g.pane.lines(), Lines({"Хроматическое число графа 2."}));
    // Vertex 2 has the highest degree and takes colour 1. Its neighbours 1 and 3 are not joined to
    // each other and share colour 2.
    EXPECT_EQ(g.doc->Report.Text, U("<b>Хроматическое число графа 2.</b><br>Ход решения:<br>Вершине 2 присвоен цвет "
                                    "1;<br>Вершине 1 присвоен цвет 2;<br>Вершине 3 присвоен цвет 2;<br><br>"));
    EXPECT_EQ(g.host.repaints, 0) << "the colouring draws its own picture";
    ASSERT_EQ(g.host.pictures.size(), 1U);
    const OwnPicture &picture = g.host.pictures.front();
    // Both directions of the 2 edges are in the picture. The fills are indexed by vertex number,
    // so slot 0 is spare and 3 vertices need 4 entries.
    EXPECT_EQ(picture.arcs.size(), 4U);
    ASSERT_EQ(picture.fills.size(), 4U);
    EXPECT_EQ(picture.fills[2], 0x0000FF);
    EXPECT_EQ(picture.fills[1], 0x008000);
    EXPECT_EQ(picture.fills[3], 0x008000);

    // Two sources with the same seed are needed because building a palette uses up random numbers;
    // a single source would not give the same colours twice.
    SeededRandomSource first(7), second(7);
    const std::vector<int> palette = ColourPalette(10, first);
    // Entries 1 to 6 are fixed and entry 0 is skipped, so a colour number is used as the index
    // directly. From 7 on the colours come from the random source.
    EXPECT_EQ(std::vector<int>(palette.begin() + 1, palette.begin() + 7),
              (std::vector<int>{0x0000FF, 0x008000, 0xFF0000, 0x00FFFF, 0xFFFFFF, 0x000000}));
    EXPECT_EQ(palette, ColourPalette(10, second));
    for (int c = 7; c <= 10; ++c)
        EXPECT_EQ(palette[c] & ~0xFFFFFF, 0);
}

TEST(ColouringTexts, BothStartAtTheFirstVertexOfTheHighestDegree)
{
    // Vertices 2 and 3 (and 5 and 6 below) tie for the highest degree; the lower-numbered one gets
    // colour 1 and the rest follows from it.
    struct Case {
        AlgorithmId id;
        int n;
        std::initializer_list<Arc> arcs;
        std::vector<int> colours; // of vertices 1..n
    };
    // On the path 1-2-3-4 vertex 2 gets colour 1, so 1 and 3 get 2 and 4 gets 1 again. In the
    // second graph 5 and 6 both have degree 3; 5 takes colour 1, then 6, 1 and 3 take 2, and 2 and
    // 4 take 1.
    const Case cases[] = {
        {AlgorithmId::FindColors, 4, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}}, {2, 1, 2, 1}},
        {AlgorithmId::FindColorsAlternativ, 4, {{1, 2, 1}, {2, 3, 1}, {3, 4, 1}}, {2, 1, 2, 1}},
        {AlgorithmId::FindColors, 6, {{1, 5, 1}, {5, 6, 1}, {6, 2, 1}, {5, 3, 1}, {6, 4, 1}}, {2, 1, 2, 1, 1, 2}},
        {AlgorithmId::FindColorsAlternativ, 6, {{1, 5, 1}, {5, 6, 1}, {6, 2, 1}, {5, 3, 1}, {6, 4, 1}},
         {2, 1, 2, 1, 1, 2}},
    };
    // Turns a fill back into its colour number, which is its position in this table. A fill that
    // is not listed gives 4, which no expected list contains, so it fails the comparison.
    const int palette[] = {0, 0x0000FF, 0x008000, 0xFF0000};
    for (const Case &c : cases) {
        PathFixture g(false, false, c.n, c.arcs);
        Dispatch(g, c.id);
        ASSERT_EQ(g.host.pictures.size(), 1U);
        std::vector<int> colours;
        for (int v = 1; v <= c.n; ++v)
            colours.push_back(int(std::find(std::begin(palette), std::end(palette), *g.host.pictures[0].fills[v])
                                  - std::begin(palette)));
        EXPECT_EQ(colours, c.colours) << int(c.id) << " on " << c.n << " vertices";
    }
}

TEST(ColouringTexts, CompleteGraphOf255VerticesNeeds255Colours)
{
    // All vertices are joined to each other, so no two can share a colour. The last check reaches
    // far past the fixed palette entries and holds each fill to 24 bits.
    PathFixture g(false, false, 255);
    Complete(g, 1, 255);
    Dispatch(g, AlgorithmId::FindColorsAlternativ);
    EXPECT_EQ(g.pane.lines(), Lines({"Хроматическое число графа 255."}));
    ASSERT_EQ(g.host.pictures.size(), 1U);
    for (int v = 1; v <= 255; ++v)
        EXPECT_LE(*g.host.pictures[0].fills[v], 0xFFFFFF);
}

TEST(TreeTexts, Verdicts)
{
    struct Case {
        int n;
        std::initializer_list<Arc> arcs;
        const char *line;
    };
    // The last two cases are both disconnected and hold a triangle. The verdict is "not a tree"
    // when the triangle contains vertex 1, and "not connected" when it lies apart from it. The
    // last one has 4 arcs on 5 vertices, so counting arcs alone would not show the fault in the
    // graph.
    const Case cases[] = {
        {1, {}, "Граф является деревом"},
        {4, {{1, 2, 1}, {1, 3, 1}, {3, 4, 1}}, "Граф является деревом"},
        {4, {{1, 2, 1}, {3, 4, 1}}, "Граф не является связанным"},
        {5, {{1, 2, 1}, {2, 3, 1}, {3, 1, 1}}, "Граф не является деревом"},
        {5, {{1, 2, 1}, {3, 4, 1}, {4, 5, 1}, {5, 3, 1}}, "Граф не является связанным"},
    };
    for (const Case &c : cases) {
        PathFixture g(false, false, c.n, c.arcs);
        Dispatch(g, AlgorithmId::IsThree);
        EXPECT_EQ(g.pane.lines(), Lines({c.line})) << c.n;
        EXPECT_EQ(g.doc->Report.Text, U("<b>") + U(c.line) + U("</b><br>"));
    }
}

TEST(FlowTexts, CaptionsAndTheFaultOfCappedSuperArcs)
{
    PathFixture single(true, true, 2, {{1, 2, 5}});
    Dispatch(single, AlgorithmId::FindStreamMax);
    EXPECT_EQ(single.pane.lines(), Lines({"Максимальный поток равен 5"}));
    ASSERT_EQ(single.host.pictures.size(), 1U);
    ASSERT_EQ(single.host.pictures[0].arcs.size(), 1U);
    // The flow of 5 fills the arc completely, so both numbers of the caption are equal.
    EXPECT_EQ(single.host.pictures[0].arcs[0].caption, QStringLiteral("5/5"));
    EXPECT_TRUE(single.host.pictures[0].arcs[0].active);

    // Vertex 1 can send out 3 + 4 = 7, and 2 -> 4 and 3 -> 4 can take that much, so the flow is 7
    // without any use of 2 -> 3.
    PathFixture routes(true, true, 4, {{1, 2, 3}, {1, 3, 4}, {2, 4, 3}, {3, 4, 9}, {2, 3, 6}});
    Dispatch(routes, AlgorithmId::FindStreamMax);
    EXPECT_EQ(routes.pane.lines(), Lines({"Максимальный поток равен 7"}));

    // This algorithm accepts one sink only and refuses the graph; the variant for several sources
    // and sinks is tested below.
    PathFixture twoSinks(true, true, 3, {{1, 2, 1}, {1, 3, 1}});
    Dispatch(twoSinks, AlgorithmId::FindStreamMax);
    EXPECT_EQ(twoSinks.ui.errors, QStringList{U("У орграфа более 2 стоков")});

    // Two sources of 50000 each into 3, out to two sinks: 100000 (not capped at 30000 per source).
    PathFixture several(true, true, 5, {{1, 3, 50000}, {2, 3, 50000}, {3, 4, 50000}, {3, 5, 50000}});
    const DocumentState before(*several.doc);
    Dispatch(several, AlgorithmId::FindStreamMaxSuper);
    EXPECT_EQ(several.pane.lines(), Lines({"Максимальный поток равен 100000"}));
    // The flows are shown through the host's picture, so the document must be equal to the
    // snapshot even after a successful run.
    EXPECT_TRUE(DocumentState(*several.doc) == before);
    ASSERT_EQ(several.host.pictures.size(), 1U);
    for (const ArcCaption &arc : several.host.pictures[0].arcs)
        EXPECT_EQ(arc.caption, QStringLiteral("50000/50000"));
}

TEST(ConnectivityTexts, DispatcherResults)
{
    PathFixture path(false, true, 3, {{1, 2, 5}, {2, 3, 7}});
    Dispatch(path, AlgorithmId::MonolitIs);
    EXPECT_EQ(path.pane.lines(), Lines({"Граф является связанным"}));
    Dispatch(path, AlgorithmId::FindRadiusAndDiametr);
    // The distances are 5, 7 and 12, so the vertices have eccentricities 12, 7 and 12. The radius
    // is the least of them and the diameter the greatest.
    EXPECT_EQ(path.pane.lines(), Lines({"Радиус графа равен 7. Диаметр равен 12"}));
    EXPECT_EQ(path.doc->Report.Text, U("<b>Радиус графа равен 7. Диаметр равен 12</b><br>"));
    Dispatch(path, AlgorithmId::FindExcentrisetet, 1);
    // The same graph gives 2 here, because this algorithm counts arcs and ignores the weights that
    // the radius uses.
    EXPECT_EQ(path.pane.lines(), Lines({"Эксцентриситет вершины  1 = 2"}));

    // With nothing else to reach, a single vertex counts as connected and all its distances are 0.
    PathFixture one(false, false, 1);
    Dispatch(one, AlgorithmId::MonolitIs);
    EXPECT_EQ(one.pane.lines(), Lines({"Граф является связанным"}));
    Dispatch(one, AlgorithmId::FindExcentrisetet, 1);
    EXPECT_EQ(one.pane.lines(), Lines({"Эксцентриситет вершины  1 = 0"}));
    Dispatch(one, AlgorithmId::FindRadiusAndDiametr);
    EXPECT_EQ(one.pane.lines(), Lines({"Радиус графа равен 0. Диаметр равен 0"}));

    PathFixture apart(false, false, 3, {{1, 2, 1}});
    Dispatch(apart, AlgorithmId::FindRadiusAndDiametr);
    EXPECT_EQ(apart.pane.lines(), Lines({"Граф не является связанным"}));
    // A start of 0 stands for no chosen vertex. It is reported as an error and not in the pane.
    Dispatch(apart, AlgorithmId::FindExcentrisetet, 0);
    EXPECT_EQ(apart.ui.errors, QStringList{U("Необходимо выделить вершину!")});
}

TEST(ConnectivityTexts, OrientedEccentricityNeedsEveryVertexReachedFromItsVertex)
{
    PathFixture g(true, false, 4, {{1, 2, 1}, {2, 1, 1}, {1, 3, 1}, {3, 4, 1}});
    // The line is a marker: the refusal below must leave the pane as it found it, not clear it
    // first.
    g.pane.addLine(QStringLiteral("earlier"));
    Dispatch(g, AlgorithmId::FindExcentrisetet, 3);
    EXPECT_EQ(g.ui.errors, QStringList{U("Граф не является связанным")});
    EXPECT_EQ(g.pane.lines(), QStringList{QStringLiteral("earlier")});
    // Vertex 1 reaches 2 and 3 in one step and 4 in two. There is no way back from 3 or 4, but
    // only what the chosen vertex can reach matters.
    Dispatch(g, AlgorithmId::FindExcentrisetet, 1);
    EXPECT_EQ(g.pane.lines(), Lines({"Эксцентриситет вершины  1 = 2"}));

    // Radius on an oriented graph: the pane is cleared, an empty report shown, then the refusal.
    Dispatch(g, AlgorithmId::FindRadiusAndDiametr);
    EXPECT_TRUE(g.pane.text().isEmpty());
    EXPECT_EQ(g.host.shownReports.last(), QString());
    EXPECT_EQ(g.ui.errors.last(), U("Этот алгоритм не для орграфов"));
}

TEST(SpanningTreeTexts, TotalAndMarks)
{
    PathFixture g(false, true, 4, {{1, 2, 3}, {2, 3, 1}, {1, 3, 3}, {3, 4, 2}});
    Dispatch(g, AlgorithmId::FindMinBasic);
    EXPECT_EQ(g.pane.lines(), Lines({"Граф имеет минимальное остовное дерево 6"}));
    // Edges 2-3 and 3-4 weigh 1 + 2. Then 1-2 and 1-3 tie at 3, and 1-2, which was added first, is
    // taken: 6 in total. Each edge appears as two cells.
    EXPECT_EQ(SelectedArcs(*g.doc), (std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}, {4, 3}}));
    EXPECT_EQ(g.doc->Arc(1, 2).ArrowMode, 0);

    PathFixture apart(false, true, 3, {{1, 2, 3}});
    Dispatch(apart, AlgorithmId::FindMinBasic);
    EXPECT_EQ(apart.pane.lines(), Lines({"Невозможно вычислить минимальное оставное дерево."}));
    // Vertices 1 and 2 could be joined, but a partial tree must not be left marked when vertex 3
    // cannot be reached.
    EXPECT_FALSE(AnythingMarked(*apart.doc));
}

TEST(CliqueTexts, TriangleAndTheListOfCliques)
{
    PathFixture triangle(false, false, 3, {{1, 2, 1}, {1, 3, 1}, {2, 3, 1}});
    Dispatch(triangle, AlgorithmId::FindMaxClickBronKerbosch);
    // The members are written in falling order, each followed by a space, so the line ends in one.
    EXPECT_EQ(triangle.pane.lines(),
              Lines({"Максимальный клик графа равен 3", "Вершины входящие в максимальный клик:", "3 2 1 "}));
    EXPECT_EQ(triangle.doc->Report.Text,
              U("<b>Максимальный клик графа равен 3</b><br>Вершины входящие в максимальный клик:<br>3 2 1 <br>"
                "Найденные клики графа<br>Найденный клик: 3 2 1 <br><br>"));
    EXPECT_EQ(SelectedArcs(*triangle.doc).size(), 6U);

    // Two triangles sharing vertex 3: both listed, the first found stays the best.
    PathFixture two(false, false, 5, {{1, 2, 1}, {1, 3, 1}, {2, 3, 1}, {3, 4, 1}, {3, 5, 1}, {4, 5, 1}});
    // Called directly, since the pane gives only the best clique. Both have 3 members, so a later
    // one of equal size must not replace the best.
    const Cliques cliques = FindCliques(ListedArcs(*two.doc), two.host);
    EXPECT_EQ(cliques.all, (std::vector<std::vector<int>>{{5, 4, 3}, {3, 2, 1}}));
    EXPECT_EQ(cliques.best, (std::vector<int>{5, 4, 3}));

    PathFixture none(false, false, 3);
    Dispatch(none, AlgorithmId::FindMaxClickBronKerbosch);
    // Without arcs each clique is a single vertex, and the answer is 3 because the first one found
    // is kept.
    EXPECT_EQ(none.pane.lines().last(), QStringLiteral("3 "));
}

TEST(PlanarityTexts, CombinationsK5AndK33)
{
    // The combinations are ordered by their largest member first, so all pairs within 1..3 come
    // before any pair with 4. The count below is C(32, 5), for the largest graph the planarity
    // test accepts.
    EXPECT_EQ(MakeCombination(2, 4), (std::vector<std::vector<int>>{{1, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}, {3, 4}}));
    EXPECT_EQ(MakeCombination(5, 32).size(), 201376U);

    PathFixture k5(false, false, 5);
    Complete(k5, 1, 5);
    Dispatch(k5, AlgorithmId::IsPlanar);
    EXPECT_EQ(k5.pane.lines(), Lines({"Граф не планарный ",
                                      "Чтобы сделать граф планарным необходимо удалить одну из следующих дуг:", "1 - 2",
                                      "1 - 3", "1 - 4", "1 - 5", "2 - 3", "2 - 4", "2 - 5", "3 - 4", "3 - 5", "4 - 5"}));
    EXPECT_TRUE(k5.doc->Report.Text.startsWith(U("<b>Граф не планарный </b><br>Чтобы сделать")));
    // All 10 edges of K5 are marked in both cells. Unlike the colouring, this result is shown by a
    // repaint of the document.
    EXPECT_EQ(SelectedArcs(*k5.doc).size(), 20U);
    EXPECT_EQ(k5.host.repaints, 1);

    PathFixture k33(false, false, 6);
    for (int p = 1; p <= 3; ++p)
        for (int q = 4; q <= 6; ++q)
            k33.doc->AddArc(p, q, false, 1);
    Dispatch(k33, AlgorithmId::IsPlanar);
    // The first two lines are the heading. The arcs follow by their larger end, so 2 - 4 comes
    // before 1 - 5, unlike the K5 list above.
    EXPECT_EQ(k33.pane.lines().mid(2), Lines({"1 - 4", "2 - 4", "3 - 4", "1 - 5", "2 - 5", "3 - 5", "1 - 6", "2 - 6",
                                              "3 - 6"}));
}

// A K5 or K3,3 found after contracting is answered by the subdivision it stands for: each of its
// arcs with the path through the vertices contracted into its ends, written as walked and as listed.
TEST(PlanarityTexts, AContractedMinorIsListedAsTheWholeSubdivision)
{
    const QStringList header =
        Lines({"Граф не планарный ", "Чтобы сделать граф планарным необходимо удалить одну из следующих дуг:"});
    // K3,3 (1,2,3 | 4,5,6) with 3-6 replaced by 3-7-6; oriented, with 7 -> 3 and 6 -> 7 listed.
    auto subdividedK33 = [](bool oriented) {
        // The fixture is made on the heap so that it can be handed out of the lambda without being
        // copied or moved.
        auto g = std::make_unique<PathFixture>(oriented, false, 7);
        for (int p = 1; p <= 3; ++p)
            for (int q = 4; q <= 6; ++q)
                if (p != 3 || q != 6)
                    g->doc->AddArc(p, q, false, 1);
        // The oriented variant stores both halves of the path 3-7-6 against the direction in which
        // it is walked.
        g->doc->AddArc(oriented ? 7 : 3, oriented ? 3 : 7, false, 1);
        g->doc->AddArc(oriented ? 6 : 7, oriented ? 7 : 6, false, 1);
        return g;
    };
    for (bool oriented : {false, true}) {
        SCOPED_TRACE(oriented ? "oriented" : "non-oriented");
        const auto g = subdividedK33(oriented);
        const Planarity planarity = TestPlanarity(ListedArcs(*g->doc), g->host);
        ASSERT_EQ(planarity.verdict, Planarity::Verdict::NotPlanar);
        std::vector<std::pair<int, int>> expected{{1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5},
                                                  {3, 5}, {1, 6}, {2, 6}, {3, 7}, {7, 6}};
        if (oriented) {
            // The last two entries are the halves of the path. An oriented graph must name arcs
            // that exist, 7 -> 3 and 6 -> 7, while the non-oriented answer keeps the order of the
            // walk.
            expected[8] = {7, 3};
            expected[9] = {6, 7};
        }
        EXPECT_EQ(planarity.arcs, expected);
    }
    const auto g = subdividedK33(false);
    Dispatch(*g, AlgorithmId::IsPlanar);
    EXPECT_EQ(g->pane.lines(), header + Lines({"1 - 4", "2 - 4", "3 - 4", "1 - 5", "2 - 5", "3 - 5", "1 - 6", "2 - 6",
                                               "3 - 7", "7 - 6"}));
    // Eight direct arcs and the two halves make 10 edges, or 20 cells.
    EXPECT_EQ(SelectedArcs(*g->doc).size(), 20U);
    EXPECT_TRUE(g->doc->Arc(7, 6).Selected);
}

TEST(PlanarityTexts, EveryVerdictIsExact)
{
    PathFixture small(false, false, 4);
    Complete(small, 1, 4);
    Dispatch(small, AlgorithmId::IsPlanar);
    EXPECT_EQ(small.pane.lines(), Lines({"Граф планарный"}));

    // K5 with the edge 4-5 replaced by 4-6-5; K3,3 (2,3,4 | 5,6,7) with 2-5 replaced by 2-1-5.
    PathFixture k5(false, false, 6);
    // K5 loses one of its 10 edges and gains two, so the answer has 11 lines and 22 marked cells.
    Complete(k5, 1, 5);
    k5.doc->DeleteArc(4, 5);
    k5.doc->AddArc(4, 6, false, 1);
    k5.doc->AddArc(6, 5, false, 1);
    PathFixture k33(false, false, 7);
    for (int p = 2; p <= 4; ++p)
        for (int q = 5; q <= 7; ++q)
            if (p != 2 || q != 5)
                k33.doc->AddArc(p, q, false, 1);
    k33.doc->AddArc(2, 1, false, 1);
    k33.doc->AddArc(1, 5, false, 1);
    // The passes find no K5 or K3,3 in them: the answer is the subdivision, here the whole graph.
    const QStringList header =
        Lines({"Граф не планарный ", "Чтобы сделать граф планарным необходимо удалить одну из следующих дуг:"});
    Dispatch(k5, AlgorithmId::IsPlanar);
    // The arcs here are written with the lower number first, so 5 - 6 appears although it was
    // added as 6 - 5.
    EXPECT_EQ(k5.pane.lines(), header + Lines({"1 - 2", "1 - 3", "1 - 4", "1 - 5", "2 - 3", "2 - 4", "2 - 5", "3 - 4",
                                               "3 - 5", "4 - 6", "5 - 6"}));
    EXPECT_EQ(SelectedArcs(*k5.doc).size(), 22U);
    Dispatch(k33, AlgorithmId::IsPlanar);
    EXPECT_EQ(k33.pane.lines(), header + Lines({"1 - 2", "1 - 5", "2 - 6", "2 - 7", "3 - 5", "3 - 6", "3 - 7", "4 - 5",
                                                "4 - 6", "4 - 7"}));
    EXPECT_TRUE(k33.doc->Report.Text.startsWith(U("<b>Граф не планарный </b><br>Чтобы сделать")));

    // The Petersen graph (outer 5-cycle, spokes, inner pentagram) holds a subdivided K3,3 but no K5
    // or K3,3 itself; the arc to a pendant vertex 11 is no part of the answer.
    PathFixture petersen(false, false, 11);
    // Vertices 1..5 form the outer ring and 6..10 the inner one. The remainder closes both rings:
    // for i = 4 the arcs are 5-1, 5-10 and 10-7.
    for (int i = 0; i < 5; ++i) {
        petersen.doc->AddArc(1 + i, 1 + (i + 1) % 5, false, 1);
        petersen.doc->AddArc(1 + i, 6 + i, false, 1);
        petersen.doc->AddArc(6 + i, 6 + (i + 2) % 5, false, 1);
    }
    petersen.doc->AddArc(11, 1, false, 1);
    Dispatch(petersen, AlgorithmId::IsPlanar);
    const QStringList lines = petersen.pane.lines();
    // Any subdivision of K3,3 has at least 9 arcs, after two heading lines. The test does not fix
    // which subdivision is found, only what must hold for each.
    ASSERT_GE(lines.size(), 2 + 9);
    EXPECT_EQ(lines.mid(0, 2), header);
    EXPECT_FALSE(lines.contains(QStringLiteral("1 - 11")));
    // Each line after the heading names one edge, and its two cells must be marked, so the pane
    // and the marks have to agree.
    EXPECT_EQ(SelectedArcs(*petersen.doc).size(), 2U * size_t(lines.size() - 2));
    EXPECT_FALSE(petersen.doc->Arc(1, 11).Selected);

    // A wheel with 6 spokes is planar, though dense enough for the passes.
    PathFixture wheel(false, false, 7);
    for (int i = 0; i < 6; ++i) {
        wheel.doc->AddArc(1 + i, 1 + (i + 1) % 6, false, 1);
        wheel.doc->AddArc(1 + i, 7, false, 1);
    }
    Dispatch(wheel, AlgorithmId::IsPlanar);
    EXPECT_EQ(wheel.pane.lines(), Lines({"Граф планарный"}));
    EXPECT_FALSE(AnythingMarked(*wheel.doc));

    // One vertex over the limit is refused even though a graph without arcs is planar, because the
    // size is checked before anything is searched.
    PathFixture big(false, false, 33);
    Dispatch(big, AlgorithmId::IsPlanar);
    EXPECT_EQ(big.ui.errors, QStringList{U("Граф должен содержать не больше 32 вершин")});
    EXPECT_TRUE(big.host.shownReports.isEmpty());
}
