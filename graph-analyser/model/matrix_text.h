#pragma once
// Comma-separated adjacency-matrix text and the string grid of the matrix window, and the routines
// that move a matrix between them and the document's arcs. Line r of the text and column r of the
// grid describe the arcs leaving vertex r.

#include "model/graph_tables.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tavmap {

class TAllGraf;

// True when the text (blanks around it allowed) is a decimal real number - optional sign, digits,
// optional "." and fraction, optional exponent; locale-independent - whose value is integral.
bool IsIntegralNumber(const QString &text, double &value);

// Reads matrix text into `matrix` (cleared first): values separated by ",", blank lines skipped,
// at most kMaxVertices rows and values per row. On a bad value returns false with the dictionary
// key of the message in *errorKey; a matrix that is not square with equal rows gives false and an
// empty key. On success count is the number of rows.
bool ParseMatrixText(const QStringList &lines, IntMatrix &matrix, int &count, QString *errorKey);

// The dictionary key of what a graph of that kind refuses in the matrix: a value above 1 when
// unweighted, an asymmetric matrix when non-oriented; empty when it fits.
QString MatrixKindError(const IntMatrix &matrix, int n, bool oriented, bool weighted);

// Rebuilds the document's arc rows and weights from its TextMatrix, vertices 1..n. A matrix the
// graph's kind refuses (MatrixKindError) is shown and leaves no arcs; the result is then false.
bool ApplyTextMatrix(TAllGraf &doc, int n);

// TextMatrix(r, c) := WeightMatrix(r, c) for every listed arc r -> c; the rest 0.
bool FillTextMatrixFromLists(TAllGraf &doc, int n);

// The matrix window's string grid: columns x rows cells, the first `fixed` column and row holding
// vertex names; cell (t, h) holds the weight of t -> h.
struct MatrixGrid {
    int columns = 0;
    int rows = 0;
    int fixed = 0;
    std::vector<QString> cells;

    void resize(int newColumns, int newRows);
    QString &cell(int column, int row) { return cells[size_t(row) * columns + column]; }
    const QString &cell(int column, int row) const { return cells[size_t(row) * columns + column]; }
};

// One change of a weight cell's text (column t, row h, both 1-based) as the matrix window makes it:
// a diagonal cell goes back to "0"; on an unweighted graph a nonzero number becomes "1"; on a
// non-oriented graph the mirrored cell takes the same text. An empty cell stays empty (it reads 0).
void EditGridCell(MatrixGrid &grid, int column, int row, const QString &text, bool oriented, bool weighted);

} // namespace tavmap
