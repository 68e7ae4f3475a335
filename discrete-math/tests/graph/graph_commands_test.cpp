/*
 * Checks the state behind the graph window's commands: stored settings, enabled commands, toggles
 * and typed numbers. Settings travel from the view and window into word arrays, through the
 * settings file and back, with out-of-range words repaired as they are applied. Command enabling
 * is answered from a plain GraphEnableState, which can also be filled from a model. Toggles and
 * tools change the model and the toggle state together and return how much to redraw. The parsers
 * return a code and leave the target as it was when they refuse.
 */
#include <cmath>
#include <limits>

#include <QBuffer>

#include <gtest/gtest.h>

#include "graph/graph_commands.h"

using namespace kest;

TEST(GraphSettingsTest, RepairTable)
{
    struct Case {
        size_t array;
        size_t word;
        int32_t stored;
        std::function<int(const ViewMapping &, const GraphWindowSettings &)> read;
        int expected;
    };
    // The readers share one signature, so the table can check values held by the view and values
    // held by the window alike; each ignores the argument it does not need.
    const auto icon = [](const ViewMapping &, const GraphWindowSettings &w) { return int(w.iconSize); };
    const auto decimals = [](const ViewMapping &, const GraphWindowSettings &w) { return int(w.decimals); };
    const auto minus = [](const ViewMapping &v, const GraphWindowSettings &) { return int(v.style.minusChar); };
    const auto tool = [](const ViewMapping &, const GraphWindowSettings &w) { return int(w.tool); };
    const auto digits = [](const ViewMapping &v, const GraphWindowSettings &) { return int(v.grid.numberDigits[0]); };
    const auto pi = [](const ViewMapping &v, const GraphWindowSettings &) { return int(v.grid.piChar); };
    const auto grid = [](const ViewMapping &v, const GraphWindowSettings &) { return int(v.grid.gridFlags); };
    const auto width = [](const ViewMapping &v, const GraphWindowSettings &) { return int(v.style.gridWidthPrint); };
    // The rows sit at the edges of the accepted ranges: icon sizes 0 and 65 fall back to 3 while
    // 64 stays, decimals 19 stay while 20 becomes 5, and tools outside 120 to 127 become 120. Grid
    // flags are cut down to bits instead of being replaced: -1 has every bit set and 15 is its low
    // four.
    const std::vector<Case> cases{
        {1, 1, 0, icon, 3},        {1, 1, 65, icon, 3},      {1, 1, 64, icon, 64},     {1, 4, 20, decimals, 5},
        {1, 4, 19, decimals, 19},  {1, 6, 32, minus, 150},   {1, 6, 256, minus, 150},  {1, 6, 45, minus, 45},
        {1, 0, 119, tool, 120},    {1, 0, 128, tool, 120},   {1, 0, 127, tool, 127},   {1, 11, 12, digits, 12},
        {1, 11, 20, digits, 1},    {1, 13, -1, grid, 15},    {2, 4, 32, pi, 227},      {2, 1, 0, width, 2},
    };
    for (const Case &c : cases) {
        // Saving defaults first leaves the other words valid, so the one overwritten word is what
        // decides the result.
        ViewMapping saved;
        TKindSettings settings;
        SaveGraphSettings(saved, GraphWindowSettings{}, settings);
        settings.A[c.array][c.word] = c.stored;
        ViewMapping view;
        GraphWindowSettings window;
        ApplyGraphSettings(settings, view, window);
        EXPECT_EQ(c.read(view, window), c.expected) << c.array << "/" << c.word << " = " << c.stored;
    }
}

