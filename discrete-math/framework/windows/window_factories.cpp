/*
 * Keeps an optional factory for each topic kind in a table created on first use, so registering
 * works even during static initialisation. The kind is the index and must be below TopicKindCount.
 */
#include "framework/windows/window_factories.h"

#include "framework/windows/tor_win.h"

#include <array>
#include <optional>

namespace kest {

namespace {

std::array<std::optional<TopicFactory>, TopicKindCount> &Factories()
{
    static std::array<std::optional<TopicFactory>, TopicKindCount> factories;
    return factories;
}

}  // namespace

void RegisterTopicFactory(TopicKind kind, TopicFactory factory)
{
    Factories()[std::size_t(kind)] = std::move(factory);
}

void UnregisterTopicFactory(TopicKind kind)
{
    Factories()[std::size_t(kind)].reset();
}

const TopicFactory *FindTopicFactory(TopicKind kind)
{
    const auto &entry = Factories()[std::size_t(kind)];
    // A registered factory without a construct function counts as absent.
    return entry && entry->construct ? &*entry : nullptr;
}

}  // namespace kest
