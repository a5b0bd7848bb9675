#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/record/JsonFwd.h"

namespace bf {

/// Every key that a commit can write below the player's node; `BFR::Constants::GetDBResponseData` gives their values.
std::vector<std::string> AllSaveKeys();

/// Holds a record as it was when it was copied, and gives its stored form on any thread.
using RecordCopy = std::function<Json()>;

/// Copying is far cheaper than encoding, which a commit leaves to the database's worker. An unknown key gives null.
RecordCopy CopySaveKey(const std::string& key);

}  // namespace bf
