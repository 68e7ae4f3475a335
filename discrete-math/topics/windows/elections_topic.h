#pragma once
// Makes the elections kind (command 404, ".vot") available to the launcher.

namespace kest {

void RegisterElectionsTopic();

}  // namespace kest
