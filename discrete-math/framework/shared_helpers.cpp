/*
 * Gathers small independent routines: pulling numbers out of free text, packing bits, comparing
 * sets, sorting with random ties, filling bins and composing the about text. The parsers skip what
 * they cannot use instead of failing, and report how much they found or how far they got. Bit
 * arrays hold the most significant bit first throughout, which ties the packing, unpacking and
 * graph6 routines together. A bin must be initialised before items are added, since adding only
 * updates its running figures.
 */
#include "framework/shared_helpers.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "framework/string_table.h"
#include "framework/text_helpers.h"

namespace kest {

namespace {

bool isNumberChar(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

constexpr int AboutTextLimit = 2000;
constexpr int AboutFirstExtra = 310;
constexpr int AboutLastExtra = 318;

}  // namespace

int ParseReals(const QString &text, std::span<long double> out)
{
    int count = 0;
    qsizetype i = 0;
    while (i < text.size() && static_cast<size_t>(count) < out.size()) {
        // Whatever is not a digit, minus or point separates numbers, so "1e5" yields 1 and 5,
        // while "1-2" is one run passed to TextToReal whole.
        if (!isNumberChar(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        bool digit = false;
        while (i < text.size() && isNumberChar(text[i])) {
            digit = digit || text[i].isDigit();
            ++i;
        }
        // A run without a digit, such as a lone "-", takes no slot. Slots past the returned count
        // keep their old contents.
        if (digit)
            out[static_cast<size_t>(count++)] = TextToReal(text.mid(start, i - start));
    }
    return count;
}

int ParseRealsToSemicolon(const QString &text, std::span<long double> out, int &length)
{
    const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
    if (semicolon < 0)
        return -1;
    // The index of the semicolon, so the next part starts at length + 1. Without a semicolon
    // length is left untouched.
    length = static_cast<int>(semicolon);
    return ParseReals(text.left(semicolon), out);
}

int ParseNextInt(const QString &text, int &value)
{
    qsizetype i = 0;
    // A sign is skipped like any other character: "-12," gives the value 12 and returns 3, the
    // index just after the digits.
    while (i < text.size() && !(text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')))
        ++i;
    if (i == text.size())
        return -1;
    long long v = 0;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        // Held at INT_MAX at each digit, so even a very long number cannot overflow v.
        v = std::min<long long>(v * 10 + (text[i].unicode() - '0'), INT_MAX);
        ++i;
    }
    value = static_cast<int>(v);
    return static_cast<int>(i);
}

void IntToBits(uint32_t value, int n, std::span<int16_t> out)
{
    n = std::clamp(n, 0, std::min(32, static_cast<int>(out.size())));
    // Bit k lands k places before the end: 6 with n = 4 gives 0, 1, 1, 0. If n was cut to the
    // span's size, the low bits are the ones kept.
    for (int k = 0; k < n; ++k)
        out[static_cast<size_t>(n - 1 - k)] = static_cast<int16_t>((value >> k) & 1u);
}

uint32_t BitsToInt(int n, std::span<const int16_t> bits)
{
    n = std::clamp(n, 0, std::min(32, static_cast<int>(bits.size())));
    uint32_t v = 0;
    for (int k = 0; k < n; ++k)
        if (bits[static_cast<size_t>(n - 1 - k)] != 0)
            v |= 1u << k;
    return v;
}

int DecodeGraph6Char(QChar c, std::array<int16_t, 6> &bits)
{
    const int code = c.unicode();
    // Codes 63 to 126 map onto 0 to 63, exactly six bits: "D" is 68, so 5, so 000101. On failure
    // bits is not touched.
    if (code < 63 || code > 126)
        return 6;
    IntToBits(static_cast<uint32_t>(code - 63), 6, bits);
    return 0;
}

bool ContainsAll(std::span<const int> first, std::span<const int> second, int universe)
{
    if (universe <= 0)
        return true;
    std::vector<uint8_t> marked(static_cast<size_t>(universe), 0);
    for (int v : first)
        if (v >= 0 && v < universe)
            marked[static_cast<size_t>(v)] = 1;
    // Values outside the universe are ignored on both sides: they mark nothing in first and count
    // as present in second.
    return std::all_of(second.begin(), second.end(),
                       [&](int v) { return v < 0 || v >= universe || marked[static_cast<size_t>(v)] != 0; });
}

void SortByKeyRandomTies(std::span<TSortItem> items, bool descending)
{
    if (items.size() < 2)
        return;
    // With all keys different the selection sort below meets no tie, draws nothing and ends in the one
    // sorted order; a fast sort gives the same order without the quadratic scan.
    std::vector<int16_t> keys;
    // Keys are sorted in a copy, so that items still have their incoming order if a tie sends them
    // to the selection sort.
    keys.reserve(items.size());
    for (const TSortItem &item : items)
        keys.push_back(item.key);
    std::sort(keys.begin(), keys.end());
    if (std::adjacent_find(keys.begin(), keys.end()) == keys.end()) {
        std::sort(items.begin(), items.end(), [descending](const TSortItem &a, const TSortItem &b) {
            return descending ? a.key > b.key : a.key < b.key;
        });
        return;
    }
    for (size_t p = 0; p + 1 < items.size(); ++p) {
        size_t best = p;
        for (size_t q = p + 1; q < items.size(); ++q) {
            const int16_t k = items[q].key;
            const int16_t bestKey = items[best].key;
            if (k == bestKey) {
                // Each key equal to the current best costs one draw, so the number of draws
                // depends on the data and affects what later users of the generator get.
                if (RandomDraw() % 2 == 0)
                    best = q;
            } else if (descending ? k > bestKey : k < bestKey) {
                best = q;
            }
        }
        if (best != p)
            std::swap(items[p], items[best]);
    }
}

void InitBin(TBinList &bin, int capacity)
{
    bin.items.clear();
    bin.room = capacity;
    bin.full = false;
    bin.total = 0;
}

void BinAddItem(TBinList &bin, int16_t size)
{
    bin.items.push_back(size);
    bin.total += size;
    // Nothing refuses an item that is too big, so room may go negative. With capacity 10, items 6
    // and 4 leave room 0 and mark the bin full; total plus room stays equal to the capacity.
    bin.room -= size;
    if (bin.room <= 0)
        bin.full = true;
}

void BinClear(TBinList &bin)
{
    // Releases only the item storage; room, full and total keep their values, so InitBin is needed
    // before the bin is filled again.
    bin.items.clear();
    bin.items.shrink_to_fit();
}

QString AboutCaption(int version)
{
    return LoadString(298) + QStringLiteral(" [v 1.") + QString::number(version) + QLatin1Char(']');
}

QString AboutText()
{
    const QString crlf = QStringLiteral("\r\n");
    QString t = crlf + LoadString(300) + crlf;
    t += LoadString(1440) + QStringLiteral(" 11. ") + LoadString(1449) + QStringLiteral(" 2012") + crlf + crlf;
    for (int id = 301; id <= 308; ++id) {
        t += LoadString(id) + crlf;
        if (id == 303 || id == 307)
            t += crlf;
    }
    t += crlf;
    for (int id = AboutFirstExtra; id <= AboutLastExtra; ++id) {
        const QString line = LoadString(id);
        // The first empty string ends the extra lines, so one placed after a gap is not shown.
        if (line.isEmpty())
            break;
        t += line + crlf;
    }
    // String 309 closes the text although its id comes before the extras. The cut below takes from
    // the end, so this line is the first to suffer if the text grows past the limit.
    t += crlf + LoadString(309);
    return t.left(AboutTextLimit);
}

}  // namespace kest
