/*
 * Carries networks to workbooks and back. Export lays a distance or adjacency matrix on one sheet,
 * with point names along the first row and column, and returns an error text or nothing on
 * success. Import has two stages: ReadImportTable collects names, weights and coordinates into an
 * ImportTable without touching a network, and BuildImportedNetwork then rebuilds a network from
 * that table.
 */
#include "model/excel_exchange.h"

#include "model/network_ops.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelt {

QString WorkbookOpenFailedMessage(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Не могу открыть файл \r\n") + fileName + QStringLiteral("\r\nСообщение об ошибке: ") + reason;
}

QString WorkbookSaveFailedMessage(const QString &fileName, const QString &reason)
{
    return QStringLiteral("Не могу сохранить файл \r\n") + fileName + QStringLiteral("\r\nСообщение об ошибке: ") +
           reason;
}

// A point named A with number 3 gives "A (3)", which tells points with equal names apart.
QString MatrixHeader(const GrafWithPtr &g, int p)
{
    return g.points[size_t(p)].name + QStringLiteral(" (") + QString::number(p) + u')';
}

namespace {

// Sheet rows and columns count from 1 and the headers take the first of each, so matrix entry (i,
// j) belongs in cell (i + 1, j + 1). The corner cell stays blank.
void writeHeaders(WorkbookWriter &book, int sheet, const GrafWithPtr &g, int count)
{
    for (int p = 1; p <= count; ++p) {
        book.setText(sheet, 1, p + 1, MatrixHeader(g, p));
        book.setText(sheet, p + 1, 1, MatrixHeader(g, p));
    }
}

std::optional<QString> saveOrMessage(const WorkbookWriter &book, const QString &fileName)
{
    const QString reason = book.save(fileName);
    // An empty reason means the save worked, and success is reported as no message.
    if (reason.isEmpty())
        return std::nullopt;
    return WorkbookSaveFailedMessage(fileName, reason);
}

} // namespace

std::optional<WorkbookWriter> DistanceMatrixWorkbook(const GrafWithPtr &g, const RealMatrixTMP &distances)
{
    // The header takes one extra row and column, hence the + 1. An empty result means the matrix
    // is too big for the sheet.
    if (distances.count() + 1 > kWorkbookSheetPoints)
        return std::nullopt;
    // The matrix and the network may differ in size; the smaller count keeps both lookups in
    // range.
    const int count = std::min(g.count(), distances.count());
    WorkbookWriter book;
    const int sheet = book.addSheet(kDistanceSheetName);
    writeHeaders(book, sheet, g, count);
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= count; ++j) {
            if (i == j)
                continue;
            // Values from kMaxWeight upwards stand for unreachable and are written as text, so
            // they cannot be mistaken for a length.
            if (distances(i, j) >= kMaxWeight)
                book.setText(sheet, i + 1, j + 1, kNotAPathText);
            else
                book.setNumber(sheet, i + 1, j + 1, distances(i, j));
        }
    return book;
}

WorkbookWriter AdjacencyMatrixWorkbook(const GrafWithPtr &g)
{
    // A network holds at most 99 points, so the continuation sheet for points past 250 never arises.
    const int count = std::min(g.count(), kWorkbookSheetPoints);
    WorkbookWriter book;
    const int sheet = book.addSheet(kAdjacencySheetName);
    writeHeaders(book, sheet, g, count);
    for (int i = 1; i <= count; ++i)
        for (int j = 1; j <= count; ++j) {
            // A missing edge leaves its cell blank, which keeps it distinct from an edge of weight
            // 0. ReadImportTable treats blanks the same way.
            if (i == j || !EdgeExists(g, i, j))
                continue;
            if (g.isUndirected() || g.isDirected())
                book.setNumber(sheet, i + 1, j + 1, GetEdgeValue(kEdgeWeight, i, j, g));
        }
    return book;
}

std::optional<QString> ExportDistanceMatrixToExcel(const GrafWithPtr &g, RealMatrixTMP distances, const QString &fileName)
{
    const std::optional<WorkbookWriter> book = DistanceMatrixWorkbook(g, distances);
    // The meaning of empty turns round here: no workbook is a refusal, while no returned text is
    // success.
    if (!book)
        return kTooManyPointsText;
    return saveOrMessage(*book, fileName);
}

std::optional<QString> ExportAdjacencyMatrixToExcel(const GrafWithPtr &g, const QString &fileName)
{
    return saveOrMessage(AdjacencyMatrixWorkbook(g), fileName);
}

// ---- import ----

ImportTable::ImportTable(int count, bool undirected)
    : count_(std::clamp(count, 0, kMaxImportPoints)), undirected_(undirected), names_(size_t(count_ + 1)),
      weights_(size_t(count_ + 1) * size_t(count_ + 1))
{
}

