/*
 * Keeps the block table of the weighted voting model consistent while blocks are created, deleted
 * or recounted. The editing functions put the slots and the block count in place first, then run
 * ComputeTotals for the percentages and the default quota, then SortRows for the display order,
 * and mark the results invalid. ComputePowerShares belongs to the other half of the work: it
 * expects column 2 to be filled already, derives the remaining result columns from it and marks
 * the results valid.
 */
#include "topics/voting_model.h"

#include "framework/cyrillic_compare.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace kest {

namespace {

constexpr long double DeletedSlotWeight = 5000.0L;

void ResetTableRows(VotingModel &m, long double weight)
{
    for (auto &row : m.table)
        row.fill(0.0L);
    for (int b = 0; b < MaxBlocks; ++b)
        m.table[std::size_t(b)][ColWeight] = weight;
    // These two percentages are constants of the totals row. ComputeTotals writes only the weight
    // there, so they have to be restored here after the fill with zeros.
    m.table[TotalsRow][ColWeightPercent] = 100.0L;
    m.table[TotalsRow][ColShare] = 100.0L;
}

// Negative, 0 or positive: how block a's key compares with block b's.
int CompareKeys(const VotingModel &m, int a, int b)
{
    // SortByName is -1 and no table column, so it must be handled before sortColumn is used as an
    // index.
    if (m.sortColumn == SortByName)
        return CompareCyrillic(m.names[std::size_t(a)], m.names[std::size_t(b)], false);
    const long double x = m.table[std::size_t(a)][std::size_t(m.sortColumn)];
    const long double y = m.table[std::size_t(b)][std::size_t(m.sortColumn)];
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

uint64_t VotingModel::count(int row) const
{
    const long double v = table[std::size_t(row)][ColKeys];
    // The negated test also catches NaN, which has no defined conversion to an integer.
    if (!(v > 0))
        return 0;
    // Converting 2^64 or more to uint64_t is undefined, so such values are capped.
    return v >= 18446744073709551615.0L ? UINT64_MAX : static_cast<uint64_t>(v);
}

QString DefaultBlockName(int k)
{
    const QString base = LoadString(NameCaptionId, MaxBlockNameChars - 1 - 2);
    return base + StrPadLeft(2, QString::number(k), QLatin1Char('0'));
}

void NewRandomBlocks(VotingModel &m, int n)
{
    ResetTableRows(m, 0.0L);
    // Computed in 64 bits because randomMax + 1 can overflow int32_t. The range 5..50 gives span
    // 46, so remainders 0..45 become weights 5..50; a reversed range takes randomMin and avoids a
    // modulo by zero or less.
    const int64_t span = int64_t(m.randomMax) + 1 - m.randomMin;
    for (int k = 1; k <= MaxBlocks; ++k) {
        m.names[std::size_t(k - 1)] = DefaultBlockName(k);
        const int64_t w = span > 0 ? m.randomMin + RandomDraw() % span : m.randomMin;
        m.table[std::size_t(k - 1)][ColWeight] = static_cast<long double>(w);
    }
    m.blockCount = std::clamp(n, 1, MaxBlocks);
    ComputeTotals(m);
    SortRows(m);
    m.resultsValid = false;
    m.pair = {};
    m.basisLargest = false;
}

void ComputeTotalsKeepQuota(VotingModel &m)
{
    long double total = 0;
    for (int b = 0; b < m.blockCount; ++b)
        total += m.weight(b);
    m.table[TotalsRow][ColWeight] = total;
    for (int b = 0; b < m.blockCount; ++b)
        m.table[std::size_t(b)][ColWeightPercent] = total != 0 ? m.weight(b) * 100.0L / total : 0.0L;
}

void ComputeTotals(VotingModel &m)
{
    ComputeTotalsKeepQuota(m);
    // round(T/2 + 0.999): with whole weights the smallest majority, floor(T/2) + 1.
    const long double half = m.totalWeight() / 2 + 0.999L;
    // Rounds by hand, with an exact half going down. T = 10 gives 5.999 and quota 6; T = 11 gives
    // 6.499 and also 6.
    long double q = std::floor(half);
    if (half - q > 0.5L)
        q += 1;
    m.quota = static_cast<int64_t>(q);
}

void SortRows(VotingModel &m)
{
    const int n = m.blockCount;
    // Starts from block order each time, so the outcome among equal keys does not depend on the
    // previous sort.
    for (int i = 0; i < n; ++i)
        m.order[std::size_t(i)] = i;
    for (int i = 0; i < n; ++i) {
        int chosen = i;
        for (int j = i + 1; j < n; ++j) {
            const int c = CompareKeys(m, m.order[std::size_t(j)], m.order[std::size_t(chosen)]);
            // Ascending keeps the first of equal keys, descending takes the last.
            if (m.ascending ? c < 0 : c >= 0)
                chosen = j;
        }
        std::swap(m.order[std::size_t(i)], m.order[std::size_t(chosen)]);
    }
}

void ComputePowerShares(VotingModel &m)
{
    const int n = m.blockCount;
    uint64_t sum = 0;
    uint64_t largest = 0;
    uint64_t smallest = 0;
    for (int b = 0; b < n; ++b) {
        const uint64_t k = m.count(b);
        sum += k;
        largest = std::max(largest, k);
        if (k > 0 && (smallest == 0 || k < smallest))
            smallest = k;
    }
    // Without a single non-zero count both candidates are 0, and the basis becomes 1 to keep the
    // ratio defined. Counts 6, 2, 2 with the smallest as basis give ratios 3, 1, 1 and shares 60,
    // 20, 20.
    uint64_t basis = m.basisLargest ? largest : smallest;
    if (basis < 1)
        basis = 1;
    const long double cases = m.table[TotalsRow][ColKeys];
    for (int b = 0; b < n; ++b) {
        auto &row = m.table[std::size_t(b)];
        // An empty denominator (no case, no key at all) shows 0.
        row[ColKeyPercent] = cases > 0 ? row[ColKeys] * 100.0L / cases : 0.0L;
        row[ColRatio] = row[ColKeys] / static_cast<long double>(basis);
        row[ColShare] = sum > 0 ? row[ColKeys] * 100.0L / static_cast<long double>(sum) : 0.0L;
    }
    m.resultsValid = true;
}

bool IsFeudAlike(const BlockPair &pair, const std::vector<bool> &member)
{
    if (!pair.isSet() || std::size_t(pair.first) >= member.size() || std::size_t(pair.second) >= member.size())
        return false;
    return member[std::size_t(pair.first)] == member[std::size_t(pair.second)];
}

void DeleteRows(VotingModel &m, int from, int to)
{
    const int n = m.blockCount;
    // Display positions are turned into block numbers now, while the old order still stands.
    std::array<bool, MaxBlocks> marked{};
    for (int p = std::max(from, 1); p <= std::min(to, n); ++p)
        marked[std::size_t(m.order[std::size_t(p - 1)])] = true;

    VotingModel old = m;
    ResetTableRows(m, DeletedSlotWeight);
    const QString base = LoadString(NameCaptionId);
    for (int k = 1; k <= MaxBlocks; ++k)
        m.names[std::size_t(k - 1)] = base + QLatin1Char(' ') + QString::number(k);
    // Maps old slots to new ones, -1 for a deleted block. Removing blocks 1 and 3 of five gives 0,
    // -1, 1, -1, 2, so a pair {2, 4} becomes {1, 2}.
    std::array<int, MaxBlocks> newSlot{};
    newSlot.fill(-1);
    int kept = 0;
    for (int b = 0; b < n; ++b) {
        if (marked[std::size_t(b)])
            continue;
        newSlot[std::size_t(b)] = kept;
        m.table[std::size_t(kept)] = old.table[std::size_t(b)];
        m.names[std::size_t(kept)] = old.names[std::size_t(b)];
        ++kept;
    }
    m.table[TotalsRow] = old.table[TotalsRow];
    m.blockCount = kept;
    // The pair follows its blocks; it goes with either of them.
    if (m.pair.isSet()) {
        const int a = m.pair.first < n ? newSlot[std::size_t(m.pair.first)] : -1;
        const int c = m.pair.second < n ? newSlot[std::size_t(m.pair.second)] : -1;
        m.pair = (a >= 0 && c >= 0) ? BlockPair{a, c} : BlockPair{};
    }
    ComputeTotals(m);
    SortRows(m);
    m.resultsValid = false;
}

void SetBlockCount(VotingModel &m, int n)
{
    m.blockCount = std::clamp(n, 1, MaxBlocks);
    if (m.pair.isSet() && (m.pair.first >= m.blockCount || m.pair.second >= m.blockCount))
        m.pair = {};
    ComputeTotals(m);
    SortRows(m);
    m.resultsValid = false;
}

std::vector<int64_t> IntegerWeights(const VotingModel &m)
{
    std::vector<int64_t> w(std::size_t(m.blockCount));
    for (int b = 0; b < m.blockCount; ++b)
        w[std::size_t(b)] = RoundToInt(m.weight(b));
    return w;
}

}  // namespace kest
