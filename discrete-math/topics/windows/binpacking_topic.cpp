#include "topics/windows/binpacking_topic.h"

#include "framework/windows/window_factories.h"
#include "topics/windows/pack_win.h"

namespace kest {

void RegisterBinPackingTopic()
{
    TopicFactory factory;
    factory.construct = [](const QString &caption, int) -> std::unique_ptr<TTORWin> {
        return std::make_unique<TPackWin>(caption);
    };
    RegisterTopicFactory(TopicKind::BinPacking, std::move(factory));
}

}  // namespace kest
