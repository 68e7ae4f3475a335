// The network window's enabling as a function of its state.

#include "editor/enable_items.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

// Builds the inputs for a window with the given kind and counts; the other fields keep their
// defaults until a test sets them. The counts are plain numbers, with no network behind them.
EnableInputs state(int kindCode, int n, int m, bool topLevel = true)
{
    EnableInputs in;
    in.kindCode = kindCode;
    in.points = n;
    in.edges = m;
    in.topLevel = topLevel;
    return in;
}

constexpr int U = kUndirectedKindCode;
constexpr int D = kDirectedKindCode;

TEST(EnableItemsTest, EditItemsFollowCountsKindAndLevel)
{
    // Inputs come first and expected results after them. The rows are filled by position, so a new
    // field needs its column in each row at the same place.
    struct Case {
        int kind, n, m;
        bool top;
        bool retype, addPoint, addEdge, deleteEdge, save, sizeItems, tableTab;
    };
    // Edges can be added while the count is below the maximum: n(n-1)/2 undirected, n(n-1)
    // directed. Three points therefore stop at 3 edges undirected, but at 6 directed, where 5
    // still leaves room. Points stop at 99. Retype needs the top level and no edges, deleting an
    // edge and the table tab need an edge, Save needs a point, and the size entries need two
    // points.
    const Case cases[] = {
        // kind n  m  top    retype addPt  addEdg delEdg save   size   table
        {U, 0, 0, true, true, true, false, false, false, false, false},
        {U, 1, 0, true, true, true, false, false, true, false, false},
        {U, 2, 0, true, true, true, true, false, true, true, false},
        {U, 2, 1, true, false, true, false, true, true, true, true},
        {U, 3, 2, true, false, true, true, true, true, true, true},
        {U, 3, 3, true, false, true, false, true, true, true, true},
        {D, 3, 3, true, false, true, true, true, true, true, true},
        {D, 3, 5, true, false, true, true, true, true, true, true},
        {D, 3, 6, true, false, true, false, true, true, true, true},
        {U, 2, 0, false, false, true, true, false, true, true, false},
        {U, 98, 0, true, true, true, true, false, true, true, false},
        {U, 99, 1, true, false, false, true, true, true, true, true},
    };
    for (const Case &c : cases) {
        const EnableState s = DefEnableItem(state(c.kind, c.n, c.m, c.top));
        // The row's inputs go into each failure message, because the line number is the same for
        // all rows.
        const std::string where = "kind " + std::to_string(c.kind) + " n " + std::to_string(c.n) + " m " +
                                  std::to_string(c.m) + (c.top ? " top" : " level");
        // A command found in both the menu and the toolbar is checked in both places, so the two
        // cannot drift apart.
        EXPECT_EQ(s.isEnabled(MenuItem::Retype), c.retype) << where;
        EXPECT_EQ(s.isEnabled(ToolButton::Retype), c.retype) << where;
        EXPECT_EQ(s.isEnabled(MenuItem::AddPoint), c.addPoint) << where;
        EXPECT_EQ(s.isEnabled(ToolButton::AddPoint), c.addPoint) << where;
        EXPECT_EQ(s.isEnabled(MenuItem::AddEdge), c.addEdge) << where;
        EXPECT_EQ(s.isEnabled(ToolButton::AddEdge), c.addEdge) << where;
        EXPECT_EQ(s.isEnabled(MenuItem::DeleteEdge), c.deleteEdge) << where;
        EXPECT_EQ(s.isEnabled(MenuItem::Save), c.save) << where;
        EXPECT_EQ(s.isEnabled(ToolButton::Save), c.save) << where;
        // These depend on there being a point at all; the edge count, kind and level make no
        // difference.
        for (const MenuItem item : {MenuItem::DeleteMenu, MenuItem::MoveMenu, MenuItem::SizeMenu,
                                    MenuItem::DeletePoint, MenuItem::DeleteAll, MenuItem::MoveComponent})
            EXPECT_EQ(s.isEnabled(item), c.n > 0) << where;
        EXPECT_EQ(s.isEnabled(ToolButton::DelComp), c.n > 0) << where;
        // With a single point there is nothing to scale, align to or merge with, so these start at
        // two points.
        for (const MenuItem item : {MenuItem::IncXY, MenuItem::DecY, MenuItem::FitToWindow, MenuItem::SelectAll,
                                    MenuItem::MergePoints, MenuItem::Complement})
            EXPECT_EQ(s.isEnabled(item), c.sizeItems) << where;
        EXPECT_EQ(s.isEnabled(ToolButton::AutoSize), c.sizeItems) << where;
        EXPECT_EQ(s.tableTabVisible, c.tableTab) << where;
        // Always there.
        for (const ToolButton button : {ToolButton::New, ToolButton::Open, ToolButton::ShowReport,
                                        ToolButton::ClearReport})
            EXPECT_TRUE(s.isEnabled(button)) << where;
        EXPECT_FALSE(s.isEnabled(MenuItem::MacroFont)) << where;
        EXPECT_TRUE(s.isEnabled(MenuItem::ShowReport) && s.isEnabled(MenuItem::ClearReport)) << where;
    }
}

