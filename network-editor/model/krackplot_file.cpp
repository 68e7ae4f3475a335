/*
 * Turns a network into KrackPlot text and back. Saving checks the separator, builds the complete
 * bytes in memory and then hands them on to be written. Loading from a file or from bytes ends in
 * one parser that uses up the lines in a fixed order: separator tag, count, flags, point lines,
 * matrix rows and a closing arrows line. Y is mirrored on the way out and again on the way in, so
 * a saved picture comes back the right way up. A refused load empties the network instead of
 * leaving it half filled.
 */
#include "model/krackplot_file.h"

#include "model/cp1251.h"
#include "model/file_limits.h"
#include "model/network_ops.h"
#include "model/number_text.h"
#include "model/settings.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zelt {

namespace {

const QString kSeparatorTag = QStringLiteral("!separator=");
const QString kNoCoordinates = QStringLiteral("!nc");
const QString kNoLabels = QStringLiteral("!nl");
const QString kArrows = QStringLiteral("arrows");
const QString kLineEnd = QStringLiteral("\r\n");
constexpr int kCoordinateWidth = 6;
constexpr int kMaxNativeCell = 9;
constexpr int kMinNativeEdgeCell = 1;
// The circle points without coordinates are put on.
constexpr int kCircleCentre = 170;
constexpr int kCircleRadius = 150;

QString compacted(QString text)
{
    CompactSpaces(text);
    return text;
}

QString openFailedMessage(const QString &fileName)
{
    return QStringLiteral("Не могу открыть файл \r\n") + fileName + QStringLiteral("\r\nПроцедура открытия прервана");
}

// Empties g again because a load can fail late, for instance at the third point line, when the
// header and two points are already filled in.
Status refuse(GrafWithPtr &g, const QString &message)
{
    InitGraph(g);
    g.header.name.clear();
    return Status::Failed(message);
}

// The diagonal carries the point's tokens and the other cells the edge weight. A native cell must
// be exactly one character, because the reader finds column j by its character position; 12 tokens
// are therefore written as 9.
QString matrixCell(const GrafWithPtr &g, int i, int j, const KrackPlotSaveOptions &options)
{
    const bool extended = options.form == KrackPlotForm::Extended;
    if (i == j) {
        const int tokens = g.points[i].tokens;
        return QString::number(extended ? tokens : std::min(tokens, kMaxNativeCell));
    }
    if (!EdgeExists(g, i, j))
        return QStringLiteral("0");
    const double weight = GetEdgeValue(kEdgeWeight, i, j, g);
    if (!extended) {
        // One digit 1..9: a "0" would drop the edge and a sign would shift the row.
        const double clamped = std::isnan(weight) ? 1.0 : std::clamp(weight, 1.0, double(kMaxNativeCell));
        // A weight of 0.3 comes out as 1 and 40 as 9. NaN had to be replaced before this, since
        // std::clamp would let it through.
        return QString::number(std::clamp(RoundHalfEven(clamped), kMinNativeEdgeCell, kMaxNativeCell));
    }
    const int decimals = std::clamp(options.decimals, kKrackPlotMinDecimals, kKrackPlotMaxDecimals);
    const QString text = RealToStr(decimals, weight);
    // The reader takes a bare "0" as no edge, so an existing edge of weight zero has to be spelled
    // differently to survive a round trip.
    return text == QStringLiteral("0") ? QStringLiteral("0.0") : text;
}

// Whether a compacted line 2 holds nothing but the flag words.
bool isFlagsLine(const QString &line)
{
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    // The emptiness test is needed because all_of is true for an empty list, and a line without
    // words is not a flags line.
    return !words.isEmpty() && std::all_of(words.begin(), words.end(), [](const QString &w) {
        return w == kNoCoordinates || w == kNoLabels;
    });
}

// The whole text must be a number: "12a" and an empty text give nullopt, not 12 or 0.
std::optional<int> integer(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Smallest plus largest Y of the points (0 without points): mirroring is Y := this - Y.
qint64 mirrorSum(const GrafWithPtr &g)
{
    if (g.count() == 0)
        return 0;
    // Kept in 64 bits because the sum of two large 32-bit coordinates may not fit in 32.
    qint64 low = g.points[1].y;
    qint64 high = low;
    for (int n = 2; n <= g.count(); ++n) {
        low = std::min<qint64>(low, g.points[n].y);
        high = std::max<qint64>(high, g.points[n].y);
    }
    return low + high;
}

// The first cell that names an edge wins. In an undirected network cell (1,2) fills both lists, so
// cell (2,1) is ignored later even if its weight differs; if only (2,1) is set, it still creates
// the edge.
void addEdge(GrafWithPtr &g, int from, int to, double weight)
{
    if (EdgeExists(g, from, to))
        return;
    sp node;
    InitEdgeAttr(node.attr);
    node.attr.weight = weight;
    node.target = static_cast<quint8>(to);
    // Insertion at the front leaves a list in reverse reading order: cells 2, 3, 4 of a row end up
    // as 4, 3, 2.
    g.lists[from].insert(g.lists[from].begin(), node);
    if (g.isUndirected() && !EdgeExists(g, to, from)) {
        node.target = static_cast<quint8>(from);
        g.lists[to].insert(g.lists[to].begin(), node);
    }
}

} // namespace

bool IsValidKrackPlotSeparator(const QString &text)
{
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0);
    return !(c.isDigit() || c.isSpace() || c == u'.' || c == u'-' || c == u'+');
}

