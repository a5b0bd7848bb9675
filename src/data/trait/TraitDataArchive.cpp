/*
 * Rebuilds the live tree from the trait table at load, lays the stored levels over it, and turns
 * it back into rows for saving. Spent points are not stored: they are summed from the levels and
 * the cost table whenever a refund needs them. A load under a changed version may refund straight
 * into the wallet, so the wallet has to be filled before it.
 */
#include "data/trait/TraitDataArchive.h"

#include <algorithm>

#include "config/traits/TraitConfig.h"
#include "config/traits/TraitTreeConfig.h"
#include "core/Constants.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/wallet/WalletDataArchive.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using OwnedTrait = TraitDataArchive::ResponseTrait;

constexpr int kRootTrait = 1;

bool IsAtMaxLevel(const OwnedTrait& trait) {
    return trait.level >= TraitConfig::TraitDict.at(trait.trait_id).trait_max_level;
}

// Levels and version are marked together, because the next load judges the levels by the version
// stored with them.
void MarkTraitsDirty() {
    BFNetworkManager::PrepareForSave(TraitDataArchive::dbkey_trait_version);
    BFNetworkManager::PrepareForSave(TraitDataArchive::dbkey);
    PlayerDataArchive::MarkDirty();
}

}  // namespace

// One taken requirement is enough: with traits 2 and 3 required, level 1 in either unlocks it. An
// empty requirement list would count as locked, since none_of is true of it, so the root returns
// early.
bool OwnedTrait::IsLock() const {
    if (trait_id == kRootTrait) return false;
    const auto& traits = TraitDataArchive::Instance()->TraitDict;
    return std::ranges::none_of(TraitTreeConfig::TraitTreeDict.at(trait_id).require_trait_id,
                                [&](int required) { return traits.at(required).level > 0; });
}

bool OwnedTrait::IsUpgradable() const {
    // The maximum is checked first, so no cost is asked for a level beyond the last.
    if (IsLock() || IsAtMaxLevel(*this)) return false;
    const auto cost = TraitConfig::GetNextLevelUpgradeCost(trait_id, level);
    return WalletDataArchive::Of(ItemIndex::TraitPoint).Value() >= cost[0] &&
           WalletDataArchive::Of(ItemIndex::High_TraitPoint).Value() >= cost[1];
}

void TraitDataArchive::SetData(const std::vector<ResponseTrait>& rows, int storedVersion) {
    TraitDict.clear();
    storedLevels.clear();
    traitsTheTreeLacks.clear();
    // Every trait of the table gets an entry at level 0, so lookups of a required trait succeed
    // even when no row was stored for it.
    for (const auto& [id, trait] : TraitConfig::TraitDict) TraitDict[id] = {.trait_id = id};
    for (const ResponseTrait& row : rows) {
        ResponseTrait* trait = TraitDict.Find(row.trait_id);
        if (!trait) {
            traitsTheTreeLacks[row.trait_id] = row;
            continue;
        }
        *trait = row;
        trait->level =
            storedLevels[row.trait_id].Load(row.level, TraitConfig::TraitDict.at(row.trait_id).trait_max_level);
    }
    TraitVersion = BFR::Constants::Trait_Version;
    // With nothing spent there is nothing to refund, so a new player's load skips the reset and
    // its saves.
    if (storedVersion != TraitVersion && TotalUsedTraitPoint() != std::array{0, 0}) TraitReset(true);
}

std::vector<OwnedTrait> TraitDataArchive::GetResponseData() const {
    std::vector<OwnedTrait> rows = TraitDict.Values();
    for (OwnedTrait& row : rows) {
        // A trait that had no stored row has no entry here, and its live level is written as it
        // is.
        if (const TableLevel* stored = storedLevels.Find(row.trait_id)) row.level = stored->Stored(row.level);
    }
    for (const auto& [id, row] : traitsTheTreeLacks) rows.push_back(row);
    return rows;
}

void TraitDataArchive::TraitUpgrade(int traitId) {
    ResponseTrait& trait = TraitDict.at(traitId);
    if (!IsAtMaxLevel(trait)) {
        // Read before the level goes up, as the cost is that of the step from the current level.
        const auto cost = TraitConfig::GetNextLevelUpgradeCost(traitId, trait.level);
        WalletDataArchive::Of(ItemIndex::TraitPoint).Add(-cost[0], "trait_upgrade");
        WalletDataArchive::Of(ItemIndex::High_TraitPoint).Add(-cost[1], "trait_upgrade");
        ++trait.level;
        ChallengeDataArchive::Instance()->RenewalWithData(Enums::ChallengeClearType::TraitUpgradeCount,
                                                          GetUpgradePoint());
    }
    MarkTraitsDirty();
}

void TraitDataArchive::TraitReset(bool isVersionReset) {
    if (!isVersionReset) WalletDataArchive::Of(ItemIndex::Gold).Add(-BFR::Constants::TraitResetCost, "trait_reset");
    // Totalled before the levels are cleared, or the refund would come to zero.
    const auto [points, highPoints] = TotalUsedTraitPoint();
    for (auto& [id, trait] : TraitDict) trait.level = 0;
    for (auto& [id, stored] : storedLevels) stored.Forget();
    ItemConfig::ReceiveReward(ItemIndex::TraitPoint, points, "trait_reset");
    ItemConfig::ReceiveReward(ItemIndex::High_TraitPoint, highPoints, "trait_reset");
    MarkTraitsDirty();
}

std::array<int, 2> TraitDataArchive::TotalUsedTraitPoint() const {
    std::array<int, 2> spent{};
    for (const auto& [id, trait] : TraitDict) {
        // Level 3 adds the costs of the steps from 0, 1 and 2.
        for (int level = 0; level < trait.level; ++level) {
            const auto cost = TraitConfig::GetNextLevelUpgradeCost(id, level);
            spent[0] += cost[0];
            spent[1] += cost[1];
        }
    }
    return spent;
}

int TraitDataArchive::GetUpgradePoint() const {
    int levels = 0;
    for (const auto& [id, trait] : TraitDict) levels += trait.level;
    return levels;
}

}  // namespace bf
