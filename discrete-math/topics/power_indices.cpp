#include "topics/power_indices.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace kest {

namespace {

// Coalitions visited between two questions to the stop predicate.
constexpr uint64_t PollInterval = 4096;

bool Stop(const PowerRunControl &control)
{
    return control.stopRequested && control.stopRequested();
}

int64_t Sum(const std::vector<int64_t> &w)
{
    return std::accumulate(w.begin(), w.end(), int64_t(0));
}

// The binary-counter walk over all coalitions. Blocks are renumbered internally by falling weight, so the
// key members of a winning coalition are found by walking its members until one is too light.
PowerCounts EnumerateSwings(const std::vector<int64_t> &w, int64_t quota, const BlockPair &pair,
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

// Coalition counts by weight sum below quota: poly[s] = number of sets of the items with sum s.
// Arithmetic is modulo 2^64; every true value stays below 2^30.
void MultiplyItem(std::vector<uint64_t> &poly, int64_t weight)
{
    const auto size = int64_t(poly.size());
    for (int64_t s = size - 1; s >= weight; --s)
        poly[std::size_t(s)] += poly[std::size_t(s - weight)];
}

void DivideItem(std::vector<uint64_t> &poly, int64_t weight)
{
    const auto size = int64_t(poly.size());
    for (int64_t s = weight; s < size; ++s)
        poly[std::size_t(s)] -= poly[std::size_t(s - weight)];
}

uint64_t SumRange(const std::vector<uint64_t> &poly, int64_t from, int64_t to)
{
    uint64_t total = 0;
    for (int64_t s = std::max<int64_t>(from, 0); s <= to && s < int64_t(poly.size()); ++s)
        total += poly[std::size_t(s)];
    return total;
}

// The same counts by generating functions: the other blocks by weight sum (the pair as one item that takes
// exactly one of its two weights), the key members of block i being the sets of sum quota - w(i) .. quota - 1.
PowerCounts GeneratingFunctionSwings(const std::vector<int64_t> &w, int64_t quota, const BlockPair &pair)
{
    const int n = int(w.size());
    const bool withPair = pair.isSet() && pair.first < n && pair.second < n && pair.first != pair.second;
    PowerCounts result;
    result.cases = (uint64_t(1) << n) / ((pair.isSet() && pair.first < n && pair.second < n) ? 2 : 1);
    result.counts.assign(std::size_t(n), 0);
    if (quota <= 0)
        return result;
    if (pair.isSet() && !withPair)
        return result;   // a pair of one block votes alike with itself: nothing counts
    std::vector<uint64_t> base(std::size_t(quota), 0);
    base[0] = 1;
    for (int j = 0; j < n; ++j)
        if (!withPair || (j != pair.first && j != pair.second))
            MultiplyItem(base, w[std::size_t(j)]);
    std::vector<uint64_t> all = base;
    if (withPair) {
        const int64_t a = w[std::size_t(pair.first)];
        const int64_t b = w[std::size_t(pair.second)];
        for (int64_t s = quota - 1; s >= 0; --s)
            all[std::size_t(s)] = (s >= a ? base[std::size_t(s - a)] : 0) + (s >= b ? base[std::size_t(s - b)] : 0);
    }
    std::vector<uint64_t> others;
    for (int i = 0; i < n; ++i) {
        const int64_t wi = w[std::size_t(i)];
        if (withPair && (i == pair.first || i == pair.second)) {
            // Block i is in: its partner must stay out.
            result.counts[std::size_t(i)] = SumRange(base, quota - wi, quota - 1);
            continue;
        }
        others = all;
        DivideItem(others, wi);
        result.counts[std::size_t(i)] = SumRange(others, quota - wi, quota - 1);
    }
    return result;
}

uint64_t Factorial(int k)
{
    uint64_t f = 1;
    for (int i = 2; i <= k; ++i)
        f *= uint64_t(i);
    return f;
}

}  // namespace

PowerCounts BanzhafSwings(const std::vector<int64_t> &w, int64_t quota, const BlockPair &pair,
                          BanzhafMethod method, const PowerRunControl &control)
{
    if (method == BanzhafMethod::Automatic) {
        const long double size = static_cast<long double>(w.size()) * static_cast<long double>(Sum(w));
        const bool small = size <= GeneratingFunctionLimit && Sum(w) <= MaxGeneratingFunctionTotal;
        method = small ? BanzhafMethod::GeneratingFunction : BanzhafMethod::Enumeration;
    }
    if (method == BanzhafMethod::GeneratingFunction)
        return GeneratingFunctionSwings(w, quota, pair);
    return EnumerateSwings(w, quota, pair, control);
}

PowerCounts ShapleyPivots(const std::vector<int64_t> &w, int64_t quota)
{
    const int n = int(w.size());
    PowerCounts result;
    result.counts.assign(std::size_t(n), 0);
    result.cases = Factorial(n);
    if (n == 0)
        return result;
    // Every walk reaches a quota of 0 or below with its first block.
    const int64_t q = std::max<int64_t>(quota, 1);
    if (Sum(w) < q) {
        // No order reaches the quota: the walk ends on the last block.
        std::fill(result.counts.begin(), result.counts.end(), Factorial(n - 1));
        return result;
    }
    std::vector<uint64_t> orders(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        orders[std::size_t(k)] = Factorial(k) * Factorial(n - 1 - k);
    const uint32_t all = n >= 32 ? 0xFFFFFFFFu : (uint32_t(1) << n) - 1;
    for (uint32_t mask = 0;; ++mask) {
        int64_t s = 0;
        for (uint32_t rest = mask; rest != 0; rest &= rest - 1)
            s += w[std::size_t(std::countr_zero(rest))];
        if (s < q) {
            const uint64_t weight = orders[std::size_t(std::popcount(mask))];
            for (int i = 0; i < n; ++i)
                if (!((mask >> i) & 1) && s + w[std::size_t(i)] >= q)
                    result.counts[std::size_t(i)] += weight;
        }
        if (mask == all)
            break;
    }
    return result;
}

PowerCounts SampleBanzhaf(const std::vector<int64_t> &w, int64_t quota, const BlockPair &pair,
                          const PowerRunControl &control)
{
    const int n = int(w.size());
    const bool withPair = pair.isSet() && pair.first < n && pair.second < n;
    PowerCounts result;
    result.counts.assign(std::size_t(n), 0);
    std::vector<bool> member(static_cast<std::size_t>(n));
    uint64_t shownBlock = UINT64_MAX;
    auto show = [&] {
        const uint64_t block = result.cases / SamplesPerCaption;
        if (result.cases % SamplesPerCaption == 0 && block != shownBlock) {
            shownBlock = block;
            if (control.showSamples)
                control.showSamples(result.cases);
        }
    };
    show();
    while (result.cases < MaxSamples) {
        if (Stop(control)) {
            result.completed = false;
            break;
        }
        int64_t s = 0;
        uint32_t bits = 0;
        int left = 0;
        for (int i = 0; i < n; ++i) {
            if (left == 0) {
                bits = uint32_t(RandomDraw());
                left = 31;
            }
            // An even draw joins.
            member[std::size_t(i)] = (bits & 1) == 0;
            bits >>= 1;
            --left;
            if (member[std::size_t(i)])
                s += w[std::size_t(i)];
        }
        if (s < quota || (withPair && member[std::size_t(pair.first)] == member[std::size_t(pair.second)]))
            continue;
        ++result.cases;
        for (int i = 0; i < n; ++i)
            if (member[std::size_t(i)] && s - w[std::size_t(i)] < quota)
                ++result.counts[std::size_t(i)];
        show();
    }
    return result;
}

PowerCounts SampleShapley(const std::vector<int64_t> &w, int64_t quota, const PowerRunControl &control)
{
    const int n = int(w.size());
    PowerCounts result;
    result.counts.assign(std::size_t(n), 0);
    if (n == 0)
        return result;
    std::vector<int> pool(static_cast<std::size_t>(n));
    uint64_t shownBlock = UINT64_MAX;
    while (true) {
        const uint64_t block = result.cases / SamplesPerCaption;
        if (result.cases % SamplesPerCaption == 0 && block != shownBlock) {
            shownBlock = block;
            if (control.showSamples)
                control.showSamples(result.cases);
        }
        if (result.cases >= MaxSamples)
            break;
        if (Stop(control)) {
            result.completed = false;
            break;
        }
        std::iota(pool.begin(), pool.end(), 0);
        int64_t s = 0;
        int pivot = 0;
        for (int k = 0; k < n; ++k) {
            const int at = RandomMod(n - k);
            pivot = pool[std::size_t(at)];
            pool[std::size_t(at)] = pool[std::size_t(n - k - 1)];
            s += w[std::size_t(pivot)];
            if (s >= quota)
                break;
        }
        ++result.counts[std::size_t(pivot)];
        ++result.cases;
    }
    return result;
}

// ---------------------------------------------------------------- model operations

namespace {

bool QuotaAboveTotal(const VotingModel &m)
{
    return static_cast<long double>(m.quota) > m.totalWeight();
}

void StoreCounts(VotingModel &m, const PowerCounts &c, uint64_t factor)
{
    for (int b = 0; b < m.blockCount; ++b)
        m.table[std::size_t(b)][ColKeys] = static_cast<long double>(c.counts[std::size_t(b)] * factor);
    m.table[TotalsRow][ColKeys] = static_cast<long double>(c.cases);
}

}  // namespace

int ExactBanzhafRefusal(const VotingModel &m)
{
    if (QuotaAboveTotal(m))
        return FailureCheckQuota;
    return m.blockCount > MaxExactBanzhafBlocks ? FailureTooManyBlocks : 0;
}

int ExactShapleyRefusal(const VotingModel &m)
{
    if (QuotaAboveTotal(m))
        return FailureIncompatible;
    return m.blockCount > MaxExactShapleyBlocks ? FailureOutOfRange : 0;
}

int SamplingRefusal(const VotingModel &m)
{
    return QuotaAboveTotal(m) ? FailureCheckQuota : 0;
}

int ExactBanzhaf(VotingModel &m, const PowerRunControl &control, BanzhafMethod method)
{
    if (const int code = ExactBanzhafRefusal(m))
        return code;
    const PowerCounts c = BanzhafSwings(IntegerWeights(m), m.quota, m.pair, method, control);
    // A swing counts once for the winning coalition and once for the losing one.
    StoreCounts(m, c, 2);
    if (c.completed)
        ComputePowerShares(m);
    else
        m.resultsValid = false;
    return 0;
}

int ExactShapley(VotingModel &m)
{
    if (const int code = ExactShapleyRefusal(m))
        return code;
    StoreCounts(m, ShapleyPivots(IntegerWeights(m), m.quota), 1);
    ComputePowerShares(m);
    return 0;
}

int MonteCarloBanzhaf(VotingModel &m, const PowerRunControl &control)
{
    if (const int code = SamplingRefusal(m))
        return code;
    StoreCounts(m, SampleBanzhaf(IntegerWeights(m), m.quota, m.pair, control), 1);
    ComputePowerShares(m);
    return 0;
}

int MonteCarloShapley(VotingModel &m, const PowerRunControl &control)
{
    if (const int code = SamplingRefusal(m))
        return code;
    StoreCounts(m, SampleShapley(IntegerWeights(m), m.quota, control), 1);
    ComputePowerShares(m);
    return 0;
}

}  // namespace kest