void RemoveBlankLines(QStringList &lines)
{
    // The loader finds point lines and matrix rows by position, so one stray blank line would
    // shift everything after it. Only the test uses the compacted copy; kept lines stay unchanged.
    lines.removeIf([](const QString &line) { return compacted(line).isEmpty(); });
}

void FlipPointsVertically(GrafWithPtr &g)
{
    // Taken once before the loop, as moving points would change the smallest and largest Y. Each
    // result lies between those two, so the cast back to 32 bits loses nothing.
    const qint64 sum = mirrorSum(g);
    for (int n = 1; n <= g.count(); ++n)
        g.points[n].y = static_cast<qint32>(sum - g.points[n].y);
}

QByteArray KrackPlotFileBytes(const GrafWithPtr &g, const KrackPlotSaveOptions &options)
{
    const int n = g.count();
    const bool extended = options.form == KrackPlotForm::Extended;
    QStringList lines;
    lines << QString::number(n);
    if (extended)
        lines << kSeparatorTag + options.separator;
    // Y is mirrored in the text only; g stays as it is. Mirroring keeps the smallest and largest
    // Y, so the loader's flip undoes it: 10, 15, 40 is written as 40, 35, 10 and read back as 10,
    // 15, 40.
    const qint64 sum = mirrorSum(g);
    for (int i = 1; i <= n; ++i) {
        const tPointRecAttr &p = g.points[i];
        QString name = p.name;
        // A line break inside a name would add a line and push the matrix rows out of place. The
        // pair is replaced first so that it becomes one blank, not two.
        name.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        lines << PadLeft(QString::number(p.x), kCoordinateWidth) + u' ' +
                     PadLeft(QString::number(sum - p.y), kCoordinateWidth) + QStringLiteral("  ") + name;
    }
    // Native cells are joined with nothing between them, which gives rows of n characters.
    const QString separator = extended ? QString(options.separator) : QString();
    for (int i = 1; i <= n; ++i) {
        QStringList cells;
        for (int j = 1; j <= n; ++j)
            cells << matrixCell(g, i, j, options);
        lines << cells.join(separator);
    }
    lines << (g.isDirected() ? QStringLiteral("arrows=y") : QStringLiteral("arrows=n"));
    const QByteArray bytes = ToCp1251(lines.join(kLineEnd) + kLineEnd);
    // Beyond the reader's limit (very long names) nothing is written.
    return bytes.size() > kMaxKrackPlotFileBytes ? QByteArray() : bytes;
}

QString KrackPlotOverwriteQuestion(const QString &fileName)
{
    return QStringLiteral("Хотите перезаписать файл \r\n") + fileName + u'?';
}

