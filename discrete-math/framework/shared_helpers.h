#pragma once
// Small routines the graph, scheduling and bin-packing topics share: numbers from free text, bit
// arrays and graph6 sextets, set containment, sort with random tie-breaks, the bin list of the packing
// topic, small records, and the texts of the About box.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <QString>

namespace kest {

// Numbers from free text: each run of "-", "." and digits that holds a digit is converted like strtold
// ("1-2" reads 1, "3e" reads 3). Returns how many were stored (at most out.size()).
int ParseReals(const QString &text, std::span<long double> out);
// The same on the text before the first ";", whose length goes to length; -1 when there is no ";".
int ParseRealsToSemicolon(const QString &text, std::span<long double> out, int &length);
// Value of the first run of decimal digits (saturating at 2147483647); returns the position behind it,
// or -1 (value untouched) when the text has no digit.
int ParseNextInt(const QString &text, int &value);

// out[n - 1 - k] = bit k of value for k = 0..n-1 (most significant first); n is clamped to 0..32 and out.size().
void IntToBits(uint32_t value, int n, std::span<int16_t> out);
// The inverse: the value whose bit k is bits[n - 1 - k].
uint32_t BitsToInt(int n, std::span<const int16_t> bits);
// The six bits of a graph6 character (its code minus 63, most significant first); failure code 6
// (bits untouched) for a character outside 63..126.
int DecodeGraph6Char(QChar c, std::array<int16_t, 6> &bits);

// True when every entry of second occurs in first; entries outside 0..universe-1 (group markers)
// are ignored on both sides.
bool ContainsAll(std::span<const int> first, std::span<const int> second, int universe);

// Sort entry: an index, a companion value and the key.
struct TSortItem {
    int16_t index = 0;
    int16_t companion = 0;
    int16_t key = 0;
    bool operator==(const TSortItem &) const = default;
};
inline void InitSortItem(TSortItem &item, int16_t index, int16_t companion, int16_t key)
{
    item = TSortItem{index, companion, key};
}
// Selection sort by key; equal keys end in random order (draws from the program's random source).
void SortByKeyRandomTies(std::span<TSortItem> items, bool descending);

// A world box; the plot core keeps it as xmin, xmax, ymin, ymax.
struct TRealBox {
    long double a = 0;
    long double b = 0;
    long double c = 0;
    long double d = 0;
};
inline void InitRealBox(TRealBox &box, long double a, long double b, long double c, long double d)
{
    box = TRealBox{a, b, c, d};
}

// One bin of the packing topic: its items in order, the room left, a full flag and the total.
struct TBinList {
    std::vector<int16_t> items;
    int32_t room = 0;
    bool full = false;
    int32_t total = 0;
};
void InitBin(TBinList &bin, int capacity);
// Appends an item: total grows, room shrinks, full once the room is 0 or below.
void BinAddItem(TBinList &bin, int16_t size);
// Frees the items; the counters stay.
void BinClear(TBinList &bin);

// The About box: caption for a window of the given version word, and its text (at most 2000 characters).
QString AboutCaption(int version);
QString AboutText();

}  // namespace kest
