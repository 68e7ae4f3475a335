/*
 * Converts adjacency matrices between comma-separated text, the document's TextMatrix and its
 * arcs, and applies single edits to the matrix window's grid. Text becomes an IntMatrix through
 * ParseMatrixText; MatrixKindError then tests a matrix against the graph's kind, and
 * ApplyTextMatrix turns the nonzero cells into arcs, while FillTextMatrixFromLists goes the other
 * way. Matrix rows and columns count from 1 with the row as the arc's tail, but in the grid the
 * column is the tail.
 */
#include "model/matrix_text.h"

#include "model/graph_document.h"
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace tavmap {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Optional sign, digits with an optional "." and fraction (at least one digit), optional exponent.
bool matchesNumberSyntax(const QString &s)
{
    // One index moves forward through the optional parts, and the text matches only if it ends at
    // the last character. "5." and ".5" pass; "." and "1e" do not.
    qsizetype i = 0;
    const qsizetype n = s.size();
    // Steps over one of `chars`; true when the next character was one.
    auto take = [&](std::u16string_view chars) {
        if (i < n && chars.find(s[i].unicode()) != std::u16string_view::npos) {
            ++i;
            return true;
        }
        return false;
    };
    // Steps over a run of digits; its length.
    auto digitRun = [&] {
        const qsizetype from = i;
        while (i < n && isDigit(s[i]))
            ++i;
        return i - from;
    };
    take(u"+-");
    qsizetype digits = digitRun();
    if (take(u"."))
        digits += digitRun();
    if (digits == 0)
        return false;
    if (take(u"eE")) {
        take(u"+-");
        if (digitRun() == 0)
            return false;
    }
    return i == n;
}

} // namespace

bool IsIntegralNumber(const QString &text, double &value)
{
    QString s = text.trimmed();
    if (!matchesNumberSyntax(s))
        return false;
    if (s.startsWith(u'+'))
        s.remove(0, 1); // from_chars takes no plus sign
    // The syntax check has left only ASCII characters, so the conversion loses nothing, and names
    // such as "inf" or "nan" never get as far as from_chars.
    const std::string ascii = s.toStdString();
    double v = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (end != ascii.data() + ascii.size())
        return false;
    // Out of range (beyond 1e308 or below the smallest double) is no usable number either way.
    if (ec != std::errc())
        return false;
    // The value counts, not the spelling: "1.5e1" is 15 and passes, "1.5" fails. The caller's
    // value is written only on success.
    if (v != std::round(v))
        return false;
    value = v;
    return true;
}

bool ParseMatrixText(const QStringList &lines, IntMatrix &matrix, int &count, QString *errorKey)
{
    auto fail = [errorKey](const char *key) {
        if (errorKey)
            *errorKey = QString::fromLatin1(key);
        return false;
    };
    if (errorKey)
        errorKey->clear();
    // Cells are filled while reading, so after a failure the matrix may hold the rows read so far.
    matrix.clear();
    int rows = 0;
    int width = 0;
    for (const QString &original : lines) {
        // Blank lines are skipped: counting them would shift the diagonal and push rows past the table.
        if (original.trimmed().isEmpty())
            continue;
        const int r = rows + 1;
        if (r > kMaxVertices)
            return fail("Version_not_support_count");
        QStringView line(original);
        int i = 0;
        // A comma at the very end leaves an empty rest and ends the loop, so "0,1," has two
        // values. An empty token between two commas is refused as a bad number.
        while (!line.isEmpty()) {
            const qsizetype comma = line.indexOf(u',');
            const QStringView token = comma < 0 ? line : line.left(comma);
            double value = 0;
            if (!IsIntegralNumber(token.toString(), value))
                return fail("Matrix_have_not_correct_value");
            // Checked while still a double, so the later rounding to int cannot overflow.
            if (value != 0 && (value < 1 || value > kMaxWeight))
                return fail("load_graf_must_be");
            line = comma < 0 ? QStringView() : line.mid(comma + 1);
            ++i;
            // Must come before the write below, which would otherwise go past the last column.
            if (i > kMaxVertices)
                return fail("Version_not_support_count");
            // The diagonal must be zero: no vertex has an arc to itself.
            if (i == r && value != 0)
                return fail("Enter_not_corret_matrix");
            matrix.at(r, i) = int(std::lround(value));
        }
        // The first row sets the width that later rows must match.
        if (width == 0)
            width = i;
        else if (i != width && i != 0)
            return fail("Matrix_is_not_sqr");
        if (i > 0)
            ++rows;
    }
    count = rows;
    return rows == width && rows > 0;
}

QString MatrixKindError(const IntMatrix &matrix, int n, bool oriented, bool weighted)
{
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (!weighted && matrix.at(r, c) > 1)
                return QStringLiteral("Not_correct_matrix_not_load_matrix");
    // Comparing only the cells above the diagonal with their mirrors covers each pair once.
    if (!oriented) {
        for (int r = 1; r <= n; ++r)
            for (int c = r + 1; c <= n; ++c)
                if (matrix.at(r, c) != matrix.at(c, r))
                    return QStringLiteral("Matrix_must_be_simertic");
    }
    return {};
}

bool ApplyTextMatrix(TAllGraf &doc, int n)
{
    // Cleared before the check, so a refused matrix leaves no arcs behind.
    doc.AdjList.clear();
    const QString error = MatrixKindError(doc.TextMatrix, n, doc.Orient != kNonOriented, doc.Weighted != 0);
    if (!error.isEmpty()) {
        doc.ShowError(error);
        return false;
    }
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            if (const int value = doc.TextMatrix.at(r, c); value != 0) {
                doc.AdjList.append(r, c);
                doc.Arc(r, c).Weight = value;
            }
    return true;
}

bool FillTextMatrixFromLists(TAllGraf &doc, int n)
{
    // Cleared first, so that pairs without an arc read 0.
    doc.TextMatrix.clear();
    for (int r = 1; r <= n; ++r)
        for (int c : doc.AdjList.row(r))
            doc.TextMatrix.at(r, c) = doc.WeightMatrix.at(r, c);
    return true;
}

void MatrixGrid::resize(int newColumns, int newRows)
{
    columns = std::max(0, newColumns);
    rows = std::max(0, newRows);
    // Old cell texts are dropped, even when the size stays the same.
    cells.assign(size_t(columns) * rows, QString());
}

void EditGridCell(MatrixGrid &grid, int column, int row, const QString &text, bool oriented, bool weighted)
{
    // Column 0 and row 0 are never edited here.
    if (column < 1 || row < 1 || column >= grid.columns || row >= grid.rows)
        return;
    QString value = text;
    if (column == row) {
        value = QStringLiteral("0");
    } else if (!weighted) {
        // Text that is no integer stays as typed; "5" and "-3" both become "1".
        const std::optional<int> number = ParseInteger(value);
        if (number && *number != 0)
            value = QStringLiteral("1");
    }
    grid.cell(column, row) = value;
    // The grid need not be square, so the mirrored position is checked against both bounds first.
    if (!oriented && column != row && row < grid.columns && column < grid.rows && grid.cell(row, column) != value)
        grid.cell(row, column) = value;
}

} // namespace tavmap
