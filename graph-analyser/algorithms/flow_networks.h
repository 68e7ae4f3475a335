#pragma once
// Residual networks for the maximum flow. Both augment along the path of the least residual sum and,
// of the paths of that sum, take the one found walking back from the sink to the vertex of the lowest
// number whose residual arc explains each sum; so on the same arcs they make the same augmentations.
// The lists suit sparse networks; the matrix suits dense ones and holds 32-bit sums.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace tavmap {

// out[v] for v = 1..n: the heads and capacities of the arcs leaving v, in list order (out[0] unused).
// A later arc between the same ordered pair sets its capacity.
using FlowArcs = std::vector<std::vector<std::pair<int, long long>>>;

// The residual capacity of a missing residual arc.
inline constexpr long long kNoResidual = std::numeric_limits<long long>::max() / 4;

// Adjacency lists, each vertex's entries also kept sorted by residual capacity.
class ListFlowNetwork {
public:
    ListFlowNetwork(int n, const FlowArcs &out);

    // The residual capacity from a to b, kNoResidual when none; a and b share an arc.
    long long Residual(int a, int b) const { return residual_[size_t(slot_[Cell(a, b)])]; }

    // One augmentation from s to t; false when t cannot be reached.
    bool Augment(int s, int t);

private:
    struct Entry {
        long long residual;
        int head;
        int entry;
    };

    size_t Cell(int a, int b) const { return size_t(a) * size_t(side_) + size_t(b); }
    void SetResidual(int entry, long long residual);

    int n_;
    int side_;
    std::vector<int> first_;            // vertex v's entries are [first_[v], first_[v + 1])
    std::vector<int> head_;             // per entry: the other vertex
    std::vector<long long> residual_;   // per entry: residual capacity towards head_
    std::vector<int> opposite_;         // per entry: the entry of the opposite direction
    std::vector<int> owner_;            // per entry: its vertex
    std::vector<int> slot_;             // (a, b) -> the entry of a towards b, -1 when none
    std::vector<Entry> sorted_;         // per vertex, its entries by residual capacity
    std::vector<int> place_;            // per entry: its place in sorted_
    std::vector<long long> d_;
    std::vector<std::uint8_t> done_;
    std::vector<int> from_;             // the path's entries, from t back
    std::vector<std::pair<long long, int>> heap_;
};

// A residual matrix of 32-bit numbers, searched a whole row at a time.
class MatrixFlowNetwork {
public:
    // Which row routines to use: the widest the processor has, or the portable ones (the same results).
    enum class Lanes { Widest, Portable };

    // Whether every sum a search from s can hold fits the matrix: capacities of at least 1, and the
    // residual capacities along any simple path (each at most the two capacities of its pair) adding
    // up to at most kMaxSum.
    static bool Holds(int n, const FlowArcs &out, int s);

    MatrixFlowNetwork(int n, const FlowArcs &out, Lanes lanes = Lanes::Widest);

    long long Residual(int a, int b) const;
    bool Augment(int s, int t);

    static constexpr std::int32_t kMaxSum = 1 << 28;

private:
    std::int32_t &At(int a, int b) { return residual_[size_t(a) * size_t(stride_) + size_t(b)]; }
    std::int32_t &Into(int b, int a) { return into_[size_t(b) * size_t(stride_) + size_t(a)]; }
    void SetResidual(int a, int b, std::int32_t residual);

    int n_;
    int stride_;                        // n + 1 rounded up to a multiple of 8 (the widest block)
    int (*relax_)(const std::int32_t *row, std::int32_t du, std::int32_t *key, int stride);
    int (*firstMatch_)(const std::int32_t *into, const std::int32_t *key, std::int32_t sum, int stride);
    std::vector<std::int32_t> residual_; // [a][b]: residual capacity from a to b, a large number when none
    std::vector<std::int32_t> into_;     // [b][a]: the same, by columns
    std::vector<std::int32_t> key_;      // sums from s; settled ones (and 0 and the padding) with the sign bit
    std::vector<std::pair<int, int>> path_; // the path's arcs, from t back
};

} // namespace tavmap
