// The graph window edited with synthetic mouse events, its tool palette following tool changes, the
// labels dialog and generators run from the menu through the scripted seam.

#include "framework/string_table.h"
#include "graph/generator_commands.h"
#include "graph/graph_dialog_rules.h"
#include "graph/windows/gra_win.h"
#include "support/command_helpers.h"
#include "support/scripted_interaction.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kest {
namespace {

void Pump()
{
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents();
}

int EdgeCount(const GraphModel &g)
{
    int edges = 0;
    for (int a = 0; a <= g.highestIndex; ++a)
        for (int b = a + 1; b <= g.highestIndex; ++b)
            if (g.present[a] && g.present[b] && g.IsAdjacent(a, b))
                ++edges;
    return edges;
}

class GraWinEditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keptConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        SeedRandom(11);
        w = std::make_unique<TGraWin>(QStringLiteral("Безымянный1.gra"));
        w->versionWord = DocumentVersion;
        w->flashStepMilliseconds = 0;
        w->Create();
        w->resize(800, 500);
        w->show();
        Pump();
        w->UpdateMapping();
    }
    void TearDown() override
    {
        w->Destroy();
        w.reset();
        qputenv("XDG_CONFIG_HOME", keptConfig);
    }

    QPoint at(TRealPoint p) const { return {w->view.WorldXToPixel(p.x), w->view.WorldYToPixel(p.y)}; }
    QWidget *client() const { return w->plotClient(); }
    void rightClick(QPoint p) { QTest::mouseClick(client(), Qt::RightButton, {}, p); }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(client(), Qt::LeftButton, {}, from);
        QTest::mouseMove(client(), (from + to) / 2);
        QTest::mouseMove(client(), to);
        QTest::mouseRelease(client(), Qt::LeftButton, {}, to);
    }
    // An empty document with the build tool.
    void clear()
    {
        w->ClearDocument();
        w->SetTool(ToolBuild);
        w->UpdateMapping();
        Pump();
    }

    QTemporaryDir dir;
    QByteArray keptConfig;
    test::ScriptedInteraction seam;
    std::unique_ptr<TGraWin> w;
};

TEST_F(GraWinEditingTest, RightClicksAddVerticesDragsJoinMoveAndEraseModeDeletes)
{
    clear();
    const TRealPoint p0{-2, 0}, p1{2, 1};
    rightClick(at(p0));
    rightClick(at(p1));
    GraphModel &g = w->graph;
    ASSERT_TRUE(g.present[0] && g.present[1]);
    EXPECT_NEAR(double(g.coordinates[0].x), -2, 0.05);
    EXPECT_NEAR(double(g.coordinates[1].y), 1, 0.05);
    EXPECT_TRUE(w->isModified());

    // A drag into empty space adds nothing; one from vertex to vertex adds the arc 0 -> 1 of weight 0.
    drag(at(p0), at({0, -3}));
    EXPECT_EQ(EdgeCount(g), 0);
    drag(at(p0), at(p1));
    ASSERT_TRUE(g.IsAdjacent(0, 1));
    EXPECT_EQ(g.GetEdge(0, 1), 0);
    EXPECT_FALSE(w->mouseTools().Dragging());

    // The move tool drags vertex 1.
    w->SetTool(ToolMove);
    drag(at(p1), at({3, -2}));
    EXPECT_NEAR(double(g.coordinates[1].x), 3, 0.05);
    EXPECT_NEAR(double(g.coordinates[1].y), -2, 0.05);

    // Erase mode: a drag removes the edge, a right click the vertex.
    w->SetTool(ToolBuild);
    ASSERT_TRUE(test::FireCommand(*w, 650));
    ASSERT_TRUE(g.options.eraseMode);
    drag(at(p0), at({3, -2}));
    EXPECT_FALSE(g.IsAdjacent(0, 1));
    rightClick(at({3, -2}));
    EXPECT_FALSE(g.present[1]);
    EXPECT_TRUE(g.present[0]);
    EXPECT_TRUE(seam.failureTexts().empty());
}

