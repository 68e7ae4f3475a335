#pragma once
// Menus and accelerators of the topic window base and its child windows, as data: "DEFMENU" (a topic
// window until the topic sets its own), "TEXTMENU" (text and help windows), "NOTEMENU" (notes) and
// "COLWMENU" (colour window). The command ids they carry are named here.

#include "framework/windows/commands.h"

#include <vector>

namespace kest {

namespace Cmd {
// Text windows.
inline constexpr int GoTop = 53;
inline constexpr int MinusSign = 92;
inline constexpr int SelectPrinter = 93;
inline constexpr int Copy = 95;
inline constexpr int Cut = 96;
inline constexpr int PrintText = 97;
inline constexpr int Paste = 99;
inline constexpr int SelectAll = 119;
inline constexpr int SearchHint = 351;
inline constexpr int FindNext = 352;
inline constexpr int Find = 353;
// Topic windows.
inline constexpr int ColourTracking = 56;
inline constexpr int Notes = 75;
inline constexpr int NewDocument = 78;
inline constexpr int ImageSize = 90;
inline constexpr int Delay = 112;
inline constexpr int FirstItemColour = 200; // 200..214: colour items 0..14
inline constexpr int LastItemColour = 214;
inline constexpr int PrintBackground = 221;
inline constexpr int Print = 303;
inline constexpr int MultiFilePrint = 307;
inline constexpr int CopyBitmap = 310;
} // namespace Cmd

// A named menu with its accelerators (shortcuts without a menu line).
struct MenuResource {
    std::vector<MenuTable> menus;
    std::vector<AcceleratorEntry> accelerators;
};

const MenuResource &DefMenu();
const MenuResource &TextMenu();
// TEXTMENU less Open, Save and Save As.
const MenuResource &NoteMenu();
const MenuResource &ColwMenu();

// Every command id a menu resource carries (menu lines and accelerators).
std::vector<int> MenuCommandIds(const MenuResource &menu);
// The ids of menu lines joined with those of the accelerators, sorted, once each.
std::vector<int> SortedCommandIds(std::vector<int> lineIds, const std::vector<AcceleratorEntry> &accelerators);

} // namespace kest
