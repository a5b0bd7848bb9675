#pragma once

#include <string>
#include <vector>

namespace bf {

/// Every key that a commit can write below the player's node; `BFR::Constants::GetDBResponseData` gives their values.
std::vector<std::string> AllSaveKeys();

}  // namespace bf
