/*
 * Writes a colour to points and edges once the element is known to exist and the colour is one to
 * store; the network-wide call goes through the single-element ones, so the same checks apply.
 */
#include "model/answer_colours.h"

#include "model/network_ops.h"

#include <utility>

namespace zelt {

bool IsStoredColour(Colour colour, const UnstoredColours &unstored)
{
    return colour != unstored.background && colour != unstored.ownMarker;
}

void StorePointColour(GrafWithPtr &g, int n, Colour colour, const UnstoredColours &unstored)
{
    if (g.isPoint(n) && IsStoredColour(colour, unstored))
        g.points[size_t(n)].colour = colour;
}

void StoreEdgeColour(GrafWithPtr &g, int from, int to, Colour colour, const UnstoredColours &unstored)
{
    if (from < 1 || from > kMaxPoints || to < 1 || to > kMaxPoints || from == to || !IsStoredColour(colour, unstored))
        return;
    // An undirected edge is addressed from its lower end: 5-2 is looked up as 2-5.
    if (g.isUndirected() && from > to)
        std::swap(from, to);
    if (EdgeExists(g, from, to))
        SetEdgeIntAttr(kEdgeColour, from, to, int(colour), g);
}

void StoreNetworkColour(GrafWithPtr &g, Colour colour, const UnstoredColours &unstored)
{
    for (int i = 1; i <= g.count(); ++i) {
        StorePointColour(g, i, colour, unstored);
        // An undirected edge is listed at both ends, so 2-5 is coloured from 2 and passed over at
        // 5.
        for (const sp &node : g.lists[size_t(i)])
            if (!g.isUndirected() || node.target > i)
                StoreEdgeColour(g, i, node.target, colour, unstored);
    }
}

} // namespace zelt
