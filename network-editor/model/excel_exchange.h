#pragma once
// Networks to and from spreadsheet workbooks: the distance-matrix and adjacency-matrix exports, and the
// import table the Excel Import wizard reads from a worksheet and builds a network from. Failures come
// back as the message text to show (an error box); nothing here shows anything.

#include "model/network.h"
#include "model/settings.h"
#include "model/workbook.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zelt {

// Points a matrix export's sheet holds.
inline constexpr int kWorkbookSheetPoints = 250;
// Points the wizard offers.
inline constexpr int kMinImportPoints = 3;
inline constexpr int kMaxImportPoints = kMaxPoints;

inline const QString kDistanceSheetName = QStringLiteral("Матрица расстояний");
inline const QString kAdjacencySheetName = QStringLiteral("Adjacency matrix");
inline const QString kTooManyPointsText = QStringLiteral("Слишком много вершин!");
inline const QString kNotAPathText = QStringLiteral("NA");

// ".XLS" and ".XLSX" (upper-cased extensions with their dot) name workbooks.
inline bool IsWorkbookExtension(const QString &extension)
{
    return extension == QLatin1String(".XLS") || extension == QLatin1String(".XLSX");
}

QString WorkbookOpenFailedMessage(const QString &fileName, const QString &reason);
QString WorkbookSaveFailedMessage(const QString &fileName, const QString &reason);

// «name (p)», the header of point p in both matrices.
QString MatrixHeader(const GrafWithPtr &g, int p);

// The workbook of the distance matrix (1.0E38 and above: no path, "NA"); nullopt for 250 points or more.
std::optional<WorkbookWriter> DistanceMatrixWorkbook(const GrafWithPtr &g, const RealMatrixTMP &distances);
// The workbook of the weighted adjacency matrix (the first 250 points; undirNet and dirNet only get
// weights, other kinds headers only).
WorkbookWriter AdjacencyMatrixWorkbook(const GrafWithPtr &g);

// The exports: nullopt when written, else the message to show. The matrix is taken and released.
std::optional<QString> ExportDistanceMatrixToExcel(const GrafWithPtr &g, RealMatrixTMP distances,
                                                   const QString &fileName);
std::optional<QString> ExportAdjacencyMatrixToExcel(const GrafWithPtr &g, const QString &fileName);

// ---- import ----

enum class ImportNames { None, FirstRow, FirstColumn };

struct ImportOptions {
    int count = kMinImportPoints; // kMinImportPoints..kMaxImportPoints
    ImportNames names = ImportNames::None;
    bool oneColumnForNames = false; // the first column holds names (column offset 1)
    bool oneRowForNames = false;    // the first row holds names (row offset 1)
    bool undirected = true;
    int decimals = 2; // of the weight texts, 1..8
};

// What the wizard read from a workbook: names and weights by point, and the coordinates found.
class ImportTable {
public:
    ImportTable() = default;
    ImportTable(int count, bool undirected);

    int count() const { return count_; }
    bool undirected() const { return undirected_; }
    QString name(int i) const { return names_[size_t(i)]; }
    void setName(int i, const QString &name) { names_[size_t(i)] = name; }
    // The weight of the cell at sheet row i, column j (one entry for a mirror pair of an undirected table).
    std::optional<double> weight(int i, int j) const { return weights_[index(i, j)]; }
    void setWeight(int i, int j, double value) { weights_[index(i, j)] = value; }

    // The imported coordinates by point; both flags set when the coordinate sheets were found.
    std::array<qint32, kPointSlots> x{};
    std::array<qint32, kPointSlots> y{};
    bool haveX = false;
    bool haveY = false;

private:
    size_t index(int i, int j) const;
    int count_ = 0;
    bool undirected_ = true;
    std::vector<QString> names_;
    std::vector<std::optional<double>> weights_;
};

// Reads the first sheet's names and weights and the coordinate sheets (Reading the worksheet, steps
// 2 to 6); the book is read already.
ImportTable ReadImportTable(const WorkbookReader &book, const ImportOptions &options);
// A sheet cell's value rounded to an integer coordinate, halves to even; 0 for a non-number or a value
// outside the 32-bit range.
qint32 CoordinateFromCell(const WorkbookCell &cell);
// Rebuilds g from the table: InitGraph, names, kind, one edge per weight.
void BuildImportedNetwork(GrafWithPtr &g, const ImportTable &table, const OptionType &options);

} // namespace zelt
