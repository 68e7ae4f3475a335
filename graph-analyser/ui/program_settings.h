#pragma once
// The settings file as this program reads it: the defaults that depend on the main window (its font
// face, the label fonts' default), the screen size and the user's locale (language).

#include "model/settings.h"

namespace tavmap {

// The main window's font face and pixel size.
inline constexpr const char *kMainWindowFontFace = "Arial";
inline constexpr int kMainWindowFontPixels = 13;

SettingsDefaults ProgramSettingsDefaults();
// CurrentAppPaths().settingsFile() with ProgramSettingsDefaults().
Settings ReadProgramSettings();

} // namespace tavmap
