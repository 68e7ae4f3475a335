/*
 * Renders the voting model as plain text and plain TeX, and lists the coalitions of a small model
 * with their sums and key members. The table writers go through m.order and so follow the display
 * order, whereas the coalition sheet works in block order and ignores the sort.
 * BuildCoalitionSheet does all the computing; SheetText and SheetTeX only format what it filled,
 * so it has to succeed first. Text columns line up by padding to computed widths, TeX columns by a
 * sample line after \settabs.
 */
#include "topics/voting_reports.h"

#include "framework/string_table.h"
#include "framework/export/export_settings.h"
#include "framework/text_helpers.h"

#include <algorithm>
#include <cmath>

namespace kest {

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int CaptionChars = 15;

// Gives four characters for positions 1 to 99, which is the prefix length that NameLength adds;
// change both together.
QString NumberingPrefix(int position)
{
    return StrPadLeft(2, QString::number(position), QLatin1Char('0')) + QStringLiteral(". ");
}

QString Cell(long double value, int column)
{
    const int decimals = ColumnDecimals[std::size_t(column)];
    return FormatFixed(value, decimals + 2, decimals);
}

QString Rule(int length)
{
    QString line;
    AppendCharLine(line, length, QLatin1Char('-'));
    return line;
}

QString Whole(long double value)
{
    return QString::number(RoundToInt(value));
}

}  // namespace

TableCaptions DefaultTableCaptions()
{
    TableCaptions c;
    // Column k takes string 160 + k, so the string table must keep the captions in column order.
    for (int k = 0; k < TableColumns; ++k)
        c.columns[std::size_t(k)] = LoadString(FirstColumnCaptionId + k, CaptionChars);
    c.name = LoadString(NameCaptionId);
    return c;
}

int NameLength(const VotingModel &m)
{
    int longest = 0;
    const int prefix = m.numbering ? 4 : 0;
    for (int b = 0; b < m.blockCount; ++b)
        longest = std::max(longest, int(m.names[std::size_t(b)].size()) + prefix);
    return longest;
}

QString TableText(const VotingModel &m, const TableCaptions &captions)
{
    const int nameLength = NameLength(m);
    // The two extra characters keep neighbouring values apart when one fills the whole field
    // width.
    const int cellWidth = m.fieldWidth + 2;
    QString header = StrPadRight(nameLength, captions.name, QLatin1Char(' '));
    for (const QString &c : captions.columns)
        header += StrPadLeft(cellWidth, c, QLatin1Char(' '));
    QString text = header + CrLf + Rule(int(header.size())) + CrLf;
    // Takes a table row, not a display position, so the same code serves the blocks and the totals
    // row.
    auto values = [&](int row) {
        QString line;
        for (int c = 0; c < TableColumns; ++c)
            line += StrPadLeft(cellWidth, Cell(m.table[std::size_t(row)][std::size_t(c)], c), QLatin1Char(' '));
        return line;
    };
    for (int p = 0; p < m.blockCount; ++p) {
        const int b = m.order[std::size_t(p)];
        QString name = m.names[std::size_t(b)];
        if (m.numbering)
            name = NumberingPrefix(p + 1) + name;
        text += StrPadRight(nameLength, name, QLatin1Char(' ')) + values(b) + CrLf;
    }
    text += Rule(int(header.size())) + CrLf;
    // The totals line has a blank name and no line end after it, so a caller that appends text
    // must add its own.
    text += StrPadRight(nameLength, QStringLiteral("   "), QLatin1Char(' ')) + values(TotalsRow);
    return text;
}

