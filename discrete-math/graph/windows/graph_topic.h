#pragma once
// Makes the graph kind (command 402, ".gra") available to the launcher.

namespace kest {

void RegisterGraphTopic();

}  // namespace kest
