#pragma once
// The fixed-size tables of a graph document: square integer matrices and the arc rows. Indices are
// 1-based as everywhere in the document (row/column 0 unused).

#include "model/graph_limits.h"

#include <algorithm>
#include <span>
#include <vector>

namespace tavmap {

// A (kMaxVertices + 1)^2 table of ints; entry (r, c) for 1 <= r, c <= kMaxVertices.
class IntMatrix {
public:
    IntMatrix() : cells_(kSide * kSide, 0) {}
    int &at(int r, int c) { return cells_[r * kSide + c]; }
    int at(int r, int c) const { return cells_[r * kSide + c]; }
    void clear() { std::fill(cells_.begin(), cells_.end(), 0); }
    bool operator==(const IntMatrix &) const = default;

private:
    static constexpr int kSide = kMaxVertices + 1;
    std::vector<int> cells_;
};

// Row i lists the heads of the arcs leaving vertex i, count(i) of them, in insertion order. Entries
// behind the count keep whatever they held.
class ArcRows {
public:
    ArcRows() : heads_((kMaxVertices + 1) * kMaxRowArcs, 0), counts_(kMaxVertices + 1, 0) {}

    int count(int i) const { return counts_[i]; }
    int head(int i, int k) const { return heads_[i * kMaxRowArcs + k]; }
    std::span<const int> row(int i) const { return {heads_.data() + i * kMaxRowArcs, size_t(counts_[i])}; }
    // Appends j to row i; false when the row is full.
    bool append(int i, int j);
    // Position of j in row i, -1 when not listed.
    int find(int i, int j) const;
    // Removes the first j of row i, keeping the order of the rest; false when not listed.
    bool remove(int i, int j);
    void setRow(int i, std::span<const int> heads);
    void clearRow(int i) { counts_[i] = 0; }
    void clear();
    bool operator==(const ArcRows &) const = default;

private:
    std::vector<int> heads_;
    std::vector<int> counts_;
};

} // namespace tavmap
