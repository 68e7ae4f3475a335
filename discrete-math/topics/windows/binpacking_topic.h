#pragma once
// Makes the bin-packing kind (command 405, ".bpa") available to the launcher.

namespace kest {

void RegisterBinPackingTopic();

}  // namespace kest
