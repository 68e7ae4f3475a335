/*
 * Renders a computed apportionment as fixed-width text and as a plain-TeX table, records seat
 * counts for comparison, and turns them into weights for the voting-power model. Nothing here
 * recomputes the apportionment, so the table, the totals row and the display order must be up to
 * date before a call. The two table writers go through the display order, while records,
 * comparison and electoral blocks use the internal state index. That index keeps distributions
 * recorded under different sort orders aligned row by row.
 */
#include "topics/apportionment/app_reports.h"

#include "framework/string_table.h"
#include "framework/export/export_settings.h"
#include "framework/text_helpers.h"

#include <algorithm>

namespace kest {

using namespace app;

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int TotalTextId = 333;     // "всего"
constexpr int DivisorTextId = 332;   // "делитель"
constexpr int DistrictNameId = 180;  // "DC окр.Колумбия"
constexpr int DistrictWeight = 3;
constexpr int ElectorsPerState = 2;

QString Rule(int length)
{
    return QString(length, QLatin1Char('-'));
}

QString Whole(long double value)
{
    return QString::number(RoundToInt(value));
}

// The name column of a display position as the table shows it.
QString ShownName(const AppModel &m, int position)
{
    // The number prefix counts display positions, so after a new sort the same state can carry
    // another number.
    QString name = m.names[std::size_t(m.order[std::size_t(position)])];
    if (m.numbering)
        name = StrPadLeft(2, QString::number(position + 1), QLatin1Char('0')) + QStringLiteral(". ") + name;
    return name;
}

}  // namespace

int StateNameLength(const AppModel &m)
{
    int longest = 0;
    for (int i = 0; i < m.n; ++i)
        longest = std::max(longest, int(m.names[std::size_t(i)].size()));
    // The 4 is the prefix of two digits, a point and a blank; two digits suffice because there are
    // at most 99 states.
    return longest + (m.numbering ? 4 : 0);
}

QString AppCellText(const AppModel &m, long double value, int column)
{
    // Values above BigValue stand for infinity and must be caught before number formatting.
    if (value > BigValue)
        return LoadString(InfiniteTextId);
    // The clamp keeps a column outside 0..7 from indexing past the decimals array.
    const int decimals = m.decimals[std::size_t(std::clamp(column, 0, Columns - 1))];
    // The width covers one digit, the point and the decimals: 3 decimals give 5, as in 0.125.
    // Callers pad the text to their own cell.
    return FormatFixed(value, decimals + 2, decimals);
}

QString AppTableText(const AppModel &m)
{
    const int lmax = StateNameLength(m);
    // Padding never cuts, so a text longer than the cell pushes the rest of its line to the right.
    // The default width of 8 gives cells of 10.
    const int cell = m.fieldWidth + 2;
    QString header = m.captions[NameCaption].leftJustified(lmax);
    for (int c = 0; c < Columns; ++c)
        header += m.captions[std::size_t(c)].rightJustified(cell);
    // Measured from the finished header, so the rule still fits when a caption is wider than its
    // cell.
    const QString rule = Rule(int(header.size()));
    QString text = header + CrLf + rule + CrLf + CrLf;
    for (int p = 0; p < m.n; ++p) {
        const auto &row = m.table[std::size_t(m.order[std::size_t(p)])];
        QString line = ShownName(m, p).leftJustified(lmax);
        for (int c = 0; c < Columns; ++c)
            line += AppCellText(m, row[std::size_t(c)], c).rightJustified(cell);
        text += line + CrLf;
    }
    text += rule + CrLf + CrLf + QStringLiteral("   ").leftJustified(lmax);
    // Stops at the divisor column because the quota and critical columns have no total. The text
    // ends here without a line break.
    for (int c = 0; c <= ColDivisor; ++c)
        text += AppCellText(m, m.table[app::TotalsRow][std::size_t(c)], c).rightJustified(cell);
    return text;
}

