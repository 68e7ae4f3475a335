#pragma once
// Marks a found path on the drawing.

namespace tavmap {

class TAllGraf;

// Selects the first k vertices of doc.PathBuffer and the arcs between consecutive ones; each path
// arc gets ArrowMode 1 (a direction arrow at its label point). On a non-oriented graph the reverse
// arc is selected with its arrow cleared. Entries that are no vertex, and pairs that are no listed
// arc, are left unmarked.
void MarkPath(TAllGraf &doc, int k);

} // namespace tavmap
