#pragma once
// The least running total with which a depth-first search has explored each state to its end, for
// searches whose ways on from a state do not depend on how the state was reached. Entered again with
// a total not below that one (less the search's rounding margin), a state can give no way lighter
// than the best held: every way on was already weighed from the lighter total.

#include "procedures/search/point_bits.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace zelt {

class ExploredStates {
public:
    // The most states it keeps; later ones are not kept.
    static constexpr std::size_t kCapacity = std::size_t(1) << 18;

    struct State {
        PointBits free; // the points still to be passed
        int point = 0;  // where the search stands
        int stage = 0;  // anything else the ways on depend on (whose turn it is, how far he has come)
        bool operator==(const State &) const = default;
    };

    // True when `state` was explored to its end from a total no greater than total - margin.
    bool covered(const State &state, double total, double margin) const
    {
        const auto found = least_.find(state);
        return found != least_.end() && found->second <= total - margin;
    }

    // Notes that `state` was explored to its end from `total` (while there is room).
    void explored(const State &state, double total)
    {
        const auto found = least_.find(state);
        if (found != least_.end()) {
            if (total < found->second)
                found->second = total;
        } else if (least_.size() < kCapacity) {
            least_.emplace(state, total);
        }
    }

private:
    struct Hash {
        std::size_t operator()(const State &s) const
        {
            std::uint64_t h = s.free.low * 0x9E3779B97F4A7C15ULL;
            h ^= (s.free.high + 0x632BE59BD9B4E019ULL + (h << 6) + (h >> 2)) * 0xC2B2AE3D27D4EB4FULL;
            h ^= (std::uint64_t(s.point) << 32 | std::uint64_t(std::uint32_t(s.stage))) * 0x165667B19E3779F9ULL;
            return std::size_t(h ^ (h >> 29));
        }
    };
    std::unordered_map<State, double, Hash> least_;
};

} // namespace zelt
