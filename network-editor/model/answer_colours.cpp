#include "model/answer_colours.h"

#include "model/network_ops.h"
#include "model/settings.h"

#include <utility>

namespace zelt {

bool IsStoredColour(Colour colour) { return colour != BackgroundColor() && colour != OwnColorMarker(); }

void StorePointColour(GrafWithPtr &g, int n, Colour colour)
{
    if (g.isPoint(n) && IsStoredColour(colour))
        g.points[size_t(n)].colour = colour;
}

void StoreEdgeColour(GrafWithPtr &g, int from, int to, Colour colour)
{
    if (from < 1 || from > kMaxPoints || to < 1 || to > kMaxPoints || from == to || !IsStoredColour(colour))
        return;
    if (g.isUndirected() && from > to)
        std::swap(from, to);
    if (EdgeExists(g, from, to))
        SetEdgeIntAttr(kEdgeColour, from, to, int(colour), g);
}

void StoreNetworkColour(GrafWithPtr &g, Colour colour)
{
    for (int i = 1; i <= g.count(); ++i) {
        StorePointColour(g, i, colour);
        for (const sp &node : g.lists[size_t(i)])
            if (!g.isUndirected() || node.target > i)
                StoreEdgeColour(g, i, node.target, colour);
    }
}

} // namespace zelt
