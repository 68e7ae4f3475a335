// The dispatcher: applicability table, refusals and warnings, the tail, path marks, the busy guard
// and stopping a runaway search.
#include "algorithm_test_support.h"

#include "algorithms/dispatcher.h"
#include "algorithms/mark_path.h"

#include <gtest/gtest.h>

using namespace tavmap;
using namespace tavmap::testing;

namespace {

// A complete graph K_n whose last vertex is isolated: every simple path from vertex 1 is walked.
struct CompleteWithIsolatedFinish : PathFixture {
    explicit CompleteWithIsolatedFinish(int n) : PathFixture(false, false, n)
    {
        // Both loops stop below n, so vertex n gets no arc and cannot be reached: with n = 4 the
        // arcs are 1-2, 1-3 and 2-3. Starting j at i + 1 adds each undirected arc once.
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                doc->AddArc(i, j, false, 1);
    }
};

// True when a vertex or a listed arc carries a mark. Arcs are found through the adjacency lists,
// so a mark in a cell whose arc is not listed goes unnoticed.
bool AnythingMarked(const TAllGraf &doc)
{
    for (int v = 1; v <= doc.VertexCount; ++v)
        if (doc.Vertices[v].Selected)
            return true;
    // ArrowMode is tested besides Selected because either can be set without the other: the
    // refusal test plants an arrow on an arc that is not selected.
    for (int i = 1; i <= doc.VertexCount; ++i)
        for (int j : doc.AdjList.row(i))
            if (doc.Arc(i, j).Selected || doc.Arc(i, j).ArrowMode)
                return true;
    return false;
}

} // namespace

TEST(DispatcherTable, NamesRoundTrip)
{
    // The order matters: entry i is compared with element i of AllAlgorithms(), so reordering one
    // side alone fails the test.
    const char *names[] = {"FindTraceDekctri",
                           "FindMaxTraceDekctri",
                           "IsThree",
                           "FindTraceFloid",
                           "FindTraceFordBellama",
                           "FindTraceWaveFront",
                           "FindTraceAlgTerry",
                           "FindElersCep",
                           "FindElersLoop",
                           "FindGameltosCep",
                           "FindGameltosLoop",
                           "FindMinBasic",
                           "FindColors",
                           "FindColorsAlternativ",
                           "MonolitIs",
                           "FindExcentrisetet",
                           "FindRadiusAndDiametr",
                           "FindStreamMax",
                           "FindStreamMaxSuper",
                           "IsPlanar",
                           "FindMaxClickBronKerbosch",
                           "IsGrafAloop",
                           "FindCriticalPath"};
    const auto ids = AllAlgorithms();
    // This must be fatal, because the loop below indexes names with positions taken from ids.
    ASSERT_EQ(std::size(names), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(AlgorithmName(ids[i]), QLatin1String(names[i]));
        EXPECT_EQ(AlgorithmFromName(QLatin1String(names[i])), ids[i]);
    }
    // The lookup wants the exact name: a change of case, a mere prefix and a null string each find
    // nothing.
    EXPECT_FALSE(AlgorithmFromName(QStringLiteral("findtracedekctri")));
    EXPECT_FALSE(AlgorithmFromName(QStringLiteral("FindTrace")));
    EXPECT_FALSE(AlgorithmFromName(QString()));
}