QString TableTeX(const VotingModel &m, const TableCaptions &captions)
{
    const int nameLength = NameLength(m);
    const auto &totals = m.table[TotalsRow];
    const QString t = Whole(totals[ColWeight]);
    const QString c = Whole(totals[ColKeys]);
    const QString s = Whole(totals[ColShare]);
    // The sample line is not printed; it only sets the tab stops. The name column is nameLength
    // zeros wide, and the number columns are sized from the digits of the totals with some zeros
    // to spare.
    QString tex = QStringLiteral("\\settabs\\+") + QString(nameLength, QLatin1Char('0')) + QStringLiteral("&0") + t +
                  QStringLiteral("&000000&0") + c + QStringLiteral(".000&00") + c + QStringLiteral("&000000&00") + s +
                  QStringLiteral("&0") + c + QStringLiteral(".000&0") + c + QStringLiteral(".000&\\cr") + CrLf;
    tex += QStringLiteral("\\+") + TeXEscape(captions.name) + QStringLiteral("\\hfill&");
    for (const QString &caption : captions.columns)
        tex += QStringLiteral("\\hfill ") + TeXEscape(caption) + QLatin1Char('&');
    tex += QStringLiteral("\\cr\\vskip 2pt") + CrLf;
    for (int p = 0; p < m.blockCount; ++p) {
        const int b = m.order[std::size_t(p)];
        tex += QStringLiteral("\\+") + TeXEscape(m.names[std::size_t(b)]) + QStringLiteral("\\hfill&");
        for (int col = 0; col < TableColumns; ++col)
            tex += QStringLiteral("\\hfill ") + Cell(m.table[std::size_t(b)][std::size_t(col)], col) + QLatin1Char('&');
        // Rows are pulled together by 2pt, but the last one is pushed away from the totals line
        // instead.
        tex += (p + 1 < m.blockCount ? QStringLiteral("\\cr\\vskip -2pt") : QStringLiteral("\\cr\\vskip 2pt")) + CrLf;
    }
    tex += QStringLiteral("\\+&\\hfill ") + t + QStringLiteral("&&\\hfill ") + Cell(totals[ColKeys], ColKeys) +
           QStringLiteral("&\\hfill ") + c + QStringLiteral("&&\\hfill ") + s + QStringLiteral("&&&\\cr") + CrLf;
    return tex;
}

bool BuildCoalitionSheet(const VotingModel &m, CoalitionSheet &sheet)
{
    const int n = m.blockCount;
    // Rows double with each block, reaching 1024 at 10 blocks. A refusal leaves the caller's sheet
    // as it was.
    if (n > MaxSheetBlocks || n < 1)
        return false;
    // The weights and names are appended below, so a reused sheet must be emptied first.
    sheet = CoalitionSheet{};
    sheet.n = n;
    sheet.quota = m.quota;
    for (int b = 0; b < n; ++b) {
        // Fractions are cut off here, while IntegerWeights rounds: a weight of 2.7 counts as 2 in
        // the sheet.
        sheet.weights.push_back(static_cast<int64_t>(std::trunc(m.weight(b))));
        sheet.names.push_back(m.names[std::size_t(b)]);
    }
    const int rows = 1 << n;
    const int64_t q = m.quota;
    sheet.keyCounts.assign(std::size_t(n), 0);
    sheet.cells.assign(std::size_t(rows), std::vector<int64_t>(std::size_t(n), 0));
    sheet.key.assign(std::size_t(rows), std::vector<bool>(std::size_t(n), false));
    sheet.sums.assign(std::size_t(rows), 0);
    // Bit j of the row number stands for block j. With three blocks, row 5 (binary 101) holds
    // blocks 0 and 2, and row 0 is the empty coalition.
    for (int i = 0; i < rows; ++i) {
        auto &cells = sheet.cells[std::size_t(i)];
        int64_t sum = 0;
        for (int j = 0; j < n; ++j)
            if ((i >> j) & 1)
                sum += cells[std::size_t(j)] = sheet.weights[std::size_t(j)];
        sheet.sums[std::size_t(i)] = sum;
        // Each swing is counted twice, once in the row without the block and once in the row with
        // it. With quota 6 and weights 5, 3, 2, block 1 is key in row 1 (sum 5, joining makes 8)
        // and again in row 3 (sum 8, leaving makes 5). A member of weight 0 looks like a
        // non-member here, but adding 0 cannot turn a loss into a win.
        for (int j = 0; j < n; ++j) {
            const int64_t cell = cells[std::size_t(j)];
            // A non-member whose joining makes a losing coalition win, or a member whose leaving makes a
            // winning one lose.
            const bool joins = sum < q && cell == 0 && sum + sheet.weights[std::size_t(j)] >= q;
            const bool leaves = sum >= q && cell >= 1 && sum - cell < q;
            if (joins || leaves) {
                sheet.key[std::size_t(i)][std::size_t(j)] = true;
                ++sheet.keyCounts[std::size_t(j)];
            }
        }
    }
    return true;
}

