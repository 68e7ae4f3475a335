// Golden texts, table shapes and ties of the five path searches on small fixtures.
#include "algorithm_test_support.h"

#include "algorithms/path_search.h"
#include "algorithms/shortest_paths.h"

#include <gtest/gtest.h>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// Oriented, weighted: 1 -> 2 of 17, vertex 3 isolated.
struct SmallGraph : PathFixture {
    // The arguments are oriented, weighted, the vertex count and the arcs as from, to, weight. The
    // one arc gives the tests a reached pair (1, 2), a pair with an isolated end (1, 3) and a pair
    // against the direction (2, 1).
    SmallGraph() : PathFixture(true, true, 3, {{1, 2, 17}}) {}
};

} // namespace

TEST(PathTexts, DijkstraReached)
{
    SmallGraph g;
    const SearchResult r = FindPathDijkstra(*g.doc, 1, 2, g.pane, g.host);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.distance, 17);
    EXPECT_EQ(g.path(), (std::vector<int>{1, 2}));
    // Table numbers are right-aligned to three characters, so 17 becomes " 17", and an unreached
    // vertex shows x padded to the same width.
    EXPECT_EQ(g.pane.lines(), Lines({"Алгоритм Дейкстры :", "Вершины 2 достижима из вершины 1 за 17",
                                     "Достижимость вершин из вершины 1", "| 1 | 2 | 3 |", "|  0| 17|  x|"}));
    // The report keeps the padding of the numbers but writes the x bare, so its cells can't be
    // compared with the pane's character for character.
    EXPECT_EQ(g.doc->Report.Text,
              U("<b>Алгоритм Дейкстры :</b><br>Вершины 2 достижима из вершины 1 за 17<br>"
                "Достижимость вершин из вершины 1<br><table border=1><tr><td>1</td><td>2</td><td>3</td></tr>"
                "<tr><td>  0</td><td> 17</td><td>x</td></tr></table>"));
    // One run shows one report, and it is shown after its text is complete: the recorded copy
    // equals the final text in the document.
    EXPECT_EQ(g.host.shownReports, QStringList{g.doc->Report.Text});
}

TEST(PathTexts, DijkstraNotReached)
{
    SmallGraph g;
    // The leftover line proves that a search which runs empties the pane first; otherwise "old
    // result" would stand before the title in the text compared below.
    g.pane.addLine(QStringLiteral("old result"));
    const SearchResult r = FindPathDijkstra(*g.doc, 1, 3, g.pane, g.host);
    EXPECT_EQ(r.count, -1);
    // An unreached finish gives distance 0 here but -1 in Ford-Bellman and Floyd, so count, which
    // is -1 in all three, is what tells failure.
    EXPECT_EQ(r.distance, 0);
    EXPECT_TRUE(g.path().empty());
    // The sentence is appended: no line break after it.
    EXPECT_EQ(g.pane.text(), U("Алгоритм Дейкстры :\nВершины 3 не достижима из вершины 1."));
    EXPECT_EQ(g.doc->Report.Text, U("<b>Алгоритм Дейкстры :</b><br>Вершины 3 не достижима из вершины 1.<br>"));
    EXPECT_EQ(g.host.shownReports.size(), 1);
}

TEST(PathTexts, FordBellmanStepTable)
{
    SmallGraph g;
    const SearchResult r = FindPathFordBellman(*g.doc, 1, 2, g.pane, g.host);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.distance, 17);
    // Each row is a vertex and column k its least distance over at most k arcs: vertex 2 is 17
    // from the first column on. Cells are four characters wide, but an x sits one place further
    // left than the last digit of a number, which leaves a blank at the end of row 3.
    EXPECT_EQ(g.pane.lines(), Lines({"Алгоритм Форда-Белмана:", "Вершины 2 достижима из вершины 1 за 17.",
                                     "__| 1 | 2 | 3 |", "1|   0   0   0", "2|  17  17  17", "3|  x   x   x "}));
    EXPECT_EQ(g.doc->Report.Text,
              U("<b>Алгоритм Форда-Белмана:</b><br>Вершины 2 достижима из вершины 1 за 17.<br><table border=1>"
                "<tr><td></td><td>1</td><td>2</td><td>3</td></tr>"
                "<tr><td>1</td><td>  0</td><td>  0</td><td>  0</td></tr>"
                "<tr><td>2</td><td> 17</td><td> 17</td><td> 17</td></tr>"
                "<tr><td>3</td><td>x</td><td>x</td><td>x</td></tr></table>"));
}

