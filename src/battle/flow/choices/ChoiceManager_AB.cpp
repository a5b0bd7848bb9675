/*
 * Keeps the books of a battle's choices: kills add experience, a full bar raises the level and
 * announces a popup, and a taken choice is recorded and then announced. The stat queries add up
 * ChoiceDict afresh on each call, so a taken choice counts from the moment it is recorded.
 * ClearChoice starts a battle and has to run before anyone subscribes to OnGetChoice, since it
 * drops the listeners.
 */
#include "battle/flow/choices/ChoiceManager_AB.h"

#include "battle/flow/GameManager.h"
#include "battle/flow/hud/MainBattleUIController.h"
#include "battle/flow/modes/GameModeManager.h"
#include "config/battle/NeedXpLvConfig.h"
#include "config/battle/NewChoiceConfig_AB.h"
#include "config/units/UnitConfig.h"
#include "core/Constants.h"
#include "data/player/PlayerDataArchive.h"
#include "data/stage/StageDataArchive.h"
#include "data/trait/NewTraitDataArchive.h"
#include "engine/time/Random.h"
#include "support/collections/Lists.h"

namespace bf {
namespace {

using Choices = NewChoiceConfig_AB;

constexpr int kEarliestRareLevel = 4;
constexpr int kLatestRareLevel = 9;

void Report(const Choices::ChoiceAll& choice) {
    // The play data's record reads the same whatever language the player has chosen.
    const std::string action = fmt::format("{}, factor1 : {}, factor2 : {}, factor3 : {}", EnumName(choice.choice_type),
                                           choice.factor_1.factor, choice.factor_2.factor, choice.factor_3.factor);
    const auto mode = GameModeManager::Instance()->CurrentModeController();
    mode->SetStageAction(action);
    mode->json_playData.level_choices.push_back({action});
}

}  // namespace

void ChoiceManager_AB::ClearChoice() {
    ChoiceLevel.SetValue(0);
    ChoiceDict.clear();
    ChoiceList.clear();
    epicChoiceDict.clear();
    OnGetChoice.Clear();
    EXP.SetValue(0);
    giantDeathCount = 0;
    // Asks the trait again, so a free reroll that was spent in the last battle is available once
    // more if the trait grants it.
    InitializedChoice();
    rerollCount = getAllCount = rareChoiceCount = 0;
    // The end of the range is exclusive, so the + 1 makes level 9 possible.
    rareDefinitelyLevel = Random::Range(kEarliestRareLevel, kLatestRareLevel + 1);
    BonusWeightUnitId = 0;
    IsBonusWeight = false;
}

void ChoiceManager_AB::InitializedChoice() {
    isFreeReroll = NewTraitDataArchive::Instance()->Special_FreeChoiceReroll();
}

void ChoiceManager_AB::AddExp(int unitId) {
    // Kills earn nothing in a raid; its levels come through GetRaidBossBonusChoice.
    if (GameModeManager::Instance()->CurrentGameMode() == Enums::GameMode::RaidMode) return;
    const auto* unit = UnitConfig::UnitDict.Find(unitId);
    if (!unit || unit->acquire_exp <= 0) return;

    // Cuts without rounding: 1.239 counts as 1.23, and a trait bonus of 0.1 makes that 1.353.
    const float toTwoDecimals = std::trunc(unit->acquire_exp * 100) * 0.01f;
    const float gain = toTwoDecimals * (1 + NewTraitDataArchive::Instance()->Special_Xp_Up());
    EXP.SetValue(EXP.Value() + gain);
    // The HUD gets the whole part, here 1, while EXP keeps the fraction.
    MainBattleUIController::Instance()->AddExpList(static_cast<int>(gain));
    // One kill can pay for several levels. With 25 points and needs of 10 and then 12, two levels
    // are raised and 3 points remain. The price has to be taken off before the level rises,
    // because GetNextExp then returns the next need.
    while (EXP.Value() >= GetNextExp()) {
        EXP.SetValue(EXP.Value() - GetNextExp());
        RaiseLevel(0);
    }
}

float ChoiceManager_AB::GetNextExp() const {
    // Level 0 looks up entry 1. Beyond the end of the table the last entry's need goes on
    // applying.
    const auto& levels = NeedXpLvConfig::XpDict;
    return static_cast<float>(levels.ValueOr(ChoiceLevel.Value() + 1, levels.back().second).need_xp);
}

void ChoiceManager_AB::RaiseLevel(int bonus_choice) {
    ChoiceLevel.SetValue(ChoiceLevel.Value() + 1);
    OnChoiceLevelUp(ChoiceLevel.Value(), bonus_choice, false, false);
}

void ChoiceManager_AB::GetChoice(int choiceId) {
    const auto& choice = Choices::Get(choiceId);
    // Both records are written before the event, so a listener that asks for GetStat already gets
    // the new choice.
    ++ChoiceDict[choiceId];
    ChoiceList.push_back(choiceId);
    OnGetChoice(choiceId);
    // Has to be counted before SteerOnboardingDraws, which ends the favour on this count.
    if (choice.choice_tier == Enums::ChoiceTier::Epic) ++epicChoiceDict[choice.require_unit_id];
    SteerOnboardingDraws();
    Report(choice);
}

/// On the first play of the third stage, the rider or the wizard is favoured until one of them has an Epic choice.
void ChoiceManager_AB::SteerOnboardingDraws() {
    const auto game = GameManager::Instance();
    const Stage& stage = BFR::Constants::ThirdStage;
    if (game->CurrentStage() != stage || StageDataArchive::Instance()->IsStagePlayed(stage)) return;

    const int rider = UnitConfig::GetUnitId(Enums::UnitType::Dwarf_HorseRiding);
    const int wizard = UnitConfig::GetUnitId(Enums::UnitType::Wizard);
    // The rider goes before the wizard. If neither is unlocked the id stays 0 and the next choice
    // tries again; once set it is kept, so the favour is not started a second time after it ends.
    if (BonusWeightUnitId == 0) {
        BonusWeightUnitId = Contains(game->UnlockedUnits, rider)    ? rider
                            : Contains(game->UnlockedUnits, wizard) ? wizard
                                                                    : 0;
        IsBonusWeight = BonusWeightUnitId != 0;
    } else if (GetEpicChoiceCount(rider) > 0 || GetEpicChoiceCount(wizard) > 0) {
        IsBonusWeight = false;
    }
}

bool ChoiceManager_AB::GetSpecialChoice(Enums::NewChoiceType type, int unitId, int& choiceId) const {
    // ChoiceDict runs in the order of first taking, so the earliest match wins. Without a match
    // choiceId is left untouched.
    for (const auto& [id, times] : ChoiceDict) {
        const auto& choice = Choices::Get(id);
        if (choice.require_unit_id != unitId || choice.choice_type != type) continue;
        choiceId = id;
        return true;
    }
    return false;
}

float ChoiceManager_AB::GetStat(Enums::StatType type, int unitId) const {
    if (unitId == 0) return 0;
    float sum = 0;
    for (const auto& [id, times] : ChoiceDict) {
        const auto& choice = Choices::Get(id);
        // A skill's number can equal a unit's id, so the id alone would mix up their rows.
        if (!choice.IsForUnit() || choice.require_unit_id != unitId) continue;
        for (const auto& stat : {choice.factor_1, choice.factor_2, choice.factor_3}) {
            // A factor of 0.1 taken three times adds 0.3, and a row adds more than once if several
            // of its factors name the stat.
            if (stat.type == type) sum += stat.factor * times;
        }
    }
    return sum;
}

float ChoiceManager_AB::GetSkillStat(int requireId) const {
    float sum = 0;
    for (const auto& [id, times] : ChoiceDict) {
        const auto& choice = Choices::Get(id);
        if (choice.choice_type == Enums::NewChoiceType::Skill_Upgrade && choice.require_unit_id == requireId) {
            sum += choice.factor_1.factor * times;
        }
    }
    return sum;
}

// Due at the first level of the stage that unlocks skills, until the player's data marks the
// tutorial as done.
bool ChoiceManager_AB::IsSkillTutorialDue(int level) {
    return level == 1 && GameManager::Instance()->CurrentStage() == BFR::Constants::UnlockSkillStage &&
           !PlayerDataArchive::Instance()->Data_1_13.is_skill_use_tutorial;
}

int ChoiceManager_AB::CountTaken(const std::function<bool(const NewChoiceConfig_AB::ChoiceAll&)>& counts) const {
    int sum = 0;
    for (const auto& [id, times] : ChoiceDict) {
        // Adds takings, not rows: a matching choice that was taken twice counts 2.
        if (counts(Choices::Get(id))) sum += times;
    }
    return sum;
}

}  // namespace bf
