/*
 * Keeps an entry for each skill of the config table, loads and writes back its stored row, and
 * works out what a cast does. SetData fills SkillDict from the rows and then from the table, so
 * later lookups with at find each configured skill. Pieces go through UnlockWithPieces to Unlock,
 * experience is spent by Upgrade, and both queue a save. The effect getters start from the table's
 * factors and add or multiply in upgrades, traits and battle choices.
 */
#include "data/roster/SkillDataArchive.h"

#include <algorithm>

#include "battle/flow/choices/ChoiceManager_AB.h"
#include "config/skills/SkillConfig.h"
#include "config/skills/SkillUpgradeConfig.h"
#include "config/units/GetBonusConfig.h"
#include "core/Constants.h"
#include "core/QuenUtility.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/roster/PieceUnlock.h"
#include "data/stage/StageDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "support/math/Counts.h"
#include "ui/progression/unlock/UnitUnlockUIController.h"

namespace bf {
namespace {

using Enums::Skill;
using Enums::SkillUpgrade;
using SkillData = SkillDataArchive::SkillData;

const SkillConfig::ResponseSkill& RowOf(Skill skill) { return SkillConfig::SkillDict.at(skill); }

/// What the choices of the running battle add to the skill.
float ChoiceBonus(Skill skill) {
    // With no choice manager the bonus is 0, which leaves both the sums and the 1 + bonus products
    // below unchanged.
    const auto choices = ChoiceManager_AB::Instance();
    return choices ? choices->GetSkillStat(static_cast<int>(skill)) : 0;
}

/// Before version 1.13 all skills came at once, with a stage, and nothing was stored about them.
bool HadSkillsBeforeTheyWereStored() {
    return !PlayerDataArchive::Instance()->Is_1_13_NewOnBoardingUser() &&
           StageDataArchive::Instance()->IsStageClear(BFR::Constants::UnlockSkillStage);
}

}  // namespace

void SkillData::Unlock() {
    if (is_unlocked) return;
    // The second call returns above, so flags that the player has already cleared are not raised
    // again.
    is_unlocked = is_new = is_noti = true;
    BFNetworkManager::PrepareForSave(dbkey);
}

void SkillData::AddPiece(int count) {
    piece = AddToCount(piece, count);
    const auto announcer = UnitUnlockUIController::Instance();
    // The unlock stands first in the condition because it spends the pieces: it must run even when
    // there is no announcer.
    if (UnlockWithPieces(*this, RowOf(skill_type).unlock_price) && announcer)
        announcer->AddSkillUnlockQueue(skill_type);
    BFNetworkManager::PrepareForSave(dbkey);
}

void SkillData::CheckUnlockable() { UnlockWithPieces(*this, RowOf(skill_type).unlock_price); }

void SkillData::AddExp(int count) {
    exp = AddToCount(exp, count);
    BFNetworkManager::PrepareForSave(dbkey);
}

void SkillData::Upgrade() {
    const auto& row = RowOf(skill_type);
    if (level >= row.skill_max_level) return;
    // The price is read at the old level, before the increment. What is left over counts toward
    // the next level: 50 exp at a price of 30 leaves 20. Too little exp ends at 0, not below.
    exp = std::max(exp - row.GetExp(level), 0);
    ++level;
    BFNetworkManager::PrepareForSave(dbkey);
}

bool SkillData::IsUpgradable() const {
    const auto& row = RowOf(skill_type);
    // The level test comes first, so no price is looked up for a skill at its maximum. Experience
    // and gold must both suffice.
    return level < row.skill_max_level && exp >= row.GetExp(level) &&
           WalletDataArchive::Of(Enums::ItemIndex::Gold).Value() >= row.GetUpgradeCost(level);
}

void SkillData::SetOnOffNoti(bool isOn) {
    is_noti = isOn;
    BFNetworkManager::PrepareForSave(dbkey);
}

void SkillData::SetOffNew() {
    is_new = false;
    BFNetworkManager::PrepareForSave(dbkey);
}

// Rebuilds the entries in a fixed order: stored rows, then table skills without a row, then the
// unlocks that depend on both. Earlier contents are dropped, so it can run again on another
// record.
void SkillDataArchive::SetData(const std::vector<ResponseSkillData>& rows) {
    SkillDict.clear();
    laterSkills.Clear();
    for (const ResponseSkillData& row : rows) {
        const auto skill = static_cast<Skill>(row.skill_id);
        if (!SkillConfig::SkillDict.contains(skill)) {
            // A row whose skill the table lacks is set aside, and GetResponseSkillData hands it
            // back when saving.
            laterSkills.Keep(row);
            continue;
        }
        SkillData& owned = SkillDict[skill] = {skill, row.is_unlocked, row.is_new, row.is_noti, 0, row.exp, row.piece};
        // The level goes through storedLevel, which needs the entry in place and the table's
        // maximum; GetResponseSkillData asks the same object for the level to write.
        owned.level = owned.storedLevel.Load(row.level, SkillConfig::SkillDict.at(skill).skill_max_level);
    }
    // Indexing creates the missing entries. Their skill_type must be set before the unlocks below,
    // which look up the table row by it.
    for (const auto& [skill, row] : SkillConfig::SkillDict) SkillDict[skill].skill_type = skill;
    // Only a wholly empty list counts as nothing stored; a single row is enough to skip this.
    if (rows.empty() && HadSkillsBeforeTheyWereStored()) {
        for (auto& [type, skill] : SkillDict) skill.Unlock();
    }
    CheckUnlockableSkill();
}

std::vector<SkillDataArchive::ResponseSkillData> SkillDataArchive::GetResponseSkillData() const {
    std::vector<ResponseSkillData> rows;
    for (const auto& [type, skill] : SkillDict) {
        rows.push_back({static_cast<int>(type), skill.is_unlocked, skill.is_new, skill.is_noti,
                        skill.storedLevel.Stored(skill.level), skill.exp, skill.piece});
    }
    return laterSkills.After(std::move(rows));
}

void SkillDataArchive::CheckUnlockableSkill() {
    for (auto& [type, skill] : SkillDict) skill.CheckUnlockable();
}

bool SkillDataArchive::IsUnlocked(Skill skill) const {
    const SkillData* data = SkillDict.Find(skill);
    return data && data->is_unlocked;
}

int SkillDataArchive::GetTotalLevel() const {
    int total = 0;
    // Levels start at 0, so each owned skill adds one more: owned skills at 0 and 4 give 1 + 5 =
    // 6.
    for (const auto& [type, skill] : SkillDict) total += skill.is_unlocked ? skill.level + 1 : 0;
    return total;
}

float SkillDataArchive::GetSkillUpgradeValue(Skill skill, SkillUpgrade type, bool useFactor1) const {
    const auto* upgrades = SkillUpgradeConfig::SkillUpgradeDict.Find(skill);
    if (!upgrades) return 0;
    float best = 0;
    for (const auto& upgrade : *upgrades) {
        if (upgrade.upgrade_type != type) continue;
        if (upgrade.skill_get_lv > SkillDict.at(skill).level) continue;
        // Upgrades of one type replace each other and do not add up: reached values of 0.1 and
        // 0.25 give 0.25.
        best = std::max(best, useFactor1 ? upgrade.factor_1 : upgrade.factor_2);
    }
    return best;
}

float SkillDataArchive::LevelledFactor(Skill skill) const {
    // At level 0 this is factor_1 alone; a factor of 10 with 2 per level gives 16 at level 3.
    return RowOf(skill).factor_1 + RowOf(skill).factor_1_level_value * static_cast<float>(SkillDict.at(skill).level);
}

float SkillDataArchive::GetMeteorDamage() const {
    // The bonuses multiply each other: 100 with a trait of 0.1, a choice of 0.2 and an upgrade of
    // 0.5 gives 100 * 1.1 * 1.2 * 1.5 = 198.
    return LevelledFactor(Skill::Meteor) * (1 + NewTraitDataArchive::Instance()->Special_GetSkillUpgrade()) *
           (1 + ChoiceBonus(Skill::Meteor)) * (1 + GetSkillUpgradeValue(Skill::Meteor, SkillUpgrade::Increase_Damage));
}

float SkillDataArchive::GetFreezeDuration() const {
    // The upgrade is a flat addition that the choice bonus does not enlarge: 1 + 3 * (1 + 0.5) =
    // 5.5.
    return GetSkillUpgradeValue(Skill::Freeze, SkillUpgrade::Increase_Duration) +
           LevelledFactor(Skill::Freeze) * (1 + ChoiceBonus(Skill::Freeze));
}

float SkillDataArchive::GetForTheKingDuration() const {
    // The skill's level has no direct part here; it matters only through the upgrades it has
    // reached.
    return RowOf(Skill::ForTheKing).factor_2 + GetSkillUpgradeValue(Skill::ForTheKing, SkillUpgrade::Increase_Duration);
}

float SkillDataArchive::GetForTheKingEffect() const {
    return LevelledFactor(Skill::ForTheKing) + ChoiceBonus(Skill::ForTheKing);
}

int SkillDataArchive::GetAttackSummonUnitCount() const {
    return QuenUtility::RoundToInt(RowOf(Skill::Attack).factor_3);
}

float SkillDataArchive::GetAttackSummonUnitEffect() const {
    return LevelledFactor(Skill::Attack) + ChoiceBonus(Skill::Attack) +
           GetSkillUpgradeValue(Skill::Attack, SkillUpgrade::Increase_Stat);
}

float SkillDataArchive::GetSkillArea(Skill skill) const {
    return RowOf(skill).skill_area * (1 + GetSkillUpgradeValue(skill, SkillUpgrade::Increase_Area));
}

float SkillDataArchive::GetSkillCooltime(Skill skill) const {
    // Each reduction is a fraction of what the others leave: 40 with 0.1, 0.25 and 0 gives 40 *
    // 0.9 * 0.75 = 27.
    return RowOf(skill).skill_cooltime * (1 - NewTraitDataArchive::Instance()->Special_DecreaseSkillCoolTime()) *
           (1 - GetSkillUpgradeValue(skill, SkillUpgrade::Decrease_Cooltime)) * (1 - GetBonusConfig::GetSkillBonus());
}

}  // namespace bf
