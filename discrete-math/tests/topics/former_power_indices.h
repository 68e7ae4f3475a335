#pragma once
// The exact Banzhaf count as it was before it met in the middle: the binary-counter walk over every
// coalition, asking the stop predicate every 4096 coalitions. Kept word for word so that the tests (and
// the benchmark) can hold the present count to the same counts, stopped runs included.

#include "framework/text_helpers.h"
#include "topics/power_indices.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace kest::test::former {

// Coalitions visited between two questions to the stop predicate.
constexpr uint64_t PollInterval = 4096;

inline bool Stop(const PowerRunControl &control)
{
    return control.stopRequested && control.stopRequested();
}

// The binary-counter walk over all coalitions. Blocks are renumbered internally by falling weight, so the
// key members of a winning coalition are found by walking its members until one is too light.
inline PowerCounts EnumerateSwings(const std::vector<int64_t> &w, int64_t quota, const BlockPair &pair,
                                   const PowerRunControl &control)
{
    const int n = int(w.size());
    std::vector<int> byWeight(static_cast<std::size_t>(n));
    std::iota(byWeight.begin(), byWeight.end(), 0);
    std::stable_sort(byWeight.begin(), byWeight.end(),
                     [&](int a, int b) { return w[std::size_t(a)] > w[std::size_t(b)]; });
    std::vector<int> slotOf(static_cast<std::size_t>(n));
    std::vector<int64_t> sw(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        slotOf[std::size_t(byWeight[std::size_t(k)])] = k;
        sw[std::size_t(k)] = w[std::size_t(byWeight[std::size_t(k)])];
    }
    const bool withPair = pair.isSet() && pair.first < n && pair.second < n;
    const int pa = withPair ? slotOf[std::size_t(pair.first)] : 0;
    const int pb = withPair ? slotOf[std::size_t(pair.second)] : 0;

    PowerCounts result;
    std::vector<uint64_t> keys(std::size_t(n), 0);
    const uint64_t total = uint64_t(1) << n;
    result.cases = withPair ? total / 2 : total;
    int shownPercent = -1;
    uint64_t mask = 0;
    int64_t s = 0;
    for (uint64_t visited = 1;; ++visited) {
        const bool alike = withPair && (((mask >> pa) ^ (mask >> pb)) & 1) == 0;
        if (s >= quota && !alike) {
            // Members in falling weight: key while s - w < quota.
            for (uint64_t rest = mask; rest != 0; rest &= rest - 1) {
                const int k = std::countr_zero(rest);
                if (s - sw[std::size_t(k)] >= quota)
                    break;
                ++keys[std::size_t(k)];
            }
        }
        if (visited == total)
            break;
        if (visited % PollInterval == 0) {
            if (n >= 13 && control.showPercent) {
                const int p = RoundToInt(static_cast<long double>(visited) * 100 / static_cast<long double>(total));
                if (p > shownPercent) {
                    shownPercent = p;
                    control.showPercent(p);
                }
            }
            if (Stop(control)) {
                result.completed = false;
                break;
            }
        }
        const uint64_t next = mask + 1;
        for (uint64_t gone = mask & ~next; gone != 0; gone &= gone - 1)
            s -= sw[std::size_t(std::countr_zero(gone))];
        s += sw[std::size_t(std::countr_zero(next))];
        mask = next;
    }
    result.counts.assign(std::size_t(n), 0);
    for (int k = 0; k < n; ++k)
        result.counts[std::size_t(byWeight[std::size_t(k)])] = keys[std::size_t(k)];
    return result;
}

} // namespace kest::test::former
