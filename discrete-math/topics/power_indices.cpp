#include "topics/power_indices.h"

#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <span>

namespace kest {

namespace {

bool Stop(const PowerRunControl &control)
{
    return control.stopRequested && control.stopRequested();
}

int64_t Sum(const std::vector<int64_t> &w)
{
    return std::accumulate(w.begin(), w.end(), int64_t(0));
}

// Entries not above x in an ascending run of n (a search without branches on the data).
std::size_t CountAtMost(const int64_t *run, std::size_t n, int64_t x)
{
    if (n == 0)
        return 0;
    const int64_t *base = run;
    while (n > 1) {
        const std::size_t half = n / 2;
        base = base[half] <= x ? base + half : base;
        n -= half;
    }
    return std::size_t(base - run) + (*base <= x ? 1 : 0);
}

// An ascending list of subset sums with, for each item, which entries hold it (one bit per entry, and
// the running count of those bits before every 64 entries), so that the subsets holding an item are
// counted within a range of entries without a list of their own. Every FenceStep-th sum is copied
// apart: a search looks there first and then within one short run of the list.
class SortedSums {
public:
    static constexpr std::size_t FenceStep = 32;

    explicit SortedSums(int items = 0) : items_(items) {}

    bool Empty() const { return values_.empty(); }
    // Entries come in ascending order; Seal once after the last.
    void Append(int64_t sum, uint32_t set)
    {
        const std::size_t i = values_.size();
        values_.push_back(sum);
        if (i % 64 == 0)
            for (int k = 0; k < items_; ++k) {
                bits_.push_back(0);
                before_.push_back(0);
            }
        const std::size_t word = (i / 64) * std::size_t(items_);
        for (uint32_t rest = set; rest != 0; rest &= rest - 1)
            bits_[word + std::size_t(std::countr_zero(rest))] |= uint64_t(1) << (i % 64);
    }
    void Seal()
    {
        fences_.clear();
        for (std::size_t i = 0; i < values_.size(); i += FenceStep)
            fences_.push_back(values_[i]);
        // A last group for the end of the list when it fills its groups.
        if (values_.size() % 64 == 0)
            for (int k = 0; k < items_; ++k) {
                bits_.push_back(0);
                before_.push_back(0);
            }
        const std::size_t words = bits_.size() / std::size_t(std::max(items_, 1));
        for (int k = 0; k < items_; ++k) {
            uint32_t count = 0;
            for (std::size_t w = 0; w < words; ++w) {
                before_[w * std::size_t(items_) + std::size_t(k)] = count;
                count += uint32_t(std::popcount(bits_[w * std::size_t(items_) + std::size_t(k)]));
            }
        }
    }
    // Entries not above x.
    uint64_t AtMost(int64_t x) const
    {
        const std::size_t fence = CountAtMost(fences_.data(), fences_.size(), x);
        if (fence == 0)
            return 0;
        const std::size_t first = (fence - 1) * FenceStep;
        const std::size_t last = std::min(fence * FenceStep, values_.size());
        return first + CountAtMost(values_.data() + first, last - first, x);
    }
    // Entries before entry r (r up to the length) that hold item k.
    uint64_t Holding(int k, uint64_t r) const
    {
        const std::size_t word = std::size_t(r / 64) * std::size_t(items_) + std::size_t(k);
        return before_[word] + uint64_t(std::popcount(bits_[word] & ((uint64_t(1) << (r % 64)) - 1)));
    }

private:
    int items_;
    std::vector<int64_t> values_;
    std::vector<int64_t> fences_;
    std::vector<uint64_t> bits_;     // per 64 entries, one word per item
    std::vector<uint32_t> before_;   // per 64 entries and item: the holding entries before them
};

// The sums of every subset of the items, ascending, each with its subset (bit k: item k), by merging the
// sums without and with one item after the other.
void SortedSubsetSums(std::span<const int64_t> items, std::vector<int64_t> &sums, std::vector<uint32_t> &sets)
{
    sums.assign(1, 0);
    sets.assign(1, 0);
    std::vector<int64_t> mergedSums;
    std::vector<uint32_t> mergedSets;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::size_t size = sums.size();
        mergedSums.resize(2 * size);
        mergedSets.resize(2 * size);
        std::size_t a = 0;
        std::size_t b = 0;
        for (std::size_t out = 0; out < 2 * size; ++out) {
            if (b == size || (a < size && sums[a] <= sums[b] + items[k])) {
                mergedSums[out] = sums[a];
                mergedSets[out] = sets[a++];
            } else {
                mergedSums[out] = sums[b] + items[k];
                mergedSets[out] = sets[b++] | (uint32_t(1) << k);
            }
        }
        sums.swap(mergedSums);
        sets.swap(mergedSets);
    }
}

// Coalitions per chunk (below) for n blocks: 2^low, low halves a little larger than the high ones.
uint64_t ChunkSpan(int n)
{
    const int low = n <= 12 ? std::max(n, 0) : std::max(12, (n + 5) / 2);
    return uint64_t(1) << low;
}

// Blocks renumbered by falling weight (slots), and a coalition as a bit mask over the slots, as the
// binary-counter walk over the coalitions (masks 0, 1, 2, ...) numbers them. The low slots are split
// off: their subsets are sorted by sum once, apart for each state of the pair's low members, with
// which subsets hold each low slot. A high subset h and the 2^low coalitions that extend it form chunk h.
class SplitCount {
public:
    SplitCount(const std::vector<int64_t> &sw, int64_t quota, bool withPair, int pa, int pb)
        : sw_(sw), quota_(quota), n_(int(sw.size())), withPair_(withPair), pa_(pa), pb_(pb)
    {
        low_ = std::countr_zero(ChunkSpan(n_));
        chunks_ = (uint64_t(1) << n_) >> low_;
        std::vector<int64_t> sums;
        std::vector<uint32_t> sets;
        SortedSubsetSums(std::span<const int64_t>(sw.data(), std::size_t(low_)), sums, sets);
        all_.fill(SortedSums(low_));
        for (std::size_t i = 0; i < sums.size(); ++i)
            all_[lowState(sets[i])].Append(sums[i], sets[i]);
        for (SortedSums &list : all_)
            list.Seal();
        // Per chunk: the sum of its high members, the low pair states it admits, and how many extensions
        // in each admitted list lose.
        sums_.resize(chunks_);
        admitted_.resize(chunks_);
        losing_.resize(chunks_);
        for (uint64_t h = 0; h < chunks_; ++h) {
            int64_t sh = 0;
            for (uint64_t rest = h; rest != 0; rest &= rest - 1)
                sh += sw_[std::size_t(low_ + std::countr_zero(rest))];
            sums_[h] = sh;
            uint8_t admitted = 0;
            for (uint32_t state = 0; state < 4; ++state) {
                if (all_[state].Empty())
                    continue;
                if (withPair_) {
                    const uint64_t a = pa_ < low_ ? state & 1u : (h >> (pa_ - low_)) & 1u;
                    const uint64_t b = pb_ < low_ ? (state >> 1) & 1u : (h >> (pb_ - low_)) & 1u;
                    if (a == b)
                        continue;
                }
                admitted |= uint8_t(1u << state);
                losing_[h][state] = all_[state].AtMost(quota_ - sh - 1);
            }
            admitted_[h] = admitted;
        }
    }

