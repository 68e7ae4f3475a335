/*
 * Runs graph commands by id through RunGraphCommand, with recording services and a scripted host
 * in place of real windows. The services add a line to a list when a command asks for text, asks
 * about saving or repaints, so the order of the questions can be checked as well as the outcome.
 * One test fixes that order and the refusal codes; the other expects a result text from thirteen
 * commands.
 */
#include <gtest/gtest.h>

#include "graph/algorithms/algorithm_commands.h"
#include "graph_fixtures.h"

using namespace kest;
using namespace kest::testing;

namespace {

// Services that record what the window was asked to do.
struct RecordedServices {
    std::vector<QString> calls;
    bool allowChange = true;
    QString typed = QStringLiteral("A");
    const GraphModel *graph = nullptr;

    // The lambdas keep a pointer to this object, so it must outlive the returned services and stay
    // where it is.
    AlgorithmServices Services()
    {
        AlgorithmServices s;
        s.askText = [this](const TextQuestion &q) {
            calls.push_back(QStringLiteral("ask ") + q.defaultText);
            return std::optional<QString>(typed);
        };
        s.mayChangeGraph = [this] {
            calls.push_back(QStringLiteral("save question"));
            return allowChange;
        };
        s.repaint = [this] {
            // Logs the flag as it stands during the repaint, since the command switches the names
            // off again before it returns.
            calls.push_back(QStringLiteral("repaint names %1").arg(graph && graph->showNamesAlways ? 1 : 0));
        };
        s.resultPen = 9;
        return s;
    }
};

}  // namespace

TEST(AlgorithmCommandsTest, QuestionsComeInTheirPlaces)
{
    struct Case {
        int id;
        Edges edges;
        int n;
        bool allowChange;
        std::vector<QString> calls;
        int code;
    };
    // Names are shown and repainted before a vertex is asked for; the default D is the last of
    // four vertices. Declining the save question gives code 0, just like success, so the unchanged
    // edges are checked too.
    const std::vector<Case> cases{
        // Orientation refuses a disconnected graph before its save question; Euler asks first.
        {CmdOrient, {{0, 1}, {2, 3}}, 4, true, {}, CodeDisconnected},
        {CmdOrient, CycleEdges(3), 3, false, {QStringLiteral("save question")}, 0},
        {CmdEuler, {{0, 1}, {2, 3}}, 4, true, {QStringLiteral("save question")}, CodeDisconnected},
        {CmdEuler, CycleEdges(3), 3, false, {QStringLiteral("save question")}, 0},
        {CmdNearestNeighbour, CompleteEdges(4), 4, true, {QStringLiteral("repaint names 1"), QStringLiteral("ask D")}, 0},
        {CmdDijkstra, CycleEdges(4), 4, true, {QStringLiteral("repaint names 1"), QStringLiteral("ask D")}, 0},
        {CmdRandomTours, CycleEdges(4), 4, true, {}, CodeIncompleteGraph},
    };
    for (const Case &c : cases) {
        GraphModel g = MakeGraph(c.n, c.edges);
        const GraphModel before = g;
        RecordedServices recorded;
        recorded.allowChange = c.allowChange;
        recorded.graph = &g;
        ScriptedRunHost host;
        const AlgorithmOutcome out = RunGraphCommand(c.id, g, host, recorded.Services());
        EXPECT_EQ(out.code, c.code) << c.id;
        EXPECT_EQ(recorded.calls, c.calls) << c.id;
        EXPECT_FALSE(g.showNamesAlways);
        if (!c.allowChange || c.code != 0) {
            EXPECT_TRUE(g.edges == before.edges) << c.id;
        }
    }
}

TEST(AlgorithmCommandsTest, EveryMenuCommandRuns)
{
    const int ids[] = {CmdHamiltonCycle, CmdHamiltonPath, CmdOrient,   CmdNearestNeighbour, CmdSortedEdges,
                       CmdKruskal,       CmdPrim,         CmdDijkstra, CmdRandomTours,      CmdEuler,
                       CmdColour,        CmdBestTour,     CmdImproveTour};
    SeedRandom(8);
    for (int id : ids) {
        ASSERT_TRUE(IsGraphAlgorithmCommand(id));
        // K5 suits these commands: it is connected, has no bridge, and its vertices have the even
        // degree 4, as a closed Euler trail needs.
        GraphModel g = MakeGraph(5, CompleteEdges(5), 3);
        if (id == CmdBestTour || id == CmdImproveTour) {
            // A tour of K5 has five edges, and 5 * 3 = 15.
            g.bestTourWeight = 15;
        }
        RecordedServices recorded;
        ScriptedRunHost host(&g);
        host.stopAtPoll = 500;   // ends the random tours; enough for the orientation
        const AlgorithmOutcome out = RunGraphCommand(id, g, host, recorded.Services());
        EXPECT_EQ(out.code, 0) << id;
        EXPECT_FALSE(g.resultText.isEmpty()) << id;
    }
    EXPECT_FALSE(IsGraphAlgorithmCommand(730));
}