TEST(PathTexts, FordBellmanNotReachedHasNoTable)
{
    SmallGraph g;
    const SearchResult r = FindPathFordBellman(*g.doc, 1, 3, g.pane, g.host);
    EXPECT_EQ(r.count, -1);
    EXPECT_EQ(r.distance, -1);
    // The whole text is compared rather than its lines, which shows both that no table follows and
    // that the sentence has no line break after it.
    EXPECT_EQ(g.pane.text(), U("Алгоритм Форда-Белмана:\nВершины 3 не достижима из вершины 1."));
    EXPECT_EQ(g.host.shownReports.size(), 1);
}

TEST(PathTexts, FloydNotReachedStillWritesTheTable)
{
    SmallGraph g;
    const SearchResult r = FindPathFloyd(*g.doc, 1, 3, g.pane, g.host);
    EXPECT_EQ(r.count, -1);
    EXPECT_EQ(r.distance, -1);
    EXPECT_TRUE(g.path().empty());
    // The table covers every pair, row to column, so it is worth writing even when the pair asked
    // for has no path: 17 stands in row 1, column 2, while row 2, column 1 holds x.
    EXPECT_EQ(g.pane.lines(), Lines({"Алгоритм Флойда-Уоршолла:", "Вершины 3 не достижима из вершины 1.",
                                     "   | 1 | 2 | 3 |", "1|   0  17   x", "2|   x   0   x", "3|   x   x   0"}));
    EXPECT_EQ(g.doc->Report.Text,
              U("<b>Алгоритм Флойда-Уоршолла:</b><br>Вершины 3 не достижима из вершины 1.<br><table border=1>"
                "<tr><td></td><td>1</td><td>2</td><td>3</td></tr>"
                "<tr><td>1</td><td>  0</td><td> 17</td><td>x</td></tr>"
                "<tr><td>2</td><td>x</td><td>  0</td><td>x</td></tr>"
                "<tr><td>3</td><td>x</td><td>x</td><td>  0</td></tr></table>"));
}

TEST(PathTexts, FloydReachedSentence)
{
    SmallGraph g;
    const SearchResult r = FindPathFloyd(*g.doc, 1, 2, g.pane, g.host);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.distance, 17);
    // The sentence is the second line, after the title. value() gives an empty string when the
    // line is missing, so a short output fails the comparison instead of reading out of range.
    EXPECT_EQ(g.pane.lines().value(1), U("Вершины 2 достижима из вершины 1 длинна пути 17."));
}

TEST(PathTexts, WaveFrontAdjacentAndUnreached)
{
    SmallGraph g;
    SearchResult r = FindPathWaveFront(*g.doc, 1, 2, g.pane, g.host);
    // The wave counts vertices, both ends included, so a single arc gives 2, and the sentence
    // below reports that count and not a distance.
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(g.path(), (std::vector<int>{1, 2}));
    EXPECT_EQ(g.pane.text(), U("Волновой Алгоритм :\nВершины 2 достижима из вершины 1 за 2 вершин."));
    EXPECT_EQ(g.doc->Report.Text, U("<b>Волновой Алгоритм :</b><br>Вершины 2 достижима из вершины 1 за 2 вершин.<br>"));

    // The second run uses the same document and pane. Its checks pass only if the path 1, 2 and
    // the text of the first run are gone.
    r = FindPathWaveFront(*g.doc, 2, 1, g.pane, g.host); // against the arc
    EXPECT_EQ(r.count, -1);
    EXPECT_TRUE(g.path().empty());
    EXPECT_EQ(g.pane.text(), U("Волновой Алгоритм :\nВершины 1 не достижима из вершины 2."));
}

