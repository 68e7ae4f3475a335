#pragma once
// The settings file as this program reads it: the defaults that depend on the desktop (font face,
// screen size) and on the user's locale (language) filled in from the running application.

#include "model/settings.h"

namespace tavmap {

SettingsDefaults ProgramSettingsDefaults();
// CurrentAppPaths().settingsFile() with ProgramSettingsDefaults().
Settings ReadProgramSettings();

} // namespace tavmap
