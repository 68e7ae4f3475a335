/*
 * Connects the apportionment topic kind to its window by registering a factory that builds a
 * TAppWin from the caption alone.
 */
#include "topics/windows/apportionment_topic.h"

#include "framework/windows/window_factories.h"
#include "topics/windows/app_win.h"

namespace kest {

void RegisterApportionmentTopic()
{
    TopicFactory factory;
    factory.construct = [](const QString &caption, int) -> std::unique_ptr<TTORWin> {
        return std::make_unique<TAppWin>(caption);
    };
    RegisterTopicFactory(TopicKind::Apportionment, std::move(factory));
}

}  // namespace kest