TEST(DispatcherTable, ApplicabilityByGraphKind)
{
    // Columns: non-oriented unweighted, non-oriented weighted, oriented unweighted, oriented weighted.
    const std::pair<const char *, const char *> table[] = {
        {"FindTraceDekctri", "-+-+"},
        {"FindMaxTraceDekctri", "-+-+"},
        {"IsThree", "++--"},
        {"FindTraceFloid", "-+-+"},
        {"FindTraceFordBellama", "-+-+"},
        {"FindTraceWaveFront", "++++"},
        {"FindTraceAlgTerry", "++++"},
        {"FindElersCep", "++++"},
        {"FindElersLoop", "++++"},
        {"FindGameltosCep", "++--"},
        {"FindGameltosLoop", "++--"},
        {"FindMinBasic", "++--"},
        {"FindColors", "++--"},
        {"FindColorsAlternativ", "++--"},
        {"MonolitIs", "++--"},
        {"FindExcentrisetet", "++++"},
        {"FindRadiusAndDiametr", "++--"},
        {"FindStreamMax", "---+"},
        {"FindStreamMaxSuper", "---+"},
        {"IsPlanar", "++--"},
        {"FindMaxClickBronKerbosch", "++--"},
        {"IsGrafAloop", "++++"},
        {"FindCriticalPath", "---+"},
    };
    // An algorithm added without a row here fails at this line instead of going untested.
    ASSERT_EQ(std::size(table), size_t(kAlgorithmCount));
    // The order must match the columns of the table, since k indexes both. For "-+-+" the '+'
    // stands at k = 1 and k = 3, the two weighted kinds.
    const GraphKind kinds[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto &[name, expected] : table) {
        const auto id = AlgorithmFromName(QLatin1String(name));
        // Fatal because *id is dereferenced below.
        ASSERT_TRUE(id) << name;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(IsAlgorithmApplicable(*id, kinds[k]), expected[k] == '+') << name << " kind " << k;
            // The overload taking a name and a document has to give the same answer as the one
            // taking an id and a kind, so a real document of the same kind is built for it.
            DocFixture doc(kinds[k].oriented, kinds[k].weighted);
            EXPECT_EQ(IsAlgorithmApplicable(QLatin1String(name), *doc.doc), expected[k] == '+') << name;
        }
    }
    // The name is the only reason for the false here, as the table shows that other algorithms do
    // accept an oriented weighted graph.
    DocFixture doc(true, true);
    EXPECT_FALSE(IsAlgorithmApplicable(QStringLiteral("NoSuchAlgorithm"), *doc.doc));
}

TEST(Dispatcher, DijkstraRunsAndMarksThePath)
{
    // The detour 1 -> 2 -> 3 costs 4 + 5 = 9 and beats the direct arc of 20. Hence a distance of
    // 9, a count of 3 (vertices, not arcs), and no mark on 1 -> 3.
    PathFixture g(true, true, 3, {{1, 2, 4}, {2, 3, 5}, {1, 3, 20}});
    const DispatchResult r = RunAlgorithm(*g.doc, AlgorithmId::FindTraceDekctri, 1, 3, g.pane, g.host);
    EXPECT_EQ(r.outcome, DispatchOutcome::Ran);
    EXPECT_EQ(r.search.count, 3);
    EXPECT_EQ(r.search.distance, 9);
    EXPECT_TRUE(g.ui.errors.isEmpty());
    EXPECT_EQ(g.host.resizes, 1);
    EXPECT_EQ(g.host.repaints, 1);
    EXPECT_EQ(g.host.shownReports.size(), 1);
    EXPECT_EQ(g.pane.caretPosition(), 1);
    for (int v : {1, 2, 3})
        EXPECT_TRUE(g.doc->Vertices[v].Selected);
    EXPECT_EQ(g.doc->Arc(1, 2).ArrowMode, 1);
    EXPECT_EQ(g.doc->Arc(2, 3).ArrowMode, 1);
    EXPECT_FALSE(g.doc->Arc(1, 3).Selected);
}

TEST(Dispatcher, RefusedWhenNotForThisKind)
{
    struct Case {
        AlgorithmId id;
        bool oriented, weighted;
        const char *message;
    };
    const Case cases[] = {
        {AlgorithmId::FindTraceDekctri, false, false, "Этот алгоритм для нагруженого графа"},
        {AlgorithmId::FindTraceFloid, true, false, "Этот алгоритм для нагруженого графа"},
        {AlgorithmId::FindTraceFordBellama, false, false, "Этот алгоритм для нагруженого графа"},
    };
    for (const Case &c : cases) {
        PathFixture g(c.oriented, c.weighted, 3, {{1, 2, 1}, {2, 3, 1}});
        // Old output and old marks are planted so that the checks can tell them apart after the
        // refusal: the marks are gone, while the pane and the report keep their earlier text.
        g.pane.addLine(QStringLiteral("earlier result"));
        g.doc->Report.AddLine(QStringLiteral("earlier report"));
        g.doc->Vertices[2].Selected = 1;
        g.doc->Arc(1, 2).ArrowMode = 1;
        const DispatchResult r = RunAlgorithm(*g.doc, c.id, 1, 3, g.pane, g.host);
        EXPECT_EQ(r.outcome, DispatchOutcome::Refused);
        EXPECT_EQ(g.ui.errors, QStringList{U(c.message)});
        EXPECT_FALSE(AnythingMarked(*g.doc));
        EXPECT_EQ(g.pane.text(), QStringLiteral("earlier result\n"));
        EXPECT_EQ(g.doc->Report.Text, QStringLiteral("earlier report<br>"));
        EXPECT_TRUE(g.host.shownReports.isEmpty());
        // The marks are cleared without a repaint, unlike a run or an unknown name, which both
        // repaint once.
        EXPECT_EQ(g.host.repaints, 0);
        EXPECT_TRUE(g.doc->PathBuffer.empty());
    }
}

