/*
 * Loads the older text format in two stages, so that a refused file leaves the graph as it was.
 * First readOlder sorts the lines into an OlderContent, and the matrix is parsed and checked
 * against the graph's kind, all in local variables. Only then are the labels, arcs, positions and
 * extent of the document replaced. The kind comes from the file's header if that is valid,
 * otherwise from the document.
 */
#include "model/older_graph_file.h"

#include "model/document_host.h"
#include "model/encoding.h"
#include "model/graph_document.h"
#include "model/ini_file.h"
#include "model/matrix_text.h"
#include "model/number_text.h"

#include <QFile>
#include <QPoint>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace tavmap {

namespace {

// Marker lines are compared whole and case-sensitively, so a marker with a trailing blank is not
// recognised.
const QString kXYposition = QStringLiteral("XYposition");
const QString kGrafType = QStringLiteral("GrafType");
const QString kLabels = QStringLiteral("Labels");
const QString kEndLabel = QStringLiteral("EndLabel");

// What a file holds before it reaches the document. There may be fewer positions than matrix
// lines, and kind stays empty when the header is absent or invalid.
struct OlderContent {
    QStringList matrixLines;
    std::vector<QPoint> positions;
    std::optional<LegacyKind> kind;
    struct Label {
        QString text;
        int x = 0, y = 0;
    };
    std::vector<Label> labels;
};

// The leading integers of a line, blank-separated; the rest of the line is skipped.
std::optional<std::vector<int>> leadingIntegers(const QString &line, int count)
{
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    const QStringList tokens = line.trimmed().split(blanks, Qt::SkipEmptyParts);
    // With count 2, "10 20 note" gives 10 and 20, while "10" gives nothing.
    if (tokens.size() < count)
        return std::nullopt;
    std::vector<int> values;
    for (int k = 0; k < count; ++k) {
        const std::optional<int> v = ParseInteger(tokens[k]);
        if (!v)
            return std::nullopt;
        values.push_back(*v);
    }
    return values;
}

// The dictionary key of the reason the text is refused, empty when it reads.
QString readOlder(const QStringList &lines, OlderContent &c)
{
    qsizetype at = 0;
    const qsizetype end = lines.size();
    // The matrix has no marker of its own: it runs from the top to the first marker or the end of
    // the file.
    while (at < end && lines[at] != kXYposition && lines[at] != kGrafType) {
        // Blank lines carry no row (the matrix reader skips them too).
        if (!lines[at].trimmed().isEmpty())
            c.matrixLines << lines[at];
        if (c.matrixLines.size() > kMaxVertices)
            return QStringLiteral("Version_not_support_count");
        ++at;
    }
    const qsizetype n = c.matrixLines.size();
    bool headerNext = at < end && lines[at] == kGrafType;
    if (at < end && lines[at] == kXYposition) {
        ++at;
        // One line is expected per matrix line. A file may end early, but a marker met before the
        // count is reached fails as a bad position.
        for (qsizetype k = 0; k < n && at < end; ++k, ++at) {
            const auto xy = leadingIntegers(lines[at], 2);
            if (!xy)
                return QStringLiteral("File_read_error");
            if (!IsStoredPoint((*xy)[0], (*xy)[1]))
                return QStringLiteral("Coordinates_out_of_range");
            c.positions.emplace_back((*xy)[0], (*xy)[1]);
        }
        // Lines left over after the positions are skipped.
        while (at < end && lines[at] != kGrafType)
            ++at;
        headerNext = at < end;
    }
    if (headerNext) {
        ++at;
        if (at < end) {
            // An invalid header is no error; it only leaves the kind unset.
            c.kind = ParseLegacyHeader(lines[at]);
            ++at;
        }
    }
    while (at < end && lines[at] != kLabels)
        ++at;
    if (at < end)
        ++at;
    // Triples of text, x and y lines; an incomplete triple at the end is dropped.
    while (at + 2 < end && lines[at] != kEndLabel) {
        const QString text = lines[at];
        const auto x = leadingIntegers(lines[at + 1], 1);
        const auto y = leadingIntegers(lines[at + 2], 1);
        at += 3;
        if (!x || !y)
            return QStringLiteral("File_read_error");
        if (!IsStoredPoint((*x)[0], (*y)[0]))
            return QStringLiteral("Coordinates_out_of_range");
        // Labels beyond the limit are dropped, though their coordinates are still checked.
        if (c.labels.size() < size_t(kMaxLabels))
            c.labels.push_back({text, (*x)[0], (*y)[0]});
    }
    return {};
}

} // namespace

