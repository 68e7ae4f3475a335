/*
 * Supplies built-in census data and puts a chosen set into the model. Fixed arrays give state
 * codes, first census years and house sizes, while populations come from a resource parsed on
 * first use. LoadCensusSet joins them through the state index k, and LoadCensus copies the result
 * into the model before having it recomputed and sorted. ScalePopulations stands apart and works
 * on any list of counts.
 */
#include "topics/apportionment/census.h"

#include "framework/resources_init.h"
#include "framework/string_table.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace kest {

using namespace census;

// The position k also selects the first census year and the name in the string table, so the three
// must keep the same order.
const std::array<const char *, StateCount> StateCodes{
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
    "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
    "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY"};

namespace {

// The year of the first census each state takes part in, by k.
constexpr std::array<int, StateCount> FirstCensusYear{
    1820, 1960, 1920, 1840, 1850, 1880, 1790, 1790, 1850, 1790, 1960, 1890, 1820, 1820, 1850, 1860, 1790,
    1820, 1820, 1790, 1790, 1840, 1860, 1820, 1820, 1890, 1870, 1870, 1790, 1790, 1920, 1790, 1790, 1890,
    1810, 1910, 1860, 1790, 1790, 1790, 1890, 1800, 1850, 1900, 1790, 1790, 1890, 1870, 1850, 1890};

// Indexed by t: entry 12 is 1910 with 433 seats.
constexpr std::array<int, CensusCount> HouseSizes{105, 141, 181, 213, 240, 223, 234, 233, 292, 325, 356, 386,
                                                  433, 435, 435, 435, 435, 435, 435, 435, 435, 435, 435};

// Indexed by -t - 1, so t = -1 takes the first tag.
const std::array<const char *, SpecialCount> SpecialTags{"1970a", "1984a", "1984b", "1990a"};

// tag -> code -> population, read once from the resource.
using PopulationTable = QHash<QString, QHash<QString, int32_t>>;

const PopulationTable &Populations()
{
    // Built once, on the first call. If the resource cannot be opened the empty table stays for
    // the whole run, and every later set fails to load.
    static const PopulationTable table = [] {
        PopulationTable t;
        InitResources();
        QFile file(QStringLiteral(":/census/apportionment_populations.csv"));
        if (!file.open(QIODevice::ReadOnly))
            return t;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &raw : lines) {
            const QList<QByteArray> fields = raw.trimmed().split(',');
            bool ok = false;
            // A line without exactly three fields, or whose third is not a positive number, is
            // skipped. For a repeated tag and code the last line wins.
            const int32_t value = fields.size() == 3 ? fields[2].toInt(&ok) : 0;
            if (ok && value > 0)
                t[QString::fromLatin1(fields[0])][QString::fromLatin1(fields[1])] = value;
        }
        return t;
    }();
    return table;
}

}  // namespace

bool IsCensusIndex(int t)
{
    return t >= -SpecialCount && t < CensusCount;
}

QString CensusTag(int t)
{
    if (!IsCensusIndex(t))
        return {};
    return t >= 0 ? QString::number(1790 + 10 * t) : QString::fromLatin1(SpecialTags[std::size_t(-t - 1)]);
}

QString CensusFileName(int t)
{
    return QStringLiteral("usa") + CensusTag(t) + QStringLiteral(".hor");
}

std::optional<CensusSet> LoadCensusSet(int t)
{
    if (!IsCensusIndex(t))
        return std::nullopt;
    CensusSet set;
    set.tag = CensusTag(t);
    set.house = t >= 0 ? HouseSizes[std::size_t(t)] : SpecialHouse;
    const int admission = t >= 0 ? t : SpecialAdmission;
    const auto rows = Populations().value(set.tag);
    for (int k = 0; k < StateCount; ++k) {
        // Turns the year into a census index: 1960 gives 17, so Alaska is left out of sets with
        // admission below 17.
        if ((FirstCensusYear[std::size_t(k)] - 1790) / 10 > admission)
            continue;
        const int32_t p = rows.value(QString::fromLatin1(StateCodes[std::size_t(k)]), 0);
        // One missing population rejects the whole set instead of returning it with a state left
        // out.
        if (p < 1)
            return std::nullopt;
        set.states.push_back(k);
        set.populations.push_back(p);
    }
    return set;
}

bool LoadCensus(AppModel &m, int t)
{
    const std::optional<CensusSet> set = LoadCensusSet(t);
    // Tested before the first write, so a failed load leaves the model unchanged.
    if (!set || set->states.size() < 2)
        return false;
    m.n = int32_t(set->states.size());
    m.setHouse(set->house);
    for (int i = 0; i < m.n; ++i) {
        m.table[std::size_t(i)][app::ColPopulation] = set->populations[std::size_t(i)];
        m.names[std::size_t(i)] = LoadString(app::FirstStateNameId + set->states[std::size_t(i)], app::MaxNameChars);
    }
    // Needs the count, house size and populations set above. Sorting comes after it because the
    // order may depend on a recomputed column.
    ResetDivisor(m);
    SortStates(m);
    return true;
}

std::vector<int64_t> ScalePopulations(const std::vector<int64_t> &v, int64_t T)
{
    const int64_t S = std::accumulate(v.begin(), v.end(), int64_t(0));
    std::vector<int64_t> out(v.size());
    std::vector<int64_t> remainder(v.size());
    int64_t given = 0;
    for (std::size_t k = 0; k < v.size(); ++k) {
        const int64_t product = v[k] * T;   // populations times a national total stay below 2^63
        // For v = 5, 3, 2 and T = 7 the products 35, 21, 14 over S = 10 give 3, 2, 1 with
        // remainders 5, 1, 4. The one unit left goes to the first entry: 4, 2, 1.
        out[k] = product / S;
        remainder[k] = product % S;
        given += out[k];
    }
    std::vector<std::size_t> rank(v.size());
    std::iota(rank.begin(), rank.end(), std::size_t(0));
    // Stability is what sends ties to the lower index.
    std::stable_sort(rank.begin(), rank.end(), [&](std::size_t a, std::size_t b) { return remainder[a] > remainder[b]; });
    // The shortfall is the sum of the remainders over S, less than the number of entries, so one
    // pass is enough.
    for (std::size_t r = 0; r < rank.size() && given < T; ++r, ++given)
        ++out[rank[r]];
    return out;
}

}  // namespace kest
