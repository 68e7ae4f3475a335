/*
 * Stores the arc rows one after another in a flat array, kMaxRowArcs cells each, where a row's
 * count alone tells which cells are live.
 */
#include "model/graph_tables.h"

#include <algorithm>

namespace tavmap {

bool ArcRows::append(int i, int j)
{
    if (counts_[i] >= kMaxRowArcs)
        return false;
    heads_[i * kMaxRowArcs + counts_[i]] = j;
    ++counts_[i];
    return true;
}

int ArcRows::find(int i, int j) const
{
    const auto r = row(i);
    const auto it = std::find(r.begin(), r.end(), j);
    return it == r.end() ? -1 : int(it - r.begin());
}

bool ArcRows::remove(int i, int j)
{
    const int k = find(i, j);
    if (k < 0)
        return false;
    int *base = heads_.data() + i * kMaxRowArcs;
    // Overlap is fine when copying towards the front: removing position 1 from 5 7 9 leaves 5 9,
    // count 2.
    std::copy(base + k + 1, base + counts_[i], base + k);
    --counts_[i];
    return true;
}

void ArcRows::setRow(int i, std::span<const int> heads)
{
    const size_t n = std::min(heads.size(), size_t(kMaxRowArcs));
    std::copy_n(heads.begin(), n, heads_.begin() + i * kMaxRowArcs);
    counts_[i] = int(n);
}

void ArcRows::clear()
{
    std::fill(heads_.begin(), heads_.end(), 0);
    std::fill(counts_.begin(), counts_.end(), 0);
}

} // namespace tavmap
