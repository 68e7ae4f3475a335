#pragma once
// The bin-packing model: a list of whole-number item sizes, one bin capacity, a packing code (fit rule
// in the last digit, order in the tens) and the bins a packing filled. The commands of the window that
// change the list or the capacity are here as checked operations returning a failure code (0 for
// success); the window shows the code and redraws.

#include "framework/shared_helpers.h"

#include <cstdint>
#include <vector>

#include <QString>

namespace kest {

inline constexpr int MaxPackItems = 2500;
inline constexpr int32_t MinCapacity = 2;
// Bins keep their items in 16 bits: neither a size nor the capacity may pass this.
inline constexpr int32_t MaxPackSize = 32767;
inline constexpr int32_t DefaultCapacity = 10;
inline constexpr int32_t DefaultBinWidth = 6;

enum class FitRule { Next = 0, First = 1, Last = 2, Best = 3, Worst = 4, AlmostWorst = 5 };
inline constexpr int FitRuleCount = 6;
// The order part of a packing code.
inline constexpr int32_t OrderAsListed = 0;
inline constexpr int32_t OrderDecreasing = 10;
inline constexpr int32_t OrderIncreasing = 20;

// A packing code made of rule 0..5 and the dialog's check boxes "сортировка" and "уменьшение".
int32_t PackingCode(int rule, bool sorted, bool decreasing);
// Codes 0..5, 10..15 and 20..25.
bool ValidPackingCode(int32_t code);

enum class PackView : uint8_t { Items = 0, Bins = 1 };

struct TPackModel {
    int32_t capacity = DefaultCapacity;
    std::vector<int32_t> current;      // the order items are offered in
    std::vector<int32_t> original;     // the last random, pasted or loaded list
    std::vector<int32_t> decreasing;
    std::vector<int32_t> increasing;
    int64_t total = 0;
    int32_t code = 0;
    std::vector<TBinList> bins;        // grows to the item count, never shrinks
    int32_t lastBin = -1;              // -1 before the first packing
    int32_t binWidth = DefaultBinWidth;
    PackView view = PackView::Items;

    int32_t count() const { return int32_t(current.size()); }
    int32_t binsUsed() const { return lastBin + 1; }
    // ceil(total / capacity): no packing can use fewer bins.
    int64_t lowerBound() const;
    bool optimal() const { return lastBin >= 0 && binsUsed() == lowerBound(); }
};

// Back to a new document's state (capacity 10, code 0, bin width 6, item view, no packing); the list stays.
void ClearPackDocument(TPackModel &m);

// Takes sizes as the new list: current and original, the two sorted lists, the total; the packing is
// dropped and the item view shown. The sizes are the caller's checked values.
void SetItems(TPackModel &m, std::vector<int32_t> sizes);
// n items of random sizes 1..maximum (1 when maximum is 0).
void NewRandomItems(TPackModel &m, int n, int32_t maximum);
// 2n swaps of the current list between random positions; the other lists stay.
void ShuffleItems(TPackModel &m);
// current = original.
void RestoreItems(TPackModel &m);
// The current sizes sorted (equal sizes in random order, as the sort leaves them).
std::vector<int32_t> SortItems(const TPackModel &m, bool decreasing);
// Every current item smaller than the capacity.
bool AllItemsFit(const TPackModel &m);
// Grows the bin table to n entries: 0, or 3 when memory is short.
int EnsureBins(TPackModel &m, int n);
void ClearBins(TPackModel &m);

// The bin a rule chooses for an item of size s among bins 0..lastBin, or -1 for a new bin.
int NextFit(const TPackModel &m, int32_t s);
int FirstFit(const TPackModel &m, int32_t s);
int LastFit(const TPackModel &m, int32_t s);
int BestFit(const TPackModel &m, int32_t s);
int WorstFit(const TPackModel &m, int32_t s);
// The fitting bin of largest room after the worst-fit one; the worst-fit bin itself when it is the only one.
int AlmostWorstFit(const TPackModel &m, int32_t s);
int ChooseBin(const TPackModel &m, FitRule rule, int32_t s);

// Packs by m.code and shows the bins: 0, or 3 when the bin table cannot grow.
int Pack(TPackModel &m);

// --- the window's commands, checked ----------------------------------------------------------

// "применить": capacity text, rule and the two check boxes. 17 for a number outside 32 bits or above
// 32767, 6 below 2 (nothing changes then); otherwise the capacity is stored, and 6 when an item does not
// fit it (the item view is shown), else the code is set and the items packed.
int ApplyPacking(TPackModel &m, const QString &capacityText, int rule, bool sorted, bool decreasing);
// Random list: count 1..2500 (below 14, above 17), size bound 3..32768 (below 9, above 17); the sizes
// run from 1 to bound - 1.
int NewRandomList(TPackModel &m, const QString &countText, const QString &boundText);
// Sizes from a text: up to 2500 numbers, each cut to its integer part; none gives 2, one below 1 gives
// 14, one above 32767 gives 17. On failure the current list is restored from the original list.
int PasteItems(TPackModel &m, const QString &text);

// --- texts for the notes ------------------------------------------------------------------------

// The problem: counts, capacity, total / capacity with the decimals, the sizes, a rule of "=".
QString ExampleText(const TPackModel &m, int decimals);
// The packing: each bin's sizes in the order they went in, "bins used: " and " [optimal]".
QString SolutionText(const TPackModel &m);
// Appends block to notes when the result stays within the notes' 64000 characters: 0, else 20 and
// notes unchanged.
int AppendToNotes(QString &notes, const QString &block);

}  // namespace kest
