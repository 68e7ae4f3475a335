#pragma once
// Greedy colour classes of a set of points for the clique bounds: a clique takes at most one point
// of each class, so a point of class c leads to at most c more points of a clique.

#include "procedures/search/point_bits.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zelt {

struct ColourClasses {
    // The points class by class (each class taken greedily from the smallest point on), each with
    // its class number from 1.
    std::array<std::uint8_t, PointBits::kCapacity> point;
    std::array<std::uint8_t, PointBits::kCapacity> bound;
    int count = 0;
};

inline void GreedyColourClasses(PointBits candidates, const std::vector<PointBits> &near, ColourClasses &classes)
{
    classes.count = 0;
    int colour = 0;
    while (!candidates.none()) {
        ++colour;
        PointBits free = candidates;
        while (!free.none()) {
            const int v = free.takeFirst();
            candidates.reset(v);
            free = free.without(near[size_t(v)]);
            classes.point[size_t(classes.count)] = std::uint8_t(v);
            classes.bound[size_t(classes.count)] = std::uint8_t(colour);
            ++classes.count;
        }
    }
}

} // namespace zelt
