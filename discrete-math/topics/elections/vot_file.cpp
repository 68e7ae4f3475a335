/*
 * Writes an electorate as a fixed block of numbers, the counts, points and letters, and then the
 * notes, and reads it back in the same sequence. The orders themselves are not stored: a count's
 * position identifies its order, because EnumerateOrders rebuilds the same table from n.
 * ReadVotBody changes its model while it is still checking, so LoadVotFile gives it a copy and
 * takes that over only on success.
 */
#include "topics/elections/vot_file.h"

#include <limits>

#include "framework/binary_io.h"

namespace kest {

namespace {

bool isLetter(int32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool WriteVotBody(QIODevice &device, const ElectionsModel &m, const QString &notes)
{
    ByteWriter w(device);
    std::array<int32_t, VotBlockWords> block{};
    block[0] = m.n;
    block[1] = VotStoredPoints;
    block[2] = m.agenda;
    block[3] = m.sections.plurality;
    block[4] = m.sections.points;
    block[5] = m.sections.condorcet;
    block[6] = m.sections.runoff;
    block[7] = m.sections.graph;
    block[8] = m.total;
    for (int32_t v : block)
        w.i32(v);
    for (int k = 0; k < m.orderCount; ++k)
        w.i32(m.orders[k].count);
    // Points and letters are written for all MaxCandidates slots, whatever n is, and the reader
    // counts on that for the letters.
    for (int32_t p : m.points)
        w.i32(p);
    for (int32_t c : m.letters)
        w.i32(c);
    return w.ok() && WriteNotes(device, notes);
}

int ReadVotBody(QIODevice &device, ElectionsModel &m, QString &notes)
{
    ByteReader r(device);
    std::array<int32_t, VotBlockWords> block{};
    for (int32_t &v : block)
        v = r.i32();
    if (!r.ok())
        return VotCodeCannotOpen;
    const int32_t n = block[0];
    const int32_t storedPoints = block[1];
    const int32_t storedTotal = block[8];
    if (n < MinCandidates || n > MaxCandidates || storedPoints < 0 || storedTotal < 0)
        return VotCodeCannotOpen;
    // This many points lead to a random draw of the stored total further down, so only then is the
    // total limited.
    if (storedPoints > VotStoredPoints && storedTotal > VotRandomTotalLimit)
        return VotCodeCannotOpen;
    // The agenda check and the size check need orderCount, which follows from n.
    m.n = n;
    m.EnumerateOrders();
    if (block[2] < 0 || block[2] >= m.orderCount)
        return VotCodeCannotOpen;
    // Each value takes 4 bytes; the remaining length is checked before the loops start reading.
    if (!r.fits(4 * (qint64(m.orderCount) + storedPoints + MaxCandidates)))
        return VotCodeCannotOpen;
    m.agenda = block[2];
    m.sections.plurality = block[3] != 0;
    m.sections.points = block[4] != 0;
    m.sections.condorcet = block[5] != 0;
    m.sections.runoff = block[6] != 0;
    m.sections.graph = block[7] != 0;

    int64_t sum = 0;
    for (int k = 0; k < m.orderCount; ++k) {
        const int32_t count = r.i32();
        if (count < 0)
            return VotCodeCannotOpen;
        m.orders[k].count = count;
        sum += count;
    }
    if (sum > std::numeric_limits<int32_t>::max())
        return VotCodeCannotOpen;
    for (int p = 0; p < std::min(storedPoints, VotStoredPoints); ++p)
        m.points[p] = r.i32();
    // Skips surplus points so that the letters are read from their right position; two extra ones
    // are 8 bytes.
    r.skip(4 * qint64(std::max(storedPoints - VotStoredPoints, 0)));
    for (int c = 0; c < MaxCandidates; ++c) {
        const int32_t letter = r.i32();
        if (c < n && !isLetter(letter))
            return VotCodeCannotOpen;
        // Unused slots may hold anything and fall back to their default, slot 4 to 'E'.
        m.letters[c] = isLetter(letter) ? letter : 'A' + c;
    }
    if (!r.ok())
        return VotCodeCannotOpen;
    const std::optional<QString> storedNotes = ReadNotes(device);
    if (!storedNotes)
        return VotCodeCannotOpen;
    notes = *storedNotes;

    int code = 0;
    // The total is the sum of the counts read, so the two agree even if the stored total differs.
    m.total = static_cast<int32_t>(sum);
    if (storedPoints > VotStoredPoints) {
        m.total = storedTotal;
        // Replaces the counts just read by a draw of the stored total.
        m.RandomElectorate();
        code = VotCodeRandomised;
    }
    m.dropped = false;
    m.dataChanged = false;
    m.Tally();
    return code;
}

int SaveVotFile(const QString &path, const TDocLook &look, const ElectionsModel &model, const QString &notes)
{
    TDocFile file;
    if (!file.Create(path, look, KindGraph, VotFileVersion))
        return VotCodeCannotSave;
    if (!WriteVotBody(*file.Device(), model, notes)) {
        // A body that failed halfway is discarded instead of committed.
        file.Discard();
        return VotCodeCannotSave;
    }
    return file.Commit() ? 0 : VotCodeCannotSave;
}

int LoadVotFile(const QString &path, TDocLook &look, ElectionsModel &model, QString &notes)
{
    TDocLook parsedLook = look;
    TDocFile file;
    const DocHeaderResult header = file.Open(path, KindGraph, parsedLook);
    if (!header.ok() || header.version > VotFileVersion)
        return VotCodeCannotOpen;
    ElectionsModel parsed = model;
    QString parsedNotes;
    const int code = ReadVotBody(*file.Device(), parsed, parsedNotes);
    // A randomised electorate counts as loaded, and its code is passed on to the caller.
    if (code != 0 && code != VotCodeRandomised)
        return code;
    look = parsedLook;
    model = std::move(parsed);
    notes = parsedNotes;
    return code;
}

}  // namespace kest