TEST_F(GraWinEditingTest, TheTextToolEditsAWeightInPlace)
{
    clear();
    GraphModel &g = w->graph;
    g.AddVertex(0, {-3, 0});
    g.AddVertex(1, {3, 0});
    g.SetEdge(0, 1, 3);
    g.UpdateDegrees();
    g.options.showEdgeWeights = true;
    w->SetTool(ToolText);
    w->RedrawWhole();
    Pump();
    const QPoint middle = at({0, 0});

    // A weight beyond 16 bits is refused and nothing changes.
    seam.answerDialog({{211, QStringLiteral("40000")}}, IdOk);
    rightClick(middle);
    EXPECT_EQ(seam.failureTexts().size(), 1U);
    EXPECT_EQ(g.GetEdge(0, 1), 3);
    // A plain one is taken.
    seam.answerDialog({{211, QStringLiteral("7")}}, IdOk);
    rightClick(middle);
    EXPECT_EQ(g.GetEdge(0, 1), 7);
    EXPECT_TRUE(w->isModified());
    // A negative one removes the edge.
    seam.answerDialog({{211, QStringLiteral("-1")}}, IdOk);
    rightClick(middle);
    EXPECT_FALSE(g.IsAdjacent(0, 1));
    EXPECT_EQ(seam.failureTexts().size(), 1U);
}

TEST_F(GraWinEditingTest, ADragEndsWhenTheWindowLosesTheFocusAndTheOverlayGoes)
{
    clear();
    rightClick(at({-2, 0}));
    rightClick(at({2, 0}));
    QTest::mousePress(client(), Qt::LeftButton, {}, at({-2, 0}));
    QTest::mouseMove(client(), at({0, 1}));
    ASSERT_TRUE(w->mouseTools().Dragging());
    ASSERT_TRUE(w->mouseTools().Display().rubberBand.has_value());
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(client(), &out);
    EXPECT_FALSE(w->mouseTools().Dragging());
    EXPECT_FALSE(w->graph.IsAdjacent(0, 1));
    // A release after the drag ended is not a second drop.
    QTest::mouseRelease(client(), Qt::LeftButton, {}, at({2, 0}));
    EXPECT_FALSE(w->graph.IsAdjacent(0, 1));
}

TEST_F(GraWinEditingTest, NoEditWhileARunOwnsTheWindow)
{
    clear();
    std::unique_ptr<GraphRunHost> host = w->BeginRun();
    ASSERT_TRUE(host);
    rightClick(at({0, 0}));
    EXPECT_EQ(int(w->graph.ListPresentVertices().size()), 0);
    host.reset();
    rightClick(at({0, 0}));
    EXPECT_EQ(int(w->graph.ListPresentVertices().size()), 1);
}

TEST_F(GraWinEditingTest, ThePaletteFollowsToolChangesAndItsSettingsWord)
{
    ASSERT_TRUE(test::FireCommand(*w, 840));
    TToolDlg *palette = w->toolPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    w->refreshCommandStates();
    EXPECT_TRUE(w->action(840)->isChecked());

    ASSERT_TRUE(test::FireCommand(*w, ToolMove));
    EXPECT_TRUE(palette->isChecked(ToolMove));
    ASSERT_TRUE(test::FireCommand(*w, ToolArrows));
    EXPECT_TRUE(palette->isChecked(ToolArrows));
    // A palette button changes the window's tool.
    static_cast<QAbstractButton *>(palette->control(ToolText))->click();
    EXPECT_EQ(w->tool, ToolText);

    // Shown when the window closed: shown again when the next one opens. 840 shows it again, the same
    // palette; only its own close hides it.
    w->Destroy();
    w.reset();
    TGraWin second(QStringLiteral("Безымянный2.gra"));
    second.Create();
    Pump();
    TToolDlg *shown = second.toolPalette();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    for (int times = 0; times < 2; ++times) {
        ASSERT_TRUE(test::FireCommand(second, 840));
        EXPECT_EQ(second.toolPalette(), shown);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(second.paletteShown);
        second.refreshCommandStates();
        EXPECT_TRUE(second.action(840)->isChecked());
    }
    static_cast<QAbstractButton *>(shown->control(ToolPaletteCloseId))->click();
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(second.paletteShown);
    second.refreshCommandStates();
    EXPECT_FALSE(second.action(840)->isChecked());
    second.Destroy();
    w = std::make_unique<TGraWin>(QStringLiteral("Безымянный3.gra"));
}

