/*
 * Writes and reads the apportionment document as a binary stream: a fixed block of 32-bit words,
 * the populations, the names, the divisor as an 80-bit real, then the captions. Only inputs and
 * settings are stored; the reader rebuilds the computed columns and the display order. It works on
 * a copy of the base model and hands it over only after everything has been read and checked.
 */
#include "topics/apportionment/hor_file.h"

#include "framework/binary_io.h"
#include "framework/document_codec.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <cmath>

namespace kest {

using namespace app;

namespace {

// Word positions in the block. The writer emits the words one by one in this same order, so both
// must change together.
enum Word { WordCount, WordWidth, WordMethod, WordOrder, WordHouse, WordAscending, WordCaptions, WordCheck };

bool GoodOrderColumn(int32_t c)
{
    return c == OrderByName || c == ColPopulation || c == ColDivisor || c == ColCritical;
}

// One length-prefixed string of at most maxChars characters: 0, 6 (longer or without a length) or 11.
int ReadLimitedString(ByteReader &r, int maxChars, QString &text)
{
    const uint16_t length = r.u16();
    if (!r.ok())
        return FailureCannotOpen;
    // The length counts a terminating zero, so a name of 50 characters may take 51 bytes.
    if (length < 1 || length > maxChars + 1)
        return FailureIncompatible;
    const QByteArray bytes = r.bytes(length);
    if (!r.ok())
        return FailureCannotOpen;
    // Text ends at the first zero byte; without one all bytes count.
    const qsizetype nul = bytes.indexOf('\0');
    text = DecodeCp1251(nul >= 0 ? bytes.left(nul) : bytes);
    return 0;
}

}  // namespace

bool WriteHorData(QIODevice &out, const AppModel &m)
{
    // A false result can leave part of the data already on the device.
    ByteWriter w(out);
    w.i32(m.n);
    // Held to 16 bits: 40000 is stored as 32767, the largest width the reader accepts.
    w.i32(int16_t(std::clamp(m.fieldWidth, -32768, 32767)));
    w.i32(m.method);
    w.i32(m.orderColumn);
    w.i32(RoundToInt(m.house()));
    w.i32(m.ascending ? 1 : 0);
    w.i32(CaptionCount);
    w.i32(HorCheckValue);
    // Fills the block after the eight words above, so the populations start at a fixed offset.
    w.zeros(4 * (HorBlockWords - 8));
    for (int i = 0; i < m.n; ++i)
        w.i32(RoundToInt(m.population(i)));
    if (!w.ok())
        return false;
    for (int i = 0; i < m.n; ++i)
        if (!WriteString(out, m.names[std::size_t(i)], MaxNameChars))
            return false;
    w.real80(m.d);
    if (!w.ok())
        return false;
    for (const QString &caption : m.captions)
        if (!WriteString(out, caption, MaxCaptionChars))
            return false;
    return true;
}

int ReadHorData(QIODevice &in, const AppModel &base, AppModel &out)
{
    ByteReader r(in);
    std::array<int32_t, HorBlockWords> word{};
    for (int32_t &x : word)
        x = r.i32();
    if (!r.ok())
        return FailureCannotOpen;
    const int32_t n = word[WordCount];
    const int32_t width = word[WordWidth];
    const int32_t method = word[WordMethod];
    const int32_t captions = word[WordCaptions];
    // These checks must precede any use of the words, since n and the caption count bound the
    // loops that index fixed arrays.
    if (word[WordCheck] != HorCheckValue || n < 2 || n > MaxStates || width < 1 || width > 32767 || method < 0 ||
        method >= MethodCount || !GoodOrderColumn(word[WordOrder]) || word[WordHouse] < 1 || captions < 0 ||
        captions > CaptionCount)
        return FailureIncompatible;

    // The base supplies what the stream does not hold: decimals, numbering, unused slots and
    // captions beyond the stored count.
    AppModel m = base;
    m.n = n;
    m.fieldWidth = width;
    m.method = method;
    m.orderColumn = word[WordOrder];
    m.setHouse(word[WordHouse]);
    m.ascending = word[WordAscending] != 0;
    for (int i = 0; i < n; ++i) {
        const int32_t p = r.i32();
        if (!r.ok())
            return FailureCannotOpen;
        if (p < 1)
            return FailureIncompatible;
        m.table[std::size_t(i)][ColPopulation] = p;
    }
    for (int i = 0; i < n; ++i)
        if (const int code = ReadLimitedString(r, MaxNameChars, m.names[std::size_t(i)]))
            return code;
    const long double d = r.real80();
    if (!r.ok())
        return FailureCannotOpen;
    // Refuses NaN, infinities, zero and negative divisors before Apportion works with d.
    if (!std::isfinite(d) || !(d > 0))
        return FailureIncompatible;
    m.d = d;
    for (int c = 0; c < captions; ++c)
        if (const int code = ReadLimitedString(r, MaxCaptionChars, m.captions[std::size_t(c)]))
            return code;
    // Apportion fills the columns that SortStates may order by, so it runs first.
    Apportion(m);
    SortStates(m);
    // The slider range is not stored. It is rebuilt around the loaded d: 1000 gives 900 to 1100.
    m.low = 0.9L * m.d;
    m.high = 1.1L * m.d;
    // The only write to out, so every earlier return leaves it as it was.
    out = m;
    return 0;
}

}  // namespace kest