    uint64_t Chunks() const { return chunks_; }

    // Adds slot k's keys among the coalitions of chunks first..last-1: k is key in a winning coalition of
    // sum s (the pair not alike) when quota <= s < quota + w(k).
    void AddKeys(int k, uint64_t first, uint64_t last, uint64_t &keys) const
    {
        const int64_t w = sw_[std::size_t(k)];
        for (uint64_t h = first; h < last; ++h) {
            if (k >= low_ && !((h >> (k - low_)) & 1u))
                continue;
            const int64_t from = quota_ - sums_[h];
            for (uint32_t state = 0; state < 4; ++state) {
                if (!((admitted_[h] >> state) & 1u))
                    continue;
                // Entries losing..winning-1 are the winning extensions in which k is key.
                const SortedSums &list = all_[state];
                const uint64_t losing = losing_[h][state];
                const uint64_t winning = list.AtMost(from + w - 1);
                keys += k >= low_ ? winning - losing : list.Holding(k, winning) - list.Holding(k, losing);
            }
        }
    }

private:
    // The state of the pair's low members in a low subset: bit 0 for pa, bit 1 for pb.
    uint32_t lowState(uint32_t set) const
    {
        if (!withPair_)
            return 0;
        return (pa_ < low_ ? (set >> pa_) & 1u : 0u) | (pb_ < low_ ? ((set >> pb_) & 1u) << 1 : 0u);
    }

