#include "model/clipboard_ops.h"

#include "model/edit_primitives.h"
#include "model/network_ops.h"
#include "model/network_undo.h"

namespace zelt {

void CopyToClipboard(const GrafWithPtr &g, GrafWithPtr &clip)
{
    if (&g == &clip)
        return;
    // The lists first: CopyEdgeLists releases what the clipboard held, its snapshot included.
    CopyEdgeLists(g, clip);
    clip.header = g.header;
    clip.points = g.points;
    clip.parent = nullptr;
    std::array<bool, kPointSlots> keep{};
    bool anySelected = false;
    for (int i = 1; i <= g.count(); ++i) {
        keep[size_t(i)] = g.points[i].selected != 0;
        anySelected = anySelected || keep[size_t(i)];
    }
    ForgetSelection(clip);
    if (!anySelected)
        return;
    // Downwards, so that the numbers still to be looked at stay valid.
    for (int i = g.count(); i >= 1; --i)
        if (!keep[size_t(i)])
            DeletePoint(i, clip);
}

bool ClipboardFits(const GrafWithPtr &clip, const GrafWithPtr &g)
{
    return clip.count() > 0 && clip.header.kindName == g.header.kindName;
}

PasteOutcome PasteFromClipboard(GrafWithPtr &g, const GrafWithPtr &clip, int x, int y)
{
    if (NetworkBusy(g))
        return PasteOutcome::Busy;
    if (clip.header.kindName != g.header.kindName)
        return PasteOutcome::WrongKind;
    if (!CanPasteGraph(clip, g))
        return PasteOutcome::TooMany;
    // A failed paste must not cost the user the snapshot of the last edit.
    std::unique_ptr<GrafWithPtr> previous = std::move(g.undoSnapshot);
    SaveGraphForUndo(g);
    if (!PasteGraph(g, clip, x, y)) {
        g.undoSnapshot = std::move(previous);
        return PasteOutcome::Failed;
    }
    g.header.modified = 1;
    return PasteOutcome::Done;
}

EditOutcome CutToClipboard(GrafWithPtr &g, GrafWithPtr &clip)
{
    if (NetworkBusy(g))
        return EditOutcome::Busy;
    CopyToClipboard(g, clip);
    return DeleteSelectionCommand(g);
}

} // namespace zelt
