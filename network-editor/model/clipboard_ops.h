#pragma once
// The internal clipboard: one program-wide network that Copy and Cut fill from a network and Paste
// inserts into a network of the same kind.

#include "model/edit_commands.h"
#include "model/network.h"

namespace zelt {

inline const QString kTooManyPointsText = QStringLiteral("Слишком много вершин!");

// clip := g's header, point records and fresh copies of its lists, without parent, snapshot or
// selection; when g has selected points, only those are kept (renumbered from 1 as deleting the
// others from the highest number down leaves them).
void CopyToClipboard(const GrafWithPtr &g, GrafWithPtr &clip);

// The clipboard can be offered to g: it has points and g's kind name.
bool ClipboardFits(const GrafWithPtr &clip, const GrafWithPtr &g);

enum class PasteOutcome {
    Done,
    WrongKind, // another kind of network: not offered, nothing happens
    TooMany,   // the points together would exceed kMaxPoints (the caller shows kTooManyPointsText)
    Busy,      // refused while a procedure runs (the caller shows the busy warning)
    Failed,    // the copy failed (the caller shows kInternalErrorText); g unchanged
};
// Whole-network snapshot, then the clipboard's points and edges appended after g's points with the
// clipboard's top-left at (x, y); marks g modified.
PasteOutcome PasteFromClipboard(GrafWithPtr &g, const GrafWithPtr &clip, int x, int y);

// Copy, then delete the selection (DeleteSelectionCommand). Busy: nothing copied either.
EditOutcome CutToClipboard(GrafWithPtr &g, GrafWithPtr &clip);

} // namespace zelt