TEST(Dispatcher, WeightIgnoringSearchesWarnOnWeightedGraphsThenRun)
{
    // Unlike the refused cases, the message here does not end the dispatch: the path 1, 2, 3 is
    // still found, marked and repainted.
    for (AlgorithmId id : {AlgorithmId::FindTraceWaveFront, AlgorithmId::FindTraceAlgTerry}) {
        PathFixture g(false, true, 3, {{1, 2, 7}, {2, 3, 8}});
        const DispatchResult r = RunAlgorithm(*g.doc, id, 1, 3, g.pane, g.host);
        EXPECT_EQ(r.outcome, DispatchOutcome::Ran);
        EXPECT_EQ(
            g.ui.errors,
            QStringList{U("Этот алгоритм не для нагруженого графа.\rВо время поиска пути игнорируется веса дуг.")});
        EXPECT_EQ(r.search.count, 3);
        EXPECT_TRUE(g.doc->Vertices[3].Selected);
        EXPECT_EQ(g.doc->Arc(2, 3).ArrowMode, 1);
        EXPECT_EQ(g.host.repaints, 1);

        // The control case: the same search on an unweighted graph gives no message, which ties
        // the warning to the weights and not to the algorithm.
        PathFixture plain(false, false, 3, {{1, 2, 1}, {2, 3, 1}});
        RunAlgorithm(*plain.doc, id, 1, 3, plain.pane, plain.host);
        EXPECT_TRUE(plain.ui.errors.isEmpty());
    }
}

TEST(Dispatcher, EmptyGraphOrNegativeVertexIsSilent)
{
    // With no vertices the call is skipped although both vertex numbers are positive.
    PathFixture empty(true, true, 0);
    EXPECT_EQ(RunAlgorithm(*empty.doc, AlgorithmId::FindTraceDekctri, 1, 2, empty.pane, empty.host).outcome,
              DispatchOutcome::Skipped);
    PathFixture g(true, true, 3, {{1, 2, 1}});
    // A mark is planted to show that a skipped call still clears marks, even though it reports and
    // repaints nothing.
    g.doc->Vertices[1].Selected = 1;
    EXPECT_EQ(RunAlgorithm(*g.doc, AlgorithmId::FindTraceDekctri, -1, 2, g.pane, g.host).outcome,
              DispatchOutcome::Skipped);
    EXPECT_EQ(RunAlgorithm(*g.doc, AlgorithmId::FindTraceAlgTerry, 1, -1, g.pane, g.host).outcome,
              DispatchOutcome::Skipped);
    EXPECT_FALSE(AnythingMarked(*g.doc));
    // The fixtures are visited through pointers, so the checks read the very objects that the
    // calls above used.
    for (const PathFixture *f : {&empty, &g}) {
        EXPECT_TRUE(f->ui.errors.isEmpty());
        EXPECT_EQ(f->host.repaints, 0);
        EXPECT_TRUE(f->host.shownReports.isEmpty());
        EXPECT_TRUE(f->pane.text().isEmpty());
    }
}

TEST(Dispatcher, UnknownNameOnlyClearsMarksAndRepaints)
{
    // The second name differs from the real "FindColors" only in the case of its first letter, so
    // it must count as unknown too.
    for (const QString &name : {QStringLiteral("NoSuchAlgorithm"), QStringLiteral("findColors")}) {
        PathFixture g(false, false, 3, {{1, 2, 1}});
        g.doc->Vertices[1].Selected = 1;
        // A leftover path is planted. The result's count is 0, so none of its vertices may end up
        // marked.
        g.doc->PathBuffer = {1, 2};
        const DispatchResult r = RunAlgorithm(*g.doc, name, 1, 2, g.pane, g.host);
        // An unknown name is reported as Ran, not Refused or Skipped, so this outcome alone does
        // not prove that a search took place.
        EXPECT_EQ(r.outcome, DispatchOutcome::Ran);
        EXPECT_EQ(r.search.count, 0);
        EXPECT_FALSE(AnythingMarked(*g.doc));
        EXPECT_EQ(g.host.repaints, 1);
        EXPECT_TRUE(g.ui.errors.isEmpty());
        EXPECT_TRUE(g.host.shownReports.isEmpty());
        EXPECT_TRUE(g.pane.text().isEmpty());
    }
}

