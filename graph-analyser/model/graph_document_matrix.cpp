// The document's side of the matrix text and the matrix grid.
#include "model/graph_document.h"

#include "model/document_host.h"
#include "model/matrix_text.h"
#include "model/number_text.h"

namespace tavmap {

// Turns the arcs into matrix text or grid cells and back, with rows as tails and columns as heads.
// Both exports read each cell through one weight lookup, which gives 1 for an arc of an unweighted
// graph. Loading text replaces the vertices and then applies the parsed matrix. Loading a grid
// keeps the vertices and edits just the arcs whose weight differs, after the whole grid has been
// checked.
int TAllGraf::MatrixWeight(int i, int j) const
{
    if (!HasArc(i, j))
        return 0;
    return Weighted ? Arc(i, j).Weight : 1;
}

QStringList TAllGraf::MatrixToMemo() const
{
    QStringList lines;
    for (int i = 1; i <= VertexCount; ++i) {
        QStringList values;
        for (int j = 1; j <= VertexCount; ++j)
            values << QString::number(MatrixWeight(i, j));
        lines << values.join(u',');
    }
    return lines;
}

bool TAllGraf::LoadFromMatrixText(const QStringList &lines)
{
    IntMatrix parsed;
    int n = 0;
    QString error;
    if (!ParseMatrixText(lines, parsed, n, &error)) {
        if (!error.isEmpty())
            ShowError(error);
        return false;
    }
    // Text that cannot be parsed has returned by now with the old graph intact; a matrix refused
    // further down leaves an empty graph instead.
    DeleteAllVertices();
    const int r = SizeGraf;
    for (int k = 1; k <= n; ++k) {
        const int slot = FindFreeTitleSlot();
        QString name;
        if (HasManualTitles())
            name = AskVertexName(slot);
        // Keeps a margin of one diameter: with r = 10 and a canvas 500 wide the bounds are 20 and
        // 479.
        const int x = RandomInRange(2 * r, GetCanvasWidth() - 2 * r - 1);
        const int y = RandomInRange(2 * r, GetCanvasHeight() - 2 * r - 1);
        AddVertex(x, y, name, slot, r);
    }
    TextMatrix = parsed;
    if (!ApplyTextMatrix(*this, n)) {
        DeleteAllVertices();
        return false;
    }
    CenterAllArcLabels();
    Host().RepaintDocument();
    return true;
}

void TAllGraf::MatrixToGrid(MatrixGrid &grid) const
{
    const int n = VertexCount;
    grid.resize(n + 1, n + 1);
    grid.fixed = n >= 1 ? 1 : 0;
    for (int k = 1; k <= n; ++k) {
        grid.cell(k, 0) = VertexName(k);
        grid.cell(0, k) = VertexName(k);
    }
    for (int t = 1; t <= n; ++t)
        for (int h = 1; h <= n; ++h)
            grid.cell(t, h) = QString::number(MatrixWeight(t, h));
}

bool TAllGraf::IsValidMatrix(const IntMatrix &m, int n) const
{
    if (n <= 0)
        return false;
    for (int t = 1; t <= n; ++t)
        for (int h = 1; h <= n; ++h) {
            const int value = m.at(t, h);
            if (value < 0 || value > kMaxWeight)
                return false;
            if (!Weighted && value > 1)
                return false;
            // Testing non-zero cells is enough, since both cells of a pair are visited: 5 at (1,
            // 2) against 0 at (2, 1) passes at (2, 1) but fails at (1, 2).
            if (value != 0 && Orient != kOriented && value != m.at(h, t))
                return false;
            if (t == h && value != 0)
                return false;
        }
    return true;
}

bool TAllGraf::LoadFromGrid(MatrixGrid &grid)
{
    if (grid.columns != grid.rows || grid.columns < 1)
        return false;
    const int n = grid.columns - 1;
    // The grid shows this document; any other size cannot be applied to its vertices.
    if (n != VertexCount)
        return false;
    IntMatrix wanted;
    for (int t = 1; t <= n; ++t)
        for (int h = 1; h <= n; ++h) {
            QString &text = grid.cell(t, h);
            // The zero is written back into the caller's grid, and stays there even if a later
            // cell is refused.
            if (text.isEmpty())
                text = QStringLiteral("0");
            const std::optional<int> value = ParseInteger(text);
            if (!value)
                return false;
            wanted.at(t, h) = *value;
        }
    if (!IsValidMatrix(wanted, n))
        return false;

    IntMatrix current;
    for (int t = 1; t <= n; ++t)
        for (int h = 1; h <= n; ++h)
            current.at(t, h) = MatrixWeight(t, h);
    const bool oriented = Orient == kOriented;
    for (int h = 1; h <= n; ++h)
        for (int t = 1; t <= n; ++t) {
            // An edge of a non-oriented graph is handled once, at its first cell.
            if (!oriented && t <= h)
                continue;
            const int want = wanted.at(t, h);
            const int have = current.at(t, h);
            if (want == have)
                continue;
            // Going from 0 to 4 adds the arc, 4 to 0 deletes it and 4 to 7 changes its weight.
            // Passing false for mirrored lets the opposite arc of a non-oriented graph follow.
            if (have == 0)
                AddArc(t, h, false, want);
            else if (want == 0)
                DeleteArc(t, h);
            else
                SetArcWeight(t, h, false, want);
        }
    Host().RepaintDocument();
    return true;
}

} // namespace tavmap
