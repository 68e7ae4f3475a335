/*
 * Registers a factory for the scheduling kind that builds a TGrSWin from the caption and ignores
 * the integer argument.
 */
#include "topics/windows/scheduling_topic.h"

#include "framework/windows/window_factories.h"
#include "topics/windows/grs_win.h"

namespace kest {

void RegisterSchedulingTopic()
{
    TopicFactory factory;
    factory.construct = [](const QString &caption, int) -> std::unique_ptr<TTORWin> {
        return std::make_unique<TGrSWin>(caption);
    };
    RegisterTopicFactory(TopicKind::Scheduling, std::move(factory));
}

}  // namespace kest