size_t ImportTable::index(int i, int j) const
{
    // A mirror pair of an undirected table is one entry.
    if (undirected_ && i > j)
        std::swap(i, j);
    // Row and column 0 exist but stay unused, so point numbers index directly. With 3 points a row
    // is 4 wide: entry (3, 1) is 13 in a directed table, but in an undirected one it becomes (1,
    // 3) and lands on 7.
    return size_t(i) * size_t(count_ + 1) + size_t(j);
}

qint32 CoordinateFromCell(const WorkbookCell &cell)
{
    const std::optional<double> value = cell.asReal();
    if (!value)
        return 0;
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(*value);
    // Written as a negated range check so that NaN, which fails both comparisons, is rejected too.
    // Converting an out-of-range double to an integer is undefined, so 3000000000 must not reach
    // the cast.
    if (!(rounded >= double(std::numeric_limits<qint32>::min()) && rounded <= double(std::numeric_limits<qint32>::max())))
        return 0;
    return qint32(rounded);
}

namespace {

// Accepts two layouts after the matrix on sheet 1: sheets X and Y with one column each, or one
// sheet XY with two columns. Rows start at point 1, without a header row.
void readCoordinates(const WorkbookReader &book, ImportTable &table)
{
    table.haveX = table.haveY = false;
    // A book without the sheets the step asks for leaves both flags off.
    if (book.sheetCount() < 2)
        return;
    if (book.sheetName(2) == QLatin1String("X")) {
        if (book.sheetCount() < 3)
            return;
        if (book.sheetName(3) == QLatin1String("Y")) {
            for (int i = 1; i <= table.count(); ++i) {
                table.x[size_t(i)] = CoordinateFromCell(book.cell(2, i, 1));
                table.y[size_t(i)] = CoordinateFromCell(book.cell(3, i, 1));
            }
            // Both flags go on together, so x is not reported without y.
            table.haveX = table.haveY = true;
        }
    }
    if (book.sheetName(2) == QLatin1String("XY")) {
        for (int i = 1; i <= table.count(); ++i) {
            table.x[size_t(i)] = CoordinateFromCell(book.cell(2, i, 1));
            table.y[size_t(i)] = CoordinateFromCell(book.cell(2, i, 2));
        }
        table.haveX = table.haveY = true;
    }
}

} // namespace

ImportTable ReadImportTable(const WorkbookReader &book, const ImportOptions &options)
{
    ImportTable table(options.count, options.undirected);
    // Uses the table's clamped count, not the requested one, so the loops stay inside its storage.
    const int n = table.count();
    const bool named = options.names != ImportNames::None;
    // The offsets skip the name column and row. With both on, the weight for (1, 2) is read from
    // row 2, column 3, the layout the matrix export writes. Without names the two options have no
    // effect.
    const int columnOffset = named && options.oneColumnForNames ? 1 : 0;
    const int rowOffset = named && options.oneRowForNames ? 1 : 0;

    for (int i = 1; i <= n; ++i) {
        switch (options.names) {
        case ImportNames::FirstColumn: table.setName(i, book.cell(1, i + rowOffset, 1).asText()); break;
        case ImportNames::FirstRow: table.setName(i, book.cell(1, 1, i + columnOffset).asText()); break;
        case ImportNames::None: table.setName(i, QStringLiteral("Point ") + QString::number(i)); break;
        }
    }
    // An undirected table reads only the cells above the diagonal; whatever stands below it is
    // ignored.
    for (int i = 1; i <= n; ++i)
        for (int j = options.undirected ? i + 1 : 1; j <= n; ++j) {
            if (i == j)
                continue;
            const WorkbookCell cell = book.cell(1, i + rowOffset, j + columnOffset);
            const std::optional<double> value = cell.asReal();
            // Blank, non-numeric and negative cells give no edge, while 0 is accepted as a weight.
            if (!value || *value < 0 || cell.asText().isEmpty())
                continue;
            table.setWeight(i, j, *value);
        }
    readCoordinates(book, table);
    return table;
}

// Replaces the network's contents with the table's names, kind and weighted edges. The coordinates
// and their flags are not applied here.
void BuildImportedNetwork(GrafWithPtr &g, const ImportTable &table, const OptionType &options)
{
    InitGraph(g);
    const int n = table.count();
    g.header.count = quint8(n);
    for (int i = 1; i <= n; ++i)
        g.points[size_t(i)].name = table.name(i);
    // The kind is set before the edges, so AddEdge works on a network of its final kind. An
    // undirected table keeps the kind InitGraph leaves.
    if (!table.undirected()) {
        g.header.kindCode = kDirectedKindCode;
        g.header.kindName = kDirectedKindName;
    }
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) {
            // An undirected table answers (3, 1) with the entry for (1, 3), so without this test
            // the pair would be added twice.
            if (i == j || (table.undirected() && i > j))
                continue;
            if (const std::optional<double> weight = table.weight(i, j)) {
                AddEdge(g, i, j, options);
                // Must follow AddEdge: the edge has to exist first, and the imported weight then
                // replaces the one from the new-edge settings.
                SetEdgeValue(kEdgeWeight, i, j, *weight, g);
            }
        }
}

} // namespace zelt
