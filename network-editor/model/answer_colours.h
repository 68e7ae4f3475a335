#pragma once
// The colours procedures and their picks give points and edges, stored on the network before it is
// drawn. A colour equal to the background or to the own-colour marker (the caller's UnstoredColours)
// is not a colour to store: those calls leave the element as it is.

#include "model/network.h"
#include "model/settings.h"

namespace zelt {

// True for a colour that is stored (neither the background nor the own-colour marker).
bool IsStoredColour(Colour colour, const UnstoredColours &unstored);

void StorePointColour(GrafWithPtr &g, int n, Colour colour, const UnstoredColours &unstored);
// Arc from->to (an undirected edge by either end); nothing for a missing edge.
void StoreEdgeColour(GrafWithPtr &g, int from, int to, Colour colour, const UnstoredColours &unstored);
// Every point and every edge.
void StoreNetworkColour(GrafWithPtr &g, Colour colour, const UnstoredColours &unstored);

} // namespace zelt