SaveStatus WriteKrackPlotFile(const GrafWithPtr &g, const QString &fileName, const KrackPlotSaveOptions &options)
{
    // Only the extended form writes the separator, so a bad one does not stop a native save.
    if (options.form == KrackPlotForm::Extended && !IsValidKrackPlotSeparator(QString(options.separator)))
        return SaveStatus::Cancelled(kBadKrackPlotSeparatorText);
    return SaveBytesOrFail(fileName, KrackPlotFileBytes(g, options));
}

Status LoadKrackPlotBytes(GrafWithPtr &g, const QByteArray &bytes, const QString &fileName, const OptionType &options)
{
    // Dropped before the first check, so a refused load loses the undo snapshot too.
    g.undoSnapshot.reset();
    // Checked here as well as in LoadKrackPlotFile, because callers may pass bytes that never went
    // through that function.
    if (bytes.size() > kMaxKrackPlotFileBytes)
        return refuse(g, FileTooLargeMessage(fileName, MegabytesText(kMaxKrackPlotFileBytes)));
    // Splitting at LF and then chopping one CR accepts both CR LF and plain LF files.
    QStringList lines = FromCp1251(bytes).split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    RemoveBlankLines(lines);
    ResetNetRecords(g);
    g.visual = options.defaultVisual;
    g.showFlags = options.defaultShowFlags;

    // Only a line that starts with the tag announces the separator (a name may contain the text).
    std::optional<QChar> separator;
    // Tag lines are taken out wherever they stand, which leaves the count as the first line. The
    // character right after the tag is the separator, and the last such line wins. Without one the
    // matrix is read as native, one character per cell.
    lines.removeIf([&separator](const QString &line) {
        if (!line.startsWith(kSeparatorTag))
            return false;
        if (line.size() > kSeparatorTag.size())
            separator = line.at(kSeparatorTag.size());
        return true;
    });

    if (lines.isEmpty())
        return refuse(g, NetHeaderMessage(fileName, false));
    const QString first = compacted(lines.first());
    // Without a blank indexOf gives -1 and left(-1) returns the whole text, so both "12" and "12
    // points" give 12.
    const std::optional<int> count = integer(first.left(first.indexOf(u' ')));
    // Zero is accepted as an empty network. The second argument is true only when the number was
    // readable but too large.
    if (!count || *count < 0 || *count > kMaxPoints)
        return refuse(g, NetHeaderMessage(fileName, count && *count > kMaxPoints));
    const int n = *count;
    g.header.count = static_cast<quint8>(n);
    lines.removeFirst();

    bool noCoordinates = false;
    bool noLabels = false;
    if (!lines.isEmpty()) {
        const QString second = compacted(lines.first());
        // The flags hold for all points even when the line stays in place: "10 20 !nl" is kept as
        // the first point line, while "!nl" alone is dropped.
        noCoordinates = second.contains(kNoCoordinates);
        noLabels = second.contains(kNoLabels);
        // A line with both flags is the flags line whatever else it holds; a line of one flag is one
        // only when it holds nothing else (otherwise it is the first point line).
        if ((noCoordinates && noLabels) || isFlagsLine(second))
            lines.removeFirst();
    }
    const bool noPointLines = noCoordinates && noLabels;
    const int pointLines = noPointLines ? 0 : n;
    // This check makes every lines[] index below valid, for the points as well as the matrix rows.
    if (lines.size() < pointLines + n)
        return refuse(g, NetHeaderMessage(fileName, false));

    // The kind comes only from a line after the matrix that starts with "arrows".
    bool directed = false;
    // Starting behind the matrix keeps a point line that begins with "arrows" from setting the
    // kind. One line with a "y" is enough; a later "arrows=n" does not undo it.
    for (qsizetype i = pointLines + n; i < lines.size(); ++i) {
        const QString line = compacted(lines[i]);
        if (line.startsWith(kArrows) && line.mid(kArrows.size()).contains(u'y'))
            directed = true;
    }
    // The kind has to be set before the matrix is read, because addEdge asks for it to decide
    // whether to add the mirror entry.
    g.header.kindName = directed ? kDirectedKindName : kUndirectedKindName;
    g.header.kindCode = directed ? kDirectedKindCode : kUndirectedKindCode;

    for (int u = 1; u <= n; ++u) {
        tPointRecAttr &p = g.points[u];
        InitPointAttr(p);
        p.reserved = static_cast<quint16>(options.reservedPointValue);
        p.colour = options.currentColour;
        QString line = noPointLines ? QString() : compacted(lines[u - 1]);
        if (noCoordinates) {
            // With n = 4, point 1 lands on (320, 170) and point 4 on (170, 20). The flip at the
            // end applies here too and moves point 4 to (170, 320).
            const double angle = 2 * std::numbers::pi * u / n;
            p.x = RoundHalfEven(std::sin(angle) * kCircleRadius) + kCircleCentre;
            p.y = kCircleCentre - RoundHalfEven(std::cos(angle) * kCircleRadius);
            line.remove(kNoCoordinates).remove(kNoLabels);
            p.name = compacted(line);
        } else {
            // Compacted blanks make the split reliable: word 0 is X, word 1 is Y and the rest,
            // joined again, is the name.
            const QStringList words = line.split(u' ');
            const std::optional<int> x = words.size() > 0 ? integer(words[0]) : std::nullopt;
            const std::optional<int> y = words.size() > 1 ? integer(words[1]) : std::nullopt;
            if (!x || !y)
                return refuse(g, openFailedMessage(fileName));
            p.x = *x;
            p.y = *y;
            p.name = compacted(words.mid(2).join(u' '));
        }
        if (noLabels)
            p.name = kDefaultElementName;
    }

    for (int u = 1; u <= n; ++u) {
        const QString row = compacted(lines[pointLines + u - 1]);
        if (separator) {
            const QStringList cells = row.split(*separator);
            // A short row means no edges for the missing columns, and cells beyond n are ignored.
            for (int i = 1; i <= n && i <= cells.size(); ++i) {
                const QString cell = cells[i - 1].trimmed();
                if (i == u) {
                    if (!cell.isEmpty())
                        g.points[u].weight = StrToReal(cell);
                } else if (!cell.isEmpty() && cell != QStringLiteral("0")) {
                    // Text that is not a number still marks an edge, with weight 1. With "/" as
                    // separator, row 1 "0/1.5/x" gives 1 to 2 with weight 1.5 and 1 to 3 with
                    // weight 1.
                    addEdge(g, u, i, IsNumberText(cell) ? StrToReal(cell) : 1.0);
                }
            }
        } else {
            // Row 1 "305" gives point 1 three tokens, no edge to 2 and an edge to 3 of weight 5. A
            // character that is no digit counts as an edge of weight 1.
            for (int i = 1; i <= n && i <= row.size(); ++i) {
                const QChar cell = row.at(i - 1);
                const bool digit = cell >= u'0' && cell <= u'9';
                if (i == u) {
                    if (digit && cell != u'0')
                        g.points[u].tokens = static_cast<quint16>(cell.unicode() - u'0');
                } else if (cell != u'0') {
                    addEdge(g, u, i, digit ? double(cell.unicode() - u'0') : 1.0);
                }
            }
        }
    }
    // Must wait until every point has its Y, since the mirror line depends on the smallest and
    // largest.
    FlipPointsVertically(g);
    return {};
}

Status LoadKrackPlotFile(GrafWithPtr &g, const QString &fileName, const OptionType &options)
{
    bool tooLarge = false;
    const std::optional<QByteArray> bytes = ReadFileWithin(fileName, kMaxKrackPlotFileBytes, tooLarge);
    // Tested before the missing bytes, because an oversized file also comes back as nullopt and
    // would otherwise get the general open message.
    if (tooLarge)
        return refuse(g, FileTooLargeMessage(fileName, MegabytesText(kMaxKrackPlotFileBytes)));
    if (!bytes)
        return refuse(g, openFailedMessage(fileName));
    return LoadKrackPlotBytes(g, *bytes, fileName, options);
}

} // namespace zelt
