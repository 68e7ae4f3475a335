#pragma once
// The one settings object of the program's run, read and changed by the window layer, which hands the
// model, file and procedure routines the options they use.

#include "model/settings.h"

namespace zelt {

ProgramSettings &Settings();
inline OptionType &GlobalOptions() { return Settings().globalOptions; }
inline GrafWithPtr &ClipboardGraph() { return Settings().clipboardGraph; }
inline Colour BackgroundColor() { return Settings().backgroundColor; }
inline Colour ForegroundColor() { return Settings().foregroundColor; }
inline Colour OwnColorMarker() { return Settings().ownColorMarker; }

} // namespace zelt
