/*
 * Turns the path in PathBuffer into selection flags on vertices and arcs, and into arrow modes on
 * the arcs. It trusts no entry to be a valid vertex and tests each before using it as an index.
 */
#include "algorithms/mark_path.h"

#include "model/graph_document.h"

#include <algorithm>

namespace tavmap {

void MarkPath(TAllGraf &doc, int k)
{
    k = std::min<int>(k, int(doc.PathBuffer.size()));
    const auto isVertex = [&](int v) { return v >= 1 && v <= doc.VertexCount; };
    if (k <= 0)
        return;
    if (isVertex(doc.PathBuffer[0]))
        doc.Vertices[doc.PathBuffer[0]].Selected = 1;
    // An entry that is no vertex spoils just the pairs it belongs to; marking goes on after it.
    for (int i = 1; i < k; ++i) {
        const int a = doc.PathBuffer[i - 1];
        const int b = doc.PathBuffer[i];
        if (!isVertex(b))
            continue;
        doc.Vertices[b].Selected = 1;
        if (!isVertex(a))
            continue;
        if (doc.Orient == kNonOriented && doc.HasArc(b, a)) {
            doc.Arc(b, a).Selected = 1;
            doc.Arc(b, a).ArrowMode = 0;
        }
        if (doc.HasArc(a, b)) {
            doc.Arc(a, b).Selected = 1;
            doc.Arc(a, b).ArrowMode = 1;
        }
    }
}

} // namespace tavmap
