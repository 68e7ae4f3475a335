/*
 * Shares the seats of a house among states by divisor or largest-remainder methods and keeps the
 * results in the model's table, one row per state plus a totals row. Apportion turns populations,
 * house size, method and divisor into quotas, seats and critical values, so it has to run again
 * after an input changes. The functions that set the divisor and its range finish by calling it.
 * Sorting rearranges only the index list m.order, which deletion reads to turn sorted positions
 * into rows. The priority list is built from critical divisors, not from the seats in the table.
 */
#include "topics/apportionment/app_model.h"

#include "framework/cyrillic_compare.h"
#include "framework/string_table.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kest {

using namespace app;

namespace {

// Caps a quota at the largest signed 32-bit value, so that a huge or infinite quotient can still
// be converted to int64_t.
constexpr long double MaxSeatQuota = 2147483647.0L;

long double Inf()
{
    return BigValue;
}

// Seats of a quota by the rounding rule of a divisor method (floor for the others); f is the remainder.
int64_t RoundQuota(int method, long double q, long double f)
{
    // An undefined quota (no population at all) gives no seat.
    q = std::isnan(q) ? 0 : std::clamp(q, 0.0L, MaxSeatQuota);
    int64_t s = int64_t(std::floor(q));
    switch (method) {
    case JeffersonMin:
        if (s == 0)
            s = 1;
        break;
    case Webster:
        s = RoundToInt(q);
        break;
    case WebsterMin:
        s = std::max<int64_t>(RoundToInt(q), 1);
        break;
    // A whole quota keeps its value and any fraction rounds up: 3.0 gives 3, 3.2 gives 4.
    case Adams:
        if (f > 0)
            ++s;
        break;
    // The rounding point is the geometric mean of s and s + 1: for s = 2 it is about 2.449, so
    // 2.46 gives 3. For s = 0 it is 0, so any positive quota earns a seat.
    case HuntingtonHill:
        if (q > std::sqrt(static_cast<long double>(s) * (s + 1)))
            ++s;
        break;
    // The harmonic mean 2s(s + 1) / (2s + 1), multiplied out to avoid a division. For s = 2 it is
    // 2.4: a quota of 2.41 gives 12.05 > 12, hence 3 seats.
    case Dean:
        if ((2 * s + 1) * q > 2.0L * s * (s + 1))
            ++s;
        break;
    default:
        break;
    }
    return s;
}

bool LargestRemainderMethod(int m)
{
    return m == Hamilton || m == HamiltonMin || m == Lowndes;
}

}  // namespace

QString DefaultStateName(int slot, bool twoDigits)
{
    const QString number = twoDigits ? StrPadLeft(2, QString::number(slot), QLatin1Char('0')) : QString::number(slot);
    return LoadString(DefaultNameId) + QLatin1Char(' ') + number;
}

AppModel NewAppModel()
{
    AppModel m;
    for (int i = 0; i < MaxStates; ++i) {
        m.names[std::size_t(i)] = DefaultStateName(i + 1, true);
        m.table[std::size_t(i)][ColPopulation] = DefaultPopulation;
        m.order[std::size_t(i)] = i;
    }
    // Apportion does not write these two percentages, so they are set once here.
    m.table[TotalsRow][ColPopulationPercent] = 100;
    m.table[TotalsRow][ColSeatPercent] = 100;
    for (int c = 0; c < CaptionCount; ++c)
        m.captions[std::size_t(c)] = LoadString(FirstCaptionId + c, MaxCaptionChars);
    return m;
}

// Relies on the divisor methods being numbered without a gap from Jefferson to Dean.
bool IsDivisorMethod(int m)
{
    return m >= Jefferson && m <= Dean;
}

QString MethodName(int m)
{
    return LoadString(FirstMethodNameId + std::clamp(m, 0, MethodCount - 1));
}

QString ShortMethodName(int m)
{
    return LoadString(FirstShortMethodId + std::clamp(m, 0, MethodCount - 1));
}

