/*
 * Formats the listings of a path for a report. PathBlockLines turns the point numbers into texts,
 * looks up point and edge names, and passes them to the two line builders, which share the
 * punctuation of entryText.
 */
#include "procedures/path_lists.h"

#include "model/network_ops.h"
#include "model/number_text.h"
#include "procedures/result_output.h"

#include <algorithm>

namespace zelt {

namespace {

QString entryText(const QString &entry, bool last) { return PadLeft(entry, 3) + (last ? QStringLiteral(".") : QStringLiteral(", ")); }

} // namespace

QStringList PathEntryLines(const QStringList &entries)
{
    QStringList texts;
    for (qsizetype k = 0; k < entries.size(); ++k)
        texts << entryText(entries[k], k + 1 == entries.size());
    return JoinEntries(texts, kPointsPerLine);
}

QStringList PathEdgeNameLines(const QStringList &names)
{
    QStringList lines;
    QString line = kIndent;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // With ten to a line, i = 8 gives k = 10, so the first line closes after nine names and
        // the next after ten more. The second half of the test closes a short last line, and no
        // blank line follows when both halves hold.
        const qsizetype k = i + 2; // the edge into the path's k-th point
        line += entryText(names[i], i + 1 == names.size());
        if (k % kPointsPerLine == 0 || i + 1 == names.size()) {
            lines << line;
            line = kIndent;
        }
    }
    return lines;
}

QStringList PathBlockLines(const GrafWithPtr &g, const std::vector<int> &path, const QString &pointNamesHeading,
                           const QString &edgeNamesHeading)
{
    QStringList numbers, pointNames, edgeNames;
    for (const int p : path) {
        numbers << QString::number(p);
        pointNames << g.points[p].name;
    }
    for (size_t k = 1; k < path.size(); ++k)
        edgeNames << GetEdgeName(path[k - 1], path[k], g);
    QStringList lines = PathEntryLines(numbers);
    // One default name is enough to drop the whole block, heading included.
    const auto named = [](const QStringList &names) { return !names.contains(kDefaultElementName); };
    if (named(pointNames))
        lines << pointNamesHeading << PathEntryLines(pointNames);
    if (named(edgeNames))
        lines << edgeNamesHeading << PathEdgeNameLines(edgeNames);
    return lines;
}

} // namespace zelt