namespace {

int LongestName(const CoalitionSheet &sheet)
{
    int longest = 0;
    for (const QString &name : sheet.names)
        longest = std::max(longest, int(name.size()));
    return longest;
}

}  // namespace

QString SheetText(const CoalitionSheet &sheet)
{
    const QString total = LoadString(SheetTotalTextId);
    const int w = int(total.size());
    // All block columns share one width, that of the longest name and two blanks; the sum column
    // is as wide as its caption.
    const int cell = LongestName(sheet) + 2;
    const QChar blank(QLatin1Char(' '));
    QString header = total;
    for (const QString &name : sheet.names)
        header += StrPadLeft(cell, name, blank);
    QString text = header + CrLf + Rule(int(header.size()));
    for (int i = 0; i < sheet.rows(); ++i) {
        text += StrPadLeft(w, QString::number(sheet.sums[std::size_t(i)]), blank);
        for (int64_t v : sheet.cells[std::size_t(i)])
            text += StrPadLeft(cell, QString::number(v), blank);
        text += CrLf;
    }
    text += Rule(int(header.size())) + StrPadLeft(w, QStringLiteral(" "), blank);
    for (int64_t k : sheet.keyCounts)
        text += StrPadLeft(cell, QString::number(k), blank);
    return text + CrLf;
}

QString SheetTeX(const CoalitionSheet &sheet)
{
    const QString total = TeXEscape(LoadString(SheetTotalTextId));
    // The header cells serve as the sample for the tab stops, with a quad of space before each
    // name. The same cells are then repeated as the printed header.
    QString tex = QStringLiteral("\\settabs\\+") + total + QLatin1Char('&');
    for (const QString &name : sheet.names)
        tex += QStringLiteral("\\quad ") + TeXEscape(name) + QLatin1Char('&');
    tex += QStringLiteral("\\cr") + CrLf + QStringLiteral("\\+") + total + QLatin1Char('&');
    for (const QString &name : sheet.names)
        tex += QStringLiteral("\\hfill ") + TeXEscape(name) + QLatin1Char('&');
    tex += QStringLiteral("\\cr") + CrLf + QStringLiteral("\\vskip 2pt");
    for (int i = 0; i < sheet.rows(); ++i) {
        tex += QStringLiteral("\\+\\hfill ") + QString::number(sheet.sums[std::size_t(i)]) + QLatin1Char('&');
        for (int64_t v : sheet.cells[std::size_t(i)])
            tex += QStringLiteral("\\hfill ") + QString::number(v) + QLatin1Char('&');
        tex += QStringLiteral("\\cr") + CrLf;
    }
    tex += QStringLiteral("\\vskip 2pt") + CrLf + QStringLiteral("\\+&");
    // The tab before these cells leaves the sum column empty, so the key counts stand under their
    // blocks.
    for (int64_t k : sheet.keyCounts)
        tex += QStringLiteral("\\hfill ") + QString::number(k) + QLatin1Char('&');
    return tex + QStringLiteral("\\cr") + CrLf;
}

}  // namespace kest
