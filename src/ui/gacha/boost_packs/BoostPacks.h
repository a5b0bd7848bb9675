#pragma once

#include <array>
#include <string>
#include "config/rewards/ItemConfig.h"

namespace bf {

/// The rules of the album's three boost packs, which are paid with its coins.
namespace boostpack {

struct Pack {
    Enums::DropType dropType;
    /// In the names of its pictures.
    const char* name;
    const char* titleKey;
    const char* textKey;
};

/// In the order of `Enums::BoostPackType`.
inline constexpr std::array kAll{
    Pack{Enums::DropType::BoostPack_Epic, "epic", "collection_boost_epic_title", "collection_boost_epic_text"},
    Pack{Enums::DropType::BoostPack_Collection, "collection", "collection_boost_normal_title",
         "collection_boost_normal_text"},
    Pack{Enums::DropType::BoostPack_Resource, "resource", "collection_boost_res_title", "collection_boost_res_text"},
};

struct Opening {
    RewardList rewards;
    DuplicateRewards duplicated_reward;
};

const ItemCount& Price(const Pack& pack);
bool IsLockBoostPack(const Pack& pack);
bool IsEnoughDropCost(const Pack& pack);
inline bool CanOpen(const Pack& pack) { return !IsLockBoostPack(pack) && IsEnoughDropCost(pack); }
/// Pays, draws and grants. The caller checks `CanOpen` and saves.
Opening Open(const Pack& pack);

}  // namespace boostpack

}  // namespace bf
