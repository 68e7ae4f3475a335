/*
 * Resets the network through InitGraph first, because that call overwrites the visual options and
 * show flags set afterwards.
 */
#include "model/new_network.h"

#include "model/network_ops.h"

namespace zelt {

void InitNewNetwork(GrafWithPtr &g, const OptionType &options)
{
    InitGraph(g);
    g.header.name = kNewNetworkName;
    g.visual = options.loadMode == LoadMode::Default ? options.defaultVisual : options.currentVisual;
    g.showFlags = options.defaultShowFlags;
}

} // namespace zelt
