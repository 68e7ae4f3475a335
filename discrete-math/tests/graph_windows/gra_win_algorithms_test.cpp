// The "&Алгоритмы" commands driven through the graph window's menu: results, failures, the text window,
// step mode with Space and Q, and the busy guard against a second run.

#include "framework/windows/text_win.h"
#include "graph/algorithms/algorithm_commands.h"
#include "graph/windows/gra_win.h"
#include "graph_windows/graph_window_fixture.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kest {
namespace {

void PostKey(QWidget &w, Qt::Key key)
{
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

class GraWinAlgorithmsTest : public test::GraphWindowFixture<> {
protected:
    void SetUp() override
    {
        test::GraphWindowFixture<>::SetUp();
        if (HasFatalFailure())
            return;
        test::MakeTriangle(*w);
        w->ClearModified();
    }

    int treeWeight() const
    {
        int total = 0;
        for (const TEdgePair &p : *w->graph.resultList1)
            total += w->graph.edges.GetEdge(p.a, p.b);
        return total;
    }
};

TEST_F(GraWinAlgorithmsTest, TreesToursAndFailuresReachTheWindow)
{
    for (int id : {CmdKruskal, CmdPrim}) {
        ASSERT_TRUE(test::FireCommand(*w, id));
        ASSERT_TRUE(w->graph.resultList1.has_value()) << id;
        EXPECT_EQ(w->graph.resultList1->size(), 2u) << id;
        EXPECT_EQ(treeWeight(), 7) << id;
    }
    EXPECT_EQ(w->graph.resultKind, ResultPrimTree);

    // A Hamiltonian cycle goes to the text window after what it held.
    w->textWindow()->setText(QStringLiteral("earlier\r\n"));
    ASSERT_TRUE(test::FireCommand(*w, CmdHamiltonCycle));
    EXPECT_EQ(w->graph.resultKind, ResultHamiltonianCycle);
    EXPECT_TRUE(w->textWindow()->text().startsWith(QStringLiteral("earlier\r\nГамильтонов цикл\r\n")));

    // The best tour appears in the menu once a tour was found.
    ASSERT_TRUE(test::FireCommand(*w, CmdSortedEdges));
    EXPECT_TRUE(w->commandState(CmdBestTour).enabled);

    // A refused command shows its failure and leaves the graph alone.
    w->graph.SetEdge(0, 2, -1);
    const std::size_t boxes = seam.failureTexts().size();
    ASSERT_TRUE(test::FireCommand(*w, CmdHamiltonCycle));
    ASSERT_EQ(seam.failureTexts().size(), boxes + 1);
    EXPECT_EQ(seam.failureTexts().back(), QStringLiteral("цикл не существует"));
    EXPECT_EQ(w->graph.edges.GetEdge(0, 1), 3);
    EXPECT_FALSE(w->running());
}

// The Hamiltonian and tour commands write their lines into the text window and show it in front, even
// when the user had closed it.
TEST_F(GraWinAlgorithmsTest, HamiltonianAndTourTextsShowTheTextWindow)
{
    const std::pair<int, const char *> cases[] = {
        {CmdHamiltonCycle, "Гамильтонов цикл"},   {CmdHamiltonPath, "Гамильтонов путь"},
        {CmdNearestNeighbour, "старт ближ.соседа"}, {CmdSortedEdges, "цикл (сортировка ребер)"},
        {CmdRandomTours, "найден значительно лучший цикл"}, {CmdImproveTour, "найден значительно лучший цикл"}};
    TPreTextWin *text = w->textWindow();
    ASSERT_NE(text, nullptr);
    for (const auto &[id, first] : cases) {
        text->setText(QStringLiteral("earlier\r\n"));
        text->hide();
        if (id == CmdNearestNeighbour)
            seam.answerDialog({{FirstEditId, QStringLiteral("A")}}, IdOk);
        if (id == CmdRandomTours)
            PostKey(*w, Qt::Key_Q);
        ASSERT_TRUE(test::FireCommand(*w, id)) << id;
        EXPECT_TRUE(text->isVisible()) << id;
        EXPECT_TRUE(text->text().startsWith(QStringLiteral("earlier\r\n") + QString::fromUtf8(first))) << id;
    }
    EXPECT_TRUE(seam.failureTexts().empty());
}

TEST_F(GraWinAlgorithmsTest, StepModeWaitsForSpaceAndQRunsOn)
{
    w->graph.options.stepByStep = true;
    const QString caption = w->windowTitle();
    // The first wait after the dotted picture takes Space, the next one Q: the rest runs through.
    PostKey(*w, Qt::Key_Space);
    PostKey(*w, Qt::Key_Q);
    ASSERT_TRUE(test::FireCommand(*w, CmdKruskal));
    EXPECT_FALSE(w->graph.options.stepByStep);
    EXPECT_FALSE(w->commandState(707).checked);
    ASSERT_TRUE(w->graph.resultList1.has_value());
    EXPECT_EQ(w->graph.resultList1->size(), 2u);
    EXPECT_EQ(treeWeight(), 7);
    EXPECT_FALSE(w->graph.plainEdgesDotted);
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_FALSE(w->running());
    EXPECT_TRUE(seam.failureTexts().empty());
}

TEST_F(GraWinAlgorithmsTest, ASecondRunIsRefusedWhileOneGoesOn)
{
    std::unique_ptr<GraphRunHost> host = w->BeginRun();
    ASSERT_NE(host, nullptr);
    w->CmAlgorithm(CmdKruskal);
    EXPECT_FALSE(w->graph.resultList1.has_value());
    EXPECT_EQ(w->graph.resultKind, ResultNone);
    EXPECT_TRUE(seam.failureTexts().empty());
    host.reset();
    w->CmAlgorithm(CmdKruskal);
    EXPECT_EQ(w->graph.resultKind, ResultKruskalTree);
}

TEST_F(GraWinAlgorithmsTest, DijkstraAsksForTheRootAndCancelEndsSilently)
{
    seam.answerDialog({{FirstEditId, QStringLiteral("cancelled")}}, IdCancel);
    ASSERT_TRUE(test::FireCommand(*w, CmdDijkstra));
    EXPECT_EQ(w->graph.resultKind, ResultNone);
    EXPECT_TRUE(seam.failureTexts().empty());
    EXPECT_FALSE(w->graph.showNamesAlways);

    seam.answerDialog({{FirstEditId, QStringLiteral("99")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, CmdDijkstra));
    EXPECT_EQ(seam.failureTexts().size(), 1u);
    EXPECT_EQ(w->graph.resultKind, ResultNone);
}

} // namespace
} // namespace kest
