/*
 * Converts the bin-packing model to and from its part of the document. Saving writes the block and
 * then the list; loading fills a separate TPackFileData, which AdoptPackData later turns into
 * model state, so a damaged file is rejected before the model is touched.
 */
#include "topics/binpacking/bpa_file.h"

#include "framework/binary_io.h"
#include "framework/string_table.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <limits>

namespace kest {

bool WritePackData(QIODevice &out, const TPackModel &m)
{
    ByteWriter w(out);
    w.i32(m.capacity);
    w.i32(m.code);
    w.i32(m.binWidth);
    w.i32(m.count());
    w.i32(int32_t(std::clamp<int64_t>(m.total, 0, std::numeric_limits<int32_t>::max())));
    w.zeros(4 * (PackBlockWords - 5));
    for (int32_t s : m.current)
        w.i32(s);
    return w.ok();
}

int ReadPackData(QIODevice &in, TPackFileData &out)
{
    ByteReader r(in);
    std::array<int32_t, PackBlockWords> word{};
    for (int32_t &x : word)
        x = r.i32();
    if (!r.ok())
        return FailureCannotOpen;
    const int32_t capacity = word[0];
    const int32_t code = word[1];
    const int32_t binWidth = word[2];
    const int32_t count = word[3];
    if (capacity < MinCapacity || capacity > MaxPackSize || !ValidPackingCode(code) || binWidth < 1 || count < 1 ||
        !r.fits(4 * qint64(count)))
        return FailureCannotOpen;
    TPackFileData data;
    data.capacity = capacity;
    data.code = code;
    data.binWidth = binWidth;
    // With a count of 3000, 2500 sizes are kept and the last 500, 2000 bytes, are passed over so
    // that the device still ends at the notes.
    const int32_t kept = std::min(count, MaxPackItems);
    data.sizes.reserve(std::size_t(kept));
    for (int32_t i = 0; i < kept; ++i) {
        const int32_t s = r.i32();
        if (!r.ok() || s < 1 || s > MaxPackSize)
            return FailureCannotOpen;
        data.sizes.push_back(s);
    }
    if (!r.skip(4 * qint64(count - kept)))
        return FailureCannotOpen;
    out = std::move(data);
    return 0;
}

int AdoptPackData(TPackModel &m, const TPackFileData &data)
{
    // The table grows first, so a memory failure returns with the list and settings unchanged. The
    // capacity must be stored before AllItemsFit and Pack read it.
    if (const int code = EnsureBins(m, int(data.sizes.size())))
        return code;
    m.capacity = data.capacity;
    m.code = data.code;
    m.binWidth = data.binWidth;
    SetItems(m, data.sizes);
    return AllItemsFit(m) ? Pack(m) : 0;
}

}  // namespace kest
