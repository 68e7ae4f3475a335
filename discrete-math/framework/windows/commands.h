#pragma once
// Menus and accelerators as data: tables of entries that become QActions carrying their command id.
// A window answers commands through executeCommand / commandState (file_msg_win.h).

#include <QString>

#include <vector>

namespace kest {

// Command ids of the document-window base.
namespace Cmd {
inline constexpr int Save = 57;
inline constexpr int SaveAs = 58;
inline constexpr int Open = 59;
inline constexpr int Decimals = 105;
inline constexpr int PrintFormat = 304;
inline constexpr int FirstHelp = 330; // 330..342: help texts 1..13 of the window
inline constexpr int LastHelp = 342;
inline constexpr int MainHelp = 354;
inline constexpr int Close = 357;
inline constexpr int Exit = 361;
} // namespace Cmd

// One menu line: id 0 is a separator. The shortcut is a QKeySequence text ("Ctrl+S"), may be empty.
struct MenuEntry {
    MenuEntry(int id = 0, QString text = {}, QString shortcut = {}, bool checkable = false)
        : id(id), text(std::move(text)), shortcut(std::move(shortcut)), checkable(checkable)
    {
    }
    int id;
    QString text;
    QString shortcut;
    bool checkable;
};

struct MenuTable {
    QString title;
    std::vector<MenuEntry> entries;
};

// An accelerator without a menu line.
struct AcceleratorEntry {
    int id = 0;
    QString shortcut;
};

struct CommandState {
    bool enabled = true;
    bool checked = false;
};

} // namespace kest
