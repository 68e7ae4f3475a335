/*
 * Turns user edits into guarded changes of a network. The commands ask NetworkBusy first, then
 * rule out requests that have nothing to do or would hit a protected end, and hand the real work
 * to a primitive. Undoable edits save a snapshot before they touch the network; where the checks
 * come before the snapshot, a refused request leaves the stored one alone. Edits without undo run
 * the primitive first and then drop the stored snapshot through NoteChangeWithoutUndo. The outcome
 * tells the caller which of these paths was taken.
 */
#include "model/edit_commands.h"

#include "model/edit_primitives.h"
#include "model/network_ops.h"
#include "model/network_undo.h"
#include "model/procedure_guard.h"
#include "model/reachability.h"

#include <algorithm>

namespace zelt {

namespace {

// Levels are at most a few deep; the bound only guards against a corrupt chain.
constexpr int kMaxLevelWalk = 1000;

void setModified(GrafWithPtr &g) { g.header.modified = 1; }

bool atDecompositionLevel(const GrafWithPtr &g) { return g.parent != nullptr; }

} // namespace

// Looks upwards only: g itself and its chain of parents. A busy flag on a level below g does not
// show up here.
bool NetworkBusy(const GrafWithPtr &g)
{
    if (ProcedureRunning())
        return true;
    int steps = 0;
    for (const GrafWithPtr *level = &g; level && steps < kMaxLevelWalk; level = level->parent, ++steps)
        if (level->busy)
            return true;
    return false;
}

// Point numbers alone decide this, so edits at a decomposition level must leave numbers 1 and 2 in
// place. On the top level, which has no parent, points 1 and 2 are ordinary points.
bool IsDecompositionEnd(const GrafWithPtr &g, int p) { return atDecompositionLevel(g) && (p == 1 || p == 2); }

bool ComponentHoldsDecompositionEnd(const GrafWithPtr &g, int p)
{
    if (!atDecompositionLevel(g) || !g.isPoint(p))
        return false;
    const Components components = CountComponents(g);
    // Two points are connected when their component numbers match. If point 5 has the same number
    // as point 2, deleting the component of 5 would take end 2 with it, so the answer is true.
    const quint16 component = components.componentOfPoint[size_t(p)];
    // A level may hold fewer than two points, so the loop stops at the count and does not look up
    // a point that is not there.
    for (int end = 1; end <= std::min(2, g.count()); ++end)
        if (components.componentOfPoint[size_t(end)] == component)
            return true;
    return false;
}

// Call it after a change that saved no snapshot. The stored snapshot is older than that change, so
// restoring it would silently take this change back as well.
void NoteChangeWithoutUndo(GrafWithPtr &g)
{
    DiscardUndo(g);
    setModified(g);
}

void ForgetSelection(GrafWithPtr &g)
{
    // Walks the whole container, not just 1..count, so records past a count that was just lowered
    // lose their mark too.
    for (tPointRecAttr &p : g.points)
        p.selected = 0;
    g.selectionActive = 0;
}

void SelectAllPoints(GrafWithPtr &g)
{
    for (int i = 1; i <= g.count(); ++i)
        g.points[i].selected = 1;
    // An empty network gets no active selection, which keeps the flag in step with the marks.
    g.selectionActive = g.count() > 0 ? 1 : 0;
}

EditOutcome AddPointCommand(GrafWithPtr &g, int x, int y, const OptionType &options)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    // Checked before the snapshot, so an add refused at the limit keeps the existing undo.
    if (g.count() >= kMaxPoints)
        return EditOutcome::Unchanged;
    SaveGraphForUndo(g);
    AddPoint(g, x, y, options);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome AddEdgeCommand(GrafWithPtr &g, int from, int to, const OptionType &options)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    if (!g.isPoint(from) || !g.isPoint(to) || from == to || EdgeExists(g, from, to))
        return EditOutcome::Unchanged;
    SaveGraphForUndo(g);
    AppendEdge(g, from, to, options);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome DeletePointCommand(GrafWithPtr &g, int p)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    if (!g.isPoint(p))
        return EditOutcome::Unchanged;
    // Deleting point 3 or higher is fine at a decomposition level: the last point moves into the
    // freed number, and 1 and 2 keep theirs.
    if (IsDecompositionEnd(g, p))
        return EditOutcome::Protected;
    SaveGraphForUndo(g);
    DeletePoint(p, g);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome DeleteEdgeCommand(GrafWithPtr &g, int from, int to)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    if (from == to || !EdgeExists(g, from, to))
        return EditOutcome::Unchanged;
    SaveGraphForUndo(g);
    DeleteEdge(g, from, to);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome DeleteComponentCommand(GrafWithPtr &g, int p)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    if (!g.isPoint(p))
        return EditOutcome::Unchanged;
    // The whole component is tested, not only p, because the deletion would reach an end through
    // any path of edges.
    if (ComponentHoldsDecompositionEnd(g, p))
        return EditOutcome::Protected;
    SaveGraphForUndo(g);
    DeleteComponent(g, p);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome MergePointsCommand(GrafWithPtr &g, int remove, int keep, const OptionType &options)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    if (!g.isPoint(remove) || !g.isPoint(keep) || remove == keep)
        return EditOutcome::Unchanged;
    // Only the point that goes is tested. An end may be the one that stays, since it keeps its
    // number and gains edges.
    if (IsDecompositionEnd(g, remove))
        return EditOutcome::Protected;
    SaveGraphForUndo(g);
    // The primitive takes the kept point first, the reverse of this command's order. Swapping the
    // two would delete the wrong point.
    MergePoints(g, keep, remove, options);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome DeleteAllCommand(GrafWithPtr &g)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    SaveGraphForUndo(g);
    DeleteAllEdges(g);
    // Lowering the count is what removes the points. A decomposition level with 5 points drops to
    // 2, one with a single point stays at 1, and the top level drops to 0. The edges are deleted
    // before this, while the count still covers their points.
    g.header.count = static_cast<quint8>(atDecompositionLevel(g) ? std::min(2, g.count()) : 0);
    ForgetSelection(g);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome ComplementCommand(GrafWithPtr &g, const OptionType &options)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    int selected = 0;
    for (int i = 1; i <= g.count(); ++i)
        selected += g.points[i].selected ? 1 : 0;
    // One selected point forms no pair, so ComplementGraph would flip nothing. With no selection
    // at all the whole network takes part.
    if (g.count() < 2 || selected == 1)
        return EditOutcome::Unchanged;
    SaveGraphForUndo(g);
    ComplementGraph(g, options);
    ForgetSelection(g);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome DeleteSelectionCommand(GrafWithPtr &g)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    bool any = false;
    // The ends do not count here: a selection of nothing but ends is treated as empty, is
    // forgotten, and costs no snapshot.
    for (int i = 1; i <= g.count(); ++i)
        any = any || (g.points[i].selected && !IsDecompositionEnd(g, i));
    if (!any) {
        ForgetSelection(g);
        return EditOutcome::Unchanged;
    }
    SaveGraphForUndo(g);
    // Downwards: a deletion moves only the last point, which was already looked at.
    for (int i = g.count(); i >= 1; --i)
        if (g.points[i].selected && !IsDecompositionEnd(g, i))
            DeletePoint(i, g);
    // DeletePoint copies whole point records, marks included, so the marks are cleared once the
    // deletions are over.
    ForgetSelection(g);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome MoveComponentCommand(GrafWithPtr &g, int p, int x, int y)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    if (!g.isPoint(p))
        return EditOutcome::Unchanged;
    // Only point records change in a move, so the smaller snapshot is enough to take it back.
    SavePositionsForUndo(g);
    MoveComponent(g, p, x, y);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome FitToWindowCommand(GrafWithPtr &g, int width, int height, int moveStep)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    // This test also stores the window size in g, so the size is updated even when the answer is
    // Unchanged. Both fit primitives take height before width, unlike this command.
    if (!GraphNeedsFit(g, height, width))
        return EditOutcome::Unchanged;
    SavePositionsForUndo(g);
    FitGraphToWindow(g, height, width, moveStep);
    setModified(g);
    return EditOutcome::Done;
}

