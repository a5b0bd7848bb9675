#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "support/record/JsonFwd.h"

namespace bf {

/// Every key that a commit can write below the player's node; `BFR::Constants::GetDBResponseData` gives their values.
std::vector<std::string> AllSaveKeys();

/// The keys whose stored form in the record differs from what a commit would write now: what loading changed.
std::vector<std::string> KeysChangedSince(const GameData::ResponseUserData& loaded);

/// Holds a record as it was when it was copied, and gives its stored form on any thread.
using RecordCopy = std::function<Json()>;

/// Copying is far cheaper than encoding, which a commit leaves to the database's worker. An unknown key gives null.
RecordCopy CopySaveKey(const std::string& key);

}  // namespace bf
