#pragma once
// What the frame needs of its child windows. Every window placed in the frame's document area
// (network, report, result, Gantt and simulation windows) is a QWidget that also implements FrameChild.

#include <QString>

#include <vector>

class QMenu;
class QWidget;

namespace zelt {

struct GrafWithPtr;

enum class ChildKind { Network, Report, Result, Gantt, Simulation };

// Menu groups: a child's menus replace the frame's menus of the same group; the menu bar shows the
// groups in ascending order.
namespace MenuGroup {
inline constexpr int File = 0;   // the child's File and Edit replace the frame's File
inline constexpr int View = 20;  // View and Layout
inline constexpr int Property = 25;
inline constexpr int Window = 30;
inline constexpr int Help = 50;
} // namespace MenuGroup

struct ChildMenu {
    QMenu *menu = nullptr; // owned by the child window
    int group = MenuGroup::File;
};

class FrameChild {
public:
    virtual ~FrameChild() = default;

    virtual ChildKind kind() const = 0;
    // The menus the child brings into the frame's menu bar, in their order within each group.
    virtual std::vector<ChildMenu> menus() const = 0;
    // Called by the frame once, right after creating the window, with a file path or "NoName".
    // false: the window is not wanted (an import was cancelled); the frame frees it.
    virtual bool Open(const QString &fileName) = 0;

    // Called when the window becomes the active one, after the menus were merged: windows update
    // their commands and the document buttons here (the frame has already disabled the buttons for
    // every kind but network windows).
    virtual void FormActivate() {}

    // The network the window shows (network windows only); New sets it up as a new network.
    virtual GrafWithPtr *network() { return nullptr; }

    // Numbered commands of the toolbar and palettes; only network windows act on them.
    virtual void ExecuteCommand(int /*code*/) {}
    // The toolbar's Save button: network Save (code 19), report Save, result Save As.
    virtual void SaveFromToolbar() {}

    // The frame's 300 ms tick for networks in manual Petri-net simulation.
    virtual bool ManualSimulationRunning() const { return false; }
    virtual void OnGeneralTimer() {}
};

// The child interface of a document-area widget, or nullptr.
FrameChild *AsFrameChild(QWidget *widget);

} // namespace zelt