TEST(EnableItemsTest, PropertyItemsFollowTheKind)
{
    // The two lists exclude each other: whatever the point count in the cases below, one list is
    // enabled as a whole and the other disabled.
    const MenuItem undirectedOnly[] = {MenuItem::MinSpanningTree, MenuItem::Density, MenuItem::Undensity,
                                       MenuItem::PointCover, MenuItem::PointColoring, MenuItem::QuickColor1,
                                       MenuItem::QuickColor2, MenuItem::CutPoints, MenuItem::Bridges};
    const MenuItem directedOnly[] = {MenuItem::CriticalPath, MenuItem::SimulationMenu, MenuItem::ShowTokens,
                                     MenuItem::PopShowTokens};
    struct Case {
        int kind, n;
        bool freeman, smallWorld;
    };
    // Each threshold is tried from both sides: SmallWorld needs an undirected network of 3 points,
    // so 2 is too few, and Freeman a directed one of 2, so 1 is too few.
    const Case cases[] = {{U, 2, false, false}, {U, 3, false, true}, {D, 1, false, false}, {D, 2, true, false},
                          {D, 5, true, false}};
    for (const Case &c : cases) {
        const EnableState s = DefEnableItem(state(c.kind, c.n, 1));
        const bool directed = c.kind == D;
        for (const MenuItem item : undirectedOnly)
            EXPECT_EQ(s.isEnabled(item), !directed) << c.kind << " item " << Index(item);
        for (const MenuItem item : directedOnly)
            EXPECT_EQ(s.isEnabled(item), directed) << c.kind << " item " << Index(item);
        // These two are offered for both kinds and from one point on.
        EXPECT_TRUE(s.isEnabled(MenuItem::MaximalFlow));
        EXPECT_TRUE(s.isEnabled(MenuItem::CheckColoring));
        EXPECT_EQ(s.isEnabled(MenuItem::Freeman), c.freeman) << c.kind << " n " << c.n;
        EXPECT_EQ(s.isEnabled(MenuItem::SmallWorld), c.smallWorld) << c.kind << " n " << c.n;
    }
}

TEST(EnableItemsTest, ClipboardItemsFollowTheTab)
{
    // The first five fields are the inputs and the last two what is expected of pasting and of the
    // copy, cut and delete group.
    struct Case {
        NetTab tab;
        int selected;
        bool memoSelection, systemText, internalFits;
        bool paste, copy;
    };
    // On the Network tab pasting follows the internal clipboard and copying the selected points.
    // On Description and Macro pasting follows the system clipboard and copying the text
    // selection. Each row also sets inputs of the other group the opposite way: the first has
    // selected text and system text, yet both answers are no.
    const Case cases[] = {
        {NetTab::Network, 0, true, true, false, false, false},
        {NetTab::Network, 2, false, false, true, true, true},
        {NetTab::Description, 2, false, true, false, true, false},
        {NetTab::Description, 0, true, false, true, false, true},
        {NetTab::Macro, 0, true, true, false, true, true},
        {NetTab::Table, 3, true, true, true, false, false}, // nothing there to paste into
    };
    for (const Case &c : cases) {
        EnableInputs in = state(U, 3, 1);
        in.tab = c.tab;
        in.selectedPoints = c.selected;
        in.memoHasSelection = c.memoSelection;
        in.systemClipboardHasText = c.systemText;
        in.internalClipboardFits = c.internalFits;
        const EnableState s = DefEnableItem(in);
        EXPECT_EQ(s.isEnabled(MenuItem::ClipPaste), c.paste) << int(c.tab) << " " << c.selected;
        // Copy, cut and delete share one condition while the network is idle; the busy test below
        // separates them.
        for (const MenuItem item : {MenuItem::ClipCopy, MenuItem::ClipCut, MenuItem::ClipDelete})
            EXPECT_EQ(s.isEnabled(item), c.copy) << int(c.tab) << " " << c.selected;
    }
}

