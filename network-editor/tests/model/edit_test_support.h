/*
 * DumpNetwork walks a network in number order and writes a header line, then one line for each
 * point followed by its list nodes, descending into sub-networks as it meets them. Two dumps taken
 * around an operation can be compared as plain strings. Equality covers just the printed fields,
 * so a new field that matters to these checks has to be added to the text.
 */
#pragma once
// Helpers of the editing tests: a full text dump of a network (sub-networks included) for "nothing
// changed" and deep-equality checks.

#include "model/network.h"
#include "model_test_support.h"

#include <QStringList>

namespace zelt::test {

inline QString DumpNetwork(const GrafWithPtr &g, int depth = 0)
{
    QStringList lines;
    const QString indent(depth * 2, QLatin1Char(' '));
    // The selection flag and the number of marked points are printed side by side, so a change in
    // either shows. For the undo snapshot only its presence is recorded.
    lines << indent + QStringLiteral("%1|%2|%3|%4|mod%5|sel%6/%7|undo%8")
                          .arg(g.header.name)
                          .arg(g.header.count)
                          .arg(g.header.kindName)
                          .arg(g.header.kindCode)
                          .arg(g.header.modified)
                          .arg(g.selectionActive)
                          .arg(SelectedCount(g))
                          .arg(g.undoSnapshot ? 1 : 0);
    for (int i = 1; i <= g.count(); ++i) {
        const tPointRecAttr &p = g.points[i];
        lines << indent + QStringLiteral("p%1 %2 (%3,%4) d%5 c%6 sh%7 w%8 sel%9 own%10")
                              .arg(i)
                              .arg(p.name)
                              .arg(p.x)
                              .arg(p.y)
                              .arg(p.description)
                              .arg(p.colour)
                              .arg(p.shape)
                              .arg(p.weight)
                              .arg(p.selected)
                              .arg(p.ownOptions);
        // Nodes appear in list order, so a reordered list counts as a difference, and an
        // undirected edge is printed from both ends.
        for (const sp &node : g.lists[i]) {
            const TEdgeRecAttr &a = node.attr;
            lines << indent + QStringLiteral("  %1->%2 w%3 f%4 %5 c%6 sub%7")
                                  .arg(i)
                                  .arg(node.target)
                                  .arg(a.weight)
                                  .arg(a.flow)
                                  .arg(a.name)
                                  .arg(a.colour)
                                  .arg(a.subGraph ? 1 : 0);
            // The depth grows by 2 a level, so four nested levels are written out; deeper ones
            // show only as sub1.
            if (a.subGraph && depth < 8)
                lines << DumpNetwork(*a.subGraph, depth + 2);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// Selects the given points the way a rubber band leaves them.
inline void SelectPoints(GrafWithPtr &g, std::initializer_list<int> points)
{
    for (int p : points)
        g.points[p].selected = 1;
    g.selectionActive = points.size() > 0 ? 1 : 0;
}

} // namespace zelt::test
