#include "model/decomposition_ops.h"

#include "model/network_ops.h"
#include "model/network_undo.h"

namespace zelt {

namespace {

// The display settings a level takes from the level it is entered from.
void takeDisplaySettings(GrafWithPtr &level, const GrafWithPtr &from)
{
    level.visual = from.visual;
    level.showFlags = from.showFlags;
    level.source = from.source;
    level.sink = from.sink;
    level.windowWidth = from.windowWidth;
    level.windowHeight = from.windowHeight;
}

// Calls visit(level) for g and every network nested in its edges, each once (the two nodes of an
// undirected edge share one sub-network); stops at the first visit that returns true.
template <typename Graph, typename Visit>
bool anyLevel(Graph &g, const Visit &visit)
{
    if (visit(g))
        return true;
    for (int i = 1; i <= g.count(); ++i) {
        for (const sp &node : g.lists[i]) {
            if (g.isUndirected() && node.target < i)
                continue;
            if (node.attr.subGraph && anyLevel(*node.attr.subGraph, visit))
                return true;
        }
    }
    return false;
}

} // namespace

QString DecompositionName(const GrafWithPtr &current, int from, int to)
{
    return current.header.name + QStringLiteral("->") + QStringLiteral("Ребро") + QStringLiteral("(") +
           QString::number(from) + QStringLiteral(",") + QString::number(to) + QStringLiteral(")");
}

LevelChange EnterDecomposition(GrafWithPtr &current, int from, int to)
{
    if (NetworkBusy(current))
        return {EditOutcome::Busy, nullptr};
    const SubGraphRef sub = GetEdgeSubGraph(from, to, current);
    if (!sub || sub.get() == &current)
        return {};
    // An Undo here after editing the level below would lay old copies over its edits.
    DiscardUndo(current);
    GrafWithPtr &level = *sub;
    level.parent = &current;
    takeDisplaySettings(level, current);
    level.header.name = DecompositionName(current, from, to);
    return {EditOutcome::Done, &level};
}

LevelChange CreateDecomposition(GrafWithPtr &current, int from, int to)
{
    if (NetworkBusy(current))
        return {EditOutcome::Busy, nullptr};
    if (!current.isPoint(from) || !current.isPoint(to) || !EdgeExists(current, from, to) ||
        GetEdgeSubGraph(from, to, current))
        return {};
    auto sub = std::make_shared<GrafWithPtr>();
    InitGraph(*sub);
    GrafWithPtr &level = *sub;
    level.header.kindName = current.header.kindName;
    level.header.kindCode = current.header.kindCode;
    level.header.count = 2;
    level.points[1] = current.points[from];
    level.points[2] = current.points[to];
    level.points[1].selected = level.points[2].selected = 0;
    SetEdgeSubGraph(from, to, sub, current);
    current.header.modified = 1;
    DiscardUndo(current);
    level.parent = &current;
    takeDisplaySettings(level, current);
    level.header.name = DecompositionName(current, from, to);
    return {EditOutcome::Done, &level};
}

LevelChange LeaveDecomposition(GrafWithPtr &current)
{
    if (!current.parent)
        return {};
    if (NetworkBusy(current))
        return {EditOutcome::Busy, nullptr};
    GrafWithPtr &parent = *current.parent;
    parent.visual = current.visual;
    parent.showFlags = current.showFlags;
    // A change inside is a change of the file the top level is saved to.
    if (current.header.modified)
        parent.header.modified = 1;
    DiscardUndo(current);
    return {EditOutcome::Done, &parent};
}

bool AnyLevelModified(const GrafWithPtr &g)
{
    return anyLevel(g, [](const GrafWithPtr &level) { return level.header.modified != 0; });
}

void ClearModifiedLevels(GrafWithPtr &g)
{
    anyLevel(g, [](GrafWithPtr &level) {
        level.header.modified = 0;
        return false;
    });
}

} // namespace zelt
