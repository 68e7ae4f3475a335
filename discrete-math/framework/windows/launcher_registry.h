#pragma once
// The window registry shared by the launcher and the topic windows: 28 entries, each free (state below
// 1) or open (10). The launcher reserves and marks entries; a topic window frees its own entry when it is
// torn down. Also the six topic kinds with their commands, extensions and menu texts, and the routing of
// a file name to a kind by its extension.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kest {

inline constexpr int WindowSlotCount = 28;
inline constexpr int32_t SlotFree = 0;
inline constexpr int32_t SlotOpen = 10;

// The process-wide table of entry states, all free at start.
std::array<int32_t, WindowSlotCount> &WindowSlotTable();
// Index of the first free entry, or -1.
int FindFreeWindowSlot();
int CountFreeWindowSlots();
// Frees entry index; an index outside 0..27 (a window the launcher did not open) is ignored.
void FreeWindowSlot(int index);

enum class TopicKind { Graphs, Apportionment, VotingPower, Elections, Scheduling, BinPacking };
inline constexpr int TopicKindCount = 6;

struct TopicKindInfo {
    TopicKind kind;
    int command;         // the launcher's menu command
    QString extension;   // of untitled names, with the dot
    QString menuText;
};

// The six kinds in menu order.
const std::array<TopicKindInfo, TopicKindCount> &TopicKinds();
const TopicKindInfo &TopicKindOf(TopicKind kind);

// Where a file goes: a topic kind's opener, or the graph6 / digraph6 / sparse6 reader.
struct FileRoute {
    bool graph6 = false;
    TopicKind kind = TopicKind::Graphs;
    bool operator==(const FileRoute &) const = default;
};

// The route for a path: the text after the first "." of its file-name component (folders are never
// looked at), at most 23 characters, upper-cased and compared exactly with GRA, HOR, BNZ, VOT, GRS, G6,
// DG6, S6 and BPA. Nothing for a name without "." or with another extension.
std::optional<FileRoute> RouteByExtension(const QString &path);
// The upper-cased extension text as compared; nothing when the file name has no ".".
std::optional<QString> RoutingExtension(const QString &path);

}  // namespace kest
