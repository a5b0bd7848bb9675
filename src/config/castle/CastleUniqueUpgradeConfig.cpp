/*
 * Loads the perk table and derives the player's tower count and skins from the perks unlocked so
 * far. Nothing is cached: the getters filter the table again through UnlockedPerks on each call. A
 * change of the levels in CastleDataArchive therefore shows at the next call.
 */
#include "config/castle/CastleUniqueUpgradeConfig.h"

#include <algorithm>

#include "data/castle/CastleDataArchive.h"

namespace bf {
namespace {

using Perk = CastleUniqueUpgradeConfig::UniqueUpgrade;

std::vector<Perk> UnlockedPerks() {
    const auto& castle = CastleDataArchive::Instance()->CastleData;
    auto perks = CastleUniqueUpgradeConfig::UniqueUpgradeDict.Values();
    // The lower track decides: with hp_lv 10 and atk_lv 7, a perk with need_lv 8 is dropped.
    std::erase_if(perks, [&](const Perk& perk) { return perk.need_lv > std::min(castle.hp_lv, castle.atk_lv); });
    return perks;
}

int LatestSkin(int Perk::*skin) {
    // Skin 1 holds until a perk names another; a 0 changes nothing, and the last other value in
    // table order wins.
    int latest = 1;
    for (const auto& perk : UnlockedPerks()) {
        if (perk.*skin != 0) latest = perk.*skin;
    }
    return latest;
}

}  // namespace

void CastleUniqueUpgradeConfig::SetConfig(const std::vector<ResponseUniqueUpgrade>& rows) {
    UniqueUpgradeDict.clear();
    for (const auto& row : rows) {
        UniqueUpgradeDict.Set(row.unique_upgrade_id,
                              {row.unique_upgrade_id, row.need_unique_lv, row.upgrade_type, row.upgrade_factor_1,
                               row.upgrade_factor_2, row.upgrade_factor_3});
    }
}

int CastleUniqueUpgradeConfig::GetTowerCount() {
    return 1 + static_cast<int>(
                   std::ranges::count(UnlockedPerks(), Enums::CastleUniqueType::Add_Tower, &Perk::upgrade_type));
}

int CastleUniqueUpgradeConfig::GetCastleSkin() { return LatestSkin(&Perk::factor_2); }

int CastleUniqueUpgradeConfig::GetTowerSkin() { return LatestSkin(&Perk::factor_3); }

}  // namespace bf