int GraphFileVersion(const QString &file)
{
    IniFile ini;
    if (ini.load(file) != IniLoad::Read)
        return 0;
    return ini.readInteger(QStringLiteral("Main"), QStringLiteral("Version"), 0);
}

std::optional<LegacyKind> ParseLegacyHeader(const QString &text)
{
    // The length test makes the reads at 7 and 8 valid.
    if (text.size() != 9 || !text.startsWith(QStringLiteral("Graf1.0")))
        return std::nullopt;
    const QChar orient = text[7];
    const QChar weight = text[8];
    // QChar::isDigit also accepts digits of other scripts; the upper bound leaves only ASCII ones.
    // "Graf1.001" means non-oriented and weighted, and digits other than 1 count as no.
    if (!orient.isDigit() || !weight.isDigit() || orient.unicode() > u'9' || weight.unicode() > u'9')
        return std::nullopt;
    return LegacyKind{orient == u'1', weight == u'1'};
}

OlderFileResult LoadOlderGraphFile(TAllGraf &doc, const QString &file, OlderFileNaming naming)
{
    QFile f(file);
    // The size is tested before reading, so an oversized file is never held in memory.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxIniFileBytes) {
        doc.ShowError(QStringLiteral("File_read_error"));
        return {};
    }
    QString text = decodeCp1251(f.readAll());
    // With every CR removed, files with CR LF and LF ends split alike.
    text.remove(u'\r');
    QStringList lines = text.split(u'\n');
    // The break that ends the last line starts no line of its own.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();

    OlderContent c;
    if (const QString refusal = readOlder(lines, c); !refusal.isEmpty()) {
        doc.ShowError(refusal);
        return {};
    }
    IntMatrix matrix;
    int n = 0;
    QString refusal;
    if (!ParseMatrixText(c.matrixLines, matrix, n, &refusal)) {
        // A matrix that is not square comes back with an empty key, and then no message is shown.
        if (!refusal.isEmpty())
            doc.ShowError(refusal);
        return {};
    }
    const bool oriented = c.kind ? c.kind->oriented : doc.Orient == kOriented;
    const bool weighted = c.kind ? c.kind->weighted : doc.Weighted != 0;
    refusal = MatrixKindError(matrix, n, oriented, weighted);
    if (!refusal.isEmpty()) {
        doc.ShowError(refusal);
        return {};
    }

    if (naming == OlderFileNaming::NumbersFromOne) {
        doc.Titles().SetTitleType(TitleKind::Numbers);
        doc.Titles().SetNumbers(1);
    }
    doc.ClearLabels();
    // The new graph has to be started before the matrix is loaded, because it begins empty.
    if (c.kind) {
        doc.NewGraph(c.kind->oriented, c.kind->weighted);
        doc.Host().RefreshMatrix();
    }
    if (!doc.LoadFromMatrixText(c.matrixLines))
        return {true, c.kind.has_value()};
    // Positions count from 0 and vertices from 1. Vertices beyond the stored positions keep the
    // places they got while loading.
    for (int k = 1; k <= doc.VertexCount && k <= int(c.positions.size()); ++k) {
        const QPoint p = c.positions[k - 1];
        doc.Vertices[k].X = p.x();
        doc.Vertices[k].Y = p.y();
        // Keep the drawing large enough, so drawing never pulls a vertex off its stored place.
        doc.ExtentX = std::max(doc.ExtentX, p.x() + doc.Vertices[k].Radius);
        doc.ExtentY = std::max(doc.ExtentY, p.y() + doc.Vertices[k].Radius);
    }
    for (const auto &label : c.labels)
        doc.AddLabel(label.text, label.x, label.y);
    // Comes after the vertices have moved, since a straight arc depends on where its ends are.
    doc.CenterAllArcLabels();
    return {true, c.kind.has_value()};
}

} // namespace tavmap
