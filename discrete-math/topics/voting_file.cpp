/*
 * Stores a voting model as a fixed block of 32-bit words, then the weights, then the names, and
 * reads it back in the same order. WriteVotingData and ReadVotingData share the word positions, so
 * a change to one needs the same change in the other. RepairTableColours stands apart and
 * separates colours that coincide.
 */
#include "topics/voting_file.h"

#include "framework/binary_io.h"
#include "framework/document_codec.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <limits>

namespace kest {

namespace {

int32_t SaturatedInt32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Stored name length counts the NUL.
constexpr int NameCapacity = MaxBlockNameChars + 1;

}  // namespace

bool WriteVotingData(QIODevice &out, const VotingModel &m, const SheetColours &sheet)
{
    ByteWriter w(out);
    w.i32(m.blockCount);
    // Clamped before narrowing: a width of 40000 is stored as 32767, where a bare cast would wrap
    // to -25536.
    w.i32(int16_t(std::clamp(m.fieldWidth, -32768, 32767)));
    w.i32(m.sortColumn);
    w.i32(m.ascending ? 1 : 0);
    w.i32(int32_t(m.kind));
    w.i32(m.pair.first);
    w.i32(m.pair.second);
    w.i32(SaturatedInt32(m.quota));
    w.i32(m.randomMin);
    w.i32(m.randomMax);
    for (int16_t c : sheet)
        w.i32(c);
    // Ten settings and four colours make the 14 words already written; zeros fill the block to its
    // fixed size, so the weights start at a fixed place.
    w.zeros(4 * (VotingBlockWords - 14));
    for (int b = 0; b < m.blockCount; ++b)
        w.i32(RoundToInt(m.weight(b)));
    if (!w.ok())
        return false;
    for (int b = 0; b < m.blockCount; ++b)
        if (!WriteString(out, m.names[std::size_t(b)], MaxBlockNameChars))
            return false;
    return true;
}

// Fills a local model and assigns out at the very end, so a failed read leaves out untouched.
int ReadVotingData(QIODevice &in, int32_t version, const VotingModel &base, VotingFileData &out)
{
    ByteReader r(in);
    std::array<int32_t, VotingBlockWords> word{};
    for (int32_t &x : word)
        x = r.i32();
    if (!r.ok())
        return FailureCannotOpen;
    const int32_t n = word[0];
    const int32_t fieldWidth = int16_t(word[1]);
    const int32_t sortColumn = word[2];
    const int32_t kind = word[4];
    const BlockPair pair{word[5], word[6]};
    const int32_t low = word[8];
    const int32_t high = word[9];
    const bool noPair = pair.first == -1 && pair.second == -1;
    const bool goodPair = pair.first >= 0 && pair.second >= 0 && pair.first < n && pair.second < n &&
                          pair.first != pair.second;
    // n is checked before it sizes anything. The pair is either -1 and -1 or two different blocks
    // below n.
    if (n < 1 || n > MaxBlocks || fieldWidth < 1 || sortColumn < SortByName || sortColumn >= TableColumns ||
        (kind != 0 && kind != 1) || !(noPair || goodPair) || low < 1 || low > high)
        return FailureCannotOpen;

    VotingModel m = base;
    // The loops below overwrite the weights and names of all n blocks, so random ones do not
    // survive.
    NewRandomBlocks(m, n);
    m.fieldWidth = fieldWidth;
    m.sortColumn = sortColumn;
    m.ascending = word[3] != 0;
    m.kind = PowerIndexKind(kind);
    m.pair = pair;
    m.quota = word[7];
    m.randomMin = low;
    m.randomMax = high;
    for (int b = 0; b < n; ++b) {
        const int32_t weight = r.i32();
        if (!r.ok() || weight < 1)
            return FailureCannotOpen;
        m.table[std::size_t(b)][ColWeight] = weight;
    }
    for (int b = 0; b < n; ++b) {
        std::optional<QString> name = ReadString(in, NameCapacity);
        if (!name)
            return FailureCannotOpen;
        m.names[std::size_t(b)] = *name;
    }
    ComputeTotalsKeepQuota(m);
    SortRows(m);
    m.resultsValid = false;
    out.model = m;
    out.sheet.reset();
    // Older versions have the same block length, but their colour words are not used and sheet
    // stays empty.
    if (version > VotingVersionWithoutSheetColours)
        out.sheet = SheetColours{int16_t(word[10]), int16_t(word[11]), int16_t(word[12]), int16_t(word[13])};
    return 0;
}

bool RepairTableColours(std::array<int16_t *, 4> items)
{
    bool clash = false;
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            clash = clash || *items[i] == *items[j];
    if (!clash)
        return false;
    // One clash resets all four, because changing a single colour could create a new clash: 7, 0,
    // 7, 5 becomes 19, 0, 4, 5.
    const int16_t defaults[] = {19, 0, 4, 5};
    for (std::size_t i = 0; i < items.size(); ++i)
        *items[i] = defaults[i];
    return true;
}

}  // namespace kest
