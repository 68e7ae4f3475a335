#pragma once
// The network window's command enabling as one function of its state: which menu items, pop-up items
// and document buttons are enabled and checked, and whether the Table tab is offered.

#include "editor/tool_buttons.h"
#include "model/network.h"

#include <array>

namespace zelt {

// The network window's tabs, by their tags.
enum class NetTab { Network = 0, Table = 1, Macro = 2, Description = 3 };

// Every menu item of the network window (submenus included) and the drawing's pop-up twins.
enum class MenuItem : int {
    // File
    New, Open, Save, SaveAs, Print, PrintSetup, Options, Exit,
    // Edit
    Undo, ClipboardMenu, ClipCut, ClipCopy, ClipPaste, ClipDelete, SelectAll, SelectComponent,
    AlignLeft, AlignRight, AlignTop, AlignBottom, SpaceHorizontally, SpaceVertically, FitToEllipse,
    AddMenu, AddPoint, AddEdge,
    DeleteMenu, DeletePoint, DeleteEdge, DeleteComponent, DeleteAll,
    MoveMenu, MovePoint, MoveComponent,
    MoveLeft, MoveRight, MoveUp, MoveDown, MoveLeft1, MoveRight1, MoveUp1, MoveDown1,
    SizeMenu, IncXY, IncX, IncY, DecXY, DecX, DecY, FitToWindow,
    Retype, Complement, MergePoints, ClearCustomOptions,
    // View
    Toolbar, OptionsPalette, AlignPalette, FontsMenu, GraphFont, TableFont, DescriptionFont, MacroFont,
    RefreshNet, HideAll, ShowEdgeName, ShowEdgeWeight, ShowEdgeFlow, ShowPointName, ShowPointWeight,
    ShowTokens, ShowEdgeLabels,
    // Layout
    Circular, ForceDirected,
    // Property
    NetworkMenu, MinSpanningTree, ShortestPath, MaxCapacityPath, KShortestPaths, AllShortestPaths,
    DistanceMatrix, Salesman, MultiSalesmen, MaximalFlow, CriticalPath,
    GraphMenu, QuickMetrics, Density, Undensity, PointCover, PointColoring, QuickColor1, QuickColor2,
    CheckColoring, EulerianPath, EulerianCycle, HamiltonianPath, HamiltonianCycle, CutPoints, Bridges,
    SortAutomorphism, UnsortAutomorphism,
    SimulationMenu, ManualSimulation, AutoSimulation, ColouredPetriNet,
    SnaMenu, Freeman, SmallWorld,
    GetInfo, ReportMenu, ShowReport, ClearReport,
    // Pop-up menu of the drawing
    PopResetCommand, PopRefreshNet, PopHideAll, PopShowEdgeName, PopShowEdgeWeight, PopShowEdgeFlow,
    PopShowPointName, PopShowPointWeight, PopShowTokens, PopShowEdgeLabels,
};
inline constexpr int kMenuItemCount = static_cast<int>(MenuItem::PopShowEdgeLabels) + 1;

inline constexpr int Index(MenuItem item) { return static_cast<int>(item); }

// What the enabling depends on.
struct EnableInputs {
    NetTab tab = NetTab::Network;
    int kindCode = kUndirectedKindCode;
    int points = 0;
    int edges = 0; // CountEdges: an undirected edge counts once
    bool topLevel = true;  // false while an edge decomposition is shown
    int selectedPoints = 0;
    bool memoHasSelection = false;       // Description/Macro tab
    bool systemClipboardHasText = false;  // Description/Macro/Table tab
    bool internalClipboardFits = false;   // the internal clipboard has points of this network's kind
    bool busy = false;                    // a procedure runs, or the network is busy
    ShowFlags showFlags{};
};

struct EnableState {
    std::array<bool, kMenuItemCount> enabled{};
    std::array<bool, kMenuItemCount> checked{}; // meaningful for the show items only
    std::array<bool, kToolButtonCount> toolButtons{};
    bool tableTabVisible = false;

    bool isEnabled(MenuItem item) const { return enabled[size_t(Index(item))]; }
    bool isChecked(MenuItem item) const { return checked[size_t(Index(item))]; }
    bool isEnabled(ToolButton button) const { return toolButtons[size_t(button)]; }
};

// The enabling of every item for a state. While busy, the entries that change the network are off.
EnableState DefEnableItem(const EnableInputs &in);

} // namespace zelt