EditOutcome ClearCustomOptionsCommand(GrafWithPtr &g)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    // Taken before the loop, because the loop overwrites a point as soon as it finds one with its
    // own options.
    SavePositionsForUndo(g);
    bool changed = false;
    for (int i = 1; i <= g.count(); ++i) {
        tPointRecAttr &p = g.points[i];
        if (!p.ownOptions)
            continue;
        p.ownOptions = 0;
        p.visual = g.visual;
        changed = true;
    }
    if (changed)
        setModified(g);
    return changed ? EditOutcome::Done : EditOutcome::Unchanged;
}

EditOutcome RetypeCommand(GrafWithPtr &g, const OptionType &options)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    // Offered only at the top level: a decomposition keeps its parent's kind.
    if (atDecompositionLevel(g))
        return EditOutcome::Unchanged;
    ToggleGraphKind(g, options);
    NoteChangeWithoutUndo(g);
    return EditOutcome::Done;
}

EditOutcome ResizeCommand(GrafWithPtr &g, int code, int moveStep)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    // Relies on the resize codes being consecutive, from 9 for kStretchXY to 14 for kShrinkY. A
    // new code outside that range would be turned away here.
    if (code < kStretchXY || code > kShrinkY)
        return EditOutcome::Unchanged;
    ResizeGraph(g, code, moveStep);
    NoteChangeWithoutUndo(g);
    return EditOutcome::Done;
}

EditOutcome MoveNetworkCommand(GrafWithPtr &g, int direction, bool fine, int moveStep)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    // The directions run from 1 to 4 with kMoveUp lowest and kMoveDown highest; reordering that
    // enum would break this check.
    if (direction < kMoveUp || direction > kMoveDown)
        return EditOutcome::Unchanged;
    MovePoints(g, direction, fine, moveStep);
    NoteChangeWithoutUndo(g);
    return EditOutcome::Done;
}

EditOutcome SwapPointsCommand(GrafWithPtr &g, int a, int b)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    if (!g.isPoint(a) || !g.isPoint(b) || a == b)
        return EditOutcome::Unchanged;
    // Both numbers are tested, since a swap renumbers both points and either one could be an end.
    if (IsDecompositionEnd(g, a) || IsDecompositionEnd(g, b))
        return EditOutcome::Protected;
    SwapPoints(g, a, b);
    NoteChangeWithoutUndo(g);
    return EditOutcome::Done;
}

EditOutcome UndoCommand(GrafWithPtr &g)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    // The modified flag is not set here, unlike in the edits; false from RestoreUndo becomes
    // Unchanged.
    return RestoreUndo(g) ? EditOutcome::Done : EditOutcome::Unchanged;
}

} // namespace zelt