TEST(Dispatcher, EccentricityChecksItsVertexItself)
{
    // Its own check reports a missing vertex, so a negative start does not end the dispatch early.
    PathFixture g(false, false, 2, {{1, 2, 1}});
    const DispatchResult r = RunAlgorithm(*g.doc, AlgorithmId::FindExcentrisetet, -1, 0, g.pane, g.host);
    EXPECT_EQ(r.outcome, DispatchOutcome::Ran);
    // The same vertex arguments end the dispatch early for another algorithm, so the exception
    // belongs to the eccentricity alone.
    EXPECT_EQ(RunAlgorithm(*g.doc, AlgorithmId::FindColors, -1, 0, g.pane, g.host).outcome, DispatchOutcome::Skipped);
}

TEST(Dispatcher, NoPathMarksNothing)
{
    // The only arc is 1 -> 2, so vertex 3 is out of reach and the count is -1. That must not be
    // taken for a path length when marking, yet the repaint still happens.
    PathFixture g(true, true, 3, {{1, 2, 17}});
    const DispatchResult r = RunAlgorithm(*g.doc, QStringLiteral("FindTraceFloid"), 1, 3, g.pane, g.host);
    EXPECT_EQ(r.search.count, -1);
    EXPECT_FALSE(AnythingMarked(*g.doc));
    EXPECT_EQ(g.host.repaints, 1);
}

TEST(MarkPathTest, SingleVertexAndArrows)
{
    PathFixture g(false, false, 3, {{1, 2, 1}, {2, 3, 1}});
    // The buffer holds two vertices but the count passed is 1, so only the first entry is used. An
    // arc needs two consecutive entries, so none is marked.
    g.doc->PathBuffer = {2, 3};
    MarkPath(*g.doc, 1);
    EXPECT_TRUE(g.doc->Vertices[2].Selected);
    EXPECT_FALSE(g.doc->Vertices[3].Selected);
    EXPECT_FALSE(g.doc->Arc(2, 3).Selected);
    EXPECT_EQ(g.doc->Arc(2, 3).ArrowMode, 0);

    // Without this, vertex 2 would still be selected from the first half and its check below would
    // prove nothing.
    g.doc->ClearMarks();
    g.doc->Arc(2, 1).ArrowMode = 1; // left from an earlier mark in the other direction
    g.doc->PathBuffer = {1, 2, 3};
    MarkPath(*g.doc, 3);
    for (int v : {1, 2, 3})
        EXPECT_TRUE(g.doc->Vertices[v].Selected);
    // Forward cells carry the arrow, reverse cells are selected without one.
    EXPECT_TRUE(g.doc->Arc(1, 2).Selected);
    EXPECT_EQ(g.doc->Arc(1, 2).ArrowMode, 1);
    EXPECT_TRUE(g.doc->Arc(2, 1).Selected);
    // The arrow planted above is reset to 0, not merely left alone: marking 1 -> 2 also rewrites
    // the opposite cell.
    EXPECT_EQ(g.doc->Arc(2, 1).ArrowMode, 0);
    EXPECT_EQ(g.doc->Arc(2, 3).ArrowMode, 1);
    EXPECT_TRUE(g.doc->Arc(3, 2).Selected);
    EXPECT_EQ(g.doc->Arc(3, 2).ArrowMode, 0);
}

TEST(MarkPathTest, OrientedGraphLeavesReverseArcsAlone)
{
    // In an oriented graph 1 -> 2 and 2 -> 1 are separate arcs, so a path along the first must not
    // select the second.
    PathFixture g(true, false, 2, {{1, 2, 1}, {2, 1, 1}});
    g.doc->PathBuffer = {1, 2};
    MarkPath(*g.doc, 2);
    EXPECT_EQ(g.doc->Arc(1, 2).ArrowMode, 1);
    EXPECT_FALSE(g.doc->Arc(2, 1).Selected);
}