QString AppTableTeX(const AppModel &m)
{
    const long double P = m.table[app::TotalsRow][ColPopulation];
    const QString p = Whole(P);
    const QString h = Whole(m.house());
    const QString d = Whole(P / m.house());
    const QString hfill = QStringLiteral("\\hfill ");
    // Plain TeX takes its tab stops from a sample line, so zeros and the largest expected numbers
    // stand in for the column widths; a longest name of 12 characters gives 12 zeros.
    QString text = QStringLiteral("\\settabs\\+") + QString(StateNameLength(m), QLatin1Char('0')) + QLatin1Char('&');
    text += QLatin1Char('0') + p + QStringLiteral("&000000&0") + h + QStringLiteral(".000&00") + h +
            QStringLiteral("&000000&00") + d + QStringLiteral("&0") + h + QStringLiteral(".000&0") + h +
            QStringLiteral(".000&\\cr") + CrLf;
    QString line = QStringLiteral("\\+") + TeXEscape(m.captions[NameCaption]) + QStringLiteral("\\hfill&");
    // A leading hfill pushes an entry to the right edge of its column. This works only in a column
    // closed by an ampersand, hence the ampersand after the last column too.
    for (int c = 0; c < Columns; ++c)
        line += hfill + TeXEscape(m.captions[std::size_t(c)]) + QLatin1Char('&');
    text += line + QStringLiteral("\\cr") + CrLf + QStringLiteral("\\vskip 2pt") + CrLf;
    for (int p2 = 0; p2 < m.n; ++p2) {
        const auto &row = m.table[std::size_t(m.order[std::size_t(p2)])];
        line = QStringLiteral("\\+") + TeXEscape(ShownName(m, p2)) + QStringLiteral("\\hfill&");
        for (int c = 0; c < Columns; ++c)
            line += hfill + AppCellText(m, row[std::size_t(c)], c) + QLatin1Char('&');
        // Negative skips tighten the state rows; the last one gets a positive skip to set the
        // totals apart.
        text += line + QStringLiteral("\\cr") + CrLf +
                (p2 + 1 < m.n ? QStringLiteral("\\vskip -2pt") : QStringLiteral("\\vskip 2pt")) + CrLf;
    }
    const int q = m.decimals[ColStandardQuota];
    // Doubled ampersands step over the two percent columns, and the last three close the divisor
    // column and the two empty ones after it.
    text += QStringLiteral("\\+&") + hfill + p + QStringLiteral("&&") + hfill + FormatFixed(m.house(), q + 2, q) +
            QLatin1Char('&') + hfill + h + QStringLiteral("&&") + hfill + d + QStringLiteral("&&&\\cr") + CrLf;
    return text;
}

Distribution RecordDistribution(const AppModel &m, const QString &name)
{
    // Slots from n upward keep zero seats, which the comparison relies on when the model has since
    // gained states.
    Distribution r;
    for (int i = 0; i < m.n; ++i)
        r.seats[std::size_t(i)] = RoundToInt(m.seats(i));
    r.house = RoundToInt(m.house());
    r.method = m.method;
    // Largest-remainder methods do not use d, so the standard divisor is recorded for them.
    r.divisor = RoundToInt(IsDivisorMethod(m.method) ? m.d : StandardDivisor(m));
    r.name = name.left(MaxDistributionNameChars);
    return r;
}

QString DistributionComparison(const AppModel &m, const std::vector<Distribution> &list)
{
    const QString total = LoadString(TotalTextId);
    const QString divisor = LoadString(DivisorTextId);
    // One width serves every distribution: at least 6, and enough for both labels, the longest
    // name and each divisor plus two blanks. A divisor of 575000 asks for 8.
    int c = std::max<int>({6, int(total.size()), int(divisor.size())});
    for (const Distribution &r : list) {
        c = std::max(c, int(r.name.size()));
        if (r.divisor >= 1)
            c = std::max(c, int(QString::number(r.divisor).size()) + 2);
    }
    const int lmax = StateNameLength(m);
    QString header = m.captions[NameCaption].leftJustified(lmax);
    for (const Distribution &r : list)
        header += r.name.rightJustified(c);
    const QString rule = Rule(int(header.size()));
    QString text = header + CrLf + rule + CrLf + CrLf;
    // State count and names come from the present model, not from the records, and names appear
    // without the number prefix even though lmax leaves room for it.
    for (int i = 0; i < m.n; ++i) {
        QString line = m.names[std::size_t(i)].leftJustified(lmax);
        for (const Distribution &r : list)
            line += QString::number(r.seats[std::size_t(i)]).rightJustified(c);
        text += line + CrLf;
    }
    text += rule + CrLf + CrLf;
    // Labels are cut to the name column so that the numbers below the rule stay aligned.
    QString houses = total.left(lmax).leftJustified(lmax);
    QString divisors = divisor.left(lmax).leftJustified(lmax);
    for (const Distribution &r : list) {
        houses += QString::number(r.house).rightJustified(c);
        divisors += QString::number(r.divisor).rightJustified(c);
    }
    return text + houses + CrLf + divisors + CrLf;
}

int FillElectoralModel(const AppModel &m, VotingModel &power)
{
    // The extra block is the District of Columbia. Testing before the first write leaves power
    // untouched on failure.
    if (m.n + 1 > MaxBlocks)
        return FailureOutOfRange;
    NewRandomBlocks(power, m.n + 1);
    for (int i = 0; i < m.n; ++i) {
        power.names[std::size_t(i)] = m.names[std::size_t(i)];
        // With 435 seats over 50 states the weights sum to 435 + 100 + 3 = 538.
        power.table[std::size_t(i)][ColWeight] = RoundToInt(m.seats(i)) + ElectorsPerState;
    }
    power.names[std::size_t(m.n)] = LoadString(DistrictNameId);
    power.table[std::size_t(m.n)][ColWeight] = DistrictWeight;
    // Totals and row order depend on the weights just written, and results computed for earlier
    // weights no longer apply.
    ComputeTotals(power);
    SortRows(power);
    power.resultsValid = false;
    return 0;
}

}  // namespace kest
