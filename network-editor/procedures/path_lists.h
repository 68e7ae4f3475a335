#pragma once
// The path listings of the critical-path and maximum-capacity reports: entries right-aligned in three
// characters, each followed by ", " and the last by ".", ten to a line after four blanks; and the
// edge-name form, whose first line holds nine names (a line ends after the names of edges 10, 20, ...
// counted from the path's second point).

#include "model/network.h"

#include <QStringList>

#include <vector>

namespace zelt {

QStringList PathEntryLines(const QStringList &entries);
QStringList PathEdgeNameLines(const QStringList &names);

// The three blocks of a path: its points, then its point names and edge names (each with its heading)
// when no name on the path is the default "No Name".
QStringList PathBlockLines(const GrafWithPtr &g, const std::vector<int> &path, const QString &pointNamesHeading,
                           const QString &edgeNamesHeading);

} // namespace zelt