TEST(MarkPathTest, CountBeyondTheBufferOrBadEntriesAreIgnored)
{
    PathFixture g(false, false, 2, {{1, 2, 1}});
    // Vertex 9 does not exist, and the count of 200 exceeds the three entries. Vertices 1 and 2
    // are marked, but the arc between them is not, because the buffer's neighbouring pairs are 1-9
    // and 9-2.
    g.doc->PathBuffer = {1, 9, 2};
    MarkPath(*g.doc, 200);
    EXPECT_TRUE(g.doc->Vertices[1].Selected);
    EXPECT_TRUE(g.doc->Vertices[2].Selected);
    EXPECT_FALSE(g.doc->Arc(1, 2).Selected);
    g.doc->PathBuffer.clear();
    MarkPath(*g.doc, 3); // nothing to mark, nothing read
}

TEST(DispatcherStop, TarryOnK12StoppedThroughThePump)
{
    // Eleven connected vertices and an unreachable finish give far too many simple paths to walk
    // in a test, so the run has to end by the stop request.
    CompleteWithIsolatedFinish g(12);
    bool runningInPump = false;
    // Both variables start with the value that would fail the checks below, so a callback that is
    // never called cannot pass unnoticed.
    DispatchOutcome second = DispatchOutcome::Ran;
    g.host.stopAtPump = 2;
    // This runs in the middle of the outer RunAlgorithm call, so the inner call is a re-entry and
    // must come back as Busy. It happens at each pump, and the checks see the values of the last
    // one.
    g.host.onPump = [&] {
        runningInPump = IsAlgorithmRunning();
        second = RunAlgorithm(*g.doc, AlgorithmId::FindTraceWaveFront, 1, 2, g.pane, g.host).outcome;
    };
    const DispatchResult r = RunAlgorithm(*g.doc, AlgorithmId::FindTraceAlgTerry, 1, 12, g.pane, g.host);
    EXPECT_EQ(r.outcome, DispatchOutcome::Stopped);
    EXPECT_TRUE(r.search.stopped);
    EXPECT_EQ(r.search.count, -1);
    EXPECT_EQ(g.host.pumps, 2);
    // While it ran, a second algorithm was refused without touching anything.
    EXPECT_TRUE(runningInPump);
    EXPECT_EQ(second, DispatchOutcome::Busy);
    // One resize, and one repaint further down, belong to the outer run; the refused inner calls
    // add none.
    EXPECT_EQ(g.host.resizes, 1);

    EXPECT_EQ(g.pane.text(), U("Алгоритм Терри:\nПоиск прерван"));
    EXPECT_EQ(g.host.shownReports, QStringList{U("<b>Алгоритм Терри:</b><br>Поиск прерван<br>")});
    EXPECT_TRUE(g.doc->PathBuffer.empty());
    EXPECT_FALSE(AnythingMarked(*g.doc));
    EXPECT_EQ(g.host.repaints, 1);

    // Afterwards the document takes edits and algorithms again.
    EXPECT_FALSE(IsAlgorithmRunning());
    // This arc joins the finish to the rest of the graph, so the second search can succeed.
    g.doc->AddArc(11, 12, false, 1);
    // The callback and the stop request are both switched off, otherwise the rerun could be
    // interrupted or start a nested call again.
    g.host.onPump = nullptr;
    g.host.stopAtPump = 0;
    const DispatchResult again = RunAlgorithm(*g.doc, AlgorithmId::FindTraceAlgTerry, 1, 12, g.pane, g.host);
    EXPECT_EQ(again.outcome, DispatchOutcome::Ran);
    EXPECT_GT(again.search.count, 1);
    EXPECT_TRUE(g.doc->Vertices[12].Selected);
}

TEST(DispatcherStop, ExhaustiveSearchPumpsAndFinishesWhenNotStopped)
{
    // K9 with an isolated finish: every simple path from 1 through the 7 others, about 13700 steps.
    CompleteWithIsolatedFinish g(9);
    const DispatchResult r = RunAlgorithm(*g.doc, AlgorithmId::FindTraceAlgTerry, 1, 9, g.pane, g.host);
    EXPECT_EQ(r.outcome, DispatchOutcome::Ran);
    EXPECT_EQ(r.search.count, -1);
    // Counting simple paths of one or more arcs from vertex 1 gives 7 + 42 + 210 + 840 + 2520 +
    // 5040 + 5040 = 13699. Integer division leaves one pump for each full interval.
    EXPECT_EQ(g.host.pumps, 13699 / kPumpInterval);
    EXPECT_EQ(g.pane.text(), U("Алгоритм Терри:\nВершины 9 не достижима из вершины 1."));
}
