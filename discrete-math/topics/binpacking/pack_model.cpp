/*
 * Holds a list of item sizes and packs it into equal bins by a chosen rule and order. A new list
 * goes through SetItems, which derives the total and both sorted lists and drops the old packing;
 * Pack then offers the items, in the order m.code selects, to ChooseBin and records the result in
 * bins 0..lastBin. The command functions parse and range-check the dialog texts before they change
 * the model, and the text functions describe it for the notes. Entries of m.bins above lastBin are
 * spare storage.
 */
#include "topics/binpacking/pack_model.h"

#include "framework/document_codec.h"
#include "framework/plot_inputs.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace kest {

namespace {

constexpr int RuleLineLength = 26;
constexpr int ItemsTextId = 285;
constexpr int CapacityTextId = 288;
constexpr int DemandTextId = 289;
constexpr int TotalTextId = 333;

const QString CrLf = QStringLiteral("\r\n");

int64_t Sum(const std::vector<int32_t> &sizes)
{
    int64_t total = 0;
    for (int32_t s : sizes)
        total += s;
    return total;
}

void AddToBin(TBinList &bin, int32_t size)
{
    BinAddItem(bin, int16_t(std::clamp(size, 0, MaxPackSize)));
}

// The fitting bin whose room is best by better(room, bestRoom); the lowest index among equals; skip is
// left out.
template <typename Better>
int ChooseByRoom(const TPackModel &m, int32_t s, int skip, Better better)
{
    // The callers pass strict comparisons, so a tie keeps the earlier bin: with rooms 5, 3, 3 and
    // s = 3, best fit picks bin 1 and worst fit bin 0.
    int chosen = -1;
    for (int b = 0; b <= m.lastBin; ++b) {
        const int32_t room = m.bins[std::size_t(b)].room;
        if (b == skip || room < s)
            continue;
        if (chosen < 0 || better(room, m.bins[std::size_t(chosen)].room))
            chosen = b;
    }
    return chosen;
}

}  // namespace

int32_t PackingCode(int rule, bool sorted, bool decreasing)
{
    // decreasing counts only together with sorted. Rule 3 gives 3 unsorted, 13 decreasing and 23
    // increasing.
    const int32_t order = !sorted ? OrderAsListed : decreasing ? OrderDecreasing : OrderIncreasing;
    return std::clamp(rule, 0, FitRuleCount - 1) + order;
}

bool ValidPackingCode(int32_t code)
{
    // The last digit must name a rule, so 16..19 fail although they lie below the upper limit of
    // 25.
    return code >= 0 && code <= OrderIncreasing + FitRuleCount - 1 && code % 10 < FitRuleCount;
}

int64_t TPackModel::lowerBound() const
{
    // Adding capacity - 1 rounds the division up: total 27 with capacity 10 gives 36 / 10 = 3.
    return capacity > 0 ? (total + capacity - 1) / capacity : 0;
}

void ClearPackDocument(TPackModel &m)
{
    m.capacity = DefaultCapacity;
    ClearBins(m);
    m.view = PackView::Items;
    m.binWidth = DefaultBinWidth;
    m.code = 0;
}

void SetItems(TPackModel &m, std::vector<int32_t> sizes)
{
    // SortItems reads m.current, so the list must be in place before the sorted copies are made.
    m.current = std::move(sizes);
    m.original = m.current;
    m.total = Sum(m.current);
    m.decreasing = SortItems(m, true);
    m.increasing = SortItems(m, false);
    ClearBins(m);
    m.view = PackView::Items;
}

void NewRandomItems(TPackModel &m, int n, int32_t maximum)
{
    std::vector<int32_t> sizes(std::size_t(std::clamp(n, 0, MaxPackItems)));
    for (int32_t &s : sizes)
        s = maximum > 0 ? RandomMod(maximum) + 1 : 1;
    SetItems(m, std::move(sizes));
}

void ShuffleItems(TPackModel &m)
{
    const int32_t n = m.count();
    // Swaps keep the same sizes in the list, so the total and the sorted lists remain valid. With
    // an empty list the loop does not run and RandomMod(0) is not called.
    for (int32_t k = 0; k < 2 * n; ++k)
        std::swap(m.current[std::size_t(RandomMod(n))], m.current[std::size_t(RandomMod(n))]);
    ClearBins(m);
    m.view = PackView::Items;
}

void RestoreItems(TPackModel &m)
{
    m.current = m.original;
    ClearBins(m);
    m.view = PackView::Items;
}

