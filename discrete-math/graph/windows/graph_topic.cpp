/*
 * Registers the graph topic as a set of functions that create a graph window and work its
 * catalogue. The catalogue functions cast without a check, so they must be given only windows that
 * construct has made.
 */
#include "graph/windows/graph_topic.h"

#include "framework/windows/window_factories.h"
#include "graph/windows/gra_win.h"

namespace kest {

void RegisterGraphTopic()
{
    TopicFactory factory;
    factory.construct = [](const QString &caption, int highestVertexIndex) -> std::unique_ptr<TTORWin> {
        // The capacity is one more than the highest index, so 49 gives 50; an index of 0 or less,
        // or from GraphWindowCapacity up, leaves the default.
        GraphClassNames names;
        if (highestVertexIndex > 0 && highestVertexIndex < GraphWindowCapacity)
            names.capacity = highestVertexIndex + 1;
        return std::make_unique<TGraWin>(caption, nullptr, std::move(names));
    };
    // ".g6", ".s6" and ".dg6" files open as the catalogue of a new graph window.
    factory.loadCatalogueFile = [](TTORWin &window, const QString &path) {
        return static_cast<TGraWin &>(window).LoadCatalogueFile(path);
    };
    factory.showCatalogueGraph = [](TTORWin &window, int index) {
        return static_cast<TGraWin &>(window).ShowCatalogueGraph(index);
    };
    factory.setCatalogueCode = [](TTORWin &window, int code) {
        auto &graphWindow = static_cast<TGraWin &>(window);
        graphWindow.catalogue.SetCode(code);
        graphWindow.SyncCatalogueState();
    };
    RegisterTopicFactory(TopicKind::Graphs, std::move(factory));
}

}  // namespace kest
