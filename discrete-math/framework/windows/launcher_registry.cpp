/*
 * Keeps the table of window slots, describes the topic kinds and maps a file name to the kind that
 * opens it. The slot table is one static array that callers may write through the returned
 * reference: a slot is found here, marked by the caller and given back with FreeWindowSlot.
 * Routing takes the extension from the path and looks it up in a fixed list.
 */
#include "framework/windows/launcher_registry.h"

namespace kest {

namespace {
// The extension text is compared on at most this many characters.
constexpr int MaxExtensionChars = 23;
}  // namespace

std::array<int32_t, WindowSlotCount> &WindowSlotTable()
{
    // Starts zeroed, and a state below 1 counts as free, so all slots are free at first.
    static std::array<int32_t, WindowSlotCount> table{};
    return table;
}

// Gives the lowest free index. It uses the same test as CountFreeWindowSlots, so a count above 0
// means the result is not -1.
int FindFreeWindowSlot()
{
    const auto &table = WindowSlotTable();
    for (int i = 0; i < WindowSlotCount; ++i)
        if (table[std::size_t(i)] < 1)
            return i;
    return -1;
}

int CountFreeWindowSlots()
{
    int count = 0;
    for (const int32_t state : WindowSlotTable())
        if (state < 1)
            ++count;
    return count;
}

void FreeWindowSlot(int index)
{
    if (index >= 0 && index < WindowSlotCount)
        WindowSlotTable()[std::size_t(index)] = SlotFree;
}

const std::array<TopicKindInfo, TopicKindCount> &TopicKinds()
{
    static const std::array<TopicKindInfo, TopicKindCount> kinds{{
        {TopicKind::Graphs, 402, QStringLiteral(".gra"), QStringLiteral("&Графы")},
        {TopicKind::Apportionment, 401, QStringLiteral(".hor"), QStringLiteral("&Пропорциональное распределение")},
        {TopicKind::VotingPower, 403, QStringLiteral(".bnz"), QStringLiteral("&Индекс влиятельности (Банцаф)")},
        {TopicKind::Elections, 404, QStringLiteral(".vot"), QStringLiteral("&Задача голосования")},
        {TopicKind::Scheduling, 406, QStringLiteral(".grs"), QStringLiteral("&Планирование")},
        {TopicKind::BinPacking, 405, QStringLiteral(".bpa"), QStringLiteral("&Упаковка контейнеров")},
    }};
    return kinds;
}

const TopicKindInfo &TopicKindOf(TopicKind kind)
{
    // The enum value is the index, so the rows of TopicKinds() must stay in the enum's order.
    return TopicKinds()[std::size_t(kind)];
}

std::optional<QString> RoutingExtension(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    // The extension starts at the first dot of the file name: "dir.x/tree" has none, and "a.b.gra"
    // gives "B.GRA", which has no route.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    return name.mid(dot + 1, MaxExtensionChars).toUpper();
}

std::optional<FileRoute> RouteByExtension(const QString &path)
{
    struct Entry {
        const char *extension;
        FileRoute route;
    };
    static const Entry Table[] = {
        {"GRA", {false, TopicKind::Graphs}},       {"HOR", {false, TopicKind::Apportionment}},
        {"BNZ", {false, TopicKind::VotingPower}},  {"VOT", {false, TopicKind::Elections}},
        {"GRS", {false, TopicKind::Scheduling}},   {"G6", {true, TopicKind::Graphs}},
        {"DG6", {true, TopicKind::Graphs}},        {"S6", {true, TopicKind::Graphs}},
        {"BPA", {false, TopicKind::BinPacking}},
    };
    const std::optional<QString> extension = RoutingExtension(path);
    if (!extension)
        return std::nullopt;
    // Compared whole and in upper case, so "tree.Gra" matches "GRA" but "tree.gra1" does not.
    for (const Entry &e : Table)
        if (*extension == QLatin1String(e.extension))
            return e.route;
    return std::nullopt;
}

}  // namespace kest