    const std::vector<int64_t> &sw_;
    int64_t quota_;
    int n_;
    bool withPair_;
    int pa_;
    int pb_;
    int low_ = 0;
    uint64_t chunks_ = 1;
    std::array<SortedSums, 4> all_;
    std::vector<int64_t> sums_;
    std::vector<uint8_t> admitted_;
    std::vector<std::array<uint64_t, 4>> losing_;
};

// The chunks one question to the stop predicate covers (for one block).
constexpr uint64_t ChunksPerQuestion = 256;

// The key counts over all coalitions (those in which the pair votes alike left out), met in the middle:
// block by block, each over the chunks a group at a time, with a question to the stop predicate (and the
// percentage of the work) after each group. A stop at question j gives the counts of the coalitions of
// the first EnumerationStoppedCoalitions(n, j) in counter order, as the walk stopped there would hold.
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

    const SplitCount split(sw, quota, withPair, pa, pb);
    const uint64_t chunks = split.Chunks();
    const uint64_t questions = EnumerationQuestions(n);
    const uint64_t groups = questions == 0 ? 1 : questions / uint64_t(n);
    int shownPercent = -1;
    uint64_t asked = 0;
    for (int k = 0; k < n && result.completed; ++k) {
        for (uint64_t g = 0; g < groups; ++g) {
            split.AddKeys(k, g * chunks / groups, (g + 1) * chunks / groups, keys[std::size_t(k)]);
            if (questions == 0)
                continue;
            ++asked;
            if (control.showPercent) {
                const int p = RoundToInt(static_cast<long double>(asked) * 100 / static_cast<long double>(questions));
                if (p > shownPercent) {
                    shownPercent = p;
                    control.showPercent(p);
                }
            }
            if (asked < questions && Stop(control)) {
                result.completed = false;
                break;
            }
        }
    }
    if (!result.completed) {
        // The counts of the coalitions before the point of the walk that matches the work done.
        const uint64_t done = EnumerationStoppedCoalitions(n, asked) / (total / chunks);
        for (int k = 0; k < n; ++k) {
            keys[std::size_t(k)] = 0;
            split.AddKeys(k, 0, done, keys[std::size_t(k)]);
        }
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

uint64_t EnumerationQuestions(int n)
{
    if (n <= 12)
        return 0;
    const uint64_t chunks = (uint64_t(1) << n) / ChunkSpan(n);
    return uint64_t(n) * std::max<uint64_t>(1, chunks / ChunksPerQuestion);
}

uint64_t EnumerationStoppedCoalitions(int n, uint64_t question)
{
    const uint64_t questions = EnumerationQuestions(n);
    if (questions == 0)
        return uint64_t(1) << std::max(n, 0);
    const uint64_t span = ChunkSpan(n);
    const uint64_t chunks = (uint64_t(1) << n) / span;
    return std::min(question, questions) * chunks / questions * span;
}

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
