#pragma once
// The settings file and the graph document: what a new document takes from "setting.ini" and what
// the program writes back from the live document.

#include "model/settings.h"

namespace tavmap {

class TAllGraf;
class CTranslateManager;

// Copies the settings into the document: the six styles, vertex size, map scale (map mode off), run
// counter, background picture (a missing file leaves none), recent files; the matrix window's
// visibility only while the document's FirstGraph is set; with a translator, loads s.lang into it.
// The window placement is the main window's business (first graph only).
void LoadSettings(TAllGraf &doc, const Settings &s, CTranslateManager *translator);

// The document's settings with the main window's current placement and the language file in use.
Settings CollectSettings(const TAllGraf &doc, const WindowPlacement &window, const QString &language);

} // namespace tavmap