TEST(PathTexts, TarryNamesAndSentences)
{
    // Five vertices named 1..5; the finish 5 is isolated.
    PathFixture g(false, false, 5, {{1, 2, 1}, {2, 3, 1}, {1, 4, 1}});
    SearchResult r = FindPathTarry(*g.doc, 1, 5, g.pane, g.host);
    EXPECT_EQ(r.count, -1);
    // A count of -1 alone does not say why there is no path; stopped being false marks a search
    // that ran out of arcs rather than one that was interrupted.
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(g.pane.text(), U("Алгоритм Терри:\nВершины 5 не достижима из вершины 1."));
    EXPECT_EQ(g.doc->Report.Text, U("<b>Алгоритм Терри:</b><br>Вершины 5 не достижима из вершины 1.<br>"));

    r = FindPathTarry(*g.doc, 1, 3, g.pane, g.host);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(g.path(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(g.pane.text(), U("Алгоритм Терри:\nВершины 3 достижима из вершины 1."));
}

TEST(PathTexts, NamesFollowTheNamingTable)
{
    // The last argument is the first number used for names: vertex 1 is shown as 10 and vertex 2
    // as 11. The searches still take the vertex numbers 1 and 2.
    PathFixture g(true, true, 2, {{1, 2, 4}}, 10);
    FindPathDijkstra(*g.doc, 1, 2, g.pane, g.host);
    EXPECT_EQ(g.pane.lines(), Lines({"Алгоритм Дейкстры :", "Вершины 11 достижима из вершины 10 за 4",
                                     "Достижимость вершин из вершины 10", "| 10 | 11 |", "|  0|  4|"}));
}

TEST(PathTexts, EqualOrInvalidVerticesWriteNothing)
{
    SmallGraph g;
    g.pane.addLine(QStringLiteral("kept"));
    // A stale path is planted because a refused search must still empty the buffer, while it
    // leaves the pane and the reports as they were.
    g.doc->PathBuffer = {1, 2};
    using Search = SearchResult (*)(TAllGraf &, int, int, TextPane &, AlgorithmHost &);
    const Search searches[] = {FindPathTarry, FindPathWaveFront, FindPathDijkstra, FindPathFordBellman, FindPathFloyd};
    // With three vertices these are equal ends, a start below 1, a finish above the count and a
    // negative start.
    const std::pair<int, int> pairs[] = {{2, 2}, {0, 2}, {1, 4}, {-1, 1}};
    for (Search search : searches)
        for (auto [s, f] : pairs) {
            const SearchResult r = search(*g.doc, s, f, g.pane, g.host);
            EXPECT_EQ(r.count, -1);
            EXPECT_TRUE(g.path().empty());
        }
    // Checked once after all 20 runs, five searches by four pairs, so a single write by any of
    // them shows here.
    EXPECT_EQ(g.pane.text(), QStringLiteral("kept\n"));
    EXPECT_TRUE(g.host.shownReports.isEmpty());
    // Dijkstra and Ford-Bellman report distance 0 when they do not run.
    EXPECT_EQ(FindPathDijkstra(*g.doc, 2, 2, g.pane, g.host).distance, 0);
    EXPECT_EQ(FindPathFordBellman(*g.doc, 2, 2, g.pane, g.host).distance, 0);
}

TEST(PathShapes, FordBellmanRowDecreasesWhenACheaperLongerPathArrives)
{
    // 1 -> 4 directly for 100, or 1 -> 2 -> 3 -> 4 for 3.
    PathFixture g(true, true, 4, {{1, 4, 100}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}});
    const SearchResult r = FindPathFordBellman(*g.doc, 1, 4, g.pane, g.host);
    EXPECT_EQ(r.distance, 3);
    EXPECT_EQ(g.path(), (std::vector<int>{1, 2, 3, 4}));
    const QStringList lines = g.pane.lines();
    // Title, sentence, header and four rows. It is an ASSERT because the indexing below would run
    // past the end of a shorter list.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[2], QStringLiteral("__| 1 | 2 | 3 | 4 |"));
    EXPECT_EQ(lines[3], QStringLiteral("1|   0   0   0   0"));
    EXPECT_EQ(lines[4], QStringLiteral("2|   1   1   1   1"));
    EXPECT_EQ(lines[5], QStringLiteral("3|  x    2   2   2"));
    // One or two arcs reach vertex 4 only directly, for 100; with three arcs the chain costs 1 + 1
    // + 1 = 3 and replaces it.
    EXPECT_EQ(lines[6], QStringLiteral("4| 100 100   3   3"));
}

TEST(PathShapes, OrientedFloydTableIsAsymmetric)
{
    PathFixture g(true, true, 3, {{1, 2, 5}, {2, 3, 7}});
    FindPathFloyd(*g.doc, 1, 3, g.pane, g.host);
    // mid(2) skips the title and the sentence. The 12 in row 1 is 5 + 7 through vertex 2, and no
    // arc leads back, hence the x cells below the diagonal.
    EXPECT_EQ(g.pane.lines().mid(2),
              (QStringList{"   | 1 | 2 | 3 |", "1|   0   5  12", "2|   x   0   7", "3|   x   x   0"}));
    EXPECT_EQ(g.path(), (std::vector<int>{1, 2, 3}));

    // The same arcs non-oriented: the table is symmetric.
    PathFixture h(false, true, 3, {{1, 2, 5}, {2, 3, 7}});
    FindPathFloyd(*h.doc, 3, 1, h.pane, h.host);
    EXPECT_EQ(h.pane.lines().mid(3), (QStringList{"1|   0   5  12", "2|   5   0   7", "3|  12   7   0"}));
    EXPECT_EQ(h.path(), (std::vector<int>{3, 2, 1}));
}

TEST(PathTies, DijkstraKeepsTheFirstSettledPredecessor)
{
    // Both 1-3-4 and 1-2-4 weigh 3; vertex 3 settles first (distance 1), so 4 keeps it.
    PathFixture g(true, true, 4, {{1, 3, 1}, {1, 2, 2}, {3, 4, 2}, {2, 4, 1}});
    // Vertex 3 offers 4 a distance of 1 + 2 = 3. Vertex 2, settled next at 2, offers 2 + 1 = 3 as
    // well, and an equal offer does not replace the predecessor; only a smaller one would.
    const SearchResult r = FindPathDijkstra(*g.doc, 1, 4, g.pane, g.host);
    EXPECT_EQ(r.distance, 3);
    EXPECT_EQ(g.path(), (std::vector<int>{1, 3, 4}));
}

TEST(PathTies, WaveFrontKeepsTheLowestNumberedVertexOfThePreviousWave)
{
    // Vertex 1 lists 3 before 2; the wave still scans 2 first and 4 keeps it.
    PathFixture g(true, false, 4, {{1, 3, 1}, {1, 2, 1}, {3, 4, 1}, {2, 4, 1}});
    // Vertices 2 and 3 are both in the wave after 1, and each has an arc to 4, so the scan order
    // alone decides the path.
    const SearchResult r = FindPathWaveFront(*g.doc, 1, 4, g.pane, g.host);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(g.path(), (std::vector<int>{1, 2, 4}));
}

TEST(PathTies, TarryFollowsListOrderAndBacktracks)
{
    // 1 lists 2 first; from 2 the search first walks into a dead end (5 only leads back to 1).
    PathFixture g(true, false, 5, {{1, 2, 1}, {1, 3, 1}, {2, 5, 1}, {5, 1, 1}, {3, 4, 1}, {2, 3, 1}});
    // The walk goes 1, 2, 5, finds only the visited 1 there, returns to 2 and goes on to 3 and 4.
    // The answer has four vertices although 1, 3, 4 is shorter: the first path found is kept, not
    // the best one.
    const SearchResult r = FindPathTarry(*g.doc, 1, 4, g.pane, g.host);
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(g.path(), (std::vector<int>{1, 2, 3, 4}));

    // The same with the weights of a weighted graph: the weights do not matter.
    PathFixture w(true, true, 5, {{1, 2, 50}, {1, 3, 1}, {2, 5, 7}, {5, 1, 1}, {3, 4, 9}, {2, 3, 30}});
    // By weight 1, 3, 4 would cost 1 + 9 = 10 against 50 + 30 + 9 = 89 for the path returned.
    EXPECT_EQ(FindPathTarry(*w.doc, 1, 4, w.pane, w.host).count, 4);
    EXPECT_EQ(w.path(), (std::vector<int>{1, 2, 3, 4}));
}

// A deleted arc keeps its weight in its cell; only listed arcs may carry a path.
TEST(PathFaults, DeletedArcIsNeverFollowed)
{
    using Search = SearchResult (*)(TAllGraf &, int, int, TextPane &, AlgorithmHost &);
    const Search searches[] = {FindPathDijkstra, FindPathFordBellman, FindPathFloyd, FindPathWaveFront, FindPathTarry};
    for (bool oriented : {true, false}) {
        // The direct arc weighs as much as the way round, 10 = 5 + 5. A search that read the
        // weight left in the cell could therefore settle on 1, 3 by the tie and fail the path
        // check.
        PathFixture g(oriented, true, 3, {{1, 3, 10}, {1, 2, 5}, {2, 3, 5}});
        g.doc->DeleteArc(1, 3);
        // This is the precondition of the test: if deletion cleared the weight, the searches below
        // would pass without proving anything.
        ASSERT_EQ(g.doc->Arc(1, 3).Weight, 10);
        for (Search search : searches) {
            const SearchResult r = search(*g.doc, 1, 3, g.pane, g.host);
            EXPECT_EQ(g.path(), (std::vector<int>{1, 2, 3})) << "oriented " << oriented;
            EXPECT_EQ(r.count, 3);
        }
    }
}

TEST(PathFaults, NamesAreEscapedInTheReportOnly)
{
    // The fixture starts with no vertices so that each can be added with a chosen name.
    PathFixture g(false, true, 0);
    g.doc->Titles().SetTitleType(TitleKind::Manual);
    g.doc->AddVertex(20, 20, QStringLiteral("<img src=x>"), 1, 10);
    g.doc->AddVertex(60, 20, QStringLiteral("a&'\"b"), 2, 10);
    g.doc->AddArc(1, 2, false, 3);
    using Search = SearchResult (*)(TAllGraf &, int, int, TextPane &, AlgorithmHost &);
    const Search searches[] = {FindPathDijkstra, FindPathFordBellman, FindPathFloyd, FindPathWaveFront, FindPathTarry};
    for (Search search : searches) {
        // Both ends are named in the sentence, so the searches that write no table put both names
        // through the escaping too.
        search(*g.doc, 1, 2, g.pane, g.host);
        const QString &html = g.doc->Report.Text;
        EXPECT_FALSE(html.contains(QStringLiteral("<img"))) << html.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("a&'"))) << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("&lt;img src=x&gt;"))) << html.toStdString();
        // The ampersand has to be escaped once and not again: a second pass would turn &#39; into
        // &amp;#39; and this check would fail.
        EXPECT_TRUE(html.contains(QStringLiteral("a&amp;&#39;&quot;b"))) << html.toStdString();
        EXPECT_TRUE(g.pane.text().contains(QStringLiteral("<img src=x>")));
        EXPECT_TRUE(g.pane.text().contains(QStringLiteral("a&'\"b")));
    }
}