long double TotalPopulation(const AppModel &m)
{
    long double p = 0;
    for (int i = 0; i < m.n; ++i)
        p += m.population(i);
    return p;
}

long double StandardDivisor(const AppModel &m)
{
    return TotalPopulation(m) / m.house();
}

void Apportion(AppModel &m)
{
    const long double P = TotalPopulation(m);
    const int64_t Hn = RoundToInt(m.house());
    const bool divisor = IsDivisorMethod(m.method);
    std::vector<long double> f(std::size_t(std::max(m.n, 0)));
    std::vector<bool> eligible(f.size(), true);
    int64_t R = 0;
    for (int i = 0; i < m.n; ++i) {
        auto &row = m.table[std::size_t(i)];
        const long double share = row[ColPopulation] / P;
        row[ColStandardQuota] = m.house() * share;
        row[ColPopulationPercent] = 100 * share;
        const long double q = divisor ? row[ColPopulation] / m.d : row[ColStandardQuota];
        row[ColQuota] = q;
        long double &fi = f[std::size_t(i)];
        fi = q - std::floor(q);
        int64_t s = RoundQuota(m.method, q, fi);
        // A state still without a seat gets 1, more than any real remainder, so it is served
        // first. Lowndes divides the other remainders by the seats held: 2.6 gives 0.3 and 5.9
        // gives 0.18, so the smaller state goes ahead.
        if ((m.method == HamiltonMin || m.method == Lowndes) && s == 0)
            fi = 1;
        else if (m.method == Lowndes)
            fi /= s;
        row[ColSeats] = s;
        R += s;
    }
    if (LargestRemainderMethod(m.method)) {
        // Quotas 3.5, 2.1 and 1.4 for 7 seats start as 3 + 2 + 1, and the seventh goes to the
        // remainder 0.5. A state gets at most one extra seat, and ties go to the lower index.
        while (R < Hn) {
            long double best = 0;
            int k = -1;
            for (int i = 0; i < m.n; ++i)
                if (eligible[std::size_t(i)] && f[std::size_t(i)] > best) {
                    best = f[std::size_t(i)];
                    k = i;
                }
            // Every state with a remainder already has its extra seat.
            if (k < 0)
                break;
            m.table[std::size_t(k)][ColSeats] += 1;
            eligible[std::size_t(k)] = false;
            ++R;
        }
    }
    for (int i = 0; i < m.n; ++i) {
        auto &row = m.table[std::size_t(i)];
        const long double s = row[ColSeats];
        row[ColSeatPercent] = R == 0 ? 0 : 100 * s / R;
        // A state without seats gets a huge marker value instead of a division by zero.
        row[ColDivisor] = s > Tolerance ? row[ColPopulation] / s : 2 * Inf();
        if (LargestRemainderMethod(m.method)) {
            row[ColCritical] = f[std::size_t(i)];
            continue;
        }
        // From here v becomes the quota at which rounding changes. For a quota of 2.3 that is 3
        // for Jefferson, 2.5 for Webster, about 2.449 for HuntingtonHill, 2.4 for Dean and 2 for
        // Adams. The Min variants stay at 0 below one seat, since their first seat does not depend
        // on the quota.
        long double v = std::floor(row[ColQuota]);
        if (m.method == HuntingtonHill)
            v = std::sqrt(v * (v + 1));
        else if (m.method == Dean)
            v = 2 * v * (v + 1) / (2 * v + 1);
        if (f[std::size_t(i)] > 0) {
            if (m.method == Jefferson || (m.method == JeffersonMin && v > 0))
                v += 1;
            else if (m.method == Webster || (m.method == WebsterMin && v > 0))
                v += 0.5L;
        }
        row[ColCritical] = v;
    }
    auto &totals = m.table[TotalsRow];
    totals[ColPopulation] = P;
    totals[ColSeats] = static_cast<long double>(R);
    totals[ColDivisor] = P / static_cast<long double>(Hn);
}

