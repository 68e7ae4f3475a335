#pragma once
// The set type of the exact searches: members 0..127 in two words, so that containment, meeting,
// counting and walking the members are a few word operations. Point numbers (1..kMaxPoints) and the
// solvers' own indices of the points of a block both fit.

#include "model/point_sets.h"

#include <bit>
#include <cstdint>

namespace zelt {

struct PointBits {
    static constexpr int kCapacity = 128;

    std::uint64_t low = 0;
    std::uint64_t high = 0;

    // The members of `set` below kCapacity.
    static PointBits of(const TPointSet &set)
    {
        static const TPointSet word(~0ULL);
        return PointBits{(set & word).to_ullong(), ((set >> 64) & word).to_ullong()};
    }
    static PointBits single(int i)
    {
        PointBits b;
        b.set(i);
        return b;
    }

    void set(int i) { (i < 64 ? low : high) |= std::uint64_t(1) << (i & 63); }
    void reset(int i) { (i < 64 ? low : high) &= ~(std::uint64_t(1) << (i & 63)); }
    bool test(int i) const { return ((i < 64 ? low : high) >> (i & 63) & 1u) != 0; }
    bool none() const { return (low | high) == 0; }
    int count() const { return std::popcount(low) + std::popcount(high); }
    // The smallest member, -1 when empty.
    int first() const
    {
        if (low != 0)
            return std::countr_zero(low);
        return high != 0 ? 64 + std::countr_zero(high) : -1;
    }
    // The largest member, -1 when empty.
    int last() const
    {
        if (high != 0)
            return 127 - std::countl_zero(high);
        return low != 0 ? 63 - std::countl_zero(low) : -1;
    }
    // Removes and returns the smallest member (the set must not be empty).
    int takeFirst()
    {
        const int i = first();
        reset(i);
        return i;
    }
    bool inside(const PointBits &outer) const { return ((low & ~outer.low) | (high & ~outer.high)) == 0; }
    bool meets(const PointBits &o) const { return ((low & o.low) | (high & o.high)) != 0; }

    PointBits operator&(const PointBits &o) const { return PointBits{low & o.low, high & o.high}; }
    PointBits operator|(const PointBits &o) const { return PointBits{low | o.low, high | o.high}; }
    PointBits without(const PointBits &o) const { return PointBits{low & ~o.low, high & ~o.high}; }
    PointBits &operator|=(const PointBits &o)
    {
        low |= o.low;
        high |= o.high;
        return *this;
    }
    bool operator==(const PointBits &) const = default;
};

static_assert(kPointSlots <= PointBits::kCapacity, "point numbers fit a PointBits");

} // namespace zelt
