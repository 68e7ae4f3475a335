#pragma once
// The launcher reaches topic windows only through this table, one factory per kind. A topic registers
// its factory at start-up; a kind without one is not available (the launcher shows failure 30 and
// opens nothing).
//
// A factory constructs the window parentless, with the path or the untitled name as caption (graph
// windows also get the highest vertex index, 285); the launcher then sets version, registry index,
// reopen-last, load-settings and the initial file and runs TTORWin::Create. The graph kind adds the
// hooks the graph6 / digraph6 / sparse6 opener needs.

#include "framework/string_table.h"
#include "framework/windows/launcher_registry.h"

#include <QString>

#include <functional>
#include <memory>

namespace kest {

class TTORWin;

struct TopicFactory {
    // A new window (owned by the caller), or nullptr when it could not be made.
    std::function<std::unique_ptr<TTORWin>(const QString &caption, int highestVertexIndex)> construct;

    // Graph kind only. Reads a graph6-family text file as the window's catalogue: 0 or a failure code.
    std::function<int(TTORWin &window, const QString &path)> loadCatalogueFile;
    // Shows catalogue entry index (mod the number of entries) as the window's graph: 0 or a failure code.
    std::function<int(TTORWin &window, int index)> showCatalogueGraph;
    // Sets the number of the loaded built-in catalogue (-1: a user's file).
    std::function<void(TTORWin &window, int code)> setCatalogueCode;
    // The name the window's graph6 file dialog proposes.
    std::function<void(TTORWin &window, const QString &path)> setGraph6DialogName;

    bool opensGraph6() const { return loadCatalogueFile && showCatalogueGraph; }
};

// Registers (or replaces) the factory of a kind.
void RegisterTopicFactory(TopicKind kind, TopicFactory factory);
void UnregisterTopicFactory(TopicKind kind);
// The kind's factory, or nullptr while its topic is not available.
const TopicFactory *FindTopicFactory(TopicKind kind);

}  // namespace kest
