#include "topics/windows/elections_topic.h"

#include "framework/windows/window_factories.h"
#include "topics/windows/vot_win.h"

namespace kest {

void RegisterElectionsTopic()
{
    TopicFactory factory;
    factory.construct = [](const QString &caption, int) -> std::unique_ptr<TTORWin> {
        return std::make_unique<TVotWin>(caption);
    };
    RegisterTopicFactory(TopicKind::Elections, std::move(factory));
}

}  // namespace kest
