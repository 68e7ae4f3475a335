#pragma once
// The frame's document toolbar as a table: every button with its name, hint and command code.

#include <QString>

#include <array>

namespace zelt {

enum class ToolButton {
    New, Open, Save,
    AddPoint, AddEdge, DelPoint, DelEdge, DelComp, DelAll, MovePoint, MoveComp, Retype,
    IncSizeXY, IncSizeX, IncSizeY, DecSizeXY, DecSizeX, DecSizeY, AutoSize,
    ShowReport, ClearReport,
};

inline constexpr int kToolButtonCount = 21;
inline constexpr int kNoCommand = -1;
// The command code the Save button sends to a network window.
inline constexpr int kSaveCommand = 19;

struct ToolButtonSpec {
    ToolButton id;
    const char *name;  // control name, also the action's object name
    const char *hint;  // "tool tip|status line text"
    int command;       // code passed to ExecuteCommand, kNoCommand for New, Open and Save
};

inline constexpr std::array<ToolButtonSpec, kToolButtonCount> kToolButtons{{
    {ToolButton::New, "NewBtn", "New Net|", kNoCommand},
    {ToolButton::Open, "OpenBtn", "Open|", kNoCommand},
    {ToolButton::Save, "SaveBtn", "Save|", kNoCommand},
    {ToolButton::AddPoint, "AddPointBtn", "Add Point|", 0},
    {ToolButton::AddEdge, "AddEdgeBtn", "Add Edge|", 1},
    {ToolButton::DelPoint, "DelPointBtn", "Delete Point|", 2},
    {ToolButton::DelEdge, "DelEdgeBtn", "Delete Edge|", 3},
    {ToolButton::DelComp, "DelCompBtn", "Delete Component|", 4},
    {ToolButton::DelAll, "DelAllBtn", "Delete All|", 5},
    {ToolButton::MovePoint, "MovePointBtn", "Move Point|", 6},
    {ToolButton::MoveComp, "MoveCompBtn", "Move Component|", 7},
    {ToolButton::Retype, "RetypeBtn", "Change Type of the Net|", 8},
    {ToolButton::IncSizeXY, "IncSizeXYBtn", "Increase X and  Y Size| ", 9},
    {ToolButton::IncSizeX, "IncSizeXBtn", "Increase X Size|", 10},
    {ToolButton::IncSizeY, "IncSizeYBtn", "Increase Y Size|", 11},
    {ToolButton::DecSizeXY, "DecSizeXYBtn", "Decrease  X and  Y Size|", 12},
    {ToolButton::DecSizeX, "DecSizeXBtn", "Decrease X Size|", 13},
    {ToolButton::DecSizeY, "DecSizeYBtn", "Decrease Y Size|", 14},
    {ToolButton::AutoSize, "AutoSizeBtn", "Fit to Screen|", 15},
    {ToolButton::ShowReport, "ShowReportBtn", "Show Report File|", 17},
    {ToolButton::ClearReport, "ClearReportBtn", "Clear Report File|", 18},
}};

// A hint's two halves: before the first "|" the tool tip, after it the status line text, blanks kept.
struct HintParts {
    QString toolTip;
    QString statusTip;
};
HintParts SplitHint(const QString &hint);

} // namespace zelt
