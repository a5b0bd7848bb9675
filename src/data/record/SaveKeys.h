#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "support/record/JsonFwd.h"

namespace bf {

/// Every key that a commit can write below the player's node; `BFR::Constants::GetDBResponseData` gives their values.
std::vector<std::string> AllSaveKeys();

/// The keys whose stored form in the record differs from what a commit would write now: what loading changed. A key
/// that loading does not read is left out, as its archive's state says nothing of what is stored.
std::vector<std::string> KeysChangedSince(const GameData::ResponseUserData& loaded);

/// The named members of the stored objects of `stored` that `read`, the same record as this version reads it, lacks:
/// what a later version added. Lists, and members named by a number (the entries of a map), are the archives' own to
/// keep or drop, and are left out: a row that an archive keeps as it was read keeps its own (`UnknownMembers`).
Json UnreadMembers(const Json& stored, const Json& read);

/// Sets the members that the commits of each key write back beside what the archives hold (`UnreadMembers` of the
/// loaded record), so that a record saved by a later version loses none of them here.
void KeepUnreadMembers(const Json& unread);

/// Holds a record as it was when it was copied, and gives its stored form on any thread.
using RecordCopy = std::function<Json()>;

/// Copying is far cheaper than encoding, which a commit leaves to the database's worker. An unknown key gives null.
RecordCopy CopySaveKey(const std::string& key);

}  // namespace bf