TEST(EnableItemsTest, ShowChecksFollowTheFlagsAndHideAllNeedsAShownText)
{
    // No flag is set at the start, so there is nothing to hide.
    EnableInputs in = state(U, 3, 1);
    EXPECT_FALSE(DefEnableItem(in).isEnabled(MenuItem::HideAll));
    // Anchors and point weights alone leave Hide All disabled.
    in.showFlags[kShowEdgeMarks] = 1;
    in.showFlags[kShowPointWeight] = 1;
    EnableState s = DefEnableItem(in);
    EXPECT_FALSE(s.isEnabled(MenuItem::HideAll));
    EXPECT_FALSE(s.isEnabled(MenuItem::PopHideAll));
    // The ShowEdgeLabels entries mirror the edge marks flag, in the main menu and in the popup
    // menu alike; the edge name has its own flag and stays unchecked.
    EXPECT_TRUE(s.isChecked(MenuItem::ShowEdgeLabels) && s.isChecked(MenuItem::PopShowEdgeLabels));
    EXPECT_TRUE(s.isChecked(MenuItem::ShowPointWeight) && s.isChecked(MenuItem::PopShowPointWeight));
    EXPECT_FALSE(s.isChecked(MenuItem::ShowEdgeName));
    for (const int flag : {kShowEdgeName, kShowEdgeWeight, kShowEdgeFlow, kShowPointName, kShowPointTokens}) {
        // Each flag is set alone on fresh inputs, which proves that one is enough and that none
        // leans on a flag from an earlier round.
        EnableInputs one = state(U, 3, 1);
        one.showFlags[size_t(flag)] = 1;
        s = DefEnableItem(one);
        EXPECT_TRUE(s.isEnabled(MenuItem::HideAll)) << flag;
        EXPECT_TRUE(s.isEnabled(MenuItem::PopHideAll)) << flag;
    }
}

TEST(EnableItemsTest, ABusyNetworkDisablesTheEntriesThatChangeIt)
{
    // The state is chosen so that the entries below are enabled when idle: 4 directed points take
    // up to 12 edges and have 2, two points are selected, and the clipboard fits.
    EnableInputs in = state(D, 4, 2);
    in.selectedPoints = 2;
    in.internalClipboardFits = true;
    const EnableState idle = DefEnableItem(in);
    // Busy is the one input that differs between the two snapshots, so a difference in the results
    // comes from it.
    in.busy = true;
    const EnableState busy = DefEnableItem(in);
    using M = MenuItem;
    for (const M item : {M::AddPoint, M::AddEdge, M::DeletePoint, M::DeleteEdge, M::DeleteComponent, M::DeleteAll,
                         M::MovePoint, M::MoveComponent, M::IncXY, M::DecY, M::FitToWindow, M::AlignLeft,
                         M::FitToEllipse, M::MoveLeft, M::MoveDown1, M::Undo, M::ClipCut, M::ClipDelete,
                         M::ClipPaste, M::Complement, M::MergePoints, M::SelectComponent, M::ClearCustomOptions}) {
        // The idle check keeps the next one meaningful: an entry disabled for another reason would
        // pass as busy without proving anything.
        EXPECT_TRUE(idle.isEnabled(item)) << Index(item);
        EXPECT_FALSE(busy.isEnabled(item)) << Index(item);
    }
    for (const ToolButton button : {ToolButton::AddPoint, ToolButton::DelAll, ToolButton::MoveComp,
                                    ToolButton::IncSizeXY, ToolButton::AutoSize})
        EXPECT_FALSE(busy.isEnabled(button)) << int(button);
    // Looking, copying, saving and the report stay available.
    for (const M item : {M::ClipCopy, M::SelectAll, M::Save, M::RefreshNet, M::ShowEdgeName, M::ShowReport})
        EXPECT_EQ(idle.isEnabled(item), busy.isEnabled(item)) << Index(item);
    // New and Open do not touch the busy network, and Save and the report merely read it.
    for (const ToolButton button : {ToolButton::New, ToolButton::Open, ToolButton::Save, ToolButton::ShowReport})
        EXPECT_TRUE(busy.isEnabled(button)) << int(button);

    // The text tabs' clipboard edits text, not the network.
    in.tab = NetTab::Description;
    // The inputs are still busy here; what changes is the tab and the text clipboard.
    in.memoHasSelection = true;
    in.systemClipboardHasText = true;
    const EnableState text = DefEnableItem(in);
    // Both entries were disabled in the busy Network tab above, so the tab decides whether busy
    // matters to them.
    EXPECT_TRUE(text.isEnabled(M::ClipCut));
    EXPECT_TRUE(text.isEnabled(M::ClipPaste));
}

} // namespace
} // namespace zelt
