/*
 * Converts vertex indices to letter names, and typed lists of names and ranges back to indices.
 * The list parser upper-cases the text, normalises it into groups that end in "/", drops malformed
 * groups, splits the others into names and dashes, expands the ranges and copies the result into
 * the caller's array. Names above the caller's highest index are passed over without an error.
 * Both formatters build on SplitVertexName, and the tokeniser applies the same numbering in
 * reverse. Nothing is kept between calls.
 */
#include "framework/vertex_names.h"

#include <algorithm>
#include <optional>

#include <QList>

namespace kest {

namespace {

constexpr int LettersCount = 26;
// One block is 26 letters times 101 suffix states (none, then 0 to 99): 26 * 101 = 2626.
constexpr int PrimeBlock = 2626;
constexpr int SuffixCycle = 101;
constexpr int MaxSuffixDigits = 2;

// Accepts non-Latin letters too, so that such a letter between A and B stays in the run and
// groupIsValid drops the whole group. As a separator it would leave two valid names.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('\'') ||
           c == QLatin1Char('"');
}

bool isAsciiLetter(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isPrime(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

// Runs of name characters joined by "/", with "/" at the end; "_" put before digits that follow a
// letter or a prime mark.
QString normalise(const QString &upper)
{
    // "A1, C-E" becomes "A1/C-E/" in this pass and "A_1/C-E/" in the next. Commas, spaces and
    // typed slashes all separate alike.
    QString joined;
    bool inRun = false;
    for (QChar c : upper) {
        if (isNameChar(c)) {
            if (!inRun && !joined.isEmpty())
                joined += QLatin1Char('/');
            joined += c;
            inRun = true;
        } else {
            inRun = false;
        }
    }
    joined += QLatin1Char('/');

    QString out;
    out.reserve(joined.size() * 2);
    for (qsizetype i = 0; i < joined.size(); ++i) {
        const QChar c = joined[i];
        if (i > 0 && c.isDigit() && (joined[i - 1].isLetter() || isPrime(joined[i - 1])))
            out += QLatin1Char('_');
        out += c;
    }
    return out;
}

// Judges each character by the one before it. At the start prev is a null character, so a leading
// digit fails, while a leading "_" passes here and is refused by tokenise. Names may touch: "AB_2"
// is A and then B_2.
bool groupIsValid(QStringView g)
{
    if (g.isEmpty() || g.front() == QLatin1Char('-'))
        return false;
    QChar prev;
    for (QChar c : g) {
        if (isAsciiLetter(c)) {
            if (prev == QLatin1Char('_'))
                return false;
        } else if (c == QLatin1Char('-')) {
            if (prev == QLatin1Char('-') || prev == QLatin1Char('_'))
                return false;
        } else if (c == QLatin1Char('_')) {
            if (prev == QLatin1Char('-') || prev == QLatin1Char('_') || isAsciiDigit(prev))
                return false;
        } else if (isAsciiDigit(c)) {
            if (prev != QLatin1Char('_') && !isAsciiDigit(prev))
                return false;
        } else {
            return false;   // quotes and any other character
        }
        prev = c;
    }
    // A trailing "_" must fail here because tokenise relies on digits following it.
    return prev != QLatin1Char('-') && prev != QLatin1Char('_');
}

struct Token {
    bool dash = false;
    std::optional<int> index;   // empty for a name that denotes no vertex
};

// Names (letter, optional "_" and one or two digits) and dashes of a valid group; false when a name
// does not start with a letter ("_3") or has a longer suffix, which the naming does not cover.
bool tokenise(QStringView g, int highestIndex, std::vector<Token> &tokens)
{
    qsizetype i = 0;
    while (i < g.size()) {
        if (g[i] == QLatin1Char('-')) {
            tokens.push_back({true, std::nullopt});
            ++i;
            continue;
        }
        if (!isAsciiLetter(g[i]))
            return false;
        int index = g[i].unicode() - 'A';
        ++i;
        if (i < g.size() && g[i] == QLatin1Char('_')) {
            ++i;
            const qsizetype first = i;
            while (i < g.size() && isAsciiDigit(g[i]))
                ++i;
            if (i - first > MaxSuffixDigits)
                return false;
            int suffix = 0;
            for (QChar d : g.sliced(first, i - first))
                suffix = suffix * 10 + (d.unicode() - '0');
            // No suffix is the first round of letters and suffix 0 the second, hence the + 1: B_3
            // is 1 + 26 * 4 = 105. Keep this the inverse of SplitVertexName.
            index += LettersCount * (suffix + 1);
        }
        Token t;
        // A name above the limit still yields a token, an empty one, so that a range on either
        // side of it is broken instead of joining its neighbours.
        if (index <= highestIndex)
            t.index = index;
        tokens.push_back(t);
    }
    return true;
}

}  // namespace

bool SplitVertexName(int index, TVertexNameParts &parts)
{
    parts = {};
    if (index < 0)
        return false;
    parts.letter = QChar(u'A' + index % LettersCount);
    parts.name = parts.letter;
    const int primes = index / PrimeBlock;
    if (primes == 1)
        parts.name += QLatin1Char('\'');
    else if (primes == 2)
        parts.name += QLatin1Char('"');
    // A remainder of 0 means no suffix and turns into -1. Index 105 gives 105 / 26 = 4, so suffix
    // 3; index 2626 gives 101 mod 101 = 0, so A' without a suffix.
    const int suffix = (index / LettersCount) % SuffixCycle - 1;
    if (suffix >= 0)
        parts.suffix = QString::number(suffix);
    return true;
}

QString FormatVertexName(int index)
{
    TVertexNameParts p;
    if (!SplitVertexName(index, p))
        return {};
    return p.suffix.isEmpty() ? p.name : p.name + QLatin1Char('_') + p.suffix;
}

QString FormatVertexNameTeX(int index)
{
    TVertexNameParts p;
    if (!SplitVertexName(index, p))
        return {};
    return p.suffix.isEmpty() ? p.name : p.name + QStringLiteral("_{") + p.suffix + QLatin1Char('}');
}

int ParseVertexList(const QString &text, std::vector<int> &dest, int capacity, int highestIndex)
{
    capacity = std::max(capacity, 0);
    dest.assign(static_cast<size_t>(capacity) + 1, GroupEndMarker);

    std::vector<int> list;
    auto room = [&] { return list.size() < static_cast<size_t>(capacity); };
    const QString normal = normalise(text.toUpper());
    for (QStringView group : QStringView(normal).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        std::vector<Token> tokens;
        if (!groupIsValid(group) || !tokenise(group, highestIndex, tokens))
            continue;
        std::optional<int> last;
        bool range = false;
        for (const Token &t : tokens) {
            if (t.dash) {
                range = true;
                continue;
            }
            if (t.index) {
                // The start of the range was handled with its own token, so the loop begins one
                // step past it: C-E adds D and E, E-C counts down, and C-C adds nothing more.
                if (range && last) {
                    const int step = *t.index >= *last ? 1 : -1;
                    for (int v = *last + step; v != *t.index + step && room(); v += step)
                        list.push_back(v);
                } else if (room()) {
                    list.push_back(*t.index);
                }
            }
            last = t.index;
            range = false;
        }
        if (room())
            list.push_back(GroupEndMarker);
    }

    int written = 0;
    bool previousWasVertex = false;
    for (int v : list) {
        if (written == capacity)
            break;
        if (v == GroupEndMarker) {
            // A group whose names were all too high left only its marker; dropping that keeps
            // empty groups out of dest.
            if (!previousWasVertex)
                continue;
            previousWasVertex = false;
        } else {
            previousWasVertex = true;
        }
        dest[static_cast<size_t>(written++)] = v;
    }
    return written - 1;
}

int ParseVertexName(const QString &text, int highestIndex)
{
    std::vector<int> dest;
    const int last = ParseVertexList(text, dest, 1, highestIndex);
    return last < 0 ? -1 : dest[0];
}

}  // namespace kest
