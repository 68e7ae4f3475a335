// The labels dialog and the tool palette over a stand-in graph window.

#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "graph/graph_commands.h"
#include "graph/windows/graph_dialogs.h"

using namespace kest;

namespace {

class FakeWindow : public GraphDialogHost {
public:
    GraphModel &Graph() override { return graph; }
    int Tool() const override { return tool; }
    // SetGraphTool is handed both the model and the tool, so choosing a tool can also change graph
    // options: picking ToolArrows leaves options.digraph set. The background result is dropped
    // because this window paints nothing.
    void SetTool(int newTool) override
    {
        bool background = false;
        SetGraphTool(graph, tool, newTool, background);
    }
    void UpdateMenuChecks() override { ++menuChecks; }
    void LabelsChanged() override { ++changes; }

    GraphModel graph;
    int tool = ToolBuild;
    int menuChecks = 0;
    int changes = 0;
};

// The cast to QAbstractButton lets one helper press push buttons and radio buttons alike. The id
// must belong to a button, and click() runs the connected handlers before it returns, so results
// can be checked at once.
void click(TDlg &dialog, int id)
{
    qobject_cast<QAbstractButton *>(dialog.control(id))->click();
}

}  // namespace

TEST(GraphDialogsTest, LabelsDialogStylesAListOfVertices)
{
    FakeWindow window;
    // Slots 0 to 10 hold vertices, and the dialog opens with them collapsed into the range A-K.
    for (int v = 0; v < 11; ++v)
        window.graph.AddVertex(v, {static_cast<long double>(v), 0});
    TLabDlg dialog(nullptr, window);
    EXPECT_EQ(dialog.controlText(LabelListEditId), QStringLiteral("A-K"));
    EXPECT_TRUE(dialog.isChecked(250));
    EXPECT_TRUE(dialog.isChecked(260));

    dialog.setControlText(LabelListEditId, QStringLiteral("B-D"));
    click(dialog, 253);
    click(dialog, 262);
    EXPECT_TRUE(dialog.isChecked(253) && !dialog.isChecked(250));
    EXPECT_TRUE(dialog.isChecked(262) && !dialog.isChecked(260));
    click(dialog, LabelApplyId);
    EXPECT_EQ(window.changes, 1);
    // The style packs both choices as icon + 8 * text: 253 is icon 3 and 262 is text 2, so 3 + 8 *
    // 2 = 19. B-D covers slots 1 to 3.
    for (int v = 1; v <= 3; ++v)
        EXPECT_EQ(window.graph.nameLabels[v].style, 19);
    EXPECT_NE(window.graph.nameLabels[4].style, 19);

    dialog.setControlText(LabelListEditId, QStringLiteral("Z"));
    click(dialog, LabelApplyId);
    EXPECT_EQ(window.changes, 1);   // no listed slot holds a vertex
}

TEST(GraphDialogsTest, PaletteFollowsAndSetsTheTool)
{
    FakeWindow window;
    TToolDlg palette(nullptr, window, false);
    palette.show();
    EXPECT_TRUE(palette.isChecked(ToolBuild));
    window.SetTool(ToolRotate);   // from the menu; the window's menu checks sync the palette
    palette.SyncTool();
    EXPECT_TRUE(palette.isChecked(ToolRotate));
    EXPECT_FALSE(palette.isChecked(ToolBuild));

    click(palette, ToolArrows);
    EXPECT_EQ(window.tool, ToolArrows);
    EXPECT_TRUE(window.graph.options.digraph);
    EXPECT_GE(window.menuChecks, 1);

    // The earlier click has already raised the counter, so closing is measured against its current
    // value.
    const int checks = window.menuChecks;
    click(palette, ToolPaletteCloseId);
    EXPECT_FALSE(palette.isVisible());
    EXPECT_TRUE(palette.wasHidden());
    EXPECT_GT(window.menuChecks, checks);
}

TEST(GraphDialogsTest, SchedulingPaletteHasNoRotationNorCoordinates)
{
    FakeWindow window;
    TToolDlg scheduling(nullptr, window, true);
    EXPECT_FALSE(scheduling.control(ToolRotate)->isEnabled());
    EXPECT_FALSE(scheduling.control(ToolCoordinates)->isEnabled());
    EXPECT_TRUE(scheduling.control(ToolMove)->isEnabled());
    TToolDlg graph(nullptr, window, false);
    EXPECT_TRUE(graph.control(ToolRotate)->isEnabled());
}
