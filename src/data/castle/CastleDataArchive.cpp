/*
 * Holds the castle's two upgrade levels and sells the next one of each. An upgrade checks the
 * limit, pays, raises the level and then reports, in that order. The levels pass through a pair of
 * converters, Load on the way in and Stored on the way out, so a record for saving has to come
 * from GetResponseData.
 */
#include "data/castle/CastleDataArchive.h"

#include "config/castle/CastleConfig.h"
#include "config/castle/CastleUpgradeConfig.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/quests/ChallengeDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"

namespace bf {
namespace {

// Takes the price in the row of the level being bought, so going from 3 to 4 reads row 4. Stone
// and Gold are charged; a price of another kind is passed over.
void PayForLevel(Enums::CastleUpgradeType track, int level, const std::string& reason) {
    for (const auto& price : CastleUpgradeConfig::UpgradeDict.at(track).at(level).castle_upgrade_cost) {
        if (price.Kind() == Enums::ItemIndex::Stone || price.Kind() == Enums::ItemIndex::Gold) {
            WalletDataArchive::Of(price.Kind()).Add(-price.cnt, reason);
        }
    }
}

}  // namespace

void CastleDataArchive::Castle::HpLvUp() {
    if (hp_lv < CastleUpgradeConfig::MaxHpLevel) ++hp_lv;
}

void CastleDataArchive::Castle::AtkLvUp() {
    if (atk_lv < CastleUpgradeConfig::MaxAtkLevel) ++atk_lv;
}

void CastleDataArchive::SetData(const std::optional<ResponseCastle>& stored) {
    CastleData = stored.value_or(Castle{});
    // The table's maximum goes in with the stored level, as later upgrades look up rows by this
    // number.
    CastleData.hp_lv = storedHpLevel.Load(CastleData.hp_lv, CastleUpgradeConfig::MaxHpLevel);
    CastleData.atk_lv = storedAtkLevel.Load(CastleData.atk_lv, CastleUpgradeConfig::MaxAtkLevel);
}

CastleDataArchive::ResponseCastle CastleDataArchive::GetResponseData() const {
    // Starts from a copy, so the fields other than the two levels go out as they are.
    ResponseCastle record = CastleData;
    record.hp_lv = storedHpLevel.Stored(CastleData.hp_lv);
    record.atk_lv = storedAtkLevel.Stored(CastleData.atk_lv);
    return record;
}

void CastleDataArchive::GetHpLevelUp() {
    // At the maximum this returns before paying, and no price row beyond the table is looked up.
    if (CastleData.hp_lv >= CastleUpgradeConfig::MaxHpLevel) return;
    // Paying comes before the raise: afterwards, the same expression would charge for one level
    // too many.
    PayForLevel(Enums::CastleUpgradeType::Hp, CastleData.hp_lv + 1, "castle_upgrade_hp");
    CastleData.HpLvUp();
    ReportUpgrade();
}

void CastleDataArchive::GetAtkLevelUp() {
    if (CastleData.atk_lv >= CastleUpgradeConfig::MaxAtkLevel) return;
    PayForLevel(Enums::CastleUpgradeType::Atk, CastleData.atk_lv + 1, "castle_upgrade_atk");
    CastleData.AtkLvUp();
    ReportUpgrade();
}

void CastleDataArchive::ReportUpgrade() const {
    // The challenge gets the sum of both levels, not a single step: 4 for health and 3 for attack
    // report 7.
    ChallengeDataArchive::Instance()->RenewalWithData(Enums::ChallengeClearType::FortressUpgradeCount,
                                                      CastleData.hp_lv + CastleData.atk_lv);
    PlayerDataArchive::MarkDirty();
    BFNetworkManager::PrepareForSave(dbkey);
}

// The trait bonus is read on each call, so there is no stored total to refresh when traits change.
double CastleDataArchive::GetHp() const {
    return CastleConfig::Castle.castle_hp + NewTraitDataArchive::Instance()->Normal_FortressHpUp();
}

double CastleDataArchive::GetAtk() const {
    return CastleConfig::Castle.castle_atk + NewTraitDataArchive::Instance()->Normal_FortressAtkUp();
}

float CastleDataArchive::GetAtkSpd() const { return CastleConfig::Castle.atk_spd; }

}  // namespace bf
