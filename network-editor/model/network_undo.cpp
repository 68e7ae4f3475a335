#include "model/network_undo.h"

#include "model/network_ops.h"

namespace zelt {

namespace {

// An empty snapshot record, reusing the one the network has.
GrafWithPtr &freshSnapshot(GrafWithPtr &g)
{
    if (!g.undoSnapshot)
        g.undoSnapshot = std::make_unique<GrafWithPtr>();
    GrafWithPtr &snapshot = *g.undoSnapshot;
    InitGraph(snapshot);
    return snapshot;
}

} // namespace

void SavePositionsForUndo(GrafWithPtr &g)
{
    GrafWithPtr &snapshot = freshSnapshot(g);
    snapshot.points = g.points;
    snapshot.header.count = g.header.count;
    snapshot.snapshotKind = quint8(UndoKind::Positions);
}

void SaveGraphForUndo(GrafWithPtr &g)
{
    GrafWithPtr &snapshot = freshSnapshot(g);
    CopyGraph(g, snapshot);
    snapshot.parent = g.parent;
    snapshot.undoSnapshot.reset();
    snapshot.snapshotKind = quint8(UndoKind::Whole);
}

void DiscardUndo(GrafWithPtr &g) { g.undoSnapshot.reset(); }

bool HasUndo(const GrafWithPtr &g) { return g.undoSnapshot != nullptr; }

bool RestoreUndo(GrafWithPtr &g)
{
    if (!g.undoSnapshot)
        return false;
    const std::unique_ptr<GrafWithPtr> snapshot = std::move(g.undoSnapshot);
    if (snapshot->snapshotKind == quint8(UndoKind::Whole)) {
        GrafWithPtr *const parent = g.parent;
        DeleteAllEdges(g);
        // The copy's sub-networks point up to g, as the snapshot's pointed up to the snapshot.
        CopyGraph(*snapshot, g);
        g.parent = parent;
        g.undoSnapshot.reset();
        // Point numbers may mean other points now: nothing stays selected.
        for (tPointRecAttr &p : g.points)
            p.selected = 0;
        g.selectionActive = 0;
    } else {
        // Same points, same numbers: the present selection stays as it is.
        for (int i = 1; i <= kMaxPoints; ++i) {
            const quint8 selected = g.points[i].selected;
            g.points[i] = snapshot->points[i];
            g.points[i].selected = selected;
        }
    }
    g.header.modified = 1;
    return true;
}

} // namespace zelt
