#pragma once
// Menus of the plot windows as data: nested menu tables (a line may open a submenu) with the plot
// commands, and the accelerators (arrow keys, PgUp/PgDn, Ctrl+L, Ctrl+G). The plot window builds
// them into QActions carrying the command ids (tor_wing.h).

#include "framework/windows/menus.h"

#include <QString>

#include <vector>

class QMenu;

namespace kest {

namespace Cmd {
// Exports.
inline constexpr int ExportTeX = 70;
inline constexpr int ExportEPS = 85;
inline constexpr int ExportSVG = 87;
inline constexpr int ExportBMP = 374;
inline constexpr int PiChar = 73;
// Axes and grid lines.
inline constexpr int AxisWidthScreen = 100;
inline constexpr int AxisWidthPrint = 101;
inline constexpr int AxisLabels = 102;
inline constexpr int ToggleAxes = 109;
inline constexpr int HighlightArrows = 110;
inline constexpr int GridWidthScreen = 150;
inline constexpr int GridWidthPrint = 151;
inline constexpr int OpaqueLabels = 220;
// View.
inline constexpr int ResetGrid = 103;
inline constexpr int ViewDialog = 104;
inline constexpr int ZoomOut = 106;
inline constexpr int ZoomIn = 107;
inline constexpr int ZoomFactor = 108;
inline constexpr int PreviousView = 111;
inline constexpr int EqualScales = 117;
inline constexpr int GridDialog = 320;
inline constexpr int MovePercent = 321;
inline constexpr int MoveLeft = 322;
inline constexpr int MoveRight = 323;
inline constexpr int MoveDown = 324;
inline constexpr int MoveUp = 325;
} // namespace Cmd

// One line of a plot menu: a command (id, text, the shortcut shown beside it), a separator (id 0, no
// submenu), or a submenu titled text.
struct PlotMenuItem {
    PlotMenuItem(int id = 0, QString text = {}, QString shortcutText = {}, bool checkable = false)
        : id(id), text(std::move(text)), shortcutText(std::move(shortcutText)), checkable(checkable)
    {
    }
    static PlotMenuItem Submenu(QString title, std::vector<PlotMenuItem> items)
    {
        PlotMenuItem item(0, std::move(title));
        item.isSubmenu = true;
        item.items = std::move(items);
        return item;
    }
    int id;
    QString text;
    QString shortcutText;
    bool checkable;
    bool isSubmenu = false;
    std::vector<PlotMenuItem> items;
};

struct PlotMenu {
    QString title;
    std::vector<PlotMenuItem> items;
};

struct PlotMenuResource {
    std::vector<PlotMenu> menus;
    std::vector<AcceleratorEntry> accelerators;
};

// The plot window's menu: the topic window's file, settings and help lines, the export submenu at
// line 12 of "&Файл", and "&Вид" with the axes, grid lines, scale and move submenus and the grid and
// view dialogs.
const PlotMenuResource &PlotMenuDefault();
// Every command id of a plot menu (lines of all depths and accelerators), sorted, once each.
std::vector<int> PlotMenuCommandIds(const PlotMenuResource &menu);

} // namespace kest