bool IsCorrectDivisor(const AppModel &m)
{
    return std::fabs(m.house() - m.handedOut()) < 0.1L;
}

// The divisor at which state i passes from b to b + 1 seats. With population 1000 and b = 2:
// Jefferson 333.3, Webster 400, HuntingtonHill about 408.2, Dean about 416.7, Adams 500.
long double CriticalDivisor(const AppModel &m, int i, int b)
{
    const long double p = m.population(i);
    // These methods grant the first seat at any divisor; returning here also keeps b = 0 out of
    // the denominators below.
    if (b < 1 && m.method != Jefferson && m.method != Webster)
        return Inf();
    const long double bb = b;
    switch (m.method) {
    case Jefferson:
    case JeffersonMin:
        return p / (bb + 1);
    case Webster:
    case WebsterMin:
        return p / (bb + 0.5L);
    case Adams:
        return p / bb;
    case HuntingtonHill:
        return p / std::sqrt(bb * (bb + 1));
    case Dean:
        return p * (bb + 0.5L) / (bb * (bb + 1));
    default:
        return Inf();
    }
}

int32_t SeatsAtDivisor(const AppModel &m, int i)
{
    const long double q = m.population(i) / m.d;
    const long double f = q - std::floor(q);
    // Methods without a divisor fall back to Hamilton, which here means rounding down with no
    // extra seats.
    const int method = IsDivisorMethod(m.method) ? m.method : Hamilton;
    return int32_t(RoundQuota(method, q, f));
}

void FitDivisorRange(AppModel &m)
{
    if (!IsDivisorMethod(m.method))
        return;
    const long double saved = m.d;
    const int method = m.method;
    const long double P = TotalPopulation(m);
    // Both trial runs use the standard divisor. Populations 560 and 440 with 10 seats give a
    // divisor of 100: rounding down hands out 9 seats, so high is 111.1; rounding up hands out 11,
    // so low is 90.9.
    m.d = StandardDivisor(m);
    m.method = JeffersonMin;
    Apportion(m);
    m.high = P / m.handedOut();
    m.method = Adams;
    Apportion(m);
    m.low = P / m.handedOut();
    // When every quota is whole and positive, both trials hand out the same number of seats and
    // the range would have no width.
    if (m.high - m.low < Tolerance) {
        m.low = 0.9L * m.d;
        m.high = 1.2L * m.d;
    }
    m.method = method;
    // The previous divisor survives only if it lies within the new range; otherwise the standard
    // divisor stays.
    if (m.low < saved + Tolerance && saved < m.high + Tolerance)
        m.d = saved;
    // The trials left the Adams results in the table, so it is recomputed with the restored
    // method.
    Apportion(m);
}

void ResetDivisor(AppModel &m)
{
    m.d = StandardDivisor(m);
    m.low = 0.8L * m.d;
    m.high = 1.25L * m.d;
    Apportion(m);
}

