#include "graph/windows/graph_topic.h"

#include "framework/windows/window_factories.h"
#include "graph/windows/gra_win.h"

namespace kest {

void RegisterGraphTopic()
{
    TopicFactory factory;
    factory.construct = [](const QString &caption, int highestVertexIndex) -> std::unique_ptr<TTORWin> {
        GraphClassNames names;
        if (highestVertexIndex > 0 && highestVertexIndex < GraphWindowCapacity)
            names.capacity = highestVertexIndex + 1;
        return std::make_unique<TGraWin>(caption, nullptr, std::move(names));
    };
    RegisterTopicFactory(TopicKind::Graphs, std::move(factory));
}

}  // namespace kest
