#pragma once
// The result of one path search: the path itself is left in the document's PathBuffer.

namespace tavmap {

// Distances of the searches are signed 32-bit; a vertex not reached has this distance. Two of them
// still add up without overflow, and weights are at most kMaxWeight, so no real sum reaches it.
inline constexpr int kInfinity = 0x0F0F0F0F;

struct SearchResult {
    int count = -1;       // vertices on the found path (start and finish included); -1 none
    int distance = 0;     // the search's distance output (0 or -1 when there is no path, as each search says)
    bool stopped = false; // the user stopped the search through the pump
};

} // namespace tavmap