TEST(GraphSettingsTest, SurviveTheSettingsFileWithFrameworkWordsUntouched)
{
    ViewMapping view;
    view.grid.axesOn = true;
    view.grid.marksOn = false;
    view.grid.arrowsOn = true;
    view.grid.labelsOn = true;
    view.grid.dotsOn = true;
    view.grid.numberDigits = {13, 2};
    view.grid.arrowsHighlighted = true;
    view.style.replaceMinus = true;
    view.style.minusChar = 151;
    view.zoomFactor = 1.25L;
    view.moveStep = 0.05L;
    const GraphWindowSettings window{ToolMove, 7, 3, true};
    TKindSettings settings;
    // These words are filled before SaveGraphSettings runs, so their survival shows that saving
    // writes around array 0 and that the file carries it unchanged.
    for (int k = 0; k < 12; ++k)
        settings.A[0][k] = 1000 + k;
    SaveGraphSettings(view, window, settings);

    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::ReadWrite);
    ASSERT_TRUE(WriteKindSettings(buf, TDocLook{}, KindGraph, 6, settings));
    // The buffer's position stands after the written bytes, so reading must start again from the
    // beginning.
    buf.seek(0);
    TDocLook look;
    TKindSettings read;
    ASSERT_TRUE(ReadKindSettings(buf, KindGraph, look, read));
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(read.A[0][k], 1000 + k);

    ViewMapping back;
    GraphWindowSettings backWindow;
    ApplyGraphSettings(read, back, backWindow);
    EXPECT_EQ(backWindow, window);
    EXPECT_EQ(back.grid.axesOn, true);
    EXPECT_EQ(back.grid.marksOn, false);
    EXPECT_EQ(back.grid.arrowsOn, true);
    EXPECT_EQ(back.grid.labelsOn, true);
    EXPECT_EQ(back.grid.dotsOn, true);
    EXPECT_EQ(back.grid.numberDigits, (std::array<int16_t, 2>{13, 2}));
    EXPECT_TRUE(back.grid.arrowsHighlighted);
    EXPECT_TRUE(back.style.replaceMinus);
    EXPECT_EQ(back.style.minusChar, 151);
    // The comparison is exact on purpose. 0.05 has no exact binary form, so the file must keep the
    // full long double value and not a rounded one.
    EXPECT_EQ(back.zoomFactor, 1.25L);
    EXPECT_EQ(back.moveStep, 0.05L);

    // Neither value may reach the view: a NaN zoom would spread through later arithmetic. NaN also
    // makes ordered comparisons false, so a bare "<= 0" check would let it through.
    read.R[0][0] = std::numeric_limits<long double>::quiet_NaN();
    read.R[0][1] = -1;
    ApplyGraphSettings(read, back, backWindow);
    EXPECT_EQ(back.zoomFactor, 1.25L);
    EXPECT_EQ(back.moveStep, 0.05L);
}

TEST(GraphEnablersTest, Table)
{
    GraphEnableState s;
    struct Case {
        int id;
        std::function<void(GraphEnableState &)> set;
        bool before, after;
    };
    // Each row makes one change to a default state. Row 823 shows that catalogue code 0 is a real
    // code, so the default must hold some other value. Row 822 expects no change: 100 records are
    // not enough for it, while 821 is already enabled with 11.
    const std::vector<Case> cases{
        {703, [](GraphEnableState &e) { e.vertexCount = 1; }, false, true},
        {722, [](GraphEnableState &e) { e.vertexCount = 2; }, false, true},
        {794, [](GraphEnableState &e) { e.vertexCount = 2; }, false, true},
        {721, [](GraphEnableState &e) { e.vertexCount = 3; }, false, true},
        {731, [](GraphEnableState &e) { e.vertexCount = 3; }, false, true},
        {795, [](GraphEnableState &e) { e.vertexCount = 2; }, false, true},
        {869, [](GraphEnableState &e) { e.catalogueFiles[2] = true; }, false, true},
        {870, [](GraphEnableState &e) { e.catalogueFiles[3] = true; }, false, true},
        {817, [](GraphEnableState &e) { e.catalogueFiles[0] = true; }, false, true},
        {751, [](GraphEnableState &e) { e.clipboardHasText = true; }, false, true},
        {833, [](GraphEnableState &e) { e.clipboardHasText = true; }, false, true},
        {734, [](GraphEnableState &e) { e.bestTourWeight = 100; }, false, true},
        {800, [](GraphEnableState &e) { e.bestTourWeight = 100; }, false, true},
        {849, [](GraphEnableState &e) { e.restoreCopy = true; }, false, true},
        {821, [](GraphEnableState &e) { e.catalogueRecords = 11; }, false, true},
        {822, [](GraphEnableState &e) { e.catalogueRecords = 100; }, false, false},
        {823, [](GraphEnableState &e) { e.catalogueCode = 0; }, false, true},
        {824, [](GraphEnableState &e) { e.faceCount = 3; }, false, true},
        {841, [](GraphEnableState &e) { e.squaredRectangleMode = true; }, false, true},
    };
    for (const Case &c : cases) {
        GraphEnableState e;
        // The result is an optional bool, and an empty one equals neither true nor false. A row
        // therefore also fails when the id is not known as a graph command.
        EXPECT_EQ(GraphCommandEnabled(c.id, e), c.before) << c.id;
        c.set(e);
        EXPECT_EQ(GraphCommandEnabled(c.id, e), c.after) << c.id;
    }
    GraphEnableState digraph;
    digraph.vertexCount = 5;
    digraph.digraph = true;
    // Direction alone switches 795 off here, as five vertices are more than the two that enabled
    // it in the table; 794 is unaffected.
    EXPECT_EQ(GraphCommandEnabled(795, digraph), false);
    EXPECT_EQ(GraphCommandEnabled(794, digraph), true);
    // An empty result, unlike false, leaves the decision about id 57 to the caller.
    EXPECT_FALSE(GraphCommandEnabled(57, digraph).has_value());

    GraphModel g;
    g.AddVertex(0, {});
    g.bestTourWeight = 5;
    // The tour weight is enough for 734 even though the model has a single vertex.
    const GraphEnableState fromModel = EnableStateOf(g);
    EXPECT_EQ(fromModel.vertexCount, 1);
    EXPECT_EQ(GraphCommandEnabled(734, fromModel), true);
}