std::vector<int32_t> SortItems(const TPackModel &m, bool decreasing)
{
    std::vector<TSortItem> items(m.current.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        InitSortItem(items[i], int16_t(i), 0, int16_t(std::clamp(m.current[i], 0, MaxPackSize)));
    SortByKeyRandomTies(items, decreasing);
    std::vector<int32_t> sorted;
    sorted.reserve(items.size());
    for (const TSortItem &item : items)
        sorted.push_back(item.key);
    return sorted;
}

bool AllItemsFit(const TPackModel &m)
{
    // The comparison is strict: with capacity 10 an item of 9 fits and one of 10 does not.
    return std::all_of(m.current.begin(), m.current.end(), [&m](int32_t s) { return s < m.capacity; });
}

int EnsureBins(TPackModel &m, int n)
{
    if (n <= int(m.bins.size()))
        return 0;
    try {
        m.bins.resize(std::size_t(n));
    } catch (const std::bad_alloc &) {
        return FailureNoMemory;
    }
    return 0;
}

void ClearBins(TPackModel &m)
{
    for (TBinList &bin : m.bins)
        BinClear(bin);
    m.lastBin = -1;
}

int NextFit(const TPackModel &m, int32_t s)
{
    return m.lastBin >= 0 && m.bins[std::size_t(m.lastBin)].room >= s ? m.lastBin : -1;
}

int FirstFit(const TPackModel &m, int32_t s)
{
    for (int b = 0; b <= m.lastBin; ++b)
        if (m.bins[std::size_t(b)].room >= s)
            return b;
    return -1;
}

int LastFit(const TPackModel &m, int32_t s)
{
    for (int b = m.lastBin; b >= 0; --b)
        if (m.bins[std::size_t(b)].room >= s)
            return b;
    return -1;
}

int BestFit(const TPackModel &m, int32_t s)
{
    return ChooseByRoom(m, s, -1, [](int32_t room, int32_t best) { return room < best; });
}

int WorstFit(const TPackModel &m, int32_t s)
{
    return ChooseByRoom(m, s, -1, [](int32_t room, int32_t best) { return room > best; });
}

int AlmostWorstFit(const TPackModel &m, int32_t s)
{
    // With rooms 7, 5, 5, 2 and s = 3, worst fit is bin 0 and the second search, which skips it,
    // returns bin 1. With rooms 6, 6 the result is also bin 1, though the rooms are equal.
    const int worst = WorstFit(m, s);
    if (worst < 0)
        return -1;
    const int next = ChooseByRoom(m, s, worst, [](int32_t room, int32_t best) { return room > best; });
    return next >= 0 ? next : worst;
}

int ChooseBin(const TPackModel &m, FitRule rule, int32_t s)
{
    switch (rule) {
    case FitRule::Next:
        return NextFit(m, s);
    case FitRule::First:
        return FirstFit(m, s);
    case FitRule::Last:
        return LastFit(m, s);
    case FitRule::Best:
        return BestFit(m, s);
    case FitRule::Worst:
        return WorstFit(m, s);
    case FitRule::AlmostWorst:
        return AlmostWorstFit(m, s);
    }
    return -1;
}

// The items must have passed AllItemsFit at the present capacity, as AdoptPackData and
// ApplyPacking check: the first item then goes into bin 0, and n items need at most n table
// entries. An empty list still opens bin 0, so binsUsed is 1.
int Pack(TPackModel &m)
{
    // Every item opens at most one bin.
    if (const int code = EnsureBins(m, std::max(m.count(), 1)))
        return code;
    const std::vector<int32_t> &list = m.code >= OrderIncreasing ? m.increasing
                                       : m.code >= OrderDecreasing ? m.decreasing
                                                                   : m.current;
    const FitRule rule = FitRule(std::clamp(m.code % 10, 0, FitRuleCount - 1));
    ClearBins(m);
    InitBin(m.bins[0], m.capacity);
    m.lastBin = 0;
    for (int32_t s : list) {
        int b = ChooseBin(m, rule, s);
        if (b < 0) {
            // Next fit does not return to the bin it leaves, so that bin is marked full whatever
            // room it has.
            if (rule == FitRule::Next)
                m.bins[std::size_t(m.lastBin)].full = true;
            b = ++m.lastBin;
            InitBin(m.bins[std::size_t(b)], m.capacity);
        }
        AddToBin(m.bins[std::size_t(b)], s);
    }
    m.view = PackView::Bins;
    return 0;
}

int ApplyPacking(TPackModel &m, const QString &capacityText, int rule, bool sorted, bool decreasing)
{
    const std::optional<int32_t> capacity = ParseDialogInt(capacityText.left(20));
    if (!capacity || *capacity > MaxPackSize)
        return FailureOutOfRange;
    if (*capacity < MinCapacity)
        return FailureIncompatible;
    // AllItemsFit reads m.capacity, so the new value is stored before the test. When an item does
    // not fit, the new capacity stays and m.code keeps its old value.
    m.capacity = *capacity;
    if (!AllItemsFit(m)) {
        // The packing drawn so far was made for another capacity.
        m.view = PackView::Items;
        return FailureIncompatible;
    }
    m.code = PackingCode(rule, sorted, decreasing);
    return Pack(m);
}

int NewRandomList(TPackModel &m, const QString &countText, const QString &boundText)
{
    const std::optional<int32_t> count = ParseDialogInt(countText.left(20));
    const std::optional<int32_t> bound = ParseDialogInt(boundText.left(20));
    if (!count || *count > MaxPackItems)
        return FailureOutOfRange;
    if (*count < 1)
        return FailureNotPositive;
    if (!bound || *bound > MaxPackSize + 1)
        return FailureOutOfRange;
    if (*bound < 3)
        return FailureNoData;
    // The table grows before the list changes, so a memory failure leaves the old list. A bound of
    // 3 then gives sizes 1 and 2.
    if (const int code = EnsureBins(m, *count))
        return code;
    NewRandomItems(m, *count, *bound - 1);
    return 0;
}

int PasteItems(TPackModel &m, const QString &text)
{
    std::vector<long double> numbers(MaxPackItems);
    const int found = ParseReals(text, numbers);
    int code = found == 0 ? FailureNotFound : 0;
    std::vector<int32_t> sizes;
    for (int i = 0; i < found && code == 0; ++i) {
        // The limits apply after truncation: 7.8 becomes 7 and 32767.5 is accepted as 32767, while
        // 0.9 becomes 0 and fails. The negated test also rejects NaN.
        const long double v = std::trunc(numbers[std::size_t(i)]);
        if (!(v >= 1))
            code = FailureNotPositive;
        else if (v > MaxPackSize)
            code = FailureOutOfRange;
        else
            sizes.push_back(int32_t(v));
    }
    if (code == 0)
        code = EnsureBins(m, found);
    if (code != 0) {
        // RestoreItems also undoes a shuffle and drops the packing, so a failed paste can still
        // change what is shown.
        RestoreItems(m);
        return code;
    }
    SetItems(m, std::move(sizes));
    return 0;
}

QString ExampleText(const TPackModel &m, int decimals)
{
    const QString sep = QStringLiteral(": ");
    QString t = LoadString(ItemsTextId) + sep + QString::number(m.count()) + CrLf;
    t += LoadString(TotalTextId) + sep + QString::number(m.total) + CrLf;
    t += LoadString(CapacityTextId) + sep + QString::number(m.capacity) + CrLf;
    // The cast forces a real division: 27 / 10 gives 2.7, not 2.
    const long double demand = m.capacity > 0 ? (long double)m.total / m.capacity : 0;
    t += LoadString(DemandTextId) + sep + FormatFixed(demand, decimals + 2, decimals) + CrLf;
    for (int32_t s : m.current)
        t += QString::number(s) + QLatin1Char(' ');
    t += CrLf;
    AppendCharLine(t, RuleLineLength, QLatin1Char('='));
    return t;
}

QString SolutionText(const TPackModel &m)
{
    QString t;
    // Before the first packing lastBin is -1, so no bin lines are written and the count is 0.
    for (int b = 0; b <= m.lastBin; ++b) {
        for (int16_t s : m.bins[std::size_t(b)].items)
            t += QString::number(s) + QLatin1Char(' ');
        t += CrLf;
    }
    t += QStringLiteral("bins used: ") + QString::number(m.binsUsed());
    if (m.optimal())
        t += QStringLiteral(" [optimal]");
    t += CrLf;
    AppendCharLine(t, RuleLineLength, QLatin1Char('='));
    return t;
}

int AppendToNotes(QString &notes, const QString &block)
{
    // The block is added whole or not at all; a sum exactly at the limit is accepted.
    if (notes.size() + block.size() > NotesMaxChars)
        return FailureTooLarge;
    notes += block;
    return 0;
}

}  // namespace kest
