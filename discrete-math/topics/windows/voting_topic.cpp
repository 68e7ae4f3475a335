/*
 * Registers a factory for the voting-power topic that builds a TBanWin from the caption and
 * ignores the integer argument.
 */
#include "topics/windows/voting_topic.h"

#include "framework/windows/window_factories.h"
#include "topics/windows/ban_win.h"

namespace kest {

void RegisterVotingTopic()
{
    TopicFactory factory;
    factory.construct = [](const QString &caption, int) -> std::unique_ptr<TTORWin> {
        return std::make_unique<TBanWin>(caption);
    };
    RegisterTopicFactory(TopicKind::VotingPower, std::move(factory));
}

}  // namespace kest
