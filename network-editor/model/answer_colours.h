#pragma once
// The colours procedures and their picks give points and edges, stored on the network before it is
// drawn. A colour equal to the background or to the own-colour marker is not a colour to store:
// those calls leave the element as it is.

#include "model/network.h"

namespace zelt {

// True for a colour that is stored (neither the background nor the own-colour marker).
bool IsStoredColour(Colour colour);

void StorePointColour(GrafWithPtr &g, int n, Colour colour);
// Arc from->to (an undirected edge by either end); nothing for a missing edge.
void StoreEdgeColour(GrafWithPtr &g, int from, int to, Colour colour);
// Every point and every edge.
void StoreNetworkColour(GrafWithPtr &g, Colour colour);

} // namespace zelt
