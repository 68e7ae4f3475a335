#pragma once
// The window-free half of the graph window's commands: its class names, the settings record with its
// repairs, the enabling rules, the option toggles and the tool change, and the checks of the typed
// icon size, print thickness and weight range. The window shows the dialogs and messages, repaints
// as told and keeps nothing of this logic itself.

#include <array>
#include <optional>

#include <QString>

#include "framework/document_codec.h"
#include "framework/view_mapping.h"
#include "graph/graph_model.h"

namespace kest {

// What a graph window class is called by: the graph window's own values; the elections and
// scheduling windows fill their own.
struct GraphClassNames {
    int32_t kindId = KindGraph;
    QString menuName = QStringLiteral("GRFMENU");
    QString settingsFile = QStringLiteral("ksgraph.ini");
    QString appName = QStringLiteral("kesgraph");   // metafile descriptions
    std::array<QString, 6> helpNames{QStringLiteral("KSGFILEH"), QStringLiteral("KSGVIEWH"), QStringLiteral("KSGEDITH"),
                                     QStringLiteral("KSGBTNSH"), QStringLiteral("KSGALGOH"), QStringLiteral("KSGMISCH")};
    int capacity = GraphWindowCapacity;
    int exportMenuPosition = 11;   // the File submenu that takes "&BMP ..."
};

// Tool modes (command ids).
inline constexpr int ToolBuild = 120;
inline constexpr int ToolMove = 122;
inline constexpr int ToolText = 123;
inline constexpr int ToolPictures = 124;
inline constexpr int ToolCoordinates = 125;
inline constexpr int ToolRotate = 126;
inline constexpr int ToolArrows = 127;
inline constexpr int MaxIconSize = 64;

// Failure codes of the inputs.
inline constexpr int CodeNotPositive = 14;   // "положительная величина?"
inline constexpr int CodeOutOfRange = 17;    // "за пределами"

// The graph window's own persistent values beside its view.
struct GraphWindowSettings {
    int16_t tool = ToolBuild;
    int16_t iconSize = 3;
    int16_t decimals = 5;
    bool paletteShown = false;
    bool operator==(const GraphWindowSettings &) const = default;
};

// The settings record of a graph window: words A[0..20] in A1, B[0..5] in A2 and the reals R[0..1] in
// R0 of the kind settings (A0[0..11] are the framework's and stay untouched).
void SaveGraphSettings(const ViewMapping &view, const GraphWindowSettings &window, TKindSettings &settings);
// Reads them back with the repairs: a tool outside 120..127 is 120, an icon size outside 1..64 is 3,
// decimals outside 0..19 are 5, a minus sign outside 33..255 is 150, a mark size outside 1..100 is 10,
// axis digits outside 0..19 (decimals, +10 with the suffix character) are 1, negative grid bits are
// 15, axis bits outside 0..7 are 0, label frequencies outside 1..20 are 1, widths of 0 or less are 1
// (screen) and 2 (print), the special character outside 33..255 is 227; flags read as 0/1; the zoom
// factor and move step only when finite and positive.
void ApplyGraphSettings(const TKindSettings &settings, ViewMapping &view, GraphWindowSettings &window);

// What the enabling rules look at.
struct GraphEnableState {
    int vertexCount = 0;
    bool digraph = false;
    bool clipboardHasText = false;
    int catalogueRecords = 0;
    int catalogueCode = -1;
    int faceCount = 0;
    std::array<bool, 4> catalogueFiles{};   // data files 0-3 found
    bool squaredRectangleMode = false;
    bool restoreCopy = false;
    int32_t bestTourWeight = NoTourWeight;
};
GraphEnableState EnableStateOf(const GraphModel &graph);
// Whether command id is enabled, or nothing when the graph window has no rule for it.
std::optional<bool> GraphCommandEnabled(int id, const GraphEnableState &state);

// Window state the option toggles touch beside the graph.
struct GraphToggleState {
    int tool = ToolBuild;
    bool welshPowell = true;
    bool squaredRectangleMode = false;
    bool hideGraph = false;       // 834
    bool hideSquares = false;     // 835
    bool squareNumbers = false;   // 837
    bool verticalSegments = false;   // 838 (the network of a squared rectangle from its vertical segments)
};
enum class GraphRedraw { None, Foreground, Whole };
// Flips the option of id (704, 705, 706, 707, 708, 763, 764, 765, 780, 650, 842, 834, 835, 837) and
// says what to repaint; nothing happens for another id. The caller refreshes the menu checks.
GraphRedraw ToggleGraphOption(int id, GraphModel &graph, GraphToggleState &state);

// A new tool: false when it is the current one. Otherwise the untangling ends; entering the arrows
// tool switches digraph mode on and edge weights off. backgroundChanged tells whether the arrows tool
// was entered or left (the edge handles appear or go).
bool SetGraphTool(GraphModel &graph, int &tool, int newTool, bool &backgroundChanged);

// Command 702: the typed icon size (0 or less: 14, above 64: 17).
int ParseIconSize(const QString &text, int16_t &size);
// Command 735: the typed extra print thickness (negative: 14, above 32767: 17).
int ParsePrintThickness(const QString &text, int16_t &thickness);
// Command 718: the typed weight range (min 0 or less, max below min or above 32767: 17).
int ParseWeightRange(const QString &minText, const QString &maxText, int32_t &low, int32_t &high);

}  // namespace kest
