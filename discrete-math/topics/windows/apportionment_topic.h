#pragma once
// Makes the apportionment kind (command 401, ".hor") available to the launcher.

namespace kest {

void RegisterApportionmentTopic();

}  // namespace kest
