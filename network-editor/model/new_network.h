#pragma once
// The network of File > New: an empty undirected network named "NoName" whose visual point options
// follow the load mode of the options and whose show flags are the options' default ones.

#include "model/network.h"
#include "model/settings.h"

namespace zelt {

inline const QString kNewNetworkName = QStringLiteral("NoName");

// Empties g (lists and snapshot released) and sets it up as a new network from `options`.
void InitNewNetwork(GrafWithPtr &g, const OptionType &options);

} // namespace zelt
