#pragma once
// Makes the voting-power kind (command 403, ".bnz") available to the launcher.

namespace kest {

void RegisterVotingTopic();

}  // namespace kest
