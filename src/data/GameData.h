#pragma once

#include <vector>

#include "support/object/Ref.h"

namespace bf {

class Node;

/// The root of the player's record on the device. It hands each part of a loaded record to its archive, in an order
/// that lets later archives read earlier ones, and destroys all archives when the game scene or the account goes.
class GameData {
public:
    /// The whole record; defined in data/record/ResponseUserData.h, which is heavy to include.
    struct ResponseUserData;

    /// The device preference that may hold a copy of the record.
    static constexpr const char* LocalDataKey = "LocalDataKey";

    /// The scene that the archives live and die with.
    static constexpr const char* GameSceneName = "01_GameScene";

    /// The nodes of the live archives, oldest first.
    static inline std::vector<Ref<Node>> dataArchiveList;

    /// Distributes the record and arranges for a reset when the game scene unloads.
    static void InitGameData(const ResponseUserData& userData);
    /// Loads every archive. A record whose stage rows are damaged is dropped whole, for a new player's, which the next
    /// commit stores in its place.
    static void SetData(const ResponseUserData& userData);
    /// The record for an account that has none in the database: the device's copy, else an empty one.
    static ResponseUserData GetLocalSavedData();
    static void ResetData();
    static void ResetLocalData();
    /// True from the end of a distribution to the next reset.
    static bool IsDataFilled() { return isDataFilled; }

private:
    static inline bool isDataFilled = false;
};

}  // namespace bf