TEST(TextPaneSemantics, AddLineAndAppend)
{
    StringTextPane pane;
    pane.addLine(QStringLiteral("a"));
    EXPECT_EQ(pane.text(), QStringLiteral("a\n"));
    pane.append(QStringLiteral("b"));
    EXPECT_EQ(pane.text(), QStringLiteral("a\nb"));
    // The line left open by append is closed first, so c starts a line of its own instead of
    // joining b.
    pane.addLine(QStringLiteral("c"));
    EXPECT_EQ(pane.text(), QStringLiteral("a\nb\nc\n"));
    EXPECT_EQ(pane.lines(), (QStringList{"a", "b", "c"}));
    pane.clear();
    EXPECT_TRUE(pane.lines().isEmpty());
    pane.append(QStringLiteral("x"));
    // The first break closes the open x and the second ends the empty line, which gives two
    // breaks.
    pane.addLine(QString());
    EXPECT_EQ(pane.text(), QStringLiteral("x\n\n"));
}

TEST(PathLimits, ChainOfTheMostVertices)
{
    // 1 -> 2 -> ... -> 255: every search returns all of them, the buffer holds the whole path.
    PathFixture g(true, true, kMaxVertices);
    // The loop stops one short of the limit because each step joins v to v + 1, which makes 254
    // arcs. Each has the greatest weight, so the sum checked at the end is the largest that a path
    // without repeated vertices can reach.
    for (int v = 1; v < kMaxVertices; ++v)
        g.doc->AddArc(v, v + 1, false, kMaxWeight);
    using Search = SearchResult (*)(TAllGraf &, int, int, TextPane &, AlgorithmHost &);
    // The order matters: the distances are picked out below by index, and Floyd must come last
    // because the final check counts the lines its table leaves in the pane.
    const Search searches[] = {FindPathTarry, FindPathWaveFront, FindPathDijkstra, FindPathFordBellman, FindPathFloyd};
    std::vector<int> all(kMaxVertices);
    for (int v = 1; v <= kMaxVertices; ++v)
        all[v - 1] = v;
    std::vector<SearchResult> results;
    for (Search search : searches) {
        results.push_back(search(*g.doc, 1, kMaxVertices, g.pane, g.host));
        EXPECT_EQ(results.back().count, kMaxVertices);
        EXPECT_EQ(g.path(), all);
    }
    for (int k : {2, 3, 4}) // Dijkstra, Ford-Bellman, Floyd
        EXPECT_EQ(results[k].distance, (kMaxVertices - 1) * kMaxWeight);
    // Floyd's table: a header and one line per vertex after the title and the sentence.
    EXPECT_EQ(g.pane.lines().size(), 2 + 1 + kMaxVertices);
}