TEST(GraphTogglesTest, ToolsFollowTheOptions)
{
    GraphModel g;
    GraphToggleState state;
    EXPECT_EQ(ToggleGraphOption(705, g, state), GraphRedraw::Whole);
    EXPECT_TRUE(g.options.showEdgeWeights);
    EXPECT_EQ(state.tool, ToolText);

    bool background = false;
    g.untangleActive = true;
    // Choosing the arrows tool brings the options into line with it: the graph becomes directed
    // and the edge weights shown by 705 are hidden. The running untangling stops as well, and the
    // background flag is set for the caller.
    ASSERT_TRUE(SetGraphTool(g, state.tool, ToolArrows, background));
    EXPECT_TRUE(background);
    EXPECT_FALSE(g.untangleActive);
    EXPECT_TRUE(g.options.digraph);
    EXPECT_FALSE(g.options.showEdgeWeights);
    // Choosing the current tool again reports false, so a caller can skip the update.
    EXPECT_FALSE(SetGraphTool(g, state.tool, ToolArrows, background));

    // The arrows tool cannot stay selected on an undirected graph, so switching direction off
    // moves back to the build tool.
    EXPECT_EQ(ToggleGraphOption(704, g, state), GraphRedraw::Whole);   // digraph off in the arrows tool
    EXPECT_FALSE(g.options.digraph);
    EXPECT_EQ(state.tool, ToolBuild);

    EXPECT_EQ(ToggleGraphOption(764, g, state), GraphRedraw::None);
    EXPECT_FALSE(g.options.solutionOnly);
    // A result list that is set but empty is enough for 764; what counts is that a result exists,
    // not how many edges it has.
    g.resultList1 = std::vector<TEdgePair>{};
    EXPECT_EQ(ToggleGraphOption(764, g, state), GraphRedraw::Whole);
    EXPECT_EQ(ToggleGraphOption(842, g, state), GraphRedraw::None);
    EXPECT_FALSE(state.welshPowell);
    EXPECT_EQ(ToggleGraphOption(834, g, state), GraphRedraw::None);
    state.squaredRectangleMode = true;
    // The order of these four calls matters: while 835 has the squares hidden, 837 has nothing to
    // redraw, and after 835 shows them again the same command redraws the whole picture.
    EXPECT_EQ(ToggleGraphOption(835, g, state), GraphRedraw::Whole);   // squares now hidden
    EXPECT_EQ(ToggleGraphOption(837, g, state), GraphRedraw::None);
    EXPECT_EQ(ToggleGraphOption(835, g, state), GraphRedraw::Whole);
    EXPECT_EQ(ToggleGraphOption(837, g, state), GraphRedraw::Whole);
}

TEST(GraphInputsTest, IconSizeThicknessAndWeightRange)
{
    struct IconCase {
        const char *text;
        int code;
        int16_t size;
    };
    // Code 14 answers zero and negative numbers and 17 numbers above 64. 99999999999 does not fit
    // 32 bits and must still count as too large instead of wrapping round. Leading blanks are
    // accepted.
    for (const IconCase &c : {IconCase{"0", 14, 3}, IconCase{"-2", 14, 3}, IconCase{"65", 17, 3}, IconCase{"64", 0, 64},
                              IconCase{"99999999999", 17, 3}, IconCase{" 7", 0, 7}}) {
        int16_t size = 3;
        EXPECT_EQ(ParseIconSize(c.text, size), c.code) << c.text;
        EXPECT_EQ(size, c.size) << c.text;
    }
    int16_t thickness = 1;
    // Cut to 16 bits, 70000 would turn into the plausible 4464, so the range has to be checked
    // before narrowing. The largest accepted value is 32767.
    EXPECT_EQ(ParsePrintThickness("70000", thickness), 17);
    EXPECT_EQ(thickness, 1);
    EXPECT_EQ(ParsePrintThickness("-1", thickness), 14);
    EXPECT_EQ(ParsePrintThickness("32767", thickness), 0);
    EXPECT_EQ(thickness, 32767);

    int32_t low = 10;
    int32_t high = 50;
    // The three refusals cover an upper bound above 32767, a lower bound below 1 and bounds in the
    // wrong order. Here they share code 17, even for zero, which the icon size answers with 14.
    // The upper bound is still 50 after them.
    EXPECT_EQ(ParseWeightRange("1", "40000", low, high), 17);
    EXPECT_EQ(ParseWeightRange("0", "40", low, high), 17);
    EXPECT_EQ(ParseWeightRange("30", "20", low, high), 17);
    EXPECT_EQ(high, 50);
    EXPECT_EQ(ParseWeightRange("5", "32767", low, high), 0);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 32767);
}
