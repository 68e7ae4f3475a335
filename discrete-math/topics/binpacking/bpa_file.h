#pragma once
// The bin-packing document after its common block: the 200-byte model block (capacity, packing code, bin
// width, item count, total, then zeros) and the item sizes of the current list. The window writes the
// common block before and the notes after. The packing itself is not stored.

#include "topics/binpacking/pack_model.h"

#include <cstdint>
#include <vector>

class QIODevice;

namespace kest {

inline constexpr int PackBlockWords = 50;
inline constexpr int32_t PackFileVersion = 6;

bool WritePackData(QIODevice &out, const TPackModel &m);

struct TPackFileData {
    int32_t capacity = DefaultCapacity;
    int32_t code = 0;
    int32_t binWidth = DefaultBinWidth;
    std::vector<int32_t> sizes;   // at most 2500: a longer list's further sizes are skipped
};
// Reads the block and the sizes, leaving the device at the notes. Capacity 2..32767, a packing code of
// 0..5, 10..15 or 20..25, bin width and count at least 1, every size 1..32767 and present; otherwise
// failure code 11 and out unchanged. The stored total is not trusted.
int ReadPackData(QIODevice &in, TPackFileData &out);

// Takes a file's data into the model: list, capacity, code and bin width. The items are packed when they
// all fit the capacity (the bin view), else the item view shows them unpacked. 0, or 3 when the bin table
// cannot grow.
int AdoptPackData(TPackModel &m, const TPackFileData &data);

}  // namespace kest
