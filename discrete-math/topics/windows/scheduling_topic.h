#pragma once
// Makes the scheduling kind (command 406, ".grs") available to the launcher.

namespace kest {

void RegisterSchedulingTopic();

}  // namespace kest