TEST_F(GraWinEditingTest, GeneratorsRunFromTheMenu)
{
    // Built-in table: untitled, unmodified, the whole graph.
    ASSERT_TRUE(test::FireCommand(*w, CmdDesargues));
    EXPECT_EQ(int(w->graph.ListPresentVertices().size()), 20);
    EXPECT_EQ(EdgeCount(w->graph), 30);
    EXPECT_FALSE(w->isModified());

    // The prism through the one-line input (a modified graph is asked about first).
    w->setModified(true);
    seam.answerBox(IdNo);
    seam.answerDialog({{211, QStringLiteral("5")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, CmdPrism));
    EXPECT_EQ(int(w->graph.ListPresentVertices().size()), 10);
    EXPECT_EQ(EdgeCount(w->graph), 15);

    // Petersen through the two-value input.
    seam.answerDialog({{211, QStringLiteral("5")}, {212, QStringLiteral("2")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, CmdPetersen));
    EXPECT_EQ(int(w->graph.ListPresentVertices().size()), 10);
    EXPECT_EQ(EdgeCount(w->graph), 15);
    EXPECT_TRUE(seam.failureTexts().empty());

    // A refused input shows its code and keeps the graph.
    seam.answerDialog({{211, QStringLiteral("144")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, CmdPrism));
    EXPECT_EQ(seam.failureTexts().size(), 1U);
    EXPECT_EQ(int(w->graph.ListPresentVertices().size()), 10);

    // Complement over the present slots after deleting a middle vertex: no edge touches it.
    w->graph.DeleteVertex(4);
    ASSERT_TRUE(test::FireCommand(*w, CmdComplement));
    for (int v = 0; v <= w->graph.highestIndex; ++v)
        EXPECT_FALSE(w->graph.IsAdjacent(4, v)) << v;
}

TEST_F(GraWinEditingTest, TheLabelsDialogStylesTheListedVertices)
{
    ASSERT_TRUE(test::FireCommand(*w, CmdHeawood));
    seam.answerDialog([](TDlg &dialog) {
        dialog.setControlText(LabelListEditId, QStringLiteral("B-D"));
        dialog.setChecked(LabelIconButtons[3].id, true);
        dialog.setChecked(LabelTextButtons[2].id, true);
        static_cast<TLabDlg &>(dialog).CmApply();
    });
    ASSERT_TRUE(test::FireCommand(*w, 736));
    EXPECT_EQ(w->graph.nameLabels[1].style, 19);
    EXPECT_EQ(w->graph.nameLabels[3].style, 19);
    EXPECT_NE(w->graph.nameLabels[4].style, 19);
    EXPECT_TRUE(w->isModified());
}

TEST_F(GraWinEditingTest, SolvingTheUntanglingFlashesAndLeavesTheBackground)
{
    const QColor before = w->backgroundColor();
    seam.answerDialog({{211, QStringLiteral("9")}}, IdOk);
    ASSERT_TRUE(test::FireCommand(*w, CmdRandomPlanar));
    ASSERT_TRUE(w->graph.untangleActive);
    ASSERT_TRUE(w->graph.restoreCopy.has_value());
    // Lay every vertex on one line: edges on a common line never cross properly.
    GraphModel &g = w->graph;
    int last = -1;
    for (int v = 0; v <= g.highestIndex; ++v)
        if (g.present[v]) {
            g.coordinates[v] = {-4.0L + v, 0};
            last = v;
        }
    // The generator chose the move tool itself (a tool change would end the game).
    ASSERT_EQ(w->tool, ToolMove);
    w->FitToWindow();
    w->UpdateMapping();
    const QPoint p = at(g.coordinates[last]);
    drag(p, p);
    EXPECT_FALSE(g.untangleActive);
    for (int i = 0; i < 10; ++i)
        QTest::qWait(1);
    EXPECT_EQ(w->backgroundColor(), before);
}

} // namespace
} // namespace kest