void SortStates(AppModel &m)
{
    // Starting from the identity makes the result independent of the previous sort.
    for (int i = 0; i < m.n; ++i)
        m.order[std::size_t(i)] = i;
    // Negative when state a sorts before state b ascending.
    auto compare = [&m](int a, int b) -> int {
        if (m.orderColumn == OrderByName)
            return CompareCyrillic(m.names[std::size_t(a)], m.names[std::size_t(b)], false);
        const long double x = m.table[std::size_t(a)][std::size_t(m.orderColumn)];
        const long double y = m.table[std::size_t(b)][std::size_t(m.orderColumn)];
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    for (int i = 0; i < m.n; ++i) {
        int chosen = i;
        for (int j = i + 1; j < m.n; ++j) {
            const int c = compare(m.order[std::size_t(j)], m.order[std::size_t(chosen)]);
            // Ascending: the first of equal values; descending: the last.
            if (m.ascending ? c < 0 : c >= 0)
                chosen = j;
        }
        std::swap(m.order[std::size_t(i)], m.order[std::size_t(chosen)]);
    }
}

void SetStateCount(AppModel &m, int n)
{
    m.n = std::clamp(n, 2, MaxStates);
}

// Positions from and to count from 1 in sorted order, not by row: with m.order = {2, 0, 1},
// deleting position 1 removes row 2. The remaining rows close up in row order. m.order is not
// rebuilt here; SortStates does that.
void DeleteStates(AppModel &m, int from, int to)
{
    if (from > to || from < 1 || to > m.n)
        return;
    std::vector<bool> removed(std::size_t(m.n), false);
    for (int p = from; p <= to; ++p)
        removed[std::size_t(m.order[std::size_t(p - 1)])] = true;
    int kept = 0;
    for (int i = 0; i < m.n; ++i) {
        if (removed[std::size_t(i)])
            continue;
        if (kept != i) {
            m.names[std::size_t(kept)] = m.names[std::size_t(i)];
            m.table[std::size_t(kept)] = m.table[std::size_t(i)];
        }
        ++kept;
    }
    for (int i = kept; i < m.n; ++i) {
        m.names[std::size_t(i)] = DefaultStateName(i + 1, false);
        m.table[std::size_t(i)] = {};
        m.table[std::size_t(i)][ColPopulation] = DefaultPopulation;
    }
    m.n = kept;
}

int32_t SliderPosition(const AppModel &m)
{
    long double span = m.high - m.low;
    // Avoids dividing by zero when the range has no width.
    if (std::fabs(span) < 1e-16L)
        span = 1;
    return RoundToInt(SliderSteps * (m.d - m.low) / span);
}

long double DivisorAtPosition(const AppModel &m, int position)
{
    return m.low + position * (m.high - m.low) / SliderSteps;
}

QString PriorityCaption(const AppModel &m)
{
    return MethodName(m.method) + QLatin1Char(' ') + LoadString(PriorityCaptionId);
}

// Hands out the seats one at a time, each to the state with the largest critical divisor. Under
// Jefferson, populations 600 and 300 start with those keys; the first state takes seat 1 and drops
// to 300, wins the tie for seat 2 by its lower index and drops to 200, and seat 3 goes to the
// second state.
QString PriorityList(const AppModel &m)
{
    std::vector<int> held(std::size_t(m.n), 0);
    std::vector<long double> key(std::size_t(m.n));
    for (int i = 0; i < m.n; ++i)
        key[std::size_t(i)] = CriticalDivisor(m, i, 0);
    const int64_t Hn = RoundToInt(m.house());
    // Width of the seat number column: 2 up to 99 seats, 3 for 435, at most 5.
    const int w = 2 + (Hn > 99) + (Hn > 999) + (Hn > 9999);
    // Keys from this value up count as infinite and are printed as text.
    const long double T = Inf() / 2;
    const QString infinite = LoadString(InfiniteTextId).rightJustified(12);
    QString text;
    for (int64_t j = 1; j <= Hn && text.size() < PriorityListMaxChars; ++j) {
        long double best = 0;
        int k = -1;
        for (int i = 0; i < m.n; ++i)
            if (key[std::size_t(i)] > best && best < T) {
                best = key[std::size_t(i)];
                k = i;
            }
        // No positive key is left, for instance when all populations are zero.
        if (k < 0)
            break;
        const int s = ++held[std::size_t(k)];
        QString line = QString::number(j).rightJustified(w) + QStringLiteral(": ") + m.names[std::size_t(k)];
        line = line.leftJustified(56) + QLatin1Char('(') + QString::number(s) + QLatin1Char(')');
        line = line.leftJustified(62) + (best < T ? FormatFixed(best, 12, 3) : infinite);
        text += line + QStringLiteral("\r\n");
        key[std::size_t(k)] = CriticalDivisor(m, k, s);
    }
    // The loop checks the length only before adding a line, so the last one may run over and is
    // cut here.
    return text.left(PriorityListMaxChars);
}

}  // namespace kest
