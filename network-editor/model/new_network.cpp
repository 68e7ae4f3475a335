#include "model/new_network.h"

#include "model/network_ops.h"
#include "model/settings.h"

namespace zelt {

void InitNewNetwork(GrafWithPtr &g)
{
    InitGraph(g);
    g.header.name = kNewNetworkName;
    const OptionType &options = GlobalOptions();
    g.visual = options.loadMode == LoadMode::Default ? options.defaultVisual : options.currentVisual;
    g.showFlags = options.defaultShowFlags;
}

} // namespace zelt
