/*
 * Works out from one snapshot of the network window which commands are available, and touches
 * nothing but the state it returns. Every menu item starts enabled; rules on the tab, the show
 * flags, the counts and the network kind then overwrite single entries, so a later rule wins over
 * an earlier one. The busy pass therefore has to follow those rules, because several of them write
 * true as well as false. The tool buttons are copied from the finished menu state last, which
 * keeps a button and its menu item in agreement.
 */
#include "editor/enable_items.h"

#include <initializer_list>
#include <utility>

namespace zelt {

namespace {

// Writes one value to a whole list of items, so that a menu item and its pop-up twin can share one
// condition. It holds a reference to the state, which must outlive it; its methods can be const
// because they write through that reference.
class Setter {
public:
    explicit Setter(EnableState &state) : state_(state) {}
    void operator()(std::initializer_list<MenuItem> items, bool on) const
    {
        for (const MenuItem item : items)
            state_.enabled[size_t(Index(item))] = on;
    }
    void check(std::initializer_list<MenuItem> items, bool on) const
    {
        for (const MenuItem item : items)
            state_.checked[size_t(Index(item))] = on;
    }

private:
    EnableState &state_;
};

// The document buttons follow the menu items they stand for.
constexpr std::pair<ToolButton, MenuItem> kButtonItems[] = {
    {ToolButton::Save, MenuItem::Save},
    {ToolButton::AddPoint, MenuItem::AddPoint},
    {ToolButton::AddEdge, MenuItem::AddEdge},
    {ToolButton::DelPoint, MenuItem::DeletePoint},
    {ToolButton::DelEdge, MenuItem::DeleteEdge},
    {ToolButton::DelComp, MenuItem::DeleteComponent},
    {ToolButton::DelAll, MenuItem::DeleteAll},
    {ToolButton::MovePoint, MenuItem::MovePoint},
    {ToolButton::MoveComp, MenuItem::MoveComponent},
    {ToolButton::Retype, MenuItem::Retype},
    {ToolButton::IncSizeXY, MenuItem::IncXY},
    {ToolButton::IncSizeX, MenuItem::IncX},
    {ToolButton::IncSizeY, MenuItem::IncY},
    {ToolButton::DecSizeXY, MenuItem::DecXY},
    {ToolButton::DecSizeX, MenuItem::DecX},
    {ToolButton::DecSizeY, MenuItem::DecY},
    {ToolButton::AutoSize, MenuItem::FitToWindow},
    {ToolButton::ShowReport, MenuItem::ShowReport},
    {ToolButton::ClearReport, MenuItem::ClearReport},
};

// The entries that change the network: editing codes, pick starters, Undo, Complement, network
// moves and clearing custom options.
constexpr MenuItem kEditingItems[] = {
    MenuItem::Undo, MenuItem::SelectComponent, MenuItem::AlignLeft, MenuItem::AlignRight, MenuItem::AlignTop,
    MenuItem::AlignBottom, MenuItem::SpaceHorizontally, MenuItem::SpaceVertically, MenuItem::FitToEllipse,
    MenuItem::AddPoint, MenuItem::AddEdge, MenuItem::DeletePoint, MenuItem::DeleteEdge, MenuItem::DeleteComponent,
    MenuItem::DeleteAll, MenuItem::MovePoint, MenuItem::MoveComponent, MenuItem::MoveLeft, MenuItem::MoveRight,
    MenuItem::MoveUp, MenuItem::MoveDown, MenuItem::MoveLeft1, MenuItem::MoveRight1, MenuItem::MoveUp1,
    MenuItem::MoveDown1, MenuItem::IncXY, MenuItem::IncX, MenuItem::IncY, MenuItem::DecXY, MenuItem::DecX,
    MenuItem::DecY, MenuItem::FitToWindow, MenuItem::Retype, MenuItem::Complement, MenuItem::MergePoints,
    MenuItem::ClearCustomOptions, MenuItem::Circular, MenuItem::ForceDirected,
};

} // namespace

EnableState DefEnableItem(const EnableInputs &in)
{
    EnableState state;
    // Items that no rule below mentions, such as Open and Exit, stay enabled through this fill.
    // The checked array is left as its initialiser made it, all false, until the show flags are
    // applied.
    state.enabled.fill(true);
    const Setter set(state);
    const int n = in.points;
    const int m = in.edges;
    const bool directed = in.kindCode == kDirectedKindCode;

    set({MenuItem::MacroFont, MenuItem::ColouredPetriNet}, false);
    state.tableTabVisible = n >= 2 && m >= 1;

    // Clipboard items act on the memo text or on the drawing's selection.
    switch (in.tab) {
    // Both text tabs share one rule: paste depends on the system clipboard, the rest on a
    // selection in the memo.
    case NetTab::Description:
    case NetTab::Macro:
        set({MenuItem::ClipPaste}, in.systemClipboardHasText);
        set({MenuItem::ClipCopy, MenuItem::ClipDelete, MenuItem::ClipCut}, in.memoHasSelection);
        break;
    case NetTab::Network:
        set({MenuItem::ClipPaste}, in.internalClipboardFits);
        set({MenuItem::ClipCopy, MenuItem::ClipDelete, MenuItem::ClipCut}, in.selectedPoints > 0);
        break;
    case NetTab::Table:
        // The table takes text only through its cell editor (which has its own paste).
        set({MenuItem::ClipPaste, MenuItem::ClipCopy, MenuItem::ClipDelete, MenuItem::ClipCut}, false);
        break;
    }

    // The same flags drive the check marks here and the enabling of the Hide All items below.
    const ShowFlags &f = in.showFlags;
    set.check({MenuItem::ShowEdgeName, MenuItem::PopShowEdgeName}, f[kShowEdgeName]);
    set.check({MenuItem::ShowEdgeWeight, MenuItem::PopShowEdgeWeight}, f[kShowEdgeWeight]);
    set.check({MenuItem::ShowEdgeFlow, MenuItem::PopShowEdgeFlow}, f[kShowEdgeFlow]);
    set.check({MenuItem::ShowPointName, MenuItem::PopShowPointName}, f[kShowPointName]);
    set.check({MenuItem::ShowPointWeight, MenuItem::PopShowPointWeight}, f[kShowPointWeight]);
    set.check({MenuItem::ShowTokens, MenuItem::PopShowTokens}, f[kShowPointTokens]);
    set.check({MenuItem::ShowEdgeLabels, MenuItem::PopShowEdgeLabels}, f[kShowEdgeMarks]);
    set({MenuItem::HideAll, MenuItem::PopHideAll},
        f[kShowEdgeName] || f[kShowEdgeWeight] || f[kShowEdgeFlow] || f[kShowPointName] || f[kShowPointTokens]);

    set({MenuItem::Retype}, m == 0 && in.topLevel);
    set({MenuItem::AddPoint}, n < kMaxPoints);
    // The limit is one edge per pair of points and no loops, with both directions counted in a
    // directed network: 5 points allow 5 * 4 = 20 arcs or 10 undirected edges. This matches
    // in.edges, where an undirected edge counts once. With no points the product is 0, and Add
    // Edge is off below two points anyway.
    const int maxEdges = directed ? n * (n - 1) : n * (n - 1) / 2;
    set({MenuItem::AddEdge}, n >= 2 && (directed || in.kindCode == kUndirectedKindCode) && m < maxEdges);
    set({MenuItem::DeleteEdge}, m > 0);
    set({MenuItem::DeleteMenu, MenuItem::MoveMenu, MenuItem::SizeMenu, MenuItem::DeletePoint,
         MenuItem::DeleteComponent, MenuItem::DeleteAll, MenuItem::MovePoint, MenuItem::MoveComponent,
         MenuItem::MoveLeft, MenuItem::MoveRight, MenuItem::MoveUp, MenuItem::MoveDown, MenuItem::MoveLeft1,
         MenuItem::MoveRight1, MenuItem::MoveUp1, MenuItem::MoveDown1, MenuItem::Save},
        n > 0);
    set({MenuItem::SelectAll, MenuItem::MergePoints, MenuItem::Complement, MenuItem::IncXY, MenuItem::IncX,
         MenuItem::IncY, MenuItem::DecXY, MenuItem::DecX, MenuItem::DecY, MenuItem::FitToWindow},
        n > 1);

    // Procedures that need a direction, and those that need none.
    set({MenuItem::MinSpanningTree, MenuItem::Density, MenuItem::Undensity, MenuItem::PointCover,
         MenuItem::PointColoring, MenuItem::QuickColor1, MenuItem::QuickColor2, MenuItem::CutPoints,
         MenuItem::Bridges},
        !directed);
    set({MenuItem::CriticalPath, MenuItem::SimulationMenu, MenuItem::ShowTokens, MenuItem::PopShowTokens}, directed);
    set({MenuItem::MaximalFlow, MenuItem::CheckColoring}, true);
    set({MenuItem::Freeman}, directed && n >= 2);
    set({MenuItem::SmallWorld}, !directed && n > 2);

    // While a procedure walks the network, the entries that would change it are off; the edits still
    // refuse with the busy warning should one be reached another way.
    if (in.busy) {
        // This pass only switches entries off, so an item that was already disabled by its counts
        // or kind stays disabled.
        for (const MenuItem item : kEditingItems)
            state.enabled[size_t(Index(item))] = false;
        // On the drawing these three change the network, so they go off too, while Copy only reads
        // and keeps its state. On the text tabs they act on the memo and are left alone.
        if (in.tab == NetTab::Network)
            set({MenuItem::ClipCut, MenuItem::ClipDelete, MenuItem::ClipPaste}, false);
    }

    // Running after the busy pass greys the buttons of blocked edits too. Save is not among the
    // editing items, so its button still follows the point count while busy.
    for (const auto &[button, item] : kButtonItems)
        state.toolButtons[size_t(button)] = state.isEnabled(item);
    // New and Open have no entry in the table and the button array starts all false, so they must
    // be switched on here.
    state.toolButtons[size_t(ToolButton::New)] = true;
    state.toolButtons[size_t(ToolButton::Open)] = true;
    return state;
}

} // namespace zelt
