// The workbook layer and the network exchange over it: the two matrix exports (checked by our reader
// and by openpyxl), the import table over .xlsx and .xls, the reader's choice of format and its refusal
// of damaged books, and a save that fails without harm.

#include "model/excel_exchange.h"
#include "model/network_ops.h"
#include "file_test_helpers.h"
#include "model/settings.h"
#include "procedures/shortest_paths.h"
#include "workbook_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/legacy_workbook_stream.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <tuple>

namespace zelt::testing {
namespace {

using WorkbookTest = FileTest;

// Builds the small networks used by the export tests. Points are numbered from 1 and must exist
// before the edges, because each edge names its two ends by number. With `directed` false the kind
// is whatever InitGraph leaves, and the callers count on that being undirected: an edge then shows
// up in both halves of the adjacency matrix.
void buildNetwork(GrafWithPtr &g, int n, const std::vector<std::tuple<int, int, double>> &edges, bool directed = false)
{
    InitGraph(g);
    if (directed) {
        // Kind name and kind code are set as a pair, and before any edge goes in. The import tests
        // check both for a directed network too.
        g.header.kindName = kDirectedKindName;
        g.header.kindCode = kDirectedKindCode;
    }
    for (int i = 1; i <= n; ++i) {
        AddPoint(g, 50 * i, 50, TestOptions());
        g.points[size_t(i)].name = QStringLiteral("Пункт%1").arg(i);
    }
    for (const auto &[from, to, weight] : edges) {
        // The weight is a second step because AddEdge takes none; SetEdgeValue needs the edge to
        // be there already.
        AddEdge(g, from, to, TestOptions());
        SetEdgeValue(kEdgeWeight, from, to, weight, g);
    }
}

// Every cell set in the first sheet of a writer, as "row,column=value".
QStringList cellsOf(const WorkbookWriter &book)
{
    QStringList cells;
    // A cell that was never set has no entry here, so comparing the whole list catches extra cells
    // as well as missing or wrong ones.
    for (const auto &[at, cell] : book.sheets().at(0).cells)
        cells << QStringLiteral("%1,%2=%3").arg(at.first).arg(at.second).arg(cell.asText());
    return cells;
}

// The edges 1-2 (2.5) and 2-4 (1/3) leave point 3 unreachable. Row and column 1 hold the headers,
// so the distance from point a to point b is in cell (a + 1, b + 1). An unreachable pair reads
// "NA", while the diagonal and the corner stay empty.
TEST_F(WorkbookTest, DistanceMatrixWithAnIsolatedPoint)
{
    GrafWithPtr g;
    buildNetwork(g, 4, {{1, 2, 2.5}, {2, 4, 1.0 / 3.0}});
    const QString file = path(QStringLiteral("d.xlsx"));
    ASSERT_EQ(ExportDistanceMatrixToExcel(g, CalcDistanceMatrix(g), file), std::nullopt);

    WorkbookReader book;
    ASSERT_EQ(book.open(file), QString());
    ASSERT_EQ(book.sheetCount(), 1);
    EXPECT_EQ(book.sheetName(1), QStringLiteral("Матрица расстояний"));
    EXPECT_EQ(book.cell(1, 1, 1).kind, WorkbookCell::Kind::Empty);
    for (int p = 1; p <= 4; ++p) {
        // One arg() call fills both places, since it replaces every occurrence of the
        // lowest-numbered marker: p = 3 gives "Пункт3 (3)", the name followed by the number.
        const QString header = QStringLiteral("Пункт%1 (%1)").arg(p);
        EXPECT_EQ(book.cell(1, 1, p + 1).asText(), header);
        EXPECT_EQ(book.cell(1, p + 1, 1).asText(), header);
        EXPECT_EQ(book.cell(1, p + 1, p + 1).kind, WorkbookCell::Kind::Empty) << p;
        // Row 4 and column 4 belong to the isolated point 3. Its own cell (4, 4) is on the
        // diagonal and empty, so p = 3 is left out of the "NA" checks.
        if (p != 3) {
            EXPECT_EQ(book.cell(1, 4, p + 1).asText(), QStringLiteral("NA")) << p;
            EXPECT_EQ(book.cell(1, p + 1, 4).asText(), QStringLiteral("NA")) << p;
            EXPECT_EQ(book.cell(1, 4, p + 1).kind, WorkbookCell::Kind::Text);
        }
    }
    // Cell (2, 5) is the way from 1 to 4 through 2, 2.5 + 1/3. Both sides are compared as 15-digit
    // text, so a difference in the last bits of the double does not matter.
    EXPECT_EQ(book.cell(1, 2, 5).asText(), QString::number(2.5 + 1.0 / 3.0, 'g', 15));
    EXPECT_EQ(book.cell(1, 5, 3).asText(), QString::number(1.0 / 3.0, 'g', 15));

    // Any spreadsheet program reads the same.
    const QStringList dump = OpenpyxlDump(file);
    // Eight headers plus the off-diagonal cells, 4 * 4 - 4 = 12, make 20 lines. The dump leaves
    // out empty cells, so a diagonal written as 0 or as text would raise the count.
    EXPECT_EQ(dump.size(), 4 * 2 + 12);
    EXPECT_TRUE(dump.contains(QStringLiteral("Матрица расстояний!4,2=str:NA")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Матрица расстояний!1,4=str:Пункт3 (3)")));
    // section() keeps what follows the first colon, which is the number. If no line matches,
    // value(0) is an empty string that converts to 0, so the comparison below fails instead of
    // reading past the list.
    const QString third = dump.filter(QStringLiteral("!5,3=float:")).value(0).section(u':', 1);
    EXPECT_EQ(QString::number(third.toDouble(), 'g', 15), QString::number(1.0 / 3.0, 'g', 15));
}

// The network has three points in both calls and only the matrix grows, so the refusal must come
// from the size of the matrix. It comes before anything is written, hence no file.
TEST_F(WorkbookTest, DistanceMatrixRefusesTwoHundredFiftyPoints)
{
    GrafWithPtr g;
    buildNetwork(g, 3, {{1, 2, 1.0}});
    const QString file = path(QStringLiteral("big.xlsx"));
    EXPECT_EQ(ExportDistanceMatrixToExcel(g, RealMatrixTMP(250), file), QStringLiteral("Слишком много вершин!"));
    EXPECT_FALSE(QFileInfo::exists(file));
    // 249 is the largest size let through. What else the call may answer for a matrix that does
    // not match the three points is left open; only the refusal for size is ruled out.
    EXPECT_NE(ExportDistanceMatrixToExcel(g, RealMatrixTMP(249), file), QStringLiteral("Слишком много вершин!"));
}

// Checks the cells twice: in the memory of the writer for each kind of network, then in a saved
// file. With two points the only cells that can hold a weight are (2, 3) for 1 to 2 and (3, 2) for
// 2 to 1.
TEST_F(WorkbookTest, AdjacencyMatrixCells)
{
    const QStringList headers = {QStringLiteral("1,2=Пункт1 (1)"), QStringLiteral("1,3=Пункт2 (2)"),
                                 QStringLiteral("2,1=Пункт1 (1)"), QStringLiteral("3,1=Пункт2 (2)")};
    struct Case {
        const char *name;
        bool directed;
        double weight;
        QStringList values;
    };
    // An undirected edge fills both mirror cells and a directed one only the cell of its own
    // direction. An edge of weight 0 is written as 0, which keeps it apart from a missing edge,
    // whose cell is not set at all.
    const Case cases[] = {
        {"undirected", false, 2.5, {QStringLiteral("2,3=2.5"), QStringLiteral("3,2=2.5")}},
        {"directed", true, 2.5, {QStringLiteral("2,3=2.5")}},
        {"weight zero", false, 0.0, {QStringLiteral("2,3=0"), QStringLiteral("3,2=0")}},
    };
    for (const Case &c : cases) {
        GrafWithPtr g;
        buildNetwork(g, 2, {{1, 2, c.weight}}, c.directed);
        const WorkbookWriter book = AdjacencyMatrixWorkbook(g);
        ASSERT_EQ(book.sheets().size(), 1u);
        EXPECT_EQ(book.sheets()[0].name, QStringLiteral("Adjacency matrix"));
        QStringList expected = headers + c.values;
        // Both lists are sorted because what matters is the set of cells, not the order in which
        // the writer keeps them.
        expected.sort();
        QStringList got = cellsOf(book);
        got.sort();
        EXPECT_EQ(got, expected) << c.name;
    }
    // The file itself, read by openpyxl.
    GrafWithPtr g;
    buildNetwork(g, 2, {{1, 2, 2.5}});
    const QString file = path(QStringLiteral("a.xlsx"));
    ASSERT_EQ(ExportAdjacencyMatrixToExcel(g, file), std::nullopt);
    EXPECT_EQ(OpenpyxlDump(file),
              (QStringList{QStringLiteral("Adjacency matrix!1,2=str:Пункт1 (1)"), QStringLiteral("Adjacency matrix!1,3=str:Пункт2 (2)"),
                           QStringLiteral("Adjacency matrix!2,1=str:Пункт1 (1)"), QStringLiteral("Adjacency matrix!2,3=float:2.5"),
                           QStringLiteral("Adjacency matrix!3,1=str:Пункт2 (2)"), QStringLiteral("Adjacency matrix!3,2=float:2.5")}));
}

// Exports answer with nullopt on success and a message on failure. Three kinds of failure are
// tried beside one good overwrite, and at the end the folder must hold nothing but the overwritten
// file.
TEST_F(WorkbookTest, ASaveThatFailsKeepsTheOldFileAndLeavesNoTemporary)
{
    GrafWithPtr g;
    buildNetwork(g, 2, {{1, 2, 1.0}});
    // A folder that does not exist.
    const QString missing = path(QStringLiteral("nowhere/m.xlsx"));
    // Only the start of the message is fixed: the phrase, the path and the label, with \r\n
    // between the lines. The reason at the end comes from elsewhere and is not compared.
    const std::optional<QString> noFolder = ExportAdjacencyMatrixToExcel(g, missing);
    ASSERT_TRUE(noFolder);
    EXPECT_TRUE(noFolder->startsWith(QStringLiteral("Не могу сохранить файл \r\n") + missing +
                                     QStringLiteral("\r\nСообщение об ошибке: ")))
        << noFolder->toStdString();
    // A directory in the file's place fails even for root; the directory stays.
    const QString taken = path(QStringLiteral("taken.xlsx"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.xlsx")));
    const std::optional<QString> isDirectory = ExportAdjacencyMatrixToExcel(g, taken);
    ASSERT_TRUE(isDirectory);
    EXPECT_TRUE(isDirectory->startsWith(QStringLiteral("Не могу сохранить файл \r\n") + taken));
    EXPECT_TRUE(QFileInfo(taken).isDir());
    // An old file is replaced only by a whole new one.
    const QString old = path(QStringLiteral("old.xlsx"));
    writeFile(old, "old bytes");
    // Read and write for the owner, read for the group, nothing for others. A new file that simply
    // took the place of the old one with a usual 0600 or 0644 mode would be noticed.
    const QFileDevice::Permissions mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(old, mode));
    ASSERT_EQ(ExportAdjacencyMatrixToExcel(g, old), std::nullopt);
    WorkbookReader book;
    EXPECT_EQ(book.open(old), QString());
    // The mask drops 0x0700, Qt's bits for the current user, which are reported beside the owner's
    // and are not in `mode`. What is left must be 0x4000 | 0x2000 | 0x0040 = 0x6040.
    EXPECT_EQ(QFileInfo(old).permissions() & 0x7077, mode); // owner, group and others
    // A sheet name the format refuses gives the library's reason and writes nothing.
    WorkbookWriter bad;
    bad.addSheet(QStringLiteral("a/b"));
    // Unlike the export functions, save() returns a plain string that is empty on success, so a
    // refusal shows as a text that is not empty.
    EXPECT_FALSE(bad.save(path(QStringLiteral("bad.xlsx"))).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("bad.xlsx"))));
    // Hidden files are listed too, so a temporary with a leading dot cannot escape the check. The
    // directory taken.xlsx is not a file and does not appear.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QStringLiteral("old.xlsx")});
}

// ---- import over both formats ----

class ImportTableTest : public WorkbookTest, public ::testing::WithParamInterface<FixtureFormat> {
protected:
    // Each test using this runs once per format: the same cells go into an .xlsx or an .xls, are
    // read back, and become an import table. The checks are EXPECT and not ASSERT because a fatal
    // assertion cannot be used in a function that returns a value. The reader is gone when the
    // caller looks at the table.
    ImportTable import(const std::vector<FixtureSheet> &sheets, const ImportOptions &options)
    {
        const QString file = path(QStringLiteral("book.") + QLatin1String(FormatName(GetParam())));
        EXPECT_TRUE(WriteFixture(GetParam(), file, sheets));
        WorkbookReader book;
        EXPECT_EQ(book.open(file), QString());
        return ReadImportTable(book, options);
    }
};

// Lists the edges as "from-to:weight" in a fixed order, whatever the order of the adjacency lists.
QStringList edgesOf(const GrafWithPtr &g)
{
    QStringList edges;
    // In an undirected network an edge stands in the lists of both its ends, so it is taken only
    // from the smaller number: 1-2 is kept in list 1 and skipped in list 2. In a directed network
    // every entry counts.
    for (int i = 1; i <= g.count(); ++i)
        for (const sp &node : g.lists[size_t(i)])
            if (!g.isUndirected() || i < node.target)
                edges << QStringLiteral("%1-%2:%3").arg(i).arg(node.target).arg(node.attr.weight);
    edges.sort();
    return edges;
}

// One sheet is read in both ways. Cells (1, 2) and (2, 1) are a mirror pair, the 0 in (2, 3) is an
// edge of weight zero, and the text "x" in (1, 3) gives no edge. Two used rows and three used
// columns make three points, which get default names as no names are asked for.
TEST_P(ImportTableTest, UndirectedAndDirectedSheets)
{
    const FixtureSheet sheet{QStringLiteral("Sheet1"),
                             {{1, 2, 1.0}, {2, 3, 0.0}, {1, 3, QStringLiteral("x")}, {2, 1, 1.0}}};
    ImportOptions options;
    const ImportTable undirected = import({sheet}, options);
    GrafWithPtr g;
    BuildImportedNetwork(g, undirected, TestOptions());
    EXPECT_EQ(g.count(), 3);
    EXPECT_EQ(g.header.kindName, kUndirectedKindName);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(g.points[size_t(i)].name, QStringLiteral("Point %1").arg(i));
    EXPECT_EQ(edgesOf(g), (QStringList{QStringLiteral("1-2:1"), QStringLiteral("2-3:0")}));
    EXPECT_EQ(undirected.weight(2, 1), 1.0); // one entry for the mirror pair

    options.undirected = false;
    // The same network is filled a second time, so BuildImportedNetwork has to replace the earlier
    // content: the undirected kind and edges must not remain. Read as directed, the mirror pair
    // becomes two edges, 1-2 and 2-1.
    BuildImportedNetwork(g, import({sheet}, options), TestOptions());
    EXPECT_EQ(g.header.kindName, kDirectedKindName);
    EXPECT_EQ(g.header.kindCode, kDirectedKindCode);
    EXPECT_EQ(edgesOf(g), (QStringList{QStringLiteral("1-2:1"), QStringLiteral("2-1:1"), QStringLiteral("2-3:0")}));
}

TEST_P(ImportTableTest, NamesInTheFirstColumnOrRow)
{
    // Names down column 1 under a title row; weights from (2, 2).
    const FixtureSheet byColumn{QStringLiteral("S"),
                                {{1, 1, QStringLiteral("title")}, {2, 1, QStringLiteral("Москва")}, {3, 1, QStringLiteral("Тверь")},
                                 {4, 1, 7.0}, {2, 3, 5.0}}};
    // Setting both flags takes one column and one row off the table, so sheet cell (r, c) becomes
    // weight (r - 1, c - 1) and name k comes from row k + 1. The 5 in sheet cell (2, 3) is
    // therefore the weight from 1 to 2.
    ImportOptions options;
    options.names = ImportNames::FirstColumn;
    options.oneColumnForNames = true;
    options.oneRowForNames = true;
    ImportTable table = import({byColumn}, options);
    EXPECT_EQ(table.name(1), QStringLiteral("Москва"));
    EXPECT_EQ(table.name(2), QStringLiteral("Тверь"));
    EXPECT_EQ(table.name(3), QStringLiteral("7")); // a number read as text
    EXPECT_EQ(table.weight(1, 2), 5.0);

    const FixtureSheet byRow{QStringLiteral("S"), {{1, 1, QStringLiteral("a")}, {1, 2, QStringLiteral("b")}, {1, 3, true}, {2, 2, 4.0}}};
    // Starting from fresh options drops the column flag set above. Now only the title row is taken
    // off: name k is in column k of row 1, and weights keep their column.
    options = {};
    options.names = ImportNames::FirstRow;
    options.oneRowForNames = true;
    table = import({byRow}, options);
    EXPECT_EQ(table.name(1), QStringLiteral("a"));
    EXPECT_EQ(table.name(2), QStringLiteral("b"));
    // FreeXL gives a legacy book's booleans as the integers 1 and 0.
    EXPECT_EQ(table.name(3), GetParam() == FixtureFormat::Xlsx ? QStringLiteral("TRUE") : QStringLiteral("1"));
    EXPECT_EQ(table.weight(1, 2), 4.0); // sheet cell (2, 2)
}

// An accepted weight is a finite, non-negative number or a text that reads as one; anything else
// means no edge. The result is optional so that a weight of 0 stays different from no weight.
TEST_P(ImportTableTest, OnlyNonNegativeNumbersAreWeights)
{
    struct Case {
        const char *name;
        FixtureValue value;
        std::optional<double> weight;
    };
    // Spaces around a number in text are ignored, but a decimal comma is not understood. A boolean
    // is no weight in .xlsx, while the legacy format hands it over as the number 1, which is one.
    // 1e300 shows that a weight, unlike a coordinate, has no 32-bit limit.
    const Case cases[] = {
        {"text 1.5", QStringLiteral(" 1.5 "), 1.5},
        {"comma", QStringLiteral("1,5"), std::nullopt},
        {"bool", true, GetParam() == FixtureFormat::Xlsx ? std::nullopt : std::optional<double>(1.0)},
        {"negative", -2.0, std::nullopt},
        {"empty text", QString(), std::nullopt},
        {"zero", 0.0, 0.0},
        {"big", 1e300, 1e300},
    };
    for (const Case &c : cases) {
        // The value sits in row 1, column 2, off the diagonal, so it stands for the edge from
        // point 1 to point 2 and can be asked for directly.
        const ImportTable table = import({{QStringLiteral("S"), {{1, 2, c.value}}}}, ImportOptions{});
        EXPECT_EQ(table.weight(1, 2), c.weight) << c.name;
    }
}

// Coordinates come from further sheets, either "X" and "Y" with one column each or "XY" with both.
// They count as found only when both are there, so an X sheet beside a "Z" sheet is not enough.
TEST_P(ImportTableTest, CoordinateSheets)
{
    const FixtureSheet first{QStringLiteral("S"), {{1, 2, 1.0}}};
    // Row k belongs to point k. The halves show rounding to the even neighbour, 12.5 to 12 and
    // 13.5 to 14, and a text that is no number becomes 0 instead of failing the import.
    const std::vector<FixtureCell> xs = {{1, 1, 12.5}, {2, 1, 13.5}, {3, 1, QStringLiteral("abc")}};
    const std::vector<FixtureCell> ys = {{1, 1, 1e300}, {2, 1, -7.0}, {3, 1, 3.0}};
    std::vector<FixtureCell> xy = xs;
    // Puts the same Y values into column 2 next to the X values in column 1, so both layouts must
    // give the same coordinates below.
    for (const FixtureCell &c : ys)
        xy.push_back({c.row, 2, c.value});
    struct Case {
        const char *name;
        std::vector<FixtureSheet> sheets;
        bool found;
    };
    const Case cases[] = {
        {"X and Y", {first, {QStringLiteral("X"), xs}, {QStringLiteral("Y"), ys}}, true},
        {"XY", {first, {QStringLiteral("XY"), xy}}, true},
        {"one sheet", {first}, false},
        {"X without Y", {first, {QStringLiteral("X"), xs}, {QStringLiteral("Z"), ys}}, false},
    };
    for (const Case &c : cases) {
        const ImportTable table = import(c.sheets, ImportOptions{});
        EXPECT_EQ(table.haveX && table.haveY, c.found) << c.name;
        // Without coordinates the contents of x and y are not looked at, only the flags.
        if (!c.found)
            continue;
        EXPECT_EQ(table.x[1], 12) << c.name;
        EXPECT_EQ(table.x[2], 14) << c.name;
        EXPECT_EQ(table.x[3], 0) << c.name;
        EXPECT_EQ(table.y[1], 0) << c.name; // does not fit 32 bits
        EXPECT_EQ(table.y[2], -7) << c.name;
        EXPECT_EQ(table.y[3], 3) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImportTableTest, ::testing::Values(FixtureFormat::Xlsx, FixtureFormat::Xls),
                         [](const ::testing::TestParamInfo<FixtureFormat> &info) {
                             // The format name becomes the end of the test name. It has to be
                             // unique and made of letters, digits or underscores, which "xlsx" and
                             // "xls" are.
                             return std::string(FormatName(info.param));
                         });

// ---- the reader ----

TEST_F(WorkbookTest, InlineStringsFormulasAndAChartSheetFirst)
{
    // The book is made directly with the library because the fixture helpers write no chart sheets
    // or formulas. Its tabs are Chart, Data and XY, and the reader must number worksheets only, so
    // that Data is sheet 1 even though it is the second tab.
    const QString file = path(QStringLiteral("mixed.xlsx"));
    lxw_workbook_options options{};
    // In this mode strings go into the cells instead of the shared table. Rows must then be
    // written in ascending order, as below: row 0 first, then row 1.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(file.toUtf8().constData(), &options);
    lxw_chartsheet *chartSheet = workbook_add_chartsheet(book, "Chart");
    lxw_worksheet *ws = workbook_add_worksheet(book, "Data");
    workbook_add_worksheet(book, "XY");
    lxw_chart *chart = workbook_add_chart(book, LXW_CHART_LINE);
    chart_add_series(chart, nullptr, "=Data!$B$1:$B$2");
    chartsheet_set_chart(chartSheet, chart);
    worksheet_write_string(ws, 0, 0, "Имя", nullptr);
    // The library does not calculate; the last argument is stored as the result of the formula.
    // The reader must return this stored 3.0 and, one line below, the stored "ab", not the formula
    // text.
    worksheet_write_formula_num(ws, 0, 1, "=1+2", nullptr, 3.0);
    worksheet_write_formula_str(ws, 1, 0, "=\"a\"&\"b\"", nullptr, "ab");
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    WorkbookReader reader;
    ASSERT_EQ(reader.open(file), QString());
    ASSERT_EQ(reader.sheetCount(), 2);
    EXPECT_EQ(reader.sheetName(1), QStringLiteral("Data"));
    EXPECT_EQ(reader.sheetName(2), QStringLiteral("XY"));
    EXPECT_EQ(reader.cell(1, 1, 1).asText(), QStringLiteral("Имя"));
    EXPECT_EQ(reader.cell(1, 1, 2).asReal(), 3.0);
    EXPECT_EQ(reader.cell(1, 2, 1).asText(), QStringLiteral("ab"));
}

// The two files carry each other's extension, so a reader that trusted the name would pick the
// wrong format for both.
TEST_F(WorkbookTest, TheFormatComesFromTheBytes)
{
    const FixtureSheet sheet{QStringLiteral("S"), {{1, 1, 2.0}}};
    const QString xlsxAsXls = path(QStringLiteral("really-xlsx.xls"));
    const QString xlsAsXlsx = path(QStringLiteral("really-xls.xlsx"));
    ASSERT_TRUE(WriteXlsxFixture(xlsxAsXls, {sheet}));
    ASSERT_TRUE(WriteXlsFixture(xlsAsXlsx, {sheet}));
    for (const QString &file : {xlsxAsXls, xlsAsXlsx}) {
        WorkbookReader book;
        EXPECT_EQ(book.open(file), QString()) << file.toStdString();
        EXPECT_EQ(book.cell(1, 1, 1).asReal(), 2.0);
    }
    // A plain text and an empty file have no signature of either format. They get a message of
    // their own, not the one for damaged books, although the name ends in .xlsx.
    for (const QByteArray &bytes : {QByteArray("just some text\n"), QByteArray()}) {
        const QString file = path(QStringLiteral("t.xlsx"));
        writeFile(file, bytes);
        WorkbookReader book;
        EXPECT_EQ(book.open(file), QStringLiteral("неизвестный формат книги"));
    }
}

// Row 1 has one cell of each type: an error, a boolean, a number in exponent form, an inline
// string of two runs that are joined to "inline", and a shared string. Index 1 picks the second
// string, " 2.5", since shared strings count from 0, and its leading space does not keep it from
// being a number.
TEST_F(WorkbookTest, CellTextsAndErrors)
{
    const QString file = path(QStringLiteral("e.xlsx"));
    ASSERT_TRUE(WriteZipParts(file, MinimalXlsxParts(
        "<row r=\"1\"><c r=\"A1\" t=\"e\"><v>#N/A</v></c><c r=\"B1\" t=\"b\"><v>0</v></c><c r=\"C1\"><v>1e-3</v></c>"
        "<c r=\"D1\" t=\"inlineStr\"><is><r><t>in</t></r><r><t>line</t></r></is></c><c r=\"E1\" t=\"s\"><v>1</v></c></row>"
        "<row><c><v>4</v></c><c><v>5</v></c></row>",
        {QStringLiteral("zero"), QStringLiteral(" 2.5")})));
    WorkbookReader book;
    ASSERT_EQ(book.open(file), QString());
    EXPECT_EQ(book.cell(1, 1, 1).asText(), QStringLiteral("#N/A"));
    EXPECT_EQ(book.cell(1, 1, 1).asReal(), std::nullopt);
    EXPECT_EQ(book.cell(1, 1, 2).asText(), QStringLiteral("FALSE"));
    EXPECT_EQ(book.cell(1, 1, 2).asReal(), std::nullopt);
    EXPECT_EQ(book.cell(1, 1, 3).asText(), QStringLiteral("0.001"));
    EXPECT_EQ(book.cell(1, 1, 4).asText(), QStringLiteral("inline"));
    EXPECT_EQ(book.cell(1, 1, 5).asReal(), 2.5);
    EXPECT_EQ(book.cell(1, 2, 1).asReal(), 4.0); // cells without references follow on
    EXPECT_EQ(book.cell(1, 2, 2).asReal(), 5.0);
    // Asking for a cell past the last one is allowed and gives an empty cell.
    EXPECT_EQ(book.cell(1, 2, 3).kind, WorkbookCell::Kind::Empty);
}

// Each case makes one bad file and names the reason expected. Content that breaks the format is
// "damaged", content past a configured limit is "too big", and in either case the reader must show
// no sheets.
TEST_F(WorkbookTest, DamagedBooksAreRefused)
{
    const QString good = path(QStringLiteral("good.xlsx"));
    ASSERT_TRUE(WriteXlsxFixture(good, {{QStringLiteral("S"), {{1, 1, 1.0}, {1, 2, QStringLiteral("t")}}}}));
    const QByteArray goodBytes = readFile(good);
    const QString goodXls = path(QStringLiteral("good.xls"));
    ASSERT_TRUE(WriteXlsFixture(goodXls, {{QStringLiteral("S"), {{1, 1, 1.0}}}}));
    std::map<QString, QByteArray> noWorkbook = MinimalXlsxParts("");
    noWorkbook.erase(QStringLiteral("xl/workbook.xml"));
    const QByteArray doctype = "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY e \"x\">]>";

    struct Case {
        const char *name;
        std::function<void(const QString &)> make;
        QString reason;
        WorkbookLimits limits = {};
    };
    // The same cap serves both formats: for an .xlsx it bounds a single part, for an .xls the
    // whole file.
    WorkbookLimits smallParts;
    smallParts.maxPartBytes = 100;
    WorkbookLimits fewStrings;
    fewStrings.maxSharedStrings = 1;
    const auto parts = [](const std::map<QString, QByteArray> &p) {
        // The map is captured by value because the returned function runs later, when the
        // temporary map given to parts() no longer exists.
        return [p](const QString &file) { ASSERT_TRUE(WriteZipParts(file, p)); };
    };
    // Half of an .xlsx lacks the zip directory, which stands at the end of the file. Two shared
    // strings have the indexes 0 and 1, so index 2 is the first bad one. Rows count from 1, which
    // makes A0 invalid, and XFE is one column past XFD, the last column of the format.
    const std::vector<Case> cases = {
        {"truncated", [&](const QString &f) { writeFile(f, goodBytes.left(goodBytes.size() / 2)); }, kWorkbookDamaged},
        {"no workbook part", parts(noWorkbook), kWorkbookDamaged},
        {"part over the cap", parts(MinimalXlsxParts(QByteArray(200, ' '))), kWorkbookTooBig, smallParts},
        {"too many strings", parts(MinimalXlsxParts("", {QStringLiteral("a"), QStringLiteral("b")})), kWorkbookTooBig, fewStrings},
        {"string index 5 of 2",
         parts(MinimalXlsxParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>", {QStringLiteral("a"), QStringLiteral("b")})),
         kWorkbookDamaged},
        {"string index 2 of 2",
         parts(MinimalXlsxParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row>", {QStringLiteral("a"), QStringLiteral("b")})),
         kWorkbookDamaged},
        {"cell A0", parts(MinimalXlsxParts("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>")), kWorkbookDamaged},
        {"cell XFE1", parts(MinimalXlsxParts("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>")), kWorkbookDamaged},
        {"not a number", parts(MinimalXlsxParts("<row r=\"1\"><c r=\"A1\"><v>one</v></c></row>")), kWorkbookDamaged},
        {"doctype",
         parts([&] {
             auto p = MinimalXlsxParts("");
             // The part has no XML declaration of its own, so putting this text in front leaves
             // the declaration at the very start, where XML wants it. The entity is never used:
             // the DOCTYPE alone is enough for the refusal.
             p[QStringLiteral("xl/workbook.xml")].prepend(doctype);
             return p;
         }()),
         kWorkbookDamaged},
        {"xls over the cap", [&](const QString &f) { QFile::copy(goodXls, f); }, kWorkbookTooBig, smallParts},
        {"first KiB of an xls", [&](const QString &f) { writeFile(f, readFile(goodXls).left(1024)); }, kWorkbookDamaged},
    };
    for (const Case &c : cases) {
        const QString file = path(QStringLiteral("bad.xlsx"));
        // QFile::copy does not overwrite an existing file, so without this the case that copies
        // the legacy book would test the file left by the case before it.
        QFile::remove(file);
        c.make(file);
        WorkbookReader book;
        EXPECT_EQ(book.open(file, c.limits), c.reason) << c.name;
        EXPECT_EQ(book.sheetCount(), 0) << c.name;
    }
}

// Every limit the reader checks, at the limit (read) and one past it (refused).
TEST_F(WorkbookTest, EveryLimitHoldsExactly)
{
    const std::map<QString, QByteArray> minimal = MinimalXlsxParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    // The cap is taken from the parts as built, not written as a number, so the pair "at the cap"
    // and "a byte over" stays exact if the minimal book changes.
    qint64 largestPart = 0;
    for (const auto &[name, bytes] : minimal)
        largestPart = std::max(largestPart, qint64(bytes.size()));
    // The row number and the cell reference are separate arguments because each is checked by
    // itself: row 1048577 with the good reference A1 is refused, and so is the good row 1 with the
    // reference A1048577.
    const auto cell = [](const QByteArray &row, const QByteArray &reference) {
        return MinimalXlsxParts("<row r=\"" + row + "\"><c r=\"" + reference + "\"><v>1</v></c></row>");
    };
    const auto sharedText = [](int length) {
        return MinimalXlsxParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", {QString(length, u'x')});
    };
    const auto inlineText = [](int length) {
        return MinimalXlsxParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(length, 'x') +
                                "</t></is></c></row>");
    };
    // Sheets listed by the workbook part, all of them the one worksheet part.
    const auto sheets = [&](int count) {
        std::map<QString, QByteArray> parts = minimal;
        QByteArray list;
        for (int k = 1; k <= count; ++k)
            list += "<sheet name=\"S" + QByteArray::number(k) + "\" sheetId=\"" + QByteArray::number(k) + "\" r:id=\"rId1\"/>";
        QByteArray &workbook = parts[QStringLiteral("xl/workbook.xml")];
        // The 8 is the length of "<sheets>", so `from` is the first character inside the element.
        // Everything up to the closing tag is replaced by the new list.
        const qsizetype from = workbook.indexOf("<sheets>") + 8;
        workbook.replace(from, workbook.indexOf("</sheets>") - from, list);
        return parts;
    };
    // Starts from the default limits and changes only what the case is about, so no other limit
    // can be the cause of a refusal.
    const auto limited = [](auto set) {
        WorkbookLimits limits;
        set(limits);
        return limits;
    };
    // The minimal book has exactly four parts, so four entries are the least limit that lets it
    // in.
    const WorkbookLimits fourEntries = limited([](WorkbookLimits &l) { l.maxEntries = 4; });
    const WorkbookLimits threeEntries = limited([](WorkbookLimits &l) { l.maxEntries = 3; });
    const WorkbookLimits partAtLargest = limited([&](WorkbookLimits &l) { l.maxPartBytes = largestPart; });
    const WorkbookLimits partBelowLargest = limited([&](WorkbookLimits &l) { l.maxPartBytes = largestPart - 1; });
    const WorkbookLimits twoStrings = limited([](WorkbookLimits &l) { l.maxSharedStrings = 2; });
    const WorkbookLimits oneString = limited([](WorkbookLimits &l) { l.maxSharedStrings = 1; });
    // maxEntries bounds the listed sheets as well as the zip entries. With 6 the four parts pass
    // easily, and only the number of sheets, 6 or 7, decides.
    const WorkbookLimits manyEntries = limited([](WorkbookLimits &l) { l.maxEntries = 6; });
    struct Case {
        const char *name;
        std::map<QString, QByteArray> parts;
        QString reason;
        WorkbookLimits limits = {};
    };
    const std::vector<Case> cases = {
        {"4 zip entries of 4", minimal, QString(), fourEntries},
        {"4 zip entries of 3", minimal, kWorkbookTooBig, threeEntries},
        {"the largest part at the cap", minimal, QString(), partAtLargest},
        {"the largest part a byte over", minimal, kWorkbookTooBig, partBelowLargest},
        {"2 shared strings of 2", MinimalXlsxParts("", {QStringLiteral("a"), QStringLiteral("b")}), QString(), twoStrings},
        {"2 shared strings of 1", MinimalXlsxParts("", {QStringLiteral("a"), QStringLiteral("b")}), kWorkbookTooBig, oneString},
        {"a shared text of 32767", sharedText(32767), QString()},
        {"a shared text of 32768", sharedText(32768), kWorkbookTooBig},
        {"an inline text of 32767", inlineText(32767), QString()},
        {"an inline text of 32768", inlineText(32768), kWorkbookTooBig},
        {"row 1048576", cell("1048576", "A1048576"), QString()},
        {"row 1048577", cell("1048577", "A1"), kWorkbookDamaged},
        {"cell A1048577", cell("1", "A1048577"), kWorkbookDamaged},
        {"cell XFD1", cell("1", "XFD1"), QString()},
        {"cell XFE1", cell("1", "XFE1"), kWorkbookDamaged},
        {"6 sheets of 6", sheets(6), QString(), manyEntries},
        {"7 sheets of 6", sheets(7), kWorkbookTooBig, manyEntries},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("limit.xlsx"));
        ASSERT_TRUE(WriteZipParts(file, c.parts));
        WorkbookReader book;
        EXPECT_EQ(book.open(file, c.limits), c.reason);
        // Success and failure must agree in both directions: a book that was read has at least one
        // sheet, a refused one has none.
        EXPECT_EQ(book.sheetCount() > 0, c.reason.isEmpty());
    }

    // A legacy book of the size cap is read; a byte less of cap refuses it.
    const QString xls = path(QStringLiteral("limit.xls"));
    ASSERT_TRUE(WriteXlsFixture(xls, {{QStringLiteral("S"), {{1, 1, 1.0}}}}));
    // The cap is derived from the size of the file just written, which is not fixed here. Only a
    // file larger than the cap is refused, so equality still passes.
    for (const qint64 cap : {QFileInfo(xls).size(), QFileInfo(xls).size() - 1}) {
        SCOPED_TRACE(cap);
        WorkbookLimits limits;
        limits.maxPartBytes = cap;
        WorkbookReader book;
        EXPECT_EQ(book.open(xls, limits), cap == QFileInfo(xls).size() ? QString() : kWorkbookTooBig);
    }
}

// Damaged copies of good books: every one is read or refused with a reason, never half-read.
TEST_F(WorkbookTest, DamagedCopiesAreReadOrRefusedCleanly)
{
    const std::vector<FixtureSheet> sheets = {{QStringLiteral("S"), {{1, 1, 1.0}, {1, 2, QStringLiteral("name")}, {2, 1, true}}},
                                              {QStringLiteral("XY"), {{1, 1, 3.0}, {1, 2, 4.0}}}};
    for (const FixtureFormat format : {FixtureFormat::Xlsx, FixtureFormat::Xls}) {
        const QString good = path(QStringLiteral("good.") + QLatin1String(FormatName(format)));
        ASSERT_TRUE(WriteFixture(format, good, sheets));
        const QByteArray bytes = readFile(good);
        // The fixed seed makes every run damage the same positions for the same input bytes, so a
        // failing round, named in the message, can be repeated.
        std::mt19937 random(24);
        for (int round = 0; round < 150; ++round) {
            QByteArray damaged = bytes;
            // Between one and four bytes are overwritten, depending on the round. A random byte
            // may equal the old one or hit a place nobody reads, so a copy may still open; this is
            // why no particular result is asked for.
            for (int k = 0; k < 1 + round % 4; ++k)
                damaged[qsizetype(random() % quint32(damaged.size()))] = char(random());
            const QString file = path(QStringLiteral("damaged"));
            writeFile(file, damaged);
            WorkbookReader book;
            const QString reason = book.open(file);
            // A refusal must leave no sheets behind. For a copy that opens, the content is not
            // checked; getting through without a crash or a hang is the point.
            if (!reason.isEmpty()) {
                EXPECT_EQ(book.sheetCount(), 0) << FormatName(format) << " " << round;
            }
        }
    }
}

// Halves go to the even neighbour on both sides of zero. 2147483647 still fits 32 bits, while one
// more gives 0, neither wrapping round nor stopping at the limit. A numeric text counts as a
// number here; a boolean does not.
TEST_F(WorkbookTest, CoordinatesRoundHalvesToEvenAndRefuseWhatDoesNotFit)
{
    const auto number = [](double v) { return WorkbookCell{WorkbookCell::Kind::Number, v, QString()}; };
    EXPECT_EQ(CoordinateFromCell(number(12.5)), 12);
    EXPECT_EQ(CoordinateFromCell(number(-12.5)), -12);
    EXPECT_EQ(CoordinateFromCell(number(13.5)), 14);
    EXPECT_EQ(CoordinateFromCell(number(2147483647.0)), 2147483647);
    EXPECT_EQ(CoordinateFromCell(number(2147483648.0)), 0);
    EXPECT_EQ(CoordinateFromCell(number(-1e300)), 0);
    EXPECT_EQ(CoordinateFromCell(WorkbookCell{WorkbookCell::Kind::Text, 0, QStringLiteral("7")}), 7);
    EXPECT_EQ(CoordinateFromCell(WorkbookCell{WorkbookCell::Kind::Bool, 1, QString()}), 0);
}

// ---- texts with control characters ----

TEST_F(WorkbookTest, TextsWithControlCharactersAndLiteralEscapesRoundTrip)
{
    // The format writes a control character as _xHHHH_, so a text that already looks like that
    // must have its first underscore escaped as _x005F_, or "_x0041_" would come back as "A". The
    // hard cases are those where an escape follows an open one: "_x0041" plus U+0001 written
    // plainly is "_x0041_x0001_", whose start again reads as "A". Texts that only resemble an
    // escape, with a capital X, two digits or a G, must stay as they are.
    const QStringList texts = {QStringLiteral("a") + QChar(1) + QStringLiteral("b"),
                               QString(QChar(0x1F)),
                               QStringLiteral("tab\tnew\nline"),
                               QStringLiteral("_x0041_"),
                               QStringLiteral("_x005F_"),
                               QStringLiteral("x_x0041__x00e9_y") + QChar(2),
                               QStringLiteral("_X0041_ _x41_ _x004G_ _x0041"),
                               QStringLiteral("_x_x0041_"),
                               QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                               QString(QChar(0)),
                               QStringLiteral("_x0041") + QChar(0) + QStringLiteral("_x0041") + QChar(0x1F),
                               QStringLiteral("_x004") + QChar(3) + QStringLiteral("_x005F__"),
                               QStringLiteral("_x0041") + QChar(1),
                               QStringLiteral("carriage\r\nreturn\r")};
    WorkbookWriter writer;
    const int sheet = writer.addSheet(QStringLiteral("T"));
    for (int k = 0; k < texts.size(); ++k)
        writer.setText(sheet, k + 1, 1, texts[k]);
    const QString file = path(QStringLiteral("texts.xlsx"));
    ASSERT_EQ(writer.save(file), QString());
    WorkbookReader book;
    ASSERT_EQ(book.open(file), QString());
    for (int k = 0; k < texts.size(); ++k)
        EXPECT_EQ(book.cell(1, k + 1, 1).asText(), texts[k]) << k;

    // Escapes written by other programs: shared, inline and formula strings, either case of hex digits.
    ASSERT_TRUE(WriteZipParts(file, MinimalXlsxParts(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"inlineStr\"><is><t>_x0041__x005F_x0042_</t></is></c>"
        "<c r=\"C1\" t=\"str\"><f>A1</f><v>_x000d_</v></c></row>",
        {QStringLiteral("_x0001_end_x00E9_")})));
    // The same reader object is opened again and again here; each open() must replace the book
    // read before.
    ASSERT_EQ(book.open(file), QString());
    EXPECT_EQ(book.cell(1, 1, 1).asText(), QString(QChar(1)) + QStringLiteral("end") + QChar(0xE9));
    // Decoding goes once from left to right. "_x0041_" gives "A", "_x005F_" gives an underscore,
    // and the "x0042_" after it stays text: the new underscore is not joined with it into another
    // escape.
    EXPECT_EQ(book.cell(1, 1, 2).asText(), QStringLiteral("A_x0042_"));
    EXPECT_EQ(book.cell(1, 1, 3).asText(), QStringLiteral("\r"));

    // A U+0000 read from "_x0000_" is written whole, and so comes back again.
    ASSERT_TRUE(WriteZipParts(file, MinimalXlsxParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                                                     {QStringLiteral("a_x0000_b")})));
    ASSERT_EQ(book.open(file), QString());
    const QString withNull = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    ASSERT_EQ(book.cell(1, 1, 1).asText(), withNull);
    WorkbookWriter again;
    // The text has a zero character in the middle, so a writer that passed it on as a plain C
    // string would cut it to "a". It has to be escaped before it reaches the library.
    again.setText(again.addSheet(QStringLiteral("T")), 1, 1, book.cell(1, 1, 1).asText());
    ASSERT_EQ(again.save(file), QString());
    ASSERT_EQ(book.open(file), QString());
    EXPECT_EQ(book.cell(1, 1, 1).asText(), withNull);
    // The file holds the whole text (openpyxl leaves this escape as it stands).
    EXPECT_EQ(OpenpyxlDump(file), QStringList{QStringLiteral("T!1,1=str:a_x0000_b")});
}

// Numbers at the end of the double range: libxlsxwriter prints 16 significant digits, which rounds the
// largest doubles up past the largest one; such a cell reads as the largest double, so whatever the
// writer wrote reads back.
TEST_F(WorkbookTest, NumbersAtTheEndOfTheDoubleRangeComeBack)
{
    constexpr double largest = std::numeric_limits<double>::max();
    // The largest double is about 1.7976931348623157e308. At 16 digits it becomes
    // 1.797693134862316e308, which is out of range and must be brought back to the largest.
    // 1.797693134862315e308 needs no more than 16 digits and so returns unchanged. Infinity comes
    // back as the largest double of its sign, and NaN as a cell without a number, in a book that
    // still opens.
    const struct {
        const char *name;
        double written;
        std::optional<double> read;
    } cases[] = {
        {"the largest double", largest, largest},
        {"minus the largest double", -largest, -largest},
        {"one step below it", std::nextafter(largest, 0.0), largest},
        {"1.7976931348623155e308", 1.7976931348623155e308, largest},
        {"1.797693134862315e308 (printed as it is)", 1.797693134862315e308, 1.797693134862315e308},
        {"infinity", std::numeric_limits<double>::infinity(), largest},
        {"minus infinity", -std::numeric_limits<double>::infinity(), -largest},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {"the smallest denormal", std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::denorm_min()},
        {"2.5", 2.5, 2.5},
    };
    WorkbookWriter writer;
    const int sheet = writer.addSheet(QStringLiteral("N"));
    int row = 0;
    // Rows count from 1 and are raised before use. The reading loop below goes through the same
    // array in the same order, so each row meets its own case.
    for (const auto &c : cases)
        writer.setNumber(sheet, ++row, 1, c.written);
    const QString file = path(QStringLiteral("numbers.xlsx"));
    ASSERT_EQ(writer.save(file), QString());
    WorkbookReader book;
    ASSERT_EQ(book.open(file), QString());
    row = 0;
    for (const auto &c : cases)
        EXPECT_EQ(book.cell(1, ++row, 1).asReal(), c.read) << c.name;

    // Number texts of other writers: past the largest double, the largest of its sign; an infinity
    // or a text that is no number leaves the book damaged.
    const struct {
        const char *value;
        // Empty means that the whole book is expected to be refused, not just this cell. " 1e999 "
        // passes because spaces around the number are allowed, while "1e999x" has something left
        // after it.
        std::optional<double> read;
    } texts[] = {
        {"1.797693134862316E+308", largest}, {"-1.797693134862316E+308", -largest}, {" 1e999 ", largest},
        {"1.7976931348623157e308", largest}, {"1e308", 1e308},                      {"INF", std::nullopt},
        {"-inf", std::nullopt},              {"1e999x", std::nullopt},               {"nan", std::nullopt},
    };
    for (const auto &t : texts) {
        ASSERT_TRUE(WriteZipParts(file, MinimalXlsxParts(QByteArray("<row r=\"1\"><c r=\"A1\"><v>") + t.value +
                                                         "</v></c></row>")));
        const QString reason = book.open(file);
        EXPECT_EQ(reason, t.read ? QString() : kWorkbookDamaged) << t.value;
        // This also covers the refused books: asking one for a cell gives no number, and nothing
        // of the book opened the round before.
        EXPECT_EQ(book.cell(1, 1, 1).asReal(), t.read) << t.value;
    }
}

// ---- the legacy reader's child process ----

// The stream of the legacy reader, built by hand.
class StreamBytes {
public:
    // Adds bytes as they are and returns the object, so that a stream can be written as one chain.
    // The methods check nothing, which lets the tests build broken streams with them.
    StreamBytes &raw(const QByteArray &bytes)
    {
        bytes_ += bytes;
        return *this;
    }
    // Four bytes, lowest first: 10001 = 0x2711 becomes 11 27 00 00 in hex.
    StreamBytes &u32(quint32 v)
    {
        for (int k = 0; k < 4; ++k)
            bytes_ += char(v >> (8 * k));
        return *this;
    }
    StreamBytes &u8(quint8 v)
    {
        bytes_ += char(v);
        return *this;
    }
    // The bit pattern of the double, low half first, so all eight bytes run from lowest to
    // highest. 2.5 is 0x4004000000000000: six zero bytes, then 04 and 40.
    StreamBytes &number(double value)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return u32(quint32(bits)).u32(quint32(bits >> 32));
    }
    // The length in front counts bytes of UTF-8, not characters: "€" has length 3.
    StreamBytes &text(const QByteArray &utf8) { return u32(quint32(utf8.size())).raw(utf8); }
    // A number cell takes 17 bytes: row, column, a kind byte and the eight bytes of the number.
    // Rows and columns go out unchecked, so that 0 or 101 can be sent.
    StreamBytes &cell(quint32 row, quint32 column, double value)
    {
        return u32(row).u32(column).u8(legacy_workbook::kCellNumber).number(value);
    }
    StreamBytes &cell(quint32 row, quint32 column, const QByteArray &utf8)
    {
        return u32(row).u32(column).u8(legacy_workbook::kCellText).text(utf8);
    }
    // A refusal consists of these eight bytes alone. After the status for a good read come the
    // sheet count, the sheets and the end mark.
    StreamBytes &start(quint32 status = legacy_workbook::kLegacyRead)
    {
        return raw(QByteArray(legacy_workbook::kMagic, 4)).u32(status);
    }
    StreamBytes &end() { return raw(QByteArray(legacy_workbook::kEndMark, 4)); }
    QByteArray bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

class LegacyReaderTest : public WorkbookTest {
protected:
    // A stand-in for the reader: a shell script that writes `stream` and ends with `ending`.
    QString fakeReader(const QByteArray &stream, const QByteArray &ending = "exit 0")
    {
        // The counter is raised once here and reused for the script name below, so the two files
        // of one fake share a number and a later fake never overwrites an earlier one.
        const QString streamFile = path(QStringLiteral("stream-%1.bin").arg(++fakes_));
        writeFile(streamFile, stream);
        const QString script = path(QStringLiteral("reader-%1.sh").arg(fakes_));
        // The script ignores its arguments and only prints the prepared bytes, so what the editor
        // receives does not depend on the book. `ending` then decides how the process finishes: an
        // exit code, a signal, or a program that takes its place.
        writeFile(script, "#!/bin/sh\ncat '" + QFile::encodeName(streamFile) + "'\n" + ending + "\n");
        EXPECT_TRUE(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        return script;
    }
    // A file the reader is asked about: the legacy signature is all the editor looks at itself.
    QString legacyFile()
    {
        const QString file = path(QStringLiteral("book.xls"));
        // The length 8 is given because the signature is raw bytes, not text. With 56 zeros the
        // file has 64 bytes and is no real book, which does not matter, as the fakes never open
        // it.
        writeFile(file, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(56, '\0'));
        return file;
    }
    int fakes_ = 0;
};

// The editor does not take the word of the child process for anything: counts, positions, lengths,
// the end mark and the way the process ends are all checked, and one violation discards the whole
// book.
TEST_F(LegacyReaderTest, TheReadersStreamIsCheckedAsOutsideInput)
{
    using namespace legacy_workbook;
    // The announced number of cells is independent of the cells actually added, so a stream can
    // promise 10001 cells and send none.
    const auto oneSheet = [](const std::function<void(StreamBytes &)> &cells, quint32 cellCount) {
        StreamBytes b;
        b.start().u32(1).text("S").u32(cellCount);
        cells(b);
        return b;
    };
    // The second cell is at (100, 100), the last row and column accepted for the first sheet, so
    // the good stream touches that limit too.
    const QByteArray good = oneSheet([](StreamBytes &b) { b.cell(1, 1, 2.5).cell(100, 100, QByteArray("abc")); }, 2).end().bytes();
    // 98302 bytes, one more than 32767 characters can take at three bytes each.
    const QByteArray longText(32767 * 3 + 1, 'a');
    struct Case {
        const char *name;
        QByteArray stream;
        QString reason;
        QByteArray ending = "exit 0";
    };
    // Four sheets are allowed, but only the first three may have cells. The first three are empty
    // here, so the single cell in the fourth is the only thing wrong.
    StreamBytes fourSheets;
    fourSheets.start().u32(4);
    for (int k = 1; k <= 3; ++k)
        fourSheets.text("s").u32(0);
    fourSheets.text("fourth").u32(1).cell(1, 1, 1.0).end();
    // The second sheet may have cells in two columns only, as is enough for X and Y, so column 3
    // is refused here although it would be fine in the first sheet.
    StreamBytes secondSheetColumn3;
    secondSheetColumn3.start().u32(2).text("a").u32(0).text("b").u32(1).cell(1, 3, 1.0).end();
    // A complete stream is not enough: the process must also end normally with code 0. Endless
    // output is stopped by the output cap and counts as too big, while a process that sent a whole
    // stream but does not end is stopped at the deadline and counts as damaged. The cases with a
    // huge count or length have no data behind them, so they must be refused without waiting for
    // it.
    const std::vector<Case> cases = {
        {"whole", good, QString()},
        {"no magic", good.mid(4), kWorkbookDamaged},
        {"refused: password", StreamBytes().start(kLegacyPassword).bytes(), kWorkbookPasswordProtected},
        {"refused: too big", StreamBytes().start(kLegacyTooBig).bytes(), kWorkbookTooBig},
        {"refused: unknown status", StreamBytes().start(7).bytes(), kWorkbookDamaged},
        {"10001 sheets", StreamBytes().start().u32(10001).bytes(), kWorkbookDamaged},
        {"10001 cells in sheet 1", oneSheet([](StreamBytes &) {}, 10001).bytes(), kWorkbookDamaged},
        {"a cell in sheet 4", fourSheets.bytes(), kWorkbookDamaged},
        {"column 3 of sheet 2", secondSheetColumn3.bytes(), kWorkbookDamaged},
        {"row 0", oneSheet([](StreamBytes &b) { b.cell(0, 1, 1.0); }, 1).end().bytes(), kWorkbookDamaged},
        {"row 101", oneSheet([](StreamBytes &b) { b.cell(101, 1, 1.0); }, 1).end().bytes(), kWorkbookDamaged},
        {"column 101", oneSheet([](StreamBytes &b) { b.cell(1, 101, 1.0); }, 1).end().bytes(), kWorkbookDamaged},
        {"row 2^32-1", oneSheet([](StreamBytes &b) { b.cell(0xFFFFFFFFu, 1, 1.0); }, 1).end().bytes(), kWorkbookDamaged},
        {"one cell twice", oneSheet([](StreamBytes &b) { b.cell(1, 1, 1.0).cell(1, 1, 2.0); }, 2).end().bytes(), kWorkbookDamaged},
        {"unknown cell kind", oneSheet([](StreamBytes &b) { b.u32(1).u32(1).u8(3).number(1.0); }, 1).end().bytes(), kWorkbookDamaged},
        {"text past the end", oneSheet([](StreamBytes &b) { b.u32(1).u32(1).u8(kCellText).u32(1000).raw("abc"); }, 1).bytes(),
         kWorkbookDamaged},
        {"text over the limit", oneSheet([&](StreamBytes &b) { b.cell(1, 1, longText); }, 1).end().bytes(), kWorkbookDamaged},
        {"sheet name past the end", StreamBytes().start().u32(1).u32(0xFFFFFFFFu).raw("S").bytes(), kWorkbookDamaged},
        {"no end mark", good.left(good.size() - 4), kWorkbookDamaged},
        {"a byte after the end mark", good + 'x', kWorkbookDamaged},
        {"cut inside a number", good.left(30), kWorkbookDamaged},
        {"whole, then exit code 1", good, kWorkbookDamaged, "exit 1"},
        {"whole, then a crash", good, kWorkbookDamaged, "kill -SEGV $$"},
        {"endless output", QByteArray(), kWorkbookTooBig, "exec yes"},
        {"never ends", good, kWorkbookDamaged, "exec sleep 60"},
    };
    const QString file = legacyFile();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WorkbookLimits limits;
        limits.legacyReader = fakeReader(c.stream, c.ending);
        // A short deadline keeps the case that sleeps for a minute from holding up the run.
        limits.legacyReaderSeconds = 1;
        limits.maxPartBytes = 1 << 18; // the reader's output is held to twice this
        WorkbookReader book;
        ASSERT_EQ(book.open(file, limits), c.reason);
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(book.sheetCount(), 0);
            continue;
        }
        ASSERT_EQ(book.sheetCount(), 1);
        EXPECT_EQ(book.sheetName(1), QStringLiteral("S"));
        EXPECT_EQ(book.cell(1, 1, 1).asReal(), 2.5);
        EXPECT_EQ(book.cell(1, 100, 100).asText(), QStringLiteral("abc"));
    }
    WorkbookLimits missing;
    missing.legacyReader = path(QStringLiteral("no-such-reader"));
    WorkbookReader book;
    // A reader program that is not there has a reason of its own, so the user is not told that the
    // book is damaged.
    EXPECT_EQ(book.open(file, missing), kWorkbookReaderMissing);
}

// Every limit the stream is held to, at the limit (read) and one past it (refused).
TEST_F(LegacyReaderTest, TheStreamsLimitsHoldExactly)
{
    using namespace legacy_workbook;
    // Each sheet has an empty name and no cells and takes only 8 bytes, so even 10001 of them stay
    // far below the output cap and only the count can be the cause of a refusal.
    const auto sheets = [](quint32 count) {
        StreamBytes b;
        b.start().u32(count);
        for (quint32 k = 0; k < count; ++k)
            b.text("").u32(0);
        return b.end().bytes();
    };
    const auto firstSheetCells = [](int count) {
        StreamBytes b;
        b.start().u32(1).text("S").u32(quint32(count));
        // Fills column after column: k = 0 is (1, 1), k = 99 is (100, 1), k = 100 is (1, 2) and k
        // = 9999 is (100, 100). The 10000 cells thus fill the whole allowed square without
        // repeating one.
        for (int k = 0; k < count; ++k)
            b.cell(quint32(k % 100 + 1), quint32(k / 100 % 100 + 1), double(k));
        return b.end().bytes();
    };
    const auto oneText = [](const QByteArray &utf8) {
        return StreamBytes().start().u32(1).text("S").u32(1).cell(1, 1, utf8).end().bytes();
    };
    // The sheet that gets the cell is also the last one; those before it are empty, so the
    // position of this one cell decides the result.
    const auto cellIn = [](quint32 sheet, quint32 row, quint32 column) {
        StreamBytes b;
        b.start().u32(sheet);
        for (quint32 k = 1; k < sheet; ++k)
            b.text("s").u32(0);
        return b.text("last").u32(1).cell(row, column, 1.0).end().bytes();
    };
    // A stream of exactly `size` bytes: sheets with long names and no cells.
    const auto ofSize = [](qint64 size) {
        const qint64 nameBytes = 32767;
        const qint64 sheetBytes = 8 + nameBytes;
        // The 16 bytes are the fixed frame: magic, status, sheet count and end mark. Each sheet
        // adds 8 bytes and its name. For 524288 bytes the body is 524272, which rounds up to 16
        // sheets of at most 32775 bytes.
        const qint64 body = size - 16;
        const qint64 count = (body + sheetBytes - 1) / sheetBytes;
        StreamBytes b;
        b.start().u32(quint32(count));
        // All names but the last have full length and the last takes the rest: 524272 - 15 * 32775
        // - 8 = 32639 bytes. One byte more makes it 32640, still a legal name in 16 sheets, so
        // only the total can cause that refusal.
        for (qint64 k = 0; k < count; ++k)
            b.text(QByteArray(k + 1 < count ? nameBytes : body - (count - 1) * sheetBytes - 8, 'n')).u32(0);
        return b.end().bytes();
    };
    const QByteArray euro = QStringLiteral("€").toUtf8(); // three bytes
    struct Case {
        const char *name;
        QByteArray stream;
        QString reason;
        int sheetCount;
    };
    // Must stay twice the maxPartBytes set in the loop below, since the output cap is derived from
    // it.
    const qint64 maxOutput = 2 * (1 << 18);
    // Texts are held to 32767 characters and also to three bytes for each. 32767 euro signs take
    // 98301 bytes and pass. 32768 plain letters are far below that many bytes and still fail, so
    // the bytes alone are not what counts.
    const std::vector<Case> cases = {
        {"10000 sheets", sheets(10000), QString(), 10000},
        {"10001 sheets", sheets(10001), kWorkbookDamaged, 0},
        {"10000 cells in sheet 1", firstSheetCells(10000), QString(), 1},
        {"10001 cells in sheet 1", firstSheetCells(10001), kWorkbookDamaged, 0},
        {"row 100", cellIn(1, 100, 1), QString(), 1},
        {"row 101", cellIn(1, 101, 1), kWorkbookDamaged, 0},
        {"column 100 of sheet 1", cellIn(1, 1, 100), QString(), 1},
        {"column 101 of sheet 1", cellIn(1, 1, 101), kWorkbookDamaged, 0},
        {"column 2 of sheet 3", cellIn(3, 100, 2), QString(), 3},
        {"column 3 of sheet 3", cellIn(3, 1, 3), kWorkbookDamaged, 0},
        {"a cell in sheet 4", cellIn(4, 1, 1), kWorkbookDamaged, 0},
        {"a text of 32767 three-byte characters", oneText(euro.repeated(32767)), QString(), 1},
        {"a text of 98302 bytes", oneText(euro.repeated(32767) + 'a'), kWorkbookDamaged, 0},
        {"a text of 32768 characters", oneText(QByteArray(32768, 'a')), kWorkbookDamaged, 0},
        {"a sheet name of 32767 characters", StreamBytes().start().u32(1).text(QByteArray(32767, 'n')).u32(0).end().bytes(),
         QString(), 1},
        {"a sheet name of 32768 characters", StreamBytes().start().u32(1).text(QByteArray(32768, 'n')).u32(0).end().bytes(),
         kWorkbookDamaged, 0},
        {"output of twice the part cap", ofSize(maxOutput), QString(), 16},
        {"one byte more", ofSize(maxOutput + 1), kWorkbookTooBig, 0},
    };
    const QString file = legacyFile();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Makes sure that ofSize really hits the cap; with a shorter stream the case would pass
        // without testing the limit.
        if (QByteArrayView(c.name).startsWith("output")) {
            ASSERT_EQ(c.stream.size(), maxOutput);
        }
        WorkbookLimits limits;
        limits.legacyReader = fakeReader(c.stream);
        limits.maxPartBytes = 1 << 18;
        WorkbookReader book;
        EXPECT_EQ(book.open(file, limits), c.reason);
        EXPECT_EQ(book.sheetCount(), c.sheetCount);
    }
}

// The reader program's own limits, on real legacy books: the sheets and the bytes of a text or a sheet
// name, at the limit (read) and one past it (refused as too large).
TEST_F(LegacyReaderTest, TheReaderProgramsLimitsHoldExactly)
{
    const QString euros(30, QChar(0x20AC)); // 90 bytes in UTF-8
    const QString file = path(QStringLiteral("limits.xls"));
    // The name of the second sheet takes 30 bytes, well within the 87 allowed in the strictest
    // case, so there it is the text of 90 bytes that is refused.
    ASSERT_TRUE(WriteXlsFixture(file, {{QStringLiteral("S"), {{1, 1, euros}}},
                                       {QString(10, QChar(0x20AC)), {}},
                                       {QStringLiteral("T"), {}}}));
    struct Case {
        const char *name;
        int maxEntries;
        int maxStringLength; // the reader takes three bytes for each
        QString reason;
    };
    const Case cases[] = {
        {"3 sheets of 3", 3, 30, QString()},
        {"3 sheets of 2", 2, 30, kWorkbookTooBig},
        {"a text of 90 bytes of 90", 3, 30, QString()},
        {"a text of 90 bytes of 87", 3, 29, kWorkbookTooBig},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No reader program is set, so the default one runs on a real book and has to obey the
        // limits passed on to it.
        WorkbookLimits limits;
        limits.maxEntries = c.maxEntries;
        limits.maxStringLength = c.maxStringLength;
        WorkbookReader book;
        EXPECT_EQ(book.open(file, limits), c.reason);
        if (c.reason.isEmpty()) {
            ASSERT_EQ(book.sheetCount(), 3);
            EXPECT_EQ(book.cell(1, 1, 1).asText(), euros);
        }
    }
    // A sheet name: 30 bytes of 30, and of 27.
    const QString named = path(QStringLiteral("named.xls"));
    // The only cell is a number, so the sheet name is the one text that can go past the limit.
    ASSERT_TRUE(WriteXlsFixture(named, {{QString(10, QChar(0x20AC)), {{1, 1, 1.0}}}}));
    for (const int length : {10, 9}) {
        SCOPED_TRACE(length);
        WorkbookLimits limits;
        limits.maxStringLength = length;
        WorkbookReader book;
        EXPECT_EQ(book.open(named, limits), length == 10 ? QString() : kWorkbookTooBig);
    }
}

// A reader that hangs is ended at the deadline with everything it started; a pump is called while the
// reader runs, and stops it when it says so.
TEST_F(LegacyReaderTest, TheReaderEndsWithItsProcessGroupAtTheDeadlineOrWhenThePumpSaysSo)
{
    const QString file = legacyFile();
    // Checks that both the reader and the child it started are gone. A number of 0 means that none
    // was recorded, and it must not get to ProcessEnds, whose kill(0) would hit the test's own
    // process group; hence the fatal check first.
    const auto expectGone = [](const QString &folder) {
        for (const QString &prefix : {QStringLiteral("reader-"), QStringLiteral("child-")}) {
            const pid_t pid = RecordedProcess(folder, prefix);
            ASSERT_GT(pid, 1) << prefix.toStdString();
            EXPECT_TRUE(ProcessEnds(pid)) << prefix.toStdString() << pid;
        }
    };
    int scripts = 0;
    const auto hanging = [&](const QString &folder) {
        return WriteHangingReader(path(QStringLiteral("hanging-%1.sh").arg(++scripts)), folder);
    };

    WorkbookLimits limits;
    // One second has to be enough for the script to start its child and record both numbers, as
    // expectGone needs them.
    limits.legacyReaderSeconds = 1;
    limits.legacyReader = hanging(path(QStringLiteral("deadline")));
    WorkbookReader book;
    EXPECT_EQ(book.open(file, limits), kWorkbookDamaged);
    expectGone(path(QStringLiteral("deadline")));

    // A deadline far away, so that it must be the pump that ends the reader in this half.
    limits.legacyReaderSeconds = 15;
    limits.legacyReader = hanging(path(QStringLiteral("stopped")));
    int calls = 0;
    // The pump returns true for calls 1 and 2 and false for call 3. The count must stay at exactly
    // 3, so it is not called again once it has said stop, and the result is a reason of its own,
    // neither damaged nor too big.
    EXPECT_EQ(book.open(file, limits, [&calls] { return ++calls < 3; }), kWorkbookReadStopped);
    EXPECT_EQ(calls, 3);
    expectGone(path(QStringLiteral("stopped")));

    // A reader that ends in time is read whatever the pump saw.
    limits.legacyReader = fakeReader(StreamBytes().start().u32(1).text("S").u32(0).end().bytes());
    // The same reader object was refused twice before, and this open must still succeed.
    EXPECT_EQ(book.open(file, limits, [] { return true; }), QString());
    EXPECT_EQ(book.sheetCount(), 1);
}

// FreeXL takes every cell of every sheet into memory: six sheets with cells at row 65,535 in column 256
// need about 1.6 GB. A book the memory limit cannot hold is too large, not damaged; the same sheets
// with cells in column 1 only are read.
TEST_F(LegacyReaderTest, ABookPastTheMemoryLimitIsTooLarge)
{
    std::vector<FixtureSheet> wide;
    std::vector<FixtureSheet> narrow;
    for (int k = 1; k <= 6; ++k) {
        const QString name = QStringLiteral("S%1").arg(k);
        wide.push_back({name, {{1, 1, 1.5}, {65535, 1, QStringLiteral("last")}, {65535, 256, 2.0}}});
        narrow.push_back({name, {{1, 1, 1.5}, {65535, 1, QStringLiteral("last")}}});
    }
    const QString wideFile = path(QStringLiteral("wide.xls"));
    const QString narrowFile = path(QStringLiteral("narrow.xls"));
    ASSERT_TRUE(WriteXlsFixture(wideFile, wide));
    ASSERT_TRUE(WriteXlsFixture(narrowFile, narrow));

    WorkbookLimits limits;
    // 128 MiB, far below what the wide book needs, so the result does not depend on how much
    // memory the machine has.
    limits.legacyReaderBytes = qint64(128) << 20;
    WorkbookReader book;
    EXPECT_EQ(book.open(wideFile, limits), kWorkbookTooBig);
    EXPECT_EQ(book.sheetCount(), 0);

    // Opened with the default limits, which must be enough for a book with as many rows and sheets
    // but a single column.
    ASSERT_EQ(book.open(narrowFile), QString());
    ASSERT_EQ(book.sheetCount(), 6);
    EXPECT_EQ(book.sheetName(6), QStringLiteral("S6"));
    EXPECT_EQ(book.cell(1, 1, 1).asReal(), 1.5);
    EXPECT_EQ(book.cell(1, 65535, 1).kind, WorkbookCell::Kind::Empty); // past the rows kept
}

// FreeXL crashes on this file, and overruns its buffers on damaged copies: the child process takes
// the crash, the editor gives the reason and goes on.
TEST_F(LegacyReaderTest, AWorkbookThatCrashesTheLibraryIsRefused)
{
    QFile crash(QStringLiteral(TEST_DATA_DIR "/workbook-legacy-crash.xls"));
    ASSERT_TRUE(crash.open(QIODevice::ReadOnly));
    const QByteArray bytes = crash.readAll();
    // Ensures that the first 4096 bytes taken below are really a cut and not the whole file.
    ASSERT_GT(bytes.size(), 4096);
    std::vector<std::pair<QString, QByteArray>> files = {{QStringLiteral("as it is"), bytes}};
    // Three cuts of the same file: its first 4096 bytes, its first half, and all but the last
    // byte.
    for (const qsizetype size : {qsizetype(4096), bytes.size() / 2, bytes.size() - 1})
        files.push_back({QStringLiteral("first %1 bytes").arg(size), bytes.left(size)});
    for (const QByteArray &damaged : DamagedCopies(bytes, 40, 38))
        files.push_back({QStringLiteral("damaged copy"), damaged});
    for (const auto &[what, content] : files) {
        SCOPED_TRACE(what.toStdString());
        const QString file = path(QStringLiteral("crash.xls"));
        writeFile(file, content);
        WorkbookReader book;
        const QString reason = book.open(file);
        // The file itself and its cut versions must be refused as damaged. A damaged copy may lose
        // what causes the crash and open, or be refused for another reason, so for those only an
        // empty result after a refusal is required.
        if (what != QStringLiteral("damaged copy")) {
            EXPECT_EQ(reason, kWorkbookDamaged);
        }
        if (!reason.isEmpty()) {
            EXPECT_EQ(book.sheetCount(), 0);
        }
    }
}

} // namespace
} // namespace zelt::testing
